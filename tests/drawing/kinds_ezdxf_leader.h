#pragma once
// Written by tests/drawing/make_kinds_pairs.py with ezdxf 0.18.1: the CLeader cases of
// kinds_ezdxf_cases.h. Do not edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/kinds/Leader.h"
#include "kinds_ezdxf_case.h"

namespace kinds_ezdxf {

inline void CheckLeader_C4(const CLeader& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.vx, (std::vector<double>{0.0, 5.0, 10.0}));
  EXPECT_EQ(r.vy, (std::vector<double>{0.0, 5.0, 5.0}));
  EXPECT_EQ(r.arrow, true);
  EXPECT_EQ(r.pathType, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Lead");
}
inline void CheckLeader_C5(const CLeader& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.vx, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(r.vy, (std::vector<double>{1.0, 3.0}));
  EXPECT_EQ(r.arrow, false);
  EXPECT_EQ(r.pathType, 1);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "0");
}

inline const CCase<CLeader> kLeaderCases[] = {
    {"LEADER", "C4",
     "5\nC4\n330\n17\n100\nAcDbEntity\n8\nLead\n100\nAcDbLeader\n3\nEZDXF\n73\n3\n76\n3\n10\n0."
     "0\n20\n0.0\n30\n0.0\n10\n5.0\n20\n5.0\n30\n0.0\n10\n10.0\n20\n5.0\n30\n0.0\n",
     CheckLeader_C4},
    {"LEADER", "C5",
     "5\nC5\n330\n17\n100\nAcDbEntity\n8\n0\n100\nAcDbLeader\n3\nEZDXF\n71\n0\n72\n1\n73\n3\n76\n2"
     "\n10\n1.0\n20\n1.0\n30\n0.0\n10\n2.0\n20\n3.0\n30\n0.0\n",
     CheckLeader_C5},
};

}  // namespace kinds_ezdxf

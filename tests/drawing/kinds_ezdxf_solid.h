#pragma once
// Written by tests/drawing/make_kinds_pairs.py with ezdxf 0.18.1: the CSolid cases of
// kinds_ezdxf_cases.h. Do not edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/kinds/Solid.h"
#include "kinds_ezdxf_case.h"

namespace kinds_ezdxf {

inline void CheckSolid_7B(const CSolid& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.x[0], -0.9999999999999999);
  EXPECT_EQ(r.y[0], 0.16439898372402548);
  EXPECT_EQ(r.x[1], 0.0);
  EXPECT_EQ(r.y[1], 0.0);
  EXPECT_EQ(r.x[2], -0.9999999999999999);
  EXPECT_EQ(r.y[2], -0.16439898372402548);
  EXPECT_EQ(r.x[3], -0.9999999999999999);
  EXPECT_EQ(r.y[3], -0.16439898372402548);
  EXPECT_EQ(r.hasFourth, true);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "0");
}
inline void CheckSolid_C1(const CSolid& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.x[0], 0.0);
  EXPECT_EQ(r.y[0], 0.0);
  EXPECT_EQ(r.x[1], 4.0);
  EXPECT_EQ(r.y[1], 0.0);
  EXPECT_EQ(r.x[2], 0.0);
  EXPECT_EQ(r.y[2], 3.0);
  EXPECT_EQ(r.x[3], 4.0);
  EXPECT_EQ(r.y[3], 3.0);
  EXPECT_EQ(r.hasFourth, true);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "S");
}
inline void CheckSolid_C2(const CSolid& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.x[0], 1.0);
  EXPECT_EQ(r.y[0], 1.0);
  EXPECT_EQ(r.x[1], 5.0);
  EXPECT_EQ(r.y[1], 1.0);
  EXPECT_EQ(r.x[2], 3.0);
  EXPECT_EQ(r.y[2], 4.0);
  EXPECT_EQ(r.x[3], 3.0);
  EXPECT_EQ(r.y[3], 4.0);
  EXPECT_EQ(r.hasFourth, true);
  EXPECT_EQ(r.extrusionZ, -1.0);
  EXPECT_EQ(r.layer, "0");
}
inline void CheckTrace_C3(const CSolid& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.x[0], 0.0);
  EXPECT_EQ(r.y[0], 0.0);
  EXPECT_EQ(r.x[1], 4.0);
  EXPECT_EQ(r.y[1], 0.0);
  EXPECT_EQ(r.x[2], 0.0);
  EXPECT_EQ(r.y[2], 1.0);
  EXPECT_EQ(r.x[3], 4.0);
  EXPECT_EQ(r.y[3], 1.0);
  EXPECT_EQ(r.hasFourth, true);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "0");
}

inline const CCase<CSolid> kSolidCases[] = {
    {"SOLID", "7B",
     "5\n7B\n330\n78\n100\nAcDbEntity\n8\n0\n6\nBYBLOCK\n62\n0\n100\nAcDbTrace\n10\n-0."
     "9999999999999999\n20\n0.16439898372402548\n30\n0.0\n11\n0.0\n21\n0.0\n31\n0.0\n12\n-0."
     "9999999999999999\n22\n-0.16439898372402548\n32\n0.0\n13\n-0.9999999999999999\n23\n-0."
     "16439898372402548\n33\n0.0\n",
     CheckSolid_7B},
    {"SOLID", "C1",
     "5\nC1\n330\n17\n100\nAcDbEntity\n8\nS\n100\nAcDbTrace\n10\n0.0\n20\n0.0\n30\n0.0\n11\n4."
     "0\n21\n0.0\n31\n0.0\n12\n0.0\n22\n3.0\n32\n0.0\n13\n4.0\n23\n3.0\n33\n0.0\n",
     CheckSolid_C1},
    {"SOLID", "C2",
     "5\nC2\n330\n17\n100\nAcDbEntity\n8\n0\n100\nAcDbTrace\n10\n1.0\n20\n1.0\n30\n0.0\n11\n5."
     "0\n21\n1.0\n31\n0.0\n12\n3.0\n22\n4.0\n32\n0.0\n13\n3.0\n23\n4.0\n33\n0.0\n210\n0.0\n220\n0."
     "0\n230\n-1.0\n",
     CheckSolid_C2},
    {"TRACE", "C3",
     "5\nC3\n330\n17\n100\nAcDbEntity\n8\n0\n100\nAcDbTrace\n10\n0.0\n20\n0.0\n30\n0.0\n11\n4."
     "0\n21\n0.0\n31\n0.0\n12\n0.0\n22\n1.0\n32\n0.0\n13\n4.0\n23\n1.0\n33\n0.0\n",
     CheckTrace_C3},
};

}  // namespace kinds_ezdxf

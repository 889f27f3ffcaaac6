#pragma once
// Written by tests/drawing/make_kinds_pairs.py with ezdxf 0.18.1: the CBlockDef cases of
// kinds_ezdxf_cases.h. Do not edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/kinds/Blocks.h"
#include "kinds_ezdxf_case.h"

namespace kinds_ezdxf {

inline void CheckBlock_18(const CBlockDef& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "*Model_Space");
  EXPECT_EQ(r.baseX, 0.0);
  EXPECT_EQ(r.baseY, 0.0);
  EXPECT_EQ(r.flags, 0);
}
inline void CheckBlock_1C(const CBlockDef& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "*Paper_Space");
  EXPECT_EQ(r.baseX, 0.0);
  EXPECT_EQ(r.baseY, 0.0);
  EXPECT_EQ(r.flags, 0);
}
inline void CheckBlock_75(const CBlockDef& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "_ARCHTICK");
  EXPECT_EQ(r.baseX, 0.0);
  EXPECT_EQ(r.baseY, 0.0);
  EXPECT_EQ(r.flags, 0);
}
inline void CheckBlock_79(const CBlockDef& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "_CLOSEDFILLED");
  EXPECT_EQ(r.baseX, 0.0);
  EXPECT_EQ(r.baseY, 0.0);
  EXPECT_EQ(r.flags, 0);
}
inline void CheckBlock_85(const CBlockDef& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "_CLOSEDBLANK");
  EXPECT_EQ(r.baseX, 0.0);
  EXPECT_EQ(r.baseY, 0.0);
  EXPECT_EQ(r.flags, 0);
}
inline void CheckBlock_9F(const CBlockDef& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "Bolt");
  EXPECT_EQ(r.baseX, 1.0);
  EXPECT_EQ(r.baseY, 1.0);
  EXPECT_EQ(r.flags, 2);
}
inline void CheckBlock_A4(const CBlockDef& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "Nest");
  EXPECT_EQ(r.baseX, 0.0);
  EXPECT_EQ(r.baseY, 0.0);
  EXPECT_EQ(r.flags, 0);
}
inline void CheckBlock_B1(const CBlockDef& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "*D1");
  EXPECT_EQ(r.baseX, 0.0);
  EXPECT_EQ(r.baseY, 0.0);
  EXPECT_EQ(r.flags, 1);
}

inline const CCase<CBlockDef> kBlockDefCases[] = {
    {"BLOCK", "18",
     "5\n18\n330\n17\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\n*Model_Space\n70\n0\n10\n0."
     "0\n20\n0.0\n30\n0.0\n3\n*Model_Space\n1\n\n",
     CheckBlock_18},
    {"BLOCK", "1C",
     "5\n1C\n330\n1B\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\n*Paper_Space\n70\n0\n10\n0."
     "0\n20\n0.0\n30\n0.0\n3\n*Paper_Space\n1\n\n",
     CheckBlock_1C},
    {"BLOCK", "75",
     "5\n75\n330\n74\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\n_ARCHTICK\n70\n0\n10\n0."
     "0\n20\n0.0\n30\n0.0\n3\n_ARCHTICK\n1\n\n",
     CheckBlock_75},
    {"BLOCK", "79",
     "5\n79\n330\n78\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\n_CLOSEDFILLED\n70\n0\n10\n0."
     "0\n20\n0.0\n30\n0.0\n3\n_CLOSEDFILLED\n1\n\n",
     CheckBlock_79},
    {"BLOCK", "85",
     "5\n85\n330\n84\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\n_CLOSEDBLANK\n70\n0\n10\n0."
     "0\n20\n0.0\n30\n0.0\n3\n_CLOSEDBLANK\n1\n\n",
     CheckBlock_85},
    {"BLOCK", "9F",
     "5\n9F\n330\n9E\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\nBolt\n70\n2\n10\n1.0\n20\n1."
     "0\n30\n0.0\n3\nBolt\n1\n\n",
     CheckBlock_9F},
    {"BLOCK", "A4",
     "5\nA4\n330\nA3\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\nNest\n70\n0\n10\n0.0\n20\n0."
     "0\n30\n0.0\n3\nNest\n1\n\n",
     CheckBlock_A4},
    {"BLOCK", "B1",
     "5\nB1\n330\nB0\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\n*D1\n70\n1\n10\n0.0\n20\n0."
     "0\n30\n0.0\n3\n*D1\n1\n\n",
     CheckBlock_B1},
};

}  // namespace kinds_ezdxf

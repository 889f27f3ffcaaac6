#pragma once
// Written by tests/drawing/make_kinds_pairs.py with ezdxf 0.18.1: the CInsert cases of
// kinds_ezdxf_cases.h. Do not edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/kinds/Insert.h"
#include "kinds_ezdxf_case.h"

namespace kinds_ezdxf {

inline void CheckInsert_A6(const CInsert& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.block, "Bolt");
  EXPECT_EQ(r.x, 5.0);
  EXPECT_EQ(r.y, 5.0);
  EXPECT_EQ(r.sx, 2.0);
  EXPECT_EQ(r.sy, 2.0);
  EXPECT_EQ(r.rotation, 0.0);
  EXPECT_EQ(r.cols, 1);
  EXPECT_EQ(r.rows, 1);
  EXPECT_EQ(r.colSpacing, 0.0);
  EXPECT_EQ(r.rowSpacing, 0.0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "0");
}
inline void CheckInsert_B5(const CInsert& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.block, "_ARCHTICK");
  EXPECT_EQ(r.x, 0.0);
  EXPECT_EQ(r.y, 2.0);
  EXPECT_EQ(r.sx, 0.175);
  EXPECT_EQ(r.sy, 0.175);
  EXPECT_EQ(r.rotation, 180.0);
  EXPECT_EQ(r.cols, 1);
  EXPECT_EQ(r.rows, 1);
  EXPECT_EQ(r.colSpacing, 0.0);
  EXPECT_EQ(r.rowSpacing, 0.0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "0");
}
inline void CheckInsert_B7(const CInsert& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.block, "_ARCHTICK");
  EXPECT_EQ(r.x, 3.0);
  EXPECT_EQ(r.y, 2.0);
  EXPECT_EQ(r.sx, 0.175);
  EXPECT_EQ(r.sy, 0.175);
  EXPECT_EQ(r.rotation, 0.0);
  EXPECT_EQ(r.cols, 1);
  EXPECT_EQ(r.rows, 1);
  EXPECT_EQ(r.colSpacing, 0.0);
  EXPECT_EQ(r.rowSpacing, 0.0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "0");
}
inline void CheckInsert_A8(const CInsert& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.block, "Bolt");
  EXPECT_EQ(r.x, 10.0);
  EXPECT_EQ(r.y, 20.0);
  EXPECT_EQ(r.sx, 2.0);
  EXPECT_EQ(r.sy, -3.0);
  EXPECT_EQ(r.rotation, 45.0);
  EXPECT_EQ(r.cols, 1);
  EXPECT_EQ(r.rows, 1);
  EXPECT_EQ(r.colSpacing, 0.0);
  EXPECT_EQ(r.rowSpacing, 0.0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Parts");
}
inline void CheckInsert_AB(const CInsert& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.block, "Bolt");
  EXPECT_EQ(r.x, 0.0);
  EXPECT_EQ(r.y, 0.0);
  EXPECT_EQ(r.sx, 1.0);
  EXPECT_EQ(r.sy, 1.0);
  EXPECT_EQ(r.rotation, 0.0);
  EXPECT_EQ(r.cols, 3);
  EXPECT_EQ(r.rows, 4);
  EXPECT_EQ(r.colSpacing, 10.0);
  EXPECT_EQ(r.rowSpacing, 20.0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "0");
}
inline void CheckInsert_AD(const CInsert& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.block, "Nest");
  EXPECT_EQ(r.x, 7.0);
  EXPECT_EQ(r.y, 8.0);
  EXPECT_EQ(r.sx, 1.0);
  EXPECT_EQ(r.sy, 1.0);
  EXPECT_EQ(r.rotation, 0.0);
  EXPECT_EQ(r.cols, 1);
  EXPECT_EQ(r.rows, 1);
  EXPECT_EQ(r.colSpacing, 0.0);
  EXPECT_EQ(r.rowSpacing, 0.0);
  EXPECT_EQ(r.extrusionZ, -1.0);
  EXPECT_EQ(r.layer, "0");
}
inline void CheckDimension_AF(const CInsert& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.block, "*D1");
  EXPECT_EQ(r.x, 0.0);
  EXPECT_EQ(r.y, 2.0);
  EXPECT_EQ(r.tx, 1.5);
  EXPECT_EQ(r.ty, 2.225);
  EXPECT_EQ(r.dimType, 32);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "0");
}

inline const CCase<CInsert> kInsertCases[] = {
    {"INSERT", "A6",
     "5\nA6\n330\nA3\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\nBolt\n10\n5.0\n20\n5."
     "0\n30\n0.0\n41\n2.0\n42\n2.0\n",
     CheckInsert_A6},
    {"INSERT", "B5",
     "5\nB5\n330\nB0\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\n_ARCHTICK\n10\n0.0\n20\n2."
     "0\n30\n0.0\n41\n0.175\n42\n0.175\n50\n180.0\n",
     CheckInsert_B5},
    {"INSERT", "B7",
     "5\nB7\n330\nB0\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\n_ARCHTICK\n10\n3.0\n20\n2."
     "0\n30\n0.0\n41\n0.175\n42\n0.175\n",
     CheckInsert_B7},
    {"INSERT", "A8",
     "5\nA8\n330\n17\n100\nAcDbEntity\n8\nParts\n100\nAcDbBlockReference\n66\n1\n2\nBolt\n10\n10."
     "0\n20\n20.0\n30\n0.0\n41\n2.0\n42\n-3.0\n50\n45.0\n",
     CheckInsert_A8},
    {"INSERT", "AB",
     "5\nAB\n330\n17\n100\nAcDbEntity\n8\n0\n100\nAcDbMInsertBlock\n2\nBolt\n10\n0.0\n20\n0."
     "0\n30\n0.0\n70\n3\n71\n4\n44\n10.0\n45\n20.0\n",
     CheckInsert_AB},
    {"INSERT", "AD",
     "5\nAD\n330\n17\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\nNest\n10\n7.0\n20\n8."
     "0\n30\n0.0\n210\n0.0\n220\n0.0\n230\n-1.0\n",
     CheckInsert_AD},
    {"DIMENSION", "AF",
     "5\nAF\n330\n17\n100\nAcDbEntity\n8\n0\n100\nAcDbDimension\n280\n0\n2\n*D1\n3\nEZDXF\n10\n0."
     "0\n20\n2.0\n30\n0.0\n11\n1.5\n21\n2.225\n31\n0.0\n70\n32\n71\n5\n1\n<>"
     "\n100\nAcDbAlignedDimension\n13\n0.0\n23\n0.0\n33\n0.0\n14\n3.0\n24\n0.0\n34\n0.0\n50\n0."
     "0\n100\nAcDbRotatedDimension\n",
     CheckDimension_AF},
};

}  // namespace kinds_ezdxf

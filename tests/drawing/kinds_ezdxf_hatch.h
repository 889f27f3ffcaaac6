#pragma once
// Written by tests/drawing/make_kinds_pairs.py with ezdxf 0.18.1: the CHatch cases of
// kinds_ezdxf_cases.h. Do not edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/kinds/Hatch.h"
#include "kinds_ezdxf_case.h"

namespace kinds_ezdxf {

inline void CheckHatch_BE(const CHatch& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(summary,
            "edges{1 L(0,0)(10,0) A(10,5) r5 -90..90 ccw E(5,10)(5,0) r0.5 0..180 ccw S(d2 "
            "rational k=0,0,0,1,1,1 c=(0,10)(-2,5)(0,0) w=1,2,1 f=(0,10)(0,0))} poly{3 closed "
            "(0,0)(1,0)(1,1) b=0.5,0,-0.25}");
  EXPECT_EQ(r.pattern, "ANSI31");
  EXPECT_EQ(r.solid, false);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Hatch");
}
inline void CheckHatch_BF(const CHatch& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(summary,
            "poly{3 closed (0,0)(4,0)(4,4)} edges{1 A(0,0) r1 0..360 cw S(d3 k=0,0,0,0,1,1,1,1 "
            "c=(0,0)(1,2)(3,2)(4,0) w= f=)}");
  EXPECT_EQ(r.pattern, "SOLID");
  EXPECT_EQ(r.solid, true);
  EXPECT_EQ(r.extrusionZ, -1.0);
  EXPECT_EQ(r.layer, "0");
}
inline void CheckHatch_C0(const CHatch& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(summary, "poly{3 closed (0,0)(1,0)(0,1)}");
  EXPECT_EQ(r.pattern, "SOLID");
  EXPECT_EQ(r.solid, true);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "0");
}

inline const CCase<CHatch> kHatchCases[] = {
    {"HATCH", "BE",
     "5\nBE\n330\n17\n100\nAcDbEntity\n8\nHatch\n62\n7\n100\nAcDbHatch\n10\n0.0\n20\n0.0\n30\n0."
     "0\n210\n0.0\n220\n0.0\n230\n1.0\n2\nANSI31\n70\n0\n71\n0\n91\n2\n92\n1\n93\n4\n72\n1\n10\n0."
     "0\n20\n0.0\n11\n10.0\n21\n0.0\n72\n2\n10\n10.0\n20\n5.0\n40\n5\n50\n-"
     "90\n51\n90\n73\n1\n72\n3\n10\n5.0\n20\n10.0\n11\n5.0\n21\n0.0\n40\n0."
     "5\n50\n0\n51\n180\n73\n1\n72\n4\n94\n2\n73\n1\n74\n0\n95\n6\n96\n3\n40\n0.0\n40\n0.0\n40\n0."
     "0\n40\n1.0\n40\n1.0\n40\n1.0\n10\n0.0\n20\n10.0\n42\n1.0\n10\n-2.0\n20\n5.0\n42\n2.0\n10\n0."
     "0\n20\n0.0\n42\n1.0\n97\n2\n11\n0.0\n21\n10.0\n11\n0.0\n21\n0.0\n12\n-2.0\n22\n-5.0\n13\n2."
     "0\n23\n-5.0\n97\n0\n92\n3\n72\n1\n73\n1\n93\n3\n10\n0.0\n20\n0.0\n42\n0.5\n10\n1.0\n20\n0."
     "0\n42\n0.0\n10\n1.0\n20\n1.0\n42\n-0.25\n97\n0\n75\n1\n76\n1\n52\n0.0\n41\n2."
     "0\n77\n0\n78\n1\n53\n45.0\n43\n0.0\n44\n0.0\n45\n-4.4901280606\n46\n4."
     "4901280606\n79\n0\n98\n2\n10\n1\n20\n1\n10\n2\n20\n2\n",
     CheckHatch_BE},
    {"HATCH", "BF",
     "5\nBF\n330\n17\n100\nAcDbEntity\n8\n0\n62\n2\n100\nAcDbHatch\n10\n0.0\n20\n0.0\n30\n0."
     "0\n210\n0.0\n220\n0.0\n230\n-1."
     "0\n2\nSOLID\n70\n1\n71\n0\n91\n2\n92\n3\n72\n0\n73\n1\n93\n3\n10\n0.0\n20\n0.0\n10\n4."
     "0\n20\n0.0\n10\n4.0\n20\n4.0\n97\n0\n92\n1\n93\n2\n72\n2\n10\n0.0\n20\n0.0\n40\n1\n50\n0."
     "0\n51\n360.0\n73\n0\n72\n4\n94\n3\n73\n0\n74\n0\n95\n8\n96\n4\n40\n0.0\n40\n0.0\n40\n0."
     "0\n40\n0.0\n40\n1.0\n40\n1.0\n40\n1.0\n40\n1.0\n10\n0.0\n20\n0.0\n10\n1.0\n20\n2.0\n10\n3."
     "0\n20\n2.0\n10\n4.0\n20\n0.0\n97\n0\n97\n0\n75\n0\n76\n1\n98\n0\n",
     CheckHatch_BF},
    {"HATCH", "C0",
     "5\nC0\n330\n17\n100\nAcDbEntity\n8\n0\n62\n7\n100\nAcDbHatch\n10\n0.0\n20\n0.0\n30\n0."
     "0\n210\n0.0\n220\n0.0\n230\n1."
     "0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n3\n72\n0\n73\n1\n93\n3\n10\n0.0\n20\n0.0\n10\n1."
     "0\n20\n0.0\n10\n0.0\n20\n1.0\n97\n0\n75\n0\n76\n1\n98\n0\n450\n1\n451\n0\n460\n0."
     "5235987755982988\n461\n0.0\n452\n0\n462\n0."
     "0\n453\n2\n463\n0\n421\n16711680\n463\n1\n421\n255\n470\nLINEAR\n",
     CheckHatch_C0},
};

}  // namespace kinds_ezdxf

#pragma once
// Written by tests/drawing/make_kinds_pairs.py with ezdxf 0.18.1: the CText cases of
// kinds_ezdxf_cases.h. Do not edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/kinds/Text.h"
#include "kinds_ezdxf_case.h"

namespace kinds_ezdxf {

inline void CheckMtext_BA(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "300");
  EXPECT_EQ(r.style, "OpenSansCondensed-Light");
  EXPECT_EQ(r.x, 1.5);
  EXPECT_EQ(r.y, 2.225);
  EXPECT_EQ(r.x2, 0.0);
  EXPECT_EQ(r.y2, 0.0);
  EXPECT_EQ(r.hasSecond, false);
  EXPECT_EQ(r.height, 0.25);
  EXPECT_EQ(r.rotation, 0.0);
  EXPECT_EQ(r.widthFactor, 0.0);
  EXPECT_EQ(r.lineSpacing, 1.0);
  EXPECT_EQ(r.attachment, 5);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "0");
}
inline void CheckText_8B(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 0 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 0.0);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 0.0);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 2.5);
  EXPECT_EQ(r.rotation, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 10.0);
  EXPECT_EQ(r.halign, 0);
  EXPECT_EQ(r.valign, 0);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_8C(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 1 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 10.25);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 10.25);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 2.625);
  EXPECT_EQ(r.rotation, 7.5);
  EXPECT_EQ(r.widthFactor, 0.75);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 1);
  EXPECT_EQ(r.valign, 0);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_8D(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 2 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 20.5);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 20.5);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 2.75);
  EXPECT_EQ(r.rotation, 15.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 2);
  EXPECT_EQ(r.valign, 0);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_8E(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 3 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 30.75);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 38.75);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 2.875);
  EXPECT_EQ(r.rotation, 22.5);
  EXPECT_EQ(r.widthFactor, 0.75);
  EXPECT_EQ(r.oblique, 10.0);
  EXPECT_EQ(r.halign, 3);
  EXPECT_EQ(r.valign, 0);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_8F(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 4 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 41.0);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 41.0);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 3.0);
  EXPECT_EQ(r.rotation, 30.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 4);
  EXPECT_EQ(r.valign, 0);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_90(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 5 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 51.25);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 59.25);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 3.125);
  EXPECT_EQ(r.rotation, 37.5);
  EXPECT_EQ(r.widthFactor, 0.75);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 5);
  EXPECT_EQ(r.valign, 0);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_91(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 6 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 61.5);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 61.5);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 3.25);
  EXPECT_EQ(r.rotation, 45.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 10.0);
  EXPECT_EQ(r.halign, 0);
  EXPECT_EQ(r.valign, 3);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_92(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 7 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 71.75);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 71.75);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 3.375);
  EXPECT_EQ(r.rotation, 52.5);
  EXPECT_EQ(r.widthFactor, 0.75);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 1);
  EXPECT_EQ(r.valign, 3);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_93(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 8 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 82.0);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 82.0);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 3.5);
  EXPECT_EQ(r.rotation, 60.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 2);
  EXPECT_EQ(r.valign, 3);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_94(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 9 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 92.25);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 92.25);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 3.625);
  EXPECT_EQ(r.rotation, 67.5);
  EXPECT_EQ(r.widthFactor, 0.75);
  EXPECT_EQ(r.oblique, 10.0);
  EXPECT_EQ(r.halign, 0);
  EXPECT_EQ(r.valign, 2);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_95(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 10 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 102.5);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 102.5);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 3.75);
  EXPECT_EQ(r.rotation, 75.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 1);
  EXPECT_EQ(r.valign, 2);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_96(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 11 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 112.75);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 112.75);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 3.875);
  EXPECT_EQ(r.rotation, 82.5);
  EXPECT_EQ(r.widthFactor, 0.75);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 2);
  EXPECT_EQ(r.valign, 2);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_97(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 12 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 123.0);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 123.0);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 4.0);
  EXPECT_EQ(r.rotation, 90.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 10.0);
  EXPECT_EQ(r.halign, 0);
  EXPECT_EQ(r.valign, 1);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_98(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 13 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 133.25);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 133.25);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 4.125);
  EXPECT_EQ(r.rotation, 97.5);
  EXPECT_EQ(r.widthFactor, 0.75);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 1);
  EXPECT_EQ(r.valign, 1);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_99(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "Item 14 %%c25");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 143.5);
  EXPECT_EQ(r.y, -3.5);
  EXPECT_EQ(r.x2, 143.5);
  EXPECT_EQ(r.y2, -3.5);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 4.25);
  EXPECT_EQ(r.rotation, 105.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 2);
  EXPECT_EQ(r.valign, 1);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Notes");
}
inline void CheckText_9A(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "mirrored");
  EXPECT_EQ(r.style, "STANDARD");
  EXPECT_EQ(r.x, 5.0);
  EXPECT_EQ(r.y, 6.0);
  EXPECT_EQ(r.x2, 0.0);
  EXPECT_EQ(r.y2, 0.0);
  EXPECT_EQ(r.hasSecond, false);
  EXPECT_EQ(r.height, 2.5);
  EXPECT_EQ(r.rotation, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 0);
  EXPECT_EQ(r.valign, 0);
  EXPECT_EQ(r.generation, 2);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, -1.0);
  EXPECT_EQ(r.layer, "0");
}
inline void CheckText_9B(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "tilted");
  EXPECT_EQ(r.style, "STANDARD");
  EXPECT_NEAR(r.x, -1.6959966080101763, 1e-12);
  EXPECT_NEAR(r.y, 1.0, 1e-12);
  EXPECT_NEAR(r.x2, -0.0, 1e-12);
  EXPECT_NEAR(r.y2, 0.0, 1e-12);
  EXPECT_EQ(r.hasSecond, false);
  EXPECT_NEAR(r.height, 2.11999576001272, 1e-12);
  EXPECT_NEAR(r.rotation, 90.0, 1e-12);
  EXPECT_NEAR(r.widthFactor, 1.0, 1e-12);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 0);
  EXPECT_EQ(r.valign, 0);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, -1.0);
  EXPECT_EQ(r.layer, "0");
}
inline void CheckMtext_9C(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(
      r.text,
      "{\\fArial|b1;Bold} "
      "\\P\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/"
      "2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/"
      "2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/"
      "2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/"
      "2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/"
      "2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/"
      "2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/"
      "2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2; end");
  EXPECT_EQ(r.style, "Notes");
  EXPECT_EQ(r.x, 1.0);
  EXPECT_EQ(r.y, 2.0);
  EXPECT_EQ(r.x2, 0.0);
  EXPECT_EQ(r.y2, 0.0);
  EXPECT_EQ(r.hasSecond, false);
  EXPECT_EQ(r.height, 3.5);
  EXPECT_EQ(r.rotation, 30.0);
  EXPECT_EQ(r.widthFactor, 80.0);
  EXPECT_EQ(r.lineSpacing, 1.5);
  EXPECT_EQ(r.attachment, 5);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "0");
}
inline void CheckMtext_9D(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "direction\\Pand a paragraph");
  EXPECT_EQ(r.style, "STANDARD");
  EXPECT_EQ(r.x, 3.0);
  EXPECT_EQ(r.y, 4.0);
  EXPECT_EQ(r.x2, 0.0);
  EXPECT_EQ(r.y2, 1.0);
  EXPECT_EQ(r.hasSecond, true);
  EXPECT_EQ(r.height, 2.5);
  EXPECT_EQ(r.rotation, 0.0);
  EXPECT_EQ(r.widthFactor, 0.0);
  EXPECT_EQ(r.lineSpacing, 1.0);
  EXPECT_EQ(r.attachment, 9);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "0");
}
inline void CheckAttrib_AA(const CText& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.text, "17");
  EXPECT_EQ(r.style, "STANDARD");
  EXPECT_EQ(r.x, 10.0);
  EXPECT_EQ(r.y, 20.0);
  EXPECT_EQ(r.x2, 0.0);
  EXPECT_EQ(r.y2, 0.0);
  EXPECT_EQ(r.hasSecond, false);
  EXPECT_EQ(r.height, 1.25);
  EXPECT_EQ(r.rotation, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 1);
  EXPECT_EQ(r.valign, 2);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 1);
  EXPECT_EQ(r.extrusionZ, 1.0);
  EXPECT_EQ(r.layer, "Parts");
}

inline const CCase<CText> kTextCases[] = {
    {"MTEXT", "BA",
     "5\nBA\n330\nB0\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n1.5\n20\n2.225\n30\n0.0\n40\n0."
     "25\n71\n5\n1\n300\n7\nOpenSansCondensed-Light\n",
     CheckMtext_BA},
    {"TEXT", "8B",
     "5\n8B\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n0.0\n20\n-3.5\n30\n0.0\n40\n2."
     "5\n1\nItem 0 %%c25\n51\n10.0\n7\nNotes\n11\n0.0\n21\n-3.5\n31\n0.0\n100\nAcDbText\n",
     CheckText_8B},
    {"TEXT", "8C",
     "5\n8C\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n10.25\n20\n-3.5\n30\n0."
     "0\n40\n2.625\n1\nItem 1 "
     "%%c25\n50\n7.5\n7\nNotes\n41\n0.75\n72\n1\n11\n10.25\n21\n-3.5\n31\n0.0\n100\nAcDbText\n",
     CheckText_8C},
    {"TEXT", "8D",
     "5\n8D\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n20.5\n20\n-3.5\n30\n0.0\n40\n2."
     "75\n1\nItem 2 %%c25\n50\n15.0\n7\nNotes\n72\n2\n11\n20.5\n21\n-3.5\n31\n0.0\n100\nAcDbText\n",
     CheckText_8D},
    {"TEXT", "8E",
     "5\n8E\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n30.75\n20\n-3.5\n30\n0."
     "0\n40\n2.875\n1\nItem 3 "
     "%%c25\n50\n22.5\n51\n10.0\n7\nNotes\n41\n0.75\n72\n3\n11\n38.75\n21\n-3.5\n31\n0."
     "0\n100\nAcDbText\n",
     CheckText_8E},
    {"TEXT", "8F",
     "5\n8F\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n41.0\n20\n-3.5\n30\n0.0\n40\n3."
     "0\n1\nItem 4 %%c25\n50\n30.0\n7\nNotes\n72\n4\n11\n41.0\n21\n-3.5\n31\n0.0\n100\nAcDbText\n",
     CheckText_8F},
    {"TEXT", "90",
     "5\n90\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n51.25\n20\n-3.5\n30\n0."
     "0\n40\n3.125\n1\nItem 5 "
     "%%c25\n50\n37.5\n7\nNotes\n41\n0.75\n72\n5\n11\n59.25\n21\n-3.5\n31\n0.0\n100\nAcDbText\n",
     CheckText_90},
    {"TEXT", "91",
     "5\n91\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n61.5\n20\n-3.5\n30\n0.0\n40\n3."
     "25\n1\nItem 6 "
     "%%c25\n50\n45.0\n51\n10.0\n7\nNotes\n11\n61.5\n21\n-3.5\n31\n0.0\n100\nAcDbText\n73\n3\n",
     CheckText_91},
    {"TEXT", "92",
     "5\n92\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n71.75\n20\n-3.5\n30\n0."
     "0\n40\n3.375\n1\nItem 7 "
     "%%c25\n50\n52.5\n7\nNotes\n41\n0.75\n72\n1\n11\n71.75\n21\n-3.5\n31\n0."
     "0\n100\nAcDbText\n73\n3\n",
     CheckText_92},
    {"TEXT", "93",
     "5\n93\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n82.0\n20\n-3.5\n30\n0.0\n40\n3."
     "5\n1\nItem 8 "
     "%%c25\n50\n60.0\n7\nNotes\n72\n2\n11\n82.0\n21\n-3.5\n31\n0.0\n100\nAcDbText\n73\n3\n",
     CheckText_93},
    {"TEXT", "94",
     "5\n94\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n92.25\n20\n-3.5\n30\n0."
     "0\n40\n3.625\n1\nItem 9 "
     "%%c25\n50\n67.5\n51\n10.0\n7\nNotes\n41\n0.75\n11\n92.25\n21\n-3.5\n31\n0."
     "0\n100\nAcDbText\n73\n2\n",
     CheckText_94},
    {"TEXT", "95",
     "5\n95\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n102.5\n20\n-3.5\n30\n0."
     "0\n40\n3.75\n1\nItem 10 "
     "%%c25\n50\n75.0\n7\nNotes\n72\n1\n11\n102.5\n21\n-3.5\n31\n0.0\n100\nAcDbText\n73\n2\n",
     CheckText_95},
    {"TEXT", "96",
     "5\n96\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n112.75\n20\n-3.5\n30\n0."
     "0\n40\n3.875\n1\nItem 11 "
     "%%c25\n50\n82.5\n7\nNotes\n41\n0.75\n72\n2\n11\n112.75\n21\n-3.5\n31\n0."
     "0\n100\nAcDbText\n73\n2\n",
     CheckText_96},
    {"TEXT", "97",
     "5\n97\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n123.0\n20\n-3.5\n30\n0."
     "0\n40\n4.0\n1\nItem 12 "
     "%%c25\n50\n90.0\n51\n10.0\n7\nNotes\n11\n123.0\n21\n-3.5\n31\n0.0\n100\nAcDbText\n73\n1\n",
     CheckText_97},
    {"TEXT", "98",
     "5\n98\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n133.25\n20\n-3.5\n30\n0."
     "0\n40\n4.125\n1\nItem 13 "
     "%%c25\n50\n97.5\n7\nNotes\n41\n0.75\n72\n1\n11\n133.25\n21\n-3.5\n31\n0."
     "0\n100\nAcDbText\n73\n1\n",
     CheckText_98},
    {"TEXT", "99",
     "5\n99\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n143.5\n20\n-3.5\n30\n0."
     "0\n40\n4.25\n1\nItem 14 "
     "%%c25\n50\n105.0\n7\nNotes\n72\n2\n11\n143.5\n21\n-3.5\n31\n0.0\n100\nAcDbText\n73\n1\n",
     CheckText_99},
    {"TEXT", "9A",
     "5\n9A\n330\n17\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n5.0\n20\n6.0\n30\n0.0\n40\n2."
     "5\n1\nmirrored\n71\n2\n210\n0.0\n220\n0.0\n230\n-1.0\n100\nAcDbText\n",
     CheckText_9A},
    {"TEXT", "9B",
     "5\n9B\n330\n17\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n1.0\n20\n2.0\n30\n0.0\n40\n2."
     "5\n1\ntilted\n210\n0.5\n220\n0.0\n230\n-0.8\n100\nAcDbText\n",
     CheckText_9B},
    {"MTEXT", "9C",
     "5\n9C\n330\n17\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n1.0\n20\n2.0\n30\n0.0\n40\n3."
     "5\n41\n80.0\n71\n5\n3\n{\\fArial|b1;Bold} "
     "\\P\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/"
     "2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/"
     "2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Lin\n3\ne%%d\\S1/"
     "2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/"
     "2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/"
     "2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/"
     "2;\n1\n\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/"
     "2;\\H2.5x;Line%%d\\S1/2;\\H2.5x;Line%%d\\S1/2; end\n7\nNotes\n50\n30.0\n44\n1.5\n",
     CheckMtext_9C},
    {"MTEXT", "9D",
     "5\n9D\n330\n17\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n3.0\n20\n4.0\n30\n0.0\n40\n2."
     "5\n71\n9\n1\ndirection\\Pand a paragraph\n11\n0.0\n21\n1.0\n31\n0.0\n",
     CheckMtext_9D},
    {"ATTRIB", "AA",
     "5\nAA\n330\n17\n100\nAcDbEntity\n8\nParts\n100\nAcDbText\n10\n10.0\n20\n20.0\n30\n0.0\n40\n1."
     "25\n1\n17\n72\n1\n100\nAcDbAttribute\n280\n0\n2\nNO\n70\n1\n74\n2\n71\n1\n72\n0\n",
     CheckAttrib_AA},
};

}  // namespace kinds_ezdxf

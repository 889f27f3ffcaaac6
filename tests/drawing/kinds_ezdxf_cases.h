#pragma once
// Written by tests/drawing/make_kinds_pairs.py with ezdxf 0.18.1: entities as a real DXF
// writer writes them (code and value items, one a line, as the reader pairs them),
// and a check of the record against what ezdxf reads back. Do not edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/kinds/Blocks.h"
#include "drawing/kinds/Hatch.h"
#include "drawing/kinds/Insert.h"
#include "drawing/kinds/Leader.h"
#include "drawing/kinds/Solid.h"
#include "drawing/kinds/Text.h"

namespace kinds_ezdxf {

template <class Record>
struct CCase {
  const char* kind;
  const char* handle;
  const char* items;
  void (*check)(const Record& r, const std::string& summary);
};

inline void CheckStyle_29(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "Standard");
  EXPECT_EQ(r.font, "txt");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_41(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "OpenSans-Light");
  EXPECT_EQ(r.font, "OpenSans-Light.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_42(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "OpenSans-Light-Italic");
  EXPECT_EQ(r.font, "OpenSans-LightItalic.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_43(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "OpenSans");
  EXPECT_EQ(r.font, "OpenSans-Regular.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_44(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "OpenSans-Italic");
  EXPECT_EQ(r.font, "OpenSans-Italic.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_45(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "OpenSans-SemiBold");
  EXPECT_EQ(r.font, "OpenSans-SemiBold.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_46(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "OpenSans-SemiBoldItalic");
  EXPECT_EQ(r.font, "OpenSans-SemiBoldItalic.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_47(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "OpenSans-Bold");
  EXPECT_EQ(r.font, "OpenSans-Bold.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_48(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "OpenSans-BoldItalic");
  EXPECT_EQ(r.font, "OpenSans-BoldItalic.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_49(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "OpenSans-ExtraBold");
  EXPECT_EQ(r.font, "OpenSans-ExtraBold.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_4A(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "OpenSans-ExtraBoldItalic");
  EXPECT_EQ(r.font, "OpenSans-ExtraBoldItalic.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_4B(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "OpenSansCondensed-Bold");
  EXPECT_EQ(r.font, "OpenSansCondensed-Bold.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_4C(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "OpenSansCondensed-Light");
  EXPECT_EQ(r.font, "OpenSansCondensed-Light.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_4D(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "OpenSansCondensed-Italic");
  EXPECT_EQ(r.font, "OpenSansCondensed-LightItalic.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_4E(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "LiberationSans");
  EXPECT_EQ(r.font, "LiberationSans-Regular.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_4F(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "LiberationSans-Bold");
  EXPECT_EQ(r.font, "LiberationSans-Bold.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_50(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "LiberationSans-BoldItalic");
  EXPECT_EQ(r.font, "LiberationSans-BoldItalic.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_51(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "LiberationSans-Italic");
  EXPECT_EQ(r.font, "LiberationSans-Italic.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_52(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "LiberationSerif");
  EXPECT_EQ(r.font, "LiberationSerif-Regular.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_53(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "LiberationSerif-Bold");
  EXPECT_EQ(r.font, "LiberationSerif-Bold.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_54(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "LiberationSerif-BoldItalic");
  EXPECT_EQ(r.font, "LiberationSerif-BoldItalic.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_55(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "LiberationSerif-Italic");
  EXPECT_EQ(r.font, "LiberationSerif-Italic.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_56(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "LiberationMono");
  EXPECT_EQ(r.font, "LiberationMono-Regular.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_57(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "LiberationMono-Bold");
  EXPECT_EQ(r.font, "LiberationMono-Bold.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_58(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "LiberationMono-BoldItalic");
  EXPECT_EQ(r.font, "LiberationMono-BoldItalic.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_59(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "LiberationMono-Italic");
  EXPECT_EQ(r.font, "LiberationMono-Italic.ttf");
  EXPECT_EQ(r.fixedHeight, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.generation, 0);
}
inline void CheckStyle_8A(const CTextStyle& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "Notes");
  EXPECT_EQ(r.font, "romans.shx");
  EXPECT_EQ(r.fixedHeight, 2.5);
  EXPECT_EQ(r.widthFactor, 0.8);
  EXPECT_EQ(r.oblique, 15.0);
  EXPECT_EQ(r.generation, 2);
}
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
inline void CheckBlock_B1(const CBlockDef& r, const std::string& summary) {
  (void)summary;
  EXPECT_EQ(r.name, "*D1");
  EXPECT_EQ(r.baseX, 0.0);
  EXPECT_EQ(r.baseY, 0.0);
  EXPECT_EQ(r.flags, 1);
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
  EXPECT_EQ(r.text, "Part 0 %%c25");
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
  EXPECT_EQ(r.text, "Part 1 %%c25");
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
  EXPECT_EQ(r.text, "Part 2 %%c25");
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
  EXPECT_EQ(r.text, "Part 3 %%c25");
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
  EXPECT_EQ(r.text, "Part 4 %%c25");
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
  EXPECT_EQ(r.text, "Part 5 %%c25");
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
  EXPECT_EQ(r.text, "Part 6 %%c25");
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
  EXPECT_EQ(r.text, "Part 7 %%c25");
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
  EXPECT_EQ(r.text, "Part 8 %%c25");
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
  EXPECT_EQ(r.text, "Part 9 %%c25");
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
  EXPECT_EQ(r.text, "Part 10 %%c25");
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
  EXPECT_EQ(r.text, "Part 11 %%c25");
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
  EXPECT_EQ(r.text, "Part 12 %%c25");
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
  EXPECT_EQ(r.text, "Part 13 %%c25");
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
  EXPECT_EQ(r.text, "Part 14 %%c25");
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
  EXPECT_EQ(r.x, 1.0);
  EXPECT_EQ(r.y, 2.0);
  EXPECT_EQ(r.x2, 0.0);
  EXPECT_EQ(r.y2, 0.0);
  EXPECT_EQ(r.hasSecond, false);
  EXPECT_EQ(r.height, 2.5);
  EXPECT_EQ(r.rotation, 0.0);
  EXPECT_EQ(r.widthFactor, 1.0);
  EXPECT_EQ(r.oblique, 0.0);
  EXPECT_EQ(r.halign, 0);
  EXPECT_EQ(r.valign, 0);
  EXPECT_EQ(r.generation, 0);
  EXPECT_EQ(r.attribFlags, 0);
  EXPECT_EQ(r.extrusionZ, 1.0);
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

inline const CCase<CTextStyle> kTextStyleCases[] = {
    {"STYLE", "29",
     "5\n29\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nStandard\n70\n0"
     "\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\ntxt\n4\n\n",
     CheckStyle_29},
    {"STYLE", "41",
     "5\n41\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nOpenSans-"
     "Light\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nOpenSans-Light.ttf\n4\n\n",
     CheckStyle_41},
    {"STYLE", "42",
     "5\n42\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nOpenSans-Light-"
     "Italic\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nOpenSans-LightItalic.ttf\n4\n\n",
     CheckStyle_42},
    {"STYLE", "43",
     "5\n43\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nOpenSans\n70\n0"
     "\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nOpenSans-Regular.ttf\n4\n\n",
     CheckStyle_43},
    {"STYLE", "44",
     "5\n44\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nOpenSans-"
     "Italic\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nOpenSans-Italic.ttf\n4\n\n",
     CheckStyle_44},
    {"STYLE", "45",
     "5\n45\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nOpenSans-"
     "SemiBold\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nOpenSans-SemiBold.ttf\n4\n\n",
     CheckStyle_45},
    {"STYLE", "46",
     "5\n46\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nOpenSans-"
     "SemiBoldItalic\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nOpenSans-SemiBoldItalic."
     "ttf\n4\n\n",
     CheckStyle_46},
    {"STYLE", "47",
     "5\n47\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nOpenSans-"
     "Bold\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nOpenSans-Bold.ttf\n4\n\n",
     CheckStyle_47},
    {"STYLE", "48",
     "5\n48\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nOpenSans-"
     "BoldItalic\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nOpenSans-BoldItalic."
     "ttf\n4\n\n",
     CheckStyle_48},
    {"STYLE", "49",
     "5\n49\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nOpenSans-"
     "ExtraBold\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nOpenSans-ExtraBold."
     "ttf\n4\n\n",
     CheckStyle_49},
    {"STYLE", "4A",
     "5\n4A\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nOpenSans-"
     "ExtraBoldItalic\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nOpenSans-"
     "ExtraBoldItalic.ttf\n4\n\n",
     CheckStyle_4A},
    {"STYLE", "4B",
     "5\n4B\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nOpenSansCondense"
     "d-Bold\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nOpenSansCondensed-Bold."
     "ttf\n4\n\n",
     CheckStyle_4B},
    {"STYLE", "4C",
     "5\n4C\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nOpenSansCondense"
     "d-Light\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nOpenSansCondensed-Light."
     "ttf\n4\n\n",
     CheckStyle_4C},
    {"STYLE", "4D",
     "5\n4D\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nOpenSansCondense"
     "d-Italic\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nOpenSansCondensed-LightItalic."
     "ttf\n4\n\n",
     CheckStyle_4D},
    {"STYLE", "4E",
     "5\n4E\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nLiberationSans\n"
     "70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nLiberationSans-Regular.ttf\n4\n\n",
     CheckStyle_4E},
    {"STYLE", "4F",
     "5\n4F\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nLiberationSans-"
     "Bold\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nLiberationSans-Bold.ttf\n4\n\n",
     CheckStyle_4F},
    {"STYLE", "50",
     "5\n50\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nLiberationSans-"
     "BoldItalic\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nLiberationSans-BoldItalic."
     "ttf\n4\n\n",
     CheckStyle_50},
    {"STYLE", "51",
     "5\n51\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nLiberationSans-"
     "Italic\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nLiberationSans-Italic."
     "ttf\n4\n\n",
     CheckStyle_51},
    {"STYLE", "52",
     "5\n52\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nLiberationSerif"
     "\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nLiberationSerif-Regular.ttf\n4\n\n",
     CheckStyle_52},
    {"STYLE", "53",
     "5\n53\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nLiberationSerif-"
     "Bold\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nLiberationSerif-Bold.ttf\n4\n\n",
     CheckStyle_53},
    {"STYLE", "54",
     "5\n54\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nLiberationSerif-"
     "BoldItalic\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nLiberationSerif-BoldItalic."
     "ttf\n4\n\n",
     CheckStyle_54},
    {"STYLE", "55",
     "5\n55\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nLiberationSerif-"
     "Italic\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nLiberationSerif-Italic."
     "ttf\n4\n\n",
     CheckStyle_55},
    {"STYLE", "56",
     "5\n56\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nLiberationMono\n"
     "70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nLiberationMono-Regular.ttf\n4\n\n",
     CheckStyle_56},
    {"STYLE", "57",
     "5\n57\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nLiberationMono-"
     "Bold\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nLiberationMono-Bold.ttf\n4\n\n",
     CheckStyle_57},
    {"STYLE", "58",
     "5\n58\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nLiberationMono-"
     "BoldItalic\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nLiberationMono-BoldItalic."
     "ttf\n4\n\n",
     CheckStyle_58},
    {"STYLE", "59",
     "5\n59\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nLiberationMono-"
     "Italic\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\nLiberationMono-Italic."
     "ttf\n4\n\n",
     CheckStyle_59},
    {"STYLE", "8A",
     "5\n8A\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nNotes\n70\n0\n40"
     "\n2.5\n41\n0.8\n50\n15.0\n71\n2\n42\n2.5\n3\nromans.shx\n4\n\n",
     CheckStyle_8A},
};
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
inline const CCase<CText> kTextCases[] = {
    {"MTEXT", "BA",
     "5\nBA\n330\nB0\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n1.5\n20\n2.225\n30\n0.0\n40\n0."
     "25\n71\n5\n1\n300\n7\nOpenSansCondensed-Light\n",
     CheckMtext_BA},
    {"TEXT", "8B",
     "5\n8B\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n0.0\n20\n-3.5\n30\n0.0\n40\n2."
     "5\n1\nPart 0 %%c25\n51\n10.0\n7\nNotes\n11\n0.0\n21\n-3.5\n31\n0.0\n100\nAcDbText\n",
     CheckText_8B},
    {"TEXT", "8C",
     "5\n8C\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n10.25\n20\n-3.5\n30\n0."
     "0\n40\n2.625\n1\nPart 1 "
     "%%c25\n50\n7.5\n7\nNotes\n41\n0.75\n72\n1\n11\n10.25\n21\n-3.5\n31\n0.0\n100\nAcDbText\n",
     CheckText_8C},
    {"TEXT", "8D",
     "5\n8D\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n20.5\n20\n-3.5\n30\n0.0\n40\n2."
     "75\n1\nPart 2 %%c25\n50\n15.0\n7\nNotes\n72\n2\n11\n20.5\n21\n-3.5\n31\n0.0\n100\nAcDbText\n",
     CheckText_8D},
    {"TEXT", "8E",
     "5\n8E\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n30.75\n20\n-3.5\n30\n0."
     "0\n40\n2.875\n1\nPart 3 "
     "%%c25\n50\n22.5\n51\n10.0\n7\nNotes\n41\n0.75\n72\n3\n11\n38.75\n21\n-3.5\n31\n0."
     "0\n100\nAcDbText\n",
     CheckText_8E},
    {"TEXT", "8F",
     "5\n8F\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n41.0\n20\n-3.5\n30\n0.0\n40\n3."
     "0\n1\nPart 4 %%c25\n50\n30.0\n7\nNotes\n72\n4\n11\n41.0\n21\n-3.5\n31\n0.0\n100\nAcDbText\n",
     CheckText_8F},
    {"TEXT", "90",
     "5\n90\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n51.25\n20\n-3.5\n30\n0."
     "0\n40\n3.125\n1\nPart 5 "
     "%%c25\n50\n37.5\n7\nNotes\n41\n0.75\n72\n5\n11\n59.25\n21\n-3.5\n31\n0.0\n100\nAcDbText\n",
     CheckText_90},
    {"TEXT", "91",
     "5\n91\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n61.5\n20\n-3.5\n30\n0.0\n40\n3."
     "25\n1\nPart 6 "
     "%%c25\n50\n45.0\n51\n10.0\n7\nNotes\n11\n61.5\n21\n-3.5\n31\n0.0\n100\nAcDbText\n73\n3\n",
     CheckText_91},
    {"TEXT", "92",
     "5\n92\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n71.75\n20\n-3.5\n30\n0."
     "0\n40\n3.375\n1\nPart 7 "
     "%%c25\n50\n52.5\n7\nNotes\n41\n0.75\n72\n1\n11\n71.75\n21\n-3.5\n31\n0."
     "0\n100\nAcDbText\n73\n3\n",
     CheckText_92},
    {"TEXT", "93",
     "5\n93\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n82.0\n20\n-3.5\n30\n0.0\n40\n3."
     "5\n1\nPart 8 "
     "%%c25\n50\n60.0\n7\nNotes\n72\n2\n11\n82.0\n21\n-3.5\n31\n0.0\n100\nAcDbText\n73\n3\n",
     CheckText_93},
    {"TEXT", "94",
     "5\n94\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n92.25\n20\n-3.5\n30\n0."
     "0\n40\n3.625\n1\nPart 9 "
     "%%c25\n50\n67.5\n51\n10.0\n7\nNotes\n41\n0.75\n11\n92.25\n21\n-3.5\n31\n0."
     "0\n100\nAcDbText\n73\n2\n",
     CheckText_94},
    {"TEXT", "95",
     "5\n95\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n102.5\n20\n-3.5\n30\n0."
     "0\n40\n3.75\n1\nPart 10 "
     "%%c25\n50\n75.0\n7\nNotes\n72\n1\n11\n102.5\n21\n-3.5\n31\n0.0\n100\nAcDbText\n73\n2\n",
     CheckText_95},
    {"TEXT", "96",
     "5\n96\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n112.75\n20\n-3.5\n30\n0."
     "0\n40\n3.875\n1\nPart 11 "
     "%%c25\n50\n82.5\n7\nNotes\n41\n0.75\n72\n2\n11\n112.75\n21\n-3.5\n31\n0."
     "0\n100\nAcDbText\n73\n2\n",
     CheckText_96},
    {"TEXT", "97",
     "5\n97\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n123.0\n20\n-3.5\n30\n0."
     "0\n40\n4.0\n1\nPart 12 "
     "%%c25\n50\n90.0\n51\n10.0\n7\nNotes\n11\n123.0\n21\n-3.5\n31\n0.0\n100\nAcDbText\n73\n1\n",
     CheckText_97},
    {"TEXT", "98",
     "5\n98\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n133.25\n20\n-3.5\n30\n0."
     "0\n40\n4.125\n1\nPart 13 "
     "%%c25\n50\n97.5\n7\nNotes\n41\n0.75\n72\n1\n11\n133.25\n21\n-3.5\n31\n0."
     "0\n100\nAcDbText\n73\n1\n",
     CheckText_98},
    {"TEXT", "99",
     "5\n99\n330\n17\n100\nAcDbEntity\n8\nNotes\n100\nAcDbText\n10\n143.5\n20\n-3.5\n30\n0."
     "0\n40\n4.25\n1\nPart 14 "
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

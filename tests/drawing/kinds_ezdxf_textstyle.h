#pragma once
// Written by tests/drawing/make_kinds_pairs.py with ezdxf 0.18.1: the CTextStyle cases of
// kinds_ezdxf_cases.h. Do not edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/kinds/Blocks.h"
#include "kinds_ezdxf_case.h"

namespace kinds_ezdxf {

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

}  // namespace kinds_ezdxf

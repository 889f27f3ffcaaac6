// Finding text: codes decoded before the comparison, letter case aside (beyond ASCII
// too), whole or in part; what is not shown is not found.
#include <gtest/gtest.h>

#include "view/find/FindText.h"
#include "view_test_support.h"

using namespace viewtest;

class FindTextTest : public ViewTest {};

TEST_F(FindTextTest, ShownTextsMatchLetterCaseAsideWholeOrInPart) {
  MakeTables(0, 0, 0, 0, 0);
  MakeReferenceTables(0, 6);
  CText* t = theDrawing.texts;
  t[0].text = "%%c10 H7";  // TEXT: the diameter sign's code
  t[1].kind = CText::kMText;
  t[1].text = "{\\fArial|b1;Größe}\\PZweite Zeile";
  t[2].kind = CText::kAttrib;
  t[2].text = "PART-7";
  t[3].kind = CText::kAttrib;
  t[3].attribFlags = 1;  // invisible
  t[3].text = "part-7 hidden";
  t[4].text = "part-7 on a hidden layer";
  t[4].layer = "off";
  t[5].text = "part-7 in a block";
  t[5].space = 1;
  CLayerVisibility layers;
  layers.SetHidden("off", true);
  struct Case {
    const char* needle;
    bool whole;
    std::vector<int> hits;
  } cases[] = {
      {"\u00d810", false, {0}},    // the sign drawn for the code, as the keyboard types it
      {"\u00f810 h7", true, {0}},  // and its small letter, the whole text
      {"%%c10", false, {0}},       // the code, read as a text reads it
      {"%%d", false, {}},         {"GRÖSSE", false, {}},  // folding is letter by letter, no ß to SS
      {"gröSSe", false, {}},      {"größe", false, {1}}, {"GRÖßE", false, {1}},  // Ö folds to ö
      {"ZWEITE", false, {1}},  // the second paragraph
      {"part-7", false, {2}},  // not invisible, hidden-layer or block texts
      {"part-7", true, {2}},      {"part", true, {}},    {"", false, {}},
  };
  for (const Case& c : cases) {
    const std::vector<CFindHit> hits = FindText(theDrawing, layers, c.needle, c.whole);
    std::vector<int> got;
    for (const CFindHit& h : hits) got.push_back(h.index);
    EXPECT_EQ(got, c.hits) << c.needle;
  }
  EXPECT_EQ(ShownText(t[1]), "Größe\nZweite Zeile");
  // The hit is selected alone.
  t[0].selected = 1;
  ASSERT_TRUE(SelectHit(theDrawing, CFindHit{false, 2, ""}));
  EXPECT_EQ(t[0].selected, 0);
  EXPECT_EQ(t[2].selected, 1);
  EXPECT_FALSE(SelectHit(theDrawing, CFindHit{false, 6, ""}));
  EXPECT_FALSE(SelectHit(theDrawing, CFindHit{true, 0, ""}));  // no references
}

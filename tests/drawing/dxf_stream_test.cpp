// Large inputs: items that straddle the reader's blocks, long runs of whitespace, long
// items, files that end exactly at a block's end. Every record must come out as written.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "drawing/DxfFile.h"
#include "dxf_test_file.h"

namespace {

struct Expected {
  std::string layer;
  double a, b;
};

// Writes `count` circles ("0 CIRCLE 8 layer 10 a 20 b 40 1") with random separators.
std::string Circles(DxfPairing pairing, int count, unsigned seed, std::vector<Expected>& out) {
  std::mt19937 rnd(seed);
  std::string text;
  auto sep = [&]() {
    if (pairing == DxfPairing::Tokens) {
      const int r = static_cast<int>(rnd() % 1000);
      if (r == 0) return std::string(300000 + rnd() % 1000, ' ');  // a run longer than a block
      if (r < 50) return std::string("\r\n");
      if (r < 200) return std::string(1 + rnd() % 70, "\t\n\v\f\r "[rnd() % 6]);
      return std::string(1, "\n "[rnd() % 2]);
    }
    std::string s = (rnd() % 4 == 0) ? "\r\n" : "\n";
    if (rnd() % 10 == 0) s += std::string(rnd() % 40, ' ');
    if (rnd() % 2000 == 0) s += std::string(200000, '\t');  // leading blanks past a block
    return s;
  };
  auto item = [&](const std::string& s) {
    text += s;
    text += sep();
  };
  for (int i = 0; i < count; ++i) {
    Expected e;
    std::string layer;
    const int r = static_cast<int>(rnd() % 50);
    const std::size_t len = r == 0 ? 70000 + rnd() % 20000 : 1 + rnd() % 300;
    for (std::size_t k = 0; k < len; ++k) layer += static_cast<char>('a' + rnd() % 26);
    if (pairing == DxfPairing::Lines && len > 3) layer[len / 2] = ' ';  // blanks are fine here
    e.layer = layer.substr(0, 255);
    e.a = static_cast<double>(i) + 0.25;
    e.b = -static_cast<double>(rnd() % 100000) / 8.0;
    std::string a = std::to_string(i) + ".25";
    if (rnd() % 40 == 0) a += std::string(3000, '0');  // a long number, exact all the same
    char b[64];
    std::snprintf(b, sizeof b, "%.3f", e.b);
    item(" 0");
    item("CIRCLE");
    item("  8");
    item(layer);
    item(" 10");
    item(a);
    item("20");
    item(b);
    item("40");
    item("1");
    out.push_back(e);
  }
  return text;
}

TEST(DxfStream, ItemsAcrossBlocks) {
  for (DxfPairing p : {DxfPairing::Tokens, DxfPairing::Lines}) {
    for (unsigned seed : {1u, 2u}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(p)) + "/" + std::to_string(seed));
      std::vector<Expected> want;
      const std::string text = Circles(p, 4000, seed, want);
      ASSERT_GT(text.size(), 6 * CDxfFile::kBlock);
      CDxf d;
      LoadText(d, text, p);
      ASSERT_EQ(d.circleCount, static_cast<int>(want.size()));
      for (int i = 0; i < d.circleCount; ++i) {
        const CCircle& c = d.circles[i];
        if (c.layer != want[i].layer || c.cx != want[i].a || c.cy != want[i].b || c.radius != 1.0) {
          ADD_FAILURE() << "circle " << i << ": " << c.layer.substr(0, 20) << " " << c.cx << " "
                        << c.cy << " " << c.radius;
          break;
        }
      }
      EXPECT_EQ(d.LoadInfo().firstOutOfStepPair, 0);
    }
  }
}

// The last item ends exactly where a block (or the file) ends, with no line end after it.
TEST(DxfStream, LastItemAtBlockEnd) {
  for (std::size_t size :
       {CDxfFile::kBlock, 2 * CDxfFile::kBlock, CDxfFile::kBlock + 1, CDxfFile::kBlock - 1}) {
    for (DxfPairing p : {DxfPairing::Tokens, DxfPairing::Lines}) {
      const std::string head = "0\nLINE\n8\nkalem\n10\n1\n20\n2\n11\n3\n21\n";
      std::string text = head;
      text += std::string(size - head.size() - 2, ' ');
      text += "-4";
      if (p == DxfPairing::Lines)
        text[head.size()] = '-', text[head.size() + 1] = '4', text.back() = ' ',
        text[text.size() - 2] = ' ';
      ASSERT_EQ(text.size(), size);
      SCOPED_TRACE(size);
      CDxf d;
      LoadText(d, text, p);
      ASSERT_EQ(d.lineCount, 1);
      EXPECT_EQ(d.lines[0].y2, -4.0);
    }
  }
}

}  // namespace

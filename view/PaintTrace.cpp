/*
 * Turns recorded drawing calls into trace text. FormatPaintRecords passes the records in order
 * through FormatPaintRecord, which picks the words by op code and takes colours and coordinates
 * from the helpers above it. An empty string means no line, so the result can be shorter than the
 * recording.
 */
#include "view/PaintTrace.h"

#include <cstdio>

namespace {

// The paint's palette, 0x00BBGGRR, layer pens 1 .. 8.
constexpr COLORREF kLayerPens[8] = {0x0000FA00, 0x0000FAFA, 0x00FAFA00, 0x0000C0FF,
                                    0x000000FA, 0x00FA80FA, 0x00FA00FA, 0x00FA0000};

std::string ColourName(COLORREF c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(c));
  return buf;
}

// The table repeats palette::kLayerColors in the same order, so 0x0000C0FF gives "4"; a colour
// changed only there would print as hex here.
std::string PenName(COLORREF c) {
  for (int i = 0; i < 8; ++i)
    if (kLayerPens[i] == c) return std::to_string(i + 1);
  if (c == 0x00FFFFFF) return "white";
  if (c == 0x00808080) return "gray";
  return ColourName(c);
}

// Each number brings its own leading space, so args 0 and 70 after "MoveTo" give "MoveTo 0 70".
std::string Ints(const CDCRecord& r, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += ' ';
    s += std::to_string(r.args[i]);
  }
  return s;
}

}  // namespace

std::string FormatPaintRecord(const CDCRecord& r) {
  std::string line;
  switch (r.op) {
    case DCOp::CreateCompatible:
    case DCOp::CreateBitmap:
    case DCOp::SelectBitmap:
    case DCOp::Delete:
      return std::string();
    case DCOp::SetPen:
      line = "SelectPen " + PenName(r.color);
      break;
    case DCOp::SetBrush:
      // The same colour selected as a pen prints as "2".
      line = "SelectBrush " + (r.color == 0x0000FAFA ? std::string("marker") : ColourName(r.color));
      break;
    case DCOp::MoveTo:
      line = "MoveTo" + Ints(r, 2);
      break;
    case DCOp::LineTo:
      line = "LineTo" + Ints(r, 2);
      break;
    case DCOp::Arc:
      line = "Arc" + Ints(r, 8);
      break;
    case DCOp::Ellipse:
      line = "Ellipse" + Ints(r, 4);
      break;
    case DCOp::SetPolyFillMode:
      line = r.args[0] == WINDING ? "SetPolyFillMode winding" : "SetPolyFillMode alternate";
      break;
    case DCOp::PolyPolygon:
      line = "PolyPolygon" + Ints(r, 2);
      break;
    case DCOp::PolyRing:
      line = "Ring" + Ints(r, 1);
      break;
    case DCOp::PolyVertex:
      line = "Vertex" + Ints(r, 2);
      break;
    case DCOp::BitBlt:
      line = "BitBlt" + Ints(r, 4);
      // Returns here because the prefix rule is reversed for the copy: the target is its expected
      // destination.
      return r.offScreen ? "offscreen " + line : line;
  }
  return r.offScreen ? line : "target " + line;
}

std::vector<std::string> FormatPaintRecords(const std::vector<CDCRecord>& records) {
  std::vector<std::string> lines;
  lines.reserve(records.size());
  for (const CDCRecord& r : records) {
    std::string line = FormatPaintRecord(r);
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

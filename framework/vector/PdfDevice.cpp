#include "framework/vector/PdfDevice.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "framework/vector/VectorFile.h"
#include "framework/vector/VectorShapes.h"

namespace {

// A colour component in [0, 1] that reads back as the same byte.
std::string Component(int byte) { return FormatVectorNumber(byte / 255.0); }

std::string Rgb(COLORREF c) {
  return Component(GetRValue(c)) + " " + Component(GetGValue(c)) + " " + Component(GetBValue(c));
}

// A scale factor to nine decimals: a point of error in a thousand would put a 100 mm
// line 0.1 mm off.
std::string Precise(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 9);
  std::string s(buf, r.ptr);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

class CPdfSink : public CVecShapeSink {
 public:
  // shift is added to every coordinate written (the page's matrix takes it back), and
  // numbers keep up to decimals places.
  // hairline: the page's line width, which a shape without a width of its own takes.
  CPdfSink(CVectorFile& f, double shift, int decimals, double hairline)
      : m_f(f), m_shift(shift), m_decimals(decimals), m_hairline(hairline), m_width(hairline) {}

  void BeginClip(const CVectorRect& r) override {
    m_f.Write("q\n");
    m_f.Number(static_cast<double>(r.x0) + m_shift, m_decimals);
    m_f.Write(" ");
    m_f.Number(static_cast<double>(r.y0) + m_shift, m_decimals);
    m_f.Write(" ");
    m_f.Integer(r.x1 - r.x0);
    m_f.Write(" ");
    m_f.Integer(r.y1 - r.y0);
    m_f.Write(" re W n\n");
    // Q restores the colours too.
    m_saved = {m_stroke, m_fill};
    m_savedWidth = m_width;
  }
  void EndClip() override {
    m_f.Write("Q\n");
    m_stroke = m_saved[0];
    m_fill = m_saved[1];
    m_width = m_savedWidth;
  }

  void Shape(const CVecShape& s) override {
    const double width = s.strokeWidth > 0 ? s.strokeWidth : m_hairline;
    if (s.stroke && width != m_width) {
      m_width = width;
      m_f.Number(width);
      m_f.Write(" w\n");
    }
    if (s.stroke && s.strokeColor != m_stroke) {
      m_stroke = s.strokeColor;
      m_f.Write(Rgb(m_stroke) + " RG\n");
    }
    if (s.fill && s.fillColor != m_fill) {
      m_fill = s.fillColor;
      m_f.Write(Rgb(m_fill) + " rg\n");
    }
    for (const CVecSegment& g : s.segments) {
      switch (g.op) {
        case CVecSegment::Move:
          Point(g.p[0], " m\n");
          break;
        case CVecSegment::Line:
          Point(g.p[0], " l\n");
          break;
        case CVecSegment::Curve:
          Point(g.p[0], " ");
          Point(g.p[1], " ");
          Point(g.p[2], " c\n");
          break;
        case CVecSegment::Close:
          m_f.Write("h\n");
          break;
      }
    }
    if (s.fill && s.evenOdd)
      m_f.Write(s.stroke ? "B*\n" : "f*\n");
    else
      m_f.Write(s.fill && s.stroke ? "B\n" : s.fill ? "f\n" : "S\n");
  }

 private:
  void Point(const CVecPoint& p, const char* tail) {
    m_f.Number(p.x + m_shift, m_decimals);
    m_f.Write(" ");
    m_f.Number(p.y + m_shift, m_decimals);
    m_f.Write(tail);
  }
  CVectorFile& m_f;
  double m_shift;
  int m_decimals;
  double m_hairline, m_width, m_savedWidth = 0;
  std::int64_t m_stroke = 0;  // the state's colours: black at the start
  std::int64_t m_fill = 0;
  std::vector<std::int64_t> m_saved{0, 0};
};

}  // namespace

bool CPdfDevice::WriteFile(const std::string& path, std::string* error,
                           const CVectorPageSetup& setup) const {
  CVectorFile f;
  if (!f.Open(path, error)) return false;
  const std::string w = std::to_string(Width()), h = std::to_string(Height());
  // The sheet: the picture itself, or the paper it is laid on, in points.
  const bool onSheet = setup.OnSheet();
  const double ptPerPx = onSheet && setup.mmPerPx > 0 ? setup.mmPerPx * 72.0 / 25.4 : 1.0;
  const std::string sheetW = onSheet ? FormatVectorNumber(setup.sheetW * ptPerPx) : w;
  const std::string sheetH = onSheet ? FormatVectorNumber(setup.sheetH * ptPerPx) : h;
  std::vector<std::uint64_t> offsets;  // of objects 1 .. n
  auto object = [&](const std::string& body) {
    offsets.push_back(f.Offset());
    f.Write(std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n");
  };
  // The binary comment tells file tools the file is not plain text.
  f.Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + sheetW + " " + sheetH +
         "] /Resources << >> /Contents 4 0 R >>");
  offsets.push_back(f.Offset());
  f.Write("4 0 obj\n<< /Length 5 0 R /Filter /FlateDecode >>\nstream\n");
  const std::uint64_t start = f.Offset();
  f.BeginDeflate();
  if (!onSheet) {
    // Pixels with y down; black ground; one-pixel round pens.
    f.Write("1 0 0 -1 0 " + h + " cm\n0 0 0 rg\n0 0 " + w + " " + h + " re f\n1 w 1 J 1 j\n");
  } else {
    // The sheet in pixels with y down, its ground, then the picture clipped to its place.
    const std::string k = Precise(ptPerPx);
    f.Write(k + " 0 0 -" + k + " 0 " + sheetH + " cm\n");
    f.Write(Rgb(setup.ground) + " rg\n0 0 " + std::to_string(setup.sheetW) + " " +
            std::to_string(setup.sheetH) + " re f\n");
    // Lines join pixel centres: written as whole numbers, half a pixel on by this matrix.
    f.Write("1 0 0 1 " + std::to_string(setup.originX) + " " + std::to_string(setup.originY) +
            " cm\n0 0 " + w + " " + h + " re W n\n1 0 0 1 .5 .5 cm\n");
    f.Number(setup.lineWidthPx);
    f.Write(" w 1 J 1 j\n");
  }
  if (const CVectorPicture* page = Picture()) {
    // On paper a whole pixel (1/40 mm) is all the precision a point needs: curves'
    // control points move by at most 1/80 mm.
    CPdfSink sink(f, onSheet ? -0.5 : 0.0, onSheet ? 0 : 3, onSheet ? setup.lineWidthPx : 1.0);
    EmitShapes(*page, sink);
  }
  f.EndDeflate();
  const std::uint64_t length = f.Offset() - start;
  f.Write("\nendstream\nendobj\n");
  object(std::to_string(length));
  object("<< /Producer (Skemlin) >>");
  const std::uint64_t xref = f.Offset();
  f.Write("xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n");
  for (std::uint64_t o : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(o));
    f.Write(entry);
  }
  f.Write("trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
          " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
  return f.Close(error);
}

/*
 * Writes a recorded picture as SVG text straight into a CVectorFile, in one of two layouts chosen
 * by the page setup. WriteFile opens the file, writes the header, the ground and an outer group,
 * then hands a sink to EmitShapes, which feeds it shapes and clip rectangles. CSvgSink gives each
 * shape an element of its own; CCompactSvgSink, used on paper, joins strokes and so carries state
 * from one shape to the next. The outer group sets no fill, no stroke and a default line width, so
 * both sinks write just the attributes that differ. A sink has to be gone before the group is
 * closed, because the compact one may still hold an open path.
 */
#include "framework/vector/SvgDevice.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "framework/vector/VectorFile.h"
#include "framework/vector/VectorShapes.h"

namespace {

std::string Hex(COLORREF c) {
  // Seven characters such as #ff8000 and the terminator fill the eight bytes exactly.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}

class CSvgSink : public CVecShapeSink {
 public:
  explicit CSvgSink(CVectorFile& f) : m_f(f) {}

  void BeginClip(const CVectorRect& r) override {
    // The counter runs through the whole file, so a clip rectangle never reuses the id of an
    // earlier one.
    const std::string id = "c" + std::to_string(++m_clips);
    m_f.Write("<clipPath id=\"" + id + "\"><rect x=\"");
    m_f.Integer(r.x0);
    m_f.Write("\" y=\"");
    m_f.Integer(r.y0);
    m_f.Write("\" width=\"");
    m_f.Integer(r.x1 - r.x0);
    m_f.Write("\" height=\"");
    m_f.Integer(r.y1 - r.y0);
    m_f.Write("\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n");
  }
  void EndClip() override { m_f.Write("</g>\n"); }

  void Shape(const CVecShape& s) override {
    if (s.isEllipse) {
      if (s.rx == s.ry) {
        m_f.Write("<circle cx=\"");
        m_f.Number(s.cx);
        m_f.Write("\" cy=\"");
        m_f.Number(s.cy);
        m_f.Write("\" r=\"");
        m_f.Number(s.rx);
      } else {
        m_f.Write("<ellipse cx=\"");
        m_f.Number(s.cx);
        m_f.Write("\" cy=\"");
        m_f.Number(s.cy);
        m_f.Write("\" rx=\"");
        m_f.Number(s.rx);
        m_f.Write("\" ry=\"");
        m_f.Number(s.ry);
      }
      m_f.Write("\"");
    } else {
      m_f.Write("<path d=\"");
      bool first = true;
      for (const CVecSegment& g : s.segments) {
        if (!first) m_f.Write(" ");
        first = false;
        switch (g.op) {
          case CVecSegment::Move:
            Point("M", g.p[0]);
            break;
          case CVecSegment::Line:
            Point("L", g.p[0]);
            break;
          case CVecSegment::Curve:
            Point("C", g.p[0]);
            Point(" ", g.p[1]);
            Point(" ", g.p[2]);
            break;
          case CVecSegment::Close:
            m_f.Write("Z");
            break;
        }
      }
      m_f.Write("\"");
    }
    if (s.fill) m_f.Write(" fill=\"" + Hex(s.fillColor) + "\"");
    // SVG fills by the nonzero rule unless told otherwise, so the attribute is needed for even-odd
    // shapes alone.
    if (s.fill && s.evenOdd) m_f.Write(" fill-rule=\"evenodd\"");
    if (s.stroke) m_f.Write(" stroke=\"" + Hex(s.strokeColor) + "\"");
    // Without a width of its own the shape inherits the outer group's stroke-width.
    if (s.stroke && s.strokeWidth > 0)
      m_f.Write(" stroke-width=\"" + FormatVectorNumber(s.strokeWidth) + "\"");
    m_f.Write("/>\n");
  }

 private:
  void Point(const char* op, const CVecPoint& p) {
    m_f.Write(op);
    m_f.Number(p.x);
    m_f.Write(",");
    m_f.Number(p.y);
  }
  CVectorFile& m_f;
  int m_clips = 0;
};

// The compact form for paper: every point in whole tenths of a pixel, relative to the
// last one written (so the rounding never adds up), and a run of strokes in one colour
// kept in one path until the colour changes, a fill comes or a clip begins or ends.
class CCompactSvgSink : public CVecShapeSink {
 public:
  explicit CCompactSvgSink(CVectorFile& f) : m_f(f) {}
  // The last run of strokes has no later shape to close it, so destruction does; the file must
  // still be open then.
  ~CCompactSvgSink() override { End(); }
  // A copy would share the open path, and both destructors would write its closing attributes.
  CCompactSvgSink(const CCompactSvgSink&) = delete;
  CCompactSvgSink& operator=(const CCompactSvgSink&) = delete;

  void BeginClip(const CVectorRect& r) override {
    // An open path is still inside its d attribute, so it has to be finished before another
    // element can start.
    End();
    const std::string id = "c" + std::to_string(++m_clips);
    m_f.Write("<clipPath id=\"" + id + "\"><rect x=\"");
    m_f.Integer(r.x0);
    m_f.Write("\" y=\"");
    m_f.Integer(r.y0);
    m_f.Write("\" width=\"");
    m_f.Integer(r.x1 - r.x0);
    m_f.Write("\" height=\"");
    m_f.Integer(r.y1 - r.y0);
    m_f.Write("\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n");
  }
  void EndClip() override {
    End();
    m_f.Write("</g>\n");
  }

  void Shape(const CVecShape& s) override {
    const bool strokeOnly = s.stroke && !s.fill;
    // A stroke joins the open path when colour and width both match, since one element carries one
    // stroke. A shape with a fill starts afresh, so that its fill cannot spread over the strokes
    // before it.
    if (!strokeOnly || !m_open || s.strokeColor != m_color || s.strokeWidth != m_width) {
      End();
      m_f.Write("<path d=\"");
      m_open = true;
      m_color = s.strokeColor;
      m_width = s.strokeWidth;
      m_first = true;
    }
    for (const CVecSegment& g : s.segments) {
      switch (g.op) {
        case CVecSegment::Move:
          if (m_first) {
            // The path's first point is absolute.
            m_at = Tenths(g.p[0]);
            m_start = m_at;
            m_f.Write("M");
            m_sep = false;
            Pair(m_at.x, m_at.y);
            m_first = false;
          } else {
            Rel('m', g.p[0]);
            m_start = m_at;
          }
          m_op = 'm';
          break;
        case CVecSegment::Line:
          Rel('l', g.p[0]);
          break;
        case CVecSegment::Curve: {
          // SVG measures all three points of a relative curve from where the curve begins, so m_at
          // stays put until the last pair is written.
          const Pt c1 = Tenths(g.p[0]), c2 = Tenths(g.p[1]), e = Tenths(g.p[2]);
          Op('c');
          Pair(c1.x - m_at.x, c1.y - m_at.y);
          Pair(c2.x - m_at.x, c2.y - m_at.y);
          Pair(e.x - m_at.x, e.y - m_at.y);
          m_at = e;
          break;
        }
        case CVecSegment::Close:
          m_f.Write("z");
          m_op = 'z';
          m_at = m_start;  // z goes back to the subpath's start
          break;
      }
    }
    // The attributes belong to this shape alone, so the element is closed at once. Clearing m_open
    // keeps End from closing it again.
    if (!strokeOnly) {
      m_f.Write("\"");
      if (s.fill) m_f.Write(" fill=\"" + Hex(s.fillColor) + "\"");
      if (s.fill && s.evenOdd) m_f.Write(" fill-rule=\"evenodd\"");
      if (s.stroke) m_f.Write(" stroke=\"" + Hex(s.strokeColor) + "\"");
      if (s.stroke && s.strokeWidth > 0)
        m_f.Write(" stroke-width=\"" + FormatVectorNumber(s.strokeWidth) + "\"");
      m_f.Write("/>\n");
      m_open = false;
    }
  }

 private:
  struct Pt {
    std::int64_t x = 0, y = 0;
  };
  // Positions are rounded before they are subtracted. Points at 0.14, 0.28 and 0.42 become 1, 3
  // and 4 tenths, written as steps of 2 and 1, and the end is right to a tenth; three rounded
  // steps of 0.14 would reach only 3.
  static Pt Tenths(const CVecPoint& p) {
    auto t = [](double v) {
      const double r = std::round(v * 10.0);
      // Values that are not finite, or too large, become 0. The limit keeps the cast defined and
      // the difference of two results within 64 bits.
      return std::isfinite(r) && std::fabs(r) < 9e15 ? static_cast<std::int64_t>(r) : 0;
    };
    return Pt{t(p.x), t(p.y)};
  }
  void Op(char op) {
    if (m_op == op) return;  // a repeated command is implied
    m_f.Write(std::string_view(&op, 1));
    m_op = op;
    m_sep = false;
  }
  void Rel(char op, const CVecPoint& p) {
    const Pt q = Tenths(p);
    Op(op);
    Pair(q.x - m_at.x, q.y - m_at.y);
    m_at = q;
    // After a relative moveto further pairs would be lines: say m again for the next.
    if (op == 'm') m_op = 'l';
  }
  // A number of tenths: "-12.3", "40", ".5"; a space only where the sign or the
  // command does not already part it from the last.
  void Num(std::int64_t tenths) {
    std::string s;
    const bool neg = tenths < 0;
    // Negating as unsigned avoids overflow at the smallest 64-bit value.
    const std::uint64_t a = neg ? 0 - static_cast<std::uint64_t>(tenths) : tenths;
    // -123 gives 12, then .3, then the sign: -12.3. 5 has no whole part and gives .5; 0 gives
    // neither part and falls back to 0.
    if (a / 10 != 0) s = std::to_string(a / 10);
    if (a % 10 != 0) s += "." + std::to_string(a % 10);
    if (s.empty()) s = "0";
    if (neg) s = "-" + s;
    // A second point starts a new number, so .5 may follow 1.5 directly as 1.5.5. After 4 it needs
    // the space, or the two would read as 4.5.
    if (m_sep && !neg && !(s[0] == '.' && m_lastHasDot)) m_f.Write(" ");
    m_f.Write(s);
    m_sep = true;
    m_lastHasDot = s.find('.') != std::string::npos;
  }
  void Pair(std::int64_t x, std::int64_t y) {
    Num(x);
    Num(y);
  }
  // Closes the run of strokes with the colour and width it was opened with. Does nothing when no
  // path is open, so callers need not check.
  void End() {
    if (!m_open) return;
    m_f.Write("\" stroke=\"" + Hex(m_color) + "\"");
    if (m_width > 0) m_f.Write(" stroke-width=\"" + FormatVectorNumber(m_width) + "\"");
    m_f.Write("/>\n");
    m_open = false;
  }

  CVectorFile& m_f;
  int m_clips = 0;
  bool m_open = false;
  bool m_first = true;
  COLORREF m_color = 0;
  double m_width = 0;  // of the open path; 0: the page's hairline
  // Both are absolute, in tenths of a pixel: the last point written and the start of the current
  // subpath.
  Pt m_at, m_start;
  char m_op = 0;
  bool m_sep = false;
  bool m_lastHasDot = false;
};

// The size is in millimetres and the viewBox in pixels, so coordinates need no scaling: 8400
// pixels at 0.025 mm make a sheet 210 mm wide. A scale of zero or less counts as 1 mm per pixel.
bool WritePaperSvg(const CSvgDevice& dev, CVectorFile& f, const CVectorPageSetup& setup) {
  const std::string w = std::to_string(dev.Width()), h = std::to_string(dev.Height());
  const std::string sw = std::to_string(setup.sheetW), sh = std::to_string(setup.sheetH);
  const double mm = setup.mmPerPx > 0 ? setup.mmPerPx : 1.0;
  f.Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  f.Write("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
          FormatVectorNumber(setup.sheetW * mm) + "mm\" height=\"" +
          FormatVectorNumber(setup.sheetH * mm) + "mm\" viewBox=\"0 0 " + sw + " " + sh + "\">\n");
  f.Write("<rect x=\"0\" y=\"0\" width=\"" + sw + "\" height=\"" + sh + "\" fill=\"" +
          Hex(setup.ground) + "\"/>\n");
  f.Write("<clipPath id=\"area\"><rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h +
          "\"/></clipPath>\n");
  // The clip is read in the group's own coordinates, after the translation, so a rectangle at 0,0
  // lands on the picture's place on the sheet.
  f.Write("<g transform=\"translate(" + std::to_string(setup.originX) + " " +
          std::to_string(setup.originY) +
          ")\" clip-path=\"url(#area)\" fill=\"none\" stroke=\"none\" stroke-width=\"" +
          FormatVectorNumber(setup.lineWidthPx) +
          "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n");
  if (const CVectorPicture* page = dev.Picture()) {
    // The sink's scope ends before the closing tags below, so its destructor puts the last path
    // inside the group.
    CCompactSvgSink sink(f);
    EmitShapes(*page, sink);
  }
  f.Write("</g>\n</svg>\n");
  return true;
}

}  // namespace

bool CSvgDevice::WriteFile(const std::string& path, std::string* error,
                           const CVectorPageSetup& setup) const {
  CVectorFile f;
  if (!f.Open(path, error)) return false;
  if (setup.OnSheet()) {
    WritePaperSvg(*this, f, setup);
    // Success is judged by Close, here and in the plain layout; WritePaperSvg itself returns true
    // in every case.
    return f.Close(error);
  }
  const std::string w = std::to_string(Width()), h = std::to_string(Height());
  f.Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  f.Write("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w +
          "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n");
  f.Write("<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#000000\"/>\n");
  // Every shape paints nothing unless it says so, one pixel wide.
  f.Write(
      "<g fill=\"none\" stroke=\"none\" stroke-width=\"1\" stroke-linecap=\"round\" "
      "stroke-linejoin=\"round\">\n");
  if (const CVectorPicture* page = Picture()) {
    CSvgSink sink(f);
    EmitShapes(*page, sink);
  }
  f.Write("</g>\n</svg>\n");
  return f.Close(error);
}

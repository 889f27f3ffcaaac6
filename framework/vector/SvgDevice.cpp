#include "framework/vector/SvgDevice.h"

#include <cstdio>

#include "framework/vector/VectorFile.h"
#include "framework/vector/VectorShapes.h"

namespace {

std::string Hex(COLORREF c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}

class CSvgSink : public CVecShapeSink {
 public:
  explicit CSvgSink(CVectorFile& f) : m_f(f) {}

  void BeginClip(const CVectorRect& r) override {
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
    if (s.fill && s.evenOdd) m_f.Write(" fill-rule=\"evenodd\"");
    if (s.stroke) m_f.Write(" stroke=\"" + Hex(s.strokeColor) + "\"");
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

}  // namespace

bool CSvgDevice::WriteFile(const std::string& path, std::string* error) const {
  CVectorFile f;
  if (!f.Open(path, error)) return false;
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

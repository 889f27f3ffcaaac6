#pragma once
// References (INSERT, DIMENSION, ACAD_TABLE, IMAGE, MULTILEADER; XLINE and RAY draw
// their visible part, view/emit/Unbounded.h): every entity of the block under each drawn instance's
// map, nested references expanded, as runs of lines with a chord error of half a pixel;
// the marker on the insertion point (a dimension: its definition point and its text's
// middle).
//
// An entity drawn on another layer than the reference's changes the pen inside the
// reference (sink.Pen(layer colour index)), once per change and only before something
// is drawn. A hovered or selected reference is white throughout and changes no pen,
// except on a sink that keeps every pen change (kKeepsEveryPen: the kept scene, which
// colours them when it draws). Entities on a hidden layer are left out, and so are
// nested references on one, whole; an instance or an entity whose box maps outside the
// image is not drawn. Arcs, circles and ellipses that cross the image's edge are cut only
// where they can show. A reference stops drawing once the points it flattened reach its
// share of the view's bound (view/blocks/PaintShares.h).
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "drawing/Dxf.h"
#include "view/PaintOptions.h"
#include "view/ViewRecords.h"
#include "view/blocks/BlockWalk.h"
#include "view/blocks/InsertOutline.h"
#include "view/blocks/PaintShares.h"
#include "view/blocks/ReferencePlan.h"
#include "view/emit/Context.h"
#include "view/emit/OutlineRuns.h"
#include "view/emit/Points.h"
#include "view/emit/Unbounded.h"
#include "view/outline/Curves.h"
#include "view/outline/Outline.h"
#include "view/style/DevicePen.h"
#include "view/style/DrawnStyle.h"

namespace view_detail {

template <class Sink>
inline constexpr bool KeepsEveryPen = requires {
  Sink::kKeepsEveryPen;
};

// A sink that takes a device pen of its own per entity (the As drawn pens).
template <class Sink>
inline constexpr bool TakesDevicePens = requires(Sink& s, const CPen& p) {
  s.StylePen(p);
};

namespace emit_detail {

template <class Sink>
class CReferenceEmitter {
 public:
  static constexpr std::int64_t kEntityPoints = 8;
  CReferenceEmitter(const CPaintContext& ctx, Sink& sink, bool white, std::int32_t pen,
                    std::int64_t share)
      : m_ctx(ctx),
        m_sink(sink),
        m_penChanges(!white || KeepsEveryPen<Sink>),
        m_pen(pen),
        m_left(share),
        m_hasWindow(ctx.VisibleBox(&m_window)) {}
  // As drawn: the reference's own pen stands for BYBLOCK at the first level.
  // Every entity takes its own pen (its pattern and width), in the highlight colour when
  // the reference is hovered or selected.
  CReferenceEmitter(const CPaintContext& ctx, Sink& sink, bool white, const style::CEntityPen& top,
                    std::int64_t share)
      : m_ctx(ctx),
        m_sink(sink),
        m_penChanges(true),
        m_pen(0),
        m_byBlock{top},
        m_highlight(white && !KeepsEveryPen<Sink>),
        m_left(share),
        m_hasWindow(ctx.VisibleBox(&m_window)) {}

  int Instance(const CBlockPlan& b, const CAffine2& m) {
    if (!b.known) return 1;
    if (b.bounds.Empty()) return 0;  // draws nothing
    const CBox box = b.bounds.Mapped(CAffine2::Scale(100.0, 100.0) * m);
    if (m_ctx.OutsideImage(box.x0, box.y0, box.x1, box.y1)) return 0;
    return Inside(box) ? 2 : 1;
  }
  bool Nested(const CInsert& n, const CAffine2&, std::string_view layer, std::int32_t,
              std::uint32_t tag, std::uint32_t* childTag) {
    if (HidesReference(layer)) return false;
    if (Drawn()) {
      // Its pen stands for BYBLOCK of what it draws.
      const std::size_t parent = tag < m_byBlock.size() ? tag : 0;
      m_byBlock.push_back(m_ctx.drawn->Pen(n.entityStyle, layer, &m_byBlock[parent]));
      *childTag = static_cast<std::uint32_t>(m_byBlock.size() - 1);
    }
    return true;
  }
  template <class R>
  void Entity(const R& rec, const CBlockEntry& e, const CAffine2& m, std::string_view layer,
              std::int32_t pen, std::uint32_t tag, bool inside) {
    // The entity's pen before the first thing it draws: As drawn its own, once.
    bool penDue = true;
    auto penFor = [&] {
      if (Drawn()) {
        if (penDue && m_penChanges) DrawnPen(rec, layer, tag, m);
        penDue = false;
      } else if (pen != m_pen && m_penChanges) {
        m_sink.Pen(pen);
        m_pen = pen;
      }
    };
    if constexpr (std::is_same_v<R, CPointEntity>) {
      if (Hidden(layer)) return;
      const CWorldPoint q = (CAffine2::Scale(100.0, 100.0) * m).Map(rec.x, rec.y);
      const CPoint at = m_ctx.map.PH(q.x, q.y);
      if (m_ctx.clientW > 0 &&
          (at.x < 0 || at.y < 0 || at.x >= m_ctx.clientW || at.y >= m_ctx.map.h))
        return;
      penFor();
      DrawPointPixel(at, m_sink);
    } else if constexpr (!std::is_same_v<R, CInsert>) {
      if (Hidden(layer)) return;
      if (!inside && e.known && Outside(e.box, m)) return;
      const CViewMapping& map = m_ctx.map;
      // An entity drawn costs some points even when nothing of it shows: its box test, its
      // map and, for a curve cut to the image, where it crosses the image's edges.
      m_left -= kEntityPoints;
      const COutlineParams params{CAffine2::Scale(100.0, 100.0) * m, m_ctx.Tolerance(), map.scale,
                                  m_hasWindow ? &m_window : nullptr};
      auto run = [&](const CWorldPoint* pts, std::size_t n) {
        if (n == 0) return;
        m_left -= static_cast<std::int64_t>(n);
        penFor();
        CPoint at = map.PH(pts[0].x, pts[0].y);
        m_sink.MoveTo(at.x, at.y);
        LineThrough(map, pts + 1, n - 1, at, m_sink);
      };
      ForEachFill(
          rec, params, FillViewOf(m_ctx),
          [this](CWorldPoint a, CWorldPoint b) { return m_ctx.OutsideImage(a.x, a.y, b.x, b.y); },
          [&](const CFillRings& rings) {
            penFor();
            DrawFill(map, rings, m_sink);
          },
          run);
      ForEachRun(rec, params, run);
    }
  }
  bool Stop() const { return m_left <= 0; }

 private:
  bool Drawn() const {
    if constexpr (TakesDevicePens<Sink>)
      return m_ctx.drawn != nullptr;
    else
      return false;
  }
  // The entity's As drawn pen, selected when it differs from the one before.
  template <class R>
  void DrawnPen(const R& rec, std::string_view layer, std::uint32_t tag, const CAffine2& m) {
    if constexpr (TakesDevicePens<Sink>) {
      const std::size_t parent = tag < m_byBlock.size() ? tag : 0;
      const style::CEntityPen p = m_ctx.drawn->Pen(rec.entityStyle, layer, &m_byBlock[parent]);
      const double ppu = 100.0 / m_ctx.map.scale * m.Stretch();
      const bool solid = std::is_same_v<R, CText>;
      if (m_haveDrawn && p == m_lastDrawn && ppu == m_lastPpu && solid == m_lastSolid) return;
      m_haveDrawn = true;
      m_lastDrawn = p;
      m_lastPpu = ppu;
      m_lastSolid = solid;
      m_sink.StylePen(
          m_device.Make(p, ppu, m_ctx.lineweights, solid, m_highlight, m_ctx.lineweightPxPerMm));
    }
  }
  bool Hidden(std::string_view layer) const {
    return m_ctx.map.hidden != nullptr && m_ctx.map.hidden->IsHidden(layer);
  }
  bool HidesReference(std::string_view layer) const {
    return m_ctx.map.hidden != nullptr && m_ctx.map.hidden->HidesReference(layer);
  }
  // Whether the box (hundredths) lies well inside the image, so that nothing within it
  // can be culled.
  bool Inside(const CBox& b) const {
    const CViewMapping& map = m_ctx.map;
    if (m_ctx.clientW <= 0 || !b.Finite()) return false;
    return std::int64_t{map.X(map.Hv(b.x0))} - 1 >= 0 &&
           std::int64_t{map.X(map.Hv(b.x1))} + 1 < m_ctx.clientW &&
           std::int64_t{map.Y(map.Hv(b.y1))} - 1 >= 0 &&
           std::int64_t{map.Y(map.Hv(b.y0))} + 1 < map.h;
  }
  bool Outside(const CBox& box, const CAffine2& m) const {
    const CBox b = box.Mapped(CAffine2::Scale(100.0, 100.0) * m);
    return m_ctx.OutsideImage(b.x0, b.y0, b.x1, b.y1);
  }

  const CPaintContext& m_ctx;
  Sink& m_sink;
  bool m_penChanges;
  std::int32_t m_pen;
  // As drawn: the pens standing for BYBLOCK, one per reference level walked (the tags).
  std::vector<style::CEntityPen> m_byBlock;
  style::CDevicePen m_device;
  style::CEntityPen m_lastDrawn;
  double m_lastPpu = 0.0;
  bool m_lastSolid = false, m_haveDrawn = false;
  bool m_highlight = false;
  std::int64_t m_left;  // points this reference may still flatten
  CWorldBox m_window{0, 0, 0, 0};
  bool m_hasWindow;
};

}  // namespace emit_detail

template <class Sink>
void Emit(const CInsert& r, const CPaintContext& ctx, Sink& sink) {
  if (r.kind == CInsert::kXline || r.kind == CInsert::kRay) {
    EmitUnbounded(r, ctx, sink);
    ForEachGrip(r, [&](double x, double y) { sink.Marker(ctx.map.PH(100.0 * x, 100.0 * y)); });
    return;
  }
  const CDxf& d = theDrawing;
  const CReferencePlan& plan = ReferencePlanOf(d);
  const std::int64_t index = IndexInTable(r, static_cast<const CInsert*>(d.inserts), d.insertCount);
  const CReferenceInfo& info = plan.Reference(index);
  const bool outside = info.known && !info.world.Empty() &&
                       ctx.OutsideImage(100.0 * info.world.x0, 100.0 * info.world.y0,
                                        100.0 * info.world.x1, 100.0 * info.world.y1);
  if (info.drawn > 0 && !outside) {
    const std::int32_t pen = CKorvaneView::LayerColorIndexOf(r.layer);
    const std::int64_t share = PaintShareOf(d, plan, ctx, index);
    if (ctx.drawn != nullptr && TakesDevicePens<Sink>) {
      emit_detail::CReferenceEmitter<Sink> v(ctx, sink, IsDrawnWhite(r) && !ctx.plain,
                                             ctx.drawn->Pen(r.entityStyle, r.layer, nullptr),
                                             share);
      WalkReference(d, plan, r, 0, info.drawn, r.layer, pen, 0, v);
    } else {
      emit_detail::CReferenceEmitter<Sink> v(ctx, sink, IsDrawnWhite(r) && !ctx.plain, pen, share);
      WalkReference(d, plan, r, 0, info.drawn, r.layer, pen, 0, v);
    }
  }
  ForEachGrip(r, [&](double x, double y) { sink.Marker(ctx.map.PH(100.0 * x, 100.0 * y)); });
}

}  // namespace view_detail

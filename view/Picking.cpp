// Hover and selection: which entities have a pick point near the pointer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "view/HoverIndex.h"
#include "view/KorvaneView.h"
#include "view/Picker.h"
#include "view/ViewRecords.h"
#include "view/scene/RetainedPaint.h"
#include "view/scene/SceneRecords.h"

using namespace view_detail;

void CKorvaneView::NoteFlagChanged(std::uint32_t id) {
  if (m_retained) m_retained->Changed(id);
}

void CKorvaneView::NoteAllFlagsChanged() {
  if (m_retained) m_retained->AllChanged();
}

std::size_t CKorvaneView::RetainedBytes() const { return m_retained ? m_retained->Bytes() : 0; }

// Returns null when the drawing has fewer records than m_pickIndexMinRecords, and the callers then
// scan every record. Otherwise the index is built on first use and rebuilt once it no longer
// matches the drawing.
CHoverIndex* CKorvaneView::PickIndex() {
  const CDxf& d = theDrawing;
  const std::int64_t records = CSceneRecords(theDrawing).Total();
  if (records < m_pickIndexMinRecords) return nullptr;
  if (!m_hoverIndex) m_hoverIndex = std::make_unique<CHoverIndex>();
  if (!m_hoverIndex->IsCurrent(d)) {
    m_hoverIndex->Build(d);
    m_hoveredKnown = false;  // new records: the next test scans them all
  }
  return m_hoverIndex.get();
}

void CKorvaneView::HoverTest(CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  const CViewMapping map = CurrentMapping(TakeClientSize(rc).h);
  const CPicker picker(map, point);
  CHoverIndex* index = PickIndex();
  // PickIndex has to run before m_hoveredKnown is read, since a rebuild clears it: the ids in
  // m_hovered belong to the old index.
  if (index && m_hoveredKnown && index->Candidates(map, point, m_candidates)) {
    // Every record outside m_hovered has hover 0 and no record outside the candidates
    // can be near: the flags that were set go back to 0, the candidates take the test.
    for (const std::uint32_t id : m_hovered) {
      // A record that stays hovered goes to 0 here and back to 1 below, so it is noted twice.
      index->Visit(id, [](auto& r) { r.hover = 0; });
      NoteFlagChanged(id);
    }
    m_hovered.clear();
    for (const std::uint32_t id : m_candidates) {
      index->Visit(id, [&](auto& r) {
        if (!picker.Hit(r)) {
          r.hover = 0;
        } else if (r.hover != 1) {  // a candidate may come twice
          r.hover = 1;
          m_hovered.push_back(id);
          NoteFlagChanged(id);
        }
      });
    }
    return;
  }
  // The full scan sets every flag afresh and refills m_hovered, which makes the short path
  // possible next time. Without an index the list stays empty and m_hoveredKnown false.
  m_hovered.clear();
  NoteAllFlagsChanged();
  ForEachRecord([&](auto& r) {
    const bool hit = picker.Hit(r);
    r.hover = hit ? 1 : 0;
    if (hit && index) m_hovered.push_back(index->Id(r));
  });
  m_hoveredKnown = index && index->Usable();
}

// Only adds to the selection; flags already set stay until ClearSelection. As nothing is reset,
// the indexed path doesn't depend on m_hoveredKnown.
void CKorvaneView::SelectionTest(CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  const CViewMapping map = CurrentMapping(TakeClientSize(rc).h);
  const CPicker picker(map, point);
  CHoverIndex* index = PickIndex();
  if (index && index->Candidates(map, point, m_candidates)) {
    for (const std::uint32_t id : m_candidates)
      index->Visit(id, [&](auto& r) {
        // Testing the flag first spares selected records the pick test and makes a repeated
        // candidate harmless.
        if (r.selected != 1 && picker.Hit(r)) {
          r.selected = 1;
          NoteFlagChanged(id);
        }
      });
    return;
  }
  NoteAllFlagsChanged();
  ForEachRecord([&](auto& r) {
    if (picker.Hit(r)) r.selected = 1;
  });
}

// Hover flags are left as they are.
void CKorvaneView::ClearSelection() {
  NoteAllFlagsChanged();
  ForEachRecord([](auto& r) { r.selected = 0; });
}

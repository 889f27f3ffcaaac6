// Hover and selection: which entities have a pick point near the pointer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "view/KorvaneView.h"
#include "view/Picker.h"
#include "view/ViewRecords.h"

using namespace view_detail;

void CKorvaneView::HoverTest(CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  const CPicker picker(CurrentMapping(TakeClientSize(rc).h), point);
  ForEachRecord([&](auto& r) { r.hover = picker.Hit(r) ? 1 : 0; });
}

void CKorvaneView::SelectionTest(CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  const CPicker picker(CurrentMapping(TakeClientSize(rc).h), point);
  ForEachRecord([&](auto& r) {
    if (picker.Hit(r)) r.selected = 1;
  });
}

void CKorvaneView::ClearSelection() {
  ForEachRecord([](auto& r) { r.selected = 0; });
}

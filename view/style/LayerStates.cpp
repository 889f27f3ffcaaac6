/*
 * Carries the layer states of the drawing's table over to a view's visibility. Frozen layers
 * become hidden and those merely off become off, while CPlottedLayers turns unplotted layers off
 * for its lifetime and then puts the saved visibility back.
 */
#include "view/style/LayerStates.h"

#include "drawing/Dxf.h"
#include "drawing/read/EntityNames.h"
#include "view/KorvaneView.h"
#include "view/PaintOptions.h"

namespace style {

void ApplyFileLayerStates(const CDxf& d, CLayerVisibility& layers) {
  if (!DxfReadsStructure(d.kinds)) return;
  // The first entry of a name counts, as for every table of the file.
  std::set<std::string, std::less<>> seen;
  for (const CLayerEntry& l : d.layerTable) {
    if (!seen.insert(l.name).second) continue;
    if (l.frozen)
      layers.SetHidden(l.name, true);
    else if (l.off)
      layers.SetOff(l.name);
  }
}

void HideLayer(const CDxf& d, CLayerVisibility& layers, const std::string& name) {
  if (DxfReadsStructure(d.kinds))
    for (const CLayerEntry& l : d.layerTable)
      if (l.name == name) {
        // Frozen wins over off, so a layer that is both falls through to being hidden whole.
        if (l.off && !l.frozen) {
          layers.SetOff(name);
          return;
        }
        break;
      }
  layers.SetHidden(name, true);
}

CPlottedLayers::CPlottedLayers(CKorvaneView* view) {
  if (view == nullptr || view->GetPaintStyle() != PaintStyle::Drawn) return;
  bool any = false;
  for (const CLayerEntry& l : theDrawing.layerTable) any = any || !l.plotted;
  // m_view stays null when there is nothing to leave out, and the destructor then restores
  // nothing.
  if (!any) return;
  m_view = view;
  m_saved = view->LayerVisibility();
  for (const CLayerEntry& l : theDrawing.layerTable)
    if (!l.plotted) view->LayerVisibility().SetOff(l.name);
}

CPlottedLayers::~CPlottedLayers() {
  if (m_view != nullptr) m_view->LayerVisibility() = m_saved;
}

}  // namespace style

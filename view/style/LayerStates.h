#pragma once
// The file's layer states on a view's layers: frozen layers (70 bit 1) hidden whole, with
// what references on them draw; layers turned off (negative colour) off, so a reference
// on one still draws its entities on other layers. Only with INSERT among the kinds read
// (the structure-aware reading); with the five kinds alone every entity is drawn.
#include <string>

#include "view/PaintOptions.h"

class CDxf;
class CKorvaneView;

namespace style {

void ApplyFileLayerStates(const CDxf& d, CLayerVisibility& layers);
// A layer left unchecked in the Layers list: off when the file has it only off, hidden
// whole otherwise.
void HideLayer(const CDxf& d, CLayerVisibility& layers, const std::string& name);

// While it lives, a view As drawn leaves out the layers the file does not plot (290 = 0):
// print and export. The view's layers are as before once it ends; the workshop colours
// plot every layer shown.
class CPlottedLayers {
 public:
  explicit CPlottedLayers(CKorvaneView* view);
  ~CPlottedLayers();
  CPlottedLayers(const CPlottedLayers&) = delete;
  CPlottedLayers& operator=(const CPlottedLayers&) = delete;

 private:
  CKorvaneView* m_view = nullptr;
  CLayerVisibility m_saved;
};

}  // namespace style

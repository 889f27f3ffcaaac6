#pragma once
// The file's layer states on a view's layers: frozen layers (70 bit 1) hidden whole, with
// what references on them draw; layers turned off (negative colour) off, so a reference
// on one still draws its entities on other layers. Only with INSERT among the kinds read
// (the structure-aware reading); with the five kinds alone every entity is drawn.
#include <string>

class CDxf;
class CLayerVisibility;

namespace style {

void ApplyFileLayerStates(const CDxf& d, CLayerVisibility& layers);
// A layer left unchecked in the Layers list: off when the file has it only off, hidden
// whole otherwise.
void HideLayer(const CDxf& d, CLayerVisibility& layers, const std::string& name);

}  // namespace style

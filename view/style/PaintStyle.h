#pragma once
// Which colours the paint takes: the workshop's layer colours (the classic paint, the
// default) or the drawing's own, as its CAD program draws it ("As drawn": the file's
// colours, linetypes and, when asked, lineweights).
#include <cstdint>
#include <string_view>

enum class PaintStyle : std::uint8_t { Workshop, Drawn };

// "workshop" or "drawn" (skemlin-cli --style=...). False for anything else.
bool ParsePaintStyle(std::string_view text, PaintStyle* out);
const char* PaintStyleName(PaintStyle style);

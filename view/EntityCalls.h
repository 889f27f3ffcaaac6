#pragma once
// What each entity draws, in client pixels: its calls and its marker centres, for any
// sink. The paint's driver selects the entity's pen and hands its calls to a sink: the
// drawing context itself for a plain paint, or a kept scene for a retained one, so the
// calls are the same whichever path draws them. There is one Emit per record kind, in
// view/emit/ by family.
//
// A sink has:
//   void MoveTo(std::int32_t x, std::int32_t y);
//   void LineTo(std::int32_t x, std::int32_t y);
//   void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
//            std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4);
//   void Marker(CPoint centre);  // drawn after every entity, in the order offered
//   void Pen(int layerColorIndex);  // a reference's entity on another layer than it
//   void Fill(const CPoint* pts, const int* counts, int n, int mode, palette::FillTone tone);
//       // n rings by the fill mode (ALTERNATE, WINDING), in the current pen's colour
//       // toned; no outline (the emitter strokes it after)
//
// Markers and the top-level records of the further kinds come from their grips
// (view/outline/Outline.h); references draw their blocks (view/emit/References.h).
//
// Curves the classic paint does not define (bulge arcs, ellipses, control-point splines)
// are flattened in hundredths to half a pixel and drawn as MoveTo/LineTo runs.
#include "view/emit/Arcs.h"
#include "view/emit/Context.h"
#include "view/emit/Hatch.h"
#include "view/emit/Leaders.h"
#include "view/emit/Points.h"
#include "view/emit/Polylines.h"
#include "view/emit/References.h"
#include "view/emit/Solids.h"
#include "view/emit/Splines.h"
#include "view/emit/Text.h"

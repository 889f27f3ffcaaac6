#pragma once
// A printed page on a QPainter: the paper paint's calls are kept as a vector sheet
// (framework/vector/), then drawn as QPainterPaths, stroked at the hairline width with
// round caps and joins (arcs and marker discs as the same Bezier curves the PDF and SVG
// files get). So a printer, Print Preview and a PDF printer all receive paths, never a
// raster, and the same shapes that skemlin-cli writes for the same page.
#include <QRectF>

#include "view/paper/PaperJob.h"

class CKorvaneView;
class QPainter;

// Paints the job on the painter's area: areaMm is the printable area in millimetres,
// pxPerMm the painter's device pixels to a millimetre; the painter's origin is the
// area's top-left corner. The ground is laid first (white, or black for the screen's
// colours). False when the area is empty or too large.
bool PaintPaperOnPainter(CKorvaneView& view, const CPaperJob& job, QPainter* painter, QSizeF areaMm,
                         double pxPerMm);

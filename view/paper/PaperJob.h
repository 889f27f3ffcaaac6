#pragma once
// A printed page: where the drawing lies on it and how it is drawn. Print, Print
// Preview and skemlin-cli render --paper all paint their pages through PaintPaperArea,
// so a page is the same calls wherever it goes.
#include <string>

#include "framework/DC.h"
#include "framework/paper/PaperColours.h"
#include "framework/paper/PaperPage.h"
#include "view/paper/PaperPaint.h"

class CKorvaneView;

struct CPaperJob {
  enum class Layout {
    AsWindow,  // what the window shows, as large as the area takes it
    Fit,       // every entity, as large as the area takes it
    Scale,     // at scale.paperPerDrawing, centred on the area
  };
  Layout layout = Layout::Fit;
  CPaperScale scale;  // Scale only
  PaperColours colours = PaperColours::Paper;
  bool markersAndAxes = false;
};

// The job's layout and scale from a --scale value ("fit", "1:N", "N:1").
CPaperJob PaperJobForScale(const CPaperScale& scale);

// Paints the drawing for the job onto target, a printable area of w x h pixels at
// kPaperPxPerMm (its ground already laid): the view's state for the page is set for the
// paint only, and the view's own state, window and fit come back afterwards. A drawing
// unit prints at the file's unit in millimetres (a millimetre when it names none).
void PaintPaperArea(CKorvaneView& view, const CPaperJob& job, std::int32_t w, std::int32_t h,
                    CDCDevice* target);

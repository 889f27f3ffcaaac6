#include "view/KorvaneView.h"

#include "drawing/ViewState.h"  // g_scale, g_offsetX, g_offsetY are defined there

CPoint g_panAnchor;
CPoint g_bandStart;
CPoint g_bandEnd;

#include "view/KorvaneView.h"

double g_scale = 100.0;
std::int32_t g_offsetX = 0;
std::int32_t g_offsetY = 0;
CPoint g_panAnchor;
CPoint g_bandStart;
CPoint g_bandEnd;

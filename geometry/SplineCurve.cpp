#include "geometry/SplineCurve.h"

const float g_splineStep = 100.0f;

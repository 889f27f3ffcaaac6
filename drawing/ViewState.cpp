/*
 * Defines the shared view state with the same starting values Serialize restores; Reload leaves
 * them alone.
 */
#include "drawing/ViewState.h"

double g_scale = 100.0;
std::int32_t g_offsetX = 0;
std::int32_t g_offsetY = 0;

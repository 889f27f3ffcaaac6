#pragma once
// The PNG writer lives in the framework now (the view's export uses it).
#include "framework/PngWriter.h"

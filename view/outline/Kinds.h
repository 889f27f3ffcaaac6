#pragma once
// Every kind's outline (view/outline/Outline.h): the curve kinds, texts, hatches, solids,
// leaders and references, for code that walks them all.
#include "view/blocks/InsertOutline.h"
#include "view/outline/Curves.h"
#include "view/outline/Hatch.h"
#include "view/outline/Leaders.h"
#include "view/outline/Solids.h"
#include "view/outline/Text.h"

#pragma once
// --style=workshop|drawn and --lineweights of the commands that paint.
#include <string>

#include "view/style/PaintStyle.h"

class CKorvaneView;

struct CStyleOption {
  PaintStyle style = PaintStyle::Workshop;
  bool lineweights = false;
};

// True when arg is one of the two options (taken into *out); a bad value sets *error.
bool ParseStyleOption(const std::string& arg, CStyleOption* out, std::string* error);

// The style on the view, and the file's layer states on its layers (after the load).
void ApplyStyleOption(const CStyleOption& option, CKorvaneView& view);

constexpr const char* kStyleOptionUsage = "[--style=workshop|drawn] [--lineweights]";

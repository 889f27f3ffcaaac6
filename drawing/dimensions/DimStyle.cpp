/*
 * Turns the group codes of a dimension style into measures ready for drawing. Take stores one
 * value at a time and records in the given mask that it was set; Apply lays one style's set fields
 * over another, going by that mask; Of then scales, bounds and defaults the result. Raw values
 * stay unchecked until Of, so code reading a CDimStyle directly must expect negative, huge or
 * non-finite numbers.
 */
#include "drawing/dimensions/DimStyle.h"

#include <algorithm>
#include <cmath>

#include "drawing/DxfNumber.h"
#include "drawing/pictures/PictureData.h"

namespace {

constexpr std::size_t kMaxPost = 255;

// A size of the style: the default where it is not finite or negative, at most kMaxSize.
double Size(double v, double fallback) {
  // NaN fails no ordinary comparison usefully, so it is tested first; zero is kept as a real size.
  if (!std::isfinite(v) || v < 0.0) return fallback;
  return std::min(v, CDimMeasures::kMaxSize);
}

std::int32_t Decimals(std::int32_t v) { return std::clamp(v, 0, 8); }

}  // namespace

// Returns false only for a code it does not handle, leaving the style unchanged. A handled value
// without a leading number still counts as given, as 0, and so overrides in Apply.
bool CDimStyle::Take(int code, std::string_view value) {
  auto real = [&](double& field, Field f) {
    field = DxfDecimal(value);
    given |= 1u << f;
  };
  auto num = [&](std::int32_t& field, Field f) {
    field = DxfInteger(value);
    given |= 1u << f;
  };
  switch (code) {
    case 3:
      post.assign(value.substr(0, kMaxPost));
      given |= 1u << kPost;
      return true;
    case 40:
      real(scale, kScale);
      return true;
    case 41:
      real(asz, kAsz);
      return true;
    case 42:
      real(exo, kExo);
      return true;
    case 44:
      real(exe, kExe);
      return true;
    case 140:
      real(txt, kTxt);
      return true;
    case 142:
      real(tsz, kTsz);
      return true;
    case 144:
      real(lfac, kLfac);
      return true;
    case 147:
      real(gap, kGap);
      return true;
    case 271:
      num(dec, kDec);
      return true;
    case 179:
      num(adec, kAdec);
      return true;
    case 277:
      num(lunit, kLunit);
      return true;
    case 78:
      num(zin, kZin);
      return true;
    case 278:
      num(dsep, kDsep);
      return true;
    case 173:
      sah = DxfInteger(value) != 0;
      given |= 1u << kSah;
      return true;
    case 5:
    case 6:
    case 7:
      // The code picks the slot: 6 fills slot 1 and sets bit kBlk + 1, the same bit that handle
      // code 343 sets.
      blkName[code - 5].assign(value.substr(0, kMaxPost));
      given |= 1u << (kBlk + (code - 5));
      return true;
    case 342:
    case 343:
    case 344:
      blkHandle[code - 342] = DxfHandle(value);
      given |= 1u << (kBlk + (code - 342));
      return true;
    default:
      return false;
  }
}

void CDimStyle::Apply(const CDimStyle& o) {
  if (o.Has(kPost)) post = o.post;
  if (o.Has(kScale)) scale = o.scale;
  if (o.Has(kAsz)) asz = o.asz;
  if (o.Has(kExo)) exo = o.exo;
  if (o.Has(kExe)) exe = o.exe;
  if (o.Has(kTxt)) txt = o.txt;
  if (o.Has(kTsz)) tsz = o.tsz;
  if (o.Has(kLfac)) lfac = o.lfac;
  if (o.Has(kGap)) gap = o.gap;
  if (o.Has(kDec)) dec = o.dec;
  if (o.Has(kAdec)) adec = o.adec;
  if (o.Has(kLunit)) lunit = o.lunit;
  if (o.Has(kZin)) zin = o.zin;
  if (o.Has(kDsep)) dsep = o.dsep;
  if (o.Has(kSah)) sah = o.sah;
  // Name and handle share one bit per slot, so they move together; copying just one could leave
  // the underlying style's name beside the new handle.
  for (int k = 0; k < 3; ++k)
    if (o.Has(static_cast<Field>(kBlk + k))) {
      blkName[k] = o.blkName[k];
      blkHandle[k] = o.blkHandle[k];
    }
  // The union keeps the result usable as the source of a further Apply.
  given |= o.given;
}

CDimMeasures::Arrow CDimMeasures::ArrowNamed(std::string_view block) {
  std::string n(block.substr(0, 32));
  for (char& c : n)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // Names match with or without the leading underscore: "dot" becomes "_DOT" and gives kDot.
  if (!n.empty() && n[0] != '_') n.insert(n.begin(), '_');
  struct Named {
    const char* name;
    Arrow arrow;
  } static constexpr kNamed[] = {
      {"_CLOSEDBLANK", kBlank}, {"_CLOSED", kBlank},   {"_OPEN", kOpen},       {"_OPEN30", kOpen},
      {"_OPEN90", kOpen},       {"_ARCHTICK", kTick},  {"_OBLIQUE", kTick},    {"_INTEGRAL", kTick},
      {"_DOT", kDot},           {"_DOTSMALL", kDot},   {"_DOTBLANK", kCircle}, {"_SMALL", kCircle},
      {"_ORIGIN", kCircle},     {"_ORIGIN2", kCircle}, {"_BOXFILLED", kBox},   {"_BOXBLANK", kBox},
      {"_NONE", kNone},
  };
  for (const Named& k : kNamed)
    if (n == k.name) return k.arrow;
  return kFilled;  // none named, _CLOSEDFILLED, _DATUM..., or a block of the drawing's own
}

CDimMeasures CDimMeasures::Of(const CDimStyle& s) {
  const CDimStyle d;  // the defaults
  // A scale that is zero, negative or not finite counts as 1. Both factors may reach kMaxSize, so
  // each product below is capped again.
  const double k = std::isfinite(s.scale) && s.scale > 0.0 ? std::min(s.scale, kMaxSize) : 1.0;
  CDimMeasures m;
  m.asz = std::min(Size(s.asz, d.asz) * k, kMaxSize);
  m.exo = std::min(Size(s.exo, d.exo) * k, kMaxSize);
  m.exe = std::min(Size(s.exe, d.exe) * k, kMaxSize);
  m.txt = std::min(Size(s.txt, d.txt) * k, kMaxSize);
  m.tsz = std::min(Size(s.tsz, d.tsz) * k, kMaxSize);
  // Unlike the other sizes, a negative gap keeps its magnitude: -0.5 at scale 2 gives 1.0.
  m.gap = std::min(std::fabs(std::isfinite(s.gap) ? s.gap : d.gap) * k, kMaxSize);
  // A negative DIMLFAC is one for paper space only: in model space its size counts.
  m.lfac = std::isfinite(s.lfac) && s.lfac != 0.0 ? std::min(std::fabs(s.lfac), kMaxSize) : 1.0;
  m.dec = Decimals(s.dec);
  // Needs m.dec already clamped: dec 12 with adec -1 gives 8 for both.
  m.adec = s.adec < 0 ? m.dec : Decimals(s.adec);  // -1: as many as lengths have
  m.lunit = s.lunit;
  m.zin = s.zin;
  // A printable ASCII separator, else the point.
  m.dsep = s.dsep > 32 && s.dsep < 127 ? static_cast<char>(s.dsep) : '.';
  m.post = s.post;
  return m;
}

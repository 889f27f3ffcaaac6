#pragma once
// What a dimension draws with: the sizes, units and text settings of its dimension
// style (the DIMSTYLE table), with the entity's own overrides on top.
#include <cstdint>
#include <string>
#include <string_view>

// The settings a dimension without a block is drawn from, each with whether it was
// given. The codes are those of a DIMSTYLE entry, which a DIMENSION's overrides (its
// ACAD DSTYLE extended data, 1070 code then value) use as well.
struct CDimStyle {
  enum Field : unsigned {
    kPost,   // 3 DIMPOST: "<>" stands for the measurement, else appended
    kScale,  // 40 DIMSCALE
    kAsz,    // 41 DIMASZ: arrow length
    kExo,    // 42 DIMEXO: extension line offset from the object
    kExe,    // 44 DIMEXE: extension line past the dimension line
    kTxt,    // 140 DIMTXT: text height
    kTsz,    // 142 DIMTSZ: ticks in place of arrows when > 0
    kLfac,   // 144 DIMLFAC: factor on lengths (its size: a negative one is for paper space)
    kGap,    // 147 DIMGAP: text from the dimension line
    kDec,    // 271 DIMDEC: decimals of lengths
    kAdec,   // 179 DIMADEC: decimals of angles (-1: DIMDEC's)
    kLunit,  // 277 DIMLUNIT: 1 scientific, 2 decimal, 3 engineering, 4 architectural,
             // 5 fractional, 6 Windows desktop (decimal)
    kZin,    // 78 DIMZIN: 4 no leading zero, 8 no trailing zeros (decimal lengths)
    kDsep,   // 278 DIMDSEP: the decimal separator's character code
    kFieldCount,
  };
  std::string name;  // 2 (the table entry's name)
  std::string post;
  double scale = 1.0, asz = 0.18, exo = 0.0625, exe = 0.18, txt = 0.18, tsz = 0.0, lfac = 1.0,
         gap = 0.09;
  std::int32_t dec = 4, adec = 0, lunit = 2, zin = 0, dsep = '.';
  std::uint32_t given = 0;  // bit per Field

  bool Has(Field f) const { return (given >> f & 1u) != 0; }
  // Takes the value of one DIMSTYLE code (false for a code it does not keep).
  bool Take(int code, std::string_view value);
  // The fields `over` gives, over this style's.
  void Apply(const CDimStyle& over);
};

// The measures a dimension is drawn at: the style's sizes times DIMSCALE, each
// finite and within bounds (a size that is missing, not finite or negative takes the
// default; a scale that is not finite or not positive is 1; every size is at most
// kMaxSize, so a hostile style draws a bounded picture).
struct CDimMeasures {
  static constexpr double kMaxSize = 1e9;
  double asz = 0.18, exo = 0.0625, exe = 0.18, txt = 0.18, tsz = 0.0, gap = 0.09, lfac = 1.0;
  std::int32_t dec = 4, adec = 0, lunit = 2, zin = 0;
  char dsep = '.';
  std::string post;
  static CDimMeasures Of(const CDimStyle& s);
};

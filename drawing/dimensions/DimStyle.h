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
    kSah,    // 173 DIMSAH: the ends take DIMBLK1 and DIMBLK2 instead of DIMBLK
    kBlk,    // 342 DIMBLK (the arrow block's record handle), or 5 its name
    kBlk1,   // 343 DIMBLK1, or 6
    kBlk2,   // 344 DIMBLK2, or 7
    kFieldCount,
  };
  std::string name;  // 2 (the table entry's name)
  std::string post;
  double scale = 1.0, asz = 0.18, exo = 0.0625, exe = 0.18, txt = 0.18, tsz = 0.0, lfac = 1.0,
         gap = 0.09;
  std::int32_t dec = 4, adec = 0, lunit = 2, zin = 0, dsep = '.';
  bool sah = false;
  // The arrow blocks DIMBLK, DIMBLK1, DIMBLK2: by name where given (5, 6, 7), else by
  // their block record's handle (342, 343, 344; 0: none, the closed filled arrow).
  std::string blkName[3];
  std::uint64_t blkHandle[3] = {0, 0, 0};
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
  // The arrowheads a dimension draws, by the names of the standard arrow blocks
  // (_ARCHTICK, _DOT, _OPEN, ...); any other block is drawn as the closed filled arrow.
  enum Arrow : std::uint8_t { kFilled, kBlank, kOpen, kTick, kDot, kCircle, kBox, kNone };
  static Arrow ArrowNamed(std::string_view block);
  static constexpr double kMaxSize = 1e9;
  // The arrows at the first and the second end (ticks wherever DIMTSZ > 0).
  Arrow arrow1 = kFilled, arrow2 = kFilled;
  double asz = 0.18, exo = 0.0625, exe = 0.18, txt = 0.18, tsz = 0.0, gap = 0.09, lfac = 1.0;
  std::int32_t dec = 4, adec = 0, lunit = 2, zin = 0;
  char dsep = '.';
  std::string post;
  // `blockName` gives a block record handle's block name (empty: none).
  static CDimMeasures Of(const CDimStyle& s);
  template <class BlockName>
  static CDimMeasures Of(const CDimStyle& s, BlockName&& blockName) {
    CDimMeasures m = Of(s);
    auto arrow = [&](int k) {
      return ArrowNamed(!s.blkName[k].empty() ? std::string_view(s.blkName[k])
                                              : std::string_view(blockName(s.blkHandle[k])));
    };
    m.arrow1 = s.sah ? arrow(1) : arrow(0);
    m.arrow2 = s.sah ? arrow(2) : arrow(0);
    if (m.tsz > 0.0) m.arrow1 = m.arrow2 = kTick;
    return m;
  }
};

#pragma once
#include <cstdint>
#include <string>

#include "drawing/kinds/Text.h"
#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// The pairs of one TEXT, ATTRIB or MTEXT entity, after its "0" pair up to (not
// including) the next code-0 pair, into a fresh record.
// TEXT: 1 text, 7 style, 10/20 first alignment point, 11/21 second, 40 height, 41 width
// factor, 50 rotation, 51 oblique, 71 generation, 72/73 alignment, 210/220/230.
// ATTRIB: the same, but its vertical alignment is 74 (73 is its field length) and 70
// its flags; its tag (2) is not kept.
// ATTDEF: as ATTRIB, but its text is its tag (2) and its 1 the value of a constant one.
// MTEXT: the text is its 3 chunks in order, then its 1, at most 1 MiB in all; 10/20 the
// insertion point and 11/21 the direction, in drawing coordinates (never mirrored); 40
// height, 41 reference width (0 when not given: no wrapping), 44 line spacing, 50
// rotation, 71 attachment, 230 (negative: mirrored across its baseline when drawn), 46
// defined height; columns from 75 type, 76 count, 48 width, 49 gutter and 50 heights
// after the 75 (else 50 is the rotation), from the embedded object (71 type, 72 count, 44
// width, 45 gutter, 46 heights), or from the extension data between
// ACAD_MTEXT_COLUMN_INFO_BEGIN and _END (1070 code, then its 1070 or 1040 value).
// Every kind: 8 layer, 67 paper space. The first value of a code counts (MTEXT's 3 chunks
// excepted); a string keeps at most 64 KiB; a style not given (or given empty) is
// STANDARD. An attribute's own subclass (100 AcDbAttribute) has a 71 of another meaning
// (its type) and a 72 of none, so neither is taken there. Newer files write extra data
// after the entity's own codes (100 AcDbXrecord, 101 Embedded Object: a copy of the
// paragraph's layout): nothing after either marker is taken.
class CTextPairs {
 public:
  static constexpr std::size_t kMaxMText = std::size_t{1} << 20;

  CTextPairs(CText& rec, CText::Kind kind);
  void Take(const DxfPair& p);
  void End();
  // Heap bytes the record owns now.
  std::int64_t Bytes() const;
  // MTEXT text pairs whose bytes the 1 MiB did not keep, whole or in part.
  std::int64_t LeftOut() const { return m_leftOut; }
  bool PaperSpace() const { return m_paper; }
  // Its text (a 1, or an MTEXT's 3 chunk) reached the 64 KiB an item keeps: cut there.
  bool TextCut() const { return m_textCut; }

 private:
  // Where the pairs are: the text's own codes, an attribute's subclass (100
  // AcDbAttribute), or the extra data after them (100 AcDbXrecord, 101 Embedded Object).
  enum class Part : std::uint8_t { Text, Attribute, Extra };

  void Chunk(std::string_view v);
  void Tilt();
  // MTEXT columns, wherever they are written (see Text.h).
  bool Columns(const DxfPair& p);
  void ColumnData(const DxfPair& p);

  CText& m_rec;
  dxf_kinds::CFirst m_first;
  dxf_kinds::CExtrusion m_ex;
  double m_z = 0.0, m_z2 = 0.0;  // 30, 31: the elevation of the two points
  std::string m_one;             // MTEXT's 1, which goes after all of its 3 chunks
  std::int64_t m_leftOut = 0;
  Part m_part = Part::Text;
  bool m_paper = false;
  bool m_textCut = false;
  // Columns: seen 75 (so a 50 is a column's height), inside the embedded object, the
  // extension data's column info (the code its next value is for), the defined height.
  bool m_columnCodes = false, m_embedded = false, m_columnInfo = false;
  std::int32_t m_infoCode = -1, m_heightsLeft = -1;
  bool m_typeNone = false;  // the column type said none
  double m_definedHeight = 0.0, m_firstColumnHeight = 0.0;
  bool m_haveColumnHeight = false;
};

#pragma once
// What a TEXT or MTEXT string shows: its inline codes turned into plain runs of code
// points, each with its height and font.
//
// Both kinds: UTF-8 text (a byte that is not part of a UTF-8 sequence is taken as the
// Latin-1 character of that value, so nothing is lost), \U+XXXX escapes (surrogate
// pairs joined), %%c (U+2300 diameter), %%d (degree), %%p (plus-minus), %%% (a percent
// sign), %%nnn (the character of that decimal code); the underline, overline and
// strike toggles %%u, %%o and %%k are dropped. Control characters are dropped, a tab
// shows as a space.
//
// MTEXT also reads its backslash codes and braces:
// - \P (and the column break \N, the line break \X of dimension text) starts a
//   paragraph; \~ is a non-breaking space; \\, \{ and \} are the characters themselves;
// - \Sa/b; \Sa^b; \Sa#b; (stacked fractions and tolerances) show as "a/b";
// - \H2.5; sets the height, \H2x; multiplies it; \Fname|b0|i0...; and \fname...; change
//   the font: the run's font is the name before the first '|', followed by "|b1" and
//   "|i1" when the code asks for bold or italic (CFontLibrary::FontFor reads them);
// - { } scope height and font changes; an unmatched } is ignored;
// - every other code is dropped with its argument: \L \l \O \o \K \k, and \A \C \c \M
//   \Q \T \W \p up to their ';'. A backslash before any other character shows that
//   character.
// A code cut short by the end of the string takes what is left and no more. The work is
// linear in the string's length, and the runs hold at most one code point per byte.
#include <string>
#include <string_view>
#include <vector>

struct CTextRun {
  std::u32string text;
  double height = 0.0;  // in drawing units
  std::string font;     // the CAD font name in effect
  bool operator==(const CTextRun&) const = default;
};

struct CTextParagraph {
  std::vector<CTextRun> runs;
  double height = 0.0;  // in effect where the paragraph starts (the height of an empty one)
  std::string font;
  bool columnBreak = false;  // it follows a \N: in a text of columns, it starts the next
};

// Both read the caret codes of the format: "^" and '@' .. '_' is a control character
// ("^I" a tab, shown as a space; "^J" a line feed: a line break in MTEXT, nothing in a
// TEXT; the others nothing), "^ " a caret; a caret before any other character is itself.

// TEXT (and ATTRIB): one line, no backslash codes apart from \U+XXXX.
std::u32string DecodeText(std::string_view raw);

// MTEXT: the paragraphs of raw, starting at the given height and font. A height code
// that gives a height that is not finite and positive is ignored.
std::vector<CTextParagraph> ParseMText(std::string_view raw, double height, std::string_view font);

// The paragraphs' text joined with '\n', as UTF-8 (for tests and dumps).
std::string PlainText(const std::vector<CTextParagraph>& paragraphs);
std::string ToUtf8(std::u32string_view text);

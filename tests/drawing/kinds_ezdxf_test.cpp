// Entities as a real DXF writer writes them (ezdxf, see make_kinds_pairs.py): every
// entity reader gives the record of what ezdxf itself reads back from the same text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "drawing/read/kinds/BlockPairs.h"
#include "drawing/read/kinds/HatchPairs.h"
#include "drawing/read/kinds/InsertPairs.h"
#include "drawing/read/kinds/LeaderPairs.h"
#include "drawing/read/kinds/SolidPairs.h"
#include "drawing/read/kinds/StylePairs.h"
#include "drawing/read/kinds/TextPairs.h"
#include "kinds_ezdxf_cases.h"
#include "kinds_hatch_summary.h"
#include "kinds_pairs.h"

namespace {

using kinds_test::CPairs;

// Items one a line, paired two at a time.
std::vector<std::pair<std::string, std::string>> Split(const char* items) {
  // Turns the newline-separated text into code and value pairs. Each item needs its closing
  // newline. "5\nC4\n330\n17\n" gives ("5", "C4") and ("330", "17"). An empty value still counts
  // as an item, so the "4\n\n" that ends the style cases gives ("4", "").
  std::vector<std::pair<std::string, std::string>> out;
  const char* s = items;
  while (const char* e1 = std::strchr(s, '\n')) {
    const char* e2 = std::strchr(e1 + 1, '\n');
    // A code whose value has no closing newline is dropped, so a half pair never reaches a reader.
    if (!e2) break;
    out.emplace_back(std::string(s, e1), std::string(e1 + 1, e2));
    s = e2 + 1;
  }
  return out;
}

// The first n pairs (all by default).
CPairs Items(const char* items, std::size_t n = ~std::size_t{0}) {
  // The default n is the largest size_t, a size the list cannot reach, so every pair is kept. With
  // n = 0 the loop stops before the first Add and the reader gets no pairs.
  CPairs p;
  for (const auto& [code, value] : Split(items)) {
    if (p.Size() == n) break;
    p.Add(code, value);
  }
  return p;
}

// For readers that serve several entity kinds and must be told which one. Record is deduced from
// the case, so callers name only the Consumer.
template <class Consumer, class Record, class Kind>
void RunCase(const kinds_ezdxf::CCase<Record>& c, Kind kind) {
  // Puts the entity kind and handle into each failure message, as the check functions are shared
  // by a loop and would not name the case.
  SCOPED_TRACE(std::string(c.kind) + " " + c.handle);
  const auto r = kinds_test::Read<Consumer, Record>(Items(c.items), kind);
  c.check(r.rec, "");
  EXPECT_EQ(r.leftOut, 0);
  EXPECT_FALSE(r.paper);
}

template <class Consumer, class Record>
void RunCase(const kinds_ezdxf::CCase<Record>& c) {
  SCOPED_TRACE(std::string(c.kind) + " " + c.handle);
  const auto r = kinds_test::Read<Consumer, Record>(Items(c.items));
  // The branch must be settled at compile time: Summary is then instantiated only for a hatch, and
  // the other records get an empty summary.
  if constexpr (std::is_same_v<Record, CHatch>)
    c.check(r.rec, kinds_test::Summary(r.rec));
  else
    c.check(r.rec, "");
  EXPECT_EQ(r.leftOut, 0);
  EXPECT_FALSE(r.paper);
}

TEST(KindsEzdxf, Texts) {
  // Counts cases by kind, with the enum value as index, so the three kinds used here must stay
  // within 0 to 2.
  int seen[3] = {};
  for (const auto& c : kinds_ezdxf::kTextCases) {
    const CText::Kind kind = std::strcmp(c.kind, "MTEXT") == 0    ? CText::kMText
                             : std::strcmp(c.kind, "ATTRIB") == 0 ? CText::kAttrib
                                                                  : CText::kText;
    ++seen[kind];
    RunCase<CTextPairs>(c, kind);
  }
  // Lower bounds keep the test from passing on a case list that has shrunk or lost a kind; added
  // cases do not break them.
  EXPECT_GE(seen[CText::kText], 17);
  EXPECT_GE(seen[CText::kMText], 2);
  EXPECT_GE(seen[CText::kAttrib], 1);
}

TEST(KindsEzdxf, ReferencesAndDimensions) {
  int dims = 0;
  for (const auto& c : kinds_ezdxf::kInsertCases) {
    const bool dim = std::strcmp(c.kind, "DIMENSION") == 0;
    dims += dim;
    RunCase<CInsertPairs>(c, dim ? CInsert::kDimension : CInsert::kReference);
  }
  EXPECT_GE(dims, 1);
  EXPECT_GE(std::size(kinds_ezdxf::kInsertCases), 5u);
}

TEST(KindsEzdxf, Hatches) {
  for (const auto& c : kinds_ezdxf::kHatchCases) RunCase<CHatchPairs>(c);
  EXPECT_GE(std::size(kinds_ezdxf::kHatchCases), 3u);
}

TEST(KindsEzdxf, SolidsAndLeaders) {
  for (const auto& c : kinds_ezdxf::kSolidCases)
    RunCase<CSolidPairs>(c, std::strcmp(c.kind, "TRACE") == 0 ? CSolid::kTrace : CSolid::kSolid);
  for (const auto& c : kinds_ezdxf::kLeaderCases) RunCase<CLeaderPairs>(c);
  EXPECT_GE(std::size(kinds_ezdxf::kSolidCases), 3u);
  EXPECT_GE(std::size(kinds_ezdxf::kLeaderCases), 2u);
}

TEST(KindsEzdxf, BlocksAndStyles) {
  for (const auto& c : kinds_ezdxf::kBlockDefCases) RunCase<CBlockPairs>(c);
  for (const auto& c : kinds_ezdxf::kTextStyleCases) RunCase<CStylePairs>(c);
  EXPECT_GE(std::size(kinds_ezdxf::kBlockDefCases), 4u);
  EXPECT_GE(std::size(kinds_ezdxf::kTextStyleCases), 2u);
}

// Every entity cut short after any of its pairs: a record of what came, within the whole
// entity's (a hatch cut short never has more paths, a leader more vertices).
template <class Consumer, class Record, class... Kind>
void EveryPrefix(const kinds_ezdxf::CCase<Record>& c, const Record& whole, Kind... kind) {
  const std::size_t size = Split(c.items).size();
  // Runs from no pairs up to and including the whole entity. Leader C4 has 17 pairs, so it is read
  // 18 times; after 8 pairs it has announced 3 vertices under code 76 but delivered none.
  for (std::size_t n = 0; n <= size; ++n) {
    const auto r = kinds_test::Read<Consumer, Record>(Items(c.items, n), kind...);
    EXPECT_EQ(r.leftOut, 0);
    if constexpr (std::is_same_v<Record, CHatch>) {
      EXPECT_LE(r.rec.paths.size(), whole.paths.size());
    } else if constexpr (std::is_same_v<Record, CLeader>) {
      EXPECT_LE(r.rec.vx.size(), whole.vx.size());
    } else if constexpr (std::is_same_v<Record, CText>) {
      // Only lengths are compared. Long MTEXT arrives in several pieces, as in case 9C with two
      // code 3 pairs and a final code 1, so a cut can leave just the first pieces.
      EXPECT_LE(r.rec.text.size(), whole.text.size());
    }
  }
}

TEST(KindsEzdxf, CutShort) {
  for (const auto& c : kinds_ezdxf::kTextCases) {
    const CText::Kind kind = std::strcmp(c.kind, "MTEXT") == 0    ? CText::kMText
                             : std::strcmp(c.kind, "ATTRIB") == 0 ? CText::kAttrib
                                                                  : CText::kText;
    EveryPrefix<CTextPairs>(c, kinds_test::Read<CTextPairs, CText>(Items(c.items), kind).rec, kind);
  }
  for (const auto& c : kinds_ezdxf::kHatchCases)
    EveryPrefix<CHatchPairs>(c, kinds_test::Read<CHatchPairs, CHatch>(Items(c.items)).rec);
  for (const auto& c : kinds_ezdxf::kLeaderCases)
    EveryPrefix<CLeaderPairs>(c, kinds_test::Read<CLeaderPairs, CLeader>(Items(c.items)).rec);
  for (const auto& c : kinds_ezdxf::kInsertCases) {
    const CInsert::Kind kind =
        std::strcmp(c.kind, "DIMENSION") == 0 ? CInsert::kDimension : CInsert::kReference;
    // EveryPrefix has no size comparison for CInsert, so an empty record serves as the whole;
    // these runs check only that leftOut stays 0 at each cut.
    EveryPrefix<CInsertPairs>(c, CInsert{}, kind);
  }
}

}  // namespace

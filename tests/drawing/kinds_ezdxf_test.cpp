// Entities as a real DXF writer writes them (ezdxf, see make_kinds_pairs.py): every
// entity reader gives the record of what ezdxf itself reads back from the same text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "drawing/read/kinds/BlockPairs.h"
#include "drawing/read/kinds/HatchPairs.h"
#include "drawing/read/kinds/InsertPairs.h"
#include "drawing/read/kinds/LeaderPairs.h"
#include "drawing/read/kinds/SolidPairs.h"
#include "drawing/read/kinds/StylePairs.h"
#include "drawing/read/kinds/TextPairs.h"
#include "kinds_hatch_summary.h"
#include "kinds_pairs.h"
// clang-format off
#include "kinds_ezdxf_cases.h"
// clang-format on

namespace {

using kinds_test::CPairs;

// Items one a line, paired two at a time.
CPairs Items(const char* items) {
  CPairs p;
  const char* s = items;
  while (const char* e1 = std::strchr(s, '\n')) {
    const char* e2 = std::strchr(e1 + 1, '\n');
    if (!e2) break;
    p.Add(std::string(s, e1), std::string(e1 + 1, e2));
    s = e2 + 1;
  }
  return p;
}

template <class Consumer, class Record, class Kind>
void RunCase(const kinds_ezdxf::CCase<Record>& c, Kind kind) {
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
  if constexpr (std::is_same_v<Record, CHatch>)
    c.check(r.rec, kinds_test::Summary(r.rec));
  else
    c.check(r.rec, "");
  EXPECT_EQ(r.leftOut, 0);
  EXPECT_FALSE(r.paper);
}

TEST(KindsEzdxf, Texts) {
  int seen[3] = {};
  for (const auto& c : kinds_ezdxf::kTextCases) {
    const CText::Kind kind = std::strcmp(c.kind, "MTEXT") == 0    ? CText::kMText
                             : std::strcmp(c.kind, "ATTRIB") == 0 ? CText::kAttrib
                                                                  : CText::kText;
    ++seen[kind];
    RunCase<CTextPairs>(c, kind);
  }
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

}  // namespace

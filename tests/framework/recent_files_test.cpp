/*
 * Drives a most-recent-first list of file paths through adding, removing, menu text and storage in
 * a profile. Paths enter through Add or ReadList, and the tests look at them through indexing,
 * GetMenuItems or the entries WriteList leaves in an in-memory store. List indexes start at 0,
 * while menu numbers and stored entry names start at 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/MemoryProfileStore.h"
#include "framework/RecentFileList.h"

namespace {

// Copies the list out by index so that one comparison checks both its length and its order.
std::vector<std::string> Names(const CRecentFileList& l) {
  std::vector<std::string> r;
  for (int i = 0; i < l.GetCount(); ++i) r.push_back(l[i]);
  return r;
}

TEST(RecentFileList, MostRecentFirstNoDoublesAtMostItsSize) {
  CRecentFileList l("Recent File List", "File%d", 4);
  EXPECT_TRUE(l.GetMenuItems().empty());
  // Five paths go into a list of four, so the oldest, "/a", drops off the end.
  for (const char* p : {"/a", "/b", "/c", "/d", "/e"}) l.Add(p);
  EXPECT_EQ(Names(l), (std::vector<std::string>{"/e", "/d", "/c", "/b"}));
  l.Add("/c");
  EXPECT_EQ(Names(l), (std::vector<std::string>{"/c", "/e", "/d", "/b"}));
  l.Add("");
  // Index 3 is "/b", the last of four. The empty path before it and index 7 after it must change
  // nothing.
  l.Remove(3);
  l.Remove(7);
  EXPECT_EQ(Names(l), (std::vector<std::string>{"/c", "/e", "/d"}));
}

TEST(RecentFileList, AbbreviatesToThirtyCharacters) {
  // Example: "/home/user/drawings/2024/plan.dxf" has 33 characters. "/home/..." takes 9 and
  // "/2024/plan.dxf" 14, 23 in all; keeping "/drawings" too would make 32, over the limit of 30.
  struct Case {
    const char* path;
    const char* shown;
  } cases[] = {
      {"/home/user/plan.dxf", "/home/user/plan.dxf"},
      {"/home/user/drawings/2024/x.dxf", "/home/user/drawings/2024/x.dxf"},  // exactly 30
      {"/home/user/drawings/2024/plan.dxf", "/home/.../2024/plan.dxf"},
      {"/home/user/drawings/2024/march/plan.dxf", "/home/.../2024/march/plan.dxf"},
      {"/home/user/a-rather-long-folder/plan.dxf", "/home/.../plan.dxf"},
      {"/srv/aaaaaaaaaaaaaaaaaaaaaaaa/plan.dxf", "/srv/.../plan.dxf"},
      // No room for the head: the file name alone, never cut.
      {"/averyveryverylongtopdirectory/x/plan.dxf", "plan.dxf"},
      {"/tmp/a-file-name-of-more-than-thirty-characters.dxf",
       "a-file-name-of-more-than-thirty-characters.dxf"},
      {"/one-directory-only-and-a-long/plan.dxf", "plan.dxf"},
      // Relative paths keep their first component; characters, not bytes, count.
      {"work/drawings/customer/2024/plan.dxf", "work/.../2024/plan.dxf"},
      {"/home/çizim/müşteri/2024/a.dxf", "/home/çizim/müşteri/2024/a.dxf"},  // 30, 33 bytes
      {"/home/çizim/müşteri/2024/ab.dxf", "/home/.../müşteri/2024/ab.dxf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRecentFileList::AbbreviatePath(c.path, 30), c.shown) << c.path;
}

TEST(RecentFileList, MenuItemsAreNumberedAndShowAmpersands) {
  CRecentFileList l("Recent File List", "File%d", 4);
  l.Add("/home/user/drawings/2024/plan.dxf");
  l.Add("/tmp/R&D.dxf");
  // An ampersand marks a menu item's shortcut key, so the one in the file name is doubled to show
  // as itself.
  EXPECT_EQ(l.GetMenuItems(),
            (std::vector<std::string>{"&1 /tmp/R&&D.dxf", "&2 /home/.../2024/plan.dxf"}));
}

TEST(RecentFileList, ReadsAndWritesFileEntries) {
  CMemoryProfileStore store;
  store.WriteProfileString("Recent File List", "File1", "/x.dxf");
  store.WriteProfileString("Recent File List", "File3", "/y.dxf");  // a gap at File2
  store.WriteProfileString("Recent File List", "File4", "/x.dxf");  // and a double
  store.WriteProfileString("Recent File List", "File5", "/beyond.dxf");
  CRecentFileList l("Recent File List", "File%d", 4);
  l.ReadList(store);
  // The gap does not end the reading, the second "/x.dxf" is dropped, and File5 lies beyond the
  // list's size of 4.
  EXPECT_EQ(Names(l), (std::vector<std::string>{"/x.dxf", "/y.dxf"}));
  l.WriteList(store);
  EXPECT_EQ(store.GetProfileString("Recent File List", "File2", "none"), "/y.dxf");
  // Two paths remain, so writing must also clear the old File3 and File4; "none" is the default
  // returned for an absent entry.
  EXPECT_EQ(store.GetProfileString("Recent File List", "File3", "none"), "none");
  EXPECT_EQ(store.GetProfileString("Recent File List", "File4", "none"), "none");
}

}  // namespace

// The document's load through the framework's open sequence: the name test, the
// refusal message, the reader run on the path and the view state put back.
#include "drawing/KorvaneDoc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "framework/Archive.h"
#include "framework/File.h"
#include "framework/MemoryProfileStore.h"
#include "framework/MessageBox.h"
#include "framework/RecentFileList.h"
#include "framework/SingleDocTemplate.h"
#include "framework/WinAppCore.h"

namespace {

// One call to the message box with all its arguments, so a test can check icon and owner as well
// as the words.
struct Box {
  HWND owner;
  std::string text, caption;
  UINT type;
};
// Stands in for the real message box. It answers IDOK at once, so no test waits for a user, and
// keeps the calls in order.
class CRecordingMessageBox : public CMessageBoxService {
 public:
  int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                     UINT type) override {
    boxes.push_back({owner, text, caption, type});
    return IDOK;
  }
  std::vector<Box> boxes;
};

// Code and value on alternating lines. The first line runs from (1.5, 2) to (3, -4) on layer
// kalem, the second from (0, 0) to (5, 5) on layer pim.
const char kTwoLines[] =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nkalem\n10\n1.5\n20\n2\n11\n3\n21\n-4\n"
    "0\nLINE\n8\npim\n10\n0\n20\n0\n11\n5\n21\n5\n"
    "0\nENDSEC\n0\nEOF\n";
// A bare entity without a SECTION around it, which the reader accepts too. One circle and no lines
// make it easy to tell from the other drawing.
const char kOneCircle[] = "0\nCIRCLE\n8\ndelgi1\n10\n1\n20\n2\n40\n3\n0\nEOF\n";

// Gives each test its own folder, application and settings store. The drawing, the scale and the
// offsets are globals shared by all tests, so they are reset around each one.
class KorvaneDocLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/skemlin-doc-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // The service is global to the process. The one it replaces is kept so that TearDown can put
    // it back.
    previous = AfxSetMessageBoxService(&messages);
    // Set before the settings are loaded, so that the recent file list comes from memory and not
    // from a user's real settings.
    app.SetProfileStore(&store);
    app.LoadStdProfileSettings(4);
    // Registered before OnFileNew, which needs a template to create the document.
    app.AddDocTemplate(std::make_unique<CSingleDocTemplate>(128, &CKorvaneDoc::classCKorvaneDoc));
    ASSERT_TRUE(app.OnFileNew());
    theDrawing.Reset();
  }
  void TearDown() override {
    // The global service must stop pointing at the messages member, which is destroyed with the
    // fixture after this function.
    AfxSetMessageBoxService(previous);
    std::filesystem::remove_all(dir);
    theDrawing.Reset();
    g_scale = 100.0;
    g_offsetX = g_offsetY = 0;
  }
  std::string Make(const std::string& name, const std::string& content) {
    std::string p = dir + "/" + name;
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the path is returned. An existing file is replaced, which the reload tests use to change a
    // drawing behind the document.
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  // The view state a user leaves behind after panning and zooming.
  static void Navigate() {
    // None of these values equals its reset value, so afterwards a test can tell a view that was
    // put back from one left alone.
    g_scale = 7.25;
    g_offsetX = -40;
    g_offsetY = 913;
    theDrawing.fitted = 1;
  }
  int RecentCount() const { return app.GetRecentFileList()->GetCount(); }

  std::string dir;
  CRecordingMessageBox messages;
  CMessageBoxService* previous = nullptr;
  CMemoryProfileStore store;
  // Declared last and so destroyed first, while the store it was given still exists.
  CWinAppCore app;
};

TEST(KorvaneDoc, NameTest) {
  // The rule shown by the table: the name must end in the three letters dxf in any case, with or
  // without a dot. "xf" is too short, and a trailing blank spoils the match.
  struct Case {
    const char* path;
    bool passes;
  } cases[] = {
      // Any letter case passes: older CAD and CAM systems write upper-case names.
      {"/d/plan.dxf", true},
      {"/d/plan.DXF", true},
      {"/d/plan.Dxf", true},
      {"/d/plan.dxF", true},
      {"/d/PLANDXF", true},
      {"DXF", true},
      {"/d/plandxf", true},
      {"/d/plan.dxf.bak", false},
      {"/d/plan.DXF.BAK", false},
      {"dxf", true},
      {"xf", false},
      {"", false},
      {"/d/plan.dxf ", false},
      {"/d/x.adxf", true},
      {"/d/plan.dwg", false},
      // Only ASCII letters fold: bytes of other characters never stand for them.
      {"/d/plan.d\xc3\x97"
       "f",
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(CKorvaneDoc::IsDxfName(c.path), c.passes) << c.path;
}

TEST(KorvaneDoc, RuntimeClass) {
  const CRuntimeClass* rc = &CKorvaneDoc::classCKorvaneDoc;
  EXPECT_STREQ(rc->m_lpszClassName, "CKorvaneDoc");
  EXPECT_EQ(rc->m_pBaseClass, &CDocument::classCDocument);
  // CreateObject hands over a new object that the caller owns, hence the unique_ptr.
  std::unique_ptr<CDocument> doc(rc->CreateObject());
  ASSERT_NE(dynamic_cast<CKorvaneDoc*>(doc.get()), nullptr);
  EXPECT_EQ(doc->GetRuntimeClass(), rc);
}

TEST_F(KorvaneDocLoad, AcceptedLoadReadsTheFileAndPutsTheViewBack) {
  const std::string a = Make("plan.dxf", kTwoLines);
  // Without this the view would already hold its default values and the checks below would prove
  // nothing.
  Navigate();
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  EXPECT_TRUE(messages.boxes.empty());
  EXPECT_EQ(theDrawing.lineCount, 2);
  EXPECT_EQ(theDrawing.opened, 1);
  EXPECT_EQ(theDrawing.lines[0].layer, "kalem");
  EXPECT_EQ(theDrawing.lines[0].y2, -4.0);
  EXPECT_EQ(g_scale, 100.0);
  EXPECT_EQ(g_offsetX, 0);
  EXPECT_EQ(g_offsetY, 0);
  EXPECT_EQ(theDrawing.fitted, 0);
  EXPECT_EQ(app.GetFrameCaption(), "plan.dxf - Skemlin");

  // A second drawing replaces the first.
  Navigate();
  // The name has no dot before its last three letters and still passes the name test.
  ASSERT_EQ(app.OpenDocumentFile(Make("holedxf", kOneCircle)), OpenResult::Opened);
  EXPECT_EQ(theDrawing.lineCount, 0);
  EXPECT_EQ(theDrawing.circleCount, 1);
  EXPECT_EQ(theDrawing.circles[0].radius, 3.0);
  EXPECT_EQ(g_scale, 100.0);
  EXPECT_EQ(theDrawing.fitted, 0);

  // An upper-case name from an older CAM system loads like any other.
  Navigate();
  ASSERT_EQ(app.OpenDocumentFile(Make("PLAN.DXF", kTwoLines)), OpenResult::Opened);
  EXPECT_TRUE(messages.boxes.empty());
  EXPECT_EQ(theDrawing.lineCount, 2);
  EXPECT_EQ(theDrawing.fitted, 0);
  EXPECT_EQ(app.GetFrameCaption(), "PLAN.DXF - Skemlin");
}

TEST_F(KorvaneDocLoad, RefusedNameShowsTheMessageAndChangesNothing) {
  const std::string a = Make("plan.dxf", kTwoLines);
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  Navigate();
  // Each file holds a valid circle, so only the name can be the cause of the refusal.
  for (const char* name : {"plan.dxf.bak", "plan.DXF.BAK", "notes.txt", "plan.dwg"}) {
    messages.boxes.clear();
    EXPECT_EQ(app.OpenDocumentFile(Make(name, kOneCircle)), OpenResult::Refused) << name;
    ASSERT_EQ(messages.boxes.size(), 1u) << name;
    EXPECT_EQ(messages.boxes[0].owner, nullptr);
    EXPECT_EQ(messages.boxes[0].text, "This is not a DXF file!");
    EXPECT_EQ(messages.boxes[0].caption, "File Type Error!");
    // 0x10 is the error icon with a single OK button, since MB_OK is 0.
    EXPECT_EQ(messages.boxes[0].type, 0x10u);
    // The drawing on screen keeps its records, zoom, offsets and title.
    EXPECT_EQ(theDrawing.lineCount, 2);
    EXPECT_EQ(theDrawing.circleCount, 0);
    EXPECT_EQ(g_scale, 7.25);
    EXPECT_EQ(g_offsetX, -40);
    EXPECT_EQ(g_offsetY, 913);
    EXPECT_EQ(theDrawing.fitted, 1);
    EXPECT_EQ(app.GetDocument()->GetTitle(), "plan.dxf");
    EXPECT_EQ(app.GetDocument()->GetPathName(), a);
    // A refused file does not enter the recent list; only plan.dxf is there.
    EXPECT_EQ(RecentCount(), 1);
  }
}

TEST_F(KorvaneDocLoad, EmptyFilesGoThroughTheNameTest) {
  ASSERT_EQ(app.OpenDocumentFile(Make("plan.dxf", kTwoLines)), OpenResult::Opened);
  Navigate();
  // An empty file gets no exception: the name is judged even when there is nothing to read.
  ASSERT_EQ(app.OpenDocumentFile(Make("notes.txt", "")), OpenResult::Refused);
  EXPECT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(theDrawing.lineCount, 2);
  EXPECT_EQ(app.GetDocument()->GetTitle(), "plan.dxf");

  ASSERT_EQ(app.OpenDocumentFile(Make("empty.dxf", "")), OpenResult::Opened);
  // Still the one box from notes.txt, because the list was not cleared; the empty drawing opened
  // without a message.
  EXPECT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(theDrawing.lineCount, 0);  // an empty drawing
  EXPECT_EQ(theDrawing.opened, 1);
  EXPECT_EQ(g_scale, 100.0);
  EXPECT_EQ(theDrawing.fitted, 0);
  EXPECT_EQ(app.GetDocument()->GetTitle(), "empty.dxf");
  // plan.dxf and empty.dxf; the refused notes.txt is not counted.
  EXPECT_EQ(RecentCount(), 2);
}

// An untitled document holds nothing: New empties the drawing and puts the view back
// as a load does, so nothing of the file before stays on screen.
TEST_F(KorvaneDocLoad, NewDocumentEmptiesTheDrawing) {
  const std::string a = Make("plan.dxf", kTwoLines);
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  Navigate();
  ASSERT_TRUE(app.OnFileNew());
  EXPECT_EQ(app.GetFrameCaption(), "Untitled - Skemlin");
  EXPECT_EQ(theDrawing.lineCount, 0);
  EXPECT_EQ(theDrawing.opened, 0);
  EXPECT_EQ(g_scale, 100.0);
  EXPECT_EQ(theDrawing.fitted, 0);
  // Moves the view again so that the defaults checked after the next open must come from that load
  // and not from New.
  Navigate();
  // No path to match any more: the same file is read again.
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  EXPECT_EQ(g_scale, 100.0);
  EXPECT_EQ(theDrawing.fitted, 0);
}

TEST_F(KorvaneDocLoad, SameFileIsNotReadAgain) {
  const std::string a = Make("plan.dxf", kTwoLines);
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  Navigate();
  // The file now holds a circle, so reading it again would show at once in lineCount.
  Make("plan.dxf", kOneCircle);
  EXPECT_EQ(app.OpenDocumentFile(a), OpenResult::AlreadyOpen);
  EXPECT_EQ(theDrawing.lineCount, 2);
  EXPECT_EQ(g_scale, 7.25);
}

TEST_F(KorvaneDocLoad, NothingIsEverWritten) {
  const std::string a = Make("plan.dxf", kTwoLines);
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  // The modification time, down to nanoseconds, reveals a write even if it left the same bytes
  // behind.
  struct stat before;
  ASSERT_EQ(stat(a.c_str(), &before), 0);

  EXPECT_FALSE(app.OnFileSave());  // Ctrl+S
  CFile file;
  std::string reason;
  ASSERT_TRUE(file.OpenForReading(a, &reason));
  // A storing archive over a file opened for reading only: the document is asked to save directly,
  // without going through the save command.
  CArchive ar(&file, CArchive::store);
  Navigate();
  app.GetDocument()->Serialize(ar);  // the storing direction writes nothing
  // Storing is passed over quietly; it does not count as a refusal and shows no message.
  EXPECT_FALSE(ar.IsRefused());
  EXPECT_TRUE(messages.boxes.empty());
  EXPECT_EQ(g_scale, 7.25);  // and loads nothing

  std::ifstream in(a, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kTwoLines);
  struct stat after;
  ASSERT_EQ(stat(a.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(KorvaneDocLoad, ReadPairingReachesTheReader) {
  auto* doc = dynamic_cast<CKorvaneDoc*>(app.GetDocument());
  ASSERT_NE(doc, nullptr);
  // Set on the document before the open. It must survive the opening sequence, which goes on with
  // this same document, to reach the reader.
  doc->SetReadPairing(DxfPairing::Lines);
  ASSERT_EQ(app.OpenDocumentFile(Make("plan.dxf", kTwoLines)), OpenResult::Opened);
  EXPECT_EQ(theDrawing.LoadInfo().pairing, DxfPairing::Lines);
  EXPECT_EQ(theDrawing.lineCount, 2);
}

TEST_F(KorvaneDocLoad, EntitiesLeftOutForMemoryAreReported) {
  // Room for one line record only: the second line and the circle are left out.
  CDxf::SetTableBudgetForTesting(static_cast<std::int64_t>(sizeof(CLine)));
  const std::string path = Make("big.dxf",
                                "0 LINE 8 a 10 0 20 0 11 1 21 1 0 LINE 8 a 10 2 20 2 11 3 21 3 "
                                "0 CIRCLE 8 a 10 0 20 0 40 1");
  const OpenResult r = app.OpenDocumentFile(path);
  // Put back before the ASSERT, which leaves the test when it fails; otherwise the tiny budget
  // would carry over into later tests.
  CDxf::SetTableBudgetForTesting(-1);
  // Leaving entities out is not a failure: the open succeeds with a partial drawing and a warning.
  ASSERT_EQ(r, OpenResult::Opened);
  EXPECT_EQ(theDrawing.lineCount, 1);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text,
            "Not enough memory for the whole drawing. Left out: 1 lines, 0 arcs, 1 circles, "
            "0 polylines, 0 splines.");
  EXPECT_EQ(messages.boxes[0].type, MB_ICONEXCLAMATION | MB_OK);

  // With the budget restored, a small drawing must load without repeating the earlier warning.
  messages.boxes.clear();
  ASSERT_EQ(app.OpenDocumentFile(Make("small.dxf", "0 LINE 8 a 10 0 20 0 11 1 21 1")),
            OpenResult::Opened);
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(KorvaneDocLoad, ReloadReadsTheFileAgainAndKeepsTheViewState) {
  const std::string a = Make("plan.dxf", kTwoLines);
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  auto* doc = dynamic_cast<CKorvaneDoc*>(app.GetDocument());
  ASSERT_NE(doc, nullptr);
  // Taken as a starting value, so the test does not depend on how many loads the opening itself
  // counted.
  const std::uint64_t loads = doc->LoadCount();
  Navigate();
  Make("plan.dxf", kOneCircle);
  // Any text would do: a successful reload must not touch the string, and an empty one could not
  // tell untouched from cleared.
  std::string reason = "untouched";
  ASSERT_TRUE(doc->Reload(&reason));
  EXPECT_EQ(reason, "untouched");
  EXPECT_EQ(doc->LoadCount(), loads + 1);
  EXPECT_EQ(theDrawing.lineCount, 0);
  EXPECT_EQ(theDrawing.circleCount, 1);
  // The shell decides whether the view stays: the reload leaves it as it was.
  EXPECT_EQ(g_scale, 7.25);
  EXPECT_EQ(g_offsetX, -40);
  EXPECT_EQ(g_offsetY, 913);
  EXPECT_EQ(app.GetDocument()->GetPathName(), a);
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(KorvaneDocLoad, FailedReloadKeepsTheDrawingAndSaysWhy) {
  const std::string a = Make("plan.dxf", kTwoLines);
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  auto* doc = dynamic_cast<CKorvaneDoc*>(app.GetDocument());
  ASSERT_NE(doc, nullptr);
  const std::uint64_t loads = doc->LoadCount();
  // The cases build on each other and must keep this order: the file is emptied, then removed, and
  // the folder can only be created once the name is free. The last two reasons are the system's
  // own error texts.
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {"emptied", [&] { Make("plan.dxf", ""); }, "the file is empty"},
      {"removed", [&] { std::filesystem::remove(a); }, "No such file or directory"},
      {"a folder now", [&] { std::filesystem::create_directory(a); }, "Is a directory"},
  };
  for (const Case& c : cases) {
    c.make();
    std::string reason;
    // An empty file opens as an empty drawing, but a reload refuses it, so a file caught while it
    // is emptied does not wipe the drawing on screen.
    EXPECT_FALSE(doc->Reload(&reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    EXPECT_EQ(theDrawing.lineCount, 2) << c.what;
    // Failed attempts do not count as loads.
    EXPECT_EQ(doc->LoadCount(), loads) << c.what;
  }
  EXPECT_TRUE(messages.boxes.empty());
  // A new document has no file to read.
  ASSERT_TRUE(app.OnFileNew());
  std::string reason;
  // The pointer taken before New is still used here: the single-document application keeps one
  // document object and reuses it.
  EXPECT_FALSE(doc->Reload(&reason));
  EXPECT_EQ(reason, "the drawing has no file");
}

TEST_F(KorvaneDocLoad, ProgressHookCancelsAndOtherwiseLoadsTheSameDrawing) {
  const std::string a = Make("plan.dxf", kTwoLines);
  const std::string b = Make("hole.dxf", kOneCircle);
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  Navigate();
  std::int64_t calls = 0, lastTotal = 0;
  // Returning false asks the load to stop. The hook is static and captures locals by reference, so
  // it has to be replaced before this test ends.
  CKorvaneDoc::SetProgressHook([&](std::int64_t, std::int64_t total) {
    ++calls;
    lastTotal = total;
    return false;  // the user pressed Esc
  });
  // A cancelled open is reported as Refused like a wrong name; WasCancelled tells the two apart.
  EXPECT_EQ(app.OpenDocumentFile(b), OpenResult::Refused);
  auto* doc = dynamic_cast<CKorvaneDoc*>(app.GetDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->WasCancelled());
  EXPECT_GT(calls, 0);
  EXPECT_GT(lastTotal, 0);
  EXPECT_TRUE(messages.boxes.empty());  // no refusal message for a cancel
  // The circle never reaches theDrawing: records, view, title and recent list are all those of
  // plan.dxf.
  EXPECT_EQ(theDrawing.lineCount, 2);
  EXPECT_EQ(theDrawing.lines[0].layer, "kalem");
  EXPECT_EQ(g_scale, 7.25);
  EXPECT_EQ(theDrawing.fitted, 1);
  EXPECT_EQ(app.GetDocument()->GetTitle(), "plan.dxf");
  EXPECT_EQ(RecentCount(), 1);
  std::string reason;
  Make("plan.dxf", kOneCircle);
  // The hook is still in place, so the reload is cancelled as well. The file now holds a circle,
  // and the two lines that remain show that nothing was taken over.
  EXPECT_FALSE(doc->Reload(&reason));
  EXPECT_EQ(reason, "cancelled");
  EXPECT_EQ(theDrawing.lineCount, 2);

  // Going on, the load through a drawing of its own gives the records a plain load gives.
  CKorvaneDoc::SetProgressHook([](std::int64_t, std::int64_t) { return true; });
  ASSERT_EQ(app.OpenDocumentFile(b), OpenResult::Opened);
  // The flag describes the latest load only and is cleared by one that runs to its end.
  EXPECT_FALSE(doc->WasCancelled());
  ASSERT_EQ(theDrawing.circleCount, 1);
  // Copied by value because New empties the drawing before the plain load fills it again.
  const CCircle viaHook = theDrawing.circles[0];
  EXPECT_EQ(theDrawing.lineCount, 0);
  EXPECT_EQ(theDrawing.fitted, 0);
  EXPECT_EQ(g_scale, 100.0);
  // An empty function removes the hook, so the next open takes the plain path.
  CKorvaneDoc::SetProgressHook({});
  // Without a new document in between, opening the same path would return AlreadyOpen and read
  // nothing.
  ASSERT_TRUE(app.OnFileNew());
  ASSERT_EQ(app.OpenDocumentFile(b), OpenResult::Opened);
  ASSERT_EQ(theDrawing.circleCount, 1);
  EXPECT_EQ(theDrawing.circles[0].cx, viaHook.cx);
  EXPECT_EQ(theDrawing.circles[0].cy, viaHook.cy);
  EXPECT_EQ(theDrawing.circles[0].radius, viaHook.radius);
  EXPECT_EQ(theDrawing.circles[0].layer, viaHook.layer);
}

}  // namespace

// The framework's open and new-document sequences, run without a window: a test
// document records what reaches it, the hooks and the message boxes record the rest.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/Archive.h"
#include "framework/CommandLineInfo.h"
#include "framework/Document.h"
#include "framework/File.h"
#include "framework/FrameHooks.h"
#include "framework/MemoryProfileStore.h"
#include "framework/MessageBox.h"
#include "framework/RecentFileList.h"
#include "framework/SingleDocTemplate.h"
#include "framework/View.h"
#include "framework/WinAppCore.h"

namespace {

// The framework creates the document through a factory without arguments, so a test cannot hand it
// a log; this pointer is how Serialize reaches the fixture's vector. While it is null, outside a
// running OpenSequence test, events are dropped.
std::vector<std::string>* g_events = nullptr;
void Event(const std::string& e) {
  if (g_events) g_events->push_back(e);
}

// Loads any file; refuses names that end in ".no".
class CTestDoc : public CDocument {
 public:
  static const CRuntimeClass classCTestDoc;
  static CDocument* Create() { return new CTestDoc; }
  const CRuntimeClass* GetRuntimeClass() const override { return &classCTestDoc; }
  // Records the name and byte length instead of parsing, so a test can tell which file arrived and
  // whether it was complete. The event comes before the refusal, so a refused load still shows in
  // the log. Refusal travels through the archive, as Serialize has no return value.
  void Serialize(CArchive& ar) override {
    ASSERT_TRUE(ar.IsLoading());
    ASSERT_NE(ar.GetFile(), nullptr);
    const std::string& path = ar.GetFile()->GetFilePath();
    Event("serialize " + CFile::FileNameOf(path) + " " + std::to_string(ar.GetFile()->GetLength()));
    if (path.ends_with(".no")) ar.MarkRefused();
  }
};
// The base link lets IsDerivedFrom find CDocument, and the factory lets CreateObject, and the
// template set up below, produce a CTestDoc.
const CRuntimeClass CTestDoc::classCTestDoc = {"CTestDoc", &CDocument::classCDocument,
                                               &CTestDoc::Create};

class CRecordingHooks : public CFrameHooks {
 public:
  void ActivateFrame() override { Event("activate"); }
  void BeginWaitCursor() override { Event("wait on"); }
  void EndWaitCursor() override { Event("wait off"); }
  void OnCaptionChanged(const std::string& caption) override { Event("caption " + caption); }
  void OnRecentFileListChanged() override { Event("recent"); }
  // Reports success, so the FALSE that ShellCommands expects from a print run means the run is
  // over and not that printing failed.
  BOOL PrintFromCommandLine(const CCommandLineInfo& info) override {
    Event("print " + info.m_strPrinterName);
    return TRUE;
  }
};

// The view is its own host, so a repaint request comes back to RenderNow and is logged as "paint"
// with no window involved.
class CTestView : public CView, public CViewHost {
 public:
  CTestView() { SetHost(this); }
  void OnDraw(CDC*) override {}
  CRect GetClientRect() const override { return CRect(0, 0, 100, 100); }
  void RenderNow() override { Event("paint"); }
};

struct Box {
  std::string text, caption;
  UINT type;
  HWND owner;
};
class CRecordingMessageBox : public CMessageBoxService {
 public:
  // Answers at once, so a test never blocks on a box. The box is kept twice: its contents in
  // boxes, its place among the other steps in the event log.
  int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                     UINT type) override {
    boxes.push_back({text, caption, type, owner});
    Event("message");
    return IDOK;
  }
  std::vector<Box> boxes;
};

class OpenSequence : public ::testing::Test {
 protected:
  // Wires the app to the recorders, then clears the log last, so that whatever the wiring itself
  // triggered does not show up in a test's expected sequence.
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the template must be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/skemlin-open-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    g_events = &events;
    previous = AfxSetMessageBoxService(&messages);
    app.SetRegistryKey("Local AppWizard-Generated Applications");
    app.SetProfileStore(&store);
    app.SetFrameHooks(&hooks);
    app.LoadStdProfileSettings(4);
    app.AddDocTemplate(std::make_unique<CSingleDocTemplate>(128, &CTestDoc::classCTestDoc));
    app.GetDocTemplate()->SetView(&view);
    events.clear();
  }
  // The message box service and g_events outlive the fixture, so both are reset here; otherwise a
  // later test would reach destroyed members.
  void TearDown() override {
    AfxSetMessageBoxService(previous);
    g_events = nullptr;
    std::filesystem::remove_all(dir);
  }
  // The default content is 6 bytes long, which is the 6 in the expected "serialize" events; binary
  // mode keeps that count exact. The temporary stream closes at the end of its statement, so the
  // file is complete before the path is returned. An existing file of that name is overwritten.
  std::string Make(const std::string& name, const std::string& content = "0\nEOF\n") {
    std::string p = dir + "/" + name;
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  std::vector<std::string> Recent() const {
    std::vector<std::string> r;
    const CRecentFileList* l = app.GetRecentFileList();
    for (int i = 0; i < l->GetCount(); ++i) r.push_back((*l)[i]);
    return r;
  }

  std::string dir;
  std::vector<std::string> events;
  CRecordingMessageBox messages;
  CMessageBoxService* previous = nullptr;
  CMemoryProfileStore store;
  CRecordingHooks hooks;
  CTestView view;
  // Declared last and therefore destroyed first, while the store, hooks and view whose addresses
  // it was given still exist.
  CWinAppCore app;
};

TEST_F(OpenSequence, OpenLoadsUnderTheWaitCursorThenTitlesRecordsAndRepaints) {
  const std::string a = Make("plan.dxf");
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  // Comparing the whole vector fixes the order and also rules out extra steps, such as a second
  // paint. The wait cursor covers the load alone; the recent list, caption and repaint follow once
  // it is off.
  EXPECT_EQ(events, (std::vector<std::string>{"wait on", "serialize plan.dxf 6", "wait off",
                                              "recent", "caption plan.dxf - Skemlin", "paint"}));
  CDocument* doc = app.GetDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle(), "plan.dxf");
  EXPECT_EQ(doc->GetPathName(), a);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(view.GetDocumentBase(), doc);
  EXPECT_EQ(app.GetFrameCaption(), "plan.dxf - Skemlin");
  EXPECT_EQ(Recent(), std::vector<std::string>{a});
  EXPECT_TRUE(messages.boxes.empty());
}

// Both spellings would reduce to rel.dxf if ".." were folded as text. The first must fail because
// the system really looks for "sub"; the second becomes the same string as the full path, which
// the last check proves by getting AlreadyOpen.
TEST_F(OpenSequence, RelativePathBecomesTheFullPath) {
  const std::string a = Make("rel.dxf");
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  OpenResult r = app.OpenDocumentFile("./sub/../rel.dxf");  // ".." kept as text
  OpenResult r2 = app.OpenDocumentFile(".//rel.dxf");
  // The directory is restored before the results are checked, because a failing ASSERT returns at
  // once and would leave the process inside a directory that TearDown deletes.
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_EQ(r, OpenResult::CannotOpen);  // no directory "sub"
  ASSERT_EQ(r2, OpenResult::Opened);
  EXPECT_EQ(app.GetDocument()->GetPathName(), a);
  EXPECT_EQ(app.OpenDocumentFile(a), OpenResult::AlreadyOpen);
}

// The path alone decides: new content on disk does not trigger a reload. The frame is just brought
// forward, with no wait cursor, recent list update or repaint.
TEST_F(OpenSequence, SamePathIsNotLoadedAgainEvenWhenChanged) {
  const std::string a = Make("plan.dxf");
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  Make("plan.dxf", "changed since");
  events.clear();
  EXPECT_EQ(app.OpenDocumentFile(a), OpenResult::AlreadyOpen);
  EXPECT_EQ(events, std::vector<std::string>{"activate"});
}

TEST_F(OpenSequence, FileThatCannotBeOpenedChangesNothing) {
  const std::string a = Make("plan.dxf");
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  const std::string fifo = dir + "/pipe.dxf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(dir + "/folder.dxf");
  struct Case {
    std::string path, reason;
  } cases[] = {
      {dir + "/missing.dxf", "No such file or directory"},
      {dir + "/folder.dxf", "Is a directory"},
      {fifo, "Not a regular file"},  // must not wait for a writer
      {"/dev/null", "Not a regular file"},
      {a + "/", "Not a directory"},
      {"", "No such file or directory"},
  };
  for (const Case& c : cases) {
    events.clear();
    messages.boxes.clear();
    EXPECT_EQ(app.OpenDocumentFile(c.path), OpenResult::CannotOpen) << c.path;
    ASSERT_EQ(messages.boxes.size(), 1u) << c.path;
    // The path is quoted as the caller passed it, not as resolved, so the empty path shows up as a
    // pair of quotes with nothing between them.
    EXPECT_EQ(messages.boxes[0].text, "Cannot open the file \"" + c.path + "\": " + c.reason + ".");
    EXPECT_EQ(messages.boxes[0].caption, "Skemlin");
    EXPECT_EQ(messages.boxes[0].type, MB_ICONEXCLAMATION | MB_OK);
    // The message is the only event: the failure is found before the wait cursor goes on and
    // before any document is asked to load.
    EXPECT_EQ(events, std::vector<std::string>{"message"}) << c.path;
    EXPECT_EQ(app.GetDocument()->GetPathName(), a);
    EXPECT_EQ(app.GetDocument()->GetTitle(), "plan.dxf");
    EXPECT_EQ(Recent(), std::vector<std::string>{a});
  }
}

TEST_F(OpenSequence, UnreadableFileIsReportedWithTheReason) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  const std::string a = Make("secret.dxf");
  // With mode 0 the file exists but cannot be read. TearDown can still delete it, since removal
  // depends on the directory's permissions and not on the file's.
  ASSERT_EQ(chmod(a.c_str(), 0), 0);
  EXPECT_EQ(app.OpenDocumentFile(a), OpenResult::CannotOpen);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Cannot open the file \"" + a + "\": Permission denied.");
}

TEST_F(OpenSequence, RefusedFileKeepsThePreviousTitlePathAndRecentList) {
  const std::string a = Make("plan.dxf");
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  events.clear();
  const std::string refused = Make("notes.no");
  EXPECT_EQ(app.OpenDocumentFile(refused), OpenResult::Refused);
  // The document did see the file, yet no recent, caption or paint event follows: those steps
  // depend on the load being accepted, not just on the file being opened.
  EXPECT_EQ(events, (std::vector<std::string>{"wait on", "serialize notes.no 6", "wait off"}));
  EXPECT_EQ(app.GetDocument()->GetTitle(), "plan.dxf");
  EXPECT_EQ(app.GetDocument()->GetPathName(), a);
  EXPECT_EQ(app.GetFrameCaption(), "plan.dxf - Skemlin");
  EXPECT_EQ(Recent(), std::vector<std::string>{a});
  // Still the open document: no reload of it.
  EXPECT_EQ(app.OpenDocumentFile(a), OpenResult::AlreadyOpen);
}

TEST_F(OpenSequence, EmptyFileReachesTheDocument) {
  const std::string empty = Make("empty.dxf", "");
  ASSERT_EQ(app.OpenDocumentFile(empty), OpenResult::Opened);
  // Index 0 is "wait on", so the serialize event sits at index 1. An empty file is not an error to
  // the framework; accepting or refusing it is left to the document.
  EXPECT_EQ(events[1], "serialize empty.dxf 0");
  EXPECT_EQ(app.OpenDocumentFile(Make("empty.no", "")), OpenResult::Refused);
  EXPECT_EQ(app.GetDocument()->GetTitle(), "empty.dxf");
}

TEST_F(OpenSequence, NewDocumentIsUntitledAndForgetsThePath) {
  ASSERT_TRUE(app.OnFileNew());
  EXPECT_EQ(app.GetFrameCaption(), "Untitled - Skemlin");
  const std::string a = Make("plan.dxf");
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  CDocument* doc = app.GetDocument();
  doc->SetModifiedFlag(TRUE);
  events.clear();
  ASSERT_TRUE(app.OnFileNew());
  EXPECT_EQ(app.GetDocument(), doc);  // the one document is reused
  EXPECT_EQ(doc->GetTitle(), "Untitled");
  EXPECT_EQ(doc->GetPathName(), "");
  EXPECT_FALSE(doc->IsModified());
  // There is no "message" here although the document was marked modified: a new document discards
  // the old state without asking.
  EXPECT_EQ(events, (std::vector<std::string>{"caption Untitled - Skemlin", "paint"}));
  // With no path to match, the file loaded before loads again.
  events.clear();
  EXPECT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  EXPECT_EQ(events[1], "serialize plan.dxf 6");
  EXPECT_EQ(Recent(), std::vector<std::string>{a});
}

// The refused file did reach a CTestDoc, so a document existed during the load; it must not stay
// behind or remain attached to the view. Without a document the caption is the bare application
// name.
TEST_F(OpenSequence, FailedFirstOpenLeavesNoDocument) {
  EXPECT_EQ(app.OpenDocumentFile(dir + "/missing.dxf"), OpenResult::CannotOpen);
  EXPECT_EQ(app.GetDocument(), nullptr);
  EXPECT_EQ(app.OpenDocumentFile(Make("first.no")), OpenResult::Refused);
  EXPECT_EQ(app.GetDocument(), nullptr);
  EXPECT_EQ(view.GetDocumentBase(), nullptr);
  EXPECT_EQ(app.GetFrameCaption(), "Skemlin");
}

TEST_F(OpenSequence, SaveIsTurnedAway) {
  const std::string a = Make("plan.dxf", "0\nLINE\n");
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  EXPECT_FALSE(app.IsSaveEnabled());
  EXPECT_FALSE(app.OnFileSave());
  std::ifstream in(a, std::ios::binary);
  // The braces build an end-of-stream iterator, so the string holds the whole file and any change
  // to its bytes would show.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "0\nLINE\n");
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(OpenSequence, RecentListKeepsFourMostRecentFirstAndPersists) {
  std::vector<std::string> paths;
  for (const char* n : {"a.dxf", "b.dxf", "c.dxf", "d.dxf", "e.dxf"}) {
    paths.push_back(Make(n));
    ASSERT_EQ(app.OpenDocumentFile(paths.back()), OpenResult::Opened);
  }
  ASSERT_EQ(app.OpenDocumentFile(paths[2]), OpenResult::Opened);  // c moves to the top
  // After a to e the list is e, d, c, b, with a pushed out by the limit of 4. Opening c again
  // moves it up without duplicating it, giving c, e, d, b.
  EXPECT_EQ(Recent(), (std::vector<std::string>{paths[2], paths[4], paths[3], paths[1]}));

  app.SaveStdProfileSettings();
  EXPECT_EQ(store.GetProfileString("Recent File List", "File1", ""), paths[2]);
  EXPECT_EQ(store.GetProfileString("Recent File List", "File4", ""), paths[1]);

  // A second app on the same store plays the next start of the program: it has only what was
  // saved. Stored names and menu labels count from 1, the list index from 0.
  CWinAppCore next;
  next.SetProfileStore(&store);
  next.LoadStdProfileSettings(4);
  ASSERT_EQ(next.GetRecentFileList()->GetCount(), 4);
  EXPECT_EQ((*next.GetRecentFileList())[0], paths[2]);
  EXPECT_EQ(next.GetRecentFileMenuItems()[0],
            "&1 " + CRecentFileList::AbbreviatePath(paths[2], 30));
}

TEST_F(OpenSequence, RecentEntryThatFailsLeavesTheList) {
  const std::string a = Make("a.dxf"), b = Make("b.dxf");
  ASSERT_EQ(app.OpenDocumentFile(a), OpenResult::Opened);
  ASSERT_EQ(app.OpenDocumentFile(b), OpenResult::Opened);
  std::filesystem::remove(a);
  // Opening b last put a at index 1. Its failure removes the entry, so b is alone at index 0,
  // while index 5, outside the list, reports CannotOpen and removes nothing.
  EXPECT_EQ(app.OnOpenRecentFile(1), OpenResult::CannotOpen);
  EXPECT_EQ(Recent(), std::vector<std::string>{b});
  EXPECT_EQ(app.OnOpenRecentFile(0), OpenResult::AlreadyOpen);
  EXPECT_EQ(app.OnOpenRecentFile(5), OpenResult::CannotOpen);
  EXPECT_EQ(Recent(), std::vector<std::string>{b});
}

// The return value says whether the program should go on running, not whether the file was loaded:
// a missing file ends it, a refused one does not, and a print run ends it either way.
TEST_F(OpenSequence, ShellCommands) {
  CCommandLineInfo none;
  EXPECT_TRUE(app.ProcessShellCommand(none));
  EXPECT_EQ(app.GetFrameCaption(), "Untitled - Skemlin");

  CCommandLineInfo open;
  open.m_nShellCommand = CCommandLineInfo::FileOpen;
  open.m_strFileName = dir + "/missing.dxf";
  EXPECT_FALSE(app.ProcessShellCommand(open));
  open.m_strFileName = Make("plan.dxf");
  EXPECT_TRUE(app.ProcessShellCommand(open));

  // A name the document refuses: the viewer goes on, untitled.
  CCommandLineInfo refused;
  refused.m_nShellCommand = CCommandLineInfo::FileOpen;
  refused.m_strFileName = Make("notes.no");
  EXPECT_TRUE(app.ProcessShellCommand(refused));
  // plan.dxf was open just before, so "Untitled" shows that a new document was started after the
  // refusal. OpenDocumentFile alone would have kept the old title.
  EXPECT_EQ(app.GetFrameCaption(), "Untitled - Skemlin");

  events.clear();
  CCommandLineInfo print;
  print.m_nShellCommand = CCommandLineInfo::FilePrintTo;
  print.m_strFileName = dir + "/missing.dxf";
  print.m_strPrinterName = "lp0";
  EXPECT_FALSE(app.ProcessShellCommand(print));
  // Both print runs return FALSE, so only the log tells them apart: a file that cannot be opened
  // must never reach the printer.
  EXPECT_EQ(std::count(events.begin(), events.end(), "print lp0"), 0);
  print.m_strFileName = Make("other.dxf");
  EXPECT_FALSE(app.ProcessShellCommand(print));  // the run ends after printing
  EXPECT_EQ(events.back(), "print lp0");
}

TEST_F(OpenSequence, UnregisterRemovesTheSettingsForGood) {
  ASSERT_EQ(app.OpenDocumentFile(Make("plan.dxf")), OpenResult::Opened);
  app.SaveStdProfileSettings();
  // Makes sure something was stored first; otherwise the empty store at the end would prove
  // nothing.
  ASSERT_FALSE(store.Values().empty());
  CCommandLineInfo info;
  info.m_nShellCommand = CCommandLineInfo::AppUnregister;
  EXPECT_FALSE(app.ProcessShellCommand(info));
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text,
            "System registry entries have been removed and the INI file (if any) was deleted.");
  app.SaveStdProfileSettings();  // at exit: nothing comes back
  EXPECT_TRUE(store.Values().empty());
}

TEST(Document, RuntimeClassAndViews) {
  EXPECT_STREQ(CDocument::classCDocument.m_lpszClassName, "CDocument");
  // The base class entry creates no object, so a null result has to be expected from CreateObject.
  EXPECT_EQ(CDocument::classCDocument.CreateObject(), nullptr);
  CTestView v;
  {
    std::unique_ptr<CDocument> d(CTestDoc::classCTestDoc.CreateObject());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->GetRuntimeClass()->IsDerivedFrom(&CDocument::classCDocument));
    // Adding the same view twice must keep one entry. The inner scope then destroys the document
    // before the view, so the view's cleared pointer can be checked.
    d->AddView(&v);
    d->AddView(&v);
    EXPECT_EQ(d->GetViews().size(), 1u);
    EXPECT_EQ(v.GetDocumentBase(), d.get());
  }
  EXPECT_EQ(v.GetDocumentBase(), nullptr);  // a destroyed document lets go of its views
}

}  // namespace

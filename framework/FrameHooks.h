#pragma once
// What the open and new-document sequences ask of the main window. The Qt shell
// implements it; every hook has a do-nothing default, so the core runs headless.
#include <string>

#include "framework/Types.h"

class CCommandLineInfo;

class CFrameHooks {
 public:
  virtual ~CFrameHooks() = default;
  // The path asked for is already open: bring the main window forward.
  virtual void ActivateFrame() {}
  // Around a load: show the wait cursor, then restore the previous one.
  virtual void BeginWaitCursor() {}
  virtual void EndWaitCursor() {}
  // The frame caption changed (CWinAppCore::GetFrameCaption gives the new one).
  virtual void OnCaptionChanged(const std::string& /*caption*/) {}
  // The recent-file list changed (CWinAppCore::GetRecentFileMenuItems).
  virtual void OnRecentFileListChanged() {}
  // The "p" and "pt" command lines: print the loaded view without a dialog, to the
  // default printer or to the named one (info.m_strPrinterName etc.). FALSE when
  // nothing was printed.
  virtual BOOL PrintFromCommandLine(const CCommandLineInfo& /*info*/) { return FALSE; }
};

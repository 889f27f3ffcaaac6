#pragma once
// What the command line asks for. Each argument is a flag (it starts with '-', or
// with '/' followed by one of the flag words below) or a name: the first name is the
// file to open; after the flag "pt" the next three names are printer, driver and port.
//
// Flags: "p" print, "pt" print to (both case-sensitive); "Unregister" and
// "Unregserver" (any case) remove the settings; "dde" (case-sensitive), "Embedding" and
// "Automation" (any case) are recognised, so they are never taken as a file name, and
// otherwise change nothing: the viewer offers no DDE or automation service. Other
// flags are ignored. An absolute path starts with '/', so '/' marks a flag only when a
// flag word follows it; any other "/..." argument is a name.
#include <string>

#include "framework/Types.h"

class CCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, AppUnregister };

  CCommandLineInfo() = default;
  virtual ~CCommandLineInfo() = default;

  // One argument, its sign already removed when bFlag; bLast for the last argument.
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  // Parses argv[1] .. argv[argc - 1] into this record.
  void ParseCommandLine(int argc, const char* const argv[]);

  ShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;
  std::string m_strPrinterName;
  std::string m_strDriverName;
  std::string m_strPortName;
  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  BOOL m_bDde = FALSE;

  // Whether the argument is a flag, by the rule above.
  static bool IsFlagArgument(const char* arg);

 protected:
  void ParseParamFlag(const char* pszParam);
  void ParseParamNotFlag(const char* pszParam);
  void ParseLast(BOOL bLast);
};

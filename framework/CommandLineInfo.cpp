/*
 * Turns argv into a shell command, a file name and the print-to names. ParseCommandLine strips the
 * sign from each flag and passes every argument through the virtual ParseParam, which picks the
 * flag or the name handler; ParseLast settles the command after the last argument. With no
 * arguments ParseLast does not run and the defaults stand.
 */
#include "framework/CommandLineInfo.h"

#include <strings.h>

#include <cstring>

namespace {
bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
bool IsNoCase(const char* a, const char* b) { return ::strcasecmp(a, b) == 0; }

// Keep in step with ParseParamFlag: a word handled there but absent here works after '-', while
// its '/' form is taken as a name.
bool IsFlagWord(const char* w) {
  return Is(w, "p") || Is(w, "pt") || Is(w, "dde") || IsNoCase(w, "Unregister") ||
         IsNoCase(w, "Unregserver") || IsNoCase(w, "Embedding") || IsNoCase(w, "Automation");
}
}  // namespace

bool CCommandLineInfo::IsFlagArgument(const char* arg) {
  if (arg == nullptr) return false;
  // A lone "-" is a flag too, with an empty word that ParseParamFlag ignores.
  if (arg[0] == '-') return true;
  return arg[0] == '/' && IsFlagWord(arg + 1);
}

void CCommandLineInfo::ParseCommandLine(int argc, const char* const argv[]) {
  for (int i = 1; i < argc; ++i) {
    // A null entry is parsed as an empty name, which leaves the slot it is assigned to still empty
    // for the next name.
    const char* param = argv[i] ? argv[i] : "";
    BOOL bFlag = IsFlagArgument(param) ? TRUE : FALSE;
    if (bFlag) ++param;
    ParseParam(param, bFlag, i == argc - 1 ? TRUE : FALSE);
  }
}

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
  if (bFlag)
    ParseParamFlag(pszParam);
  else
    ParseParamNotFlag(pszParam);
  ParseLast(bLast);
}

// The last command flag wins: "-p -pt" ends as FilePrintTo.
void CCommandLineInfo::ParseParamFlag(const char* pszParam) {
  if (Is(pszParam, "pt")) {
    m_nShellCommand = FilePrintTo;
  } else if (Is(pszParam, "p")) {
    m_nShellCommand = FilePrint;
  } else if (IsNoCase(pszParam, "Unregister") || IsNoCase(pszParam, "Unregserver")) {
    m_nShellCommand = AppUnregister;
  } else if (Is(pszParam, "dde")) {
    m_bDde = TRUE;
  } else if (IsNoCase(pszParam, "Embedding")) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
  } else if (IsNoCase(pszParam, "Automation")) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
  }
}

// Order matters: "-pt a.dxf lp0" makes lp0 the printer, but in "a.dxf lp0 -pt" it is dropped,
// because FilePrintTo is not yet set when it arrives.
void CCommandLineInfo::ParseParamNotFlag(const char* pszParam) {
  if (m_strFileName.empty())
    m_strFileName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty())
    m_strPrinterName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.empty())
    m_strDriverName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.empty())
    m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
  if (!bLast) return;
  // Only the default command becomes FileOpen; a print or unregister flag keeps its command even
  // with a file name.
  if (m_nShellCommand == FileNew && !m_strFileName.empty()) m_nShellCommand = FileOpen;
  m_bShowSplash = (!m_bRunEmbedded && !m_bRunAutomated) ? TRUE : FALSE;
}

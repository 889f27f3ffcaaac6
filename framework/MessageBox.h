#pragma once
// Message boxes. The core never talks to a window system: it hands the text, caption
// and style to the installed service (the Qt shell shows a dialog, tests record it,
// the command-line tool prints it). Without a service the message goes to stderr.
#include <cstdint>
#include <string>

using HWND = void*;
using UINT = std::uint32_t;

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr int IDOK = 1;

class CMessageBoxService {
 public:
  virtual ~CMessageBoxService() = default;
  // Shows the message and waits until it is closed; returns the button pressed.
  // owner is null for a box that belongs to no window.
  virtual int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                             UINT type) = 0;
};

// Installs the service every message box goes through (null: back to stderr). The
// caller keeps ownership; returns the service installed before.
CMessageBoxService* AfxSetMessageBoxService(CMessageBoxService* service);
CMessageBoxService* AfxGetMessageBoxService();

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

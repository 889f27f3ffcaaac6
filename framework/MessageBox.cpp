#include "framework/MessageBox.h"

#include <cstdio>

namespace {
CMessageBoxService* s_service = nullptr;
}  // namespace

CMessageBoxService* AfxSetMessageBoxService(CMessageBoxService* service) {
  CMessageBoxService* previous = s_service;
  s_service = service;
  return previous;
}

CMessageBoxService* AfxGetMessageBoxService() { return s_service; }

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
  const std::string t = text ? text : "";
  const std::string c = caption ? caption : "";
  if (s_service) return s_service->ShowMessageBox(owner, t, c, type);
  // No window system: a message that nobody sees would be a silent failure.
  std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  return IDOK;
}

#pragma once
// The message-box service of the desktop: every message the framework or the document
// shows becomes a modal QMessageBox with the given text, caption and icon.
#include "framework/MessageBox.h"

class CQtMessageBox : public CMessageBoxService {
 public:
  int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                     UINT type) override;
};

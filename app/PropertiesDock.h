#pragma once
// View > Properties: the selected entities with their kind, layer and main values, a
// total length over the selection, and Copy, which puts the text on the clipboard.
#include <QDockWidget>

class QPlainTextEdit;
class QPushButton;

class CPropertiesDock : public QDockWidget {
  Q_OBJECT

 public:
  explicit CPropertiesDock(QWidget* parent = nullptr);

  // Reads the selection of theDrawing again (only while the panel is shown; it reads
  // once more when it is opened).
  void Refresh();
  QString Text() const;
  // Copy: the text to the clipboard.
  void CopyToClipboard() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QPlainTextEdit* m_text = nullptr;
};

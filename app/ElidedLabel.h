#pragma once
// A one-line label for the status bar that never asks for more room than it is given: a
// text longer than its width shows elided at the end, with the whole text in its
// tooltip. Its size hints do not follow the text, so no message widens the window.
#include <QLabel>
#include <QString>

class CElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit CElidedLabel(QWidget* parent = nullptr);

  // The whole text (QLabel::text() is what shows, elided when it is too long).
  void SetFullText(const QString& text);
  QString FullText() const { return m_full; }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Elide();

  QString m_full;
};

#include "app/ElidedLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>

CElidedLabel::CElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void CElidedLabel::SetFullText(const QString& text) {
  if (text == m_full && !text.isEmpty()) return;
  m_full = text;
  Elide();
}

QSize CElidedLabel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

QSize CElidedLabel::sizeHint() const {
  // As wide as a short message; the status bar's stretch gives it the rest.
  return QSize(fontMetrics().averageCharWidth() * 10, QLabel::sizeHint().height());
}

void CElidedLabel::resizeEvent(QResizeEvent* e) {
  QLabel::resizeEvent(e);
  Elide();
}

void CElidedLabel::Elide() {
  const int room = contentsRect().width();
  const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, room > 0 ? room : 0);
  if (text() != shown) QLabel::setText(shown);
  // The tooltip holds the whole text only when some of it is hidden.
  const QString tip = shown == m_full ? QString() : m_full;
  if (toolTip() != tip) setToolTip(tip);
}

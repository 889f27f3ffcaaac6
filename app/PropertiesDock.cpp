/*
 * Shows a text report on the current selection in a dockable panel and copies it to the clipboard.
 * Nothing here watches the drawing: Refresh has to be called after a change, and builds the report
 * anew from theDrawing each time.
 */
#include "app/PropertiesDock.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Resource.h"
#include "drawing/Dxf.h"
#include "view/EntityInfo.h"

CPropertiesDock::CPropertiesDock(QWidget* parent) : QDockWidget(tr("Properties"), parent) {
  setObjectName(QStringLiteral("propertiesDock"));
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  m_text = new QPlainTextEdit(body);
  m_text->setObjectName(QStringLiteral("propertiesText"));
  m_text->setReadOnly(true);
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Room for a line of coordinates without scrolling.
  m_text->setMinimumWidth(
      QFontMetrics(m_text->font()).horizontalAdvance(QString(46, QLatin1Char('0'))));
  layout->addWidget(m_text);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* copy = new QPushButton(tr("&Copy"), body);
  copy->setObjectName(QStringLiteral("copyProperties"));
  copy->setStatusTip(
      QString::fromUtf8(res::Prompt(res::ID_PROPERTIES_COPY).data(),
                        static_cast<qsizetype>(res::Prompt(res::ID_PROPERTIES_COPY).size())));
  row->addWidget(copy);
  layout->addLayout(row);
  setWidget(body);
  connect(copy, &QPushButton::clicked, this, [this] { CopyToClipboard(); });
}

// A closed panel skips the work, as showEvent catches up when it opens.
void CPropertiesDock::Refresh() {
  if (isHidden()) return;
  const CSelectionReport report = DescribeSelection(theDrawing);
  const QString text =
      QString::fromUtf8(report.text.data(), static_cast<qsizetype>(report.text.size()));
  // Setting the text again would reset the scroll position and the user's text selection, so an
  // equal report leaves the editor alone.
  if (m_text->toPlainText() != text) m_text->setPlainText(text);
}

QString CPropertiesDock::Text() const { return m_text->toPlainText(); }

// Takes the whole report, not just the part marked in the editor.
void CPropertiesDock::CopyToClipboard() const {
  if (QClipboard* c = QGuiApplication::clipboard()) c->setText(m_text->toPlainText());
}

// The panel no longer counts as hidden here, so Refresh does not return early.
void CPropertiesDock::showEvent(QShowEvent* e) {
  QDockWidget::showEvent(e);
  Refresh();
}

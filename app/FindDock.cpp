/*
 * Searches the drawing's text and walks through the hits. Search keeps the text and option it ran
 * with and fills m_hits and the list in the same order, so a list row is also an index into
 * m_hits. Step and clicks in the list both end in Choose, the one place that emits hitChosen. The
 * layers come from the caller, so Return and the button only emit searchRequested and leave the
 * search to its receiver.
 */
#include "app/FindDock.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CFindDock::CFindDock(QWidget* parent) : QDockWidget(tr("Find"), parent) {
  setObjectName(QStringLiteral("findDock"));
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  auto* row = new QHBoxLayout;
  m_field = new QLineEdit(body);
  m_field->setObjectName(QStringLiteral("findText"));
  m_field->setPlaceholderText(tr("Text to find"));
  m_field->setClearButtonEnabled(true);
  auto* go = new QPushButton(tr("Find"), body);
  go->setObjectName(QStringLiteral("findButton"));
  row->addWidget(m_field, 1);
  row->addWidget(go);
  column->addLayout(row);
  m_whole = new QCheckBox(tr("Whole text only"), body);
  m_whole->setObjectName(QStringLiteral("findWhole"));
  column->addWidget(m_whole);
  m_list = new QListWidget(body);
  m_list->setObjectName(QStringLiteral("findHits"));
  column->addWidget(m_list, 1);
  m_count = new QLabel(body);
  m_count->setObjectName(QStringLiteral("findCount"));
  column->addWidget(m_count);
  setWidget(body);
  connect(m_field, &QLineEdit::returnPressed, this, &CFindDock::searchRequested);
  connect(go, &QPushButton::clicked, this, &CFindDock::searchRequested);
  connect(m_list, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { Choose(m_list->row(item)); });
  connect(m_list, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Choose(m_list->row(item)); });
}

void CFindDock::Open() {
  show();
  raise();
  m_field->setFocus();
  m_field->selectAll();
}

void CFindDock::Clear() {
  m_hits.clear();
  m_current = -1;
  // The field keeps its text, so this flag is what makes the next Step search again.
  m_searchedOnce = false;
  m_list->clear();
  m_count->clear();
}

void CFindDock::Search(const CLayerVisibility& layers) {
  m_searched = m_field->text();
  m_searchedWhole = m_whole->isChecked();
  m_searchedOnce = true;
  m_hits = FindText(theDrawing, layers, m_searched.toStdString(), m_searchedWhole);
  m_current = -1;
  m_list->clear();
  for (const CFindHit& h : m_hits) {
    // A hit's line breaks become spaces, so it reads as one line in the list.
    QString line = QString::fromStdString(h.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_list->addItem(h.dimension ? tr("%1  (dimension)").arg(line) : line);
  }
  m_count->setText(StatusText());
}

QString CFindDock::StatusText() const {
  if (!m_searchedOnce || m_searched.isEmpty()) return QString();
  if (m_hits.empty()) return tr("\"%1\" is not in any shown text").arg(m_searched);
  if (m_current < 0)
    return tr("%n text(s) hold \"%1\"", "", static_cast<int>(m_hits.size())).arg(m_searched);
  return tr("Found \"%1\": %2 of %3").arg(m_searched).arg(m_current + 1).arg(m_hits.size());
}

bool CFindDock::Step(int step, const CLayerVisibility& layers) {
  if (!m_searchedOnce || m_searched != m_field->text() || m_searchedWhole != m_whole->isChecked())
    Search(layers);
  if (m_hits.empty()) return false;
  const int n = static_cast<int>(m_hits.size());
  // With no current hit, forward starts at the first and back at the last. C++'s % keeps the sign,
  // hence the added n: from 0 of 5 with step -1, (-1 + 5) % 5 gives 4.
  const int next = m_current < 0 ? (step > 0 ? 0 : n - 1) : ((m_current + step) % n + n) % n;
  Choose(next);
  return true;
}

void CFindDock::Choose(int row) {
  if (row < 0 || row >= static_cast<int>(m_hits.size())) return;
  m_current = row;
  // setCurrentRow emits neither itemClicked nor itemActivated, so Choose is not entered again.
  if (m_list->currentRow() != row) m_list->setCurrentRow(row);
  m_count->setText(StatusText());
  emit hitChosen(m_hits[static_cast<std::size_t>(row)]);
}

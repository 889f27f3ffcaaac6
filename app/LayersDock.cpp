/*
 * Shows the drawing's layers as a checkable list and reports visibility edits through one signal
 * that carries no data. SetLayers fills the rows from layer counts and a set of hidden names;
 * after visibilityEdited, a listener can call Hidden to read the check boxes back as such a set.
 * The check boxes are the only record of visibility kept here. m_filling marks changes made by
 * code, so that they don't pass for single edits by the user.
 */
#include "app/LayersDock.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStringDecoder>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "view/Palette.h"

namespace {

// Holds the layer's original bytes, because the displayed text may not convert back to them.
constexpr int kNameRole = Qt::UserRole + 1;

QIcon Swatch(int colorIndex) {
  const COLORREF c = palette::LayerColor(colorIndex);
  QPixmap pm(14, 14);
  pm.fill(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.drawRect(0, 0, 13, 13);
  return QIcon(pm);
}

}  // namespace

CLayersDock::CLayersDock(QWidget* parent) : QDockWidget(tr("Layers"), parent) {
  setObjectName(QStringLiteral("layersDock"));
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  m_list = new QTreeWidget(body);
  m_list->setObjectName(QStringLiteral("layerList"));
  m_list->setColumnCount(2);
  m_list->setHeaderLabels({tr("Layer"), tr("Entities")});
  m_list->setRootIsDecorated(false);
  m_list->setUniformRowHeights(true);
  m_list->header()->setStretchLastSection(false);
  m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  layout->addWidget(m_list);
  auto* buttons = new QHBoxLayout;
  auto* showAll = new QPushButton(tr("Show All"), body);
  showAll->setObjectName(QStringLiteral("showAllLayers"));
  auto* hideAll = new QPushButton(tr("Hide All"), body);
  hideAll->setObjectName(QStringLiteral("hideAllLayers"));
  buttons->addWidget(showAll);
  buttons->addWidget(hideAll);
  layout->addLayout(buttons);
  setWidget(body);

  connect(showAll, &QPushButton::clicked, this, [this] { SetAllVisible(true); });
  connect(hideAll, &QPushButton::clicked, this, [this] { SetAllVisible(false); });
  // itemChanged fires for changes made by code as well as by the user, and for either column; only
  // the check box column matters here.
  connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
    if (!m_filling && column == 0) emit visibilityEdited();
  });
}

QString CLayersDock::DisplayName(const std::string& name) {
  const QByteArray bytes = QByteArray::fromStdString(name);
  // Stateless makes a sequence cut off at the end count as an error too. A lone byte 0xE9, say,
  // fails as UTF-8 and is shown as é.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  return text;
}

void CLayersDock::SetLayers(const std::vector<CLayerCount>& layers,
                            const std::set<std::string, std::less<>>& hidden) {
  // Each row joins the list on construction, so the setters below would otherwise emit
  // visibilityEdited while the list is half filled.
  m_filling = true;
  m_list->clear();
  for (const CLayerCount& l : layers) {
    auto* item = new QTreeWidgetItem(m_list);
    item->setText(0, DisplayName(l.name));
    item->setData(0, kNameRole, QByteArray::fromStdString(l.name));
    item->setIcon(0, Swatch(l.colorIndex));
    item->setText(1, QString::number(l.count));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, hidden.count(l.name) ? Qt::Unchecked : Qt::Checked);
  }
  m_filling = false;
}

std::set<std::string, std::less<>> CLayersDock::Hidden() const {
  std::set<std::string, std::less<>> hidden;
  for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = m_list->topLevelItem(i);
    if (item->checkState(0) != Qt::Checked)
      hidden.insert(item->data(0, kNameRole).toByteArray().toStdString());
  }
  return hidden;
}

void CLayersDock::SetAllVisible(bool visible) {
  // The flag holds back a signal for each changed row; the single emit below comes once all boxes
  // are set.
  m_filling = true;
  for (int i = 0; i < m_list->topLevelItemCount(); ++i)
    m_list->topLevelItem(i)->setCheckState(0, visible ? Qt::Checked : Qt::Unchecked);
  m_filling = false;
  emit visibilityEdited();
}

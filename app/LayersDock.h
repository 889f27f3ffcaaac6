#pragma once
// View > Layers: every layer of the drawing with its colour swatch, its entity count and
// a check box that shows or hides it, plus Show All and Hide All.
#include <QDockWidget>
#include <set>
#include <string>
#include <vector>

#include "view/EntityInfo.h"

class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

class CLayersDock : public QDockWidget {
  Q_OBJECT

 public:
  explicit CLayersDock(QWidget* parent = nullptr);

  // The layers of the loaded drawing, each checked unless hidden names it.
  void SetLayers(const std::vector<CLayerCount>& layers,
                 const std::set<std::string, std::less<>>& hidden);
  // The names the user has unchecked.
  std::set<std::string, std::less<>> Hidden() const;
  void SetAllVisible(bool visible);

  QTreeWidget* List() const { return m_list; }
  // A layer's name as the list shows it: UTF-8 where the bytes are UTF-8, otherwise
  // each byte as its Latin-1 character.
  static QString DisplayName(const std::string& name);

 signals:
  // The user changed which layers show.
  void visibilityEdited();

 private:
  QTreeWidget* m_list = nullptr;
  bool m_filling = false;
};

#pragma once
// Edit > Find: a panel with the text to find, whether it must be the whole text, and the
// list of hits. Choosing a hit (or F3 / Shift+F3 for the next and the previous) selects
// it alone and zooms to it.
#include <QDockWidget>
#include <vector>

#include "view/find/FindText.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

class CFindDock : public QDockWidget {
  Q_OBJECT

 public:
  explicit CFindDock(QWidget* parent = nullptr);

  // Opens the panel with the text field in the keyboard.
  void Open();
  // Searches theDrawing for the field's text; the list shows the hits.
  void Search(const CLayerVisibility& layers);
  // The hit after (step 1) or before (-1) the current one, wrapping; searches first when
  // the field changed since. False when there is no hit.
  bool Step(int step, const CLayerVisibility& layers);
  // Forgets the hits (a new drawing).
  void Clear();

  const std::vector<CFindHit>& Hits() const { return m_hits; }
  int Current() const { return m_current; }
  QLineEdit* Field() const { return m_field; }
  QCheckBox* WholeBox() const { return m_whole; }
  QListWidget* List() const { return m_list; }
  QString StatusText() const;

 signals:
  // A hit was chosen: the view selects it and zooms to it.
  void hitChosen(const CFindHit& hit);
  // The field asks for a search (Return, the button).
  void searchRequested();

 private:
  void Choose(int row);

  QLineEdit* m_field = nullptr;
  QCheckBox* m_whole = nullptr;
  QListWidget* m_list = nullptr;
  QLabel* m_count = nullptr;
  std::vector<CFindHit> m_hits;
  int m_current = -1;
  QString m_searched;  // the text and option the hits are for
  bool m_searchedWhole = false;
  bool m_searchedOnce = false;
};

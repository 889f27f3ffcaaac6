#pragma once
// What the viewer remembers about its views across sessions, beside the recent-file
// list in the same settings file: the markers' choice, the page setup's colours and
// markers, and per drawing file the layers the user has hidden.
#include <QString>
#include <set>
#include <string>

#include "framework/paper/PaperColours.h"
#include "view/PaintOptions.h"

class CViewSettings {
 public:
  CViewSettings(QString organisation, QString application)
      : m_organisation(std::move(organisation)), m_application(std::move(application)) {}

  // Always on a first start, or when the stored value is not one of the three.
  MarkerMode Markers() const;
  void SetMarkers(MarkerMode mode);

  // The page setup's colours (paper on a first start or for a value not one of the
  // three) and whether markers and axes print (no unless chosen).
  PaperColours PrintColours() const;
  void SetPrintColours(PaperColours colours);
  bool PrintMarkers() const;
  void SetPrintMarkers(bool on);

  // Whether a panel ("Layers", "Properties") was open when the program last ran.
  bool PanelShown(const QString& panel) const;
  void SetPanelShown(const QString& panel, bool shown);

  // The layers hidden in the drawing at path (the document's full path); none for a file
  // never seen.
  std::set<std::string> HiddenLayers(const std::string& path) const;
  // Stores them; an empty set forgets the file.
  void SetHiddenLayers(const std::string& path, const std::set<std::string, std::less<>>& hidden);

 private:
  QString m_organisation;
  QString m_application;
};

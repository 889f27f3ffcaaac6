#pragma once
// The viewer's tools beyond the classic window, joined to the frame, the view widget
// and the document: the pointer position pane, the Layers and Properties panels, the
// measure tool, the markers' choice, reloading a file that changed, and the print
// layouts. The application hands it every command first.
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

#include "app/PointerPane.h"
#include "app/Resource.h"
#include "app/ViewPrinter.h"
#include "app/ViewSettings.h"
#include "framework/Types.h"

class CFileWatcher;
class CFindDock;
class CKorvaneDoc;
class CKorvaneView;
class CLayersDock;
class CLoadFeedback;
class CMainFrame;
class CPropertiesDock;
class CViewWidget;
class CWinAppCore;
class QPrinter;

class CShellTools : public QObject {
  Q_OBJECT

 public:
  CShellTools(CMainFrame* frame, CViewWidget* widget, CKorvaneView* view, CWinAppCore* app,
              CViewSettings settings);
  ~CShellTools() override;

  // True when the command is one of the tools' (it has then been carried out).
  bool OnCommand(res::Id command);
  // The caption changed: a new drawing may have been loaded, or the document renewed.
  void OnDocumentChanged();
  // Reads the document's file again. byHand: F5 or File > Reload (a document without a
  // file then says so).
  void Reload(bool byHand);

  // File > Export View...: the save dialog (PNG, SVG or PDF by the chosen name or
  // filter), then the current view written at the window's size.
  void ExportViewWithDialog();
  // Writes the current view to path; false with the reason shown when it fails.
  bool ExportViewTo(const QString& path);

  // The pointer pane's text for a client pixel: the position in drawing units with the
  // file's unit, to as many decimals as one pixel resolves.
  static QString PositionText(CPoint p, std::int32_t clientHeight);

  CLayersDock* LayersDock() const { return m_layers; }
  CPropertiesDock* PropertiesDock() const { return m_properties; }
  CFindDock* FindDock() const { return m_find; }
  CFileWatcher* Watcher() const { return m_watcher.get(); }
  CLoadFeedback* Feedback() const { return m_feedback.get(); }
  const CPrintOptions& PrintOptions() const { return m_printOptions; }
  void SetPrintOptions(const CPrintOptions& o) { m_printOptions = o; }
  // The printer whose paper and margins the page setup chose (made when first needed).
  QPrinter* Printer();

  // What the drawing's load has to tell, for the status bar: why a file gave no drawing,
  // the bounds its load ran into, and references not all drawn; empty when nothing.
  static QString LoadNote(const std::string& path);

 private:
  CKorvaneDoc* Document() const;
  void DrawingLoaded();
  // Shows text (empty: "Ready", so no message of an earlier load stays).
  void ShowLoadMessage(const QString& text);
  void LayerVisibilityEdited();
  void SetMarkerMode(res::Id command);

  CMainFrame* m_frame;
  CViewWidget* m_widget;
  CKorvaneView* m_view;
  CWinAppCore* m_app;
  CViewSettings m_settings;
  CLayersDock* m_layers = nullptr;          // owned by the frame
  CPropertiesDock* m_properties = nullptr;  // owned by the frame
  CFindDock* m_find = nullptr;              // owned by the frame
  void FindStep(int step);
  // Ctrl+C: the measurement shown, else the pointer's coordinates.
  void CopyFromView();
  CPointerPane m_pointer;
  std::unique_ptr<CFileWatcher> m_watcher;
  std::unique_ptr<CLoadFeedback> m_feedback;
  std::unique_ptr<QPrinter> m_printer;
  CPrintOptions m_printOptions;
  std::uint64_t m_seenLoads = 0;
  const void* m_seenDocument = nullptr;
};

/*
 * Ties the frame's commands, docks and drawing widget to one view and its document. The
 * constructor restores the saved settings and connects the signals; afterwards control comes in
 * through OnCommand, OnDocumentChanged and Reload, the last called by the user or by the file
 * watcher. All of them work on the global theDrawing and on the layer visibility kept in the view.
 * A path that replaces the drawing must also refresh the layer and property panels and clear the
 * search hits, which belong to the drawing read before. The last document and load count seen tell
 * a new load from a change of caption.
 */
#include "app/ShellTools.h"

#include <QAction>
#include <QClipboard>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QTimer>
#include <utility>

#include "app/FileWatcher.h"
#include "app/FindDock.h"
#include "app/LayersDock.h"
#include "app/LoadFeedback.h"
#include "app/MainFrm.h"
#include "app/PageSetupDlg.h"
#include "app/PropertiesDock.h"
#include "app/ViewWidget.h"
#include "drawing/DrawingUnits.h"
#include "drawing/KorvaneDoc.h"
#include "drawing/LoadReport.h"
#include "framework/File.h"
#include "framework/MessageBox.h"
#include "framework/WinAppCore.h"
#include "view/EntityInfo.h"
#include "view/Export.h"
#include "view/KorvaneView.h"
#include "view/Measure.h"
#include "view/blocks/ReferencePlan.h"
#include "view/style/LayerStates.h"

namespace {

// Paths are kept as bytes in the file system's encoding, so they are decoded with decodeName;
// QFile::encodeName is the way back in the export code.
QString PathText(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }

// The inverse of the mapping in SetMarkerMode; a value outside the enum falls back to all markers.
res::Id MarkerCommand(MarkerMode m) {
  switch (m) {
    case MarkerMode::Selected:
      return res::ID_VIEW_MARKERS_SELECTED;
    case MarkerMode::None:
      return res::ID_VIEW_MARKERS_NONE;
    case MarkerMode::All:
    default:
      return res::ID_VIEW_MARKERS_ALL;
  }
}

}  // namespace

CShellTools::CShellTools(CMainFrame* frame, CViewWidget* widget, CKorvaneView* view,
                         CWinAppCore* app, CViewSettings settings)
    : m_frame(frame),
      m_widget(widget),
      m_view(view),
      m_app(app),
      m_settings(std::move(settings)),
      m_watcher(std::make_unique<CFileWatcher>()),
      m_feedback(std::make_unique<CLoadFeedback>(frame)) {
  m_layers = new CLayersDock(frame);
  frame->AddDock(m_layers, res::ID_VIEW_LAYERS);
  m_properties = new CPropertiesDock(frame);
  frame->AddDock(m_properties, res::ID_VIEW_PROPERTIES);
  m_find = new CFindDock(frame);
  frame->AddDock(m_find, 0);
  // A search runs against the layers as shown at that moment and then steps forward once, so the
  // user need not ask for the first hit separately.
  connect(m_find, &CFindDock::searchRequested, this, [this] {
    m_find->Search(m_view->LayerVisibility());
    FindStep(1);
  });
  connect(m_find, &CFindDock::hitChosen, this, [this](const CFindHit& hit) {
    // The hit becomes the selection, shown with room around it.
    m_view->ClearSelection();
    SelectHit(theDrawing, hit);
    // A successful zoom changes the view; when there is nothing to zoom to, the new selection
    // still has to be drawn, hence the direct render.
    if (!m_widget->ZoomToSelection(0.3)) m_view->RenderImmediately();
    m_properties->Refresh();
    m_frame->SetMessageText(m_find->StatusText());
  });
  // The panels open as they were when the program last ran; both start closed.
  const std::pair<res::Id, QString> panels[] = {
      {res::ID_VIEW_LAYERS, QStringLiteral("Layers")},
      {res::ID_VIEW_PROPERTIES, QStringLiteral("Properties")}};
  for (const auto& panel : panels) {
    const QString name = panel.second;
    QAction* toggle = frame->Action(panel.first);
    if (toggle == nullptr) continue;
    // Checked before the toggled signal is connected, so restoring a panel does not write the same
    // setting back.
    if (m_settings.PanelShown(name)) toggle->setChecked(true);
    connect(toggle, &QAction::toggled, this,
            [this, name](bool on) { m_settings.SetPanelShown(name, on); });
  }

  // The markers as last chosen (Always on a first start).
  m_printOptions.colours = m_settings.PrintColours();
  m_printOptions.markersAndAxes = m_settings.PrintMarkers();
  const MarkerMode mode = m_settings.Markers();
  m_view->SetMarkerMode(mode);
  if (QAction* a = frame->Action(MarkerCommand(mode))) a->setChecked(true);
  // The style and the lineweights as last chosen.
  const PaintStyle style = m_settings.Style();
  m_view->SetPaintStyle(style);
  if (QAction* a = frame->Action(style == PaintStyle::Drawn ? res::ID_VIEW_STYLE_DRAWN
                                                            : res::ID_VIEW_STYLE_WORKSHOP))
    a->setChecked(true);
  m_view->SetLineweights(m_settings.Lineweights());
  // The check mark is read back from the view rather than from the settings, so it shows the state
  // the view really holds.
  if (QAction* a = frame->Action(res::ID_VIEW_LINEWEIGHTS)) a->setChecked(m_view->GetLineweights());

  connect(m_layers, &CLayersDock::visibilityEdited, this, [this] { LayerVisibilityEdited(); });
  // The pane needs the widget's height along with the point, because the mapping to drawing
  // coordinates depends on it. The height is read at each event, so a resize needs no extra step.
  connect(widget, &CViewWidget::pointerMoved, this, [this](CPoint p) {
    m_pointer.Moved(p, m_widget->height());
    m_frame->SetPositionText(m_pointer.Text(p, m_widget->height()));
  });
  connect(widget, &CViewWidget::pointerLeft, this, [this] {
    m_pointer.Left();
    m_frame->SetPositionText(QString());
  });
  // The click is stored before the text is made, so with relative coordinates on the pane starts
  // again from zero offsets at once.
  connect(widget, &CViewWidget::leftPressed, this, [this](CPoint p) {
    m_pointer.Clicked(p, m_widget->height());
    m_frame->SetPositionText(m_pointer.Text(p, m_widget->height()));
  });
  connect(widget, &CViewWidget::selectionInputHandled, this, [this] { m_properties->Refresh(); });
  connect(widget, &CViewWidget::measureTextChanged, this,
          [this](const QString& text) { m_frame->SetMessageText(text); });
  // Kinds 0, 1 and 2 match the radius, angle and area commands, whose ids are consecutive. Kind 1
  // leaves only Measure Angle checked; -1 matches none and clears all three.
  connect(widget, &CViewWidget::shapeMeasureChanged, this, [this](int kind) {
    for (int k = 0; k < 3; ++k)
      if (QAction* a = m_frame->Action(res::ID_TOOLS_MEASURE_RADIUS + static_cast<res::Id>(k)))
        a->setChecked(k == kind);
  });
  connect(widget, &CViewWidget::measureActiveChanged, this, [this](bool on) {
    if (QAction* a = m_frame->Action(res::ID_TOOLS_MEASURE)) a->setChecked(on);
  });
  // A reload started by the watcher passes false, so it says nothing when the document has no
  // file.
  connect(m_watcher.get(), &CFileWatcher::settled, this, [this] { Reload(false); });

  // Navigation: the entries' keys belong to the drawing (their context is the widget).
  for (res::Id id : {res::ID_VIEW_ZOOM_IN, res::ID_VIEW_ZOOM_OUT, res::ID_VIEW_ZOOM_WINDOW,
                     res::ID_VIEW_ZOOM_FIT, res::ID_VIEW_ZOOM_PREVIOUS, res::ID_VIEW_ZOOM_NEXT,
                     res::ID_VIEW_ZOOM_SELECTION})
    if (QAction* a = frame->Action(id)) widget->addAction(a);
  connect(widget, &CViewWidget::historyChanged, this, [this] {
    if (QAction* a = m_frame->Action(res::ID_VIEW_ZOOM_PREVIOUS))
      a->setEnabled(m_widget->History().HasPrevious());
    if (QAction* a = m_frame->Action(res::ID_VIEW_ZOOM_NEXT))
      a->setEnabled(m_widget->History().HasNext());
  });
  // The widget can leave zoom-window mode without the menu being used, so the entry's check mark
  // is taken from the widget again with each prompt.
  connect(widget, &CViewWidget::navigationPrompt, this, [this](const QString& text) {
    m_frame->SetMessageText(text);
    if (QAction* a = m_frame->Action(res::ID_VIEW_ZOOM_WINDOW))
      a->setChecked(m_widget->IsZoomWindowArmed());
  });
}

// Defaulted here rather than in the class because destroying the unique_ptr members needs the
// complete types that this file includes.
CShellTools::~CShellTools() = default;

// Gives null when there is no application object, no document, or a document of another class, so
// callers test the result before using it.
CKorvaneDoc* CShellTools::Document() const {
  return m_app ? dynamic_cast<CKorvaneDoc*>(m_app->GetDocument()) : nullptr;
}

// Created on first use and then kept, so print, preview and page setup share one printer and the
// paper chosen in one is used by the others. The default margins are set only at creation; setting
// them on each call would undo the user's choice.
QPrinter* CShellTools::Printer() {
  if (!m_printer) {
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    SetDefaultPaperMargins(m_printer.get());
  }
  return m_printer.get();
}

// Uses a fresh pane with no click and relative mode off, so the text is the plain position
// whatever m_pointer holds.
QString CShellTools::PositionText(CPoint p, std::int32_t clientHeight) {
  return CPointerPane().Text(p, clientHeight);
}

// A finished measurement goes before the pointer position. Only when both are empty does the
// clipboard keep what it had.
void CShellTools::CopyFromView() {
  const QString measured = m_widget->MeasureResult();
  const QString text = !measured.isEmpty() ? measured : m_pointer.CopyText();
  if (text.isEmpty()) {
    m_frame->ShowTransientMessage(
        tr("Nothing to copy: measure, or rest the pointer on the drawing"));
    return;
  }
  QGuiApplication::clipboard()->setText(text);
  m_frame->ShowTransientMessage(tr("Copied %1").arg(text));
}

// Returns true for a command handled here, even if it had nothing to do, and false for one that is
// left to the caller. For the toggles the action's check mark is read as the state wanted; where
// the frame has no such action, the current state is inverted instead.
bool CShellTools::OnCommand(res::Id command) {
  switch (command) {
    case res::ID_VIEW_MARKERS_ALL:
    case res::ID_VIEW_MARKERS_SELECTED:
    case res::ID_VIEW_MARKERS_NONE:
      SetMarkerMode(command);
      return true;
    case res::ID_VIEW_STYLE_WORKSHOP:
    case res::ID_VIEW_STYLE_DRAWN: {
      const PaintStyle style =
          command == res::ID_VIEW_STYLE_DRAWN ? PaintStyle::Drawn : PaintStyle::Workshop;
      if (QAction* a = m_frame->Action(command)) a->setChecked(true);
      m_view->SetPaintStyle(style);
      m_settings.SetStyle(style);
      m_view->RenderImmediately();
      return true;
    }
    case res::ID_VIEW_LINEWEIGHTS: {
      QAction* a = m_frame->Action(res::ID_VIEW_LINEWEIGHTS);
      const bool on = a ? a->isChecked() : !m_view->GetLineweights();
      m_view->SetLineweights(on);
      m_settings.SetLineweights(on);
      m_view->RenderImmediately();
      return true;
    }
    case res::ID_TOOLS_MEASURE: {
      QAction* a = m_frame->Action(res::ID_TOOLS_MEASURE);
      m_widget->SetMeasureActive(a ? a->isChecked() : !m_widget->IsMeasureActive());
      m_widget->setFocus();
      return true;
    }
    case res::ID_FILE_RELOAD:
      Reload(true);
      return true;
    case res::ID_EDIT_COPY:
      CopyFromView();
      return true;
    case res::ID_TOOLS_MEASURE_RADIUS:
    case res::ID_TOOLS_MEASURE_ANGLE:
    case res::ID_TOOLS_MEASURE_AREA: {
      // The distance from the first id is the kind: Measure Area, 32795, minus 32793 gives 2.
      const int kind = static_cast<int>(command - res::ID_TOOLS_MEASURE_RADIUS);
      QAction* a = m_frame->Action(command);
      // An action that is now unchecked means the tool was switched off, passed on as -1. A
      // missing action counts as switching on.
      m_widget->SetShapeMeasure(a && !a->isChecked() ? -1 : kind);
      m_widget->setFocus();
      return true;
    }
    case res::ID_TOOLS_SNAP_FIRST:
    case res::ID_TOOLS_SNAP_FIRST + 1:
    case res::ID_TOOLS_SNAP_FIRST + 2:
    case res::ID_TOOLS_SNAP_FIRST + 3:
    case res::ID_TOOLS_SNAP_FIRST + 4:
    case res::ID_TOOLS_SNAP_FIRST + 5:
    case res::ID_TOOLS_SNAP_FIRST + 6: {
      // The mask is built anew from all seven entries, whichever of them was clicked, with entry i
      // setting bit i. End Point and Centre checked give 1 | 4 = 5; with none checked the mask is
      // 0.
      std::uint32_t enabled = 0;
      for (int i = 0; i < res::kSnapCount; ++i) {
        const QAction* a = m_frame->Action(res::ID_TOOLS_SNAP_FIRST + static_cast<res::Id>(i));
        if (a && a->isChecked()) enabled |= 1u << i;
      }
      m_widget->SetSnaps(enabled);
      return true;
    }
    case res::ID_TOOLS_RELATIVE:
      if (QAction* a = m_frame->Action(res::ID_TOOLS_RELATIVE))
        m_pointer.SetRelative(a->isChecked());
      return true;
    case res::ID_EDIT_FIND:
      m_find->Open();
      return true;
    case res::ID_EDIT_FIND_NEXT:
      FindStep(1);
      return true;
    case res::ID_EDIT_FIND_PREVIOUS:
      FindStep(-1);
      return true;
    case res::ID_VIEW_ZOOM_IN:
      m_widget->Navigate(NavigationKey::ZoomIn);
      return true;
    case res::ID_VIEW_ZOOM_OUT:
      m_widget->Navigate(NavigationKey::ZoomOut);
      return true;
    case res::ID_VIEW_ZOOM_FIT:
      m_widget->Navigate(NavigationKey::Fit);
      return true;
    case res::ID_VIEW_ZOOM_WINDOW: {
      QAction* a = m_frame->Action(res::ID_VIEW_ZOOM_WINDOW);
      m_widget->SetZoomWindowArmed(a ? a->isChecked() : !m_widget->IsZoomWindowArmed());
      m_widget->setFocus();
      return true;
    }
    case res::ID_VIEW_ZOOM_PREVIOUS:
      if (!m_widget->ZoomPrevious()) m_frame->ShowTransientMessage(tr("No earlier view"));
      return true;
    case res::ID_VIEW_ZOOM_NEXT:
      if (!m_widget->ZoomNext()) m_frame->ShowTransientMessage(tr("No later view"));
      return true;
    case res::ID_VIEW_ZOOM_SELECTION:
      if (!m_widget->ZoomToSelection())
        m_frame->ShowTransientMessage(tr("Zoom to Selection: nothing shown is selected"));
      return true;
    case res::ID_FILE_EXPORT_VIEW:
      ExportViewWithDialog();
      return true;
    case res::ID_FILE_PRINT:
      // The printer helper is a temporary built for this one command, so it works with the options
      // as last accepted in Page Setup.
      CViewPrinter(m_view, m_printOptions).PrintWithDialog(m_frame, Printer());
      return true;
    case res::ID_FILE_PRINT_PREVIEW:
      CViewPrinter(m_view, m_printOptions).Preview(m_frame, Printer());
      return true;
    case res::ID_FILE_PAGE_SETUP: {
      CPageSetupDlg dialog(m_printOptions, Printer(), MillimetresPerUnit(theDrawing.insUnits) > 0.0,
                           m_frame);
      if (dialog.exec() == QDialog::Accepted) {
        // All options hold for the rest of this run, but only the colours and the markers are
        // saved; layout and ratio are not restored by the constructor. Cancel leaves both the
        // options and the settings as they were.
        m_printOptions = dialog.Options();
        m_settings.SetPrintColours(m_printOptions.colours);
        m_settings.SetPrintMarkers(m_printOptions.markersAndAxes);
      }
      return true;
    }
    default:
      return false;
  }
}

void CShellTools::FindStep(int step) {
  // Nothing to find yet: the panel asks for the text.
  if (m_find->Field()->text().isEmpty()) {
    m_find->Open();
    return;
  }
  // Step reports failure by returning false, and the panel's status text then supplies the reason.
  // The view's current layer visibility is passed each time, since it may have changed after the
  // search.
  if (!m_find->Step(step, m_view->LayerVisibility()))
    m_frame->ShowTransientMessage(m_find->StatusText());
}

// The entry is checked here as well, so the menu agrees with the view when the command did not
// come from that entry. Any other command id would select all markers.
void CShellTools::SetMarkerMode(res::Id command) {
  const MarkerMode mode = command == res::ID_VIEW_MARKERS_SELECTED ? MarkerMode::Selected
                          : command == res::ID_VIEW_MARKERS_NONE   ? MarkerMode::None
                                                                   : MarkerMode::All;
  if (QAction* a = m_frame->Action(command)) a->setChecked(true);
  m_view->SetMarkerMode(mode);
  m_settings.SetMarkers(mode);
  m_view->RenderImmediately();
}

void CShellTools::OnDocumentChanged() {
  CKorvaneDoc* doc = Document();
  if (doc == nullptr) return;
  // The same document with the same load count means nothing was read, so the layers, panels and
  // search hits are left alone.
  if (doc == m_seenDocument && doc->LoadCount() == m_seenLoads) {
    // The same drawing under a new caption: a new document keeps the drawing on screen
    // but no longer names its file, so there is nothing to watch.
    if (doc->GetPathName().empty()) m_watcher->Watch(QString());
    return;
  }
  // Recorded before DrawingLoaded runs, so a nested call for the same load takes the early return
  // above.
  m_seenDocument = doc;
  m_seenLoads = doc->LoadCount();
  DrawingLoaded();
}

// Makes one message of what a load found. A reason for having no drawing at all replaces
// everything else; otherwise the notes are joined with "; " and the first letter is raised, so "a"
// and "b" become "A; b". The result is empty when there is nothing to report, and that return also
// keeps text[0] from being read on an empty string.
QString CShellTools::LoadNote(const std::string& path) {
  const QString name = PathText(CFile::FileNameOf(path));
  if (const std::string why = DxfNoDrawingText(theDrawing, path, name.toStdString()); !why.empty())
    return QString::fromStdString(why);
  QStringList parts;
  for (const std::string& note : DxfLoadNotes(theDrawing.LoadInfo()))
    parts.append(QString::fromStdString(note));
  if (const std::string cut = view_detail::ReferencePlanNote(theDrawing); !cut.empty())
    parts.append(tr("not all of the drawing is shown: %1").arg(QString::fromStdString(cut)));
  if (parts.isEmpty()) return QString();
  QString text = parts.join(QStringLiteral("; "));
  text[0] = text[0].toUpper();
  return text;
}

// Empty text clears the message line; anything else is shown for 20 seconds.
void CShellTools::ShowLoadMessage(const QString& text) {
  if (text.isEmpty())
    m_frame->SetMessageText(QString());
  else
    m_frame->ShowTransientMessage(text, 20000);
}

void CShellTools::DrawingLoaded() {
  CKorvaneDoc* doc = Document();
  const std::string path = doc ? doc->GetPathName() : std::string();
  // Every load says what it found, and a new document clears the last load's message.
  ShowLoadMessage(path.empty() ? QString() : LoadNote(path));
  // A fresh file shows its layers as the file leaves them (off and frozen ones hidden); a
  // file seen before also hides what the user hid.
  CLayerVisibility& layers = m_view->LayerVisibility();
  // The visibility object outlives the drawing, so it is reset first; otherwise layers hidden in
  // the last file would carry over. The order matters: the file's own states come next, then the
  // layers the user hid, and only then is the panel filled from the result.
  layers.ShowAll();
  style::ApplyFileLayerStates(theDrawing, layers);
  for (const std::string& name : m_settings.HiddenLayers(path))
    style::HideLayer(theDrawing, layers, name);
  m_layers->SetLayers(LayerCounts(theDrawing), layers.NotShown());
  m_properties->Refresh();
  m_find->Clear();
  // The stored click is a point of the previous drawing, and relative coordinates must not count
  // from it.
  m_pointer.Forget();
  m_watcher->Watch(PathText(path));
}

// Rebuilds the visibility from the panel alone. The file's layer states are not applied again, so
// a layer that the file turns off can be shown by the user.
void CShellTools::LayerVisibilityEdited() {
  CLayerVisibility& layers = m_view->LayerVisibility();
  layers.ShowAll();
  const auto hidden = m_layers->Hidden();
  for (const std::string& name : hidden) style::HideLayer(theDrawing, layers, name);
  // Flags on entities that are now hidden are cleared before the repaint and the refresh of the
  // properties, so both work from the reduced state.
  ClearFlagsOnHiddenLayers(theDrawing, layers);
  if (CKorvaneDoc* doc = Document()) m_settings.SetHiddenLayers(doc->GetPathName(), hidden);
  m_view->RenderImmediately();
  m_properties->Refresh();
}

void CShellTools::Reload(bool byHand) {
  // A change that settles while another load runs (its progress lets timers fire) waits
  // for that load to end: two reads must never run inside each other.
  if (m_feedback->IsLoading()) {
    // Tries again every 200 ms while a load is running and keeps byHand, so a request by the user
    // still gets its messages. With this object as context, a pending retry is dropped when the
    // object is destroyed.
    QTimer::singleShot(200, this, [this, byHand] { Reload(byHand); });
    return;
  }
  CKorvaneDoc* doc = Document();
  if (doc == nullptr || doc->GetPathName().empty()) {
    if (byHand) m_frame->ShowTransientMessage(tr("Nothing to reload: the drawing has no file"));
    return;
  }
  const QString name = PathText(CFile::FileNameOf(doc->GetPathName()));
  // What the window shows now, in drawing units.
  CRect rc;
  m_view->GetClientRect(&rc);
  const std::int32_t h = static_cast<std::int32_t>(rc.Height());
  const CViewMapping map = CurrentMapping(h);
  // Client y grows downwards and drawing y upwards, so the low corner is the bottom left and the
  // high corner the top right: in an 800 by 600 view the pixels are (0, 600) and (800, 0).
  const CDrawingPoint lo = ClientToDrawing(map, CPoint(0, h));
  const CDrawingPoint hi = ClientToDrawing(map, CPoint(static_cast<std::int32_t>(rc.Width()), 0));
  const CDrawingBox shown{lo.x, lo.y, hi.x, hi.y};
  // Read now, because the reload below replaces the contents of theDrawing.
  const bool wasFitted = theDrawing.fitted == 1;

  std::string reason;
  // Begin and End enclose the read itself, and End comes before the early returns, so a failed or
  // cancelled reload does not leave the feedback running.
  m_feedback->Begin();
  const bool reloaded = doc->Reload(&reason);
  m_feedback->End();
  if (!reloaded && doc->WasCancelled()) return;  // the feedback has said so
  if (!reloaded) {
    m_frame->ShowTransientMessage(
        tr("Reload of %1 failed: %2. The drawing on screen is the one read before.")
            .arg(name, QString::fromStdString(reason)),
        12000);
    return;
  }
  // Brings the load count up to date so that OnDocumentChanged does not take this reload for a new
  // file; that would reset the layers to the file's and the saved states and forget the last
  // click.
  m_seenLoads = doc->LoadCount();
  m_watcher->TakeCurrentState();
  // The view stays where it was while the new drawing still shows in it.
  CDrawingBox now;
  // The order of the tests matters: DrawingBounds fills now, which Overlaps then reads. Bounds are
  // taken over the visible layers, so a drawing that has moved wholly out of the old window, or
  // shows nothing, is not kept.
  const bool keep = wasFitted && DrawingBounds(theDrawing, m_view->LayerVisibility(), &now) &&
                    Overlaps(now, shown);
  // With 0 the drawing is fitted to the window again, as the message below tells the user; with 1
  // the old scale and position stay.
  theDrawing.fitted = keep ? 1 : 0;
  // The view's visibility is carried over unchanged, so layers hidden before the reload stay
  // hidden.
  m_layers->SetLayers(LayerCounts(theDrawing), m_view->LayerVisibility().NotShown());
  m_find->Clear();  // the hits named the records read before
  m_view->RenderImmediately();
  m_properties->Refresh();
  const QString done =
      keep ? tr("Reloaded %1").arg(name) : tr("Reloaded %1 and fitted it to the window").arg(name);
  const QString note = LoadNote(doc->GetPathName());
  if (note.isEmpty())
    m_frame->ShowTransientMessage(done);
  else
    m_frame->ShowTransientMessage(done + QStringLiteral(". ") + note, 20000);
}

void CShellTools::ExportViewWithDialog() {
  QFileDialog dialog(m_frame, tr("Export View"));
  dialog.setObjectName(QStringLiteral("exportDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = {tr("PNG image (*.png)"), tr("SVG drawing (*.svg)"),
                               tr("PDF document (*.pdf)")};
  dialog.setNameFilters(filters);
  CKorvaneDoc* doc = Document();
  // Suggests the drawing's name with only its last ending replaced: "plan.v2.dxf" becomes
  // "plan.v2.png". A document without a file gets no suggestion.
  if (doc && !doc->GetPathName().empty())
    dialog.selectFile(QFileInfo(PathText(doc->GetPathName())).completeBaseName() +
                      QStringLiteral(".png"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QString path = dialog.selectedFiles().first();
  // A name without one of the three endings takes the chosen filter's.
  ExportFormat format;
  if (!ExportFormatFromName(QFile::encodeName(path).toStdString(), &format)) {
    // An ending already in the name wins over the filter, so "plan.pdf" stays a PDF under the PNG
    // filter, while "plan" under the SVG filter becomes "plan.svg". A filter not found in the list
    // gives -1 and ends up as PNG.
    const int i = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    path += i == 1   ? QStringLiteral(".svg")
            : i == 2 ? QStringLiteral(".pdf")
                     : QStringLiteral(".png");
  }
  ExportViewTo(path);
}

// Checks the ending itself, since the path need not come from the dialog. The picture takes the
// widget's current width and height. Either kind of failure fills error, ends in one message box
// and returns false; success gives a passing message with the file name alone.
bool CShellTools::ExportViewTo(const QString& path) {
  const std::string bytes = QFile::encodeName(path).toStdString();
  ExportFormat format;
  std::string error;
  bool ok = ExportFormatFromName(bytes, &format);
  if (!ok) {
    error = "the name does not end in .png, .svg or .pdf";
  } else {
    ok = ExportView(*m_view, m_widget->width(), m_widget->height(), bytes, format, &error);
  }
  if (!ok) {
    const std::string text = "Cannot export the view to \"" + bytes + "\": " + error + ".";
    MessageBoxA(nullptr, text.c_str(), "Skemlin", MB_ICONEXCLAMATION | MB_OK);
    return false;
  }
  m_frame->ShowTransientMessage(tr("Exported the view to %1").arg(QFileInfo(path).fileName()));
  return true;
}

/*
 * Holds the program's strings, menu, accelerators, toolbar buttons and indicators as constant
 * tables, with lookups that cut a string into its parts. LoadString finds the whole text for an
 * id; Prompt and ToolTip call it and return the piece before or after the first line break. The
 * results are views into string literals, so they stay valid for the whole run and need no
 * freeing. The tables refer to one another only through the command ids.
 */
#include "app/Resource.h"

namespace res {

namespace {

// One row of the string table. The text holds a prompt and, after a line break, a tooltip; a row
// without a line break has a prompt only.
struct StringRow {
  Id id;
  std::string_view text;
};

// LoadString scans from the top and takes the first match, so a second row for the same id would
// have no effect. The snap rows are keyed by ID_TOOLS_SNAP_FIRST plus 0 to 6, and their texts must
// stay in the order of the snap bits.
constexpr StringRow kStrings[] = {
    {AFX_IDS_APP_TITLE, "Skemlin"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    {ID_FILE_PRINT, "Print the view\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Show how the printed page will look\nPrint Preview"},
    {ID_FILE_PAGE_SETUP,
     "Choose the paper, its margins and how the drawing fills the page\nPage Setup"},
    {ID_FILE_RELOAD, "Read the drawing again from its file\nReload"},
    {ID_FILE_EXPORT_VIEW, "Save the current view as a PNG, SVG or PDF file\nExport View"},
    {ID_VIEW_TOOLS_TOOLBAR, "Show or hide the Tools toolbar\nToggle Tools Toolbar"},
    {ID_VIEW_LAYERS, "Show or hide the list of layers\nLayers"},
    {ID_VIEW_PROPERTIES, "Show or hide the properties of the selected entities\nProperties"},
    {ID_VIEW_MARKERS_ALL, "Show a marker on every defining point\nAll Markers"},
    {ID_VIEW_MARKERS_SELECTED,
     "Show markers only on hovered and selected entities\nMarkers on Hovered and Selected"},
    {ID_VIEW_MARKERS_NONE, "Show no markers; picking still uses every defining point\nNo Markers"},
    {ID_VIEW_STYLE_WORKSHOP,
     "Draw each layer in its workshop colour, every line solid and thin\nWorkshop Colours"},
    {ID_VIEW_STYLE_DRAWN,
     "Draw the drawing as its file styles it: its colours, linetypes and layer states; hover "
     "and selection in wide white\nAs Drawn"},
    {ID_VIEW_LINEWEIGHTS,
     "As drawn: draw each stroke as wide as its lineweight (96 pixels an inch)\nLineweights"},
    {ID_TOOLS_MEASURE,
     "Measure between two points: click twice, each click snaps to the nearest defining point; Esc "
     "leaves\nMeasure"},
    {ID_PROPERTIES_COPY, "Copy the properties to the clipboard\nCopy"},
    {ID_TOOLS_RELATIVE,
     "Show the pointer also as dx, dy, distance and angle from the last click\nRelative "
     "Coordinates"},
    {ID_TOOLS_MEASURE_RADIUS,
     "Click an arc or a circle: its radius and diameter; Esc leaves\nMeasure Radius"},
    {ID_TOOLS_MEASURE_ANGLE,
     "Click two lines, or three points (the angle at the second); Esc leaves\nMeasure Angle"},
    {ID_TOOLS_MEASURE_AREA,
     "Click a closed outline, or the corners of an area: its area and perimeter; Esc "
     "leaves\nMeasure Area"},
    {ID_TOOLS_SNAP_FIRST, "Snap the measure tools to end points and defining points\nEnd Point"},
    {ID_TOOLS_SNAP_FIRST + 1, "Snap the measure tools to the middles of lines and arcs\nMidpoint"},
    {ID_TOOLS_SNAP_FIRST + 2, "Snap the measure tools to the centres of arcs and circles\nCentre"},
    {ID_TOOLS_SNAP_FIRST + 3,
     "Snap the measure tools to the quadrant points of arcs and circles\nQuadrant"},
    {ID_TOOLS_SNAP_FIRST + 4,
     "Snap the measure tools to where two lines, arcs, circles or polylines cross\nIntersection"},
    {ID_TOOLS_SNAP_FIRST + 5,
     "Snap the second point to the foot of the perpendicular from the first\nPerpendicular"},
    {ID_TOOLS_SNAP_FIRST + 6,
     "Snap the measure tools to the nearest point on a line, arc or circle\nNearest"},
    {ID_EDIT_COPY,
     "Copy the measurement, or the pointer's drawing coordinates, to the clipboard\nCopy"},
    {ID_VIEW_NAVIGATION_TOOLBAR, "Show or hide the Navigation toolbar\nToggle Navigation Toolbar"},
    {ID_VIEW_ZOOM_IN, "Zoom in by a quarter about the middle of the window\nZoom In"},
    {ID_VIEW_ZOOM_OUT, "Zoom out by a quarter about the middle of the window\nZoom Out"},
    {ID_VIEW_ZOOM_WINDOW,
     "Drag a window with the left button: it fills the view; Esc cancels\nZoom Window"},
    {ID_VIEW_ZOOM_FIT, "Fit the whole drawing into the window\nFit"},
    {ID_VIEW_ZOOM_PREVIOUS, "Go back to the previous view\nZoom Previous"},
    {ID_VIEW_ZOOM_NEXT, "Go forward to the view Zoom Previous left\nZoom Next"},
    {ID_VIEW_ZOOM_SELECTION, "Fit the selected entities into the window\nZoom to Selection"},
    {ID_EDIT_FIND,
     "Find text in the drawing's texts, attributes and dimensions, letter case aside\nFind"},
    {ID_EDIT_FIND_NEXT, "Zoom to the next text found\nFind Next"},
    {ID_EDIT_FIND_PREVIOUS, "Zoom to the previous text found\nFind Previous"},
    {61184, "Change the window size"},
    {61185, "Change the window position"},
    {61186, "Reduce the window to an icon"},
    {61187, "Enlarge the window to full size"},
    {61188, "Switch to the next document window"},
    {61189, "Switch to the previous document window"},
    {61190, "Close the active window and prompts to save the documents"},
    {61202, "Restore the window to normal size"},
    {61203, "Activate Task List"},
};

}  // namespace

// Flat list of a nested menu: each Popup row is closed by its own EndPopup, and a missing one
// would put the following popup inside the previous. Separators and popup rows carry command 0.
// The recent-file row is the only one marked grayed. The header's extern declarations give these
// const tables external linkage, which a const at namespace scope would not have otherwise.
const MenuEntry kMenu[] = {
    {MenuKind::Popup, "&File", 0, false},
    {MenuKind::Item, "&Open...\tCtrl+O", ID_FILE_OPEN, false},
    {MenuKind::Separator, "", 0, false},
    {MenuKind::Item, "Recent File", ID_FILE_MRU_FILE1, true},
    {MenuKind::Separator, "", 0, false},
    {MenuKind::Item, "E&xit", ID_APP_EXIT, false},
    {MenuKind::EndPopup, "", 0, false},
    {MenuKind::Popup, "&View", 0, false},
    {MenuKind::Item, "&Toolbar", ID_VIEW_TOOLBAR, false},
    {MenuKind::Item, "&Status Bar", ID_VIEW_STATUS_BAR, false},
    {MenuKind::EndPopup, "", 0, false},
    {MenuKind::Popup, "&Help", 0, false},
    {MenuKind::Item, "&About Skemlin...", ID_APP_ABOUT, false},
    {MenuKind::EndPopup, "", 0, false},
};
// Other files see the array without its size, so the count is worked out here, where the
// initializer is known; it follows added rows by itself.
const int kMenuCount = static_cast<int>(sizeof kMenu / sizeof kMenu[0]);

// A command may have several keys: Ctrl+C and Ctrl+Ins both copy, Ctrl+Z and Alt+Backspace both
// undo. Code that looks a key up by command must therefore expect more than one row.
const Accelerator kAccelerators[] = {
    {"Ctrl+N", ID_FILE_NEW},    {"Ctrl+O", ID_FILE_OPEN},   {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+P", ID_FILE_PRINT},  {"Ctrl+Z", ID_EDIT_UNDO},   {"Ctrl+X", ID_EDIT_CUT},
    {"Ctrl+C", ID_EDIT_COPY},   {"Ctrl+V", ID_EDIT_PASTE},  {"Alt+Backspace", ID_EDIT_UNDO},
    {"Shift+Del", ID_EDIT_CUT}, {"Ctrl+Ins", ID_EDIT_COPY}, {"Shift+Ins", ID_EDIT_PASTE},
    {"F6", ID_NEXT_PANE},       {"Shift+F6", ID_PREV_PANE},
};
const int kAcceleratorCount = static_cast<int>(sizeof kAccelerators / sizeof kAccelerators[0]);

const Id kToolbarButtons[] = {ID_FILE_OPEN, ID_APP_ABOUT};
// Written by hand, unlike the menu and accelerator counts: adding a button above means raising
// this number too.
const int kToolbarButtonCount = 2;

const Id kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
// Counts the leading ID_SEPARATOR pane as well as the three key indicators, and has to be kept in
// step by hand.
const int kIndicatorCount = 4;

// The recent-file ids, 57616 to 57631 with both ends included, have no rows and share one prompt,
// so the range is tested before the table. An id without a row, such as ID_FILE_NEW, gives an
// empty view.
std::string_view LoadString(Id id) {
  if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) return "Open this document";
  for (const StringRow& row : kStrings)
    if (row.id == id) return row.text;
  return {};
}

// Without a line break find returns npos and substr keeps the whole text, so "Ready" comes back
// unchanged. An empty string stays empty.
std::string_view Prompt(Id id) {
  const std::string_view s = LoadString(id);
  return s.substr(0, s.find('\n'));
}

// The npos test is needed: npos + 1 wraps round to 0, and a string without a tooltip would return
// its prompt instead. For ID_FILE_OPEN the result is "Open".
std::string_view ToolTip(Id id) {
  const std::string_view s = LoadString(id);
  const std::size_t nl = s.find('\n');
  return nl == std::string_view::npos ? std::string_view{} : s.substr(nl + 1);
}

// Drops one field and its line break per step, then cuts the rest at the next break. For index 2
// it removes "Skemlin" and the empty field 1, leaving "Tivra". The string has seven fields, 0 to
// 6; index 7 runs out of breaks and gives an empty view, the same result as the empty fields 1, 3
// and 4.
std::string_view DocStringField(int index) {
  std::string_view s = kDocString;
  for (int i = 0; i < index; ++i) {
    const std::size_t nl = s.find('\n');
    if (nl == std::string_view::npos) return {};
    s.remove_prefix(nl + 1);
  }
  return s.substr(0, s.find('\n'));
}

}  // namespace res

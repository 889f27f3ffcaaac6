#pragma once
// The viewer's resources as data: command and string ids, the menu, the accelerator
// table, the toolbar's buttons, the status bar's indicators and the string table. The
// main frame builds its widgets from these tables, and the tests check the widgets
// against them.
#include <cstdint>
#include <string_view>

namespace res {

using Id = std::uint32_t;

// The one resource id of the document template: menu, accelerators, icon, toolbar.
constexpr Id IDR_MAINFRAME = 128;
constexpr Id IDD_ABOUTBOX = 100;

// Commands.
constexpr Id ID_FILE_NEW = 57600;
constexpr Id ID_FILE_OPEN = 57601;
constexpr Id ID_FILE_SAVE = 57603;
constexpr Id ID_FILE_PRINT = 57607;
constexpr Id ID_FILE_PRINT_DIRECT = 57608;
constexpr Id ID_FILE_PRINT_PREVIEW = 57609;
constexpr Id ID_FILE_MRU_FILE1 = 57616;
constexpr Id ID_FILE_MRU_LAST = 57631;  // sixteen rows of prompts, four entries in use
constexpr Id ID_EDIT_COPY = 57634;
constexpr Id ID_EDIT_CUT = 57635;
constexpr Id ID_EDIT_PASTE = 57637;
constexpr Id ID_EDIT_UNDO = 57643;
constexpr Id ID_APP_ABOUT = 57664;
constexpr Id ID_APP_EXIT = 57665;
constexpr Id ID_NEXT_PANE = 57680;
constexpr Id ID_PREV_PANE = 57681;
constexpr Id ID_VIEW_TOOLBAR = 59392;
constexpr Id ID_VIEW_STATUS_BAR = 59393;

// Commands beyond the classic menu: new entries after the classic ones, or in the Tools
// menu. Their ids are the framework's where it has one (page setup), else our own.
constexpr Id ID_FILE_PAGE_SETUP = 57606;
constexpr Id ID_FILE_RELOAD = 32771;
constexpr Id ID_FILE_EXPORT_VIEW = 32772;
constexpr Id ID_VIEW_TOOLS_TOOLBAR = 32780;
constexpr Id ID_VIEW_LAYERS = 32781;
constexpr Id ID_VIEW_PROPERTIES = 32782;
constexpr Id ID_VIEW_MARKERS_ALL = 32783;
constexpr Id ID_VIEW_MARKERS_SELECTED = 32784;
constexpr Id ID_VIEW_MARKERS_NONE = 32785;
constexpr Id ID_VIEW_STYLE_WORKSHOP = 32786;
constexpr Id ID_VIEW_STYLE_DRAWN = 32787;
constexpr Id ID_VIEW_LINEWEIGHTS = 32788;
constexpr Id ID_TOOLS_MEASURE = 32790;
constexpr Id ID_PROPERTIES_COPY = 32791;
constexpr Id ID_TOOLS_RELATIVE = 32792;
constexpr Id ID_TOOLS_MEASURE_RADIUS = 32793;
constexpr Id ID_TOOLS_MEASURE_ANGLE = 32794;
constexpr Id ID_TOOLS_MEASURE_AREA = 32795;
// Tools > Snap: one entry per snap, in the order of their SnapKind bits.
constexpr Id ID_TOOLS_SNAP_FIRST = 32820;
constexpr int kSnapCount = 7;
// Navigation: the View menu's zoom entries and the Navigation toolbar.
constexpr Id ID_VIEW_NAVIGATION_TOOLBAR = 32800;
constexpr Id ID_VIEW_ZOOM_IN = 32801;
constexpr Id ID_VIEW_ZOOM_OUT = 32802;
constexpr Id ID_VIEW_ZOOM_WINDOW = 32803;
constexpr Id ID_VIEW_ZOOM_FIT = 32804;
constexpr Id ID_VIEW_ZOOM_PREVIOUS = 32805;
constexpr Id ID_VIEW_ZOOM_NEXT = 32806;
constexpr Id ID_VIEW_ZOOM_SELECTION = 32807;
// Edit > Find and its next and previous hit.
constexpr Id ID_EDIT_FIND = 32810;
constexpr Id ID_EDIT_FIND_NEXT = 32811;
constexpr Id ID_EDIT_FIND_PREVIOUS = 32812;

// Strings.
constexpr Id AFX_IDS_APP_TITLE = 57344;
constexpr Id AFX_IDS_IDLEMESSAGE = 57345;
constexpr Id ID_INDICATOR_CAPS = 59137;
constexpr Id ID_INDICATOR_NUM = 59138;
constexpr Id ID_INDICATOR_SCRL = 59139;
constexpr Id ID_SEPARATOR = 0;  // the stretching message pane

constexpr int kRecentFileCount = 4;
constexpr int kRecentFileDisplayLength = 30;

// The string table. A command's prompt is the text before '\n', its tooltip the text
// after it. Empty for an id that has no row.
std::string_view LoadString(Id id);
std::string_view Prompt(Id id);
std::string_view ToolTip(Id id);

// Menu 128, in order. A popup opens a submenu that ends at the matching kEndPopup.
enum class MenuKind { Popup, Item, Separator, EndPopup };
struct MenuEntry {
  MenuKind kind;
  std::string_view text;  // with '&' before the mnemonic and "\t" before the key text
  Id command;
  bool grayed;
};
extern const MenuEntry kMenu[];
extern const int kMenuCount;

// Accelerator table 128, in its order. The key is written as Qt parses it.
struct Accelerator {
  std::string_view key;
  Id command;
};
extern const Accelerator kAccelerators[];
extern const int kAcceleratorCount;

// Toolbar 128: its buttons left to right (images side by side in the toolbar bitmap,
// each 16 x 15 pixels).
constexpr int kToolbarButtonWidth = 16;
constexpr int kToolbarButtonHeight = 15;
extern const Id kToolbarButtons[];
extern const int kToolbarButtonCount;

// Status bar panes in order.
extern const Id kIndicators[];
extern const int kIndicatorCount;

// Document string 128 and its fields.
constexpr std::string_view kDocString = "Skemlin\n\nTivra\n\n\nKorvane.Document\nTivra Document";
std::string_view DocStringField(int index);

// The About box.
constexpr std::string_view kAboutCaption = "About Skemlin";
constexpr std::string_view kAboutVersionLine = "Skemlin Version 1.0";
constexpr std::string_view kAboutCopyrightLine = "Copyright (C) 2026 Skemlin developers";

// Version information.
constexpr std::string_view kVersion = "1.0.0.1";
constexpr std::string_view kFileDescription = "Skemlin MFC Application";
constexpr std::string_view kProductName = "Skemlin Application";

// Where the settings live.
constexpr std::string_view kRegistryKey = "Local AppWizard-Generated Applications";
constexpr std::string_view kRecentFileSection = "Recent File List";
constexpr std::string_view kRecentFileEntry = "File%d";

}  // namespace res

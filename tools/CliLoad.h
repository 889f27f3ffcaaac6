#pragma once
// Loading a drawing for a skemlin-cli command, through the same document and open
// sequence as the viewer: the name test, the framework's file checks, the reader.
#include <string>

#include "drawing/Dxf.h"

// Exit codes of a load.
constexpr int kCliLoadOk = 0;
constexpr int kCliCannotOpen = 1;  // missing, unreadable, a directory, FIFO or device
constexpr int kCliRefused = 2;     // the name does not end in "dxf"

// Loads path into theDrawing with the given pairing, reading the given kinds. Returns kCliLoadOk,
// or prints one line "skemlin-cli: ..." on stderr and returns kCliCannotOpen or kCliRefused. After
// a load that had to leave entities out for lack of memory it says how many on stderr (and still
// returns kCliLoadOk).
int CliLoad(const std::string& path, DxfPairing pairing, CDxfKinds kinds = CDxfKinds::All());

// Reads "--read=tokens", "--read=lines" or "--read=auto". False (and *out untouched)
// for any other argument or value.
bool ParseReadOption(const std::string& arg, DxfPairing* out);

// Reads "--kinds=LIST": comma-separated DXF kind names (LINE, LWPOLYLINE, CIRCLE, ARC,
// SPLINE, ELLIPSE, POINT, POLYLINE, INSERT, TEXT, MTEXT, DIMENSION, HATCH, SOLID, TRACE,
// LEADER). False for any other argument (*error left empty),
// and false with the reason in *error for a list that is empty or names a kind the
// viewer does not draw; *out is set only on success.
bool ParseKindsOption(const std::string& arg, CDxfKinds* out, std::string* error);

// "tokens", "lines" or "auto".
const char* PairingName(DxfPairing pairing);

#pragma once
// Writing the current view to a file: the frame as a PNG, or the same lines, arcs and
// markers as vector graphics (SVG, PDF), in the same colours on black. The viewer's
// File > Export View and skemlin-cli render share it.
#include <string>

class CKorvaneView;

enum class ExportFormat { Png, Svg, Pdf };

// The format from the file name's extension (.png, .svg, .pdf in any letter case).
// False for any other name.
bool ExportFormatFromName(const std::string& path, ExportFormat* out);

// Paints the view's current state (view state, flags, options) as a client area of
// width x height pixels would show it and writes it to path. False with a clear reason
// in *error when the file cannot be written or the size is out of range.
bool ExportView(CKorvaneView& view, int width, int height, const std::string& path,
                ExportFormat format, std::string* error);

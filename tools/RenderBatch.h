#pragma once
// skemlin-cli render over several drawings at once: `render A.dxf B.dxf ... -o DIR/
// [--format=png|svg|pdf] [-j N] [the options of render]`.
#include <string>
#include <vector>

// Whether render's arguments ask for a batch: more than one input, or -o naming a
// folder (ending in '/').
bool IsBatchRender(const std::vector<std::string>& args);

// Renders each input into DIR (named after it, in the format --format gives, PNG by
// default) by running `self render INPUT -o OUT [options]` for each, N at a time (-j,
// default every core). Prints one line per file ("FILE: ok: OUT" or "FILE: failed:
// WHY") and a total; 0 when every file rendered, 1 when any failed, 2 for bad arguments.
int RenderBatch(const std::vector<std::string>& args, const char* self);

#pragma once
// Written by tests/drawing/make_kinds_pairs.py with ezdxf 0.18.1: entities as a real DXF
// writer writes them (code and value items, one a line, as the reader pairs them), and a
// check of the record against what ezdxf reads back. Do not edit.
#include "kinds_ezdxf_blockdef.h"
#include "kinds_ezdxf_hatch.h"
#include "kinds_ezdxf_insert.h"
#include "kinds_ezdxf_leader.h"
#include "kinds_ezdxf_solid.h"
#include "kinds_ezdxf_text.h"
#include "kinds_ezdxf_textstyle.h"

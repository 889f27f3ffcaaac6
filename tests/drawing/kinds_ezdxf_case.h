#pragma once
// Written by tests/drawing/make_kinds_pairs.py with ezdxf 0.18.1: one case of kinds_ezdxf_cases.h.
// Do not edit.
#include <string>

namespace kinds_ezdxf {

template <class Record>
struct CCase {
  const char* kind;
  const char* handle;
  const char* items;
  void (*check)(const Record& r, const std::string& summary);
};

}  // namespace kinds_ezdxf

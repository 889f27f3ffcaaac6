#pragma once
// The memory the reader's tables may take by default: half of what the process may use
// (physical memory, cut by resource and control-group limits).
#include <cstdint>

std::int64_t DxfDefaultTableBudget();

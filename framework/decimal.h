// Whole numbers as the programs show them.
#pragma once

#include <string>

namespace gamecore {

// Plain decimal digits with a leading '-' for negatives; no grouping, no padding.
inline std::string decimal(long long value) { return std::to_string(value); }

}  // namespace gamecore

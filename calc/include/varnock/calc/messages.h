#pragma once

#include <string_view>

namespace varnock {

inline constexpr std::string_view msg_ok = "Everything ok!";
inline constexpr std::string_view msg_low_copper =
    "Must increase Copper oz or reduce plating amount!";
inline constexpr std::string_view tip_outer_row = "- External plating";

} // namespace varnock

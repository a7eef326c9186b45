#pragma once

#include "varnock/calc/stackup.h"

#include <array>

namespace varnock {

// For each copper row, whether the user set its weight (by typing, picking or opening a file).
using WeightsSet = std::array<bool, copper_rows>;

// The weight of a copper row's place in a stack of the given layers: 1 oz on the two outer
// layers, .5 oz inside.
std::string_view weight_of_place(int row, int layers);

// Gives every weight the user has not set, on the rows the stack-up's layer count uses, the
// weight of its place; the weights the user set stay. A count that is not a whole number from
// 1 to 12 changes nothing.
void follow_places(Stackup& stackup, const WeightsSet& set);

} // namespace varnock

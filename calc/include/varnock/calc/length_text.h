#pragma once

#include "varnock/calc/length.h"
#include "varnock/calc/number_text.h"

#include <string_view>

namespace varnock {

// A length text: a number as parse_fixed reads it, then optionally a unit, with or without
// blanks between, in any case: in, ", inch, mil, thou, mm, um, µm (U+00B5 or U+03BC). A bare
// number is in default_unit. A number in inches counts to 0.0001 in, as inch figures always
// have; in any other unit, to the nanometre, half-way values away from zero.
// A unit this reader does not know makes the text not a number, like any other text that does
// not read. Beyond the nanometre range a length is out_of_range, except for a number of inches
// that the inch reader still takes: that one is too_long, and value then holds Length::max()
// or min() with the number's sign, so that a pass can still tell a length below zero.
struct TypedLength {
    Length length;
    Unit unit = Unit::in; // the unit named in the text, or the default
};
Parsed<TypedLength> parse_length(std::string_view text, Unit default_unit);

// A copper weight in 0.0001 oz, as fab sheets write it: "0.5", ".5", "1/2", "½", "H" (half an
// ounce), "2oz", "2 oz". Numbers read as parse_fixed reads them.
Parsed<Fixed> parse_copper_weight(std::string_view text);

} // namespace varnock

#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

namespace varnock {

// The forms a field's text takes on its way out of the program, where a reader's tool would
// otherwise obey the characters it holds instead of showing them. Texts are UTF-8; a byte
// that is not UTF-8 comes out as U+FFFD.

// For a terminal and the text report: every control character spelled out ("\x1b", "\x0a",
// "\u0085"), so that no text can steer the terminal or break a line; U+FFFE, U+FFFF and lone
// surrogates become U+FFFD.
std::string terminal_text(std::string_view text);
QString terminal_text(const QString& text);

// How many columns a terminal gives the text: two for each wide East Asian character and
// emoji, none for combining marks and other zero-width characters, one for the rest.
std::size_t display_width(std::string_view text);

// For the drawn page: tabs and line breaks become spaces, so that a text keeps to its one
// line; other control characters and what XML cannot hold become U+FFFD.
QString page_text(std::string_view text);

// Character data or an attribute value for XML: markup characters escaped, and characters
// that XML cannot hold replaced by U+FFFD.
QString xml_text(const QString& text);

} // namespace varnock

// Any text into the number readers: no crash, no sanitizer report, and whatever is accepted
// reads back the same after being written.
#include "varnock/calc/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace varnock;

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

bool has_exponent(std::string_view text) {
    return text.find_first_of("eE") != std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Parsed<Fixed> fixed = parse_fixed(text);
    const Parsed<double> general = parse_general(text);
    // One notation for both readers.
    check(general.ok() == (fixed.error != NumError::not_a_number));

    if (fixed.ok()) {
        const Parsed<Fixed> back = parse_fixed(format_fixed(fixed.value));
        check(back.ok() && back.value == fixed.value);
        // An exponent of zero sends the same number down the full reader.
        if (!has_exponent(text) && !text.empty() && text.back() != ' ' && text.back() != '\t') {
            const Parsed<Fixed> slow = parse_fixed(std::string(text) + "e0");
            check(slow.ok() && slow.value == fixed.value);
        }
    }

    if (general.ok() && std::isfinite(general.value)) {
        const std::string written = format_general(general.value);
        const Parsed<double> again = parse_general(written);
        check(again.ok() && format_general(again.value) == written);
        const Parsed<Fixed> rounded = to_fixed(general.value);
        const Parsed<Fixed> via_text = parse_fixed(written);
        check(rounded.error == via_text.error && rounded.value == via_text.value);
    }
    return 0;
}

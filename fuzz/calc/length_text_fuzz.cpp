// Any text into the length and copper weight readers: no crash, no sanitizer report; a length
// that reads, written in any unit and read back in it, is the length rounded to that unit's
// resolution.
#include "varnock/calc/length_text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace varnock;

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (Unit unit : all_units) {
        const Parsed<TypedLength> p = parse_length(text, unit);
        if (!p.ok()) {
            continue;
        }
        for (Unit shown : all_units) {
            const Parsed<TypedLength> back =
                parse_length(format_length(p.value.length, shown), shown);
            const std::int64_t step = resolution_nm(shown);
            // At the very ends of the range the rounded length itself may lie beyond it.
            const std::int64_t nm = p.value.length.nm();
            if (nm > Length::max_nm - step || nm < -Length::max_nm + step) {
                continue;
            }
            check(back.ok() && back.value.unit == shown &&
                  back.value.length.nm() == divide_rounded(nm, step) * step);
        }
    }
    (void)parse_copper_weight(text);
    return 0;
}

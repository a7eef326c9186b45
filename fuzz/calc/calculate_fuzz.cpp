// Any sequence of gestures over the stack: texts typed into any field, the layer count taken,
// the mode switched. No crash, no sanitizer report, and every pass is complete: a second pass
// over its output changes no text.
#include "varnock/calc/memory_form.h"
#include "varnock/calc/routines.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace varnock;

namespace {

constexpr std::array<Field, 7> typed_fields = {
    Field::cmb_layers,   Field::box_thick,  Field::cmb_oz,   Field::cmb_die,
    Field::box_diethick, Field::box_target, Field::box_total};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryForm form;
    start_up(form);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // Each gesture: a byte that picks the field, row and what runs, then the text up to '\n'.
    while (!rest.empty()) {
        const auto op = static_cast<unsigned char>(rest.front());
        rest.remove_prefix(1);
        const std::size_t end = rest.find('\n');
        const std::string_view text = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);

        const Field field = typed_fields[op % typed_fields.size()];
        const int row = static_cast<int>((op / typed_fields.size()) % 14) % field_count(field);
        form.set_text({field, row}, text);
        switch (op / 98) {
        case 0:
            calculate(form);
            break;
        case 1:
            update_row_states(form);
            break;
        default:
            toggle_cuoz(form);
            break;
        }
        const int changes = form.text_changes();
        calculate(form);
        if (form.text_changes() != changes || form.text({Field::txt_message}).empty()) {
            std::abort();
        }
    }
    return 0;
}

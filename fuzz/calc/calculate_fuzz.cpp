// Any sequence of gestures over the stack: texts typed into any input, the mode switched. No
// crash, no sanitizer report, and every evaluation is complete: once its copper thicknesses
// are written back, a second evaluation decides exactly the same.
#include "varnock/calc/evaluate.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace varnock;

namespace {

constexpr std::array<Input::Kind, 7> typed_inputs = {
    Input::Kind::layer_count,     Input::Kind::copper_thickness,     Input::Kind::copper_weight,
    Input::Kind::dielectric_kind, Input::Kind::dielectric_thickness, Input::Kind::target,
    Input::Kind::plating};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Stackup stackup = default_stackup();
    evaluate(stackup).write_into(stackup);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // Each gesture: a byte that picks the input, row and whether the mode flips, then the text
    // up to '\n'.
    while (!rest.empty()) {
        const auto op = static_cast<unsigned char>(rest.front());
        rest.remove_prefix(1);
        const std::size_t end = rest.find('\n');
        const std::string_view text = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);

        const Input::Kind kind = typed_inputs[op % typed_inputs.size()];
        const int row = static_cast<int>((op / typed_inputs.size()) % 14) % input_rows(kind);
        stackup.text({kind, row}) = text;
        if (op / 98 == 2) {
            const bool weight = read_mode(stackup.mode) == CopperMode::weight;
            stackup.mode = mode_text(weight ? CopperMode::thickness : CopperMode::weight);
        }
        const Evaluation first = evaluate(stackup);
        first.write_into(stackup);
        if (evaluate(stackup) != first || first.message.empty()) {
            std::abort();
        }
    }
    return 0;
}

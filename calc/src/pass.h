#pragma once

#include "varnock/calc/evaluate.h"
#include "varnock/calc/number_text.h"

#include <optional>
#include <string>

namespace varnock::detail {

// The layer count as one pass sees it.
struct LayerCount {
    Fixed reading; // the fixed-point reading, against which rows are counted
    int whole = 0; // 1..12: the general reading is exactly one of them

    // Copper rows j with j < n, never past the last row of the stack.
    int copper_rows_walked() const;
    // Dielectric gaps k with k < n - 1, never past the last gap of the stack.
    int gaps_walked() const;
    bool is_outer(int row) const;
};

// The state of one evaluation: the texts as the pass has written them so far, what stopped
// it, and what it has to tell the user.
class Pass {
public:
    explicit Pass(const Stackup& stackup) : texts_(stackup) {}

    const Stackup& texts() const { return texts_; }
    // A copper thickness worked out from its weight replaces the row's text for the rest of
    // the pass, as it replaces it in the field.
    void write_copper(int row, const std::string& text) {
        texts_.copper.at(static_cast<std::size_t>(row)).thickness = text;
    }
    bool failed() const { return !message_.empty(); }

    // Reads an input as a fixed-point decimal; a text that does not read stops the pass.
    std::optional<Fixed> read_fixed(Input input);
    // The same for a length or weight the user types: one below zero stops the pass too.
    std::optional<Fixed> read_amount(Input input);
    // Copper thickness is worked out from the weight in copper-weight mode, where it may fall
    // below zero, and typed otherwise.
    std::optional<Fixed> read_copper(int row) {
        return read_mode(texts_.mode) == CopperMode::weight
                   ? read_fixed(Input::copper_thickness(row))
                   : read_amount(Input::copper_thickness(row));
    }
    // The count when it is a whole number 1..12; any other text stops the pass.
    std::optional<LayerCount> read_layer_count();
    // Only the first failure of a pass is kept: the pass stops there.
    void fail(Input input, std::string_view reason, std::string_view text);
    // A sum or difference beyond the fixed-point range stops the pass.
    void fail_range(std::string_view what);

    void note_low_copper() { low_copper_ = true; }

    // The message and the input to mark, from what the pass found.
    void report(Evaluation& evaluation) const;

private:
    static std::string_view reason(NumError error);

    Stackup texts_;
    std::optional<Input> marked_;
    std::string message_;
    bool low_copper_ = false;
};

// Copper thicknesses, the mode and tooltips; count is empty when the layer count did not read,
// plating when the top plating did not.
void mode_pass(Pass& pass, const std::optional<LayerCount>& count, std::optional<Fixed> plating,
               Evaluation& evaluation);

} // namespace varnock::detail

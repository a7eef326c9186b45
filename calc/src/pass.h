#pragma once

#include "varnock/calc/evaluate.h"
#include "varnock/calc/length_text.h"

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
    Unit unit() const { return texts_.unit; }
    // A copper thickness worked out from its weight replaces the row's text for the rest of
    // the pass, as it replaces it in the field; the length it stands for is what the Total
    // counts.
    void write_copper(int row, const std::string& text, std::optional<Length> length) {
        texts_.copper.at(static_cast<std::size_t>(row)).thickness = text;
        worked_copper_.at(static_cast<std::size_t>(row)) = length;
    }
    bool failed() const { return !message_.empty(); }

    // Reads an input as a fixed-point decimal; a text that does not read stops the pass.
    std::optional<Fixed> read_fixed(Input input);
    // A length the user types; a text that does not read or one below zero stops the pass, and
    // so does a length beyond the range, as the figure it goes into (sum) would leave it.
    std::optional<Length> read_length(Input input, std::string_view sum);
    // A copper weight the user types, in 0.0001 oz; one below zero stops the pass.
    std::optional<Fixed> read_weight(int row);
    // Copper thickness is worked out from the weight in copper-weight mode, where it may fall
    // below zero, and typed otherwise.
    std::optional<Length> read_copper(int row) {
        if (read_mode(texts_.mode) == CopperMode::weight) {
            return worked_copper_.at(static_cast<std::size_t>(row));
        }
        return read_length(Input::copper_thickness(row), "Total");
    }
    // The count when it is a whole number 1..12; any other text stops the pass.
    std::optional<LayerCount> read_layer_count();
    // Only the first failure of a pass is kept: the pass stops there.
    void fail(Input input, std::string_view reason, std::string_view text);
    // A sum or difference beyond the range stops the pass.
    void fail_range(std::string_view what);

    // Stops the pass with a message of its own, marking the input.
    void fail_with(Input input, std::string message) {
        if (!failed()) {
            marked_ = input;
            message_ = std::move(message);
        }
    }

    void note_low_copper() { low_copper_ = true; }
    // A figure no board has: the first one found is told when nothing weightier is.
    void note_implausible(std::string warning) {
        if (implausible_.empty()) {
            implausible_ = std::move(warning);
        }
    }

    // The message and the input to mark, from what the pass found.
    void report(Evaluation& evaluation) const;

private:
    static std::string_view reason(NumError error);

    Stackup texts_;
    std::array<std::optional<Length>, copper_rows> worked_copper_{};
    std::optional<Input> marked_;
    std::string message_;
    bool low_copper_ = false;
    std::string implausible_;
};

// With pressing on, the pressed thickness of each gap the count walks, from the copper beside
// it and its fill; a fill that does not read or a gap pressed below zero stops the pass.
void press_pass(Pass& pass, const LayerCount& count, Evaluation& evaluation);

// Once the Total is known: the verdict against the tolerance, the symmetry and the figures no
// board has.
void board_checks(Pass& pass, const LayerCount& count, Evaluation& evaluation);

// Copper thicknesses, the mode and tooltips; count is empty when the layer count did not read,
// plating when the top plating did not.
void mode_pass(Pass& pass, const std::optional<LayerCount>& count, std::optional<Length> plating,
               Evaluation& evaluation);

} // namespace varnock::detail

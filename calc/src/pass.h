#pragma once

#include "varnock/calc/form.h"
#include "varnock/calc/number_text.h"

#include <optional>
#include <string>

namespace varnock::detail {

// The layer count as one pass sees it.
struct LayerCount {
    Fixed ticks = 0; // the fixed-point reading, against which rows are counted
    int whole = 0;   // 1..12 when the general reading is exactly one of them, else 0

    // Copper rows j with j < n, never past the last row of the window.
    int copper_rows_walked() const;
    // Dielectric gaps k with k < n - 1, never past the last gap of the window.
    int gaps_walked() const;
    bool is_outer(int row) const;
};

// 1..12 when the text reads exactly as one of the layer counts of the list, else 0.
int whole_layer_count(std::string_view text);

// The state of one run of calculate: what stopped it, and what it has to tell the user.
class Pass {
public:
    explicit Pass(Form& form) : form_(form) {}

    Form& form() { return form_; }
    bool failed() const { return !message_.empty(); }

    // Reads a field as a fixed-point decimal; a text that does not read stops the pass.
    std::optional<Fixed> read_fixed(FieldRef ref);
    // The same for a length or weight the user types: one below zero stops the pass too.
    std::optional<Fixed> read_amount(FieldRef ref);
    // Copper thickness is typed in thickness mode and worked out from the weight otherwise.
    std::optional<Fixed> read_copper(int row) {
        return copper_typed_ ? read_amount({Field::box_thick, row})
                             : read_fixed({Field::box_thick, row});
    }
    void set_copper_typed(bool typed) { copper_typed_ = typed; }
    std::optional<LayerCount> read_layer_count();
    // Only the first failure of a pass is kept: the pass stops there.
    void fail(FieldRef ref, std::string_view reason, std::string_view text);
    // A sum or difference beyond the fixed-point range stops the pass.
    void fail_range(std::string_view what);

    void note_low_copper() { low_copper_ = true; }
    void note_bad_count(std::string_view text);

    // Writes txt_message and the field mark from what the pass found.
    void report();

private:
    static std::string_view reason(NumError error);

    Form& form_;
    std::optional<FieldRef> marked_;
    std::string message_;
    std::string count_message_;
    bool low_copper_ = false;
    bool copper_typed_ = true;
};

// Copper thicknesses, enabled pairs and tooltips by mode; count is empty when the layer count
// did not read, plating when the top plating did not.
void mode_pass(Pass& pass, const std::optional<LayerCount>& count, std::optional<Fixed> plating);

} // namespace varnock::detail

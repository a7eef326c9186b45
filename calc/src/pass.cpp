#include "pass.h"

#include "varnock/calc/messages.h"

namespace varnock::detail {

namespace {

// Rows and gaps are counted against the fixed-point count; (i + 1) * scale < n is the
// overflow-free form of i < n - 1.
int count_below(Fixed limit, int offset, int cap) {
    int i = 0;
    while (i < cap && (static_cast<std::int64_t>(i) + offset) * Fixed::scale < limit.ticks()) {
        ++i;
    }
    return i;
}

// The message field shows two short lines. A message quotes what the user typed when that
// keeps it within them; otherwise the quote is left out (the marked field shows the text). A
// long quote has no place to break, so it is kept shorter than the whole.
constexpr std::size_t message_budget = 44;
constexpr std::size_t quote_budget = 15;

std::string explain(Input input, std::string_view text, std::string_view reason) {
    const std::string name = label(input);
    std::string quoted = name + ": \"" + std::string(text) + "\" " + std::string(reason);
    if (quoted.size() <= message_budget && text.size() <= quote_budget) {
        return quoted;
    }
    return name + " " + std::string(reason);
}

// 1..12 when the text reads exactly as one of the layer counts of the list, else 0.
int whole_layer_count(std::string_view text) {
    const Parsed<double> general = parse_general(text);
    if (!general.ok()) {
        return 0;
    }
    for (int n = 1; n <= copper_rows; ++n) {
        if (general.value == n) {
            return n;
        }
    }
    return 0;
}

} // namespace

int LayerCount::copper_rows_walked() const {
    return count_below(reading, 0, copper_rows);
}

int LayerCount::gaps_walked() const {
    return count_below(reading, 1, dielectric_rows);
}

bool LayerCount::is_outer(int row) const {
    return row == 0 || (static_cast<std::int64_t>(row) + 1) * Fixed::scale == reading.ticks();
}

std::string_view Pass::reason(NumError error) {
    return error == NumError::out_of_range ? "is out of range" : "is not a number";
}

std::optional<Fixed> Pass::read_fixed(Input input) {
    const std::string& text = texts_.text(input);
    const Parsed<Fixed> parsed = parse_fixed(text);
    if (!parsed.ok()) {
        fail(input, reason(parsed.error), text);
        return std::nullopt;
    }
    return parsed.value;
}

std::optional<Length> Pass::read_length(Input input, std::string_view sum) {
    const std::string& text = texts_.text(input);
    if (const HeldLength* held = texts_.held_length(input)) {
        if (held->exact < Length()) {
            fail(input, "is below zero", text);
            return std::nullopt;
        }
        return held->exact;
    }
    const Parsed<TypedLength> parsed = parse_length(text, texts_.unit);
    if (!parsed.ok() && parsed.error != NumError::too_long) {
        fail(input, reason(parsed.error), text);
        return std::nullopt;
    }
    if (parsed.value.length < Length()) {
        fail(input, "is below zero", text);
        return std::nullopt;
    }
    if (!parsed.ok()) {
        fail_range(sum);
        return std::nullopt;
    }
    return parsed.value.length;
}

std::optional<Fixed> Pass::read_weight(int row) {
    const Input input = Input::copper_weight(row);
    const std::string& text = texts_.text(input);
    const Parsed<Fixed> parsed = parse_copper_weight(text);
    if (!parsed.ok()) {
        fail(input, reason(parsed.error), text);
        return std::nullopt;
    }
    if (parsed.value < Fixed()) {
        fail(input, "is below zero", text);
        return std::nullopt;
    }
    return parsed.value;
}

std::optional<LayerCount> Pass::read_layer_count() {
    const std::optional<Fixed> reading = read_fixed(Input::layer_count());
    if (!reading) {
        return std::nullopt;
    }
    // A count that names no stack of the list stops the pass like any text that does not read:
    // no row is taken into use or out of it.
    const std::string& text = texts_.layers;
    const LayerCount count{*reading, whole_layer_count(text)};
    if (count.whole == 0) {
        fail(Input::layer_count(), "must be a whole number from 1 to 12", text);
        return std::nullopt;
    }
    return count;
}

void Pass::fail(Input input, std::string_view reason, std::string_view text) {
    if (failed()) {
        return;
    }
    marked_ = input;
    message_ = explain(input, text, reason);
}

void Pass::fail_range(std::string_view what) {
    if (failed()) {
        return;
    }
    marked_.reset();
    message_ = std::string(what) + " is out of range";
}

void Pass::report(Evaluation& evaluation) const {
    std::string_view message = msg_ok;
    std::optional<Input> mark;
    if (failed()) {
        message = message_;
        mark = marked_;
    } else if (low_copper_) {
        message = msg_low_copper;
    } else if (!implausible_.empty()) {
        message = implausible_;
    }
    evaluation.message = message;
    evaluation.stopped_at = mark;
}

} // namespace varnock::detail

#pragma once

#include "varnock/calc/evaluate.h"

#include <string>

namespace varnock::testing_support {

// The stack-up as the program opens with it, and the user's gestures as calls: each gesture
// changes one input and evaluates, and the copper thicknesses worked out are written back as
// the window's fields take them.
struct Stack {
    Stackup in = default_stackup();
    Evaluation out;

    Stack() { evaluate_again(); }

    void evaluate_again() {
        out = evaluate(in);
        out.write_into(in);
    }
    void type(Input input, const std::string& text) {
        in.text(input) = text;
        evaluate_again();
    }
    void layers(const std::string& count) { type(Input::layer_count(), count); }
    void thickness_mode() {
        in.mode = mode_text(CopperMode::thickness);
        evaluate_again();
    }

    const std::string& copper(int row) const { return in.text(Input::copper_thickness(row)); }
    std::string total() const { return out.shown(out.total); }
    std::string adjust() const { return out.shown(out.adjust); }
    const std::string& message() const { return out.message; }
};

} // namespace varnock::testing_support

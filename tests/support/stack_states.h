#pragma once

#include "varnock/calc/stackup.h"

#include <optional>
#include <vector>

namespace varnock::testing_support {

// A stack reached from the start-up one by, in turn, a layer count entered, the switch to
// thickness mode and one input typed; each step is left out where it is not given.
struct StackState {
    const char* layers = nullptr;
    bool thickness_mode = false;
    std::optional<Input> input = std::nullopt;
    const char* text = "";
};

// Stacks ordinary and awkward: counts that are no whole number or beyond twelve, texts that
// are no numbers, no target, a thickness far out of range. Whatever the model or the window
// makes of one of them, going over it once more must change nothing.
inline const std::vector<StackState>& stack_states() {
    static const std::vector<StackState> states = {
        {},
        {.layers = "12"},
        {.layers = "3"},
        {.layers = "2.5"},
        {.layers = "13"},
        {.layers = "many"},
        {.input = Input::plating(), .text = "0.002"},
        {.input = Input::plating(), .text = "x"},
        {.input = Input::copper_weight(1), .text = "0.3"},
        {.input = Input::copper_weight(0), .text = "heavy"},
        {.input = Input::target(), .text = ""},
        {.thickness_mode = true, .input = Input::copper_thickness(0), .text = "0.00076"},
        {.layers = "12",
         .thickness_mode = true,
         .input = Input::dielectric_thickness(4),
         .text = "1e20"},
    };
    return states;
}

// Brings a test's stack to the state with the gestures of its own fixture.
template <class Stack>
void reach(Stack& s, const StackState& state) {
    if (state.layers != nullptr) {
        s.layers(state.layers);
    }
    if (state.thickness_mode) {
        s.thickness_mode();
    }
    if (state.input) {
        s.type(*state.input, state.text);
    }
}

} // namespace varnock::testing_support

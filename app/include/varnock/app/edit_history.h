#pragma once

#include "varnock/calc/copper_places.h"
#include "varnock/calc/stackup.h"

#include <QUndoStack>

#include <functional>

namespace varnock {

// What a step of the history puts back: the stack-up's inputs, the mode included, and which
// copper weights the user set.
struct EditState {
    Stackup stackup;
    WeightsSet weights_set{};
    friend bool operator==(const EditState&, const EditState&) = default;
};

// Edit > Undo and Redo over every change to the stack-up. Each user event that changes it is a
// step; the keys typed into one field while it keeps the focus are one step together.
class EditHistory {
public:
    // show puts a state on the window and gives back the state that the window then holds,
    // once its pass has run.
    explicit EditHistory(std::function<EditState(const EditState&)> show);

    QUndoStack& stack() { return stack_; }

    // Forgets every step; the history starts at state.
    void reset(const EditState& state);

    // Takes the window's state as a step when its stack-up differs from the last one recorded.
    // A change typed into field (null for any other event) joins the step typed into the same
    // field just before, until break_typing.
    void record(const EditState& now, const void* field = nullptr);

    // The next change typed starts a step of its own: the focus moved, or a step was undone.
    void break_typing() { ++typing_; }

    void undo();
    void redo();

private:
    class Step;
    // Shows a state of a step and keeps what the window then holds.
    EditState put(const EditState& state);

    std::function<EditState(const EditState&)> show_;
    QUndoStack stack_;
    EditState current_;
    int typing_ = 0;
};

} // namespace varnock

#include "varnock/app/edit_history.h"

#include <QUndoCommand>

#include <utility>

namespace varnock {

class EditHistory::Step final : public QUndoCommand {
public:
    Step(EditHistory& history, EditState before, EditState after, const void* field)
        : history_(history), before_(std::move(before)), after_(std::move(after)), field_(field),
          typing_(history.typing_) {}

    // Pushed once its change is already on the window.
    void redo() override {
        if (std::exchange(pushed_, false)) {
            return;
        }
        after_ = history_.put(after_);
    }
    void undo() override { before_ = history_.put(before_); }

    int id() const override { return field_ == nullptr ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const Step*>(other);
        if (next->field_ != field_ || next->typing_ != typing_) {
            return false;
        }
        after_ = next->after_;
        // Typed back to what the field held: no step at all.
        setObsolete(after_.stackup == before_.stackup);
        return true;
    }

private:
    EditHistory& history_;
    EditState before_;
    EditState after_;
    const void* field_;
    int typing_;
    bool pushed_ = true;
};

EditHistory::EditHistory(std::function<EditState(const EditState&)> show)
    : show_(std::move(show)) {}

EditState EditHistory::put(const EditState& state) {
    current_ = show_(state);
    return current_;
}

void EditHistory::reset(const EditState& state) {
    stack_.clear();
    current_ = state;
    break_typing();
}

void EditHistory::record(const EditState& now, const void* field) {
    if (now.stackup == current_.stackup) {
        // Setting a weight to what it shows already changes nothing that Undo could show.
        current_ = now;
        return;
    }
    stack_.push(new Step(*this, std::exchange(current_, now), now, field));
}

void EditHistory::undo() {
    break_typing();
    stack_.undo();
}

void EditHistory::redo() {
    break_typing();
    stack_.redo();
}

} // namespace varnock

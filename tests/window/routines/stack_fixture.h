#pragma once

#include "memory_form.h"
#include "varnock/window/routines.h"

#include <string>

namespace varnock::testing_support {

// A form in the state the window shows after start-up, with the user's gestures as calls.
struct Stack {
    MemoryForm form;

    Stack() { start_up(form); }

    std::string text(Field f, int i = 0) const { return form.text({f, i}); }
    bool enabled(Field f, int i = 0) const { return form.enabled({f, i}); }

    // Typing into a text field: its Change runs a pass.
    void type(Field f, int i, const std::string& t) {
        form.set_text({f, i}, t);
        calculate(form);
    }
    void type(Field f, const std::string& t) { type(f, 0, t); }
    void type(Input input, const std::string& t) {
        const FieldRef ref = field_of(input);
        type(ref.field, ref.index, t);
    }
    // Picking from a list or leaving the field.
    void pick(Field f, int i, const std::string& t) {
        form.set_text({f, i}, t);
        calculate(form);
    }
    void layers(const std::string& count) {
        form.set_text({Field::cmb_layers}, count);
        update_row_states(form);
    }
    void thickness_mode() {
        if (form.cuoz_ticked()) {
            toggle_cuoz(form);
        }
    }
    std::string total() const { return text(Field::box_total); }
    std::string adjust() const { return text(Field::box_adj); }
    std::string message() const { return text(Field::txt_message); }
};

} // namespace varnock::testing_support

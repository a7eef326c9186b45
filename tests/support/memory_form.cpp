#include "memory_form.h"

#include "varnock/window/defaults.h"

namespace varnock {

MemoryForm::MemoryForm() {
    for (int f = 0; f < field_kinds; ++f) {
        const auto field = static_cast<Field>(f);
        auto& column = cells_[static_cast<std::size_t>(f)];
        column.resize(static_cast<std::size_t>(field_count(field)));
        for (int i = 0; i < field_count(field); ++i) {
            column[static_cast<std::size_t>(i)].text = initial_text({field, i});
        }
    }
}

const MemoryForm::Cell& MemoryForm::cell(FieldRef ref) const {
    return cells_.at(static_cast<std::size_t>(ref.field)).at(static_cast<std::size_t>(ref.index));
}

MemoryForm::Cell& MemoryForm::cell(FieldRef ref) {
    return cells_.at(static_cast<std::size_t>(ref.field)).at(static_cast<std::size_t>(ref.index));
}

std::string MemoryForm::text(FieldRef ref) const {
    return cell(ref).text;
}

bool MemoryForm::set_text(FieldRef ref, std::string_view text) {
    Cell& c = cell(ref);
    if (c.text == text) {
        return false;
    }
    c.text = text;
    ++changes_;
    return true;
}

bool MemoryForm::enabled(FieldRef ref) const {
    return cell(ref).enabled;
}

void MemoryForm::set_enabled(FieldRef ref, bool on) {
    cell(ref).enabled = on;
}

std::string MemoryForm::tooltip(int oz_row) const {
    return tooltips_.at(static_cast<std::size_t>(oz_row));
}

void MemoryForm::set_tooltip(int oz_row, std::string_view text) {
    tooltips_.at(static_cast<std::size_t>(oz_row)) = text;
}

} // namespace varnock

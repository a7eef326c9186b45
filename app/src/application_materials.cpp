#include "varnock/app/application.h"
#include "varnock/app/material_rows.h"
#include "varnock/app/stack_templates.h"
#include "varnock/window/qt_text.h"
#include "varnock/window/routines.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace varnock {

namespace {

// The stock entries of one kind, as a row's list shows them.
QStringList stock_names(std::string_view kind) {
    QStringList names;
    for (const StockMaterial* m : stock_materials().of_kind(kind)) {
        names.append(qt_text(m->name));
    }
    return names;
}

// Puts the entries of the row's kind in the list and keeps the text as it stands: a new list
// is no edit of the stack-up.
void fill_list(QComboBox* list, const QString& kind) {
    if (list->property("stock_kind").toString() == kind) {
        return;
    }
    const QStringList names = stock_names(kind.toStdString());
    list->setProperty("stock_kind", kind);
    const QSignalBlocker quiet(list);
    const QString text = list->currentText();
    list->clear();
    list->addItems(names);
    list->setMaxVisibleItems(std::max(1, static_cast<int>(names.size())));
    list->setCurrentIndex(list->findText(text));
    list->setEditText(text);
}

} // namespace

void Application::wire_materials() {
    for (int gap = 0; gap < dielectric_rows; ++gap) {
        QComboBox* kind = window_.combo(field_of(Input::dielectric_kind(gap)));
        QComboBox* list = window_.combo(field_of(Input::dielectric_material(gap)));
        fill_list(list, kind->currentText());
        QObject::connect(kind, &QComboBox::editTextChanged, list,
                         [list](const QString& now) { fill_list(list, now); });
        QObject::connect(list, &QComboBox::activated, list, [this, gap, list] {
            dispatcher_.handle([this, gap] { pick_material(form_, gap, stock_materials()); });
            event_done(list);
            history_.break_typing();
        });
    }
    QObject::connect(window_.action("mnu_template"), &QAction::triggered, &window_, [this] {
        dispatcher_.handle([this] { new_from_template(); });
        event_done();
    });
    // A broken user file is named once a run, by the first window, and left out.
    static bool named = false;
    QStringList problems;
    for (const LibraryProblem& p : stock_materials().problems) {
        problems.append(p.message());
    }
    if (!problems.isEmpty() && !std::exchange(named, true)) {
        window_.show_status(QStringLiteral("Material library left out: %1")
                                .arg(problems.join(QStringLiteral("; "))));
    }
}

void Application::new_from_template() {
    if (!may_discard()) {
        return;
    }
    QStringList names;
    for (const StackTemplate& t : stack_templates()) {
        names.append(qt_text(t.name));
    }
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(&window_, QStringLiteral("New from Template"),
                              QStringLiteral("Standard build:"), names, 0, false, &ok);
    const auto i = static_cast<std::size_t>(names.indexOf(chosen));
    if (!ok || i >= stack_templates().size()) {
        return;
    }
    form_.set_weights_set({});
    apply(template_stackup(stack_templates()[i], stock_materials(), form_.unit()), form_);
    adopt(QString());
    history_.reset(edit_state());
}

} // namespace varnock

#pragma once

#include "varnock/window/main_window.h"
#include "varnock/window/widget_form.h"

#include <memory>

namespace varnock::testing_support {

// A window built afresh for every test function, with the routines' view of its widgets.
class WindowFixture {
protected:
    void build() {
        window_ = std::make_unique<MainWindow>();
        form_ = std::make_unique<WidgetForm>(*window_);
    }
    void tear_down() {
        form_.reset();
        window_.reset();
    }

    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<WidgetForm> form_;
};

} // namespace varnock::testing_support

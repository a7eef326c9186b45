#include "varnock/app/document.h"

namespace varnock {

void Document::adopt(const QString& path) {
    file_ = path;
    held_ = capture(form_);
}

bool Document::modified() const {
    return capture(form_) != held_;
}

} // namespace varnock

#pragma once

#include <QString>

#include <string_view>

namespace varnock {

// The routines hold their texts as UTF-8.
inline QString qt_text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace varnock

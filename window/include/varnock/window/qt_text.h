#pragma once

#include <QString>
#include <QStringDecoder>

#include <string_view>

namespace varnock {

// The routines hold their texts as UTF-8. QString::fromUtf8 would take a leading U+FEFF for
// a byte order mark and drop it; a text keeps every character it has.
inline QString qt_text(std::string_view text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace varnock

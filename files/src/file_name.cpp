#include "varnock/files/file_name.h"

#include <QFile>
#include <QStringDecoder>

namespace varnock {

#ifdef Q_OS_UNIX

namespace {

constexpr char16_t escaped_byte = 0xDC00;

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0.
qsizetype utf8_length(QByteArrayView bytes) {
    const auto lead = static_cast<unsigned char>(bytes.front());
    const qsizetype length = lead < 0x80                   ? 1
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                                                           : 0;
    if (length == 0 || length > bytes.size()) {
        return 0;
    }
    if (length == 1) {
        return 1;
    }
    // One decoder for the rules on overlong forms, surrogates and the largest code point.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decode(bytes.first(length));
    return decode.hasError() ? 0 : length;
}

} // namespace

QString file_name_text(const QByteArray& native) {
    QString text;
    QByteArrayView rest(native);
    while (!rest.isEmpty()) {
        const qsizetype length = utf8_length(rest);
        if (length == 0) {
            text.append(QChar(escaped_byte + static_cast<unsigned char>(rest.front())));
            rest = rest.sliced(1);
        } else {
            text.append(QString::fromUtf8(rest.first(length)));
            rest = rest.sliced(length);
        }
    }
    return text;
}

QByteArray native_file_name(const QString& text) {
    QByteArray native;
    qsizetype from = 0;
    const auto flush = [&](qsizetype to) {
        native.append(QStringView(text).sliced(from, to - from).toUtf8());
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        const bool paired = i > 0 && text.at(i - 1).isHighSurrogate();
        if (unit >= escaped_byte + 0x80 && unit <= escaped_byte + 0xFF && !paired) {
            flush(i);
            native.append(static_cast<char>(unit - escaped_byte));
            from = i + 1;
        }
    }
    flush(text.size());
    return native;
}

#else

QString file_name_text(const QByteArray& native) {
    return QFile::decodeName(native);
}

QByteArray native_file_name(const QString& text) {
    return QFile::encodeName(text);
}

#endif

} // namespace varnock

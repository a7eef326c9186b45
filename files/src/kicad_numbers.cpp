#include "kicad_numbers.h"

namespace varnock::kicad_numbers {

namespace {

constexpr std::int64_t nm_per_mm = 1'000'000;
constexpr int nm_digits = 6;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Digits from `at` on; returns how many.
qsizetype digits(QByteArrayView text, qsizetype at) {
    qsizetype n = 0;
    while (at + n < text.size() && is_digit(text[at + n])) {
        ++n;
    }
    return n;
}

} // namespace

Length nm_from_mm(QByteArrayView text) {
    const qsizetype whole = digits(text, 0);
    qsizetype at = whole;
    qsizetype fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digits(text, at + 1);
        at += 1 + fraction;
    }
    if (whole + fraction == 0 || at != text.size()) {
        return {0, QStringLiteral("\"%1\" is not a length in millimetres")
                       .arg(QString::fromUtf8(text).left(40))};
    }
    std::int64_t nm = 0;
    for (qsizetype i = 0; i < whole; ++i) {
        nm = nm * 10 + (text[i] - '0');
        if (nm >= max_length_nm / nm_per_mm) {
            return {0, QStringLiteral("%1 mm is a metre or more").arg(QString::fromUtf8(text))};
        }
    }
    nm *= nm_per_mm;
    std::int64_t place = nm_per_mm;
    for (qsizetype i = 0; i < fraction; ++i) {
        const int digit = text[whole + 1 + i] - '0';
        if (i < nm_digits) {
            place /= 10;
            nm += digit * place;
        } else if (digit != 0) {
            return {0, QStringLiteral("%1 mm is finer than a nanometre")
                           .arg(QString::fromUtf8(text).left(40))};
        }
    }
    return {nm, {}};
}

QByteArray mm_from_nm(std::int64_t nm) {
    QByteArray text = QByteArray::number(nm / nm_per_mm);
    std::int64_t rest = nm % nm_per_mm;
    if (rest == 0) {
        return text;
    }
    QByteArray fraction = QByteArray::number(rest).rightJustified(nm_digits, '0');
    while (fraction.endsWith('0')) {
        fraction.chop(1);
    }
    return text + '.' + fraction;
}

bool is_figure(QByteArrayView text) {
    qsizetype at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    const qsizetype whole = digits(text, at);
    at += whole;
    qsizetype fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digits(text, at + 1);
        at += 1 + fraction;
    }
    if (whole + fraction == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            ++at;
        }
        const qsizetype exponent = digits(text, at);
        if (exponent == 0 || exponent > 3) {
            return false;
        }
        at += exponent;
    }
    return at == text.size();
}

} // namespace varnock::kicad_numbers

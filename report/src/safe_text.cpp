#include "varnock/report/safe_text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace varnock {

namespace {

constexpr char16_t replacement = 0xFFFD;

// Calls f with each code point of text and the code units it takes; a lone surrogate comes
// as itself.
template <class F>
void each_code_point(const QString& text, F f) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            f(QChar::surrogateToUcs4(c, text.at(i + 1)), QStringView(text).sliced(i, 2));
            ++i;
        } else {
            f(char32_t{c.unicode()}, QStringView(text).sliced(i, 1));
        }
    }
}

bool control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Characters that break a line of text where Qt or a terminal meets them.
bool breaks_line(char32_t c) {
    return c == '\t' || c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}

// Neither XML nor a faithful text can hold these: noncharacters and halves of a pair.
bool unstorable(char32_t c) {
    return (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF;
}

// East Asian Wide and Fullwidth characters and the emoji that terminals draw two columns wide.
constexpr std::array<std::pair<char32_t, char32_t>, 46> wide = {{
    {0x1100, 0x115F}, {0x231A, 0x231B}, {0x2329, 0x232A}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0},
    {0x23F3, 0x23F3}, {0x25FD, 0x25FE}, {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F},
    {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5},
    {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
    {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728},
    {0x274C, 0x274C}, {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797},
    {0x27B0, 0x27B0}, {0x27BF, 0x27BF}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
    {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0xA4CF}, {0xA960, 0xA97F},
    {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE10, 0xFE19}, {0xFE30, 0xFE6F}, {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},
}};
constexpr std::array<std::pair<char32_t, char32_t>, 12> wide_astral = {{
    {0x16FE0, 0x16FE4},
    {0x17000, 0x18CFF},
    {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A},
    {0x1F200, 0x1F64F},
    {0x1F680, 0x1F6FF},
    {0x1F900, 0x1F9FF},
    {0x1FA70, 0x1FAFF},
    {0x20000, 0x3FFFD},
}};

bool is_wide(char32_t c) {
    const auto in = [c](const auto& ranges) {
        return std::any_of(ranges.begin(), ranges.end(),
                           [c](const auto& r) { return c >= r.first && c <= r.second; });
    };
    return in(wide) || in(wide_astral);
}

std::size_t columns(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return 0;
    default:
        break;
    }
    // The vowels and final consonants of a Hangul syllable written as jamo join the one before.
    if (c >= 0x1160 && c <= 0x11FF) {
        return 0;
    }
    return is_wide(c) ? 2 : 1;
}

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString terminal_text(const QString& text) {
    QString out;
    out.reserve(text.size());
    each_code_point(text, [&out](char32_t c, QStringView units) {
        if (control(c) || c == 0x2028 || c == 0x2029) {
            out += c < 0x80 ? QStringLiteral("\\x%1").arg(static_cast<uint>(c), 2, 16, QChar(u'0'))
                            : QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0'));
        } else if (unstorable(c)) {
            out += QChar(replacement);
        } else {
            out += units;
        }
    });
    return out;
}

std::string terminal_text(std::string_view text) {
    return terminal_text(utf8(text)).toStdString();
}

std::size_t display_width(std::string_view text) {
    std::size_t width = 0;
    each_code_point(utf8(text), [&width](char32_t c, QStringView) { width += columns(c); });
    return width;
}

QString page_text(std::string_view text) {
    QString out;
    const QString in = utf8(text);
    out.reserve(in.size());
    each_code_point(in, [&out](char32_t c, QStringView units) {
        if (breaks_line(c)) {
            out += QChar(u' ');
        } else if (control(c) || unstorable(c)) {
            out += QChar(replacement);
        } else {
            out += units;
        }
    });
    return out;
}

QString xml_text(const QString& text) {
    QString out;
    out.reserve(text.size());
    each_code_point(text, [&out](char32_t c, QStringView units) {
        switch (c) {
        case '&':
            out += QStringLiteral("&amp;");
            return;
        case '<':
            out += QStringLiteral("&lt;");
            return;
        case '>':
            out += QStringLiteral("&gt;");
            return;
        case '"':
            out += QStringLiteral("&quot;");
            return;
        case '\'':
            out += QStringLiteral("&apos;");
            return;
        default:
            break;
        }
        const bool xml_control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
        if (xml_control || unstorable(c)) {
            out += QChar(replacement);
        } else {
            out += units;
        }
    });
    return out;
}

} // namespace varnock

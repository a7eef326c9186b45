#include "strict_json.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace varnock {

namespace {

// A technology file nests three deep; this leaves room for members the program does not know
// and keeps any file from running the reader out of stack.
constexpr int max_depth = 64;

struct Stop {
    QString reason;
};

class Reader {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

    QJsonValue document() {
        skip_space();
        QJsonValue value = read_value(0);
        skip_space();
        if (pos_ != bytes_.size()) {
            stop(QStringLiteral("garbage at the end of the document"));
        }
        return value;
    }

    qsizetype pos() const { return pos_; }

private:
    [[noreturn]] static void stop(QString reason) { throw Stop{std::move(reason)}; }

    bool at_end() const { return pos_ >= bytes_.size(); }
    unsigned char peek() const { return static_cast<unsigned char>(bytes_[pos_]); }

    // JSON's four white space characters, and only those.
    void skip_space() {
        while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
            ++pos_;
        }
    }

    bool take(char c) {
        if (!at_end() && peek() == static_cast<unsigned char>(c)) {
            ++pos_;
            return true;
        }
        return false;
    }

    QJsonValue read_value(int depth) {
        if (at_end()) {
            stop(QStringLiteral("illegal value"));
        }
        switch (peek()) {
        case '{':
            return read_object(depth + 1);
        case '[':
            return read_list(depth + 1);
        case '"':
            return read_text();
        case 't':
            return read_word("true", QJsonValue(true));
        case 'f':
            return read_word("false", QJsonValue(false));
        case 'n':
            return read_word("null", QJsonValue());
        default:
            return read_number();
        }
    }

    QJsonValue read_word(QByteArrayView word, QJsonValue value) {
        if (bytes_.sliced(pos_).startsWith(word)) {
            pos_ += word.size();
            return value;
        }
        stop(QStringLiteral("illegal value"));
    }

    void check_depth(int depth) {
        if (depth > max_depth) {
            stop(QStringLiteral("nested more than %1 deep").arg(max_depth));
        }
    }

    QJsonValue read_object(int depth) {
        check_depth(depth);
        ++pos_;
        QJsonObject object;
        skip_space();
        if (take('}')) {
            return object;
        }
        for (;;) {
            skip_space();
            if (at_end()) {
                stop(QStringLiteral("unterminated object"));
            }
            if (peek() != '"') {
                stop(QStringLiteral("a member without a name in quotes"));
            }
            const qsizetype name_at = pos_;
            const QString name = read_text();
            // The reader would keep only one of the two, and which one is no JSON rule.
            if (object.contains(name)) {
                pos_ = name_at;
                stop(QStringLiteral("the name \"%1\" twice in one object").arg(name));
            }
            skip_space();
            if (!take(':')) {
                stop(at_end() ? QStringLiteral("unterminated object")
                              : QStringLiteral("a missing colon after a name"));
            }
            skip_space();
            object.insert(name, read_value(depth));
            skip_space();
            if (take('}')) {
                return object;
            }
            if (!take(',')) {
                stop(at_end() ? QStringLiteral("unterminated object")
                              : QStringLiteral("a missing comma between members"));
            }
        }
    }

    QJsonValue read_list(int depth) {
        check_depth(depth);
        ++pos_;
        QJsonArray list;
        skip_space();
        if (take(']')) {
            return list;
        }
        for (;;) {
            skip_space();
            if (at_end()) {
                stop(QStringLiteral("unterminated list"));
            }
            list.append(read_value(depth));
            skip_space();
            if (take(']')) {
                return list;
            }
            if (!take(',')) {
                stop(at_end() ? QStringLiteral("unterminated list")
                              : QStringLiteral("a missing comma between values"));
            }
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    QJsonValue read_number() {
        const qsizetype start = pos_;
        auto digits = [this] {
            const qsizetype from = pos_;
            while (!at_end() && peek() >= '0' && peek() <= '9') {
                ++pos_;
            }
            return pos_ - from;
        };
        take('-');
        if (at_end() || peek() < '0' || peek() > '9') {
            pos_ = start;
            stop(QStringLiteral("illegal value"));
        }
        if (take('0')) {
            if (!at_end() && peek() >= '0' && peek() <= '9') {
                stop(QStringLiteral("a number with a leading zero"));
            }
        } else {
            digits();
        }
        if (take('.') && digits() == 0) {
            stop(QStringLiteral("a number without digits after its point"));
        }
        if (take('e') || take('E')) {
            if (!take('+')) {
                take('-');
            }
            if (digits() == 0) {
                stop(QStringLiteral("a number without digits in its exponent"));
            }
        }
        bool ok = false;
        const double value = bytes_.sliced(start, pos_ - start).toByteArray().toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            pos_ = start;
            stop(QStringLiteral("a number out of range"));
        }
        return value;
    }

    unsigned hex4() {
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned char c = at_end() ? 0 : peek();
            int v = -1;
            if (c >= '0' && c <= '9') {
                v = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                v = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                v = c - 'A' + 10;
            }
            if (v < 0) {
                stop(QStringLiteral("a \\u escape without four hexadecimal digits"));
            }
            value = value * 16 + static_cast<unsigned>(v);
            ++pos_;
        }
        return value;
    }

    // The character after a backslash and its 'u', both already read.
    char32_t unicode_escape(qsizetype escape_at) {
        const unsigned unit = hex4();
        if (QChar::isLowSurrogate(unit)) {
            pos_ = escape_at;
            stop(QStringLiteral("a \\u%1 escape, the second half of a surrogate pair, alone")
                     .arg(unit, 4, 16, QLatin1Char('0')));
        }
        if (!QChar::isHighSurrogate(unit)) {
            return unit;
        }
        const qsizetype second_at = pos_;
        if (!take('\\') || !take('u')) {
            pos_ = escape_at;
            stop(QStringLiteral("a \\u%1 escape, the first half of a surrogate pair, alone")
                     .arg(unit, 4, 16, QLatin1Char('0')));
        }
        const unsigned low = hex4();
        if (!QChar::isLowSurrogate(low)) {
            pos_ = second_at;
            stop(QStringLiteral("a \\u%1 escape, the first half of a surrogate pair, alone")
                     .arg(unit, 4, 16, QLatin1Char('0')));
        }
        return QChar::surrogateToUcs4(static_cast<char16_t>(unit), static_cast<char16_t>(low));
    }

    // One character written as UTF-8 in the shortest form, as UTF-8 requires.
    char32_t utf8_character() {
        const unsigned char lead = peek();
        int more = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            c = lead & 0x1F;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            c = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            c = lead & 0x07;
            least = 0x10000;
        } else {
            stop(QStringLiteral("bytes that are not UTF-8"));
        }
        for (int i = 1; i <= more; ++i) {
            if (pos_ + i >= bytes_.size() ||
                (static_cast<unsigned char>(bytes_[pos_ + i]) & 0xC0) != 0x80) {
                stop(QStringLiteral("bytes that are not UTF-8"));
            }
            c = (c << 6) | (static_cast<unsigned char>(bytes_[pos_ + i]) & 0x3F);
        }
        if (c < least || c > 0x10FFFF || QChar::isSurrogate(c)) {
            stop(QStringLiteral("bytes that are not UTF-8"));
        }
        pos_ += more + 1;
        return c;
    }

    QString read_text() {
        const qsizetype start = pos_;
        ++pos_;
        QString text;
        for (;;) {
            if (at_end()) {
                pos_ = start;
                stop(QStringLiteral("unterminated text"));
            }
            const unsigned char c = peek();
            if (c == '"') {
                ++pos_;
                return text;
            }
            if (c < 0x20) {
                stop(
                    QStringLiteral("a control character (U+%1) not written as an escape")
                        .arg(QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0'))));
            }
            if (c < 0x80 && c != '\\') {
                text += QLatin1Char(static_cast<char>(c));
                ++pos_;
                continue;
            }
            if (c >= 0x80) {
                const char32_t ucs = utf8_character();
                text += QStringView(QChar::fromUcs4(ucs));
                continue;
            }
            const qsizetype escape_at = pos_;
            ++pos_;
            const unsigned char e = at_end() ? 0 : peek();
            ++pos_;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                text += QLatin1Char(static_cast<char>(e));
                break;
            case 'b':
                text += QLatin1Char('\b');
                break;
            case 'f':
                text += QLatin1Char('\f');
                break;
            case 'n':
                text += QLatin1Char('\n');
                break;
            case 'r':
                text += QLatin1Char('\r');
                break;
            case 't':
                text += QLatin1Char('\t');
                break;
            case 'u':
                text += QStringView(QChar::fromUcs4(unicode_escape(escape_at)));
                break;
            default:
                pos_ = escape_at;
                if (e == 0xEF && bytes_.sliced(pos_ + 1).startsWith("\xEF\xBB\xBF")) {
                    stop(QStringLiteral("a backslash before a byte order mark"));
                }
                stop(QStringLiteral("a backslash before a character that has no escape"));
            }
        }
    }

    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};

// Characters, not bytes: a person counts what an editor shows.
qsizetype characters_before(QByteArrayView bytes, qsizetype pos) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < pos && i < bytes.size(); ++i) {
        count += (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
    }
    return count + 1;
}

} // namespace

StrictJson read_strict_json(QByteArrayView bytes) {
    Reader reader(bytes);
    try {
        return {reader.document(), {}, 0};
    } catch (const Stop& stop) {
        return {{}, stop.reason, characters_before(bytes, reader.pos())};
    }
}

} // namespace varnock

#include "varnock/files/sexpr_reader.h"

#include <QIODevice>

namespace varnock {

namespace {

// Large enough that a device is asked only a few times for a board's opening sections.
constexpr qint64 chunk_size = 64 * 1024;

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool ends_atom(int c) {
    return c < 0 || is_space(c) || c == '(' || c == ')' || c == '"';
}

int hex_value(int c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

char control_escape(int c) {
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    default:
        return static_cast<char>(c); // \" and \\ stand for themselves, as does any other
    }
}

} // namespace

SexprReader::SexprReader(QIODevice& device) : device_(&device) {}

SexprReader::SexprReader(QByteArrayView bytes) : bytes_(bytes) {}

bool SexprReader::refill() {
    if (device_ == nullptr) {
        return false;
    }
    chunk_ = device_->read(chunk_size);
    bytes_ = chunk_;
    at_ = 0;
    return !chunk_.isEmpty();
}

int SexprReader::peek() {
    if (at_ == bytes_.size() && !refill()) {
        return -1;
    }
    return static_cast<unsigned char>(bytes_[at_]);
}

void SexprReader::advance() {
    if (bytes_[at_] == '\n') {
        ++line_;
    }
    ++at_;
}

SexprToken SexprReader::next() {
    if (fault_) {
        return {SexprToken::Kind::fault, "the text could not be read on", line_};
    }
    int c = peek();
    while (is_space(c)) {
        advance();
        c = peek();
    }
    const int line = line_;
    if (c < 0) {
        return {SexprToken::Kind::end, {}, line};
    }
    if (c == '(' || c == ')') {
        advance();
        return {c == '(' ? SexprToken::Kind::open : SexprToken::Kind::close, {}, line};
    }
    if (c == '"') {
        advance();
        return quoted(line);
    }
    SexprToken atom{SexprToken::Kind::atom, {}, line};
    while (!ends_atom(c)) {
        atom.text.append(static_cast<char>(c));
        advance();
        c = peek();
    }
    return atom;
}

SexprToken SexprReader::quoted(int line) {
    SexprToken token{SexprToken::Kind::text, {}, line};
    for (int c = peek(); c != '"'; c = peek()) {
        if (c < 0) {
            fault_ = true;
            return {SexprToken::Kind::fault, "a quoted text is never closed", line};
        }
        advance();
        if (c != '\\') {
            token.text.append(static_cast<char>(c));
            continue;
        }
        c = peek();
        if (c < 0) {
            continue; // reported as an unclosed text on the next turn
        }
        advance();
        if (c == 'x' && hex_value(peek()) >= 0) {
            int value = 0;
            for (int digits = 0; digits < 2 && hex_value(peek()) >= 0; ++digits) {
                value = value * 16 + hex_value(peek());
                advance();
            }
            token.text.append(static_cast<char>(value));
        } else if (c >= '0' && c <= '7') {
            int value = c - '0';
            for (int digits = 1; digits < 3 && peek() >= '0' && peek() <= '7'; ++digits) {
                value = value * 8 + (peek() - '0');
                advance();
            }
            token.text.append(static_cast<char>(value & 0xff));
        } else {
            token.text.append(control_escape(c));
        }
    }
    advance();
    return token;
}

SexprToken SexprReader::skip_list() {
    for (int depth = 1;;) {
        SexprToken token = next();
        switch (token.kind) {
        case SexprToken::Kind::open:
            ++depth;
            break;
        case SexprToken::Kind::close:
            if (--depth == 0) {
                return token;
            }
            break;
        case SexprToken::Kind::end:
        case SexprToken::Kind::fault:
            return token;
        default:
            break;
        }
    }
}

} // namespace varnock

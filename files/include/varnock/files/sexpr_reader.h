#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

namespace varnock {

// One token of an s-expression text, with the line it starts on.
struct SexprToken {
    enum class Kind {
        open,  // (
        close, // )
        atom,  // a bare word or number
        text,  // a quoted string, its escapes undone
        end,   // nothing more to read
        fault, // the text cannot be read on; `text` says why
    };
    Kind kind = Kind::end;
    QByteArray text;
    int line = 1;
};

// Reads s-expression tokens one at a time, from a device in chunks or from bytes held in
// memory, so that a caller reads no further than it needs. Whitespace of any kind separates
// tokens; a quoted string may hold any byte, with backslash escapes as KiCad writes them.
class SexprReader {
public:
    explicit SexprReader(QIODevice& device);
    explicit SexprReader(QByteArrayView bytes);

    SexprToken next();
    // Reads on past the close of the list whose open was the last token read. Returns that
    // close, or the end or fault token that came first.
    SexprToken skip_list();

private:
    // -1 at the end of the input.
    int peek();
    void advance();
    SexprToken quoted(int line);
    bool refill();

    QIODevice* device_ = nullptr;
    QByteArray chunk_;
    QByteArrayView bytes_;
    qsizetype at_ = 0;
    int line_ = 1;
    bool fault_ = false;
};

} // namespace varnock

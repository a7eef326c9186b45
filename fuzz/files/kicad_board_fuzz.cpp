// Feeds arbitrary bytes to the s-expression reader and the KiCad stack-up reader: neither may
// crash or read backwards, a refusal names a reason and a line of the input, and a stack-up
// accepted is one KiCad could make that, written out, reads back to the very same layers.
#include "varnock/files/kicad_board.h"
#include "varnock/files/sexpr_reader.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void tokens_move_forward(QByteArrayView bytes, int last_line) {
    varnock::SexprReader reader(bytes);
    int line = 1;
    for (;;) {
        const varnock::SexprToken token = reader.next();
        check(token.line >= line && token.line <= last_line);
        line = token.line;
        if (token.kind == varnock::SexprToken::Kind::fault) {
            check(!token.text.isEmpty());
            check(reader.next().kind == varnock::SexprToken::Kind::fault);
            return;
        }
        if (token.kind == varnock::SexprToken::Kind::end) {
            return;
        }
    }
}

bool same_layers(const varnock::KicadStackup& a, const varnock::KicadStackup& b) {
    if (a.layers.size() != b.layers.size() || a.top_mask != b.top_mask ||
        a.bottom_mask != b.bottom_mask) {
        return false;
    }
    for (std::size_t i = 0; i < a.layers.size(); ++i) {
        if (a.layers[i].kind != b.layers[i].kind || a.layers[i].slabs != b.layers[i].slabs) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int last_line = static_cast<int>(bytes.count('\n')) + 1;
    tokens_move_forward(bytes, last_line);

    const varnock::KicadBoardRead read = varnock::read_kicad_board(bytes);
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const varnock::KicadBoardRead from_device = varnock::read_kicad_board(buffer);
    check(read.problem == from_device.problem && read.line == from_device.line &&
          read.stackup == from_device.stackup);
    if (!read.ok()) {
        check(read.line >= 1 && read.line <= last_line);
        check(read.stackup == varnock::KicadStackup{});
        return 0;
    }

    const varnock::KicadStackup& stackup = read.stackup;
    const int copper = varnock::copper_count(stackup);
    check(copper >= 1 && copper <= varnock::max_kicad_copper_layers);
    check(stackup.layers.size() == static_cast<std::size_t>(2 * copper - 1));
    for (std::size_t i = 0; i < stackup.layers.size(); ++i) {
        check((stackup.layers[i].kind == varnock::KicadLayerKind::copper) == (i % 2 == 0));
        check(!stackup.layers[i].slabs.empty() &&
              varnock::layer_thickness_nm(stackup.layers[i]).has_value());
    }

    const varnock::KicadBoardWritten written = varnock::write_kicad_board(stackup);
    check(written.ok() == (copper % 2 == 0));
    if (written.ok()) {
        const varnock::KicadBoardRead back = varnock::read_kicad_board(written.bytes);
        check(back.ok() && same_layers(back.stackup, stackup));
    }
    return 0;
}

#pragma once

#include "varnock/calc/stackup.h"
#include "varnock/files/kicad_board.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace varnock {

// What a KiCad board tells beside the stack-up Varnock works out: the board thickness KiCad
// records, and notes on what Varnock's rows do not hold (solder masks, sublayers, materials).
struct KicadFacts {
    std::optional<Length> board_thickness;
    // Written back with the stack-up, so that a board read and written keeps them.
    std::optional<KicadSlab> top_mask;
    std::optional<KicadSlab> bottom_mask;
    std::vector<std::string> notes;
    friend bool operator==(const KicadFacts&, const KicadFacts&) = default;
};

// A KiCad stack-up as Varnock's: copper layers 1 to n in stack-up order, in thickness mode and
// millimetres. KiCad's copper is finished copper, so the plating is 0 and the outer layers keep
// KiCad's figure. A dielectric of several sublayers counts their sum.
struct KicadOpened {
    Stackup stackup;
    KicadFacts facts;
};
KicadOpened stackup_from_kicad(const KicadStackup& kicad);

// Varnock's stack-up as KiCad holds it: the platings count into the outer copper. Empty, with
// the reason in problem, when KiCad could not hold it.
struct KicadFromStackup {
    KicadStackup stackup;
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};
// The masks of facts, when given, go with it.
KicadFromStackup kicad_from_stackup(const Stackup& stackup, const KicadFacts* facts = nullptr);

// The KiCad board at path, read as Open reads it: only a plain file, read no further than the
// end of its setup section. problem starts with "Could not open" and the path, and names the
// line of the file where the board is refused.
struct KicadFileRead {
    KicadOpened opened;
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};
KicadFileRead read_kicad_file(const QString& path);

// A minimal KiCad board holding the stack-up, written whole; the reason it was not, starting
// with "Could not", else empty.
QString write_kicad_file(const QString& path, const Stackup& stackup,
                         const KicadFacts* facts = nullptr);

// Whether a name is that of a KiCad board: it ends in .kicad_pcb, in any case.
bool is_kicad_board_name(const QString& path);

// The note that sets KiCad's recorded thickness beside Varnock's Total, in the unit.
std::string thickness_note(const std::optional<Length>& kicad, const std::optional<Length>& total,
                           Unit unit);

} // namespace varnock

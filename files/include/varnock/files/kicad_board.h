#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QIODevice;

namespace varnock {

// A board's stack-up as a KiCad board file keeps it, lengths in nanometres. KiCad's copper
// thickness is the finished copper.

// One slab: a copper layer, one sublayer of a dielectric, or a solder mask. KiCad gives the
// material and its dielectric figures for dielectrics and masks only; epsilon_r and loss_tangent
// are kept as the file's decimal texts, so that they go back out as they came in. Empty texts
// are figures the board does not give.
struct KicadSlab {
    std::optional<std::int64_t> thickness_nm;
    bool locked = false;
    QString material;
    QString epsilon_r;
    QString loss_tangent;
    bool operator==(const KicadSlab&) const = default;
};

enum class KicadLayerKind { copper, core, prepreg };

struct KicadLayer {
    KicadLayerKind kind = KicadLayerKind::copper;
    // KiCad's own name: "F.Cu", "In1.Cu", "dielectric 3".
    QString name;
    // One for copper; one for each sublayer of a dielectric, top first.
    std::vector<KicadSlab> slabs;
    bool operator==(const KicadLayer&) const = default;
};

struct KicadStackup {
    // Top to bottom, copper and dielectric in turn, copper at both ends.
    std::vector<KicadLayer> layers;
    std::optional<KicadSlab> top_mask;
    std::optional<KicadSlab> bottom_mask;
    // The board thickness KiCad records in (general (thickness …)), masks included.
    std::optional<std::int64_t> board_thickness_nm;
    bool operator==(const KicadStackup&) const = default;
};

int copper_count(const KicadStackup& stackup);
// The sum of a layer's slabs; none when it has none or one has no thickness.
std::optional<std::int64_t> layer_thickness_nm(const KicadLayer& layer);

// Varnock holds this many copper layers at most; a board with more is refused.
inline constexpr int max_kicad_copper_layers = 12;

struct KicadBoardRead {
    KicadStackup stackup;
    // Empty when the board was read; otherwise why it was refused, in plain words, and the
    // line of the file it concerns.
    QString problem;
    int line = 0;
    bool ok() const { return problem.isEmpty(); }
};

// Reads a .kicad_pcb only as far as the end of its (setup …) section: what follows, most of a
// real board, is never read. Every format from KiCad 6 on is read; layers are taken in the order
// of the stack-up section, whatever numbers the file gives them.
KicadBoardRead read_kicad_board(QIODevice& device);
KicadBoardRead read_kicad_board(QByteArrayView bytes);

struct KicadBoardWritten {
    QByteArray bytes;
    // Empty when the board was written; otherwise why KiCad could not hold this stack-up.
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};

// A minimal board in the format of KiCad 6, which every later KiCad opens: its header, its
// thickness, its copper layers and the stack-up. The board thickness written is the sum of the
// stack-up, masks included, as KiCad works it out; stackup.board_thickness_nm is not used.
KicadBoardWritten write_kicad_board(const KicadStackup& stackup);

} // namespace varnock

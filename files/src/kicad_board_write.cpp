#include "kicad_numbers.h"
#include "kicad_stackup_shape.h"
#include "varnock/files/kicad_board.h"

namespace varnock {

namespace {

// The board format of KiCad 6.0, which every later KiCad reads.
constexpr const char* kicad6_format = "20211014";
// KiCad's copper layers, F.Cu to B.Cu; In1.Cu to In30.Cu between.
constexpr int kicad_max_copper = 32;

// The layers other than copper that every KiCad 6 board has, with their numbers in that format.
constexpr const char* technical_layers[] = {
    "(32 \"B.Adhes\" user \"B.Adhesive\")",
    "(33 \"F.Adhes\" user \"F.Adhesive\")",
    "(34 \"B.Paste\" user)",
    "(35 \"F.Paste\" user)",
    "(36 \"B.SilkS\" user \"B.Silkscreen\")",
    "(37 \"F.SilkS\" user \"F.Silkscreen\")",
    "(38 \"B.Mask\" user)",
    "(39 \"F.Mask\" user)",
    "(40 \"Dwgs.User\" user \"User.Drawings\")",
    "(41 \"Cmts.User\" user \"User.Comments\")",
    "(42 \"Eco1.User\" user \"User.Eco1\")",
    "(43 \"Eco2.User\" user \"User.Eco2\")",
    "(44 \"Edge.Cuts\" user)",
    "(45 \"Margin\" user)",
    "(46 \"B.CrtYd\" user \"B.Courtyard\")",
    "(47 \"F.CrtYd\" user \"F.Courtyard\")",
    "(48 \"B.Fab\" user)",
    "(49 \"F.Fab\" user)",
};

struct Refusal {
    QString problem;
};

// A quoted text as KiCad reads it back.
QByteArray quoted(const QString& text) {
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"':
        case '\\':
            out += '\\';
            out += c;
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out + '"';
}

QByteArray length(std::int64_t nm, const QString& what) {
    if (nm < 0 || nm >= kicad_numbers::max_length_nm) {
        throw Refusal{QStringLiteral("%1 has a thickness KiCad cannot hold").arg(what)};
    }
    return kicad_numbers::mm_from_nm(nm);
}

QByteArray figure(const QString& text, const char* field, const QString& what) {
    if (!kicad_numbers::is_figure(text.toUtf8())) {
        throw Refusal{
            QStringLiteral("the %1 of %2, \"%3\", is not a number").arg(field, what, text)};
    }
    return text.toUtf8();
}

// The fields of one slab, as (thickness …) (material …) (epsilon_r …) (loss_tangent …).
QByteArray slab_fields(const KicadSlab& slab, const QString& what) {
    QByteArray out;
    if (slab.thickness_nm) {
        out += " (thickness " + length(*slab.thickness_nm, what) + (slab.locked ? " locked" : "") +
               ')';
    }
    if (!slab.material.isEmpty()) {
        out += " (material " + quoted(slab.material) + ')';
    }
    if (!slab.epsilon_r.isEmpty()) {
        out += " (epsilon_r " + figure(slab.epsilon_r, "epsilon_r", what) + ')';
    }
    if (!slab.loss_tangent.isEmpty()) {
        out += " (loss_tangent " + figure(slab.loss_tangent, "loss_tangent", what) + ')';
    }
    return out;
}

QByteArray copper_name(int index, int count) {
    if (index == 0) {
        return "F.Cu";
    }
    return index == count - 1 ? QByteArray("B.Cu") : "In" + QByteArray::number(index) + ".Cu";
}

QByteArray mask_line(const std::optional<KicadSlab>& mask, const char* name, const char* type) {
    if (!mask) {
        return {};
    }
    return QByteArray("      (layer \"") + name + "\" (type \"" + type + "\")" +
           slab_fields(*mask, QString::fromLatin1(type).toLower()) + ")\n";
}

QByteArray board(const KicadStackup& stackup) {
    const int copper = copper_count(stackup);
    if (const std::optional<ShapeFault> fault = stackup_shape_fault(stackup)) {
        throw Refusal{fault->problem};
    }
    if (copper % 2 != 0) {
        throw Refusal{QStringLiteral("KiCad builds boards with an even number of copper layers, "
                                     "and this stack-up has %1")
                          .arg(copper)};
    }
    if (copper > kicad_max_copper) {
        throw Refusal{QStringLiteral("KiCad holds %1 copper layers at most").arg(kicad_max_copper)};
    }

    QByteArray layers;
    int copper_index = 0;
    int dielectric_index = 0;
    for (std::size_t i = 0; i < stackup.layers.size(); ++i) {
        const KicadLayer& layer = stackup.layers[i];
        const QString what = layer.name.isEmpty()
                                 ? QStringLiteral("layer %1 of the stack-up").arg(i + 1)
                                 : layer.name;
        const std::optional<std::int64_t> thickness = layer_thickness_nm(layer);
        if (!thickness) {
            throw Refusal{
                QStringLiteral("the stack-up has no Total: %1 has no thickness").arg(what)};
        }
        length(*thickness, what);
        if (layer.kind == KicadLayerKind::copper) {
            KicadSlab copper_slab;
            copper_slab.thickness_nm = thickness;
            copper_slab.locked = layer.slabs.front().locked;
            layers += "      (layer \"" + copper_name(copper_index++, copper) +
                      "\" (type \"copper\")" + slab_fields(copper_slab, what) + ")\n";
            continue;
        }
        layers += "      (layer \"dielectric " + QByteArray::number(++dielectric_index) +
                  "\" (type \"" + (layer.kind == KicadLayerKind::core ? "core" : "prepreg") + "\")";
        for (std::size_t s = 0; s < layer.slabs.size(); ++s) {
            layers += (s == 0 ? "" : " addsublayer") + slab_fields(layer.slabs[s], what);
        }
        layers += ")\n";
    }
    layers = mask_line(stackup.top_mask, "F.Mask", "Top Solder Mask") + layers +
             mask_line(stackup.bottom_mask, "B.Mask", "Bottom Solder Mask");
    const std::int64_t total = *summed_thickness_nm(stackup);
    if (total >= kicad_numbers::max_length_nm) {
        throw Refusal{QStringLiteral("the board is a metre thick or more")};
    }

    QByteArray out = QByteArray("(kicad_pcb (version ") + kicad6_format +
                     ") (generator \"varnock\")\n\n"
                     "  (general\n"
                     "    (thickness " +
                     kicad_numbers::mm_from_nm(total) +
                     ")\n"
                     "  )\n\n"
                     "  (paper \"A4\")\n"
                     "  (layers\n";
    for (int i = 0; i < copper; ++i) {
        const int number = i == copper - 1 ? 31 : i;
        out +=
            "    (" + QByteArray::number(number) + " \"" + copper_name(i, copper) + "\" signal)\n";
    }
    for (const char* layer : technical_layers) {
        out += QByteArray("    ") + layer + '\n';
    }
    out += "  )\n\n"
           "  (setup\n"
           "    (stackup\n" +
           layers +
           "    )\n"
           "  )\n"
           ")\n";
    return out;
}

} // namespace

KicadBoardWritten write_kicad_board(const KicadStackup& stackup) {
    try {
        return {board(stackup), {}};
    } catch (const Refusal& refusal) {
        return {{}, refusal.problem};
    }
}

} // namespace varnock

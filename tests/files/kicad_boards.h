#pragma once

// Board files as each KiCad major version writes them, made up here from a stack-up so that a
// test can check what the reader makes of every style, and the stack-ups to go with them.
#include "varnock/files/kicad_board.h"

#include <QByteArray>
#include <QString>

#include <ostream>
#include <string>

namespace varnock {

enum class KicadStyle { kicad6, kicad7, kicad8, kicad9 };

inline const char* style_name(KicadStyle style) {
    static constexpr const char* names[] = {"KiCad6", "KiCad7", "KiCad8", "KiCad9"};
    return names[static_cast<int>(style)];
}

inline QString copper_layer_name(int index, int count) {
    if (index == 0) {
        return QStringLiteral("F.Cu");
    }
    return index == count - 1 ? QStringLiteral("B.Cu") : QStringLiteral("In%1.Cu").arg(index);
}

inline KicadSlab slab(std::int64_t nm, QString material = {}, QString epsilon_r = {},
                      QString loss_tangent = {}, bool locked = false) {
    return KicadSlab{nm, locked, material, epsilon_r, loss_tangent};
}

// A stack-up with a figure of its own on every layer: some dielectrics in two or three
// sublayers of different materials, some thicknesses locked, masks of different thickness.
inline KicadStackup sample_stackup(int copper) {
    KicadStackup stackup;
    for (int i = 0; i < copper; ++i) {
        stackup.layers.push_back(
            {KicadLayerKind::copper, copper_layer_name(i, copper), {slab(17'000 + 1'000 * i)}});
        if (i == copper - 1) {
            break;
        }
        const int n = i + 1;
        KicadLayer dielectric{n % 2 ? KicadLayerKind::prepreg : KicadLayerKind::core,
                              QStringLiteral("dielectric %1").arg(n),
                              {slab(100'000 + 10'000 * n, "FR4", "4.5", "0.02", n % 4 == 2)}};
        if (n % 3 == 1) {
            dielectric.slabs.push_back(slab(68'130, "R-1551(W)", "4.3", "0.018"));
        }
        if (n == 7) {
            dielectric.slabs.push_back(slab(1, "2116 RC58%", "4.25", "1e-05", true));
        }
        stackup.layers.push_back(dielectric);
    }
    stackup.top_mask = slab(10'000, "Epoxy", "3.3", "0");
    stackup.bottom_mask = slab(25'400);
    std::int64_t total = 0;
    for (const KicadLayer& layer : stackup.layers) {
        total += *layer_thickness_nm(layer);
    }
    stackup.board_thickness_nm = total + 10'000 + 25'400;
    return stackup;
}

inline std::string mm(std::int64_t nm) {
    std::string text = std::to_string(nm / 1'000'000);
    std::string fraction = std::to_string(1'000'000 + nm % 1'000'000).substr(1);
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    return fraction.empty() ? text : text + "." + fraction;
}

// The board file the given KiCad would write for the stack-up (its board thickness, layers,
// masks), with the sections the reader has to pass over.
inline QByteArray board_text(KicadStackup stackup, KicadStyle style) {
    const bool compact = style == KicadStyle::kicad6 || style == KicadStyle::kicad7;
    const std::string in1 = compact ? "  " : "\t";
    const std::string in2 = in1 + in1;
    const std::string in3 = in2 + in1;
    const std::string in4 = in3 + in1;
    // One field of a stack-up layer: on the layer's line in the older style, a line each since.
    const std::string field = compact ? " " : "\n" + in4;
    int copper = 0;
    for (const KicadLayer& layer : stackup.layers) {
        copper += layer.kind == KicadLayerKind::copper;
    }
    std::string out;
    switch (style) {
    case KicadStyle::kicad6:
        out = "(kicad_pcb (version 20211014) (generator pcbnew)\n\n";
        break;
    case KicadStyle::kicad7:
        out = "(kicad_pcb (version 20221018) (generator pcbnew)\n\n";
        break;
    case KicadStyle::kicad8:
        out = "(kicad_pcb\n\t(version 20240108)\n\t(generator \"pcbnew\")\n"
              "\t(generator_version \"8.0\")\n";
        break;
    case KicadStyle::kicad9:
        out = "(kicad_pcb\n\t(version 20241229)\n\t(generator \"pcbnew\")\n"
              "\t(generator_version \"9.0\")\n";
        break;
    }
    out += in1 + "(general\n";
    if (stackup.board_thickness_nm) {
        out += in2 + "(thickness " + mm(*stackup.board_thickness_nm) + ")\n";
    }
    out += in2 + "(legacy_teardrops no)\n" + in1 + ")\n";
    out += in1 + "(paper \"A4\")\n" + in1 + "(title_block\n" + in2 +
           "(title \"Stack (test) \\\"board\\\"\")\n" + in2 + "(comment 1 \"setup)\")\n" + in1 +
           ")\n";
    out += in1 + "(layers\n";
    auto listed = [&](int number, int index) {
        out += in2 + "(" + std::to_string(number) + " \"" +
               copper_layer_name(index, copper).toStdString() + "\" signal)\n";
    };
    if (style == KicadStyle::kicad9) {
        // KiCad 9 numbers F.Cu 0, B.Cu 2 and the inner layers 4, 6, … and lists them so.
        listed(0, 0);
        listed(2, copper - 1);
        for (int i = 1; i < copper - 1; ++i) {
            listed(2 * i + 2, i);
        }
    } else {
        for (int i = 0; i < copper; ++i) {
            listed(i == copper - 1 ? 31 : i, i);
        }
    }
    out += in2 + (style == KicadStyle::kicad9 ? "(1 \"F.Mask\" user)\n" : "(39 \"F.Mask\" user)\n");
    out += in2 + "(44 \"Edge.Cuts\" user)\n" + in1 + ")\n";

    auto slab_fields = [&](const KicadSlab& s, bool dielectric) {
        std::string text;
        if (dielectric) {
            text += field + "(color \"FR4 natural\")";
        }
        if (s.thickness_nm) {
            text += field + "(thickness " + mm(*s.thickness_nm) + (s.locked ? " locked" : "") + ")";
        }
        if (!s.material.isEmpty()) {
            std::string material;
            for (const char c : s.material.toStdString()) {
                material += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
            }
            text += field + "(material \"" + material + "\")";
        }
        if (!s.epsilon_r.isEmpty()) {
            text += field + "(epsilon_r " + s.epsilon_r.toStdString() + ")";
        }
        if (!s.loss_tangent.isEmpty()) {
            text += field + "(loss_tangent " + s.loss_tangent.toStdString() + ")";
        }
        return text;
    };
    auto layer = [&](const std::string& name, const std::string& type, const std::string& body) {
        return in3 + "(layer \"" + name + "\"" + field + "(type \"" + type + "\")" + body +
               (compact ? ")\n" : "\n" + in3 + ")\n");
    };
    out += in1 + "(setup\n" + in2 + "(pad_to_mask_clearance 0)\n" + in2 + "(stackup\n";
    out += layer("F.SilkS", "Top Silk Screen", field + "(color \"White\")");
    out += layer("F.Paste", "Top Solder Paste", "");
    if (stackup.top_mask) {
        out += layer("F.Mask", "Top Solder Mask", slab_fields(*stackup.top_mask, false));
    }
    for (const KicadLayer& l : stackup.layers) {
        std::string body;
        for (std::size_t s = 0; s < l.slabs.size(); ++s) {
            body += (s == 0 ? "" : " addsublayer") +
                    slab_fields(l.slabs[s], l.kind != KicadLayerKind::copper);
        }
        const char* type = l.kind == KicadLayerKind::copper ? "copper"
                           : l.kind == KicadLayerKind::core ? "core"
                                                            : "prepreg";
        out += layer(l.name.toStdString(), type, body);
    }
    if (stackup.bottom_mask) {
        out += layer("B.Mask", "Bottom Solder Mask", slab_fields(*stackup.bottom_mask, false));
    }
    out += layer("B.SilkS", "Bottom Silk Screen", "");
    out += in3 + "(copper_finish \"ENIG\")\n" + in3 + "(dielectric_constraints no)\n" + in2 + ")\n";
    out += in2 + "(pcbplotparams\n" + in3 + "(layerselection 0x00010fc_ffffffff)\n" + in3 +
           "(outputdirectory \"gerbers/\")\n" + in2 + ")\n" + in1 + ")\n";
    out += in1 + "(net 0 \"\")\n" + in1 + "(footprint \"R_0603\" (layer \"F.Cu\"))\n)\n";
    return QByteArray::fromStdString(out);
}

inline void PrintTo(const KicadSlab& s, std::ostream* os) {
    *os << (s.thickness_nm ? mm(*s.thickness_nm) : std::string("?")) << "mm"
        << (s.locked ? " locked" : "") << " [" << s.material.toStdString() << "|"
        << s.epsilon_r.toStdString() << "|" << s.loss_tangent.toStdString() << "]";
}

inline void PrintTo(const KicadStackup& stackup, std::ostream* os) {
    static constexpr const char* kinds[] = {"copper", "core", "prepreg"};
    *os << "board " << (stackup.board_thickness_nm ? mm(*stackup.board_thickness_nm) : "?")
        << "mm;";
    if (stackup.top_mask) {
        *os << " top mask ";
        PrintTo(*stackup.top_mask, os);
        *os << ";";
    }
    for (const KicadLayer& layer : stackup.layers) {
        *os << " " << layer.name.toStdString() << " " << kinds[static_cast<int>(layer.kind)];
        for (const KicadSlab& s : layer.slabs) {
            *os << " ";
            PrintTo(s, os);
        }
        *os << ";";
    }
    if (stackup.bottom_mask) {
        *os << " bottom mask ";
        PrintTo(*stackup.bottom_mask, os);
    }
}

} // namespace varnock

#include "varnock/files/kicad_exchange.h"

#include "kicad_numbers.h"
#include "plain_file.h"
#include "varnock/calc/evaluate.h"
#include "varnock/calc/length_text.h"
#include "varnock/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace varnock {

namespace {

std::string mm_text(std::int64_t nm) {
    return kicad_numbers::mm_from_nm(nm).toStdString();
}

std::string slab_text(const KicadSlab& slab) {
    return slab.thickness_nm ? mm_text(*slab.thickness_nm) + " mm" : std::string("no thickness");
}

// The material and dielectric figures of a slab, as KiCad gives them: "FR4, epsilon_r 4.5,
// loss_tangent 0.02"; empty when it gives none.
std::string material_text(const KicadSlab& slab) {
    std::string out = slab.material.toStdString();
    const auto add = [&out](const char* field, const QString& value) {
        if (!value.isEmpty()) {
            out += (out.empty() ? "" : ", ") + std::string(field) + ' ' + value.toStdString();
        }
    };
    add("epsilon_r", slab.epsilon_r);
    add("loss_tangent", slab.loss_tangent);
    return out;
}

void note_dielectric(const KicadLayer& layer, int gap, std::vector<std::string>& notes) {
    const std::string row =
        "Dielectric " + std::to_string(gap + 1) + " (KiCad's \"" + layer.name.toStdString() + "\")";
    if (layer.slabs.size() > 1) {
        std::string parts;
        for (const KicadSlab& slab : layer.slabs) {
            parts += (parts.empty() ? "" : " + ") + slab_text(slab);
        }
        notes.push_back(row + " has " + std::to_string(layer.slabs.size()) +
                        " sublayers, counted as their sum: " + parts + ".");
    }
    for (std::size_t s = 0; s < layer.slabs.size(); ++s) {
        const std::string material = material_text(layer.slabs[s]);
        if (!material.empty()) {
            notes.push_back(row +
                            (layer.slabs.size() > 1 ? ", sublayer " + std::to_string(s + 1) : "") +
                            ": " + material + ".");
        }
    }
}

// The row's material: the sublayers' material names, each once, top first; the first alone
// when all of them would not fit a field.
std::string row_material(const KicadLayer& layer) {
    std::vector<std::string> names;
    for (const KicadSlab& slab : layer.slabs) {
        const std::string name = slab.material.toStdString();
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : " + ") + name;
    }
    if (text_length(joined) <= max_field_chars || names.empty()) {
        return joined;
    }
    return text_length(names.front()) <= max_field_chars ? names.front() : std::string();
}

void note_mask(const std::optional<KicadSlab>& mask, const char* which,
               std::vector<std::string>& notes) {
    if (!mask) {
        return;
    }
    const std::string material = material_text(*mask);
    notes.push_back(std::string(which) + " solder mask: " + slab_text(*mask) +
                    (material.empty() ? "" : ", " + material) + ", outside the Total.");
}

// The exact length of a field that reads; a pass that gave a Total has read every one in use.
std::optional<Length> length_of(const Stackup& stackup, Input input) {
    if (const HeldLength* held = stackup.held_length(input)) {
        return held->exact;
    }
    const Parsed<TypedLength> parsed = parse_length(stackup.text(input), stackup.unit);
    return parsed.ok() ? std::optional<Length>(parsed.value.length) : std::nullopt;
}

KicadLayer layer_of(KicadLayerKind kind, Length thickness) {
    KicadSlab slab;
    slab.thickness_nm = thickness.nm();
    return {kind, {}, {slab}};
}

QString could_not(const char* verb, const QString& path, const QString& why) {
    return QStringLiteral("Could not %1 \"%2\".\n%3")
        .arg(QLatin1String(verb), QDir::toNativeSeparators(path), why);
}

} // namespace

KicadOpened stackup_from_kicad(const KicadStackup& kicad) {
    KicadOpened out;
    Stackup& s = out.stackup;
    s = in_unit(default_stackup(), Unit::mm);
    s.held = {};
    s.mode = mode_text(CopperMode::thickness);
    s.layers = std::to_string(copper_count(kicad));
    s.plating = "0";
    int row = 0;
    int gap = 0;
    for (const KicadLayer& layer : kicad.layers) {
        const std::optional<std::int64_t> nm = layer_thickness_nm(layer);
        const std::string text = nm ? mm_text(*nm) : std::string();
        if (layer.kind == KicadLayerKind::copper) {
            s.copper.at(static_cast<std::size_t>(row++)).thickness = text;
            continue;
        }
        s.dielectric.at(static_cast<std::size_t>(gap)) = {
            layer.kind == KicadLayerKind::core ? "Core" : "Pre-Preg", text, row_material(layer)};
        note_dielectric(layer, gap++, out.facts.notes);
    }
    note_mask(kicad.top_mask, "Top", out.facts.notes);
    note_mask(kicad.bottom_mask, "Bottom", out.facts.notes);
    out.facts.top_mask = kicad.top_mask;
    out.facts.bottom_mask = kicad.bottom_mask;
    if (kicad.board_thickness_nm) {
        out.facts.board_thickness = Length::from_nm(*kicad.board_thickness_nm);
    }
    return out;
}

KicadFromStackup kicad_from_stackup(const Stackup& stackup, const KicadFacts* facts) {
    const Evaluation e = evaluate(stackup);
    if (!e.total) {
        return {
            {},
            QStringLiteral("The stack-up has no Total: %1").arg(QString::fromStdString(e.message))};
    }
    Stackup worked = stackup;
    e.write_into(worked);
    const int n = e.rows_reached;
    const std::optional<Length> plating = length_of(worked, Input::plating());
    KicadFromStackup out;
    for (int row = 0; row < n; ++row) {
        std::optional<Length> copper = length_of(worked, Input::copper_thickness(row));
        if (copper && plating && e.outer.at(static_cast<std::size_t>(row))) {
            copper = *copper + *plating;
        }
        if (!copper) {
            return {{}, QStringLiteral("Layer %1 has no copper thickness.").arg(row + 1)};
        }
        out.stackup.layers.push_back(layer_of(KicadLayerKind::copper, *copper));
        if (row == n - 1) {
            break;
        }
        const std::string& kind = worked.dielectric.at(static_cast<std::size_t>(row)).kind;
        const GapKind gap = gap_kind(kind);
        const std::optional<Length> thickness = length_of(worked, Input::dielectric_thickness(row));
        if (gap == GapKind::empty || !thickness) {
            return {{},
                    QStringLiteral("Dielectric %1 is \"%2\": KiCad takes Core or Pre-Preg only.")
                        .arg(row + 1)
                        .arg(QString::fromStdString(kind))};
        }
        out.stackup.layers.push_back(layer_of(
            gap == GapKind::core ? KicadLayerKind::core : KicadLayerKind::prepreg, *thickness));
    }
    if (facts != nullptr) {
        out.stackup.top_mask = facts->top_mask;
        out.stackup.bottom_mask = facts->bottom_mask;
    }
    return out;
}

bool is_kicad_board_name(const QString& path) {
    return path.endsWith(QLatin1String(".kicad_pcb"), Qt::CaseInsensitive);
}

KicadFileRead read_kicad_file(const QString& path) {
    QFile file;
    if (const QString why = open_plain_file(path, file); !why.isEmpty()) {
        return {{}, could_not("open", path, why)};
    }
    const KicadBoardRead read = read_kicad_board(file);
    if (!read.ok()) {
        return {{},
                could_not("open", path,
                          QStringLiteral("Line %1: %2.").arg(read.line).arg(read.problem))};
    }
    return {stackup_from_kicad(read.stackup), {}};
}

QString write_kicad_file(const QString& path, const Stackup& stackup, const KicadFacts* facts) {
    const KicadFromStackup kicad = kicad_from_stackup(stackup, facts);
    if (!kicad.ok()) {
        return could_not("write", path, kicad.problem);
    }
    const KicadBoardWritten board = write_kicad_board(kicad.stackup);
    if (!board.ok()) {
        return could_not(
            "write", path,
            QStringLiteral("KiCad could not hold this stack-up: %1.").arg(board.problem));
    }
    const QString problem = write_whole_file(path, board.bytes);
    return problem.isEmpty() ? problem : could_not("write", path, problem);
}

std::string thickness_note(const std::optional<Length>& kicad, const std::optional<Length>& total,
                           Unit unit) {
    if (!kicad) {
        return "KiCad records no board thickness.";
    }
    const std::string unit_name(unit_symbol(unit));
    std::string out = "KiCad records a board thickness of " + format_length(*kicad, unit) + ' ' +
                      unit_name + ", solder masks included";
    if (!total) {
        return out + "; Varnock has no Total to set beside it.";
    }
    const std::optional<Length> difference = *kicad - *total;
    if (!difference) {
        return out + '.';
    }
    if (*difference == Length()) {
        return out + ", the same as Varnock's Total.";
    }
    const Length size = *difference < Length() ? Length::from_nm(-difference->nm()) : *difference;
    return out + ", " + format_length(size, unit) + ' ' + unit_name +
           (*difference < Length() ? " less" : " more") + " than Varnock's Total of " +
           format_length(*total, unit) + ' ' + unit_name + '.';
}

} // namespace varnock

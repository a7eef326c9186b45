#include "varnock/report/report_forms.h"

#include "varnock/calc/number_text.h"
#include "varnock/report/report_table.h"
#include "varnock/report/safe_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <algorithm>

namespace varnock {

namespace {

std::vector<std::string> headings(const ReportTable& t) {
    std::vector<std::string> out;
    for (const ReportColumn& c : t.columns) {
        out.push_back(c.heading);
    }
    return out;
}

// The tolerance, the verdict, the pressing and the symmetry, as label and text, where there are.
std::vector<std::pair<std::string, std::string>> board_lines(const StackupReport& r) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& [label, text] :
         {std::pair{"Tolerance", r.tolerance}, std::pair{"Verdict", r.verdict},
          std::pair{"Symmetry", r.symmetry}}) {
        if (!text.empty()) {
            lines.emplace_back(label, text);
        }
    }
    if (r.pressed) {
        lines.emplace_back("Pre-preg", "pressed");
    }
    return lines;
}

std::string notice(const StackupReport& r) {
    std::string out;
    if (r.stopped()) {
        out += "Stopped at: " + terminal_text(r.stopped_by) + "\n";
    }
    if (r.has_notice()) {
        out += "Message: " + terminal_text(r.message) + "\n";
    }
    for (const std::string& note : r.notes) {
        out += "Note: " + terminal_text(note) + "\n";
    }
    return out;
}

// A spreadsheet takes a cell that starts with one of these for a formula and runs it; a
// leading ' makes it text. A number keeps its sign: "-0.0068" stays a number.
std::string spreadsheet_cell(const std::string& text) {
    const bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    const bool number = parse_general(text).error != NumError::not_a_number;
    return formula && !number ? "'" + text : text;
}

// Fields are quoted only when they must be: a separator, a quote or a line break inside.
std::string csv_field(const std::string& text) {
    const std::string cell = spreadsheet_cell(text);
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
        return cell;
    }
    std::string out = "\"";
    for (char c : cell) {
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return out + "\"";
}

// A tab or line break inside a text would split its cell: it pastes as a blank instead.
std::string tsv_field(const std::string& text) {
    std::string cell = spreadsheet_cell(text);
    std::replace_if(
        cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return cell;
}

// One line of cells, each written by field and set apart by separator.
std::string separated(const std::vector<std::string>& cells, char separator,
                      std::string (*field)(const std::string&), std::string_view end) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += field(cells[i]);
    }
    out += end;
    return out;
}

// The table's heading and rows as separated lines.
std::string separated(const ReportTable& t, char separator,
                      std::string (*field)(const std::string&), std::string_view end) {
    std::string out = separated(headings(t), separator, field, end);
    for (const ReportRow& row : t.rows) {
        out += separated(row.cells, separator, field, end);
    }
    return out;
}

std::string html_escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// A figure that could not be worked out is null, not an empty text.
QJsonValue figure(const StackupReport& r, const std::string& text) {
    return r.stopped() && text.empty() ? QJsonValue() : QJsonValue(q(text));
}

// A length as JSON numbers beside its text: "<name>_mm" in millimetres and "<name>_nm" in whole
// nanometres, both null when the text does not read.
void insert_length(QJsonObject& o, const QString& name, const std::optional<Length>& length) {
    o.insert(name + QStringLiteral("_mm"),
             length ? QJsonValue(static_cast<double>(length->nm()) / 1e6) : QJsonValue());
    o.insert(name + QStringLiteral("_nm"),
             length ? QJsonValue(static_cast<qint64>(length->nm())) : QJsonValue());
}

QJsonObject layer_json(const ReportLayer& layer, Unit unit) {
    QJsonObject o{{QStringLiteral("thickness"), q(layer.thickness)}};
    insert_length(o, QStringLiteral("thickness"), layer.length);
    switch (layer.material) {
    case Material::copper:
        o.insert(QStringLiteral("layer"), q(layer.name));
        o.insert(QStringLiteral("type"), q(layer.kind));
        o.insert(QStringLiteral("oz"), q(layer.ounces));
        [[fallthrough]];
    case Material::plating:
        o.insert(QStringLiteral("copper_um"),
                 q(copper_micrometres(layer.thickness, layer.length, unit)));
        break;
    default:
        o.insert(QStringLiteral("kind"), q(layer.kind));
        break;
    }
    return o;
}

} // namespace

std::string report_text(const StackupReport& r) {
    // Each text on the one line that is its own, in columns counted as a terminal counts them.
    std::string out = terminal_text(r.title) + "\nDate: " + terminal_text(r.date) +
                      "\nLayers: " + terminal_text(r.layer_count) +
                      "\nMode: " + mode_name(r.copper_weight) + "\n\n";
    const ReportTable t = report_table(r);
    std::vector<std::vector<std::string>> lines{headings(t)};
    for (const ReportRow& row : t.rows) {
        lines.push_back(row.cells);
    }
    for (auto& cells : lines) {
        for (std::string& cell : cells) {
            cell = terminal_text(cell);
        }
    }
    std::vector<std::size_t> widths(t.columns.size(), 0);
    for (const auto& cells : lines) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            widths[i] = std::max(widths[i], display_width(cells[i]));
        }
    }
    for (const auto& cells : lines) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string pad(widths[i] - display_width(cells[i]), ' ');
            line += (i == 0 ? "" : "  ") + (t.columns[i].numeric ? pad + cells[i] : cells[i] + pad);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    std::string board;
    for (const auto& [label, text] : board_lines(r)) {
        board += label + ": " + terminal_text(text) + "\n";
    }
    const std::string n = board + notice(r);
    return n.empty() ? out : out + "\n" + n;
}

std::string report_csv(const StackupReport& r) {
    const ReportTable t = report_table(r);
    std::string out = separated(t, ',', csv_field, "\r\n");
    if (r.has_notice()) {
        std::vector<std::string> cells(t.columns.size());
        cells[0] = "Message";
        cells[1] = r.message;
        out += separated(cells, ',', csv_field, "\r\n");
    }
    for (const auto& [label, text] : board_lines(r)) {
        std::vector<std::string> cells(t.columns.size());
        cells[0] = label;
        cells[1] = text;
        out += separated(cells, ',', csv_field, "\r\n");
    }
    for (const std::string& note : r.notes) {
        std::vector<std::string> cells(t.columns.size());
        cells[0] = "Note";
        cells[1] = note;
        out += separated(cells, ',', csv_field, "\r\n");
    }
    return out;
}

std::string report_tsv(const StackupReport& r) {
    return separated(report_table(r), '\t', tsv_field, "\n");
}

std::string report_html(const StackupReport& r) {
    const ReportTable t = report_table(r);
    std::string out = "<p><b>" + html_escaped(r.title) + "</b><br>" + html_escaped(r.date) +
                      " &middot; Layers: " + html_escaped(r.layer_count) +
                      " &middot; Mode: " + html_escaped(mode_name(r.copper_weight)) +
                      "</p>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>";
    for (const ReportColumn& c : t.columns) {
        out += "<th>" + html_escaped(c.heading) + "</th>";
    }
    out += "</tr>\n";
    for (const ReportRow& row : t.rows) {
        out += "<tr>";
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const bool figure_name = !row.material && i == 0;
            out += std::string(t.columns[i].numeric ? "<td align=\"right\">" : "<td>") +
                   (figure_name ? "<b>" : "") + html_escaped(spreadsheet_cell(row.cells[i])) +
                   (figure_name ? "</b>" : "") + "</td>";
        }
        out += "</tr>\n";
    }
    out += "</table>\n";
    if (r.has_notice()) {
        out += "<p>" + html_escaped(r.message) + "</p>\n";
    }
    for (const std::string& note : r.notes) {
        out += "<p>" + html_escaped(note) + "</p>\n";
    }
    return out;
}

std::string report_json(const StackupReport& r) {
    QJsonArray copper;
    QJsonArray dielectric;
    QJsonObject root;
    for (const ReportLayer& layer : r.layers) {
        switch (layer.material) {
        case Material::plating:
            root.insert(layer.name == "Top plating" ? QStringLiteral("top_plating")
                                                    : QStringLiteral("bottom_plating"),
                        layer_json(layer, r.unit));
            break;
        case Material::copper:
            copper.append(layer_json(layer, r.unit));
            break;
        default:
            dielectric.append(layer_json(layer, r.unit));
            break;
        }
    }
    root.insert(QStringLiteral("title"), q(r.title));
    root.insert(QStringLiteral("date"), q(r.date));
    root.insert(QStringLiteral("layers"), q(r.layer_count));
    root.insert(QStringLiteral("mode"), q(mode_name(r.copper_weight)));
    root.insert(QStringLiteral("copper"), copper);
    root.insert(QStringLiteral("dielectric"), dielectric);
    root.insert(QStringLiteral("total"), figure(r, r.total));
    insert_length(root, QStringLiteral("total"), r.total_length);
    root.insert(QStringLiteral("target"), q(r.target));
    insert_length(root, QStringLiteral("target"), r.target_length);
    root.insert(QStringLiteral("adjust"), figure(r, r.adjust));
    insert_length(root, QStringLiteral("adjust"), r.adjust_length);
    root.insert(QStringLiteral("unit"), q(std::string(unit_key(r.unit))));
    root.insert(QStringLiteral("tolerance"), q(r.tolerance));
    root.insert(QStringLiteral("verdict"), q(r.verdict));
    root.insert(QStringLiteral("pressed"), r.pressed);
    root.insert(QStringLiteral("symmetry"), q(r.symmetry));
    root.insert(QStringLiteral("message"), q(r.message));
    root.insert(QStringLiteral("warning"), r.warning);
    QJsonArray notes;
    for (const std::string& note : r.notes) {
        notes.append(q(note));
    }
    root.insert(QStringLiteral("notes"), notes);
    root.insert(QStringLiteral("stopped_by"),
                r.stopped() ? QJsonValue(q(r.stopped_by)) : QJsonValue());
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

} // namespace varnock

#include "varnock/files/material_library.h"

#include "strict_json.h"
#include "varnock/calc/length_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <utility>

namespace varnock {

namespace {

QString format_marker() {
    return QStringLiteral("varnock-materials");
}
constexpr int format_version = 1;

// The line, from 1, of the character (counted from 1) that strict_json stopped at.
int line_of_character(QByteArrayView bytes, qsizetype character) {
    int line = 1;
    qsizetype seen = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const bool starts_character = (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
        if (starts_character && ++seen >= character) {
            break;
        }
        line += bytes[i] == '\n';
    }
    return line;
}

// The line on which each entry of the "materials" list opens, in order. Qt's JSON values keep
// no positions, so the bytes, already known to be good JSON, are scanned once more.
std::vector<int> entry_lines(QByteArrayView bytes) {
    std::vector<int> lines;
    int line = 1;
    int depth = 0;
    bool in_text = false;
    bool escaped = false;
    QByteArray last_name;
    QByteArray text;
    bool in_materials = false;
    for (const char c : bytes) {
        if (in_text) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_text = false;
                last_name = text;
                continue;
            }
            text += c;
            continue;
        }
        switch (c) {
        case '\n':
            ++line;
            break;
        case '"':
            in_text = true;
            text.clear();
            break;
        case '[':
            ++depth;
            in_materials = in_materials || (depth == 2 && last_name == "materials");
            break;
        case '{':
            ++depth;
            if (in_materials && depth == 3) {
                lines.push_back(line);
            }
            break;
        case ']':
        case '}':
            --depth;
            in_materials = in_materials && depth >= 2;
            break;
        default:
            break;
        }
    }
    return lines;
}

struct Refusal {
    QString what;
};

QString text_member(const QJsonObject& entry, const QString& key, const QString& what) {
    const QJsonValue value = entry.value(key);
    if (!value.isString() || value.toString().trimmed().isEmpty()) {
        throw Refusal{QStringLiteral("%1 is missing or not a text.").arg(what)};
    }
    return value.toString();
}

// A number kept as the file writes it, without a locale's separators.
std::string number_member(const QJsonObject& entry, const QString& key, const QString& what) {
    const QJsonValue value = entry.value(key);
    if (!value.isDouble() || value.toDouble() < 0) {
        throw Refusal{QStringLiteral("%1 is missing or not a number of zero or more.").arg(what)};
    }
    return QString::number(value.toDouble(), 'g', 6).toStdString();
}

StockMaterial read_entry(const QJsonValue& value) {
    if (!value.isObject()) {
        throw Refusal{QStringLiteral("An entry is not an object.")};
    }
    const QJsonObject entry = value.toObject();
    StockMaterial m;
    m.name = text_member(entry, QStringLiteral("name"), QStringLiteral("The name")).toStdString();
    m.kind = text_member(entry, QStringLiteral("kind"), QStringLiteral("The kind")).toStdString();
    if (m.kind != "Core" && m.kind != "Pre-Preg") {
        throw Refusal{QStringLiteral("The kind is neither \"Core\" nor \"Pre-Preg\".")};
    }
    m.family = entry.value(QStringLiteral("family")).toString().toStdString();
    m.glass_style = entry.value(QStringLiteral("glass_style")).toString().toStdString();
    const std::string thickness =
        text_member(entry, QStringLiteral("thickness"), QStringLiteral("The thickness"))
            .toStdString();
    // A bare number would count in whatever unit the window happens to show: the file must say.
    const Parsed<TypedLength> length = parse_length(thickness, Unit::in);
    const Parsed<TypedLength> as_mm = parse_length(thickness, Unit::mm);
    if (!length.ok() || !as_mm.ok() || length.value.length != as_mm.value.length ||
        length.value.length.nm() <= 0) {
        throw Refusal{
            QStringLiteral("The thickness does not read as a length above zero with its unit.")};
    }
    m.thickness = length.value.length;
    m.resin_content =
        number_member(entry, QStringLiteral("resin_content"), QStringLiteral("The resin content"));
    m.dk = number_member(entry, QStringLiteral("dk"), QStringLiteral("The Dk"));
    m.df = number_member(entry, QStringLiteral("df"), QStringLiteral("The Df"));
    return m;
}

} // namespace

QString LibraryProblem::message() const {
    return QStringLiteral("%1, line %2: %3")
        .arg(QDir::toNativeSeparators(file))
        .arg(line)
        .arg(what);
}

MaterialFile read_material_file(QByteArrayView bytes, const QString& file) {
    const StrictJson json = read_strict_json(bytes);
    if (!json.ok()) {
        return {{},
                {{file, line_of_character(bytes, json.at),
                  QStringLiteral("This is not JSON: %1.").arg(json.problem)}}};
    }
    const QJsonObject root = json.value.toObject();
    if (root.value(QStringLiteral("format")).toString() != format_marker() ||
        root.value(QStringLiteral("version")).toInt(-1) != format_version) {
        return {{},
                {{file, 1,
                  QStringLiteral("This is not a Varnock material library of version %1.")
                      .arg(format_version)}}};
    }
    const QJsonValue list = root.value(QStringLiteral("materials"));
    if (!list.isArray()) {
        return {{}, {{file, 1, QStringLiteral("The list of materials is missing.")}}};
    }
    const std::vector<int> lines = entry_lines(bytes);
    MaterialFile result;
    const QJsonArray entries = list.toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        try {
            result.materials.push_back(read_entry(entries.at(i)));
        } catch (const Refusal& refusal) {
            const auto at = static_cast<std::size_t>(i);
            const int line = at < lines.size() ? lines[at] : 1;
            return {{}, {{file, line, refusal.what}}};
        }
    }
    return result;
}

std::vector<const StockMaterial*> MaterialLibrary::of_kind(std::string_view kind) const {
    std::vector<const StockMaterial*> found;
    for (const StockMaterial& m : materials) {
        if (m.kind == kind) {
            found.push_back(&m);
        }
    }
    return found;
}

const StockMaterial* MaterialLibrary::find(std::string_view name) const {
    for (const StockMaterial& m : materials) {
        if (m.name == name) {
            return &m;
        }
    }
    return nullptr;
}

namespace {

// A file that cannot be opened counts as empty when it does not exist at all.
std::optional<QByteArray> read_bytes(const QString& path, std::vector<LibraryProblem>& problems) {
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problems.push_back(
            {path, 1, QStringLiteral("The file cannot be read: %1.").arg(file.errorString())});
        return std::nullopt;
    }
    return file.readAll();
}

} // namespace

MaterialLibrary load_material_library(const QString& shipped_path, const QString& user_path) {
    MaterialLibrary library;
    for (const QString& path : {shipped_path, user_path}) {
        const std::optional<QByteArray> bytes = read_bytes(path, library.problems);
        if (!bytes) {
            continue;
        }
        MaterialFile file = read_material_file(*bytes, path);
        library.problems.insert(library.problems.end(), file.problems.begin(), file.problems.end());
        for (StockMaterial& m : file.materials) {
            auto same = std::find_if(library.materials.begin(), library.materials.end(),
                                     [&m](const StockMaterial& old) { return old.name == m.name; });
            if (same != library.materials.end()) {
                *same = std::move(m);
            } else {
                library.materials.push_back(std::move(m));
            }
        }
    }
    return library;
}

QString shipped_library_path() {
    const QString relative = QStringLiteral("varnock/materials.json");
    const QString beside = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/../share/") + relative);
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, relative);
}

QString user_library_path() {
    // The folder QSettings keeps the program's settings in.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Varnock/materials.json");
}

} // namespace varnock

#include "varnock/files/technology_json.h"

#include "strict_json.h"
#include "varnock/calc/stackup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringDecoder>

#include <cmath>
#include <optional>
#include <utility>

namespace varnock {

namespace {

// Functions rather than QString constants, so that nothing depends on the order in which
// static objects come to life.
QString format_marker() {
    return QStringLiteral("varnock-technology");
}
QString mode_copper_weight() {
    return QStringLiteral("copper weight");
}
QString mode_thickness() {
    return QStringLiteral("thickness");
}

// Thrown at the first thing wrong with a file, caught in decode_technology.
struct Refusal {
    QString problem;
};

[[noreturn]] void refuse(QString problem) {
    throw Refusal{std::move(problem)};
}

// QString::fromUtf8 takes a leading U+FEFF for a byte order mark and drops it; a field's text
// keeps every character it has.
QString q(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

QJsonValue member(const QJsonObject& object, const QString& key, const QString& what) {
    const auto it = object.constFind(key);
    if (it == object.constEnd()) {
        refuse(QStringLiteral("%1 is missing.").arg(what));
    }
    return it.value();
}

std::string text(const QJsonObject& object, const QString& key, const QString& what) {
    const QJsonValue value = member(object, key, what);
    if (!value.isString()) {
        refuse(QStringLiteral("%1 is not a text.").arg(what));
    }
    // Counted as the window's fields count, which would cut a longer text short without a
    // word and so save a different stack-up under the same name.
    std::string string = value.toString().toStdString();
    if (text_length(string) > max_field_chars) {
        refuse(QStringLiteral("%1 is longer than the %2 characters a field takes.")
                   .arg(what)
                   .arg(max_field_chars));
    }
    return string;
}

// A text that files written before it existed leave out.
std::string optional_text(const QJsonObject& object, const QString& key, const QString& what) {
    return object.contains(key) ? text(object, key, what) : std::string();
}

// The rows of one kind, which must number exactly `count`.
QJsonArray rows(const QJsonObject& root, const QString& key, const QString& noun, int count) {
    const QString what = QStringLiteral("The list of %1s").arg(noun);
    const QJsonValue value = member(root, key, what);
    if (!value.isArray()) {
        refuse(QStringLiteral("%1 is not a list.").arg(what));
    }
    const QJsonArray list = value.toArray();
    if (list.size() != count) {
        refuse(QStringLiteral("The file lists %1 %2s; a technology file lists %3.")
                   .arg(list.size())
                   .arg(noun)
                   .arg(count));
    }
    return list;
}

QJsonObject row(const QJsonArray& list, int index, const QString& name) {
    const QJsonValue value = list.at(index);
    if (!value.isObject()) {
        refuse(QStringLiteral("The entry of %1 is not a group of named texts.").arg(name));
    }
    return value.toObject();
}

void check_format(const QJsonObject& root) {
    const auto marker = root.constFind(QStringLiteral("format"));
    if (marker == root.constEnd() || marker.value() != QJsonValue(format_marker())) {
        refuse(QStringLiteral("This is not a Varnock technology file."));
    }
    const QJsonValue version =
        member(root, QStringLiteral("version"), QStringLiteral("The format version"));
    if (!version.isDouble()) {
        refuse(QStringLiteral("The format version is not a number."));
    }
    const double v = version.toDouble();
    if (v != std::floor(v) || v < 1) {
        refuse(QStringLiteral("The format version %1 is not one that Varnock writes.").arg(v));
    }
    if (v > technology_format_version) {
        refuse(QStringLiteral("The file was written in format version %1 by a newer Varnock; "
                              "this one reads version %2.")
                   .arg(v)
                   .arg(technology_format_version));
    }
}

Unit unit_of(const QJsonObject& object, const QString& what) {
    const std::string key = text(object, QStringLiteral("unit"), what);
    const std::optional<Unit> unit = read_unit_key(key);
    if (!unit) {
        refuse(QStringLiteral("%1 \"%2\" is not one of in, mil, mm and um.").arg(what, q(key)));
    }
    return *unit;
}

// The exact length behind a length field, when the file keeps one.
void read_held(const QJsonObject& object, const QString& key, Stackup& t, Input input,
               const QString& name) {
    const auto it = object.constFind(key);
    if (it == object.constEnd()) {
        return;
    }
    const QString what = QStringLiteral("The exact length of %1").arg(name);
    if (!it.value().isObject()) {
        refuse(QStringLiteral("%1 is not a group of named values.").arg(what));
    }
    const QJsonObject held = it.value().toObject();
    const QJsonValue nm = member(held, QStringLiteral("nm"), what);
    const double whole = nm.toDouble();
    if (!nm.isDouble() || whole != std::floor(whole) || std::fabs(whole) > 9.2e18) {
        refuse(QStringLiteral("%1 is not a whole number of nanometres.").arg(what));
    }
    t.held.at(static_cast<std::size_t>(length_index(input))) =
        HeldLength{t.text(input), Length::from_nm(nm.toInteger()),
                   text(held, QStringLiteral("typed"), what), unit_of(held, what)};
}

// A text a file may leave out, as files written before it was kept do.
std::string optional_text(const QJsonObject& object, const QString& key, const QString& what,
                          std::string absent) {
    return object.contains(key) ? text(object, key, what) : std::move(absent);
}

// The tolerance and the pressing; a file that predates them opens with the start-up ones.
void read_board_practice(const QJsonObject& root, Stackup& t) {
    t.tolerance = optional_text(root, QStringLiteral("tolerance"), QStringLiteral("The tolerance"),
                                default_stackup().tolerance);
    if (const auto it = root.constFind(QStringLiteral("press")); it != root.constEnd()) {
        if (!it.value().isBool()) {
            refuse(QStringLiteral("The pressing of pre-preg is neither true nor false."));
        }
        t.press = it.value().toBool();
    }
}

Stackup read_technology(const QJsonObject& root) {
    check_format(root);
    const bool with_units = root.value(QStringLiteral("version")).toDouble() >= 2;
    Stackup t;
    if (with_units) {
        t.unit = unit_of(root, QStringLiteral("The unit"));
    }
    const std::string mode = text(root, QStringLiteral("mode"), QStringLiteral("The mode"));
    if (q(mode) == mode_copper_weight()) {
        t.mode = mode_text(CopperMode::weight);
    } else if (q(mode) == mode_thickness()) {
        t.mode = mode_text(CopperMode::thickness);
    } else {
        refuse(QStringLiteral("The mode \"%1\" is neither \"%2\" nor \"%3\".")
                   .arg(q(mode), mode_copper_weight(), mode_thickness()));
    }
    t.layers = text(root, QStringLiteral("layers"), QStringLiteral("The layer count"));

    const QJsonArray copper =
        rows(root, QStringLiteral("copper"), QStringLiteral("copper layer"), copper_rows);
    for (int r = 0; r < copper_rows; ++r) {
        const QString name = QStringLiteral("layer %1").arg(r + 1);
        const QJsonObject o = row(copper, r, name);
        t.copper[static_cast<std::size_t>(r)] = {
            text(o, QStringLiteral("type"), QStringLiteral("The type of %1").arg(name)),
            text(o, QStringLiteral("thickness"), QStringLiteral("The thickness of %1").arg(name)),
            text(o, QStringLiteral("oz"), QStringLiteral("The copper weight of %1").arg(name))};
        t.fill.at(static_cast<std::size_t>(r)) = optional_text(
            o, QStringLiteral("fill"), QStringLiteral("The fill of %1").arg(name), {});
        if (with_units) {
            read_held(o, QStringLiteral("held"), t, Input::copper_thickness(r), name);
        }
    }
    const QJsonArray dielectric = rows(root, QStringLiteral("dielectric"),
                                       QStringLiteral("dielectric layer"), dielectric_rows);
    for (int r = 0; r < dielectric_rows; ++r) {
        const QString name = QStringLiteral("dielectric %1").arg(r + 1);
        const QJsonObject o = row(dielectric, r, name);
        t.dielectric[static_cast<std::size_t>(r)] = {
            text(o, QStringLiteral("kind"), QStringLiteral("The kind of %1").arg(name)),
            text(o, QStringLiteral("thickness"), QStringLiteral("The thickness of %1").arg(name)),
            optional_text(o, QStringLiteral("material"),
                          QStringLiteral("The material of %1").arg(name))};
        if (with_units) {
            read_held(o, QStringLiteral("held"), t, Input::dielectric_thickness(r), name);
        }
    }
    t.plating = text(root, QStringLiteral("top_plating"), QStringLiteral("The top plating"));
    t.target = text(root, QStringLiteral("target"), QStringLiteral("The target"));
    read_board_practice(root, t);
    if (with_units) {
        read_held(root, QStringLiteral("top_plating_held"), t, Input::plating(),
                  QStringLiteral("the top plating"));
        read_held(root, QStringLiteral("target_held"), t, Input::target(),
                  QStringLiteral("the target"));
    }
    return t;
}

} // namespace

QByteArray encode_technology(const Stackup& t, const Figures& figures) {
    // The exact length behind a field that shows a unit switch's rounding.
    auto held = [&t](Input input) -> std::optional<QJsonObject> {
        const HeldLength* h = t.held_length(input);
        if (h == nullptr) {
            return std::nullopt;
        }
        return QJsonObject{
            {QStringLiteral("nm"), static_cast<qint64>(h->exact.nm())},
            {QStringLiteral("typed"), q(h->typed)},
            {QStringLiteral("unit"), QString::fromLatin1(unit_key(h->typed_unit))},
        };
    };
    QJsonArray copper;
    for (int r = 0; r < copper_rows; ++r) {
        const CopperRowTexts& row = t.copper.at(static_cast<std::size_t>(r));
        QJsonObject o{
            {QStringLiteral("type"), q(row.type)},
            {QStringLiteral("thickness"), q(row.thickness)},
            {QStringLiteral("oz"), q(row.ounces)},
            {QStringLiteral("fill"), q(t.fill.at(static_cast<std::size_t>(r)))},
        };
        if (const auto h = held(Input::copper_thickness(r))) {
            o.insert(QStringLiteral("held"), *h);
        }
        copper.append(o);
    }
    QJsonArray dielectric;
    for (int r = 0; r < dielectric_rows; ++r) {
        const DielectricRowTexts& row = t.dielectric.at(static_cast<std::size_t>(r));
        QJsonObject o{
            {QStringLiteral("kind"), q(row.kind)},
            {QStringLiteral("thickness"), q(row.thickness)},
        };
        if (const auto h = held(Input::dielectric_thickness(r))) {
            o.insert(QStringLiteral("held"), *h);
        }
        if (!row.material.empty()) {
            o.insert(QStringLiteral("material"), q(row.material));
        }
        dielectric.append(o);
    }
    QJsonObject rest{
        {QStringLiteral("unit"), QString::fromLatin1(unit_key(t.unit))},
        {QStringLiteral("version"), technology_format_version},
        // The window holds one of the two mode texts; any other is kept as thickness.
        {QStringLiteral("mode"),
         read_mode(t.mode) == CopperMode::weight ? mode_copper_weight() : mode_thickness()},
        {QStringLiteral("layers"), q(t.layers)},
        {QStringLiteral("copper"), copper},
        {QStringLiteral("dielectric"), dielectric},
        {QStringLiteral("top_plating"), q(t.plating)},
        {QStringLiteral("target"), q(t.target)},
        {QStringLiteral("tolerance"), q(t.tolerance)},
        {QStringLiteral("press"), t.press},
        {QStringLiteral("total"), q(figures.total)},
        {QStringLiteral("adjust"), q(figures.adjust)},
    };
    if (const auto h = held(Input::plating())) {
        rest.insert(QStringLiteral("top_plating_held"), *h);
    }
    if (const auto h = held(Input::target())) {
        rest.insert(QStringLiteral("target_held"), *h);
    }
    // A JSON object keeps its members in name order, which would put the format marker after
    // the rows. The marker comes first instead, so that a desktop tells a technology file by
    // its first bytes, whatever its name.
    const QByteArray marker =
        QJsonDocument(QJsonObject{{QStringLiteral("format"), format_marker()}})
            .toJson(QJsonDocument::Compact);
    const QByteArray members = QJsonDocument(rest).toJson(QJsonDocument::Compact);
    return marker.chopped(1) + ',' + members.mid(1) + "\r\n";
}

DecodedTechnology decode_technology(const QByteArray& bytes) {
    if (bytes.size() > max_technology_file_size) {
        return {{}, QStringLiteral("The file is larger than 1 MiB.")};
    }
    // Editors on Windows may put a byte order mark in front of the text.
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArrayView body =
        QByteArrayView(bytes).sliced(bytes.startsWith(bom) ? bom.size() : 0);
    if (body.startsWith("\xFF\xFE") || body.startsWith("\xFE\xFF")) {
        return {{}, QStringLiteral("The file is UTF-16 text; a technology file is UTF-8.")};
    }
    if (body.trimmed().isEmpty()) {
        return {{}, QStringLiteral("The file is empty.")};
    }
    // Read strictly, so that every text comes back exactly as it stands in the file and
    // nothing in the file is quietly dropped or changed.
    const StrictJson document = read_strict_json(body);
    if (!document.ok()) {
        return {{},
                QStringLiteral("The file does not hold JSON text (%1 at character %2).")
                    .arg(document.problem)
                    .arg(document.at)};
    }
    if (!document.value.isObject()) {
        return {{}, QStringLiteral("This is not a Varnock technology file.")};
    }
    try {
        return {read_technology(document.value.toObject()), {}};
    } catch (const Refusal& refusal) {
        return {{}, refusal.problem};
    }
}

} // namespace varnock

#include "form_state.h"

#include "memory_form.h"
#include "varnock/files/technology_json.h"
#include "varnock/window/defaults.h"
#include "varnock/window/routines.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>

namespace varnock {
namespace {

using testing_support::form_state;

// A stack-up unlike the start-up one in every input, with texts that JSON must escape and
// texts that are no numbers at all, which a file keeps as they stand.
void edit_stack(Form& form) {
    form.set_text({Field::cmb_layers}, "7");
    for (int r = 0; r < copper_rows; ++r) {
        form.set_text({Field::cmb_type, r}, r % 3 == 0 ? "Plane" : "Signal \"inner\"");
        form.set_text({Field::box_thick, r}, "0.00" + std::to_string(r + 1));
        form.set_text({Field::cmb_oz, r}, r == 4 ? "1.5" : "2");
    }
    for (int r = 0; r < dielectric_rows; ++r) {
        form.set_text({Field::cmb_die, r}, r == 2 ? "Kern\\µ" : (r % 2 ? "Pre-Preg" : "Core"));
        form.set_text({Field::box_diethick, r}, r == 9 ? "" : "0.0" + std::to_string(r + 10));
        form.set_text({Field::cmb_mat, r}, r == 3 ? "2116, edited" : (r == 5 ? "\"Fab\" µ" : ""));
    }
    form.set_text({Field::box_thick, top_plating}, "  .0012");
    form.set_text({Field::box_target}, "6.2e-2\ttab");
}

MemoryForm started() {
    MemoryForm form;
    start_up(form);
    return form;
}

TEST(TechnologyCodec, RoundTripBringsBackTheWholeWindowInEitherMode) {
    for (const bool weight : {true, false}) {
        MemoryForm source = started();
        if (!weight) {
            toggle_cuoz(source);
        }
        edit_stack(source);
        update_row_states(source);

        const DecodedTechnology decoded =
            decode_technology(encode_technology(capture(source), capture_figures(source)));
        ASSERT_TRUE(decoded.ok()) << decoded.problem.toStdString();
        EXPECT_EQ(decoded.technology, capture(source));

        MemoryForm target = started();
        apply(decoded.technology, target);
        EXPECT_EQ(form_state(target), form_state(source)) << "copper weight mode: " << weight;
    }
}

// The desktop's file type tells a technology file by its first bytes, whatever its name: what
// the packaged type looks for is what every file starts with.
TEST(TechnologyCodec, StartsWithTheMarkerTheDesktopFileTypeLooksFor) {
    QFile xml(QStringLiteral(VARNOCK_MIME_XML));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&xml);
    QStringList matches;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == QLatin1String("match")) {
            matches << reader.attributes().value("value").toString();
            EXPECT_EQ(reader.attributes().value("offset").toString(), "0:3");
        }
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    ASSERT_EQ(matches.size(), 1);

    for (const bool weight : {true, false}) {
        MemoryForm form = started();
        if (!weight) {
            toggle_cuoz(form);
        }
        edit_stack(form);
        const QByteArray line = encode_technology(capture(form), capture_figures(form));
        EXPECT_TRUE(line.startsWith(matches.constFirst().toUtf8())) << line.left(60).toStdString();
    }
}

TEST(TechnologyCodec, WritesOneLineOfJsonEndedByCarriageReturnAndLineFeed) {
    MemoryForm form = started();
    edit_stack(form);
    form.set_text({Field::box_target}, "line\r\nbreak");
    const QByteArray line = encode_technology(capture(form), capture_figures(form));
    ASSERT_TRUE(line.endsWith("\r\n"));
    const QByteArray body = line.chopped(2);
    EXPECT_FALSE(body.contains('\n'));
    EXPECT_FALSE(body.contains('\r'));
    const QJsonObject root = QJsonDocument::fromJson(body).object();
    EXPECT_EQ(root.value("format").toString(), "varnock-technology");
    EXPECT_EQ(root.value("version").toInt(), 2);
    EXPECT_EQ(root.value("unit").toString(), "in");
    EXPECT_EQ(root.value("mode").toString(), "copper weight");
    EXPECT_EQ(root.value("target").toString(), "line\r\nbreak");
    EXPECT_EQ(root.value("total").toString().toStdString(), form.text({Field::box_total}));
    EXPECT_EQ(root.value("adjust").toString().toStdString(), form.text({Field::box_adj}));
    EXPECT_EQ(root.value("copper").toArray().size(), copper_rows);
    EXPECT_EQ(root.value("dielectric").toArray().size(), dielectric_rows);
    // Compact: no spaces between tokens, only those inside texts.
    EXPECT_FALSE(body.contains("\": "));
}

TEST(TechnologyCodec, ModeIsTakenFromTheFormAsTheCalculationReadsIt) {
    MemoryForm form = started();
    auto saved_mode = [&form] {
        const QByteArray line = encode_technology(capture(form), capture_figures(form));
        return QJsonDocument::fromJson(line).object().value("mode").toString();
    };
    form.set_cuoz_mode("1.0");
    EXPECT_EQ(saved_mode(), "copper weight");
    form.set_cuoz_mode("0");
    EXPECT_EQ(saved_mode(), "thickness");
}

// The start-up stack as a JSON object, for tests that spoil one part of it.
QJsonObject valid_root() {
    const MemoryForm form = started();
    return QJsonDocument::fromJson(encode_technology(capture(form), capture_figures(form)))
        .object();
}

QByteArray bytes_of(const QJsonObject& root) {
    return QJsonDocument(root).toJson(QJsonDocument::Compact) + "\r\n";
}

QByteArray edited(const std::function<void(QJsonObject&)>& edit) {
    QJsonObject root = valid_root();
    edit(root);
    return bytes_of(root);
}

// Changes one member of one row of the list under `key`.
std::function<void(QJsonObject&)> in_row(const char* key, int index,
                                         const std::function<void(QJsonObject&)>& edit) {
    return [=](QJsonObject& root) {
        QJsonArray list = root.value(key).toArray();
        QJsonObject row = list.at(index).toObject();
        edit(row);
        list.replace(index, row);
        root.insert(key, list);
    };
}

std::function<void(QJsonObject&)> rows_resized(const char* key, int count) {
    return [=](QJsonObject& root) {
        QJsonArray list = root.value(key).toArray();
        while (list.size() > count) {
            list.removeLast();
        }
        while (list.size() < count) {
            list.append(list.at(0));
        }
        root.insert(key, list);
    };
}

// A stack-up whose every input text is `text`.
Stackup every_text(const std::string& text, bool copper_weight = true) {
    Stackup t;
    t.mode = mode_text(copper_weight ? CopperMode::weight : CopperMode::thickness);
    t.layers = t.plating = t.target = text;
    for (CopperRowTexts& row : t.copper) {
        row = {text, text, text};
    }
    for (DielectricRowTexts& row : t.dielectric) {
        row = {text, text, text};
    }
    return t;
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

QString repeated(const QString& unit, int times) {
    QString text;
    for (int i = 0; i < times; ++i) {
        text += unit;
    }
    return text;
}

struct Text {
    const char* name;
    QString text;
};

class TextsThroughAFile : public testing::TestWithParam<Text> {};

// Save writes what each field holds and Open gives exactly that back, whatever the text.
TEST_P(TextsThroughAFile, ComeBackAsTheyWere) {
    const std::string text = utf8(GetParam().text);
    const Stackup written = every_text(text);
    const QByteArray bytes = encode_technology(written, {text, text});
    const DecodedTechnology decoded = decode_technology(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.problem.toStdString();
    EXPECT_EQ(decoded.technology, written);
    // A byte order mark that an editor puts before the whole file does not touch the texts.
    const DecodedTechnology marked = decode_technology("\xEF\xBB\xBF" + bytes);
    ASSERT_TRUE(marked.ok()) << marked.problem.toStdString();
    EXPECT_EQ(marked.technology, written);
}

const QChar bom(0xFEFF);

INSTANTIATE_TEST_SUITE_P(
    Table, TextsThroughAFile,
    testing::Values(
        Text{"empty", QString()},
        Text{"leading_zero_width_no_break_space", bom + QStringLiteral("0.0014")},
        Text{"only_that_character", QString(bom)},
        Text{"two_of_them_leading", QString(bom) + bom + QStringLiteral("Core")},
        Text{"inside_and_at_the_end", QStringLiteral("0.") + bom + "5" + bom},
        Text{"after_a_space", QStringLiteral(" ") + bom},
        Text{"reversed_mark", QString(QChar(0xFFFE)) + QStringLiteral("x")},
        Text{"nul_and_controls", QStringLiteral("a") + QChar(0) + "\x01\x1f\x7f"},
        Text{"line_ends_and_tabs", QStringLiteral("\r\n\t\r")},
        Text{"quotes_and_backslashes", QStringLiteral("\\\"\\u0041\"")},
        Text{"line_and_paragraph_separators", QStringLiteral("\u2028\u2029")},
        Text{"outside_the_basic_plane", bom + QString::fromUcs4(U"\U0001F600\U00010000\U0010FFFF")},
        Text{"replacement_character", QString(QChar(0xFFFD))},
        Text{"surrounding_spaces", QStringLiteral("  .0012  ")},
        Text{"emoji_sequences", QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467 "
                                                  U"\U0001F1E9\U0001F1EA \u2764\uFE0F")},
        Text{"chinese_and_japanese", QStringLiteral("\u94dc\u7b94 \u30b3\u30a2")},
        Text{"combining_marks", QStringLiteral("e\u0301\u0327 \u0041\u030a\u20dd")},
        Text{"escape_lookalikes", QStringLiteral("\\ud800 \\ufeff \\/ /")},
        Text{"right_to_left", QStringLiteral("\u202e\u05d0\u05d1 \u0661.\u0662")}),
    [](const auto& info) { return std::string(info.param.name); });

struct FullField {
    const char* name;
    // max_field_chars characters, as a window field counts them.
    QString text;
};

class FieldsAtTheirLimit : public testing::TestWithParam<FullField> {};

// Every field full of the characters that take most room in the file still makes a file
// far below the size that Open takes, and it reads back as it was.
TEST_P(FieldsAtTheirLimit, SaveAFileThatOpenTakesBack) {
    const QString& text = GetParam().text;
    ASSERT_EQ(text_length(utf8(text)), max_field_chars);
    for (const bool weight : {true, false}) {
        const Stackup written = every_text(utf8(text), weight);
        const QByteArray bytes = encode_technology(written, {utf8(text), utf8(text)});
        EXPECT_LT(bytes.size(), max_technology_file_size / 16) << bytes.size();
        const DecodedTechnology decoded = decode_technology(bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.problem.toStdString();
        EXPECT_EQ(decoded.technology, written);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FieldsAtTheirLimit,
    testing::Values(
        // Six bytes each in JSON ("\u0001"): the most any character of a field takes.
        FullField{"controls_written_as_escapes", repeated(QString(QChar(1)), max_field_chars)},
        FullField{"escaped_quotes", repeated(QStringLiteral("\""), max_field_chars)},
        FullField{"three_byte_characters", repeated(QString(bom), max_field_chars)},
        // Two UTF-16 units each, four bytes in the file: a field takes 64 of them all the same.
        FullField{"outside_the_basic_plane",
                  repeated(QString::fromUcs4(U"\U0001F600"), max_field_chars)},
        FullField{"chinese", repeated(QStringLiteral("\u94dc"), max_field_chars)},
        FullField{"combining_marks", repeated(QStringLiteral("a\u0308"), max_field_chars / 2)},
        FullField{"mixed",
                  bom +
                      repeated(QStringLiteral("\x02\"\u00b5") + QString::fromUcs4(U"\U0001F600"),
                               (max_field_chars - 1) / 4) +
                      repeated(QStringLiteral("\n"), (max_field_chars - 1) % 4)}),
    [](const auto& info) { return std::string(info.param.name); });

struct Accepted {
    const char* name;
    QByteArray bytes;
};

class AcceptedFiles : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedFiles, DecodeToTheStartUpStack) {
    const DecodedTechnology decoded = decode_technology(GetParam().bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.problem.toStdString();
    EXPECT_EQ(decoded.technology, capture(started()));
}

const QByteArray valid = bytes_of(valid_root());

INSTANTIATE_TEST_SUITE_P(
    Variants, AcceptedFiles,
    testing::Values(Accepted{"as_written", valid},
                    Accepted{"byte_order_mark", "\xEF\xBB\xBF" + valid},
                    Accepted{"line_feed_only", valid.chopped(2) + "\n"},
                    Accepted{"no_line_end", valid.chopped(2)},
                    Accepted{"without_figures", edited([](QJsonObject& o) {
                                 o.remove("total");
                                 o.remove("adjust");
                             })},
                    Accepted{"figures_of_another_kind", edited([](QJsonObject& o) {
                                 o.insert("total", 3);
                                 o.insert("adjust", QJsonArray{});
                             })},
                    Accepted{"members_it_does_not_know",
                             edited([](QJsonObject& o) { o.insert("comment", "board 7"); })},
                    Accepted{"pretty_printed",
                             QJsonDocument(valid_root()).toJson(QJsonDocument::Indented)}),
    [](const auto& info) { return std::string(info.param.name); });

// The valid file with the target's text as raw bytes between its quotes, which no JSON writer
// would write.
QByteArray with_raw_target(const QByteArray& raw) {
    const QByteArray written = valid_root().value("target").toString().toUtf8();
    QByteArray bytes = valid;
    return bytes.replace("\"target\":\"" + written + '"', "\"target\":\"" + raw + '"');
}

// The valid file with raw members added at the end of its object.
QByteArray with_members(const QByteArray& raw) {
    return valid.chopped(3) + ',' + raw + "}\r\n";
}

QByteArray nested(int depth) {
    return "\"comment\":" + QByteArray(depth, '[') + QByteArray(depth, ']');
}

// Written by hand or by another program, and JSON all the same.
INSTANTIATE_TEST_SUITE_P(
    Strict, AcceptedFiles,
    testing::Values(
        Accepted{"escaped_slash_and_letters", with_raw_target("\\u0030.\\u0030\\u0036\\u0032")},
        Accepted{"white_space_everywhere", " \t\r\n" + valid + " \t\r\n"},
        Accepted{"numbers_in_every_form",
                 with_members("\"a\":-0,\"b\":12.5e-3,\"c\":1E+2,\"d\":0.0")},
        Accepted{"nested_as_deep_as_allowed", with_members(nested(63))},
        Accepted{"same_text_under_two_names", with_members("\"a\":\"target\",\"b\":\"target\"")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TechnologyCodec, FiguresInTheFileAreNeverReadBack) {
    const DecodedTechnology decoded = decode_technology(edited([](QJsonObject& o) {
        o.insert("total", "9.9999");
        o.insert("adjust", "-1");
    }));
    ASSERT_TRUE(decoded.ok());
    MemoryForm form;
    apply(decoded.technology, form);
    EXPECT_EQ(form_state(form), form_state(started()));
}

struct Refused {
    const char* name;
    QByteArray bytes;
    const char* problem;
};

class RefusedFiles : public testing::TestWithParam<Refused> {};

TEST_P(RefusedFiles, AreReportedInPlainWords) {
    const DecodedTechnology decoded = decode_technology(GetParam().bytes);
    EXPECT_FALSE(decoded.ok());
    // Parse errors go on to say where the text went wrong; only their start is fixed here.
    EXPECT_TRUE(decoded.problem.startsWith(GetParam().problem)) << decoded.problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedFiles,
    testing::Values(
        Refused{"empty", "", "The file is empty."},
        Refused{"blank_line", " \r\n", "The file is empty."},
        Refused{"garbage", "Layer 1 .0007\r\n", "The file does not hold JSON text (illegal value"},
        Refused{"truncated", valid.left(valid.size() / 2),
                "The file does not hold JSON text (unterminated"},
        Refused{"two_documents", valid + valid,
                "The file does not hold JSON text (garbage at the end of the document"},
        Refused{"a_list", "[1,2]\r\n", "This is not a Varnock technology file."},
        Refused{"another_format",
                edited([](QJsonObject& o) { o.insert("format", "varnock-settings"); }),
                "This is not a Varnock technology file."},
        Refused{"no_format", edited([](QJsonObject& o) { o.remove("format"); }),
                "This is not a Varnock technology file."},
        Refused{"no_unit", edited([](QJsonObject& o) { o.remove("unit"); }),
                "The unit is missing."},
        Refused{"unknown_unit", edited([](QJsonObject& o) { o.insert("unit", "cm"); }),
                "The unit \"cm\" is not one of in, mil, mm and um."},
        Refused{"held_not_whole",
                edited(in_row(
                    "dielectric", 0,
                    [](QJsonObject& r) {
                        r.insert("held", QJsonObject{{"nm", 1.5}, {"typed", "1"}, {"unit", "mm"}});
                    })),
                "The exact length of dielectric 1 is not a whole number of nanometres."},
        Refused{"newer_version", edited([](QJsonObject& o) { o.insert("version", 3); }),
                "The file was written in format version 3 by a newer Varnock; this one reads "
                "version 2."},
        Refused{"version_zero", edited([](QJsonObject& o) { o.insert("version", 0); }),
                "The format version 0 is not one that Varnock writes."},
        Refused{"fractional_version", edited([](QJsonObject& o) { o.insert("version", 1.5); }),
                "The format version 1.5 is not one that Varnock writes."},
        Refused{"version_as_text", edited([](QJsonObject& o) { o.insert("version", "1"); }),
                "The format version is not a number."},
        Refused{"no_version", edited([](QJsonObject& o) { o.remove("version"); }),
                "The format version is missing."},
        Refused{"no_mode", edited([](QJsonObject& o) { o.remove("mode"); }),
                "The mode is missing."},
        Refused{"unknown_mode", edited([](QJsonObject& o) { o.insert("mode", "1"); }),
                "The mode \"1\" is neither \"copper weight\" nor \"thickness\"."},
        Refused{"layers_as_number", edited([](QJsonObject& o) { o.insert("layers", 4); }),
                "The layer count is not a text."},
        Refused{"no_copper", edited([](QJsonObject& o) { o.remove("copper"); }),
                "The list of copper layers is missing."},
        Refused{"copper_not_a_list",
                edited([](QJsonObject& o) { o.insert("copper", QJsonObject{}); }),
                "The list of copper layers is not a list."},
        Refused{"short_copper_list", edited(rows_resized("copper", 11)),
                "The file lists 11 copper layers; a technology file lists 12."},
        Refused{"long_copper_list", edited(rows_resized("copper", 13)),
                "The file lists 13 copper layers; a technology file lists 12."},
        Refused{"short_dielectric_list", edited(rows_resized("dielectric", 10)),
                "The file lists 10 dielectric layers; a technology file lists 11."},
        Refused{"copper_row_not_an_object", edited([](QJsonObject& o) {
                    QJsonArray list = o.value("copper").toArray();
                    list.replace(4, ".0007");
                    o.insert("copper", list);
                }),
                "The entry of layer 5 is not a group of named texts."},
        Refused{"copper_thickness_missing",
                edited(in_row("copper", 2, [](QJsonObject& r) { r.remove("thickness"); })),
                "The thickness of layer 3 is missing."},
        Refused{"weight_as_number",
                edited(in_row("copper", 11, [](QJsonObject& r) { r.insert("oz", 1); })),
                "The copper weight of layer 12 is not a text."},
        Refused{"type_as_null",
                edited(in_row("copper", 0, [](QJsonObject& r) { r.insert("type", QJsonValue()); })),
                "The type of layer 1 is not a text."},
        Refused{"dielectric_kind_as_bool",
                edited(in_row("dielectric", 1, [](QJsonObject& r) { r.insert("kind", true); })),
                "The kind of dielectric 2 is not a text."},
        Refused{"dielectric_thickness_missing",
                edited(in_row("dielectric", 10, [](QJsonObject& r) { r.remove("thickness"); })),
                "The thickness of dielectric 11 is missing."},
        Refused{"no_plating", edited([](QJsonObject& o) { o.remove("top_plating"); }),
                "The top plating is missing."},
        Refused{"target_as_number", edited([](QJsonObject& o) { o.insert("target", 0.062); }),
                "The target is not a text."},
        // A window field would cut a longer text short without a word.
        Refused{"target_beyond_the_field_limit", edited([](QJsonObject& o) {
                    o.insert("target", QString(max_field_chars + 1, '9'));
                }),
                "The target is longer than the 64 characters a field takes."},
        Refused{"type_beyond_the_field_limit_in_characters",
                edited(in_row("copper", 2,
                              [](QJsonObject& r) {
                                  r.insert("type", repeated(QString::fromUcs4(U"\U0001F600"),
                                                            max_field_chars + 1));
                              })),
                "The type of layer 3 is longer than the 64 characters a field takes."},
        Refused{"utf16", "\xFF\xFE{\0\"\0",
                "The file is UTF-16 text; a technology file is UTF-8."}),
    [](const auto& info) { return std::string(info.param.name); });

// JSON that a lenient reader takes with a guess, or texts that would not come back as they
// stand in the file.
INSTANTIATE_TEST_SUITE_P(
    Strict, RefusedFiles,
    testing::Values(
        Refused{"raw_control_character",
                with_raw_target("0.06\x01"
                                "2"),
                "The file does not hold JSON text (a control character (U+0001) not written as "
                "an escape at character"},
        Refused{"raw_tab", with_raw_target("0.062\t"),
                "The file does not hold JSON text (a control character (U+0009) not written as "
                "an escape"},
        Refused{"raw_line_feed", with_raw_target("0.0\n62"),
                "The file does not hold JSON text (a control character (U+000A)"},
        Refused{"raw_control_in_a_name",
                with_members("\"a\x1f"
                             "b\":1"),
                "The file does not hold JSON text (a control character (U+001F)"},
        Refused{"duplicate_name", with_members("\"target\":\"0.093\""),
                "The file does not hold JSON text (the name \"target\" twice in one object"},
        Refused{"duplicate_name_written_another_way", with_members("\"t\\u0061rget\":\"0.093\""),
                "The file does not hold JSON text (the name \"target\" twice in one object"},
        Refused{"duplicate_unknown_name", with_members("\"x\":1,\"x\":1"),
                "The file does not hold JSON text (the name \"x\" twice in one object"},
        Refused{"duplicate_name_in_a_row",
                QByteArray(valid).replace(",\"oz\":", ",\"oz\":\"2\",\"oz\":"),
                "The file does not hold JSON text (the name \"oz\" twice in one object"},
        Refused{"lone_high_surrogate", with_raw_target("\\ud800"),
                "The file does not hold JSON text (a \\ud800 escape, the first half of a "
                "surrogate pair, alone"},
        Refused{"lone_low_surrogate", with_raw_target("x\\udc00"),
                "The file does not hold JSON text (a \\udc00 escape, the second half of a "
                "surrogate pair, alone"},
        Refused{"high_surrogate_then_a_letter", with_raw_target("\\ud83dx"),
                "The file does not hold JSON text (a \\ud83d escape, the first half"},
        Refused{"two_high_surrogates", with_raw_target("\\ud83d\\ud83d"),
                "The file does not hold JSON text (a \\ud83d escape, the first half"},
        Refused{"reversed_pair", with_raw_target("\\ude00\\ud83d"),
                "The file does not hold JSON text (a \\ude00 escape, the second half"},
        Refused{"backslash_before_a_byte_order_mark", with_raw_target("\\\xEF\xBB\xBF"),
                "The file does not hold JSON text (a backslash before a byte order mark"},
        Refused{"unknown_escape", with_raw_target("\\x41"),
                "The file does not hold JSON text (a backslash before a character that has no "
                "escape"},
        Refused{"short_unicode_escape", with_raw_target("\\u41"),
                "The file does not hold JSON text (a \\u escape without four hexadecimal digits"},
        Refused{"byte_that_is_not_utf8", with_raw_target("0.062\xFF"),
                "The file does not hold JSON text (bytes that are not UTF-8"},
        Refused{"latin1_letter", with_raw_target("K\xE9rn"),
                "The file does not hold JSON text (bytes that are not UTF-8"},
        Refused{"overlong_slash", with_raw_target("\xC0\xAF"),
                "The file does not hold JSON text (bytes that are not UTF-8"},
        Refused{"surrogate_in_utf8", with_raw_target("\xED\xA0\x80"),
                "The file does not hold JSON text (bytes that are not UTF-8"},
        Refused{"beyond_unicode", with_raw_target("\xF4\x90\x80\x80"),
                "The file does not hold JSON text (bytes that are not UTF-8"},
        Refused{"cut_character", with_raw_target("\xF0\x9F\x98"),
                "The file does not hold JSON text (bytes that are not UTF-8"},
        Refused{"byte_order_mark_between_members", with_members("\xEF\xBB\xBF\"a\":1"),
                "The file does not hold JSON text (a member without a name in quotes"},
        Refused{"second_byte_order_mark", "\xEF\xBB\xBF\xEF\xBB\xBF" + valid,
                "The file does not hold JSON text (illegal value at character 1)"},
        Refused{"trailing_comma", with_members("\"a\":[1,]"),
                "The file does not hold JSON text (illegal value"},
        Refused{"comment", with_members("/*a*/\"a\":1"),
                "The file does not hold JSON text (a member without a name in quotes"},
        Refused{"single_quotes", with_members("'a':1"),
                "The file does not hold JSON text (a member without a name in quotes"},
        Refused{"leading_zero", with_members("\"a\":01"),
                "The file does not hold JSON text (a number with a leading zero"},
        Refused{"bare_point", with_members("\"a\":1."),
                "The file does not hold JSON text (a number without digits after its point"},
        Refused{"huge_number", with_members("\"a\":1e999"),
                "The file does not hold JSON text (a number out of range"},
        Refused{"tiny_number", with_members("\"a\":1e-999"),
                "The file does not hold JSON text (a number out of range"},
        Refused{"not_a_number", with_members("\"a\":NaN"),
                "The file does not hold JSON text (illegal value"},
        Refused{"vertical_tab_as_space", with_members("\v\"a\":1"),
                "The file does not hold JSON text (a member without a name in quotes"},
        Refused{"nul_after_the_object", valid + QByteArray(1, '\0'),
                "The file does not hold JSON text (garbage at the end of the document"},
        Refused{"nested_too_deep", with_members(nested(64)),
                "The file does not hold JSON text (nested more than 64 deep"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Size, RefusedFiles,
                         testing::Values(Refused{
                             "oversized", edited([](QJsonObject& o) {
                                 o.insert("comment", QString(max_technology_file_size, 'x'));
                             }),
                             "The file is larger than 1 MiB."}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stack-up in millimetres whose fields show a unit switch's rounding: the file brings back
// the texts, the unit and the exact lengths, so the figures come back to the nanometre.
TEST(TechnologyUnits, TheNewFormatKeepsEveryLengthExactly) {
    MemoryForm form = started();
    toggle_cuoz(form);
    form.set_text({Field::cmb_layers}, "4");
    update_row_states(form);
    form.set_text({Field::box_diethick, 0}, "0.00627");
    switch_unit(form, Unit::mm);
    form.set_text({Field::box_diethick, 1}, "0.12345");
    calculate(form);
    switch_unit(form, Unit::um);
    const Stackup saved = capture(form);
    ASSERT_EQ(saved.dielectric[0].thickness, "160");   // 0.0063 in, held as 160,020 nm
    ASSERT_EQ(saved.dielectric[1].thickness, "123.5"); // held as 123,450 nm

    const DecodedTechnology decoded =
        decode_technology(encode_technology(saved, capture_figures(form)));
    ASSERT_TRUE(decoded.ok()) << decoded.problem.toStdString();
    EXPECT_EQ(decoded.technology, saved);
    EXPECT_EQ(evaluate(decoded.technology), evaluate(saved));
    MemoryForm opened;
    apply(decoded.technology, opened);
    EXPECT_EQ(opened.unit(), Unit::um);
    EXPECT_EQ(form_state(opened), form_state(form));
    // Back in the units they were typed in, the fields show what was typed.
    switch_unit(opened, Unit::mm);
    EXPECT_EQ(opened.text({Field::box_diethick, 1}), "0.12345");
    switch_unit(opened, Unit::in);
    EXPECT_EQ(opened.text({Field::box_diethick, 0}), "0.00627");
}

TEST(TechnologyUnits, AFirstFormatFileOpensAsInchTextsWithItsFigures) {
    MemoryForm form = started();
    edit_stack(form);
    update_row_states(form);
    QJsonObject root =
        QJsonDocument::fromJson(encode_technology(capture(form), capture_figures(form))).object();
    root.insert("version", 1);
    root.remove("unit");
    const DecodedTechnology decoded = decode_technology(bytes_of(root));
    ASSERT_TRUE(decoded.ok()) << decoded.problem.toStdString();
    EXPECT_EQ(decoded.technology.unit, Unit::in);
    EXPECT_EQ(decoded.technology, capture(form));
    // Whatever unit the window was in, the file's inch texts are read as inches.
    MemoryForm metric = started();
    switch_unit(metric, Unit::mm);
    apply(decoded.technology, metric);
    EXPECT_EQ(metric.unit(), Unit::in);
    EXPECT_EQ(form_state(metric), form_state(form));
}

} // namespace
} // namespace varnock

// The report as text: for people, for spreadsheets, for documents and for scripts.
#include "varnock/report/report_forms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace varnock {
namespace {

// A four-layer board in copper-weight mode whose outer layer keeps too little copper, with
// texts that CSV, HTML and JSON must each write with care.
StackupReport warned() {
    StackupReport r;
    r.title = "a, \"b\" <c>.tec";
    r.date = "2026-01-02";
    r.layer_count = "4";
    r.layers = {
        {Material::plating, "Top plating", "Plating", "", "0.0007"},
        {Material::copper, "1", "Signal", ".5", "0"},
        {Material::prepreg, "", "Pre-Preg", "", ".005"},
        {Material::copper, "2", "Plane", "1", "0.0014"},
        {Material::other_dielectric, "", "FR-4, \"fast\"\t<x>", "", ".028"},
        {Material::copper, "3", "Plane", "1", "0.0014"},
        {Material::core, "", "Core", "", ".005"},
        {Material::copper, "4", "Signal", "1", "0.0007"},
        {Material::plating, "Bottom plating", "Plating", "", "0.0007"},
    };
    r.layers[6].length = Length::from_nm(127'000);
    r.total = "0.0429";
    r.target = "0.04";
    r.adjust = "-0.0029";
    r.total_length = Length::from_nm(1'089'660);
    r.target_length = Length::from_nm(1'016'000);
    r.adjust_length = Length::from_nm(-73'660);
    r.message = "Must increase Copper oz or reduce plating amount!";
    r.warning = true;
    return r;
}

StackupReport stopped() {
    StackupReport r = warned();
    r.layers[2].thickness = "5 mil";
    r.layers[2].length.reset();
    r.total.clear();
    r.adjust.clear();
    r.total_length.reset();
    r.adjust_length.reset();
    r.warning = false;
    r.stopped_by = "Dielectric 1 thickness";
    r.message = "Dielectric 1 thickness: \"5 mil\" is not a number";
    return r;
}

QStringList lines(const std::string& text) {
    QStringList l = QString::fromStdString(text).split(QStringLiteral("\n"));
    if (!l.isEmpty() && l.last().isEmpty()) {
        l.removeLast();
    }
    return l;
}

TEST(ReportCsv, HeaderLayersFiguresAndMessage) {
    const QStringList l = lines(report_csv(warned()));
    ASSERT_EQ(l.size(), 1 + 9 + 3 + 1);
    for (const QString& line : l) {
        EXPECT_TRUE(line.endsWith(QLatin1Char('\r'))) << line.toStdString();
    }
    EXPECT_EQ(l[0].trimmed().toStdString(),
              "Layer,Kind,Cu oz,Thickness (in),Thickness (mm),Copper (\xC2\xB5m)");
    EXPECT_EQ(l[1].trimmed().toStdString(), "Top plating,Plating,,0.0007,0.018,17.8");
    EXPECT_EQ(l[2].trimmed().toStdString(), "1,Signal,.5,0,0.000,0.0");
    EXPECT_EQ(l[3].trimmed().toStdString(), ",Pre-Preg,,.005,0.127,");
    // A separator or a quote inside a text is quoted, the quote doubled.
    EXPECT_EQ(l[5].trimmed().toStdString(), ",\"FR-4, \"\"fast\"\"\t<x>\",,.028,0.711,");
    EXPECT_EQ(l[10].trimmed().toStdString(), "Total,,,0.0429,1.090,");
    EXPECT_EQ(l[11].trimmed().toStdString(), "Target,,,0.04,1.016,");
    EXPECT_EQ(l[12].trimmed().toStdString(), "Adjust,,,-0.0029,-0.074,");
    EXPECT_EQ(l[13].trimmed().toStdString(),
              "Message,Must increase Copper oz or reduce plating amount!,,,,");
}

TEST(ReportCsv, ThicknessModeHasNoOuncesAndNoMessageWhenAllIsWell) {
    StackupReport r = warned();
    r.copper_weight = false;
    r.warning = false;
    r.message = "Everything ok!";
    const QStringList l = lines(report_csv(r));
    ASSERT_EQ(l.size(), 1 + 9 + 3);
    EXPECT_EQ(l[0].trimmed().toStdString(),
              "Layer,Kind,Thickness (in),Thickness (mm),Copper (\xC2\xB5m)");
    EXPECT_EQ(l[4].trimmed().toStdString(), "2,Plane,0.0014,0.036,35.6");
}

TEST(ReportTsv, OneCellPerColumnEvenWhenATextHoldsATab) {
    const QStringList l = lines(report_tsv(warned()));
    ASSERT_EQ(l.size(), 1 + 9 + 3);
    for (const QString& line : l) {
        EXPECT_EQ(line.count(QLatin1Char('\t')), 5) << line.toStdString();
    }
    EXPECT_EQ(l[5].toStdString(), "\tFR-4, \"fast\" <x>\t\t.028\t0.711\t");
    EXPECT_EQ(l[10].toStdString(), "Total\t\t\t0.0429\t1.090\t");
}

TEST(ReportHtml, EscapedTableWithTheMessage) {
    const std::string html = report_html(warned());
    EXPECT_NE(html.find("a, &quot;b&quot; &lt;c&gt;.tec"), std::string::npos);
    EXPECT_NE(html.find("FR-4, &quot;fast&quot;\t&lt;x&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<x>"), std::string::npos);
    EXPECT_NE(html.find("<td align=\"right\">0.0429</td>"), std::string::npos);
    EXPECT_NE(html.find("<p>Must increase Copper oz or reduce plating amount!</p>"),
              std::string::npos);
}

TEST(ReportJson, EveryFigureAndLayerAsTheWindowShowsIt) {
    const QJsonObject o =
        QJsonDocument::fromJson(QByteArray::fromStdString(report_json(warned()))).object();
    EXPECT_EQ(o["layers"].toString(), "4");
    EXPECT_EQ(o["mode"].toString(), "copper weight");
    EXPECT_EQ(o["total"].toString(), "0.0429");
    // Lengths beside their texts as JSON numbers, in millimetres and in nanometres.
    EXPECT_EQ(o["unit"].toString(), "in");
    EXPECT_TRUE(o["total_mm"].isDouble());
    EXPECT_DOUBLE_EQ(o["total_mm"].toDouble(), 1.08966);
    EXPECT_EQ(o["total_nm"].toInteger(), 1'089'660);
    EXPECT_DOUBLE_EQ(o["adjust_mm"].toDouble(), -0.07366);
    EXPECT_EQ(o["target_nm"].toInteger(), 1'016'000);
    EXPECT_EQ(o["target"].toString(), "0.04");
    EXPECT_EQ(o["adjust"].toString(), "-0.0029");
    EXPECT_EQ(o["message"].toString(), "Must increase Copper oz or reduce plating amount!");
    EXPECT_TRUE(o["warning"].toBool());
    EXPECT_TRUE(o["stopped_by"].isNull());
    const QJsonArray copper = o["copper"].toArray();
    ASSERT_EQ(copper.size(), 4);
    EXPECT_EQ(copper[0].toObject()["type"].toString(), "Signal");
    EXPECT_EQ(copper[0].toObject()["oz"].toString(), ".5");
    EXPECT_EQ(copper[0].toObject()["thickness"].toString(), "0");
    EXPECT_EQ(copper[1].toObject()["type"].toString(), "Plane");
    EXPECT_EQ(copper[1].toObject()["copper_um"].toString(), "35.6");
    const QJsonArray dielectric = o["dielectric"].toArray();
    ASSERT_EQ(dielectric.size(), 3);
    EXPECT_EQ(dielectric[1].toObject()["kind"].toString(), "FR-4, \"fast\"\t<x>");
    EXPECT_EQ(dielectric[2].toObject()["kind"].toString(), "Core");
    EXPECT_DOUBLE_EQ(dielectric[2].toObject()["thickness_mm"].toDouble(), 0.127);
    EXPECT_EQ(dielectric[2].toObject()["thickness_nm"].toInteger(), 127'000);
    EXPECT_TRUE(dielectric[0].toObject()["thickness_nm"].isNull()); // no length given
    EXPECT_EQ(o["top_plating"].toObject()["thickness"].toString(), "0.0007");
    EXPECT_EQ(o["bottom_plating"].toObject()["thickness"].toString(), "0.0007");
}

TEST(ReportJson, NoTotalWhenAFieldStopsTheCalculation) {
    const QJsonObject o =
        QJsonDocument::fromJson(QByteArray::fromStdString(report_json(stopped()))).object();
    EXPECT_TRUE(o["total"].isNull());
    EXPECT_TRUE(o["adjust"].isNull());
    EXPECT_TRUE(o["total_mm"].isNull());
    EXPECT_TRUE(o["total_nm"].isNull());
    EXPECT_EQ(o["target"].toString(), "0.04");
    EXPECT_EQ(o["stopped_by"].toString(), "Dielectric 1 thickness");
    EXPECT_FALSE(o["warning"].toBool());
    EXPECT_EQ(o["dielectric"].toArray()[0].toObject()["thickness"].toString(), "5 mil");
}

TEST(ReportText, AlignedColumnsAndTheNotice) {
    const std::string text = report_text(warned());
    const QStringList l = lines(text);
    EXPECT_EQ(l[0].toStdString(), "a, \"b\" <c>.tec");
    EXPECT_EQ(l[1].toStdString(), "Date: 2026-01-02");
    EXPECT_EQ(l[2].toStdString(), "Layers: 4");
    EXPECT_EQ(l[3].toStdString(), "Mode: copper weight");
    // Figures are right-aligned: every thickness in inches ends in the same column, the "µ"
    // of the heading counted as one character.
    const qsizetype inch_end = l[5].indexOf(QStringLiteral("Thickness (in)")) + 14;
    for (int i = 6; i < 6 + 9 + 3; ++i) {
        ASSERT_GT(l[i].size(), inch_end) << i;
        EXPECT_NE(l[i].at(inch_end - 1), QLatin1Char(' ')) << l[i].toStdString();
        EXPECT_EQ(l[i].at(inch_end), QLatin1Char(' ')) << l[i].toStdString();
    }
    EXPECT_TRUE(l[15].startsWith(QStringLiteral("Total"))) << l[15].toStdString();
    EXPECT_EQ(l.last().toStdString(), "Message: Must increase Copper oz or reduce plating amount!");

    const QStringList s = lines(report_text(stopped()));
    EXPECT_EQ(s[s.size() - 2].toStdString(), "Stopped at: Dielectric 1 thickness");
    EXPECT_EQ(s[15].trimmed().toStdString(), "Total");
}

// A spreadsheet runs a cell that starts with =, +, -, @, a tab or a carriage return; the CSV
// and the copied table make such a text plain text with a leading ', and leave numbers be.
struct FormulaCase {
    std::string typed;
    std::string csv;
    std::string tsv;
};

void PrintTo(const FormulaCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.typed);
}

class SpreadsheetCells : public testing::TestWithParam<FormulaCase> {};

TEST_P(SpreadsheetCells, AFormulaIsTextAndANumberStaysANumber) {
    StackupReport r = warned();
    r.layers[4].kind = GetParam().typed;
    r.adjust = "-0.0068";
    const QStringList csv = lines(report_csv(r));
    ASSERT_EQ(csv.size(), 1 + 9 + 3 + 1);
    EXPECT_EQ(csv[5].toStdString(), "," + GetParam().csv + ",,.028,0.711,\r");
    EXPECT_EQ(csv[12].toStdString(), "Adjust,,,-0.0068,-0.173,\r");
    const QStringList tsv = lines(report_tsv(r));
    ASSERT_EQ(tsv.size(), 1 + 9 + 3);
    EXPECT_EQ(tsv[5].toStdString(), "\t" + GetParam().tsv + "\t\t.028\t0.711\t");
    EXPECT_EQ(tsv[12].toStdString(), "Adjust\t\t\t-0.0068\t-0.173\t");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpreadsheetCells,
    testing::Values(
        FormulaCase{"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\"",
                    "'=HYPERLINK(\"http://x\")"},
        FormulaCase{"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        FormulaCase{"-2+3+cmd|' /C calc'!A0", "'-2+3+cmd|' /C calc'!A0", "'-2+3+cmd|' /C calc'!A0"},
        FormulaCase{"@SUM(A1:A9)", "'@SUM(A1:A9)", "'@SUM(A1:A9)"},
        FormulaCase{"\t=1+1", "'\t=1+1", "' =1+1"}, FormulaCase{"\r=1+1", "\"'\r=1+1\"", "' =1+1"},
        FormulaCase{"-", "'-", "'-"},
        // Numbers and texts that only hold such a character further on are left as they are.
        FormulaCase{"-0.0068", "-0.0068", "-0.0068"}, FormulaCase{"+.5e-3", "+.5e-3", "+.5e-3"},
        FormulaCase{"Pre-Preg", "Pre-Preg", "Pre-Preg"}, FormulaCase{"a=1+1", "a=1+1", "a=1+1"}));

// Texts bound for a terminal: an escape sequence in any of them must reach the reader as
// characters, and a line break must not split a row.
TEST(ReportText, ControlCharactersAreSpelledOutAndRowsStayWhole) {
    StackupReport r = warned();
    r.title = "\x1b]0;owned\x07"
              "board\x1b[2J.tec";
    r.layer_count = "4\x1b[H";
    r.layers[4].kind = "FR-4\nTotal  0.0000\r\x1b[1A";
    r.layers[1].ounces = "\xc2\x9b"
                         "31m";
    r.message = "Stop\x1b[0m\nhere";
    const std::string text = report_text(r);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('\x07'), std::string::npos);
    EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos);
    const QStringList l = lines(text);
    EXPECT_EQ(l.size(), lines(report_text(warned())).size());
    EXPECT_EQ(l[0].toStdString(), "\\x1b]0;owned\\x07board\\x1b[2J.tec");
    EXPECT_EQ(l[2].toStdString(), "Layers: 4\\x1b[H");
    EXPECT_EQ(l[10].simplified().toStdString(), "FR-4\\x0aTotal 0.0000\\x0d\\x1b[1A .028 0.711");
    EXPECT_TRUE(l[7].contains(QStringLiteral("\\u009b31m"))) << l[7].toStdString();
    EXPECT_EQ(l.last().toStdString(), "Message: Stop\\x1b[0m\\x0ahere");
}

// Columns line up on a terminal, where a wide character takes two columns and a combining
// mark none: the kinds below all take eight.
TEST(ReportText, ColumnsAlignedByDisplayWidth) {
    StackupReport r = warned();
    r.copper_weight = false;
    r.layers[2].kind = "\xe6\xbc\xa2\xe5\xad\x97\xe6\xbc\xa2\xe5\xad\x97"; // four ideographs
    r.layers[4].kind = "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\xa6\x80"
                       "ab"; // three emoji
    r.layers[6].kind = "Cafe\xcc\x81"
                       "-rst"; // a combining mark
    const QStringList l = lines(report_text(r));
    EXPECT_EQ(l[8].toStdString(), "                \xe6\xbc\xa2\xe5\xad\x97\xe6\xbc\xa2\xe5\xad\x97"
                                  "            .005           0.127");
    EXPECT_EQ(l[10].toStdString(),
              "                \xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\xa6\x80"
              "ab            .028           0.711");
    EXPECT_EQ(l[12].toStdString(),
              "                Cafe\xcc\x81-rst            .005           0.127");
    EXPECT_EQ(l[9].toStdString(),
              "2               Plane             0.0014           0.036         35.6");
}

} // namespace
} // namespace varnock

namespace varnock {
namespace {

// The tolerance is typed by the user, so it leaves the program as safely as any other text.
TEST(ReportBoardLines, ToleranceVerdictPressingAndSymmetryInEveryForm) {
    StackupReport r = warned();
    r.tolerance = "=1+1";
    r.verdict = "Within 0.0558\u20130.0682 in";
    r.pressed = true;
    r.symmetry = "Symmetric";
    const std::string csv = report_csv(r);
    EXPECT_NE(csv.find("Tolerance,'=1+1,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Pre-preg,pressed,"), std::string::npos) << csv;
    const std::string text = report_text(r);
    EXPECT_NE(text.find("Verdict: Within 0.0558\u20130.0682 in\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Symmetry: Symmetric\n"), std::string::npos) << text;
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(report_json(r))).object();
    EXPECT_EQ(json.value(QStringLiteral("tolerance")).toString().toStdString(), "=1+1");
    EXPECT_TRUE(json.value(QStringLiteral("pressed")).toBool());
    EXPECT_EQ(json.value(QStringLiteral("symmetry")).toString().toStdString(), "Symmetric");
}

} // namespace
} // namespace varnock

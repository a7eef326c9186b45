#include "varnock/files/material_library.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace varnock {
namespace {

const QString shipped = QStringLiteral(VARNOCK_MATERIALS_FILE);

Length mm(double value) {
    return Length::from_nm(static_cast<std::int64_t>(value * 1'000'000 + 0.5));
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray library_of(const QByteArray& entries) {
    return "{\n  \"format\": \"varnock-materials\",\n  \"version\": 1,\n  \"materials\": [\n" +
           entries + "\n  ]\n}\n";
}

TEST(MaterialLibrary, ShippedFileListsTheFr4PrepregStylesAndCores) {
    const MaterialLibrary library = load_material_library(shipped, {});
    ASSERT_TRUE(library.problems.empty()) << library.problems.front().message().toStdString();
    for (const char* style : {"106", "1080", "2116", "3313", "7628"}) {
        const StockMaterial* m = library.find(style);
        ASSERT_NE(m, nullptr) << style;
        EXPECT_EQ(m->kind, "Pre-Preg");
        EXPECT_EQ(m->glass_style, style);
        EXPECT_EQ(m->family, "FR-4");
        EXPECT_GT(m->thickness, mm(0.03));
        EXPECT_LT(m->thickness, mm(0.25));
    }
    const std::vector<const StockMaterial*> cores = library.of_kind("Core");
    ASSERT_FALSE(cores.empty());
    EXPECT_EQ(cores.front()->thickness, mm(0.1));
    EXPECT_EQ(cores.back()->thickness, mm(1.5));
    for (const StockMaterial& m : library.materials) {
        // Fab sheets give FR-4 a Dk of about 3.5 to 4.8 and a Df of about 0.01 to 0.03.
        EXPECT_GE(std::stod(m.dk), 3.5) << m.name;
        EXPECT_LE(std::stod(m.dk), 4.8) << m.name;
        EXPECT_GE(std::stod(m.df), 0.01) << m.name;
        EXPECT_LE(std::stod(m.df), 0.03) << m.name;
        EXPECT_FALSE(m.resin_content.empty()) << m.name;
    }
    // A thicker pre-preg style sits further down the glass scale.
    EXPECT_LT(library.find("106")->thickness, library.find("1080")->thickness);
    EXPECT_LT(library.find("2116")->thickness, library.find("7628")->thickness);
}

TEST(MaterialLibrary, ShippedFileNamesItsSources) {
    QFile file(shipped);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("\"sources\""));
    EXPECT_TRUE(bytes.contains("IPC-4101"));
}

TEST(MaterialLibrary, UserFileOverridesByNameAndAddsTheRest) {
    QTemporaryDir dir;
    const QString user = write(
        dir, QStringLiteral("materials.json"),
        library_of(
            R"(    {"name": "2116", "kind": "Pre-Preg", "family": "FR-4 high Tg", "glass_style": "2116", "thickness": "5 mil", "resin_content": 57, "dk": 4.1, "df": 0.015},
    {"name": "Rogers-like 0.2 mm", "kind": "Core", "family": "Low loss", "glass_style": "1080", "thickness": "200 um", "resin_content": 60, "dk": 3.48, "df": 0.0037})"));
    const MaterialLibrary shipped_only = load_material_library(shipped, {});
    const MaterialLibrary library = load_material_library(shipped, user);
    ASSERT_TRUE(library.problems.empty()) << library.problems.front().message().toStdString();
    EXPECT_EQ(library.materials.size(), shipped_only.materials.size() + 1);

    const StockMaterial* replaced = library.find("2116");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->thickness, Length::from_nm(127'000));
    EXPECT_EQ(replaced->dk, "4.1");
    EXPECT_EQ(replaced->family, "FR-4 high Tg");
    // Replaced where it stood, so the lists keep the shipped order.
    EXPECT_EQ(&library.materials[2], replaced);

    ASSERT_EQ(library.of_kind("Core").back()->name, "Rogers-like 0.2 mm");
    EXPECT_EQ(library.of_kind("Core").back()->thickness, mm(0.2));
    EXPECT_EQ(library.of_kind("Core").back()->df, "0.0037");
}

TEST(MaterialLibrary, MissingUserFileIsNoProblem) {
    QTemporaryDir dir;
    const MaterialLibrary library =
        load_material_library(shipped, dir.filePath(QStringLiteral("materials.json")));
    EXPECT_TRUE(library.problems.empty());
    EXPECT_FALSE(library.materials.empty());
}

struct BrokenCase {
    const char* name;
    QByteArray bytes;
    int line;
    const char* says;
};

const QByteArray good_entry =
    R"(    {"name": "A", "kind": "Core", "thickness": "1 mm", "resin_content": 45, "dk": 4.5, "df": 0.02})";

class BrokenUserFile : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenUserFile, IsReportedOnceWithFileAndLineAndLeftOut) {
    const BrokenCase& c = GetParam();
    QTemporaryDir dir;
    const QString user = write(dir, QStringLiteral("my \"stock\" ü.json"), c.bytes);
    const MaterialLibrary shipped_only = load_material_library(shipped, {});
    const MaterialLibrary library = load_material_library(shipped, user);

    ASSERT_EQ(library.problems.size(), 1u);
    const LibraryProblem& problem = library.problems.front();
    EXPECT_EQ(problem.file, user);
    EXPECT_EQ(problem.line, c.line);
    const std::string message = problem.message().toStdString();
    EXPECT_NE(message.find("my \"stock\" ü.json, line " + std::to_string(c.line)),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    // Not one entry of a broken file is taken, not even those before the fault.
    EXPECT_EQ(library.materials, shipped_only.materials);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenUserFile,
    testing::Values(
        BrokenCase{"MissingComma", library_of(good_entry + "\n" + good_entry), 6, "not JSON"},
        BrokenCase{"TrailingComma", library_of(good_entry + ","), 6, "not JSON"},
        BrokenCase{"NotUtf8", library_of("    {\"name\": \"\xFF\"}"), 5, "not JSON"},
        BrokenCase{"WrongFormat", "{\"format\": \"varnock-technology\", \"version\": 1}", 1,
                   "not a Varnock material library"},
        BrokenCase{"NoList",
                   "{\"format\": \"varnock-materials\", \"version\": 1, \"materials\": {}}", 1,
                   "list of materials"},
        BrokenCase{"BareNumberThickness",
                   library_of(good_entry + ",\n" +
                              R"(    {"name": "B", "kind": "Core", "thickness": "0.2",)" + "\n" +
                              R"(     "resin_content": 45, "dk": 4.5, "df": 0.02})"),
                   6, "thickness"},
        BrokenCase{
            "UnknownKind",
            library_of(
                good_entry + ",\n" + good_entry + ",\n" +
                R"(    {"name": "C", "kind": "Laminate", "thickness": "1 mm", "resin_content": 45, "dk": 4.5, "df": 0.02})"),
            7, "neither"},
        BrokenCase{
            "DkAsText",
            library_of(
                R"(    {"name": "D", "kind": "Core", "thickness": "1 mm", "resin_content": 45, "dk": "4.5", "df": 0.02})"),
            5, "Dk"},
        BrokenCase{
            "NoName",
            library_of(
                R"(    {"kind": "Core", "thickness": "1 mm", "resin_content": 45, "dk": 4.5, "df": 0.02})"),
            5, "name"},
        BrokenCase{
            "BraceInsideText",
            library_of(
                R"(    {"name": "{[\"odd\"]}", "kind": "Core", "thickness": "1 mm", "resin_content": 45, "dk": 4.5, "df": 0.02},)"
                "\n"
                R"(    {"name": "E", "kind": "Core", "thickness": "-1 mm", "resin_content": 45, "dk": 4.5, "df": 0.02})"),
            6, "thickness"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

} // namespace
} // namespace varnock

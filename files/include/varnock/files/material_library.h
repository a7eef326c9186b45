#pragma once

#include "varnock/calc/length.h"

#include <QByteArrayView>
#include <QString>

#include <string>
#include <vector>

namespace varnock {

// One stocked dielectric as a fab sheet lists it. Dk, Df and the resin content keep the text
// of the file's number, written with ".", so that what leaves the program is what the sheet
// says.
struct StockMaterial {
    std::string name;
    std::string kind; // "Core" or "Pre-Preg", as the window's dielectric lists write it
    std::string family;
    std::string glass_style;
    Length thickness;
    std::string resin_content; // per cent
    std::string dk;            // at 1 GHz
    std::string df;            // at 1 GHz
    friend bool operator==(const StockMaterial&, const StockMaterial&) = default;
};

// What is wrong with a library file, and where: the file and the line counted from 1.
struct LibraryProblem {
    QString file;
    int line = 0;
    QString what;
    // "materials.json, line 7: The thickness does not read as a length."
    QString message() const;
};

struct MaterialFile {
    std::vector<StockMaterial> materials;
    // Empty when the whole file reads; otherwise the file is taken as having no entries.
    std::vector<LibraryProblem> problems;
};

// Reads one library file's bytes; `file` names it in the problems.
MaterialFile read_material_file(QByteArrayView bytes, const QString& file);

struct MaterialLibrary {
    std::vector<StockMaterial> materials;
    std::vector<LibraryProblem> problems;

    // The entries of one kind, in the library's order.
    std::vector<const StockMaterial*> of_kind(std::string_view kind) const;
    const StockMaterial* find(std::string_view name) const;
};

// The shipped file, then the user's: a user entry with a shipped entry's name takes its place,
// any other is added at the end. A user file that does not read is left out whole and named
// in the problems; a missing user file is no problem.
MaterialLibrary load_material_library(const QString& shipped_path, const QString& user_path);

// Where the shipped file is: share/varnock/ beside the program's folder, as installed and as
// built, else in the desktop's data folders.
QString shipped_library_path();
// The user's file in the program's configuration folder.
QString user_library_path();

} // namespace varnock

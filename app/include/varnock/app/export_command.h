#pragma once

#include <QString>

namespace varnock {

// The status of an export whose arguments are wrong or whose file Open would refuse.
inline constexpr int export_refused = 2;

// `varnock --export OUTPUT FILE`: the report of FILE, a technology file or a KiCad board, written
// to OUTPUT in the form its extension names, or as text to standard output for "-"; for an
// OUTPUT ending in .kicad_pcb, the stack-up as a KiCad board. No window is shown and no
// display is needed. Returns the exit status: 0 when the stack-up works out (a warning
// included), 1 when a field stops the calculation, 2 when OUTPUT or FILE cannot be used,
// OUTPUT and FILE are one file, or standard output takes not all of the report.
// unit ("in", "mil", "mm" or "um") shows the report in that unit; empty, in the file's own.
int export_report(const QString& program, const QString& output, const QString& file,
                  const QString& unit = {});

// The export itself, once a QGuiApplication runs.
int run_export(const QString& output, const QString& file, const QString& unit = {});

} // namespace varnock

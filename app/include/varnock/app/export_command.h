#pragma once

#include <QString>

#include <optional>

namespace varnock {

// `varnock --export OUTPUT FILE`: the report of technology file FILE written to OUTPUT, in the
// form its extension names, or as text to standard output for "-". No window is shown and no
// display is needed. Returns the exit status, or nothing when the arguments ask for no export.
std::optional<int> export_from_command_line(int argc, char* argv[]);

// The export itself, once a QGuiApplication runs: 0 when the stack-up works out (a warning
// included), 1 when a field stops the calculation, 2 when OUTPUT or FILE cannot be used.
int run_export(const QString& output, const QString& file);

} // namespace varnock

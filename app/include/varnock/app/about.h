#pragma once

#include <QString>

class QWidget;

namespace varnock {

// What the program is, for the command line and Help > About.
QString program_version();
QString program_summary();
// The licence's whole text, as the LICENSE file at the root of the sources has it.
QString licence_text();

// Help > About: the version, what Varnock does and its licence.
void show_about(QWidget* parent);

} // namespace varnock

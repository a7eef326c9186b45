#pragma once

#include "varnock/files/kicad_exchange.h"
#include "varnock/report/stackup_report.h"

namespace varnock {

// A KiCad board's notes in its report: what the board tells beside the rows, and the board
// thickness KiCad records set beside the report's Total.
void add_kicad_notes(StackupReport& report, const KicadFacts& facts);

} // namespace varnock

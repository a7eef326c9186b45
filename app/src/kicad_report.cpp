#include "varnock/app/kicad_report.h"

namespace varnock {

void add_kicad_notes(StackupReport& report, const KicadFacts& facts) {
    report.notes.push_back(thickness_note(facts.board_thickness, report.total_length, report.unit));
    report.notes.insert(report.notes.end(), facts.notes.begin(), facts.notes.end());
}

} // namespace varnock

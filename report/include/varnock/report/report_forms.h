#pragma once

#include "varnock/report/stackup_report.h"

#include <string>

namespace varnock {

// The report as text, all in UTF-8.

// For people: the heading, the table in aligned columns, and the notice when there is one.
std::string report_text(const StackupReport& report);
// A header row, a row per layer, then Total, Target and Adjust; a row "Message" follows when
// the message warns or says why the calculation stopped.
std::string report_csv(const StackupReport& report);
// The same table, tab-separated, for pasting into a spreadsheet.
std::string report_tsv(const StackupReport& report);
// The heading and the table as an HTML fragment, for pasting into a document or an e-mail.
std::string report_html(const StackupReport& report);
// For scripts: every text as the window shows it, with the copper and dielectric layers as
// lists from top to bottom.
std::string report_json(const StackupReport& report);

} // namespace varnock

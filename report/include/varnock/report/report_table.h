#pragma once

#include "varnock/report/stackup_report.h"

#include <optional>
#include <string>
#include <vector>

namespace varnock {

struct ReportColumn {
    std::string heading;       // "Thickness (mm)": for the CSV, the clipboard and the text form
    std::string short_heading; // "mm": for the narrow columns of the page
    bool numeric = false;      // right-aligned
};

struct ReportRow {
    std::vector<std::string> cells;
    std::optional<Material> material; // layers only; Total, Target and Adjust have none
};

// The report's table: a layer per row from top to bottom, then Total, Target and Adjust. The
// ounces column is there in copper-weight mode only.
struct ReportTable {
    std::vector<ReportColumn> columns;
    std::vector<ReportRow> rows;
};

ReportTable report_table(const StackupReport& report);

} // namespace varnock

#pragma once

#include "varnock/calc/stackup.h"
#include "varnock/report/stackup_report.h"

#include <QString>

#include <string>

namespace varnock {

// The report of a stack-up as the window shows it once it has worked the stack-up out.
// title is the technology file's name, empty for a stack-up that has none.
StackupReport make_report(const Stackup& stackup, const std::string& title,
                          const std::string& date);

// The same, dated today and titled with the name of the file at path (none when it is empty).
StackupReport make_report_today(const Stackup& stackup, const QString& path);

} // namespace varnock

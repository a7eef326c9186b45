#pragma once

#include <string>
#include <vector>

// Runs a program with its arguments to its end and measures it from outside: wall time from the
// start until it has ended, the processor time it used (user and system), and the peak of its
// resident memory.
struct ChildRun {
    double seconds = 0;
    double cpu_seconds = 0;
    long long peak_kib = 0;
    bool ok = false;
};

ChildRun run_child(const std::string& program, const std::vector<std::string>& arguments = {});

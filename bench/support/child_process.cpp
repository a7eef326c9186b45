#include "child_process.h"

#include <chrono>

#if defined(_WIN32)
#include <psapi.h>
#include <windows.h>
#else
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
extern char** environ;
#endif

ChildRun run_child(const std::string& program, const std::vector<std::string>& arguments) {
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
#if defined(_WIN32)
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string command = "\"" + program + "\"";
    for (const std::string& argument : arguments) {
        command += " \"" + argument + "\"";
    }
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        return run;
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PROCESS_MEMORY_COUNTERS counters{};
    DWORD code = 1;
    run.ok = GetProcessMemoryInfo(pi.hProcess, &counters, sizeof counters) &&
             GetExitCodeProcess(pi.hProcess, &code) && code == 0;
    run.peak_kib = static_cast<long long>(counters.PeakWorkingSetSize / 1024);
    FILETIME created{}, ended{}, kernel{}, user{};
    if (GetProcessTimes(pi.hProcess, &created, &ended, &kernel, &user)) {
        const auto ticks = [](const FILETIME& t) {
            return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                       t.dwLowDateTime);
        };
        run.cpu_seconds = (ticks(kernel) + ticks(user)) * 100e-9; // in units of 100 ns
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
#else
    pid_t pid = 0;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return run;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    run.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
#if defined(__APPLE__)
    run.peak_kib = usage.ru_maxrss / 1024; // bytes there
#else
    run.peak_kib = usage.ru_maxrss;
#endif
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
    return run;
}

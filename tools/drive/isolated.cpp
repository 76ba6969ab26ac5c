/*
 * Forks one child process per job and collects the faults through temporary files that parent and
 * child share. The child runs the job, writes its faults and exits; the parent waits for it, reads
 * the file back and adds a fault of its own when the exit status tells of a signal or a failure.
 * Results keep the order of the jobs, whichever child ends first.
 */
#include "tools/drive/isolated.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <system_error>
#include <utility>

namespace wk::drive {
namespace {

/// A running job, which writes its faults to `report`, each ended by a zero byte.
struct Child {
    std::size_t job;
    std::shared_ptr<std::FILE> report;
};

[[noreturn]] void FailSystemCall(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

[[noreturn]] void RunChild(const std::function<Faults()>& job, std::FILE* report, std::chrono::seconds limit) {
    // SIGALRM's default action ends a child that overruns, which ReadReport then tells from a
    // crash.
    alarm(static_cast<unsigned>(limit.count()));
    Faults faults;
    try {
        faults = job();
    } catch (const std::exception& error) {
        faults = {error.what()};
    }
    // The extra byte is the string's terminating zero, so "ab" takes three bytes.
    for (const std::string& fault : faults) std::fwrite(fault.c_str(), 1, fault.size() + 1, report);
    std::exit(std::fflush(report) == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
}

Faults ReadReport(std::FILE* report, int status) {
    Faults faults;
    // The fork shares the file offset, which the child's writes have left at the end.
    std::rewind(report);
    std::string fault;
    for (int byte = std::fgetc(report); byte != EOF; byte = std::fgetc(report)) {
        if (byte == 0) {
            faults.push_back(std::exchange(fault, {}));
        } else {
            fault += static_cast<char>(byte);
        }
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        faults.push_back(signal == SIGALRM ? "did not finish in time" : std::string("crashed: ") + strsignal(signal));
    } else if (WEXITSTATUS(status) != EXIT_SUCCESS) {
        faults.push_back("exited with status " + std::to_string(WEXITSTATUS(status)));
    }
    return faults;
}

}  // namespace

std::vector<Faults> RunIsolated(const std::vector<std::function<Faults()>>& jobs, unsigned parallel,
                                std::chrono::seconds limit) {
    std::vector<Faults> results(jobs.size());
    std::map<pid_t, Child> running;
    const auto reapOne = [&] {
        int status = 0;
        const pid_t pid = wait(&status);
        if (pid < 0) FailSystemCall("wait");
        if (auto entry = running.extract(pid))
            results[entry.mapped().job] = ReadReport(entry.mapped().report.get(), status);
    };
    // Even with `parallel` at 0, one job runs at a time, as nothing is reaped while none runs.
    for (std::size_t job = 0; job < jobs.size(); ++job) {
        while (!running.empty() && running.size() >= parallel) reapOne();
        std::FILE* report = std::tmpfile();
        if (!report) FailSystemCall("tmpfile");
        // Output still buffered here would be copied into the child and written a second time when
        // it exits.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) RunChild(jobs[job], report, limit);
        if (pid < 0) FailSystemCall("fork");
        running.emplace(pid, Child{job, {report, [](std::FILE* file) { std::fclose(file); }}});
    }
    while (!running.empty()) reapOne();
    return results;
}

}  // namespace wk::drive

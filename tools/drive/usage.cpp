/*
 * Reads the process's time and memory use from the C library and /proc, in milliseconds and in
 * megabytes of 2^20 bytes.
 */
#include "tools/drive/usage.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <string>

namespace wk::drive {
namespace {

constexpr double kMegabyte = 1 << 20;
constexpr double kKilobytesInAMegabyte = 1 << 10;

}  // namespace

double CpuMilliseconds() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1000.0 * static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e6;
}

double ResidentMegabytes() {
    long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    // statm counts in pages, so 25600 resident pages of 4096 bytes give 100; if the file cannot be
    // read, the result is 0.
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / kMegabyte;
}

/// The kernel brings its high-water mark up to date only now and then, so a reading can fall below an earlier one.
double PeakResidentMegabytes() {
    static double peak = 0;
    std::ifstream status("/proc/self/status");
    for (std::string field; status >> field;) {
        if (field == "VmHWM:") {
            // The number after the label is in kilobytes: 204800 gives 200.
            double kilobytes = 0;
            status >> kilobytes;
            peak = std::max(peak, kilobytes / kKilobytesInAMegabyte);
            break;
        }
    }
    // Taking the present reading in as well keeps the peak from falling below current use, even
    // when VmHWM lags or is not found.
    return peak = std::max(peak, ResidentMegabytes());
}

double HeapMegabytes() { return Megabytes(mallinfo2().uordblks); }

double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / kMegabyte; }

}  // namespace wk::drive

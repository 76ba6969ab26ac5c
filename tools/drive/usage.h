#pragma once

#include <cstddef>

namespace wk::drive {

/// The processor time of this process so far, the stand-in's included.
double CpuMilliseconds();
/// The game's thread only, without the threads of a driver that draws in software what a device's graphics chip would.
double ThreadCpuMilliseconds();
double ResidentMegabytes();
/// The most that the process has held resident since it started.
double PeakResidentMegabytes();
/// From the heap's own count, which the allocator's keeping of freed pages does not move.
double HeapMegabytes();
double Megabytes(std::size_t bytes);

}  // namespace wk::drive

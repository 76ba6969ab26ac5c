#pragma once

namespace wk {

/// The processor time of one frame of the same crowd's work done with no engine at all: moving `monsters` monsters and
/// 300 bullets, finding the hits through a grid, and writing seven sorted, turned quads a monster and 500 more. A
/// battle frame's floor, timed in the same run as the frame so that the machine's load cancels out of their ratio.
double FloorFrameMilliseconds(int monsters);

/// The processor time that this thread has had.
double ThreadMilliseconds();

}  // namespace wk

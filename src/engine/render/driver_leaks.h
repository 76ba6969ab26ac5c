#pragma once

// The graphics driver keeps memory until the process ends, in libraries that the leak checker sees as unknown modules.
// A program that draws includes this in one of its own files, so that its leak reports are only its own, and its
// output ends in its own last line rather than in the count of what was left out.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:<unknown module>\nleak:libEGL\nleak:_dri.so\n";
}  // NOLINT
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }  // NOLINT

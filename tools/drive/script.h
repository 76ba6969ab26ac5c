#pragma once

#include <iosfwd>
#include <string>

namespace wk::drive {

class Driver;

/// Runs one command a line. The first that fails, or leaves an error in the log, throws with its line number.
void RunScript(Driver& driver, std::istream& script, std::ostream& out);

/// The commands, for --help.
std::string ScriptHelp();

}  // namespace wk::drive

#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace wk::drive {

/// What ends a script or a test: something expected did not happen, or an error was logged.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Findings, a sentence each.
using Faults = std::vector<std::string>;

}  // namespace wk::drive

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/drive/driver.h"

namespace CLI {
class App;
}

namespace wk::drive {

/// One subcommand of wallkeep-drive. Define one at namespace scope, in a file under commands/, and it is there.
struct Subcommand {
    /// Does the work and returns the exit code. It is given the options that all subcommands share.
    using Action = std::function<int(const DriverOptions&)>;

    Subcommand(std::string name, std::string summary, std::function<Action(CLI::App&)> declare);

    static const std::vector<const Subcommand*>& All();

    std::string name;
    std::string summary;
    /// Adds the subcommand's own options.
    std::function<Action(CLI::App&)> declare;
};

}  // namespace wk::drive

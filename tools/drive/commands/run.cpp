/*
 * Plays a script against a new driver and writes what comes of it to standard output.
 */
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "tools/drive/script.h"
#include "tools/drive/subcommand.h"

namespace wk::drive {
namespace {

int Run(const std::string& path, const DriverOptions& options) {
    std::ifstream file;
    if (path != "-") {
        file.open(path);
        // The path is checked before the driver is built, so a wrong one fails without starting a
        // client. A directory is ruled out by name, since opening one can succeed on some
        // platforms.
        if (!file || std::filesystem::is_directory(path)) throw Failure("cannot read " + path);
    }
    Driver driver(options);
    RunScript(driver, file.is_open() ? file : std::cin, std::cout);
    return EXIT_SUCCESS;
}

Subcommand::Action Declare(CLI::App& parser) {
    const auto* script = parser.add_option("SCRIPT", "A file, or - for standard input")->required();
    parser.footer(ScriptHelp());
    return [script](const DriverOptions& options) { return Run(script->as<std::string>(), options); };
}

const Subcommand kRun("run", "Run a script of taps, waits and expectations", Declare);

}  // namespace
}  // namespace wk::drive

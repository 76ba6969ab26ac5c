/*
 * Parses the command line into DriverOptions, runs the one subcommand that was chosen and returns
 * its exit code. The general options are declared first, then each entry of Subcommand::All()
 * declares its own and hands back the action to run. Checks attached to the options refuse bad
 * text during parsing, so the conversions after it can rely on what they get. An exception from
 * the action ends in one line on stderr, with the options for a replay, and EXIT_FAILURE.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "engine/render/driver_leaks.h"
#include "tools/drive/subcommand.h"

namespace {

/// A channel by its name or number: one that the game is built for, each of which the login service admits.
std::optional<wk::EPlatformType> KnownPlatform(const std::string& text) {
    const auto platform = wk::ParseEnum<wk::EPlatformType>(text);
    const auto known = wk::EnumValues<wk::EPlatformType>();
    if (!platform || std::ranges::find(known, *platform) == known.end()) return std::nullopt;
    return platform;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace wk::drive;

    CLI::App app("Plays the real client against the stand-in, on a virtual clock and without a display.");
    DriverOptions options;
    app.add_option("--server", options.server, "A login service to use in place of the embedded stand-in");
    app.add_option("--data-dir", options.dataDir, "Where saves and accounts are kept (default: a temporary folder)");
    app.add_option("--seed", options.seed, "The seed of every random draw")->capture_default_str();
    std::string clockStart = ClockStartText(options.clockStart);
    app.add_option("--clock-start", clockStart,
                   "Where the game's calendar starts with the embedded stand-in, as 2025-06-11T04:00:00Z or with an "
                   "offset such as +08:00")
        ->capture_default_str()
        ->check([](const std::string& text) {
            return ParseClockStart(text) ? std::string() : "not an instant such as 2025-06-11T04:00:00Z: " + text;
        });
    app.add_flag("-v,--verbose", options.verbose, "Print the whole log");
    app.add_option("--picture-height", options.pictureHeight, "How many pixels high the saved pictures are")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    std::string platform;
    app.add_option("--platform", platform, "The build's channel, such as TT, KS, HW, WX, QQMiniGame or QQGame")
        ->check([](const std::string& name) {
            return KnownPlatform(name) ? std::string()
                                       : fmt::format("no channel that logs in is called {}; the channels: {}", name,
                                                     fmt::join(wk::EnumValues<wk::EPlatformType>(), ", "));
        });
    // A subcommand inherits fallthrough when it is added, so this has to come before the loop. It
    // lets general options such as --seed stand after the subcommand's name.
    app.require_subcommand(1)->fallthrough();

    std::map<const CLI::App*, Subcommand::Action> actions;
    for (const Subcommand* subcommand : Subcommand::All()) {
        CLI::App* parser = app.add_subcommand(subcommand->name, subcommand->summary);
        actions[parser] = subcommand->declare(*parser);
    }
    // The plain flag goes first, because -h and --help cannot be registered twice. The subcommands
    // took over a plain help flag when they were added, so they still print just their own help.
    app.set_help_flag();
    app.set_help_all_flag("-h,--help", "Print this help and exit");
    CLI11_PARSE(app, argc, argv);
    options.clockStart = *ParseClockStart(clockStart);
    if (!platform.empty()) options.platform = KnownPlatform(platform);

    try {
        // require_subcommand(1) has made sure that one subcommand was parsed, so front() exists
        // and is a key of the map.
        return actions.at(app.get_subcommands().front())(options);
    } catch (const std::exception& error) {
        std::cerr << "wallkeep-drive: " << error.what() << " (" << ReplayOptions(options) << ")\n";
        return EXIT_FAILURE;
    }
}

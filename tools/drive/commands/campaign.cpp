/*
 * Turns parsed options into a campaign run: the action returned by the declaration plays it,
 * prints its summary and gives the exit code.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "tools/drive/campaign.h"
#include "tools/drive/subcommand.h"

namespace wk::drive {
namespace {

int PlayCampaign(const CampaignPlay& play, const DriverOptions& options) {
    // Outside the try, so too high a count throws to the caller before a Driver exists, and no
    // summary is printed.
    RequireCampaignLevels("--levels", play.levels);
    Driver driver(options);
    Campaign campaign(driver, play);
    int errors = 0;
    try {
        campaign.Play();
        driver.Finish();
    } catch (const Failure& failure) {
        fmt::print("{} ({})\n", failure.what(), ReplayOptions(options));
        ++errors;
    }
    // Reached after a Failure too, with errors at 1, so levels won before it still show.
    fmt::print("{}\n", campaign.Summary(errors));
    return errors == 0 && campaign.WonAll() ? EXIT_SUCCESS : EXIT_FAILURE;
}

Subcommand::Action Declare(CLI::App& parser) {
    // Shared with the action, because parsing writes through these references after this function
    // has returned.
    const auto play = std::make_shared<CampaignPlay>();
    parser
        .add_option("--levels", play->levels,
                    "How many to win; a lost one is played again, after growing unless --grow-nothing")
        ->check(CLI::PositiveNumber);
    parser.add_flag("--grow-nothing", play->growNothing, "Play a lost level again without claiming or growing");
    return [play](const DriverOptions& options) { return PlayCampaign(*play, options); };
}

const Subcommand kCampaign("campaign", "Play a new account through the story, the guide and the first levels", Declare);

}  // namespace
}  // namespace wk::drive

#include <gmock/gmock.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>

#include "tools/drive/isolated.h"
#include "tools/drive/subcommand.h"

namespace wk::drive {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// Runs a subcommand as its command line would, and returns what it printed, a line each, and its exit code last.
Faults RunCommand(const std::string& name, const std::string& arguments, const DriverOptions& options) {
    const auto& all = Subcommand::All();
    const auto command = std::ranges::find(all, name, &Subcommand::name);
    if (command == all.end()) return {"no subcommand " + name};
    CLI::App parser;
    const Subcommand::Action action = (*command)->declare(parser);
    parser.parse(arguments, false);
    testing::internal::CaptureStdout();
    const int status = action(options);
    std::istringstream printed(testing::internal::GetCapturedStdout());
    Faults lines;
    for (std::string line; std::getline(printed, line);) lines.push_back(line);
    lines.push_back(std::to_string(status));
    return lines;
}

// An odd seed would roam the veteran's lobby: grown, it is a new account that the campaign took just past its levels,
// and the same seed repeats it tap for tap.
TEST(MonkeyTest, AGrownStartTapsOnFromAnAccountTheCampaignTookPastItsLevels) {
    const auto grown = [] { return RunCommand("monkey", "--grown-levels 2 --taps 60", {.seed = 1}); };
    const auto beyond = [] { return RunCommand("monkey", "--grown-levels 21 --taps 60", {.seed = 1}); };
    const auto runs = RunIsolated({grown, grown, beyond}, 3, std::chrono::minutes(5));
    EXPECT_THAT(runs[0], Contains(HasSubstr("campaign: 2 of 2 won, 0 errors")));
    EXPECT_THAT(runs[0], Contains("start: an account past level 2, grown by the campaign"));
    EXPECT_THAT(runs[0], Contains(HasSubstr("monkey: 60 taps in")));
    EXPECT_EQ(runs[0].back(), "0");
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_THAT(runs[2], Contains(HasSubstr("--grown-levels 21: the campaign has 20 levels")));
    EXPECT_EQ(runs[2].back(), "1");
}

}  // namespace
}  // namespace wk::drive

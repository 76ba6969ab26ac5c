#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <filesystem>

#include "battle/battle_round.h"
#include "tools/drive/accounts.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/contact_sheet.h"
#include "tools/drive/in_view.h"
#include "tools/drive/lobby_bot.h"
#include "tools/drive/sight.h"
#include "tools/drive/subcommand.h"

namespace wk::drive {
namespace {

struct FilmOptions {
    std::filesystem::path folder;
    /// On the battle's clock, which stands still while a choice is shown.
    float every = 3;
};

/// The veteran plays their next level as a player would, and a picture is saved every so many seconds of it, with what
/// the sight finds of the battle's texts in each.
int Film(const FilmOptions& film, const DriverOptions& options) {
    std::filesystem::create_directories(film.folder);
    Driver driver(options);
    driver.Server().EditPlayer(MakeVeteran);
    driver.Login();
    driver.CloseLobbyPopUps();
    GoToNextBattle(driver);

    std::vector<Thumbnail> frames;
    int hidden = 0;
    int cut = 0;
    int overBosses = 0;
    float next = 0;
    const PlayedBattle battle = PlayBattle(driver, [&] {
        const float clock = BattleRound::curRoundTime();
        if (clock < next) return;
        next = clock + film.every;
        const std::filesystem::path picture = film.folder / fmt::format("frame-{:03}.png", frames.size() + 1);
        driver.Screenshot(picture);
        // The texts hidden under controls come first among the faults of the world's texts, and those cut follow.
        const Faults faults = WorldTextFaults();
        const std::size_t under = WorldTextsUnderControls().size();
        const Faults crossing = TextsOverBossHuds();
        for (const std::string& fault : faults) fmt::print("{:.1f} s: {}\n", clock, fault);
        for (const std::string& fault : crossing) fmt::print("{:.1f} s: {}\n", clock, fault);
        hidden += under > 0;
        cut += faults.size() > under;
        overBosses += !crossing.empty();
        frames.push_back({picture, fmt::format("{:.1f} s", clock), !faults.empty() || !crossing.empty()});
    });
    SaveContactSheets(film.folder, frames);
    driver.Finish();
    fmt::print(
        "film of level {}: {} after {:.0f} s, {} frames, {} with a text of the field under a control, {} with one cut "
        "by the screen's edge, {} with one across a boss's bar or name\n",
        battle.level, battle.won ? "won" : "lost", battle.seconds, frames.size(), hidden, cut, overBosses);
    return EXIT_SUCCESS;
}

Subcommand::Action Declare(CLI::App& parser) {
    const auto film = std::make_shared<FilmOptions>();
    parser.add_option("DIR", film->folder, "Where frame-NNN.png and sheet-NN.png are saved")->required();
    parser.add_option("--every", film->every, "Seconds of the battle between two frames")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    return [film](const DriverOptions& options) { return Film(*film, options); };
}

const Subcommand kFilm("film", "Play the veteran's next level and save a picture every few seconds of it", Declare);

}  // namespace
}  // namespace wk::drive

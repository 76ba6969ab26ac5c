#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "battle/actors/monster.h"
#include "battle/battle_events.h"
#include "battle/battle_round.h"
#include "engine/io/crypto.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/lobby_bot.h"
#include "tools/drive/sight.h"
#include "tools/drive/subcommand.h"

namespace wk::drive {
namespace {

constexpr size_t kChecksumDigits = 16;

/// Who died when and where, and how each battle ended: two runs that differ anywhere differ here.
class Course : public Object {
public:
    void OnMonsterDeath(Monster& monster) {
        text_ +=
            fmt::format("{} {} {} {}\n", BattleRound::curRoundTime(), monster.monsterId, monster.pos.x, monster.pos.y);
    }
    void Add(const PlayedBattle& battle) {
        text_ += fmt::format("{} {} {} {} {}\n", battle.level, battle.won, battle.seconds, battle.picks, battle.wallHp);
    }
    std::string Checksum() const { return Crypto::ToHex(Crypto::Sha256(text_)).substr(0, kChecksumDigits); }

private:
    std::string text_;
};

/// "boss in view 7.5 s", or for several the least of them; nothing in a level without a boss.
std::string BossesInView(const std::vector<float>& seconds) {
    if (seconds.empty()) return {};
    const float least = std::ranges::min(seconds);
    if (seconds.size() == 1) return fmt::format("; boss in view {:.1f} s", least);
    return fmt::format("; {} bosses, each in view {:.1f} s or more", seconds.size(), least);
}

std::string Describe(const PlayedBattle& battle) {
    return fmt::format("{} after {:.0f} s, {} picks and {} kills, wall {} of {}{}", battle.won ? "won" : "lost",
                       battle.seconds, battle.picks, battle.kills, battle.wallHp, battle.wallFull,
                       BossesInView(battle.bossesInView));
}

/// How often the player's glances at a battle found a number of the field under a control of the interface.
struct NumbersUnderControls {
    int glances = 0;
    int hidden = 0;

    void Glance() {
        ++glances;
        hidden += !WorldTextsUnderControls().empty();
    }
    std::string Described() const {
        return hidden == 0 ? "" : fmt::format("; numbers under controls in {} of {} glances", hidden, glances);
    }
};

int PlayCampaign(int battles, const DriverOptions& options) {
    Driver driver(options);
    const auto course = std::make_shared<Course>();
    EventDispatcher::Add(kOnMonsterDeath, {course.get(), &Course::OnMonsterDeath});

    int won = 0;
    int errors = 0;
    try {
        driver.Login();
        for (int i = 0; i < battles; ++i) {
            GoToNextBattle(driver);
            NumbersUnderControls numbers;
            const PlayedBattle battle = PlayBattle(driver, [&numbers] { numbers.Glance(); });
            course->Add(battle);
            won += battle.won;
            fmt::print("level {}: {}{}\n", battle.level, Describe(battle), numbers.Described());
        }
        driver.Finish();
    } catch (const Failure& failure) {
        fmt::print("{} ({})\n", failure.what(), ReplayOptions(options));
        ++errors;
    }
    fmt::print("campaign: {} of {} won, {} errors, checksum {}\n", won, battles, errors, course->Checksum());
    return errors == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

Subcommand::Action Declare(CLI::App& parser) {
    const auto battles = std::make_shared<int>(3);
    parser.add_option("--levels", *battles, "How many to play; a lost one is played again")->check(CLI::PositiveNumber);
    return [battles](const DriverOptions& options) { return PlayCampaign(*battles, options); };
}

const Subcommand kCampaign("campaign", "Play a new account through the story, the guide and the first levels", Declare);

}  // namespace
}  // namespace wk::drive

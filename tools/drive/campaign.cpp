#include "tools/drive/campaign.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "battle/actors/monster.h"
#include "battle/battle_events.h"
#include "battle/battle_round.h"
#include "config/tables/episode_config.h"
#include "core/ports.h"
#include "engine/io/crypto.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/in_view.h"
#include "tools/drive/lobby_bot.h"
#include "tools/drive/sight.h"

namespace wk::drive {
namespace {

constexpr size_t kChecksumDigits = 16;
/// A level is played until it is won, as long as each loss leaves something to claim or grow, and at most this often.
constexpr int kMostTries = 3;

/// "boss in view 7.5 s", or "bosses in view 6.1 s, 8.0 s"; nothing in a level without a boss.
std::string BossesInView(const std::vector<float>& seconds) {
    if (seconds.empty()) return {};
    return fmt::format("; {} in view {:.1f} s", seconds.size() == 1 ? "boss" : "bosses", fmt::join(seconds, " s, "));
}

std::string Describe(const PlayedBattle& battle) {
    return fmt::format("{} after {:.0f} s, {} picks and {} kills, wall {} of {}{}", battle.won ? "won" : "lost",
                       battle.seconds, battle.picks, battle.kills, battle.wallHp, battle.wallFull,
                       BossesInView(battle.bossesInView));
}

/// How often the player's glances at a battle found a number of the field under a control of the interface, or across
/// a boss's HP bar or name.
struct NumbersUnderControls {
    int glances = 0;
    int hidden = 0;
    int overBosses = 0;

    void Glance() {
        ++glances;
        hidden += !WorldTextsUnderControls().empty();
        overBosses += !TextsOverBossHuds().empty();
    }
    std::string Described() const {
        std::string described;
        if (hidden > 0) described += fmt::format("; numbers under controls in {} of {} glances", hidden, glances);
        if (overBosses > 0) {
            described += fmt::format("; numbers across a boss's bar or name in {} of {} glances", overBosses, glances);
        }
        return described;
    }
};

/// "装备 一键升级 x1, 技能 升级 x2".
std::string Describe(const Growth& growth) {
    std::vector<std::string> parts;
    for (const auto& [name, taps] : growth) parts.push_back(fmt::format("{} x{}", name, taps));
    return fmt::format("{}", fmt::join(parts, ", "));
}

/// "claimed: 战斗 领取 x2; grew: 技能 升级 x1", or "nothing to claim or grow".
std::string Describe(const AfterALoss& taken) {
    if (taken.Empty()) return "nothing to claim or grow";
    std::vector<std::string> parts;
    if (!taken.claimed.empty()) parts.push_back("claimed: " + Describe(taken.claimed));
    if (!taken.grown.empty()) parts.push_back("grew: " + Describe(taken.grown));
    return fmt::format("{}", fmt::join(parts, "; "));
}

}  // namespace

void RequireCampaignLevels(std::string_view option, int levels) {
    const int most = Configs::EpisodeConfig().Count();
    if (levels > most) throw Failure(fmt::format("{} {}: the campaign has {} levels", option, levels, most));
}

/// Who died when and where, and how each battle ended: two runs that differ anywhere differ here.
class Campaign::Course : public Object {
public:
    void OnMonsterDeath(Monster& monster) {
        text_ +=
            fmt::format("{} {} {} {}\n", BattleRound::curRoundTime(), monster.monsterId, monster.pos.x, monster.pos.y);
    }
    void Add(const PlayedBattle& battle) {
        text_ += fmt::format("{} {} {} {} {}\n", battle.level, battle.won, battle.seconds, battle.picks, battle.wallHp);
    }
    void Add(const std::string& growth) { text_ += growth + "\n"; }
    std::string Checksum() const { return Crypto::ToHex(Crypto::Sha256(text_)).substr(0, kChecksumDigits); }

private:
    std::string text_;
};

Campaign::Campaign(Driver& driver, CampaignPlay play)
    : driver_(driver), play_(play), course_(std::make_shared<Course>()) {
    EventDispatcher::Add(kOnMonsterDeath, {course_.get(), &Course::OnMonsterDeath});
}

Campaign::~Campaign() = default;

void Campaign::Play() {
    driver_.Login();
    while (won_ < play_.levels && WinNextLevel()) ++won_;
}

std::string Campaign::Summary(int errors) const {
    // A stop short of the levels asked for fails the run, but is no error: its level's line says why it stopped.
    const std::string stop = WonAll() ? "" : fmt::format(", stopped at level {}", ports::PlayerPassLevel() + 1);
    return fmt::format("campaign: {} of {} won{}, {} errors, {} retries, checksum {}", won_, play_.levels, stop, errors,
                       retries_, course_->Checksum());
}

/// Plays the next level until it is won, growing the account after each loss, with a line for each battle; false when
/// the campaign cannot go on.
bool Campaign::WinNextLevel() {
    for (int tries = 1;; ++tries) {
        try {
            GoToNextBattle(driver_);
        } catch (const Failure& failure) {
            fmt::print("level {}: cannot start: {}\n", ports::PlayerPassLevel() + 1, failure.what());
            return false;
        }
        NumbersUnderControls numbers;
        const PlayedBattle battle = PlayBattle(driver_, [&numbers] { numbers.Glance(); });
        course_->Add(battle);
        const std::string line = fmt::format("level {}: {}{}", battle.level, Describe(battle), numbers.Described());
        if (battle.won) {
            fmt::print("{}\n", line);
            return true;
        }
        const AfterALoss taken = play_.growNothing ? AfterALoss{} : GrowWhereTheLobbyPoints(driver_);
        const std::string steps = play_.growNothing ? "grew nothing" : Describe(taken);
        course_->Add(steps);
        const bool retry = (play_.growNothing || !taken.Empty()) && tries < kMostTries;
        fmt::print("{}; {}; {}\n", line, steps, retry ? "retry" : "stop");
        if (!retry) return false;
        ++retries_;
    }
}

}  // namespace wk::drive

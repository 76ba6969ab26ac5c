// Debug commands (10002) of the developers' console. Only staff, whose account has `GameMangerTag` 1 or more, may run
// them; every other account is refused, whatever the command.

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>
#include <vector>

#include "config/tables/artifact.h"
#include "config/tables/episode_config.h"
#include "config/tables/item_config.h"
#include "config/tables/skill_base.h"
#include "config/tables/task_list.h"
#include "proto/map.h"
#include "proto/session/ctl_gm.pb.h"
#include "standin/feature.h"
#include "standin/features/artifacts.h"
#include "standin/features/lobby_skills.h"
#include "standin/features/tasks.h"

namespace wk::standin {
namespace {

constexpr int kStaff = 1;

/// The "|"-separated arguments, each a whole number; a part that is not one refuses the command.
std::vector<int64_t> Numbers(std::string_view args) {
    std::vector<int64_t> numbers;
    while (!args.empty()) {
        const size_t bar = args.find('|');
        const std::string_view part = args.substr(0, bar);
        int64_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        Require(error == std::errc{} && end == part.data() + part.size(), "参数错误");
        numbers.push_back(value);
        args = bar == std::string_view::npos ? std::string_view{} : args.substr(bar + 1);
    }
    return numbers;
}

int64_t At(const std::vector<int64_t>& numbers, size_t index, int64_t fallback) {
    return index < numbers.size() ? numbers[index] : fallback;
}

int Int(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

/// A grant, or with a negative count a take of at most what is owned; an expiry in seconds.
void AddItem(Player& player, const std::vector<int64_t>& args) {
    Require(!args.empty(), "参数错误");
    const int id = Int(args[0]);
    Found(Configs::ItemConfig().Find(id));
    // Kept above the lowest int, whose negation would not fit.
    const int count = Int(std::max<int64_t>(At(args, 1, 1), -INT32_MAX));
    if (count >= 0) {
        player.Grant(id, count, At(args, 2, 0));
    } else {
        player.Take(id, std::min(-count, player.Count(id)));
    }
}

/// Finishes that one task: counting its deed instead would finish the others that count it, and miss a task that
/// counts what the server keeps (the levels passed, the player's level).
void FinishTask(Player& player, const std::vector<int64_t>& args) {
    FinishSkippedTask(player, Found(Configs::TaskList().Find(Int(At(args, 0, 0)))));
}

/// Passes every campaign level up to the one named.
void CompleteBattleLevel(Player& player, const std::vector<int64_t>& args) {
    const int level = Int(At(args, 0, 0));
    Found(Configs::EpisodeConfig().Find(level));
    if (player.Role().battlelevel() < level) player.Role().set_battlelevel(level);
}

void AddFight(Player& player, const std::vector<int64_t>& args) {
    const int64_t added = At(args, 0, 0);
    Require(added > 0, "参数错误");
    player.Role().set_bestfightvalue(Int(player.Role().bestfightvalue() + added));
}

void ClearStash(Player& player, const std::vector<int64_t>&) {
    for (const auto& [id, item] : std::map(player.Items())) {
        if (item.num() > 0) player.Take(id, item.num());
    }
}

/// Puts a lobby skill at the level named, unlocked or not.
void SetSkillLevel(Player& player, const std::vector<int64_t>& args) {
    const auto& skill = Found(Configs::SkillBase().Find(Int(At(args, 0, 0))));
    const int level = Int(At(args, 1, 0));
    Require(level >= 1, "参数错误");
    player.State<LobbySkills>().levels[skill.ID] = level;
}

/// Activates an artifact if need be and puts it at the level named, at most its row's highest.
void SetArtifactLevel(Player& player, const std::vector<int64_t>& args) {
    const auto& row = Found(Configs::Artifact().Find(Int(At(args, 0, 0))));
    const int level = Int(At(args, 1, 0));
    Require(level >= 1, "参数错误");
    md::ArtifactData& record = *MapEntry(ArtifactsOf(player).mutable_datamap(), row.ID).mutable_value();
    record.set_id(row.ID);
    if (record.status() < md::ARTIFACT_STATUS_NOT_TRANSFORM) record.set_status(md::ARTIFACT_STATUS_NOT_TRANSFORM);
    record.set_level(std::min(level, row.MaxLevel));
}

using Command = void (*)(Player&, const std::vector<int64_t>&);

/// The commands that the stand-in has state for; the others are refused.
const std::map<int, Command> kCommands = {
    {md::GM_COMMAND_ADD_ITEM, AddItem},
    {md::GM_COMMAND_COMPLETE_BATTLE_LEVEL, CompleteBattleLevel},
    {md::GM_COMMAND_FINISH_TASK, FinishTask},
    {md::GM_COMMAND_ADD_FIGHT, AddFight},
    {md::GM_COMMAND_CLEAR_STASH, ClearStash},
    {md::GM_COMMAND_SKILL_UPGRADE_ALL, SetSkillLevel},
    {md::GM_COMMAND_ARTIFACT_LEVEL, SetArtifactLevel},
};

void Run(Player& player, const md::GM& request, md::GMRsp&) {
    Require(player.User().gamemangertag() >= kStaff, "没有调试权限");
    const auto command = kCommands.find(static_cast<int>(request.id()));
    Require(command != kCommands.end(), "暂未开放");
    command->second(player, Numbers(request.args()));
}

}  // namespace

WK_STANDIN_FEATURE(DebugCommands) { routes.Handle<md::CMD_GM>(Run); }

}  // namespace wk::standin

// The story's rescues: a character is free once the player has passed as many levels as its row asks for, or, when its
// row lists rescue tasks, once every one of them has been claimed.

#include "config/tables/rescue.h"

#include <map>
#include <set>

#include "config/tables/task_list.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/system/ctl_system.pb.h"
#include "standin/features/battles.h"
#include "standin/features/tasks.h"

namespace wk::standin {
namespace {

// One player's choices, countdowns and announcements. Whether a rescue is free is not stored but
// worked out each time from levels or tasks.
struct Rescues {
    int assistId = 0;
    // An index into the bonuses of the rescue in `assistId`, so the two are set together.
    int attributeIndex = 0;
    int backgroundId = 0;
    // By rescue id; an entry exists only once its countdown has been started.
    std::map<int, int64_t> endTimes;
    /// Rescues that the lobby has already announced as new.
    std::set<int> announced;
    WK_STATE(Rescues, assistId, attributeIndex, backgroundId, endTimes, announced)
};

bool HasTasks(const Configs::RescueItem& row) { return !row.TaskList.empty(); }

// For a rescue without tasks, a missing level condition gives a goal of 0, which any player meets.
int Goal(const Configs::RescueItem& row) {
    return HasTasks(row) ? row.TaskList.Count() : row.UnlockConditions.ValueOr(1, 0);
}

/// Levels passed, or rescue tasks claimed.
int Progress(Player& player, const Configs::RescueItem& row) {
    // Capped at the goal, so a player at level 12 with a goal of 10 shows 10.
    if (!HasTasks(row)) return std::min(player.Role().battlelevel(), Goal(row));
    return static_cast<int>(std::ranges::count_if(row.TaskList, [&player](int task) {
        const auto* found = Configs::TaskList().Find(task);
        // A finished task whose reward is still unclaimed does not count, nor does an id absent
        // from the task table.
        return found && TaskOf(player, *found).rewardgetstatus() == md::REWARD_STATUS_RECEIVED;
    }));
}

bool IsFree(Player& player, const Configs::RescueItem& row) { return Progress(player, row) >= Goal(row); }

/// The first rescue, in table order, that is free and not yet announced; 0 when none.
int NewlyFreed(Player& player) {
    const auto& announced = player.State<Rescues>().announced;
    // Finding a rescue does not mark it, so the same id comes back until ClearNewRescues runs.
    const auto* row = Configs::Rescue().FindIf(
        [&](const auto& rescue) { return !announced.contains(rescue.Id) && IsFree(player, rescue); });
    return row ? row->Id : 0;
}

// The shared check for choices that need a freed rescue: the id must exist in the table and the
// rescue must be free.
const Configs::RescueItem& Freed(Player& player, int id) {
    const auto& row = Found(Configs::Rescue().Find(id));
    Require(IsFree(player, row), "尚未解救");
    return row;
}

// Serves both the direct request and the link data. It appends one entry for each rescue, so the
// record must arrive without entries or they would appear twice.
void Describe(Player& player, md::UserAssistPlayer& record) {
    const auto& state = player.State<Rescues>();
    record.set_currentassistid(state.assistId);
    record.set_currentassistattributeindex(state.attributeIndex);
    record.set_currentselectbagid(state.backgroundId);
    record.set_newassistid(NewlyFreed(player));
    for (const auto& row : Configs::Rescue()) {
        auto* entry = record.add_assistplayerdatamap();
        entry->set_key(row.Id);
        md::AssistPlayerData& rescue = *entry->mutable_value();
        rescue.set_id(row.Id);
        rescue.set_process(Progress(player, row));
        // Only rescues with tasks send a maximum; for those that go by level the field stays
        // unset.
        if (HasTasks(row)) rescue.set_maxprocess(Goal(row));
        rescue.set_isunlock(IsFree(player, row));
        if (state.endTimes.contains(row.Id)) rescue.set_assistendtime(state.endTimes.at(row.Id));
    }
}

void GetRecord(Player& player, const md::GetAssistPlayerData&, md::GetAssistPlayerDataRsp& response) {
    Describe(player, *response.mutable_assistplayer());
}

void SelectBonus(Player& player, const md::SelectAdditionAttribute& request, md::SelectAdditionAttributeRsp& response) {
    const int index = request.attributeindex();
    // The negative check comes first, then Freed tests the rescue before its bonuses are counted.
    // All of it precedes the writes, so a refused choice leaves the old one in place.
    Require(index >= 0 && index < Freed(player, request.id()).AdditionAttribute.Count(), "没有这项加成");
    auto& state = player.State<Rescues>();
    response.set_id(state.assistId = request.id());
    response.set_attributeindex(state.attributeIndex = index);
}

/// Background 0 is the default one.
void SelectBackground(Player& player, const md::SelectAssistPlayerBag& request,
                      md::SelectAssistPlayerBagRsp& response) {
    // 0 skips Freed, so a player can return to the default without having rescued anyone; any
    // other id must be a freed rescue.
    response.set_id(player.State<Rescues>().backgroundId = request.id() == 0 ? 0 : Freed(player, request.id()).Id);
}

void StartCountdown(Player& player, const md::SetAssistTime& request, md::SetAssistTimeRsp& response) {
    const auto& row = Found(Configs::Rescue().Find(request.id()));
    // An existing entry is kept, so asking again does not restart the countdown: with a limit of
    // 600, a start at 1000 ends at 1600, and a second request at 1300 still gets 1600.
    const auto started = player.State<Rescues>().endTimes.try_emplace(row.Id, player.Now() + row.RescueTimeLimit);
    response.set_assisttime(started.first->second);
}

// Marks every rescue that is free now, not just the one announced, so NewlyFreed gives 0 until
// another is freed.
void ClearNewRescues(Player& player, const md::ClearNewAssistId&, md::ClearNewAssistIdRsp&) {
    auto& announced = player.State<Rescues>().announced;
    for (const auto& row : Configs::Rescue()) {
        if (IsFree(player, row)) announced.insert(row.Id);
    }
}

}  // namespace

WK_STANDIN_FEATURE(Rescue) {
    routes.Handle<md::CMD_GET_ASSIST_PLAYER_DATA>(GetRecord);
    routes.Handle<md::CMD_SELECT_ADDITION_ATTRIBUTE>(SelectBonus);
    routes.Handle<md::CMD_SELECT_ASSIST_PLAYER_BAG>(SelectBackground);
    routes.Handle<md::CMD_SET_ASSIST_TIME>(StartCountdown);
    routes.Handle<md::CMD_CLEAR_NEW_ASSIST_ID>(ClearNewRescues);
    // The event is const but carries a pointer to the link message, which is filled in place.
    routes.On<LinkDataWanted>([](Player& player, const LinkDataWanted& wanted) {
        Describe(player, *wanted.link->mutable_assistplayerdata());
    });
}

}  // namespace wk::standin

// The workshops. A locked workshop answers as a record at level 0; an opened one fills its slots one at a time, each
// in the level's production time, and stops when every slot waits to be emptied.

#include "standin/features/workshop.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <set>

#include "config/enums/error_code.h"
#include "config/enums/task_behavior.h"
#include "config/tables/making.h"
#include "config/tables/making_level.h"
#include "proto/growth/ctl_making.pb.h"
#include "proto/map.h"
#include "standin/events.h"
#include "standin/feature.h"
#include "standin/features/ads.h"

namespace wk::standin {
namespace {

/// The workshops whose advert has been used today.
struct WorkshopAdvertsUsed {
    std::set<int> makings;
    WK_STATE(WorkshopAdvertsUsed, makings)
};

const Configs::MakingLevelItem* LevelRow(int makingId, int level) {
    return Configs::MakingLevel().FindIf([&](const auto& row) { return row.Type == makingId && row.Level == level; });
}

/// The next empty slot after the one just filled, or 0 when every slot waits.
int NextEmpty(const WorkshopLine& line) {
    for (const auto& [slot, status] : line.slots)
        if (status != md::REWARD_STATUS_UNCLAIMED) return slot;
    return 0;
}

void StartNext(WorkshopLine& line, int makingId, int64_t from) {
    const auto* row = LevelRow(makingId, line.level);
    line.makingSlot = row ? NextEmpty(line) : 0;
    line.makingEnd = line.makingSlot > 0 ? from + row->OutputTime * kSecondsPerMinute : 0;
}

void OpenSlots(WorkshopLine& line, int makingId) {
    if (const auto* row = LevelRow(makingId, line.level))
        for (int slot = 1; slot <= row->Lattice; ++slot) line.slots.try_emplace(slot, md::REWARD_STATUS_DISABLE);
}

/// Brings a line up to now: a finished level-up, then every slot finished since.
void Advance(WorkshopLine& line, int makingId, int64_t now) {
    if (line.upgradeEnd > 0 && now >= line.upgradeEnd) {
        line.upgradeEnd = 0;
        ++line.level;
        OpenSlots(line, makingId);
        if (line.makingSlot == 0) StartNext(line, makingId, now);
    }
    while (line.makingSlot > 0 && now >= line.makingEnd) {
        line.slots[line.makingSlot] = md::REWARD_STATUS_UNCLAIMED;
        StartNext(line, makingId, line.makingEnd);
    }
}

WorkshopLine& Line(Player& player, int makingId) {
    Found(Configs::Making().Find(makingId));
    WorkshopLine& line = player.State<WorkshopLines>().lines[makingId];
    Advance(line, makingId, player.Now());
    return line;
}

void Fill(Player& player, int makingId, const WorkshopLine& line, md::MakingData& data) {
    data.set_id(makingId);
    data.set_level(line.level);
    for (const auto& [slot, status] : line.slots) {
        md::MakingSlot& entry = *MapEntry(data.mutable_slotdatamap(), slot).mutable_value();
        entry.set_slotid(slot);
        entry.set_rewardstatus(static_cast<md::REWARD_STATUS>(status));
    }
    data.set_currentmakingslotrefreshendtime(line.makingEnd);
    data.set_currentmakingslot(line.makingSlot);
    data.set_upgradenextlevelendtime(line.upgradeEnd);
    data.set_ishasfreeadreward(line.level > 0 && !player.Daily<WorkshopAdvertsUsed>().makings.contains(makingId));
}

void GetData(Player& player, const md::GetUserMakingData&, md::GetUserMakingDataRsp& response) {
    for (const auto& making : Configs::Making())
        Fill(player, making.Id, Line(player, making.Id),
             *MapEntry(response.mutable_makingmap(), making.Id).mutable_value());
}

void Upgrade(Player& player, const md::UpgradeMaking& request, md::UpgradeMakingRsp& response) {
    const int id = request.makingid();
    WorkshopLine& line = Line(player, id);
    Require(line.upgradeEnd == 0, "工坊正在升级", Configs::ERROR_CODE_MAKING_LEVEL_UP_ING);
    const auto* now = LevelRow(id, line.level);
    const auto* next = LevelRow(id, line.level + 1);
    Require(now && next, "工坊已满级", Configs::ERROR_CODE_MAKING_LEVEL_MAX);
    const int passed = player.Role().battlelevel();
    // The unlock asks for the level-0 row's main level, an upgrade for the next row's.
    const int need = line.level == 0 ? now->UnlockConditions : next->UnlockConditions;
    Require(passed >= need, "通关关卡不足", Configs::ERROR_CODE_MAKING_BATTLE_LEVEL_NOT_ENOUGH);
    if (!now->Consume.empty()) player.Take(now->Consume[0][0], now->Consume[0][1]);
    if (line.level == 0) {
        line.level = 1;
        OpenSlots(line, id);
        StartNext(line, id, player.Now());
    } else {
        line.upgradeEnd = player.Now() + now->Time * kSecondsPerHour;
    }
    player.Publish(Did{Configs::TASK_BEHAVIOR_UNLOCK_UPGRADE_MAKING, 1, id});
    Fill(player, id, line, *response.mutable_data());
}

void Accelerate(Player& player, const md::AccelerateUpgradeMakingRate& request,
                md::AccelerateUpgradeMakingRateRsp& response) {
    const int id = request.makingid();
    WorkshopLine& line = Line(player, id);
    Require(line.upgradeEnd > 0, "工坊没有在升级", Configs::ERROR_CODE_MAKING_ACCERATE_DONT_NEED);
    const auto& row = Found(LevelRow(id, line.level));
    if (!row.Accelerate.empty()) {
        // The client's price: a share of the item per minute left, rounded up.
        const double minutes = static_cast<double>(line.upgradeEnd - player.Now()) / kSecondsPerMinute;
        player.Take(row.Accelerate[0][0], static_cast<int>(std::ceil(minutes * row.Accelerate[0][1])));
    }
    line.upgradeEnd = player.Now();
    Advance(line, id, player.Now());
    Fill(player, id, line, *response.mutable_data());
}

void Take(Player& player, const md::TakeMakingSlotReward& request, md::TakeMakingSlotRewardRsp& response) {
    const int id = request.makingid();
    WorkshopLine& line = Line(player, id);
    Require(line.level > 0, "工坊尚未解锁");
    auto& used = player.Daily<WorkshopAdvertsUsed>().makings;
    if (request.isadreward()) Require(!used.contains(id), "今天的广告次数已用完");
    // A production that ended on its own while the advert played leaves it nothing to finish: the goods are taken
    // as by the take button, and the day's advert stays for another time.
    if (request.isadreward() && line.makingSlot > 0) {
        used.insert(id);
        ads::Watched(player);
        // The advert finishes the slot in work at once.
        line.makingEnd = player.Now();
        Advance(line, id, player.Now());
    }
    const int ready = static_cast<int>(
        std::ranges::count(line.slots | std::views::values, static_cast<int>(md::REWARD_STATUS_UNCLAIMED)));
    Require(ready > 0, "没有可领取的产出");
    const auto& row = Found(LevelRow(id, line.level));
    for (auto& [slot, status] : line.slots)
        if (status == md::REWARD_STATUS_UNCLAIMED) status = md::REWARD_STATUS_RECEIVED;
    if (!row.Output.empty()) *response.add_rewardlist() = player.Grant(row.Output[0][0], row.Output[0][1] * ready);
    if (line.makingSlot == 0) StartNext(line, id, player.Now());
    player.Publish(Did{Configs::TASK_BEHAVIOR_CLAIM_MANUFACTURING_REWARDS, 1, id});
    response.set_makingid(id);
    Fill(player, id, line, *response.mutable_data());
}

}  // namespace

WK_STANDIN_FEATURE(Workshop) {
    routes.Handle<md::CMD_GET_USER_MAKING_DATA>(GetData);
    routes.Handle<md::CMD_UPGRADE_MAKING>(Upgrade);
    routes.Handle<md::CMD_ACCELERATE_UPGRADE_MAKING_RATE>(Accelerate);
    routes.Handle<md::CMD_TAKE_MAKING_SLOT_REWARD>(Take);
}

}  // namespace wk::standin

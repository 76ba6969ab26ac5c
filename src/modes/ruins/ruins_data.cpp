/*
 * Holds the ruins' daily gift and limited packs as last sent by the server, and gives read access
 * to the passes. Gift and packs are refilled in place from server messages and emptied by their
 * Clear methods. Pass values are not stored here: each call looks them up in the pass manager's
 * store, so they follow it without an update step.
 */
#include "modes/ruins/ruins_data.h"

#include <algorithm>

#include "commerce/pass/battle_pass_manager.h"
#include "config/tables/battle_pass_type.h"
#include "config/tables/gift_pack_config.h"
#include "core/format.h"
#include "core/item/prop_helper.h"

namespace wk {
namespace {

const BattlePassData& Passes() { return BattlePassManager::Instance().PassData(); }

PassProgress ProgressOf(int passType) { return GetPassProgress(Passes().GetSinglePassData(passType)); }

}  // namespace

void RuinsDailyGiftData::UpdateInfoWithSrvMsg(const md::DailyGiftData* message) {
    // A null message keeps the previous gift. Otherwise the message is copied whole, as
    // GetRewardList builds the rewards from it later.
    if (!message) return;
    m_SrvInfo = *message;
    IsDailyGiftReceived = message->isrewarddailygift();
    LastPassLvel = message->lastdaylv();
}

std::optional<std::vector<PropData>> RuinsDailyGiftData::GetRewardList() const {
    if (!m_SrvInfo) return std::nullopt;
    return PropHelper::getPropDataByRewardList(m_SrvInfo->rewardlist());
}

std::string RuinsDailyGiftData::GetRewardTips() const {
    return Format("您达到{0}层废墟，每日可领取这些奖励!", LastPassLvel);
}

void RuinsDailyGiftData::Clear() {
    IsDailyGiftReceived = false;
    LastPassLvel = 0;
    m_SrvInfo.reset();
}

void RuinsLimitePackItemData::UpdateDataWithSrvInfo(const md::LimitGiftPackData* pack) {
    if (!pack) return;
    m_PriceProp = PropHelper::getPropDataByRewardList(pack->pricelist());
    m_RewardProps = PropHelper::getPropDataByRewardList(pack->rewardlist());
    m_GiftId = pack->id();
    EndTime = pack->endtime();
}

std::string RuinsLimitePackItemData::GetPackName() const {
    const auto* row = Configs::GiftPackConfig().Find(m_GiftId);
    return row ? row->Name : std::string();
}

void RuinsLimitePackData::UpdateDataWithSrvInfo(const md::GetLimitGiftPackRsp* reply) {
    // Emptied before the null test, so a null reply leaves no pack open while the packs seen
    // earlier can still be found by id.
    m_OpenedList.clear();
    if (!reply) return;
    for (const auto& entry : reply->limitpackmap()) {
        // A new id gets an empty slot that is filled just below. A known id keeps its object, so
        // whoever holds that pack sees the new prices, rewards and end time.
        Pack& pack = m_PackItemDataMap[entry.key()];
        if (!pack) pack = std::make_shared<RuinsLimitePackItemData>();
        pack->UpdateDataWithSrvInfo(&entry.value());
        m_OpenedList.push_back(pack);
    }
    // Entries arriving with gift ids 7, 3, 5 end up as 3, 5, 7.
    std::ranges::stable_sort(m_OpenedList, {}, &RuinsLimitePackItemData::GiftId);
}

// Also finds packs that are no longer open. The map shares ownership of the result, so callers
// should not delete it or count on it after Clear.
RuinsLimitePackItemData* RuinsLimitePackData::GetRuinsLimitePackItemDataById(int giftId) const {
    const auto found = m_PackItemDataMap.find(giftId);
    return found == m_PackItemDataMap.end() ? nullptr : found->second.get();
}

// Ends of 100, 250 and 180 give 250.
int64_t RuinsLimitePackData::GetLastlyEndTime() const {
    int64_t latest = 0;
    for (const Pack& pack : m_OpenedList) latest = std::max(latest, pack->EndTime);
    return latest;
}

void RuinsLimitePackData::Clear() {
    m_OpenedList.clear();
    m_PackItemDataMap.clear();
}

const std::vector<PassLevelData>* RuinsBattlePassData::GetAllPassLevelData(int passType) const {
    return Passes().GetAllPassLevelDataByPassType(passType);
}

const std::vector<SinglePassGearData>* RuinsBattlePassData::GetAllPassGearDataByPassType(int passType) const {
    return Passes().GetAllPassGearDataByPassType(passType);
}

int RuinsBattlePassData::GetCurProgress(int passType) const { return ProgressOf(passType).current; }

int RuinsBattlePassData::GetNeedProgress(int passType) const { return Passes().GetCurNeedConsumeCnt(passType); }

float RuinsBattlePassData::GetPassProgressPercent(int passType) const { return ProgressOf(passType).percent; }

std::string RuinsBattlePassTabData::GetTabName() const { return cfg ? cfg->Name : std::string(); }

// The 0 for a missing row matches the pass window's value for "no tab chosen yet".
int RuinsBattlePassTabData::GetBattlePassType() const { return cfg ? cfg->BattlePassType : 0; }

}  // namespace wk

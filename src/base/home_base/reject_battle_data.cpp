/*
 * Keeps the shield's end time and the player's shield cards as the server's replies report them.
 * Both replies set the end time and hand their card records to one method, which creates a card at
 * its first record and updates that same object afterwards. List and map share these objects, so a
 * change made through one shows in the other. The list stays in arrival order until it is sorted
 * on request, so the first id is the shortest card's only after that sort.
 */
#include "base/home_base/reject_battle_data.h"

#include <algorithm>

#include "core/item/prop_helper.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"

namespace wk {

HomeBaseRejectBattleListItemData::HomeBaseRejectBattleListItemData(int itemId) : propID(itemId) {
    if (auto data = PropHelper::getPropDataByID(itemId, 0, 0)) propData = *data;
}

void HomeBaseRejectBattleListItemData::Update(const md::FreeBattleCardData& record) {
    propData.count = record.ownnum();
    litmitTime = record.ttl();
}

int HomeBaseRejectBattleListItemData::GetCurCount() const {
    // Read from the player's items at each call, not from the count in the last record, so it
    // follows an item change without a new shield reply.
    return LobbyPlayerDataManager::Instance().GetItemOwnNums(propID);
}

void HomeBaseRejectBattleData::UpdateWithGetCityFreeBattleInfo(const md::GetCityFreeBattleInfoRsp& reply) {
    endTime = reply.freebattleprotecttime();
    // Cards missing from the reply are not removed; they keep their last record.
    for (const auto& entry : reply.freebattlecardmap()) UpdateWithSingleCardData(entry.value());
}

void HomeBaseRejectBattleData::UpdateWithUseFreeBattleCard(const md::UseFreeBattleCardRsp& reply) {
    endTime = reply.freebattleprotecttime();
    // A reply without the card's state names no card: read as a default one, it would list a card of item 0.
    if (reply.has_data()) UpdateWithSingleCardData(reply.data());
}

void HomeBaseRejectBattleData::UpdateWithSingleCardData(const md::FreeBattleCardData& record) {
    // A new id gets an empty pointer here, which must be filled before the update below uses it.
    auto& card = propDic[record.itemid()];
    if (!card) {
        card = std::make_shared<HomeBaseRejectBattleListItemData>(record.itemid());
        propList.push_back(card);
    }
    card->Update(record);
}

const std::vector<ShieldCardPtr>& HomeBaseRejectBattleData::GetPropList() {
    std::ranges::stable_sort(propList, {}, &HomeBaseRejectBattleListItemData::GetLitmitTime);
    return propList;
}

int HomeBaseRejectBattleData::GetPropListFirstID() const {
    return propList.empty() ? -1 : propList.front()->GetPropID();
}

ShieldCardPtr HomeBaseRejectBattleData::GetProp(int itemId) const {
    const auto found = propDic.find(itemId);
    return found != propDic.end() ? found->second : nullptr;
}

// In 64 bits: an end time far out must not wrap into a shield that looks over.
int64_t HomeBaseRejectBattleData::GetLeftTime() const { return ServerManager::TimeLeft(endTime); }

std::string HomeBaseRejectBattleData::GetLeftTimeStr() const { return TimeUtils::FormatSecondToDDHHMM(GetLeftTime()); }

void HomeBaseRejectBattleData::SetPropListSelect(int itemId) {
    // An id that no card has, such as -1, deselects them all.
    for (const auto& card : propList) card->SetIsSelect(card->GetPropID() == itemId);
}

}  // namespace wk

#include "growth/mercenaries/mercenary_manager.h"

#include <utility>

#include "config/tables/mercenary_config.h"
#include "config/tables/mercenary_level_config.h"
#include "config/tables/mercenary_star_config.h"
#include "core/item/item_events.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/fragment_unlock.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kAttributeColumns = 3;
const char* const kItemsShort = "物品不足";

}  // namespace

void MercenaryManager::Init() {
    // A second start-up would build a second roster under the first one's listeners and subscribe them twice.
    if (std::exchange(initialised_, true)) return;
    mercenaryData = std::make_unique<MercenaryData>();
    EventDispatcher::Add(kOnItemCountChange, {this, &MercenaryManager::OnItemCountChange});
    EventDispatcher::Add(kOnBackToLogIn, {this, &MercenaryManager::Forget});
}

void MercenaryManager::Forget() {
    userMercenaryData.reset();
    stepsUntilRead_.Clear();
    for (const auto& [id, role] : mercenaryData->GetAllRoleDic()) {
        for (const std::string& dot :
             {role->GetRedDotID(), role->GetUnLockPanelData().GetRedDotID(), role->GetQualityPanelData().GetRedDotID(),
              role->GetLevelPanelData().GetRedDotID()}) {
            RedDotManager::setRedDotCount(dot, 0);
        }
    }
    mercenaryData = std::make_unique<MercenaryData>();
}

// --- Requests ---

namespace {

/// Every answer here carries the record or the mercenary it is about; an empty body is none and changes nothing.
template <class Reply>
bool Answered(const Reply& reply) {
    return reply && reply->ByteSizeLong() > 0;
}

/// What a mercenary's step takes, as its window lists it, held until the step's reply; nothing for a mercenary unknown.
template <class Step>
LobbyPlayerDataManager::SpendHold HoldStep(int id, Step costs) {
    const MercenaryRoleData* role = MercenaryManager::Instance().GetRoleData(id);
    return role ? LobbyPlayerDataManager::Instance().HoldSpend(costs(*role)) : LobbyPlayerDataManager::SpendHold();
}

Costs CostsOf(const std::vector<MercenaryUpgradePropData>& props) {
    Costs costs;
    for (const auto& prop : props) costs.push_back(Cost{prop.GetPropID(), prop.GetNeedCount()});
    return costs;
}

}  // namespace

void MercenaryManager::GetUserMercenaryData() {
    SocketManager::SendPbMsg<md::CMD_GET_USER_MERCENARY_DATA>(
        {}, {this, [this, read = reads_.Sending(),
                    mark = stepsUntilRead_.ReadingAll()](const ReplyOf<md::CMD_GET_USER_MERCENARY_DATA>& reply) {
                 if (!reads_.Answered(read, reply) || !Answered(reply)) return;
                 stepsUntilRead_.Came(mark);
                 ApplyData(reply->data());
                 mercenaryData->UpdateShowList();
                 UpdateRedDot();
                 EventDispatcher::Fire(kGetUserMercenaryDataSuccess);
             }});
}

Task<bool> MercenaryManager::ReqGetUserMercenaryData() {
    const int read = reads_.Sending();
    const auto mark = stepsUntilRead_.ReadingAll();
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_USER_MERCENARY_DATA>();
    if (!reads_.Answered(read, reply) || !Answered(reply)) co_return false;
    stepsUntilRead_.Came(mark);
    ApplyData(reply->data());
    UpdateRedDot();
    co_return true;
}

void MercenaryManager::ApplyData(const md::UserMercenaryData& record) {
    userMercenaryData = record;
    mercenaryData->UpdateDataWithInfo(&*userMercenaryData);
}

void MercenaryManager::AfterStep(InFlight<int>::Hold step) {
    if (step) stepsUntilRead_.Park(0, std::move(step));
    GetUserMercenaryData();
    CombatEffectDetailManager::Instance().GetFightValueData();
}

void MercenaryManager::UnlockMercenary(int id) {
    // Tapped again before the list shows it, the unlock would ask for a mercenary the first one gives.
    auto step = steps_.Take(id);
    if (!step) return;
    md::UnlockMercenary request;
    request.set_id(id);
    const auto spend = HoldStep(id, [](const MercenaryRoleData& role) {
        const MercenaryUnLockPropData& item = role.GetUnLockPropData();
        return Costs{Cost{item.GetUnlockPropID(), item.GetNeedCount()}};
    });
    SocketManager::SendPbMsg<md::CMD_UNLOCK_MERCENARY>(
        request, {this, [this, spend, step](const ReplyOf<md::CMD_UNLOCK_MERCENARY>& reply) mutable {
                      if (!Answered(reply)) return step.Release();
                      AfterStep(std::move(step));
                      ShowUpgradeTipView(ECommonUpgradeIconType::Unlock);
                      EventDispatcher::Fire(kUnlockMercenarySuccess);
                  }});
}

void MercenaryManager::UpgradeMercenary(int id, bool useCommon) {
    // A second star before the record shows the first would be priced on the quality as it was, so the mercenary is
    // held until its record is read again after the answer.
    auto step = steps_.Take(id);
    if (!step) return;
    md::UpgradeMercenary request;
    request.set_id(id);
    request.set_usecommonfragment(useCommon);
    const auto spend = HoldStep(id, [useCommon](const MercenaryRoleData& role) {
        const auto& props = role.GetQualityPanelData().GetUpgradePropDatas();
        if (props.empty()) return Costs{};
        const auto& fragments = props.front();
        return StarFragmentCosts(Cost{fragments.GetPropID(), fragments.GetNeedCount()}, role.GetCfg().CommonChipId,
                                 useCommon);
    });
    SocketManager::SendPbMsg<md::CMD_UPGRADE_MERCENARY>(
        request, {this, [this, spend, step](const ReplyOf<md::CMD_UPGRADE_MERCENARY>& reply) mutable {
                      if (!Answered(reply)) return step.Release();
                      AfterStep(std::move(step));
                      ShowUpgradeTipView(ECommonUpgradeIconType::LvUpQuality);
                  }});
}

void MercenaryManager::UpgradeMercenaryLevel(int id, bool all) {
    md::UpgradeMercenaryLevel request;
    request.set_id(id);
    request.set_isall(all);
    // Raising all the levels the items cover spends at least the first level's price, which is what is held.
    const auto spend = HoldStep(
        id, [](const MercenaryRoleData& role) { return CostsOf(role.GetLevelPanelData().GetUpgradePropDatas()); });
    SocketManager::SendPbMsg<md::CMD_UPGRADE_MERCENARY_LEVEL>(
        request, {this, [this, spend](const ReplyOf<md::CMD_UPGRADE_MERCENARY_LEVEL>& reply) {
                      // Mends a wrong reason: a server error has its own toast, and "物品不足" over it would blame the
                      // items.
                      if (!reply) return;
                      if (!reply->isupgrade()) return ViewHelper::showTipView(kItemsShort);
                      AfterStep();
                      ShowUpgradeTipView(ECommonUpgradeIconType::LvUp);
                  }});
}

void MercenaryManager::EquipMercenary(const std::vector<int>& ids, std::function<void(bool)> done) {
    if (reads_.InDoubt()) {
        if (done) done(false);
        return;
    }
    md::EquipMercenary request;
    request.mutable_id()->Assign(ids.begin(), ids.end());
    SocketManager::SendPbMsg<md::CMD_EQUIP_MERCENARY>(
        request, {this, [this, done](const ReplyOf<md::CMD_EQUIP_MERCENARY>& reply) {
                      if (reply) {
                          AfterStep();
                      } else if (reply.CallsForReread()) {
                          // The page edits the line-up before sending; a refused one would otherwise stay shown.
                          reads_.ReadNow();
                      }
                      if (done) done(static_cast<bool>(reply));
                  }});
}

// --- Dots and items ---

void MercenaryManager::OnItemCountChange(int itemId, int /*count*/) {
    for (const auto& [id, role] : mercenaryData->GetAllRoleDic()) {
        if (role->GetUnLockPropData().GetUnlockPropID() != itemId && !role->UpgradePropIsChange(itemId)) continue;
        mercenaryData->UpdateShowList();
        UpdateRedDot();
        EventDispatcher::Fire(kMercenaryRelatePropChange);
        return;
    }
}

void MercenaryManager::UpdateRedDot() {
    for (const auto& role : mercenaryData->GetAllRoleList()) role->UpdateRedDot();
}

void MercenaryManager::ShowUpgradeTipView(ECommonUpgradeIconType kind) {
    UIManager::CloseWindow(WindowModel::CommonUpgradeTipView);
    UIManager::OpenWindow(WindowModel::CommonUpgradeTipView, {kind});
}

// --- Sums ---

int MercenaryManager::GetAddAttackVal(const md::UserMercenaryData* record) {
    if (!record) return 0;
    int attack = 0;
    for (const auto& entry : record->mercenarydatamap()) {
        attack += GetAddAttackValSingle(entry.value().level(), entry.value().quality());
    }
    return attack;
}

int MercenaryManager::GetAddAttackValSingle(int level, int quality) {
    const auto* levelRow = Configs::MercenaryLevelConfig().Find(level);
    const auto* starRow = Configs::MercenaryStarConfig().Find(quality);
    if (!levelRow || !starRow) return 0;
    return levelRow->AddAttackValue + starRow->AddValue;
}

std::optional<ConditionRows> MercenaryManager::GetQualityAddAttrParam(const md::UserMercenaryData* record) {
    if (!record) return std::nullopt;
    ConditionRows rows;
    for (const auto& entry : record->mercenarydatamap()) {
        // By the map's key, which names the mercenary just as the record's `Id` does.
        const auto single = GetQualityAddAttrParamSingle(entry.key(), entry.value().quality());
        if (single) rows.insert(rows.end(), single->begin(), single->end());
    }
    return rows;
}

std::optional<ConditionRows> MercenaryManager::GetQualityAddAttrParamSingle(int id, int quality) {
    const auto* row = Configs::MercenaryConfig().Find(id);
    const auto* star = Configs::MercenaryStarConfig().Find(quality);
    if (!row || !star) return std::nullopt;
    ConditionRows rows;
    for (int i = 0; i < row->AddAttrID.Count(); ++i) {
        const auto& source = row->AddAttrID[i];
        std::vector<float> values(kAttributeColumns, 0);
        // Bounded: a source row longer than three, or fewer quality values than rows, would index past the end.
        for (int j = 0; j < source.Count() && j < kAttributeColumns; ++j) values[j] = source[j];
        // The last number of the source row stands for the value of the present quality.
        if (!source.empty()) values[std::min(source.Count(), kAttributeColumns) - 1] = star->AddAttrValue.ValueOr(i, 0);
        rows.emplace_back(std::move(values));
    }
    return rows;
}

}  // namespace wk

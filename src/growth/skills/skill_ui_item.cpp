#include "growth/skills/skill_ui_item.h"

#include <algorithm>

#include "config/enums/item_type.h"
#include "config/tables/skill_base.h"
#include "config/tables/skill_level.h"
#include "core/format.h"
#include "core/log/log.h"
#include "growth/skills/lobby_skill_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {
namespace {

enum UnlockKind { kByPlayerLevel = 1, kByCampaignLevel };

/// The mean share of each non-coin cost that is in hand.
float CostProgress(const Configs::SkillLevelItem& row) {
    float sum = 0;
    int parts = 0;
    for (const auto& pair : row.LevelUpConsume) {
        const int item = pair.ValueOr(0, 0);
        if (item == ToInt(EItemType::Coin)) continue;
        sum += SkillUIItem::GetExpProgress(item, pair.ValueOr(1, 0));
        ++parts;
    }
    return parts == 0 || sum == 0 ? 0 : sum / static_cast<float>(parts);
}

}  // namespace

void SkillUIItemBase::SetData(int id) {
    Id = id;
    const auto* skill = Configs::SkillBase().Find(id);
    if (!skill) return;
    SetText("textName", skill->NameKey);
    // A refill voids the earlier icon load (`taskIds`): the last request of an image wins.
    SetSprite("imgIcon", IconAddress(skill->Icon));
}

// Its Init: the owning list or view binds the cell object with its resources (`GetWidget`), which runs this once per
// cell; the icon and name part is bound the same way on "root/SkillUIItemBase", so neither takes them as arguments.
void SkillUIItem::OnInit() {
    BindClick("", &SkillUIItem::OnClick);
    SetActive("imgCanLvUp", false);
}

bool SkillUIItem::CheckEnough(int costId, int costNum) { return LobbySkillManager::CheckEnough(costId, costNum); }

float SkillUIItem::GetExpProgress(int costId, int costNum) {
    // A cost of nothing is met already; dividing by it would give no number.
    if (costNum <= 0) return 1;
    const auto owned = static_cast<float>(LobbyPlayerDataManager::Instance().GetItemOwnNums(costId));
    return std::clamp(owned / static_cast<float>(costNum), 0.f, 1.f);
}

void SkillUIItem::SetData(int id) {
    Id = id;
    GetNode()->SetName(std::to_string(id));
    enoughLvUp = false;
    ShowLevel();
    SetActive("RedDotItem", enoughLvUp && showEnoughLvUp);  // the redDotItem
    ShowLock();
}

void SkillUIItem::ShowLevel() {
    const LobbySkillManager& skills = LobbySkillManager::Instance();
    if (!skills.skillDataMap || !skills.skillDataMap->contains(Id)) return;
    data = skills.skillDataMap->at(Id);
    if (!skills.skillMaxLevelDic.contains(Id)) Log::LogError("技能{0}，无等级配置", Id);
    if (data.level() >= skills.MaxLevel(Id)) {
        SetText("root/textLv", "已满级");
        SetFill("root/expProgress/expValue", 1);
        return;
    }
    SetText("root/textLv", Format("Lv.{0}", data.level()));
    const auto* row = skills.LevelRow(Id, data.level());
    enoughLvUp = row && LobbySkillManager::CheckEnough(*row);
    SetFill("root/expProgress/expValue", row ? CostProgress(*row) : 0);
}

void SkillUIItem::ShowLock() {
    const auto* skill = Configs::SkillBase().Find(Id);
    if (!skill) return;
    unlockType = skill->UnlockLevel.ValueOr(0, 0);
    unlockLv = skill->UnlockLevel.ValueOr(1, 0);
    isUnlock = LobbySkillManager::Instance().CheckIsUnlock(Id);
    SetActive("rectNotUnlock", !isUnlock);
    if (unlockType == kByPlayerLevel) SetText("rectNotUnlock/textUnlockLv", Format("{0}级解锁", unlockLv));
    if (unlockType == kByCampaignLevel) SetText("rectNotUnlock/textUnlockLv", Format("{0}关解锁", unlockLv));
    baseItem->SetData(Id);
}

void SkillUIItem::OnClick() {
    if (!showDesc || Id <= 0) return;
    if (isUnlock) {
        if (Configs::SkillBase().Contains(Id)) UIManager::OpenWindow(WindowModel::SkillDetailView, {Id});
        return;
    }
    UIManager::OpenWindow(
        WindowModel::CommonMsgView,
        {Format(unlockType == kByCampaignLevel ? "玩家通关第{0}关后解锁" : "玩家等级达到{0}级后解锁", unlockLv)});
}

}  // namespace wk

#include "base/skill_cards/skill_card_cells.h"

#include "base/skill_cards/skill_config_helper.h"
#include "base/skill_cards/skill_preparation_manager.h"
#include "config/tables/battle_skill_buff.h"
#include "config/tables/skill_base.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "growth/skills/lobby_skill_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// One turn of the head line's ring.
constexpr float kSpinSeconds = 2.0f;
constexpr int kByPlayerLevel = 1, kByCampaignLevel = 2;

SkillPreparationManager& Factory() { return SkillPreparationManager::Instance(); }

/// Shows the picture through the view's loader, whose last request for an image wins on a reused cell. A card, line
/// or tab without a picture hides the image rather than show an empty frame.
void ShowPicture(UIElement& owner, const NodeArg& image, const std::string& path) {
    owner.SetActive(image, !path.empty());
    owner.ResComp()->setImgResWithPath(owner.Get<Image>(image), path);
}

std::string PrerequisiteLines(int cardId) {
    std::string text = "需要前置技能\n\n";
    const auto* pairs = SkillConfigHelper::GetPreSkillIDByBattleSkillID(cardId);
    bool first = true;
    for (const auto& pair : pairs ? *pairs : Configs::Array<Configs::Array<int>>()) {
        // A pair without its count names nothing the plan could lack (the loadout's check passes it too).
        if (pair.size() < 2) continue;
        if (!std::exchange(first, false)) text += "\n";
        text += SkillConfigHelper::GetNameByBattleSkillId(pair[0]) + "*" + std::to_string(pair[1]);
    }
    return text;
}

std::string ConflictLines(int cardId) {
    std::string text = "技能冲突\n\n";
    const auto* mutex = SkillConfigHelper::GetMutexSKillIdByBattleSkillId(cardId);
    bool first = true;
    for (const int other : mutex ? *mutex : Configs::Array<int>()) {
        if (!std::exchange(first, false)) text += "\n";
        text += SkillConfigHelper::GetNameByBattleSkillId(other);
    }
    return text;
}

}  // namespace

void ShowPictureOnceLoaded(UIElement& owner, const NodeArg& image, const std::string& path) {
    if (path.empty()) return owner.SetActive(image, false);
    owner.SetSprite(image, path, {.hideUntilLoaded = true});
}

// --- Catalogue card ---

void SkillPreparationCardItem::OnInit() { BindClick("btnClick", &SkillPreparationCardItem::OnClick); }

// No window sets a bare card-id callback (m_ClickEvent): each takes the whole record, so an empty cell sends none.
void SkillPreparationCardItem::OnClick() {
    if (m_ClickEventWithData && _data) m_ClickEventWithData(_data);
}

void SkillPreparationCardItem::SetItemData(const SkillCardPtr& data, int) {
    _data = data;
    if (_data) RefreshItem();
}

void SkillPreparationCardItem::RefreshItem() {
    RefreshTitle();
    RefreshTips();
    RefreshIcon();
    RefreshExpense();
    RefreshUnlock();
    RefreshInventoryNum();
}

void SkillPreparationCardItem::RefreshPlunderSKillCardItem(const SkillCardPtr& data, int) {
    _data = data;
    if (!_data) return;
    RefreshTitle();
    RefreshUnlock();
    RefreshIcon();
    RefreshTips();
    RefreshExpense();
}

void SkillPreparationCardItem::RefreshTitle() { SetText("nameLabel", _data->GetTitle()); }
void SkillPreparationCardItem::RefreshTips() { SetText("tipsLabel", _data->GetDesc()); }
void SkillPreparationCardItem::RefreshIcon() { ShowPicture(*this, "bigImg", _data->GetCardIconPath()); }
void SkillPreparationCardItem::RefreshExpense() { SetText("expanseBox/expanseNum", _data->GetDepense()); }

void SkillPreparationCardItem::RefreshUnlock() {
    const std::string text = _data->GetUnlockText();
    SetActive("lockBox", !text.empty());
    if (!text.empty()) SetText("lockBox/lockLabel", text);
}

void SkillPreparationCardItem::RefreshInventoryNum() {
    const int stock = _data->GetNowInventoryNum();
    SetActive("inventoryNum", stock > 0);
    if (stock > 0) SetText("inventoryNum", Format("剩余{0}张", stock));
}

void SkillPreparationCardItem::RefreshPluderSkillCardEquipNum(int num) {
    if (!_data) return;
    SetActive("equipNum", num > 0);
    if (num > 0) SetText("equipNum", Format("已装备{0}/{1}", num, _data->Cfg().MaxSkillNumber));
}

// A cell without a card has no marks to show, as for the equip count.
void SkillPreparationCardItem::RefreshPlunderPreSkillTipContent(bool isEquipPreSkill) {
    if (!_data) return;
    SetActive("preSkillLockTipContent", !isEquipPreSkill && _data->IsUnlock());
    if (!isEquipPreSkill) SetText("preSkillLockTipContent/preSkillLockTxt", PrerequisiteLines(_data->GetID()));
}

void SkillPreparationCardItem::RefreshPlunderMutexTipContent(bool isMutex) {
    if (!_data) return;
    const bool prerequisiteShown = Get("preSkillLockTipContent")->ActiveSelf();
    SetActive("mutexLockTipContent", isMutex && !prerequisiteShown && _data->IsUnlock());
    if (isMutex) SetText("mutexLockTipContent/mutexTxt", ConflictLines(_data->GetID()));
}

// --- Queue line ---

void SkillPreparationLineItem::OnInit() {
    SetActive("lineType/numText", false);
    BindClick("lineType/removeLineBtn", &SkillPreparationLineItem::OnClickRemove);
}

void SkillPreparationLineItem::SetItemData(const SkillLinePtr& data, int index) {
    _data = data;
    lineIndex = index;
    if (!_data) return;
    // The add sign (addType) lies under the line's card, so hiding the card shows it.
    SetActive("lineType", !_data->isAdd());
    if (!_data->isAdd()) RefreshItem();
}

void SkillPreparationLineItem::RefreshItem() {
    RefreshImg();
    RefreshTimer();
    RefreshTitle();
    RefreshCount();
    RefreshFirstSpecial();
}

void SkillPreparationLineItem::RefreshImg() { ShowPicture(*this, "lineType/lineIcon", _data->GetIconPath()); }

void SkillPreparationLineItem::RefreshTitle() { SetText("lineType/textTitle", _data->GetTitle()); }

// A single card needs no count.
void SkillPreparationLineItem::RefreshCount() {
    SetActive("lineType/numText", _data->GetCount() > 1);
    if (_data->GetCount() > 1) SetText("lineType/numText", "x" + std::to_string(_data->GetCount()));
}

void SkillPreparationLineItem::RefreshTimer() {
    CloseTimer();
    if (lineIndex != 0 || Factory().GetData().GetRemainTime() < 1) return;
    timerNum = 0;
    timer = StartTimer(0, &SkillPreparationLineItem::TimeToDo, true, 1);
}

void SkillPreparationLineItem::RefreshFirstSpecial() {
    const bool head = lineIndex == 0;
    if (!head) {
        SetText("lineType/timeText", "等待中...");
        SetFill("lineType/maskCircle", 1);
    }
    SetActive("lineType/loadingCircle", head);
    spin_.Kill();
    if (head) {
        const Ref<Node> ring = Get("lineType/loadingCircle");
        ring->SetLocalEulerAngles({0, 0, 0});
        spin_ = Tween::LocalRotate(ring, {0, 0, -360}, kSpinSeconds, RotateMode::Beyond360)
                    .SetEase(Ease::Linear)
                    .SetLoops(Tween::kEndless)
                    .SetTarget(ring);
    }
}

void SkillPreparationLineItem::TimeToDo() {
    const int64_t left = Factory().GetData().GetRemainTime();
    SetText("lineType/timeText", TimeUtils::FormatSecondToHHMMSS(left));
    RefreshTimeFill();
    // One re-fetch when the head card is due; later ticks only show zero.
    if (left <= 0 && timerNum == 0) {
        timerNum = 1;
        Factory().RestartAllData();
    }
}

void SkillPreparationLineItem::RefreshTimeFill() {
    // A cell emptied while its countdown runs has no line to fill the ring from.
    if (_data) SetFill("lineType/maskCircle", _data->GetProductPassTimeRate());
}

void SkillPreparationLineItem::CloseTimer() {
    if (timer > 0) StopTimer(timer);
    timer = 0;
}

void SkillPreparationLineItem::OnClickRemove() {
    // The whole line goes: the request counts cards, not the card's id. The add marker has nothing to remove.
    if (_data && !_data->isAdd()) Factory().RemoveSkillInQueue(lineIndex, _data->GetCount());
}

// --- Tab ---

void SkillPreparationNavigationItem::OnInit() { BindClick("btnClick", &SkillPreparationNavigationItem::OnClick); }

// A tab without its base skill has no id to select.
void SkillPreparationNavigationItem::OnClick() {
    if (clickAction && _data) clickAction(_data->GetID());
}

// A tab given no data keeps what it showed, as a card cell does.
void SkillPreparationNavigationItem::SetItemData(const SkillTabPtr& data, int) {
    _data = data;
    if (_data) RefreshItem();
}

void SkillPreparationNavigationItem::RefreshItem() {
    RefreshTextTitle();
    RefreshNavigationType();
}

void SkillPreparationNavigationItem::RefreshTextTitle() { SetText("textTitle", _data->GetTitle()); }

void SkillPreparationNavigationItem::RefreshNavigationType() {
    ShowPicture(*this, "navigationIcon", _data->GetIconPath());
    SetActive("selectIcon", _data->GetIsSelect());
}

// --- Card position ---

void PlunderSkillCardItem::OnInit() {
    BindClick("", [this] {
        if (OnClickItemEvent) OnClickItemEvent(m_SkillId);
    });
    BindClick("deleteBtn", [this] {
        if (OnClickDeleteBtnEvent) OnClickDeleteBtnEvent(m_SkillId);
    });
}

void PlunderSkillCardItem::SetItemData(int skillId, int) {
    m_SkillId = skillId;
    const bool filled = skillId != 0;
    SetActive("skillIcon", filled);
    SetActive("skillName", filled);
    if (!filled) return;
    ShowPicture(*this, "skillIcon", SkillConfigHelper::GetSkillIconByBattleSkillId(skillId));
    SetText("skillName", SkillConfigHelper::GetNameByBattleSkillId(skillId));
}

void PlunderSkillCardItem::RefreshDeleteBtn() { SetActive("deleteBtn", m_SkillId != 0); }

// --- Slot ---

// Tapped before its first fill, a slot cell has no slot to open.
void SkillSettingItem::OnInit() {
    BindClick("previewEffectBtn", [this] {
        if (m_SettingSingleData && m_SettingSingleData->IsEquipBaseSKill())
            UIManager::OpenWindow(WindowModel::SkillEffectPreview, {m_SettingSingleData});
    });
    BindClick("skillConfigBtn", &SkillSettingItem::OpenCards);
    BindClick("baseSkillConfigBtn", &SkillSettingItem::OpenBaseSkill);
    // The base-skill card needs no card cell of its own (m_BaseSkillCardItem): only its click is used.
    BindClick("baseSkillSettingCard", &SkillSettingItem::OpenBaseSkill);
}

void SkillSettingItem::OpenCards() {
    if (m_SettingSingleData) UIManager::OpenWindow(WindowModel::PlunderSkillCardConfigView, {m_SettingSingleData});
}

void SkillSettingItem::OpenBaseSkill() {
    if (!m_SettingSingleData) return;
    if (m_SettingSingleData->BaseSkillId() == kDefaultBaseSkillId)
        return ViewHelper::showTipView("默认技能无法替换!", 1);
    UIManager::OpenWindow(WindowModel::PlunderSkillBaseConfigView, {m_SettingSingleData});
}

void SkillSettingItem::SetItemData(const SkillSlotPtr& slot, int) {
    // Given no slot, the cell stays as it was drawn and keeps the slot its buttons open.
    if (!slot) return;
    m_SettingSingleData = slot;
    const bool equipped = slot->IsEquipBaseSKill();
    SetText("baseSkillName", slot->GetBaseSkillName());
    SetActive("baseSkillSettingCard/baseSkillIcon", equipped);
    if (equipped) {
        ShowPicture(*this, "baseSkillSettingCard/baseSkillIcon",
                    SkillConfigHelper::GetBaseSkillIconBySkillId(slot->BaseSkillId()));
    }
    SetActive("skillSettingCardList", equipped);
    const std::vector<int> positions = slot->GetSettingSkillIdList();
    if (equipped) {
        // The cell list has no step of its own for a new cell, so each fill sets the click action again: the same one.
        cards_.Show(static_cast<int>(positions.size()), [this, positions](PlunderSkillCardItem& cell, int i) {
            cell.SetItemData(positions[i], i);
            cell.OnClickItemEvent = Own<int>([this](int) { OpenCards(); });
        });
    }
    const bool locked = !slot->IsUnlock();
    // A locked slot's row lets the pointer through under its lock: no edit of a slot is taken before the main base
    // opens it.
    Get<CanvasGroup>()->blocksRaycasts = !locked;
    SetActive("lockTipContent", locked);
    if (locked) SetText("lockTipContent/lockTipText", slot->GetUnlockStr());
    SetActive("previewEffectBtn", equipped);
    SetActive("skillConfigBtn", equipped);
    SetActive("baseSkillConfigBtn", !equipped);
    SetActive("baseSkillSettingCard/switchBg", equipped && slot->BaseSkillId() != kDefaultBaseSkillId);
}

// --- Effect line ---

void SkillEffectTipItem::SetItemData(int skillId, int) {
    m_SkillId = skillId;
    SetText("effectDesText", SkillConfigHelper::GetDescByBattleSkillId(m_SkillId));
}

// --- Base skill ---

void PlunderSkillUIItem::OnInit() {
    SetActive("imgIcon", false);
    SetActive("otherEquipTip", false);
    SetActive("curEquipTip", false);
    BindClick("", [this] {
        if (m_OnClickAction) m_OnClickAction(m_SkillId);
    });
}

void PlunderSkillUIItem::SetItemData(int skillId, int) {
    m_SkillId = skillId;
    const auto& skills = LobbySkillManager::Instance();
    if (!skills.skillDataMap) return;
    // The player's record of the skill (the cell's m_SkillBaseData), read at each fill.
    const auto record = skills.skillDataMap->find(skillId);
    if (record == skills.skillDataMap->end()) return;
    const auto maxLevel = skills.skillMaxLevelDic.find(skillId);
    if (maxLevel == skills.skillMaxLevelDic.end()) Log::LogError("技能{0}，无等级配置", skillId);
    const int top = maxLevel == skills.skillMaxLevelDic.end() ? 1 : maxLevel->second;
    const int level = record->second.level();
    SetText("textLv", level >= top ? std::string("已满级") : Format("Lv.{0}", level));
    ShowPictureOnceLoaded(*this, "imgIcon", SkillConfigHelper::GetBaseSkillIconBySkillId(skillId));
    SetText("skillName", SkillConfigHelper::GetBaseSkillNameBySkillId(skillId));
    const auto* row = Configs::SkillBase().Find(skillId);
    if (!row) return;
    SetActive("rectNotUnlock", !skills.CheckIsUnlock(skillId));
    const int kind = row->UnlockLevel.ValueOr(0, 0);
    const int needed = row->UnlockLevel.ValueOr(1, 0);
    if (kind == kByPlayerLevel) SetText("rectNotUnlock/textUnlockLv", Format("{0}级解锁", needed));
    if (kind == kByCampaignLevel) SetText("rectNotUnlock/textUnlockLv", Format("{0}关解锁", needed));
}

void PlunderSkillUIItem::SetCurEquipTip(int currentChoice) { SetActive("curEquipTip", m_SkillId == currentChoice); }

void PlunderSkillUIItem::RefreshOtherEquipTip(bool heldElsewhere) { SetActive("otherEquipTip", heldElsewhere); }

}  // namespace wk

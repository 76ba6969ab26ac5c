#include "growth/skills/active_skill_views.h"

#include <algorithm>

#include "config/tables/battle_skill_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/window_text.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/util/screen_adaptation.h"
#include "engine/base/error.h"
#include "engine/ui/rect_transform.h"
#include "growth/heroes/lobby_role_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr float kGuideDelay = 0.5f;
const char* const kSlotRedDots[] = {RedDotID::activeSkill_canEquip1, RedDotID::activeSkill_canEquip2};
/// The window text that explains active skills.
constexpr int kTipsText = 71;

ActiveSkillManager& Skills() { return ActiveSkillManager::Instance(); }

std::string OwnedOverNeeded(int owned, int needed) {
    return Format(owned < needed ? "<color=red>{0}</color>/{1}" : "<color=green>{0}</color>/{1}", owned, needed);
}

/// Name, level, description and passive text of a skill, as the result and level views show them.
void ShowSkill(UIElement& view, const std::string& root, int skillId, int level, const std::string& nameFormat) {
    const auto& row = Configs::BattleSkillConfig().At(skillId);
    // The view's resources let the latest icon load win, so no `taskIds` are kept.
    view.SetSprite(root + "imgSkillIcon", row.Icon);
    view.SetText(root + "textName", Format(nameFormat, row.NameKey, level));
    view.SetText(root + "textDesc", Skills().GetSkillShowDes(skillId, level));
    view.SetText(root + "textAttr", Skills().GetSkillPassiveDesc(skillId, level));
}

}  // namespace

// Takes no selected slot: the choice panel is handed its slot on the click.
void SlotBtn::SetData(int slot, int activeSkillID) {
    slotId = slot;
    nowSkillId = activeSkillID;
    SetActive("imgSkillIcon", nowSkillId > 0);
    SetActive("textCanEquip", nowSkillId < 1);
    // A refill voids the earlier icon load (`taskIds`): the last request of an image wins.
    if (nowSkillId > 0) SetSprite("imgSkillIcon", Configs::BattleSkillConfig().At(nowSkillId).Icon);
}

void SlotBtn::UpdateSkillRedDot() {
    const bool wanted = !Skills().GetOpenActiveSkillDataList().empty() &&
                        !Skills().GetNoEquipActiveSkillList().empty() && nowSkillId < 1;
    RedDotManager::setRedDotCount(kSlotRedDots[slotId], wanted ? 1 : 0);
}

// The list cells (ActiveSkillBaseItem, ActiveSkillCostPropItem, ActiveSkillSelectBaseItem) have no OnDestroy: they
// hold handles and row pointers only, which need no dropping, and end with their cells. Their Init is this OnInit: the
// list binds each cell object once with its root and the owning view's resources, so it takes no arguments.
void ActiveSkillBaseItem::OnInit() {
    BindClick("btnUnLock", &ActiveSkillBaseItem::OnUnLockBtn);
    BindClick("btnUpLev", [this] { UIManager::OpenWindow(WindowModel::ActiveSkillUpLevView, {itemData}); });
}

void ActiveSkillBaseItem::OnUnLockBtn() { UIManager::OpenWindow(WindowModel::ActiveSkillUnLockView, {itemData}); }

// The cell's index is the list's (`Index()`), so it is not passed in. The skill, its level and the records are read
// at each fill (`skillId`, `level` are locals), so the cell keeps no `battleSkillDataMap`; the last icon request wins,
// so no `taskIds`.
void ActiveSkillBaseItem::SetItemData(const ActiveSkillData& data) {
    itemData = data;
    const int skillId = data.GetBattleSkillID();
    // Named after its skill, so that a skill's cell can be found by name.
    GetNode()->SetName(std::to_string(skillId));
    const int level = Skills().GetActiveSkillLevelMap(skillId);
    const bool isTop = Skills().GetSkillIsMaxStar(skillId);
    SetActive("textMaxLev", isTop);
    SetActive("btnUnLock", !isTop && level < 1);
    SetActive("btnUpLev", !isTop && level >= 1);
    SetText("textLv", "");
    SetText("textDesc", Skills().GetSkillShowDes(skillId, level));
    const std::string name = Format(LobbyRoleManager::GetQualityColorStr(data.GetSkillQuality()), data.GetNameKey());
    SetText("textName", Format("{0} {1}级", name, std::max(level, 1)));
    SetText("textSkillCost", data.GetSkillCostNum());
    SetText("textAttr", Skills().GetSkillPassiveDesc(skillId, level));
    SetSprite("imgIcon", data.GetSkillIcon());
    SetActive("btnUnLock/RedDotItem", ActiveSkillManager::GetActiveSkillUnLockIsEnough(skillId));
    SetActive("btnUpLev/RedDotItem", Skills().GetActiveSkillUpLevIsEnough(skillId, level));
}

void ActiveSkillCostPropItem::OnInit() {
    BindClick("", [] {});
}

// The cost entry alone fills the cell; its index is the list's.
void ActiveSkillCostPropItem::SetItemData(const Configs::Array<int>& cost) {
    const int item = cost.ValueOr(0, 0);
    propItem->SetData(item, 0, "");
    SetText("countText", OwnedOverNeeded(LobbyPlayerDataManager::Instance().GetItemOwnNums(item), cost.ValueOr(1, 0)));
}

void ActiveSkillEquipView::OnLoadComplete() {
    for (const char* close : {"btnMask", "Win/Bot/btnReturn", "Win/btnClose"})
        BindClick(close, &ActiveSkillEquipView::CloseSelf);
    Utils::AdaptRectByScreenRate(*Get<RectTransform>("Win/Top/BG"));
    BindClick("Win/btnTips", [] {
        const auto& text = Configs::WindowText().At(kTipsText);
        ViewHelper::ShowCommonDescPopView(text.Title, text.Des);
    });
    Skills().PrepareAllSkillsDataDic();
    activeSkillList = Skills().GettAllSkillsDataList();
    // The template names the children of "Win/rectSlots" by position, slot1 and slot2.
    for (int index = 0; index < ActiveSkillManager::kSlots; ++index) {
        const Ref<Node> slot = Get("Win/rectSlots/slot" + std::to_string(index + 1));
        const Ref<SlotBtn> button = GetWidget<SlotBtn>(slot);
        button->slotId = index;  // the slot index fixed at creation (`curIndex`), which its red dot follows
        BindClick(slot, [this, index] { OnSlotClick(index); });
        BindRedDot(slot->Get("RedDotItem"), kSlotRedDots[index]);  // unbound with the window (`unBindObj`)
        slotBtns.push_back(button);
    }
    SetGuideNode();
}

void ActiveSkillEquipView::OnShow() {
    RefreshAllUI();
    for (const auto* event :
         {&kActiveSkillUpLev, &kEquipActiveSkill, &kUnLockActiveSkill, &kOnActiveSkillDataRefresh}) {
        Listen(*event, &ActiveSkillEquipView::RefreshAllUI);
    }
    Listen(kOnShopPanelOpen, &ActiveSkillEquipView::CloseSelf);
    // A hero without a row keeps the template's picture, and the coin bar still turns to the skills.
    const auto* hero = Configs::HeroConfig().Find(LobbyRoleManager::Instance().GetCurUseRoleId());
    if (hero) SetSprite("Win/rimgAvatar", hero->HeroIntactIcon);
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::BattleSkill);
}

void ActiveSkillEquipView::OnHide() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::BattleSkill); }

// The two slots are widgets of the window and end with it; what is left to do is hand the coin bar back.
void ActiveSkillEquipView::OnDestroy() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Armory); }

void ActiveSkillEquipView::RefreshAllUI() {
    // Before the skills' data has come every cell would fail on its missing record, so the view waits for the reply.
    if (!Skills().battleSkillDataMap) return;
    // A failed refresh is logged and leaves what was shown, so the show step still goes on to listen.
    Guarded([this] {
        RefreshSlotBtns();
        UpdateList();
    });
}

// The equip list is read from the manager at each refresh, so the window keeps no copy of `equipActiveSkillList`.
void ActiveSkillEquipView::RefreshSlotBtns() {
    const auto& equipActiveSkillList = Skills().GetBattleSkillEquipList();
    for (size_t index = 0; equipActiveSkillList && index < std::min(equipActiveSkillList->size(), slotBtns.size());
         ++index) {
        slotBtns[index]->SetData(static_cast<int>(index), equipActiveSkillList->at(index));
    }
    for (const Ref<SlotBtn>& slot : slotBtns) slot->UpdateSkillRedDot();
}

void ActiveSkillEquipView::UpdateList() {
    activeSkillList = Skills().GettAllSkillsDataList();
    skillList.Show(activeSkillList,
                   [](ActiveSkillBaseItem& cell, const ActiveSkillData& data) { cell.SetItemData(data); });
}

// The slot goes straight to the panel, so the window keeps no `curSelectSlot` of its own.
void ActiveSkillEquipView::OnSlotClick(int index) {
    OpenPanel(PanelModel::ActiveSkillSelectPanel, {index}, GetNode(), PanelGroup::One);
}

void ActiveSkillEquipView::SetGuideNode() {
    GuideManager& guide = GuideManager::Instance();
    guide.RegistGuideNode(EGuideID::ClickFirstSkillEquipBtn_110060, slotBtns.front()->GetNode(),
                          Own([this] { OnSlotClick(0); }));
    guide.RegistGuideNode(EGuideID::ClickReturnBtn_110080, Get("Win/Bot/btnReturn"),
                          Own(&ActiveSkillEquipView::CloseSelf));
    StartTimer(kGuideDelay, [this] {
        const int index = Skills().GetFirstCanUnlockIndex();
        if (index < 0) return;
        const std::vector<Ref<ActiveSkillBaseItem>> cells = skillList.Cells();
        const auto shown = std::ranges::find(cells, index, &ActiveSkillBaseItem::Index);
        if (shown != cells.end()) {
            const Ref<ActiveSkillBaseItem> cell = *shown;
            GuideManager::Instance().RegistGuideNode(EGuideID::ClickCanUnlockFightSKill_110030, cell->Get("btnUnLock"),
                                                     Own([cell] { cell->OnUnLockBtn(); }));
        }
        GuideManager::Instance().TryStartGuide(true);
    });
}

void ActiveSkillSelectPanel::OnInit(const Args& args) { curSelectSlot = args.Get<int>(0); }

void ActiveSkillSelectPanel::OnLoadComplete() {
    BindClick("Win/btnClose", &ActiveSkillSelectPanel::OnBtnCloseClick);
    BindClick("btnMask", &ActiveSkillSelectPanel::OnBtnMaskClick);
}

/// The cell's own root button (its itemBtn) picks the skill. The list hands the cell its root and the panel's
/// resources, and the panel gives its close step (`endCallBack`) on each fill, so this Init takes no arguments. Nor
/// has the cell an OnDestroy: it holds a table row and a callback bound to the panel, neither of which needs dropping.
void ActiveSkillSelectBaseItem::OnInit() { BindClick("", &ActiveSkillSelectBaseItem::OnItemBtn); }

// The cell's index is the list's and unused here, so only the row and the slot are passed.
void ActiveSkillSelectBaseItem::SetItemData(const Configs::BattleSkillConfigItem& data, int curSelectSlot) {
    itemData = &data;
    slots_index = curSelectSlot;
    const int id = data.BattleSkillID;
    // Named after its skill, so that the guide finds the first listed skill's cell.
    GetNode()->SetName(std::to_string(id));
    const int level = Skills().GetActiveSkillLevel(id);
    SetText("textName", Format("{0} Lv{1}", data.NameKey, level));
    SetText("textDesc", Skills().GetSkillShowDes(id, level));
    SetText("textSkillCost", data.ConsumeBattleSkillValue);
    // A refill voids the earlier icon load (`taskIds`): the last request of an image wins.
    SetSprite("imgIcon", data.Icon);
}

void ActiveSkillSelectBaseItem::OnItemBtn() {
    // A cell tapped before its first fill has no skill to equip.
    if (itemData) Skills().EquipBattleSkill(itemData->BattleSkillID, slots_index, endCallBack);
}

// The list is read on each show rather than once at load, after the opening has set the slot, so the cells always
// carry the slot being filled. It is kept until the next show, so neither OnHide nor OnDestroy drops it.
void ActiveSkillSelectPanel::OnShow() {
    Skills().PrepareAllSkillsDataDic();
    openActiveSkillDataList = Skills().GetOpenActiveSkillDataList();
    SetActive("Win/rectSkills/textNoSkills", openActiveSkillDataList.empty());
    list_.Show(openActiveSkillDataList,
               [this](ActiveSkillSelectBaseItem& cell, const Configs::BattleSkillConfigItem* row) {
                   cell.endCallBack = Own(&ActiveSkillSelectPanel::CloseSelf);
                   cell.SetItemData(*row, curSelectSlot);
               });
    // The guide points at the cell of the first listed skill, the one its words name, rather than at whichever cell
    // shows first; a list scrolled past it in the half second leaves no node, and the guide is asked all the same.
    const int firstId = openActiveSkillDataList.empty() ? 0 : openActiveSkillDataList.front()->BattleSkillID;
    StartTimer(kGuideDelay, [this, firstId] {
        const Ref<Node> first =
            FindComponent<Node>("Win/rectSkills/loopScrollView/Viewport/Content/" + std::to_string(firstId));
        if (first) {
            const Ref<ActiveSkillSelectBaseItem> cell = GetWidget<ActiveSkillSelectBaseItem>(first);
            GuideManager::Instance().RegistGuideNode(EGuideID::SelectFirstSkillEquipBtn_110070, first,
                                                     Own([cell] { cell->OnItemBtn(); }));
        }
        GuideManager::Instance().TryStartGuide(true);
    });
}

void ActiveSkillUnLockView::OnInit(const Args& args) {
    group = WindowGroup::Pop;
    itemData = args.GetOr<ActiveSkillData>(0);
}

void ActiveSkillUnLockView::OnLoadComplete() {
    BindClick("btnMask", &ActiveSkillUnLockView::CloseSelf);
    BindClick("Win/btnClose", &ActiveSkillUnLockView::CloseSelf);
    BindClick("Win/btnUnLock", &ActiveSkillUnLockView::OnUnLockBtn);
    // The close buttons are bound first, so a window opened without its skill can still be closed.
    if (!itemData.cfg) throw Error("ActiveSkillUnLockView: opened without the skill to unlock");
    UpdatePanel();
    bindRedDot();
    GuideManager::Instance().RegistGuideNode(EGuideID::ClickUnlockBtn_110040, Get("Win/btnUnLock"),
                                             Own(&ActiveSkillUnLockView::OnUnLockBtn));
    GuideManager::Instance().TryStartGuide(false);
}

void ActiveSkillUnLockView::UpdatePanel() {
    skillId = itemData.GetBattleSkillID();
    level = Skills().GetActiveSkillLevel(skillId);
    // The view's resources let the latest icon load win, so no `taskIds` are kept.
    SetSprite("Win/imgSkillIcon", itemData.GetSkillIcon());
    SetText("Win/rectSkill/textName", itemData.GetNameKey() + ActiveSkillData::GetSkillLev());
    SetText("Win/rectSkill/textDesc", Skills().GetSkillShowDes(skillId, level));
    SetText("Win/rectSkill/rectAttr/textAttr", Skills().GetSkillPassiveDesc(skillId, level));
    RefreshCostUI();
    UpdateRed();
}

void ActiveSkillUnLockView::RefreshCostUI() {
    costsList = itemData.GetSkillUnlockConsume();
    // The window shows the first price only; the others still count for the dot and the shortage check.
    costs_.Show(costsList.empty() ? 0 : 1,
                [this](ActiveSkillCostPropItem& cell, int index) { cell.SetItemData(costsList[index]); });
}

void ActiveSkillUnLockView::UpdateRed() const {
    RedDotManager::setRedDotCount(RedDotID::activeSkill_canUnlock,
                                  ActiveSkillManager::GetActiveSkillUnLockIsEnough(skillId));
}

// The view unbinds its markers when it goes, so there is no separate clearing step (`clearRedDot`).
void ActiveSkillUnLockView::bindRedDot() { BindRedDot("Win/btnUnLock/RedDotItem", RedDotID::activeSkill_canUnlock); }

void ActiveSkillUnLockView::OnUnLockBtn() {
    // Opened without its skill, the view has nothing to unlock: the failed load has already been logged.
    if (!itemData.cfg) return;
    LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(costsList, Own(&ActiveSkillUnLockView::CloseSelf));
    // The server decides; a refusal leaves the skill locked.
    Skills().UnlockBattleSkill(itemData.GetBattleSkillID());
}

void ActiveSkillUpLevView::OnInit(const Args& args) { itemData = args.GetOr<ActiveSkillData>(0); }

void ActiveSkillUpLevView::OnLoadComplete() {
    // AddEvent: the buttons and the item-count listener, bound before the skill is read.
    BindClick("btnMask", &ActiveSkillUpLevView::CloseSelf);
    BindClick("Win/btnClose", &ActiveSkillUpLevView::CloseSelf);
    BindClick("Win/btnUpLev", &ActiveSkillUpLevView::OnUpLevBtn);
    BindClick("Win/btnAllUpLev", &ActiveSkillUpLevView::OnAllUpLevBtn);
    Listen(kOnItemCountChange, [this](int, int) { OnItemCountChange(); });
    // As with the unlock window, the close buttons stay bound when the skill is missing.
    if (!itemData.cfg) throw Error("ActiveSkillUpLevView: opened without the skill to raise");
    skillId = itemData.GetBattleSkillID();
    level = Skills().GetActiveSkillLevel(skillId);
    costsList = ActiveSkillManager::GetActiveSkillUpLevCost(skillId, level);
    InitActiveSkillUpLevBaseItemList();
    RefreshSkillActiveSkillUpLevBaseItem();
    // The view's resources let the latest icon load win, so no `taskIds` are kept.
    SetSprite("Win/imgSkillIcon", itemData.GetSkillIcon());
    if (costsList) {
        costs_.Show(*costsList,
                    [](ActiveSkillCostPropItem& cell, const Configs::Array<int>& cost) { cell.SetItemData(cost); });
    }
    bindRedDot();
}

// The view unbinds its markers and listeners when it goes, so there is no separate clearing step (`clearRedDot`,
// `RemoveListener`).
void ActiveSkillUpLevView::bindRedDot() {
    BindRedDot("Win/btnUpLev/RedDotItem", RedDotID::activeSkill_canUpLev);
    BindRedDot("Win/btnAllUpLev/RedDotItem", RedDotID::activeSkill_canUpLev);
}

void ActiveSkillUpLevView::InitActiveSkillUpLevBaseItemList() {
    constexpr const char* kPattern = "Win/curLev/ActiveSkillUpLevBaseItem";
    activeSkillUpLevBaseItem1 = GetWidget<ActiveSkillUpLevBaseItem>(Instantiate(kPattern, Get("Win/curLev")));
    activeSkillUpLevBaseItem2 = GetWidget<ActiveSkillUpLevBaseItem>(Instantiate(kPattern, Get("Win/nextLev")));
    // The copies show whatever state the pattern is left in.
    activeSkillUpLevBaseItem1->SetActive(true);
    activeSkillUpLevBaseItem2->SetActive(true);
}

void ActiveSkillUpLevView::RefreshSkillActiveSkillUpLevBaseItem() {
    const int now = Skills().GetActiveSkillLevel(skillId);
    activeSkillUpLevBaseItem1->SetItemData(skillId, Skills().GetSkillShowDes(skillId, now), now);
    activeSkillUpLevBaseItem2->SetItemData(skillId, Skills().GetSkillShowDes(skillId, now + 1, true), now + 1);
}

// A row is bound by `GetWidget` on its copy, which is its Init with the view's resources, and it finds its texts by
// path, so it holds no references to drop on destroy. A row's index is not needed: the view fills its two rows by name.
void ActiveSkillUpLevBaseItem::SetItemData(int skillId, const std::string& des, int level) {
    SetText("textLev", Format("{0}级", level));
    SetText("textDesc", des);
    SetText("textAttr", ActiveSkillManager::GetSkillPassiveDesc(skillId, level));
}

// Whichever item changed, the price and the dot are read again, so the item and its count are not passed in.
void ActiveSkillUpLevView::OnItemCountChange() {
    costsList = ActiveSkillManager::GetActiveSkillUpLevCost(skillId, level);
    if (costsList) {
        costs_.Show(*costsList,
                    [](ActiveSkillCostPropItem& cell, const Configs::Array<int>& cost) { cell.SetItemData(cost); });
    }
    UpdateRed();
}

void ActiveSkillUpLevView::UpdateRed() const {
    RedDotManager::setRedDotCount(RedDotID::activeSkill_canUpLev, Skills().GetActiveSkillUpLevIsEnough(skillId, level));
}

void ActiveSkillUpLevView::OnUpLevBtn() { SendUpgrade(false); }

void ActiveSkillUpLevView::OnAllUpLevBtn() { SendUpgrade(true); }

void ActiveSkillUpLevView::SendUpgrade(bool isAll) {
    if (costsList) {
        LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(*costsList,
                                                                         Own(&ActiveSkillUpLevView::CloseSelf));
    }
    // The server decides how many levels it can give.
    Skills().UpgradeBattleSkill(skillId, isAll);
}

void ActiveSkillResultView::OnInit(const Args& args) { skillId = args.Get<md::SkillBaseData>(0).id(); }

void ActiveSkillResultView::OnLoadComplete() {
    BindClick("btnMask", &ActiveSkillResultView::CloseSelf);
    ShowSkill(*this, "Win/", skillId, Skills().GetActiveSkillLevel(skillId), "{0} <color=#ff8a00>Lv{1}</color>");
}

void ActiveSkillGetView::OnInit(const Args& args) {
    group = WindowGroup::Info;
    ActiveSkillResultView::OnInit(args);
}

void ActiveSkillGetView::OnDestroy() { GuideManager::Instance().FinishCurGuide(); }

}  // namespace wk

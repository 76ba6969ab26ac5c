#include "growth/equipment/views/equip_top_info_panel.h"

#include "config/tables/equip_base_config.h"
#include "config/tables/hero_config.h"
#include "core/effect/effect_item.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "core/util/screen_adaptation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "growth/equipment/chip_enum.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/heroes/lobby_role_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "modes/leaderboard/rank_reward_manager.h"
#include "net/session/socket_manager.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {
namespace {

constexpr int kInfoTitleText = 55011;
constexpr int kInfoBodyText = 55007;
constexpr float kUnlockTipSeconds = 2;
/// Chips above it glow as it does.
constexpr int kHighestGlowQuality = 7;

std::string Text(int id) { return LanguageManager::Instance().GetText(id); }

std::string SlotPath(int index) {
    return (index < 3 ? "top/slotsL/slot" : "top/slotsR/slot") + std::to_string(index + 1);
}
/// The paths stand for the lists of widgets, `superChipSlotItemViewList` and `packageToggles`.
std::string UltimatePath(int index) { return "top/ultimates/ultimate" + std::to_string(index + 1); }
std::string TogglePath(int package) { return "top/packages/package" + std::to_string(package); }

}  // namespace

void SuperChipSlotItem::OnInit() { BindClick("btn", &SuperChipSlotItem::OnClickSlotItem); }

void SuperChipSlotItem::SetItemData(const md::UltimateSlotData& data, int packageIndex) {
    itemData = data;
    curPackageIndex = packageIndex;
    SetActive("btn/lock", !itemData.isunlock());
    SetActive("btn/chip", itemData.chipid() >= 1);
    if (itemData.chipid() >= 1) {
        if (const std::string icon = ChipConditionHelper::GetSuperChipSlotIcon(itemData.chipid()); !icon.empty()) {
            SetSprite("btn/chip", icon);
        }
    }
    RefreshEffect();
}

// The glow of the chip's quality is played into the slot's effect group from its own asset, rather than kept there
// as three hidden effects; a slot of quality 4 or lower plays none.
void SuperChipSlotItem::RefreshEffect() {
    const int quality = itemData.chipid() >= 1 ? ChipConditionHelper::GetChipQuality(itemData.chipid()) : 0;
    const std::string effect = LobbyChipManager::GetEffectPathByQuality(std::min(quality, kHighestGlowQuality));
    if (IsPlaying(effectItem, effect)) return;
    if (effectItem) ResComp()->StopEffect(effectItem);
    effectItem = effect.empty() ? nullptr : ResComp()->PlayEffect(effect, Get("btn/effect"));
}

void SuperChipSlotItem::OnDestroy() {
    if (effectItem) ResComp()->StopEffect(effectItem);
    effectItem = nullptr;
}

void SuperChipSlotItem::OnClickSlotItem() {
    // Slot id 0 is the record of a slot that no data has filled yet.
    if (itemData.slotid() == 0) return;
    if (!itemData.isunlock()) {
        if (const int tip = ChipEnum::superChipSlotUnlockTipTextID(itemData.slotid()); tip != 0) {
            ViewHelper::showTipView(Text(tip), kUnlockTipSeconds);
            return;
        }
    }
    if (itemData.chipid() < 1) return;
    UIManager::OpenWindow(WindowModel::SuperChipDetailView,
                          {SuperChipDetailViewParam{.chipId = itemData.chipid(),
                                                    .packageId = curPackageIndex,
                                                    .tipPos = Get("tipPos")->Position(),
                                                    .IsEquipOp = false}});
}

void EquipTopInfoPanel::OnLoadComplete() {
    Utils::AdaptRectByScreenRate(*Get<RectTransform>("top/BG"));
    BindClick("top/btnInfo", &EquipTopInfoPanel::OnClickInfoBtn);
    BindClick("top/btnAttr", &EquipTopInfoPanel::OnClickAttrBtn);
    BindClick("top/btnFight",
              [this] { UIManager::OpenWindow(WindowModel::CombatEffectDetailView, {curSelectPackage}); });
    const auto& slots = LobbyChipManager::Instance().sortedEquipSlotsCfgs();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        const int slot = slots[i]->ID;
        if (slotDic.contains(slot)) continue;
        Ref<EquipSlotItem> item = GetWidget<EquipSlotItem>(SlotPath(i));
        // Allowed to level up before its slot is set: setting the slot binds the level-up dot of such a tile only.
        item->canLvUp = true;
        item->SetSlot(slot, true);
        slotDic[slot] = item;
    }
    for (int package = 1; package <= 3; ++package) {
        // The loadout already shown is neither redrawn nor asked for again.
        BindToggle(TogglePath(package), [this, package](bool on) {
            if (on && package != curSelectPackage) ChangeSelectPage(package);
        });
    }
    for (int i = 0; i < ChipEnum::ultimateSlotCount; ++i) GetWidget<SuperChipSlotItem>(UltimatePath(i));
    // Decided once: the badge shows while the fight-value board is open to the player.
    SetActive("top/rankBadge", LeaderBoardManager::Instance().isUnlockByType(md::LB_TYPE_RANK_FIGHT_VALUE));
    BindClick("top/rankBadge",
              [] { UIManager::OpenWindow(WindowModel::LeaderBoardMainView, {md::LB_TYPE_RANK_FIGHT_VALUE}); });
}

void EquipTopInfoPanel::ShowFilterPicture(const std::string& sprite) {
    if (!sprite.empty()) SetSprite("bottom/btnSelect/slotImg", sprite);
    SetActive("bottom/btnSelect/allImg", sprite.empty());
    SetActive("bottom/btnSelect/slotImg", !sprite.empty());
}

void EquipTopInfoPanel::ShowFilterStrip(bool open) {
    SetActive("bottom/typeList", open);
    SetActive("bottom/btnClose", open);
}

void EquipTopInfoPanel::ListenToSlots() {
    Listen(kEquipDataLvRefresh, &EquipTopInfoPanel::OnEquipDataLvRefresh);
    Listen(kEquipAvatarRefresh, &EquipTopInfoPanel::RefreshAvatar);
    Listen(kCombatEffectDetailUpdate, &EquipTopInfoPanel::updateCombatEffect);
}

void EquipTopInfoPanel::OnEquipDataLvRefresh() {
    RefreshSlots();
    RefreshSuperChipSlot();
}

void EquipTopInfoPanel::ChangeSelectPage(int index) {
    curSelectPackage = index;
    RefreshSlots();
    RefreshSuperChipSlot();
    SendSelectPackageIdReq();
}

void EquipTopInfoPanel::OnGetUserStashData() {
    const auto& stash = LobbyChipManager::Instance().equipData;
    // The server names the loadout; one outside 1 to 3 is ignored.
    if (!stash || stash->currentpackageid() < 1 || stash->currentpackageid() > 3) return;
    curSelectPackage = stash->currentpackageid();
    for (int package = 1; package <= 3; ++package)
        Get<Toggle>(TogglePath(package))->SetIsOnWithoutNotify(package == curSelectPackage);
}

// No flag: none changes what the slots show, so the callers' `false` is not taken.
void EquipTopInfoPanel::RefreshSlots() {
    const auto& stash = LobbyChipManager::Instance().equipData;
    const auto* loadout = stash ? MapFind(stash->packagemaplist(), curSelectPackage) : nullptr;
    if (!loadout) return;
    for (const md::EquipSlotItem& entry : loadout->value().list()) {
        const auto found = slotDic.find(entry.slot());
        if (found == slotDic.end()) {
            Log::LogError("无法找到对应插槽!{0}:{1}--{2}", EnumName(MyPanelModel), GetNode()->InstanceId(),
                          static_cast<int>(entry.slot()));
            continue;
        }
        found->second->SetData(&entry, curSelectPackage, &stash->equipitemmap());
        // The piece's new and can-upgrade marks stay off: the tile put them out once for good (SetShowStatus false).
        found->second->SetArmorData(LobbyArmorManager::Instance().GetDataBySlot(entry.slot()));
    }
    updateCombatEffect();
}

void EquipTopInfoPanel::RefreshSuperChipSlot() {
    const auto& stash = LobbyChipManager::Instance().equipData;
    const auto* loadout = stash ? MapFind(stash->packagemaplist(), curSelectPackage) : nullptr;
    if (!loadout) return;
    const auto& slots = loadout->value().equipultimatechiplist();
    // The server's list may be longer than the three slots shown.
    for (int i = 0; i < ChipEnum::ultimateSlotCount && i < slots.size(); ++i) {
        GetWidget<SuperChipSlotItem>(UltimatePath(i))->SetItemData(slots[i], curSelectPackage);
    }
}

void EquipTopInfoPanel::updateCombatEffect() {
    const int value = CombatEffectDetailManager::Instance().getTotalCombatEffect(curSelectPackage);
    SetText("top/btnFight/text", "战力：<color=#D9CD00>" + MyUtils::FormatCombatEffectVal(value) + "</color>");
    SetSprite("top/rankBadge", RankRewardManager::Instance().getRankIconByCombatEffect(
                                   LobbyPlayerDataManager::Instance().GetBestFightVal()));
}

void EquipTopInfoPanel::RefreshAvatar() {
    const auto* hero = Configs::HeroConfig().Find(LobbyRoleManager::Instance().GetCurUseRoleId());
    // A hero without a picture leaves the figure empty rather than showing the one before.
    SetActive("top/hero", hero && !hero->HeroIntactIcon.empty());
    if (hero && !hero->HeroIntactIcon.empty()) SetSprite("top/hero", hero->HeroIntactIcon);
}

// Takes no index: the loadout asked for is always the one shown, `curSelectPackage`.
void EquipTopInfoPanel::SendSelectPackageIdReq() {
    md::SelectPackageId request;
    request.set_packageid(curSelectPackage);
    SocketManager::SendPbMsg<md::CMD_SELECT_PACKAGE_ID>(request);
}

void EquipTopInfoPanel::OnClickInfoBtn() {
    ViewHelper::ShowCommonDescPopView(Text(kInfoTitleText), Text(kInfoBodyText));
}

void EquipTopInfoPanel::OnClickAttrBtn() {
    if (!LobbyChipManager::Instance().IsEquipAnyChip(curSelectPackage)) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"暂未装备芯片!"});
        return;
    }
    UIManager::OpenWindow(WindowModel::EquipAllAttrisView, {curSelectPackage});
}

}  // namespace wk

#include "lobby/profile/player_info_panel.h"

#include <algorithm>

#include "config/tables/equip_base_config.h"
#include "config/tables/experience_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/new_weapon.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/text/text_utils.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/split_server_manager.h"
#include "net/platform/platform_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kRankingTipText = 59999;

}  // namespace

void PlayerInfoPanel::OnInit(const Args& args) {
    const std::string& myUid = LobbyPlayerDataManager::Instance().Uid();
    // Some lists hold their players' uids as numbers and pass them so.
    uid = args.Find<int>(0) ? std::to_string(args.GetInt(0)) : args.GetOr<std::string>(0);
    if (uid.empty()) uid = myUid;
    isMine = uid == myUid;
    infoViewForceUpdate = args.GetOr(1, false);
    showsTips_ = std::ranges::count(args.GetOr<std::vector<std::string>>(2), "showTips") > 0;
}

void PlayerInfoPanel::OnLoadComplete() {
    for (const char* button : {"btnMask", "Win/closeBtn"}) BindClick(button, &PlayerInfoPanel::CloseHost);
    // Once for the panel's life rather than at each draw: no draw makes the avatar clickable again.
    headItemView->canClick = false;
    // Its initView: the own profile's buttons, or those that change what that player is to this one.
    isMine ? BindOwnProfile() : BindRelationButtons();
    // Heard until the panel ends, so no removeEvent undoes its addEvent. Heard before the cache is asked, so that a
    // profile that comes at once is drawn too.
    Listen(kOnGetPlayerInfoSuccess, &PlayerInfoPanel::onGetPlayerInfo);
    infoData = PlayerInfoManager::Instance().getPlayerInfoData(
        uid, {.isReqInfo = true, .forceUpdate = isMine || infoViewForceUpdate});
    updateView();
}

void PlayerInfoPanel::onGetPlayerInfo(const std::string& fetched) {
    if (fetched != uid) return;
    infoData = PlayerInfoManager::Instance().getPlayerInfoData(uid, {});
    updateView();
}

void PlayerInfoPanel::OnShow() {
    if (isMine) PlatformManager::TryUpdateUserInfo();
}

// Each kind of profile binds only the controls it can show, so the own profile's handlers need no test of isMine
// and the relation buttons, never shown on it, are never bound there.
void PlayerInfoPanel::BindOwnProfile() {
    BindRedDot("Win/baseInfoContent/HeadItem/RedDotItem", RedDotID::mainView_UserInfo);
    BindClick(headItemView, &PlayerInfoPanel::OnHeadItemClicked);
    BindClick("Win/baseInfoContent/btnChangeName", &PlayerInfoPanel::onBtnChangeName);
    Listen(kOnRoleInfoChange, &PlayerInfoPanel::OnRoleInfoChange);
}

void PlayerInfoPanel::OnRoleInfoChange() { PlayerInfoManager::Instance().GetRoleBaseInfo(uid); }

void PlayerInfoPanel::BindRelationButtons() {
    BindClick("Win/extraBtnContent/btn_addBlack", &PlayerInfoPanel::OnAddBlack);
    BindClick("Win/extraBtnContent/btn_addfriend", &PlayerInfoPanel::OnAddFriend);
    BindClick("Win/extraBtnContent/btn_removefriend", &PlayerInfoPanel::OnRemoveFriend);
    BindClick("Win/extraBtnContent/btn_recoverBlack", &PlayerInfoPanel::OnRecoverBlackFriend);
    BindClick("Win/extraBtnContent/btn_removeMentoring", &PlayerInfoPanel::OnRemoveMentoring);
}

void PlayerInfoPanel::CloseHost() {
    if (parentUIBase) parentUIBase->CloseSelf();
}

void PlayerInfoPanel::OnHeadItemClicked() { UIManager::OpenWindow(WindowModel::ChangeHeadView); }

void PlayerInfoPanel::onBtnChangeName() { UIManager::OpenWindow(WindowModel::ChangeNameView); }

void PlayerInfoPanel::OnAddBlack() { ChangeRelation(RelationChange::AddBlack); }

void PlayerInfoPanel::OnAddFriend() { ChangeRelation(RelationChange::AddFriend); }

void PlayerInfoPanel::OnRemoveFriend() { ChangeRelation(RelationChange::RemoveFriend); }

void PlayerInfoPanel::OnRecoverBlackFriend() { ChangeRelation(RelationChange::RecoverBlack); }

void PlayerInfoPanel::OnRemoveMentoring() {
    // The button may still stand from an earlier draw after a refetch found the profile gone.
    if (!infoData) return;
    ViewHelper::showComfirmView("是否确认与" + PlainText(infoData->getNickName()) + "解除师徒关系？",
                                Own([this] { ChangeRelation(RelationChange::RemoveMentoring); }));
}

void PlayerInfoPanel::ChangeRelation(RelationChange change) {
    ports::ChangeRelation(change, uid);
    CloseHost();
}

Task<> PlayerInfoPanel::updateView() {
    if (!infoData) co_return;
    // This draw's guns go to their list rather than stay with the panel, which has none of them to drop as it ends.
    const std::vector<ProfileGun> weaponList = co_await infoData->getWeaponList();
    // A profile read again from the cache meanwhile may have gone; that refresh draws nothing, and nor does this one.
    if (IsDestroy() || !infoData) co_return;
    updateBaseInfo();
    updateLevelInfo();
    updateEquipInfo();
    updateFightInfo();
    updateWeaponInfo(weaponList);
    updateRoleInfo();
    updateExtraBtnContent();
    updateTipsNode();
}

void PlayerInfoPanel::updateBaseInfo() {
    // A name is shown as typed: the label would read markup in it as its own.
    SetText("Win/baseInfoContent/nameContent/textName", PlainText(infoData->getNickName()));
    SetColor("Win/baseInfoContent/nameContent/textName",
             LobbyPlayerDataManager::getUserNameColor(&infoData->getRoleBaseInfo()));
    SetText("Win/baseInfoContent/uidContent/textUid", infoData->getUID());
    headItemView->SetDataByRoleInfo(infoData->getRoleInfo());
    SetActive("Win/baseInfoContent/btnChangeName", isMine);
    SetActive("Win/baseInfoContent/serverInfoText", isMine);
    if (!isMine) return;
    if (const auto* server = SplitServerManager::Instance().getSelectedServerData()) {
        SetText("Win/baseInfoContent/serverInfoText", server->getDescStr());
    }
}

void PlayerInfoPanel::updateFightInfo() {
    SetText("Win/fightInfoContent/topCombatEff", infoData->getTopCombatEffect());
    SetText("Win/fightInfoContent/levelInfo", infoData->getLevelCount());
}

void PlayerInfoPanel::updateLevelInfo() {
    const int level = infoData->getPlayerLevel();
    // The badge's level is drawn here with its experience, in the same draw as the name.
    SetText("Win/baseInfoContent/LevelContent/imageLv/textLv", level);
    const auto* current = Configs::ExperienceConfig().Find(level);
    if (!current) return;
    const auto* next = Configs::ExperienceConfig().Find(level + 1);
    const int64_t gained = int64_t{infoData->getRoleInfo().exp()} - current->Exp;
    SetText("Win/baseInfoContent/LevelContent/rectExpProgress/textExp",
            next ? Format("{0}/{1}", gained, next->LevelUpExp) : "已满级");
    SetFill("Win/baseInfoContent/LevelContent/rectExpProgress/imgExp", static_cast<double>(gained),
            next ? next->LevelUpExp : 0);
}

void PlayerInfoPanel::updateEquipInfo() {
    // Another player's profile carries only the loadout in use, which stands as the first.
    const int packageIndex = isMine ? LobbyChipManager::Instance().GetCurrentPackageId() : 1;
    packages_ = infoData->getPackageDataList();
    equipSlotItemList.Show(LobbyChipManager::Instance().sortedEquipSlotsCfgs(),
                           [this, packageIndex](EquipSlotItem& cell, const Configs::EquipBaseConfigItem* slot) {
                               cell.isMine = isMine;
                               cell.canLvUp = false;
                               cell.SetSlot(slot->ID, true);
                               const auto loadout = std::ranges::find(packages_, slot->ID, &md::EquipSlotItem::slot);
                               cell.SetData(loadout == packages_.end() ? nullptr : &*loadout, packageIndex,
                                            &infoData->getEquipItemDatas());
                               const auto* armour = MapFind(infoData->getArmroMap(), slot->ID);
                               cell.SetArmorData(armour ? &armour->value() : nullptr);
                           });
}

void PlayerInfoPanel::updateWeaponInfo(const std::vector<ProfileGun>& weaponList) {
    weaponScroll.Show(weaponList, [](SingleGunItem& card, const ProfileGun& gun) {
        const auto record = std::make_shared<SingleGunItemData>();
        record->UpdateInfoWithWeaponId(gun.weaponId, gun.quality);
        card.SetItemData(record, -1);
        card.SetIsShowName(true);
    });
}

void PlayerInfoPanel::updateRoleInfo() {
    roleScroll.Show(infoData->getSortRoleList(),
                    [](RolePanelRoleItem& cell, const md::HeroData& hero) { cell.SetOtherData(hero); });
}

void PlayerInfoPanel::updateExtraBtnContent() {
    const bool isFriend = infoData->getRoleType() == md::ROLE_TYPE_FRIEND;
    const bool isStranger = infoData->getRoleType() == md::ROLE_TYPE_STRANGE;
    SetActive("Win/extraBtnContent/btn_addBlack", isFriend || isStranger);
    SetActive("Win/extraBtnContent/btn_addfriend", isStranger);
    SetActive("Win/extraBtnContent/btn_removefriend", isFriend);
    SetActive("Win/extraBtnContent/btn_recoverBlack", infoData->getRoleType() == md::ROLE_TYPE_BLACK_LIST);
    SetActive("Win/extraBtnContent/btn_removeMentoring", infoData->getRoleBaseInfo().relationtype() != 0);
}

/// A ranking's profile may say why it shows no buttons.
void PlayerInfoPanel::updateTipsNode() {
    const std::string tip = showsTips_ ? LanguageManager::Instance().GetLanguageById(kRankingTipText) : "";
    SetText("Win/tipsText", tip);
    SetActive("Win/tipsText", !tip.empty());
    SetActive("Win/extraBtnContent", tip.empty());
}

}  // namespace wk

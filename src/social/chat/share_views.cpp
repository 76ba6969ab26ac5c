#include "social/chat/share_views.h"

#include <algorithm>

#include "config/tables/chip_config.h"
#include "config/tables/chip_type.h"
#include "config/tables/equip_base_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/hero_levelconfig.h"
#include "config/tables/hero_skill_config.h"
#include "config/tables/new_weapon.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "growth/equipment/chip_enum.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/guns/weapon_config_hepler.h"
#include "growth/heroes/lobby_role_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "proto/growth/db_hero.pb.h"
#include "proto/map.h"
#include "social/chat/chat_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {
namespace {

constexpr int kSpecialTitleQuality = 7;
constexpr int kToggleSound = 13;
constexpr int kToggleSoundRepeat = 200;
constexpr double kQualityOrder = 1'000'000;
constexpr double kSlotOrder = 100'000;
constexpr double kKnownOrder = 90'000;
constexpr double kIdOrder = 100'000'000;
constexpr int kMaxSlot = 100;
constexpr int kHeldValue = 10'000'000;
constexpr int kQualityValue = 100'000;
constexpr int kStarValue = 1'000;
constexpr int kOrderValue = 10;
/// Heroes below this quality have no star row.
constexpr int kStarredQuality = 2;
constexpr Color kLitStar = Color::kWhite;
constexpr Color kDimStar{0.5f, 0.5f, 0.5f, 1};
constexpr const char* kRoleFrame = "Role/juese_daojukuang0{0}_img.png";
constexpr const char* kQualityPlate = "Role/juese_xingming0{0}_di.png";
constexpr const char* kRoleStar = "Common/wuqi_xingjie04_img.png";
constexpr const char* kSpecialTitle = "Chat/wuqi_pinzhi08_di";
constexpr const char* kTitle = "Common/common_biaoti_di";
constexpr const char* kTypeMenu = "Win/rectChip/rectTypeBtns";
constexpr const char* kSelectType = "Win/rectChip/btnSelectType";
constexpr float kViewHeight = 1047;
constexpr float kSendHeight = 1192;

LobbyChipManager& Chips() { return LobbyChipManager::Instance(); }
LobbyRoleManager& Heroes() { return LobbyRoleManager::Instance(); }
LobbyGunManager& Guns() { return LobbyGunManager::Instance(); }

const md::HeroData* HeldHero(int roleId) {
    const md::UserHeroData* data = Heroes().Data();
    if (!data) return nullptr;
    const auto* entry = MapFind(data->herodatamap(), roleId);
    return entry ? &entry->value() : nullptr;
}

const std::vector<const Configs::HeroLevelconfigItem*>* LevelRows(int roleId) {
    const auto found = Heroes().heroLevelDic.find(roleId);
    return found == Heroes().heroLevelDic.end() ? nullptr : &found->second;
}

/// The sort order of a chip; 0 for one whose rows are missing.
double ChipOrder(const md::StashItemData& entry) {
    const auto* chip = Configs::ChipConfig().Find(entry.itemid());
    const auto* type = chip ? Configs::ChipType().Find(chip->ChipType) : nullptr;
    if (!type) return 0;
    const int slot = Chips().ChipTypeToSlotPosIndex(chip->ChipType);
    return type->Quality * kQualityOrder + (kMaxSlot - slot) * kSlotOrder + kKnownOrder - entry.itemid() / kIdOrder;
}

bool MatchesKind(const md::StashItemData& entry, int slotType) {
    if (slotType == 0) return true;
    const auto* chip = Configs::ChipConfig().Find(entry.itemid());
    return chip && (Chips().ChipTypeToSlotPos(chip->ChipType) == slotType ||
                    LobbyChipManager::ChipTypeToSuperChipIDPrefix(chip->ChipType) == slotType);
}

int RoleValue(int roleId) {
    const auto* row = Configs::HeroConfig().Find(roleId);
    const int held = Heroes().IsOwn(roleId) ? kHeldValue : 0;
    const int table = row ? row->Quailty * kQualityValue + row->Order * kOrderValue : 0;
    return held + table + Heroes().GetHeroLevel(roleId) * kStarValue;
}

/// The player's best copy of a gun; null when none is held.
GunItemPtr BestHeldGun(int weaponId) {
    for (const GunItemPtr& gun : Guns().GunData().GetNowHadBestQualityGunList()) {
        if (gun->GunId() == weaponId) return gun;
    }
    return nullptr;
}

}  // namespace

void SendItemViewChipItem::SetData(const md::StashItemData& entry, int packageId, Delegate<PropItem&> onTap) {
    propItem->SetData(entry.itemid(), 0, "");
    propItem->SetClickData(false, std::move(onTap));
    SetActive("Root/imgEquiped", std::ranges::count(entry.packageid(), packageId) > 0);
}

void SendItemViewGunItem::OnInit() {
    BindClick("", [this] { UIManager::OpenWindow(WindowModel::SendItemGunDetailView, {weaponId, true}); });
}

bool SendItemViewGunItem::SetWeaponId(int id) {
    if (!Configs::NewWeapon().Find(id)) {
        Log::LogError("武器{0}没有配置", id);
        return false;
    }
    weaponId = id;
    gunItem->SetData(id, Guns().GetWeaponStartQuality(id));
    SetActive("imgEquiped", id == Guns().GetCurUseWeaponId());
    return true;
}

bool SendItemViewRoleItem::SetData(int id) {
    const auto* row = Configs::HeroConfig().Find(id);
    if (!row) {
        Log::LogError("传入了未配置的角色ID:{0}", id);
        return false;
    }
    roleId = id;
    SetText("textName", row->NameKey);
    SetActive("rectInUse", id == Heroes().GetCurUseRoleId());
    const md::HeroData* held = HeldHero(id);
    lv = held ? held->level() : 0;
    // Of several loads for one image the last wins, which is all that the cell's `taskIds` would guard.
    SetSprite("imgIcon", row->HeroListIcon, {.hideUntilLoaded = true});
    SetSprite("imgFrame", UITexture(Format(kRoleFrame, row->Quailty)));
    stars->ChangeIconPathList({kRoleStar});
    stars->SetData(row->Quailty - kStarredQuality, lv, -1);
    stars->SetActive(row->Quailty >= kStarredQuality && lv >= 1);
    return true;
}

std::vector<md::StashItemData> ChatSendItemView::ChipList(int slotType) {
    std::vector<md::StashItemData> list;
    if (!Chips().equipData) return list;
    for (const auto& entry : Chips().equipData->stashitemmap()) {
        if (entry.value().num() > 0 && MatchesKind(entry.value(), slotType)) list.push_back(entry.value());
    }
    // A strict order, with the lower id first among chips of the same order.
    std::ranges::sort(list, [](const md::StashItemData& a, const md::StashItemData& b) {
        const double left = ChipOrder(a), right = ChipOrder(b);
        return left != right ? left > right : a.itemid() < b.itemid();
    });
    return list;
}

std::vector<int> ChatSendItemView::RoleList() {
    std::vector<int> ids;
    for (const auto* row : Heroes().allRoleList) {
        if (Heroes().IsOwn(row->ID)) ids.push_back(row->ID);
    }
    std::ranges::stable_sort(ids, std::ranges::greater{}, RoleValue);
    return ids;
}

void ChatSendItemView::OnInit(const Args& args) {
    // Each opening replaces the message: one without it must not send into the channel of an earlier opening.
    const auto* message = args.Find<md::ChatMessage>(0);
    ChatManager::Instance().SetShareMessage(message ? std::optional(*message) : std::nullopt);
}

// The message belongs to the page that opened this picker. Kept after it closes, a hero shown in send mode elsewhere
// (the recruitment's featured hero) would post into that old channel, whose friend, guild or master may be gone.
void ChatSendItemView::OnDestroy() { ChatManager::Instance().SetShareMessage(std::nullopt); }

void ChatSendItemView::OnLoadComplete() {
    selectFrame = Get("Win/rectSelect");
    // The mask and the close button (OnBtnMaskClick, OnBtnCloseClick) only close the picker.
    BindClick("btnMask", &ChatSendItemView::CloseSelf);
    BindClick("Win/btnClose", &ChatSendItemView::CloseSelf);
    BindClick("Win/rectBtns/btnChip", &ChatSendItemView::OnBtnChipClick);
    BindClick("Win/rectBtns/btnRole", &ChatSendItemView::OnBtnRoleClick);
    BindClick("Win/rectBtns/btnGun", &ChatSendItemView::OnBtnGunClick);
    BindClick(kSelectType, &ChatSendItemView::OnBtnSelectTypeClick);
    InitTypeButtons();
    // The stash that FetchMissing may ask for comes back through the chips' refresh, and the chip list waits on it.
    Listen(kEquipDataRefresh, [this] {
        if (nowMenue == MenueType::Chip) RefreshChipListView();
    });
    FetchMissing();
}

// What the lobby has not asked for yet is asked for once, and the tab shown is drawn again when it comes.
Task<> ChatSendItemView::FetchMissing() {
    if (!Chips().equipData) Chips().GetUserStashReq();
    const bool heroes = !Heroes().Data() && co_await Heroes().ReqUserRoleData();
    const bool guns =
        Guns().GunData().GetNowHadBestQualityGunList().empty() && co_await Guns().ReqGetUserNewWeaponData();
    if (!IsDestroy() && (heroes || guns)) RefreshCurrentList();
}

void ChatSendItemView::InitTypeButtons() {
    SetActive(kTypeMenu, false);
    for (int k = 1; k <= kChipKinds; ++k) {
        const std::string button = Format("{0}/{1}", kTypeMenu, k);
        std::string label;
        if (k <= kSlotKinds) {
            // A slot without its row is still a kind to filter by; it only has no name to show.
            const auto* slot = Configs::EquipBaseConfig().Find(k);
            label = slot ? slot->NameKey : "";
        } else {
            label = ChipEnum::superChipTypeToName(k);
        }
        SetText(button + "/Text", label);
        BindClick(button, [this, k, label, button] { OnTypeBtnClick(k, label, button); });
    }
}

void ChatSendItemView::OnShow() {
    SetActive("Win/rectBtns/btnChip", FuncUnlockManager::Instance().IsUnlock(EFuncType::Chip).open);
    SetActive("Win/rectBtns/btnGun", FuncUnlockManager::Instance().IsUnlock(EFuncType::Gun).open);
    SetActive("Win/rectBtns/btnRole", FuncUnlockManager::Instance().IsUnlock(EFuncType::Role).open);
    // The chip list opens first even while its tab is locked.
    if (nowMenue == MenueType::None) OnBtnChipClick();
}

void ChatSendItemView::OnMenueBtnClick(const std::string& button, MenueType type) {
    nowMenue = type;
    const Ref<Node>& frame = selectFrame;
    frame->SetActive(true);
    frame->SetParent(Get(button));
    frame->SetLocalEulerAngles({0, 0, 0});
    frame->SetLocalScale({1, 1, 1});
    Get<RectTransform>(frame)->SetAnchoredPosition({0, 0});
    Get(button + "/text")->SetAsLastSibling();
    SetActive("Win/rectChip", type == MenueType::Chip);
    SetActive("Win/rectRole", type == MenueType::Role);
    SetActive("Win/rectGun", type == MenueType::Gun);
    SetText("Win/rectTitle/textTitle", type == MenueType::Chip   ? "选择芯片"
                                       : type == MenueType::Role ? "选择英雄"
                                                                 : "选择武器");
    RefreshCurrentList();
}

void ChatSendItemView::RefreshCurrentList() {
    switch (nowMenue) {
        case MenueType::Chip: return RefreshChipListView();
        case MenueType::Role: return RefreshRoleList();
        case MenueType::Gun: return RefreshGunList();
        case MenueType::None: return;
    }
}

void ChatSendItemView::OnBtnSelectTypeClick() { OnTypeBtnClick(0, "全部", kSelectType); }

void ChatSendItemView::OnTypeBtnClick(int index, const std::string& label, const std::string& button) {
    if (!typeMenuOpen) {
        if (index != 0) return;
        typeMenuOpen = true;
        SetActive(kTypeMenu, true);
        SetText(std::string(kSelectType) + "/textSelectType", "全部");
        SetActive(std::string(kSelectType) + "/imgSelectAll", true);
        SetActive(std::string(kSelectType) + "/imgSelectType", false);
        return;
    }
    curSelectSlotType = std::clamp(index, 0, kChipKinds);
    RefreshChipListView();
    SetActive(std::string(kSelectType) + "/imgSelectAll", index == 0);
    SetActive(std::string(kSelectType) + "/imgSelectType", index != 0);
    if (index != 0) {
        Get<Image>(std::string(kSelectType) + "/imgSelectType")->SetSprite(Get<Image>(button + "/Image")->GetSprite());
    }
    SetText(std::string(kSelectType) + "/textSelectType", label);
    typeMenuOpen = false;
    SetActive(kTypeMenu, false);
}

// The grids' column counts are set in the template rather than worked out from the cell width at load.
void ChatSendItemView::RefreshPageListData() { nowPackageList = ChipList(curSelectSlotType); }

void ChatSendItemView::RefreshChipListView() {
    RefreshPageListData();
    const int packageId = Chips().GetCurrentPackageId();
    chipScroll.Show(nowPackageList, [this, packageId](SendItemViewChipItem& cell, const md::StashItemData& entry) {
        cell.SetData(entry, packageId, Own<PropItem&>(&ChatSendItemView::OnChipClick));
    });
    chipScroll.ScrollTo(0);
    ShowEmptyTip(nowPackageList.empty());
}

void ChatSendItemView::OnChipClick(PropItem& item) {
    const Vec3 position = item.Get("Root/tipPos")->Position();
    if (IsSuperChip(item.ItemId())) {
        UIManager::OpenWindow(
            WindowModel::SuperChipDetailView,
            {SuperChipDetailViewParam{
                .chipId = item.ItemId(), .packageId = -1, .tipPos = position, .IsShowBtns = false, .IsSendOp = true}});
    } else {
        UIManager::OpenWindow(WindowModel::SendItemChipDetailView, {position, item.ItemId()});
    }
}

// The held heroes are read once a window; each showing of the tab sorts them again. A list found empty is read
// again, since the heroes may still have been on their way from the server (FetchMissing).
void ChatSendItemView::RefreshRoleList() {
    if (roleIdsList.empty()) roleIdsList = RoleList();
    std::ranges::stable_sort(roleIdsList, std::ranges::greater{}, RoleValue);
    roleScroll.Show(roleIdsList, [](SendItemViewRoleItem& cell, int roleId) {
        if (!cell.SetData(roleId)) return;
        cell.BindClick("", [roleId] { UIManager::OpenWindow(WindowModel::SendItemRoleDetailView, {roleId, true}); });
    });
    roleScroll.ScrollTo(0);
    ShowEmptyTip(roleIdsList.empty());
}

void ChatSendItemView::RefreshGunList() {
    const GunItemList allWepaonList = Guns().GunData().GetNowHadBestQualityGunList();
    const std::string equipped = Guns().GunData().CurrentGunId();
    gunScroll.Show(allWepaonList, [this, equipped](SingleGunItem& cell, const GunItemPtr& gun) {
        cell.SetItemData(gun, -1);
        cell.RefreshEquipBg(equipped);
        cell.SetClickCallBack({this, [](const GunItemPtr& picked) {
                                   NewGunDetailShowInfoParam param;
                                   param.IsShowEquipInfo = false;
                                   param.IsShowSendInfo = true;
                                   param.gunItemData = picked;
                                   UIManager::OpenWindow(WindowModel::NewGunDetailView, {param});
                               }});
    });
    gunScroll.ScrollTo(0);
    ShowEmptyTip(allWepaonList.empty());
}

void ChatSendItemView::ShowEmptyTip(bool empty) { SetActive("Win/textEmptyTip", empty); }

bool ShareDetailView::CanSend() const { return showSend && ChatManager::Instance().HasShareMessage(); }

void ShareDetailView::Send(PropType kind, const std::vector<std::string>& args) {
    ChatManager::Instance().SendItemLink(kind, args);
    CloseSelf();
}

void SendItemChipDetailView::OnInit(const Args& args) {
    // The position and the send button may be left out; the chip may not.
    ReadArgsInOrder([&] {
        tipPos = args.GetOr<Vec3>(0, Vec3{0});
        chipId = args.Get<int>(1);
        showSend = args.GetOr<bool>(2, true);
    });
}

// The press outside closes the window in its own frame (below); the backdrop's tap closes it too, so that the back
// key, which taps a backdrop, leaves it.
void SendItemChipDetailView::OnLoadComplete() {
    BindClick("btnMask", &SendItemChipDetailView::CloseSelf);
    BindClick("Win/rectBot/btnSend", [this] { Send(PropType::Chip, {std::to_string(chipId)}); });
    LogListeners(true);
}

// The listener hooks register nothing; they only write their lines, after loading and on show, on hide and on destroy.
void SendItemChipDetailView::LogListeners(bool added) {
    const std::string name = EnumName(WindowModel::SendItemChipDetailView);
    if (added)
        Log::LogWarning("[Test]添加了监听{0}", name);
    else
        Log::LogWarning("[Test]移除了监听{0}", name);
}

void SendItemChipDetailView::OnShow() {
    LogListeners(true);
    armed = false;
    // Filled, then placed: the layout that Place rebuilds is then that of the filled panel.
    RefreshPanel();
    Place();
}

void SendItemChipDetailView::OnHide() { LogListeners(false); }

// The window manager tells of the close already; a second "OnViewClose" on destroy would make listeners act twice.
void SendItemChipDetailView::OnDestroy() { LogListeners(false); }

void SendItemChipDetailView::Place() {
    const Ref<RectTransform> win = Get<RectTransform>("Win");
    win->GetNode()->SetPosition(tipPos);
    win->RebuildLayout();
    win->SetAnchoredPosition({0, std::max(win->AnchoredPosition().y, kLowestY)});
}

void SendItemChipDetailView::RefreshPanel() {
    const auto* selectCfg = Configs::ChipConfig().Find(chipId);
    const auto* selectTypeCfg = selectCfg ? Configs::ChipType().Find(selectCfg->ChipType) : nullptr;
    if (!selectTypeCfg) return Log::LogError("芯片{0}没有配置", chipId);
    const std::vector<std::string> descs = LobbyChipManager::GetChipDescs(selectCfg);
    if (descs.empty()) return Log::LogError("芯片描述配置错误!");
    SetText("Win/rectSelectDesc/textSelectDesc", descs[0]);
    SetActive("Win/rectActDesc", descs.size() > 1);
    if (descs.size() > 1) SetText("Win/rectActDesc/textActDesc", descs[1]);
    SetText("Win/rectTitle/textSelectName", selectTypeCfg->Name);
    const bool special = selectTypeCfg->Quality == kSpecialTitleQuality;
    SetSprite("Win/rectTitle/titlebg", special ? kSpecialTitle : kTitle);
    SetColor("Win/rectTitle/titlebg",
             special ? Color::kWhite : LobbyChipManager::GetQualityColor(selectTypeCfg->Quality));
    SetSprite("Win/rectTitle/imgSelectIcon", selectTypeCfg->Icon);
    SetActive("Win/rectBot", CanSend());
    // The skill cells are filled with the rest of the panel when it shows, not on load: the chip is fixed for the
    // window's life, so they come out the same, and the pooled cells are made once.
    const std::vector<int> effectiveSkillIdList = LobbyChipManager::GetChipEffectiveSkillList(chipId);
    SetActive("Win/skillNode", !effectiveSkillIdList.empty());
    // A skill's place in the list changes nothing on its icon, so `ChipSkillItem::SetData` takes the id alone.
    chipSkillItems.Show(effectiveSkillIdList, [](ChipSkillItem& cell, int skillId) { cell.SetData(skillId); });
}

// The press that opened the window ended before it showed; from the next frame on, one outside closes it.
void SendItemChipDetailView::OnUpdate() {
    if (!std::exchange(armed, true) || !Input::WasPointerPressed()) return;
    if (!Get<RectTransform>("Win")->ContainsScreenPoint(Input::PointerPosition())) CloseSelf();
}

void SendItemRoleDetailView::OnInit(const Args& args) {
    ReadArgsInOrder([&] {
        roleId = args.Get<int>(0);
        showSend = args.GetOr<bool>(1, true);
        starLv = args.GetInt(2, 0);
    });
}

// The panel has no full-screen picture to fit to the screen's aspect (rectMask/BG): its backdrop mask fills any screen.
void SendItemRoleDetailView::OnLoadComplete() {
    BindClick("btnMask", &SendItemRoleDetailView::CloseSelf);
    BindClick("Win/btnSend", [this] { Send(PropType::Role, {std::to_string(roleId), std::to_string(starLv)}); });
    for (const auto& [toggle, index] :
         {std::pair("Win/rectInfos/toggleAttri", 0), std::pair("Win/rectInfos/toggleDesc", 1)}) {
        BindToggle(toggle, [this, index](bool on) {
            if (!on) return;
            curSelectInfoIndex = index;
            RefreshInfoShowHide();
            SoundManager::Instance().PlaySound(kToggleSound, 0, false, true, kToggleSoundRepeat);
        });
    }
    // The template names its five stars "star0".."star4" and its five star rows "Item_0".."Item_4", so they are found
    // by name, not counted from the children in order.
    for (int i = 0; i < kStarCount; ++i) stars.push_back(Get(Format("Win/rectInfos/rectTitle/rectStars/star{0}", i)));
    for (int i = 0; i < kStarRows; ++i) {
        attriItems.push_back(GetWidget<RolePanelAttriItem>(Format("Win/rectInfos/rectUnlcockAttris/Item_{0}", i)));
        attriItems.back()->Init({this, &SendItemRoleDetailView::OnSkillIconClick});
    }
    SetActive("Win/rectSkillDesc", false);
}

void SendItemRoleDetailView::OnShow() { RefreshInfo(); }

void SendItemRoleDetailView::RefreshInfo() {
    const auto* row = Configs::HeroConfig().Find(roleId);
    if (!row) return Log::LogError("传入了未配置的角色ID:{0}", roleId);
    SetText("Win/rectInfos/rectTitle/textName", row->NameKey);
    SetText("Win/rectInfos/descScrollView/Viewport/Content/textDesc", row->HeroDesc);
    SetText("Win/rectInfos/imgQuality/textQuality", LobbyRoleManager::GetQualityName(row->Quailty));
    // Sent from the picker, the link carries the player's own stars; a link shows the sender's.
    if (const md::HeroData* held = showSend ? HeldHero(roleId) : nullptr) starLv = held->level();
    RefreshInfoShowHide();
    RefreshStars(row->Star);
    RefreshStarRows();
    SetActive("Win/btnSend", CanSend());
    SetSprite("Win/rectInfos/imgQuality", UITexture(Format(kQualityPlate, row->Quailty)));
    SetSprite("Win/rimgAvatar", row->HeroIntactIcon);
}

void SendItemRoleDetailView::RefreshInfoShowHide() {
    const auto* row = Configs::HeroConfig().Find(roleId);
    if (!row) return;
    const bool onlyDesc = row->Star == 1 && row->OrginStar == 1 && !LevelRows(roleId);
    SetActive("Win/rectInfos/rectUnlcockAttris", !onlyDesc && curSelectInfoIndex == 0);
    SetActive("Win/rectInfos/descScrollView", onlyDesc || curSelectInfoIndex == 1);
}

void SendItemRoleDetailView::RefreshStars(int shown) {
    for (int i = 0; i < kStarCount; ++i) {
        SetActive(stars[i], i < shown);
        SetColor(stars[i], i < starLv ? kLitStar : kDimStar);
    }
}

void SendItemRoleDetailView::RefreshStarRows() {
    const auto* rows = LevelRows(roleId);
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    for (int i = 0; i < kStarRows; ++i) {
        attriItems[i]->SetActive(i < count);
        if (i < count) attriItems[i]->SetData(roleId, i, starLv);
    }
    const auto* first = count > 0 ? (*rows)[0] : nullptr;
    SetActive("Win/rectInfos/rectUnlcockAttris/rectAttrisEmpty",
              first && first->Stars == 0 && (!first->StarLevelUpAttribute.empty() || first->UnlockSkillID >= 1));
}

void SendItemRoleDetailView::OnSkillIconClick(int skillId) {
    // A skill the table lacks leaves the card with the last skill's text, which must not show as this one's.
    if (skillId <= 0 || !skillDescItem->SetData(skillId)) return;
    SetActive("Win/rectSkillDesc", true);
}

void SendItemRoleDetailView::OnUpdate() {
    if (Get("Win/rectSkillDesc")->ActiveSelf() && Input::WasPointerPressed()) SetActive("Win/rectSkillDesc", false);
}

void SendItemGunDetailView::OnInit(const Args& args) {
    ReadArgsInOrder([&] {
        weaponId = args.Get<int>(0);
        showSend = args.GetOr<bool>(1, true);
        lv = args.GetInt(2);
        quality = args.GetInt(3);
    });
}

void SendItemGunDetailView::OnLoadComplete() {
    BindClick("btnMask", &SendItemGunDetailView::CloseSelf);
    BindClick("Win/btnClose", &SendItemGunDetailView::CloseSelf);
    // The send button, shown in send mode, posts the gun as the chip and hero windows post theirs: shown and doing
    // nothing, it would swallow the player's tap without a word.
    BindClick("Win/hor/btnSend", &SendItemGunDetailView::OnSendClick);
}

// A held copy of the gun is what a send shares; without one there is nothing to post. The panel is shown still, with no
// effect to hide first (particleHelper).
void SendItemGunDetailView::OnShow() {
    // Both modes draw the gun from its row, so a gun the table does not know stops here, in view mode as well.
    if (!Configs::NewWeapon().Find(weaponId)) return Log::LogError("武器{0}没有配置", weaponId);
    const Ref<RectTransform> win = Get<RectTransform>("Win");
    if (showSend) {
        quality = Guns().GetWeaponStartQuality(weaponId);
        Item->SetWeaponId(weaponId);
    } else {
        Item->SetWeaponId(weaponId, lv, quality);
    }
    win->SetSize(Axis::Y, showSend ? kSendHeight : kViewHeight);
    SetActive("Win/hor/btnSend", CanSend() && BestHeldGun(weaponId) != nullptr);
}

void SendItemGunDetailView::OnSendClick() {
    const GunItemPtr gun = BestHeldGun(weaponId);
    if (!gun) return;
    Send(PropType::NewGun, {std::to_string(ToGunItemId(gun->GunId(), gun->CurQualityLevel())), gun->GunUniqueId(),
                            std::to_string(gun->CurQualityLevel())});
}

}  // namespace wk

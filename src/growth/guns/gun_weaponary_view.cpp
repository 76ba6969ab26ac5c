#include "growth/guns/gun_weaponary_view.h"

#include "config/tables/new_weapon_collection.h"
#include "config/tables/skill_level.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/text/language_manager.h"
#include "engine/base/math.h"
#include "growth/guns/gun_sort_choices.h"
#include "growth/guns/lobby_gun_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/controls/text_link_helper.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kIllustrationInfoTitle = 1805;
constexpr int kIllustrationInfoText = 1806;
constexpr int kCollectionInfoTitle = 1803;
constexpr int kCollectionInfoText = 1804;
constexpr Color kOwnedName{1, 1, 1, 1};
constexpr Color kNeverOwnedName{0.5f, 0.5f, 0.5f, 1};
constexpr const char* kSkillLink = "BattleSkillID";

LobbyGunManager& Guns() { return LobbyGunManager::Instance(); }

void ShowInfo(int title, int text) {
    const LanguageManager& texts = LanguageManager::Instance();
    ViewHelper::ShowCommonDescPopView(texts.GetLanguageById(title), texts.GetLanguageById(text));
}

/// A card's tap, dimmed or not: the gun's details, without the equip controls.
void OnClickGunItem(const GunItemPtr& gun) {
    if (!gun) return;
    UIManager::OpenWindow(WindowModel::NewGunDetailView,
                          {NewGunDetailShowInfoParam{.IsShowEquipInfo = false, .gunItemData = gun}});
}

}  // namespace

// The row has no Init: the list binds it to its cell and to the panel's resource component when it clones the cell,
// and its elements are reached by path.
void SingleGunIllustrationItem::SetItemData(const GunIllustrationItemData& data) {
    RefreshGunNameTitleBg(data);
    RefreshRankTitle(data);
    RefreshGunItem(data);
}

void SingleGunIllustrationItem::RefreshGunNameTitleBg(const GunIllustrationItemData& data) {
    SetSprite("gunNameTitleBg", data.GetGunNameBgUrl());
}

void SingleGunIllustrationItem::RefreshRankTitle(const GunIllustrationItemData& data) {
    SetText("gunNameTitleBg/rankTitle", data.GetRankTitleStr());
}

// The row grows with its cards in the layout pass that runs before the frame is drawn, so it needs no rebuild here.
void SingleGunIllustrationItem::RefreshGunItem(const GunIllustrationItemData& data) {
    itemViewList_.Show(data.GetGunList(), [](SingleGunItem& card, const GunItemPtr& gun) {
        card.SetClickCallBack(Delegate<const GunItemPtr&>(OnClickGunItem));
        card.SetItemData(gun);
        card.SetIsShowName(true);
        card.SetMaskBgVisible(!gun->IsActiveFlag());
        card.SetGunNameTextColor(gun->IsActiveFlag() ? kOwnedName : kNeverOwnedName);
    });
}

void GunIllustrationPanel::OnLoadComplete() {
    // The elements are reached by path, so there is no initViewVar step.
    BindClick("Sort/btnInfo", &GunIllustrationPanel::OnClickInfoBtn);
    BindGunSortDropDown(*this, "Sort/btnSelectType", "Sort/rectTypeBtns",
                        [this](GunRankType rankType) { OnClickSiftTypeBtn(rankType); });
}

// The manager's model is read at each redraw rather than held as a gunData member: the manager outlives the panel.
void GunIllustrationPanel::RefreshPanel() {
    if (IsDestroy()) return;
    rankItemList = Guns().GunData().GetAllIllustrationGunList(curRankType);
    RefreshGunIllustrationList();
    RefreshSelectTypeBtn();
}

void GunIllustrationPanel::RefreshSelectTypeBtn() {
    SetText("Sort/btnSelectType/textSelectType", GunSortLabel(curRankType));
}

void GunIllustrationPanel::OnClickInfoBtn() { ShowInfo(kIllustrationInfoTitle, kIllustrationInfoText); }

void GunIllustrationPanel::RefreshGunIllustrationList() {
    gunItemList_.Show(rankItemList, &OnGetIllustrationItemByIndex);
}

// The cell list hands the row's cell and its group rather than the list and an index: it takes, reuses and skips the
// cells itself, so no position without a group reaches this.
void GunIllustrationPanel::OnGetIllustrationItemByIndex(SingleGunIllustrationItem& row,
                                                        const GunIllustrationItemData& group) {
    row.SetItemData(group);
}

void GunIllustrationPanel::OnClickSiftTypeBtn(GunRankType rankType) {
    curRankType = rankType;
    ShowRectTypes(*this, "Sort/rectTypeBtns", false);
    RefreshPanel();
}

void GunCollectionSkillDescItem::Init(LinkCallback linkCallback) {
    onClickLinks = std::move(linkCallback);
    Get<TextLinkHelper>("textDesc")->callback = onClickLinks;
}

void GunCollectionSkillDescItem::SetData(const Configs::NewWeaponCollectionItem* row) {
    const int threshold = Truncate(row->CollectScore);
    const auto* level = Configs::SkillLevel().Find(row->ShotLevelId);
    SetActive("rectNotUnlock/imgMask", Guns().GetCurCollectionVal() < threshold);
    SetText("rectNotUnlock/Image/textUnlockLv", threshold);
    // Listed milestones have a described level; one whose row has gone shows no text rather than failing the list.
    SetText("textDesc", level ? level->LevelDesc : "");
}

// The elements are reached by path, so there is no initViewVar step.
void GunCollectionPanel::OnLoadComplete() {
    skillPreviewItem->SetShow(false);
    BindClick("Top/btnInfo", &GunCollectionPanel::OnClickInfoBtn);
}

void GunCollectionPanel::RefreshPanel() {
    if (IsDestroy()) return;
    RefreshNowCollectionText(Guns().GetCurCollectionVal());
    RefreshOthers();
}

// The rows' box takes its new height in the layout pass before the frame is drawn, so it needs no rebuild here.
void GunCollectionPanel::RefreshOthers() {
    descItems_.Show(Guns().collectSkillList, [this](GunCollectionSkillDescItem& row, const auto* level) {
        if (!row.IsInited()) row.Init(Own<const std::vector<std::string>&>(&GunCollectionPanel::OnClickLinks));
        row.SetData(level);
    });
}

void GunCollectionPanel::OnClickInfoBtn() { ShowInfo(kCollectionInfoTitle, kCollectionInfoText); }

void GunCollectionPanel::RefreshNowCollectionText(int collectVal) { SetText("Top/textCollect", collectVal); }

void GunCollectionPanel::OnClickLinks(const std::vector<std::string>& parts) {
    if (parts.size() < 2 || parts[0] != kSkillLink) return;
    const std::optional<int> skillId = ParseInt(parts[1]);
    if (!skillId) return Log::LogError("技能链接的编号不是数字: {0}", parts[1]);
    skillPreviewItem->SetData(*skillId);
    skillPreviewItem->SetShow(true);
}

void GunWeaponaryView::OnInit(const Args& args) {
    if (const auto* page = args.Find<PanelModel>(0)) curPanelModel = *page;
}

// No initViewVar step: the tabs are members, the rest is reached by path.
void GunWeaponaryView::OnLoadComplete() {
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    BindClick("Bot/btnReturn", &GunWeaponaryView::CloseSelf);
    BindClick("btnMask", &GunWeaponaryView::CloseSelf);
    BindClick(btnIllustration, &GunWeaponaryView::OnClickIllustrationTab);
    BindClick(btnCollection, &GunWeaponaryView::OnClickCollectionTab);
    Listen(kOnShopPanelOpen, &GunWeaponaryView::CloseSelf);
}

void GunWeaponaryView::OnShow() { FetchAndRefresh(); }

Task<> GunWeaponaryView::FetchAndRefresh() {
    co_await Guns().ReqGetUserNewWeaponData();
    RefreshPanel();
}

void GunWeaponaryView::RefreshPanel() {
    if (IsDestroy()) return;
    RefreshSubPanel();
    RefreshBtnSelectBg(curPanelModel == PanelModel::GunIllustrationPanel ? btnIllustration : btnCollection);
    RefreshTotalCollectionValText();
    RefreshTotalCollectionAttackValText();
}

void GunWeaponaryView::RefreshSubPanel() {
    HideAllPanels();
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    WaitFor(OpenPanel(curPanelModel, {}, Get("sunPanelContent")));
}

void GunWeaponaryView::RefreshBtnSelectBg(const Binding& tab) {
    for (const Binding* button : buttonList) {
        if (const Ref<Node> selectBg = Get(*button)->Find("selectBg")) selectBg->SetActive(button == &tab);
    }
}

void GunWeaponaryView::RefreshTotalCollectionValText() {
    SetText("Totals/totalCollectionValText",
            Format("总收藏值：<color=green>{0}</color>", Guns().GetCurCollectionVal()));
}

void GunWeaponaryView::RefreshTotalCollectionAttackValText() {
    SetText("Totals/totalCllectionAttackValText",
            Format("总收藏攻击：<color=green>{0}%</color>", Guns().GetTotalWeaponPassiveAttr()));
}

void GunWeaponaryView::OnClickTab(PanelModel page) {
    if (page == curPanelModel) return;
    curPanelModel = page;
    RefreshPanel();
}

}  // namespace wk

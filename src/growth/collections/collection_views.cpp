#include "growth/collections/collection_views.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "engine/ui/rect_transform.h"
#include "growth/collections/collect_sys_mgr.h"
#include "lobby/player/func_type.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kInfoTitle = 1001;
constexpr int kInfoText = 53021;
constexpr int kFilters = 2;
constexpr char kOneClickConfirm[] = "一键升级会自动转换藏品卡，是否继续？";

CollectSysMgr& Mgr() { return CollectSysMgr::Instance(); }

/// The leading integer of a jump parameter, or nothing for one that is not a number.
std::optional<int> ParseIndex(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Shows a button only while the window it opens has a class.
void ShowWhileBuilt(UIBase& view, const char* button, WindowModel window) {
    view.SetActive(button, UIManager::IsRegistered(window));
}

}  // namespace

bool CollectionTabs::Select(int index) {
    if (index == curIndex) return false;
    const auto tab = std::ranges::find(tabs_, index, &Tab::index);
    // An index with no tab (a jump's stray number) leaves the tab shown.
    if (tab == tabs_.end()) return false;
    curIndex = index;
    OpenSubPanel(tab->panel);
    RefreshBtnSelectBg(tab->button);
    return true;
}

void CollectionTabs::RefreshBtnSelectBg(const char* selected) const {
    for (const Tab& each : tabs_) {
        if (const Ref<Node> mark = host_.Get(each.button)->Find("selectBg"))
            mark->SetActive(std::string_view(each.button) == selected);
    }
}

void CollectionTabs::HideUnbuilt() const {
    for (const Tab& tab : tabs_) host_.SetActive(tab.button, UIManager::IsRegistered(tab.panel));
}

void CollectionTabs::OpenSubPanel(PanelModel curPanelModel) {
    if (curPanelModel == lastUIPanelModel) return;
    if (lastUIPanelModel != PanelModel::None) host_.HidePanel(lastUIPanelModel);
    host_.OpenPanel(curPanelModel, {}, host_.Get(subPanel_));
    lastUIPanelModel = curPanelModel;
}

void CollectionView::OnInit(const Args& args) {
    if (const auto* index = args.Find<int>(0)) {
        JumpIndex = *index;
    } else if (const auto* text = args.Find<std::string>(0)) {
        // A jump row's text that is no number opens the default tab rather than failing the window.
        JumpIndex = ParseIndex(*text).value_or(JumpIndex);
    }
}

void CollectionView::OnLoadComplete() {
    BindClick("content/btnReturn", &CollectionView::CloseSelf);
    BindClick("content/bottom/btnCollectSuit", &CollectionView::OnBtnCollectSuit);
    BindClick("content/bottom/btnTreasure", &CollectionView::OnBtnTreasure);
    tabs_.HideUnbuilt();
    // `AddEvent`; the window's end is its `RemoveEvent`, which drops both listeners.
    Listen(kCommonSourceJump, &CollectionView::UpdateView);
    Listen(kOnShopPanelOpen, &CollectionView::CloseSelf);
    // The tab markers are unbound with the window (`ClearRedDot`, `unBindObj`).
    BindRedDot("content/bottom/btnCollectSuit/RedDotItem", RedDotID::Collection_Page);
    BindRedDot("content/bottom/btnTreasure/RedDotItem", RedDotID::Collection_Treasure);
}

void CollectionView::OnShow() {
    CombatEffectDetailManager::Instance().GetFightValueData();
    UpdateView({});
    WaitFor(ShowTitleBar());
}

Task<> CollectionView::ShowTitleBar() {
    co_await OpenPanel(PanelModel::MainTitlePanel);
    // Only a loaded title bar hears the page it is to show.
    if (!IsDestroy()) EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Collection);
}

void CollectionView::OnDestroy() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Armory); }

void CollectionView::UpdateView(const std::vector<std::string>& params) {
    if (!params.empty()) {
        // A jump elsewhere may carry any parameter; one that is not a number changes nothing, not even the shown tab.
        // It is no failure either: every jump fires this event, so an error here would be logged on a healthy path.
        const std::optional<int> index = ParseIndex(params.front());
        if (!index) return;
        JumpIndex = *index;
    }
    const int shown = tabs_.Current();
    if (shown == 2) {
        if (JumpIndex == 1) tabs_.Select(1);
    } else if (shown <= 1) {
        if (JumpIndex == 1 || JumpIndex == -1) tabs_.Select(1);
        if (JumpIndex == 2) tabs_.Select(2);
    }
}

void CollectionMainPanel::OnLoadComplete() {
    BindClick("content/bottom/btnCollectSuit", &CollectionMainPanel::OnBtnCollectSuit);
    BindClick("content/bottom/btnSuit", &CollectionMainPanel::OnBtnSuit);
    BindClick("content/bottom/btnTujian", &CollectionMainPanel::OnBtnTujian);
    tabs_.HideUnbuilt();
    ShowWhileBuilt(*this, "content/top/btnAttrs", WindowModel::CollectConditionDesTipView);
    ShowWhileBuilt(*this, "content/top/btns/btnShop", WindowModel::CollectionShopView);
    ShowWhileBuilt(*this, "content/top/btns/btnSpecialOffer", WindowModel::CollectionSpecialOfferView);
    BindClick("content/top/btnAttrs", &CollectionMainPanel::OnBtnAttrs);
    BindClick("content/top/btns/btnShop", &CollectionMainPanel::OnBtnShop);
    BindClick("content/top/btns/btnSpecialOffer", &CollectionMainPanel::OnBtnSpecialOffer);
    BindClick("content/top/infoBtn", &CollectionMainPanel::OnBtnInfo);
    BindClick("content/bottom/btnOneClickLvUp", &CollectionMainPanel::OnBtnOneClickLvUp);
    BindClick("content/bottom/btnOneClickStarUp", &CollectionMainPanel::OnBtnOneClickStarUp);
    SetActive("content/bottom/btnOneClickLvUp", false);
    SetActive("content/bottom/btnOneClickStarUp", false);
    BindRedDot("content/bottom/btnCollectSuit/RedDotItem", RedDotID::Collection_MyPage);
    BindRedDot("content/top/btns/btnSpecialOffer/specialOfferRedItem", RedDotID::Collection_SpecialOffer);
    BindRedDot("content/bottom/btnOneClickLvUp/RedDotItem", RedDotID::OneClickLvUp_MyPage);
    BindRedDot("content/bottom/btnOneClickStarUp/RedDotItem", RedDotID::OneClickStarUp_MyPage);
}

void CollectionMainPanel::OnShow() {
    // Only the first show picks a tab; later ones come back to the tab chosen before.
    if (tabs_.Current() < 0) SelectTab(1);
    CollectAllData = Mgr().GetIllsSortAllDataList();
    UpdateView();
}

void CollectionMainPanel::SelectTab(int index) {
    if (tabs_.Select(index)) RefreshBtnSelectBg();
}

void CollectionMainPanel::UpdateTitle() {
    SetText("content/top/titleText",
            Format("藏宝阁:{0}/{1}", Mgr().GetMyCollectUnlockAllDataList(false).size(), CollectAllData.size()));
}

void CollectionMainPanel::RefreshBtnSelectBg() {
    SetActive("content/bottom/btnOneClickLvUp", tabs_.Current() == 1);
    SetActive("content/bottom/btnOneClickStarUp", tabs_.Current() == 1);
}

void CollectionMainPanel::OnBtnAttrs() { UIManager::OpenWindow(WindowModel::CollectConditionDesTipView); }

void CollectionMainPanel::OnBtnInfo() {
    const LanguageManager& texts = LanguageManager::Instance();
    ViewHelper::ShowCommonDescPopView(texts.GetText(kInfoTitle), texts.GetText(kInfoText));
}

void CollectionMainPanel::OnBtnShop() { UIManager::OpenWindow(WindowModel::CollectionShopView); }

void CollectionMainPanel::OnBtnSpecialOffer() { UIManager::OpenWindow(WindowModel::CollectionSpecialOfferView); }

void CollectionMainPanel::OnBtnOneClickStarUp() { Mgr().UpgradeCollectStarReq(0, true); }

void CollectionMainPanel::OnBtnOneClickLvUp() const {
    const auto levelAll = [] { Mgr().UpgradeCollectLevelReq(0, true); };
    if (Mgr().CheckIfAnyCollectibleCanBeLvUp()) {
        ViewHelper::showComfirmView(kOneClickConfirm, levelAll);
    } else {
        levelAll();
    }
}

void CollectionListPanel::OnLoadComplete() {
    collectSuitList_.AddKind<CollectTitleItem>("CollectTitleItem", [this](CollectTitleItem& cell, int index) {
        const bool isTujian = FromPanel() == std::string_view(kFromIllustrationPanel);
        cell.SetItemData(dataList.at(index).title, isTujian, curSelectType);
    });
    collectSuitList_.AddKind<CollectListItem>("CollectListItem", [this](CollectListItem& cell, int index) {
        cell.SetItemData(dataList.at(index).itemDatas, FromPanel());
    });
    BindClick("content/top/btnSelectType", [this] { OnTypeBtnClick(0, "全部"); });
    BindClick("content/top/rectType/btnCloseType", [this] { OnTypeBtnClick(0, "全部"); });
    for (int index = 1; index <= kFilters; ++index) {
        const std::string button = "content/top/rectType/rectTypeBtns/" + std::to_string(index);
        const std::string label = CollectEnum::CollectTypeNameDic(index);
        SetText(button + "/Text", label);
        BindClick(button, [this, index, label] { OnTypeBtnClick(index, label); });
    }
}

void CollectionPanel::OnLoadComplete() {
    CollectionListPanel::OnLoadComplete();
    // The panel's `AddEvent`; they end with it (its `RemoveEvent`), so a hidden panel still redraws.
    Listen(kGetUserCollectDataRsp, &CollectionPanel::RefreshUI);
    Listen(kOnCollectionItemDataChange, &CollectionPanel::CollectionChangeRefresh);
}

void CollectionPanel::OnShow() { Mgr().GetUserCollectDataReq(); }

CollectRows CollectionPanel::Rows(int skillType) const {
    return Mgr().collectSysInfo().GetMyCollectLoopScrollAllDataList(skillType);
}

CollectRows CollectIllustrationPanel::Rows(int skillType) const {
    return Mgr().collectSysInfo().GetIllsLoopScrollAllDataList(skillType);
}

void CollectionListPanel::RefreshCollectionItemList() {
    dataList = Rows(curSelectType);
    // A filter that matches nothing says so instead of leaving the list blank.
    SetActive("content/emptyNode", dataList.empty());
    collectSuitList_.ShowKinds(static_cast<int>(dataList.size()), [this](int index) -> size_t {
        return dataList.at(index).DataType() == CollectDataType::CollectTitle ? 0 : 1;
    });
    // The catalogue starts again at its top; the player's own collection keeps its place as items change.
    if (FromPanel() == std::string_view(kFromIllustrationPanel) && !dataList.empty()) collectSuitList_.ScrollTo(0);
}

void CollectionListPanel::OnTypeBtnClick(int index, const std::string& typeName) {
    if (Get("content/top/rectType/rectTypeBtns")->ActiveSelf()) {
        curSelectTypeIndex = index;
        SetText("content/top/btnSelectType/textSelectType", typeName);
        SetActive("content/top/rectType/rectTypeBtns", false);
        SetActive("content/top/rectType/btnCloseType", false);
        if (index >= 0 && index <= kFilters) curSelectType = CollectEnum::CollectTypeDic(index);
        RefreshCollectionItemList();
    } else if (index == 0) {
        SetActive("content/top/rectType/rectTypeBtns", true);
        SetActive("content/top/rectType/btnCloseType", true);
        SetText("content/top/btnSelectType/textSelectType", typeName);
    }
}

// A bonus kind needs only its lines, so the list's index is not passed.
void CollectConditionItem::SetItemData(const CollectConditionInfo& info) {
    SetText("typeText", info.GetTypeName());
    if (!info.ConditionDescList.empty()) {
        std::vector<std::string> lines;
        std::ranges::copy_if(info.ConditionDescList, std::back_inserter(lines),
                             [](const auto& text) { return !text.empty(); });
        lines_.Show(lines, [](CollectionConditionDescItem& line, const std::string& text) { line.SetData(text); });
    }
    // Laid out now, the lines and then the cell, so that the list places the next cell below this one's new height.
    RectTransform::Of(*Get("content")).RebuildLayout();
    RectTransform::Of(*GetNode()).RebuildLayout();
}

void CollectConditionDesTipView::OnInit(const Args&) {
    conditionList = Mgr().collectSysInfo().GetAllConDitionDesList();
}

void CollectConditionDesTipView::OnLoadComplete() {
    BindClick("content/win/closeBtn", &CollectConditionDesTipView::CloseSelf);
    BindClick("maskBg", &CollectConditionDesTipView::CloseSelf);
}

void CollectConditionDesTipView::OnShow() {
    if (IsDestroy()) return;
    SetActive("content/win/NoAttrTips", conditionList.empty());
    descList_.Show(conditionList);
    // An empty list has nothing to scroll back to.
    if (!conditionList.empty()) descList_.ScrollTo(0);
}

}  // namespace wk

#include "growth/equipment/views/armor_resolve_view.h"

#include <algorithm>

#include "config/tables/armor_item.h"
#include "config/tables/armor_quality.h"
#include "core/format.h"
#include "core/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr float kChosenMarkerAngle = -90;
constexpr const char* kNoFilter = "无";
constexpr const char* kList = "win/list";
constexpr const char* kGrid = "win/list/grid";
/// The list is as tall as its rows, within these: two rows keep room for the empty notice and the drop-downs.
constexpr int kMinListRows = 2, kMaxListRows = 5;

LobbyArmorManager& Armour() { return LobbyArmorManager::Instance(); }

/// Stronger pieces first: level, then quality, then slot, then lower item ids.
double SortKey(const md::DefenceData& piece) {
    const auto* row = Configs::ArmorItem().Find(piece.itemid());
    if (!row) return 0;
    const int p = LobbyChipManager::Instance().ChipTypeToSlotPosIndex(row->EquipBaseID);
    return row->Level * 1'000'000.0 + row->Quality * 10'000.0 + (100 - p) * 100.0 + 90 - piece.itemid() / 10'000'000.0;
}

/// Whether the filters pick a piece: a level filter L takes levels up to L, a quality filter Q qualities up to Q.
bool Picked(const md::DefenceData& piece, int level, int quality) {
    if (level == 0 && quality == 0) return false;
    const bool levelFits = level == 0 || LobbyArmorManager::GetLv(piece.itemid()) <= level;
    return levelFits && (quality == 0 || piece.quality() <= quality);
}

ArmorPieces PointersTo(const std::vector<md::DefenceData>& pieces) {
    ArmorPieces pointers;
    for (const md::DefenceData& piece : pieces) pointers.push_back(&piece);
    return pointers;
}

/// The height of `rows` rows of the grid's cells, with the grid's padding and its margin inside the list.
float ListHeight(const RecyclingGrid& grid, int rows) {
    if (grid.cellTemplates.empty()) return 0;
    const auto& rect = RectTransform::Of(*grid.GetNode());
    const float cell = RectTransform::Of(*grid.cellTemplates.front()).Height();
    const float margin = rect.OffsetMin().y - rect.OffsetMax().y;
    return static_cast<float>(rows) * (cell + grid.gap.y) - grid.gap.y + grid.padding.top + grid.padding.bottom +
           margin;
}

void ShowRewards(CellList<>& list, const std::vector<std::pair<int, int>>& rewards) {
    list.Show(rewards, [](ListItem& cell, const std::pair<int, int>& reward) {
        cell.GetWidget<PropItem>("")->SetData(reward.first, reward.second);
    });
}

}  // namespace

const ArmorResolveView::FilterParts ArmorResolveView::kLevelFilter{"win/filters/btnLev", "win/levList",
                                                                   "win/levBackdrop"};
const ArmorResolveView::FilterParts ArmorResolveView::kQualityFilter{"win/filters/btnQuality", "win/qualityList",
                                                                     "win/qualityBackdrop"};

void ArmorResolveView::SelectItem::SetData(int value, std::string text, Callback onClick) {
    SetText("Text", text);
    BindClick("", [value, text, onClick] { onClick(value, text); });
}

void ArmorResolveView::OnLoadComplete() {
    BindClick("win/btns/btnReturn", &ArmorResolveView::CloseSelf);
    BindClick("win/btns/btnResolve", &ArmorResolveView::OnBtnResolve);
    BindClick(kLevelFilter.button, [this] { OnSelectLevBtnClick(0, kNoFilter); });
    BindClick(kQualityFilter.button, [this] { OnSelectQualityBtnClick(0, kNoFilter); });
    BindClick(kLevelFilter.backdrop, &ArmorResolveView::OnBtnCloseSelectLev);
    BindClick(kQualityFilter.backdrop, &ArmorResolveView::OnBtnCloseSelectQuality);
    ShowDropDown(kLevelFilter, false);
    ShowDropDown(kQualityFilter, false);
    const std::vector<int> levels = LobbyArmorManager::GetLevConfigList();
    levList_.Show(levels, [this](SelectItem& cell, int level) {
        cell.SetData(level, Format(cell.Index() == 0 ? "{0} 级" : "{0} 级及以下", level),
                     [this](int value, const std::string& text) { OnSelectLevBtnClick(value, text); });
    });
    const auto qualities = LobbyArmorManager::GetQualityConfigList();
    qualityList_.Show(qualities, [this](SelectQualityItem& cell, const Configs::ArmorQualityItem* row) {
        const int index = cell.Index();
        cell.SetData(index + 1, index == 0 ? row->QualityName : row->QualityName + " 及以下",
                     [this](int value, const std::string& text) { OnSelectQualityBtnClick(value, text); });
    });
}

// Heard from each showing to its hiding (no `listend` flag), so that a window shown again still follows the answers.
// The lists are rebuilt at every refresh, so hiding keeps them rather than dropping them.
void ArmorResolveView::OnShow() {
    Listen(kOnGetUserDefenceDataRsp, &ArmorResolveView::RefreshAll);
    Listen(kOnDecomposeDefenceItemRsp, &ArmorResolveView::RefreshAll);
    Armour().GetUserDefenceDataReq();
}

void ArmorResolveView::OnRefresh() { RefreshAll(); }

void ArmorResolveView::RefreshAll() {
    try {
        RefreshListView();
    } catch (const std::exception& error) {
        Log::LogError("ArmorResolveView: {0}", error.what());
    }
}

void ArmorResolveView::RefreshPageListData() {
    // Each rebuild replaces a hand-made choice by what the filters pick.
    dataList.clear();
    selectList.clear();
    if (!Armour().data) return;
    for (const md::DefenceData* piece : Armour().GetCanDecomposeList()) {
        dataList.push_back(*piece);
        if (Picked(*piece, curSelectLevIndex, curSelectQualityIndex)) selectList.push_back(*piece);
    }
    std::ranges::stable_sort(dataList, std::greater(), SortKey);
}

void ArmorResolveView::RefreshListView() {
    RefreshPageListData();
    SetActive("win/list/empty", dataList.empty());
    columns_.Fit();
    FitListHeight();
    grid_.Show(static_cast<int>(dataList.size()),
               [this](EquipArmorItem& cell, int index) { OnGetItemByRowColumn(cell, index); });
    RefreshReward();
}

void ArmorResolveView::FitListHeight() {
    const auto grid = Get<RecyclingGrid>(kGrid);
    const int columns = std::max(grid->columns, 1), count = static_cast<int>(dataList.size());
    const int rows = std::clamp((count + columns - 1) / columns, kMinListRows, kMaxListRows);
    Get<RectTransform>(kList)->SetHeight(ListHeight(*grid, rows));
}

// The grid hands the cell and its index rather than itself with a row and a column. The cell's tap reports its
// piece's id rather than the cell, which the grid may hand to another piece meanwhile; so the tap is bound at each
// fill.
void ArmorResolveView::OnGetItemByRowColumn(EquipArmorItem& cell, int index) {
    const md::DefenceData& piece = dataList[index];
    cell.SetData(piece);
    cell.SetSelectStatus(IsSelected(piece.uniqueid()));
    cell.SetOnClick([this, id = piece.uniqueid()] { OnItemClick(id); });
}

void ArmorResolveView::RefreshReward() {
    decomposeReurnList = selectList.empty() ? std::vector<std::pair<int, int>>{}
                                            : LobbyArmorManager::GetDecomposeReurnList(PointersTo(selectList));
    ShowRewards(rewards_, decomposeReurnList);
}

bool ArmorResolveView::IsSelected(const std::string& uniqueId) const {
    return std::ranges::find(selectList, uniqueId, &md::DefenceData::uniqueid) != selectList.end();
}

void ArmorResolveView::OnItemClick(const std::string& uniqueId) {
    if (Armour().IsEquiped(uniqueId)) return;
    const md::DefenceData* stored = Armour().GetData(uniqueId);
    // A piece that a decomposition answered meanwhile has left the store, and can no longer be chosen.
    if (!stored) return;
    const auto chosen = std::ranges::find(selectList, uniqueId, &md::DefenceData::uniqueid);
    if (chosen != selectList.end()) {
        selectList.erase(chosen);
    } else {
        selectList.push_back(*stored);
    }
    for (const Ref<EquipArmorItem>& cell : grid_.Cells()) cell->SetSelectStatus(IsSelected(cell->UniqId()));
    RefreshReward();
}

void ArmorResolveView::OnSelectLevBtnClick(int value, const std::string& text) {
    ChooseFilter(kLevelFilter, curSelectLevIndex, value, text);
}

void ArmorResolveView::OnSelectQualityBtnClick(int value, const std::string& text) {
    ChooseFilter(kQualityFilter, curSelectQualityIndex, value, text);
}

void ArmorResolveView::OnBtnCloseSelectLev() { CloseFilter(kLevelFilter, curSelectLevIndex); }

void ArmorResolveView::OnBtnCloseSelectQuality() { CloseFilter(kQualityFilter, curSelectQualityIndex); }

/// A choice closes the open drop-down and sets the filter; the button opens it and keeps the filter until a choice.
void ArmorResolveView::ChooseFilter(const FilterParts& parts, int& filter, int value, const std::string& text) {
    const Ref<Node> marker = Get(parts.button + "/marker");
    if (Get(parts.list)->ActiveSelf()) {
        filter = value;
        marker->SetLocalEulerAngles({0, 0, value != 0 ? kChosenMarkerAngle : 0});
        SetText(parts.button + "/Text", text);
        ShowDropDown(parts, false);
    } else if (value == 0) {
        ShowDropDown(parts, true);
        SetText(parts.button + "/Text", kNoFilter);
        marker->SetLocalEulerAngles({0, 0, 0});
    }
    RefreshListView();
}

/// The backdrop closes the drop-down and clears its filter.
void ArmorResolveView::CloseFilter(const FilterParts& parts, int& filter) {
    if (!Get(parts.list)->ActiveSelf()) return;
    ShowDropDown(parts, false);
    filter = 0;
    RefreshListView();
}

void ArmorResolveView::ShowDropDown(const FilterParts& parts, bool open) {
    SetActive(parts.list, open);
    SetActive(parts.backdrop, open);
}

void ArmorResolveView::OnBtnResolve() {
    if (selectList.empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"请选择要分解的物品"});
        return;
    }
    std::vector<std::string> ids;
    for (const md::DefenceData& piece : selectList) ids.push_back(piece.uniqueid());
    Armour().DecomposeDefenceItemReq(ids);
}

void ArmorSingleResolveView::OnInit(const Args& args) {
    defenceData = args.Get<md::DefenceData>(0);
    datalist = {defenceData};
}

void ArmorSingleResolveView::OnLoadComplete() {
    BindClick("mask", &ArmorSingleResolveView::CloseSelf);
    BindClick("win/btnClose", &ArmorSingleResolveView::CloseSelf);
    BindClick("win/btns/btnResolve", &ArmorSingleResolveView::OnBtnResolve);
}

// At each refresh rather than once at load: the window opened again is given another piece.
void ArmorSingleResolveView::OnRefresh() {
    decomposeReurnList = LobbyArmorManager::GetDecomposeReurnList(PointersTo(datalist));
    ShowRewards(rewards_, decomposeReurnList);
    // The piece stands above what it gives back, so that the player sees which one goes.
    const Ref<EquipArmorItem> piece = GetWidget<EquipArmorItem>("win/piece");
    piece->SetShowStatus(false);
    piece->SetData(defenceData);
}

void ArmorSingleResolveView::OnBtnResolve() {
    // Opened without its piece the window has nothing to break down.
    if (datalist.empty()) return;
    Armour().DecomposeDefenceItemReq({defenceData.uniqueid()});
    CloseSelf();
}

}  // namespace wk

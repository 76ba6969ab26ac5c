/*
 * Lists every level of one trial and lets the player start, sweep or preview the rewards of each.
 * The trial's type is settled in OnInit and from then on picks the config table, the manager, the
 * background and the help text. OnLoadComplete builds one cell per table row, and OnRefresh then
 * redraws those cells from the config row and the manager's progress each time trial data arrives.
 * A press inside a cell comes back to the window with the cell's level number, and the window
 * checks the cost before it starts or sweeps.
 */
#include "modes/trials/gold_rush_main_view.h"

#include "config/tables/collection_dungeon_config.h"
#include "config/tables/gold_dungeon_config.h"
#include "config/tables/hero_dungeon_config.h"
#include "config/tables/weapon_dungeon_config.h"
#include "core/item/item_events.h"
#include "core/text/language_manager.h"
#include "engine/ui/canvas.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kHelpTitle = 1001;
constexpr char kPreview[] = "rectRewardPreview";
constexpr char kPreviewContent[] = "rectRewardPreview/Win/rewardScrollView/Viewport/Content";
constexpr char kCellContent[] = "Win/ScrollView/Viewport/Content";

/// What the list reads of a level of any trial.
struct LevelRow {
    int difficultyText = 0;
    int recommendText = 0;
    // Empty means that there is nothing to check, so ShortageOf reports no shortage and the press
    // goes ahead.
    std::optional<Configs::Array<int>> cost;
};

// A template because each trial's table has its own row type; the fields the list needs are copied
// out under the same names, so later code need not know which table they came from.
template <class Table>
std::optional<LevelRow> RowIn(const Table& table, int level) {
    const auto* row = table.Find(level);
    if (!row) return std::nullopt;
    LevelRow found{row->DifficultyDesc, row->RecommendPowerDesc};
    // A cost is an item and its count; a row that gives less names no cost to check.
    if (row->Consumption.size() >= 2) found.cost = row->Consumption;
    return found;
}

// The gold table serves the gold rush and any type not listed. LevelCount and Manager fall back
// the same way, and the three must agree, or cells would show one trial's levels with another's
// progress.
std::optional<LevelRow> RowOf(md::InstanceType type, int level) {
    switch (type) {
        case md::InstanceTypeHero: return RowIn(Configs::HeroDungeonConfig(), level);
        case md::InstanceTypeWeapon: return RowIn(Configs::WeaponDungeonConfig(), level);
        case md::InstanceTypeCollectSystem: return RowIn(Configs::CollectionDungeonConfig(), level);
        default: return RowIn(Configs::GoldDungeonConfig(), level);
    }
}

// The window numbers its cells from 1 to this count, so a table's levels must run from 1 without
// gaps: with rows 1, 2 and 4, cell 3 would hide itself and level 4 would get no cell.
int LevelCount(md::InstanceType type) {
    switch (type) {
        case md::InstanceTypeHero: return static_cast<int>(Configs::HeroDungeonConfig().Count());
        case md::InstanceTypeWeapon: return static_cast<int>(Configs::WeaponDungeonConfig().Count());
        case md::InstanceTypeCollectSystem: return static_cast<int>(Configs::CollectionDungeonConfig().Count());
        default: return static_cast<int>(Configs::GoldDungeonConfig().Count());
    }
}

// These are names of nodes under rectBgRoot, matched in Setup; the collection trial takes the gold
// background.
const char* BackgroundOf(md::InstanceType type) {
    switch (type) {
        case md::InstanceTypeHero: return "bgHero";
        case md::InstanceTypeWeapon: return "bgWeapon";
        default: return "bgGold";
    }
}

int StarHelpOf(md::InstanceType type) {
    switch (type) {
        case md::InstanceTypeHero: return 53015;
        case md::InstanceTypeWeapon: return 53017;
        default: return 53006;
    }
}

std::string Text(int id) { return LanguageManager::Instance().GetText(id); }

/// The player's shortage of the level's cost, or nothing.
std::string ShortageOf(const std::optional<LevelRow>& row) {
    // An empty string stands both for a cost that the player can pay and for a level with no cost
    // to check.
    return row && row->cost ? LobbyPlayerDataManager::Instance().CheckEnoughTip(*row->cost) : std::string();
}

}  // namespace

// A level's cell. Its type (levelType) is the window's, given at each fill.
class GoldRushMainView::LevelItem : public ViewItem {
public:
    // Runs once per cell, before the first Show, which reads the level stored here. The handlers
    // capture the level by value, as they outlive this call.
    void Setup(GoldRushMainView& owner, md::InstanceType type, int level) {
        level_ = level;
        for (const Ref<Node>& background : Get("rectBgRoot")->Children()) {
            background->SetActive(background->Name() == BackgroundOf(type));
        }
        const Ref<GoldRushMainView> view = &owner;
        BindClick("btnStart", [view, level] { view->OnStart(level); });
        BindClick("btnSweep", [view, level] { view->OnSweep(level); });
        BindClick("btnReward", [view, level] { view->RefreshRewardPreview(level); });
        const int help = StarHelpOf(type);
        // Both rows get the same help, because Show moves the tap between an earned star and its
        // slot.
        for (const char* row : {"hor", "hor_1"}) {
            for (const Ref<Node>& star : Get(row)->Children()) {
                BindClick(star, [help] { ViewHelper::ShowCommonDescPopView(Text(kHelpTitle), Text(help)); });
            }
        }
    }

    void Show(md::InstanceType type, const TrailPlayMgrCore& trial) {
        const auto row = RowOf(type, level_);
        // Set before the early return, so that a level without a config row is hidden rather than
        // left with the template's texts.
        SetActive(row.has_value());
        if (!row) return;
        SetText("textTitle", Text(row->difficultyText));
        SetText("textRecommonFightVal", Text(row->recommendText));
        const md::CoinLevelData* passed = trial.GetLevelPassData(level_);
        // No pass data counts as zero stars, which leaves the start button on.
        const int stars = passed ? passed->battlestar() : 0;
        // If the next level to challenge is 5, levels 1 to 5 are open and 6 onwards are covered.
        const bool isLocked = trial.GetNowCanChallengeLevel() < level_;
        SetActive("rectMask", isLocked);
        // Under the cover the level's own buttons show dimmed, and a tap there meets the cover.
        for (const Ref<Node>& covered : {Get("hor"), Get("hor_1"), Get("btnStart")->Parent()}) {
            // Written both ways at every fill, so a level that unlocks while the window is open
            // gets its taps back.
            covered->Get<CanvasGroup>()->blocksRaycasts = !isLocked;
        }
        const auto starNodes = Get("hor")->Children();
        const auto slotNodes = Get("hor_1")->Children();
        for (size_t k = 0; k < starNodes.size(); ++k) {
            // With 2 stars, indexes 0 and 1 are earned, and index 2 leaves the tap to its slot.
            const bool earned = static_cast<int>(k) < stars;
            starNodes[k]->SetActive(earned);
            // An earned star takes the tap in place of the slot beneath it.
            if (k < slotNodes.size()) slotNodes[k]->Get<Graphic>()->raycastTarget = !earned;
        }
        // Start and sweep exclude each other: a level passed with fewer than three stars can still
        // be played again for the rest.
        const bool isPerfect = stars == md::BATTLE_RESULT_THREE_STAR;
        SetActive("btnStart", !isPerfect);
        SetActive("btnSweep", isPerfect);
    }

private:
    int level_ = 0;
};

class GoldRushMainView::PreviewPropItem : public PropItem {
public:
    // Needs the rectGot copy that RefreshRewardPreview puts under Root. Turning the cell on comes
    // last, since the caller hides every cell before filling.
    void Fill(const PropData& reward, const char* tag, bool got) {
        SetItemData(reward);
        SetTagShow(true, tag);
        SetActive("Root/rectGot", got);
        SetActive(true);
    }
};

// No destroy step of its own: the cells are nodes of the window, and its listeners end with it.
void GoldRushMainView::OnInit(const Args& args) {
    // Without a type in the arguments, the gold rush default stays.
    if (const auto type = TrialTypeOf(args)) gameType = *type;
}

void GoldRushMainView::OnLoadComplete() {
    BindClick("btnMask", &GoldRushMainView::CloseSelf);
    BindClick("Win/btnClose", &GoldRushMainView::CloseSelf);
    BindClick("Win/addItemBtn", [] { UIManager::OpenWindow(WindowModel::GoldRushShopView); });
    SetActive(kPreview, false);
    SetActive("rectRewardPreview/Win/rectGot", false);
    BindClick("rectRewardPreview/btnRewardMask", [this] { SetActive(kPreview, false); });
    // The two templates stay hidden and serve only to be copied; each copy is turned on by its own
    // fill.
    SetActive(std::string(kPreviewContent) + "/PropItem", false);
    SetActive(std::string(kCellContent) + "/Item", false);
    // Depends on gameType being final, as the cells are not rebuilt later. Index 0 becomes level
    // 1.
    for (int i = 0; i < LevelCount(gameType); ++i) {
        const auto cell = GetWidget<LevelItem>(Instantiate(std::string(kCellContent) + "/Item", Get(kCellContent)));
        cell->Setup(*this, gameType, i + 1);
        levelItems.push_back(cell);
    }
    // The type sent is ignored: a redraw reads this window's own manager, so another trial's
    // update merely draws the same state again.
    Listen(kOnGoldRushDataUpdate, [this](md::InstanceType) { OnRefresh(); });
    Listen(kOnItemCountChange, [this](int itemId, int) {
        if (itemId == TicketItem()) RefreshCoin();
    });
    Listen(kOnShopPanelOpen, &GoldRushMainView::CloseSelf);
}

void GoldRushMainView::OnRefresh() {
    for (const Ref<LevelItem>& cell : levelItems) cell->Show(gameType, Manager());
    RefreshCoin();
}

void GoldRushMainView::RefreshCoin() {
    const int owned = LobbyPlayerDataManager::Instance().GetItemOwnNums(TicketItem());
    const auto coin = GetWidget<PropItem>("Win/coinPropItem");
    // Must come before SetNumText, as it writes the count too and would blank a zero again.
    coin->SetData(TicketItem(), owned);
    // The counter reads "0" when none are left, where an item cell leaves a zero count blank.
    coin->SetNumText(std::to_string(owned));
}

TrailPlayMgrCore& GoldRushMainView::Manager() const {
    switch (gameType) {
        case md::InstanceTypeHero: return LobbyHeroTrialManager::Instance();
        case md::InstanceTypeWeapon: return LobbyWeaponTrialManager::Instance();
        case md::InstanceTypeCollectSystem: return LobbyCollectionTrialManager::Instance();
        default: return LobbyGoldRushManager::Instance();
    }
}

int GoldRushMainView::TicketItem() const { return Manager().GetNowNeedShowItemId(gameType); }

void GoldRushMainView::OnStart(int level) const {
    const std::string shortage = ShortageOf(RowOf(gameType, level));
    if (!shortage.empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {shortage});
        return;
    }
    LobbyBattleLevelManager::StartTranscriptionsBattle(gameType, level);
}

void GoldRushMainView::OnSweep(int level) const {
    const std::string shortage = ShortageOf(RowOf(gameType, level));
    if (!shortage.empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {shortage});
        return;
    }
    // Only the gold rush, hero and weapon trials sweep from this list; any other type would fall to the gold rush.
    const bool sweeps =
        gameType == md::InstanceTypeCoin || gameType == md::InstanceTypeHero || gameType == md::InstanceTypeWeapon;
    // For a collection trial the press ends here, with nothing sent.
    if (sweeps) Manager().SweepReq(level);
}

void GoldRushMainView::RefreshRewardPreview(int level) {
    if (!RowOf(gameType, level)) return;
    const TrailPlayMgrCore& trial = Manager();
    const bool passed = trial.CheckIsPass(level);
    // The order here is the order of display: first-pass rewards, then those for one, two and
    // three stars.
    const std::pair<md::PreviewRewardType, const char*> kinds[] = {{md::PreviewRewardTypeFirst, "首通"},
                                                                   {md::PreviewRewardTypeCompleteFirst, "一星"},
                                                                   {md::PreviewRewardTypeCompleteSecond, "两星"},
                                                                   {md::PreviewRewardTypeCompleteThird, "三星"}};
    // Holds copies of the rewards, since each fetched list ends with its loop pass; the tags are
    // literals and stay valid.
    std::vector<std::pair<PropData, const char*>> shown;
    for (const auto& [kind, tag] : kinds) {
        if (const auto rewards = trial.GetRewardPriviewList(level, kind)) {
            for (const PropData& reward : *rewards) shown.emplace_back(reward, tag);
        }
    }
    // Cells are reused between previews and never removed: after a preview of 5 rewards, one of 3
    // fills three cells and leaves two hidden, and one of 7 adds two more.
    while (rewardPropItems.size() < shown.size()) {
        const Ref<Node> copy = Instantiate(std::string(kPreviewContent) + "/PropItem", Get(kPreviewContent));
        // The earned mark goes on top of the shared item cell.
        Instantiate("rectRewardPreview/Win/rectGot", copy->Get("Root"));
        rewardPropItems.push_back(GetWidget<PreviewPropItem>(copy));
    }
    for (const Ref<PreviewPropItem>& cell : rewardPropItems) cell->SetActive(false);
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& [reward, tag] = shown[i];
        // The tag is compared as text, because equal literals need not share an address.
        rewardPropItems[i]->Fill(reward, tag, std::string_view(tag) == "首通" && passed);
    }
    SetActive(kPreview, true);
}

}  // namespace wk

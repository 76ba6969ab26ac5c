#include "lobby/battle_tab/level_carousel.h"

#include "config/tables/elite_episode_config.h"
#include "config/tables/episode_ab_text_config.h"
#include "config/tables/episode_config.h"
#include "config/tables/monster.h"
#include "core/format.h"
#include "core/ports.h"
#include "core/util/time_utils.h"
#include "engine/base/scope_exit.h"
#include "lobby/battle_tab/elite_team_strip.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/ab_test_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_navigation.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/map.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Rows = Configs::Array<Configs::Array<int>>;

constexpr int kLevelsPerBlock = 5;
constexpr int kStars = 3;
/// The scale of the cell in the middle (scaleChangeMax), and of the cells one pitch or more from it.
constexpr float kMiddleScale = 1.0f;
constexpr float kSideScale = 0.9f;
/// The snap's speed (autoCenterSpeed), in lengths of the whole list a second.
constexpr float kSnapSpeed = 0.3f;
constexpr Color kNotReached{0.57f, 0.57f, 0.57f};

/// The picture of a level without a boss (bossImgNullPic).
constexpr const char* kBossImgNullPic = "Main/level_no_boss.png";
/// The middle of the list (scrollCenter), and a mark one cell's pitch to its right (scrollCenterR).
constexpr const char* kScrollCenter = "ScrollCenter";
constexpr const char* kScrollCenterR = "ScrollCenterR";
/// The arrows that step one level (btnSwitchL, btnSwitchR).
constexpr const char* kSwitchL = "SwitchL";
constexpr const char* kSwitchR = "SwitchR";

const std::string kNormalFace = "Root/rectNormal/";
const std::string kEliteFace = "Root/rectElite/";

std::string ChestPath(int stars) { return kNormalFace + "btnReward" + ToText(stars); }

/// A chest that the record does not name, or whose stars were not won, is shut.
md::REWARD_STATUS ChestStatus(const md::BattleLevelData* record, int stars) {
    if (!record || stars > record->bestbattleresult()) return md::REWARD_STATUS_DISABLE;
    return MapGet(record->completerewardmap(), stars);
}

bool IsChestReady(int level, int stars) {
    return ChestStatus(LobbyBattleLevelManager::FindLevelData(level), stars) == md::REWARD_STATUS_UNCLAIMED;
}

/// The nearest level before `index` that has a chest to claim, as an index; -1 for none. It is asked again when
/// needed rather than kept (nearstLCanGetRewardLevel).
int CalculateNearstCanGetRewardLevel(int index) {
    for (int level = index; level >= 1; --level) {
        for (int stars = 1; stars <= kStars; ++stars) {
            if (IsChestReady(level, stars)) return level - 1;
        }
    }
    return -1;
}

/// The boss rows of a level; null without its row.
const Rows* GetBossConfig(int level) {
    const Configs::EpisodeConfigItem* row = Configs::EpisodeConfig().Find(level);
    if (!row) return nullptr;
    const bool inTest = ABTestManager::Instance().IsInABTest(EABTestFunc::BattleLevelCFGAllChange);
    const Configs::EpisodeABTextConfigItem* variant = inTest ? Configs::EpisodeABTextConfig().Find(level) : nullptr;
    return variant && !variant->BossConfig.IsNull() ? &variant->BossConfig : &row->BossConfig;
}

std::string MonsterPortrait(const Configs::MonsterItem& monster) {
    return monster.AtlasPath.substr(0, monster.AtlasPath.rfind('/') + 1) + monster.AnimRes[0] + ".png";
}

std::string TimeText(const char* label, int seconds) { return label + TimeUtils::FormatSecondToHHMMSS(seconds); }

std::string NormalRecordText(const md::BattleLevelData& record) {
    const int fastest = record.threestarbestbattleresulttime();
    switch (record.bestbattleresult()) {
        case md::BATTLE_RESULT_FAIL: return TimeText("坚守时间：", record.bestbattletime());
        case md::BATTLE_RESULT_THREE_STAR: return fastest < 1 ? "已碾压" : TimeText("最佳耗时：", fastest);
        default: return Format("堡垒血量：{0:0.00}%", record.blood() * 100);
    }
}

std::string EliteRecordText(const md::BattleLevelData& record) {
    const bool won = record.bestbattleresult() != md::BATTLE_RESULT_FAIL;
    const int seconds = won ? record.threestarbestbattleresulttime() : record.bestbattletime();
    return seconds < 1 ? "" : TimeText(won ? "最佳通关时间：" : "坚守时间：", seconds);
}

}  // namespace

void LevelCell::OnInit() {
    // The elite face's boss opens the level's information as the normal face's does, rather than doing nothing.
    for (const std::string& face : {kNormalFace, kEliteFace}) {
        BindClick(face + "btnJumpLevel", [this] { OpenKeypad(); });
        BindClick(face + "btnJumpLevel/btnInfo", [this] { OnLevelInfoBtnClick(); });
    }
    for (int stars = 1; stars <= kStars; ++stars)
        BindClick(ChestPath(stars), [this, stars] { OnBoxRewardBtnClick(stars); });
}

void LevelCell::Show(int index, LobbyLevelType mode) {
    level_ = index + 1;
    mode_ = mode;
    const bool elite = mode == LobbyLevelType::Elite;
    const std::string& face = elite ? kEliteFace : kNormalFace;
    const md::BattleLevelData* record = LobbyBattleLevelManager::FindLevelData(level_);
    const int passed = ports::PlayerPassLevel();

    // Every binding redraws the cell, so its name only tells which level it shows and never marks it for a redraw
    // (SetNeedRefreshAll).
    GetNode()->SetName(Format("{0}_{1}", index, ToInt(mode)));
    SetActive("Root/rectNormal", !elite);
    SetActive("Root/rectElite", elite);
    ShowLand(face, elite ? level_ <= passed : record || level_ <= passed + 1);
    if (!elite) ShowChests(record);

    std::string text;
    if (record) text = elite ? EliteRecordText(record->hardbattleleveldata()) : NormalRecordText(*record);
    SetActive(face + "textHoldTime", !text.empty());
    SetText(face + "textHoldTime", text);
}

void LevelCell::ShowLand(const std::string& face, bool reached) {
    const std::string land = face + "btnJumpLevel";
    const std::string boss = land + "/btnInfo/bossPainting/bossImg";
    const Configs::EliteEpisodeConfigItem* eliteRow =
        mode_ == LobbyLevelType::Elite ? Configs::EliteEpisodeConfig().Find(level_) : nullptr;
    const Configs::EpisodeConfigItem* row = Configs::EpisodeConfig().Find(level_);
    // An elite level draws its own land and boss, from its own row, so its face is not left bare.
    if (eliteRow) {
        SetSprite(land, UITexture(Format("Main/level_map_{0}.png", eliteRow->MapId)));
    } else if (row) {
        SetSprite(land, UITexture(Format("Main/level_map_{0}.png", row->MapId)));
    }
    // A level without its row has no boss rows, and shows the picture of a level without a boss.
    const Rows* bosses = eliteRow ? &eliteRow->BossConfig : GetBossConfig(level_);
    RefershLevelItemBossPic(boss, bosses ? *bosses : Rows{});
    // The info button draws nothing but the boss, so land and boss are all there is to grey, an elite level's too.
    for (const std::string& picture : {land, boss}) SetColor(picture, reached ? Color() : kNotReached);
    // A lock over the grey, so that a level out of reach does not look like a picture still loading.
    SetActive(land + "/imgLock", !reached);
}

// Of two loads for one picture the later wins, as the resource holder keeps each image's latest, so no ids are kept
// (loadBossPicTaskIds). It takes the level's boss rows rather than an atlas and a sprite: it finds the monster, its
// atlas and its sprite itself, so that both faces and a level without a boss go through the one place.
void LevelCell::RefershLevelItemBossPic(const std::string& image, const Rows& bosses) {
    // A boss without a usable row draws no boss, not the picture that a reused cell had for another level.
    const auto* boss = bosses.empty() ? nullptr : Configs::Monster().Find(bosses.back().ValueOr(1, 0));
    const bool hasPicture = boss && !boss->AnimRes.empty() && !boss->AtlasPath.empty();
    SetSprite(image, hasPicture ? MonsterPortrait(*boss) : UITexture(kBossImgNullPic));

    // [scale, x, y]
    const bool placed = hasPicture && boss->LevelBossShowImgOffset.size() > 2;
    const auto place = placed ? boss->LevelBossShowImgOffset : Configs::Array<float>{1, 0, 0};
    Get(image)->SetLocalScale(place[0]);
    Get<RectTransform>(image)->SetAnchoredPosition({place[1], place[2]});
}

void LevelCell::ShowChests(const md::BattleLevelData* record) {
    const int won = record ? record->bestbattleresult() : 0;
    SetActive(kNormalFace + "imgPreferctPass", won == kStars);
    for (int stars = 1; stars <= kStars; ++stars) {
        const md::REWARD_STATUS status = ChestStatus(record, stars);
        SetActive(ChestPath(stars) + "/Image", status != md::REWARD_STATUS_UNCLAIMED);
        SetActive(ChestPath(stars) + "/rectCanGet", status == md::REWARD_STATUS_UNCLAIMED);
        SetActive(ChestPath(stars) + "/ImageGot", status == md::REWARD_STATUS_RECEIVED);
        SetActive(kNormalFace + "btnJumpLevel/btnInfo/holeBombImg" + ToText(stars), stars <= won);
    }
}

// The arrow to the nearest claimable chest is worked out at each redraw: a tip changes nothing to count again, and a
// claim redraws the list when its reply has come.
void LevelCell::OnBoxRewardBtnClick(int stars) const {
    if (IsChestReady(level_, stars)) return LobbyBattleLevelManager::TakeBattleLevelCompleteReward(level_, stars);
    const auto* row = Configs::EpisodeConfig().Find(level_);
    if (!row) return;
    const Rows& rewards =
        *std::array{&row->CompleteFirstReward, &row->CompleteSecondReward, &row->CompleteThirdthReward}.at(stars - 1);
    if (rewards.IsNull()) return;
    UIManager::OpenWindow(WindowModel::MainBoxRewardTipView,
                          {Get(ChestPath(stars) + "/imageCircle")->Position(), rewards});
}

void LevelCell::OpenKeypad() const { UIManager::OpenWindow(WindowModel::SelectBattleLevelView, {mode_}); }

void LevelCell::OnLevelInfoBtnClick() const {
    if (Configs::EpisodeConfig().Contains(level_)) OpenFeatureWindow(WindowModel::LevelInfoView, {level_, mode_});
}

int LevelCarousel::LevelCount() {
    return std::min(Configs::EpisodeConfig().Count(),
                    (ports::PlayerPassLevel() / kLevelsPerBlock + 1) * kLevelsPerBlock);
}

void LevelCarousel::OnInit() {
    mLevelListView->LayoutType = ItemLayoutType::Horizontal;
    // The level cell's template (mLevelItemTemplate).
    mLevelListView->ItemTemplate = Get("Scroll View/Viewport/Content/Item");
    mLevelListView->ItemTemplate->SetActive(false);
    mLevelListView->GetRectTransform().RebuildLayout();
    // Room for the first and the last level to stand in the middle.
    const float spare =
        mLevelListView->GetRectTransform().Width() - Get<RectTransform>(mLevelListView->ItemTemplate)->Width();
    mLevelListView->paddingStartAndEnd = Vec2(spare / 2);
    mLevelListView->SetUpdateFunc({this, [this](int index, const Ref<Node>& cell) {
                                       GetWidget<LevelCell>(cell)->Show(index, Selection().Mode());
                                   }});
    mLevelListView->onValueChanged.Add({this, &LevelCarousel::OnScrolled});
    mLevelListView->SetBeginDragFunc({this, [this] { mAutoCenterTweener.Kill(); }});
    mLevelListView->SetEndDragFunc({this, &LevelCarousel::OnEndDrag});

    BindClick(kSwitchL, &LevelCarousel::OnBtnSwitchLClick);
    BindClick(kSwitchR, &LevelCarousel::OnBtnSwitchRClick);
    BindClick("btnCanGetRewardL", &LevelCarousel::OnBtnCanGetRewardLClick);
    SetActive("btnCanGetRewardL", false);
    ListenWhileShown(kLobbySelectLevelJump, &LevelCarousel::OnLobbySelectLevelJump);
}

void LevelCarousel::OnLobbySelectLevelJump(int index) {
    if (index != Selected()) OnSwitchBtnClick(index);
}

// The list's redraw (RefreshListView) without centring; `CenterSelection` centres.
void LevelCarousel::Refresh() {
    if (!following_) {
        mLevelListView->DataCount = LevelCount();
        mLevelListView->UpdateData();
        RefreshListItemsSize();
    }
    RefreshTextLevel();
    RefreshSwitchBtns();
}

void LevelCarousel::CenterSelection() {
    // A list in the player's hand stays where it is, and one that is following its own scroll is already there.
    if (following_ || mLevelListView->IsDragging()) return;
    mAutoCenterTweener.Kill();
    mLevelListView->StopMovement();
    mLevelListView->ScrollToCenter(Selected());
    RefreshListItemsSize();
}

void LevelCarousel::RefreshTextLevel() { SetText("textLevel", Format("第{0}关", SelectedLevel())); }

void LevelCarousel::RefreshSwitchBtns() {
    SetActive(kSwitchL, Selected() > 0);
    SetActive(kSwitchR, Selected() < LevelCount() - 1);
    SetActive("btnCanGetRewardL", !IsElite() && CalculateNearstCanGetRewardLevel(Selected()) >= 0);
}

int LevelCarousel::RefreshListItemsSize() {
    const float middle = Get(kScrollCenter)->Position().x;
    const float scaleChangeDisMax = Get(kScrollCenterR)->Position().x - middle;
    // The distance from the middle on either side, so that cells left of it shrink like those right of it.
    const auto distance = [middle](const Ref<Node>& cell) {
        return std::abs(cell->Get("Root")->Position().x - middle);
    };

    const std::vector<Ref<Node>> cells = mLevelListView->ShownCells();
    if (cells.empty()) return Selected();
    for (const Ref<Node>& cell : cells)
        cell->Get("Root")->SetLocalScale(Lerp(kMiddleScale, kSideScale, distance(cell) / scaleChangeDisMax));
    const Ref<Node> nearest = std::ranges::min(cells, {}, distance);
    nearest->SetAsLastSibling();
    return GetWidget<LevelCell>(nearest)->Index();
}

// Every change, the left end's too: a list scrolled fully to the left must still select its first level.
void LevelCarousel::OnScrolled() {
    const int nearest = RefreshListItemsSize();
    if (nearest == Selected()) return;
    following_ = true;
    const ScopeExit done([this] { following_ = false; });
    // The whole tab is redrawn for the new level, not only its number, arrows and start button: every widget of the
    // tab draws from the selection, so the team strip and the entries follow it as well.
    Selection().SelectLevel(nearest, Selection().Mode());
}

void LevelCarousel::OnEndDrag() {
    // An empty list has no cell to snap to.
    if (mLevelListView->DataCount == 0) return;
    // The snap takes over from the drag's own glide, which would else fight it.
    mLevelListView->StopMovement();
    if (CheckShowLeaveTeamPop(Selection())) {
        return Selection().SelectLevel(ports::Team().battleLevel - 1, LobbyLevelType::Elite);
    }
    const float target = mLevelListView->CalculateIndexToCenterValue(RefreshListItemsSize());
    const float seconds = std::abs(target - mLevelListView->HorizontalNormalizedPosition()) / kSnapSpeed;
    mAutoCenterTweener = Tween::Property(mLevelListView.Get(), &ListView::HorizontalNormalizedPosition,
                                         &ListView::SetHorizontalNormalizedPosition, target, seconds);
}

void LevelCarousel::OnSwitchBtnClick(int index) {
    // No mode is chosen until the level data has come, and before that there is no level to go to.
    if (Selection().Mode() == LobbyLevelType::None || CheckShowLeaveTeamPop(Selection())) return;
    Selection().SelectLevel(index, Selection().Mode());
    FindGuideNode();
}

// An arrow shows only where a level lies beyond it, and the selection is kept within the levels, so neither asks.
void LevelCarousel::OnBtnSwitchLClick() { OnSwitchBtnClick(Selected() - 1); }

void LevelCarousel::OnBtnSwitchRClick() { OnSwitchBtnClick(Selected() + 1); }

// The arrow shows only while such a level exists.
void LevelCarousel::OnBtnCanGetRewardLClick() {
    Selection().SelectLevel(CalculateNearstCanGetRewardLevel(Selected()), Selection().Mode());
}

void LevelCarousel::FindGuideNode() {
    using enum EGuideID;
    GuideManager& guide = GuideManager::Instance();
    for (const Ref<Node>& node : mLevelListView->ShownCells()) {
        const Ref<LevelCell> cell = GetWidget<LevelCell>(node);
        if (cell->Index() != Selected()) continue;
        for (const EGuideID step : {ClickNumJumpBtn, ClickNumJumpBtn_45010}) {
            guide.RegistGuideNode(step, node->Get(kNormalFace + "btnJumpLevel"), Own([cell] { cell->OpenKeypad(); }));
        }
        if (Selected() != 0) continue;
        for (const EGuideID step : {ClickPassLevel1RewardBtn1_40010, ClickPassLevel1RewardBtn1_30040}) {
            guide.RegistGuideNode(step, node->Get(ChestPath(1)), Own([cell] { cell->OnBoxRewardBtnClick(1); }));
        }
    }
    guide.RegistGuideNode(ClickRightArr_45006, Get(kSwitchR), Own(&LevelCarousel::OnBtnSwitchRClick));
    guide.TryStartGuide(true);
}

}  // namespace wk

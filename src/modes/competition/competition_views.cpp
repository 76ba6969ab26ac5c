#include "modes/competition/competition_views.h"

#include "battle/battle_round.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "config/tables/damage_type.h"
#include "config/tables/damage_type_short_season.h"
#include "config/tables/elite_episode_config.h"
#include "config/tables/monster.h"
#include "config/tables/short_season.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/res/res_helper.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "core/util/time_utils.h"
#include "engine/task/waits.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "proto/battle/db_battlelevel.pb.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/head_item.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

// The competition button's banner, which turns during the flip, and its arrows to the nearest levels that count.
constexpr const char* shortPointRectTran = "btnShortPoint";
constexpr const char* btnLShortPointLevel = "btnLShortPointLevel";
constexpr const char* btnRShortPointLevel = "btnRShortPointLevel";
constexpr float kRotationSeconds = 6;
constexpr float kFlipSeconds = 1;
constexpr float kFlipDegrees = 90;
constexpr int kMaxRetries = 2;
constexpr int kShownParts = 3;
/// The value and label of each shown part of the points.
constexpr struct {
    const char* value;
    const char* label;
} kPartTexts[kShownParts] = {
    {"onePoint", "onePointText"}, {"twoPoint", "twoPointText"}, {"threePoint", "threePointText"}};
constexpr int kInstructionTitle = 1106;
/// Where the instruction pages go among the children of the window's frame.
constexpr int kPagesSlot = 1;
constexpr int kTipText = 1116;
/// The glow around a finish window's rewards.
constexpr float kRewardGlowScale = 1.16f;
constexpr Vec2 kTopStart{0, -400};
constexpr Vec2 kDownStart{0, -250};
constexpr float kRise = 200;
constexpr float kBehindScale = 0.9f;
constexpr float kStepSeconds = 1;
constexpr float kPauseSeconds = 0.5f;
constexpr const char* kScoreBanner = "Assets/GameAssets/UI/Texture/ShortPoint/contest_jiesuan_img.png";
constexpr const char* kDamageBanner = "Assets/GameAssets/UI/Texture/ShortPoint/shuxingzhidian_bg.png";
/// The finish window's rewards: a strip that lays out its own cells, in place of "Win/scrollrect" with its viewport,
/// content and PropItem template; its cells are the window's itemViewList.
constexpr const char* scrollrect = "Win/rewardList";

/// The name of a monster kind (1 common, 2 elite, 3 boss); empty for any other.
std::string GetClearanceContestName(int kind) {
    static const char* const names[] = {"", "普通", "精英", "首领"};
    return kind >= 1 && kind < std::ssize(names) ? names[kind] : "";
}

ShortPointCompetitionManager& Competitions() { return ShortPointCompetitionManager::Instance(); }

/// A rate in its shortest decimal form: "1.5", "2", "1.125".
std::string Shortest(float value) { return ToText(value); }

/// Turns the banner about its horizontal axis at an even pace; the turn ends with the banner.
Tween FlipBanner(const Ref<Node>& banner, float from, float to) {
    return Tween::To(from, to, kFlipSeconds, [banner](float degrees) { banner->SetLocalEulerAngles({degrees, 0, 0}); })
        .SetEase(Ease::Linear)
        .SetTarget(&*banner);
}

bool IsThreeStars(const md::BattleLevelData* record) {
    return record && record->bestbattleresult() == md::BATTLE_RESULT_THREE_STAR;
}

/// The `DamageType` caption of an attribute.
std::string AttributeName(int attribute) {
    const auto* row = Configs::DamageType().Find(attribute);
    return row ? LanguageManager::Instance().GetText(row->AttackAttributeDesKey) : std::string();
}

}  // namespace

// Its `Init` (root, resComp) is the slot's: the battle tab hands it the node and the tab's resource component, which
// load its images. The button's raceImg shows what the layout gives it and is not bound.
void ShortPointBtnView::OnInit() {
    RefreshShortPoint = [this](int index) { Selection().SelectLevel(index, Selection().Mode()); };
    BindClick(shortPointRectTran, &ShortPointBtnView::OnBtnShortPoint);
    BindClick(btnLShortPointLevel, &ShortPointBtnView::OnBtnLShortPointLevel);
    BindClick(btnRShortPointLevel, &ShortPointBtnView::OnBtnRShortPointLevel);
    // On a data reply the button restarts its timers and redraws itself, the selection read as it draws, so the
    // battle tab has no step of its own for the reply.
    ListenWhileShown(kRefreshShortPointSuccess, [this] {
        InitTimer();
        Refresh();
    });
}

// An arrow without a level to go to (-1) is hidden; a tap that comes all the same selects nothing.
void ShortPointBtnView::OnBtnLShortPointLevel() {
    if (nearstLeftShortPointLevel < 0) return;
    curSelectLevelIndex = nearstLeftShortPointLevel;
    if (RefreshShortPoint) RefreshShortPoint(curSelectLevelIndex);
}

void ShortPointBtnView::OnBtnRShortPointLevel() {
    if (nearstRightShortPointLevel < 0) return;
    curSelectLevelIndex = nearstRightShortPointLevel;
    if (RefreshShortPoint) RefreshShortPoint(curSelectLevelIndex);
}

void ShortPointBtnView::SetCurSelect(LobbyLevelType type, int levelIndex) {
    curSelectBattleType = type;
    curSelectLevelIndex = levelIndex;
}

bool ShortPointBtnView::IsOpenCompetition() const {
    return BranchNowLevelIsShortPoint() && curSelectBattleType != LobbyLevelType::Elite;
}

bool ShortPointBtnView::BranchNowLevelIsShortPoint() const { return LevelCountsForCompetition(curSelectLevelIndex); }

bool LevelCountsForCompetition(int index) {
    if (!Competitions().HasShortPointCompete()) return false;
    const int passed = LobbyPlayerDataManager::Instance().GetPlayerPassLevel();
    if (index + 1 == Configs::EliteEpisodeConfig().Count() && passed == index + 1) return true;
    if (index == passed) return true;
    const md::BattleLevelData* record = LobbyBattleLevelManager::FindLevelData(index + 1);
    return record && !IsThreeStars(record);
}

int ShortPointBtnView::CalculateNearstRightCanInShortPointLevel() const {
    const int index = curSelectLevelIndex;
    const int passed = LobbyPlayerDataManager::Instance().GetPlayerPassLevel();
    if (index < 1 || !LobbyBattleLevelManager::battleLevelData) return passed;
    for (int k = index + 1;; ++k) {
        if (passed < k + 1) return passed;
        const md::BattleLevelData* record = LobbyBattleLevelManager::FindLevelData(k + 1);
        if (record && !IsThreeStars(record)) return k;
    }
}

int ShortPointBtnView::CalculateNearstLeftCanInShortPointLevel() const {
    const int index = curSelectLevelIndex;
    if (index < 1 || !LobbyBattleLevelManager::battleLevelData) return -1;
    for (int level = index; level >= 1; --level) {
        const md::BattleLevelData* record = LobbyBattleLevelManager::FindLevelData(level);
        if (record && !IsThreeStars(record)) return level - 1;
    }
    return -1;
}

void ShortPointBtnView::RefreshView() {
    // Hidden when none runs: left as it was, the button would go on showing a competition that has ended.
    if (!Competitions().HasShortPointCompete()) return SetActive(false);
    // The battle tab's selection is read here, so that no redraw can draw it from a level it was not yet told of.
    SetCurSelect(Selection().Mode(), Selection().CurSelectLevelIndex());
    const int index = curSelectLevelIndex;
    const bool elite = curSelectBattleType == LobbyLevelType::Elite;
    const bool shown = IsOpenCompetition();
    SetActive(true);
    SetActive(shortPointRectTran, shown);
    const int passed = LobbyPlayerDataManager::Instance().GetPlayerPassLevel();
    nearstRightShortPointLevel = CalculateNearstRightCanInShortPointLevel();
    const bool lastJustPassed = index + 1 == Configs::EliteEpisodeConfig().Count() && passed == index + 1;
    SetActive(btnRShortPointLevel, !elite && index < passed && !lastJustPassed);
    nearstLeftShortPointLevel = CalculateNearstLeftCanInShortPointLevel();
    SetActive(btnLShortPointLevel, nearstLeftShortPointLevel >= 0 && !elite && shown);
    if (Competitions().GetNowSelectShortPointData())
        SetText("btnShortPoint/pointRate", Shortest(Competitions().GetNowScore(index)));
}

void ShortPointBtnView::InitTimer() {
    if (!Competitions().HasShortPointCompete()) return;
    if (shortTimerID == 0)
        shortTimerID = StartTimer(0, &ShortPointBtnView::UpdateShortPointMsg, true, kRotationSeconds);
    if (shortTimerTimeContinueID == 0)
        shortTimerTimeContinueID = StartTimer(0, &ShortPointBtnView::UpdateShortPointTimerContinue, true, 1);
}

void ShortPointBtnView::StopTimers() {
    StopTimer(std::exchange(shortTimerID, 0));
    StopTimer(std::exchange(shortTimerTimeContinueID, 0));
}

Task<> ShortPointBtnView::UpdateShortPointMsg() {
    if (!Competitions().HasShortPointCompete()) co_return StopTimers();
    Competitions().SetPlayShortPointData();
    if (!Competitions().CanAnimPlay()) co_return ProcessLogic(Competitions().GetNowPlayShortPointData());
    // The banner turns edge on, changes while it cannot be seen, and turns back.
    const Ref<Node> banner = Get(shortPointRectTran);
    co_await FlipBanner(banner, 0, kFlipDegrees).Finished();
    // A button closed with its tab during the turn has no banner left to change.
    if (IsDestroy()) co_return;
    ProcessLogic(Competitions().GetNowPlayShortPointData());
    co_await FlipBanner(banner, kFlipDegrees, 0).Finished();
}

void ShortPointBtnView::ProcessLogic(const ShortPointCompetitionData* competition) {
    if (!competition) return;
    SetSprite("btnShortPoint/bg", competition->Banner());
    SetSprite("btnShortPoint/prizeImg", competition->PrizeIcon());
    SetText("btnShortPoint/pointRate", Shortest(Competitions().GetNowScore(curSelectLevelIndex)));
}

void ShortPointBtnView::UpdateShortPointTimerContinue() {
    const int64_t left = Competitions().GetPlayOpenTime();
    if (left >= 0) {
        timerMax = 0;
        return SetText("btnShortPoint/shortPointTimeText", TimeUtils::FormatSecondToHHMMSS(left));
    }
    StopTimers();
    for (const char* part : {shortPointRectTran, btnLShortPointLevel, btnRShortPointLevel}) SetActive(part, false);
    // A competition that the server still lists after its end is asked about a few times only.
    if (timerMax++ <= kMaxRetries) Competitions().SendToGetCompetitionData();
}

void ShortPointBtnView::OnBtnShortPoint() {
    const auto list = Competitions().GetNowShortPointList();
    if (list.empty()) return;
    if (list.size() > 1) {
        UIManager::OpenWindow(WindowModel::ShortPointGeneralView);
        return;
    }
    Competitions().SetNowSelectCompeteId(list.front()->GroupId());
    // The main window reads the chosen competition from the manager, so it is handed none.
    UIManager::OpenWindow(WindowModel::ShortPointMainView);
}

ShortPointRankItem::ShortPointRankItem()
    : RankedRow({"HeadItem", "nameText", "", "", "", "", "designationImg", "serverImg", "serverImg/serverText"}) {}

// A board's players change as the competition runs, so their profiles are asked for afresh rather than from the cache.
void ShortPointRankItem::OnInit() { GetWidget<HeadItem>("HeadItem")->infoViewForceUpdate = true; }

void ShortPointRankItem::SetItemData(const LeaderBoardItemData& row, int) {
    const int place = row.getIndex();
    const bool medal = place >= 1 && place <= 3;
    SetActive("rankText", !medal);
    SetActive("prizeImg", medal);
    if (medal)
        SetSprite("prizeImg", Format("Assets/GameAssets/UI/Texture/ShortPoint/contest_paiming0{0}_img.png", place));
    const ShortPointCompetitionData* selected = Competitions().GetNowSelectShortPointData();
    // A competition gone from the list caps nothing: its rows read "0+" until the window closes on its next tick.
    const int cap = selected ? selected->MaxPlayer() : 0;
    SetText("rankText", place < 1 || place > cap ? Format("{0}+", cap) : std::to_string(place));
    // The avatar (SetDataByRoleInfo), the name in its colour (getUserNameColor) and the title (getDesignation).
    FillIdentity(*this, row);
    SetText("pointText", MathUtil::NumberFormatter(static_cast<float>(row.getBattleVal())));
    SetActive("rewardList", row.getBattleLevel() != 0);
    // Always shown, even empty: a reused row must not keep the rewards of the place it showed before. The strip turns
    // the place's rewards into items (getPropDataByRewardList) on copies of its template (propItem, itemViewList)
    // under its propContent. The row keeps no itemData: the cell list hands it the entry each time it is drawn, and
    // its headItemView is the "HeadItem" widget that FillIdentity fills.
    GetWidget<PropStrip>("rewardList")->ShowRewards(Competitions().SearchRewardByNowIndexz(place - 1));
}

// The window is a dialog in the middle of the screen, clear of the unsafe top strip without being moved down: its
// body's `offsetMax` is left as the template has it. The board (rankScroll) takes its count and its cell provider
// (OnGetItemByIndex) with each arrival of the board, so it needs no set-up with no cells here.
void ShortPointMainView::OnLoadComplete() {
    BindClick("Win/btnReturn", &ShortPointMainView::CloseSelf);
    BindClick("Win/btnHelp", &ShortPointMainView::OnClickHelp);
    Listen(kGetLeaderBoardDataSuccess, &ShortPointMainView::OnReqRankInfoSucc);
    StartToTimer();
}

// The pages are the selected competition's; once it has left the list there are none to show.
void ShortPointMainView::OnClickHelp() {
    if (const auto* selected = Competitions().GetNowSelectShortPointData())
        UIManager::OpenWindow(WindowModel::ShortPointInstructionView, {selected});
}

void ShortPointMainView::StartToTimer() {
    if (!Competitions().HasShortPointCompete() || shortTimerID >= 0) return;
    const auto end = [] {
        const ShortPointCompetitionData* selected = Competitions().GetNowSelectShortPointData();
        return selected ? selected->OverTime() : 0;
    };
    // Each tick of the countdown is the window's `UpdateTimer`: the time left, and at zero the window closes.
    shortTimerID = ShowCountdown(*this, "Win/timeText", end, "剩余时间：{0}", TimeUtils::FormatSecondToHHMMSS,
                                 {.run =
                                      [this] {
                                          shortTimerID = -1;
                                          CloseSelf();
                                      },
                                  .atZero = true});
}

void ShortPointMainView::RemoveToTimer() {
    if (shortTimerID > 0) StopTimer(std::exchange(shortTimerID, -1));
}

void ShortPointMainView::OnShow() {
    const ShortPointCompetitionData* selected = Competitions().GetNowSelectShortPointData();
    // With no competition left to show, and so no countdown to end it, the window would stay up empty.
    if (!selected) return CloseSelf();
    Competitions().SendToGetCompetitionRankReward();
    LeaderBoardManager& boards = LeaderBoardManager::Instance();
    // The board appends the pages it gets: without this a second show would list every row twice.
    boards.getPanelData(md::LB_TYPE_RANK_COMPETITION).clearData();
    boards.GetLeaderBoardDataByOne(md::LB_TYPE_RANK_COMPETITION, -1, 1, md::LB_REGION_TYPE_UNKNOWN,
                                   selected->CompetitionLevelGroupId(), selected->MaxPlayer(),
                                   md::LB_TIME_RANGE_UNKNOWN);
    Competitions().FirstToDoToPopInstruction(*selected);
    RefreshUI();
    // The countdown follows the competition selected now, which a re-open may have changed.
    RemoveToTimer();
    StartToTimer();
}

// Its listener, countdown and own row end with it; only the board, which the manager keeps, is emptied.
void ShortPointMainView::OnDestroy() {
    LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_COMPETITION).clearData();
}

void ShortPointMainView::OnReqRankInfoSucc(md::LB_TYPE type) {
    if (type != md::LB_TYPE_RANK_COMPETITION) return;
    rankInfo = &LeaderBoardManager::Instance().getPanelData(type);
    const int rows = static_cast<int>(rankInfo->GetAllListData().size());
    rankScroll.Show(rows, [this](ShortPointRankItem& cell, int index) { OnGetItemByIndex(cell, index); });
    if (rows > 0) rankScroll.ScrollTo(0);
    rankInfo->SetMineItemInShortPoint();
    // Without a row of the player's own the pinned row would show the template's blanks, so it steps aside.
    SetActive("Win/mineContent", rankInfo->getMineData() != nullptr);
    if (const LeaderBoardItemData* mine = rankInfo->getMineData()) mineItemView->SetItemData(*mine, -1);
}

void ShortPointMainView::OnGetItemByIndex(ShortPointRankItem& cell, int index) {
    const auto& rows = rankInfo->GetAllListData();
    if (index >= 0 && index < std::ssize(rows)) cell.SetItemData(rows[index], index);
}

void ShortPointMainView::RefreshUI() {
    const ShortPointCompetitionData* selected = Competitions().GetNowSelectShortPointData();
    // A competition that has left the list has no theme to show; the window closes on its next tick.
    if (!selected) return;
    SetSprite("Win/bg", selected->SeasonRankBg());
    SetSprite("Win/textImg", selected->SeasonNameImg());
    SetActive("Win/attributeBox", selected->IsAttributeType());
    if (!selected->IsAttributeType()) return;
    SetSprite("Win/attributeBox/attributeBg", selected->DamageTypeIcon());
    SetText("Win/attributeBox/attributeText", LanguageManager::Instance().GetText(selected->DamageTypeTextKey()));
}

// The whole cell is its button (btnClick).
void ShortPointSelectItem::OnInit() { BindClick("", &ShortPointSelectItem::OnClick); }

void ShortPointSelectItem::OnClick() {
    if (OnClickAction) OnClickAction(_data);
}

void ShortPointSelectItem::SetItemData(const md::CompetitionRankDetail& detail, int) {
    _data = detail;
    SetActive("selectIcon", detail.seasonid() == Competitions().summarySelect.seasonid());
    if (detail.seasonid() < 1) return;
    if (const auto* row = Configs::ShortSeason().Find(detail.seasonid())) SetText("competeText", row->SeasonName);
}

// The first competition is chosen with the list, at each opening rather than once at load: a summary opened again
// shows its new list's first competition, not one of the list before.
void ShortPointSummaryView::OnInit(const Args& args) {
    competitionDetailList = args.GetOr<std::vector<md::CompetitionRankDetail>>(0);
    if (!competitionDetailList.empty())
        nowChooseCompetition = Competitions().summarySelect = competitionDetailList.front();
}

void ShortPointSummaryView::OnLoadComplete() {
    if (!competitionDetailList.empty()) BindClick("Win/btnSure", &ShortPointSummaryView::OnAgreeBtn);
}

void ShortPointSummaryView::OnAgreeBtn() {
    BattleRound::QuitToLobby();
    CloseSelf();
}

void ShortPointSummaryView::OnClickSelectItem(const md::CompetitionRankDetail& detail) {
    nowChooseCompetition = Competitions().summarySelect = detail;
    RefreshRankScroll();
    SetContent();
}

void ShortPointSummaryView::OnRefresh() {
    if (competitionDetailList.empty()) return;
    RefreshRankScroll();
    SetContent();
}

// The list sets itself up on its first show (isInit) and keeps its place on later ones.
void ShortPointSummaryView::RefreshRankScroll() {
    rankScroll.Show(static_cast<int>(competitionDetailList.size()),
                    [this](ShortPointSelectItem& cell, int index) { OnGetItemByIndex(cell, index); });
}

void ShortPointSummaryView::OnGetItemByIndex(ShortPointSelectItem& cell, int index) {
    if (index < 0 || index >= std::ssize(competitionDetailList)) return;
    cell.OnClickAction = [this](const md::CompetitionRankDetail& detail) { OnClickSelectItem(detail); };
    cell.SetItemData(competitionDetailList[index], index);
}

void ShortPointSummaryView::SetContent() {
    const md::CompetitionRankDetail& detail = nowChooseCompetition;
    SetBasicPoint(detail);
    SetBeiAdd(detail);
    SetSummaryPoint(detail);
    SetCompetitionIndex(detail);
    RefreshUI(detail);
}

void ShortPointSummaryView::RefreshUI(const md::CompetitionRankDetail& detail) {
    const bool damage = detail.type() == md::COMPETITION_TYPE_DAMAGE;
    SetActive("Win/prizeImg", damage);
    SetSprite("Win/bannerBg", damage ? kDamageBanner : kScoreBanner);
    if (const auto* season = Configs::ShortSeason().Find(detail.seasonid()))
        SetSprite("Win/textImg", season->SeasonNameImg);
    if (const auto* theme = damage ? Configs::DamageTypeShortSeason().Find(detail.childshortseasonid()) : nullptr)
        SetSprite("Win/prizeImg", theme->DamageTypeIcon);
}

void ShortPointSummaryView::SetBeiAdd(const md::CompetitionRankDetail& detail) {
    SetText("Win/energyRate", std::to_string(detail.energyrate()));
    SetText("Win/levelRate", Shortest(detail.levelrate()));
}

void ShortPointSummaryView::SetSummaryPoint(const md::CompetitionRankDetail& detail) {
    SetText("Win/summaryPoint", MathUtil::NumberFormatter(static_cast<float>(detail.score())));
    SetText("Win/summaryExtraBox/changePoint", MathUtil::NumberFormatter(static_cast<float>(detail.changescore())));
    SetActive("Win/summaryExtraBox", detail.changescore() > 0);
}

void ShortPointSummaryView::SetCompetitionIndex(const md::CompetitionRankDetail& detail) {
    SetText("Win/competitionIndex", detail.rankidx());
    const int change = detail.rankidx() - detail.beforerankidx();
    SetActive("Win/idxExtraBox", change > 0 && detail.beforerankidx() > 0);
    SetText("Win/idxExtraBox/changeIdx", change);
}

void ShortPointSummaryView::ShowPart(int index, int64_t value, const std::string& label) {
    const std::string part = "Win/parts/part" + std::to_string(index + 1) + "/";
    SetActive(part, true);
    SetText(part + kPartTexts[index].value, MathUtil::NumberFormatter(static_cast<float>(value)));
    SetText(part + kPartTexts[index].label, label);
}

void ShortPointSummaryView::SetBasicPoint(const md::CompetitionRankDetail& detail) {
    for (int i = 0; i < kShownParts; ++i) SetActive("Win/parts/part" + std::to_string(i + 1), false);
    if (detail.type() == md::COMPETITION_TYPE_SCORE) {
        basicPointDic = {{1, 0}, {2, 0}, {3, 0}};
        for (const auto& entry : detail.statvaluemap()) {
            if (const auto* monster = Configs::Monster().Find(entry.key()))
                basicPointDic[monster->Type] += static_cast<int32_t>(entry.value());
        }
        for (int kind = 1; kind <= kShownParts; ++kind) {
            ShowPart(kind - 1, basicPointDic[kind],
                     Format("({0}){1}", GetClearanceContestName(kind), kind < kShownParts ? "+" : ""));
        }
        return;
    }
    if (detail.type() != md::COMPETITION_TYPE_DAMAGE) return;
    // The table is the shown competition's own, built afresh for every detail: one kept for the window would show a
    // competition the attributes of the one shown before it.
    std::vector<std::pair<int, int64_t>> attrubuteDic;
    if (const auto* theme = Configs::DamageTypeShortSeason().Find(detail.childshortseasonid())) {
        for (const int id : theme->DamageTypeID) attrubuteDic.emplace_back(id, 0);
    }
    for (const auto& entry : detail.statvaluemap()) {
        auto found = std::ranges::find(attrubuteDic, entry.key(), &std::pair<int, int64_t>::first);
        if (found == attrubuteDic.end()) found = attrubuteDic.insert(attrubuteDic.end(), {entry.key(), 0});
        found->second = entry.value();
    }
    const int shown = std::min<int>(kShownParts, std::ssize(attrubuteDic));
    for (int j = 0; j < shown; ++j) {
        const bool more = j + 1 < std::ssize(attrubuteDic);
        ShowPart(j, attrubuteDic[j].second, "(" + AttributeName(attrubuteDic[j].first) + ")" + (more ? "+" : ""));
    }
}

// Opened with the end notice whole rather than its id, reward list and detail as three arguments: they are one record
// of the server's, and kept together they cannot be passed out of step.
void ShortPointFinishView::OnInit(const Args& args) { notice_ = args.GetOr<md::NoticeCompetitionSummary>(0); }

void ShortPointFinishView::OnLoadComplete() {
    for (const char* button : {"btnMask", "Win/btnAgree"}) BindClick(button, &ShortPointFinishView::CloseToDo);
    nowRewardList = notice_.rewardlist();
}

void ShortPointFinishView::CloseToDo() {
    // Both buttons close the window: a second press while it closes would claim the rewards twice.
    if (std::exchange(closing_, true)) return;
    Competitions().SendToGetCompetitionData();
    Claim(notice_);
    CloseSelf();
    Competitions().StartPopNoticePage();
}

void ShortPointFinishView::OnRefresh() {
    GetWidget<PropStrip>(scrollrect)->ShowRewards(nowRewardList, [](PropItem& cell, const PropData&) {
        cell.SetEffectScale(kRewardGlowScale);
    });
    // A notice without its standing shows no place, and keeps the pictures that the template has.
    SetText("Win/rewardIndex", notice_.has_detail() ? notice_.detail().rankidx() : 0);
    if (notice_.has_detail()) RefreshUI();
}

void ShortPointFinishView::RefreshUI() {
    const auto* season = Configs::ShortSeason().Find(notice_.detail().seasonid());
    if (!season) return;
    SetSprite("Win/textImg", season->SeasonNameImg);
    const bool damage = season->SeasonType == md::COMPETITION_TYPE_DAMAGE;
    // The title banner (imageTitleBg) follows the season's kind.
    SetSprite("Win/ImageTitleBg", damage ? kDamageBanner : kScoreBanner);
    SetActive("Win/prizeImg", damage);
    if (const auto* theme =
            damage ? Configs::DamageTypeShortSeason().Find(notice_.detail().childshortseasonid()) : nullptr)
        SetSprite("Win/prizeImg", theme->DamageTypeIcon);
}

Task<> ShortPointFinishView::Claim(md::NoticeCompetitionSummary notice) {
    // Only a claim that the server granted is shown as paid, and with the notice's own list: the reply's is logged.
    if (co_await Competitions().SendToTakeCompetitionReward(notice.id()))
        ViewHelper::showCommonRewardView(notice.rewardlist());
}

void ShortPointFinishView::OnDestroy() {
    PopPipelineSystem::Instance().onCtrlComplete(Configs::INTERSTITIAL_POP_BEHAVIOR_SHORTPOINTNOTICEPOP);
}

void ShortPointGeneralItem::SetItemData(const ShortPointCompetitionData* competition, int) {
    overTime_ = competition->OverTime();
    groupId_ = competition->GroupId();
    if (_competitionTimer < 1) _competitionTimer = StartTimer(0, &ShortPointGeneralItem::UpdateCountdown, true, 1);
    SetSprite("bg", competition->Banner());
    SetText("pointText",
            competition->RankIdx() < 1 ? "暂无排名" : "当前排名：" + std::to_string(competition->RankIdx()));
    SetSprite("prizeImg", competition->PrizeIcon());
    // The countdown's first tick comes with the next frame, so the time is written now too: a reused cell would
    // otherwise show the last competition's for a frame. The layout's nameText is the same "timeText" child, so it
    // is not written apart.
    SetText("timeText", TimeUtils::FormatSecondToDDHHMM(competition->GetOpenTime()));
}

// The cell's Init: the whole cell is its button (btnClick).
void ShortPointGeneralItem::OnInit() { BindClick("", &ShortPointGeneralItem::OnClick); }

void ShortPointGeneralItem::OnClick() const {
    Competitions().SetNowSelectCompeteId(groupId_);
    // The main window reads the chosen competition from the manager, so it is handed none.
    UIManager::OpenWindow(WindowModel::ShortPointMainView);
}

void ShortPointGeneralItem::UpdateCountdown() {
    if (overTime_ - ports::ServerTime() < 0) {
        StopTimer(std::exchange(_competitionTimer, -1));
        if (refreshAction) refreshAction();
    }
    SetText("timeText", TimeUtils::FormatSecondToDDHHMM(overTime_ - ports::ServerTime()));
}

void ShortPointGeneralItem::OnDestroy() {
    if (_competitionTimer > 0) StopTimer(std::exchange(_competitionTimer, -1));
}

void ShortPointGeneralView::OnLoadComplete() {
    Listen(kRefreshShortPointSuccess, &ShortPointGeneralView::OnRefresh);
    BindClick("btnMask", &ShortPointGeneralView::CloseSelf);
    BindClick("content/closeBtn", &ShortPointGeneralView::CloseSelf);
}

// RefreshView. The list sets itself up on its first `Show` (isInit) and later keeps its scroll position. It runs after
// each show as well as on the event, which draws the same list again.
void ShortPointGeneralView::OnRefresh() {
    // An empty list leaves the window as it was, cells and all, so the cells keep the records they were drawn from.
    auto running = Competitions().GetNowShortPointList();
    if (running.empty()) return;
    list = std::move(running);
    rankScroll.Show(static_cast<int>(list.size()),
                    [this](ShortPointGeneralItem& cell, int index) { OnGetItemByIndex(cell, index); });
}

void ShortPointGeneralView::OnGetItemByIndex(ShortPointGeneralItem& cell, int index) {
    if (index < 0 || index >= std::ssize(list) || !list[index]) return;
    cell.SetRefreshAction(Own(&ShortPointGeneralView::OnRefresh));
    cell.SetItemData(list[index], index);
}

void InstructionItem::RefreshAllUI(int pageCount) {
    boxIndex = pageCount > 0 ? std::clamp(boxIndex, 0, pageCount - 1) : 0;
    const auto pages = pages_->Children();
    for (int i = 0; i < std::ssize(pages); ++i) pages[i]->SetActive(i == boxIndex);
}

void InstructionItem::AddPageIndex(int pageCount) {
    ++boxIndex;
    RefreshAllUI(pageCount);
}

void InstructionItem::DeletePageIndex(int pageCount) {
    --boxIndex;
    RefreshAllUI(pageCount);
}

void ShortPointInstructionView::OnInit(const Args& args) {
    // Of the competition (`_data`) the window needs only these two, read at each opening.
    const auto* competition = args.GetOr<const ShortPointCompetitionData*>(0);
    descPage_ = competition ? competition->DescPage() : 0;
    pagesPath_ = competition ? competition->insturctionPrefab() : std::string();
    pageIndex = 0;
}

void ShortPointInstructionView::OnLoadComplete() {
    BindClick("btnMask", &ShortPointInstructionView::CloseSelf);
    BindClick("Win/btnClose", &ShortPointInstructionView::CloseSelf);
    // An arrow is not interactable at its end; these guards, and the clamp of `boxIndex`, keep a tap that comes
    // through anyway (a guide step, a queued click) on a page that is there.
    BindClick("Win/leftBtn", [this] {
        if (pageIndex < 1) return;
        --pageIndex;
        RefreshBox();
        if (_instructionItem) _instructionItem->DeletePageIndex(pageCount_);
    });
    BindClick("Win/rightBtn", [this] {
        if (pageIndex + 1 >= pageCount_) return;
        ++pageIndex;
        RefreshBox();
        if (_instructionItem) _instructionItem->AddPageIndex(pageCount_);
    });
    WaitFor(LoadPages());
}

Task<> ShortPointInstructionView::LoadPages() {
    if (pagesPath_.empty()) co_return;
    const Ref<Node> pages = co_await ResHelper::LoadGameObjectFor(this, pagesPath_, Get("Win"));
    // A failed load holds the address too.
    if (!pages) co_return ResHelper::UnloadAsset(pagesPath_);
    pages_ = pages;
    // Between the title and the arrows.
    pages->SetSiblingIndex(kPagesSlot);
    _instructionItem.emplace(pages);
}

void ShortPointInstructionView::OnRefresh() {
    // No more pages than the asset holds: an arrow would otherwise turn to a page that is not there.
    const int held = pages_ ? static_cast<int>(pages_->Children().size()) : descPage_;
    pageCount_ = std::min(held, descPage_);
    SetText("Win/textTitle", LanguageManager::Instance().GetText(kInstructionTitle));
    RefreshBox();
    // The pages' own refresh (the item's OnInit). The page shown follows the arrows' index, which an opening sets back
    // to the first page and a show again keeps.
    if (_instructionItem) {
        _instructionItem->boxIndex = pageIndex;
        _instructionItem->RefreshAllUI(pageCount_);
    }
}

void ShortPointInstructionView::OnDestroy() { ForgetPages(); }

// The pages' own end (the item's OnDestory): back to the pool they were loaded from.
void ShortPointInstructionView::ForgetPages() {
    if (!pages_) return;
    ResHelper::RecycleGameObject(pagesPath_, std::exchange(pages_, {}), true);
    ResHelper::UnloadAsset(pagesPath_);
}

void ShortPointInstructionView::RefreshBox() {
    SetInteractable("Win/leftBtn", pageIndex > 0);
    SetInteractable("Win/rightBtn", pageIndex + 1 < pageCount_);
}

void ShortPointTipsView::OnLoadComplete() {
    SetText("Win/Text", LanguageManager::Instance().GetText(kTipText));
    for (const char* button : {"btnMask", "Win/btnAgree"}) BindClick(button, &ShortPointTipsView::ClosePage);
}

void ShortPointCompeteView::OnLoadComplete() {
    // The boxes show what the layout gives them; only the head widgets need telling to draw their default picture.
    for (const char* head : {topHead, downHead}) GetWidget<HeadItem>(head)->SetUseDefaultHeadIcon();
    PlayAnimation();
}

void ShortPointCompeteView::PlayAnimation() {
    const auto top = Get<RectTransform>(topBox);
    const auto down = Get<RectTransform>(downBox);
    const auto topBoxGroup = Get<CanvasGroup>(topBox);
    const auto downBoxGroup = Get<CanvasGroup>(downBox);
    const Vec2 t = kTopStart;
    const Vec2 d = kDownStart;
    const Vec2 up{0, kRise};
    topBoxGroup->alpha = downBoxGroup->alpha = 0;
    top->SetAnchoredPosition(t);
    top->GetNode()->SetLocalScale(Vec3(kBehindScale));
    down->SetAnchoredPosition(d);
    down->GetNode()->SetLocalScale(Vec3(1));
    Tween::Sequence()
        .Append(MoveAnchoredTo(top, t + up, kStepSeconds).SetEase(Ease::Linear))
        .Join(MoveAnchoredTo(down, d + up, kStepSeconds).SetEase(Ease::Linear))
        .Join(FadeTo(topBoxGroup, 1, 0))
        .Join(FadeTo(downBoxGroup, 1, 0))
        .AppendInterval(kPauseSeconds)
        .Append(MoveAnchoredTo(top, d + up, kStepSeconds).SetEase(Ease::Linear))
        .Join(Tween::Scale(top->GetNode(), 1, kStepSeconds).SetEase(Ease::Linear))
        .Join(MoveAnchoredTo(down, t + up, kStepSeconds))
        .Join(Tween::Scale(down->GetNode(), kBehindScale, kStepSeconds).SetEase(Ease::Linear))
        .AppendInterval(kPauseSeconds)
        .Append(MoveAnchoredTo(top, d + up + up, kStepSeconds).SetEase(Ease::Linear))
        .Join(MoveAnchoredTo(down, t + up + up, kStepSeconds).SetEase(Ease::Linear))
        .Join(FadeTo(topBoxGroup, 0, kStepSeconds).SetEase(Ease::Linear))
        .Join(FadeTo(downBoxGroup, 0, kStepSeconds).SetEase(Ease::Linear))
        .SetTarget(this)
        .OnComplete(Own([this] {
            Log::LogInfo("动画完成！");
            CloseSelf();
        }))
        .Play();
}

void ShortPointTipsView::ClosePage() {
    const Action offer = onClickAction;
    CloseSelf();
    offer();
}

}  // namespace wk

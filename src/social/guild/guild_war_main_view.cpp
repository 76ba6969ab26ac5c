/*
 * Draws the guild war's home window from the war data held by GuildWarManager and opens the war's
 * other pages. Showing the window starts RequestWar; the info, season and member replies are
 * stored in the manager and announced by events, and the listeners set in AddEvent redraw the
 * parts concerned from War(). The phase is copied into clanBattleType, which the lines, result,
 * buttons and effects read, so it must be taken before they are drawn. A timer asks again when the
 * battle starts or ends under an open window. The canvas order has to be read before the towers
 * are set up, as their labels are placed from it.
 */
#include "social/guild/guild_war_main_view.h"

#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "social/guild/guild_home_panel.h"
#include "social/guild/guild_war_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kTipsTitle = 70010;
constexpr int kTipsText = 70011;
constexpr float kProgressWidth = 250;
constexpr float kProgressHeight = 30;
// These orders are added to the window's own. For a window at 100 the field is drawn at 102, the
// tower labels at 105 and the war information at 110, so labels stay above the towers and the war
// information above both.
constexpr int kTowerAreaOrder = 2;
constexpr int kTowerLabelOrder = 5;
constexpr int kWarInfoOrder = 10;
constexpr const char* kStagePassed = "Assets/GameAssets/UI/Texture/Common/common_yellow01_img_1.png";
constexpr const char* kStageAhead = "Assets/GameAssets/UI/Texture/Common/common_grey01_img_1.png";

GuildWarManager& Manager() { return GuildWarManager::Instance(); }
// The war data (`guildWarData` of the window, its towers and headers) is the manager's own, read from it at each use.
GuildWarData& War() { return Manager().GetGuildWarData(); }

/// A stage of the war day is drawn lit once its time has come.
const char* SelectPath(int64_t stageTime) {
    // The comparison is strict: a stage set for 1000 is still grey at server time 1000 and lit
    // from 1001.
    return stageTime < ServerManager::ServerTime() ? kStagePassed : kStageAhead;
}

/// Draws a part of the window above the window's own order, on the window's layer.
void LiftCanvas(Canvas& canvas, int order) {
    // The search starts at the parent so that it cannot find this canvas itself. With no canvas
    // further out, the sorting layer stays as it was.
    const Ref<Node> parent = canvas.GetNode()->Parent();
    if (const auto outer = parent ? parent->GetComponentInParent<Canvas>() : nullptr) {
        canvas.sortingLayer = outer->sortingLayer;
    }
    canvas.overrideSorting = true;
    canvas.sortingOrder = order;
}

// Both route drawing methods treat an unknown result like a draw, so a route without a winner
// shows both guilds on it.
bool Undecided(md::CLAN_BATTLE_ROUTINE_RESULT result) {
    return result == md::CLAN_BATTLE_ROUTINE_RESULT_UNKNOWN || result == md::CLAN_BATTLE_ROUTINE_RESULT_DRAW;
}

}  // namespace

void GuildWarTowerItem::OnInit() { BindClick("btnTower", &GuildWarTowerItem::OnTowerClick); }

void GuildWarTowerItem::Init(bool own, int viewOrderNum) {
    isSelfGuild = own;
    // Enemy towers get no red dot, and OnDestroy makes the same distinction through isSelfGuild.
    if (own) BindRedDot("labelBg/RedDotItem", RedDotID::guild_War_Defend);
    SetLabelOrder(viewOrderNum);
}

// Called from Init and again from SetSortingOrder, because the label's order is absolute and does
// not move by itself when the window's order changes.
void GuildWarTowerItem::SetLabelOrder(int viewOrderNum) {
    if (const auto canvas = FindComponent<Canvas>("labelBg")) LiftCanvas(*canvas, viewOrderNum + kTowerLabelOrder);
}

void GuildWarTowerItem::OnDestroy() {
    singleItemData.reset();
    if (isSelfGuild) BindRedDot("labelBg/RedDotItem", "");
}

void GuildWarTowerItem::UpdateItem(const GuildWarTowerSingleData& tower, const GuildWarData& data) {
    // A copy is kept because the caller's tower is a local of UpdateTower's loop, while the tap
    // that needs it comes later.
    singleItemData = tower;
    isSelfGuild = tower.GetIsSelfGuild();
    const bool own = isSelfGuild;
    const md::CLAN_BATTLE_ROUTINE routine = tower.GetTowerClanBattleRoutine();
    // The tower's position (index): for the three towers, 1 to 3 from the top, it is the route they guard.
    index = static_cast<int>(routine);
    SetText("name", tower.GetGuildWarTowerName());
    // The side is checked as well as the route: the enemy's tower at the same position has the
    // same route and would otherwise be marked as the player's post.
    const bool mine = own && routine == data.GetClanClanBattleRoutine();
    const md::CLAN_BATTLE_TYPE phase = clanBattleType = data.m_clanBattleType;
    // The label has room for one figure: the score during the battle and the summary, the member
    // count during the preparation. Each branch switches the other figure off, since the tower may
    // last have been drawn in another phase.
    if (phase == md::CLAN_BATTLE_TYPE_BATTLE || phase == md::CLAN_BATTLE_TYPE_SUMMARY) {
        SetActive("labelBg/count", false);
        SetActive("labelBg/score", true);
        const int score = own ? data.GetMyRoutineBattleScore(routine) : data.GetEnemyRoutineBattleScore(routine);
        SetText("labelBg/score", Format("积分\n{0}", score));
    } else if (phase == md::CLAN_BATTLE_TYPE_ADJUST) {
        SetActive("labelBg/count", true);
        SetActive("labelBg/score", false);
        auto& routes = War().m_GuildWarRoutineData;
        const int members = own ? routes.GetSelfTowerMemberNum(routine, phase) : routes.GetEnemyTowerMemberNum(routine);
        // "{0}/25": the route's members out of its places.
        SetText("labelBg/count", Format("{0}/{1}", members, GuildWarManager::kRoutineMemberPageSize));
    } else {
        // In any other phase the label and the player's mark keep what was last drawn; the tower
        // data stored above is still renewed, so a tap opens the current tower.
        return;
    }
    SetActive("btnTower/status", mine);
}

void GuildWarTowerItem::OnTowerClick() {
    // A tower the war's data has not drawn yet has no route to open.
    if (singleItemData) UIManager::OpenWindow(WindowModel::GuildWarDefendView, {*singleItemData, &War()});
}

void GuildItem::UpdateItem(const GuildWarData& data, bool own) {
    const auto& guild = own ? data.m_myClan : data.m_enemyClan;
    // Without a record for this guild, its name, level and badge are left untouched.
    if (!guild) return;
    SetText("guildName", PlainText(guild->name()));
    SetText("level", Format("等级{0}", guild->level()));
    UpdateBadgeIcon(guild->icon());
}

// An empty icon, or one for which no path is found, keeps the badge already shown.
void GuildItem::UpdateBadgeIcon(const std::string& icon) {
    if (icon.empty()) return;
    const std::optional<std::string> path = GuildWarData::GetGuildIconPath(icon);
    if (path && !path->empty()) SetSprite("badge", *path, {.hideUntilLoaded = true});
}

void GuildWarMainView::OnLoadComplete() {
    // Comes first because it reads viewOrderNum, which the towers' Init calls below take for their
    // labels.
    SetSortingOrder();
    BindClick("btnReturn", &GuildWarMainView::CloseSelf);
    BindClick("btnTips", [] {
        const auto& texts = LanguageManager::Instance();
        UIManager::OpenWindow(WindowModel::CommonDescPopView, {texts.GetText(kTipsTitle), texts.GetText(kTipsText)});
    });
    BindPage("Bot/btnRank", WindowModel::GuildPVPRankView);
    BindPage("Bot/btnShop", WindowModel::GuildPVPShopView);
    BindPage("Bot/btnPrivilege", WindowModel::GuildPVPCardBuyView);
    BindPage("bottom/btnDonate", WindowModel::GuildPVPDonateView);
    BindPage("warInfo/btnSeasonInfo", WindowModel::GuildPVPRecordView);
    BindClick("season/btnLevel", [] { UIManager::OpenWindow(WindowModel::GuildWarLevelInfoView, {&War()}); });
    BindClick("bottom/btnStart", &GuildWarMainView::OnBtnStart);
    // Index 0 is the player's guild on the left and index 1 the enemy's on the right;
    // UpdateGuildInfo relies on this order.
    guildItemsDic = {GetWidget<GuildItem>("guilds/guildLeft"), GetWidget<GuildItem>("guilds/guildRight")};
    // Each side's tower root holds one tower per route, "tower1" to "tower3" from the top, keyed by position.
    for (size_t i = 0; i < selfTowerItemsDic.size(); ++i) {
        const std::string tower = "/tower" + std::to_string(i + 1);
        selfTowerItemsDic[i] = GetWidget<GuildWarTowerItem>("field/selfTowers" + tower);
        selfTowerItemsDic[i]->Init(true, viewOrderNum);
        enemyTowerItemsDic[i] = GetWidget<GuildWarTowerItem>("field/enemyTowers" + tower);
        enemyTowerItemsDic[i]->Init(false, viewOrderNum);
    }
    // Bound last, so that the guild and tower widgets which the handlers use without a null check
    // are already in place.
    AddEvent();
}

void GuildWarMainView::SetSortingOrder() {
    if (const Ref<Canvas> root = GetNode()->GetComponent<Canvas>()) {
        // The order is read again on each call, since the window may have been raised since.
        // Without a canvas on the root, viewOrderNum keeps its earlier value, at first
        // kDefaultViewOrder (100).
        viewOrderNum = root->sortingOrder;
        root->overrideSorting = true;
    }
    if (const auto towers = FindComponent<Canvas>("field")) LiftCanvas(*towers, viewOrderNum + kTowerAreaOrder);
    if (const auto info = FindComponent<Canvas>("warInfo")) LiftCanvas(*info, viewOrderNum + kWarInfoOrder);
    for (const auto& towers : {selfTowerItemsDic, enemyTowerItemsDic}) {
        for (const Ref<GuildWarTowerItem>& tower : towers) {
            // On the first call, from OnLoadComplete, the towers have not been fetched yet and
            // these entries are empty.
            if (tower) tower->SetLabelOrder(viewOrderNum);
        }
    }
}

// Each event redraws just what its reply can change; the battle info redraws everything because it
// may bring a new phase.
void GuildWarMainView::AddEvent() {
    Listen(kGetClanBattleInfoRsp, &GuildWarMainView::UpdateView);
    // The manager fires this once for each member reply, so the towers are redrawn as each route's
    // list arrives and not once at the end.
    Listen(kGetClanBattleMemberInfoMsg, &GuildWarMainView::UpdateGuildWarTower);
    Listen(kGetClanBattleSeasonDataMsg, &GuildWarMainView::UpdateTop);
    Listen(kBuyChallengeTimesRsp, &GuildWarMainView::UpdateStartNode);
    Listen(kGuildPVPDonateInfoChange, &GuildWarMainView::UpdateAttackAddRateText);
    Listen(kOnShopPanelOpen, &GuildWarMainView::CloseSelf);
    BindRedDot("bottom/btnDonate/RedDotItem", RedDotID::guild_War_Donate);
    BindRedDot("bottom/btnStart/RedDotItem", RedDotID::guild_War_Challenge);
}

// The events and the red dots are let go with the window itself: unbound here, a window closed before its template
// came (as the way back to login closes one still loading) would look for markers it never had.
void GuildWarMainView::RemoveEvent() {
    // The id is -1 until RequestWar has started the timer, so a window closed before that has
    // nothing to stop.
    if (secondTimerId > 0) StopTimer(secondTimerId);
    secondTimerId = -1;
}

void GuildWarMainView::BindPage(const char* button, WindowModel page) {
    // The page is captured by value because the click comes long after BindPage has returned.
    BindClick(button, [page] { UIManager::OpenWindow(page); });
}

void GuildWarMainView::OnShow() { RequestWar(); }

// After every show, and when asked for again while open: the window is raised above the others: its lifted parts follow
// it.
void GuildWarMainView::OnRefresh() { SetSortingOrder(); }

Task<> GuildWarMainView::RequestWar() {
    // Awaited before the rest because this reply fires no event of its own: the damage bonus is
    // drawn by the UpdateView that follows the battle info, and by then the donations must be
    // stored. A failed request does not stop the others.
    co_await Manager().ReqGetDonateClanBattle();
    // The window may have closed while the donations were asked; a closed window asks and ticks no more.
    if (IsDestroy()) co_return;
    // This and the two requests below are not awaited; their results reach the window through the
    // events.
    Manager().GetClanBattleInfo();
    // Takes the phase the manager holds at this point, so that a redraw such as UpdateStartNode
    // has one to work with; UpdateView takes it again when the info arrives.
    clanBattleType = War().m_clanBattleType;
    Manager().GetClanBattleSeasonData();
    Manager().GetAllClanBattleMemberInfo();
    secondTimerId = StartTimer(0, &GuildWarMainView::onSecondTimer, true, 1);
}

void GuildWarMainView::OnDestroy() {
    RemoveEvent();
    comeTime = 0;
    startReq = false;
    endReq = false;
}

void GuildWarMainView::onSecondTimer() {
    const int64_t now = ServerManager::ServerTime();
    // The first tick records when the player came; 0 means not yet recorded.
    if (comeTime == 0) comeTime = now;
    const GuildWarData& war = War();
    // Asks again just once, and only if the window was open before the start. With a start at
    // 1000, a player who came at 940 triggers it on the first tick after 1000; one who came at
    // 1010 does not, as RequestWar had already asked after the start.
    if (now > war.m_gameStartTime && comeTime > 0 && comeTime < war.m_gameStartTime && !startReq) {
        startReq = true;
        Manager().GetClanBattleInfo();
        Manager().GetAllClanBattleMemberInfo();
    }
    // The same rule for the end of the battle, with its own flag, so a window left open through
    // the whole battle asks at both moments.
    if (now > war.m_gameEndTime && !endReq && comeTime > 0 && comeTime < war.m_gameEndTime) {
        endReq = true;
        Manager().GetClanBattleInfo();
        Manager().CheckDaySummaryReq();
        Manager().GetAllClanBattleMemberInfo();
    }
}

void GuildWarMainView::UpdateView() {
    // Must come before the calls below: UpdateStartNode, UpdateLine, UpdateResult and UpdateEffect
    // read this copy, and would otherwise draw the previous phase.
    clanBattleType = War().m_clanBattleType;
    UpdateTop();
    UpdateGuildInfo();
    UpdateSelfTower();
    UpdateEnemyTower();
    UpdateGuildWarInfo();
    UpdateStartNode();
    UpdateLine();
    UpdateResult();
    UpdateAttackAddRateText();
    UpdateEffect();
}

// Runs for the battle info and for the season reply alike: the two are requested separately, and
// either may arrive first.
void GuildWarMainView::UpdateTop() {
    const GuildWarSeasonData& season = War().m_GuildWarSeasonData;
    SetText("textTitle", "公会战");
    SetText("season/seasonText", season.GetSeasonName() + "持续时间");
    SetText("season/seasonTime", season.GetSeasonTimeStr());
    SetText("season/resetText", season.GetSettleSeasonName() + "后段位重置");
    // A level without its row leaves the badge and the stars as they stood.
    if (GuildWarData::GetLevelCfg(season.m_lvRankId))
        levelItem->UpdateLevelInfo(season.m_lvRankId, season.m_LvRankScore);
}

void GuildWarMainView::UpdateGuildInfo() {
    guildItemsDic[0]->UpdateItem(War(), true);
    guildItemsDic[1]->UpdateItem(War(), false);
}

void GuildWarMainView::UpdateGuildWarTower() {
    UpdateSelfTower();
    UpdateEnemyTower();
}

void GuildWarMainView::UpdateSelfTower() { UpdateTower(true); }

void GuildWarMainView::UpdateEnemyTower() { UpdateTower(false); }

void GuildWarMainView::UpdateTower(bool own) {
    auto& towers = own ? selfTowerItemsDic : enemyTowerItemsDic;
    for (size_t i = 0; i < towers.size(); ++i) {
        GuildWarTowerSingleData tower(own);
        // Tower positions count from 1 while the array counts from 0, so entry 0 becomes tower 1,
        // the top route.
        tower.SetTowerIndex(static_cast<int>(i) + 1);
        towers[i]->UpdateItem(tower, War());
    }
}

void GuildWarMainView::UpdateGuildWarInfo() {
    const GuildWarData& war = War();
    SetText("warInfo/weekText", Format("第{0}/{1}周", war.m_curWeekNum, war.m_seasonWeekNum));
    SetText("warInfo/btnSeasonInfo/dayText", Format("第{0}场", war.m_curDayNum));
    OnSetProgressWidth("warInfo/timeline/progress1/bar", war.GetTimeProgress1());
    OnSetProgressWidth("warInfo/timeline/progress2/bar", war.GetTimeProgress2());
    // The entries match stage1 to stage3: preparation, battle start, battle end. The hours below
    // and the times in UpdateDayBg must keep the same order, or a stage would show another one's
    // time or picture.
    const std::array<std::string, 3> days{war.GetAdjustTimeDate(), war.GetGameStartTimeDate(),
                                          war.GetGameEndTimeDate()};
    const std::array<std::string, 3> hours{war.GetAdjustTimeHHMM(), war.GetGameStartTimeHHMM(),
                                           war.GetGameEndTimeHHMM()};
    for (size_t i = 0; i < days.size(); ++i) {
        const std::string stage = "warInfo/timeline/stage" + std::to_string(i + 1);
        SetText(stage + "/day", days[i]);
        SetText(stage + "/time", hours[i]);
    }
    UpdateDayBg();
}

void GuildWarMainView::OnSetProgressWidth(const std::string& bar, float share) {
    // Before the preparation starts the share is below 0: the bar is then empty.
    if (const auto image = FindComponent<RectTransform>(bar)) {
        // A share of 0.5 gives a bar 125 wide, and a share of -0.2 is raised to 0.
        image->SetSize({std::max(0.0f, share) * kProgressWidth, kProgressHeight});
    }
}

void GuildWarMainView::UpdateDayBg() {
    const GuildWarData& war = War();
    const std::array<int64_t, 3> times{war.m_adjustTime, war.m_gameStartTime, war.m_gameEndTime};
    // Each background takes its picture once loaded; of two refreshes in a row the later one's wins.
    for (size_t i = 0; i < times.size(); ++i) {
        ResComp()->setImgResWithPath(Get<Image>("warInfo/timeline/stage" + std::to_string(i + 1) + "/bg"),
                                     SelectPath(times[i]));
    }
}

void GuildWarMainView::UpdateStartNode() {
    const bool adjust = clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST;
    const bool battle = clanBattleType == md::CLAN_BATTLE_TYPE_BATTLE;
    // Donating belongs to the preparation and challenging to the battle, so at most one of the two
    // buttons shows, and neither in the other phases.
    SetActive("bottom/btnDonate", adjust);
    SetActive("bottom/btnStart", battle);
    // Also redrawn after challenges are bought, which is how the new count appears without asking
    // for the battle info again.
    SetText("bottom/startTimes", battle ? Format("剩余挑战次数：{0}", War().m_clanBattleFightTimes) : "");
}

void GuildWarMainView::UpdateLine() {
    // Out of season the lines are left as they stand.
    if (clanBattleType == md::CLAN_BATTLE_TYPE_OFF_SEASON) return;
    const bool settled = clanBattleType == md::CLAN_BATTLE_TYPE_SUMMARY;
    for (int routine = md::CLAN_BATTLE_ROUTINE_TOP; routine <= md::CLAN_BATTLE_ROUTINE_BOT; ++routine) {
        // Results are read only in the summary phase; until then each route is passed as a draw,
        // which shows both guilds facing each other on it.
        const auto result = settled ? War().GetRoutineResult(static_cast<md::CLAN_BATTLE_ROUTINE>(routine))
                                    : md::CLAN_BATTLE_ROUTINE_RESULT_DRAW;
        SetRouteResults(routine, result);
        SetRouteResultsEffect(routine, result);
    }
}

void GuildWarMainView::SetRouteResults(int routine, md::CLAN_BATTLE_ROUTINE_RESULT result) {
    using enum md::CLAN_BATTLE_ROUTINE_RESULT;
    const bool win = result == CLAN_BATTLE_ROUTINE_RESULT_WIN;
    const bool lose = result == CLAN_BATTLE_ROUTINE_RESULT_LOSE;
    // A win lights both blue segments and a loss both red ones. A draw lights blue segment 1 and
    // red segment 2, so each guild holds the half on its own side.
    const bool even = Undecided(result);
    // Blue is the player's guild, from the left; red the enemy's, from the right.
    const std::array<bool, 4> lit{win || even, win, lose, lose || even};
    // The segments "blue{0}_{1}" and "red{0}_{1}" of the route, segment 1 then 2.
    const std::array<const char*, 4> parts{"blue{0}_1", "blue{0}_2", "red{0}_1", "red{0}_2"};
    // The route number goes into both the folder and the segment name: route 2 gives
    // "field/lines/route2/blue2_1".
    const std::string line = Format("field/lines/route{0}/", routine);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (const auto segment = FindComponent(line + Format(parts[i], routine))) segment->SetActive(lit[i]);
    }
}

void GuildWarMainView::SetRouteResultsEffect(int routine, md::CLAN_BATTLE_ROUTINE_RESULT result) {
    const std::string line = Format("field/lines/route{0}/", routine);
    const bool even = Undecided(result);
    // An open route plays the short effect of both guilds, a decided one the long effect of its
    // winner. All four are set each time, so effects from an earlier result are switched off.
    const std::array<std::pair<const char*, bool>, 4> effects{
        {{"blueShort_{0}", even},
         {"redShort_{0}", even},
         {"blueLong_{0}", result == md::CLAN_BATTLE_ROUTINE_RESULT_WIN},
         {"redLong_{0}", result == md::CLAN_BATTLE_ROUTINE_RESULT_LOSE}}};
    for (const auto& [name, on] : effects) {
        if (const auto effect = FindComponent(line + Format(name, routine))) effect->SetActive(on);
    }
}

void GuildWarMainView::UpdateResult() {
    const bool settled = clanBattleType == md::CLAN_BATTLE_TYPE_SUMMARY;
    SetActive("field/result", settled);
    if (!settled) return;
    // Cleared first so that the settling text of an earlier refresh does not remain once the
    // result is known.
    SetText("field/result/text", "");
    const md::CLAN_BATTLE_ROUTINE_RESULT result = War().GetGuildWarResult();
    if (result == md::CLAN_BATTLE_ROUTINE_RESULT_UNKNOWN) {
        SetText("field/result/text", "结算中");
        return;
    }
    // An unknown result has returned above, so these three conditions exclude each other and at
    // most one sign shows.
    SetActive("field/result/victory", result == md::CLAN_BATTLE_ROUTINE_RESULT_WIN);
    SetActive("field/result/defeat", result == md::CLAN_BATTLE_ROUTINE_RESULT_LOSE);
    SetActive("field/result/draw", result == md::CLAN_BATTLE_ROUTINE_RESULT_DRAW);
}

// Has its own listener because a donation fires kGuildPVPDonateInfoChange without a new battle
// info, so UpdateView would not run for it.
void GuildWarMainView::UpdateAttackAddRateText() {
    SetText("bottom/attackAddRate", Format("最终伤害+ {0}%", War().m_GuildPvpDonateData.GetCurDamageIncrease()));
}

void GuildWarMainView::UpdateEffect() { SetActive("field/towerFx", clanBattleType != md::CLAN_BATTLE_TYPE_SUMMARY); }

void GuildWarMainView::OnBtnStart() {
    if (clanBattleType == md::CLAN_BATTLE_TYPE_BATTLE) {
        // A player not stationed on a tower gets the message instead of the challenge window, and
        // the return leaves the challenge red point as it was.
        if (!War().IsDefend()) {
            UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string("未驻守的玩家无法进行挑战")});
            return;
        }
        // The challenge window reads the manager's war data itself, so it is opened without it.
        UIManager::OpenWindow(WindowModel::GuildWarChallengeView);
    }
    // During the battle this is reached only after the challenge window has been opened.
    War().SetChallengeRedPoint(true);
    War().UpdateChallengeRedPoint();
}

}  // namespace wk

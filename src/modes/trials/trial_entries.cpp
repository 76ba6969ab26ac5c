#include "modes/trials/trial_entries.h"

#include "config/enums/item_type.h"
#include "config/tables/global_base_config.h"
#include "config/tables/hero_dungeon_config.h"
#include "config/tables/weapon_dungeon_config.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kInfoTitle = 1001;
constexpr int kHeroTicketLimitRow = 745;
constexpr int kWeaponTicketLimitRow = 746;

int Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

template <class T>
TrailPlayMgrCore& ManagerOf() {
    return T::Instance();
}

std::string LevelText(const TrailPlayMgrCore& trial) { return Format("第{0}关", trial.GetNowCanChallengeLevel()); }

/// The difficulty of the next level, as the level table words it.
template <class Table>
std::function<std::string(const TrailPlayMgrCore&)> DifficultyText(const Table& table) {
    return [&table](const TrailPlayMgrCore& trial) -> std::string {
        const auto* row = table.Find(trial.GetNowCanChallengeLevel());
        // No row leaves the stage as it was written.
        return row ? LanguageManager::Instance().GetText(row->DifficultyDesc) : std::string();
    };
}

std::function<int(const TrailPlayMgrCore&)> LimitRow(int row) {
    return [row](const TrailPlayMgrCore&) { return Configs::GlobalBaseConfig().At(row).IntPara; };
}

std::function<int(const TrailPlayMgrCore&)> OwnedOf(int item) {
    return [item](const TrailPlayMgrCore&) { return Owned(item); };
}

}  // namespace

const TrialCard& GoldRushCard() {
    static const TrialCard card{
        .manager = ManagerOf<LobbyGoldRushManager>,
        .ticketItem = ToInt(EItemType::GoldRushTicket),
        .redDot = RedDotID::goldRushEntrance,
        .infoText = 53006,
        .countdownText = 54003,
        .noDataLine = "淘金票恢复时间刷新异常",
        .stageText = LevelText,
        .shownCount =
            [](const TrailPlayMgrCore& trial) {
                return Owned(ToInt(EItemType::GoldRushTicket)) +
                       (trial.data && trial.data->canuseadcount() > 0 ? 1 : 0);
            },
        .ticketLimit = [](const TrailPlayMgrCore& trial) { return trial.GetChallengeTicketLimit(); },
        .alwaysClearsTime = true,
        .stageLast = false,
        .window = WindowModel::GoldRushLevelPreView,
    };
    return card;
}

const TrialCard& HeroTrialCard() {
    static const TrialCard card{
        .manager = ManagerOf<LobbyHeroTrialManager>,
        .ticketItem = ToInt(EItemType::HeroTrailTicket),
        .redDot = RedDotID::heroTrialEntrance,
        .infoText = 53015,
        .countdownText = 53016,
        .noDataLine = "英雄挑战券恢复时间刷新异常",
        .stageText = DifficultyText(Configs::HeroDungeonConfig()),
        .shownCount = OwnedOf(ToInt(EItemType::HeroTrailTicket)),
        .ticketLimit = LimitRow(kHeroTicketLimitRow),
        .alwaysClearsTime = true,
        .stageLast = false,
        .window = WindowModel::GoldRushMainView,
    };
    return card;
}

const TrialCard& WeaponTrialCard() {
    static const TrialCard card{
        .manager = ManagerOf<LobbyWeaponTrialManager>,
        .ticketItem = ToInt(EItemType::WeaponTrailTicket),
        .redDot = RedDotID::weaponTrialEntrance,
        .infoText = 53017,
        .countdownText = 53018,
        .noDataLine = "武器挑战券恢复时间刷新异常",
        .stageText = DifficultyText(Configs::WeaponDungeonConfig()),
        .shownCount = OwnedOf(ToInt(EItemType::WeaponTrailTicket)),
        .ticketLimit = LimitRow(kWeaponTicketLimitRow),
        .alwaysClearsTime = false,
        .stageLast = false,
        .window = WindowModel::GoldRushMainView,
    };
    return card;
}

const TrialCard& CollectionTrialCard() {
    static const TrialCard card{
        .manager = ManagerOf<LobbyCollectionTrialManager>,
        .ticketItem = ToInt(EItemType::CollectionTrailTicket),
        .redDot = RedDotID::collectionTrialEntrance,
        .infoText = 53019,
        .countdownText = 54002,
        .noDataLine = "藏品挑战券恢复时间刷新异常",
        .stageText = LevelText,
        .shownCount = OwnedOf(ToInt(EItemType::CollectionTrailTicket)),
        .ticketLimit =
            [](const TrailPlayMgrCore&) { return LobbyCollectionTrialManager::Instance().GetChallengTicketLimit(); },
        .alwaysClearsTime = false,
        .stageLast = true,
        .window = WindowModel::CollectTrialLevelPreView,
    };
    return card;
}

void TrialEntry::OnInit() {
    SetBtnInfoStr(kInfoTitle, card_.infoText);
    BindClick(btnGo, &TrialEntry::OnBtnGoGoldRushClick);
    // A trial has no board of its own, so the card's leaderboard button is hidden.
    SetActive(btnLeaderBoard, false);
    BindRedDot(redDotItem, card_.redDot);
    Manager().UpdateRedDotDatas();
    ListenWhileShown(kOnGoldRushDataUpdate, [this](md::InstanceType type) { OnResGameDataRefresh(type); });
    ListenWhileShown(kOnSweepGoldRush, [this](md::InstanceType type) { OnSweepedResGame(type); });
    ListenWhileShown(kOnItemCountChange, [this](int itemId, int) { OnItemCountChange(itemId); });
}

void TrialEntry::OnResGameDataRefresh(md::InstanceType type) {
    if (type != Manager().LinkGameType()) return;
    RefreshGoldRushUI();
    // The ruins' dots follow their floors.
    if (type == md::InstanceTypeRuinsSystem) Manager().UpdateRedDotDatas();
}

// The ruins' card follows its sweeps too, since a sweep spends tickets that the card counts.
void TrialEntry::OnSweepedResGame(md::InstanceType type) {
    if (type != Manager().LinkGameType()) return;
    RefreshGoldRushTicketNum();
    RefreshGoldRushTicketRecoverTime();
    if (card_.stageLast) RefreshStageText();
}

void TrialEntry::OnItemCountChange(int itemId) {
    if (itemId != card_.ticketItem) return;
    RefreshGoldRushTicketNum();
    Manager().UpdateRedDotDatas();
}

// As the selector's other ways out, a card is hidden in a build without the window it opens.
bool TrialEntry::IsShown() const { return Manager().IsEnterOpen() && UIManager::IsRegistered(card_.window); }

// The card is shown or hidden at once from what is known of the trial; its reply then fills it.
void TrialEntry::OnHostShow() {
    SetActive(IsShown());
    Manager().GetDataReq();
}

// The entrance is marked seen before the window opens, for the ruins too: the order leaves the same dots. Each window
// reads only the trial's type, so the gold rush's level preview is not given the Coin type a second time.
void TrialEntry::OnBtnGoGoldRushClick() {
    Manager().SetViewedEnter();
    UIManager::OpenWindow(card_.window, {Manager().LinkGameType()});
}

void TrialEntry::RefreshGoldRushUI() {
    if (!IsShown()) return SetActive(false);
    SetActive(true);
    if (!card_.stageLast) RefreshStageText();
    RefreshGoldRushTicketNum();
    RefreshGoldRushTicketRecoverTime();
    if (card_.stageLast) RefreshStageText();
}

void TrialEntry::RefreshStageText() {
    if (std::string stage = card_.stageText(Manager()); !stage.empty()) SetText(textCanChallenge, stage);
}

void TrialEntry::RefreshGoldRushTicketNum() {
    costItem_->SetItemAndText(card_.ticketItem, std::to_string(card_.shownCount(Manager())));
    if (Owned(card_.ticketItem) >= card_.ticketLimit(Manager())) return StopCountdown();
    // Below the limit a running countdown writes the line again at its next tick.
    if (card_.alwaysClearsTime) SetText(textNextRecoverTime, "");
}

void TrialEntry::RefreshGoldRushTicketRecoverTime() {
    const TrailPlayMgrCore& trial = Manager();
    if (!trial.data) {
        Log::LogError(card_.noDataLine);
        return StopCountdown();
    }
    const int text = card_.countdownText;
    // Each tick writes the time left (SetGoldRushTicketRecoverTimeText); the end asks for the data again. A ticket
    // due this very second still counts down, so that its end asks too.
    StartCountdown(
        trial.data->nexttickettime(),
        [text](int64_t left) {
            return LanguageManager::Instance().GetText(text, TimeUtils::FormatSecondToDDHHMM(left));
        },
        [this] { Manager().GetDataReq(); }, 0);
}

}  // namespace wk

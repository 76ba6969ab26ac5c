/*
 * Plugs the turntables, treasures, koi, egg smash and invite code into the shared registries: icon
 * dots, icon actions, window classes, phase hooks and one pop-up control. RegisterLotteryFeature
 * is the single entry, and it keeps no state of its own; what it registers is used later. The
 * window id is the link between the parts: an icon's function leads to an id in IconActions, and
 * the id leads to a class and a layout path in UIManager, so a window opened by an icon needs both
 * registrations. The pop-up takes a second way to the same turntable window, after asking the
 * turntable manager whether it is open.
 */
#include "activities/lottery/lottery_feature.h"

#include <utility>

#include "activities/lottery/doom_treasure_view.h"
#include "activities/lottery/doom_turntable_view.h"
#include "activities/lottery/fast_buy_prop_view.h"
#include "activities/lottery/invite_code_activity_manager.h"
#include "activities/lottery/invite_code_activity_view.h"
#include "activities/lottery/lucky_new_year_manager.h"
#include "activities/lottery/lucky_new_year_views.h"
#include "activities/lottery/lucky_turntable_exchange_view.h"
#include "activities/lottery/lucky_turntable_manager.h"
#include "activities/lottery/lucky_turntable_select_view.h"
#include "activities/lottery/lucky_turntable_tip_view.h"
#include "activities/lottery/lucky_turntable_view.h"
#include "activities/lottery/smash_gold_battle_pass_view.h"
#include "activities/lottery/smash_gold_eggs_main_view.h"
#include "activities/lottery/smash_gold_eggs_manager.h"
#include "activities/lottery/smash_gold_eggs_rank_views.h"
#include "activities/lottery/smash_gold_eggs_shop_view.h"
#include "activities/lottery/smash_gold_eggs_task_view.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// One class serves every lucky turntable's window id.
constexpr std::string_view kLuckyTurntablePath = "LuckyTurntable/LuckyTurntableView";
// Six ids share one path and, in RegisterLotteryFeature, one class. An id does not tell which
// activity is shown: LuckyTurntableView3 has one row here but four functions among the icon
// windows.
constexpr WindowRow kLuckyTurntableWindows[] = {
    {WindowModel::LuckyTurntableView, kLuckyTurntablePath},  {WindowModel::LuckyTurntableView2, kLuckyTurntablePath},
    {WindowModel::LuckyTurntableView3, kLuckyTurntablePath}, {WindowModel::LoongTurntableView, kLuckyTurntablePath},
    {WindowModel::WeaponTurntableView, kLuckyTurntablePath}, {WindowModel::HeroTurntableView, kLuckyTurntablePath}};

/// The lucky turntable offers itself while it runs. Its state comes after the open list, so the test waits for that
/// too: the open list alone never holds an open turntable.
struct PopPipelineLuckyTurntable1Ctrl : PopPipelineBaseCtrl {
    // Answers in three steps, and each can end in false: no valid function id, no turntable for
    // that id once the list has come, or a record that says it is closed. For example, function 0
    // returns at once and sends no request, while a positive id costs one list request and, if the
    // turntable is found, one record request.
    Task<bool> onCondition() override {
        const int function = GetFunctionID();
        if (function <= 0) co_return false;
        TaskSource<> listed;
        LuckyTurntableManager::Instance().GetOpenLuckyList([listed] { listed.SetResult(); });
        co_await listed.GetTask();
        // Looked up after the wait, since before the list arrives a missing turntable could not be
        // told from one not yet loaded. Null means there is nothing to offer, and is tested before
        // the record is used.
        const auto data = LuckyTurntableManager::Instance().getViewDataByFuncType(static_cast<EFuncType>(function));
        if (!data) co_return false;
        // The open flag is in the turntable's own record, which the list asks for without waiting: without this wait
        // a first login would judge the turntable before its record is there, and never show it.
        TaskSource<> fetched;
        // The callback's bool is ignored: either value ends the wait, and isOpen alone decides.
        // The source is captured by value, so the callback holds no reference into this coroutine.
        // As with the list above, nothing else resumes the test, so a path that skipped the
        // callback would leave it pending.
        data->GetLuckyData([fetched](bool) { fetched.SetResult(); });
        co_await fetched.GetTask();
        co_return data->isOpen();
    }
    /// The window reports its own end.
    Task<> onStart() override {
        // The id is fixed to LuckyTurntableView whatever the function is; the function goes along
        // as the argument, as it does from an icon.
        UIManager::OpenWindow(WindowModel::LuckyTurntableView, {GetFunctionID()});
        // A plain return, as this override is not a coroutine: the window is opened during the
        // call itself. Adding a co_await here would mean turning this return into a co_return as
        // well.
        return UntilReported();
    }
};

// An aggregate filled by position and unpacked by position in RegisterIconDots. Both dots are
// const char*, so swapping them would still compile and would exchange the icon's dot with its
// daily one.
struct IconDot {
    EFuncType function;
    const char* dot;
    /// The dot that comes back every day, and counts towards the icon's.
    const char* overnight = "";
};

/// The icons of the turntables, the treasures and the invitation code.
void RegisterIconDots() {
    using namespace RedDotID;
    using F = EFuncType;
    // Rows with two values leave overnight at its default, the empty string. The egg smash is one
    // of them, though it has a daily dot: that one is attached as a child below, together with its
    // other dots.
    const IconDot icons[] = {
        {F::LuckyTurntable, mainView_luckyTurntable, luckyTurntable_overnight},
        {F::LuckyTurntable2, mainView_luckyTurntable2, luckyTurntable_overnight2},
        {F::LuckyTurntable3, mainView_luckyTurntable3, luckyTurntable_overnight3},
        {F::LoongTurntable, mainView_loongTurntable, loongTurntable_overnight},
        {F::WeaponTurntable, mainView_WeaponTruntable, weaponTruntable_overnight},
        {F::HeroTurntable, mainView_HeroTruntable, heroTruntable_overnight},
        {F::LuckyTurntableNow, mainView_LuckyTurntableNew, LuckyTurntableNew_overnight},
        {F::NianBeastArrive, NianBeastArriveRedPoint, NianBeastArriveRedPoint_overnight},
        {F::SmashingGoldenEggs, mainView_SmashGoldEggs},
        {F::LuckyNewYear, LuckyNewYearKoi},
        {F::InviteCodeActivity, mainView_InviteCodeActivity},
        {F::DoomTurntable, mainView_DoomTurntable},
        {F::DoomTreasure, mainView_DoomTreasure},
        {F::DoomTreasure2, mainView_DoomTreasure2},
    };
    for (const auto& [function, dot, overnight] : icons) IconRedDots::Register(function, dot, overnight);
    // The egg smash's icon counts its daily dot, its tasks and its pass; the koi's its sign-in.
    RedDotManager::registerWithChildren(mainView_SmashGoldEggs,
                                        {SmashGoldEggs_overnight, kSmashGoldEggsTaskDot, kSmashGoldEggsPassDot});
    // The parent is the same id the koi's icon was given in the table, which is how the sign-in
    // dot reaches the icon.
    RedDotManager::registerWithChildren(LuckyNewYearKoi, {LuckyNewYearSign});
}

/// The windows of the icons. The turntables and treasures are told which function they open for, as several share one.
void RegisterIconWindows() {
    using enum WindowModel;
    using F = EFuncType;
    // With the using enum above, bare names such as DoomTreasureView mean window ids in this
    // function and hide the window classes of the same name.
    const std::pair<EFuncType, WindowModel> shared[] = {
        {F::LuckyTurntable, LuckyTurntableView},     {F::LuckyTurntable2, LuckyTurntableView2},
        {F::LuckyTurntable3, LuckyTurntableView3},   {F::LuckyTurntableNow, LuckyTurntableView3},
        {F::ActivityTurntable, LuckyTurntableView3}, {F::NianBeastArrive, LuckyTurntableView3},
        {F::LoongTurntable, LoongTurntableView},     {F::WeaponTurntable, WeaponTurntableView},
        {F::HeroTurntable, HeroTurntableView},       {F::SmashingGoldenEggs, SmashGoldEggsMainView},
        {F::DoomTreasure, DoomTreasureView},         {F::DoomTreasure2, DoomTreasureView},
    };
    // The braces around function make it the window's argument. Without it DoomTreasureView, for
    // one, could not tell DoomTreasure from DoomTreasure2.
    for (const auto& [function, window] : shared) IconActions::Register(function, window, {function});
    // This window and the next two each serve a single function here, so they are registered
    // without an argument.
    IconActions::Register(F::DoomTurntable, DoomTurntableView);
    IconActions::Register(F::LuckyNewYear, LuckyNewYearMainView);
    IconActions::Register(F::InviteCodeActivity, InviteCodeActivityView);
}

}  // namespace

void RegisterLotteryFeature() {
    RegisterIconDots();
    RegisterIconWindows();
    PopPipelineCtrlFactory::Register<PopPipelineLuckyTurntable1Ctrl>(
        Configs::INTERSTITIAL_POP_BEHAVIOR_LUCKYTURNTABLE1);
    // Every row registers the same class under another id. A new id for this class needs only a
    // row in the table, plus an icon row if an icon is to open it.
    for (const WindowRow& row : kLuckyTurntableWindows) UIManager::RegisterView<LuckyTurntableView>(row);
    UIManager::RegisterView<DoomTreasureView>({WindowModel::DoomTreasureView, "DoomTreasure/DoomTreasureView"});
    UIManager::RegisterView<DoomTurntableView>({WindowModel::DoomTurntableView, "DoomTurntable/DoomTurntableView"});
    // No icon registered above leads to this window or to the three after it; registration only
    // makes their ids known to UIManager.
    UIManager::RegisterView<FastBuyPropView>({WindowModel::FastBuyPropView, "LuckyTurntable/FastBuyPropView"});
    UIManager::RegisterView<LuckyTurntableExchangeView>(
        {WindowModel::LuckyTurntableExchangeView, "LuckyTurntable/LuckyTurntableExchangeView"});
    UIManager::RegisterView<LuckyTurntableSelectView>(
        {WindowModel::LuckyTurntableSelectView, "LuckyTurntable/LuckyTurntableSelectView"});
    UIManager::RegisterView<LuckyTurntableTipView>(
        {WindowModel::LuckyTurntableTipView, "LuckyTurntable/LuckyTurntableTipView"});
    Hooks::Add(Phase::ManagerInit, 20, [] { LuckyTurntableManager::Instance().Init(); });
    // Passes no callback, unlike the pop-up's test, which asks for the list itself and so does not
    // depend on this hook having run.
    Hooks::Add(Phase::BattleTabShow, 14, [] { LuckyTurntableManager::Instance().GetOpenLuckyList(); });
    UIManager::RegisterView<LuckyNewYearMainView>(
        {WindowModel::LuckyNewYearMainView, "LuckyNewYear/LuckyNewYearMainView"});
    UIManager::RegisterView<NewYearLuckyListView>(
        {WindowModel::NewYearLuckyListView, "LuckyNewYear/LuckyDogList/NewYearLuckyListView"});
    UIManager::RegisterView<LuckyNewYearSignView>(
        {WindowModel::LuckyNewYearSignView, "LuckyNewYear/Sign/LuckyNewYearSignView"});
    Hooks::Add(Phase::ManagerInit, 71, [] { LuckyNewYearManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 79, [] { LuckyNewYearManager::Instance().UpdateLuckyNewKoilData(); });
    UIManager::RegisterView<InviteCodeActivityView>(
        {WindowModel::InviteCodeActivityView, "InviteCodeActivity/InviteCodeActivityView"});
    Hooks::Add(Phase::ManagerInit, 45, [] { InviteCodeActivityManager::Instance().Init(); });
    // Nothing here waits for the reply. The invite window draws from the manager's records and
    // redraws on the manager's success events, so it can be open before the data is in.
    Hooks::Add(Phase::BattleTabShow, 37, [] { InviteCodeActivityManager::Instance().TryGetInviteCodeData(); });
    UIManager::RegisterView<SmashGoldEggsMainView>(
        {WindowModel::SmashGoldEggsMainView, "SmashGoldEggs/SmashGoldEggsMainView"});
    UIManager::RegisterView<SmashGoldEggsShopView>(
        {WindowModel::SmashGoldEggsShopView, "SmashGoldEggs/SmashGoldEggsShopView"});
    UIManager::RegisterView<SmashGoldBattlePassView>(
        {WindowModel::SmashGoldBattlePassView, "SmashGoldEggs/BattlePass/SmashGoldBattlePassView"});
    UIManager::RegisterView<SmashGoldEggsRankView>(
        {WindowModel::SmashGoldEggsRankView, "SmashGoldEggs/SmashGoldEggsRankView"});
    UIManager::RegisterView<SmashGoldRankRewardView>(
        {WindowModel::SmashGoldRankRewardView, "SmashGoldEggs/RankReward/SmashGoldRankRewardView"});
    UIManager::RegisterView<SmashGoldEggsTaskView>(
        {WindowModel::SmashGoldEggsTaskView, "SmashGoldEggs/SmashGoldEggsTaskView"});
    // Beside the managers of the start-up list: it starts only to forget the account on a return to login.
    Hooks::Add(Phase::ManagerInit, 57, [] { SmashGoldEggsManager::Instance().Init(); });
    // The data request is kept apart from Init and is made whenever this phase runs, not just at
    // start-up.
    Hooks::Add(Phase::BattleTabShow, 15, [] { SmashGoldEggsManager::Instance().ReqSendGetLuckyData(); });
}

}  // namespace wk

#include "lobby/icons/icon_actions.h"

#include <map>

#include "core/log/log.h"
#include "engine/base/immortal.h"
#include "engine/base/ordered_map.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

struct IconWindow {
    WindowModel window;
    Args args = {};
};

constexpr int kSettingsPage = 2;

const std::map<EFuncType, IconWindow>& IconWindows() {
    using enum WindowModel;
    using F = EFuncType;
    // Windows that serve several functions are told which: some as the enumerator, some as its number.
    const auto byType = [](F function, WindowModel window) {
        return std::pair(function, IconWindow{window, {function}});
    };
    const auto byId = [](F function, WindowModel window) {
        return std::pair(function, IconWindow{window, {ToInt(function)}});
    };
    static const std::map<EFuncType, IconWindow> windows{
        {F::Setting, {PlayerInfoAndSettingView, {kSettingsPage}}},
        {F::Mail, {EmailView}},
        {F::PassCheck, {PassCheck}},
        {F::FirstPurchase, {FirstRechargeGiftBagView}},
        {F::SavingPot, {SavingPot}},
        {F::Activity, {ActivityView, {1}}},
        {F::TimeActivity, {ActivityView, {2}}},
        {F::Ranking, {LeaderBoardMainView}},
        {F::PassGift, {PassGift}},
        {F::FirstPurchaseSign, {FirstRechargeThreeDayGiftBagView}},
        {F::CumulateRecharge, {CumulateRechargeView}},
        {F::Friends, {FriendMainView}},
        {F::CumulateConsume, {RechargeGiftView}},
        {F::TimePeddler, {TimePeddlerMainView}},
        {F::DragonBoatShop, {DragonBoatShopView}},
        {F::Preview, {FeaturePreview}},
        {F::InviteCodeActivity, {InviteCodeActivityView}},
        {F::Fireworks, {FireworksView}},
        {F::LuckyNewYear, {LuckyNewYearMainView}},
        {F::Fund, {FundBattlePassView}},
        {F::Rescue, {StoryView, {true}}},
        {F::RescueInLeft, {StoryView, {false}}},
        {F::NoviceAction, {NoviceSevenActivityView}},
        {F::SideBar, {SideBarGiftView}},
        {F::Task, {TaskMainView}},
        {F::GameCircle, {WXClubGiftView}},
        {F::FirstPop, {FirstPop}},
        {F::WalfareCenter, {WalfareCenterMainView}},
        {F::WalfareCenterTT, {WalfareCenterTTMainView}},
        {F::WalfareCenterQQMini, {WalfareCenterQQMiniMainView}},
        {F::NoviceSignIn, {NoviceSevenSignView}},
        {F::SevenDaysRush, {NoviceSevenSprintView}},
        {F::Questionnaire, {QuestionnaireMainView}},
        {F::MonthCard, {MonthCardView}},
        {F::MazeActivity, {MazeActivityView}},
        {F::DoomTurntable, {DoomTurntableView}},
        {F::ReportGame, {ReprotGameView}},
        {F::BlackMarket, {BlackMarket}},
        {F::ComebackActivity, {ComebackActivityView}},
        {F::QQHallPrivileg, {QQHallPrivilegeView}},
        {F::QQBigShot, {QQBigShotView}},
        {F::DailyRecharge_51, {DailyRechargeActView}},
        {F::MonsterMap, {MonsterHandbookView}},
        byId(F::LimitPack, LimitPackPopView),
        byId(F::LimitPack2, LimitPackView),
        byId(F::LimitPack3, LimitPackView),
        byId(F::LimitPack4, LimitPackView),
        byId(F::EndlessGift, LoopPackView),
        byId(F::EndlessGift2, LoopPackView),
        byId(F::EndlessGift3, LoopPackView),
        byType(F::LuckyTurntable, LuckyTurntableView),
        byType(F::LuckyTurntable2, LuckyTurntableView2),
        byType(F::LuckyTurntable3, LuckyTurntableView3),
        byType(F::LuckyTurntableNow, LuckyTurntableView3),
        byType(F::ActivityTurntable, LuckyTurntableView3),
        byType(F::NianBeastArrive, LuckyTurntableView3),
        byType(F::LoongTurntable, LoongTurntableView),
        byType(F::WeaponTurntable, WeaponTurntableView),
        byType(F::HeroTurntable, HeroTurntableView),
        byType(F::SmashingGoldenEggs, SmashGoldEggsMainView),
        byType(F::DoomTreasure, DoomTreasureView),
        byType(F::DoomTreasure2, DoomTreasureView),
        byId(F::SelfSelectEvent, GiftBagSelectActivityView),
    };
    return windows;
}

auto& Registered() { return Immortal<std::map<EFuncType, std::function<void()>>>(); }

}  // namespace

void IconActions::Register(EFuncType function, std::function<void()> action) {
    Registered()[function] = std::move(action);
}

bool IconActions::IsAvailable(EFuncType function) {
    const IconWindow* target = FindValue(IconWindows(), function);
    return Registered().contains(function) || (target && UIManager::IsRegistered(target->window));
}

void IconActions::Run(EFuncType function) {
    Log::LogInfo("打开{0}界面", EnumName(function));
    if (const auto* action = FindValue(Registered(), function)) return (*action)();
    if (const IconWindow* target = FindValue(IconWindows(), function))
        UIManager::OpenWindow(target->window, target->args);
}

}  // namespace wk

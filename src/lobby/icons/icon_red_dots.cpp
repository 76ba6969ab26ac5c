// The red dots of the lobby's icons.
#include <map>

#include "config/tables/function.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"

namespace wk {
namespace {

using namespace RedDotID;
using F = EFuncType;

/// The dot of each icon. The feature behind an icon links the dots that count towards it.
const std::map<EFuncType, const char*>& IconDots() {
    static const std::map<EFuncType, const char*> dots{
        {F::Mail, mainView_email},
        {F::PassCheck, mainView_passcheck},
        {F::SavingPot, mainView_savingPot},
        {F::Activity, mainView_activity},
        {F::TimeActivity, mainView_activityLimit},
        {F::FirstPurchaseSign, mainView_firstRecharge},
        {F::LimitPack, mainView_limitPack},
        {F::LuckyTurntable, mainView_luckyTurntable},
        {F::CumulateRecharge, mainView_CumulateRecharge},
        {F::LuckyTurntable2, mainView_luckyTurntable2},
        {F::Friends, mainView_FriendList},
        {F::LuckyTurntable3, mainView_luckyTurntable3},
        {F::CumulateConsume, mainView_Recharge},
        {F::LimitPack4, mainView_limitPack4},
        {F::TimePeddler, mainView_TimePeddler},
        {F::DragonBoatShop, mainView_DragonBoatShop},
        {F::Preview, main_FuncPreview},
        {F::InviteCodeActivity, mainView_InviteCodeActivity},
        {F::Mentoring, mainView_MentoringView},
        {F::Fishing, mainView_fishing},
        {F::LoongTurntable, mainView_loongTurntable},
        {F::WeaponTurntable, mainView_WeaponTruntable},
        {F::HeroTurntable, mainView_HeroTruntable},
        {F::SmashingGoldenEggs, mainView_SmashGoldEggs},
        {F::TurtleTouch, mainView_turtleTouch},
        {F::LuckyTurntableNow, mainView_LuckyTurntableNew},
        {F::Fireworks, FireworksMain},
        {F::LuckyNewYear, LuckyNewYearKoi},
        {F::NianBeastArrive, NianBeastArriveRedPoint},
        {F::Fund, FundRed},
        {F::Rescue, main_Rescue},
        {F::NoviceAction, NoviceSevenAct_Task},
        {F::SideBar, mainView_sideBarGift},
        {F::Task, mainView_TaskMainView},
        {F::FirstPop, mainView_isFirstPop},
        {F::EndlessGift, mainView_loopPack},
        {F::EndlessGift2, mainView_loopPack2},
        {F::EndlessGift3, mainView_loopPack3},
        {F::WalfareCenter, mainView_WalfareCenter},
        {F::WalfareCenterTT, mainView_WalfareCenterTT},
        {F::NoviceSignIn, NoviceSevenAct_Sign},
        {F::WalfareCenterQQMini, mainView_WalfareCenterQQGame},
        {F::Questionnaire, mainView_questionnaire},
        {F::LimitPack2, mainView_limitPack2},
        {F::LimitPack3, mainView_limitPack3},
        {F::MonthCard, shopView_month_card},
        {F::MazeActivity, MazeDice_LobbyIcon},
        {F::DoomTurntable, mainView_DoomTurntable},
        {F::DoomTreasure, mainView_DoomTreasure},
        {F::DoomTreasure2, mainView_DoomTreasure2},
        {F::BlackMarket, mainview_BlackMarket},
        {F::ComebackActivity, mainView_ComebackActivity},
        {F::QQHallPrivileg, mainView_QQHallPrivilege},
        {F::QQBigShot, mainView_QQBigShot},
        {F::Monopoly, Monopoly},
        {F::Summer, Summer},
        {F::DailyRecharge_51, DailyRechargeAct_51},
        {F::MonsterMap, militarybase_monster_btn},
    };
    return dots;
}

}  // namespace

std::string LobbyIconDataCell::getRedID() const {
    const EFuncType function = getFuncType();
    const char* const* dot = FindValue(IconDots(), function);
    if (!dot) return {};
    if (Row().FunctionPosition == ToInt(IconPlace::Folded) && !LobbyIconListManager::IsCheckInNotShowList(function)) {
        RedDotManager::registerWithChild(main_LobbyIconContainRedPoint, *dot);
    }
    return *dot;
}

std::string LobbyIconDataCell::getOvernightRedID() const {
    switch (getFuncType()) {
        case F::LuckyTurntable: return luckyTurntable_overnight;
        case F::LuckyTurntable2: return luckyTurntable_overnight2;
        case F::LuckyTurntable3: return luckyTurntable_overnight3;
        case F::LoongTurntable: return loongTurntable_overnight;
        case F::WeaponTurntable: return weaponTruntable_overnight;
        case F::HeroTurntable: return heroTruntable_overnight;
        case F::LuckyTurntableNow: return LuckyTurntableNew_overnight;
        case F::NianBeastArrive: return NianBeastArriveRedPoint_overnight;
        case F::LimitPack:
        case F::LimitPack2:
        case F::LimitPack3:
        case F::LimitPack4:
        case F::TimePeddler: return getRedID();
        default: return {};
    }
}

}  // namespace wk

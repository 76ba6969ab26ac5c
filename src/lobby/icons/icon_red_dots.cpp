// The red dots of the lobby's icons.
#include <map>

#include "config/tables/function.h"
#include "config/tables/questionnaire.h"
#include "core/format.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"

namespace wk {
namespace {

using namespace RedDotID;
using F = EFuncType;

struct IconDot {
    const char* id;
    std::vector<const char*> children = {};
};

const std::map<EFuncType, IconDot>& IconDots() {
    static const std::map<EFuncType, IconDot> dots{
        {F::Mail, {mainView_email}},
        {F::PassCheck, {mainView_passcheck}},
        {F::SavingPot, {mainView_savingPot}},
        {F::Activity, {mainView_activity}},
        {F::TimeActivity, {mainView_activityLimit}},
        {F::FirstPurchaseSign, {mainView_firstRecharge, {firstRechargeBtn}}},
        {F::LimitPack, {mainView_limitPack}},
        {F::LuckyTurntable, {mainView_luckyTurntable, {luckyTurntable_overnight}}},
        {F::CumulateRecharge, {mainView_CumulateRecharge}},
        {F::LuckyTurntable2, {mainView_luckyTurntable2, {luckyTurntable_overnight2}}},
        {F::Friends, {mainView_FriendList, {friendView_ApplyList, friendView_FriendList}}},
        {F::LuckyTurntable3, {mainView_luckyTurntable3, {luckyTurntable_overnight3}}},
        {F::CumulateConsume, {mainView_Recharge}},
        {F::LimitPack4, {mainView_limitPack4}},
        {F::TimePeddler, {mainView_TimePeddler}},
        {F::DragonBoatShop, {mainView_DragonBoatShop}},
        {F::Preview, {main_FuncPreview}},
        {F::InviteCodeActivity, {mainView_InviteCodeActivity}},
        {F::Mentoring,
         {mainView_MentoringView,
          {mentoringView_BecameMaster, mentoringView_List, mentoringView_Applyment, mentoringView_task}}},
        {F::Fishing, {mainView_fishing, {fishing_Reward, fishing_Task}}},
        {F::LoongTurntable, {mainView_loongTurntable, {loongTurntable_overnight}}},
        {F::WeaponTurntable, {mainView_WeaponTruntable, {weaponTruntable_overnight}}},
        {F::HeroTurntable, {mainView_HeroTruntable, {heroTruntable_overnight}}},
        {F::SmashingGoldenEggs,
         {mainView_SmashGoldEggs, {SmashGoldEggs_overnight, "SmashGoldEggsTask", "SmashGoldEggsBattlePass"}}},
        {F::TurtleTouch, {mainView_turtleTouch, {"TurtleTouchTask", turtleTouch_Reward}}},
        {F::LuckyTurntableNow, {mainView_LuckyTurntableNew, {LuckyTurntableNew_overnight}}},
        {F::Fireworks, {FireworksMain, {FireworksTask, FireworksBattlePass, FireworksChangeShopRed}}},
        {F::LuckyNewYear, {LuckyNewYearKoi, {LuckyNewYearSign}}},
        {F::NianBeastArrive, {NianBeastArriveRedPoint, {NianBeastArriveRedPoint_overnight}}},
        {F::Fund, {FundRed, {FundAdvPassRed, FundChallengePassRed}}},
        {F::Rescue, {main_Rescue, {Rescue_Task}}},
        {F::NoviceAction, {NoviceSevenAct_Task}},
        {F::SideBar, {mainView_sideBarGift}},
        {F::Task,
         {mainView_TaskMainView,
          {TaskMainView_Achivement, TaskMainView_Daily, TaskMainView_Weekly, TaskMainView_sevenSign}}},
        {F::FirstPop, {mainView_isFirstPop}},
        {F::EndlessGift, {mainView_loopPack}},
        {F::EndlessGift2, {mainView_loopPack2}},
        {F::EndlessGift3, {mainView_loopPack3}},
        {F::WalfareCenter, {mainView_WalfareCenter, {WalfareMainView_Normal, WalfareMainView_FirstPop}}},
        {F::WalfareCenterTT, {mainView_WalfareCenterTT, {mainView_WalfareCenterTT1, mainView_WalfareCenterTT2}}},
        {F::NoviceSignIn, {NoviceSevenAct_Sign}},
        {F::WalfareCenterQQMini,
         {mainView_WalfareCenterQQGame,
          {WalfareCenterQQGame_SharePanel, WalfareCenterQQGame_AddColorPanel, WalfareCenterQQGame_AddDesktopPanel,
           WalfareCenterQQGame_OpenGroupPanel, WalfareCenterQQGame_VipPanel}}},
        {F::Questionnaire, {mainView_questionnaire}},
        {F::LimitPack2, {mainView_limitPack2}},
        {F::LimitPack3, {mainView_limitPack3}},
        {F::MonthCard, {shopView_month_card}},
        {F::MazeActivity, {MazeDice_LobbyIcon, {MazeDice_ExtraReward, MazeDice_Task}}},
        {F::DoomTurntable, {mainView_DoomTurntable}},
        {F::DoomTreasure, {mainView_DoomTreasure}},
        {F::DoomTreasure2, {mainView_DoomTreasure2}},
        {F::BlackMarket, {mainview_BlackMarket}},
        {F::ComebackActivity,
         {mainView_ComebackActivity,
          {ComebackActivity_Login, ComebackActivity_Task, ComebackActivity_Shop, ComebackActivity_Preferential}}},
        {F::QQHallPrivileg,
         {mainView_QQHallPrivilege, {QQHallPrivilege_New, QQHallPrivilege_Day, QQHallPrivilege_Task}}},
        {F::QQBigShot, {mainView_QQBigShot, {QQBigShot_1, QQBigShot_2, QQBigShot_3, QQBigShot_4}}},
        {F::Monopoly, {Monopoly, {MonopolyScoreTaskRed, MonopolyTaskRed, MonopolyShopRed}}},
        {F::Summer, {Summer, {SummerScoreTaskRed, SummerTaskRed, SummerShopRed, SummerFundRed}}},
        {F::DailyRecharge_51, {DailyRechargeAct_51, {DailyRechargeAct_FreeGoods, DailyRechargeAct_Task_RedPoint}}},
        {F::MonsterMap, {militarybase_monster_btn}},
    };
    return dots;
}

/// The links that the table above has no room for.
void LinkFurtherDots(EFuncType function) {
    if (function == F::Fireworks) {
        RedDotManager::registerWithChild(FireworksChangeShopRed, FireworksChangeShopFuZiRed);
        RedDotManager::registerWithChild(FireworksChangeShopRed, FireworksChangeShopBianPaoRed);
    }
    if (function != F::Questionnaire) return;
    for (const auto& row : Configs::Questionnaire()) {
        if (row.FunctionID != ToInt(function)) continue;
        RedDotManager::registerWithChild(mainView_questionnaire, Format("questionnaire_{0}", row.QuestionnaireID));
    }
}

}  // namespace

std::string LobbyIconDataCell::getRedID() const {
    const EFuncType function = getFuncType();
    const IconDot* dot = FindValue(IconDots(), function);
    if (!dot) return {};
    for (const char* child : dot->children) RedDotManager::registerWithChild(dot->id, child);
    LinkFurtherDots(function);
    if (Row().FunctionPosition == ToInt(IconPlace::Folded) && !LobbyIconListManager::IsCheckInNotShowList(function)) {
        RedDotManager::registerWithChild(main_LobbyIconContainRedPoint, dot->id);
    }
    return dot->id;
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

#include "commerce/limit_packs/limit_packs_feature.h"

#include "commerce/limit_packs/limit_pack_manager.h"
#include "commerce/limit_packs/limit_pack_views.h"
#include "commerce/limit_packs/loop_pack_main_view.h"
#include "commerce/limit_packs/loop_pack_manager.h"
#include "config/enums/system_function.h"
#include "core/hooks.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "engine/task/task.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/ui_ports.h"

namespace wk {
namespace {

using enum Configs::InterstitialPopBehaviorEnum;

constexpr int kEnergyPackFunction = ToInt(EFuncType::LimitPack);
constexpr int kEnergyPack = 3;
constexpr int kResourcePackFunction = ToInt(EFuncType::LimitPack2);
constexpr int kRecastStoneGroup = 399;

LimitPackManager& Packs() { return LimitPackManager::Instance(); }

/// Asks for the function's packs and answers whether any is on sale.
Task<bool> PacksOnSale(int functionId) {
    TaskSource<bool> listed;
    Packs().GetLimitGiftPack(functionId, [listed](bool ok) { listed.SetResult(ok); });
    if (!co_await listed.GetTask()) co_return false;
    co_return Packs().isEffective(functionId);
}

/// A pack the server has just unlocked, pushed with its id: each function has a window of its own.
// The pack windows report their end by the function they show, which is not always this pop-up's id (and for some
// ids no window reports at all), so these pop-ups end when their window closes rather than on its report.
struct PopPipelineLimitTimeGiftCtrl : PopPipelineBaseCtrl {
    Task<bool> onCondition() override {
        const int function = GetFunctionID();
        if (function < 1 || !co_await PacksOnSale(function)) co_return false;
        co_return popData->info && !popData->info->intparams().empty();
    }
    Task<> onStart() override {
        const int function = GetFunctionID();
        const md::PushData& push = *popData->info;
        unLockPackID = push.intparams(push.intparams_size() - 1);
        switch (function) {
            case Configs::SYSTEM_FUNCTION_RESOUSEGIFT:
                return ShowWindow(WindowModel::LimitPackView, {function, unLockPackID});
            case Configs::SYSTEM_FUNCTION_PASSPREFERENTIAL:
                unLockPackID = push.intparam();
                return ShowWindow(WindowModel::LimitPackLevelShopPopView, {function, unLockPackID});
            case Configs::SYSTEM_FUNCTION_LIMITEDTIMEGIFT:
                return ShowWindow(WindowModel::LimitPackPopView, {function, unLockPackID});
            default: return {};
        }
    }

    /// The pack that the window selects first.
    int unLockPackID = -1;
};

/// The packs of the pop-up's function, whichever is on sale.
struct PopPipelineLimitPacksCtrl : PopPipelineBaseCtrl {
    Task<bool> onCondition() override {
        const int function = GetFunctionID();
        co_return function >= 1 && co_await PacksOnSale(function);
    }
    Task<> onStart() override { return ShowWindow(WindowModel::LimitPackView, {GetFunctionID()}); }
};

struct PopPipelineLimitResouseGiftCtrl : PopPipelineLimitPacksCtrl {};
struct PopPipelineLimitWeaponGiftCtrl : PopPipelineLimitPacksCtrl {};
struct PopPipelineLimitPassPreferentialCtrl : PopPipelineLimitPacksCtrl {};

/// An endless gift with something free to take.
struct PopPipelineLoopPackCtrl : PopPipelineBaseCtrl {
    Task<bool> onCondition() override {
        TaskSource<bool> fetched;
        LoopPackManager::Instance().GetEndlessGiftPack(
            GetFunctionID(), [fetched](bool ok) { fetched.SetResult(ok); }, false);
        co_return co_await fetched.GetTask() && checkIsPop();
    }
    /// Whether the refreshed packs have a tier to take, which the window then shows first. It answers rather than
    /// completing the condition's source itself: the condition awaits the fetch and completes with this.
    bool checkIsPop() {
        const LoopPackData* data = LoopPackManager::Instance().GetLoopPackData(GetFunctionID());
        const int gift = data && data->IsEffective() ? data->GetFirstHasReddotGiftID() : -1;
        if (gift < 1) return false;
        showGiftID = gift;
        return true;
    }
    Task<> onStart() override { return ShowWindow(WindowModel::LoopPackView, {GetFunctionID(), showGiftID}); }

    /// The tier that the window shows first.
    int showGiftID = -1;
};

void OfferUnlockedEnergyPack() {
    const auto* queue = Packs().GetUnLockPackIDList(kEnergyPackFunction);
    // No pack unlocked yet is a usual state, not an error worth uploading.
    if (!queue) return Log::LogWarning("获取解锁限时能量礼包---空数据");
    if (std::ranges::find(*queue, kEnergyPack) == queue->end()) return;
    Packs().ClearUnLockPackID(kEnergyPackFunction);
    if (PlatformManager::IsSupportPay())
        UIManager::OpenWindow(WindowModel::LimitPackView, {kEnergyPackFunction, kEnergyPack});
}

void OfferUnlockedRecastStonePack() {
    const int pack = Packs().GetUnLockPackID(kResourcePackFunction, kRecastStoneGroup);
    if (pack < 1) return;
    Packs().ClearUnLockPackID(kResourcePackFunction);
    UIManager::OpenWindow(WindowModel::LimitPackView, {kResourcePackFunction, pack});
}

struct PackIcon {
    EFuncType function;
    WindowModel window;
    const char* dot;
    /// A limited pack's dot comes back every day.
    bool daily;
};

/// The packs' icons: the window each opens, told its function's number, and its dot.
void RegisterIcons() {
    using namespace RedDotID;
    using F = EFuncType;
    using enum WindowModel;
    const PackIcon icons[] = {
        {F::LimitPack, LimitPackPopView, mainView_limitPack, true},
        {F::LimitPack2, LimitPackView, mainView_limitPack2, true},
        {F::LimitPack3, LimitPackView, mainView_limitPack3, true},
        {F::LimitPack4, LimitPackView, mainView_limitPack4, true},
        {F::EndlessGift, LoopPackView, mainView_loopPack, false},
        {F::EndlessGift2, LoopPackView, mainView_loopPack2, false},
        {F::EndlessGift3, LoopPackView, mainView_loopPack3, false},
    };
    for (const auto& [function, window, dot, daily] : icons) {
        IconActions::Register(function, window, {ToInt(function)});
        IconRedDots::Register(function, dot, daily ? dot : "");
    }
}

}  // namespace

void RegisterLimitPacksFeature() {
    UIManager::RegisterView<LimitPackMainView>({WindowModel::LimitPackView, "LimitPack/LimitPackMainView"});
    UIManager::RegisterView<LimitPackPopView>({WindowModel::LimitPackPopView, "LimitPack/PopWindow/LimitPackPopView"});
    UIManager::RegisterView<LimitPackLevelShopPopView>(
        {WindowModel::LimitPackLevelShopPopView, "LimitPack/PopWindow/LimitPackLevelShopPopView"});
    UIManager::RegisterView<LoopPackMainView>({WindowModel::LoopPackView, "LoopPack/LoopPackMainView"});
    RegisterIcons();

    Hooks::Add(Phase::ManagerInit, 18, [] { Packs().Init(); });
    Hooks::Add(Phase::ManagerInit, 24, [] { LoopPackManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 12, [] { Packs().initGetLimitGiftPack(); });
    Hooks::Add(Phase::BattleTabShow, 81, [] { Packs().UpdateAllGiftPackInfoOnEnterLobby(); });
    Hooks::Add(Phase::BattleTabShow, 25, [] { LoopPackManager::Instance().GetEndlessGiftPack(0); });

    using Factory = PopPipelineCtrlFactory;
    for (const PopId id :
         {INTERSTITIAL_POP_BEHAVIOR_LIMITEDTIMEGIFT, INTERSTITIAL_POP_BEHAVIOR_COMMONLIMITEDTIMEGIFT,
          INTERSTITIAL_POP_BEHAVIOR_BATTLEFAILLIMITEDTIMEGIFT, INTERSTITIAL_POP_BEHAVIOR_NEWSYSTEMOPENGIFT}) {
        Factory::Register<PopPipelineLimitTimeGiftCtrl>(id);
    }
    Factory::Register<PopPipelineLimitResouseGiftCtrl>(INTERSTITIAL_POP_BEHAVIOR_RESOUSEGIFT);
    Factory::Register<PopPipelineLimitWeaponGiftCtrl>(INTERSTITIAL_POP_BEHAVIOR_WEAPONGIFT);
    Factory::Register<PopPipelineLimitPassPreferentialCtrl>(INTERSTITIAL_POP_BEHAVIOR_PASSPREFERENTIAL);
    Factory::Register<PopPipelineLoopPackCtrl>(INTERSTITIAL_POP_BEHAVIOR_ENDLESSGIFT);

    ports::OfferUnlockedEnergyPack.Bind(OfferUnlockedEnergyPack);
    ports::OfferUnlockedRecastStonePack.Bind(OfferUnlockedRecastStonePack);
}

}  // namespace wk

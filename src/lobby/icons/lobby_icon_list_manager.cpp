/*
 * Builds one cell for each qualifying row of the function table and answers which lobby icons
 * exist, in what order, and whether each may be shown. A cell keeps its id, switch and end time,
 * and reads the rest from its row on demand. Features change a cell through the manager's setters,
 * and a switch change fires the event on which the battle tab redraws its icons and measures its
 * columns. Init must run before the lists are read, and a return to login rebuilds the cells.
 */
#include "lobby/icons/lobby_icon_list_manager.h"

#include "config/tables/function.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "lobby/icons/icon_actions.h"
#include "net/login/server_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {
namespace {

using F = EFuncType;

constexpr int kHasLobbyIcon = 2;

constexpr EFuncType kPayRelated[] = {F::PassCheck,         F::FirstPurchase, F::SavingPot,        F::PassGift,
                                     F::FirstPurchaseSign, F::LimitPack,     F::CumulateRecharge, F::LimitPack4,
                                     F::Fishing,           F::EndlessGift,   F::EndlessGift2,     F::EndlessGift3,
                                     F::LimitPack2,        F::LimitPack3,    F::MonthCard,        F::ComebackActivity};

}  // namespace

// An id unknown to the enum arrives here as None, which is not in the list, so it counts as
// unrelated to payment.
bool LobbyIconDataCell::isRelationPay() const { return std::ranges::count(kPayRelated, getFuncType()) > 0; }

bool LobbyIconDataCell::extraIsMeet() const {
    const EPlatformType platform = GameConst::PlatformType;
    const bool inReview = ServerManager::getEnableTiShen();
    switch (getFuncType()) {
        case F::NoviceAction:
        // Hidden when both conditions hold; either one alone leaves the icon allowed.
        case F::Task: return !(platform == EPlatformType::AndroidChannelSdk && inReview);
        case F::SideBar: return PlatformManager::IsOpenSideBarGift();
        case F::GameCircle: return PlatformManager::IsOpenClubGame();
        case F::FirstPop: return PlatformManager::IsAloneIn();
        case F::WalfareCenter: return PlatformManager::IsSupportToSetCommonUse();
        case F::WalfareCenterTT: return platform == EPlatformType::TT;
        case F::WalfareCenterQQMini: return !inReview && platform == EPlatformType::QQMiniGame;
        case F::ReportGame: return platform != EPlatformType::IOS;
        case F::QQHallPrivileg:
        case F::QQBigShot: return platform == EPlatformType::QQGame;
        case F::WeChatCustomerService: return platform == EPlatformType::WX;
        case F::ShareGift1: return PlatformManager::IsAloneShareIn();
        // Functions without a condition of their own pass, and so does None, leaving the decision
        // to the other checks in isShow.
        default: return true;
    }
}

// The switch starts from the table's default, and the end time stays 0 until a feature sets it.
LobbyIconDataCell::LobbyIconDataCell(const Configs::FunctionItem& row)
    : isEffective(row.IsDefaultShow == 1), id_(row.ID) {}

EFuncType LobbyIconDataCell::getFuncType() const {
    // Built on the first call and then shared by all cells.
    static const std::vector<EFuncType> known = EnumValues<EFuncType>();
    const auto function = static_cast<EFuncType>(id_);
    if (std::ranges::count(known, function) > 0) return function;
    Log::LogError("FunctionID : {0} 未在 EFuncType 枚举中定义", id_);
    return EFuncType::None;
}

// The cell's row (cfg), found again by id: the table is read-only and outlives every cell.
const Configs::FunctionItem& LobbyIconDataCell::Row() const { return Configs::Function().At(id_); }

const std::string& LobbyIconDataCell::getName() const { return Row().FunctionName; }
int LobbyIconDataCell::GetIconShowStyle() const { return Row().IconShowStyle; }
int LobbyIconDataCell::getIconLocalType() const { return Row().FunctionPosition; }
int LobbyIconDataCell::getPosIndex() const { return Row().FunctionIndex; }

std::vector<std::string> LobbyIconDataCell::GetIconEffects() const {
    std::vector<std::string> paths;
    for (const std::string& effect : Row().IconEffect) paths.push_back(UIEffect(effect));
    return paths;
}

std::string LobbyIconDataCell::getLeftTimeStr() const { return TimeUtils::FormatSecondToDDHHMMSSS(getLeftTime()); }

// With "Assets/a" the name is returned unchanged; with "a" the result is UITexture("Main/a").
std::string LobbyIconDataCell::getIconPath() const {
    const std::string& icon = Row().FunctionIcon;
    // A row without a picture stays without one, rather than naming the folder as a sprite.
    return icon.empty() || icon.starts_with("Assets") ? icon : UITexture("Main/" + icon);
}

// An end time of 1000 at server time 940 leaves 60, while an end time of 0 gives -940, so
// isShowLeftTime is false.
int64_t LobbyIconDataCell::getLeftTime() const { return endTime - ports::ServerTime(); }

bool LobbyIconDataCell::isShow() const {
    // Evaluation stops at the first failed condition, so IsAvailable is asked just for an icon
    // that has passed the rest.
    return (!isRelationPay() || PlatformManager::IsSupportPay()) && extraIsMeet() && isEffective &&
           IconActions::IsAvailable(getFuncType());
}

void LobbyIconListManager::Init() {
    ClearData();
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyIconListManager::ClearData});
}

void LobbyIconListManager::ClearData() {
    // Must come before initData, whose try_emplace keeps an existing cell, and with it the old
    // switch and end time.
    iconListDataDic.clear();
    initData();
}

void LobbyIconListManager::initData() {
    for (const auto& row : Configs::Function()) {
        // A skipped row gets no cell, so getIconData finds nothing for it and both setters ignore
        // it.
        if (row.FunctionType != kHasLobbyIcon || row.FunctionPosition < 1 || row.IsOpen != 1) continue;
        // A folded icon's dot counts in the menu's from the start, whether or not a screen shows the icon.
        iconListDataDic.try_emplace(row.ID, row).first->second.getRedID();
    }
}

// Fires no event, so setting the time before the switch lets the refresh see both.
void LobbyIconListManager::setEndTime(EFuncType type, int64_t endTime) {
    if (LobbyIconDataCell* cell = getIconData(ToInt(type))) cell->endTime = endTime;
}

void LobbyIconListManager::setIsEffective(EFuncType type, bool status) {
    LobbyIconDataCell* cell = getIconData(ToInt(type));
    if (!cell) return;
    // Stored before the event, because listeners call isShow while handling it. The event goes out
    // even when the status is unchanged.
    cell->isEffective = status;
    EventDispatcher::Fire(kRefreshLobbyIconItem, type);
}

LobbyIconDataCell* LobbyIconListManager::getIconData(int funID) { return FindValue(iconListDataDic, funID); }

// Takes the placement as its column's enum, so no caller can ask for a place the table has no column for.
std::vector<int> LobbyIconListManager::getIconList(IconPlace iconLocalType) const {
    return iconLocalType == IconPlace::Folded ? std::vector<int>() : IconsAt(iconLocalType);
}

std::vector<int> LobbyIconListManager::IconsAt(IconPlace place) const {
    std::vector<int> ids;
    for (const auto& [id, cell] : iconListDataDic) {
        // Casts the id directly, so an id outside the enum stays listed and logs no error here.
        if (cell.getIconLocalType() == ToInt(place) && !IsCheckInNotShowList(EFuncType(id))) ids.push_back(id);
    }
    // Equal indexes keep the map's order: ids 12, 7, 9 with indexes 3, 1, 3 become 7, 12, 9.
    std::ranges::stable_sort(ids, {}, [this](int id) { return iconListDataDic.at(id).getPosIndex(); });
    return ids;
}

}  // namespace wk

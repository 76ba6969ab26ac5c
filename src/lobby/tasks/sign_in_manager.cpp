#include "lobby/tasks/sign_in_manager.h"

#include "core/app_events.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/tasks/sign_requests.h"

namespace wk {
namespace {

constexpr auto kCalendar = md::SIGN_SYSTEM_TYPE_NOOB;
constexpr int kDays = 7;

}  // namespace

SignInItemData::SignInItemData(int signDay) : _signDay(signDay) {
    item_.set_status(md::SIGN_STATUS_NOT_ALLOW);
    item_.set_ad_status(md::SIGN_STATUS_NOT_ALLOW);
}

std::string SignInItemData::getTitleStr() const { return Format("第{0}天", _signDay); }

// A reward of no count, or of an item the tables lack, is left out, as every reward strip leaves it out.
std::vector<PropData> SignInItemData::getRewardList() const {
    return PropHelper::getPropDataByRewardList(item_.rewardlist());
}

bool SignInItemData::IsDone() const {
    if (adStatus() == md::SIGN_STATUS_ALREADY_SIGN) return true;
    return IsAlreadySignNormal() && (adStatus() == md::SIGN_STATUS_NOT_ALLOW || !_isCurSignInDay);
}

void SignInManager::Init() {
    initData();
    // Kept, the next account would be offered this one's days, and its dot would stay lit.
    EventDispatcher::Add(kOnBackToLogIn, {this, &SignInManager::initData});
    // Kept past midnight, the day signed would be yesterday's.
    EventDispatcher::Add(kOnOvernight, {this, [this] { GetUserSignList(); }});
}

void SignInManager::initData() {
    dataList_.clear();
    for (int day = 1; day <= kDays; ++day) dataList_.emplace_back(day);
    curDay_ = 0;
    isOpen_ = false;
    updateRedDotDatas();
}

Task<bool> SignInManager::GetUserSignList() {
    const auto reply = co_await SignRequests::GetList(kCalendar);
    if (!reply) co_return false;
    isOpen_ = reply->isopen();
    if (isOpen_) updateSignListWithInfo(reply->itemlist());
    EventDispatcher::Fire(kGetSevenSignInInfoSuccess);
    updateIconEffective();
    co_return true;
}

void SignInManager::updateIconEffective() const {
    LobbyIconListManager::Instance().setIsEffective(EFuncType::btnSevenSignIn, isOpen_);
}

Task<> SignInManager::UserSign(bool signAd) {
    const int day = std::max(curDay_, 1);
    const auto reply = co_await SignRequests::Sign(kCalendar, day, signAd);
    if (!reply) co_return;
    updateSignListWithInfo(reply->itemlist());
    // Only the list tells whether the sign-in goes on.
    if (day == kDays) GetUserSignList();
    EventDispatcher::Fire(kGetSevenSignInInfoSuccess);
}

void SignInManager::updateSignListWithInfo(const google::protobuf::RepeatedPtrField<md::DailySignItem>& items) {
    int current = 0;
    for (const md::DailySignItem& item : items) {
        const bool signable = item.status() == md::SIGN_STATUS_CAN_SIGN;
        if (signable || item.status() == md::SIGN_STATUS_ALREADY_SIGN) current = item.needday();
        if (signable) break;
    }
    // A list with neither a signed nor a signable day leaves the current day as it was.
    if (current == 0) current = curDay_;
    for (const md::DailySignItem& item : items) {
        // A day beyond the page's seven slots has no place on it, and is left out rather than written past them.
        if (item.needday() < 1 || item.needday() > kDays) continue;
        SignInItemData& day = dataList_.at(item.needday() - 1);
        day._isCurSignInDay = item.needday() == current;
        if (day._isCurSignInDay) curDay_ = current;
        day.updateWithInfo(item);
    }
    updateRedDotDatas();
}

std::vector<SignInItemData> SignInManager::GetSortOutDataList() const {
    std::vector<SignInItemData> days = dataList_;
    std::ranges::stable_sort(days, {}, &SignInItemData::IsDone);
    return days;
}

// Without a current day the dot is put out rather than left: only this calendar lights it, and a new account or a
// fresh start has none to show.
void SignInManager::updateRedDotDatas() const {
    const SignInItemData* current = getCurDayData();
    RedDotManager::setRedDotCount(RedDotID::TaskMainView_sevenSign, current && current->IsCanSignNormal());
}

}  // namespace wk

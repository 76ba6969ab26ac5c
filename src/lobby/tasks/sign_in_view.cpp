#include "lobby/tasks/sign_in_view.h"

#include "lobby/tasks/sign_requests.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

void signHandle(bool isAd) {
    if (SignInManager::Instance().getCurDayData()) SignInManager::Instance().UserSign(isAd);
}

}  // namespace

void SignInItemView::OnInit() {
    BindClick("signBtn", &SignInItemView::onSignInBtn);
    // The template keeps this button hidden: the second sign of a day is not on offer.
    BindClick("adBtn", &SignInItemView::onAdBtn);
}

void SignInItemView::onSignInBtn() { signHandle(false); }

void SignInItemView::onAdBtn() {
    SignRequests::AfterAdvert([] { signHandle(true); });
}

void SignInItemView::SetItemData(const SignInItemData& day) {
    const SignInItemData* current = SignInManager::Instance().getCurDayData();
    const bool isCurrent = current && current->getDay() == day.getDay();
    SetText("textTitle", day.getTitleStr());
    SetActive("signBtn", isCurrent && day.IsCanSignNormal());
    SetActive("receivedBtn", day.IsDone());
    SetActive("unpatchBtn", day.IsNotGetSignNormal() || (!isCurrent && !day.IsDone()));
    // Emptied for a day without rewards too: a reused cell would otherwise show another day's. The strip's cells,
    // copies of propItem under propContent, are the day's itemViewList, and end with it (ClearItemViewList).
    GetWidget<PropStrip>("rewardList")->Show(day.getRewardList());
}

void SignInView::OnInit() {
    Listen(kGetSevenSignInInfoSuccess, &SignInView::UpdateRankScroll);
    UpdateRankScroll();
}

void SignInView::UpdateRankScroll() { days_.Show(SignInManager::Instance().GetSortOutDataList()); }

}  // namespace wk

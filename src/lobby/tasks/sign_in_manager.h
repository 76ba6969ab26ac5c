#pragma once

#include <vector>

#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "proto/commerce/db_sign.pb.h"

namespace wk {

inline const Event<> kGetSevenSignInInfoSuccess{"getSevenSignInInfoSuccess"};

/// One day of a sign-in list. It cannot be signed until the server says so.
class SignInItemData {
public:
    explicit SignInItemData(int signDay);
    void updateWithInfo(const md::DailySignItem& item) { item_ = item; }

    /// Set once, by the constructor, so there is no SetSignDay.
    int getDay() const { return _signDay; }
    std::string getTitleStr() const;
    std::vector<PropData> getRewardList() const;

    /// The normal and the advert's state (_normalStatus, _adStatus), as the server last gave them.
    md::SIGN_STATUS normalStatus() const { return item_.status(); }
    md::SIGN_STATUS adStatus() const { return item_.ad_status(); }
    bool IsCanSignNormal() const { return normalStatus() == md::SIGN_STATUS_CAN_SIGN; }
    bool hasCanSign() const { return IsCanSignNormal(); }
    bool IsNotGetSignNormal() const { return normalStatus() == md::SIGN_STATUS_NOT_ALLOW; }
    bool IsAlreadySignNormal() const { return normalStatus() == md::SIGN_STATUS_ALREADY_SIGN; }
    /// Nothing more is to be had from it, not even for an advert.
    bool IsDone() const;

    /// Read and written as it stands (isCurSignInDay).
    bool _isCurSignInDay = false;

private:
    int _signDay;
    md::DailySignItem item_;
};

/// The seven days of the task window's sign-in page.
class SignInManager : public Singleton<SignInManager> {
public:
    void Init();

    /// The awaited result is what a completion callback would be given: true once the days are up to date.
    Task<bool> GetUserSignList();
    /// Signs the current day, and shows its rewards.
    Task<> UserSign(bool signAd);
    void updateSignListWithInfo(const google::protobuf::RepeatedPtrField<md::DailySignItem>& items);

    bool getIsOpen() const { return isOpen_; }
    const std::vector<SignInItemData>& getDataList() const { return dataList_; }
    /// The day that can be signed, or else the last that was; null until there is one.
    const SignInItemData* getCurDayData() const { return curDay_ > 0 ? &dataList_.at(curDay_ - 1) : nullptr; }
    /// The days that are done come last.
    std::vector<SignInItemData> GetSortOutDataList() const;
    void updateRedDotDatas() const;
    /// The lobby icon shows while the calendar is open.
    void updateIconEffective() const;

private:
    void initData();

    std::vector<SignInItemData> dataList_;
    /// The number of the day that getCurDayData gives (curDayData); 0 for none.
    int curDay_ = 0;
    bool isOpen_ = false;
};

}  // namespace wk

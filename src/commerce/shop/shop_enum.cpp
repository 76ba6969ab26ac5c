#include "commerce/shop/shop_enum.h"

#include <map>

namespace wk::ShopEnum {
namespace {

/// The prefix of a goods' limit text, by refresh kind; `Minute` goods show none.
const std::map<ShopRefreshType, std::string> LimiteTypeStrDic{{ShopRefreshType::Forever, "永久限购:"},
                                                              {ShopRefreshType::Daily, "每日限购:"},
                                                              {ShopRefreshType::Week, "每周限购:"},
                                                              {ShopRefreshType::Month, "每月限购:"}};

/// The titles of the pack pages.
const std::map<ShopPackType, std::string> ShopPackDic{{ShopPackType::Daily, "日礼包"},
                                                      {ShopPackType::CollectDaily, "日礼包"},
                                                      {ShopPackType::Week, "周礼包"},
                                                      {ShopPackType::CollectWeekly, "周礼包"},
                                                      {ShopPackType::Month, "月礼包"},
                                                      {ShopPackType::CollectMonthly, "月礼包"},
                                                      {ShopPackType::SelfSelectGift, "自选礼包"},
                                                      {ShopPackType::SelectGift, "至尊礼包"},
                                                      {ShopPackType::ActivityGift, "活动特惠礼包"}};

/// The badge behind a "{0}折" label, by tenths of the price; another discount takes the first.
const std::map<int, std::string> dicountBgDic{{9, "Assets/GameAssets/UI/Texture/Shop/shangcheng_zhe01.png"},
                                              {8, "Assets/GameAssets/UI/Texture/Shop/shangcheng_zhe01.png"},
                                              {7, "Assets/GameAssets/UI/Texture/Shop/shangcheng_zhe02.png"},
                                              {6, "Assets/GameAssets/UI/Texture/Shop/shangcheng_zhe02.png"},
                                              {5, "Assets/GameAssets/UI/Texture/Shop/shangcheng_zhe03.png"}};

template <class Key>
std::string Lookup(const std::map<Key, std::string>& table, Key key) {
    const auto found = table.find(key);
    return found != table.end() ? found->second : std::string();
}

}  // namespace

std::string LimiteTypeStr(ShopRefreshType type) { return Lookup(LimiteTypeStrDic, type); }

int PackKindOfGiftGroup(int packType) {
    // The gift groups of the classic tab have no entries of their own: they reset as the day, week and month packs.
    static const std::map<int, ShopPackType> kShared{{ToInt(ShopPackType::GiftDaily), ShopPackType::Daily},
                                                     {ToInt(ShopPackType::GiftWeek), ShopPackType::Week},
                                                     {ToInt(ShopPackType::GiftMonth), ShopPackType::Month}};
    const auto found = kShared.find(packType);
    return found != kShared.end() ? ToInt(found->second) : packType;
}

std::string ShopPackTitle(int packType) {
    return Lookup(ShopPackDic, static_cast<ShopPackType>(PackKindOfGiftGroup(packType)));
}

std::string DicountBg(int tenths) {
    const std::string badge = Lookup(dicountBgDic, tenths);
    return badge.empty() ? dicountBgDic.at(9) : badge;
}

}  // namespace wk::ShopEnum

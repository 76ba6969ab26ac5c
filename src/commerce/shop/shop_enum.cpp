#include "commerce/shop/shop_enum.h"

#include <map>

namespace wk::ShopEnum {

std::string LimiteTypeStr(ShopRefreshType type) {
    switch (type) {
        case ShopRefreshType::Forever: return "永久限购:";
        case ShopRefreshType::Daily: return "每日限购:";
        case ShopRefreshType::Week: return "每周限购:";
        case ShopRefreshType::Month: return "每月限购:";
        default: return {};
    }
}

int PackKindOfGiftGroup(int packType) {
    // The gift groups of the classic tab have no entries of their own: they reset as the day, week and month packs.
    static const std::map<int, ShopPackType> kShared{{ToInt(ShopPackType::GiftDaily), ShopPackType::Daily},
                                                     {ToInt(ShopPackType::GiftWeek), ShopPackType::Week},
                                                     {ToInt(ShopPackType::GiftMonth), ShopPackType::Month}};
    const auto found = kShared.find(packType);
    return found != kShared.end() ? ToInt(found->second) : packType;
}

std::string ShopPackTitle(int packType) {
    switch (static_cast<ShopPackType>(PackKindOfGiftGroup(packType))) {
        case ShopPackType::Daily:
        case ShopPackType::CollectDaily: return "日礼包";
        case ShopPackType::Week:
        case ShopPackType::CollectWeekly: return "周礼包";
        case ShopPackType::Month:
        case ShopPackType::CollectMonthly: return "月礼包";
        case ShopPackType::SelfSelectGift: return "自选礼包";
        case ShopPackType::SelectGift: return "至尊礼包";
        case ShopPackType::ActivityGift: return "活动特惠礼包";
        default: return {};
    }
}

std::string DicountBg(int tenths) {
    constexpr const char* kBadges[] = {"Assets/GameAssets/UI/Texture/Shop/shangcheng_zhe01.png",
                                       "Assets/GameAssets/UI/Texture/Shop/shangcheng_zhe02.png",
                                       "Assets/GameAssets/UI/Texture/Shop/shangcheng_zhe03.png"};
    if (tenths == 7 || tenths == 6) return kBadges[1];
    if (tenths == 5) return kBadges[2];
    return kBadges[0];
}

}  // namespace wk::ShopEnum

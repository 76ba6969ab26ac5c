// The chest pages of the shop: a box goods is opened on purchase, each draw through the box's drop tables, and every
// pity-cycle-th draw of a goods gives at least its guaranteed quality.

#include <charconv>

#include "config/tables/item_config.h"
#include "config/tables/reward.h"
#include "config/tables/reward_index.h"
#include "config/tables/reward_items.h"
#include "config/tables/shop_config.h"
#include "engine/base/random.h"
#include "standin/feature.h"
#include "standin/features/shop.h"

namespace wk::standin {
namespace {

constexpr int kBoxPages[] = {301, 302, 303, 311, 312, 313, 314, 351, 352, 361, 362};
/// More boxes than one purchase opens: the shop offers one and ten at a time.
constexpr int64_t kMostBoxesAtOnce = 1000;
enum DropType { kEveryIndex = 0, kOneIndexByWeight = 1 };

/// One entry a box can give, with its weight among all of the box's entries.
struct Candidate {
    const Configs::RewardItemsItem* item;
    double weight;
};

struct DrawCounter {
    uint64_t draws = 0;
    WK_STATE(DrawCounter, draws)
};

int QualityOf(int itemId) {
    const auto* item = Configs::ItemConfig().Find(itemId);
    return item ? item->Quality : 0;
}

std::vector<std::pair<int, int>> GroupsOf(const Configs::ItemConfigItem& box) {
    std::vector<std::pair<int, int>> groups;
    for (const auto& pair : box.SpecialParams) {
        if (pair.Count() < 2) continue;
        int reward = 0;
        int weight = 0;
        const auto parsed = [](const std::string& text, int& value) {
            const auto end = text.data() + text.size();
            return std::from_chars(text.data(), end, value).ptr == end && !text.empty();
        };
        if (parsed(pair[0], reward) && parsed(pair[1], weight) && weight > 0) groups.emplace_back(reward, weight);
    }
    // A gun draw names its drop tables alone, each as likely as the others.
    for (const auto& entry : box.UseRewardItem) {
        if (entry.Count() > 0) groups.emplace_back(entry[0], 1);
    }
    return groups;
}

std::vector<const Configs::RewardItemsItem*> ItemsOf(int indexId) {
    std::vector<const Configs::RewardItemsItem*> items;
    const auto* index = Configs::RewardIndex().Find(indexId);
    if (!index) return items;
    for (int i = index->StartItem; i <= index->EndItem; ++i) {
        if (const auto* item = Configs::RewardItems().Find(i); item && item->SelectRatio > 0) items.push_back(item);
    }
    return items;
}

template <class T, class W>
const T* PickWeighted(Random& random, const std::vector<T>& entries, W weightOf) {
    double total = 0;
    for (const T& entry : entries) total += weightOf(entry);
    if (total <= 0) return nullptr;
    double roll = random.Value() * total;
    for (const T& entry : entries) {
        roll -= weightOf(entry);
        if (roll <= 0) return &entry;
    }
    return &entries.back();
}

const Configs::RewardItemsItem* PickItem(Random& random, int indexId) {
    const auto items = ItemsOf(indexId);
    const auto* picked = PickWeighted(random, items, [](const auto* item) { return item->SelectRatio; });
    return picked ? *picked : nullptr;
}

std::vector<int> IndexesOf(const Configs::RewardItem& reward) {
    std::vector<int> indexes;
    for (int j = reward.StartRewardIndex; j <= reward.EndRewardIndex; ++j) {
        if (Configs::RewardIndex().Contains(j)) indexes.push_back(j);
    }
    return indexes;
}

/// What one draw gives: one entry of each index of the chosen group, or of one index of it chosen by weight.
std::vector<const Configs::RewardItemsItem*> DrawOnce(Random& random, const Configs::ItemConfigItem& box) {
    std::vector<const Configs::RewardItemsItem*> drawn;
    const auto groups = GroupsOf(box);
    const auto* group = PickWeighted(random, groups, [](const auto& pair) { return pair.second; });
    const auto* reward = group ? Configs::Reward().Find(group->first) : nullptr;
    if (!reward) return drawn;
    const auto indexes = IndexesOf(*reward);
    if (reward->DropType == kOneIndexByWeight) {
        const auto* index =
            PickWeighted(random, indexes, [](int j) { return Configs::RewardIndex().At(j).DrawProbability; });
        if (const auto* item = index ? PickItem(random, *index) : nullptr) drawn.push_back(item);
    } else if (reward->DropType == kEveryIndex) {
        for (const int j : indexes) {
            if (const auto* item = PickItem(random, j)) drawn.push_back(item);
        }
    }
    return drawn;
}

/// Every entry of the box at or above a quality, each weighted as it is within its index.
std::vector<Candidate> GuaranteedOf(const Configs::ItemConfigItem& box, int quality) {
    std::vector<Candidate> candidates;
    for (const auto& [rewardId, weight] : GroupsOf(box)) {
        const auto* reward = Configs::Reward().Find(rewardId);
        if (!reward) continue;
        for (const int j : IndexesOf(*reward)) {
            for (const auto* item : ItemsOf(j)) {
                if (QualityOf(item->ItemId) >= quality) candidates.push_back({item, double(item->SelectRatio)});
            }
        }
    }
    return candidates;
}

/// The first value of the first list is the pity cycle, the first of the second the quality it guarantees.
std::pair<int, int> PityOf(const shop::Goods& goods) {
    const auto& extra = goods.GoodsExtraPram;
    const int cycle = extra.Count() > 0 ? extra[0].ValueOr(0, 0) : 0;
    const int quality = extra.Count() > 1 ? extra[1].ValueOr(0, 0) : 0;
    return {cycle, quality};
}

/// A generator of the player's own, so that opening boxes leaves the game's rules alone.
Random BoxRandom(Player& player) {
    auto& counter = player.State<DrawCounter>();
    return Random(std::hash<std::string>{}(player.Uid()) ^ (++counter.draws * 0x9E3779B97F4A7C15ull));
}

/// One box: its drop, or with a guaranteed quality above 0, an entry of at least that quality when the drop has none.
void OpenOne(Player& player, Random& random, const Configs::ItemConfigItem& box, int guaranteed, Rewards& granted) {
    std::vector<const Configs::RewardItemsItem*> drawn = DrawOnce(random, box);
    const bool hasQuality =
        std::ranges::any_of(drawn, [guaranteed](const auto* item) { return QualityOf(item->ItemId) >= guaranteed; });
    if (guaranteed > 0 && !hasQuality) {
        const auto candidates = GuaranteedOf(box, guaranteed);
        if (const auto* best = PickWeighted(random, candidates, [](const Candidate& c) { return c.weight; })) {
            drawn.assign({best->item});
        }
    }
    for (const auto* item : drawn) {
        const bool isNew = player.Count(item->ItemId) == 0;
        md::Reward reward = player.Grant(item->ItemId, std::max(item->ItemCount, 1));
        reward.set_isnew(isNew);
        *granted.Add() = std::move(reward);
    }
}

}  // namespace

Rewards shop::OpenBoxes(Player& player, const Goods& goods, int count) {
    const auto* box = Configs::ItemConfig().Find(goods.ItemID);
    Rewards granted;
    if (!box || GroupsOf(*box).empty()) {
        *granted.Add() = player.Grant(goods.ItemID, ItemCount(CheckedProduct(goods.ItemCount, count)), goods.ItemTime);
        return granted;
    }
    const int64_t draws = CheckedProduct(count, std::max(goods.ItemCount, 1));
    Random random = BoxRandom(player);
    const auto [cycle, quality] = PityOf(goods);
    const int before = shop::GoodsOf(player, goods).boughtnumber();
    for (int draw = 1; draw <= draws; ++draw) {
        const bool isPity = cycle > 0 && (before + draw) % cycle == 0;
        OpenOne(player, random, *box, isPity ? quality : 0, granted);
    }
    return granted;
}

Rewards shop::OpenBox(Player& player, int boxItemId, int guaranteedQuality) {
    Rewards granted;
    const auto* box = Configs::ItemConfig().Find(boxItemId);
    if (!box || GroupsOf(*box).empty()) {
        *granted.Add() = player.Grant(boxItemId, 1);
        return granted;
    }
    Random random = BoxRandom(player);
    OpenOne(player, random, *box, guaranteedQuality, granted);
    return granted;
}

int shop::QualityOfItem(int itemId) { return QualityOf(itemId); }

namespace {

/// A rotating chest's goods ([1, turntable]) is drawn through its turntable, never bought. A purchase opens its boxes
/// one by one, so it opens no more than kMostBoxesAtOnce.
void CheckBoxPurchase(Player&, const shop::Goods& goods, int count) {
    Require(goods.AssociationParameter.empty(), "请在宝箱页抽取");
    Require(CheckedProduct(count, std::max(goods.ItemCount, 1)) <= kMostBoxesAtOnce, "单次开启数量过多");
}

}  // namespace

WK_STANDIN_FEATURE(ShopBoxes) {
    for (const int page : kBoxPages) shop::Page(page, {.checkBuy = CheckBoxPurchase, .grant = shop::OpenBoxes});
}

}  // namespace wk::standin

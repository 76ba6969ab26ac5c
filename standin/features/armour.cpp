// Armour pieces: one worn in each equipment slot, enhanced a quality at a time, washed, and broken down for materials.

#include <algorithm>
#include <cmath>
#include <random>

#include "config/enums/item_id_range.h"
#include "config/tables/armor_attribute.h"
#include "config/tables/armor_attribute_items.h"
#include "config/tables/armor_attribute_pool.h"
#include "config/tables/armor_item.h"
#include "config/tables/armor_level.h"
#include "config/tables/armor_quality.h"
#include "config/tables/global_base_config.h"
#include "proto/stash/ctl_stash.pb.h"
#include "standin/feature.h"
#include "standin/features/equipment.h"

namespace wk::standin {
namespace {

// Id of the global config row whose FloatPara is the share of enhancement materials that
// DecomposeYield gives back.
constexpr int kRefundShareRow = 36;

struct Armour {
    // Holds the pieces by unique id in defenceitemmap and, in currentequipdefencemap, the unique
    // id worn in each slot. GetArmour answers with this message as it stands.
    md::GetUserDefenceDataRsp inventory;
    /// The last wash of each piece, until it is kept or dropped.
    std::map<std::string, md::PurityDefenceItemRsp> pendingWashes;
    // Counts the generators handed out by Draws, so that each roll of one player starts from a
    // different seed.
    int draws = 0;
    WK_STATE(Armour, inventory, pendingWashes, draws)
};

/// Every piece's id is unique across all players.
struct ArmourIds {
    // Kept in world-shared state rather than in a player's, because GrantArmour numbers the pieces
    // of all players from this one counter.
    int64_t next = 1;
    WK_STATE(ArmourIds, next)
};

// Tests the id range only. An id inside the range may still lack an ArmorItem row, so
// TurnIntoPieces checks the table as well.
bool IsArmour(int itemId) { return kArmourIds.Contains(itemId); }

// Seeds a fresh generator from the player's uid and the draw counter, and advances the counter.
// The same uid and counter give the same sequence within one standard library's hash, so call it
// once per roll and pass the generator on, as Roll does.
std::mt19937 Draws(Player& player) {
    const int draw = player.State<Armour>().draws++;
    return std::mt19937(static_cast<uint32_t>(std::hash<std::string>()(player.Uid() + "armour")) +
                        static_cast<uint32_t>(draw));
}

// Looks only among this player's own pieces, so another player's unique id is not found. The
// reference points into the stored map: changes through it are changes to the inventory, and it
// must not be used after the piece is erased.
md::DefenceData& OwnedPiece(Player& player, const std::string& uniqueId) {
    auto* entry = MapFind(ArmourOf(player).mutable_defenceitemmap(), uniqueId);
    return *Found(entry).mutable_value();
}

// The worn map is keyed by slot, so finding a piece by its unique id means scanning the values.
bool IsWorn(Player& player, const std::string& uniqueId) {
    return std::ranges::any_of(ArmourOf(player).currentequipdefencemap(),
                               [&](const auto& worn) { return worn.value() == uniqueId; });
}

/// The attribute pools of the positions that an item has open, by position.
std::map<int, int> OpenPositions(const Configs::ArmorItemItem& row) {
    std::map<int, int> positions;
    const int pools[] = {row.Attributes1, row.Attributes2, row.Attributes3};
    // Positions count from 1 and keep their place when an earlier one is closed: pools 5, 0, 7
    // give {1: 5, 3: 7}.
    for (int i = 0; i < 3; ++i) {
        if (pools[i] > 0) positions[i + 1] = pools[i];
    }
    return positions;
}

/// Draws an attribute row of a pool by weight, other than those the piece already has.
int DrawAttribute(std::mt19937& draws, int poolId, const std::vector<int>& taken) {
    const auto* pool = Configs::ArmorAttributePool().Find(poolId);
    // 0 means that nothing could be drawn, here for a missing pool and below for a pool whose rows
    // are all taken. Roll then leaves the position empty.
    if (!pool) return 0;
    std::vector<int> ids;
    std::vector<int> weights;
    for (const auto& row : Configs::ArmorAttributeItems()) {
        // A pool is a range of attribute row ids with both ends included.
        const bool inPool = row.AttributeItemsID >= pool->StartingNode && row.AttributeItemsID <= pool->TerminationNode;
        if (inPool && std::ranges::count(taken, row.AttributeItemsID) == 0) {
            ids.push_back(row.AttributeItemsID);
            // Weights are raised to at least 1, so a row with weight 0 can still be drawn and the
            // sum is above zero. With weights 3 and 1 the first row comes up three times in four.
            weights.push_back(std::max(1, row.Weight));
        }
    }
    if (ids.empty()) return 0;
    return ids[std::discrete_distribution<size_t>(weights.begin(), weights.end())(draws)];
}

// AttributeValue holds the attribute id, then the lowest and highest value. A missing upper bound
// falls back to the lower one, and a smaller one is raised to it, because uniform_int_distribution
// requires low <= high.
int DrawValue(std::mt19937& draws, int itemsId) {
    const auto& row = Found(Configs::ArmorAttributeItems().Find(itemsId));
    const int low = row.AttributeValue.ValueOr(1, 0);
    const int high = std::max(low, row.AttributeValue.ValueOr(2, low));
    return std::uniform_int_distribution<int>(low, high)(draws);
}

/// Rolls the positions of `positions` that `attributes` does not hold yet.
void Roll(Player& player, const std::map<int, int>& positions, ProtoMap<md::Int32Int32Entry>& attributes,
          ProtoMap<md::Int32FloatEntry>& values) {
    auto draws = Draws(player);
    std::vector<int> taken;
    // Attributes already on the piece count as taken across all its positions. The values are
    // keyed by attribute row id, not by position, so the same attribute in two positions would
    // share one value.
    for (const auto& entry : attributes) taken.push_back(entry.value());
    for (const auto& [position, pool] : positions) {
        // Filled positions keep their attribute, which lets Enhance add only what the next item
        // opens. With positions 1 and 2 open and 1 filled, only 2 is drawn; Wash passes empty maps
        // and so draws for both.
        if (MapContains(attributes, position)) continue;
        const int itemsId = DrawAttribute(draws, pool, taken);
        if (itemsId == 0) continue;
        taken.push_back(itemsId);
        MapPut(&attributes, position, itemsId);
        MapPut(&values, itemsId, static_cast<float>(DrawValue(draws, itemsId)));
    }
}

void GetArmour(Player& player, const md::GetUserDefenceData&, md::GetUserDefenceDataRsp& response) {
    response = ArmourOf(player);
}

// Uses the row count as the highest quality, which relies on qualities being numbered from 1
// without gaps.
int MaxQuality() { return Configs::ArmorQuality().Count(); }

/// What reaching `quality` adds to an attribute, as the table gives it.
int QualityBonus(int attrId, int quality) {
    const auto* attribute = Configs::ArmorAttribute().Find(attrId);
    if (!attribute) return 0;
    // StrengthenUp is a list of [quality, bonus] pairs. With {[2, 5], [3, 8]}, reaching quality 3
    // gives 8, and a quality that is not listed gives 0.
    const auto pair = std::ranges::find_if(attribute->StrengthenUp,
                                           [quality](const auto& entry) { return entry.ValueOr(0, 0) == quality; });
    return pair == attribute->StrengthenUp.end() ? 0 : pair->ValueOr(1, 0);
}

void Enhance(Player& player, const md::UpgradeDefenceQuality& request, md::UpgradeDefenceQualityRsp& response) {
    md::DefenceData& piece = OwnedPiece(player, request.uniqueid());
    // Each enhancement changes the item id, so a request that still names the previous id, such as
    // a repeated one, is refused before anything is taken.
    Require(request.itemid() == piece.itemid(), "防具已变化，请刷新");
    Require(piece.quality() < MaxQuality(), "已达到最高品质");
    const auto& row = Found(Configs::ArmorItem().Find(piece.itemid()));
    // The next stage of an item is the row with the following id. DecomposeYield walks the same
    // consecutive ids to add up what was spent.
    const auto* next = Configs::ArmorItem().Find(piece.itemid() + 1);
    Require(next != nullptr, "已达到最高品质");
    player.Take(row.StrengthenConsumption);
    piece.set_itemid(next->ArmorItemID);
    // The quality is raised before the loop below, because QualityBonus is asked for the quality
    // just reached. originitemid is left alone, as DecomposeYield starts from it.
    piece.set_quality(piece.quality() + 1);
    const auto* level = Configs::ArmorLevel().Find(next->Level);
    const float coefficient = level ? level->Coefficient : 0;
    for (auto& value : *piece.mutable_attributevalue()) {
        const auto* items = Configs::ArmorAttributeItems().Find(value.key());
        const int attrId = items ? items->AttributeValue.ValueOr(0, 0) : 0;
        // Adds to the present value: 10 with a coefficient of 1.5 and a bonus of 4 becomes 16.
        // Without a level row the coefficient is 0 and the values stay as they are.
        value.set_value(value.value() + coefficient * static_cast<float>(QualityBonus(attrId, piece.quality())));
    }
    // Rolled after the bonus loop, so an attribute in a newly opened position starts at its drawn
    // value without this step's bonus.
    Roll(player, OpenPositions(*next), *piece.mutable_attributemap(), *piece.mutable_attributevalue());
    *response.mutable_data() = piece;
}

void Wear(Player& player, const md::EquipDefenceItem& request, md::EquipDefenceItemRsp& response) {
    const md::DefenceData& piece = OwnedPiece(player, request.uniqueid());
    WearArmour(player, piece.uniqueid());
    response.set_uniqueid(piece.uniqueid());
    response.set_itemid(piece.itemid());
}

/// The materials that breaking the pieces down gives: a share of what enhancing them took, and the origin's yield.
std::map<int, int> DecomposeYield(const std::vector<const md::DefenceData*>& pieces) {
    const auto* share = Configs::GlobalBaseConfig().Find(kRefundShareRow);
    // The share becomes a whole percentage, rounded down; without the config row nothing of the
    // enhancement cost is returned.
    const int pct = share ? static_cast<int>(std::floor(share->FloatPara * 100)) : 0;
    std::map<int, int> yield;
    for (const md::DefenceData* piece : pieces) {
        int count = 0;
        int costId = 0;
        // Each id from the origin up to, but not including, the present item is one paid
        // enhancement. A piece that began as 100 and is now 103 adds up rows 100, 101 and 102; one
        // never enhanced adds none.
        for (int step = piece->originitemid(); step < piece->itemid(); ++step) {
            const auto* row = Configs::ArmorItem().Find(step);
            if (!row || row->StrengthenConsumption.empty() || row->StrengthenConsumption[0].Count() < 2) continue;
            count += row->StrengthenConsumption[0][1];
            costId = row->StrengthenConsumption[0][0];
        }
        // Integer division rounds down for each piece separately: at 50 percent, two pieces that
        // took 33 each return 16 + 16 = 32, not 33.
        if (costId >= 1) yield[costId] += count * pct / 100;
        const auto* origin = Configs::ArmorItem().Find(piece->originitemid());
        if (origin && !origin->Decompose.empty() && origin->Decompose[0].Count() >= 2)
            yield[origin->Decompose[0][0]] += origin->Decompose[0][1];
    }
    return yield;
}

void Decompose(Player& player, const md::DecomposeDefenceItem& request, md::DecomposeDefenceItemRsp& response) {
    // A piece named twice would otherwise be counted twice in the yield though it is erased only
    // once.
    RequireDistinct(request.uniqueid());
    std::vector<const md::DefenceData*> pieces;
    // Checks every piece before any is erased, so one that is worn or not owned stops the request
    // with the inventory untouched.
    for (const std::string& uniqueId : request.uniqueid()) {
        Require(!IsWorn(player, uniqueId), "穿戴中的防具不能分解");
        pieces.push_back(&OwnedPiece(player, uniqueId));
    }
    Require(!pieces.empty(), "暂无可分解防具");
    // Worked out before the erasing, since the pointers in `pieces` lead into the map entries that
    // the next loop removes.
    const std::map<int, int> yield = DecomposeYield(pieces);
    for (const std::string& uniqueId : request.uniqueid()) {
        MapErase(ArmourOf(player).mutable_defenceitemmap(), uniqueId);
        player.State<Armour>().pendingWashes.erase(uniqueId);
    }
    for (const auto& [itemId, count] : yield) {
        if (count > 0) *response.add_rewardlist() = player.Grant(itemId, count);
    }
    *response.mutable_uniqueid() = request.uniqueid();
}

// Serves both halves of washing: without isreplace it pays for a roll and stores it as pending,
// and with isreplace it puts the pending roll on the piece at no further cost.
void Wash(Player& player, const md::PurityDefenceItem& request, md::PurityDefenceItemRsp& response) {
    md::DefenceData& piece = OwnedPiece(player, request.uniqueid());
    auto& pending = player.State<Armour>().pendingWashes;
    if (request.isreplace()) {
        const auto found = pending.find(piece.uniqueid());
        Require(found != pending.end(), "请先洗练");
        *piece.mutable_attributemap() = found->second.randomattributemap();
        *piece.mutable_attributevalue() = found->second.randomattributevaluemap();
        // A stored wash can be kept once; another isreplace needs a new wash first.
        pending.erase(found);
        *response.mutable_data() = piece;
        return;
    }
    const auto& row = Found(Configs::ArmorItem().Find(piece.itemid()));
    const auto positions = OpenPositions(row);
    Require(!positions.empty(), "该防具没有可洗练的属性");
    player.Take(row.WashingConsumption);
    Roll(player, positions, *response.mutable_randomattributemap(), *response.mutable_randomattributevaluemap());
    // Replaces an earlier wash that was not kept. The piece itself still has its old attributes,
    // and those are what the response's data shows next to the rolled ones.
    pending[piece.uniqueid()] = response;
    *response.mutable_data() = piece;
}

void Preview(Player& player, const md::PreviewDefenceItem& request, md::PreviewDefenceItemRsp& response) {
    // The flag is set on the stored piece, so later inventory answers carry it too.
    OwnedPiece(player, request.uniqueid()).set_isview(true);
    response.set_uniqueid(request.uniqueid());
}

/// An armour item given as a reward becomes pieces of their own.
void TurnIntoPieces(Player& player, const ItemGranted& granted) {
    if (!IsArmour(granted.itemId) || !Configs::ArmorItem().Contains(granted.itemId)) return;
    for (int i = 0; i < granted.count; ++i) GrantArmour(player, granted.itemId);
    // The pieces now stand for the item, so its plain count goes back to zero: a grant of 3 leaves
    // three separate pieces and no stack.
    player.Item(granted.itemId).set_num(0);
}

}  // namespace

md::GetUserDefenceDataRsp& ArmourOf(Player& player) { return player.State<Armour>().inventory; }

ProtoMap<md::Int32DefenceDataEntry> WornArmourOf(Player& player) {
    ProtoMap<md::Int32DefenceDataEntry> worn;
    const auto& inventory = ArmourOf(player);
    // Builds a separate map of copies by slot, so changing the result does not touch the
    // inventory. A slot whose piece is no longer owned is left out.
    for (const auto& entry : inventory.currentequipdefencemap()) {
        if (const auto* piece = MapFind(inventory.defenceitemmap(), entry.value()))
            MapPut(&worn, entry.key(), piece->value());
    }
    return worn;
}

md::DefenceData& GrantArmour(Player& player, int itemId) {
    const auto& row = Found(Configs::ArmorItem().Find(itemId));
    md::DefenceData piece;
    piece.set_uniqueid("armour-" + std::to_string(player.GetWorld().Shared<ArmourIds>("armour").next++));
    piece.set_itemid(itemId);
    // Records the item as it was granted; itemid moves on with each enhancement while this stays.
    piece.set_originitemid(itemId);
    piece.set_num(1);
    piece.set_quality(row.Quality);
    Roll(player, OpenPositions(row), *piece.mutable_attributemap(), *piece.mutable_attributevalue());
    auto& map = *ArmourOf(player).mutable_defenceitemmap();
    MapPut(&map, piece.uniqueid(), piece);
    // Looks the piece up again so that the caller gets a reference to the stored entry and not to
    // the local `piece`.
    return *MapFind(&map, piece.uniqueid())->mutable_value();
}

// The slot comes from the item's EquipBaseID, so wearing a piece puts it in the place of the one
// worn there, which stays in the inventory.
void WearArmour(Player& player, const std::string& uniqueId) {
    const auto& row = Found(Configs::ArmorItem().Find(OwnedPiece(player, uniqueId).itemid()));
    MapPut(ArmourOf(player).mutable_currentequipdefencemap(), row.EquipBaseID, uniqueId);
}

WK_STANDIN_FEATURE(Armour) {
    routes.Handle<md::CMD_GET_USER_DEFENCE_DATA>(GetArmour);
    routes.Handle<md::CMD_UPGRADE_DEFENCE_QUALITY>(Enhance);
    routes.Handle<md::CMD_EQUIP_DEFENCE_ITEM>(Wear);
    routes.Handle<md::CMD_DECOMPOSE_DEFENCE_ITEM>(Decompose);
    routes.Handle<md::CMD_PURITY_DEFENCE_ITEM>(Wash);
    routes.Handle<md::CMD_PREVIEW_DEFENCE_ITEM>(Preview);
    // Lets armour given through any reward that raises ItemGranted arrive as pieces, without the
    // rewarding feature calling GrantArmour.
    routes.On<ItemGranted>(TurnIntoPieces);
}

}  // namespace wk::standin

/*
 * Puts entries through the Map helpers and through a real encode and parse, to fix how a repeated
 * field of key-value entries behaves as a map. A key holds the place where it first came and the
 * value that came last, both when the client puts it and when a parsed message repeats it. PairsOf
 * turns such a field into plain pairs, so a comparison checks order as well as content.
 */
#include "proto/map.h"

#include <gtest/gtest.h>

#include <vector>

#include "proto/codec.h"
#include "proto/session/ctl.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "tests/proto/hex.h"

namespace wk {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

Pairs PairsOf(const ProtoMap<md::Int32Int32Entry>& map) {
    Pairs pairs;
    for (const auto& entry : map) pairs.emplace_back(entry.key(), entry.value());
    return pairs;
}

TEST(ProtoMap, EncodesLikeAProtobufMap) {
    md::ConfigOpenDataList open;
    open.add_id(5);
    md::GetConfigOpenListRsp response;
    MapPut(response.mutable_configmap(), 2, open);
    // 0A 07 is field 1 with seven bytes: key 2 as 08 02, then the value as 12 03 around the packed
    // id list 0A 01 05.
    EXPECT_EQ(response.SerializeAsString(), Hex("0A 07 08 02 12 03 0A 01 05"));
}

TEST(ProtoMap, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValueAtAnyDepth) {
    md::GetUserDefenceDataRsp sent;
    for (const char* id : {"b", "a", "b"}) {
        auto& piece = *sent.add_defenceitemmap();
        piece.set_key(id);
        // Only the first "b" gets a quality, so a merge of the two "b" entries would leave 9 where
        // the test wants 0.
        if (sent.defenceitemmap_size() == 1) piece.mutable_value()->set_quality(9);
        for (const auto& [key, value] : Pairs{{3, 1}, {1, 2}, {3, 3}, {0, 4}, {1, 5}, {3, 6}, {2, 0}}) {
            auto& attribute = *piece.mutable_value()->add_attributemap();
            attribute.set_key(key);
            attribute.set_value(value);
        }
    }

    const auto received = ParseMessage<md::GetUserDefenceDataRsp>(sent.SerializeAsString());
    ASSERT_EQ(received.defenceitemmap_size(), 2);
    EXPECT_EQ(received.defenceitemmap(0).key(), "b");
    const md::DefenceData& piece = MapAt(received.defenceitemmap(), "b");
    EXPECT_EQ(piece.quality(), 0) << "the later value replaces the earlier one instead of merging with it";
    // Keys first come as 3, 1, 0, 2, and their last values are 6, 5, 4 and 0.
    EXPECT_EQ(PairsOf(piece.attributemap()), (Pairs{{3, 6}, {1, 5}, {0, 4}, {2, 0}}));
}

TEST(ProtoMap, ChangesKeepInsertionOrder) {
    ProtoMap<md::Int32Int32Entry> map;
    for (const int key : {7, 2, 9, 4}) MapPut(&map, key, 1);
    MapPut(&map, 9, 5);
    EXPECT_TRUE(MapErase(&map, 2));
    EXPECT_FALSE(MapErase(&map, 2));
    // Key 2 was erased, so it returns at the end, while 9 was overwritten in its place.
    MapPut(&map, 2, 3);
    MapFind(&map, 4)->set_value(8);
    EXPECT_EQ(PairsOf(map), (Pairs{{7, 1}, {9, 5}, {4, 8}, {2, 3}}));
}

TEST(ProtoMap, AMissingKeyIsZeroForGetAndAnErrorForAt) {
    md::UserStash stash;
    MapPut(stash.mutable_currentequipdefencemap(), 1, "helmet");
    EXPECT_EQ(MapGet(stash.currentequipdefencemap(), 1), "helmet");
    EXPECT_EQ(MapGet(stash.currentequipdefencemap(), 2), "");
    EXPECT_EQ(MapGet(stash.equipitemmap(), 2).level(), 0);
    EXPECT_FALSE(MapContains(stash.equipitemmap(), 2));
    EXPECT_THROW(MapAt(stash.currentequipdefencemap(), 2), Error);
}

}  // namespace
}  // namespace wk

/*
 * Checks how a state is fingerprinted and how it is stored. The fingerprint tests alter one thing
 * at a time in a sample value and compare the result with the untouched sample. The storage tests
 * compare the JSON of a message kept in its wire form with that of the message itself, and feed a
 * damaged record back through Decode.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/io/crypto.h"
#include "proto/codec.h"
#include "proto/stash/db_stash.pb.h"
#include "standin/state.h"

namespace wk::standin {
namespace {

struct Part {
    int count = 0;
    std::string name;
    WK_STATE_PART(Part, count, name)
};

// Holds one member of each kind the fingerprint test alters: strings, messages by key, nested
// states, a plain map, a flag and messages in their wire form. A new kind of member needs a line
// in the table of changes too.
struct Whole {
    std::vector<std::string> words;
    std::map<int, md::StashItemData> items;
    std::vector<Part> parts;
    std::map<std::string, int> scores;
    bool flag = false;
    std::vector<Wire<md::StashItemData>> kept;
    WK_STATE(Whole, words, items, parts, scores, flag, kept)
};

md::StashItemData Item(int num) {
    md::StashItemData item;
    item.set_num(num);
    return item;
}

Whole Sample() {
    Whole whole{.words = {"ab", "c"}, .parts = {{1, "x"}, {2, ""}}, .scores = {{"a", 1}}, .kept = {Item(5)}};
    whole.items[1].set_num(3);
    return whole;
}

// Works on a copy put into a fresh state, so nothing carries over from one fingerprint to the
// next.
std::string FingerprintOf(const Whole& whole) {
    OpenStateOf<Whole> state;
    state.value = whole;
    std::string fingerprint;
    state.Fingerprint(fingerprint);
    return fingerprint;
}

// A change that the fingerprint missed would not be stored, so each of these must tell the value apart, however
// its parts run together.
TEST(StateFingerprintTest, EveryChangeIsSeenAndAnEqualValueLooksTheSame) {
    const std::string sample = FingerprintOf(Sample());
    EXPECT_EQ(FingerprintOf(Sample()), sample);
    // Several changes leave the joined text as it was: "ab", "c" and "a", "bc" both run together
    // as "abc", and an added empty word brings no letters. They are told apart only if the
    // fingerprint also marks where the parts begin or end.
    const std::vector<std::pair<const char*, std::function<void(Whole&)>>> changes = {
        {"a letter moved to the next word", [](Whole& w) { w.words = {"a", "bc"}; }},
        {"an empty word added", [](Whole& w) { w.words.push_back(""); }},
        {"a message's field", [](Whole& w) { w.items[1].set_num(4); }},
        {"a message's key", [](Whole& w) { w.items[2] = w.items.extract(1).mapped(); }},
        {"a nested state's number", [](Whole& w) { w.parts[1].count = 3; }},
        {"a letter moved between nested states", [](Whole& w) { w.parts = {{1, ""}, {2, "x"}}; }},
        {"a map's key", [](Whole& w) { w.scores = {{"b", 1}}; }},
        {"a flag", [](Whole& w) { w.flag = true; }},
        {"a message kept in its wire form", [](Whole& w) { w.kept = {Item(6)}; }},
        {"a message kept in its wire form added", [](Whole& w) { w.kept.push_back(Item(0)); }},
    };
    // Starting from a new sample keeps the changes from adding up, so a failure belongs to the one
    // named.
    for (const auto& [what, change] : changes) {
        Whole changed = Sample();
        change(changed);
        EXPECT_NE(FingerprintOf(changed), sample) << what;
    }
}

// Kept in its wire form, a message is stored as the message itself is, so that records written either way read alike.
TEST(StateWireTest, IsStoredAsTheMessageIsAndReadBackWhole) {
    const md::StashItemData item = Item(7);
    const nlohmann::json stored = std::vector<Wire<md::StashItemData>>{item};
    EXPECT_EQ(stored, nlohmann::json(std::vector<md::StashItemData>{item}));
    EXPECT_EQ(stored.get<std::vector<Wire<md::StashItemData>>>().at(0).Decoded().num(), 7);
}

TEST(StateWireTest, ARecordThatIsNoSuchMessageFailsWhereItIsRead) {
    OpenStateOf<Whole> state;
    state.value = Sample();
    nlohmann::json record = nlohmann::json::parse(state.Encode());
    // The record is still valid JSON and the entry still valid Base64; only the message's bytes
    // are broken, so the error has to come from reading the message.
    record["kept"][0] = Crypto::ToBase64("\x0A\xFF\xFF");
    EXPECT_THROW(state.Decode(record.dump()), ParseError);
}

}  // namespace
}  // namespace wk::standin

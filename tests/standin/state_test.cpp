#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "proto/stash/db_stash.pb.h"
#include "standin/state.h"

namespace wk::standin {
namespace {

struct Part {
    int count = 0;
    std::string name;
    WK_STATE_PART(Part, count, name)
};

struct Whole {
    std::vector<std::string> words;
    std::map<int, md::StashItemData> items;
    std::vector<Part> parts;
    std::map<std::string, int> scores;
    bool flag = false;
    WK_STATE(Whole, words, items, parts, scores, flag)
};

Whole Sample() {
    Whole whole{.words = {"ab", "c"}, .parts = {{1, "x"}, {2, ""}}, .scores = {{"a", 1}}};
    whole.items[1].set_num(3);
    return whole;
}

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
    const std::vector<std::pair<const char*, std::function<void(Whole&)>>> changes = {
        {"a letter moved to the next word", [](Whole& w) { w.words = {"a", "bc"}; }},
        {"an empty word added", [](Whole& w) { w.words.push_back(""); }},
        {"a message's field", [](Whole& w) { w.items[1].set_num(4); }},
        {"a message's key", [](Whole& w) { w.items[2] = w.items.extract(1).mapped(); }},
        {"a nested state's number", [](Whole& w) { w.parts[1].count = 3; }},
        {"a letter moved between nested states", [](Whole& w) { w.parts = {{1, ""}, {2, "x"}}; }},
        {"a map's key", [](Whole& w) { w.scores = {{"b", 1}}; }},
        {"a flag", [](Whole& w) { w.flag = true; }},
    };
    for (const auto& [what, change] : changes) {
        Whole changed = Sample();
        change(changed);
        EXPECT_NE(FingerprintOf(changed), sample) << what;
    }
}

}  // namespace
}  // namespace wk::standin

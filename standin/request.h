#pragma once

// One way to read what a request names. Every count, amount, page, level and index that a client sends is hostile
// until one of these has bounded it; each refuses the request with a status before any rule runs.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "proto/codec.h"
#include "proto/session/ctl.pb.h"
#include "standin/refusal.h"

namespace wk::standin {

/// The most of one item that a player can hold, and so the most that one request can move.
inline constexpr int64_t kMaxItemCount = std::numeric_limits<int>::max();

/// The most players or things that one request may ask about by id: more than any list of the game shows.
inline constexpr int kMostLookedUpAtOnce = 200;

/// A count, amount, level or index in [low, high].
inline int Bounded(int64_t value, int64_t low, int64_t high, const std::string& text = "请求参数有误") {
    Require(value >= low && value <= high, text);
    return static_cast<int>(value);
}

/// A count of things to buy, make, draw or spend: at least 1, at most `high`.
inline int CountOf(int64_t value, int64_t high = kMaxItemCount, const std::string& text = "数量不正确") {
    return Bounded(value, 1, high, text);
}

/// `a + b` and `a * b`; refuses where 64 bits would wrap.
inline int64_t CheckedSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    Require(!__builtin_add_overflow(a, b, &sum), "数量超出范围");
    return sum;
}
inline int64_t CheckedProduct(int64_t a, int64_t b) {
    int64_t product = 0;
    Require(!__builtin_mul_overflow(a, b, &product), "数量超出范围");
    return product;
}

/// An item count that must fit what a player can hold: refuses a negative one or one above kMaxItemCount.
inline int ItemCount(int64_t value) {
    Require(value >= 0 && value <= kMaxItemCount, "数量超出范围");
    return static_cast<int>(value);
}

/// A message that a request carries as bytes; refuses the request with `text` when they do not decode.
template <class Message>
Message DecodedOf(const std::string& bytes, const std::string& text = "请求参数有误") {
    try {
        return ParseMessage<Message>(bytes);
    } catch (const ParseError&) {
        Refuse(text);
    }
}

/// `counter + count` against a limit, where either may come from a request.
inline bool FitsUnder(int64_t counter, int64_t count, int64_t limit) { return CheckedSum(counter, count) <= limit; }

/// A reported amount, such as a battle's damage: finite, not negative, at most `cap`.
inline double AmountOf(double value, double cap, const std::string& text = "数据异常") {
    Require(std::isfinite(value) && value >= 0 && value <= cap, text);
    return value;
}

/// The entries [first, end) of one page of `total` rows, in 64 bits. A page past the end is empty.
struct PageWindow {
    int64_t first = 0;
    int64_t end = 0;
};

/// Refuses a page below 1 and a size outside 1..maxSize.
inline PageWindow PageOf(const md::Paginate& paginate, int64_t total, int maxSize) {
    const int64_t page = paginate.page();
    const int64_t size = paginate.pagesize();
    Require(page >= 1 && size >= 1 && size <= maxSize, "页码有误");
    const int64_t first = std::min((page - 1) * size, total);
    return {first, std::min(first + size, total)};
}

/// As PageOf, for the lists that take a page below 1 as the first and clamp the size into 1..maxSize.
inline PageWindow ClampedPageOf(const md::Paginate& paginate, int64_t total, int maxSize) {
    md::Paginate clamped;
    clamped.set_page(std::max(paginate.page(), 1));
    clamped.set_pagesize(std::clamp(paginate.pagesize(), 1, maxSize));
    return PageOf(clamped, total, maxSize);
}

/// Refuses a request that names one thing twice, by `key(entry)`.
template <class Range, class Key = std::identity>
void RequireDistinct(const Range& entries, Key key = {}, const std::string& text = "请求中有重复的内容") {
    std::set<std::decay_t<std::invoke_result_t<Key&, decltype(*std::begin(entries))>>> seen;
    for (const auto& entry : entries) Require(seen.insert(std::invoke(key, entry)).second, text);
}

/// A claim that can be made once: records it, or refuses it when it was made before.
template <class Set, class Value>
void ClaimOnce(Set& claimed, const Value& value, const std::string& text = "已经领取过了",
               int status = Configs::ERROR_CODE_VALIDATE) {
    Require(claimed.insert(value).second, text, status);
}

}  // namespace wk::standin

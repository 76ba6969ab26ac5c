/*
 * Finds the recipe for an asset address among keys read from JSON. Add sorts keys into exact ones
 * and glob patterns, and Match tries `direct`, then the exact keys, then the patterns. A matched
 * pattern has its variant merged in and its captures filled in. Expand then follows "use" from
 * recipe to recipe and lays each one over what it uses.
 */
#include "engine/assets/manifest.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/assets/content_dir.h"
#include "engine/base/engine_log.h"
#include "engine/base/error.h"

namespace wk {
namespace {

using nlohmann::json;
using Captures = std::vector<std::string_view>;

// Bounds the recursion in Expand, so recipes that use each other in a circle end in an error.
constexpr int kMaxUseDepth = 16;

// The last dot counts only if no slash follows it: "ui/gem.png" becomes "ui/gem", but "v1.2/gem"
// stays whole.
std::string_view WithoutExtension(std::string_view address) {
    const std::size_t dot = address.find_last_of("./");
    return dot != address.npos && address[dot] == '.' ? address.substr(0, dot) : address;
}

/// The last `count` segments, or all of them if there are fewer.
std::string_view Tail(std::string_view address, std::size_t count) {
    // Scans backwards to the slash before the wanted part: two segments of "ui/icons/gem" are
    // "icons/gem".
    for (std::size_t i = address.size(); i-- > 0;) {
        if (address[i] == '/' && --count == 0) return address.substr(i + 1);
    }
    return address;
}

std::size_t CountSegments(std::string_view address) { return std::ranges::count(address, '/') + 1; }

// Tries the shortest capture first and lengthens it until the rest matches, so "icon_*_*" on
// "icon_a_b_c" captures "a" and "b_c". A star may capture nothing but never crosses a slash. A
// failed match leaves `captures` as it was.
bool MatchGlob(std::string_view pattern, std::string_view text, Captures& captures) {
    const std::size_t star = pattern.find('*');
    if (star == pattern.npos) return pattern == text;
    if (!text.starts_with(pattern.substr(0, star))) return false;
    for (std::size_t end = star; end <= text.size(); ++end) {
        captures.push_back(text.substr(star, end - star));
        if (MatchGlob(pattern.substr(star + 1), text.substr(end), captures)) return true;
        captures.pop_back();
        if (end < text.size() && text[end] == '/') break;
    }
    return false;
}

void Substitute(json& value, const Captures& captures) {
    if (value.is_string()) {
        for (std::size_t i = 0; i < captures.size(); ++i) {
            ReplaceAll(value.get_ref<std::string&>(), "$" + std::to_string(i + 1), captures[i]);
        }
    } else if (value.is_structured()) {
        // Goes through the values only; the keys of an object are not substituted.
        for (json& child : value) Substitute(child, captures);
    }
}

json AsObject(json recipe) { return recipe.is_string() ? json{{"use", std::move(recipe)}} : recipe; }

/// An object is keyed by the capture, with "*" for the rest; a list is indexed by its number, going round.
void ApplyVariant(json& recipe, std::string_view capture) {
    const json variants = recipe.value("variants", json::object());
    recipe.erase("variants");
    if (variants.is_array() && !variants.empty()) {
        std::size_t number = 0;
        // A capture that does not start with a number leaves 0 and picks the first variant. With
        // three variants, "7" picks index 1.
        std::from_chars(capture.data(), capture.data() + capture.size(), number);
        recipe.update(AsObject(variants[number % variants.size()]), true);
    } else if (const std::string key(variants.contains(capture) ? capture : "*"); variants.contains(key)) {
        // Nested objects are merged, not replaced. If neither the capture nor "*" is listed, the
        // recipe stays without a variant.
        recipe.update(AsObject(variants[key]), true);
    }
}

}  // namespace

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty text is found at every position, so the loop would not end.
    if (from.empty()) return;
    // Resumes behind the inserted text, so a `to` that contains `from` is not replaced again.
    for (std::size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

Manifest Manifest::Load(std::string_view folder) {
    Manifest manifest;
    // The list is sorted, so of a key repeated across files, the one in the first path stays.
    for (const std::string& file : ContentDir::List(folder, ".json")) {
        try {
            // An unreadable file becomes empty text, which fails to parse and is logged below. The
            // last argument allows comments in the JSON.
            json entries = json::parse(ContentDir::Read(file).value_or(""), nullptr, true, true);
            for (auto& [key, recipe] : entries.get_ref<json::object_t&>()) {
                // A refused key costs only its own entry. Exceptions other than Error reach the
                // outer handler and end the file there.
                try {
                    manifest.Add(key, std::move(recipe));
                } catch (const Error& error) {
                    EngineLog::Error(file + ": " + error.what());
                }
            }
        } catch (const std::exception& error) {
            EngineLog::Error(file + ": " + error.what());
        }
    }
    return manifest;
}

void Manifest::Add(std::string_view fullKey, json recipe) {
    // Stored without the extension, so "gem.png" and "gem" count as the same key.
    const std::string key(WithoutExtension(fullKey));
    if (exact_.contains(key) || std::ranges::count(patterns_, key, &Pattern::key) > 0) {
        throw Error("\"" + key + "\" is already in the manifest");
    }
    const std::size_t stars = std::ranges::count(key, '*');
    if (stars == 0) {
        exact_.emplace(key, AsObject(std::move(recipe)));
        return;
    }
    Pattern pattern{key, AsObject(std::move(recipe)), CountSegments(key), key.size() - stars};
    if (const auto samples = pattern.recipe.find("samples"); samples != pattern.recipe.end()) {
        pattern.samples = samples->get<std::vector<std::string>>();
        pattern.recipe.erase(samples);
        Captures captures;
        for (const std::string& sample : pattern.samples) {
            if (!MatchGlob(key, sample, captures)) throw Error("\"" + sample + "\" is no address of \"" + key + "\"");
        }
    }
    // Keeps the most literal characters first; among equals, the one added earlier stays ahead and
    // wins.
    const auto place = std::ranges::upper_bound(patterns_, pattern.literals, std::greater(), &Pattern::literals);
    patterns_.insert(place, std::move(pattern));
}

std::optional<json> Manifest::Match(std::string_view address) const {
    if (std::optional<json> recipe = direct ? direct(address) : std::nullopt) return recipe;
    address = WithoutExtension(address);
    // The longest tail goes first: "ui/icons/gem", then "icons/gem", then "gem".
    for (std::size_t count = CountSegments(address); count > 0; --count) {
        if (const auto found = exact_.find(std::string(Tail(address, count))); found != exact_.end()) {
            return std::optional<json>(std::in_place, found->second);
        }
    }
    Captures captures;
    for (const Pattern& pattern : patterns_) {
        if (!MatchGlob(pattern.key, Tail(address, pattern.segments), captures)) continue;
        std::optional<json> recipe(std::in_place, pattern.recipe);
        // Comes before Substitute, so that "$1" inside the chosen variant is filled in too. A
        // pattern has at least one star, so there is a first capture.
        ApplyVariant(*recipe, captures.front());
        Substitute(*recipe, captures);
        return recipe;
    }
    return std::nullopt;
}

// The address becomes a bare string recipe, which Expand reads as a "use" of it.
json Manifest::Find(std::string_view address) const { return Expand(std::string(address)); }

json Manifest::Expand(json recipe, int depth) const {
    recipe = AsObject(std::move(recipe));
    if (!recipe.contains("use")) return recipe;
    const std::string address = recipe["use"];
    if (depth > kMaxUseDepth) throw Error("\"" + address + "\" uses itself");
    std::optional<json> used = Match(address);
    if (!used) throw Error("nothing in the manifest matches \"" + address + "\"");
    // The used recipe is worked out in full first, then this one's own values go on top: {"use":
    // "base", "size": 2} over {"size": 1, "tint": 3} gives size 2 and tint 3.
    json base = Expand(std::move(*used), depth + 1);
    recipe.erase("use");
    base.update(recipe, true);
    return base;
}

std::vector<std::string> Manifest::SampleAddresses() const {
    std::vector<std::string> addresses;
    for (const auto& [key, recipe] : exact_) addresses.push_back(key);
    for (const Pattern& pattern : patterns_) {
        if (!pattern.samples.empty()) {
            addresses.insert(addresses.end(), pattern.samples.begin(), pattern.samples.end());
            continue;
        }
        // A pattern with neither samples nor variants adds no address. For a list, the variants'
        // keys are their indices.
        const json variants = pattern.recipe.value("variants", json::object());
        for (const auto& variant : variants.items()) {
            std::string& address = addresses.emplace_back(pattern.key);
            // The first star takes the variant, as in ApplyVariant, and the others become 0:
            // "unit_*_*" with the variant "red" gives "unit_red_0". A variant "*" becomes 0 as
            // well.
            address.replace(address.find('*'), 1, variant.key());
            ReplaceAll(address, "*", "0");
        }
    }
    std::ranges::sort(addresses);
    return addresses;
}

}  // namespace wk

#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wk {

/// Maps asset addresses to recipes, from the JSON files of one content folder. See docs/ART.md.
///
/// A key is the end of an address, in whole segments, with or without the extension. `*` stands for any part of a
/// segment and comes back as "$1", "$2"... in the recipe. A key without one wins, then the one with the most
/// literal characters.
class Manifest {
public:
    /// Reads every file of `folder`; a damaged file or a repeated key is logged and skipped.
    static Manifest Load(std::string_view folder);

    void Add(std::string_view key, nlohmann::json recipe);
    bool Has(std::string_view address) const { return Match(address).has_value(); }
    /// The recipe with its captures, "variants" and "use" worked in. Throws if no key matches.
    nlohmann::json Find(std::string_view address) const;
    /// Works "use" into a recipe that is part of another. A bare string is short for {"use": string}.
    nlohmann::json Expand(nlohmann::json recipe, int depth = 0) const;
    /// One address for each key without a wildcard, and for each listed variant of the others, or the addresses that
    /// a pattern's "samples" names, sorted.
    std::vector<std::string> SampleAddresses() const;

    /// Gives the recipe of an address that needs no key, such as "emoji:💎".
    std::optional<nlohmann::json> (*direct)(std::string_view address) = nullptr;

private:
    struct Pattern {
        std::string key;
        nlohmann::json recipe;
        std::size_t segments = 0;
        std::size_t literals = 0;
        /// Addresses that stand for the pattern where its wildcards choose files, which "0" need not name.
        std::vector<std::string> samples;
    };

    std::optional<nlohmann::json> Match(std::string_view address) const;

    std::unordered_map<std::string, nlohmann::json> exact_;
    /// The most specific first.
    std::vector<Pattern> patterns_;
};

/// Replaces every `from` in `text`.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace wk

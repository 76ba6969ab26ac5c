#pragma once

#include <map>
#include <string>

namespace wk {

/// Title plates by item quality, shared by the collection screens and the shop's box views.
struct CollectEnum {
    /// The plate behind an item's name.
    static const std::map<int, std::string> CollectTitleBgDic;
    /// The plate behind a group of items of one quality.
    static const std::map<int, std::string> CollectSuitTitleBgDic;

    /// The path of a quality in one of the maps, or null.
    static const std::string* Find(const std::map<int, std::string>& dic, int quality) {
        const auto found = dic.find(quality);
        return found == dic.end() ? nullptr : &found->second;
    }
};

}  // namespace wk

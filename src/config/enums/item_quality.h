#pragma once

#include <iterator>
#include <string>
#include <string_view>

namespace wk {

/// How the game names an item quality and colours the names of its items.
struct ItemQuality {
    const char* name;
    const char* color;  ///< "#RRGGBB"
};

inline constexpr ItemQuality kItemQualities[] = {
    {"未知", "#FFFFFF"}, {"普通", "#FFFFFF"}, {"精良", "#32CD32"}, {"稀有", "#00BFFF"},
    {"史诗", "#FF00FF"}, {"传奇", "#FF8C00"}, {"绝世", "#B22222"}, {"神话", "#FFD700"},
};

/// The looks of a quality; one past the table looks unknown.
constexpr const ItemQuality& ItemQualityOf(int quality) {
    return kItemQualities[quality > 0 && quality < std::ssize(kItemQualities) ? quality : 0];
}

/// The rich text that shares an item in chat: a link whose id is the item's kind and numbers joined by "|", around the
/// item's name in its quality's colour. White would not read on a chat bubble, so it is darkened there.
inline std::string ItemLinkText(std::string_view linkId, std::string_view name, int quality) {
    constexpr std::string_view kWhite = "#FFFFFF", kWhiteOnBubble = "#4D4D4D";
    std::string_view color = ItemQualityOf(quality).color;
    if (color == kWhite) color = kWhiteOnBubble;
    std::string text = "<link=";
    text.append(linkId).append("><b><color=").append(color).append(">[").append(name);
    return text.append("]</color></b></link>");
}

}  // namespace wk

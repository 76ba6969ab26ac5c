/*
 * Writes the parameters of a share link, reads them back, and draws a share's wording and picture
 * from the config tables. Keys and values are escaped one by one on writing and decoded only after
 * the split on reading, so an escaped separator inside a value never splits a pair.
 */
#include <algorithm>

#include "config/tables/pic_param.h"
#include "config/tables/share_config.h"
#include "core/log/log.h"
#include "core/text/language_manager.h"
#include "engine/base/random.h"
#include "engine/io/url.h"
#include "net/platform/platform_types.h"

namespace wk {
namespace {

/// One id at random, as `MyUtils::GetRandomElement` picks it; an empty list gives 0.
int AnyOf(const Configs::Array<int>& ids) { return ids.empty() ? 0 : ids[Random::Cosmetic().Range(0, ids.Count())]; }

}  // namespace

void ShareParam::SetQuery(const LinkQuery& query) {
    // Escaped, so that a value holding "&" or "=" cannot add a parameter to the link or change one.
    queryObj.clear();
    for (const auto& [key, value] : query) queryObj += PercentEncode(key) + "=" + PercentEncode(value) + "&";
}

LinkQuery ParseLinkQuery(std::string_view text) {
    LinkQuery query;
    while (!text.empty()) {
        // With no "&" left, the length stands in for npos: "a=1&b" gives 3, then 1, so the last
        // pair needs no closing "&".
        const size_t end = std::min(text.find('&'), text.size());
        const std::string_view pair = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (pair.empty()) continue;
        // Splits at the first "=": "k=a=b" gives "k" and "a=b", and a bare "k" gets an empty
        // value.
        const size_t equals = std::min(pair.find('='), pair.size());
        const std::string_view value = equals < pair.size() ? pair.substr(equals + 1) : std::string_view{};
        query.emplace_back(PercentDecode(pair.substr(0, equals)), PercentDecode(value));
    }
    return query;
}

ShareParam ShareManager::getShareParamByID(int shareId) {
    const auto* row = Configs::ShareConfig().Find(shareId);
    if (row == nullptr) {
        Log::LogError("---shareID 在配置表中没有配置----{0}------", shareId);
        return {.shareID = shareId};
    }
    const std::string text = LanguageManager::Instance().GetText(AnyOf(row->Title));
    // Drawn apart from the title, so the two lists need not match.
    const auto& picture = Configs::PicParam().At(AnyOf(row->ShareImgID));
    return {.shareID = shareId, .shareDes = text, .imageUrlId = picture.ImageUrlId, .imageUrl = picture.ImageUrl};
}

}  // namespace wk

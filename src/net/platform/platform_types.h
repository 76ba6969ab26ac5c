#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/enums/advertise_id.h"
#include "engine/base/enum.h"

namespace wk {

/// The player's profile as a host reports it.
struct PlatformUserInfo {
    std::string nickName;
    std::string headIcon;
};

/// A host's signed game-club record.
struct GameClubData {
    std::string signature;
    std::string encryptedData;
    std::string iv;
};

WK_ENUM(VideoAdResult, Complete = 1, Faile = 2, Error = 3, GotoMonthCard = 4);

struct PlayVideoParam {
    std::string name;
    Configs::AdvertiseIdEnum AdvertiseId{};  ///< The feature that asks.
    std::string unitId;
};

/// The parameters of a link, in order.
using LinkQuery = std::vector<std::pair<std::string, std::string>>;

/// Reads "a=1&b=2&", percent-decoding each key and value: what `ShareParam::SetQuery` writes, or a launch link brings.
LinkQuery ParseLinkQuery(std::string_view text);

struct ShareParam {
    int shareID = 0;
    std::string shareDes;
    std::string imageUrlId;
    std::string imageUrl;
    std::string queryObj;

    /// Sets `queryObj` to "a=1&b=2&", escaped.
    void SetQuery(const LinkQuery& query);
};

class ShareManager {
public:
    /// A random text and picture of the share's row. Without a row, an error is logged and both stay empty.
    static ShareParam getShareParamByID(int shareId);
};

}  // namespace wk

#pragma once

#include <string>

#include "proto/growth/db_collectsystem.pb.h"

namespace wk {

enum class CollectConditionType { None, Base, Extra, Suit };
enum class CollectDataType { CollectTitle, SingleCollectItemData };
enum class CollectTitleType { Quality, Unlock, canLvUp, canLvUpStar };

using CollectRecords = google::protobuf::RepeatedPtrField<md::Int32CollectDataEntry>;

/// The collection's display tables; a missing key gives the empty string.
class CollectEnum {
public:
    static constexpr int kQualityCount = 6;
    static std::string CollectConditionTypeDic(CollectConditionType type);
    static std::string CollectQualityNameDic(int quality);
    static std::string CollectQualityBgDic(int quality);
    static std::string CollectStarBgDic(int tier);
    static std::string CollectTitleBgDic(int quality);
    static std::string CollectSuitTitleBgDic(int quality);
    static std::string CollectTitleTypeBgDic(CollectTitleType type);
    static std::string CollectTypeNameDic(int filter);
    /// The bonus type a filter keeps; 0 keeps all.
    static int CollectTypeDic(int filter);
    static std::string CollectTiteTypeNameDic(CollectTitleType type);
};

class ColletionCfgHelper {
public:
    /// Suit id × 100 + the number of consecutive levels whose least member star is reached; at least level 1.
    static int GetCollectionSuitLevelID(int suitID, int minStarNum);
};

}  // namespace wk

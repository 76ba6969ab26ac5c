#pragma once

#include <map>
#include <string>

namespace wk::LobbyGunEnum {

/// How gun lists are grouped and ordered.
enum class GunRankType { None = 0, GunType = 1, GunQuality = 2 };
enum class GunTypeEnum { None = 0, Normal = 1, Special = 2 };
/// The colour class of a quality level.
enum class GunQualityTypeEnum { None = 0, Normal, Excellent, Rare, Epic, Legendary, Ultimate, Chaos };
/// The lines of the preview of a gun's next quality step.
enum class GunPromoteEffectEnum { None = 0, WeaponaryMaxLevel, WeaponAttackVal, WeaponCollectAttVal, WeaponCollectVal };

inline const std::map<int, std::string> GunQualityTypeStrDic = {{1, "普通"}, {2, "精良"}, {3, "稀有"}, {4, "史诗"},
                                                                {5, "传奇"}, {6, "绝世"}, {7, "混沌"}};
inline const std::map<int, std::string> GunTypeStrDic = {{1, "普通武器"}, {2, "S级武器"}};
inline const std::map<int, std::string> GunPromoteEffectStrDic = {
    {1, "枪械精通最大等级："}, {2, "武器攻击："}, {3, "收藏攻击："}, {4, "收藏值："}};
inline const std::map<int, std::string> GunQualityHexColorDic = {
    {1, "#b5cded"}, {2, "#39ec27"}, {3, "#2f80d2"}, {4, "#b34de3"}, {5, "#e57c00"}, {6, "#ff0101"}, {7, "#FFD700"}};

/// The quality levels at which a catalogue entry starts.
inline constexpr int SpecialGunInitQualityLevel = 4;
inline constexpr int NormalGunInitQualityLevel = 1;

/// Gun frame and title backgrounds by quality type, as two digits.
inline constexpr const char* framePicStr = "Assets/GameAssets/UI/Texture/GunWuqidi/wuqi_{0:00}_di.png";
inline constexpr const char* titlePicStr = "Assets/GameAssets/UI/Texture/GunWuqidi/wuqi_pinzhi{0:00}_di.png";
/// What a fodder cell shows when its view asks for the random-gun picture.
inline constexpr const char* randomGunCrash = "Assets/GameAssets/UI/Texture/ItemIcon/suijiwuqisuipian.png";

}  // namespace wk::LobbyGunEnum

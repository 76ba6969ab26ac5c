/*
 * Builds both path maps during static initialization, with one picture for each quality from 1 to
 * 6, so static initializers in other source files must not read them.
 */
#include "core/item/collect_enum.h"

namespace wk {
namespace {

std::map<int, std::string> ByQuality(const std::string& stem) {
    std::map<int, std::string> paths;
    for (int quality = 1; quality <= 6; ++quality) {
        paths[quality] = "Assets/GameAssets/UI/Texture/Collect/" + stem + std::to_string(quality) + ".png";
    }
    return paths;
}

}  // namespace

const std::map<int, std::string> CollectEnum::CollectTitleBgDic = ByQuality("collect_title_bg_");
const std::map<int, std::string> CollectEnum::CollectSuitTitleBgDic = ByQuality("collect_suit_title_bg_");

}  // namespace wk

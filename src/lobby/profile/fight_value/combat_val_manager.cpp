#include "lobby/profile/fight_value/combat_val_manager.h"

#include <algorithm>
#include <array>

#include "config/tables/global_base_config.h"
#include "config/tables/stronger.h"
#include "core/scene/logic_scene_manager.h"
#include "core/text/language_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {
namespace {

constexpr int kBandBoundsRow = 53;
constexpr int kBandTextsRow = 54;
constexpr float kRatioWithoutStats = 0.8f;
/// The bar of each band: redPath, yellowPath, greenPath.
constexpr std::array kBandBars = {"Common/common_red01_img_1.png", "Common/common_yellow01_img_1.png",
                                  "Common/common_green02_imgCircle.png"};

}  // namespace

std::string CombatValUpgradItemData::getTitle() const { return LanguageManager::Instance().GetText(cfg->Name); }
std::string CombatValUpgradItemData::getUnlockTip() const {
    return FuncUnlockManager::Instance().IsUnlock(cfg->FunctionID).text;
}
bool CombatValUpgradItemData::isUnlock() const { return FuncUnlockManager::Instance().IsUnlock(cfg->FunctionID).open; }
std::string CombatValUpgradItemData::getIconPath() const { return cfg->Icon; }
const std::vector<int32_t>& CombatValUpgradItemData::getJumpIDInts() const { return cfg->GoToID; }
int CombatValUpgradItemData::GetSort() const { return cfg->Sort; }

float CombatValUpgradItemData::GetStatRatio() const {
    if (!statData) return kRatioWithoutStats;
    if (statData->othersprogress() == 0) return statData->myprogress() > 0 ? 1 : 0;
    return std::clamp(static_cast<float>(statData->myprogress()) / static_cast<float>(statData->othersprogress()), 0.0f,
                      1.0f);
}

// Without the band rows every way is judged in the lowest band and by text 0, so that the guide still opens.
int CombatValUpgradItemData::GetStatIndex() const {
    const auto* row = Configs::GlobalBaseConfig().Find(kBandBoundsRow);
    if (!row) return 0;
    const auto& bounds = row->FloatArrayPara;
    return static_cast<int>(std::ranges::find_if(bounds, [this](float bound) { return GetStatRatio() <= bound; }) -
                            bounds.begin());
}

std::string CombatValUpgradItemData::GetStatText() const {
    if (!statData) return "勉勉强强";
    const auto* row = Configs::GlobalBaseConfig().Find(kBandTextsRow);
    return LanguageManager::Instance().GetText(row ? row->IntArrayPara.ValueOr(GetStatIndex(), 0) : 0);
}

std::string CombatValUpgradItemData::GetStatColorPath() const {
    const size_t band = GetStatIndex();
    return band < kBandBars.size() ? UITexture(kBandBars[band]) : std::string();
}

void CombatValManager::Init() {
    // The next account would otherwise be judged by this one's statistics until its own reply comes.
    EventDispatcher::Add(kOnBackToLogIn, [this] { stats_.Clear(); });
}

// A task rather than a send with a reply callback: the guide drops it and redraws on the event its reply fires.
Task<> CombatValManager::SendToGetFightValueStat() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_FIGHT_VALUE_STAT>();
    if (!reply || reply->fightvaluemap().empty()) co_return;
    stats_ = *reply;
    EventDispatcher::Fire(kRefreshStrongerDataSuccess);
}

std::optional<md::FightLvStatData> CombatValManager::GetOneFightData(int strongerId) const {
    const auto* entry = MapFind(stats_.fightvaluemap(), strongerId);
    return entry ? std::optional(entry->value()) : std::nullopt;
}

std::vector<CombatValUpgradItemData> CombatValManager::GetWays() const {
    std::vector<CombatValUpgradItemData> ways;
    for (const auto& row : Configs::Stronger()) ways.push_back({&row, GetOneFightData(row.ID)});
    std::ranges::stable_sort(ways, {}, &CombatValUpgradItemData::GetSort);
    return ways;
}

}  // namespace wk

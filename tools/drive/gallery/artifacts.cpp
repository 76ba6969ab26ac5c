#include "standin/features/artifacts.h"
#include "growth/artifacts/artifact_manager.h"
#include "proto/map.h"
#include "standin/player.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kCompass = 12300001;
constexpr int kFrostHeart = 12300002;
constexpr int kThunderDrum = 12300003;
constexpr int kTopStar = 70;

/// The artifacts as the lobby has them.
void Load(Driver& driver) {
    ArtifactManager::Instance().GetUserArtifactDataReq();
    driver.Advance(0.3f);
}

std::function<void(Driver&)> Upgrade(int id, std::string page = {}) {
    return [id, page](Driver& driver) {
        Load(driver);
        driver.Open(WindowModel::ArtifactUnlockView, {id});
        if (!page.empty()) driver.Tap(page);
    };
}

void ShowDetail(Driver& driver) {
    Load(driver);
    const ArtifactItemData* artifact = ArtifactManager::Instance().GetArtifactSingleData(kFrostHeart);
    driver.Open(WindowModel::ArtifactDetailView, {artifact});
}

void NothingActivated(standin::Player& player) { standin::ArtifactsOf(player).clear_datamap(); }

/// A level-up spends the essence that the title bar shows, so its picture is of an account of its own.
void EssenceToSpare(standin::Player& player) { player.Item(ArtifactManager::kLevelMaterial).set_num(9000); }

md::ArtifactData& Record(standin::Player& player, int id, md::ARTIFACT_STATUS status, int level, int star) {
    md::ArtifactData& record = *MapEntry(standin::ArtifactsOf(player).mutable_datamap(), id).mutable_value();
    record.set_id(id);
    record.set_status(status);
    record.set_level(level);
    record.set_star(star);
    return record;
}

/// The frost heart at the top star of the star table: ten lit stars of the last tier and no next-slot preview.
void TopStar(standin::Player& player) { Record(player, kFrostHeart, md::ARTIFACT_STATUS_TRANSFORMED, 45, kTopStar); }

const GalleryEntries kEntries{
    {.view = WindowModel::ArtifactMainView, .show = [](Driver& driver) { driver.Open(WindowModel::ArtifactMainView); }},
    {.view = WindowModel::ArtifactConditionTipView,
     .show =
         [](Driver& driver) {
             Load(driver);
             driver.Open(WindowModel::ArtifactConditionTipView);
         }},
    {.view = WindowModel::ArtifactConditionTipView,
     .show =
         [](Driver& driver) {
             Load(driver);
             driver.Open(WindowModel::ArtifactConditionTipView);
         },
     .account = NothingActivated,
     .variant = "Empty"},
    {.view = WindowModel::ArtifactUnlockView, .show = Upgrade(kThunderDrum)},
    {.view = WindowModel::ArtifactUnlockView, .show = Upgrade(kCompass), .variant = "Activate"},
    {.view = WindowModel::ArtifactUnlockView,
     .show = Upgrade(kThunderDrum, "btnToUnlockLvUpStar"),
     .variant = "Transform"},
    {.view = WindowModel::ArtifactUnlockView,
     .show = Upgrade(kThunderDrum, "btnLvUp"),
     .account = EssenceToSpare,
     .variant = "LevelledUp",
     .settle = 0.25f},
    {.view = WindowModel::ArtifactUnlockView, .show = Upgrade(kFrostHeart, "btnToLvUpStar"), .variant = "Star"},
    {.view = WindowModel::ArtifactUnlockView,
     .show =
         [](Driver& driver) {
             Upgrade(kFrostHeart, "btnToLvUpStar")(driver);
             driver.Tap("ArtifactSkillBuffItem/btnSelect");
         },
     .variant = "Buffs"},
    {.view = WindowModel::ArtifactUnlockView,
     .show = Upgrade(kFrostHeart, "btnToLvUpStar"),
     .account = TopStar,
     .variant = "TopStar"},
    {.view = WindowModel::ArtifactDetailView, .show = ShowDetail},
};

/// A player some weeks in: one artifact transformed with a buff in its first slot, one levelled, enough to go on.
const VeteranTrait kVeteran([](standin::Player& player) {
    md::ArtifactData& heart = Record(player, kFrostHeart, md::ARTIFACT_STATUS_TRANSFORMED, 45, 23);
    MapEntry(heart.mutable_equipskillmap(), 0).mutable_value()->set_skillid(10901);
    Record(player, kThunderDrum, md::ARTIFACT_STATUS_NOT_TRANSFORM, 12, 0);
    player.Item(ArtifactManager::kLevelMaterial).set_num(6000);
    player.Item(ArtifactManager::kStarMaterial).set_num(400);
});

}  // namespace
}  // namespace wk::drive

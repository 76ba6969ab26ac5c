#include "base/plunder/plunder_search_view.h"

#include "base/plunder/plunder_manager.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "core/text/text_utils.h"
#include "engine/base/random.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// Nearby players stand at least so far apart.
constexpr float kRoleSpacing = 200;
constexpr int kSearchSound = 20020;
constexpr int kSoundCheckMs = 200;
/// The scene hands over to the enemy at this tick.
constexpr int kLastTick = 5;
constexpr const char* kArea = "content/content";
constexpr const char* kRolePattern = "content/content/RankSearchRoleItem";
constexpr const char* kSearchIcon = "content/searchContent/searchAni/searchIcon";

PlunderMatchData& Match() { return PlunderManager::Instance().Data().EnemyMatchData(); }

}  // namespace

std::optional<Vec2> SpacedPlacer::GetRandomPos() {
    Random& random = Random::Cosmetic();
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const Vec2 position(random.Range(-size_.x / 2, size_.x / 2), random.Range(-size_.y / 2, size_.y / 2));
        if (!PosIsEffective(position)) continue;
        posList.push_back(position);
        return position;
    }
    return std::nullopt;
}

bool SpacedPlacer::PosIsEffective(Vec2 position) const {
    return std::ranges::none_of(posList, [&](Vec2 taken) { return glm::distance(taken, position) < spacing_; });
}

// No Init of its own: `GetWidget` binds it to its copy, whose avatar and name are found here by path.
void RankSearchRoleItem::SetData(const RoleBaseData& role) {
    if (const std::string head = role.GetHeadIconPath(); !head.empty()) SetSprite("headImgContent/mask/icon", head);
    // A name is the player's own text: shown as typed, markup in it styles nothing.
    SetText("nameContent/nameText", PlainText(role.RoleName()));
}

void PlunderSearchView::OnLoadComplete() {
    placer.emplace(RectTransform::Of(*Get(kArea)).GetRect().Size(), kRoleSpacing);
    Listen(kReqMatchEnemySuccess, &PlunderSearchView::SetPlayerShow);  // its AddEvent, ended with the window
    // Real seconds, so that the scene ends even while the game's time stands still.
    timerId = StartTimer(0, &PlunderSearchView::OnSecondTimer, true, 1, true);
    SetPlayerShow();
}

void PlunderSearchView::OnShow() {
    soundId = SoundManager::Instance().PlaySound(kSearchSound, 0, false, true, kSoundCheckMs);
}

void PlunderSearchView::OnUpdate() {
    const Ref<Node> icon = Get(kSearchIcon);
    Vec3 angles = icon->LocalEulerAngles();
    angles.z += intervalRotation;
    icon->SetLocalEulerAngles(angles);
}

void PlunderSearchView::OnDestroy() {
    Match().ClearNearbyEnemyInfo();
    // A window that was never shown started no sound.
    if (soundId > 0) SoundManager::Instance().StopSound(soundId);
}

void PlunderSearchView::SetPlayerShow() {
    for (const RoleBaseData* role : Match().GetNearbyEnemyInfo()) {
        // A player for whom no free place turns up is left out rather than stacked on another.
        if (const auto position = placer->GetRandomPos()) CreateRoleItem(*position, *role);
    }
}

// The copies and their widgets end with the window, so no roleItemList keeps them.
void PlunderSearchView::CreateRoleItem(Vec2 position, const RoleBaseData& role) {
    const Ref<Node> copy = Instantiate(kRolePattern, Get(kArea));
    RectTransform::Of(*copy).SetAnchoredPosition(position);
    GetWidget<RankSearchRoleItem>(copy)->SetData(role);
}

void PlunderSearchView::OnSecondTimer() {
    Log::LogInfo("-----PlunderSearchView---------OnSecondTimer---------------");
    ++secondCount;
    static constexpr const char* kDots[] = {"...", "", ".", ".."};
    SetText("content/searchContent/searchText", std::string("搜索中") + kDots[secondCount % 4]);
    if (secondCount <= kLastTick - 1) return;
    Log::LogInfo("-----PlunderSearchView---------OnSecondTimer end ---------------");
    // Stopped at once, so a window on its way out cannot hand over twice.
    StopTimer(timerId);
    CloseSelf();
    UIManager::OpenWindow(WindowModel::PlunderEnemyDetailView);
}

}  // namespace wk

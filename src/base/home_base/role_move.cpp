#include "base/home_base/role_move.h"

#include <algorithm>

#include "config/tables/hero_config.h"
#include "core/format.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/player_info_manager.h"
#include "ui/widgets/monster_item.h"

namespace wk {
namespace {

constexpr int kNodes = 4;
constexpr int kMostWalkers = 5;
constexpr float kStretchSeconds = 30;
constexpr float kFramesPerSecond = 7;

}  // namespace

// --- A walker ---

void HomeBaseMoveRoleItem::OnInit() {
    // The figure stays blank until its first walk has loaded, rather than show the template's picture standing still.
    Get("icon")->GetOrAddComponent<UIMonsterAnimation>()->StopAndClearImg();
    OnRelease([this] {
        ++request_;
        sprites1.clear();
        sprites2.clear();
    });
}

std::string HomeBaseMoveRoleItem::GetIconPath(int roleID, const std::string& file) {
    return Format("Assets/GameAssets/UI/Texture/HomeBase/RoleMove/{0}/{1}", roleID, file);
}

Task<std::vector<std::shared_ptr<Sprite>>> HomeBaseMoveRoleItem::LoadSprites(int set) {
    auto& cache = set == 1 ? sprites1 : sprites2;
    if (!cache.empty()) co_return cache;
    const auto* hero = Configs::HeroConfig().Find(roleID);
    // Only heroes with a row are chosen to walk; one whose row has gone since has no frames to load.
    if (!hero) co_return cache;
    std::vector<std::shared_ptr<Sprite>> frames;
    for (const std::string& file : set == 1 ? hero->BaseMoveAniPath1 : hero->BaseMoveAniPath2) {
        frames.push_back(co_await ResComp()->LoadSpriteAsyncByAtlas(GetIconPath(roleID, file)));
    }
    if (!IsDestroy()) cache = frames;
    co_return frames;
}

Task<> HomeBaseMoveRoleItem::UpdateAni(int pathIndex, int direction) {
    const auto spAnim = Get("icon")->GetOrAddComponent<UIMonsterAnimation>();
    spAnim->Stop();
    const int request = ++request_;
    const auto [set, mirrored] = HomeBaseRoleMoveInfoContent::GetAniResType(pathIndex, direction);
    const auto frames = co_await LoadSprites(set);
    // A load for an earlier stretch that ends late would put the wrong walk, or its mirror, on the walk under way;
    // a walk without frames keeps the figure as it stands rather than play nothing.
    if (IsDestroy() || request != request_ || frames.empty()) co_return;
    Get("icon")->SetLocalScale(Vec3(mirrored ? -1 : 1, 1, 1));
    spAnim->SetData(frames, false);
    spAnim->playSpeed = kFramesPerSecond;
    spAnim->Play();
}

// --- The walkers ---

int HomeBaseRoleMoveInfoContent::GetPathIndex(int from, int to) {
    const std::pair<int, int> pair = std::minmax(from, to);
    if (pair == std::pair(0, 1)) return 0;
    if (pair == std::pair(1, 2)) return 1;
    if (pair == std::pair(2, 3)) return 2;
    return pair == std::pair(0, 3) ? 3 : 0;
}

int HomeBaseRoleMoveInfoContent::GetMoveDirect(int from, int to) {
    // Round the ring 0, 1, 2, 3, 0 is forwards.
    if (std::pair<int, int>(std::minmax(from, to)) == std::pair(0, 3)) return from == 3 ? 1 : -1;
    return to > from ? 1 : -1;
}

std::pair<int, bool> HomeBaseRoleMoveInfoContent::GetAniResType(int pathIndex, int direction) {
    const bool forwards = direction > 0;
    switch (pathIndex) {
        case 0: return forwards ? std::pair(2, false) : std::pair(1, true);
        case 1: return forwards ? std::pair(2, true) : std::pair(1, false);
        case 2: return forwards ? std::pair(1, true) : std::pair(2, false);
        case 3: return forwards ? std::pair(1, false) : std::pair(2, true);
        default: return {2, false};
    }
}

std::vector<int> HomeBaseRoleMoveInfoContent::GetRoleIDList() {
    const auto profile =
        PlayerInfoManager::Instance().getPlayerInfoData(LobbyPlayerDataManager::Instance().Uid(), {.isReqInfo = true});
    // The profile is asked for here when it is not held yet; its arrival builds the walkers again.
    if (!profile) return {};
    std::vector<int> walkers;
    for (const int id : profile->GetRoleIDList()) {
        const auto* hero = Configs::HeroConfig().Find(id);
        if (hero && hero->BaseMoveAniIsOpen == 1) walkers.push_back(id);
    }
    const int eligible = std::min<int>(static_cast<int>(walkers.size()), kMostWalkers);
    if (eligible == 0) return {};
    walkers.resize(Random::Cosmetic().Range(1, eligible + 1));
    return walkers;
}

// The rest of the block's Init: the framework binds root and resources, and the panel hands over its two layers here.
void HomeBaseRoleMoveInfoContent::SetLayers(Ref<Node> layer1, Ref<Node> layer2) {
    roleMoveLayer1 = std::move(layer1);
    roleMoveLayer2 = std::move(layer2);
    InitRoleList();
}

void HomeBaseRoleMoveInfoContent::OnInit() {
    for (int node = 0; node < kNodes; ++node)
        pathNodePosList.push_back(Get(Format("moveNode{0}", node))->LocalPosition());
    // The template itself never walks: only its copies are shown.
    homeBaseMoveRoleItem.SetActive(false);
    // The walkers live on the map's layers, not under this block, so they go with it by hand.
    OnRelease([this] { ClearRoleList(); });
    Listen(kOnGetPlayerInfoSuccess, [this](const std::string& uid) {
        if (uid == LobbyPlayerDataManager::Instance().Uid()) InitRoleList();
    });
}

void HomeBaseRoleMoveInfoContent::InitRoleList() {
    // The panel gives the layers after the block is bound: a profile that comes before them waits for them.
    if (!roleItemDic.empty() || !roleMoveLayer1) return;
    for (const int id : GetRoleIDList()) {
        const Ref<Node> copy = Instantiate(homeBaseMoveRoleItem, GetNode());
        copy->SetActive(true);
        const auto walker = GetWidget<HomeBaseMoveRoleItem>(copy);
        walker->SetData(id);
        roleItemDic[id] = walker;
        StartMove(id);
    }
}

void HomeBaseRoleMoveInfoContent::ClearRoleList() {
    for (const auto& [id, walker] : roleItemDic) {
        if (!walker) continue;
        Tween::KillAll(walker->GetNode());
        walker->GetNode()->Destroy();
    }
    roleItemDic.clear();
}

void HomeBaseRoleMoveInfoContent::StartMove(int roleId) {
    CreateNextMove(roleId, Random::Cosmetic().Range(0, kNodes), false);
}

void HomeBaseRoleMoveInfoContent::CreateNextMove(int roleId, int node, bool startOnNode) {
    const int target = (node + (Random::Cosmetic().Range(0, 2) == 1 ? 1 : kNodes - 1)) % kNodes;
    const float t = startOnNode ? 0 : std::clamp(Random::Cosmetic().Value(), 0.0f, 1.0f);
    excuteMove(roleId, node, target, t);
}

void HomeBaseRoleMoveInfoContent::excuteMove(int roleId, int from, int to, float startShare) {
    const auto found = roleItemDic.find(roleId);
    // The walkers may have been cleared (a new profile, the panel's end) while a stretch ran out.
    if (found == roleItemDic.end() || !found->second) return;
    const auto& walker = found->second;
    const int stretch = GetPathIndex(from, to);
    walker->GetNode()->SetParent(GetMoveLayer(stretch), true);
    walker->GetNode()->SetLocalPosition(glm::mix(pathNodePosList[from], pathNodePosList[to], startShare));
    walker->UpdateAni(stretch, GetMoveDirect(from, to));
    const float seconds = startShare > 0 ? (1 - startShare) * kStretchSeconds : kStretchSeconds;
    Tween::LocalMove(walker->GetNode(), pathNodePosList[to], seconds)
        .SetEase(Ease::Linear)
        .SetTarget(walker->GetNode())
        .OnComplete({this, [this, roleId, to] { CreateNextMove(roleId, to, true); }});
}

}  // namespace wk

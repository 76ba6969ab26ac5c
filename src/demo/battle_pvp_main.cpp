#include "demo/battle_pvp_main.h"

#include "battle/battle_scene_data.h"
#include "core/log/log.h"
#include "core/res/res_helper.h"
#include "core/scene/camera_mgr.h"
#include "core/sound/sound_manager.h"
#include "demo/bullet_mgr.h"
#include "demo/carrier_copter.h"
#include "demo/demo_world.h"
#include "demo/player_comp_camera.h"
#include "demo/pvp_player.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kFortressFightSound = 30028;
constexpr int kDemoStory = 4;
constexpr uint32_t kSkyColour = 0x8FC4EE;

std::map<int, Ref<Node>> levelDic;

/// A live gunship or gunner, and whether a stop came while its template loaded.
template <class Actor>
struct Live {
    Ref<Actor> actor;
    bool isDestroy = false;
};

/// The carrier manager's mCarrier and isDestroy.
Live<CarrierCopter>& Carrier() {
    static Live<CarrierCopter> carrier;
    return carrier;
}

/// The player manager's mPlayer and isDestroy.
Live<PVPPlayer>& Player() {
    static Live<PVPPlayer> player;
    return player;
}

/// The player manager's _inputData.
std::unique_ptr<PlayerInputData>& CurInput() {
    static auto input = std::make_unique<PlayerInputData>();
    return input;
}

/// The template's root, or none when a stop came while it loaded. Loaded outside the pool: the run destroys it at its
/// stop rather than giving it back, so a pool would only hold a template that no one takes.
Task<Ref<Node>> LoadActor(std::string path, const bool& isDestroy) {
    const Ref<Node> node = co_await ResHelper::LoadGameObjectAsync(path, {}, {}, false);
    if (!node) throw Error("The demo could not load " + path);
    if (!isDestroy) {
        // The run owns it from here to its stop, whatever scenes come and go.
        node->SetPersistent(true);
        co_return node;
    }
    node->Destroy();
    co_return Ref<Node>();
}

Ref<Node> FollowedCameraNode() {
    const PVPPlayer* player = PVPPlayerMgr::CurPlayer();
    // Until the gunner has started, its camera node is not yet placed, and the rig stays where it is.
    if (!player || !player->mHasStart) return {};
    PlayerCompCamera* camera = const_cast<PVPPlayer*>(player)->Camera();
    return camera ? camera->CameraNode() : Ref<Node>();
}

}  // namespace

Task<> CarrierMgr::CreateCarrier() {
    Live<CarrierCopter>& carrier = Carrier();
    carrier.isDestroy = false;
    const Ref<Node> node = co_await LoadActor(carrierPath, carrier.isDestroy);
    if (!node) co_return;
    carrier.actor = node->Get<CarrierCopter>();
    carrier.actor->OnCarrierCreate();
}

void CarrierMgr::OnBttleStart() {
    if (CarrierCopter* carrier = CurCarrier()) carrier->OnCarrierStart();
}

void CarrierMgr::OnUpdate() {
    if (CarrierCopter* carrier = CurCarrier()) carrier->OnCarrierUpdate();
}

void CarrierMgr::DestoryCarrier() {
    Live<CarrierCopter>& carrier = Carrier();
    carrier.isDestroy = true;
    if (!carrier.actor) return;
    carrier.actor->OnCarrierDestroy();
    carrier.actor->GetNode()->Destroy();
    carrier.actor = {};
}

CarrierCopter* CarrierMgr::CurCarrier() { return Carrier().actor.Get(); }

Task<> PVPPlayerMgr::CreatePlayer() {
    Live<PVPPlayer>& player = Player();
    player.isDestroy = false;
    const Ref<Node> node = co_await LoadActor(playerPath, player.isDestroy);
    if (!node) co_return;
    player.actor = node->Get<PVPPlayer>();
    player.actor->CallOnCreate();
}

void PVPPlayerMgr::OnBttleStart() {
    if (PVPPlayer* player = CurPlayer()) player->CallOnStart();
}

void PVPPlayerMgr::OnUpdate() {
    if (PVPPlayer* player = CurPlayer()) player->CallUpdate();
}

void PVPPlayerMgr::OnLaterUpdate() {
    if (PVPPlayer* player = CurPlayer()) player->CallLaterUpdate();
}

void PVPPlayerMgr::DestoryPlayer() {
    Live<PVPPlayer>& player = Player();
    player.isDestroy = true;
    resetInputData();
    if (!player.actor) return;
    player.actor->CallDestory();
    player.actor->GetNode()->Destroy();
    player.actor = {};
}

// Whoever heard the old messages stops hearing them.
void PVPPlayerMgr::resetInputData() { CurInput() = std::make_unique<PlayerInputData>(); }

PlayerInputData& PVPPlayerMgr::InputData() { return *CurInput(); }
PVPPlayer* PVPPlayerMgr::CurPlayer() { return Player().actor.Get(); }

void BattlePVPMain::IndexLevels(const Ref<Node>& root) {
    levelDic.clear();
    for (int level = 1; level <= root->ChildCount(); ++level) {
        const std::string name = "Level" + std::to_string(level);
        for (const Ref<Node>& child : root->Children()) {
            if (child->Name() == name) {
                levelDic[level] = child;
                break;
            }
        }
    }
}

const std::map<int, Ref<Node>>& BattlePVPMain::Levels() { return levelDic; }

Task<> BattlePVPMain::OnInit(Args args) {
    nowLevel = 1;
    const Ref<Node> root = Scene::Find("Levels_korb");
    if (!root) throw Error("The demo scene has no Levels_korb");
    IndexLevels(root);
    ChangeLevel(nowLevel);
    // The gunship first: the gunner takes its seat.
    co_await CarrierMgr::CreateCarrier();
    co_await PVPPlayerMgr::CreatePlayer();
    // A stop while they loaded has already ended the run: going on would open the battle window over the next scene.
    if (!CarrierMgr::CurCarrier() || !PVPPlayerMgr::CurPlayer()) co_return;
    isInit = battleResLoadComplete = true;
    FortressFight = false;
    // The demo camera mode: its camera clears to the sky, since the scene brings none, and its rig follows the gunner's
    // camera node until the stop unbinds it.
    if (CameraMgr::PVPCamera) CameraMgr::PVPCamera->background = Color::Rgb(kSkyColour);
    CameraMgr::PVPFollowTarget.Bind([] { return FollowedCameraNode(); });
    CarrierMgr::OnBttleStart();
    PVPPlayerMgr::OnBttleStart();
    BulletMgr::OnBttleStart();
    PhysicsHelper::RefreshPhysicsCollider();
    co_await UIManager::OpenWindow(WindowModel::UIPVPBattleMainKORBView);
    const bool* story = args.empty() ? nullptr : args.Find<bool>(0);
    if (story && *story) co_await UIManager::OpenWindow(WindowModel::StoryPlayView, {kDemoStory});
}

// A level object that has gone with its scene (a stop under way) is passed over: nothing is shown for it.
void BattlePVPMain::ChangeLevel(int targetLevel) {
    if (const auto shown = levelDic.find(nowLevel); shown != levelDic.end() && shown->second) {
        shown->second->SetActive(false);
    }
    const auto target = levelDic.find(targetLevel);
    if (target == levelDic.end() || !target->second) return;
    target->second->SetActive(true);
    nowLevel = targetLevel;
}

bool BattlePVPMain::CheckHasResetLevel() { return nowLevel < std::ssize(levelDic); }

Ref<Node> BattlePVPMain::GetNowLevelGameobj() {
    const auto found = levelDic.find(nowLevel);
    return found == levelDic.end() ? Ref<Node>() : found->second;
}

void BattlePVPMain::NoticeFortressStartFight() {
    if (std::exchange(FortressFight, true)) return;
    SoundManager::Instance().PlaySound(kFortressFightSound);
}

void BattlePVPMain::OnUpdate() {
    if (!isInit || !battleResLoadComplete) return;
    CarrierMgr::OnUpdate();
    PVPPlayerMgr::OnUpdate();
    BulletMgr::OnUpdate();
}

void BattlePVPMain::OnLateUpdate() {
    if (!isInit || !battleResLoadComplete) return;
    CarrierMgr::OnLaterUpdate();
    PVPPlayerMgr::OnLaterUpdate();
}

void BattlePVPMain::OnDestroy() {
    isInit = false;
    FortressFight = false;
    BattleSceneData::isTrainning = false;
    PhysicsHelper::ClearPhysicsCollider();
    CameraMgr::PVPFollowTarget.Bind([] { return Ref<Node>(); });
    CarrierMgr::DestoryCarrier();
    PVPPlayerMgr::DestoryPlayer();
    BulletMgr::OnBttleStop();
    SoundManager::Instance().StopAllSound();
    UIManager::CloseWindow(WindowModel::UIPVPBattleMainKORBView);
    // The lobby loads no scene of its own for a player on the way to the story, so the demo's goes here; a new
    // run loads it afresh.
    if (const Ref<Node> scene = Scene::Find("Levels_korb")) scene->Destroy();
    levelDic.clear();
}

}  // namespace wk

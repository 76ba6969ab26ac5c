#include "app/client.h"

#include "app/client_entrance.h"
#include "app/client_main.h"
#include "app/features.h"
#include "core/app_events.h"
#include "engine/io/files.h"
#include "engine/io/io.h"
#include "engine/scene/scene.h"
#include "engine/template/registry.h"
#include "engine/template/template.h"
#include "engine/ui/image.h"
#include "net/platform/platform_manager.h"

namespace wk {
namespace {

/// How long quitting lets what is in flight on loopback finish, so that the built-in stand-in hears the game's last
/// words.
constexpr auto kQuitGrace = std::chrono::milliseconds(250);

constexpr char kFirstScene[] = "Assets/GameAssets/Scenes/ClientEntrance.scene";

WK_TEMPLATE_WIDGET(ClientEntrance);
WK_TEMPLATE_COMPONENT(ClientMain, [](ClientMain& main, const Attributes& in) { in.Read("IsPVPTest", main.IsPVPTest); });

Task<> startUp;

}  // namespace

void Client::Start(const ClientOptions& options) {
    if (!options.dataDir.empty()) Files::SetDataDir(options.dataDir);
    if (!options.serverUrl.empty()) GameConst::overrides.terminalAPI = options.serverUrl;
    GameConst::overrides.clientType = options.buildType;
    if (!options.launchQuery.empty()) PlatformManager::SetQuery(ParseLinkQuery(options.launchQuery));
    RegisterFeatures();
    Template::Load(kFirstScene)->InstantiateScene();
    startUp = Scene::FindActive<ClientEntrance>()->Run();
    GuardedTask(startUp);
}

bool Client::IsReady() { return ClientMain::IsInit; }

std::string Client::StartUpError() {
    try {
        if (startUp.IsCompleted()) startUp.Result();
        return "";
    } catch (const std::exception& error) {
        return error.what();
    }
}

void Client::SetInForeground(bool inForeground) {
    // Going to the background also saves a running battle: a process stopped there would otherwise lose its picks.
    EventDispatcher::Fire(inForeground ? kGameEnterForeground : kGameEnterBackground);
}

void Client::Stop() {
    EventDispatcher::Fire(kOnApplicationQuit);
    Io::Settle(kQuitGrace);
    Io::CancelPending();
}

}  // namespace wk

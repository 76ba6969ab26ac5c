#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/game_const.h"

namespace wk {

/// What the command line decides; the rest comes from the build's settings.
struct ClientOptions {
    /// The login service. Empty keeps the build's.
    std::string serverUrl;
    /// For saves and settings. Empty uses a temporary folder.
    std::filesystem::path dataDir;
    std::optional<EBuildType> buildType;
    /// The parameters of the link the game was started from, "a=1&b=2" percent-encoded, as a host would pass them.
    std::string launchQuery;
};

/// The whole game, without a window or a loop: whoever starts it calls `Engine::Step` once a frame.
class Client {
public:
    /// Registers every feature and opens the first scene. Once in a process.
    static void Start(const ClientOptions& options);
    /// True once both start-up stages are over and the first logic scene is running.
    static bool IsReady();
    /// Why the start-up failed; empty unless it has.
    static std::string StartUpError();

    static void SetInForeground(bool inForeground);
    /// Call after the last frame. Waits on the network for a moment at most: what has not been answered by then is
    /// cancelled.
    static void Stop();
};

}  // namespace wk

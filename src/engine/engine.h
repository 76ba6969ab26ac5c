#pragma once

#include "engine/base/delegate.h"

namespace wk {

/// The steps of a frame, in order.
enum class FramePhase {
    Input,     ///< Pointer and key events reach the controls.
    Io,        ///< Sockets and HTTP requests deliver.
    Loads,     ///< Asset loads complete.
    Update,    ///< Components start and update.
    Routines,  ///< Waits end.
    Tweens,
    Animation,   ///< Clips, particles and audio.
    Physics,     ///< Triggers report what they touched.
    LateUpdate,  ///< Components update late.
    Layout,
    EndOfFrame,  ///< End-of-frame waits end; after it, nodes are destroyed.
    Render,
    Count
};

/// The frame loop's body. Whoever owns the loop (the window, a test) calls `Step`.
class Engine {
public:
    static void Step(double realSeconds);

    /// Fired once a frame; the engine's systems add themselves when they are first used.
    static Signal<>& On(FramePhase phase);

    /// Keeps an object's memory until the frame is over, for things that end in the middle of their own code.
    static void ReleaseAtEndOfFrame(std::shared_ptr<const void> object);

    static void Quit();
    static bool WantsToQuit();
};

}  // namespace wk

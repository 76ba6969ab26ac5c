#pragma once

#include "core/mono_singleton.h"

namespace wk {

/// The main scene's controller: the second stage of start-up, and from then on the game's frame.
class ClientMain : public MonoSingleton<ClientMain> {
public:
    /// Starts every manager and enters the first logic scene.
    Task<> Run();

    void Update() override;
    void LateUpdate() override;
    /// First of all, so that everyone sees this frame's times.
    int UpdateOrder() const override { return -1000; }

    /// Until the first logic scene has been entered, a frame only stamps the times.
    static inline bool IsInit = false;
    /// Start in the helicopter demo instead of at the login.
    bool IsPVPTest = false;
};

}  // namespace wk

#pragma once

#include "engine/scene/node.h"

namespace wk {

/// The first stage of start-up, on the loading screen: settings, privacy consent, version check, tables, main scene.
class ClientEntrance : public Component {
public:
    /// Completes when the second stage has.
    Task<> Run();

    void Update() override;

private:
    enum class LoadStage { None, Tables, MainScene };

    void ShowStage(LoadStage stage);

    LoadStage loadStage = LoadStage::None;
};

}  // namespace wk

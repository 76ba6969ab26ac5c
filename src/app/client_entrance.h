#pragma once

#include "engine/scene/node.h"

namespace wk {

/// The first stage of start-up, on the loading screen: settings, privacy consent, version check, tables, main scene.
class ClientEntrance : public Component {
public:
    enum class InitStatus { None, WaitingInit, CanInit, HaveInit };

    /// Completes when the second stage has.
    Task<> Run();

    void Update() override;
    static void HandleBeforeInit();
    /// Loads the tables, then the main scene, which starts the second stage.
    Task<> OnInit();

    /// Shared by the whole process: `WaitingInit` until the player consents, `HaveInit` once the main scene is loaded.
    static inline InitStatus initStatus = InitStatus::None;

private:
    /// 0 before loading, 1 while the tables load, 2 while the main scene loads.
    enum LoadStage { kStageNone, kStageTables, kStageMainScene };

    /// Resets the bar and shows the label of the stage, when that has changed.
    void ShowLoadStage();

    int loadStage = kStageNone;
    /// The stage that the loading bar shows.
    int curShwoLoadStage = kStageNone;
};

}  // namespace wk

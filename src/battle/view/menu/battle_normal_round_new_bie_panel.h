#pragma once

#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "battle/round/normal_round.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Tells a new player of the skills that the level lends. The round has paused the battle for it.
class BattleNormalRoundNewBiePanel : public UIPanel {
private:
    // The message `text` ("Text") and the confirm `btn` ("UIButton") are reached by path and need no member.
    void OnLoadComplete() override {
        SetText("Text", NormalRoundNewBieMgr::GetLevelWelfareText(BattleSceneData::curLevelNum));
        BindClick("UIButton", [this] {
            CloseSelf();
            BattleRound::ResumeGame();
        });
    }
};

}  // namespace wk

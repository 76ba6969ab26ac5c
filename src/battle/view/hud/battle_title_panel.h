#pragma once

#include <cstdint>
#include <utility>

#include "battle/battle_fwd.h"
#include "battle/view/widgets/condition_group.h"
#include "battle/view/widgets/shown.h"
#include "battle/view/widgets/speed_button.h"
#include "ui/framework/ui_base.h"

namespace wk {

struct LevelData;

/// The bar across the top of a battle: time, level, progress, speed, and what folds out of it.
class BattleTitlePanel : public UIPanel {
private:
    /// One hero's line in the damage box.
    class DamageRow : public ViewItem {
    public:
        void Follow(const Ref<Hero>& hero);
        void HandleSetDmge();

    private:
        Ref<Hero> hero_;
        Shown<int64_t> total_, dps_;
    };

    enum class FoldOut { None, Damage, RuinsAttrs };

    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;

    void SetUpSpeed();
    /// The card bought on the way out changes no speed.
    void OnQuitToLobby() { _canRefreshSpeedByCard = false; }
    void OnSpeedClick();
    void SetUpConditions();
    void SetUpToggles();
    void OnAutoSelectToggle(bool isOn);
    /// At most one is open; asking for the open one closes it.
    void ToggleFoldOut(FoldOut foldOut);
    /// Opens or closes the damage box.
    void HandleDmgeStat() { ToggleFoldOut(FoldOut::Damage); }
    void RefreshLevel();
    void RefreshReadouts();
    void HandleBattleLvProgress(const LevelData& level);
    /// The time a message takes to the server.
    void HandleRtt();
    void RefreshRuinsAttrs();

    Child<SpeedButton> speed_{this, "BtnSpeed"};
    Child<ConditionGroup> conditions_{this, "ChallengeMonsEnhanceGroup"};
    Child<DamageRow> heroRow_{this, "DmgeStatisticsGroup/StatGroup/Hero"};
    Child<DamageRow> playerRow_{this, "DmgeStatisticsGroup/StatGroup/Player"};
    CellList<> ruinsAttrList{this, "LevelSpecialAttrGroup/rectRuins"};
    Shown<int> time_, _battleLv;
    Shown<std::pair<int, int>> kills_;
    Shown<int64_t> _rttTime;
    FoldOut foldOut_ = FoldOut::None;
    bool _canRefreshSpeedByCard = true;
};

}  // namespace wk

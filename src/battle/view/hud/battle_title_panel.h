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
public:
    /// The card bought on the way out changes no speed.
    void OnQuitToLobby() { _canRefreshSpeedByCard = false; }
    /// Opens or closes the damage box.
    void HandleDmgeStat();
    /// Given the level data that the frame has already looked up.
    void HandleBattleLvProgress(const LevelData& level);
    /// The time a message takes to the server.
    void HandleRtt();
    void RefreshRuinsAttrs();

private:
    /// One hero's line in the damage box. The box, its two rows and the fold-out stand for the bar's
    /// _dmgeStatisticsData (its DmgeStatisticsData).
    class DamageRow : public ViewItem {
    public:
        void Follow(const Ref<Hero>& hero);
        void HandleSetDmge();

    private:
        Ref<Hero> hero_;
        /// Last shown: heroDmgeVal and heroDps on the hero's row, playerDmgeVal and playerDps on the team-mate's.
        Shown<int64_t> total_, dps_;
    };

    enum class FoldOut { None, Damage, RuinsAttrs };

    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;

    void SetUpSpeed();
    void OnSpeedClick();
    void SetUpConditions();
    void SetUpToggles();
    void OnAutoSelectToggle(bool isOn);
    /// At most one is open; asking for the open one closes it.
    void ToggleFoldOut(FoldOut foldOut);
    void RefreshLevel();
    void RefreshReadouts();

    Child<SpeedButton> _btnSpeed{this, "BtnSpeed"};
    Child<ConditionGroup> _monsEnhanceGroupTrans{this, "ChallengeMonsEnhanceGroup"};
    Child<> _txtTime{this, "TextTime"};
    Child<> _textLv{this, "ImgLevel/TextLevel"};
    Child<> _textBattleLV{this, "ImgBattleLv/TextBattleLv"};
    Child<> _imgProgressBattleLv{this, "BattleLvProgressGroup/ImgBattleLvProgress"};
    Child<> _btnReward{this, "BtnReward"};
    Child<> _btnInfo{this, "BtnInfo"};
    Child<> _rttGroupTrans{this, "RttGroup"};
    Child<> _textRtt{this, "RttGroup/TextRtt"};
    Child<> _textUserID{this, "TextUserID"};
    Child<> _toggleLowRender{this, "ToggleLowRender"};
    Child<> autoSelectSkill{this, "BtnAutoSelectSkill"};
    Child<> dmgeStatisticsTrans{this, "DmgeStatisticsGroup"};
    Child<> btnStat{this, "DmgeStatisticsGroup/BtnStat"};
    Child<> statGroupTrans{this, "DmgeStatisticsGroup/StatGroup"};
    Child<DamageRow> heroTrans{this, "DmgeStatisticsGroup/StatGroup/Hero"};
    Child<DamageRow> playerTrans{this, "DmgeStatisticsGroup/StatGroup/Player"};
    Child<> rectLevelSpecialAttrGroup{this, "LevelSpecialAttrGroup"};
    Child<> btnAttrs{this, "LevelSpecialAttrGroup/BtnAttrs"};
    Child<> imageRuinsAttrOpen{this, "LevelSpecialAttrGroup/BtnAttrs/ImgAutoSelectOpen"};
    /// Clones of the textRuinsAttrPrefab.
    CellList<> ruinsAttrList{this, "LevelSpecialAttrGroup/rectRuins"};
    Shown<int> _time, _battleLv;
    /// The pair last shown: _curLvKilledNum, _lvUpNeedKilledNum.
    Shown<std::pair<int, int>> kills_;
    Shown<int64_t> _rttTime;
    // The damage box is open (its isActive) while this is FoldOut::Damage.
    FoldOut foldOut_ = FoldOut::None;
    /// The ruins attributes have been opened once, as a battle starts.
    bool ruinsAttrsOpened_ = false;
    bool _canRefreshSpeedByCard = false;
};

}  // namespace wk

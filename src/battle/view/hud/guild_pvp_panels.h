#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// The score of a guild-war battle.
class BattleGuildPvpScorePanel : public UIPanel {
public:
    /// The score so far, at each show.
    void RefreshPanel();
    void RefreshScoreText(float score);

private:
    void OnLoadComplete() override;
    void OnShow() override { RefreshPanel(); }
};

/// The attribute whose kills score more just now, and for how long.
class BattleGuildPvpAttrBuffPanel : public UIPanel {
public:
    void OnGetAttrBuff(int attribute);
    void RefreshAttrDesc(int attribute);
    /// One step of the bonus's countdown, each second of game time; it hides the bonus once run out.
    void RemainTimer(int timerId);

private:
    void OnLoadComplete() override;

    Child<> content{this, "content"};
    int m_TimerId = 0;
};

/// Announces a new score bonus for a few seconds.
class BattleGuildPvpAttrAnimPanel : public UIPanel {
public:
    void RefreshDesc();
    void RefreshTimer();

private:
    /// Its RefreshPanel at each show: the description, then the close timer. It runs as the refresh, which follows a
    /// show, so that a bonus announced again while it shows restarts both.
    void OnRefresh() override {
        RefreshDesc();
        RefreshTimer();
    }

    int closeTimerId_ = 0;
};

}  // namespace wk

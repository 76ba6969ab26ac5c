#pragma once

#include "lobby/shell/lobby_ports.h"
#include "lobby/shell/lobby_slots.h"

namespace wk {

/// A team is tied to its elite level. When the player is in one, this asks whether to break it up, and returns true.
/// Not the strip's own: the carousel, the mode toggles and the challenge entry ask it with the selection they hold.
bool CheckShowLeaveTeamPop(const LevelSelection& selection);
/// Leaves the player's team, or dissolves it; nothing without one.
void OnBtnExitTeamClick(const LevelSelection& selection);

/// The two places of an elite level: the leader on the left, and the member or an invitation on the right.
class EliteTeamStrip : public LobbySlot {
public:
    void Refresh() override { RefreshEliteTeamUI(); }
    void RefreshEliteTeamUI();
    /// The leader's place, and the member's once there is one.
    void RefreshEliteTeamRoleImg();
    void OnBtnDissolveTeamClick();
    void OnBtnInviteClick();

private:
    /// The paths of one place's parts.
    struct Place {
        const char* head;
        const char* name;
        const char* fightValue;
    };

    void OnInit() override;
    void ShowPlayer(const Place& place, const LobbyTeam& team, const std::string& uid);
};

}  // namespace wk

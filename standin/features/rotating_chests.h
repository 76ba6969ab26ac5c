#pragma once

#include "config/tables/turntable.h"
#include "proto/activity/ctl_lucky.pb.h"
#include "standin/events.h"
#include "standin/player.h"

/// The shop's rotating weapon chests: turntables of `Type` 4 whose goods rotate for every player at once. The
/// turntable commands hand such turntables here.
namespace wk::standin::rotating_chests {

inline constexpr int kType = 4;

/// The rotation running now: the same for every player.
struct Rotation {
    int64_t start = 0;
    int64_t end = 0;
    /// The goods of the chest in rotation; 0 for a turntable without a rotation list.
    int goodsId = 0;
};

Rotation RotationOf(const Player& player, const Configs::TurntableItem& turntable);
void FillData(Player& player, const Configs::TurntableItem& turntable, md::GetLuckyDataRsp& response);
void Draw(Player& player, const Configs::TurntableItem& turntable, const md::TryLucky& request,
          md::TryLuckyRsp& response);
/// The new-rotation pop-up: pushed once for a chest whose goods changed since the player last heard of it.
void AnnounceRotation(Player& player, const LobbyPushWanted& wanted);

}  // namespace wk::standin::rotating_chests

#pragma once

// The commands that several features answer, each for its own keys (`Routes::HandleKey`).

#include "proto/activity/ctl_activity.pb.h"
#include "proto/activity/ctl_monopoly.pb.h"
#include "proto/commerce/ctl_sign.pb.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "standin/routes.h"

namespace wk::standin {

/// A function's activities: nothing is running for a function that no feature answers.
template <>
struct CommandKey<md::CMD_GET_ACTIVITY_LIST> {
    static int Of(const md::GetActivityList& request) { return request.functionid(); }
    static constexpr const char* kUnknown = "";
};

/// The activities linked to a function, with their tasks and goods.
template <>
struct CommandKey<md::CMD_GET_ACTIVITY_LIST_ALL> {
    static int Of(const md::GetActivityListAll& request) { return request.functionid(); }
    static constexpr const char* kUnknown = "";
};

/// A board, by its type.
template <>
struct CommandKey<md::CMD_GET_LEADER_BOARD_DATA> {
    static int Of(const md::GetLeaderBoardData& request) { return request.lbtype(); }
    static constexpr const char* kUnknown = "排行榜暂未开放";
};

/// A calendar, by its type: the list and the signing.
template <>
struct CommandKey<md::CMD_GET_USER_SIGN_LIST> {
    static int Of(const md::GetUserSignList& request) { return request.signtype(); }
    static constexpr const char* kUnknown = "签到暂未开放";
};

template <>
struct CommandKey<md::CMD_USER_SIGN> {
    static int Of(const md::UserSign& request) { return request.signtype(); }
    static constexpr const char* kUnknown = "签到暂未开放";
};

/// The dice boards, by map: the maze and the board game each answer for their own.
template <>
struct CommandKey<md::CMD_GET_MONOPOLY_INFO> {
    static int Of(const md::GetMonopolyInfo& request) { return request.mapid(); }
    static constexpr const char* kUnknown = "地图不存在";
};

template <>
struct CommandKey<md::CMD_ROLL_MONOPOLY_DICE> {
    static int Of(const md::RollMonopolyDice& request) { return request.mapid(); }
    static constexpr const char* kUnknown = "地图不存在";
};

template <>
struct CommandKey<md::CMD_TAKE_MONOPOLY_EXTRA_REWARD> {
    static int Of(const md::TakeMonopolyExtraReward& request) { return request.mapid(); }
    static constexpr const char* kUnknown = "地图不存在";
};

}  // namespace wk::standin

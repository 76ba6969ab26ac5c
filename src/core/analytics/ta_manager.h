#pragma once

#include <string>

#include "core/analytics/ta_event.h"
#include "core/analytics/ta_value.h"

namespace wk {

/// Event tracking. Every call is fire-and-forget, and nothing is sent unless the settings name a service.
class TAManager {
public:
    static void init();
    static void login(const std::string& accountId);
    /// `track(TAEvent::level_start, {{"level_id", 3}})`. The common properties win over the event's own.
    static void track(const std::string& eventName, TAProperties properties = {});
    static void setSuperProperties(const TAProperties& properties);
    static void userSet(const TAProperties& properties);
    static std::string getDistinctId();
    /// What every event carries: the next main level to play and the server chosen at login.
    static TAProperties CommonProperties();
    /// Copies `baseDic` into `targetDic`, replacing what has the same name, and returns it. `targetDic` is taken by
    /// value, so a caller that sends the same properties again does not find the common ones already in them.
    static TAProperties MergeDic(const TAProperties& baseDic, TAProperties targetDic);

    /// The "level_type" of a battle's start and end events, from its `BattleMode`. The reports rely on these values,
    /// although some collide with other modes' own.
    static int LevelTypeOf(int battleMode);

private:
    /// Tags the events and the user with the channel.
    static void initSet();

    static inline bool hasInit_ = false;
};

}  // namespace wk

// The guards: a new role has the default guard unlocked at its first stars and on duty.

#include "config/tables/guard_config.h"
#include "proto/growth/ctl_guard.pb.h"
#include "proto/map.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

struct Guards {
    md::UserGuardData record;
    WK_STATE(Guards, record)
};

int DefaultGuard() {
    int id = 0;
    for (const auto& guard : Configs::GuardConfig()) {
        if (guard.IsOpen == 1 && guard.IsDefault == 1) id = guard.ID;
    }
    return id;
}

md::UserGuardData& Record(Player& player) {
    md::UserGuardData& record = player.State<Guards>().record;
    if (record.currentguardid() > 0) return record;
    const auto* guard = Configs::GuardConfig().Find(DefaultGuard());
    if (!guard) return record;
    md::GuardData& entry = *MapEntry(record.mutable_guarddatamap(), guard->ID).mutable_value();
    entry.set_id(guard->ID);
    entry.set_guardstatus(md::GUARD_STATUS_UNLOCK);
    entry.set_level(std::max(guard->OrginStar, 1));
    entry.set_num(1);
    record.set_currentguardid(guard->ID);
    record.set_lastequipguardid(guard->ID);
    return record;
}

void GetData(Player& player, const md::GetUserGuardData&, md::GetUserGuardDataRsp& response) {
    *response.mutable_data() = Record(player);
    response.mutable_data()->set_uid(player.Uid());
}

}  // namespace

WK_STANDIN_FEATURE(Guards) {
    routes.Handle<md::CMD_GET_USER_GUARD_DATA>(GetData);
    routes.On<LinkDataWanted>(
        [](Player& player, const LinkDataWanted& wanted) { *wanted.link->mutable_guarddata() = Record(player); });
}

}  // namespace wk::standin

// The workshops. Until a player opens one, each answers as a locked record at level 0.

#include "config/tables/making.h"
#include "proto/growth/ctl_making.pb.h"
#include "proto/map.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

void GetData(Player&, const md::GetUserMakingData&, md::GetUserMakingDataRsp& response) {
    for (const auto& making : Configs::Making()) {
        md::MakingData& record = *MapEntry(response.mutable_makingmap(), making.Id).mutable_value();
        record.set_id(making.Id);
        record.set_level(0);
    }
}

}  // namespace

WK_STANDIN_FEATURE(Workshop) { routes.Handle<md::CMD_GET_USER_MAKING_DATA>(GetData); }

}  // namespace wk::standin

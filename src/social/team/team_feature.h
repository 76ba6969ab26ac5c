#pragma once

namespace wk {

/// The custom team for elite levels: its manager, the lobby's team ports, the two invitation windows and the team
/// battle's records.
void RegisterTeamFeature();

}  // namespace wk

#pragma once

namespace wk {

/// The points competitions: their manager and lobby button, their windows, and the ports that the lobby asks.
void RegisterCompetitionFeature();

}  // namespace wk

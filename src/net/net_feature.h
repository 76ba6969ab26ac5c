#pragma once

namespace wk {

/// Registers the session, the login and loading views and the platform bridge. Call it before GameConst::OnInit.
void RegisterNetFeature();

}  // namespace wk

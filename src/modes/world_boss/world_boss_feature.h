#pragma once

namespace wk {

void RegisterWorldBossFeature();

}  // namespace wk

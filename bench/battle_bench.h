#pragma once

namespace wk {

void RegisterBattleBenchmarks();

}  // namespace wk

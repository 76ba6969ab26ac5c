#pragma once

namespace wk {

void RegisterRuinsFeature();

}  // namespace wk

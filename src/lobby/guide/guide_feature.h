#pragma once

namespace wk {

void RegisterGuideFeature();

}  // namespace wk

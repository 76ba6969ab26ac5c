#pragma once

namespace wk {

void RegisterStoryFeature();

}  // namespace wk

#pragma once

namespace wk {

void RegisterCollectionsFeature();

}  // namespace wk

#pragma once

namespace wk {

void RegisterArtifactsFeature();

}  // namespace wk

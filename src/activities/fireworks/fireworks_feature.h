#pragma once

namespace wk {

void RegisterFireworksFeature();

}  // namespace wk

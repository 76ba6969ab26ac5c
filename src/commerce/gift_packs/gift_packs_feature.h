#pragma once

namespace wk {

/// The limited packs that the server offers by function.
void RegisterGiftPacksFeature();

}  // namespace wk

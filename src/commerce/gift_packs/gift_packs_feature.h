#pragma once

namespace wk {

/// The choose-your-own packs.
void RegisterGiftPacksFeature();

}  // namespace wk

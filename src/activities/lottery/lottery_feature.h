#pragma once

namespace wk {

/// The turntables and their windows, the lobby's way to them and the pop-up of the lucky turntable.
void RegisterLotteryFeature();

}  // namespace wk

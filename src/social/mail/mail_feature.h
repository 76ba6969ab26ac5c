#pragma once

namespace wk {

/// The system mailbox, its red dot and its two windows.
void RegisterMailFeature();

}  // namespace wk

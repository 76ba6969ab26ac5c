#pragma once

namespace wk {

/// The chat service, the chat window and the battle tab's chat button with its line.
void RegisterChatFeature();

}  // namespace wk

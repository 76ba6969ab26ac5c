// Whatever the login service answers, reading it and building the server list neither crashes nor throws.

#include "net/login/split_server_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wk;
    const std::string text(data, data + size);
    if (const auto reply = ParseLoginReply(text)) {
        MayFollowRedirect("https://login.example", reply->Message, 0);
        MLoginRsp{.rspData = reply->Data.value_or(LoginResponse()), .text = reply->Message}.ToLogText();
    }
    if (const auto reply = ParsePreLoginReply(text); reply && reply->Data) {
        SplitServerManager::Instance().Rebuild(*reply->Data);
    }
    return 0;
}

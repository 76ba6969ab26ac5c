#include "net/platform/channel_sdk.h"

#include "core/analytics/ta_value.h"
#include "core/log/log.h"
#include "engine/engine.h"
#include "engine/io/crypto.h"
#include "engine/io/http_client.h"
#include "engine/io/key_value_store.h"
#include "engine/task/waits.h"

namespace wk {
namespace {

using Listener = ChannelSdkListenerObj;

constexpr char kDeviceIdKey[] = "CHANNEL_DEVICE_ID";
constexpr std::size_t kUidDigits = 16;
constexpr int kPayTimeoutSeconds = 15;

template <class Handler, class... Values>
Task<> AnswerLater(Handler Listener::* field, Values... values) {
    co_await NextFrame();
    // A copy, since a handler may replace itself.
    if (const Handler handler = Listener::Instance().*field) handler(values...);
}

}  // namespace

std::string ChannelSdk::DeviceId() {
    KeyValueStore& store = KeyValueStore::Device();
    if (store.Get(kDeviceIdKey).empty()) store.Set(kDeviceIdKey, Crypto::NewGuid());
    return store.Get(kDeviceIdKey);
}

// The desktop's channel has nothing to start and no floating tool bar: both calls are only told to the log.
void ChannelSdk::Init() { Log::LogInfo("渠道：初始化"); }

void ChannelSdk::HideToolBar() { Log::LogInfo("渠道：隐藏悬浮工具栏"); }

void ChannelSdk::ShowPrivacyDialog() { AnswerLater(&Listener::onPrivaceAgreeAct); }

void ChannelSdk::Login() {
    // The uid is a digest of what the token begins with, which lets the login service check the pair.
    const std::string device = DeviceId();
    AnswerLater(&Listener::onLoginSuccessAct,
                ChannelUser{.uid = Crypto::ToHex(Crypto::Sha256(device)).substr(0, kUidDigits),
                            .userName = "本机玩家",
                            .token = device + "." + Crypto::NewGuid()});
}

void ChannelSdk::CreateRole(const ChannelRole& role) { Log::LogInfo("渠道：创建角色 {0}", role.gameRoleID); }

void ChannelSdk::EnterGame(const ChannelRole& role) { Log::LogInfo("渠道：进入游戏 {0}", role.gameRoleID); }

void ChannelSdk::Pay(const ChannelOrder& order, const ChannelRole& role) {
    const TAProperties receipt = {
        {"cpOrderId", order.cpOrderID}, {"amount", order.amount}, {"roleId", role.gameRoleID}};
    const ChannelPayResult result{"local-" + order.cpOrderID, order.cpOrderID, order.extrasParams};
    Http::Send({.method = HttpRequest::Method::Post,
                .url = order.callbackUrl,
                .body = TAValue(receipt).Json(),
                .timeoutSeconds = kPayTimeoutSeconds},
               [result](const HttpResponse& response) {
                   AnswerLater(&Listener::onPayResultAct, std::string(response.IsOk() ? "Success" : "Failed"), result);
               });
}

void ChannelSdk::Exit() { AnswerLater(&Listener::onExitSuccessAct); }

void ChannelSdk::ExitGame() { Engine::Quit(); }

}  // namespace wk

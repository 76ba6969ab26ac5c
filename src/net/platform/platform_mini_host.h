#pragma once

#include "net/platform/platform_android.h"

namespace wk {

/// The mini-game hosts of this machine, which has none of them: a desktop stand-in that keeps what the player did
/// on the host's side (a desktop shortcut, the game set as commonly used, an entry from the sidebar) in local storage,
/// answers the host's questions from it, and completes each host operation after a short while, with the host's
/// event, as a host would once its prompt has been answered.
class PlatformMiniHost final : public PlatformAndroid {
public:
    /// Whether the build's channel is a host that this layer stands in for.
    static bool Serves(EPlatformType type);

    bool HasFirstPop() override;
    void CreateFirstPop(Callback onSendPsg) override;
    Task<bool> HasFirstPopkuaishou() override;
    void CreateFirstPopkuaishou(Callback callback) override;
    Task<bool> HasCommonUsekuaishou() override;
    void AddCommonUsekuaishou(Callback callback) override;
    void openGameGroup() override;
    void getGameClubData(std::function<void(const GameClubData*)> handler) override;
    bool IsOpenSideBarGift() const override;
    bool IsOpenClubGame() const override;
    /// The player comes back from the sidebar a moment later.
    void NavigateToSideBar() override;
    /// The game hall's embedded page dialog opens its page's address; other hosts open web addresses only.
    bool OpenUrl(const std::string& url) override;
    /// The last host command that was opened.
    const std::string& LastHostLink() const { return lastHostLink_; }

    /// As the player coming back into the game from the host's sidebar.
    void EnterFromSideBar();
    /// The player turns down the host's next prompt, which still completes.
    void DeclineNextPrompt() { declineNext_ = true; }

private:
    void MakeShortcut(Callback done);
    /// Completes a prompt, keeping the deed under `key` unless the player turned it down.
    void Prompt(const char* key, Callback done);

    bool declineNext_ = false;
    std::string lastHostLink_;
};

}  // namespace wk

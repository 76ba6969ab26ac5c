#pragma once

#include <string>

namespace wk {

/// Registration and attribution tracking, on the channels for which the settings hold a token.
class GADotManager {
public:
    /// Starts the service; called after each successful pre-login.
    static void init();
    /// Announces the user, once a device, and then reports the registration of a new account.
    static void initialize(bool isNewAccount);
    /// The saved open id without its channel prefix.
    static std::string getOpenID();

private:
    static std::string getAccessToken();
    static void OnInitialized(bool isNewAccount);

    static inline bool isInit_ = false;
};

}  // namespace wk

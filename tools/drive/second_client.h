#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "tools/drive/driver.h"

namespace wk::drive {

/// Another real client, in a process of its own, on this driver's stand-in. The two take turns, a frame each.
class SecondClient {
public:
    /// `note` is what the first client has passed to `Start`.
    using Script = std::function<void(Driver& driver, const std::string& note)>;

    /// Make it before the `Driver`: a process has room for one client, so the other must branch off first.
    SecondClient(DriverOptions options, const Script& script);
    ~SecondClient();
    SecondClient(const SecondClient&) = delete;
    SecondClient& operator=(const SecondClient&) = delete;

    /// From now on, each of the driver's frames is followed by one of the script's. Its account is a veteran's.
    void Start(Driver& driver, const std::string& note);
    /// Empty until its account exists.
    const std::string& Uid() const { return uid_; }
    /// Runs frames until the script has ended, and fails if the script did.
    void Finish(Driver& driver, float timeout);

private:
    void GiveTurn(Driver& driver);
    void FindAccount(Driver& driver);

    pid_t process_ = 0;
    int socket_ = -1;
    bool ended_ = false;
    std::string uid_;
    std::string report_;
};

}  // namespace wk::drive

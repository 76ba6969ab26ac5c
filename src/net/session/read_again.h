#pragma once

#include <functional>

#include "net/session/one_shot.h"
#include "net/session/reply.h"

namespace wk {

/// A manager's read of the server's data, sent again while it fails: 2 s after the first failure, the wait doubling
/// with each failure in a row up to a minute, so that a server that keeps refusing is not flooded. Until a read is
/// stored the data held is in doubt: what the server gave or took since the last read may be missing from it, so a
/// request priced on it waits. A read that is sent or stored cancels the one due, and so does a return to login, which
/// forgets the doubt. Its owner outlives it.
class ReadAgain {
public:
    /// `read` sends the read, numbering it with `Sending`.
    explicit ReadAgain(std::function<void()> read);
    ~ReadAgain();
    ReadAgain(const ReadAgain&) = delete;
    ReadAgain& operator=(const ReadAgain&) = delete;

    /// The number of a read on its way, among those of this data since start-up.
    int Sending();
    /// Takes the answer of read `read`: true when its data is to be stored. A failed read leaves the data in doubt and
    /// is sent again after the back-off, unless a later one is on its way or due already. A read answered after a
    /// later one was stored, as a reconnect's answer kept from before can be, holds older data and is dropped.
    bool Answered(int read, const AnyReply& reply);
    /// The data may have changed unheard, as after an action refused or lost: in doubt until a read is stored, and
    /// read at once.
    void ReadNow();
    bool InDoubt() const { return inDoubt_; }

private:
    void Failed(int read);
    void Forget();

    std::function<void()> read_;
    int sent_ = 0;
    int stored_ = 0;
    /// The last read sent before the data was last put in doubt by `ReadNow`.
    int doubtedAt_ = 0;
    /// The reads that failed since the last one stored.
    int failures_ = 0;
    bool inDoubt_ = false;
    OneShot due_;
};

}  // namespace wk

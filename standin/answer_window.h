#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace wk::standin {

/// What the answer windows of all sessions hold together at most: one client may open many accounts, and a
/// session's window is bounded alone. 64 windows full, where the game's answers are some 30 KB at most.
inline constexpr std::size_t kMostAnswerBytesHeld = std::size_t{256} << 20;

/// The answers to a session's latest requests by serial, so that a request sent again after its reply was lost is
/// answered as it was the first time and not run twice. It keeps the latest `maxCount` answers while they fit in
/// `maxBytes` (the latest one always), so a client that never repeats itself cannot make it grow.
class AnswerWindow {
public:
    /// The packets that answer one request: its notices, then the response.
    using Answer = std::vector<std::string>;

    struct Entry {
        int command = 0;
        bool wentThrough = false;  ///< Not refused.
        Answer answer;
    };

    /// Far more than a client has in flight when its connection drops, which is all that it sends again.
    static constexpr std::size_t kMostKept = 256;
    static constexpr std::size_t kMostBytesKept = 4 << 20;

    AnswerWindow() = default;
    AnswerWindow(std::size_t maxCount, std::size_t maxBytes) : maxCount_(maxCount), maxBytes_(maxBytes) {}

    /// None once the serial has left the window, or before it was answered.
    const Entry* Find(uint32_t serial) const {
        const auto found = entries_.find(serial);
        return found == entries_.end() ? nullptr : &found->second;
    }

    /// Keeps the answer as the latest; a serial kept already is answered once, and keeps its first answer.
    void Keep(uint32_t serial, Entry entry) {
        const std::size_t size = SizeOf(entry);
        if (!entries_.try_emplace(serial, std::move(entry)).second) return;
        order_.push_back(serial);
        bytes_ += size;
        while (order_.size() > 1 && (order_.size() > maxCount_ || bytes_ > maxBytes_)) ForgetOldest();
    }

    std::size_t Count() const { return order_.size(); }
    std::size_t Bytes() const { return bytes_; }

private:
    static std::size_t SizeOf(const Entry& entry) {
        std::size_t size = 0;
        for (const std::string& packet : entry.answer) size += packet.size();
        return size;
    }

    void ForgetOldest() {
        const auto found = entries_.find(order_.front());
        bytes_ -= SizeOf(found->second);
        entries_.erase(found);
        order_.pop_front();
    }

    std::size_t maxCount_ = kMostKept;
    std::size_t maxBytes_ = kMostBytesKept;
    std::map<uint32_t, Entry> entries_;
    std::deque<uint32_t> order_;  ///< The serials kept, the oldest first.
    std::size_t bytes_ = 0;
};

}  // namespace wk::standin

#pragma once

#include <boost/asio/io_context.hpp>
#include <cstdint>
#include <functional>
#include <memory>

/// What the transports share of the loop. Private to engine/io.
namespace wk::Io::detail {

boost::asio::io_context& Context();

/// Numbers exchanges and connections in the order they were started.
std::uint64_t NewSource();

/// Queues an event for the next Poll. Events are delivered by source, so their order does not depend on timing.
void Post(std::uint64_t source, std::function<void()> event);

/// Something that the loop looks after for as long as it is alive.
class Activity {
public:
    virtual ~Activity() = default;
    /// Settle waits while this is true.
    virtual bool IsBusy() const { return false; }
    virtual void OnPoll() {}
    /// Ends at once what has not been answered yet, for Io::CancelPending.
    virtual void Cancel() {}
};
void Watch(std::weak_ptr<Activity> activity);

/// Advances the HTTP exchanges; true when one finished.
bool PumpHttp();

/// Whether Io::CancelPending is running, so that whatever starts now is ended at once.
bool IsCancelling();

}  // namespace wk::Io::detail

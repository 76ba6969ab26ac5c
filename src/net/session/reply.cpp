/*
 * Backs the dereferencing of a Reply, which throws with the status when no message came.
 */
#include "net/session/reply.h"

#include <fmt/format.h>

#include "engine/base/error.h"

namespace wk {

const ProtoMessage& AnyReply::Required() const {
    if (!message) throw Error(fmt::format("the reply has no message (status {})", status));
    return *message;
}

}  // namespace wk

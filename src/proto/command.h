#pragma once

// Ties each command id to its message types, so that a send or a handler of the wrong type does not compile.
// The messages are only declared here: include the .pb.h of those that you use.

#include "proto/session/cmd.pb.h"

namespace wk {

/// The `Request` and `Response` types of a request id, or the `Body` type of a notice id (see commands.inc).
template <auto kId>
struct CommandTraits;

template <md::CMD kId>
using RequestOf = typename CommandTraits<kId>::Request;
template <md::CMD kId>
using ResponseOf = typename CommandTraits<kId>::Response;
template <md::CMD_NOTICE kId>
using NoticeOf = typename CommandTraits<kId>::Body;

/// What the server sends under an id of either kind: the response, or the notice.
template <auto kId>
using BodyOf = typename CommandTraits<kId>::Body;

}  // namespace wk

#define WK_REQUEST(id, Name)            \
    namespace md {                      \
    class Name;                         \
    class Name##Rsp;                    \
    }                                   \
    template <>                         \
    struct wk::CommandTraits<md::id> {  \
        using Request = md::Name;       \
        using Response = md::Name##Rsp; \
        using Body = Response;          \
    };
#define WK_NOTICE(id, Name)            \
    namespace md {                     \
    class Name;                        \
    }                                  \
    template <>                        \
    struct wk::CommandTraits<md::id> { \
        using Body = md::Name;         \
    };
#define WK_UNMAPPED_REQUEST WK_REQUEST
#define WK_UNMAPPED_NOTICE WK_NOTICE
#include "proto/commands.inc"

#pragma once

// All that a file of standin/features needs, beside its messages and tables. See docs/STANDIN.md.

#include "standin/events.h"       // IWYU pragma: export
#include "standin/player.h"       // IWYU pragma: export
#include "standin/player_text.h"  // IWYU pragma: export
#include "standin/refusal.h"      // IWYU pragma: export
#include "standin/request.h"      // IWYU pragma: export
#include "standin/routes.h"       // IWYU pragma: export

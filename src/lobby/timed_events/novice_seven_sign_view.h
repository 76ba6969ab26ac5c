#pragma once

#include "lobby/timed_events/event_window.h"

namespace wk {

/// The seven-day sign-in: a cell for each day. A missed day can be made up by watching an advert.
class NoviceSevenSignView : public EventWindow {
    void OnLoadComplete() override;
    void OnRefresh() override;
    void UpdateView();
    void UpdateItemList();
};

}  // namespace wk

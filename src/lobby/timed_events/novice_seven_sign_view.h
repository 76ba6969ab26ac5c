#pragma once

#include <vector>

#include "lobby/timed_events/event_window.h"

namespace wk {

class NoviceSevenSignItem;

/// The seven-day sign-in: a cell for each day. A missed day can be made up by watching an advert.
class NoviceSevenSignView : public EventWindow {
public:
    void InitView();
    void InitItemList();
    void UpdateView();
    void UpdateItemList();

private:
    void OnLoadComplete() override;
    void OnRefresh() override;

    /// The seven day cells, in day order.
    std::vector<Ref<NoviceSevenSignItem>> itemList;
};

}  // namespace wk

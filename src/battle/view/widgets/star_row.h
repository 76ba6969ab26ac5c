#pragma once

#include "ui/framework/ui_element.h"

namespace wk {

/// A battle's rating: a row of sockets, each with its star as its first child (the row's _starObjList).
class StarRow : public UIResBase {
public:
    void Light(int stars) const {
        for (int i = 0; i < GetNode()->ChildCount(); ++i) GetNode()->GetChild(i)->GetChild(0)->SetActive(i < stars);
    }
};

}  // namespace wk

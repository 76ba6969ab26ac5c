#pragma once

#include "core/text/language_manager.h"
#include "engine/ui/text.h"

namespace wk {

/// Keeps the label of its node showing the text of a language id.
class LanguageLocalizeComp : public Component {
public:
    void OnCreate() override {
        if (LanguageID < 1 || !GetNode()->TryGet<Text>()) return;
        updateText();
        EventDispatcher::Add(kOnLanguageChanged, {this, &LanguageLocalizeComp::updateText});
    }
    void OnDestroy() override { EventDispatcher::RemoveOwner(kOnLanguageChanged, this); }

    int LanguageID = 0;

private:
    void updateText() { GetNode()->Get<Text>()->SetText(LanguageManager::Instance().GetText(LanguageID)); }
};

}  // namespace wk

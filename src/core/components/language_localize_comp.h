#pragma once

#include "core/text/language_manager.h"
#include "engine/ui/text.h"

namespace wk {

/// Keeps the label of its node showing the text of a language id.
class LanguageLocalizeComp : public Component {
public:
    void OnCreate() override {
        if (LanguageID < 1 || !(label = GetNode()->TryGet<Text>())) return;
        updateText();
        EventDispatcher::Add(kOnLanguageChanged, {this, &LanguageLocalizeComp::updateText});
    }
    void OnDestroy() override {
        EventDispatcher::RemoveOwner(kOnLanguageChanged, this);
        label = nullptr;
    }

    // A label removed from the node since is left alone.
    void updateText() {
        if (label && LanguageID >= 1) label->SetText(LanguageManager::Instance().GetText(LanguageID));
    }

    int LanguageID = 0;

private:
    Ref<Text> label;  // `tmp`: the label on the same node, found when it is created
};

}  // namespace wk

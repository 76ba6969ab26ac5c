#pragma once

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace wk {

/// One of several texts, picked from a list that opens over everything else.
class Dropdown : public Selectable, public ClickHandler {
public:
    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions() { SetOptions({}); }

    /// The index of the chosen option.
    int Value() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    bool IsExpanded() const;
    void Show();
    void Hide();

    void OnPointerClick(const PointerEvent& event) override;
    void Relink(const CloneMap& clones) override { clones.Apply(caption, list, item, opened_); }

    Signal<int> onValueChanged;
    Ref<Text> caption;
    /// The hidden list, and the toggle inside it that is copied for each option.
    Ref<Node> list;
    Ref<Node> item;

    void OnDisable() override;

private:
    void AddItem(int index);
    void AddBlocker();

    std::vector<std::string> options_;
    int value_ = 0;
    /// The items and the blocker that the open list is made of.
    std::vector<Ref<Node>> opened_;
};

}  // namespace wk

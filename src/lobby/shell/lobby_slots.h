#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lobby/levels/lobby_level_type.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The screens whose templates keep places for other features' widgets.
enum class SlotHost { BattleTab, ModeSelector, LevelInfo };

/// The campaign level that a screen is about.
class LevelSelection {
public:
    /// From 0; the level's number is one more.
    virtual int CurSelectLevelIndex() const = 0;
    virtual LobbyLevelType Mode() const = 0;
    /// Turns the screen to a level and redraws it.
    virtual void SelectLevel(int index, LobbyLevelType mode) = 0;

protected:
    ~LevelSelection() = default;
};

/// A feature's widget on one of the lobby's screens. Its node is hidden until the widget shows it.
class LobbySlot : public UIResBase {
public:
    /// Each time the host is shown: the moment for requests.
    virtual void OnHostShow() {}
    /// The host has redrawn, or its selection has changed.
    virtual void Refresh() {}

protected:
    UIBase& Host() const { return *host_; }
    /// Throws on a host that is not about a level.
    LevelSelection& Selection() const { return dynamic_cast<LevelSelection&>(*host_); }
    int SelectedLevel() const { return Selection().CurSelectLevelIndex() + 1; }
    bool IsElite() const { return Selection().Mode() == LobbyLevelType::Elite; }

    template <class... A, class F>
    void ListenWhileShown(const Event<A...>& event, F handler) {
        Listen(event, [this, listener = Own<const A&...>(std::move(handler))](const A&... args) {
            if (host_->IsShow()) listener(args...);
        });
    }

private:
    friend class LobbySlots;

    Ref<UIBase> host_;
};

/// The slot widgets of one screen. A slot that nobody has claimed stays as its template has it: hidden.
class LobbySlots {
public:
    /// Claims the node at `path` of the host's template, for every such screen that opens from now on.
    template <std::derived_from<LobbySlot> T>
    static void Add(SlotHost host, std::string path) {
        Add(host, std::move(path), [] { return std::make_shared<T>(); });
    }

    /// A host calls these from its `OnLoadComplete`, `OnShow`, redraw and `OnDestroy`. One widget's failure is logged.
    void Create(SlotHost kind, UIBase& host);
    void OnHostShow() const;
    void Refresh() const;
    void Destroy();

    /// A widget of the host's own, which is then treated like the others.
    template <std::derived_from<LobbySlot> T>
    Ref<T> Make(UIBase& host, const std::string& path = {}) {
        const auto widget = std::make_shared<T>();
        Attach(widget, host, path);
        return widget;
    }

private:
    static void Add(SlotHost host, std::string path, std::function<std::shared_ptr<LobbySlot>()> make);
    void Attach(const std::shared_ptr<LobbySlot>& widget, UIBase& host, const std::string& path);

    std::vector<std::shared_ptr<LobbySlot>> widgets_;
};

}  // namespace wk

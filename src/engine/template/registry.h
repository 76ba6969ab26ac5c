#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/template/attributes.h"

namespace wk {

class Widget;

/// A `Widget` stands on an interface node, which has a `RectTransform`; a `Plain` component on any node.
enum class ComponentKind { Plain, Widget };

/// How templates make one kind of component.
struct ComponentType {
    ComponentKind kind = ComponentKind::Plain;
    /// Attaches it, or gives the one that the node has of just this type.
    std::function<Component&(Node&)> attach;
    std::function<void(Component&, const Attributes&)> read;
};

/// The components that templates can name.
class ComponentRegistry {
public:
    /// Replaces an earlier type of that name.
    static void Add(std::string name, ComponentType type);
    static const ComponentType* Find(std::string_view name);
};

template <class T>
using ComponentReader = std::type_identity_t<std::function<void(T&, const Attributes&)>>;

/// Lets templates use `T` under `name`. A subclass of a built-in component also gets that one's attributes.
template <class T>
bool RegisterComponent(std::string name, ComponentKind kind, ComponentReader<T> reader = {}) {
    ComponentRegistry::Add(std::move(name), {std::is_base_of_v<Widget, T> ? ComponentKind::Widget : kind,
                                             [](Node& node) -> Component& {
                                                 for (const auto& component : node.ComponentList()) {
                                                     if (Component& existing = *component;
                                                         typeid(existing) == typeid(T))
                                                         return existing;
                                                 }
                                                 return *node.AttachComponent<T>();
                                             },
                                             [reader = std::move(reader)](Component& component, const Attributes& in) {
                                                 if (reader) reader(static_cast<T&>(component), in);
                                             }});
    return true;
}

}  // namespace wk

/// Register a component under its own name, at namespace scope in its source file. The reader is optional.
#define WK_TEMPLATE_COMPONENT(Type, ...)                     \
    [[maybe_unused]] static const bool k##Type##Registered = \
        ::wk::RegisterComponent<Type>(#Type, ::wk::ComponentKind::Plain __VA_OPT__(, ) __VA_ARGS__)
#define WK_TEMPLATE_WIDGET(Type, ...)                        \
    [[maybe_unused]] static const bool k##Type##Registered = \
        ::wk::RegisterComponent<Type>(#Type, ::wk::ComponentKind::Widget __VA_OPT__(, ) __VA_ARGS__)

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum.h"
#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/template/element.h"

namespace wk {

class Sprite;

/// The attributes of one element, as a component's reader sees them. A bad value is reported with its file and line.
class Attributes {
public:
    Attributes(const Element& element, Node& node) : element_(element), node_(node) {}

    bool Has(std::string_view name) const { return element_.Find(name) != nullptr; }

    /// Leaves `value` alone, and gives false, if the attribute is absent.
    template <class T>
    bool Read(std::string_view name, T& value) const {
        const Attribute* attribute = element_.Find(name);
        if (!attribute) return false;
        attribute->used = true;
        try {
            Parse(attribute->value, value);
        } catch (const Error& error) {
            Fail(name, error.what());
        }
        return true;
    }

    template <class T>
    T Get(std::string_view name, T fallback = {}) const {
        Read(name, fallback);
        return fallback;
    }

    /// For a value of several words of different types; those at the end may be left out.
    template <class... T>
    bool ReadWords(std::string_view name, T&... values) const {
        std::string text;
        if (!Read(name, text)) return false;
        const std::vector<std::string_view> words = SplitWords(text);
        if (words.size() > sizeof...(T)) Fail(name, "too many values");
        try {
            std::size_t next = 0;
            ((next < words.size() ? Parse(words[next++], values) : void()), ...);
        } catch (const Error& error) {
            Fail(name, error.what());
        }
        return true;
    }

    [[noreturn]] void Fail(std::string_view name, std::string_view problem) const;

private:
    static void Parse(std::string_view text, std::string& value) { value = text; }
    static void Parse(std::string_view text, bool& value);
    static void Parse(std::string_view text, int& value);
    static void Parse(std::string_view text, float& value);
    /// One number stands for all; two make a `Vec3` with a z of zero.
    static void Parse(std::string_view text, Vec2& value);
    static void Parse(std::string_view text, Vec3& value);
    static void Parse(std::string_view text, Color& value);
    /// An empty text is no sprite.
    static void Parse(std::string_view text, std::shared_ptr<Sprite>& value);
    void Parse(std::string_view text, Ref<Node>& value) const;
    /// Ignores case and hyphens: "top-left" is `TopLeft`.
    static int ParseName(std::string_view text, const EnumTable& names);

    template <NamedEnum E>
    static void Parse(std::string_view text, E& value) {
        value = static_cast<E>(ParseName(text, EnumTableOf<E>()));
    }

    template <class T>
    void Parse(std::string_view text, Ref<T>& value) const {
        Ref<Node> node;
        Parse(text, node);
        value = node ? node->Get<T>() : nullptr;
    }

    template <class T>
    void Parse(std::string_view text, std::optional<T>& value) const {
        Parse(text, value.emplace());
    }

    /// Items are separated by "|", or if there is none by white space.
    template <class T>
    void Parse(std::string_view text, std::vector<T>& values) const {
        values.clear();
        const bool barred = text.find('|') != std::string_view::npos;
        for (const std::string_view item : barred ? SplitWords(text, "|") : SplitWords(text)) {
            Parse(item, values.emplace_back());
        }
    }

    const Element& element_;
    Node& node_;
};

}  // namespace wk

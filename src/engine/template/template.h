#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/scene/node.h"
#include "engine/template/element.h"

namespace wk {

/// A tree of nodes described in XML, or a scene of several. See docs/TEMPLATES.md.
/// What is wrong with one is thrown as an `Error` that begins with the file and the line.
class Template : public Asset {
public:
    static std::shared_ptr<Template> Load(const std::string& address);
    static bool Exists(std::string_view address);
    /// From text instead of a file; `name` is the root's, and the file's in errors.
    static std::shared_ptr<Template> Parse(std::string_view xml, const std::string& name = "Template");

    explicit Template(Element root);

    /// A new copy under `parent`, or as a root. Its hooks have run, and an interface is laid out, when this returns.
    Ref<Node> Instantiate(const Ref<Node>& parent = {}) const;
    /// The roots of a `<Scene>`, which all exist before the first hook runs.
    std::vector<Ref<Node>> InstantiateScene() const;
    /// Throws what making a copy would throw, and runs no hooks.
    void Check() const;
    std::size_t Bytes() const override { return bytes_; }

private:
    Element root_;
    /// Counted once: a template does not change after it is made.
    std::size_t bytes_;
};

}  // namespace wk

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace wk {

/// Objects filed under names on a template: `_keys[i]` names `_objects[i]`. It takes no per-frame calls.
template <class T>
class ObjectHolder : public Component {
public:
    void OnCreate() override { SetEnabled(false); }
    /// A cloned holder names the cloned objects.
    void Relink(const CloneMap& clones) override { clones.Apply(_objects); }
    void OnDestroy() override {
        _keys.clear();
        _objects.clear();
    }

    /// Every key with a live object; a key listed twice ends with its last object.
    std::map<std::string, Ref<T>> GetAssetDict() const {
        std::map<std::string, Ref<T>> assets;
        for (std::size_t i = 0; i < _keys.size() && i < _objects.size(); ++i) {
            if (_objects[i]) assets[_keys[i]] = _objects[i];
        }
        return assets;
    }

    /// The object of the first entry under `key`, or null.
    Ref<T> GetAsset(const std::string& key) const {
        for (std::size_t i = 0; i < _keys.size(); ++i) {
            if (_keys[i] == key) return i < _objects.size() ? _objects[i] : nullptr;
        }
        return nullptr;
    }

    /// "key=instance id|" for each key in order, "null" for a missing object.
    std::string ToString() const {
        std::string text;
        for (std::size_t i = 0; i < _keys.size(); ++i) {
            const T* object = i < _objects.size() ? _objects[i].Get() : nullptr;
            text += _keys[i] + "=" + (object ? std::to_string(object->InstanceId()) : std::string("null")) + "|";
        }
        return text;
    }

    std::vector<std::string> _keys;
    std::vector<Ref<T>> _objects;
};

}  // namespace wk

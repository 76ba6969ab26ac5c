#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/error.h"

namespace wk {

/// A pool that hands out the element recycled last. It owns every element, also those that are out.
template <class T>
class ObjectPool {
public:
    using Callback = std::function<void(T&)>;

    explicit ObjectPool(Callback onGet = {}, Callback onRecycle = {})
        : _actionOnGet(std::move(onGet)), _actionOnRecycle(std::move(onRecycle)) {}

    T* Get() {
        if (_stack.empty()) {
            _stack.push_back(elements_.emplace_back(std::make_unique<T>()).get());
            ++count;
        }
        T* element = _stack.back();
        _stack.pop_back();
        ++out_[element];
        if (_actionOnGet) _actionOnGet(*element);
        return element;
    }

    void Recycle(T* element) {
        if (!_stack.empty() && _stack.back() == element) {
            throw Error("Internal error. Trying to destroy object that is already released to pool.");
        }
        if (_actionOnRecycle) _actionOnRecycle(*element);
        // A second recycle of an element that is not out returns no holder.
        if (const auto held = out_.find(element); held != out_.end() && --held->second == 0) out_.erase(held);
        _stack.push_back(element);
    }

    /// Frees the idle elements; those that are out stay valid. An element recycled twice may be out, even with two
    /// callers at once, and still on the stack, so being on the stack alone does not make it idle.
    void Clear() {
        const std::unordered_set<const T*> listed(_stack.begin(), _stack.end());
        _stack.clear();
        std::erase_if(elements_,
                      [&](const auto& owned) { return listed.contains(owned.get()) && !out_.contains(owned.get()); });
        count = 0;
    }

    /// How many elements were made since the last `Clear`.
    int count = 0;

private:
    std::vector<std::unique_ptr<T>> elements_;
    std::vector<T*> _stack;
    /// The elements handed out, each with how many callers hold it.
    std::unordered_map<const T*, int> out_;
    Callback _actionOnGet;
    Callback _actionOnRecycle;
};

/// Scratch lists that keep their capacity.
template <class T>
class ListObjectPool {
public:
    static std::vector<T>* Get() { return _listPool().Get(); }
    static void Recycle(std::vector<T>* list) { _listPool().Recycle(list); }

private:
    static ObjectPool<std::vector<T>>& _listPool() {
        static ObjectPool<std::vector<T>> pool({}, [](std::vector<T>& list) { list.clear(); });
        return pool;
    }
};

/// A pool that grows in steps and hands out the object that has been free the longest. It owns every object.
template <class T>
class IncreasObjectPool {
public:
    using Callback = std::function<void(T&)>;

    /// `_preInstNum` objects are made at once; the number is not kept, as nothing reads it again. There is no
    /// `_onReleaseCallback`: no step of a pool would call it.
    explicit IncreasObjectPool(int preInstNum = 0, int increaseNum = 0, Callback onCreate = {}, Callback onAlloc = {},
                               Callback onFree = {})
        : _increaseNum(increaseNum < 1 ? kDefaultIncrease : increaseNum),
          _onCreateCallback(std::move(onCreate)),
          _onAllocCallback(std::move(onAlloc)),
          _onFreeCallback(std::move(onFree)) {
        Preload(preInstNum < 1 ? kDefaultSize : preInstNum);
    }
    /// A copy would hand out the original's objects; a move keeps them, as a deque's elements stay where they are.
    IncreasObjectPool(const IncreasObjectPool&) = delete;
    IncreasObjectPool& operator=(const IncreasObjectPool&) = delete;
    IncreasObjectPool(IncreasObjectPool&&) = default;
    IncreasObjectPool& operator=(IncreasObjectPool&&) = default;

    void Preload(int count) {
        for (int i = 0; i < count; ++i) {
            T& object = constructed_.emplace_back();
            if (_onCreateCallback) _onCreateCallback(object);
            _objects.push_back(&object);
        }
    }

    T* Alloc() {
        if (_objects.empty()) Preload(_increaseNum);
        T* object = _objects.front();
        _objects.pop_front();
        if (_onAllocCallback) _onAllocCallback(*object);
        return object;
    }

    void Free(T* object) {
        if (!object) return;
        if (_onFreeCallback) _onFreeCallback(*object);
        _objects.push_back(object);
    }

    /// The `_allocCount`: objects made by this pool so far.
    int AllocCount() const { return static_cast<int>(constructed_.size()); }

private:
    static constexpr int kDefaultSize = 40;
    static constexpr int kDefaultIncrease = 20;

    int _increaseNum;
    std::deque<T> constructed_;
    std::deque<T*> _objects;
    Callback _onCreateCallback;
    Callback _onAllocCallback;
    Callback _onFreeCallback;
};

}  // namespace wk

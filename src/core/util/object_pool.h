#pragma once

#include <deque>
#include <functional>
#include <memory>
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
        : onGet_(std::move(onGet)), onRecycle_(std::move(onRecycle)) {}

    T* Get() {
        if (free_.empty()) {
            free_.push_back(elements_.emplace_back(std::make_unique<T>()).get());
            ++count;
        }
        T* element = free_.back();
        free_.pop_back();
        if (onGet_) onGet_(*element);
        return element;
    }

    void Recycle(T* element) {
        if (!free_.empty() && free_.back() == element) {
            throw Error("Internal error. Trying to destroy object that is already released to pool.");
        }
        if (onRecycle_) onRecycle_(*element);
        free_.push_back(element);
    }

    /// Frees the idle elements; those that are out stay valid.
    void Clear() {
        for (const T* idle : std::exchange(free_, {}))
            std::erase_if(elements_, [&](const auto& owned) { return owned.get() == idle; });
        count = 0;
    }

    /// How many elements were made since the last `Clear`.
    int count = 0;

private:
    std::vector<std::unique_ptr<T>> elements_;
    std::vector<T*> free_;
    Callback onGet_;
    Callback onRecycle_;
};

/// Scratch lists that keep their capacity.
template <class T>
class ListObjectPool {
public:
    static std::vector<T>* Get() { return Pool().Get(); }
    static void Recycle(std::vector<T>* list) { Pool().Recycle(list); }

private:
    static ObjectPool<std::vector<T>>& Pool() {
        static ObjectPool<std::vector<T>> pool({}, [](std::vector<T>& list) { list.clear(); });
        return pool;
    }
};

/// A pool that grows in steps and hands out the object that has been free the longest. It owns every object.
template <class T>
class IncreasObjectPool {
public:
    using Callback = std::function<void(T&)>;

    explicit IncreasObjectPool(int preInstNum = 0, int increaseNum = 0, Callback onCreate = {}, Callback onAlloc = {},
                               Callback onFree = {})
        : increaseNum_(increaseNum < 1 ? kDefaultIncrease : increaseNum),
          onCreate_(std::move(onCreate)),
          onAlloc_(std::move(onAlloc)),
          onFree_(std::move(onFree)) {
        Preload(preInstNum < 1 ? kDefaultSize : preInstNum);
    }

    void Preload(int count) {
        for (int i = 0; i < count; ++i) {
            T& object = objects_.emplace_back();
            if (onCreate_) onCreate_(object);
            free_.push_back(&object);
        }
    }

    T* Alloc() {
        if (free_.empty()) Preload(increaseNum_);
        T* object = free_.front();
        free_.pop_front();
        if (onAlloc_) onAlloc_(*object);
        return object;
    }

    void Free(T* object) {
        if (!object) return;
        if (onFree_) onFree_(*object);
        free_.push_back(object);
    }

    int AllocCount() const { return static_cast<int>(objects_.size()); }

private:
    static constexpr int kDefaultSize = 40;
    static constexpr int kDefaultIncrease = 20;

    int increaseNum_;
    std::deque<T> objects_;
    std::deque<T*> free_;
    Callback onCreate_;
    Callback onAlloc_;
    Callback onFree_;
};

}  // namespace wk

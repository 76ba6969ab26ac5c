#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/task/task.h"

namespace wk {

/// Base of what is loaded by address. A kind of asset is a subclass with
/// `static std::shared_ptr<Kind> Load(const std::string& address)`, which gives null or throws when it cannot.
class Asset {
public:
    virtual ~Asset() = default;
    /// About what forgetting it gives back, which the store's budget for idle assets counts. Kinds that hold little,
    /// or that a table of their own keeps anyway, count nothing.
    virtual std::size_t Bytes() const { return 0; }
};

/// A file's raw bytes; its address is its path in the content folder.
struct TextAsset : Asset {
    static std::shared_ptr<TextAsset> Load(const std::string& address);
    std::size_t Bytes() const override { return bytes.capacity(); }

    std::string bytes;
};

/// Loads assets once and keeps them while they are held. A failed load gives null. Of the idle ones (neither held nor
/// in use), it keeps those used last within a budget of bytes, so that a window opened again need not be read again
/// while one opened once in a long run does not stay for good.
class AssetStore {
public:
    /// What the store keeps, for the figures of a long run.
    struct Usage {
        std::size_t assets = 0;
        std::size_t bytes = 0;
        std::size_t idleBytes = 0;
    };

    /// Adds a hold. Loads complete in the order they were asked for, in the frame's load phase.
    template <class T>
    static Task<std::shared_ptr<T>> LoadAsync(std::string address) {
        co_return std::static_pointer_cast<T>(co_await Enqueue(std::move(address), &LoadAs<T>));
    }
    /// Loads inside the call and adds no hold.
    template <class T>
    static std::shared_ptr<T> LoadNow(const std::string& address) {
        return std::static_pointer_cast<T>(Fetch(address, &LoadAs<T>));
    }
    /// The same, but what the load throws reaches the caller, for a load that is part of another.
    template <class T>
    static std::shared_ptr<T> LoadOrThrow(const std::string& address) {
        return std::static_pointer_cast<T>(Fetch(address, &LoadAs<T>, false));
    }

    /// Drops one hold, if there is any.
    static void Release(const std::string& address);
    static int HoldCount(const std::string& address);
    /// Forgets the assets that are neither held nor in use.
    static void Sweep();
    /// The bytes of idle assets kept; past it, a load forgets the least recently used idle ones.
    static void SetIdleBudget(std::size_t bytes);
    static Usage Measure();

private:
    using Loader = std::shared_ptr<Asset> (*)(const std::string&);

    template <class T>
    static std::shared_ptr<Asset> LoadAs(const std::string& address) {
        return T::Load(address);
    }
    static Task<std::shared_ptr<Asset>> Enqueue(std::string address, Loader loader);
    static std::shared_ptr<Asset> Fetch(const std::string& address, Loader loader, bool guarded = true);
};

}  // namespace wk

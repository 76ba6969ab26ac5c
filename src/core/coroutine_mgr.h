#pragma once

#include <map>
#include <string>

#include "core/mono_singleton.h"

namespace wk {

/// Named, persistent runners for routines that outlive whoever starts them. A routine's task is its handle.
/// The session needs none: its heartbeat is a timer, and HTTP replies come through the transports' per-frame delivery.
class CoroutineMgr : public MonoSingleton<CoroutineMgr> {
public:
    static constexpr char DEFAULT_COROUTINEHELPER[] = "MainCoroutine";

    Task<> StartCoroutine(Task<> routine) { return StartCoroutine(DEFAULT_COROUTINEHELPER, std::move(routine)); }
    Task<> StartCoroutine(const std::string& runner, Task<> routine);
    /// An ended handle is passed over like an empty one: a default `Task<>` is complete, so the two look alike.
    void StopCoroutine(const Task<>& routine);
    /// Warns about a runner that does not exist, as a handle and the routine behind it are the same here.
    void StopCoroutine(const std::string& runner, const Task<>& routine);
    void StopALLCoroutines(const std::string& runner);
    void StopAllCoroutines();

    /// Whether the runner exists, busy or not.
    bool CheckHasCoroutines(const std::string& runner) const { return GetCoroutineCore(runner) != nullptr; }
    void DestroyCoroutineCore(const std::string& runner);

    /// Hosts the routines of one runner.
    class CoroutineCore : public Component {};

    /// The live runner of that name, or null.
    Ref<CoroutineCore> GetCoroutineCore(const std::string& runner) const;
    Ref<CoroutineCore> GetOrCreateCoroutineCore(const std::string& runner);
    Ref<CoroutineCore> CreateCoroutineCore(const std::string& runner);

    /// Makes the persistent holder of the runners, unless it is there already.
    void Init();
    void OnCreate() override { Init(); }

private:
    Ref<Node> _coroutineHelperObj;
    std::map<std::string, Ref<CoroutineCore>> _cores;
};

}  // namespace wk

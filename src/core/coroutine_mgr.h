#pragma once

#include <map>
#include <string>

#include "core/mono_singleton.h"

namespace wk {

/// Named, persistent runners for routines that outlive whoever starts them. A routine's task is its handle.
class CoroutineMgr : public MonoSingleton<CoroutineMgr> {
public:
    static constexpr char DEFAULT_COROUTINEHELPER[] = "MainCoroutine";

    Task<> StartCoroutine(Task<> routine) { return StartCoroutine(DEFAULT_COROUTINEHELPER, std::move(routine)); }
    Task<> StartCoroutine(const std::string& runner, Task<> routine);
    void StopCoroutine(const Task<>& routine);
    void StopCoroutine(const std::string& runner, const Task<>& routine);
    void StopALLCoroutines(const std::string& runner);
    void StopAllCoroutines();

    /// Whether the runner exists, busy or not.
    bool CheckHasCoroutines(const std::string& runner) const { return GetCoroutineCore(runner) != nullptr; }
    void DestroyCoroutineCore(const std::string& runner);

    void OnCreate() override;

private:
    /// Hosts the routines of one runner.
    class CoroutineCore : public Component {};

    Ref<CoroutineCore> GetCoroutineCore(const std::string& runner) const;
    Ref<CoroutineCore> GetOrCreateCoroutineCore(const std::string& runner);
    Ref<CoroutineCore> CreateCoroutineCore(const std::string& runner);

    Ref<Node> _coroutineHelperObj;
    std::map<std::string, Ref<CoroutineCore>> _cores;
};

}  // namespace wk

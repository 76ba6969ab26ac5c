/*
 * Runs routines on named runners, each a component on its own node below one persistent holder.
 * Starting a routine finds or makes its runner through the `_cores` map, and the stopping calls
 * look the runner up there first. `Init` has to make the holder before the first runner is
 * created, as runner nodes are parented to it.
 */
#include "core/coroutine_mgr.h"

#include "engine/base/engine_log.h"
#include "engine/base/ordered_map.h"

namespace wk {

void CoroutineMgr::Init() {
    // A repeated call must not replace the holder, since the existing runners hang below it.
    if (_coroutineHelperObj) return;
    _coroutineHelperObj = Node::Create("CoroutinePoolTrs");
    _coroutineHelperObj->SetPersistent(true);
    GetNode()->SetPersistent(true);
}

Task<> CoroutineMgr::StartCoroutine(const std::string& runner, Task<> routine) {
    return GetOrCreateCoroutineCore(runner)->StartRoutine(std::move(routine));
}

// A runner that has ended reads as null, so it is made anew under the same name.
Ref<CoroutineMgr::CoroutineCore> CoroutineMgr::GetOrCreateCoroutineCore(const std::string& runner) {
    const Ref<CoroutineCore> core = GetCoroutineCore(runner);
    return core ? core : CreateCoroutineCore(runner);
}

// Overwrites the name's entry without looking for a live runner; `GetOrCreateCoroutineCore` is the
// way to reuse one.
Ref<CoroutineMgr::CoroutineCore> CoroutineMgr::CreateCoroutineCore(const std::string& runner) {
    return _cores[runner] = Node::Create(runner, _coroutineHelperObj)->AddComponent<CoroutineCore>();
}

void CoroutineMgr::StopCoroutine(const Task<>& routine) {
    // An ended task returns here, before the lookup of the default runner could warn.
    if (routine.IsRunning()) StopCoroutine(DEFAULT_COROUTINEHELPER, routine);
}

void CoroutineMgr::StopCoroutine(const std::string& runner, const Task<>& routine) {
    if (!GetCoroutineCore(runner)) return EngineLog::Warning("you stopCoroutine with error coreName:" + runner);
    // A task is one routine wherever it runs, so it is stopped even when another runner holds it.
    routine.Stop();
}

void CoroutineMgr::StopALLCoroutines(const std::string& runner) {
    if (!GetCoroutineCore(runner)) return EngineLog::Error("Not have this coreName:" + runner);
    GetCoroutineCore(runner)->StopAllRoutines();
}

void CoroutineMgr::StopAllCoroutines() {
    for (const auto& [name, core] : _cores) {
        // A runner whose node went with its scene has nothing left to stop.
        if (core) core->StopAllRoutines();
    }
}

void CoroutineMgr::DestroyCoroutineCore(const std::string& runner) {
    if (const auto core = GetCoroutineCore(runner)) core->GetNode()->DestroyNow();
    // Erases even when no live runner was found, which clears the entry of one that ended with its
    // node.
    _cores.erase(runner);
}

Ref<CoroutineMgr::CoroutineCore> CoroutineMgr::GetCoroutineCore(const std::string& runner) const {
    return ValueOr(_cores, runner);
}

}  // namespace wk

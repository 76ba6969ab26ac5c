#include "core/coroutine_mgr.h"

#include "engine/base/engine_log.h"
#include "engine/base/ordered_map.h"

namespace wk {

void CoroutineMgr::OnCreate() {
    holder_ = Node::Create("CoroutinePoolTrs");
    holder_->SetPersistent(true);
    GetNode()->SetPersistent(true);
}

Task<> CoroutineMgr::StartCoroutine(const std::string& runner, Task<> routine) {
    Ref<CoroutineCore>& core = cores_[runner];
    if (!core) core = Node::Create(runner, holder_)->AddComponent<CoroutineCore>();
    return core->StartRoutine(std::move(routine));
}

void CoroutineMgr::StopCoroutine(const Task<>& routine) {
    if (routine.IsRunning()) StopCoroutine(kDefaultRunner, routine);
}

void CoroutineMgr::StopCoroutine(const std::string& runner, const Task<>& routine) {
    if (!Find(runner)) return EngineLog::Warning("you stopCoroutine with error coreName:" + runner);
    routine.Stop();
}

void CoroutineMgr::StopALLCoroutines(const std::string& runner) {
    if (!Find(runner)) return EngineLog::Error("Not have this coreName:" + runner);
    Find(runner)->StopAllRoutines();
}

void CoroutineMgr::StopAllCoroutines() {
    for (const auto& [name, core] : cores_) {
        if (core) core->StopAllRoutines();
    }
}

void CoroutineMgr::DestroyCoroutineCore(const std::string& runner) {
    if (const auto core = Find(runner)) core->GetNode()->DestroyNow();
    cores_.erase(runner);
}

Ref<CoroutineMgr::CoroutineCore> CoroutineMgr::Find(const std::string& runner) const { return ValueOr(cores_, runner); }

}  // namespace wk

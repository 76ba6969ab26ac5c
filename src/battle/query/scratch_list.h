#pragma once

#include <utility>
#include <vector>

namespace wk {

/// A local vector that borrows its storage from earlier ones: it does not allocate, and calls may nest. Searches use
/// it where each caster or handler would keep a reusable list of its own (`_findMonsList`, `_tmpMonsList`,
/// `catapultFindMonsList`, `_tmpFindTargetMonsList`).
template <class T>
class ScratchList : public std::vector<T> {
public:
    ScratchList() {
        if (Spares().empty()) return;
        this->swap(Spares().back());
        Spares().pop_back();
    }
    ~ScratchList() {
        this->clear();
        Spares().emplace_back().swap(*this);
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

private:
    static std::vector<std::vector<T>>& Spares() {
        static std::vector<std::vector<T>> spares;
        return spares;
    }
};

}  // namespace wk

#include "core/args.h"

#include "core/format.h"
#include "core/log/log.h"
#include "engine/base/error.h"
#include "engine/base/object.h"

namespace wk {

int Args::GetInt(size_t index, int fallback) const {
    const auto* text = Find<std::string>(index);
    return text ? ParseInt(*text).value_or(fallback) : GetOr<int>(index, fallback);
}

void Args::FailToGet(size_t index, const std::type_info& wanted) const {
    const bool given = index < values_.size() && values_[index].value_.has_value();
    throw Error(Format("Argument {0} should be {1} but is {2}", index, TypeName(wanted),
                       given ? TypeName(values_[index].value_.type()) : "missing"));
}

void ReadArgsInOrder(const std::function<void()>& read) {
    try {
        read();
    } catch (const std::exception& error) {
        Log::LogError("{0}", error.what());
    }
}

}  // namespace wk

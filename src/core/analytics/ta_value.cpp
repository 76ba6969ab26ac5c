#include "core/analytics/ta_value.h"

#include <nlohmann/json.hpp>

namespace wk {

TAValue::TAValue(double value) : json_(nlohmann::json(value).dump()) {}

TAValue::TAValue(const std::string& text)
    : json_(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) {}

}  // namespace wk

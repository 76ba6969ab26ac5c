#include "core/text/comm_condition_helper.h"

#include <cmath>

#include "config/tables/set_skill_type.h"
#include "core/log/log.h"
#include "core/text/text_utils.h"
#include "core/util/math_util.h"
#include "engine/base/error.h"

namespace wk {
namespace {

constexpr int kShowAsPercentage = 2;
constexpr char kCountMismatch[] = "类型:{0}的ShowType参数个数与实际参数个数不符，第{1}个";

/// A parameter on its way into a placeholder.
struct Shown {
    float value;
    bool isPercentage;

    std::string Text() const { return ToText(MathUtil::NumberRound(value, 1), isPercentage ? "0.0" : ""); }
};

/// Of a text's two clauses, one whose value is zero is left out.
std::string FillClauses(const std::string& text, Shown first, Shown second) {
    const std::vector<std::string> clauses = MyUtils::Split(text, "，");
    if (second.value == 0) return Format(clauses[0], first.Text());
    if (first.value != 0) return Format(text, first.Text(), second.Text());
    // The second clause keeps its own digits: "{1}" takes the value, and a "10" in its wording stays 10.
    return clauses.size() < 2 ? text : Format(clauses[1], second.Text(), second.Text());
}

}  // namespace

std::string CommConditionHelper::GetOneConditionDesByIDAndParams(int conditionID,
                                                                 std::span<const float> conditionParam) {
    const auto* row = Configs::SetSkillType().Find(conditionID);
    if (conditionParam.empty() || !row || row->ShowType.empty()) return "";

    std::vector<Shown> shown;
    for (const auto& pair : row->ShowType) {
        // A pair without an index, or with a negative one, points at no parameter: logged and skipped like one past
        // the end, rather than read outside the parameters.
        const int index = pair.ValueOr(0, -1);
        const bool isPercentage = pair.ValueOr(1, 0) == kShowAsPercentage;
        if (index >= 0 && index < std::ssize(conditionParam)) {
            shown.push_back({conditionParam[index] * (isPercentage ? 100.f : 1.f), isPercentage});
        } else {
            Log::LogError(kCountMismatch, conditionID, index);
        }
    }

    if (shown.size() == 1) {
        std::string text = Format(row->SkillName, shown[0].Text());
        if (shown[0].value < 0) std::erase(text, '+');
        return text;
    }
    if (shown.size() == 2) return FillClauses(row->SkillName, shown[0], shown[1]);
    if (shown.size() == 3 || shown.size() == 4) {
        std::vector<FormatArg> wholes;
        for (const Shown& each : shown) wholes.emplace_back(std::nearbyint(double{each.value}));
        return FormatList(row->SkillName, wholes);
    }
    Log::LogError(kCountMismatch, conditionID, conditionParam.size());
    return row->SkillName;
}

std::vector<std::string> CommConditionHelper::GetConditionDesList(const Configs::Array<Configs::Array<float>>& rows) {
    std::vector<std::string> texts;
    for (const auto& row : rows) {
        // An empty row names no condition, so it has no text either.
        if (row.empty()) continue;
        texts.push_back(GetOneConditionDesByIDAndParams(static_cast<int>(row[0]), std::span(row).subspan(1)));
    }
    return texts;
}

std::vector<float> CommConditionHelper::ReorgnizationConditions(std::span<const float> condtionsHead,
                                                                std::span<const float> conditionParams) {
    if (condtionsHead.empty()) throw Error("A condition head needs at least its type");
    std::vector<float> joined(condtionsHead.begin() + 1, condtionsHead.end());
    joined.insert(joined.end(), conditionParams.begin(), conditionParams.end());
    return joined;
}

}  // namespace wk

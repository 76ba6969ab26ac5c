#include "core/text/number_text.h"

#include <cctype>
#include <cmath>

#include "core/format.h"
#include "core/ports.h"
#include "engine/base/error.h"

namespace wk {
namespace {

constexpr const char* ChineseDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

/// The `ChineseUnits` and `ChineseBigUnits` in one list, largest first.
struct ChineseUnit {
    int size;
    const char* name;
};
constexpr ChineseUnit kChineseUnits[] = {{100'000'000, "亿"}, {10'000, "万"}, {1000, "千"}, {100, "百"}, {10, "十"}};

/// Spells a positive number: how many of its largest unit, then the rest, with 零 where places are skipped. A skipped
/// place below a group of ten thousand gets its 零 too, as written numerals require: 10050 reads 一万零五十.
std::string Spell(int number) {
    for (const auto& [size, name] : kChineseUnits) {
        if (number < size) continue;
        const int rest = number % size;
        const std::string head = Spell(number / size) + name;
        if (rest == 0) return head;
        return head + (rest < size / 10 ? ChineseDigits[0] : "") + Spell(rest);
    }
    return ChineseDigits[number];
}

}  // namespace

// Takes 64 bits: other players' records carry their fight value in an int64 field, which is shown whole.
std::string MyUtils::FormatCombatEffectVal(int64_t value) {
    if (value >= -9999 && value <= 9999) return ToText(value);
    // Thousands cut towards zero to one decimal ("{0:0.0}k"); a whole number of thousands drops it ("{0}k").
    if (value % 1000 == 0) return Format("{0}k", value / 1000);
    return Format("{0}.{1}k", value / 1000, std::abs(value % 1000) / 100);
}

std::string MyUtils::FormatToTwoDecimalPlace(double value) { return ToText(value, "0.##"); }

std::string MyUtils::ConvertNumberToChinese(int number) {
    if (number < 0) return "";
    const std::string text = Spell(number);
    return text.starts_with("一十") ? text.substr(std::string_view("一").size()) : text;
}

std::string MyUtils::ConvertPartToChinese(int part) { return part > 0 ? Spell(part) : ""; }

std::string Utils::GetNumSpriteFontStr(int number) {
    std::string text;
    for (const char digit : ToText(number)) text += Format("<sprite={0}>", std::string(1, digit));
    return text;
}

std::vector<std::string> Utils::ArryToStringArry(std::span<const float> numbers) {
    std::vector<std::string> texts;
    for (const float number : numbers) texts.push_back(ToText(number));
    return texts;
}

std::string MathUtil::NumberFormatter(float number) {
    const auto [divisor, suffix] = number >= 1e6f   ? std::pair(1e6f, "M")
                                   : number >= 1e3f ? std::pair(1e3f, "K")
                                                    : std::pair(1.f, "");
    // "{0:F0} <color=#E6574B>{1}</color>" without a suffix or for an exact multiple, else "{0:F2} ..."; the colour tag
    // stays even when it is empty.
    const bool whole = divisor == 1 || std::fmod(number, divisor) == 0;
    return Format("{0} <color=#E6574B>{1}</color>", ToText(number / divisor, whole ? "F0" : "F2"), suffix);
}

float MathUtil::BHexToNum(std::string_view text, int base) {
    constexpr std::string_view num2char = "0123456789abcdefghijklmnopqrstuvwxyz";
    float sum = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t digit = num2char.find(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
        if (digit == std::string_view::npos) throw Error("Invalid character in input string.");
        sum += static_cast<float>(static_cast<double>(digit) * std::pow(base, text.size() - 1 - i));
    }
    return sum;
}

std::string MathUtil::CheckUserIDA_B() {
    const std::string prefix = ToText(ports::UserChannelId() + 100);
    const std::string uid = ports::Uid();
    if (uid.size() < prefix.size())
        throw Error(Format("The uid \"{0}\" is shorter than its channel prefix {1}", uid, prefix));
    return prefix + ToText(BHexToNum(uid.substr(prefix.size()), 36));
}

}  // namespace wk

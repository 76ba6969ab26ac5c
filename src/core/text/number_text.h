#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Numbers as the screens show them.

namespace wk::MyUtils {

/// Whole up to 9999, then thousands cut to one decimal: 9999, 10k, 12.0k, 12.3k.
std::string FormatCombatEffectVal(int64_t value);
/// At most two decimals, without trailing zeros.
std::string FormatToTwoDecimalPlace(double value);
/// 10050 reads 一万零五十; a negative number gives the empty text.
std::string ConvertNumberToChinese(int number);
/// One group of four digits; 0 gives the empty text.
std::string ConvertPartToChinese(int part);

}  // namespace wk::MyUtils

namespace wk::Utils {

/// One rich-text sprite tag for each character of the number.
std::string GetNumSpriteFontStr(int number);
std::vector<std::string> ArryToStringArry(std::span<const float> numbers);

}  // namespace wk::Utils

namespace wk::MathUtil {

/// Rich text with a space and a coloured K or M: "1.50 <color=#E6574B>K</color>", "2 <color=#E6574B>M</color>".
std::string NumberFormatter(float number);
/// Reads digits and letters in any case; throws on other characters.
float BHexToNum(std::string_view text, int base);
/// The player's display number. Throws when the uid is shorter than its channel prefix.
std::string CheckUserIDA_B();

}  // namespace wk::MathUtil

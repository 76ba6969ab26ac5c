#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Numbers as the screens show them.

namespace wk::MyUtils {

/// A large number in the one short form every screen uses: whole below ten thousand, else three significant digits,
/// cut rather than rounded, and K or M: 9999, 12.3K, 486K, 1.56M.
struct ShortNumber {
    std::string digits;
    std::string_view suffix;
};
ShortNumber Shorten(double number);
/// `Shorten` as plain text.
std::string FormatShort(double number);
/// `FormatShort` of a combat value.
std::string FormatCombatEffectVal(int value);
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

/// `Shorten` as rich text with a coloured K or M.
std::string NumberFormatter(float number);
/// Reads digits and letters in any case; throws on other characters.
float BHexToNum(std::string_view text, int base);
/// The player's display number. Throws when the uid is shorter than its channel prefix.
std::string CheckUserIDA_B();

}  // namespace wk::MathUtil

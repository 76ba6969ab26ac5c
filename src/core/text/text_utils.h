#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/plain_text.h"

// Cleaning, unescaping and filling texts.

namespace wk::Utils {

/// Drops dingbats, private and unassigned characters, invalid bytes and everything beyond the basic plane.
std::string FilterEmoji(std::string_view text);
/// Decodes escapes such as \n, \x41 and \u4e00. Throws on a backslash before a letter that is no escape.
std::string ChangeStrCode(std::string_view text);

}  // namespace wk::Utils

namespace wk::MyUtils {

using Utils::ChangeStrCode;

/// Replaces {0}, {1} ... in turn, up to the first that the text lacks; missing values count as empty.
/// With no values at all the text stays as it is.
std::string formatString(std::string text, const std::vector<std::string>& values);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
/// Keeps empty fields, so there is always at least one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

bool PathIsRemoteUrl(std::string_view path);
/// The name of the folder that holds the path's last element, or the path itself when there is none.
std::string GetLastFolderName(std::string path);

}  // namespace wk::MyUtils

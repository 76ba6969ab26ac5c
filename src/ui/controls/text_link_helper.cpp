/*
 * Turns a tap on a text link into the parts of its id, and hands them to the callback or the log.
 */
#include "ui/controls/text_link_helper.h"

#include "core/log/log.h"
#include "core/text/text_utils.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"

namespace wk {

void TextLinkHelper::OnPointerClick(const PointerEvent& event) {
    const Text* text = GetNode()->TryGet<Text>();
    const TextLink* link = text ? text->LinkAt(event.position) : nullptr;
    if (!link) return;
    Log::LogInfo("点击了文本超链>>> linkInfo.GetLinkID() = {0} || linkInfo.GetLinkText() = {1}", link->id, link->text);

    OnClick(MyUtils::Split(link->id, "|"));
}

void TextLinkHelper::OnClick(const std::vector<std::string>& parts) {
    // A callback gets the parts unchecked, even a single one; only the logging below needs two.
    if (callback) {
        callback(parts);
    } else if (parts.size() < 2) {
        Log::LogError("超链接格式需要修改");
    } else {
        Log::LogInfo(parts[0] == "url" ? "类型url:{1}" : "其他类型:{0}-{1}", parts[0], parts[1]);
    }
}

}  // namespace wk

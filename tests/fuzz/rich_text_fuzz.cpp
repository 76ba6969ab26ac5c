// Names, chat and announcements come from other people: laying any text out neither crashes nor throws.

#include "engine/base/engine_log.h"
#include "engine/text/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wk;
    EngineLog::SetPrintLevel(LogType::Assert);
    const std::string text(data, data + size);
    StripRichText(text);
    for (const TextStyle& style : {TextStyle{}, TextStyle{.minSize = 20, .wrap = false, .ellipsis = true}}) {
        const TextLayout layout(text, style, {300, 120});
        layout.LinkAt({40, 60});
        layout.CaretAt(layout.OffsetAt({150, 60}));
    }
    return 0;
}

// Any line of a table is either read or refused with an error.

#include <stdexcept>

#include "config/row_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wk::Configs;
    int32_t number = 0;
    int64_t longNumber = 0;
    float fraction = 0;
    std::string text;
    Array<int32_t> list;
    Array<Array<float>> grid;
    Array<std::string> texts;
    try {
        RowReader({reinterpret_cast<const char*>(data), size})
            .ReadRow(number, longNumber, fraction, text, list, grid, texts);
    } catch (const std::runtime_error&) {
        // Refused, as it may be.
    }
    return 0;
}

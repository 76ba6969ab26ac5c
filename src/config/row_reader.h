#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/array.h"

namespace wk::Configs {

/// Reads one line of the merged table text, a JSON array, straight into a row's fields. Throws on anything else.
class RowReader {
public:
    explicit RowReader(std::string_view line) : rest_(line) {}

    /// A short row leaves its last columns alone; a long one is refused.
    template <class... Columns>
    void ReadRow(Columns&... columns) {
        bool more = OpenArray();
        ((more && (more = ReadColumn(columns))), ...);
        FinishRow(more);
    }

    /// The position of the column that is being read, for error messages.
    std::size_t Column() const { return column_; }

    /// These three walk an array of values of any type. The first and last tell whether an element follows.
    bool OpenArray();
    std::string_view SkipValue();
    bool NextElement();

private:
    template <class T>
    bool ReadColumn(T& column) {
        Read(column);
        const bool more = NextElement();
        ++column_;
        return more;
    }

    template <class T>
    void Read(Array<T>& array) {
        if (Accept("null")) return;
        std::vector<T> elements;
        for (bool more = OpenArray(); more; more = NextElement()) Read(elements.emplace_back());
        array = std::move(elements);
    }

    void Read(int32_t& value);
    void Read(int64_t& value);
    void Read(float& value);
    void Read(std::string& text);

    template <class T>
    void ReadNumber(T& value, std::string_view expected);
    void ReadEscape(std::string& text);
    char32_t ReadCodeUnit();
    void FinishRow(bool moreValues);
    void SkipBlanks();
    bool Accept(char token);
    bool Accept(std::string_view token);
    [[noreturn]] void Fail(std::string_view expected) const;

    std::string_view rest_;
    std::size_t column_ = 0;
};

}  // namespace wk::Configs

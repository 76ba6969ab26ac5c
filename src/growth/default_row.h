#pragma once

namespace wk {

/// The key of the last row that is both open and marked as the default; 0 when there is none.
template <class Table>
int DefaultRowId(const Table& table) {
    int id = 0;
    for (const auto& row : table) {
        if (row.IsOpen == 1 && row.IsDefault == 1) id = row.GetIndex();
    }
    return id;
}

}  // namespace wk

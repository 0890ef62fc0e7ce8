/*
 * Renders the table in two passes: Widen first takes the widest cell of each column over the
 * header and all rows, then Line pads every cell to that width. The header fixes the number of
 * columns.
 */
#include "MarkdownTable.h"

#include <algorithm>

namespace floater::bench {

namespace {

// Characters as a terminal shows them: UTF-8 continuation bytes take no column.
std::size_t Columns(const std::string& text) {
    // "×" is the two bytes C3 97 and counts once, because 97 has the top bits 10.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Cell(const std::vector<std::string>& row, std::size_t column) {
    // A row shorter than the header gets empty cells.
    return column < row.size() ? row[column] : "";
}

std::string Line(const std::vector<std::string>& row, const std::vector<std::size_t>& widths) {
    std::string line = "|";
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const std::string cell = Cell(row, c);
        // The subtraction is unsigned and would wrap if a cell were wider than its column, so
        // every row must go through Widen first.
        line += " " + cell + std::string(widths[c] - Columns(cell), ' ') + " |";
    }
    return line + "\n";
}

void Widen(const std::vector<std::string>& row, std::vector<std::size_t>& widths) {
    // Cells beyond the header's columns are neither measured nor printed.
    for (std::size_t c = 0; c < widths.size(); ++c)
        widths[c] = std::max(widths[c], Columns(Cell(row, c)));
}

}  // namespace

std::string MarkdownTable::Render() const {
    std::vector<std::size_t> widths(header_.size(), 3);
    Widen(header_, widths);
    for (const Row& row : rows_) Widen(row, widths);
    std::string text = Line(header_, widths) + "|";
    // The 2 extra dashes match the space on either side of a cell.
    for (const std::size_t width : widths) text += std::string(width + 2, '-') + "|";
    text += "\n";
    for (const Row& row : rows_) text += Line(row, widths);
    return text;
}

}  // namespace floater::bench

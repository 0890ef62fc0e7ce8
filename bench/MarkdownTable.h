// A Markdown table whose columns are padded to line up in a terminal as well.
#pragma once

#include <string>
#include <vector>

namespace floater::bench {

class MarkdownTable {
  public:
    using Row = std::vector<std::string>;
    explicit MarkdownTable(Row header) : header_(std::move(header)) {}

    void Add(Row row) { rows_.push_back(std::move(row)); }
    [[nodiscard]] std::string Render() const;

  private:
    Row header_;
    std::vector<Row> rows_;
};

}  // namespace floater::bench

/*
 * Wraps greedily: WrapText cuts the text at line feeds, WrapParagraph splits each piece at spaces,
 * and a LineBuilder gathers the words. The builder holds one open line beside the finished ones; a
 * word joins the open line if the result still fits, and otherwise closes it and starts the next.
 * EndLine must follow a paragraph's last word, or the open line would not reach the result.
 */
#include "core/TextWrap.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace floater::core {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; }

// Where each character of `word` ends.
std::vector<std::size_t> CharacterEnds(std::string_view word) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= word.size(); ++i) {
        // A character ends where the next byte starts another one: a two-byte character followed
        // by "a" gives the ends 2 and 3.
        if (i == word.size() || !IsContinuationByte(word[i])) ends.push_back(i);
    }
    return ends;
}

// The byte length of the longest run of whole characters at the start of `word` that fits,
// but at least one character. Widths grow with length, so a binary search finds it in a few
// measurements even for a huge word.
std::size_t FittingPrefix(std::string_view word, std::int32_t maxWidth, const TextWidth& width) {
    const std::vector<std::size_t> ends = CharacterEnds(word);
    // Index 0 is accepted unmeasured, which guarantees one character but needs a non-empty word.
    // Five characters of 10 pixels against 32: three fit, four do not, so ends[2] is returned.
    std::size_t fits = 0;  // index into ends: ends[fits] is known to be acceptable
    std::size_t tooWide = ends.size();
    while (tooWide - fits > 1) {
        const std::size_t middle = fits + (tooWide - fits) / 2;
        if (width(word.substr(0, ends[middle])) <= maxWidth) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    return ends[fits];
}

class LineBuilder {
  public:
    LineBuilder(std::int32_t maxWidth, const TextWidth& width)
        : maxWidth_(maxWidth), width_(width) {}

    void AddWord(std::string_view gap, std::string_view word);
    void EndLine() {
        lines_.push_back(std::move(line_));
        // A moved-from string has no specified content, and AddWord relies on an empty line_ to
        // know that a line is starting.
        line_.clear();
    }
    std::vector<std::string> TakeLines() { return std::move(lines_); }

  private:
    bool Fits(std::string_view text) const { return width_(text) <= maxWidth_; }

    std::int32_t maxWidth_;
    const TextWidth& width_;
    std::string line_;
    std::vector<std::string> lines_;
};

void LineBuilder::AddWord(std::string_view gap, std::string_view word) {
    if (!line_.empty()) {
        std::string joined = line_;
        joined.append(gap).append(word);
        if (Fits(joined)) {
            line_ = std::move(joined);
            return;
        }
        EndLine();
    }
    while (!Fits(word)) {
        const std::size_t length = FittingPrefix(word, maxWidth_, width_);
        if (length == word.size()) break;  // a single character wider than the line
        lines_.emplace_back(word.substr(0, length));
        word.remove_prefix(length);
    }
    // What is left of a broken word stays open, so the next word can still join it.
    line_ = word;
}

void WrapParagraph(std::string_view paragraph, LineBuilder& builder) {
    std::size_t at = 0;
    while (at < paragraph.size()) {
        const std::size_t wordStart = paragraph.find_first_not_of(' ', at);
        if (wordStart == std::string_view::npos) break;
        const std::size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
        // The gap is used only when the word joins a line, so spaces within a line keep their
        // number while those leading a paragraph vanish.
        builder.AddWord(paragraph.substr(at, wordStart - at),
                        paragraph.substr(wordStart, wordEnd - wordStart));
        at = wordEnd;
    }
    // Runs even when the paragraph held no word, which is how a blank line gets its empty entry.
    builder.EndLine();
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, std::int32_t maxWidth,
                                  const TextWidth& width) {
    LineBuilder builder(maxWidth, width);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view paragraph = text.substr(0, end);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        WrapParagraph(paragraph, builder);
        // Without a further line feed `end` is the text's size, so the step past it has to be
        // clamped.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    // Blank lines at the end are dropped; a text of nothing but line feeds gives no lines.
    std::vector<std::string> lines = builder.TakeLines();
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace floater::core

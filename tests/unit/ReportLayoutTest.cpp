/*
 * Checks the text wrapping and the box layout of a report without a real font. Monospaced stands
 * in for text measuring and kFont for the font's metrics, so a text's width is its character count
 * times ten. WrapText is tested first on its own; LayOutReport then gets the same measuring
 * function and gives back the lines with the rectangles of icon, text and button. Its tests mostly
 * check relations between those parts, not fixed coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ReportLayout.h"
#include "core/TextWrap.h"

namespace floater::core {
namespace {

// A monospaced stand-in for a font: every character (not byte) is kCharWidth wide.
constexpr std::int32_t kCharWidth = 10;

std::int32_t Monospaced(std::string_view text) {
    std::int32_t characters = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: the 18 bytes of
        // "приветмир" count as 9 characters, 90 wide.
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) ++characters;
    }
    return characters * kCharWidth;
}

struct WrapCase {
    const char* what;
    std::string text;
    // Counted in characters; the test multiplies it by kCharWidth. At 0 no character fits, yet
    // each line still takes one, so wrapping comes to an end.
    std::int32_t maxCharacters;
    std::vector<std::string> lines;
};

TEST(WrapText, BreaksAtSpacesAndInsideWordsTooWideForALine) {
    const std::vector<WrapCase> cases = {
        {"empty", "", 5, {}},
        {"exactly fits", "short", 5, {"short"}},
        {"at a space", "ab cd ef", 5, {"ab cd", "ef"}},
        {"spaces at a break dropped", "ab    cd", 5, {"ab", "cd"}},
        {"spaces inside a line kept", "a  b", 5, {"a  b"}},
        {"leading and trailing spaces", "  ab  ", 5, {"ab"}},
        {"long word broken", "abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"long word on a line of its own", "ab abcdefgh", 5, {"ab", "abcde", "fgh"}},
        {"rest of a broken word joins the next", "abcdefg hi", 5, {"abcde", "fg hi"}},
        {"Cyrillic broken between characters", "приветмир", 5, {"приве", "тмир"}},
        {"Cyrillic at a space", "нет такого файла", 7, {"нет", "такого", "файла"}},
        {"line feeds", "a\nb", 5, {"a", "b"}},
        {"blank line kept", "a\n\nb", 5, {"a", "", "b"}},
        {"CR LF and a final line feed", "a\r\nb\n", 5, {"a", "b"}},
        {"line narrower than a character", "ab", 0, {"a", "b"}},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(WrapText(c.text, c.maxCharacters * kCharWidth, Monospaced), c.lines) << c.what;
    }
}

TEST(WrapText, HugeWordFillsEveryLineButTheLast) {
    // Without spaces the word can break only between characters: 10010 = 250 * 40 + 10, so 250
    // full lines and one of ten.
    const std::string word(10010, 'x');
    const std::vector<std::string> lines = WrapText(word, 40 * kCharWidth, Monospaced);
    ASSERT_EQ(lines.size(), 251U);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 40U) << i;
    EXPECT_EQ(lines.back().size(), 10U);
}

constexpr FontMetrics kFont{12, 15};

// The right and bottom edges are x + width and y + height, one past the last pixel. A margin of 1
// keeps the inner rectangle off the outer one's edge on all four sides.
bool Inside(const Rect& inner, const Rect& outer, std::int32_t margin) {
    return inner.x >= outer.x + margin && inner.y >= outer.y + margin &&
           inner.x + inner.width <= outer.x + outer.width - margin &&
           inner.y + inner.height <= outer.y + outer.height - margin;
}

std::int32_t Bottom(const Rect& r) { return r.y + r.height; }
std::int32_t Right(const Rect& r) { return r.x + r.width; }

TEST(LayOutReport, PartsFitTheBoxWithoutOverlapAndTheButtonIsCentredBelow) {
    const std::vector<std::string> texts = {
        "",
        "Short.",
        "Cannot open file \"/tmp/floater-test-1234/gif/2.bmp\". No such file or directory.",
        std::string(300, 'w'),
        "one\ntwo\nthree\nfour\nfive",
    };
    for (const std::string& text : texts) {
        const ReportLayout l = LayOutReport(text, "OK", kFont, Monospaced);
        const Rect box{0, 0, l.width, l.height};
        SCOPED_TRACE(text);
        EXPECT_TRUE(Inside(l.icon, box, 1));
        EXPECT_TRUE(Inside(l.button, box, 1));
        // Empty text gives no lines, and then its rectangle need not lie in the box; its x and
        // bottom edge still take part in the next two checks.
        EXPECT_TRUE(l.lines.empty() || Inside(l.text, box, 1));
        EXPECT_LT(Right(l.icon), l.text.x);
        EXPECT_LT(std::max(Bottom(l.icon), Bottom(l.text)), l.button.y);
        // Compares the gaps left and right of the button; an odd remainder cannot be halved
        // evenly, hence the 1.
        EXPECT_LE(std::abs(l.button.x - (l.width - Right(l.button))), 1);
        EXPECT_EQ(l.text.height, static_cast<std::int32_t>(l.lines.size()) * kFont.lineHeight);
        for (const std::string& line : l.lines) {
            EXPECT_LE(Monospaced(line), std::min(l.text.width, kReportWrapWidth));
        }
        // The label sits in the middle of the button.
        const std::int32_t labelWidth = Monospaced("OK");
        EXPECT_LE(std::abs((l.labelOrigin.X - l.button.x) -
                           (Right(l.button) - l.labelOrigin.X - labelWidth)),
                  1);
        // labelOrigin.Y is the label's baseline: less the ascent of 12 it is the top of the line,
        // and 15 further down is the bottom.
        EXPECT_LE(
            std::abs((l.labelOrigin.Y - kFont.ascent - l.button.y) -
                     (Bottom(l.button) - (l.labelOrigin.Y - kFont.ascent + kFont.lineHeight))),
            1);
    }
}

TEST(LayOutReport, OneLineSitsLevelWithTheIconsMiddle) {
    const ReportLayout l = LayOutReport("Short.", "OK", kFont, Monospaced);
    ASSERT_EQ(l.lines.size(), 1U);
    EXPECT_LE(std::abs((l.text.y + l.text.height / 2) - (l.icon.y + l.icon.height / 2)), 1);
    EXPECT_EQ(l.firstBaseline, l.text.y + kFont.ascent);
}

TEST(LayOutReport, BoxGrowsWiderUpToTheWrapWidthThenTaller) {
    // The texts are 100, 300 and 2000 wide. The second may widen the box but not make it taller;
    // the third is long enough to reach the wrap width and go on over more lines.
    const ReportLayout one = LayOutReport(std::string(10, 'a'), "OK", kFont, Monospaced);
    const ReportLayout wider = LayOutReport(std::string(30, 'a'), "OK", kFont, Monospaced);
    const ReportLayout wrapped = LayOutReport(std::string(200, 'a'), "OK", kFont, Monospaced);
    EXPECT_GT(wider.width, one.width);
    EXPECT_EQ(wider.height, one.height);
    EXPECT_EQ(wrapped.text.width, kReportWrapWidth);
    EXPECT_GT(wrapped.height, wider.height);
}

TEST(LayOutReport, LongLabelWidensTheButton) {
    const ReportLayout ok = LayOutReport("x", "OK", kFont, Monospaced);
    const ReportLayout longer = LayOutReport("x", "Understood, thanks", kFont, Monospaced);
    // The longer label has 18 characters, so it is 180 wide against 20 for "OK".
    EXPECT_GE(longer.button.width, Monospaced("Understood, thanks"));
    EXPECT_GT(longer.button.width, ok.button.width);
}

// A font at twice the dpi is twice as big, and so is every length around it; what is
// centred in halves may round the other way.
TEST(LayOutReport, AtTwiceTheDpiEveryLengthDoubles) {
    // Measured widths double along with the font metrics and the scale of 2 passed below, so the
    // lines must break at the same characters.
    const auto twice = [](std::string_view text) { return 2 * Monospaced(text); };
    // Halving drops a remainder: 7 / 2 is 3 but 14 / 2 is 7, one more than twice 3.
    const auto nearTwice = [](std::int32_t big, std::int32_t plain) {
        return std::abs(big - 2 * plain) <= 1;
    };
    // Sizes must double exactly; only positions, which can come from centring, get the tolerance.
    const auto rectNearTwice = [&](const Rect& big, const Rect& plain) {
        return nearTwice(big.x, plain.x) && nearTwice(big.y, plain.y) &&
               big.width == 2 * plain.width && big.height == 2 * plain.height;
    };
    constexpr FontMetrics kTwiceTheFont{2 * kFont.ascent, 2 * kFont.lineHeight};
    for (const std::string& text : {std::string("Short."), std::string(300, 'w')}) {
        SCOPED_TRACE(text);
        const ReportLayout plain = LayOutReport(text, "OK", kFont, Monospaced);
        const ReportLayout big = LayOutReport(text, "OK", kTwiceTheFont, twice, 2);
        EXPECT_EQ(big.lines, plain.lines);
        EXPECT_EQ(big.width, 2 * plain.width);
        EXPECT_EQ(big.height, 2 * plain.height);
        EXPECT_TRUE(rectNearTwice(big.icon, plain.icon));
        EXPECT_TRUE(rectNearTwice(big.text, plain.text));
        EXPECT_TRUE(rectNearTwice(big.button, plain.button));
        EXPECT_TRUE(nearTwice(big.firstBaseline, plain.firstBaseline));
        EXPECT_TRUE(nearTwice(big.labelOrigin.X, plain.labelOrigin.X));
        EXPECT_TRUE(nearTwice(big.labelOrigin.Y, plain.labelOrigin.Y));
        EXPECT_EQ(big.scale, 2);
    }
}

}  // namespace
}  // namespace floater::core

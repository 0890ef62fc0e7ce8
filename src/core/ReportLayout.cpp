/*
 * Turns a message and its measurements into positions for a box drawn from the top left. The fixed
 * lengths are scaled first, because wrapping needs the scaled wrap width. The wrapped lines then
 * set the height of the row shared by icon and text, and the button goes below it. The button's x
 * waits for the box's width, which depends on both rows.
 */
#include "core/ReportLayout.h"

#include <algorithm>

namespace floater::core {

namespace {

// Lengths at 96 dpi.
struct Lengths {
    std::int32_t margin = 16;
    std::int32_t iconSize = 32;
    std::int32_t iconToText = 12;
    std::int32_t textToButton = 16;
    std::int32_t buttonMinWidth = 80;
    std::int32_t buttonMinHeight = 26;
    std::int32_t labelPadding = 12;  // each side of the label
    std::int32_t labelLeading = 10;  // above and below together
    std::int32_t wrapWidth = kReportWrapWidth;
};

Lengths ScaledLengths(double scale) {
    const Lengths plain;
    const auto s = [scale](std::int32_t length) { return ScaledLength(length, scale); };
    // Same order as the fields of Lengths: all are one type, so a swapped pair would still
    // compile.
    return {s(plain.margin),       s(plain.iconSize),       s(plain.iconToText),
            s(plain.textToButton), s(plain.buttonMinWidth), s(plain.buttonMinHeight),
            s(plain.labelPadding), s(plain.labelLeading),   s(plain.wrapWidth)};
}

std::int32_t WidestLine(const std::vector<std::string>& lines, const TextWidth& width) {
    // Stays 0 for an empty text, which wraps to no lines.
    std::int32_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, width(line));
    return widest;
}

Rect ButtonFor(std::int32_t labelWidth, const FontMetrics& font, const Lengths& l) {
    return {0, 0, std::max(l.buttonMinWidth, labelWidth + 2 * l.labelPadding),
            std::max(l.buttonMinHeight, font.lineHeight + l.labelLeading)};
}

}  // namespace

ReportLayout LayOutReport(std::string_view text, std::string_view buttonLabel,
                          const FontMetrics& font, const TextWidth& width, double scale) {
    const Lengths l = ScaledLengths(scale);
    ReportLayout layout;
    layout.scale = scale;
    layout.lines = WrapText(text, l.wrapWidth, width);
    const auto lineCount = static_cast<std::int32_t>(layout.lines.size());
    const Rect textSize{0, 0, WidestLine(layout.lines, width), lineCount * font.lineHeight};
    const std::int32_t contentHeight = std::max(l.iconSize, textSize.height);

    // A short text sits level with the icon's middle; a tall one starts at its top.
    layout.icon = {l.margin, l.margin + (contentHeight - l.iconSize) / 2, l.iconSize, l.iconSize};
    layout.text = {l.margin + l.iconSize + l.iconToText,
                   l.margin + (contentHeight - textSize.height) / 2, textSize.width,
                   textSize.height};
    layout.firstBaseline = layout.text.y + font.ascent;
    layout.lineHeight = font.lineHeight;

    const std::int32_t labelWidth = width(buttonLabel);
    layout.button = ButtonFor(labelWidth, font, l);
    // A text 20 wide needs 96, less than the 112 of an 80 wide button and its margins, so the
    // button decides.
    layout.width =
        std::max(layout.text.x + layout.text.width + l.margin, layout.button.width + 2 * l.margin);
    layout.button.x = (layout.width - layout.button.width) / 2;
    layout.button.y = l.margin + contentHeight + l.textToButton;
    layout.height = layout.button.y + layout.button.height + l.margin;
    layout.buttonLabel = buttonLabel;
    layout.labelOrigin = {
        layout.button.x + (layout.button.width - labelWidth) / 2,
        layout.button.y + (layout.button.height - font.lineHeight) / 2 + font.ascent};
    return layout;
}

}  // namespace floater::core

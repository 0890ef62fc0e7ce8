/*
 * Turns a message and a button label into finished pixel positions for the report box. The text is
 * wrapped first, because the size of its lines decides the height of the row that holds icon and
 * text. The box is then as wide as the wider of that row and the button needs, and only after that
 * can the button be centred.
 */
#include "core/ReportLayout.h"

#include <algorithm>

namespace floater::core {

namespace {

constexpr std::int32_t kMargin = 16;
constexpr std::int32_t kIconSize = 32;
constexpr std::int32_t kIconToText = 12;
constexpr std::int32_t kTextToButton = 16;
constexpr std::int32_t kButtonMinWidth = 80;
constexpr std::int32_t kButtonMinHeight = 26;
constexpr std::int32_t kLabelPadding = 12;  // each side of the label
constexpr std::int32_t kLabelLeading = 10;  // above and below together

std::int32_t WidestLine(const std::vector<std::string>& lines, const TextWidth& width) {
    std::int32_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, width(line));
    return widest;
}

// The minimum size holds until the label with its padding outgrows it: a label 50 wide gives 80,
// one 60 wide gives 84.
Rect ButtonFor(std::int32_t labelWidth, const FontMetrics& font) {
    return {0, 0, std::max(kButtonMinWidth, labelWidth + 2 * kLabelPadding),
            std::max(kButtonMinHeight, font.lineHeight + kLabelLeading)};
}

}  // namespace

ReportLayout LayOutReport(std::string_view text, std::string_view buttonLabel,
                          const FontMetrics& font, const TextWidth& width) {
    ReportLayout layout;
    layout.lines = WrapText(text, kReportWrapWidth, width);
    const auto lineCount = static_cast<std::int32_t>(layout.lines.size());
    const Rect textSize{0, 0, WidestLine(layout.lines, width), lineCount * font.lineHeight};
    // With one 15-pixel line the icon's 32 wins and the text starts at 16 + 8 = 24; with three
    // lines the text's 45 wins and the icon moves down by 6.
    const std::int32_t contentHeight = std::max(kIconSize, textSize.height);

    // A short text sits level with the icon's middle; a tall one starts at its top.
    layout.icon = {kMargin, kMargin + (contentHeight - kIconSize) / 2, kIconSize, kIconSize};
    layout.text = {kMargin + kIconSize + kIconToText,
                   kMargin + (contentHeight - textSize.height) / 2, textSize.width,
                   textSize.height};
    layout.firstBaseline = layout.text.y + font.ascent;
    layout.lineHeight = font.lineHeight;

    const std::int32_t labelWidth = width(buttonLabel);
    layout.button = ButtonFor(labelWidth, font);
    // Must be known before button.x. Text 100 wide needs 60 + 100 + 16 = 176 and an 80-wide button
    // 112, so the box is 176 wide and the button starts at 48.
    layout.width =
        std::max(layout.text.x + layout.text.width + kMargin, layout.button.width + 2 * kMargin);
    layout.button.x = (layout.width - layout.button.width) / 2;
    layout.button.y = kMargin + contentHeight + kTextToButton;
    layout.height = layout.button.y + layout.button.height + kMargin;
    layout.buttonLabel = buttonLabel;
    layout.labelOrigin = {
        layout.button.x + (layout.button.width - labelWidth) / 2,
        layout.button.y + (layout.button.height - font.lineHeight) / 2 + font.ascent};
    return layout;
}

}  // namespace floater::core

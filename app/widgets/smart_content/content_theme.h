#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QFont>
#include <array>

// The colours, sizes and fonts a piece of content is laid out with, resolved from the tokens in
// force where it is shown (light or dark, the text scale). The two markups have their own
// element tables (margins, line heights, heading weights); `markdown` picks one.
struct APP_EXPORT ContentTheme {
    enum class Path { html, markdown, plain, stem };
    // How a trap-word badge is drawn: the stem renderer's, or the smaller one of the previews.
    struct BadgeLook {
        double fontSize = 0;   // 0: base size − 2
        double padX = 6;
        double padY = 2;
        int borderAlpha = 64;  // of 255 (25 %)
    };

    // A caller's own reading look where it differs from the markup's table: the line height and
    // the weight of paragraphs and list items, the weight of strong text (then drawn in ink), and inline code
    // at its own pixel size on the surface colour. A zero keeps the table's value.
    // Headings 1 to 4 may take sizes (already multiplied by the text scale) and weights of the
    // caller's own, at `headingLineHeight` (or a level's own in `headingLineHeights`); a zero
    // size keeps the table's heading. List items may step in by `listIndent` per level. A quote
    // with a bar width of its own is italic, its text at 78 % of the body colour, on the
    // surface-variant tint with the bar in the accent; zero keeps the markup's quote.
    struct ProseLook {
        double lineHeight = 0;
        int bodyWeight = 0;  // of paragraphs and list items
        int strongWeight = 0;
        double codeSize = 0;  // already multiplied by the text scale
        std::array<double, 4> headingSizes{};
        std::array<int, 4> headingWeights{};
        double headingLineHeight = 0;
        std::array<double, 4> headingLineHeights{};  // a 0 takes `headingLineHeight`
        double listIndent = 0;                        // per nesting level; 0 keeps the markup's
        double quoteBarWidth = 0;
        // Colours of the caller's own, one per scheme (light, dark); a 0 keeps the theme's.
        // Inline code lies on `codeFill`; a code block on it too, inside a 1-px `codeEdge`
        // border with corners of `codeRadius` (0 keeps the markup's code box). `accent` colours
        // links and the quote bar.
        std::array<QRgb, 2> codeFill{};
        std::array<QRgb, 2> codeEdge{};
        double codeRadius = 0;
        std::array<QRgb, 2> accent{};
        int bulletWeight = 0;  // of list markers
        // Italic runs in a colour of their own (a post's emphasis in the accent). A quote on
        // `quoteFill` beside a bar in `quoteBar`, its text in `quoteInk` at `quoteLineHeight`;
        // each 0 keeps the look the quote bar width gives.
        std::array<QRgb, 2> emphasis{};
        std::array<QRgb, 2> quoteFill{};
        std::array<QRgb, 2> quoteBar{};
        std::array<QRgb, 2> quoteInk{};
        double quoteLineHeight = 0;
        bool operator==(const ProseLook&) const = default;
    };

    Path path = Path::plain;
    double fontSize = 14;     // F, already multiplied by the text scale
    double lineHeight = 1.5;  // of body text
    bool dark = false;
    QString family;           // the app's text face
    QColor primary;           // body text: ink or ink2
    QColor ink, ink2, muted, accent, surface, surface2, border;
    BadgeLook badge;
    ProseLook prose;

    // The theme at `context` for base size `fontSize` (before the text scale).
    static ContentTheme at(const QObject* context, Path path, double fontSize, bool primaryInk);
};

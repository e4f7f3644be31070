#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The parsed form of a piece of question content, between the parsers (HTML, Markdown, stem
// markers, plain text) and the layout that turns it into views. Plain values: tests read them
// without widgets.

// How one run of text differs from the paragraph it sits in. Unset fields inherit.
struct APP_EXPORT RunStyle {
    // A theme colour, resolved when the run is laid out (light or dark); `color` wins over it.
    enum class Tone { inherit, ink, muted };
    Tone tone = Tone::inherit;
    std::optional<int> weight;           // CSS weight (400 regular … 800 extra bold)
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool ownDecoration = false;          // underline and strike replace a link's underline
    bool code = false;                   // inline code: smaller, on surface2, in ink
    bool strong = false;                 // strong emphasis of the markup (its weight is in `weight`)
    bool superscript = false;
    bool subscript = false;
    bool badge = false;                  // a stem trap word, drawn as a red inline badge
    std::optional<QColor> color;
    std::optional<QColor> background;
    QString link;                        // the target of a link (already allowed by scheme)
    double sizeDelta = 0;                // added to the base size

    bool operator==(const RunStyle&) const = default;
};

struct APP_EXPORT InlineRun {
    QString text;  // a line break inside a paragraph is U+2028
    RunStyle style;
    bool operator==(const InlineRun&) const = default;
};

// One paragraph-like block of text.
struct APP_EXPORT TextBlock {
    enum class Kind { paragraph, heading, listItem, quote, code, rule };
    Kind kind = Kind::paragraph;
    int level = 0;          // heading: 1…6; list item: nesting depth from 1; quote: depth
    QString marker;         // list item: "1." or "•"
    QList<InlineRun> runs;

    QString plainText() const;
    bool operator==(const TextBlock&) const = default;
};

// A piece of content in reading order: a stretch of text blocks (one selectable view), a table
// or an image (views of their own between the text).
struct APP_EXPORT ContentBlock {
    enum class Kind { text, table, image };
    Kind kind = Kind::text;
    QList<TextBlock> paragraphs;  // text
    QList<QStringList> rows;      // table, header first
    QString src;                  // image
    QString alt;                  // image

    bool operator==(const ContentBlock&) const = default;
};

using ContentBlocks = QList<ContentBlock>;

// The text of all text blocks, paragraphs joined by line feeds (tests, accessibility).
APP_EXPORT QString plainTextOf(const ContentBlocks& blocks);

// Appends a text block to the last text stretch of `blocks`, or opens a new stretch.
APP_EXPORT void appendTextBlock(ContentBlocks& blocks, TextBlock block);

#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QTextFormat>

#include "app/widgets/smart_content/content_blocks.h"
#include "app/widgets/smart_content/content_theme.h"

class QTextDocument;

// Lays text blocks out as a QTextDocument in the typography of their markup: sizes, weights,
// colours, margins and line heights per block kind, list markers hanging in the margin, code
// in a padded frame, trap words as inline badge objects. Decorations that QTextDocument cannot
// draw itself (the rounded code background, the quote bar) are marked with properties for the
// view to paint.
namespace text_document_builder {

// Property ids on blocks and frames, and the object type of a trap-word badge.
enum : int {
    kQuoteBarProperty = QTextFormat::UserProperty + 1,   // block: bar width
    kCodeFrameProperty = QTextFormat::UserProperty + 2,  // frame: corner radius
    kBadgeTextProperty = QTextFormat::UserProperty + 3,  // badge object: its word
    kRuleProperty = QTextFormat::UserProperty + 4,       // block: a rule under it
    kQuoteBarColorProperty = QTextFormat::UserProperty + 5,  // block: the quote bar's colour
    kQuoteFillProperty = QTextFormat::UserProperty + 6,      // block: the tint behind a quote
    kCodeFillProperty = QTextFormat::UserProperty + 7,       // frame: its own code background
    kCodeEdgeProperty = QTextFormat::UserProperty + 8,       // frame: the colour of a 1-px border
    kBadgeObjectType = QTextFormat::UserObject + 1,
};

// A new document (owned by the caller) holding `blocks`.
APP_EXPORT QTextDocument* build(const QList<TextBlock>& blocks, const ContentTheme& theme);

// The text of `document` between two positions, with badge objects written as their word.
APP_EXPORT QString textBetween(const QTextDocument* document, int from, int to);

}  // namespace text_document_builder

#pragma once
#include <QList>
#include <QString>

#include "app/models/json_kit.h"

// The texts of a grouped tree's leaf: its statistics line and its preview rows. Pure, so the
// rules are tested without a screen.
namespace tree_leaf_lines {

// One statistic; `color` is an ARGB value, or 0 for the named token in `token`.
struct LeafStat {
    QString text;
    quint32 color = 0;
    QString token;  // "accent", "danger", "warning" when `color` is 0
};

// MCQ (MCQ and mock-exam questions together), notes, video, textbook, wrong, guessed and
// error-book counts, each only when above zero, in that order.
QList<LeafStat> stats(const Json& leaf);
// "mcq_count" + "mock_count".
qint64 mcqNumber(const Json& leaf);
// The caption after the preview rows ("2 more…"); empty when the preview shows the whole bucket.
QString moreCaption(const Json& leaf);

// The leading glyph of a preview item: the trophy for a mock-exam question, else by its type.
QString previewGlyph(const Json& item);
// Locator, verdict and guess marks, then the title: "p.12 · Title", "CARD-1 · ✗ 🎲 · Title".
QString previewLine(const Json& item);

}  // namespace tree_leaf_lines

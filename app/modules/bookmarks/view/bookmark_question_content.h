#pragma once
#include <QWidget>
#include <functional>

#include "app/modules/bookmarks/store/bookmark_rules.h"

class ExplanationController;

// What the review pager shows of one bookmarked question: the stem with its images and tables,
// one row per option coloured by the student's answer with the share of students who chose it,
// and the explanation (the saved highlighted document when there is one, else the concise or
// the long form).
namespace bookmark_content {

using Row = bookmark_rules::Row;

// The stem's segments, the images with the zoom hint (scaled by `textScale` percent) and the
// question's tables; "No filtered data available" without a row.
QWidget* stem(const Row* row, int textScale, QWidget* parent);
// One option row with its share line.
QWidget* optionRow(const Row& row, int position, QWidget* parent);
// The concise / long switch (shown only when the row has a concise explanation), the explanation
// document in a new controller (returned through `controller`, owned by the view) at `textScale`
// percent, then the explanation's images and tables; "No data available" without a row.
QWidget* explanation(const Row* row, bool concise, int textScale, std::function<void()> onToggleConcise,
                     ExplanationController** controller, QWidget* parent, const QString& inkCollection = QStringLiteral("question"));
// The explanation's operations: the saved document when the row has one, else the shown form's text.
QList<Json> explanationDocument(const Row& row, bool concise);

}  // namespace bookmark_content

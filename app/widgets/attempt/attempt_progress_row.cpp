/*
 * Hands the feed to a child ExamHeaderProgress and insets it at the sides and below; the row
 * itself does nothing further.
 */
#include "app/widgets/attempt/attempt_progress_row.h"

#include <QHBoxLayout>

#include "app/helpers/spacing.h"
#include "app/widgets/attempt/exam_header_progress.h"

AttemptProgressRow::AttemptProgressRow(AttemptFeed* feed, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s16, 0, Space::s16, Space::s4);
    row->addWidget(new ExamHeaderProgress(feed, this));
}

/*
 * Replaces, edits and removes the shared rows, emitting changed() after the update so that slots
 * read the new state.
 */
#include "app/modules/bookmarks/store/bookmark_question_rows.h"

QT_IMPL_METATYPE_EXTERN(BookmarkQuestionsRef)

void BookmarkQuestionRows::setRows(QList<Row> rows) {
    rows_ = std::move(rows);
    emit changed();
}

void BookmarkQuestionRows::setRow(int index, Row row) {
    if (index < 0 || index >= rows_.size()) return;
    rows_[index] = std::move(row);
    emit changed();
}

int BookmarkQuestionRows::removeQuestion(const QString& questionId) {
    const auto before = rows_.size();
    rows_.removeIf([&](const Row& r) { return r.questionId.value_or(QString()) == questionId; });
    const int gone = int(before - rows_.size());
    // Stays silent when no row matched, whereas setRows() emits even for identical rows.
    if (gone > 0) emit changed();
    return gone;
}

#pragma once
#include <QList>
#include <QMetaType>
#include <QObject>
#include <memory>

#include "app/models/solution_reports_model.h"

// A list of bookmarked question rows that several screens share: the store fills it, the
// question list shows it and the review pager removes a row from it when the student removes
// that bookmark, so the screen below the review shows the change when the student comes back.
class BookmarkQuestionRows : public QObject {
    Q_OBJECT
public:
    using Row = solution_reports_model::SolutionReportsModel;
    explicit BookmarkQuestionRows(QList<Row> rows = {}, QObject* parent = nullptr)
        : QObject(parent), rows_(std::move(rows)) {}

    const QList<Row>& rows() const { return rows_; }
    int size() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    // Replaces every row (a load's reply).
    void setRows(QList<Row> rows);
    // Replaces the row at `index` (the saved highlights of the row shown); out of range does nothing.
    void setRow(int index, Row row);
    // Drops every row of that question; answers how many went.
    int removeQuestion(const QString& questionId);

signals:
    // The rows changed.
    void changed();

private:
    QList<Row> rows_;
};

// What the question routes carry under "bookMarkQuestions": the shared rows themselves.
struct BookmarkQuestionsRef {
    std::shared_ptr<BookmarkQuestionRows> rows;
};
QT_DECL_METATYPE_EXTERN(BookmarkQuestionsRef, )

#pragma once
#include <QString>

class QWidget;

// The report's ways into the error book, which it reaches by the book's route names and argument
// keys alone (the error book's own dependencies place this report's cards, so the report cannot
// link the book).
namespace error_book_links {

// The book on one mock attempt; the toggle to its series shows when the category id is known.
void openSingleMock(QWidget* context, const QString& categoryId, const QString& title, const QString& attemptId);
// The book, or Quiz-Me when `quiz`, on a scope the student picks between the series and this
// mock; the whole book at once when neither is known.
void openWithPicker(QWidget* context, bool quiz, const QString& categoryId, const QString& categoryName, const QString& mockTitle,
                    const QString& mockUserExamId);

}  // namespace error_book_links

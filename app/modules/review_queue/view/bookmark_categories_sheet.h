#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/modules/review_queue/store/bookmark_meta.h"

class Preferences;
namespace sheet_parts {
class NoteField;
}

// Files a bookmarked question under one of five categories with a short note, on this device
// only. "Save" stores the record and closes with it; "Remove" (when a record was stored) forgets
// it and closes with nothing.
class BookmarkCategoriesSheet : public QWidget {
    Q_OBJECT
public:
    BookmarkCategoriesSheet(QString questionId, std::optional<BookmarkMeta> stored, Preferences& preferences, QWidget* parent = nullptr);
    // Loads the stored record, opens the sheet over `context` and gives what it closed with.
    static QCoro::Task<std::optional<BookmarkMeta>> show(QWidget* context, QString questionId);

    QString category() const { return category_; }
    QString color() const { return color_; }
    void chooseCategory(const QString& id);
    void save();
    void removeRecord();
    // The record an answer of the sheet carries (none for Remove or a dismissal).
    static std::optional<BookmarkMeta> fromAnswer(const QVariant& answer);

private:
    QString questionId_;
    Preferences& preferences_;
    QString category_;
    QString color_;
    sheet_parts::NoteField* note_;
};

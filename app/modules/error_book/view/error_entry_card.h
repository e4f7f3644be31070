#pragma once
#include <functional>

#include "app/modules/error_book/store/error_book_models.h"
#include "app/widgets/rounded_box.h"

class QVBoxLayout;

// One entry of the error book's list: the display id, topic and priority band over the stem's
// preview, the student's and the correct option, the streak and staleness, and the entry's
// actions (practise, read, bookmark, discuss, select). A tap opens the question (or, while a
// selection is being made, adds or drops the card); a long press always toggles the selection.
class ErrorEntryCard : public RoundedBox {
    Q_OBJECT
public:
    // What the card asks of the screen that lists it.
    struct Actions {
        std::function<void(const ErrorBookEntry&)> onOpen;
        std::function<void(const QString& entryId)> onToggleSelect;
        std::function<void()> onReadTextbook;
        std::function<void(const QString& questionId)> onBookmark;
        std::function<void(const QString& questionId, const QString& mcqDisplayId)> onDiscuss;
    };

    ErrorEntryCard(const ErrorBookEntry& entry, bool selected, bool selectionMode, Actions actions, QWidget* parent = nullptr);

    // "🔴 High", "🟡 Med" or "🟢 Low" for a priority score.
    static QString bandLabel(qint64 score);

private:
    void addHead(QVBoxLayout* col, bool selected, bool selectionMode);
    void addAnswers(QVBoxLayout* col);
    void addMeta(QVBoxLayout* col);
    void addActions(QVBoxLayout* col, bool selected);

    ErrorBookEntry entry_;
    Actions actions_;
};

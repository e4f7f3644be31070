#pragma once
#include <QPointer>

#include "app/modules/recall/view/recall_page.h"
#include "app/services/flashcards/flashcards_service.h"

class KitTextField;

// Searches the student's cards as they type (after a short pause). Only the newest query's
// answer is shown: an older reply that arrives late is dropped.
class FlashcardSearchScreen : public RecallPage {
    Q_OBJECT
public:
    static constexpr qint64 kDebounceMs = 350;
    explicit FlashcardSearchScreen(FlashcardsService* service, QWidget* parent = nullptr);
    const QList<Flashcard>& results() const { return results_; }
    const QString& shownQuery() const { return shownQuery_; }
    // Runs the query now (the field does it after the pause).
    void search(const QString& query);

private:
    QCoro::Task<void> run(QString query, int generation);
    void redraw();
    QPointer<FlashcardsService> service_;
    KitTextField* field_;
    QList<Flashcard> results_;
    QString shownQuery_;
    int generation_ = 0;
    bool searching_ = false;
    QWidget* current_ = nullptr;
};

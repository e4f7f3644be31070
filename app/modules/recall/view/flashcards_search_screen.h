#pragma once
#include <QPointer>

#include "app/modules/recall/view/recall_page.h"
#include "app/services/flashcards/flashcards_service.h"

class KitTextField;

// Searches every card the student can reach as they type (after a short pause) and opens a
// found card on its own in the study page. Only the newest query's answer is shown: an older
// reply that arrives late is dropped.
class FlashcardsSearchScreen : public RecallPage {
    Q_OBJECT
public:
    static constexpr qint64 kDebounceMs = 280;
    explicit FlashcardsSearchScreen(FlashcardsService* service, QWidget* parent = nullptr);
    const QList<Flashcard>& results() const { return results_; }
    const QString& shownQuery() const { return shownQuery_; }
    bool searching() const { return searching_; }
    // The body's line when no card is listed ("" while cards are listed or a search runs).
    QString emptyText() const;
    // Runs the query now (the field does it after the pause).
    void search(const QString& query);
    // Opens the found card alone in the study page.
    void open(const Flashcard& card);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> run(QString query, int generation);
    void redraw();
    QWidget* row(const Flashcard& card, QWidget* parent);
    QPointer<FlashcardsService> service_;
    KitTextField* field_;
    QList<Flashcard> results_;
    QString shownQuery_;
    int generation_ = 0;
    bool searching_ = false;
};

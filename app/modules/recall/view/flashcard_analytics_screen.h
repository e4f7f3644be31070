#pragma once
#include <QPointer>

#include "app/modules/recall/view/recall_page.h"
#include "app/services/flashcards/flashcards_service.h"

// The library's analytics: the overall figures, reviews and days studied, mastery per deck.
class FlashcardAnalyticsScreen : public RecallPage {
    Q_OBJECT
public:
    explicit FlashcardAnalyticsScreen(FlashcardsService* service, QWidget* parent = nullptr);
    bool loaded() const { return loaded_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void redraw();
    QPointer<FlashcardsService> service_;
    Json analytics_ = Json::object();
    bool loaded_ = false, started_ = false;
    QWidget* current_ = nullptr;
};

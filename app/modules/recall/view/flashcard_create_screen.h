/*
 * Declares the form page: the public save() validates the fields and hands a draft to the private
 * coroutine send(), which fills message_ with the outcome.
 */
#pragma once
#include <QPointer>

#include "app/modules/recall/view/recall_page.h"
#include "app/services/flashcards/flashcards_service.h"

class KitTextField;
class KitText;
namespace sheet_parts {
class NoteField;
class CtaButton;
}  // namespace sheet_parts

// Writes one card by hand: front, back, deck and topic.
class FlashcardCreateScreen : public RecallPage {
    Q_OBJECT
public:
    explicit FlashcardCreateScreen(FlashcardsService* service, QWidget* parent = nullptr);
    void save();
    // Empty until the first save() reports; while a request is pending it still holds the previous
    // outcome.
    const QString& message() const { return message_; }

private:
    QCoro::Task<void> send(FlashcardDraft draft);
    QPointer<FlashcardsService> service_;
    sheet_parts::NoteField* front_;
    sheet_parts::NoteField* back_;
    KitTextField* deck_;
    KitTextField* topic_;
    sheet_parts::CtaButton* save_;
    KitText* status_;
    QString message_;
};

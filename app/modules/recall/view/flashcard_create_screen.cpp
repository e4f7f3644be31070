/*
 * Builds the form for a new flashcard and saves what is typed. The constructor lays out the fields
 * in tab order, save() checks them and gathers a draft, and send() awaits the service and reports
 * the result. message_ and the status caption are set together at every outcome, so both tell the
 * same thing.
 */
#include "app/modules/recall/view/flashcard_create_screen.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"

FlashcardCreateScreen::FlashcardCreateScreen(FlashcardsService* service, QWidget* parent) : RecallPage(QStringLiteral("New card"), parent), service_(service) {
    setObjectName(QStringLiteral("FlashcardCreateScreen"));
    const auto label = [this](const QString& t) { body()->addWidget(recall_parts::overline(t, this)); };
    label(QStringLiteral("FRONT"));
    front_ = new sheet_parts::NoteField(QStringLiteral("The question or cue"), 2, 5, this);
    front_->editor()->setObjectName(QStringLiteral("createFront"));
    front_->editor()->setAccessibleName(QStringLiteral("Front"));
    // Tab moves on to the next field instead of typing a tab character into the card.
    front_->editor()->setTabChangesFocus(true);
    body()->addWidget(front_);
    label(QStringLiteral("BACK"));
    back_ = new sheet_parts::NoteField(QStringLiteral("The answer"), 2, 6, this);
    back_->editor()->setObjectName(QStringLiteral("createBack"));
    back_->editor()->setAccessibleName(QStringLiteral("Back"));
    back_->editor()->setTabChangesFocus(true);
    body()->addWidget(back_);
    deck_ = recall_parts::field(QStringLiteral("Deck (My cards)"), this, QStringLiteral("createDeck"));
    body()->addWidget(deck_);
    topic_ = recall_parts::field(QStringLiteral("Topic"), this, QStringLiteral("createTopic"));
    body()->addWidget(topic_);
    save_ = recall_parts::primary(QStringLiteral("Save card"), QStringLiteral("check"), [this] { save(); }, this, QStringLiteral("createSave"));
    body()->addWidget(save_);
    status_ = recall_parts::caption(QString(), this);
    status_->setObjectName(QStringLiteral("createStatus"));
    body()->addWidget(status_);
    body()->addStretch(1);
}

void FlashcardCreateScreen::save() {
    FlashcardDraft draft;
    draft.front = front_->text().trimmed();
    draft.back = back_->text().trimmed();
    // Both sides are trimmed first, so one holding only spaces counts as empty. Returning here
    // leaves the button out of its loading state, ready for another try.
    if (draft.front.isEmpty() || draft.back.isEmpty()) {
        message_ = QStringLiteral("Write both sides of the card.");
        status_->setText(message_);
        return;
    }
    // A blank deck or topic still gets a name, "My cards" or "Custom", so the draft never goes out
    // with either one empty.
    draft.deckName = deck_->text().trimmed().isEmpty() ? QStringLiteral("My cards") : deck_->text().trimmed();
    draft.topic = topic_->text().trimmed().isEmpty() ? QStringLiteral("Custom") : topic_->text().trimmed();
    draft.type = QStringLiteral("classic");
    // Set before the task starts; send() clears it again whether or not the card was created.
    save_->setLoading(true);
    startTask(QStringLiteral("flashcard create"), send(draft));
}

// The draft is taken by value because save() and its local draft are gone by the time the
// coroutine resumes.
QCoro::Task<void> FlashcardCreateScreen::send(FlashcardDraft draft) {
    // The page may be destroyed while the request is pending. This pointer then turns null, and
    // the check after the await stops before any member is touched.
    QPointer<FlashcardCreateScreen> self(this);
    std::optional<QString> id;
    if (QPointer<FlashcardsService> service = service_) {
        auto create = service->createCard(draft);
        id = co_await std::move(create);
        // The service may also have gone during the await, so it is tested again. Cached flashcard
        // data is dropped only when a card was really created.
        if (service && id) service->invalidateCache(QStringLiteral("/flashcards/"));
    }
    if (!self) co_return;
    self->save_->setLoading(false);
    if (!id) {
        self->message_ = QStringLiteral("Couldn't save the card. Try again.");
        self->status_->setText(self->message_);
        co_return;
    }
    self->message_ = QStringLiteral("Card saved.");
    self->status_->setText(self->message_);
    // Deck and topic keep their text so that several cards can be added to one deck in a row.
    // After a failure nothing is cleared, and the student can simply retry.
    self->front_->setText(QString());
    self->back_->setText(QString());
}

#pragma once
#include <QList>
#include <QPointer>

#include "app/modules/recall/view/recall_page.h"
#include "app/services/flashcards/flashcards_service.h"

class KitTextField;
class QScrollArea;
namespace sheet_parts {
class NoteField;
class CtaButton;
}  // namespace sheet_parts

// One kind of card the student can write, in the order the chips show them.
struct FlashcardCardType {
    QString id, label, emoji, description;
};

// Writes one card by hand (type, front, back, deck, topic, tags, difficulty) and saves it; a
// banner leads to the photo-to-card page instead. The page closes with true exactly when a card
// was saved, here or on the photo page, so the library knows to reload.
class CreateFlashcardScreen : public RecallPage {
    Q_OBJECT
public:
    static const QList<FlashcardCardType>& cardTypes();
    // "Saved → My cards · " and the front, cut to 50 characters and "…" past that.
    static QString savedMessage(const QString& front);
    // The tags text split at commas, each trimmed, the empty ones dropped.
    static QStringList splitTags(const QString& text);

    explicit CreateFlashcardScreen(FlashcardsService* service, QWidget* parent = nullptr);
    void save();
    void chooseType(const QString& id);
    void chooseDifficulty(const QString& id);
    void openPhoto();
    const QString& message() const { return message_; }
    const QString& cardType() const { return type_; }
    const QString& difficulty() const { return difficulty_; }
    bool saving() const { return saving_; }

private:
    QCoro::Task<void> send(FlashcardDraft draft);
    QCoro::Task<void> photo();
    QWidget* banner();
    QWidget* typeChips();
    QWidget* difficultyChips();
    void say(const QString& text);
    void closeWith(bool saved);

    QPointer<FlashcardsService> service_;
    sheet_parts::NoteField* front_;
    sheet_parts::NoteField* back_;
    KitTextField* deck_;
    KitTextField* topic_;
    KitTextField* tags_;
    sheet_parts::CtaButton* save_;
    QList<QPair<QString, sheet_parts::CtaButton*>> typeChips_, difficultyChips_;
    QString type_ = QStringLiteral("classic");
    QString difficulty_ = QStringLiteral("medium");
    bool saving_ = false;
    QString message_;
};

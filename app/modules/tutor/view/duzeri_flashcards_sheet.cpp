#include "app/modules/tutor/view/duzeri_flashcards_sheet.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/services/flashcards/flashcards_service.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/border_line.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"

namespace {

void duzeriSheetSay(QWidget* context, const QString& message, int ms) {
    startTask(QStringLiteral("tutor sheet message"), BottomToast::showSnackBar(context, message, AppTokens::ink2(context), ms));
}

CustomButton* duzeriDialogButton(const QString& text, bool filled, bool danger, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props p;
    p.text = text;
    p.height = 40;
    p.outlined = !filled;
    if (filled) {
        if (danger) p.backgroundColor = [](const QObject* c) { return AppTokens::danger(c); };
        else p.backgroundColor = [](const QObject* c) { return AppTokens::accent(c); };
        p.textColor = [](const QObject* c) { return AppTokens::onAccent(c); };
    } else {
        p.textColor = [](const QObject* c) { return AppTokens::ink(c); };
    }
    p.onTap = std::move(onTap);
    auto* b = new CustomButton(p, parent);
    b->setAccessibleName(text);
    return b;
}

}  // namespace

DuzeriFlashcardsSheet::DuzeriFlashcardsSheet(QList<DuzeriFlashcard> cards, QWidget* parent) : QWidget(parent), cards_(std::move(cards)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s8);
    column->addWidget(new KitText(QStringLiteral("Flashcards · %1").arg(cards_.size()), [](const QObject* c) { return AppTokens::titleSm(c); }, this));
    for (int i = 0; i < cards_.size(); ++i) {
        const DuzeriFlashcard& card = cards_[i];
        column->addWidget(new KitText(QStringLiteral("Q%1 · %2").arg(i + 1).arg(card.difficulty), [](const QObject* c) { return AppTokens::caption(c); }, this));
        column->addWidget(new KitText(card.question, [](const QObject* c) { return AppTokens::base(c, 600, 14); }, this));
        column->addWidget(new KitText(card.answer, [](const QObject* c) { return AppTokens::body(c); }, this));
        column->addWidget(new BorderLine(this));
    }
    auto* add = duzeriDialogButton(QStringLiteral("Add all to my deck"), true, false, [this] {
        if (!saving_) startTask(QStringLiteral("tutor saves flashcards"), addAll());
    }, this);
    add->setEnabled(!cards_.isEmpty());
    column->addWidget(add);
    column->addWidget(duzeriDialogButton(QStringLiteral("Close"), false, false, [this] { Overlays::close(this); }, this));
}

QString DuzeriFlashcardsSheet::savedMessage(int saved, int total) {
    if (saved == 0) return QStringLiteral("Could not save the cards to your deck");
    if (saved == total) return QStringLiteral("Saved to your flashcard deck");
    return QStringLiteral("Saved %1 of %2 cards to your flashcard deck").arg(saved).arg(total);
}

QCoro::Task<void> DuzeriFlashcardsSheet::addAll() {
    QPointer<DuzeriFlashcardsSheet> self(this);
    QPointer<FlashcardsService> service(AppScope::find<FlashcardsService>(this));
    QPointer<QWidget> place(parentWidget());
    saving_ = true;
    int saved = 0;
    const QList<DuzeriFlashcard> cards = cards_;
    for (const DuzeriFlashcard& card : cards) {
        if (!service) break;
        FlashcardDraft draft;
        draft.front = card.question;
        draft.back = card.answer;
        draft.difficulty = card.difficulty;
        draft.deckName = QStringLiteral("From Duzeri");
        draft.topic = QStringLiteral("Duzeri");
        draft.type = QStringLiteral("classic");
        try {
            auto call = service->createCard(draft);
            const std::optional<QString> id = co_await std::move(call);
            if (id) ++saved;
        } catch (const std::exception&) {
        }
    }
    if (!self) co_return;
    saving_ = false;
    lastSaved_ = saved;
    QWidget* context = self->window();
    duzeriSheetSay(context, savedMessage(saved, int(cards.size())), 2000);
    Overlays::close(self);
}

QCoro::Task<void> DuzeriFlashcardsSheet::open(QWidget* context, QList<DuzeriFlashcard> cards) {
    auto* sheet = new DuzeriFlashcardsSheet(std::move(cards));
    auto shown = Overlays::showSheet(context, sheet);
    co_await std::move(shown);
}

QCoro::Task<void> duzeriRenameChat(QWidget* screen, DuzeriChat chat) {
    QPointer<QWidget> self(screen);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->addWidget(new KitText(QStringLiteral("Rename chat"), [](const QObject* c) { return AppTokens::titleSm(c); }, box));
    auto* field = new KitTextField(QStringLiteral("Title"), box);
    field->lineEdit()->setText(chat.title);
    field->lineEdit()->setAccessibleName(QStringLiteral("Title"));
    field->lineEdit()->setMaxLength(120);
    column->addWidget(field);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(duzeriDialogButton(QStringLiteral("Cancel"), false, false, [box] { Overlays::close(box); }, box));
    row->addWidget(duzeriDialogButton(QStringLiteral("Save"), true, false, [box, field] { Overlays::close(box, field->text().trimmed()); }, box));
    column->addLayout(row);
    QObject::connect(field->lineEdit(), &QLineEdit::returnPressed, box, [box, field] { Overlays::close(box, field->text().trimmed()); });
    field->lineEdit()->setFocus();
    auto dialog = Overlays::showDialog(screen, box);
    const QVariant result = co_await std::move(dialog);
    const QString title = result.toString();
    if (!self || title.isEmpty()) co_return;
    DuzeriStore* store = AppScope::find<DuzeriStore>(self);
    if (!store) co_return;
    auto call = store->patchChat(chat.id, std::nullopt, std::nullopt, title);
    const bool ok = co_await std::move(call);
    if (self && !ok) duzeriSheetSay(self, QStringLiteral("Could not rename the chat"), 3000);
}

QCoro::Task<void> duzeriDeleteChat(QWidget* screen, DuzeriChat chat) {
    QPointer<QWidget> self(screen);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->addWidget(new KitText(QStringLiteral("Delete this chat?"), [](const QObject* c) { return AppTokens::titleSm(c); }, box));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(duzeriDialogButton(QStringLiteral("Cancel"), false, false, [box] { Overlays::close(box, false); }, box));
    row->addWidget(duzeriDialogButton(QStringLiteral("Confirm"), true, true, [box] { Overlays::close(box, true); }, box));
    column->addLayout(row);
    auto dialog = Overlays::showDialog(screen, box);
    const QVariant yes = co_await std::move(dialog);
    if (!self || !yes.toBool()) co_return;
    DuzeriStore* store = AppScope::find<DuzeriStore>(self);
    if (!store) co_return;
    auto call = store->deleteChat(chat.id);
    const bool deleted = co_await std::move(call);
    if (!self) co_return;
    if (!deleted) co_return duzeriSheetSay(self, QStringLiteral("Could not delete the chat"), 3000);
    if (Navigator* nav = Navigator::of(self)) nav->pop();
}

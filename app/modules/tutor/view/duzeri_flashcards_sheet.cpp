/*
 * Builds the sheet that lists drafted flashcards and saves them to the student's deck, and runs
 * the dialogs that rename or delete a chat. The sheet lays its cards out once, in the constructor,
 * and sizes the list when it is shown or resized. A tap on the add button starts a coroutine that
 * saves the cards one after another, counts the successes, reports them and closes the sheet. The
 * two dialogs wait for an answer, then ask the store for the change and speak up if it fails. A
 * widget can go away during any of these waits, so guarded pointers are tested before it is used
 * again.
 */
#include "app/modules/tutor/view/duzeri_flashcards_sheet.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/services/flashcards/flashcards_service.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/border_line.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_menu.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/rounded_box.h"
#include "app/modules/tutor/view/duzeri_accent.h"
#include "app/helpers/wording.h"
#include <QHBoxLayout>

namespace {

// Starts the message as a task of its own and returns at once, so a caller can close its sheet or
// finish without waiting out the `ms` milliseconds.
void duzeriSheetSay(QWidget* context, const QString& message, int ms) {
    startTask(QStringLiteral("tutor sheet message"), BottomToast::showSnackBar(context, message, AppTokens::ink2(context), ms));
}

// `danger` counts only for a filled button: Save (true, false) gets the accent, Confirm (true,
// true) the danger colour, and Cancel (false, false) is outlined with ink text.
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
    setObjectName(QStringLiteral("DuzeriFlashcardsSheet"));
    // A sheet of the height its cards need, dragged down from anywhere on it to put it away.
    setProperty(kit_host::kSheetDragsDownProperty, true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s16);
    column->setSpacing(Space::s8);
    column->addLayout(buildTitleRow());

    PageScroll page = PageScroll::make(this, QMargins(0, 0, 0, 0), Space::s8);
    list_ = page.area;
    list_->setObjectName(QStringLiteral("duzeriFlashcardList"));
    // Must be set before the loop below: buildCard() and badge() make their widgets as children of
    // `listBody_`.
    listBody_ = page.body;
    for (int i = 0; i < cards_.size(); ++i) {
        // The line goes before each card but the first, so three cards get two lines and none
        // hangs at the top or bottom.
        if (i > 0) page.column->addWidget(new BorderLine(listBody_));
        page.column->addWidget(buildCard(i, cards_[i]));
    }
    // Takes up any spare height below the last card, so the cards keep to the top instead of
    // spreading apart.
    page.column->addStretch();
    column->addWidget(list_);

    CustomButton::Props p;
    p.text = QStringLiteral("Add all to my deck");
    p.icon = QStringLiteral("add");
    p.height = 44;
    p.backgroundColor = [](const QObject* c) { return duzeriAccent(c); };
    p.textColor = kit_color::fixed(QColor(Qt::white));
    // With no cards (the server made none) the button still answers: it confirms and closes,
    // so the sheet is never a dead end.
    p.onTap = [this] {
        // A second tap during a run would save the cards twice. addAll() raises `saving_` before
        // its first wait, so the flag already stands when another tap can arrive.
        if (!saving_) startTask(QStringLiteral("tutor saves flashcards"), addAll());
    };
    auto* add = new CustomButton(p, this);
    add->setAccessibleName(p.text);
    column->addWidget(add);
}

QHBoxLayout* DuzeriFlashcardsSheet::buildTitleRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("style"), 22, [](const QObject* c) { return duzeriAccent(c); }, this));
    auto* title = new KitText(QStringLiteral("Flashcards · %1").arg(cards_.size()),
                              [](const QObject* c) { return AppTokens::base(c, 700, 16); }, this);
    title->setObjectName(QStringLiteral("duzeriFlashcardsTitle"));
    row->addWidget(title, 1);
    auto* close = new IconButton(QStringLiteral("close"), [](const QObject* c) { return AppTokens::ink2(c); }, QStringLiteral("Close"), this);
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &IconButton::clicked, this, [this] { Overlays::close(this); });
    row->addWidget(close);
    return row;
}

// The match is exact and case-sensitive: "easy" and "hard" have their own colours, and any other
// text, an empty one included, falls through to the warning colour. What is returned is a function
// of the context, so the colour is worked out when it is asked for.
ColorRole DuzeriFlashcardsSheet::difficultyColour(const QString& difficulty) {
    if (difficulty == QLatin1String("easy")) return [](const QObject* c) { return AppTokens::success(c); };
    if (difficulty == QLatin1String("hard")) return [](const QObject* c) { return AppTokens::danger(c); };
    return [](const QObject* c) { return AppTokens::warning(c); };
}

// A small pill: the text in `colour` on the same colour at 15 %.
QWidget* DuzeriFlashcardsSheet::badge(const QString& text, ColorRole colour) {
    // `colour` is captured by value here and for the text below, because both functions are kept
    // by the widgets after this call has returned.
    auto* box = new RoundedBox([colour](const QObject* c) { return kit_color::at(colour(c), 0.15); }, {}, 6, listBody_);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s8, 2, Space::s8, 2);
    row->addWidget(new KitText(text, [colour](const QObject* c) { return AppTokens::base(c, 700, 11, colour(c)); }, box));
    // Maximum width stops the layout from stretching the pill past its text.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

QWidget* DuzeriFlashcardsSheet::buildCard(int index, const DuzeriFlashcard& card) {
    auto* box = new QWidget(listBody_);
    box->setObjectName(QStringLiteral("duzeriFlashcard"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, Space::s8, 0, Space::s8);
    column->setSpacing(Space::s6);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(Space::s6);
    // `index` counts from zero, the label from one: index 0 reads "Q1".
    QWidget* number = badge(QStringLiteral("Q%1").arg(index + 1), [](const QObject* c) { return duzeriAccent(c); });
    number->setObjectName(QStringLiteral("duzeriFlashcardNumber"));
    badges->addWidget(number);
    QWidget* difficulty = badge(card.difficulty, difficultyColour(card.difficulty));
    difficulty->setObjectName(QStringLiteral("duzeriFlashcardDifficulty"));
    badges->addWidget(difficulty);
    badges->addStretch();
    column->addLayout(badges);
    auto* question = new KitText(card.question, [](const QObject* c) { return AppTokens::base(c, 700, 14); }, box);
    column->addWidget(question);
    auto* answer = new KitText(card.answer, [](const QObject* c) { return AppTokens::body(c); }, box);
    column->addWidget(answer);
    return box;
}

// Depends on where the sheet stands: window() is the sheet itself until it has been placed in a
// window, so the cap means something only from then on. In a window 1000 high it is 600.
int DuzeriFlashcardsSheet::listCap() const {
    const QWidget* top = window();
    return int(top->height() * 0.6);
}

// The list takes the room its cards need, up to 60 % of the window; longer lists scroll.
void DuzeriFlashcardsSheet::fitList() {
    // With a cap of 600, cards that need 350 get 350 and cards that need 900 get 600 and scroll.
    const int needed = listBody_->sizeHint().height();
    list_->setFixedHeight(std::max(0, std::min(needed, listCap())));
}

void DuzeriFlashcardsSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // open() builds the sheet without a parent, so the constructor has no window to measure
    // against; this is the first fit against the real one.
    fitList();
}

void DuzeriFlashcardsSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitList();
}

// The order of the tests matters for an empty list: 0 of 0 meets the first one and reads as saved,
// while 0 of 3 reaches the second and reads as a failure. 2 of 3 gives the partial message.
QString DuzeriFlashcardsSheet::savedMessage(int saved, int total) {
    if (saved == total) return QStringLiteral("Saved to your flashcard deck");
    if (saved == 0) return QStringLiteral("Could not save the cards to your deck");
    return QStringLiteral("Saved %1 of %2 to your flashcard deck").arg(saved).arg(Wording::count(total, QStringLiteral("card")));
}

// Saves one card at a time, each waiting for the one before. A card that fails does not stop the
// rest; it is just left out of the count.
QCoro::Task<void> DuzeriFlashcardsSheet::addAll() {
    QPointer<DuzeriFlashcardsSheet> self(this);
    QPointer<FlashcardsService> service(AppScope::find<FlashcardsService>(this));
    QPointer<QWidget> place(parentWidget());
    saving_ = true;
    int saved = 0;
    // A copy held by the coroutine, since the sheet and its `cards_` may be destroyed during a
    // wait in the loop.
    const QList<DuzeriFlashcard> cards = cards_;
    for (const DuzeriFlashcard& card : cards) {
        // Tested again for each card, as the service may go away during a wait; the cards left
        // over then count as not saved.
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
            // A call that comes back without an id counts as a failure, the same as one that
            // throws.
            if (id) ++saved;
        } catch (const std::exception&) {
        }
    }
    // From here on the sheet's own fields are used, so a sheet that went away during the saving
    // ends the run without a message.
    if (!self) co_return;
    saving_ = false;
    lastSaved_ = saved;
    // The message is hung on the window because the sheet itself is closed right after.
    QWidget* context = self->window();
    duzeriSheetSay(context, savedMessage(saved, int(cards.size())), 2000);
    Overlays::close(self);
}

QCoro::Task<void> DuzeriFlashcardsSheet::open(QWidget* context, QList<DuzeriFlashcard> cards) {
    auto* sheet = new DuzeriFlashcardsSheet(std::move(cards));
    auto shown = Overlays::showSheet(context, sheet);
    co_await std::move(shown);
}

// `chat` is taken by value so that its id and title last through the waits, whatever becomes of
// the caller's copy.
QCoro::Task<void> duzeriRenameChat(QWidget* screen, DuzeriChat chat) {
    QPointer<QWidget> self(screen);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->addWidget(new KitText(QStringLiteral("Rename chat"), [](const QObject* c) { return AppTokens::titleSm(c); }, box));
    auto* field = new KitTextField(QStringLiteral("Title"), box);
    field->lineEdit()->setText(chat.title);
    field->lineEdit()->setAccessibleName(QStringLiteral("Title"));
    // Set after the text, so the limit also cuts a longer existing title: one of 130 characters
    // opens with its first 120.
    field->lineEdit()->setMaxLength(120);
    column->addWidget(field);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(duzeriDialogButton(QStringLiteral("Cancel"), false, false, [box] { Overlays::close(box); }, box));
    row->addWidget(duzeriDialogButton(QStringLiteral("Save"), true, false, [box, field] { Overlays::close(box, field->text().trimmed()); }, box));
    column->addLayout(row);
    // Enter does the same as Save, trimming included.
    QObject::connect(field->lineEdit(), &QLineEdit::returnPressed, box, [box, field] { Overlays::close(box, field->text().trimmed()); });
    // The dialog hands the keys to its content when it opens: they go on to the title, ready to
    // be typed over.
    box->setFocusProxy(field->lineEdit());
    auto dialog = Overlays::showDialog(screen, box);
    const QVariant result = co_await std::move(dialog);
    const QString title = result.toString();
    // A title that was blank is empty after trimming and ends here like a dialog closed without an
    // answer: the chat keeps its name.
    if (!self || title.isEmpty()) co_return;
    DuzeriStore* store = AppScope::find<DuzeriStore>(self);
    if (!store) co_return;
    auto call = store->patchChat(chat.id, std::nullopt, std::nullopt, title);
    const bool ok = co_await std::move(call);
    // Success is silent; only a refusal brings a message, and only if the screen is still there.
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
    // Only an explicit true from Confirm goes on. Cancel gives false, and an answer without a
    // value also reads as false, so nothing is deleted by default.
    if (!self || !yes.toBool()) co_return;
    DuzeriStore* store = AppScope::find<DuzeriStore>(self);
    if (!store) co_return;
    auto call = store->deleteChat(chat.id);
    const bool deleted = co_await std::move(call);
    // The screen may have gone while the store was working, and both the message and the step back
    // need it.
    if (!self) co_return;
    if (!deleted) co_return duzeriSheetSay(self, QStringLiteral("Could not delete the chat"), 3000);
    // Reached only once the chat is deleted; after a refusal the student stays on the screen. A
    // screen outside any navigator just stays where it is.
    if (Navigator* nav = Navigator::of(self)) nav->pop();
}

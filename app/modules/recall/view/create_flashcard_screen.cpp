/*
 * Builds a form for writing one flashcard by hand and sends the result to FlashcardsService as a
 * FlashcardDraft. The constructor lays out the fields and two rows of chips; each row keeps its
 * current choice in a member that save() later copies into the draft. save() checks the input on
 * the spot and hands over to the coroutine send(), which awaits the service, restores the Save
 * button and, on success, closes the page with true. The photo banner opens
 * ScreenshotExtractScreen instead, and a true result from there closes this page the same way.
 * saving_ spans the whole save, from the check in save() until send() resumes.
 */
#include "app/modules/recall/view/create_flashcard_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/recall/view/screenshot_extract_screen.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/modules/recall/view/recall_tap_card.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {

constexpr int kSavedFrontChars = 50;
constexpr qint64 kMessageMs = 4000;

// The icons take their colour through a callback that receives the object being painted. This one
// ignores it, so the banner's icons stay white in either theme, over the accent fill.
QColor createWhite(const QObject*) { return QColor(Qt::white); }

// The form's fields show a finer focus outline than the kit's default one.
constexpr double kFocusOutline = 1.4;

// Either kit field, with the form's finer focus outline.
template <class Field>
class CreateFocusField : public Field {
public:
    using Field::Field;

protected:
    // Starts from the base field's own decoration and changes the focused border's width alone, so
    // its colour and the other borders keep following the kit. Field is a template parameter,
    // which lets the one-line and the multi-line field share this override.
    InputDecoration decoration() const override {
        InputDecoration d = Field::decoration();
        d.focusedBorder.width = kFocusOutline;
        return d;
    }
};
using CreateLineField = CreateFocusField<KitTextField>;
using CreateNoteField = CreateFocusField<sheet_parts::NoteField>;

// The hint doubles as the accessible name, so rewording a hint also changes what a screen reader
// announces.
KitTextField* createField(const QString& hint, QWidget* parent, const QString& name) {
    auto* f = new CreateLineField(hint, parent);
    f->lineEdit()->setAccessibleName(hint);
    f->lineEdit()->setObjectName(name);
    return f;
}

}  // namespace

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The first text of each entry is the id: it ends up in the draft's type and in the chip's object
// name, while the label and emoji are only shown.
const QList<FlashcardCardType>& CreateFlashcardScreen::cardTypes() {
    static const QList<FlashcardCardType> types{
        {QStringLiteral("classic"), QStringLiteral("Classic"), QStringLiteral("🃏"), QStringLiteral("Question + answer flip")},
        {QStringLiteral("one_liner"), QStringLiteral("One-liner"), QStringLiteral("⚡"), QStringLiteral("Sentence with blank → answer")},
        {QStringLiteral("trap_buster"), QStringLiteral("Trap buster"), QStringLiteral("⚠️"), QStringLiteral("True/False misconception")},
        {QStringLiteral("versus"), QStringLiteral("Versus"), QStringLiteral("⚔️"), QStringLiteral("Compare two items")},
        {QStringLiteral("vignette"), QStringLiteral("Vignette"), QStringLiteral("🏥"), QStringLiteral("Clinical scenario")},
        {QStringLiteral("clinical_pearl"), QStringLiteral("Clinical pearl"), QStringLiteral("🌟"), QStringLiteral("Surgical pearl")},
        {QStringLiteral("table_recall"), QStringLiteral("Table recall"), QStringLiteral("📊"), QStringLiteral("Hidden cells to fill")},
        {QStringLiteral("image_label"), QStringLiteral("Image label"), QStringLiteral("🖼️"), QStringLiteral("Anatomy diagram")},
    };
    return types;
}

// A front of exactly 50 characters is shown whole; one of 51 becomes its first 50 followed by "…".
QString CreateFlashcardScreen::savedMessage(const QString& front) {
    const QString shown = front.size() > kSavedFrontChars ? front.left(kSavedFrontChars) + QStringLiteral("…") : front;
    // The card always lands in the student's own list, whatever deck label it carries.
    return QStringLiteral("Saved → My cards · ") + shown;
}

// Blank pieces are dropped and the rest trimmed: "hpb, , shock," gives "hpb" and "shock". Empty
// text gives an empty list; repeated tags are kept, in the order typed.
QStringList CreateFlashcardScreen::splitTags(const QString& text) {
    QStringList tags;
    for (const QString& piece : text.split(QLatin1Char(',')))
        if (const QString t = piece.trimmed(); !t.isEmpty()) tags << t;
    return tags;
}

CreateFlashcardScreen::CreateFlashcardScreen(FlashcardsService* service, QWidget* parent)
    : RecallPage(QStringLiteral("Create flashcard"), parent), service_(service) {
    setObjectName(QStringLiteral("CreateFlashcardScreen"));
    save_ = addAction(QString(), QStringLiteral("Save"), [this] { save(); }, QStringLiteral("createSave"));
    save_->setKind(sheet_parts::CtaButton::Kind::link);
    save_->setLabel(QStringLiteral("Save"));
    // A fixed width keeps the header still while the label changes between "Save" and "Saving…".
    save_->setFixedWidth(96);

    PageScroll page = PageScroll::make(this, QMargins(0, 0, 0, 24), 10);
    body()->addWidget(page.area, 1);
    QVBoxLayout* col = page.column;
    const auto label = [this, col](const QString& t) { col->addWidget(recall_parts::overline(t.toUpper(), this)); };
    col->addWidget(banner());
    col->addWidget(smallTitle(QStringLiteral("Card type"), this));
    col->addWidget(typeChips());
    label(QStringLiteral("Front"));
    front_ = new CreateNoteField(QStringLiteral("Question, prompt, or scenario"), 2, 4, this);
    front_->editor()->setObjectName(QStringLiteral("createFront"));
    front_->editor()->setAccessibleName(QStringLiteral("Front"));
    // Tab moves on to the next field instead of typing a tab character, so the form can be filled
    // in from the keyboard.
    front_->editor()->setTabChangesFocus(true);
    col->addWidget(front_);
    label(QStringLiteral("Back"));
    back_ = new CreateNoteField(QStringLiteral("Answer + 1-2 line explanation"), 3, 6, this);
    back_->editor()->setObjectName(QStringLiteral("createBack"));
    back_->editor()->setAccessibleName(QStringLiteral("Back"));
    back_->editor()->setTabChangesFocus(true);
    col->addWidget(back_);

    auto* pair = new QHBoxLayout;
    pair->setSpacing(10);
    // Each tuple carries the address of the member it fills, so one loop builds both columns.
    // deck_ and topic_ are set only once it has run, which is why their starting texts are written
    // after it.
    for (auto [title, hint, name, target] : {std::tuple{QStringLiteral("Deck"), QStringLiteral("My cards"), QStringLiteral("createDeck"), &deck_},
                                             std::tuple{QStringLiteral("Topic"), QStringLiteral("Shock"), QStringLiteral("createTopic"), &topic_}}) {
        auto* side = new QVBoxLayout;
        side->setSpacing(6);
        side->addWidget(recall_parts::overline(title.toUpper(), this));
        *target = createField(hint, this, name);
        side->addWidget(*target);
        pair->addLayout(side, 1);
    }
    // Real text, not a hint: left untouched, these values are saved with the card. save() falls
    // back to the same two words when a field has been emptied, so the pairs must be changed
    // together.
    deck_->lineEdit()->setText(QStringLiteral("My cards"));
    topic_->lineEdit()->setText(QStringLiteral("Custom"));
    col->addLayout(pair);
    label(QStringLiteral("Tags (comma-separated)"));
    tags_ = createField(QStringLiteral("mnemonic, classification, hpb"), this, QStringLiteral("createTags"));
    col->addWidget(tags_);
    label(QStringLiteral("Difficulty"));
    col->addWidget(difficultyChips());
    col->addWidget(recall_parts::caption(QStringLiteral("💡 The card you create syncs both ways with Vozaza — studying it here updates the same SM-2 "
                                                        "progress a Vozaza Daily session would."),
                                         this));
    col->addStretch(1);
}

// The whole box is one tap target. Its texts use fixed white instead of the theme's ink because
// the fill is the accent colour, running into a darker shade of it (brightness divided by 1.35).
QWidget* CreateFlashcardScreen::banner() {
    auto* box = new RecallTapCard([this] { openPhoto(); }, this);
    box->setObjectName(QStringLiteral("createPhotoBanner"));
    box->setFill([](const QObject* c) { return AppTokens::accent(c); });
    box->setGradientEnd([](const QObject* c) { return AppTokens::accent(c).darker(135); });
    box->setOutline([](const QObject* c) { return AppTokens::accent(c); });
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new KitIconView(QStringLiteral("photo_camera"), 26, &createWhite, box));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(new KitText(
        QStringLiteral("Create from screenshot"), [](const QObject* c) { return recall_parts::tone(AppTokens::body(c), QColor(Qt::white), 800); },
        box));
    lines->addWidget(new KitText(
        QStringLiteral("Snap notes → AI drafts 1–5 cards"),
        [](const QObject* c) { return recall_parts::tone(AppTokens::caption(c), QColor(255, 255, 255, 220)); }, box));
    row->addLayout(lines, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 22, &createWhite, box));
    box->column()->addLayout(row);
    return box;
}

QWidget* CreateFlashcardScreen::typeChips() {
    auto* holder = new QWidget(this);
    auto* flow = new ChipFlowLayout(holder, 8);
    for (const FlashcardCardType& t : cardTypes()) {
        // The click handler captures its own copy of the id, since it runs long after this loop
        // has ended.
        const QString id = t.id;
        auto* chip = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, t.emoji + QLatin1Char(' ') + t.label, QString(),
                                                [this, id] { chooseType(id); }, 36, holder);
        chip->setObjectName(QStringLiteral("createType_") + id);
        flow->addWidget(chip);
        typeChips_.append({id, chip});
    }
    // Must follow the loop: chooseType() restyles only the chips already listed in typeChips_, so
    // an earlier call would leave the starting type unmarked.
    chooseType(type_);
    return holder;
}

QWidget* CreateFlashcardScreen::difficultyChips() {
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (const QString& id : {QStringLiteral("easy"), QStringLiteral("medium"), QStringLiteral("hard")}) {
        // The caption is the id with its first letter raised, "easy" to "Easy", so the id alone
        // defines a chip.
        auto* chip = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, id.left(1).toUpper() + id.mid(1), QString(),
                                                [this, id] { chooseDifficulty(id); }, 36, holder);
        chip->setObjectName(QStringLiteral("createDifficulty_") + id);
        row->addWidget(chip);
        difficultyChips_.append({id, chip});
    }
    row->addStretch(1);
    // Marks the starting difficulty, once its chip is in the list.
    chooseDifficulty(difficulty_);
    return holder;
}

// Every chip is set again on each call, which clears the previous choice without having to
// remember it. The id may be type_ itself, as in the first call from typeChips(); assigning it to
// itself changes nothing.
void CreateFlashcardScreen::chooseType(const QString& id) {
    type_ = id;
    for (const auto& [chipId, chip] : typeChips_)
        chip->setKind(chipId == id ? sheet_parts::CtaButton::Kind::accent : sheet_parts::CtaButton::Kind::ghost);
}

// Works as chooseType() does, on the difficulty row; save() reads the choice from difficulty_.
void CreateFlashcardScreen::chooseDifficulty(const QString& id) {
    difficulty_ = id;
    for (const auto& [chipId, chip] : difficultyChips_)
        chip->setKind(chipId == id ? sheet_parts::CtaButton::Kind::accent : sheet_parts::CtaButton::Kind::ghost);
}

// Keeps the latest text in message_ and shows it as a task of its own, so callers go on without
// waiting for the toast to end.
void CreateFlashcardScreen::say(const QString& text) {
    message_ = text;
    startTask(QStringLiteral("flashcard create message"), BottomToast::showSnackBar(this, text, AppTokens::accent(this), kMessageMs));
}

// The flag travels back as the popped page's result, which tells the opener whether a card was
// saved. Without a navigator, or when pop() returns false, back() is used and carries no result.
void CreateFlashcardScreen::closeWith(bool saved) {
    if (Navigator* nav = Navigator::of(this); nav && nav->pop(saved)) return;
    back();
}

void CreateFlashcardScreen::openPhoto() { startTask(QStringLiteral("flashcard create photo"), photo()); }

QCoro::Task<void> CreateFlashcardScreen::photo() {
    // The page can be destroyed while the pushed one is open, so after the wait it is reached only
    // through this guarded pointer. A result that is missing or false leaves the form open as it
    // was.
    QPointer<CreateFlashcardScreen> self(this);
    auto push = kit_host::pushPage(this, new ScreenshotExtractScreen(service_), QStringLiteral("flashcardPhoto"));
    const QVariant result = co_await std::move(push);
    // Cards saved from the photo are saved cards too: the library must reload.
    if (self && result.toBool()) self->closeWith(true);
}

// Front and back are trimmed before the check, so a front of spaces alone counts as empty. The
// check comes before saving_ is set: a refused form leaves the button active and the next press
// works at once.
void CreateFlashcardScreen::save() {
    if (saving_) return;
    FlashcardDraft draft;
    draft.front = front_->text().trimmed();
    draft.back = back_->text().trimmed();
    if (draft.front.isEmpty() || draft.back.isEmpty()) {
        say(QStringLiteral("Front and back are required."));
        return;
    }
    // Set before the task starts, so a second press during the request returns at the top instead
    // of creating the card twice. send() clears it.
    saving_ = true;
    save_->setLabel(QStringLiteral("Saving…"));
    save_->setActive(false);
    draft.tags = splitTags(tags_->text());
    draft.deckName = deck_->text().trimmed().isEmpty() ? QStringLiteral("My cards") : deck_->text().trimmed();
    draft.topic = topic_->text().trimmed().isEmpty() ? QStringLiteral("Custom") : topic_->text().trimmed();
    draft.type = type_;
    draft.difficulty = difficulty_;
    startTask(QStringLiteral("flashcard create"), send(draft));
}

// Takes the draft by value because save() returns, and its local draft is gone, while this
// coroutine still waits.
QCoro::Task<void> CreateFlashcardScreen::send(FlashcardDraft draft) {
    QPointer<CreateFlashcardScreen> self(this);
    std::optional<QString> id;
    // With the service already gone the id stays empty and the code below reports a failed save.
    // The service is checked again after the wait, as it may be destroyed in the meantime.
    if (QPointer<FlashcardsService> service = service_) {
        auto create = service->createCard(draft);
        id = co_await std::move(create);
        // Done before the check on the page: the card exists by now, so the cached lists are
        // dropped even if the student has left the form.
        if (service && id) service->invalidateCache(QStringLiteral("/flashcards/"));
    }
    if (!self) co_return;
    // The button is restored before the outcome is examined, so a failed save leaves the form open
    // with its texts in place, ready for another try.
    self->saving_ = false;
    self->save_->setLabel(QStringLiteral("Save"));
    self->save_->setActive(true);
    if (!id) {
        self->say(QStringLiteral("Save failed — try again."));
        co_return;
    }
    // The message is started while the page is still open; closing comes last because it may take
    // this page away.
    self->say(savedMessage(draft.front));
    Haptics::medium();
    self->closeWith(true);
}

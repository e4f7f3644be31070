/*
 * Shows a bottom sheet that starts a tutor chat from whatever screen the student is on. The
 * current screen context is copied once when the sheet opens, and it picks the location line, the
 * restricted notice and the suggested prompts, then travels with the request. A tapped prompt, the
 * Enter key and the Ask button all lead to start(), which admits one request at a time. Dictation
 * only fills the field, so spoken words still have to be sent. When the store returns a chat, the
 * sheet closes and the chat's route opens from the window beneath it.
 */
#include "app/modules/tutor/view/duzeri_ask_sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/modules/tutor/view/duzeri_accent.h"
#include "app/modules/tutor/view/duzeri_dictation.h"
#include <QKeyEvent>
#include <QPlainTextEdit>
#include "app/widgets/status_strip.h"

namespace {
// A button label on one line: the button is sized to its whole text.
KitText* duzeriAskOneLine(KitText* text) {
    text->setSingleLine();
    return text;
}
}  // namespace

// The prompts become chips in the order listed. The table is built once, on the first call.
QStringList DuzeriAskSheet::defaultSuggestionsFor(const QString& kind) {
    static const QHash<QString, QStringList> table{
        {QStringLiteral("mcq_practice"), {QStringLiteral("Help me understand this question"), QStringLiteral("What topic is this testing?"),
                                          QStringLiteral("Give me a hint without revealing the answer")}},
        {QStringLiteral("mcq_explanation"), {QStringLiteral("Simplify this explanation"), QStringLiteral("What's the key takeaway?"),
                                             QStringLiteral("Why do most students fall for the trap?"), QStringLiteral("Make a Vozaza card from this")}},
        {QStringLiteral("notes_reader"), {QStringLiteral("Summarise this page"), QStringLiteral("Quiz me on what I just read"),
                                          QStringLiteral("How many MCQs test content on this page?"), QStringLiteral("Generate flashcards from this page")}},
        {QStringLiteral("video_player"), {QStringLiteral("Summarise the last 2 minutes"), QStringLiteral("Are there MCQs on what is being explained?"),
                                          QStringLiteral("Create a flashcard from this moment")}},
        {QStringLiteral("mock_exam_active"), {QStringLiteral("How much time do I have left?"), QStringLiteral("Can I go back to the previous section?"),
                                              QStringLiteral("I think this question has an error")}},
        {QStringLiteral("mock_analysis"), {QStringLiteral("What should I focus on after this mock?"), QStringLiteral("How do I improve by 20 marks?"),
                                           QStringLiteral("Give me a 7-day plan based on this result"), QStringLiteral("Which questions should I review first?")}},
        {QStringLiteral("error_book"), {QStringLiteral("What's the pattern in my errors?"), QStringLiteral("Which errors should I prioritise?"),
                                        QStringLiteral("Create a study plan from my errors"), QStringLiteral("Which errors are getting stale?")}},
        {QStringLiteral("bookmarks"), {QStringLiteral("Which bookmarks should I review first?"), QStringLiteral("Build a Smart Revision session")}},
        {QStringLiteral("flashcards"), {QStringLiteral("What should I study first today?"), QStringLiteral("Which Smart Deck will help me the most?")}},
        {QStringLiteral("vozaza"), {QStringLiteral("What should I focus on in today's Vozaza?"), QStringLiteral("Why is my retention where it is?")}},
        {QStringLiteral("progress_dashboard"), {QStringLiteral("Am I on track for my exam?"), QStringLiteral("What should I focus on this week?"),
                                                QStringLiteral("Predict my exam score")}},
        {QStringLiteral("home"), {QStringLiteral("What should I study today?"), QStringLiteral("Quick summary of my progress"),
                                  QStringLiteral("What's my weakest area right now?")}},
    };
    // Kinds without a row, such as "textbook_reader" or "generic", get these three general
    // prompts, so the list is never empty.
    return table.value(kind, {QStringLiteral("Ask Duzeri anything…"), QStringLiteral("What should I study?"), QStringLiteral("Quiz me on a topic")});
}

// The keys are the same screen kinds the prompts use, and a new kind needs an entry in both tables
// to be named and prompted properly. A kind not listed here reads "Duzeri".
QString DuzeriAskSheet::screenLabel(const QString& kind) {
    static const QHash<QString, QString> labels{
        {QStringLiteral("mcq_practice"), QStringLiteral("MCQ practice")},   {QStringLiteral("mcq_explanation"), QStringLiteral("MCQ explanation")},
        {QStringLiteral("notes_reader"), QStringLiteral("Notes")},          {QStringLiteral("video_player"), QStringLiteral("Video")},
        {QStringLiteral("mock_exam_active"), QStringLiteral("Mock exam (restricted)")}, {QStringLiteral("mock_analysis"), QStringLiteral("Mock analysis")},
        {QStringLiteral("error_book"), QStringLiteral("Error book")},       {QStringLiteral("bookmarks"), QStringLiteral("Bookmarks")},
        {QStringLiteral("flashcards"), QStringLiteral("Flashcards")},       {QStringLiteral("vozaza"), QStringLiteral("Vozaza")},
        {QStringLiteral("progress_dashboard"), QStringLiteral("Progress dashboard")}, {QStringLiteral("home"), QStringLiteral("Home")},
        {QStringLiteral("textbook_reader"), QStringLiteral("Textbook")},
    };
    return labels.value(kind, QStringLiteral("Duzeri"));
}

// Completes when the task from showSheet does, so a caller that awaits it waits for the sheet.
QCoro::Task<void> DuzeriAskSheet::show(QWidget* context) {
    // Stands in when there is no context board or the board has no current screen: "generic" has
    // no row in either table, so the sheet shows the general prompts and the label "Duzeri".
    DuzeriScreenContext screen{QStringLiteral("generic"), Json::object(), false, QString()};
    if (auto* board = AppScope::find<DuzeriContextBoard>(context))
        if (auto current = board->current()) screen = *current;
    // The sheet receives its own copy of the context, so a later change on the board does not
    // alter an open sheet.
    auto shown = Overlays::showSheet(context, new DuzeriAskSheet(screen));
    co_await std::move(shown);
}

// The parts are added from top to bottom, so the order of these calls is the order on screen. The
// body reads context_, since the parameter has been moved from.
DuzeriAskSheet::DuzeriAskSheet(DuzeriScreenContext context, QWidget* parent) : QWidget(parent), context_(std::move(context)) {
    setObjectName(QStringLiteral("DuzeriAskSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    column->setSpacing(Space::s12);
    column->addWidget(new sheet_parts::GrabHandle(36, this), 0, Qt::AlignHCenter);
    addHeader(column);
    // The notice is the only thing the restricted flag changes in this sheet; the prompts and the
    // field stay as they are.
    if (context_.restricted) addRestrictedNotice(column);
    column->addWidget(new KitText(QStringLiteral("SUGGESTED"), [](const QObject* c) { return AppTokens::overline(c); }, this));
    addSuggestions(column);
    addInput(column);
    // Only the tap handler is set here, and askLook adds everything visible. The handler reads the
    // field at the time of the tap, not now.
    CustomButton::Props p;
    p.onTap = [this] { start(field_->text()); };
    ask_ = new CustomButton(askLook(false, p), this);
    ask_->setObjectName(QStringLiteral("duzeriAskSend"));
    ask_->setAccessibleName(QStringLiteral("Ask Duzeri"));
    column->addWidget(ask_);
}

void DuzeriAskSheet::addHeader(QVBoxLayout* column) {
    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s12);
    // The tutor's mark: the sparkle on the accent's gradient.
    auto* mark = new RoundedBox(&duzeriAccent, {}, 10, this);
    mark->setFillEnd([](const QObject* c) { return kit_color::at(duzeriAccent(c), 0.70); });
    mark->setObjectName(QStringLiteral("duzeriAskMark"));
    mark->setFixedSize(40, 40);
    auto* sparkle = new KitIconView(QStringLiteral("auto_awesome"), 22, nullptr, mark);
    sparkle->setFixedColor(Qt::white);
    auto* markLayout = new QVBoxLayout(mark);
    markLayout->setContentsMargins(0, 0, 0, 0);
    markLayout->addWidget(sparkle, 0, Qt::AlignCenter);
    header->addWidget(mark);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new KitText(QStringLiteral("Ask Duzeri"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
    auto* whereRow = new QHBoxLayout;
    whereRow->setSpacing(Space::s4);
    whereRow->addWidget(new KitIconView(QStringLiteral("place"), 14, &AppTokens::muted, this));
    // A summary supplied by the screen wins over the fixed label: "notes_reader" with no summary
    // shows "Notes", and with one it shows that summary.
    auto* where = new KitText(context_.summary.isEmpty() ? screenLabel(context_.screen) : context_.summary,
                              [](const QObject* c) { return AppTokens::caption(c); }, this);
    where->setSingleLine();
    where->setProperty("textMayBeCut", true);
    where->setObjectName(QStringLiteral("duzeriAskWhere"));
    whereRow->addWidget(where, 1);
    titles->addLayout(whereRow);
    header->addLayout(titles, 1);
    auto* close = new IconButton(QStringLiteral("close"), [](const QObject* c) { return AppTokens::ink(c); }, QStringLiteral("Close"), this);
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &IconButton::clicked, this, [this] { Overlays::close(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
}

void DuzeriAskSheet::addRestrictedNotice(QVBoxLayout* column) {
    auto* box = new RoundedBox(&AppTokens::warningSoft, [](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.4); }, 12, this);
    box->setObjectName(QStringLiteral("duzeriAskRestrictedBox"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("lock_clock"), 18, &AppTokens::warning, box), 0, Qt::AlignTop);
    auto* warning = new KitText(QStringLiteral("Mock exam in progress — Duzeri can't help with content right now. Time, navigation, error reports OK."),
                                [](const QObject* c) { return AppTokens::base(c, 500, 13, AppTokens::ink(c)); }, box);
    warning->setObjectName(QStringLiteral("duzeriAskRestricted"));
    row->addWidget(warning, 1);
    column->addWidget(box);
}

// The prompts depend on the screen kind alone. A chip sends its prompt straight to start() without
// passing through the field, so a text typed there is neither sent nor changed.
void DuzeriAskSheet::addSuggestions(QVBoxLayout* column) {
    auto* holder = new QWidget(this);
    auto* flow = new ChipFlowLayout(holder, Space::s8);
    for (const QString& prompt : defaultSuggestionsFor(context_.screen)) {
        CustomButton::Props p;
        p.text = prompt;
        p.height = 34;
        // Half of the height of 34, which makes the ends fully round; change the two together.
        p.radius = 17;
        p.fontSize = 13;
        p.outlined = true;
        p.textColor = &duzeriAccent;
        p.backgroundColor = [](const QObject* c) { return kit_color::at(duzeriAccent(c), 0.06); };
        p.borderColor = [](const QObject* c) { return kit_color::at(duzeriAccent(c), 0.30); };
        // The prompt is captured by value because the list it comes from is gone once the loop
        // ends, long before a tap.
        p.onTap = [this, prompt] { start(prompt); };
        auto* chip = new CustomButton(p, holder);
        chip->setAccessibleName(prompt);
        chip->setProperty("textMayBeCut", true);
        chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        chips_.append(chip);
        flow->addWidget(chip);
    }
    column->addWidget(holder);
}

// Builds the field, the mic button and the dictation object, and wires them together. field_ and
// mic_ are created before the dictation signals are connected, as the handlers use both.
void DuzeriAskSheet::addInput(QVBoxLayout* column) {
    auto* input = new QHBoxLayout;
    input->setSpacing(Space::s8);
    field_ = new sheet_parts::NoteField(QStringLiteral("Ask anything…"), 1, 4, this);
    field_->editor()->setAccessibleName(QStringLiteral("Your question"));
    // Opened by a key, the sheet puts the keys in its field: it is there to be typed into.
    KeyboardFocus::markMainControl(field_->editor());
    // Enter sends, as the keyboard's send key would; Shift+Enter starts a new line.
    field_->editor()->installEventFilter(this);
    input->addWidget(field_, 1);
    mic_ = new IconButton(QStringLiteral("mic"), [](const QObject* c) { return AppTokens::ink2(c); }, QStringLiteral("Speak"), this);
    mic_->setObjectName(QStringLiteral("duzeriAskMic"));
    dictation_ = new DuzeriDictation(this);
    // One button both starts and stops listening; its look follows listeningChanged and not the
    // tap, so it is right also when listening ends by itself or never begins.
    connect(mic_, &IconButton::clicked, this, [this] { startTask(QStringLiteral("tutor ask dictation"), dictation_->toggle()); });
    connect(dictation_, &DuzeriDictation::listeningChanged, this, &DuzeriAskSheet::showListening);
    connect(dictation_, &DuzeriDictation::heard, this, [this](const QString& words) {
        // Each result replaces the whole text of the field, including anything typed before. The
        // cursor then goes to the end so that typing continues after the spoken words.
        field_->setText(words);
        field_->editor()->moveCursor(QTextCursor::End);
    });
    connect(dictation_, &DuzeriDictation::unavailable, this,
            [this] { say(QStringLiteral("Mic permission denied. Enable in Settings to speak to Duzeri."), 4000); });
    connect(dictation_, &DuzeriDictation::failed, this, [this](const QString& message) { say(QStringLiteral("Mic: ") + message, 4000); });
    input->addWidget(mic_, 0, Qt::AlignBottom);
    column->addLayout(input);
}

// Runs for both states, so whatever one branch sets the other must put back: the hint, the
// outline, and the mic's icon, colour and label.
void DuzeriAskSheet::showListening(bool listening) {
    field_->setHintText(listening ? QStringLiteral("Listening… speak now") : QStringLiteral("Ask anything…"));
    field_->setOutline(listening ? ColorRole([](const QObject* c) { return kit_color::at(duzeriAccent(c), 0.45); }) : ColorRole());
    if (listening) mic_->setIcon(QStringLiteral("stop"), &AppTokens::danger, QStringLiteral("Stop"));
    else mic_->setIcon(QStringLiteral("mic"), [](const QObject* c) { return AppTokens::ink2(c); }, QStringLiteral("Speak"));
}

bool DuzeriAskSheet::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the key before the editor does. Returning true keeps the line break out of
    // the text, even when start() ignores the call because the field is blank or a chat is already
    // starting. Both the main Return key and the keypad's Enter count.
    if (field_ && watched == field_->editor() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            start(field_->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes the button's present props and returns them with a new look, leaving onTap untouched. That
// is why setBusy can pass ask_->props() through here again and again without losing the tap
// handler.
CustomButton::Props DuzeriAskSheet::askLook(bool busy, CustomButton::Props p) {
    p.height = 48;
    p.radius = 14;
    // The label is drawn by a child widget, so the button's own text, icon and loading state are
    // cleared; otherwise they could compete with the child. The pointer to the previous child is
    // dropped as well, since props read back from the button may carry it.
    p.text = QString();
    p.icon = QString();
    p.child = nullptr;
    p.isLoading = false;
    // A new widget without a parent is made on each call and handed over in p.child, so each
    // result belongs to one button and should not be discarded.
    auto* inside = new QWidget;
    auto* row = new QHBoxLayout(inside);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    if (busy) {
        // While a chat starts: a small white ring and "Starting…" on a plain muted fill.
        row->addWidget(new KitSpinner(16, 2, [](const QObject*) { return QColor(Qt::white); }, inside));
        row->addWidget(duzeriAskOneLine(new KitText(QStringLiteral("Starting…"), [](const QObject* c) { return AppTokens::base(c, 700, 15, QColor(Qt::white)); }, inside)));
        p.backgroundColor = &AppTokens::muted;
        // The props come back from the idle look with its gradient still set; without this the
        // muted fill would run into the accent colour.
        p.backgroundGradientEnd = {};
    } else {
        auto* sparkle = new KitIconView(QStringLiteral("auto_awesome"), 18, nullptr, inside);
        sparkle->setFixedColor(Qt::white);
        row->addWidget(sparkle);
        row->addWidget(duzeriAskOneLine(new KitText(QStringLiteral("Ask Duzeri"), [](const QObject* c) { return AppTokens::base(c, 700, 15, QColor(Qt::white)); }, inside)));
        p.backgroundColor = &duzeriAccent;
        p.backgroundGradientEnd = [](const QObject* c) { return kit_color::at(duzeriAccent(c), 0.70); };
    }
    p.child = inside;
    return p;
}

void DuzeriAskSheet::say(const QString& message, int ms) {
    startTask(QStringLiteral("tutor ask message"), BottomToast::showSnackBar(this, message, AppTokens::ink2(this), ms));
}

// busy_ is the real lock: the chips and the Enter key stay live while a chat starts, and start()
// turns them away by this flag. Disabling the Ask button and the mic shows the state and keeps
// dictation from being toggled meanwhile.
void DuzeriAskSheet::setBusy(bool busy) {
    busy_ = busy;
    ask_->setProps(askLook(busy, ask_->props()));
    // The button's text prop is empty, so its accessible name has to be changed by hand along with
    // the visible label.
    ask_->setAccessibleName(busy ? QStringLiteral("Starting…") : QStringLiteral("Ask Duzeri"));
    ask_->setEnabled(!busy);
    mic_->setEnabled(!busy);
}

// The single way into a new chat for the chips, the Enter key and the Ask button. Outer spaces are
// cut, so "  quiz me " is sent as "quiz me", and a text of spaces alone does nothing.
void DuzeriAskSheet::start(const QString& raw) {
    const QString text = raw.trimmed();
    if (busy_ || text.isEmpty()) return;
    DuzeriStore* store = AppScope::find<DuzeriStore>(this);
    // Leaves before setBusy, so a sheet without a store does not stay stuck in its starting look.
    if (!store) return;
    setBusy(true);
    // The student can close the sheet while the request runs, so the task holds guarded pointers
    // and a copy of the request, never this.
    QPointer<DuzeriAskSheet> self(this);
    QPointer<DuzeriStore> guard(store);
    DuzeriNewChat request;
    request.firstMessage = text;
    // This is the context from the time the sheet opened, so the chat is about the screen the
    // student asked from.
    request.screenContext = context_.toJson();
    startTask(QStringLiteral("tutor ask starts a chat"), [self, guard, request]() -> QCoro::Task<void> {
        if (!guard) co_return;
        auto start = guard->startChat(request);
        const std::optional<DuzeriChat> chat = co_await std::move(start);
        // If the sheet was closed during the wait, the chat is not opened, even when the store did
        // return one.
        if (!self) co_return;
        self->setBusy(false);
        // Without a chat the sheet stays open and usable again, with the typed text still in the
        // field for another try.
        if (!chat) co_return;
        // The window is taken from the parent before the sheet closes, because afterwards the
        // sheet can no longer be relied on as a place to open a route from. Without a parent the
        // sheet just closes.
        QWidget* place = self->parentWidget() ? self->parentWidget()->window() : nullptr;
        Overlays::close(self);
        // The record goes along with the id, so the chat screen is given the chat the store has
        // just returned as well as its key.
        if (place)
            kit_host::openRoute(place, tutor::kChatRoute,
                                QVariantMap{{QStringLiteral("chat_id"), chat->id}, {QStringLiteral("initial_chat"), QVariant::fromValue(*chat)}});
    });
}

/*
 * Shows past errors one card at a time and then hands over to the continue action. The first show
 * draws a spinner and starts the load, which fills the list of entries. After that the page is a
 * plain function of four members: the loading flag, the entries, the current index and the set of
 * reviewed indices. Handlers change one of these and then rebuild everything, so no widget is
 * updated in place. Each way out ends in the same guarded exit, which closes the page before it
 * runs the continue action.
 */
#include "app/modules/error_book/view/warmup_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScrollArea>

#include "app/widgets/page_scroll.h"
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

// Sets up only the two columns that rebuild() empties and refills: the header, fixed at the top,
// and the body, which scrolls beneath it. Loading waits for the first show.
WarmupScreen::WarmupScreen(ErrorBookService* service, std::optional<QString> categoryId, QString title, std::function<void()> onContinue,
                           QWidget* parent)
    : QWidget(parent), service_(service), categoryId_(std::move(categoryId)), title_(std::move(title)), onContinue_(std::move(onContinue)) {
    setObjectName(QStringLiteral("warmupScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    header_ = new QVBoxLayout;
    root->addLayout(header_);
    PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s16), Space::s8);
    body_ = page.column;
    root->addWidget(page.area, 1);
}

void WarmupScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time a hidden widget is shown again; without this flag a second
    // one would start another load.
    if (started_) return;
    started_ = true;
    // The app scope is searched from this widget only when no live service was handed in.
    if (!service_) service_ = AppScope::find<ErrorBookService>(this);
    // Drawn before the load starts, while loading_ is still true, so the spinner is there during
    // the wait.
    rebuild();
    startTask(QStringLiteral("warm-up loads"), load());
}

// Without a service or a token there is nothing to ask for, so the screen leaves at once and the
// continue action still runs. Otherwise it waits for the entries, and an empty result is drawn
// first and left on the next turn of the event loop.
QCoro::Task<void> WarmupScreen::load() {
    // The screen can be destroyed while the fetch is pending. This guard lives in the coroutine,
    // not in the widget, so it can still be tested afterwards, and that test has to come before
    // any member is touched.
    QPointer<WarmupScreen> self(this);
    if (!service_ || service_->token().isEmpty()) {
        loading_ = false;
        leave();
        co_return;
    }
    auto fetch = service_->preMockWarmup(categoryId_, 5);
    const QList<ErrorBookEntry> entries = co_await std::move(fetch);
    if (!self) co_return;
    loading_ = false;
    entries_ = entries;
    // Needs loading_ and entries_ already set, since both choose the page that is drawn. The timer
    // below has the screen as its context, so it does not fire once the screen is gone.
    rebuild();
    // Nothing to warm up: the mock starts after the frame that says so.
    if (entries_.isEmpty()) QTimer::singleShot(0, this, [this] { leave(); });
}

// Draws one of three pages: spinner, empty note, or the current card with its counters and
// buttons. The header comes before that choice, so closing and skipping work during the load too.
void WarmupScreen::rebuild() {
    // The button whose click led here may be among the dropped widgets. Deferred deletion lets its
    // handler finish first, and hiding keeps the old widgets from showing beside the new ones.
    clearLayout(header_, DroppedWidgets::hideThenDeleteLater);
    clearLayout(body_, DroppedWidgets::hideThenDeleteLater);
    auto* skip = error_book_parts::pill(QStringLiteral("Skip"), false, [this] { startMock(); }, this, QStringLiteral("skipWarmup"));
    header_->addWidget(error_book_parts::headerBar(QStringLiteral("5-min Warmup"), title_, [this] { leave(); }, {skip}, this,
                                                   error_book_parts::HeaderLeading::close));
    if (loading_) {
        auto* spinner = new KitSpinner(36, 3, &AppTokens::accent, this);
        spinner->setObjectName(QStringLiteral("loadingSpinner"));
        body_->addWidget(spinner, 1, Qt::AlignCenter);
        return;
    }
    if (entries_.isEmpty()) {
        body_->addWidget(new KitIconView(QStringLiteral("bolt"), 56, &AppTokens::accent, this), 0, Qt::AlignHCenter);
        auto* title = namedText(QStringLiteral("Nothing to warm up — you're fresh!"), error_book_parts::bold(&AppTokens::titleMd), this,
                                QStringLiteral("warmupEmpty"));
        title->setAlignment(Qt::AlignHCenter);
        body_->addWidget(title);
        auto* why = namedText(QStringLiteral("Either you have no past errors in this series, or every one has graduated. Start the "
                                                          "mock when ready."), error_book_parts::muted(&AppTokens::body), this, QStringLiteral("warmupEmptyNote"));
        why->setAlignment(Qt::AlignHCenter);
        body_->addWidget(why);
        // This button and the exit queued by load() may both fire; left_ lets only the first one
        // through.
        body_->addWidget(startCta(true));
        body_->addStretch(1);
        return;
    }
    // reviewed_ is a set of indices, so confirming a card again after going back does not raise r.
    // With five entries, index_ 1 and reviewed_ {0}, the row reads "Card 2 of 5" and "1/5
    // reviewed".
    const int n = int(entries_.size()), r = int(reviewed_.size());
    auto* counts = new QHBoxLayout;
    counts->addWidget(namedText(QStringLiteral("Card %1 of %2").arg(index_ + 1).arg(n), error_book_parts::bold(&AppTokens::caption), this,
                                QStringLiteral("cardCounter")));
    counts->addStretch(1);
    counts->addWidget(namedText(QStringLiteral("%1/%2 reviewed").arg(r).arg(n), error_book_parts::muted(&AppTokens::caption), this,
                                QStringLiteral("reviewedCounter")));
    body_->addLayout(counts);
    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("warmupProgress"));
    progress->setTextVisible(false);
    progress->setFixedHeight(6);
    // n is at least 1 here because the empty list returned above; a range of 0 to 0 would turn the
    // bar into a busy indicator.
    progress->setRange(0, n);
    progress->setValue(r);
    body_->addWidget(progress);
    // index_ stays within the list: it starts at 0, "Back" exists only above 0, and
    // confirmCurrent() stops at the last entry.
    body_->addWidget(card(entries_.at(index_)));
    auto* actions = new QHBoxLayout;
    if (index_ > 0) {
        auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Back"), {}, [this] {
            // Going back leaves reviewed_ alone, so the progress does not drop.
            --index_;
            rebuild();
        }, 44, this);
        back->setObjectName(QStringLiteral("warmupBack"));
        back->setAccessibleName(QStringLiteral("Previous card"));
        actions->addWidget(back, 2);
    }
    sheet_parts::CtaButton* main = nullptr;
    // Cards are confirmed in order, so r reaches n only with the last one. From then on "Start
    // Mock" takes the place of "Got it", also on earlier cards reached with "Back".
    if (r >= n) {
        main = startCta(false);
    } else {
        main = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary,
                                          index_ < n - 1 ? QStringLiteral("Got it · Next") : QStringLiteral("Got it · Finish"), QStringLiteral("check"),
                                          [this] { confirmCurrent(); }, 44, this);
        main->setObjectName(QStringLiteral("gotIt"));
    }
    main->setAccessibleName(main->label());
    actions->addWidget(main, r >= n ? 6 : 5);
    body_->addLayout(actions);
    body_->addStretch(1);
}

// Builds the card from the entry alone: type chip and topic, question, one row per option, then
// the answer and analysis boxes where there is something to put in them.
QWidget* WarmupScreen::card(const ErrorBookEntry& e) {
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, this);
    box->setObjectName(QStringLiteral("warmupCard"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    auto* type = namedText(error_type::emoji(e.errorType) + QStringLiteral("  ") + error_type::label(e.errorType), [](const QObject* c) {
                                            TextStyle t = AppTokens::caption(c);
                                            t.color = AppTokens::accent(c);
                                            t.font.setWeight(QFont::DemiBold);
                                            return t;
                                        }, box, QStringLiteral("warmupType"));
    auto* chip = new RoundedBox(&AppTokens::accentSoft, {}, 8, box);
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
    chipRow->addWidget(type);
    head->addWidget(chip);
    head->addStretch(1);
    if (!e.topicName.isEmpty()) {
        auto* topic = namedText(e.topicName, error_book_parts::muted(&AppTokens::caption), box, QStringLiteral("warmupTopic"));
        topic->setMaxLines(1);
        topic->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        head->addWidget(topic, 1);
    }
    col->addLayout(head);
    col->addWidget(namedText(error_book_parts::plain(e.questionText), &AppTokens::bodyLg, box, QStringLiteral("warmupStem")));
    // Negative when the key matches no option; then no row turns green and the answer box is left
    // out, while the student's own answer is still marked.
    const int correct = e.correctPosition();
    for (int i = 0; i < e.questionOptions.size(); ++i) {
        const QString letter = ErrorBookEntry::letterAt(i);
        // The correct option wins over the student's answer. With correct at 1 and an earlier
        // answer carrying the letter of option 2, row 1 is green, row 2 red and the rest neutral;
        // had the student picked option 1, it would be green only.
        const bool isCorrect = i == correct, isTheirs = !isCorrect && letter == e.studentAnswer;
        auto* row = new RoundedBox(isCorrect ? ColorRole(&AppTokens::successSoft) : isTheirs ? ColorRole(&AppTokens::dangerSoft) : ColorRole(&AppTokens::surface2),
                                   isCorrect ? ColorRole(&AppTokens::success) : isTheirs ? ColorRole(&AppTokens::danger) : ColorRole(&AppTokens::border), 10, box);
        const QString option = error_book_parts::plain(e.questionOptions.at(i));
        row->setObjectName(QStringLiteral("warmupOption"));
        row->setProperty("optionRole", isCorrect ? QStringLiteral("correct") : isTheirs ? QStringLiteral("theirs") : QStringLiteral("neutral"));
        // Says the role in words, because a screen reader cannot convey the row's colours.
        row->setAccessibleName(letter + QStringLiteral(", ") + option +
                               (isCorrect ? QStringLiteral(", correct answer") : isTheirs ? QStringLiteral(", your answer") : QString()));
        auto* inner = new QHBoxLayout(row);
        inner->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        inner->setSpacing(Space::s12);
        inner->addWidget(letterBadge(letter, isCorrect ? 1 : isTheirs ? -1 : 0, row), 0, Qt::AlignTop);
        // A lambda and a token function have different types, so the branches are wrapped in
        // StyleFor to give the conditional one common type.
        const error_book_parts::StyleFor style = isCorrect  ? error_book_parts::bold(&AppTokens::body)
                                                 : isTheirs ? error_book_parts::StyleFor([](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::danger(o)); })
                                                            : error_book_parts::StyleFor(&AppTokens::body);
        auto* text = new KitText(option, style, row);
        text->setObjectName(QStringLiteral("warmupOptionText"));
        inner->addWidget(text, 1);
        col->addWidget(row);
    }
    // The answer box only when the key names one of the options.
    if (correct >= 0) col->addWidget(noteBox(QStringLiteral("check_circle"), QStringLiteral("Correct answer: ") + e.correctOption.trimmed(), true, box));
    if (!e.aiAnalysis.isEmpty()) col->addWidget(noteBox(QStringLiteral("lightbulb"), e.aiAnalysis, false, box));
    return box;
}

// The option's letter in a small round badge: white on green for the correct option, white on
// red for the student's earlier answer (`tone` 1 and -1), muted on the second surface otherwise.
QWidget* WarmupScreen::letterBadge(const QString& letter, int tone, QWidget* parent) {
    // A toned badge has a filled background and no border; the neutral one is outlined instead.
    // The radius of 11 is half the fixed side of 22, which makes the square a circle.
    auto* badge = new RoundedBox(tone > 0 ? ColorRole(&AppTokens::success) : tone < 0 ? ColorRole(&AppTokens::danger) : ColorRole(&AppTokens::surface),
                                 tone == 0 ? ColorRole(&AppTokens::border) : ColorRole(), 11, parent);
    badge->setObjectName(QStringLiteral("warmupLetter"));
    badge->setFixedSize(22, 22);
    auto* lay = new QVBoxLayout(badge);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* text = new KitText(letter, tone == 0 ? error_book_parts::bold(&AppTokens::caption)
                                               : error_book_parts::StyleFor([](const QObject* o) {
                                                     return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(QColor(Qt::white));
                                                 }),
                             badge);
    text->setObjectName(QStringLiteral("warmupLetterText"));
    lay->addWidget(text, 0, Qt::AlignCenter);
    return badge;
}

// A tinted line under the options: the answer in green, the analysis on the second surface.
QWidget* WarmupScreen::noteBox(const QString& icon, const QString& text, bool answer, QWidget* parent) {
    // The one flag decides fill, icon colour, text weight and object names together, so both kinds
    // of box share this layout.
    auto* note = new RoundedBox(answer ? ColorRole(&AppTokens::successSoft) : ColorRole(&AppTokens::surface2), {}, 10, parent);
    note->setObjectName(answer ? QStringLiteral("warmupAnswerBox") : QStringLiteral("warmupAnalysisBox"));
    auto* row = new QHBoxLayout(note);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(icon, 18, answer ? &AppTokens::success : &AppTokens::warning, note), 0, Qt::AlignTop);
    row->addWidget(namedText(text, answer ? error_book_parts::bold(&AppTokens::body) : error_book_parts::StyleFor(&AppTokens::body), note,
                             answer ? QStringLiteral("warmupAnswer") : QStringLiteral("warmupAnalysis")),
                   1);
    return note;
}

// "Start Mock": the rocket, white on the fixed blue; taller on the empty page.
sheet_parts::CtaButton* WarmupScreen::startCta(bool big) {
    // The caller must place the button in a layout; here it only gets this screen as its parent.
    // The empty page asks for a height of 56, the last step for 48.
    auto* start = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Start Mock"), QStringLiteral("rocket_launch"),
                                             [this] { startMock(); }, big ? 56 : 48, this);
    start->setObjectName(QStringLiteral("startMock"));
    return start;
}

void WarmupScreen::startMock() {
    Haptics::heavy();
    leave();
}

void WarmupScreen::confirmCurrent() {
    Haptics::medium();
    // Marked before index_ moves, otherwise the next card would be counted. With three cards,
    // confirming index 2 gives reviewed_ {0, 1, 2} and leaves index_ at 2, and the rebuild then
    // offers "Start Mock".
    reviewed_.insert(index_);
    if (index_ < entries_.size() - 1) ++index_;
    rebuild();
}

// Closes the page first, then starts the mock: once, whichever way the student left.
void WarmupScreen::leave() {
    if (left_) return;
    // Set before the page is popped, so a further call from the timer, a key or a button returns
    // at once.
    left_ = true;
    // Closing may destroy this screen and its members with it, so the action is copied to a local
    // first and no member is read after the pop.
    std::function<void()> next = onContinue_;
    kit_host::maybePop(this);
    if (next) next();
}

void WarmupScreen::keyPressEvent(QKeyEvent* event) {
    // Escape acts like the close button, without the haptic tick of "Skip", and is not passed on
    // to the base class.
    if (event->key() == Qt::Key_Escape) return leave();
    QWidget::keyPressEvent(event);
}

#include "app/modules/recall/view/vozaza_session_screen.h"

#include <QHBoxLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/modules/recall/view/recall_bar.h"
#include "app/modules/recall/view/recall_mode_view.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/modules/recall/view/vozaza_session_summary_view.h"
#include "app/services/adaptive/adaptive_vozaza.h"
#include "app/services/coach/brain_service.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tour_host.h"

Q_LOGGING_CATEGORY(lcVozazaSession, "pelskora.recall.session")

namespace {
const QString kTourId = QStringLiteral("vozaza_session");
const QString kStripKey = QStringLiteral("vozaza_session.progress");
const QString kCardKey = QStringLiteral("vozaza_session.card");
const QString kHintKey = QStringLiteral("vozaza_session.rating");
// The session's parts are lit with tighter corners than the usual cards: the strip and the
// rating hint are thin bands.
constexpr int kSessionTourRadius = 8;
QCoro::Task<void> vozazaNothing() { co_return; }
// The cards that mark the student's own answer on screen: the fill-in, the table, the chain, the
// labelled picture, the teach-back's evaluation and the concept map's links. A picture without
// labels is only self-rated, so it has nothing to show.
bool holdsVerdict(const VozazaItem& item) {
    switch (item.mode) {
    case VozazaMode::fillBlank:
    case VozazaMode::comparison:
    case VozazaMode::chain:
    case VozazaMode::teachPrompt:
    case VozazaMode::conceptMap: return true;
    case VozazaMode::imageLabel: return !item.labels.isEmpty();
    default: return false;
    }
}
// The last control of `root` that Tab stops at; null when it has none.
QWidget* lastStopIn(QWidget* root) {
    QWidget* last = nullptr;
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain())
        if (root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(root) && w->isEnabled() && !w->focusProxy()) last = w;
    return last;
}
}  // namespace

VozazaSessionScreen::VozazaSessionScreen(VozazaService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("VozazaSessionScreen"));
    setFocusPolicy(Qt::StrongFocus);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 8);
    bar->setSpacing(Space::s8);  // its own: the page's column has none, and the title would touch the back button
    auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] { close(); }, 36, this);
    back->setObjectName(QStringLiteral("vozazaBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    bar->addWidget(back);
    bar->addWidget(new KitText(QStringLiteral("Daily Vozaza"), &AppTokens::appBarTitle, this), 1);
    col->addLayout(bar);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(20, 4, 20, 16);
    col->addLayout(body_, 1);
    redraw();
}

VozazaSessionScreen::~VozazaSessionScreen() {
    if (handoff_ && pushed_) handoff_->pop(this);
    endSession();  // leaving early reports the counts so far
}

void VozazaSessionScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (!service_) service_ = AppScope::find<VozazaService>(this);
    handoff_ = AppScope::find<HandoffRegistry>(this);
    brain_ = AppScope::find<BrainService>(this);
    if (handoff_) {
        handoff_->push(this);
        pushed_ = true;
    }
    startTask(QStringLiteral("vozaza session load"), load());
    offerTour();
}

QCoro::Task<void> VozazaSessionScreen::load() {
    QPointer<VozazaSessionScreen> self(this);
    QPointer<VozazaService> service = service_;
    std::optional<VozazaDaily> queue;
    std::optional<QString> id;
    if (service) {
        auto daily = service->fetchDaily(AdaptiveVozaza::sessionSize());
        auto start = service->startSession();
        // A load that fails in transport ends loading: the empty state offers Back.
        try {
            queue = co_await std::move(daily);
        } catch (const std::exception& e) {
            qCWarning(lcVozazaSession).noquote() << "daily queue failed:" << e.what();
        }
        try {
            id = co_await std::move(start);
        } catch (const std::exception& e) {
            qCWarning(lcVozazaSession).noquote() << "session start failed:" << e.what();
        }
    }
    if (!self) co_return;
    self->queue_ = queue;
    self->sessionId_ = id;
    self->startedAtMs_ = Clock::nowMs();
    self->loading_ = false;
    self->redraw();
    if (self->handoff_) emit self->handoff_->changed();
}

std::optional<HandoffState> VozazaSessionScreen::buildHandoffState() const {
    if (!sessionId_ || sessionId_->isEmpty()) return std::nullopt;
    HandoffState s;
    s.type = HandoffType::vozazaSession;
    s.data = Json{{"session_id", sessionId_->toStdString()}, {"current_card_index", index_}, {"total_cards", itemCount()}, {"reviewed_count", tally_.reviewed()}};
    s.sessionId = sessionId_;
    s.previewText = QStringLiteral("Vozaza · Card ") + QString::number(index_ + 1) + QLatin1Char('/') + QString::number(itemCount());
    return s;
}

QWidget* VozazaSessionScreen::emptyState() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("vozazaEmpty"));
    auto* l = new QVBoxLayout(box);
    l->setSpacing(10);
    l->addStretch(1);
    l->addWidget(new KitIconView(QStringLiteral("psychology"), 56, &AppTokens::accent, box), 0, Qt::AlignHCenter);
    auto* title = styledText(QStringLiteral("You’re all caught up"), &AppTokens::titleMd, box, 800);
    title->setAlignment(Qt::AlignHCenter);
    l->addWidget(title);
    auto* line = recall_parts::caption(QStringLiteral("New Vozaza items appear as you practice MCQs, take mocks, and read notes. Check back later."), box);
    line->setAlignment(Qt::AlignHCenter);
    l->addWidget(line);
    l->addWidget(recall_parts::textButton(QStringLiteral("Back"), [this] { close(); }, box, QStringLiteral("vozazaEmptyBack")), 0, Qt::AlignHCenter);
    l->addStretch(2);
    return box;
}

void VozazaSessionScreen::redraw() {
    if (current_) {
        current_->hide();
        current_->deleteLater();
    }
    current_ = nullptr;
    mode_ = nullptr;
    next_ = nullptr;
    if (loading_) {
        auto* box = new QWidget(this);
        auto* l = new QVBoxLayout(box);
        l->addWidget(new KitSpinner(32, 3, &AppTokens::accent, box), 0, Qt::AlignCenter);
        current_ = box;
    } else if (!queue_ || queue_->items.isEmpty()) {
        current_ = emptyState();
    } else if (index_ < itemCount()) {
        showItem();
        return;
    } else {
        showEnd();
        return;
    }
    body_->addWidget(current_);
}

void VozazaSessionScreen::showItem() {
    auto* box = new QWidget(this);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto* strip = new QWidget(box);
    strip->setObjectName(QStringLiteral("vozazaProgress"));
    auto* sl = new QHBoxLayout(strip);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(10);
    sl->addWidget(namedText(QString::number(index_ + 1) + QStringLiteral(" of ") + QString::number(itemCount()), restyled(&AppTokens::caption, 700),
                            strip, QStringLiteral("vozazaProgressText")));
    auto* bar = new RecallBar(4, &AppTokens::surface2, strip);
    // The bar counts the cards finished; the text names the one on screen.
    bar->setFraction(itemCount() > 0 ? double(index_) / itemCount() : 0.0, &AppTokens::accent);
    sl->addWidget(bar, 1);
    // The strip and "Next" stand under the card's column on a wide window, not across the page.
    l->addWidget(ColumnSides::box(strip));
    const int index = index_;
    QPointer<VozazaSessionScreen> self(this);
    // Not a coroutine itself: the view that holds it may go before the rating is recorded.
    RecallRate rate = [self, index](VozazaItem item, VozazaRating r, qint64 ms, bool correct) -> QCoro::Task<void> {
        if (!self) return vozazaNothing();
        return self->onRated(index, std::move(item), r, ms, correct);
    };
    mode_ = makeRecallMode(queue_->items[index_], rate, service_, AdaptiveVozaza::rapidFireTimerSeconds(), box);
    l->addWidget(mode_, 1);
    startFresh(mode_);
    auto* hint = new QWidget(box);
    hint->setFixedHeight(1);
    l->addWidget(hint);
    strip_ = strip;
    ratingHint_ = hint;
    if (TourHost* host = TourHost::of(this)) {
        host->registerTarget(kStripKey, strip, QStringLiteral("Session progress"),
                             QStringLiteral("Shows which item you're on out of today's queue. Spaced-repetition picks the order — high-priority first."),
                             kSessionTourRadius);
        host->registerTarget(kCardKey, mode_, QStringLiteral("Recall card"),
                             QStringLiteral("The mode changes based on what's being tested — flashcard, rapid fire, hide & reveal, fill-blank, compare, chain, image "
                                            "label, teach, or concept map."),
                             kSessionTourRadius);
        host->registerTarget(kHintKey, hint, QStringLiteral("Rate your recall"),
                             QStringLiteral("Again / Hard / Good / Easy below decide when you see this card next. Got it wrong 3× → AI auto-generates a "
                                            "mnemonic on the back of the card."),
                             kSessionTourRadius);
    }
    current_ = box;
    body_->addWidget(box);
}

void VozazaSessionScreen::startFresh(RecallModeView* card) {
    // A key pressed after the last card goes to the screen, never to a button of this one (the
    // card that wants the keyboard, the fill-in, takes it into its field itself).
    KeyboardFocus* keys = KeyboardFocus::instance();
    const bool byKeys = keys && keys->lastPressByKeys();
    setFocus(Qt::OtherFocusReason);
    // The first card follows nothing: its first control has the keys at once, so Space turns a
    // flashcard from the start. A student working by keys goes on by keys: once a later card
    // stands, its first control takes the focus with its ring, so the keys' place is in sight (a
    // key that acts on it then acts where the student sees it).
    if (index_ == 0) handKeysOn(card, 0, byKeys);
    else if (byKeys) handKeysOn(card, QGuiApplication::styleHints()->mouseDoubleClickInterval(), true);
    // The second half of a double click on the last card's button (an override, a rating) would
    // land on whatever this card has in that place, "Check All" or a face that turns: for the
    // platform's double-click time the card lets clicks pass through to the screen.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    QTimer::singleShot(QGuiApplication::styleHints()->mouseDoubleClickInterval(), card,
                       [card] { card->setAttribute(Qt::WA_TransparentForMouseEvents, false); });
}

// Not at once: a key still down from the rating (or repeating) would press the new card's first
// control unseen. After `delayMs`, and only once no key is held, the control takes the focus.
void VozazaSessionScreen::handKeysOn(RecallModeView* card, int delayMs, bool withRing) {
    QTimer::singleShot(delayMs, card, [self = QPointer<VozazaSessionScreen>(this), card, withRing] {
        if (!self || !self->isVisible()) return;
        QWidget* now = QApplication::focusWidget();
        if (now && now != self && self->isAncestorOf(now)) return;  // the card took the focus itself, or the student moved it
        // A question over the session (its tour's) has the keys: the card takes them once it goes.
        if (now != self) return self->handKeysOn(card, 100, withRing);
        if (KeyboardFocus* keys = KeyboardFocus::instance(); keys && keys->keyHeld()) return self->handKeysOn(card, 100, withRing);
        QWidget* first = card->openingControl();
        if (!first) return;
        if (withRing) KeyboardFocus::moveTo(first);
        else first->setFocus(Qt::OtherFocusReason);
    });
}

void VozazaSessionScreen::showEnd() {
    if (sessionId_ && !ended_) {
        endSession();
        // A study-plan task this session completed is noticed now.
        if (brain_) startTask(QStringLiteral("vozaza plan check"), brain_->checkForCompletions());
    }
    VozazaSessionSummaryView::Figures f{itemCount(), tally_.correct(), tally_.wrong(), tally_.mastered(), sessionId_};
    current_ = new VozazaSessionSummaryView(f, service_, [this] { close(); }, this);
    body_->addWidget(current_);
    // The control that rated the last card went with it: the keys wait on the screen, and the
    // summary's one way on takes them, with its ring for a student working by keys.
    KeyboardFocus* keys = KeyboardFocus::instance();
    const bool byKeys = keys && keys->lastPressByKeys();
    setFocus(Qt::OtherFocusReason);
    handKeysToDone(byKeys);
}

// Not while a key from the last rating is down: its repeat would press "Done" unseen.
void VozazaSessionScreen::handKeysToDone(bool withRing) {
    auto* summary = qobject_cast<VozazaSessionSummaryView*>(current_);
    if (!summary) return;
    QTimer::singleShot(0, summary, [self = QPointer<VozazaSessionScreen>(this), summary, withRing] {
        if (!self || !self->isVisible()) return;
        QWidget* now = QApplication::focusWidget();
        if (now && now != self && self->isAncestorOf(now)) return;  // the student moved the keys already
        if (KeyboardFocus* keys = KeyboardFocus::instance(); keys && keys->keyHeld()) {
            QTimer::singleShot(100, summary, [self, withRing] {
                if (self) self->handKeysToDone(withRing);
            });
            return;
        }
        QWidget* done = summary->doneButton();
        if (!done || (now && now != self)) return;  // a question over the screen has the keys
        if (withRing) KeyboardFocus::moveTo(done);
        else done->setFocus(Qt::OtherFocusReason);
    });
}

QCoro::Task<void> VozazaSessionScreen::onRated(int index, VozazaItem item, VozazaRating rating, qint64 timeMs, bool correct) {
    QPointer<VozazaSessionScreen> self(this);
    QPointer<VozazaService> service = service_;
    // The first rating of an item moves the session on; a later one (the fill-in override)
    // takes its place in the counts and ends its pause, so the session still moves on by one.
    const int order = tally_.claim(index);
    VozazaReviewResult result;
    if (service) {
        auto send = service->review(item.id, item.mode, rating, timeMs, correct);
        result = co_await std::move(send);
    }
    if (!self) co_return;
    self->tally_.record(index, order, item, correct, result.just_mastered);
    if (order > 0) {
        self->moveOnFrom(index);
        co_return;
    }
    if (self->index_ != index) co_return;
    if (!holdsVerdict(item)) {
        self->moveOnFrom(index);
        co_return;
    }
    self->offerNext(index);
}

// The marked answer stays until the student goes on: "Next" under the card, taking the keys'
// place when the student works by keys.
void VozazaSessionScreen::offerNext(int index) {
    if (next_ || !current_ || !current_->layout()) return;
    auto* next = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Next"), QStringLiteral("arrow_forward"),
                                            [self = QPointer<VozazaSessionScreen>(this), index] {
                                                if (self) self->moveOnFrom(index);
                                            },
                                            46, current_);
    next->setObjectName(QStringLiteral("vozazaNext"));
    next->setAccessibleName(QStringLiteral("Next"));
    auto* l = static_cast<QVBoxLayout*>(current_->layout());
    QWidget* underCard = ColumnSides::box(next);
    l->insertWidget(l->indexOf(ratingHint_), underCard);
    // Shown now, not from the event loop as a new child of a shown box would be: a hidden widget
    // given the focus gets it only once shown, and then as a plain focus, without its ring.
    underCard->show();
    next_ = next;
    // Worked by keys, the keys go to "Next" once no key from the check is held. Checked by the
    // mouse, they go there too: the control pressed goes with the check (teach-back's submit
    // hides, the table's cells give way to its marks) and hands the keys on down the chain, as
    // far as Back, which the next Enter would press, leaving the session.
    if (KeyboardFocus* keys = KeyboardFocus::instance(); keys && keys->lastPressByKeys()) return focusNextWhenReleased();
    next->setFocus(Qt::OtherFocusReason);
}

void VozazaSessionScreen::focusNextWhenReleased() {
    if (!next_) return;
    if (KeyboardFocus* keys = KeyboardFocus::instance(); keys && keys->keyHeld()) {
        QTimer::singleShot(100, next_, [self = QPointer<VozazaSessionScreen>(this)] {
            if (self) self->focusNextWhenReleased();
        });
        return;
    }
    KeyboardFocus::moveTo(next_);
}

void VozazaSessionScreen::moveOnFrom(int index) {
    if (index_ != index) return;  // already moved on from that item
    next_ = nullptr;
    ++index_;
    redraw();
    if (handoff_) emit handoff_->changed();
}

void VozazaSessionScreen::endSession() {
    if (!sessionId_ || ended_ || !service_) return;
    ended_ = true;
    const qint64 seconds = startedAtMs_ ? (Clock::nowMs() - *startedAtMs_) / 1000 : 0;
    startTask(QStringLiteral("vozaza session end"), [service = service_, end = tally_.endReport(*sessionId_, seconds)]() -> QCoro::Task<void> {
        if (!service) co_return;
        auto post = service->endSession(end);
        co_await std::move(post);
    });
}

void VozazaSessionScreen::close() {
    kit_host::leave(this);
}

// Tab goes round the card: from the screen (where the keys wait after a card rated by the mouse)
// and from the card's last control to its first, never on to Back, which the next Enter would
// press, leaving the session; Backtab from the card's first control still reaches Back.
bool VozazaSessionScreen::focusNextPrevChild(bool next) {
    QWidget* now = QApplication::focusWidget();
    if (next && mode_ && current_ && (now == this || (now && now == lastStopIn(current_))))
        if (QWidget* first = KeyboardFocus::firstStopIn(mode_)) {
            first->setFocus(Qt::TabFocusReason);
            return true;
        }
    return QWidget::focusNextPrevChild(next);
}

void VozazaSessionScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return close();
    QWidget::keyPressEvent(event);
}

void VozazaSessionScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void VozazaSessionScreen::offerTour() {
    QPointer<VozazaSessionScreen> guard(this);
    Clock::singleShot(1200, this, [guard] {
        if (!guard || !guard->isVisible()) return;
        startTask(QStringLiteral("vozaza tour offer"), [guard]() -> QCoro::Task<void> {
            auto asked = maybePromptForTutorial(guard, kTourId, QStringLiteral("How Vozaza works?"),
                                                QStringLiteral("20 seconds. Progress strip, the recall card, and the 4-button rating that drives the spaced-repetition schedule."));
            const bool yes = co_await std::move(asked);
            if (yes && guard && guard->isVisible()) guard->runTour();
        });
    });
}

void VozazaSessionScreen::runTour() {
    try {
        TourHost* host = TourHost::of(this);
        QStringList present;
        for (const QString& key : {kStripKey, kCardKey, kHintKey})
            if (host && host->isMounted(key)) present.append(key);
        if (present.isEmpty()) throw std::runtime_error("no tour stop is on screen");
        WalkthroughService::instance().safeStart(TourHost::tourStart(this, present, present));
        startTask(QStringLiteral("vozaza tour seen"), WalkthroughService::instance().markSeen(kTourId, 1));
    } catch (const std::exception& e) {
        qCWarning(lcVozazaSession).noquote() << QStringLiteral("[walkthrough] vozaza session tour failed: ") + QString::fromUtf8(e.what());
    }
}

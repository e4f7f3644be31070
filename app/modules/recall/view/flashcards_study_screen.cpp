#include "app/modules/recall/view/flashcards_study_screen.h"

#include <QScrollArea>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/shell/duzeri_ask_button.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/modules/recall/view/flashcard_face.h"
#include "app/modules/recall/view/recall_bar.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/modules/recall/view/recall_tap_card.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"
#include "app/helpers/responsive_helper.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tappable.h"

FlashcardsStudyScreen::FlashcardsStudyScreen(FlashcardsService* service, QString deckId, QString mode, QString title, FlashcardReviewSender sender, QWidget* parent)
    : RecallPage(title, parent), service_(service), deckId_(std::move(deckId)), mode_(std::move(mode)), sender_(std::move(sender)), title_(title) {
    setObjectName(QStringLiteral("FlashcardsStudyScreen"));
    echo_ = new RatedInputEcho(this);
    addPosition();
    redraw();
    duzeri_ask_button::attach(this, 110, 16);
}

FlashcardsStudyScreen::FlashcardsStudyScreen(FlashcardsService* service, QString title, QString deckId, QList<Flashcard> cards, QString mode,
                                           FlashcardReviewSender sender, QWidget* parent)
    : RecallPage(title, parent), service_(service), deckId_(std::move(deckId)), mode_(std::move(mode)), sender_(std::move(sender)), cards_(std::move(cards)),
      title_(title), loaded_(true), given_(true) {
    setObjectName(QStringLiteral("FlashcardsStudyScreen"));
    shownAt_ = Clock::nowMs();  // the first card's time runs from the page's opening
    echo_ = new RatedInputEcho(this);
    addPosition();
    redraw();
    duzeri_ask_button::attach(this, 110, 16);
}

void FlashcardsStudyScreen::addPosition() {
    position_ = namedText(QString(), restyled(&AppTokens::body, 800, &AppTokens::muted), this, QStringLiteral("studyPosition"));
    addBarWidget(position_);
}

DuzeriScreenContext FlashcardsStudyScreen::tutorContext() const {
    DuzeriScreenContext context;
    context.screen = QStringLiteral("flashcards_study");
    context.summary = QStringLiteral("%1 · %2/%3").arg(title_).arg(index_ + 1).arg(count());
    context.extras = Json{{"deck_id", deckId_.toStdString()},
                          {"mode", mode_.toStdString()},
                          {"session", {{"idx", index_}, {"total", count()}, {"correct", correct_}, {"hard", hard_}, {"wrong", wrong_}}}};
    if (index_ < count()) context.extras["current_card"] = {{"type", cards_[index_].cardType.toStdString()}, {"topic", cards_[index_].topic.toStdString()}};
    return context;
}

// The tutor reads the running session from the board; the finished summary offers no tutor.
void FlashcardsStudyScreen::publishTutorContext() {
    const bool running = loaded_ && index_ < count();
    if (auto* board = AppScope::find<DuzeriContextBoard>(this)) {
        if (running) board->publish(this, tutorContext());
        else board->withdraw(this);
    }
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->inherits("DuzeriAware")) child->setVisible(running);
}

// The cap follows the window the page is in (the first card is drawn before the page has one):
// none on a phone-sized window (an infinite width).
void FlashcardsStudyScreen::capColumn() {
    if (column_) column_->setMaximumWidth(int(std::min<double>(ResponsiveHelper::contentMaxWidth(this), QWIDGETSIZE_MAX)));
}

void FlashcardsStudyScreen::resizeEvent(QResizeEvent* event) {
    RecallPage::resizeEvent(event);
    capColumn();
}

void FlashcardsStudyScreen::showEvent(QShowEvent* event) {
    RecallPage::showEvent(event);
    // Cards given up front were drawn before the page showed, and the window's focus then goes
    // to the page itself: the card takes the keys once that is done, so the first Space or Enter
    // acts on it, as on the daily session. Keys given back to a control of the page stay there.
    QTimer::singleShot(0, this, [self = QPointer<FlashcardsStudyScreen>(this)] {
        if (!self || !self->isVisible()) return;
        QWidget* keys = self->window()->focusWidget();
        // The card itself may hold them already, given before the page showed: without its ring
        // when the window's own focus came after, which placing them again mends.
        if (!keys || keys == self || keys == self->card_ || !keys->isVisible()) self->placeKeys();
    });
    if (started_) return;
    started_ = true;
    // Cards given up front were drawn before the page knew its scope: tell the tutor now.
    if (given_) return publishTutorContext();
    startTask(QStringLiteral("flashcard study load"), load());
}

QCoro::Task<void> FlashcardsStudyScreen::load() {
    QPointer<FlashcardsStudyScreen> self(this);
    QList<Flashcard> cards;
    if (QPointer<FlashcardsService> service = service_) {
        if (deckId_.isEmpty()) {
            auto due = service->due(25);
            cards = co_await std::move(due);
        } else {
            auto study = service->study(deckId_, mode_);
            cards = (co_await std::move(study)).cards;
        }
    }
    if (!self) co_return;
    self->cards_ = cards;
    self->loaded_ = true;
    self->shownAt_ = Clock::nowMs();
    self->redraw();
}

void FlashcardsStudyScreen::flip() {
    if (index_ >= count()) return;
    const int fadeMs = flashcard_face::turnFadeMs(cards_[index_].cardType);
    const QPixmap before = fadeMs > 0 ? CrossFadeCover::picture(card_) : QPixmap();
    revealed_ = !revealed_;
    redraw();
    CrossFadeCover::start(card_, before, fadeMs, QEasingCurve::Linear);
}

void FlashcardsStudyScreen::rate(const QString& rating) {
    if (index_ >= count() || !revealed_) return;
    if (rating == QLatin1String("again")) ++wrong_;
    else if (rating == QLatin1String("hard")) ++hard_;
    else ++correct_;
    startTask(QStringLiteral("flashcard review"), sendRating(cards_[index_], rating, Clock::nowMs() - shownAt_));
    // Armed before the next card is drawn: a second Enter queued behind this one meets it. The
    // last card's echo would otherwise press the summary's way on, which takes the keys next,
    // and the student would leave the pass without seeing how it went.
    echo_->arm(KeyboardFocus::instance()->lastPressByKeys());
    ++index_;
    revealed_ = false;
    pick_.reset();
    shownAt_ = Clock::nowMs();
    {
        // The rated card's controls go, and the keys with them, as the next card comes.
        const RatedInputEcho::OwnMove own(echo_);
        redraw();
    }
    Haptics::medium();
}

QCoro::Task<void> FlashcardsStudyScreen::sendRating(Flashcard card, QString rating, qint64 ms) {
    QPointer<FlashcardsStudyScreen> self(this);
    QPointer<FlashcardsService> service = service_;
    const FlashcardReviewSender sender = sender_;
    auto send = sender.send(card.cardId, mode_.isEmpty() ? QStringLiteral("due") : mode_, rating, ms);
    const FlashcardReviewSender::Outcome outcome = co_await std::move(send);
    // The figures read before the answer are out of date, whether or not this page is still
    // open: the last card's answer often lands after the student has left for the home.
    if (service) service->invalidateCache(QStringLiteral("/flashcards/"));
    if (self && outcome == FlashcardReviewSender::Outcome::queued) ++self->queued_;
}

namespace {

struct StudyRating {
    const char* label;
    const char* hint;
    const char* emoji;
    QColor (*color)(const QObject*);
    const char* wire;
};

// Left to right; the hints are fixed labels, the real intervals are the server's.
const StudyRating kStudyRatings[] = {{"Again", "<1m", "😰", &AppTokens::danger, "again"},
                                     {"Hard", "1d", "🤔", &AppTokens::warning, "hard"},
                                     {"Good", "3d", "👍", &AppTokens::accent, "good"},
                                     {"Easy", "7d", "⚡", &AppTokens::success, "easy"}};

}  // namespace

QWidget* FlashcardsStudyScreen::ratings(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    for (const StudyRating& r : kStudyRatings) {
        const QString wire = QString::fromLatin1(r.wire);
        auto* b = new RecallTapCard([this, wire] { rate(wire); }, row);
        const auto tone = r.color;
        b->setFill([tone](const QObject* c) { return kit_color::at(tone(c), 0.12); });
        b->setOutline([tone](const QObject* c) { return kit_color::at(tone(c), 0.45); });
        const QString label = QString::fromLatin1(r.label);
        b->setObjectName(QStringLiteral("rate") + label);
        b->setAccessibleName(label);
        for (const QString& line : {QString::fromUtf8(r.emoji), label, QString::fromLatin1(r.hint)}) {
            auto* t = new KitText(line, [tone](const QObject* c) { return recall_parts::tone(AppTokens::caption(c), tone(c), 800); }, b);
            t->setAlignment(Qt::AlignHCenter);
            b->column()->addWidget(t);
        }
        l->addWidget(b, 1);
    }
    return row;
}

void FlashcardsStudyScreen::showSummary(QVBoxLayout* l, QWidget* box) {
    setTitle(QStringLiteral("Session complete"));
    l->addStretch(1);
    l->addWidget(new KitIconView(QStringLiteral("celebration"), 64, &AppTokens::success, box), 0, Qt::AlignHCenter);
    auto* t =
        namedText(QString::number(count()) + QStringLiteral(" cards reviewed"), restyled(&AppTokens::titleMd, 800), box, QStringLiteral("studyDone"));
    t->setAlignment(Qt::AlignHCenter);
    l->addWidget(t);
    auto* d = recall_parts::caption(QStringLiteral("✅ ") + QString::number(correct_) + QStringLiteral(" nailed · 🤔 ") + QString::number(hard_) +
                                        QStringLiteral(" hard · ❌ ") + QString::number(wrong_) + QStringLiteral(" missed"),
                                    box);
    d->setObjectName(QStringLiteral("studyTally"));
    d->setAlignment(Qt::AlignHCenter);
    l->addWidget(d);
    QWidget* done = recall_parts::primary(QStringLiteral("Back to deck"), QStringLiteral("arrow_back"), [this] { back(); }, box, QStringLiteral("studyDoneButton"));
    l->addWidget(done, 0, Qt::AlignHCenter);
    l->addStretch(2);
    showContentNow();
    // The rating that ended the pass went with the card: the keys it held wait on the page and
    // have no twin in the summary, so they go on to its one way on.
    QMetaObject::invokeMethod(
        this, [this, done = QPointer<QWidget>(done)] {
            QWidget* keys = window()->focusWidget();
            if (!done || (keys && keys != this && isAncestorOf(keys) && keys->isVisible())) return;
            const RatedInputEcho::OwnMove own(echo_);
            if (KeyboardFocus::instance()->lastPressByKeys()) KeyboardFocus::moveTo(done);
            else done->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void FlashcardsStudyScreen::redraw() {
    // The column takes the width up to the content cap, centred; the rest goes to both sides.
    const ContentShownOnExit shown(this);
    QVBoxLayout* content = freshContent();
    // The column fills the page's height; where the card and its ratings need more (a long
    // card at a large text size) the page scrolls rather than squeeze the card's face.
    auto* scrolled = new QWidget;
    auto* centre = new QHBoxLayout(scrolled);
    centre->setContentsMargins(0, 0, 0, 0);
    QScrollArea* area = PageScroll::around(content->parentWidget(), scrolled);
    PageScroll::keepOwnWidth(area);
    PageScroll::keepBarRoom(area);
    content->addWidget(area, 1);
    auto* box = new QWidget(scrolled);
    // The column takes the whole width it is given up to the cap, whatever the face shows: a card
    // keeps its width as it turns.
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column_ = box;
    capColumn();
    centre->addStretch(1);
    centre->addWidget(box, 100);
    centre->addStretch(1);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    publishTutorContext();
    if (!loaded_) {
        l->addWidget(new KitSpinner(32, 3, &AppTokens::accent, box), 0, Qt::AlignCenter);
        return;
    }
    if (position_) position_->setText(index_ < count() ? QString::number(index_ + 1) + QStringLiteral(" / ") + QString::number(count()) : QString());
    if (index_ >= count()) return showSummary(l, box);
    auto* bar = new RecallBar(5, &AppTokens::surface2, box);
    bar->setObjectName(QStringLiteral("studyProgressBar"));
    bar->setFraction(std::clamp(double(index_) / count(), 0.0, 1.0), &AppTokens::accent);
    l->addWidget(bar);
    const bool turns = flashcard_face::tapTurns(cards_[index_].cardType);
    const bool trap = flashcard_face::faceFor(cards_[index_].cardType) == flashcard_face::Face::trapBuster;
    // Space or Enter on a card its own buttons reveal (true-or-false, table) does nothing; to a
    // student on the keys it shows the ring, so they see where the keys rest and where the next
    // Tab starts from.
    auto* card = new RecallTapCard(
        [this, turns] {
            if (turns) flip();
            else if (KeyboardFocus::instance()->lastPressByKeys()) ringOnCard();
        },
        box);
    card->setObjectName(QStringLiteral("studyCard"));
    card->useStudyFrame();
    card_ = card;
    if (trap) card->setAccessibleName(revealed_ ? QStringLiteral("True or false card, answered") : QStringLiteral("True or false card"));
    else if (!turns) card->setAccessibleName(revealed_ ? QStringLiteral("Table card, revealed") : QStringLiteral("Table card"));
    else card->setAccessibleName(revealed_ ? QStringLiteral("Answer, click to turn back") : QStringLiteral("Flashcard, click to reveal"));
    // Every card is a stop of the keys, also one where Space and Enter do nothing: once revealed
    // it holds them where no key rates for the student, so the ratings wait for a Tab.
    flashcard_face::fill(card, cards_[index_], revealed_, [this] { flip(); }, &pick_);
    l->addWidget(card, 1);
    if (revealed_) {
        l->addWidget(recall_parts::caption(QStringLiteral("How well did you know this?"), box));
        l->addWidget(ratings(box));
    } else {
        auto* reveal = recall_parts::primary(QStringLiteral("Reveal answer"), QStringLiteral("flip"), [this] { if (!revealed_) flip(); }, box, QStringLiteral("studyReveal"));
        reveal->setFixedHeight(48);
        l->addWidget(reveal);
    }
    showContentNow();
    placeKeys();
}

void FlashcardsStudyScreen::placeKeys() {
    if (!card_ || index_ >= count()) return;
    const RatedInputEcho::OwnMove own(echo_);
    // A hidden card its own button reveals (a table card) hands the keys to that button: a
    // control Space and Enter press, never an answer on the card's face (TRUE, FALSE), where
    // they would answer for the student.
    if (!revealed_ && !flashcard_face::tapTurns(cards_[index_].cardType))
        for (Tappable* w : card_->findChildren<Tappable*>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->property(flashcard_face::kAnswerControl).toBool()) return w->setFocus();
    // Else the keys rest on the card itself, hidden or revealed: a Space there turns a card a
    // tap turns and does nothing on the others, and no rating is pressed until the student Tabs
    // to it. A card that does not turn shows by its ring, to a student on the keys, that they
    // rest on it.
    const bool ring = !flashcard_face::tapTurns(cards_[index_].cardType) && KeyboardFocus::instance()->lastPressByKeys();
    if (ring) return ringOnCard();
    card_->setFocus(Qt::OtherFocusReason);
}

// A focus given again to the control that has it changes nothing, nor the reason its ring reads:
// the card lets the keys go first, then takes them as Tab would.
void FlashcardsStudyScreen::ringOnCard() {
    if (!card_ || Tappable::focusRingShown(card_)) return;
    const RatedInputEcho::OwnMove own(echo_);
    if (card_->hasFocus()) card_->clearFocus();
    KeyboardFocus::moveTo(card_);
}

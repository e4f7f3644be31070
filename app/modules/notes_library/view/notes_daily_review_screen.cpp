/*
 * Draws the current card of a review queue and turns taps into calls on that queue. The first show
 * finds or makes the queue, connects its changed signal to redraw and starts the load; later shows
 * do none of this again. Taps on a rating or on the reveal toggle only call the queue, and the new
 * state comes back through that signal, where redraw throws the whole body away and builds
 * another. What must outlive a rebuild is therefore kept in the screen: the picked option and the
 * id of the card last drawn.
 */
#include "app/modules/notes_library/view/notes_daily_review_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/store/daily_review_queue.h"
#include "app/modules/notes_library/store/notes_library_log.h"
#include "app/modules/notes_library/view/notes_tours.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/modules/notes_library/view/notes_home_parts.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/hover_tap_area.h"
#include "app/modules/notes_library/view/daily_review_card_body.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

namespace notes_daily_review_detail {

constexpr int kCardFadeMs = 220;

// Colours are held as functions, not values, so each paint asks for them with the button as
// context. The rating number is what a tap hands to the queue, and it also names the button's
// object ("rate:3").
struct RatingLook {
    const char* label;
    const char* hint;
    QColor (*colour)(const QObject*);
    QColor (*soft)(const QObject*);
    int rating;
};

// The order here is the order of the buttons from left to right. The hints are fixed texts and
// aren't worked out from the card on show.
const RatingLook kRatings[] = {{"Again", "~10m", &AppTokens::danger, &AppTokens::dangerSoft, 1},
                               {"Hard", "~1d", &AppTokens::warning, &AppTokens::warningSoft, 2},
                               {"Good", "~3d", &AppTokens::accent, &AppTokens::accentSoft, 3},
                               {"Easy", "~7d", &AppTokens::success, &AppTokens::successSoft, 4}};

// One rating button: its label in bold over the hint. Enabled: the soft fill of its colour, a
// border at 40 %, label in the colour, hint at 85 %. Disabled: surface-2, border, muted, no tap.
class RatingButton : public Tappable {
public:
    // Whether the button is enabled is settled here for its whole life; a change in the queue's
    // state reaches the bar through a redraw, which makes new buttons.
    RatingButton(const RatingLook& look, bool enabled, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), look_(look), enabled_(enabled), onTap_(std::move(onTap)) {
        setAccessibleName(QString::fromLatin1(look.label));
        setFixedHeight(56);
        setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    bool tappable() const override { return enabled_; }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Pulled in by 1 px on each side so the border and its smoothed edge aren't clipped by the
        // widget.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QColor tone = look_.colour(this);
        p.setPen(QPen(enabled_ ? kit_color::at(tone, 0.4) : AppTokens::border(this), 1));
        p.setBrush(enabled_ ? look_.soft(this) : AppTokens::surface2(this));
        p.drawRoundedRect(box, 12, 12);
        const QColor ink = enabled_ ? tone : AppTokens::muted(this);
        p.setFont(AppTokens::titleSm(this).font);
        p.setPen(ink);
        // At the fixed height of 56 the label's rect runs from 6 to 34 with the text on its bottom
        // edge, and the hint's from 30 to 52 with the text at its top. The rects share 4 px, which
        // keeps the two lines close; a new height moves both.
        p.drawText(QRectF(0, 6, width(), height() / 2.0), Qt::AlignHCenter | Qt::AlignBottom, QString::fromLatin1(look_.label));
        p.setFont(AppTokens::caption(this).font);
        p.setPen(enabled_ ? kit_color::at(tone, 0.85) : ink);
        p.drawText(QRectF(0, height() / 2.0 + 2, width(), height() / 2.0 - 6), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromLatin1(look_.hint));
        paintFocusRing(p, box, 12);
    }

private:
    RatingLook look_;
    bool enabled_;
    std::function<void()> onTap_;
};

}  // namespace notes_daily_review_detail

using namespace notes_daily_review_detail;

// Builds just the app bar and an empty body. The body has to be in the layout from the start,
// since redraw swaps it for the next one. Looking for a queue waits until the first show.
NotesDailyReviewScreen::NotesDailyReviewScreen(DailyReviewQueue* queue, QWidget* parent) : QWidget(parent), queue_(queue) {
    setAccessibleName(QStringLiteral("Daily Review"));
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    root_->addWidget(notes_view::appBar(this, QStringLiteral("Daily Review"), QString(),
                                        {{QStringLiteral("tune"), QStringLiteral("Settings"), [this] { openSettings(); }}}));
    body_ = new QWidget(this);
    root_->addWidget(body_, 1);
}

NotesDailyReviewScreen::~NotesDailyReviewScreen() = default;

void NotesDailyReviewScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // A queue made here is a child of the screen and goes with it; one passed in keeps its owner,
    // and the guarded pointer turns null if that owner deletes it.
    if (!queue_) {
        if (SrsService* srs = notes_view::srsFor(this)) queue_ = new DailyReviewQueue(DailyReviewQueue::fromService(*srs), this);
    }
    QPointer<NotesDailyReviewScreen> self(this);
    // Set before the check for a queue, so the tour is asked for either way, 1216 ms after the
    // first show, and skipped if the screen is hidden by then.
    Clock::singleShot(16 + 1200, this, [self] {
        if (self && self->isVisible()) startTask(QStringLiteral("daily review tour"), self->maybeRunDailyReviewWalkthrough());
    });
    if (!queue_) return redraw();
    // Connected before the load starts so that no change it reports is missed. The redraw in
    // between replaces the empty body without waiting for the load.
    connect(queue_, &DailyReviewQueue::changed, this, &NotesDailyReviewScreen::redraw);
    redraw();
    startTask(QStringLiteral("daily review load"), queue_->loadInitial());
}

// Asks whether the tour is due, then starts it. The screen may be deleted or hidden while the
// answer is awaited, so both are checked again afterwards through the guarded pointer before any
// member is touched.
QCoro::Task<void> NotesDailyReviewScreen::maybeRunDailyReviewWalkthrough() {
    QPointer<NotesDailyReviewScreen> self(this);
    auto should = WalkthroughService::instance().shouldShow(notes_tours::dailyReview().featureId());
    const bool show = co_await std::move(should);
    if (!show || !self || !self->isVisible()) co_return;
    // Progress, card and rating exist only while the queue has cards; the tour passes over
    // controls that are not on screen.
    try {
        // A tour that throws is logged and dropped here, so the review goes on without it.
        notes_tours::dailyReview().startUnasked(self);
    } catch (const std::exception& e) {
        qCWarning(lcNotesLibrary).noquote() << QStringLiteral("[walkthrough] daily review tour failed: ") + QString::fromUtf8(e.what());
    }
}

// Points the tour's names at the widgets of the present body, which change with each rebuild. The
// settings button is found by its tooltip, so the "Settings" text given to the app bar in the
// constructor and the one compared here must stay the same.
void NotesDailyReviewScreen::markTourTargets(QWidget* progress, QWidget* card, QWidget* rating) {
    const ScreenTour& tour = notes_tours::dailyReview();
    tour.mark(QString::fromLatin1(notes_tours::kReviewProgress), progress);
    tour.mark(QString::fromLatin1(notes_tours::kReviewCard), card);
    tour.mark(QString::fromLatin1(notes_tours::kReviewRating), rating);
    for (IconButton* button : findChildren<IconButton*>())
        if (button->toolTip() == QStringLiteral("Settings")) tour.mark(QString::fromLatin1(notes_tours::kReviewSettings), button);
}

// The first pick on a card stands: further calls are ignored until redraw sees another card id and
// clears it. With four options, indexes 0 to 3 are accepted and others do nothing.
void NotesDailyReviewScreen::pick(int option) {
    if (picked_ || !queue_ || !queue_->current()) return;
    if (option < 0 || option >= queue_->current()->options.size()) return;
    // Stored before the reveal, so a redraw set off by the queue already finds the pick and
    // colours the rows.
    picked_ = option;
    queue_->setRevealed(true);
    redraw();
}

// Checks the queue again, as this can be called without going through an enabled button. It
// doesn't redraw; the next card shows when the queue signals a change.
void NotesDailyReviewScreen::rate(int rating) {
    if (!queue_ || !queue_->canRate()) return;
    startTask(QStringLiteral("daily review rating"), queue_->rate(rating));
}

// The wait on the pushed route lasts until the settings close. Navigator and screen are both held
// by guarded pointers, because either can be gone when the task runs on.
void NotesDailyReviewScreen::openSettings() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    QPointer<Navigator> nav(navigator);
    QPointer<NotesDailyReviewScreen> self(this);
    startTask(QStringLiteral("daily review opens settings"), [nav, self]() -> QCoro::Task<void> {
        if (!nav) co_return;
        auto open = nav->pushNamed(notes_library::settingsRoute());
        co_await std::move(open);
        // A changed target takes effect at once.
        if (self && self->queue_) startTask(QStringLiteral("daily review reload"), self->queue_->loadInitial());
    });
}

// Rebuilds the body from the queue's present state. The card's id decides what carries over: the
// same id (a reveal, say) keeps the pick and doesn't fade, another id clears the pick and fades.
// With no current card the id is empty, so going from card "a" to a reload and back to "a" counts
// as two changes, and the fade runs on the second.
void NotesDailyReviewScreen::redraw() {
    if (!started_) return;
    const SrsCard* card = queue_ ? queue_->current() : nullptr;
    const QString id = card ? card->id : QString();
    if (id != shownCardId_) picked_.reset();
    // Each new card fades in over the last one.
    const bool newCard = id != shownCardId_ && !id.isEmpty();
    // The picture has to be taken while the old body is still in place.
    const QPixmap before = newCard && body_ ? CrossFadeCover::picture(body_) : QPixmap();
    shownCardId_ = id;
    QWidget* next = buildBody();
    // replaceWidget hands back the old layout item, which is the caller's to delete; the widget
    // itself isn't deleted with it. The old body goes by deleteLater because this can run inside a
    // tap on one of its own buttons or rows.
    delete root_->replaceWidget(body_, next);
    body_->deleteLater();
    body_ = next;
    CrossFadeCover::start(body_, before, kCardFadeMs, QEasingCurve::InOutCubic);
}

// Chooses between spinner, empty state and card. Loading is tested before emptiness, so a queue
// that has nothing yet because it is still loading doesn't claim that all is done.
QWidget* NotesDailyReviewScreen::buildBody() {
    // The spinner and the empty state have none of these three widgets, so the marks are cleared
    // first and set again only when the card layout is built.
    markTourTargets(nullptr, nullptr, nullptr);
    if (!queue_ || queue_->loading()) return notes_view::spinnerBox(this);
    if (queue_->isEmpty())
        return notes_view::emptyState(
            QStringLiteral("emoji_events"), QStringLiteral("All caught up!"),
            QStringLiteral("No cards are due right now. Open a chapter and tap \"Add to Review Stack\" inside the Recall sheet to "
                           "seed more."),
            this, QStringLiteral("Refresh"), [this] { startTask(QStringLiteral("daily review refresh"), queue_->loadInitial()); },
            &AppTokens::success, QStringLiteral("refresh"));
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);
    QWidget* progress = progressBar(box);
    QWidget* card = cardArea(box);
    QWidget* rating = ratingBar(box);
    column->addWidget(progress);
    column->addWidget(card, 1);
    column->addWidget(rating);
    markTourTargets(progress, card, rating);
    return box;
}

QWidget* NotesDailyReviewScreen::progressBar(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    // With 3 cards reviewed and a target of 20 this reads "3 / 20 today". It is a snapshot, like
    // the bar below it, and moves on with the next rebuild.
    auto* count = new KitText(QStringLiteral("%1 / %2 today").arg(queue_->reviewed()).arg(queue_->dailyTarget()), [](const QObject* c) {
        TextStyle s = AppTokens::caption(c).withColor(AppTokens::muted(c));
        s.font.setWeight(QFont::Bold);
        return s;
    }, box);
    count->setObjectName(QStringLiteral("dailyReviewCount"));
    row->addWidget(count, 1);
    if (const SrsCard* card = queue_->current()) row->addWidget(notes_view::pill(card->cardType.toUpper(), &AppTokens::accent, box));
    column->addLayout(row);
    column->addWidget(new notes_home_parts::LinearBar(queue_->progress(), &AppTokens::accent, &AppTokens::surface2, box));
    return box;
}

QWidget* NotesDailyReviewScreen::cardArea(QWidget* parent) {
    const SrsCard* card = queue_->current();
    PageScroll scroll = PageScroll::make(parent, QMargins(0, 0, 0, 0), 0);
    if (!card) return scroll.area;  // a refill is on its way
    auto* panel = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 14, scroll.body);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    // A card gets either option rows or the reveal toggle, never both: picking an option is itself
    // what reveals the answer.
    const bool picksOption = !DailyReviewQueue::offersReveal(*card);
    daily_review_card_body::fill(column, *card, queue_->revealed(), picksOption ? options(panel) : nullptr, panel);
    if (!picksOption) {
        CustomButton::Props props;
        props.text = queue_->revealed() ? QStringLiteral("Hide") : QStringLiteral("Reveal");
        props.icon = queue_->revealed() ? QStringLiteral("visibility_off") : QStringLiteral("visibility");
        props.outlined = true;
        props.height = 36;
        props.width = 120;
        props.textColor = &AppTokens::accent;
        // Flips the queue's flag and leaves the button alone; its text and icon change when the
        // body is rebuilt.
        props.onTap = [this] { queue_->setRevealed(!queue_->revealed()); };
        auto* toggle = new CustomButton(props, panel);
        toggle->setAccessibleName(props.text);
        toggle->setObjectName(QStringLiteral("revealToggle"));
        column->addWidget(toggle, 0, Qt::AlignRight);
    }
    scroll.column->addWidget(panel);
    scroll.column->addStretch(1);
    return scroll.area;
}

// Builds one row per option, coloured by the pick. If B is correct and C was picked, B turns green
// with a check, C red with a cross, and the rest stay plain. Before a pick no row shows which is
// right.
QWidget* NotesDailyReviewScreen::options(QWidget* parent) {
    const SrsCard* card = queue_->current();
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (int i = 0; i < card->options.size(); ++i) {
        const SrsCardOption& option = card->options[i];
        const bool answered = picked_.has_value();
        const bool right = answered && option.isCorrect;
        const bool wrongPick = answered && picked_ == i && !option.isCorrect;
        auto* row = new HoverTapArea([this, i] { pick(i); }, 10, answered ? 0.0 : 0.06, box);
        // Index 2 gives the letter C. The option's text is filled in last, so a "%1" inside it is
        // left as it stands.
        row->setAccessibleName(QStringLiteral("%1. %2").arg(QChar('A' + i)).arg(option.text));
        row->setObjectName(QStringLiteral("option:%1").arg(i));
        // After an answer the rows take no more taps, matching the guard in pick.
        row->setEnabled(!answered);
        auto* tint = new RoundedBox(right ? ColorRole(&AppTokens::successSoft) : wrongPick ? ColorRole(&AppTokens::dangerSoft) : ColorRole(&AppTokens::surface),
                                    right ? ColorRole(&AppTokens::success) : wrongPick ? ColorRole(&AppTokens::danger) : ColorRole(&AppTokens::border),
                                    10, row);
        // The box covers the whole row, so it lets the mouse through to the tap area beneath;
        // without this it would stand between the pointer and the row.
        tint->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* holder = new QVBoxLayout(row);
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(tint);
        auto* line = new QHBoxLayout(tint);
        line->setContentsMargins(12, 8, 12, 8);
        // The option's letter in a small circle.
        auto* letterCircle = new RoundedBox(&AppTokens::accentSoft, ColorRole(), 12, tint);
        letterCircle->setFixedSize(24, 24);
        letterCircle->setObjectName(QStringLiteral("optionLetter"));
        auto* letterLine = new QHBoxLayout(letterCircle);
        letterLine->setContentsMargins(0, 0, 0, 0);
        auto* letter = notes_view::text(QString(QChar('A' + i)), &AppTokens::caption, &AppTokens::accent, letterCircle);
        letter->setAlignment(Qt::AlignCenter);
        letterLine->addWidget(letter, 0, Qt::AlignCenter);
        line->addWidget(letterCircle, 0, Qt::AlignTop);
        line->addWidget(notes_view::text(option.text, &AppTokens::body, &AppTokens::ink, tint), 1);
        if (right) line->addWidget(new KitIconView(QStringLiteral("check_circle"), 18, &AppTokens::success, tint));
        if (wrongPick) line->addWidget(new KitIconView(QStringLiteral("cancel"), 18, &AppTokens::danger, tint));
        column->addWidget(row);
    }
    return box;
}

QWidget* NotesDailyReviewScreen::ratingBar(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Read once for all four buttons, so they are enabled or disabled together.
    const bool enabled = queue_->canRate();
    for (const RatingLook& look : kRatings) {
        const int rating = look.rating;
        auto* button = new RatingButton(look, enabled, [this, rating] { rate(rating); }, box);
        button->setObjectName(QStringLiteral("rate:%1").arg(rating));
        row->addWidget(button, 1);
    }
    return box;
}

void NotesDailyReviewScreen::paintEvent(QPaintEvent*) { notes_view::paintScaffold(this); }

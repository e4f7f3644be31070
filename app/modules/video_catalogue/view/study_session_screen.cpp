/*
 * Fetches today's study session, draws it as a list of numbered rows and plays the lectures one
 * after another. The first show draws a spinner and starts load(), which filters the fetched
 * session through keepPlayable and has rebuild() draw the rows or an empty state. A tapped row and
 * the play button both go through playFrom(), which checks the index and the playing_ flag before
 * it starts the play() coroutine. load() and play() can outlive the page, so each holds a QPointer
 * to it and tests that after a wait before touching a member. rebuild() draws purely from loading_
 * and session_, so both are set before it is called.
 */
#include "app/modules/video_catalogue/view/study_session_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/store/player_arguments.h"
#include "app/modules/video_catalogue/store/study_session_rules.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"
#include "app/services/enrichment/video_enrichment_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"

namespace vp = video_view_parts;
namespace sr = study_session_rules;

namespace {
namespace study_session_parts {

// A fully rounded pill on `tone` at 10 %: an 11-point icon in `ink` and the whole reason on one
// line, cut with an ellipsis when the row is narrower than the reason (it never widens the row).
QWidget* reasonPill(const QString& icon, VideoTone tone, VideoTone ink, const QString& reason, QWidget* parent) {
    auto* pill = vp::tintedBox(tone, 0.10, 0, 11, parent);
    pill->setObjectName(QStringLiteral("reasonBadge"));
    // The accessible name carries the whole reason, so it stays available when the visible text is
    // cut.
    pill->setAccessibleName(reason);
    // Maximum lets the pill shrink below its size hint but not grow past it: a short reason gives
    // a short pill, and a long one gives way to the row.
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* line = new QHBoxLayout(pill);
    line->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    line->setSpacing(Space::s4);
    auto* glyph = new KitIconView(icon, 11, ink, pill);
    glyph->setObjectName(QStringLiteral("reasonIcon"));
    line->addWidget(glyph);
    auto* t = vp::text(reason, vp::in(&AppTokens::caption, ink), pill, 1);
    t->setObjectName(QStringLiteral("reasonText"));
    t->setProperty("textMayBeCut", true);
    // The stretch makes the label take the width left beside the icon, so the text gives way first
    // and the icon stays whole.
    line->addWidget(t, 1);
    return pill;
}

// Maps the look that reasonLook() finds to a badge: three looks get a pill with their own icon,
// and the plain one gets bare accent text. Both forms carry the object name reasonBadge, so a
// lookup by name finds the badge whichever form was built.
QWidget* reasonBadgeFor(const QString& reason, QWidget* parent) {
    switch (sr::reasonLook(reason)) {
    case sr::ReasonLook::conceptGap:
        return reasonPill(QStringLiteral("error_outline"), &AppTokens::danger, &AppTokens::danger, reason, parent);
    case sr::ReasonLook::crossTopic:
        return reasonPill(QStringLiteral("hub"), &AppTokens::accent, &AppTokens::accent, reason, parent);
    // The one look with two tones: muted tints the background while the darker role of icon and
    // text falls to ink2.
    case sr::ReasonLook::resume:
        return reasonPill(QStringLiteral("play_circle"), &AppTokens::muted, &AppTokens::ink2, reason, parent);
    // Leaves the switch for the plain text below. There is no default case, so a compiler that
    // warns about unhandled enum values can point out a look added later.
    case sr::ReasonLook::plain:
        break;
    }
    auto* t = vp::text(reason, vp::in(&AppTokens::caption, &AppTokens::accent), parent, 1);
    t->setObjectName(QStringLiteral("reasonBadge"));
    t->setProperty("textMayBeCut", true);
    return t;
}

}  // namespace study_session_parts
}  // namespace

using namespace study_session_parts;

// Public door to the file-local builder. row() calls the same builder, so a badge made elsewhere
// matches those in the list.
QWidget* study_session_view::reasonBadge(const QString& reason, QWidget* parent) { return reasonBadgeFor(reason, parent); }

// Builds the frame that stays for the life of the page: the app bar and the scroll area. Nothing
// is fetched here, and column_ stays empty until the first show. The service may be null, in which
// case load() looks it up.
StudySessionScreen::StudySessionScreen(VideoEnrichmentService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("studySessionScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(vp::appBar(this, QStringLiteral("Today's study session"), {}, {}));
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s16), 0);
    page_ = scroll.body;
    // The changing content gets a layout of its own, so rebuild() can clear it without removing
    // the stretch added after it.
    column_ = new QVBoxLayout;
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s8);
    scroll.column->addLayout(column_);
    // Takes up the spare height, which keeps a short list at the top of the page.
    scroll.column->addStretch(1);
    root->addWidget(scroll.area, 1);
}

// Qt sends a show event each time the page becomes visible again, for example after it was hidden,
// so started_ limits the load to the first one.
void StudySessionScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // loading_ is still true at this point, so this call draws the spinner.
    rebuild();
    startTask(QStringLiteral("study session load"), load());
}

// Ends in a redraw even when no service is found: session_ then stays empty and the page moves
// from the spinner to the empty state.
QCoro::Task<void> StudySessionScreen::load() {
    QPointer<StudySessionScreen> self(this);
    // A service passed to the constructor wins; the scope is searched only when there was none.
    if (!service_) service_ = AppScope::find<VideoEnrichmentService>(this);
    std::optional<StudySessionToday> session;
    if (service_) {
        auto task = service_->studySessionToday();
        session = co_await std::move(task);
    }
    // The page may have been destroyed during the wait, so no member is touched before this test.
    if (!self) co_return;
    // The filtered session replaces the fetched one, so row numbers, the header's count and the
    // indexes used by play() all refer to the same list.
    if (session) session = sr::keepPlayable(*session);
    session_ = std::move(session);
    // Must be cleared before rebuild(), which would otherwise draw the spinner again.
    loading_ = false;
    rebuild();
}

// The index counts from zero in session_->items. With four items, 0 to 3 start a chain, while -1,
// 4 or a call before the session has arrived is dropped silently.
void StudySessionScreen::playFrom(int index) {
    // A chain already playing owns the order of the players: a second tap (a double click, a tap
    // that reached the page as a player was closing) would start a second chain beside it and
    // open every later video twice.
    if (playing_ || !session_ || index < 0 || index >= session_->items.size()) return;
    // Comes after the checks, so a dropped tap gives no feedback.
    Haptics::selection();
    startTask(QStringLiteral("study session play"), play(index));
}

// One player page after another; closing this page ends the chain.
QCoro::Task<void> StudySessionScreen::play(int index) {
    // Relies on playFrom() having checked that session_ is set and the index is in range; neither
    // is tested again here.
    QPointer<StudySessionScreen> self(this);
    // Set before the first wait, so a tap handled while a player is open already finds the chain
    // running.
    playing_ = true;
    // The chain works on its own copy of the list, which stays valid across the waits whatever
    // happens to session_ or the page.
    const QList<StudySessionItem> items = session_->items;
    for (int i = index; i < items.size(); ++i) {
        // Also covers the wait at the end of the previous pass. Started at index 2 of five items,
        // the loop opens items 2, 3 and 4 unless the page goes away in between.
        if (!self) co_return;
        Navigator* nav = Navigator::of(this);
        if (!nav) break;
        auto push = nav->pushNamed(QStringLiteral("videoplaydetail"), player_arguments::fromSessionItem(items[i]));
        // The next lecture is not opened until the task of this pushed page has finished.
        co_await std::move(push);
    }
    // Reached after the last lecture and when no navigator was found; clearing the flag lets the
    // rows start a new chain. If the page is gone there is no flag left to clear.
    if (self) playing_ = false;
}

// The index serves twice: the tap handler passes it to playFrom() as it is, and the row shows it
// plus one, so item 0 is labelled 1.
QWidget* StudySessionScreen::row(const StudySessionItem& item, int index) {
    auto* tapRow = new VideoTapRow(item.title, [this, index] { playFrom(index); }, page_);
    tapRow->setObjectName(QStringLiteral("sessionRow"));
    auto* line = new QHBoxLayout(tapRow);
    line->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    line->setSpacing(Space::s12);
    auto* number = vp::tintedBox(&AppTokens::accent, 0.14, 0, 16, tapRow);
    number->setFixedSize(32, 32);
    auto* n = new QHBoxLayout(number);
    n->setContentsMargins(0, 0, 0, 0);
    auto* digits = vp::text(QString::number(index + 1), vp::in(&AppTokens::titleSm, &AppTokens::accent), number, 1);
    digits->setAlignment(Qt::AlignCenter);
    n->addWidget(digits);
    line->addWidget(number);
    auto* thumbBox = new RoundedBox(&AppTokens::surface, &AppTokens::border, 8, tapRow);
    thumbBox->setFixedSize(88, 50);
    auto* stub = new QHBoxLayout(thumbBox);
    stub->setContentsMargins(0, 0, 0, 0);
    // The film stub is always laid out, so it fills the box for an item without a thumbnail
    // address and lies beneath the picture otherwise.
    stub->addWidget(new KitIconView(QStringLiteral("movie"), 20, &AppTokens::muted, thumbBox), 0, Qt::AlignCenter);
    if (!item.thumbnail.isEmpty()) {
        // A picture that fails to load leaves the film stub in its place, not the broken-picture mark.
        auto* failed = new QWidget;
        failed->setObjectName(QStringLiteral("sessionThumbStub"));
        auto* failedRow = new QHBoxLayout(failed);
        failedRow->setContentsMargins(0, 0, 0, 0);
        failedRow->addWidget(new KitIconView(QStringLiteral("movie"), 20, &AppTokens::muted, failed), 0, Qt::AlignCenter);
        auto* image = new MorventaImage({.url = item.thumbnail, .width = 88.0, .height = 50.0, .borderRadius = 8.0, .errorWidget = failed}, thumbBox);
        // Placed by hand at the box's full size instead of through the layout, so the picture
        // covers the stub rather than sharing the width with it. Being created later, it is
        // stacked above.
        image->setGeometry(0, 0, 88, 50);
    }
    line->addWidget(thumbBox);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    auto* title = vp::text(item.title, &AppTokens::titleSm, tapRow, 2);
    title->setObjectName(QStringLiteral("sessionTitle"));
    texts->addWidget(title);
    auto* times = new QHBoxLayout;
    times->setSpacing(Space::s4);
    times->addWidget(new KitIconView(QStringLiteral("timer"), 12, &AppTokens::muted, tapRow));
    times->addWidget(vp::text(sr::fmtMin(item.durationSeconds), vp::muted(&AppTokens::caption), tapRow, 1));
    // A position of zero means there is nothing to resume, so the icon and the text are both left
    // out.
    if (item.resumeSeconds > 0) {
        times->addSpacing(Space::s8);
        times->addWidget(new KitIconView(QStringLiteral("replay"), 12, &AppTokens::warning, tapRow));
        auto* resume = vp::text(QStringLiteral("Resume @ ") + sr::fmtMin(item.resumeSeconds), vp::in(&AppTokens::caption, &AppTokens::warning), tapRow, 1);
        resume->setObjectName(QStringLiteral("sessionResume"));
        times->addWidget(resume);
    }
    times->addStretch();
    texts->addLayout(times);
    // The left alignment keeps the badge at its own width; without it the column would give it the
    // full width. An empty reason adds no badge and no gap.
    if (!item.reason.isEmpty()) texts->addWidget(reasonBadgeFor(item.reason, tapRow), 0, Qt::AlignLeft);
    line->addLayout(texts, 1);
    line->addWidget(new KitIconView(QStringLiteral("play_arrow"), 22, &AppTokens::accent, tapRow));
    // Labels and icons would otherwise receive the mouse events meant for the row. findChildren()
    // also reaches nested widgets but sees just those that exist already, so this has to follow
    // the last child added.
    for (QWidget* w : tapRow->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return tapRow;
}

// Draws one of three states: spinner, empty state or list. The loading test has to come first,
// because session_ is empty during the load as well and the page would claim there is no session.
void StudySessionScreen::rebuild() {
    clearLayout(column_);
    if (loading_) {
        column_->addSpacing(Space::s24 * 4);
        auto* spinner = new KitSpinner(32, 3, &AppTokens::accent, page_);
        spinner->setObjectName(QStringLiteral("sessionSpinner"));
        column_->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    // Covers both a session that never arrived and one left with no items after the filter in
    // load().
    if (!session_ || session_->items.isEmpty()) {
        column_->addWidget(vp::emptyState(QStringLiteral("weekend"), &AppTokens::muted, QStringLiteral("No session for today"),
                                          QStringLiteral("Once you start a few videos, the AI will curate a back-to-back session here so you can binge-learn."),
                                          page_));
        return;
    }
    auto* header = new QHBoxLayout;
    auto* pill = new RoundedBox(&AppTokens::accent, kit_color::fixed(Qt::transparent), 14, page_);
    auto* pillLine = new QHBoxLayout(pill);
    pillLine->setContentsMargins(Space::s12, Space::s4, Space::s12, Space::s4);
    // Counts the filtered items, so three playable lectures read "3 videos · " followed by the
    // formatted total.
    auto* count = vp::text(QStringLiteral("%1 videos · ").arg(session_->items.size()) + sr::fmtMin(session_->totalSeconds),
                           vp::in(&AppTokens::caption, &AppTokens::onAccent), pill, 1);
    count->setObjectName(QStringLiteral("sessionHeader"));
    pillLine->addWidget(count);
    // Fixed in both directions, so the pill keeps to its text and the stretch beside it takes the
    // spare width.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    header->addWidget(pill, 0, Qt::AlignVCenter);
    header->addStretch();
    // Same path as a tap on the first row, so the button is also ignored while a chain is playing.
    auto* play = new CustomButton({.onTap = [this] { playFrom(0); }, .text = QStringLiteral("Play session"), .height = 40, .width = 180.0,
                                   .icon = QStringLiteral("play_arrow"), .backgroundColor = &AppTokens::accent, .textColor = &AppTokens::onAccent},
                                  page_);
    play->setObjectName(QStringLiteral("playSession"));
    header->addWidget(play);
    column_->addLayout(header);
    auto* divider = new RoundedBox(&AppTokens::border, kit_color::fixed(Qt::transparent), 0, page_);
    divider->setFixedHeight(1);
    column_->addWidget(divider);
    // The loop index becomes both the row's number and its starting point for playback, so rows
    // must be drawn in list order.
    for (int i = 0; i < session_->items.size(); ++i) column_->addWidget(row(session_->items[i], i));
}

// Escape is consumed here even when there is no page to go back to; other keys go on to QWidget
// for its usual handling.
void StudySessionScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this); nav && nav->canPop()) nav->maybePop();
        return;
    }
    QWidget::keyPressEvent(event);
}

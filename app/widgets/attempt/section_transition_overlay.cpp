/*
 * Covers an attempt page with a notice when the current section changes. The listener hosts the
 * page, checks each sectionChanged event against the feed's attempt and lays a new overlay over
 * the page, replacing any earlier one. The overlay builds one of two cards from its own copies of
 * the two sections. Its button, keys and countdown all end in dismiss(), which runs the callback
 * given by the listener, and that callback removes the overlay.
 */
#include "app/widgets/attempt/section_transition_overlay.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace {

// The centred card of the notice.
QWidget* noticeCard(QWidget* parent) {
    // Colours are handed over as functions of the widget, not as fixed values.
    return new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 20,
                          parent);
}

// A label on the left, its value on the right.
QWidget* statRow(const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the label all spare width, which pushes the value to the right edge.
    h->addWidget(new KitText(label, [](const QObject* c) { return AppTokens::body(c); }, row), 1);
    auto* v = new KitText(value, [](const QObject* c) { return AppTokens::base(c, 700, 14, AppTokens::ink(c)); }, row);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    h->addWidget(v);
    // Gives the row one name that reads as a whole, such as "Answered 12 of 20".
    row->setAccessibleName(label + QStringLiteral(" ") + value);
    return row;
}

KitText* overlayText(const QString& t, KitText::StyleFor style, QWidget* parent) {
    auto* k = new KitText(t, std::move(style), parent);
    k->setAccessibleName(t);
    return k;
}

}  // namespace

// The sections are taken by value, so the figures shown are those at the moment of the change,
// whatever the attempt does later.
SectionTransitionOverlay::SectionTransitionOverlay(SectionChangeEvent event, AttemptSectionView left, AttemptSectionView entered,
                                                   std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent), event_(event), left_(std::move(left)), entered_(std::move(entered)), onDismiss_(std::move(onDismiss)) {
    // Lets the overlay take keyboard focus, which keyPressEvent needs for Enter and Escape to
    // work.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(titleText());
    auto* centre = new QVBoxLayout(this);
    centre->setAlignment(Qt::AlignCenter);
    centre->addWidget(isMultiSkip() ? buildMultiSkip() : buildNormal(), 0, Qt::AlignCenter);
    // Only a change with skipped equal to 0 closes by itself. A negative value shows a plain
    // "Continue" and a positive one starts no timer, so both wait for the button or a key.
    if (event_.skipped == 0) {
        timer_ = new QTimer(this);
        timer_->setInterval(1000);
        connect(timer_, &QTimer::timeout, this, &SectionTransitionOverlay::tick);
        timer_->start();
    } else if (event_.skipped < 0) {
        countdown_ = 0;  // stays until "Continue"
    }
    // The button was built before countdown_ could be set to 0 above, so its text is brought up to
    // date here.
    if (auto* b = qobject_cast<sheet_parts::CtaButton*>(button_)) b->setLabel(buttonText());
}

QString SectionTransitionOverlay::titleText() const {
    if (isMultiSkip()) {
        // The section just left counts along with the skipped ones: skipped = 2 reads "3 sections
        // expired".
        const int n = event_.skipped + 1;
        return QString::number(n) + QStringLiteral(" section") + (event_.skipped != 0 ? QStringLiteral("s") : QString()) +
               QStringLiteral(" expired");
    }
    return left_.name + QStringLiteral(" complete");
}

QString SectionTransitionOverlay::buttonText() const {
    if (isMultiSkip()) return QStringLiteral("Got it");
    // The number shows only while seconds remain: 2 gives "Continue (2)", 0 gives "Continue".
    return countdown_ >= 1 ? QStringLiteral("Continue (%1)").arg(countdown_) : QStringLiteral("Continue");
}

QStringList SectionTransitionOverlay::lines() const {
    QStringList out;
    // Searches at every depth, so the labels and values inside the stat rows are included.
    for (KitText* t : findChildren<KitText*>()) out.append(t->text());
    return out;
}

// Builds the card for an ordinary change: a summary of the section left, a dividing line, then the
// section entered. It also sets button_, which the constructor and tick() relabel.
QWidget* SectionTransitionOverlay::buildNormal() {
    auto* card = noticeCard(this);
    card->setFixedWidth(360);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->setSpacing(10);
    auto* icon = new KitIconView(QStringLiteral("check_circle"), 44, &AppTokens::success, card);
    icon->setFixedSize(48, 48);
    col->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = overlayText(titleText(), [](const QObject* c) { return AppTokens::titleMd(c); }, card);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    col->addWidget(statRow(QStringLiteral("Answered"), QStringLiteral("%1 of %2").arg(left_.answeredCount()).arg(left_.totalQuestions), card));
    const int marked = left_.markedCount();
    // The row is left out when nothing is marked, so the card is shorter then.
    if (marked > 0) col->addWidget(statRow(QStringLiteral("Marked for review"), QString::number(marked), card));
    // A box one pixel high with no radius serves as the dividing line.
    auto* line = new RoundedBox([](const QObject* c) { return AppTokens::border(c); }, {}, 0, card);
    line->setFixedHeight(1);
    col->addWidget(line);
    auto* started = overlayText(entered_.name + QStringLiteral(" has started"), [](const QObject* c) { return AppTokens::titleSm(c); }, card);
    started->setAlignment(Qt::AlignCenter);
    col->addWidget(started);
    auto* count = overlayText(QStringLiteral("%1 questions").arg(entered_.totalQuestions), [](const QObject* c) { return AppTokens::caption(c); }, card);
    count->setAlignment(Qt::AlignCenter);
    col->addWidget(count);
    auto* pill = new RoundedBox([](const QObject* c) { return AppTokens::dangerSoft(c); }, {}, 12, card);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(Space::s12, Space::s4, Space::s12, Space::s4);
    pillRow->setSpacing(Space::s6);
    auto* timerIcon = new KitIconView(QStringLiteral("timer"), 14, &AppTokens::danger, pill);
    timerIcon->setFixedSize(16, 16);
    pillRow->addWidget(timerIcon);
    pillRow->addWidget(overlayText(QStringLiteral("Timer is running"), [](const QObject* c) { return AppTokens::base(c, 700, 12, AppTokens::danger(c)); }, pill));
    col->addWidget(pill, 0, Qt::AlignHCenter);
    // The button goes through dismiss() rather than calling the callback itself, so a click and
    // the countdown cannot both run it.
    auto* button = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, buttonText(), {}, [this] { dismiss(); }, 48, card);
    button_ = button;
    col->addWidget(button);
    return card;
}

// Builds the wider card for sections that ran out of time. It names only the section now entered;
// the missed ones appear as a number in the title.
QWidget* SectionTransitionOverlay::buildMultiSkip() {
    auto* card = noticeCard(this);
    card->setFixedWidth(400);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->setSpacing(Space::s12);
    auto* head = new QHBoxLayout;
    auto* icon = new KitIconView(QStringLiteral("warning_amber"), 28, &AppTokens::warning, card);
    icon->setFixedSize(30, 30);
    head->addWidget(icon);
    head->addWidget(overlayText(titleText(), [](const QObject* c) { return AppTokens::titleMd(c); }, card), 1);
    col->addLayout(head);
    // Follows the same singular and plural test as titleText, so heading and sentence agree.
    const QString which = event_.skipped != 0 ? QStringLiteral("these sections") : QStringLiteral("this section");
    col->addWidget(overlayText(QStringLiteral("While the app was closed, ") + which +
                            QStringLiteral(" ran out of time. Your saved answers from before the app closed are preserved; "
                                           "questions you never opened in the missed sections will score 0."),
                        [](const QObject* c) { return AppTokens::body(c); }, card));
    auto* box = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, {}, 12, card);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(Space::s12, 10, Space::s12, 10);
    auto* play = new KitIconView(QStringLiteral("play_circle"), 20, &AppTokens::accent, box);
    play->setFixedSize(22, 22);
    boxRow->addWidget(play);
    boxRow->addWidget(overlayText(QStringLiteral("You are now in ") + entered_.name + QLatin1Char('.'),
                           [](const QObject* c) { return AppTokens::base(c, 600, 14, AppTokens::ink(c)); }, box), 1);
    col->addWidget(box);
    auto* button = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Got it"), {}, [this] { dismiss(); }, 44, card);
    button->setFixedWidth(120);
    button_ = button;
    col->addWidget(button, 0, Qt::AlignRight);
    return card;
}

void SectionTransitionOverlay::tick() {
    // The countdown pauses while the notice is hidden, for example when its page is not the one on
    // show, so it does not vanish unseen.
    if (!isVisible()) return;
    --countdown_;
    if (auto* b = qobject_cast<sheet_parts::CtaButton*>(button_)) b->setLabel(buttonText());
    // The tick that reaches 0 closes the notice at once; starting from 3, that is the third
    // visible tick.
    if (countdown_ <= 0) {
        timer_->stop();
        dismiss();
    }
}

void SectionTransitionOverlay::dismiss() {
    if (dismissed_) return;
    // Set before the callback runs, so a second click, key press or tick has no effect and the
    // callback runs at most once.
    dismissed_ = true;
    if (timer_) timer_->stop();
    if (onDismiss_) onDismiss_();
}

void SectionTransitionOverlay::keyPressEvent(QKeyEvent* event) {
    // Both Enter keys and Escape close either kind of notice; other keys go on to the default
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Sketch: the page dimmed (more deeply for the multi-skip notice) under the centred card.
void SectionTransitionOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Alpha 166 of 255 is about 65% black, 115 about 45%. The card is a child widget and so is
    // painted above the dimming.
    p.fillRect(rect(), QColor(0, 0, 0, isMultiSkip() ? 166 : 115));
}

SectionTransitionListener::SectionTransitionListener(QWidget* page, AttemptFeed* feed, QWidget* parent)
    : QWidget(parent), page_(page), feed_(feed) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the page to the layout makes it a child of this widget. With zero margins it fills
    // the same rectangle the overlay is given.
    layout->addWidget(page_);
    if (feed_) connect(feed_, &AttemptFeed::sectionChanged, this, &SectionTransitionListener::onSectionChange);
}

void SectionTransitionListener::onSectionChange(const SectionChangeEvent& event) {
    if (!feed_) return;
    const std::optional<AttemptView> attempt = feed_->attempt();
    if (!attempt) return;
    const qsizetype n = attempt->sections.size();
    // Indexes are checked against the attempt as it is now. An event that does not fit is dropped,
    // and a notice already showing stays.
    if (event.from < 0 || event.from >= n || event.to < 0 || event.to >= n) return;
    // The older notice is deleted without its dismiss callback being run.
    if (overlay_) overlay_->deleteLater();
    // The dismiss action removes this notice only (a newer one may have replaced it).
    auto self = std::make_shared<QPointer<SectionTransitionOverlay>>();
    // The callback has to exist before the overlay it removes, so it reads the pointer through the
    // shared holder filled in just after construction. The pointer is weak, so the holder does not
    // keep the overlay alive. Deletion is deferred because the callback runs from inside the
    // overlay's own button, key or timer handler.
    auto* overlay = new SectionTransitionOverlay(event, attempt->sections[event.from], attempt->sections[event.to], [this, self] {
        if (!*self) return;
        (*self)->hide();
        (*self)->deleteLater();
        // If a newer notice has taken over, overlay_ points to that one and must not be cleared.
        if (overlay_ == *self) overlay_.clear();
    }, this);
    *self = overlay;
    overlay_ = overlay;
    // The overlay is not in the layout, so its place is set by hand. As a sibling lying above the
    // page, it takes the mouse clicks meant for what is beneath.
    overlay->setGeometry(rect());
    overlay->show();
    overlay->raise();
    // Without focus here, Enter and Escape would still go to whatever had it in the page.
    overlay->setFocus();
}

void SectionTransitionListener::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps a notice on show covering the whole page, since no layout resizes it.
    if (overlay_) overlay_->setGeometry(rect());
}

/*
 * Builds the card of one paused attempt once, from its item, with the wording taken from
 * ResumeCardLabels. The progress bar and the resume button receive their colours as callbacks, so
 * they ask the card for its current tint whenever they paint. Presses travel two ways: an event
 * filter on the card and its children drives the shrink animation, while the card's own mouse
 * handlers run the long-press timer. A long press sets held_, which makes the next tap() do
 * nothing. The host's actions are looked up when they are needed, so they can be replaced at any
 * time.
 */
#include "app/widgets/attempt_resume_banner_card.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <QEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/resume_card_labels.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/on_screen_watch.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

Q_LOGGING_CATEGORY(lcResumeCard, "mF9h9")

namespace {
namespace resume_card_detail {

QColor tintColor(const ResumeCardLabels::Tint& tint, const QObject* context) {
    switch (tint.role) {
    case ResumeCardLabels::Tint::Role::accent: return AppTokens::accent(context);
    case ResumeCardLabels::Tint::Role::warning: return AppTokens::warning(context);
    case ResumeCardLabels::Tint::Role::danger: return AppTokens::danger(context);
    case ResumeCardLabels::Tint::Role::fixed: return QColor::fromRgba(tint.rgb);
    }
    // Reached only by a role outside the four cases; the switch has no default, so a compiler can
    // warn when a new role is not handled.
    return AppTokens::accent(context);
}

// The bar under the meta lines: rounded, filled to the fraction in the tint; with nothing
// answered yet a segment sweeps across it instead (a still segment would read as progress beside
// "0%"). The sweep runs only while the bar is on screen, at a pace a 4-pixel bar needs, and the
// bar paints the card's fill under its rounded ends itself, so a frame repaints the bar alone.
//   [██████░░░░░░░░░░]
class ResumeProgressBar : public QWidget {
public:
    static constexpr double kSegment = 0.2;  // the sweeping segment's share of the width
    static constexpr int kSweepMs = 1400;    // once across
    static constexpr int kFrameMs = 50;      // twenty frames a second

    ResumeProgressBar(double fraction, std::function<QColor()> tint, std::function<QColor()> backdrop, QWidget* parent)
        : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), tint_(std::move(tint)), backdrop_(std::move(backdrop)) {
        setObjectName(QStringLiteral("resumeProgress"));
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Qt then paints nothing beneath the bar, so paintEvent() must cover the whole rectangle
        // itself; otherwise old pixels would stay at the rounded corners.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // With progress to show, sweep_ stays null and clock_ is never started. paintEvent() tests
        // the same condition before it reads the clock.
        if (fraction_ > 0) return;
        sweep_ = new QTimer(this);
        sweep_->setObjectName(QStringLiteral("indeterminateSweep"));
        sweep_->setInterval(kFrameMs);
        // The timer only asks for a repaint. The segment's place comes from clock_, so late or
        // missed ticks make the sweep coarser, not slower.
        connect(sweep_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        clock_.start();
        auto* seen = new OnScreenWatch(this);
        connect(seen, &OnScreenWatch::changed, sweep_, [this](bool onScreen) { onScreen ? sweep_->start() : sweep_->stop(); });
        // Covers a bar that is already on screen, before any change has been signalled.
        if (seen->onScreen()) sweep_->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), backdrop_());
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(rect(), 2, 2);
        p.setBrush(tint_());
        if (fraction_ > 0) {
            p.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), 2, 2);
            return;
        }
        const double phase = double(clock_.elapsed() % kSweepMs) / kSweepMs;
        // The start runs from -0.2, just outside the left edge, towards 1.0, just outside the
        // right, so the jump back is not seen. At 700 ms the phase is 0.5 and the start -0.2 + 0.5
        // * 1.2 = 0.4: in a bar 200 wide the segment covers 80 to 120.
        const double start = -kSegment + phase * (1.0 + kSegment);
        p.setClipRect(rect());
        p.drawRoundedRect(QRectF(width() * start, 0, width() * kSegment, height()), 2, 2);
    }

private:
    double fraction_;
    std::function<QColor()> tint_;
    std::function<QColor()> backdrop_;
    QTimer* sweep_ = nullptr;
    QElapsedTimer clock_;
};

// "Resume": a filled button 40 high in the card's tint, the play icon and the label in white.
//   ( ▶ Resume )
class ResumeMiniButton : public Tappable {
public:
    ResumeMiniButton(std::function<QColor()> tint, std::function<void()> press, QWidget* parent)
        : Tappable(parent), tint_(std::move(tint)), press_(std::move(press)) {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(40);
    }
    QSize sizeHint() const override {
        const QFontMetricsF fm(label().font);
        // Left margin, icon, gap, text and right margin. A text 50 wide gives 108; paintEvent()
        // then has a box 107 wide and leaves 107 - 50 = 57 for the text. A change to the offsets
        // there needs a matching change here.
        return QSize(int(std::ceil(16 + 18 + 6 + fm.horizontalAdvance(QStringLiteral("Resume")) + 18)), 40);
    }

protected:
    void tap() override {
        if (press_) press_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        // Being held down wins over hovering, since a pressed button is usually hovered as well.
        p.setBrush(isDown() ? tint_().darker(115) : hovered() ? tint_().lighter(108) : tint_());
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const TextStyle style = label();
        KitIcon::paint(p, QRectF(box.left() + 14, box.top(), 18, box.height()), QStringLiteral("play_arrow"), Qt::white, 18);
        p.setFont(style.font);
        p.setPen(Qt::white);
        p.drawText(QRectF(box.left() + 38, box.top(), box.width() - 50, box.height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Resume"));
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    // Shared by sizeHint() and paintEvent(), so the label is measured in the font it is drawn in.
    TextStyle label() const { return sheet_parts::weighted(AppTokens::body(this), 700); }
    std::function<QColor()> tint_;
    std::function<void()> press_;
};

}  // namespace resume_card_detail
}  // namespace

AttemptResumeBannerCard::AttemptResumeBannerCard(ContinueLearningItem item, AttemptResumeCardActions actions, QWidget* parent)
    : Tappable(parent), item_(std::move(item)), actions_(std::move(actions)), scaleAnimation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("attemptResumeCard"));
    setAccessibleName(ResumeCardLabels::title(item_));
    setAccessibleDescription(ResumeCardLabels::modeLabel(item_));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The layout must exist before the add functions run, because they reach it through layout().
    // Their order is the order of the rows from top to bottom.
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s8);
    addHeader();
    addSections();
    addProgress();
    addFooter();
    scaleAnimation_->setDuration(100);
    scaleAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(scaleAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        scale_ = v.toDouble();
        update();
    });
    // Comes after the rows are built, since only children that exist by now get the filter; a
    // widget added later would need its own.
    watchPresses(this);
    hold_.setSingleShot(true);
    hold_.setInterval(500);
    connect(&hold_, &QTimer::timeout, this, [this] {
        // Without a session type there are no details to show, so held_ stays false and the press
        // can still end as an ordinary tap.
        if (!item_.sessionType) return;
        // Set before showDetails(), so that a tap arriving while the details action is still
        // running is already ignored.
        held_ = true;
        setDown(false);
        showDetails();
    });
    // section() with a start of 1 keeps what follows the first dot, so a description "a.b" is
    // logged as "b".
    qCDebug(lcResumeCard).noquote() << QStringLiteral("card.build kind=%1 title=\"%2\" titleLength=%3 subtitle=\"%4\" tint=%5")
                                           .arg(ContinueLearningKindX::describe(item_.kind).section(QLatin1Char('.'), 1), item_.title)
                                           .arg(item_.title.size())
                                           .arg(item_.subtitle.value_or(QString()), tint().name(QColor::HexArgb));
}

// Used for the card's own background and for the backdrop of the progress bar, which keeps the
// bar's corners in the card's colour.
QColor AttemptResumeBannerCard::fill() const { return hovered() || isDown() ? AppTokens::surface2(this) : AppTokens::surface(this); }

// Worked out anew on each call, so a tint that comes from a theme token is current after a theme
// change.
QColor AttemptResumeBannerCard::tint() const { return resume_card_detail::tintColor(ResumeCardLabels::tint(item_), this); }

void AttemptResumeBannerCard::addHeader() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    // The style callback belongs to a child, and children are deleted by the base class
    // destructor, when the card's own members are already gone. The QPointer lets the callback
    // notice this and return the untinted style.
    QPointer<AttemptResumeBannerCard> self(this);
    auto* pill = new KitText(ResumeCardLabels::modeLabel(item_), [self](const QObject* o) {
        TextStyle s = sheet_parts::weighted(AppTokens::overline(o), 800);
        return self ? s.withColor(self->tint()) : s;
    }, this);
    pill->setObjectName(QStringLiteral("modePill"));
    pill->setSingleLine();
    row->addWidget(pill);
    auto* title = new KitText(ResumeCardLabels::title(item_), [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleSm(o), 700); }, this);
    title->setObjectName(QStringLiteral("cardTitle"));
    title->setSingleLine();
    title->setProperty("textMayBeCut", true);
    row->addWidget(title, 1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Dismiss attempt"), this);
    close->setObjectName(QStringLiteral("dismissAttempt"));
    close->setAccessibleName(QStringLiteral("Dismiss attempt"));
    // Reads actions_ at the moment of the click, so setActions() needs no new connection.
    connect(close, &IconButton::clicked, this, [this] {
        if (actions_.dismiss) actions_.dismiss();
    });
    // The button is created even without a dismiss action and merely hidden, so that setActions()
    // can show it later.
    close->setVisible(bool(actions_.dismiss));
    row->addWidget(close);
    // layout() returns a plain QLayout, which has no addLayout(). The cast holds because the
    // constructor installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    // The time is taken once, here; the line does not change as time passes while the card stays
    // up.
    auto* meta = new KitText(ResumeCardLabels::metaLine(item_, Clock::now()), [](const QObject* o) {
        return AppTokens::caption(o).withColor(AppTokens::muted(o));
    }, this);
    meta->setObjectName(QStringLiteral("metaLine"));
    meta->setSingleLine();
    meta->setProperty("textMayBeCut", true);
    layout()->addWidget(meta);
    // The order of these additions is the order in shownTexts(). The mode pill is not among them.
    texts_ << title << meta;
}

// Has three outcomes: nothing for an attempt without sections, a strip of chips when the sections
// are known, and a plain note when the attempt is sectioned but no chips are available. Note and
// strip share one object name, so a lookup finds whichever was made.
void AttemptResumeBannerCard::addSections() {
    if (!item_.isSectioned) return;
    if (!ResumeCardLabels::sectionStrip(item_).isEmpty()) {
        addSectionChips();
        return;
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s4);
    row->addWidget(new KitIconView(QStringLiteral("info"), 14, &AppTokens::muted, this));
    auto* note = new KitText(QStringLiteral("Section detail on resume"), [](const QObject* o) {
        return AppTokens::caption(o).withColor(AppTokens::muted(o));
    }, this);
    note->setObjectName(QStringLiteral("sectionStrip"));
    note->setSingleLine();
    note->setProperty("textMayBeCut", true);
    row->addWidget(note, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    // The note is listed here because sectionSummary_ stays empty without chips.
    texts_ << note;
}

// One line of sections: a check in the success colour for a finished one, a pause in the tint
// for the current one, a lock in the muted grey for one still to come, each with its label in
// the same colour and " · " between them.
void AttemptResumeBannerCard::addSectionChips() {
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("sectionStrip"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s2);
    QStringList shown;
    const QList<ResumeCardLabels::SectionChip> chips = ResumeCardLabels::sectionStrip(item_);
    QPointer<AttemptResumeBannerCard> self(this);
    for (int i = 0; i < chips.size(); ++i) {
        const ResumeCardLabels::SectionChip& chip = chips[i];
        // The separator goes before each chip but the first, so none is left at the end.
        if (i > 0) {
            auto* dot = new KitText(QStringLiteral(" · "), [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, strip);
            dot->setSingleLine();
            row->addWidget(dot);
        }
        const bool done = chip.state == ResumeCardLabels::SectionState::done;
        const bool current = chip.state == ResumeCardLabels::SectionState::current;
        // Any state other than done or current falls through to the lock.
        auto* icon = new KitIconView(done ? QStringLiteral("check_circle") : current ? QStringLiteral("pause_circle") : QStringLiteral("lock"),
                                     14, done ? &AppTokens::success : &AppTokens::muted, strip);
        icon->setObjectName(QStringLiteral("sectionIcon"));
        if (current) {
            // A fixed colour does not follow the theme by itself. The property marks the icon so
            // that changeEvent() can find it and set the tint again.
            icon->setProperty("tintedByCard", true);
            icon->setFixedColor(tint());
        }
        row->addWidget(icon);
        // The flags are captured by value because chip refers into a local list that is gone when
        // the style is asked for again.
        auto* label = new KitText(chip.label, [self, done, current](const QObject* o) {
            const TextStyle base = sheet_parts::weighted(AppTokens::caption(o), current ? 700 : 500);
            if (current) return self ? base.withColor(self->tint()) : base;
            return base.withColor(done ? AppTokens::success(o) : AppTokens::muted(o));
        }, strip);
        label->setSingleLine();
        label->setProperty("textMayBeCut", true);
        row->addWidget(label);
        // Pairs the icon's name with the label, such as "check_circle A", so both the accessible
        // name and sectionSummary_ carry the state as well as the section.
        shown << icon->name() + QLatin1Char(' ') + chip.label;
    }
    // Takes up the spare width, which keeps the chips together at the left.
    row->addStretch(1);
    strip->setAccessibleName(QStringLiteral("Sections: ") + shown.join(QStringLiteral(", ")));
    layout()->addWidget(strip);
    sectionSummary_ = shown.join(QStringLiteral(" · "));
}

void AttemptResumeBannerCard::addProgress() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    QPointer<AttemptResumeBannerCard> self(this);
    // The stretch of 1 gives the bar the width that the percentage leaves. The fraction is passed
    // once and stays; the two colours are asked for at each paint.
    row->addWidget(new resume_card_detail::ResumeProgressBar(
                       ResumeCardLabels::counts(item_).fraction, [self] { return self ? self->tint() : QColor(); },
                       [self] { return self ? self->fill() : QColor(); }, this),
                   1);
    auto* percent = new KitText(ResumeCardLabels::percentText(item_), [self](const QObject* o) {
        TextStyle s = sheet_parts::weighted(AppTokens::caption(o), 700);
        return self ? s.withColor(self->tint()) : s;
    }, this);
    percent->setObjectName(QStringLiteral("percent"));
    row->addWidget(percent);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    texts_ << percent;
}

void AttemptResumeBannerCard::addFooter() {
    auto* row = new QHBoxLayout;
    auto* footer = new KitText(ResumeCardLabels::footer(item_), [](const QObject* o) {
        return AppTokens::caption(o).withColor(AppTokens::muted(o));
    }, this);
    footer->setObjectName(QStringLiteral("footer"));
    footer->setSingleLine();
    footer->setProperty("textMayBeCut", true);
    row->addWidget(footer, 1);
    QPointer<AttemptResumeBannerCard> self(this);
    // The button goes through the card's own tap(), so it runs the same open action and obeys
    // held_ in the same way.
    auto* resume = new resume_card_detail::ResumeMiniButton([self] { return self ? self->tint() : QColor(); }, [this] { tap(); }, this);
    resume->setObjectName(QStringLiteral("resumeButton"));
    resume->setAccessibleName(QStringLiteral("Resume ") + ResumeCardLabels::title(item_));
    row->addWidget(resume);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    texts_ << footer;
    if (ResumeCardLabels::showsTapHint(item_)) {
        auto* hint = new KitText(QStringLiteral("Tap to resume"), [](const QObject* o) {
            return AppTokens::caption(o).withColor(AppTokens::muted(o));
        }, this);
        hint->setObjectName(QStringLiteral("tapHint"));
        layout()->addWidget(hint);
        texts_ << hint;
    }
}

QStringList AttemptResumeBannerCard::shownTexts() const {
    QStringList out;
    for (KitText* t : texts_) out << t->text();
    // The chips' summary comes last, although the strip sits above the progress bar on the card.
    if (!sectionSummary_.isEmpty()) out << sectionSummary_;
    return out;
}

void AttemptResumeBannerCard::tap() {
    // Uses up the flag of a long press: the timer fires after 500 ms and sets it, the tap that
    // ends the press clears it and returns, and the tap after that opens the attempt.
    if (held_) {
        held_ = false;
        return;
    }
    if (actions_.open) actions_.open();
}

// Only a session saved on this device has a place in the paused-sessions sheet.
void AttemptResumeBannerCard::showDetails() {
    // The session check is repeated here because a context menu event arrives without passing the
    // timer's test.
    if (item_.sessionType && actions_.details) actions_.details();
}

void AttemptResumeBannerCard::contextMenuEvent(QContextMenuEvent* event) {
    // Accepted even when there are no details, so the event does not travel on to the parent
    // widget.
    event->accept();
    showDetails();
}

void AttemptResumeBannerCard::mousePressEvent(QMouseEvent* event) {
    // Clears a flag left by a long press that ended without a tap; otherwise this new press would
    // be ignored.
    held_ = false;
    if (event->button() == Qt::LeftButton) hold_.start();
    Tappable::mousePressEvent(event);
}

void AttemptResumeBannerCard::mouseReleaseEvent(QMouseEvent* event) {
    // A release before 500 ms cancels the long press. Stopping first means the timer cannot fire
    // once the release is being handled.
    hold_.stop();
    Tappable::mouseReleaseEvent(event);
}

// Raw presses anywhere on the card, its buttons included, are watched without being taken from
// them, so pressing "Resume" shrinks the whole card as well.
void AttemptResumeBannerCard::watchPresses(QWidget* widget) {
    widget->installEventFilter(this);
    // findChildren() searches at every depth, so the icons and labels inside the section strip are
    // watched too.
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool AttemptResumeBannerCard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin: setPressed(true); break;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    // Leave and Hide end the pressed look when no release arrives, for instance when the card is
    // hidden in the middle of a press.
    case QEvent::Leave:
    case QEvent::Hide: setPressed(false); break;
    default: break;
    }
    // The cases above only take note of the event; whether it is held back is left to the base
    // class.
    return Tappable::eventFilter(watched, event);
}

void AttemptResumeBannerCard::setPressed(bool pressed) {
    // One press can be seen twice, on a child and then on the card when the child does not accept
    // it. The repeat stops here instead of restarting the animation.
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    scaleAnimation_->stop();
    // Starting from the scale now shown avoids a jump: a release at 0.99 grows from 0.99 to 1, not
    // from 0.98.
    scaleAnimation_->setStartValue(scale_);
    scaleAnimation_->setEndValue(pressed ? 0.98 : 1.0);
    scaleAnimation_->start();
}

void AttemptResumeBannerCard::changeEvent(QEvent* event) {
    Tappable::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    // The tint of a theme-token kind changes with the theme; the current section's icon follows.
    for (KitIconView* icon : findChildren<KitIconView*>())
        if (icon->property("tintedByCard").toBool()) icon->setFixedColor(tint());
    // The border and the edge bar are drawn in the tint as well, so the card repaints along with
    // its icons.
    update();
}

// The card on the surface, its border in the tint at 18 %, and a 3-wide tint bar down its left edge.
//   ┃ MOCK  Grand Test 4                    ×
//   ┃ Q 13/40  ·  1h 5m left  ·  Paused today
//   ┃ ██████░░░░░░░░  30%
//   ┃ 12 answered · 28 to go          [Resume]
void AttemptResumeBannerCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pressed card shrinks about its centre (the frame, its tint bar and its shade).
    const QPointF centre = QRectF(rect()).center();
    // Moving the centre to the origin, scaling and moving back keeps the centre still. At 0.98 a
    // card 300 wide draws in by 3 at each side; the child widgets paint themselves and keep their
    // size.
    p.translate(centre);
    p.scale(scale_, scale_);
    p.translate(-centre);
    // A little room below for the soft shade.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -2.5);
    const QColor t = tint();
    BoxDecoration d;
    d.fill = fill();
    d.borderColor = kit_color::at(t, 0.18);
    d.borderWidth = 1;
    d.radius = 16;
    d.shadows = AppTokens::shadow1(this);
    DecorationPainter::paintBox(p, box, d);
    // The edge bar is a plain rectangle; the clip gives its ends the card's rounded corners.
    QPainterPath clip;
    clip.addRoundedRect(box, 16, 16);
    p.setClipPath(clip);
    p.fillRect(QRectF(box.left(), box.top(), 3, box.height()), t);
    // Lifted before the focus ring is painted, so the ring is not cut at the card's outline.
    p.setClipping(false);
    paintFocusRing(p, box, 16);
}

void AttemptResumeBannerCard::setActions(AttemptResumeCardActions actions) {
    actions_ = std::move(actions);
    // Finds the button by the object name given in addHeader(); with a different name there the
    // lookup would find nothing and the visibility would not change.
    if (auto* close = findChild<QWidget*>(QStringLiteral("dismissAttempt"))) close->setVisible(bool(actions_.dismiss));
}

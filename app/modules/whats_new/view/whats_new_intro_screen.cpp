/*
 * Builds a paged intro from a fixed list of pages and moves through it by button, key, wheel or
 * drag. The screen makes one scrolling body per IntroPage entry and adds them to the pager in list
 * order, so one index serves both the text and the widgets. The pager keeps two positions:
 * current_, the page chosen, which changes at once, and offset_, the fractional position drawn,
 * which slides after it. A change of current_ emits pageChanged, and the screen answers by moving
 * the dots and refilling the footer. Skip, the last page's main button and the route button all
 * leave through close(), which pops the screen from its navigator.
 */
#include "app/modules/whats_new/view/whats_new_intro_screen.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/decoration_painter.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/page_scroll.h"

using sheet_parts::CtaButton;

namespace {

// The 84 × 84 gradient tile (accent → accent at 60 %) with the white page icon and its glow.
class PageTile : public QWidget {
public:
    PageTile(QString icon, QColor accent, QWidget* parent) : QWidget(parent), icon_(std::move(icon)), accent_(accent) {
        // The padding is room for the glow, since a widget can't paint outside its own rectangle.
        // The tile is drawn 6 above centre because the glow falls downwards: in the 144 high
        // widget it spans 24 to 108, which leaves 36 below for the shadow's offset of 12 plus its
        // 24 of blur.
        setFixedSize(84 + 2 * kPad, 84 + 2 * kPad);
    }
    static constexpr int kPad = 30;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF tile(kPad, kPad - 6, 84, 84);
        // The glow goes first so that the tile covers its middle and only the rim shows.
        DecorationPainter::paintShadows(p, tile, 28, {BoxShadow{kit_color::at(accent_, 0.35), QPointF(0, 12), 24, 0}});
        QLinearGradient g(tile.topLeft(), tile.bottomRight());
        g.setColorAt(0, accent_);
        g.setColorAt(1, kit_color::at(accent_, 0.6));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(tile, 28, 28);
        KitIcon::paint(p, tile, icon_, Qt::white, 40);
    }

private:
    QString icon_;
    QColor accent_;
};

// A 7 × 7 accent square set 7 down from the top of the first line.
class BulletMark : public QWidget {
public:
    // The widget is twice as high as the square, which fills its lower half. With the widget
    // aligned to the top of its row, this sets the mark against the first line of text, however
    // many lines the bullet wraps to.
    BulletMark(QColor accent, QWidget* parent) : QWidget(parent), accent_(accent) { setFixedSize(7, 14); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(accent_);
        p.drawRoundedRect(QRectF(0, 7, 7, 7), 2, 2);
    }

private:
    QColor accent_;
};

// Builds one page as a scroll area holding a column of tile, title and bullets. The result has to
// stay a QScrollArea: IntroPager casts to that type both to listen for drags and to scroll the
// page by key, and any other widget would get neither.
QWidget* pageBody(const IntroPage& page, QWidget* parent) {
    const PageScroll scrolling = PageScroll::make(parent, QMargins(24, 20, 24, 20), 0);
    QScrollArea* scroll = scrolling.area;
    QWidget* body = scrolling.body;
    QVBoxLayout* col = scrolling.column;
    // The spacings around the tile are counted from the painted square, not from its padded
    // widget. The square starts 24 below the widget's top, so a gap of 20 becomes 20 - 24 = -4; it
    // ends 36 above the widget's bottom, so the gap of 24 to the title becomes 24 - 36 = -12. A
    // change to kPad or to the upward shift of 6 in PageTile must be carried into both sums.
    col->addSpacing(20 - PageTile::kPad + 6);
    col->addWidget(new PageTile(page.icon, page.accent, body), 0, Qt::AlignLeft);
    col->addSpacing(24 - PageTile::kPad - 6);
    col->addWidget(sheet_parts::text(page.title, [](const QObject* c) { return AppTokens::base(c, 900, 24, AppTokens::ink(c), 1.15); }, body));
    col->addSpacing(20);
    for (const QString& bullet : page.bullets) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new BulletMark(page.accent, body), 0, Qt::AlignTop);
        // The stretch of 1 gives the text all the width the mark and the gap leave over.
        row->addWidget(sheet_parts::text(bullet, [](const QObject* c) { return AppTokens::base(c, 400, 14, AppTokens::ink2(c), 1.45); }, body), 1);
        col->addLayout(row);
        col->addSpacing(12);
    }
    // Takes up the spare height on a short page, so the text stays at the top instead of spreading
    // out.
    col->addStretch(1);
    // The text is read, not acted on: Tab passes it by, and the screen's Up and Down scroll it.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The page shows the intro's own background, not the scroll area's default fill.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    return scroll;
}

// One dot per page; the current one 22 wide in accent, the others 8 wide in muted at 30 %.
class PageDots : public QWidget {
public:
    PageDots(int count, QWidget* parent) : QWidget(parent), count_(count), anim_(new QVariantAnimation(this)) {
        setFixedHeight(8);
        anim_->setDuration(220);
        anim_->setEasingCurve(QEasingCurve::OutCubic);
        // The animation drives only pos_, the fractional page position; paintEvent derives each
        // width and colour from it.
        connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            pos_ = v.toDouble();
            update();
        });
    }
    void setCurrent(int index) {
        // Starts from pos_ as it stands, not from the last target, so a page change in the middle
        // of an animation carries on without a jump.
        anim_->stop();
        anim_->setStartValue(pos_);
        anim_->setEndValue(double(index));
        anim_->start();
    }
    // Each dot takes 8 plus a gap of 6, and the accent share adds 14 once: six dots need 6 * 14 +
    // 14 = 98.
    QSize sizeHint() const override { return QSize(count_ * 14 + 14, 8); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QList<double> widths;
        double total = 0;
        for (int i = 0; i < count_; ++i) {
            // Nearness is 1 for the dot at pos_ and falls to 0 one page away. At pos_ 2.25, dot 2
            // has 0.75 and is 18.5 wide, dot 3 has 0.25 and is 11.5 wide, and the others stay at
            // 8. The shares add up to 1 between the first and last page, so the total width is
            // constant and the row doesn't shift while it animates.
            const double near = std::max(0.0, 1 - std::abs(pos_ - i));
            widths << 8 + 14 * near;
            total += widths.last() + 6;
        }
        // The total counts a full gap of 6 for each dot, so half a gap goes before the first one
        // to centre the row.
        double x = (width() - total) / 2 + 3;
        for (int i = 0; i < count_; ++i) {
            const double near = std::max(0.0, 1 - std::abs(pos_ - i));
            const QColor off = kit_color::at(AppTokens::muted(this), 0.3);
            const QColor on = AppTokens::accent(this);
            // Blends all four channels by nearness. Alpha has to be included because the muted
            // colour is at 30 % and the accent is not.
            p.setBrush(QColor::fromRgbF(float(off.redF() + (on.redF() - off.redF()) * near),
                                        float(off.greenF() + (on.greenF() - off.greenF()) * near),
                                        float(off.blueF() + (on.blueF() - off.blueF()) * near),
                                        float(off.alphaF() + (on.alphaF() - off.alphaF()) * near)));
            p.drawRoundedRect(QRectF(x, 0, widths[i], 8), 4, 4);
            x += widths[i] + 6;
        }
    }

private:
    int count_;
    double pos_ = 0;
    QVariantAnimation* anim_;
};

// The scaffold background behind the whole intro.
class ScaffoldPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The pages' scroll areas are transparent, so this fill is what shows behind their text.
        p.fillRect(rect(), AppTokens::scaffold(this));
    }
};

}  // namespace

// ---- IntroPager --------------------------------------------------------------------------------

IntroPager::IntroPager(QWidget* parent) : QWidget(parent), slide_(new QVariantAnimation(this)) {
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step moves offset_ and lays the pages out again; current_ is not touched
    // here, as animateTo has already set it.
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        offset_ = v.toDouble();
        layoutPages();
    });
}

// Takes the page over as a child. Reparenting hides a widget, and layoutPages shows it again if it
// lies within a page of offset_.
void IntroPager::addPage(QWidget* page) {
    page->setParent(this);
    pages_.append(page);
    // Mouse events over a scroll area arrive at its viewport, not at the area itself, so the
    // filter that detects drags has to sit there.
    if (auto* scroll = qobject_cast<QScrollArea*>(page)) scroll->viewport()->installEventFilter(this);
    layoutPages();
}

void IntroPager::layoutPages() {
    for (int i = 0; i < pages_.size(); ++i) {
        // At offset_ 1.25 and a width of 400, page 1 stands at -100 and page 2 at 300; page 0 is
        // 1.25 pages away and page 3 is 1.75, so both are hidden. At a whole offset only one page
        // is visible.
        const double x = (i - offset_) * width();
        pages_[i]->setGeometry(int(std::lround(x)), 0, width(), height());
        pages_[i]->setVisible(std::abs(i - offset_) < 1.0);
    }
}

void IntroPager::setCurrent(int index) {
    // Choosing the same page again emits nothing. On a real change current_ is set before the
    // signal, because the screen's handler reads currentIndex() to refill the footer.
    if (index == current_) return;
    current_ = index;
    emit pageChanged(index);
}

void IntroPager::animateTo(int index, int ms) {
    // Callers may pass an index one past either end, as the arrow keys do on the first and last
    // page; it is clamped here. The inner max keeps the range valid for a pager without pages,
    // where the index becomes 0.
    index = std::clamp(index, 0, std::max(0, count() - 1));
    slide_->stop();
    slide_->setDuration(ms);
    slide_->setStartValue(offset_);
    slide_->setEndValue(double(index));
    // The page counts as current when the slide starts, not when it ends. Two quick presses of
    // Right on page 0 therefore ask for 1 and then 2, and the footer already matches the page
    // coming in.
    setCurrent(index);
    slide_->start();
}

void IntroPager::jumpTo(int index) {
    // A slide still running would overwrite offset_ on its next step.
    slide_->stop();
    offset_ = std::clamp(index, 0, std::max(0, count() - 1));
    setCurrent(int(offset_));
    layoutPages();
}

void IntroPager::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Page positions are multiples of the width, so a resize moves them as well as changing their
    // size.
    layoutPages();
}

void IntroPager::scrollCurrentPage(int steps) {
    // value() gives null when there is no page at current_, and the cast then gives null too, so
    // an empty pager does nothing. The scroll bar keeps the new value within its range, so
    // scrolling stops at the ends of the text.
    auto* scroll = qobject_cast<QScrollArea*>(pages_.value(current_));
    if (!scroll) return;
    QScrollBar* bar = scroll->verticalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void IntroPager::wheelEvent(QWheelEvent* e) {
    // Adds up the horizontal part until it reaches 120, one notch of a common wheel, so a
    // touchpad's many small deltas don't each turn a page. Three deltas of -50 make -150: the
    // pager goes on one page and the sum restarts at 0, dropping the extra 30. Vertical movement
    // isn't counted.
    wheelAccum_ += e->angleDelta().x();
    if (std::abs(wheelAccum_) >= 120) {
        animateTo(current_ + (wheelAccum_ < 0 ? 1 : -1));
        wheelAccum_ = 0;
    }
}

// A drag across a page swipes: the pages follow the pointer and snap to the nearer page, or
// on to the next one once the drag passes a fifth of the width.
bool IntroPager::eventFilter(QObject* watched, QEvent* event) {
    Q_UNUSED(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton) {
            // The position is global because the pages move along with the drag: one measured
            // relative to the page would shift under a still pointer.
            dragStart_ = m->globalPosition();
            // A press can catch a slide halfway. The drag then continues from that fractional
            // offset, and the slide is stopped so that the two don't both set offset_.
            dragOffset_ = offset_;
            slide_->stop();
        }
        break;
    }
    case QEvent::MouseMove:
        // Movement counts only between a left press and its release, and the width check keeps the
        // division below valid.
        if (dragStart_ && width() > 0) {
            const double dx = static_cast<QMouseEvent*>(event)->globalPosition().x() - dragStart_->x();
            // Dragging left gives a negative dx and moves forward: 100 to the left on a width of
            // 400 adds 0.25 page. The clamp stops the drag at the first and last page.
            offset_ = std::clamp(dragOffset_ - dx / width(), 0.0, double(std::max(0, count() - 1)));
            layoutPages();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (dragStart_) {
            // Measured from the chosen page: an offset of 1.25 on page 1 is past 0.2 and goes on
            // to page 2, while 1.15 slides back to page 1. One drag turns at most one page,
            // however far it went.
            const double moved = offset_ - current_;
            dragStart_.reset();
            int target = current_;
            if (moved > 0.2) target = current_ + 1;
            else if (moved < -0.2) target = current_ - 1;
            // Also needed when the target is the current page: no pageChanged follows, but the
            // pages slide back into place.
            animateTo(target, 220);
        }
        break;
    default: break;
    }
    // The filter only watches; the scroll area still gets each event.
    return false;
}

// ---- WhatsNewIntroScreen -------------------------------------------------------------------

QList<IntroPage> WhatsNewIntroScreen::pages() {
    // The list order is the page order. Each entry gives icon, accent, title, bullets, action
    // label and route name. An entry without a route name shows no route button; on the last page
    // the action label becomes the main button's text.
    return {
        {QStringLiteral("psychology"), QColor(0xFF9C27B0u), QStringLiteral("Daily Vozaza"),
         {QStringLiteral("Active recall in 9 modes (flashcards, rapid fire, hide & reveal, fill blanks, comparison tables, image recall, chain, teach mode, concept maps)."),
          QStringLiteral("Spaced repetition picks your daily queue from MCQ errors, notes volatiles, video pearls, and ML-flagged high-yield items."),
          QStringLiteral("Streak + mastery + mnemonics auto-fired on 3× miss.")},
         QStringLiteral("Open Vozaza"), QStringLiteral("vozazasession")},
        {QStringLiteral("error_outline"), QColor(0xFFF44336u), QStringLiteral("Error Book intelligence"),
         {QStringLiteral("Every wrong attempt lands here automatically with retry tracking and pattern alerts."),
          QStringLiteral("Errors auto-feed Vozaza — clearing one error queues reinforcement items for the next session."),
          QStringLiteral("Graduation rules retire mastered errors after 3 consecutive correct retries.")},
         QStringLiteral("Open Error Book"), std::nullopt},
        {QStringLiteral("auto_awesome"), QColor(0xFF1E88E5u), QStringLiteral("Corvane — your AI coach"),
         {QStringLiteral("Ask anything about your prep. Corvane pulls from your attempts, the syllabus, and high-yield notes."),
          QStringLiteral("Smart Planner builds + adapts a study plan around your exam date and weakest topics."),
          QStringLiteral("Daily Vozaza slot is auto-injected into every plan day so spaced recall happens by default.")},
         QStringLiteral("Open Corvane"), QStringLiteral("brainhome")},
        {QStringLiteral("dashboard_customize"), QColor(0xFF009688u), QStringLiteral("Unified Daily band"),
         {QStringLiteral("One uniform 8-tile band: Live Classes, Vadozavo Dorezu, Bookmarks, Vozaza, Error Book, Textbook, Progress, Zuviv Aruzu."),
          QStringLiteral("Two new top-bar shortcuts: the Vozaza icon and the side-drawer menu — one tap to whatever you need."),
          QStringLiteral("Side drawer also adds Vozaza Summary (the shrinking copy) and Review Queue entries.")},
         std::nullopt, std::nullopt},
        {QStringLiteral("wifi_off"), QColor(0xFFFB8C00u), QStringLiteral("New offline experience"),
         {QStringLiteral("Lost connection? You now see a polished offline state with quick tiles to downloaded Notes, Vozaza, Review Queue, and Offline Settings."),
          QStringLiteral("Retry connection in place — no navigation reload, no losing your scroll position."),
          QStringLiteral("Storage / sync / scheduled mocks all live in one Offline Settings hub now.")},
         QStringLiteral("Open Offline Settings"), QStringLiteral("offlinesettings")},
        {QStringLiteral("celebration"), QColor(0xFF3F51B5u), QStringLiteral("You're set"),
         {QStringLiteral("Every screen now has its own tour — tap the home spotlight icon any time to replay it."),
          QStringLiteral("New features land regularly. Look for the \"What's new\" entry in the drawer to catch up."),
          QStringLiteral("Good luck on your prep — we've built every surface to compound your effort.")},
         QStringLiteral("Start exploring"), std::nullopt},
    };
}

WhatsNewIntroScreen::WhatsNewIntroScreen(QWidget* parent) : QWidget(parent), pages_(pages()) {
    auto* page = new ScaffoldPage(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(page);
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(24, 14, 12, 6);
    bar->addWidget(sheet_parts::text(QStringLiteral("What's new"),
                                     [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c), 900); }, page), 1);
    // "Skip" is a quiet text button in the muted ink.
    CustomButton::Props skipProps;
    skipProps.text = QStringLiteral("Skip");
    skipProps.textColor = &AppTokens::muted;
    skipProps.height = 36;
    skipProps.width = 64;
    skipProps.radius = 10;
    skipProps.onTap = [this] { skip(); };
    auto* skipButton = new CustomButton(skipProps, page);
    skipButton->setObjectName(QStringLiteral("skip"));
    bar->addWidget(skipButton);
    col->addLayout(bar);

    pager_ = new IntroPager(page);
    // One pager page per entry of pages_, in the same order. currentPage() indexes pages_ without
    // a check, so adding a page to the pager elsewhere would let that index run past the list.
    for (const IntroPage& p : pages_) pager_->addPage(pageBody(p, pager_));
    col->addWidget(pager_, 1);
    // A gap between the page and its dots: in a short window the page's last line scrolls to
    // the pager's edge, and the dots right on it read as part of the text.
    col->addSpacing(12);

    auto* dots = new PageDots(int(pages_.size()), page);
    dots->setObjectName(QStringLiteral("pageDots"));
    dots_ = dots;
    col->addWidget(dots_);
    col->addSpacing(16);

    // The buttons stand under the page's column on a desktop-wide window, not from edge to edge.
    auto* footerBox = new QWidget(page);
    auto* footer = new QVBoxLayout(footerBox);
    footer->setContentsMargins(24, 0, 24, 24);
    footer->setSpacing(8);
    // Only the parts that are the same on every page are set here; rebuildFooter() fills in text,
    // icon and colours.
    CustomButton::Props props;
    props.outlined = true;
    props.height = 48;
    props.radius = 12;
    props.onTap = [this] { openPageRoute(); };
    routeButton_ = new CustomButton(props, page);
    routeButton_->setObjectName(QStringLiteral("routeButton"));
    footer->addWidget(routeButton_);
    primary_ = new CtaButton(CtaButton::Kind::primary, QString(), {}, [this] { next(); }, 52, page);
    primary_->setObjectName(QStringLiteral("primary"));
    footer->addWidget(primary_);
    ColumnSides::keep(footerBox, 24);
    col->addWidget(footerBox);

    connect(pager_, &IntroPager::pageChanged, this, [this, dots](int index) {
        dots->setCurrent(index);
        rebuildFooter();
    });
    // The pager starts on page 0 without emitting pageChanged, so the first footer has to be
    // filled by hand. The dots already start at 0.
    rebuildFooter();
    // The keys land on the page's main button when it shows (with the ring when a key brought
    // the page), as the navigator hands them to a page's main control.
    KeyboardFocus::markMainControl(primary_);
    // The arrow keys (and Page Up / Page Down) turn the pages wherever the focus is on the
    // screen: on a button they would otherwise only move the focus.
    const auto pageKey = [this](QKeySequence keys, int step) {
        auto* shortcut = new QShortcut(keys, this);
        // The key works while the focus is on this screen or on a widget inside it, so it doesn't
        // act for other pages in the same window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] { pager_->animateTo(pager_->currentIndex() + step); });
    };
    pageKey(QKeySequence(Qt::Key_Right), 1);
    pageKey(QKeySequence(Qt::Key_PageDown), 1);
    pageKey(QKeySequence(Qt::Key_Left), -1);
    pageKey(QKeySequence(Qt::Key_PageUp), -1);
    const auto scrollKey = [this](QKeySequence keys, int steps) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, steps] { pager_->scrollCurrentPage(steps); });
    };
    scrollKey(QKeySequence(Qt::Key_Down), 1);
    scrollKey(QKeySequence(Qt::Key_Up), -1);
}

bool WhatsNewIntroScreen::routeButtonShown() const {
    const IntroPage& p = pages_[currentPage()];
    // A missing route name and an empty one both hide the button; openPageRoute() makes the same
    // test.
    return p.routeName && !p.routeName->isEmpty();
}

QString WhatsNewIntroScreen::routeButtonLabel() const {
    return pages_[currentPage()].actionLabel.value_or(QStringLiteral("Open"));
}

QString WhatsNewIntroScreen::primaryLabel() const {
    // Uses the same last-page test as next(), so the label and the action agree: with six pages,
    // indexes 0 to 4 read "Next" and index 5 shows its own action label. The two must change
    // together.
    if (currentPage() < pages_.size() - 1) return QStringLiteral("Next");
    return pages_[currentPage()].actionLabel.value_or(QStringLiteral("Start exploring"));
}

void WhatsNewIntroScreen::rebuildFooter() {
    const IntroPage& p = pages_[currentPage()];
    // Starts from the button's present properties so that its height, radius, outline and tap
    // handler carry over, and only what depends on the page is replaced.
    CustomButton::Props props = routeButton_->props();
    props.text = routeButtonLabel();
    props.icon = p.icon;
    const QColor accent = p.accent;
    props.textColor = kit_color::fixed(accent);
    props.backgroundColor = kit_color::fixed(kit_color::at(accent, 0.06));
    props.borderColor = kit_color::fixed(kit_color::at(accent, 0.5));
    routeButton_->setProps(props);
    routeButton_->setVisible(routeButtonShown());
    primary_->setLabel(primaryLabel());
}

void WhatsNewIntroScreen::next() {
    // The index is already the target during a slide, so a quick second press goes on from there.
    // On the last page the button closes the intro.
    if (currentPage() < pages_.size() - 1) pager_->animateTo(currentPage() + 1, 320);
    else close();
}

void WhatsNewIntroScreen::close() {
    // Pops only when this screen is the top page. A second tap after the intro has left the top,
    // or a call while another page covers it, must not pop someone else's page. Outside a
    // navigator nothing happens.
    if (Navigator* nav = Navigator::of(this); nav && nav->canPop() && nav->topPage() == this) nav->pop();
}

void WhatsNewIntroScreen::openPageRoute() {
    const IntroPage& p = pages_[currentPage()];
    if (!p.routeName || p.routeName->isEmpty()) return;
    // The route name and the navigator are taken before close(), because afterwards this screen
    // may no longer belong to the navigator or even exist. From there on only these locals are
    // used.
    const QString route = *p.routeName;
    QPointer<Navigator> nav = Navigator::of(this);
    close();
    if (nav) nav->pushNamed(route);
}

QCoro::Task<void> WhatsNewIntroScreen::push(QWidget* context) {
    Navigator* nav = Navigator::of(context);
    // Without a navigator the task finishes at once, and a caller awaiting it simply carries on.
    if (!nav) co_return;
    auto route = std::make_shared<PageRoute>(RouteTransition::platform, std::nullopt, [] { return new WhatsNewIntroScreen; });
    auto task = nav->push(route);
    co_await std::move(task);
}

QCoro::Task<void> WhatsNewIntroScreen::showIfFirstLaunch(QWidget* context) {
    // The context widget can be destroyed while the walkthrough service is being awaited. The
    // guarded pointer then turns null and the intro isn't pushed.
    QPointer<QWidget> guard(context);
    const QString id = QString::fromLatin1(kTourId);
    auto ask = WalkthroughService::instance().shouldShow(id);
    const bool show = co_await std::move(ask);
    if (show && guard) {
        auto open = push(guard);
        co_await std::move(open);
    }
    // Recorded only once the intro has closed, whichever button closed it.
    auto mark = WalkthroughService::instance().markSeen(id, 1);
    co_await std::move(mark);
}

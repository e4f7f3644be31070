/*
 * Shows a full-window landing whose parts are laid out again whenever the window turns from
 * portrait to landscape or back. resizeEvent() spots the turn and arrange() rebuilds the layout
 * around the same three widgets, while the page paints the background and the divider line itself.
 * Back keys run through handleBackPressed(), where a count and a timed reset decide between a hint
 * and the exit action. The start button pushes the sign-in page.
 */
#include "app/modules/auth/view/splash_screen.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QTimer>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/auth/view/auth_view_kit.h"
#include "app/shell/back_keys.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace splash_landing_detail {

// The landing's pictures: "splash_bg.svg" at 80 % of the width (within the height), centred;
// in portrait also "child_study.svg", 38 % of the height, anchored to the bottom right corner.
//   ┌───────────────────┐
//   │    ( backdrop )   │
//   │              ┌──┐ │
//   │              │ch│ │
//   └──────────────┴──┘─┘
class StudyArt : public QWidget {
public:
    // The renderers are members and also children of this widget. Members are destroyed before
    // QObject deletes its children, so each has left the child list by then and is not deleted
    // twice.
    explicit StudyArt(QWidget* parent)
        : QWidget(parent),
          backdrop_(QStringLiteral(":/assets/image/splash_bg.svg"), this),
          student_(QStringLiteral(":/assets/image/child_study.svg"), this) {
        setMinimumSize(220, 200);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setAccessibleName(QStringLiteral("Illustration"));
    }
    void setSecondPicture(bool on) {
        second_ = on;
        update();
    }
    bool secondPicture() const { return second_; }
    // Whether both shipped pictures could be read.
    bool picturesLoaded() const { return backdrop_.isValid() && student_.isValid(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The picture is drawn in a square: at 400 x 600 its side is min(320, 600) = 320 with the
        // corner at (40, 140); at 800 x 400 the height limits it to 400.
        const double side = qMin(width() * 0.8, double(height()));
        backdrop_.render(&p, QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
        if (!second_) return;
        // Drawn second, so it lies over the backdrop. At 400 x 600 the side is 228 and the corner
        // is at (172, 372).
        const double h = height() * 0.38;
        student_.render(&p, QRectF(width() - h, height() - h, h, h));
    }

private:
    QSvgRenderer backdrop_;
    QSvgRenderer student_;
    bool second_ = true;
};

}  // namespace splash_landing_detail

using namespace splash_landing_detail;

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Welcome"));
    // Lets the page itself hold the focus and receive the back keys.
    setFocusPolicy(Qt::StrongFocus);
    // Alt+Left is the landing's own back (a second press closes the window), not Escape's.
    BackKeys::keepOwnChord(this);
    // The default exit action, in force until setExitAction() replaces it.
    exitApp_ = [this] {
        if (QWidget* w = window()) w->close();
    };
    art_ = new StudyArt(this);
    divider_ = new QWidget(this);
    divider_->setFixedHeight(1);
    divider_->setObjectName(QStringLiteral("SplashDivider"));

    texts_ = new QWidget(this);
    auto* col = new QVBoxLayout(texts_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    col->addWidget(sheet_parts::text(QStringLiteral("Change the way you learn"),
                                     [](const QObject* c) { return AppTokens::displayMd(c).withColor(QColor(Qt::white)); }, texts_));
    col->addWidget(sheet_parts::text(QStringLiteral("Join the Morventa ZQD family — aim high, achieve higher."),
                                     [](const QObject* c) { return AppTokens::bodyLg(c).withColor(kit_color::at(QColor(Qt::white), 0.85)); }, texts_));
    col->addSpacing(12);
    start_ = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Get started"), QString(),
                           [this] { auth_view_kit::push(this, QStringLiteral("loginwithpass")); }, 54, texts_);
    start_->setTrailingIcon(QStringLiteral("arrow_forward"));
    start_->setAccessibleName(QStringLiteral("Get started"));
    start_->setMinimumWidth(220);
    col->addWidget(start_, 0, Qt::AlignLeft);

    layout_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout_->setContentsMargins(32, 32, 32, 40);
    layout_->setSpacing(24);
    // Needs the layout and the three widgets above, so it comes last.
    arrange();
}

// A square window counts as portrait.
bool SplashScreen::landscape() const { return width() > height(); }
// art_ is declared as a plain QWidget in the header, because StudyArt exists only in this file;
// the cast holds as the constructor creates nothing else there.
bool SplashScreen::picturesLoaded() const { return static_cast<StudyArt*>(art_)->picturesLoaded(); }
bool SplashScreen::secondPictureShown() const { return static_cast<StudyArt*>(art_)->secondPicture(); }

// Portrait: the picture over the divider and the texts; landscape: picture left, texts right.
void SplashScreen::arrange() {
    // The old layout is emptied first. Deleting a layout item, or the nested holder layout, does
    // not delete the widgets in it, so the same ones are added again below.
    const bool wide = landscape();
    while (layout_->count() > 0) delete layout_->takeAt(0);
    layout_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    static_cast<StudyArt*>(art_)->setSecondPicture(!wide);
    divider_->setVisible(!wide);
    layout_->addWidget(art_, 1);
    if (!wide) layout_->addWidget(divider_);
    // Landscape centres the texts beside the picture; portrait keeps them right under the divider.
    auto* holder = new QVBoxLayout;
    if (wide) holder->addStretch(1);
    holder->addWidget(texts_);
    if (wide) holder->addStretch(1);
    // Side by side the two halves share the width equally; in portrait the texts keep their own
    // height and the picture takes the rest.
    layout_->addLayout(holder, wide ? 1 : 0);
}

void SplashScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout's direction records the last arrangement, so a resize from 500 x 800 to 600 x 900
    // rebuilds nothing, while one to 900 x 600 does.
    if ((layout_->direction() == QBoxLayout::LeftToRight) != landscape()) arrange();
}

void SplashScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Waits for the event loop so that the show is finished before the button takes the focus.
    QTimer::singleShot(0, start_, [button = QPointer<CtaButton>(start_)] {
        if (button) button->setFocus(Qt::OtherFocusReason);
    });
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), auth_view_kit::brandPanelColor(this));
    // The divider is an empty widget that only reserves its place in the layout; the line is
    // painted here at its geometry, and left out in landscape, where arrange() hides it.
    if (!divider_->isHidden()) p.fillRect(divider_->geometry(), kit_color::at(QColor(Qt::white), 0.25));
}

// The desktop's back keys ask to leave the program; Escape, with nothing open to put away, leaves
// the landing as it is.
void SplashScreen::keyPressEvent(QKeyEvent* event) {
    if (!BackKeys::isBackKey(event)) return QWidget::keyPressEvent(event);
    // Accepted for Escape too, so that no parent widget acts on it.
    event->accept();
    if (BackKeys::isSystemBack(event)) handleBackPressed();
}

void SplashScreen::handleBackPressed() {
    // A count of 1 means the window from an earlier press is still open. With a first press at 0
    // ms, one at 1500 ms runs the exit action, while one at 2500 ms counts as a first press again.
    if (backPresses_ == 1) {
        if (exitApp_) exitApp_();
        return;
    }
    backPresses_ = 1;
    startTask(QStringLiteral("SplashScreen.snack"), [self = QPointer<SplashScreen>(this)]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto snack = Overlays::showToast(self, QStringLiteral("Press back again to exit"), kSnackMs);
        co_await std::move(snack);
    });
    // Drops the context object left from the previous window, together with any reset tied to it;
    // deleting null on the first press does nothing. The new one is a child of the page, so it
    // goes when the page does and the reset cannot outlive it.
    delete backWindow_;
    backWindow_ = new QObject(this);
    Clock::singleShot(kBackWindowMs, backWindow_, [this] { backPresses_ = 0; });
}

#include "app/modules/auth/view/splash_screen.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/auth/view/auth_view_kit.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace splash_landing_detail {

// The study illustration, drawn rather than loaded: soft rings of light on the brand panel, an
// open book and a graduate's cap, and a student's desk lamp in the lower right.
class StudyArt : public QWidget {
public:
    explicit StudyArt(QWidget* parent) : QWidget(parent) {
        setMinimumSize(220, 200);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setAccessibleName(QStringLiteral("Illustration"));
    }
    void setSecondPicture(bool on) {
        second_ = on;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor white(Qt::white);
        const double side = qMin(width() * 0.8, height() * 0.95);
        const QPointF c(width() / 2.0, height() / 2.0);
        p.setPen(Qt::NoPen);
        for (int i = 3; i >= 1; --i) {
            p.setBrush(kit_color::at(white, 0.05 * i));
            p.drawEllipse(c, side * (0.22 + 0.09 * (3 - i)), side * (0.22 + 0.09 * (3 - i)));
        }
        KitIcon::paint(p, QRectF(c.x() - side * 0.2, c.y() - side * 0.2, side * 0.4, side * 0.4), QStringLiteral("menu_book"), white, side * 0.3);
        KitIcon::paint(p, QRectF(c.x() - side * 0.42, c.y() - side * 0.42, side * 0.22, side * 0.22), QStringLiteral("school"),
                       kit_color::at(white, 0.85), side * 0.14);
        KitIcon::paint(p, QRectF(c.x() + side * 0.24, c.y() - side * 0.36, side * 0.16, side * 0.16), QStringLiteral("auto_awesome"),
                       kit_color::at(white, 0.7), side * 0.1);
        if (second_) {
            const double h = height() * 0.38;
            KitIcon::paint(p, QRectF(width() - h * 0.9, height() - h, h * 0.8, h * 0.8), QStringLiteral("emoji_objects"),
                           kit_color::at(white, 0.8), h * 0.5);
        }
    }

private:
    bool second_ = true;
};

}  // namespace splash_landing_detail

using namespace splash_landing_detail;

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Welcome"));
    setFocusPolicy(Qt::StrongFocus);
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
    arrange();
}

bool SplashScreen::landscape() const { return width() > height(); }

// Portrait: the picture over the divider and the texts; landscape: picture left, texts right.
void SplashScreen::arrange() {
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
    layout_->addLayout(holder, wide ? 1 : 0);
}

void SplashScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if ((layout_->direction() == QBoxLayout::LeftToRight) != landscape()) arrange();
}

void SplashScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, start_, [button = QPointer<CtaButton>(start_)] {
        if (button) button->setFocus(Qt::OtherFocusReason);
    });
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), auth_view_kit::brandPanelColor(this));
    if (!divider_->isHidden()) p.fillRect(divider_->geometry(), kit_color::at(QColor(Qt::white), 0.25));
}

void SplashScreen::keyPressEvent(QKeyEvent* event) {
    const bool back = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back ||
                      (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier);
    if (!back) return QWidget::keyPressEvent(event);
    event->accept();
    handleBackPressed();
}

void SplashScreen::handleBackPressed() {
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
    delete backWindow_;
    backWindow_ = new QObject(this);
    Clock::singleShot(kBackWindowMs, backWindow_, [this] { backPresses_ = 0; });
}

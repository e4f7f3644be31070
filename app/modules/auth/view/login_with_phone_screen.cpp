#include "app/modules/auth/view/login_with_phone_screen.h"
#include "app/modules/auth/view/push_message_dialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "app/helpers/clock.h"
#include "app/helpers/decoration_painter.h"
#include "app/modules/auth/view/auth_brand_panel.h"
#include "app/modules/auth/view/auth_format.h"
#include "app/modules/auth/view/auth_view_kit.h"
#include "app/modules/auth/view/sign_in_form.h"
#include "app/services/storage/preferences.h"
#include "app/shell/page_style_sheet.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace login_screen_detail {

KitText* heading(const QString& text, QWidget* parent) {
    return sheet_parts::text(text, [](const QObject* c) { return AppTokens::displayMd(c); }, parent);
}
KitText* overline(const QString& text, QWidget* parent) {
    return sheet_parts::text(text, [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::accent(c)); }, parent);
}
KitText* muted(const QString& text, QWidget* parent) {
    return sheet_parts::text(text, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, parent);
}

// The two-segment switcher's track: a surface2 pill, and the raised box (surface, shadow) under
// the selected segment, which glides to the other segment over 220 ms when the tab changes.
//   ╭──────────────────────────────╮
//   │ ╭────────────╮               │
//   │ │ Phone No.  │     Email     │
//   │ ╰────────────╯               │
//   ╰──────────────────────────────╯
class SegmentTrack : public QWidget {
public:
    explicit SegmentTrack(QWidget* parent) : QWidget(parent), glide_(new QVariantAnimation(this)) {
        glide_->setDuration(220);
        glide_->setEasingCurve(QEasingCurve::OutCubic);
        connect(glide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            position_ = v.toDouble();
            update();
        });
    }
    void setSegments(QWidget* first, QWidget* second) {
        first_ = first;
        second_ = second;
    }
    // 0 raises the first segment, 1 the second.
    void raiseSegment(int index, bool animate) {
        glide_->stop();
        if (!animate) {
            position_ = index;
            update();
            return;
        }
        glide_->setStartValue(position_);
        glide_->setEndValue(double(index));
        glide_->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(QRectF(rect()), 14, 14);
        if (!first_ || !second_) return;
        const QRectF a = QRectF(first_->geometry()).adjusted(1, 1, -1, -1);
        const QRectF b = QRectF(second_->geometry()).adjusted(1, 1, -1, -1);
        const QRectF box(a.left() + (b.left() - a.left()) * position_, a.top(), a.width() + (b.width() - a.width()) * position_, a.height());
        BoxDecoration d;
        d.fill = AppTokens::surface(this);
        d.radius = 11;
        d.shadows = AppTokens::shadow1(this);
        DecorationPainter::paintBox(p, box, d);
    }

private:
    QVariantAnimation* glide_;
    QPointer<QWidget> first_;
    QPointer<QWidget> second_;
    double position_ = 0;
};

// Over the two-page view while it turns: the page that goes and the page that comes, side by
// side, sliding by one page width over 280 ms (ease-out cubic). The view itself shows the new
// page at once underneath, so the keyboard focus and clicks land there; this only draws.
class PageSlide : public QWidget {
public:
    PageSlide(QWidget* over, const QPixmap& from, const QPixmap& to, bool forward)
        : QWidget(over), from_(from), to_(to), forward_(forward), slide_(new QVariantAnimation(this)) {
        setObjectName(QStringLiteral("PageSlide"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(over->rect());
        slide_->setDuration(280);
        slide_->setEasingCurve(QEasingCurve::OutCubic);
        slide_->setStartValue(0.0);
        slide_->setEndValue(1.0);
        connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            progress_ = v.toDouble();
            update();
        });
        connect(slide_, &QVariantAnimation::finished, this, &QObject::deleteLater);
        show();
        raise();
        slide_->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        const double w = width();
        const double shift = (forward_ ? -1 : 1) * w * progress_;
        p.drawPixmap(QPointF(shift, 0), from_);
        p.drawPixmap(QPointF(shift + (forward_ ? w : -w), 0), to_);
    }

private:
    QPixmap from_;
    QPixmap to_;
    bool forward_;
    QVariantAnimation* slide_;
    double progress_ = 0;
};

}  // namespace login_screen_detail

// One segment of the switcher: raised (surface, shadow, ink label) when selected, else flat
// with a muted label. Click, Enter or Space selects it.
SegmentTab::SegmentTab(QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
    setAccessibleName(label_);
    setFixedHeight(40);
    setCursor(Qt::PointingHandCursor);
}

void SegmentTab::setSelected(bool selected) {
    selected_ = selected;
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    update();
}

void SegmentTab::tap() {
    if (onTap_) onTap_();
}

void SegmentTab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The raised box under the selected segment is the track's, so it can glide between them.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    TextStyle style = AppTokens::base(this, 600, 14, selected_ ? AppTokens::ink(this) : AppTokens::muted(this));
    p.setFont(style.font);
    p.setPen(style.color);
    p.drawText(box, Qt::AlignCenter, label_);
    paintFocusRing(p, box, 11);
}

namespace login_screen_detail {

// The scrolling form column, at most 600 wide, centred.
QWidget* formColumn(QWidget* page, QWidget* content, const QMargins& margins) {
    PageScroll scroll = PageScroll::make(page, margins, 0);
    content->setMaximumWidth(600);
    auth_view_kit::addCentred(scroll.column, content);
    scroll.column->addStretch(1);
    return scroll.area;
}

}  // namespace login_screen_detail

using namespace login_screen_detail;

LoginWithPhoneScreen::LoginWithPhoneScreen(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Sign in"));
    PageStyleSheet::markKitPainted(this);
    PushMessageListener::Options push;
    push.logMessages = true;
    pushMessages_ = new PushMessageListener(this, push);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    brand_ = new AuthBrandPanel(QStringLiteral("WHAT YOU GET"),
                                QStringLiteral("The complete prep stack for\nNEET SS · INI SS-ET aspirants."), this);
    row->addWidget(brand_, 5);

    auto* content = new QWidget(this);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    appIcon_ = new auth_view_kit::AppIconCard(QStringLiteral("assets/image/app_icon.jpg"), content);
    col->addWidget(appIcon_, 0, Qt::AlignHCenter);
    iconGap_ = new QWidget(content);
    iconGap_->setFixedHeight(20);
    col->addWidget(iconGap_);
    header_ << overline(QStringLiteral("SIGN IN"), content);
    col->addWidget(header_.last());
    col->addSpacing(8);
    greeting_ = heading(greeting(), content);
    header_ << greeting_;
    col->addWidget(greeting_);
    col->addSpacing(8);
    header_ << muted(QStringLiteral("Pick up exactly where you left off — your\nsessions, bookmarks, and analytics are\nwaiting for you."), content);
    col->addWidget(header_.last());
    col->addSpacing(24);

    auto* track = new SegmentTrack(content);
    auto* tabs = new QHBoxLayout(track);
    tabs->setContentsMargins(4, 4, 4, 4);
    tabs->setSpacing(4);
    phoneTab_ = new SegmentTab(QStringLiteral("Phone No."), [this] { selectTab(0); }, track);
    emailTab_ = new SegmentTab(QStringLiteral("Email"), [this] { selectTab(1); }, track);
    tabs->addWidget(phoneTab_, 1);
    tabs->addWidget(emailTab_, 1);
    track->setSegments(phoneTab_, emailTab_);
    track_ = track;
    col->addWidget(track);
    col->addSpacing(20);

    pages_ = new QStackedWidget(content);
    phone_ = new SignInForm(SignInForm::Kind::phone, pages_);
    email_ = new SignInForm(SignInForm::Kind::email, pages_);
    pages_->addWidget(phone_);
    pages_->addWidget(email_);
    // Both tabs keep one height, so the column does not jump between them; it grows where a
    // form needs more (the not-registered card at a large text size) rather than cut it.
    pages_->setMinimumHeight(kPageHeight);
    pages_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    col->addWidget(pages_);
    row->addWidget(formColumn(this, content, QMargins(24, 60, 24, 40)), 6);
    setTabOrder(phoneTab_, emailTab_);
    refreshTabs();
    applyWidth();
}

bool LoginWithPhoneScreen::wideLayout() const { return width() >= auth_view_kit::kWideLayoutFrom; }

// Wide: the brand panel beside the column, its header aligned to the start. Narrow: the column
// alone, centred, with the app icon on top.
void LoginWithPhoneScreen::applyWidth() {
    const bool wide = wideLayout();
    brand_->setVisible(wide);
    appIcon_->setVisible(!wide);
    iconGap_->setVisible(!wide);
    headerCentred_ = !wide;
    for (KitText* line : header_) line->setAlignment((wide ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
}

QString LoginWithPhoneScreen::greeting() const { return auth_format::greetingForHour(Clock::now().toLocalTime().time().hour()); }

bool LoginWithPhoneScreen::brandPanelShown() const { return !brand_->isHidden(); }
bool LoginWithPhoneScreen::appIconShown() const { return !appIcon_->isHidden(); }

void LoginWithPhoneScreen::selectTab(int tab) {
    if (tab != 0 && tab != 1) return;
    // The turn is drawn only where page transitions are (tests and reduced motion switch them off).
    const bool turns = tab != tab_ && isVisible();
    const bool animate = turns && Navigator::animationsEnabled();
    const QPixmap from = animate ? pages_->currentWidget()->grab() : QPixmap();
    tab_ = tab;
    pages_->setCurrentIndex(tab);
    static_cast<SegmentTrack*>(track_)->raiseSegment(tab, animate);
    if (animate) new PageSlide(pages_, from, pages_->currentWidget()->grab(), tab == 1);
    Preferences::instance().setString(QString::fromLatin1(kLastMethodKey), tab == 0 ? QStringLiteral("phone") : QStringLiteral("email"));
    refreshTabs();
    (tab == 0 ? phone_ : email_)->focusField();
}

void LoginWithPhoneScreen::refreshTabs() {
    phoneTab_->setSelected(tab_ == 0);
    emailTab_->setSelected(tab_ == 1);
    if (track_) track_->update();
}

void LoginWithPhoneScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyWidth();
    if (started_) return;
    started_ = true;
    greeting_->setText(greeting());
    if (Preferences::instance().getString(QString::fromLatin1(kLastMethodKey)) == QStringLiteral("email")) {
        tab_ = 1;
        pages_->setCurrentIndex(1);
        static_cast<SegmentTrack*>(track_)->raiseSegment(1, false);
        refreshTabs();
    }
    // After the navigator has settled the new page: the field of the raised tab takes the focus.
    QTimer::singleShot(0, this, [this] { (tab_ == 0 ? phone_ : email_)->focusField(); });
}

void LoginWithPhoneScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyWidth();
}

LoginScreen::LoginScreen(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Sign in with email"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(this);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(overline(QStringLiteral("SIGN IN"), content));
    col->addSpacing(8);
    col->addWidget(heading(QStringLiteral("Sign in with email"), content));
    col->addSpacing(24);
    form_ = new SignInForm(SignInForm::Kind::email, content);
    col->addWidget(form_);
    row->addWidget(formColumn(this, content, QMargins(24, 60, 24, 40)));
}

void LoginScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, form_, &SignInForm::focusField);
}

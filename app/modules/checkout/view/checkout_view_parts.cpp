#include "app/modules/checkout/view/checkout_view_parts.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/sheet_parts.h"

namespace checkout_view {

KitText* text(const QString& value, KitText::StyleFor s, QWidget* parent, const QString& name) {
    auto* t = new KitText(value, std::move(s), parent);
    if (!name.isEmpty()) t->setObjectName(name);
    t->setAccessibleName(value);
    return t;
}

GradientBand::GradientBand(const QString& title, std::function<void()> onBack, QWidget* trailing, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("checkoutBand"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 16, 20);
    row->setSpacing(8);
    auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"),
                                            std::move(onBack), 40, this);
    back->setObjectName(QStringLiteral("checkoutBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setToolTip(QStringLiteral("Back"));
    back->setFixedWidth(40);
    row->addWidget(back);
    auto* heading = text(title, [](const QObject* c) {
        TextStyle s = AppTokens::titleLg(c);
        s.color = Qt::white;
        s.font.setWeight(QFont::Bold);
        return s;
    }, this, QStringLiteral("checkoutTitle"));
    row->addWidget(heading, 1);
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing);
    }
}

// The band: the sheets' blue gradient from the top left to the bottom right.
void GradientBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    sheet_parts::fillGradient(p, rect());
}

SelectableCard::SelectableCard(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(14, 12, 14, 12);
    row_->setSpacing(12);
    radioSpace_ = new QWidget(this);
    radioSpace_->setFixedSize(22, 22);
    radioSpace_->setObjectName(QStringLiteral("radioMark"));
    radioSpace_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row_->addWidget(radioSpace_, 0, Qt::AlignTop);
    body_ = new QVBoxLayout;
    body_->setSpacing(4);
    row_->addLayout(body_, 1);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
}

void SelectableCard::setSelected(bool selected) {
    setChecked(selected);
    if (selected_ == selected) return;
    selected_ = selected;
    update();
}

void SelectableCard::setRadioShown(bool shown) { radioSpace_->setVisible(shown); }

void SelectableCard::setRadioAtRight() {
    row_->removeWidget(radioSpace_);
    row_->addWidget(radioSpace_, 0, Qt::AlignVCenter);
}

void SelectableCard::setRadioOn(bool on) {
    radioOn_ = on;
    update();
}

void SelectableCard::tap() {
    if (onTap_) onTap_();
}

// A rounded card; the radio mark is a ring in the space kept for it, filled when on.
void SelectableCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(selected_ ? sheet_parts::gradientStart() : AppTokens::border(this), selected_ ? 1.6 : 1.0));
    QColor fill = selected_ ? AppTokens::accentSoft(this) : AppTokens::surface(this);
    if (hovered() && !selected_) fill = AppTokens::surface2(this);
    p.setBrush(fill);
    p.drawRoundedRect(box, 14, 14);
    if (radioSpace_->isVisible()) {
        const QRectF ring = QRectF(radioSpace_->geometry()).adjusted(2, 2, -2, -2);
        const bool on = radioOn();
        p.setPen(QPen(on ? AppTokens::accent(this) : AppTokens::muted(this), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ring);
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::accent(this));
            p.drawEllipse(ring.adjusted(4, 4, -4, -4));
        }
    }
    paintFocusRing(p, box, 14);
}

ScaffoldPage::ScaffoldPage(QWidget* parent) : QWidget(parent) {}

void ScaffoldPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void errorToast(QWidget* context, const QString& message) {
    startTask(QStringLiteral("checkout toast"), BottomToast::showBottomToastOverlay(AppTokens::danger(context), context, message));
}

}  // namespace checkout_view

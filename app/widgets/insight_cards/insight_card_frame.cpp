/*
 * Nests two layouts: the outer one keeps the margins around a painted box, and the one inside that
 * box takes the header, the dividers and the card's own content. Widgets in the body are therefore
 * children of the box, not of the frame, and the helpers find their parent through
 * body_->parentWidget().
 */
#include "app/widgets/insight_cards/insight_card_frame.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/insight_cards/insight_format.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace {
namespace insight_card_frame_detail {

// The inner box the frame paints: the outer margins sit outside it.
class FrameBox : public QWidget {
public:
    FrameBox(ColorRole fill, ColorRole outline, QWidget* parent) : QWidget(parent), fill_(std::move(fill)), outline_(std::move(outline)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(outline_(this), 1));
        p.setBrush(fill_(this));
        // Half a unit in, the 1-unit outline lies wholly inside the widget instead of being cut at
        // its edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(box, 12, 12);
    }

private:
    ColorRole fill_;
    ColorRole outline_;
};

}  // namespace insight_card_frame_detail
}  // namespace

InsightCardFrame::InsightCardFrame(QWidget* parent)
    : InsightCardFrame([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, parent) {}

InsightCardFrame::InsightCardFrame(ColorRole fill, ColorRole outline, QWidget* parent)
    : QWidget(parent), fill_(fill), outline_(outline) {
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(16, 8, 16, 8);
    // The members took copies of both roles in the initialiser list, so the parameters can be
    // given away here; moving them earlier would leave the box without its colours.
    auto* box = new insight_card_frame_detail::FrameBox(std::move(fill), std::move(outline), this);
    box->setObjectName(QStringLiteral("InsightCardBox"));
    outer_->addWidget(box);
    body_ = new QVBoxLayout(box);
    body_->setContentsMargins(12, 12, 12, 12);
    // Gaps between children are left to each card, which adds its own spacing.
    body_->setSpacing(0);
    // Maximum lets the card shrink but not grow past its size hint, so spare height in a column
    // does not stretch it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void InsightCardFrame::setFlush() { outer_->setContentsMargins(0, 8, 0, 8); }

// The row is appended to the body, so it heads the card only when called before other content is
// added. Items the caller adds to the returned row land after `trailing`.
QHBoxLayout* InsightCardFrame::addHeader(const QString& icon, const QString& title, QWidget* trailing, bool emoji) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QWidget* box = body_->parentWidget();
    if (emoji)
        row->addWidget(new KitText(icon, [](const QObject* c) { return insight_style::sized(c, 16, 500, AppTokens::ink(c)); }, box));
    else
        row->addWidget(new KitIconView(icon, 16, &AppTokens::muted, box));
    auto* heading = new KitText(title, [](const QObject* c) { return AppTokens::base(c, 700, 14, AppTokens::ink(c)); }, box);
    heading->setObjectName(QStringLiteral("InsightCardTitle"));
    row->addWidget(heading);
    row->addStretch(1);
    if (trailing) row->addWidget(trailing);
    body_->addLayout(row);
    setAccessibleName(title);
    return row;
}

void InsightCardFrame::addDivider() { body_->addWidget(new InsightDivider(body_->parentWidget())); }

void InsightCardFrame::paintEvent(QPaintEvent* event) { QWidget::paintEvent(event); }

InsightDivider::InsightDivider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(9);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void InsightDivider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // In the fixed height of 9 the line at 4 leaves 4 units clear above and below.
    p.fillRect(QRectF(0, 4, width(), 1), AppTokens::border(this));
}

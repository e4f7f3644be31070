/*
 * Offers a list of options as pills and returns the chosen one. The constructor makes a pill for
 * each option; tapping one calls pick, which moves the mark and closes the dialog with the
 * option's text, and show turns that into an optional. The height is settled in two places:
 * resizeEvent fits the list to its content up to a share of the window, and sizeHint keeps the
 * card at least as high as requested.
 */
#include "app/widgets/custom_topic_bottom_sheet_window.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

namespace topic_sheet {

TopicPill::TopicPill(QString option, bool selected, std::function<void(const QString&)> onTap, QWidget* parent)
    : Tappable(parent), option_(std::move(option)), selected_(selected), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("TopicPill"));
    setFixedHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(option_);
}

// This only repaints and does not call the tap callback, so pick can run it over the pills without
// calling itself again.
void TopicPill::setSelected(bool selected) {
    selected_ = selected;
    update();
}

QSize TopicPill::sizeHint() const { return QSize(280, 52); }

// Sketch: (  label  ✓ ) a capsule; gradient + white label + check when selected, otherwise
// surface2 with a border and ink label; hover veils it, focus rings it in the accent colour.
void TopicPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Half the height makes the ends full half circles: 52 less the 1 px insets is 50, so the
    // radius is 25.
    const double r = box.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(box, r, r);
    // The foreground is chosen together with the fill and also colours the hover veil and the
    // check mark.
    QColor fg;
    if (selected_) {
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, gradientStart());
        g.setColorAt(1, gradientEnd());
        p.fillPath(shape, g);
        fg = Qt::white;
    } else {
        p.fillPath(shape, AppTokens::surface2(this));
        p.strokePath(shape, QPen(AppTokens::border(this), 1));
        fg = AppTokens::ink(this);
    }
    if (underMouse()) p.fillPath(shape, kit_color::at(fg, 0.08));
    if (focusRingShown(this)) p.strokePath(shape, QPen(kit_color::at(AppTokens::accent(this), 0.6), 2));
    const QFont f = weighted(AppTokens::body(this), 700).font;
    const QFontMetricsF fm(f);
    // A selected pill reserves 18 px for the check mark and 8 px for the gap before it.
    const double checkW = selected_ ? 18 + 8 : 0;
    // The 40 px keep 20 free at both ends. A pill 280 wide has a box of 278, leaving 238 for the
    // label, or 212 when selected. The lower bound of 0 stops a very narrow pill from asking for a
    // negative width.
    const QString shown = fm.elidedText(option_, Qt::ElideRight, std::max(0.0, box.width() - 40 - checkW));
    const double contentW = fm.horizontalAdvance(shown) + checkW;
    // Label and check mark are centred as one group, so a label 100 wide with its mark starts 63
    // px left of the centre.
    const double x = box.center().x() - contentW / 2;
    p.setFont(f);
    p.setPen(fg);
    // The extra pixel keeps rounding from clipping the last letter.
    p.drawText(QRectF(x, box.top(), contentW - checkW + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (selected_) KitIcon::paint(p, QRectF(x + contentW - 18, box.top(), 18, box.height()), QStringLiteral("check"), fg, 18);
}

}  // namespace topic_sheet

using topic_sheet::TopicPill;

CustomTopicBottomSheetWindow::CustomTopicBottomSheetWindow(QStringList options, double height, QString selected, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), height_(height), selected_(std::move(selected)) {
    setObjectName(QStringLiteral("CustomTopicBottomSheetWindow"));
    setMaximumWidth(560);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    col->setSpacing(0);
    col->addWidget(text(QStringLiteral("Filter"), [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, this));
    col->addSpacing(Space::s4);
    col->addWidget(text(QStringLiteral("Select any one of the options"), [](const QObject* c) { return AppTokens::body(c); }, this));
    col->addSpacing(Space::s16);
    list_ = new QScrollArea(this);
    // The body follows the width of the viewport, so the pills stretch across it and no horizontal
    // scrolling is needed.
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* body = new QWidget(list_);
    auto* items = new QVBoxLayout(body);
    items->setContentsMargins(Space::s2, Space::s2, Space::s2, Space::s2);
    items->setSpacing(Space::s8);
    for (const QString& option : options_) {
        // Selection goes by text, so equal options are marked together, and a selected text that
        // is not in the list marks none.
        auto* pill = new TopicPill(option, option == selected_, [this](const QString& o) { pick(o); }, body);
        pills_ << pill;
        items->addWidget(pill);
    }
    items->addStretch();
    list_->setWidget(body);
    col->addWidget(list_, 1);
    col->addStretch();
    // Focus goes to the first pill even when another one is selected; with no options there is
    // nothing to pass it to.
    if (!pills_.isEmpty()) setFocusProxy(pills_.first());
}

int CustomTopicBottomSheetWindow::listLimit() const {
    // A widget without a parent window is its own window, and its height would say nothing about
    // the room available, so the fixed 360 applies.
    const QWidget* top = window() && window() != this ? window() : nullptr;
    return top ? int(top->height() * 0.45) : 360;
}

void CustomTopicBottomSheetWindow::resizeEvent(QResizeEvent*) {
    const int natural = list_->widget()->sizeHint().height();
    // Ten pills need at least 520 px; in a window 800 high the limit is 360, so they scroll, while
    // a short list shrinks to its content. Setting the same height again changes nothing, so the
    // relayout this causes settles.
    list_->setFixedHeight(std::min(natural, listLimit()));
}

QSize CustomTopicBottomSheetWindow::sizeHint() const {
    // The requested height is a lower bound: taller content wins.
    return QSize(520, std::max(int(height_), QWidget::sizeHint().height()));
}

void CustomTopicBottomSheetWindow::pick(const QString& option) {
    selected_ = option;
    // The marks and selected_ are updated before the close, so the pick is already visible and
    // readable when the result is delivered.
    for (TopicPill* pill : pills_) pill->setSelected(pill->option() == option);
    kit_host::close(this, option);
}

QCoro::Task<std::optional<QString>> CustomTopicBottomSheetWindow::show(QWidget* context, QStringList options, QString selected) {
    const QWidget* top = context ? context->window() : nullptr;
    // A window 1000 high gives 560; without a context the height is 420.
    const double height = top ? top->height() * 0.56 : 420;
    auto shown = kit_host::showDialog(context, new CustomTopicBottomSheetWindow(std::move(options), height, std::move(selected)));
    const QVariant result = co_await std::move(shown);
    // Only an invalid result means dismissal. An option with empty text is still a valid result
    // and comes back as an empty string.
    if (!result.isValid()) co_return std::nullopt;
    co_return result.toString();
}

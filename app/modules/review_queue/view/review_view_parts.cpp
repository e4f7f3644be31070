/*
 * Provides the shared building blocks of the review pages: the app bar, labels, chips, a progress
 * bar, a tinted panel, and toasts and sheets opened without waiting. The painted pieces hold a
 * function that yields their colour for a context object and call it at each paint, so they follow
 * the theme without being told. A chip is a TintPanel with text on it, both drawing on the same
 * colour function.
 */
#include "app/modules/review_queue/view/review_view_parts.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

namespace review_view_parts {

QWidget* appBar(QWidget* page, const QString& title, const QList<QWidget*>& trailing) {
    auto* bar = new QWidget(page);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, 0, Space::s16, 0);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    // The page is the connection's context, so the connection ends with it. The navigator is
    // looked up at the click, not while the bar is built, when the page may not be in one yet;
    // without a navigator the arrow does nothing.
    QObject::connect(back, &IconButton::clicked, page, [page] {
        if (Navigator* nav = Navigator::of(page)) nav->maybePop();
    });
    row->addWidget(back);
    auto* text = new KitText(title, &AppTokens::appBarTitle, bar);
    text->setSingleLine();
    text->setObjectName(QStringLiteral("appBarTitle"));
    // The title takes the free width, which pushes the trailing controls to the right edge.
    row->addWidget(text, 1);
    for (QWidget* w : trailing) {
        // The bar becomes the parent, and with that the owner, of controls the caller made
        // elsewhere.
        w->setParent(bar);
        row->addWidget(w);
    }
    return bar;
}

KitText* sectionLabel(const QString& text, QWidget* parent) {
    auto* t = new KitText(text, [](const QObject* c) { return AppTokens::titleSm(c); }, parent);
    t->setAccessibleName(text);
    return t;
}

QWidget* chip(const QString& text, review_figures::Tone tone, QWidget* parent) {
    auto color = [tone](const QObject* c) { return review_palette::color(tone, c); };
    auto* box = new TintPanel(color, false, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    row->addWidget(new KitText(text, [color](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(color(c))); }, box));
    box->setAccessibleName(text);
    // Keeps the chip as small as its text, even in a row with room to spare.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

LinearBar::LinearBar(std::function<QColor(const QObject*)> color, int height, QWidget* parent)
    : QWidget(parent), color_(std::move(color)) {
    setFixedHeight(height);
}

void LinearBar::setValue(double value) {
    // Keeps the fill inside the track: 1.2 is stored as 1 and -0.5 as 0, and value() returns the
    // limited number.
    value_ = std::clamp(value, 0.0, 1.0);
    update();
}

// [■■■■■■□□□□]  track in surface3, fill from the left edge.
void LinearBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Half the height as radius makes the ends round: 3 for a bar 6 high.
    const double r = height() / 2.0;
    p.setBrush(AppTokens::surface3(this));
    p.drawRoundedRect(QRectF(rect()), r, r);
    if (value_ <= 0) return;
    p.setBrush(color_(this));
    // At 0.25 a bar 200 wide is filled for 50.
    p.drawRoundedRect(QRectF(0, 0, width() * value_, height()), r, r);
}

TintPanel::TintPanel(std::function<QColor(const QObject*)> color, bool outlined, QWidget* parent)
    : QWidget(parent), color_(std::move(color)), outlined_(outlined) {}

void TintPanel::setColor(std::function<QColor(const QObject*)> color) {
    color_ = std::move(color);
    update();
}

void TintPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color_(this);
    p.setPen(outlined_ ? QPen(c, 1.5) : Qt::NoPen);
    p.setBrush(review_palette::tint(c, this));
    // The inset of 1 leaves room for the outline: a pen 1.5 wide reaches 0.75 beyond the
    // rectangle, which would be cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
}

namespace {
// The message is taken by value so that it lives in the coroutine, not in the caller of toast(),
// which returns without waiting.
QCoro::Task<void> reviewToastShown(QWidget* context, QString message, int durationMs) {
    auto shown = Overlays::showToast(context, std::move(message), durationMs);
    co_await std::move(shown);
}
QCoro::Task<void> reviewSheetShown(QWidget* context, QWidget* content) {
    auto shown = Overlays::showSheet(context, content);
    co_await std::move(shown);
}
}  // namespace

void toast(QWidget* context, const QString& message, int durationMs) {
    startTask(QStringLiteral("review toast"), reviewToastShown(context, message, durationMs));
}

void openSheet(QWidget* context, QWidget* content) { startTask(QStringLiteral("review sheet"), reviewSheetShown(context, content)); }

}  // namespace review_view_parts

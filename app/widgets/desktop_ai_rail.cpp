/*
 * Builds a side rail of tool cards, each of which can unfold a panel beneath its top row. The rail
 * moves each action into its own button; from then on the button handles its input, painting and
 * folding, and the rail keeps only the list of pointers. Clicks and keys reach a button through an
 * event filter on its top row and end in tap(), which flips expanded_ and starts the fold. The
 * fold animates the panel area's maximum height, and the animation's end either frees the panel or
 * lifts the height cap. Colours are looked up from the tokens on each paint.
 */
#include "app/widgets/desktop_ai_rail.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace desktop_ai_rail {

namespace {

// Replaces the accent's own alpha instead of multiplying it, so opacity is the final value, from 0
// to 1.
QColor accentAt(const QObject* c, double opacity) {
    QColor a = AppTokens::accent(c);
    a.setAlphaF(opacity);
    return a;
}

// The 34 × 34 tile behind a tool's icon.
class RailIconTile : public QWidget {
public:
    RailIconTile(QString icon, QWidget* parent) : QWidget(parent), icon_(std::move(icon)) {
        setFixedSize(34, 34);
        // Lets clicks on the tile fall through to the top row, whose event filter handles them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(accentAt(this, 0.12));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        KitIcon::paint(p, rect(), icon_, AppTokens::accent(this), 17);
    }

private:
    QString icon_;
};

// The panel area's top rule (0.5 px in the border token) above what the tool builds.
class PanelFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(AppTokens::border(this), 0.5));
        // A 0.5 px pen centred at 0.25 covers 0 to 0.5, so the whole line stays inside the widget.
        p.drawLine(QPointF(0, 0.25), QPointF(width(), 0.25));
    }
};

}  // namespace

RailButton::RailButton(DesktopAIRailAction action, QWidget* parent)
    : QWidget(parent), action_(std::move(action)), top_(new QWidget(this)), panelArea_(new PanelFrame(this)),
      fold_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("RailButton"));
    auto* column = new QVBoxLayout(this);
    // Keeps the children 1 px inside the card, off the border that paintEvent draws around them.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    top_->setObjectName(QStringLiteral("RailButtonTop"));
    top_->setFocusPolicy(Qt::StrongFocus);
    top_->setCursor(Qt::PointingHandCursor);
    // Without this attribute Qt sends the row no HoverEnter or HoverLeave, and the filter could
    // not track hovered_.
    top_->setAttribute(Qt::WA_Hover);
    top_->installEventFilter(this);
    top_->setAccessibleName(action_.label);
    auto* row = new QHBoxLayout(top_);
    row->setContentsMargins(11, 10, Space::s12, 10);
    row->setSpacing(Space::s12);
    row->addWidget(new RailIconTile(action_.icon, top_));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* label = new KitText(action_.label, [](const QObject* c) {
        TextStyle s = AppTokens::body(c);
        s.font.setWeight(QFont::Bold);
        return s.withColor(AppTokens::ink(c));
    }, top_);
    texts->addWidget(label);
    if (!action_.subtitle.isEmpty()) {
        texts->addWidget(new KitText(action_.subtitle, [](const QObject* c) { return AppTokens::caption(c); }, top_));
    }
    row->addLayout(texts, 1);
    trailing_ = new KitIconView(trailingIcon(), hasPanel() ? 18 : 12, &AppTokens::muted, top_);
    // Both kinds of icon, 18 px or 12 px, take the same 18 px box, so the trailing edge lines up
    // from one card to the next.
    trailing_->setFixedSize(18, 18);
    row->addWidget(trailing_);
    column->addWidget(top_);

    panelLayout_ = new QVBoxLayout(panelArea_);
    panelLayout_->setContentsMargins(Space::s12, 10, Space::s12, Space::s12);
    // The area is folded by its height, not hidden. For a tool without a panel it stays at 0,
    // since nothing starts the fold.
    panelArea_->setMaximumHeight(0);
    column->addWidget(panelArea_);

    fold_->setDuration(kPanelMs);
    fold_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(fold_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        panelArea_->setMaximumHeight(v.toInt());
    });
    connect(fold_, &QVariantAnimation::finished, this, [this] {
        // expanded_ is read when the fold ends. A closed panel is deleted and the pointer cleared,
        // so the next opening builds a fresh one.
        if (!expanded_ && panel_) {
            panel_->deleteLater();
            panel_ = nullptr;
        }
        // Lifts the cap once open, so the panel can still grow if its content gets taller; left at
        // the fold's target, it would be cut off there.
        if (expanded_) panelArea_->setMaximumHeight(QWIDGETSIZE_MAX);
    });
}

QString RailButton::trailingIcon() const {
    if (!hasPanel()) return QStringLiteral("arrow_forward_ios");
    return expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more");
}

void RailButton::tap() {
    Haptics::selection();
    if (hasPanel()) {
        // Flipped before the fold starts, because trailingIcon(), paintEvent and the finished
        // handler all read the new state.
        expanded_ = !expanded_;
        if (expanded_) openPanel();
        else closePanel();
        trailing_->setName(trailingIcon());
        trailing_->setColor(expanded_ ? &AppTokens::accent : &AppTokens::muted);
        update();
    }
    // Runs after the toggle, so a callback that asks expanded() gets the new state.
    if (action_.onTap) action_.onTap();
}

void RailButton::openPanel() {
    // A panel still here was caught while folding shut: stop() before the end does not emit
    // finished, so it was not deleted and is used again with its state.
    if (!panel_) {
        panel_ = action_.panelBuilder(this);
        if (panel_) panelLayout_->addWidget(panel_);
    }
    const int target = panelArea_->sizeHint().height();
    fold_->stop();
    // Continues from the current cap, so reopening halfway does not jump. An unlimited cap is
    // swapped for the target, or the animation would run down from QWIDGETSIZE_MAX.
    fold_->setStartValue(panelArea_->maximumHeight() == QWIDGETSIZE_MAX ? target : panelArea_->maximumHeight());
    fold_->setEndValue(target);
    fold_->start();
}

void RailButton::closePanel() {
    fold_->stop();
    // Starts from the real height, as the cap is unlimited once open. With a height of 90 and a
    // hint of 180, caught mid-opening, it folds from 90.
    fold_->setStartValue(std::min(panelArea_->height(), panelArea_->sizeHint().height()));
    fold_->setEndValue(0);
    fold_->start();
}

bool RailButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != top_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // The release must land inside the row, so dragging off it before letting go cancels the
        // click.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            top_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            tap();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            tap();
            return true;
        }
        break;
    }
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        hovered_ = event->type() == QEvent::HoverEnter;
        // The tint is painted by the card, not by the row, so the card has to be repainted; the
        // same holds for focus below.
        update();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Sketch: the card (surface2, radius 12) with its border: accent at 45 % and 1.2 px while the
// panel is open, else the border token at 1 px; hover or keyboard focus tints the top row.
void RailButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxDecoration d;
    d.fill = AppTokens::surface2(this);
    d.radius = 12;
    d.borderWidth = expanded_ ? 1.2 : 1;
    d.borderColor = expanded_ ? accentAt(this, 0.45) : AppTokens::border(this);
    DecorationPainter::paintBox(p, rect(), d);
    if (hovered_ || top_->hasFocus()) {
        QPainterPath clip;
        // Radius 11 is the card's 12 less the 1 px inset, so the tint follows the inside of the
        // rounded corners.
        clip.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 11, 11);
        p.setClipPath(clip);
        p.fillRect(top_->geometry(), accentAt(this, top_->hasFocus() ? 0.10 : 0.06));
    }
}

}  // namespace desktop_ai_rail

namespace {

// The rail's header: sparkle, title, and the hairline under it.
class RailHeader : public QWidget {
public:
    RailHeader(const QString& title, QWidget* parent) : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s16, 14, Space::s16, 14);
        row->setSpacing(Space::s8);
        row->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 18, &AppTokens::accent, this));
        row->addWidget(new KitText(title, [](const QObject* c) {
            TextStyle s = AppTokens::titleSm(c);
            s.font.setWeight(QFont::ExtraBold);
            return s.withColor(AppTokens::ink(c));
        }, this), 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(AppTokens::border(this), 0.5));
        // Centred 0.25 px above the bottom edge: at a height of 48 the line covers 47.5 to 48.
        p.drawLine(QPointF(0, height() - 0.25), QPointF(width(), height() - 0.25));
    }
};

}  // namespace

DesktopAIRail::DesktopAIRail(QString title, QList<DesktopAIRailAction> actions, QWidget* footer, QWidget* parent)
    : QWidget(parent), title_(std::move(title)) {
    setObjectName(QStringLiteral("DesktopAIRail"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 0, 0, 0);  // room for the left border
    column->setSpacing(0);
    column->addWidget(new RailHeader(title_, this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Clears the backgrounds of the scroll area and its body so that the surface painted by the
    // rail shows behind the cards.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* body = new QWidget(scroll);
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s16);
    list->setSpacing(Space::s6);
    for (DesktopAIRailAction& action : actions) {
        // The list is the constructor's own copy, so its actions can be moved out without touching
        // the caller's.
        auto* button = new desktop_ai_rail::RailButton(std::move(action), body);
        buttons_ << button;
        list->addWidget(button);
    }
    if (footer) {
        // Comes on top of the layout's usual spacing between the last button and the footer.
        list->addSpacing(16 - 6);
        // The footer becomes a child of the scrolled body and is destroyed with the rail.
        list->addWidget(footer);
    }
    // The body is stretched to fill the viewport; this takes up the spare height and keeps the
    // cards at the top.
    list->addStretch();
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

void DesktopAIRail::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    p.fillRect(QRectF(0, 0, 1, height()), AppTokens::border(this));
}

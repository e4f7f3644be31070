/*
 * Draws the top three of a leaderboard as plinths of different heights and brings the card in once
 * with a fade and a short rise. The card lays out three columns, each stacking an avatar, a score,
 * a name and a plinth, and one animation drives them all. Every animation step sets the card's
 * opacity and passes a scale to each column, which changes only its plinth's height. The first
 * show starts the animation; when it ends, the opacity effect is removed.
 */
#include "app/modules/rank_list/view/rank_podium_card.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/rank_list/store/rank_list_figures.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace {

// medalTone() returns a packed colour, and fromRgba() keeps its alpha byte, which the plain QColor
// constructor would drop.
QColor podiumMedal(int place) { return QColor::fromRgba(rank_list_figures::medalTone(place)); }

// The round avatar: a vertical gradient of the medal behind the initials in white at 0.42 of
// its side.
class PodiumAvatar : public QWidget {
public:
    PodiumAvatar(QString initials, QColor medal, int side, QWidget* parent) : QWidget(parent), initials_(std::move(initials)), medal_(medal) {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, medal_.lighter(125));
        g.setColorAt(1, medal_);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QRectF(rect()));
        QFont f = AppTokens::body(this).font;
        f.setWeight(QFont::ExtraBold);
        // The initials scale with the circle: a side of 52 gives 21 pixels and 44 gives 18. The
        // floor of 8 keeps the size valid and legible on a very small widget.
        f.setPixelSize(std::max(8, int(width() * 0.42)));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, initials_);
    }

private:
    QString initials_;
    QColor medal_;
};

// The plinth. Sketch: rounded top corners, a medal top edge, a vertical medal gradient fading
// down, the place number in the medal at 0.42 of the height.
class PodiumPlinth : public QWidget {
public:
    // The height is only a starting value; PodiumColumn::setScale() changes it during the
    // entrance. Painting reads the current height, so the gradient and the number follow.
    PodiumPlinth(int place, int height, QWidget* parent) : QWidget(parent), place_(place) {
        setFixedHeight(height);
        setObjectName(QStringLiteral("podiumPlinth"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor medal = podiumMedal(place_);
        const QRectF r = QRectF(rect());
        QPainterPath shape;
        // The outline goes up from the bottom left and bends over the last 10 pixels at each top
        // corner, with the corner point itself as the curve's control point. The bottom corners
        // stay square, so the plinth stands flat on the card.
        shape.moveTo(r.bottomLeft());
        shape.lineTo(r.left(), r.top() + 10);
        shape.quadTo(r.topLeft(), QPointF(r.left() + 10, r.top()));
        shape.lineTo(r.right() - 10, r.top());
        shape.quadTo(r.topRight(), QPointF(r.right(), r.top() + 10));
        shape.lineTo(r.bottomRight());
        shape.closeSubpath();
        QLinearGradient g(0, 0, 0, height());
        // The alpha is set on copies, because the edge line and the number below need the medal at
        // its own strength.
        QColor top = medal, bottom = medal;
        top.setAlphaF(0.32);
        bottom.setAlphaF(0.08);
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.fillPath(shape, g);
        p.setPen(QPen(medal, 2));
        // A pen 2 pixels wide is centred on its line, so drawing at 1 pixel from the top covers
        // the first two pixels and is not clipped. The inset of 8 at each end keeps it from
        // running out over the rounded corners.
        p.drawLine(QPointF(r.left() + 8, r.top() + 1), QPointF(r.right() - 8, r.top() + 1));
        QFont f = AppTokens::body(this).font;
        f.setWeight(QFont::Black);
        // Taken from the height at the time of painting: 42 pixels on a full plinth of 100, 38
        // while it still stands at 92.
        f.setPixelSize(std::max(8, int(height() * 0.42)));
        p.setFont(f);
        p.setPen(medal);
        p.drawText(rect(), Qt::AlignCenter, QString::number(place_));
    }

private:
    int place_;
};

// One place: trophy (champion), avatar, score pill, name, plinth; grows with the entrance.
class PodiumColumn : public QWidget {
public:
    PodiumColumn(int place, const UserScore& row, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("podiumColumn%1").arg(place));
        setAccessibleName(QStringLiteral("Place %1, %2, score %3 of %4").arg(place).arg(row.fullname).arg(row.score).arg(row.totalMarks));
        const QColor medal = podiumMedal(place);
        const bool champion = place == 1;
        const int avatar = champion ? 52 : 44;
        // The steps of the podium: 100 for the champion, 70 for second and 54 for third. The
        // champion's avatar is larger too.
        const int plinth = place == 1 ? 100 : place == 2 ? 70 : 54;
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(Space::s4);
        // Spare height goes above the content, so the plinth stays at the bottom of the column and
        // the parts over it move as it grows.
        col->addStretch(1);
        if (champion) {
            auto* trophy = new KitIconView(QStringLiteral("emoji_events"), 22, &AppTokens::muted, this);
            trophy->setFixedColor(medal);
            trophy->setObjectName(QStringLiteral("podiumTrophy"));
            col->addWidget(trophy, 0, Qt::AlignHCenter);
        }
        col->addWidget(new PodiumAvatar(rank_list_figures::initials(row.fullname), medal, avatar, this), 0, Qt::AlignHCenter);
        auto* score = new KitText(QStringLiteral("%1/%2").arg(row.score).arg(row.totalMarks), [medal](const QObject* c) {
            TextStyle s = AppTokens::caption(c);
            s.font.setWeight(QFont::ExtraBold);
            s.color = medal;
            return s;
        }, this);
        score->setObjectName(QStringLiteral("podiumScore"));
        score->setAlignment(Qt::AlignCenter);
        col->addWidget(score, 0, Qt::AlignHCenter);
        auto* name = new KitText(row.fullname, [](const QObject* c) {
            TextStyle s = AppTokens::caption(c);
            s.font.setWeight(QFont::Bold);
            s.color = AppTokens::ink(c);
            return s;
        }, this);
        name->setObjectName(QStringLiteral("podiumName"));
        name->setSingleLine();
        name->setProperty("textMayBeCut", true);
        name->setAlignment(Qt::AlignHCenter);
        // A fixed width, 78 under the champion's avatar and 70 under the others, stops a long name
        // from widening its column.
        name->setFixedWidth(avatar + 26);
        col->addWidget(name, 0, Qt::AlignHCenter);
        plinth_ = new PodiumPlinth(place, plinth, this);
        // The full height is kept because the widget's own height is overwritten at each step;
        // scaling that instead would shrink the plinth a little more every time.
        plinthHeight_ = plinth;
        col->addWidget(plinth_);
        scorePill_ = score;
        medal_ = medal;
    }
    // The column at `scale` of its size: its plinth rises with the card's entrance.
    void setScale(double scale) { plinth_->setFixedHeight(std::max(1, int(std::lround(plinthHeight_ * scale)))); }

protected:
    // The score's pill behind its text, in the medal.
    void paintEvent(QPaintEvent*) override {
        if (!scorePill_) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor soft = medal_;
        soft.setAlphaF(0.16);
        // A parent paints before its children, so the pill drawn here lies behind the score's
        // text. The label's geometry is already in this column's coordinates and needs no mapping.
        // A text 18 pixels high gets a pill of 22, with a radius of 11 for fully round ends.
        const QRect r = scorePill_->geometry().adjusted(-Space::s8, -2, Space::s8, 2);
        p.setPen(QPen(medal_, 1));
        p.setBrush(soft);
        p.drawRoundedRect(QRectF(r), r.height() / 2.0, r.height() / 2.0);
    }

private:
    KitText* scorePill_ = nullptr;
    QColor medal_;
    PodiumPlinth* plinth_ = nullptr;
    int plinthHeight_ = 0;
};

}  // namespace

// Needs at least three rows, since places 1 to 3 are read by index. The card is left fully
// transparent with its plinths at the starting scale, and stays so until its first show.
RankPodiumCard::RankPodiumCard(const QList<UserScore>& rows, QWidget* parent) : QWidget(parent), entrance_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("rankPodium"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    const QColor gold = podiumMedal(1);
    auto* trophy = new KitIconView(QStringLiteral("emoji_events"), 18, &AppTokens::muted, this);
    trophy->setFixedColor(gold);
    head->addWidget(trophy);
    head->addWidget(new KitText(QStringLiteral("TOP 3"), [gold](const QObject* c) {
        TextStyle s = AppTokens::overline(c);
        s.font.setWeight(QFont::ExtraBold);
        s.color = gold;
        return s;
    }, this));
    head->addWidget(new KitText(QStringLiteral("· Leaderboard champions"), [](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.color = AppTokens::muted(c);
        return s;
    }, this), 1);
    col->addLayout(head);
    // Columns go in as second, first, third, which puts the champion in the middle. They share the
    // width equally and are aligned to the bottom, so all plinths stand on one line.
    auto* line = new QHBoxLayout;
    line->setSpacing(Space::s12);
    // By list position, whatever the rows' own ranks say.
    for (int place : {2, 1, 3}) line->addWidget(new PodiumColumn(place, rows.at(place - 1), this), 1, Qt::AlignBottom);
    col->addLayout(line);

    entrance_->setDuration(kEntranceMs);
    entrance_->setStartValue(0.0);
    entrance_->setEndValue(1.0);
    entrance_->setEasingCurve(QEasingCurve::OutCubic);
    auto* fade = new QGraphicsOpacityEffect(this);
    // Set before the first paint, so the finished card does not flash up ahead of the fade.
    fade->setOpacity(0.0);
    setGraphicsEffect(fade);
    QList<PodiumColumn*> columns;
    // The cast is unchecked and holds only because everything in this line is a PodiumColumn. A
    // spacer or another widget added to it would break the loop.
    for (int i = 0; i < line->count(); ++i) columns << static_cast<PodiumColumn*>(line->itemAt(i)->widget());
    // The lambda holds a raw pointer to the effect, which the widget owns and deletes when the
    // finished handler clears it. That is sound as long as the animation runs once, which started_
    // ensures. Halfway, at 0.5, the scale is 0.96 and the champion's plinth is 96 high.
    connect(entrance_, &QVariantAnimation::valueChanged, this, [fade, columns](const QVariant& v) {
        fade->setOpacity(v.toDouble());
        // The columns grow from 92 % of their size along the same curve.
        for (PodiumColumn* column : columns) column->setScale(0.92 + 0.08 * v.toDouble());
    });
    // The handler has not run yet, so the starting size is set by hand: plinths of 92, 64 and 50
    // for places 1, 2 and 3.
    for (PodiumColumn* column : columns) column->setScale(0.92);
    connect(entrance_, &QVariantAnimation::finished, this, [this] {
        // Once settled nothing is left over the card: a full-opacity effect would only cost paints.
        setGraphicsEffect(nullptr);
    });
}

// Reads 0 until the first show, whatever the animation object holds, then follows the eased value
// up to 1.
double RankPodiumCard::entrance() const { return started_ ? entrance_->currentValue().toDouble() : 0.0; }

void RankPodiumCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first time the card comes on screen; later rebuilds of the page make a new card, and
    // a card shown again keeps its settled look.
    if (started_) return;
    started_ = true;
    entrance_->start();
}

void RankPodiumCard::paintEvent(QPaintEvent*) {
    // Sketch: the surface card with a thin gold border.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor edge = podiumMedal(1);
    edge.setAlphaF(0.55);
    p.setPen(QPen(edge, 1));
    p.setBrush(AppTokens::surface(this));
    // Moving the outline in by half a pixel keeps the whole stroke of 1 pixel inside the widget;
    // on the bare rect its outer half would be clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

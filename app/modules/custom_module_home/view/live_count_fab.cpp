/*
 * Draws a pill that shows a module's question count, minutes and matching pool, and animates it
 * when those numbers change. Data comes in through setInputs, which stores the values, starts or
 * stops the spinner, and compares with the previous count and pool to decide whether to pulse. The
 * three animations just write a scale, a progress or an angle and ask for a repaint; paintEvent
 * turns those values into the picture. The idle and active looks both hang on active(), so the
 * text, colours, icon and spinner switch together.
 */
#include "app/modules/custom_module_home/view/live_count_fab.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/helpers/decoration_painter.h"
#include "app/widgets/kit_icon.h"
#include "app/helpers/font_scale.h"

LiveCountFab::LiveCountFab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("liveCountFab"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    pulse_ = new QPropertyAnimation(this, "scale", this);
    pulse_->setDuration(kPulseMs);
    // Up to 1.12 over the first 40 %, back to 1.0 over the rest, on an ease-out curve.
    pulse_->setKeyValueAt(0.0, 1.0);
    pulse_->setKeyValueAt(0.4, 1.12);
    pulse_->setKeyValueAt(1.0, 1.0);
    // The curve bends the whole run, not each leg, so the 0.4 key is met when the eased progress
    // gets there: 1 - (1 - t)^3 = 0.4 gives t of about 0.16, some 50 ms into the 320.
    pulse_->setEasingCurve(QEasingCurve::OutCubic);
    number_ = new QVariantAnimation(this);
    number_->setDuration(kNumberMs);
    number_->setStartValue(0.0);
    number_->setEndValue(1.0);
    connect(number_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        numberProgress_ = v.toDouble();
        update();
    });
    // The small spinner after "pool: ..." turns while a count is on its way.
    spin_ = new QVariantAnimation(this);
    spin_->setDuration(900);
    spin_->setStartValue(0.0);
    spin_->setEndValue(360.0);
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        spinAngle_ = v.toDouble();
        update();
    });
    resize(sizeHint());
}

// The fields are stored first because spinning(), active() and both text lines read them below.
void LiveCountFab::setInputs(int questions, qint64 pool, int minutes, bool hasSelection, bool counting) {
    questions_ = questions;
    pool_ = pool;
    minutes_ = minutes;
    hasSelection_ = hasSelection;
    counting_ = counting;
    if (spinning() && spin_->state() != QAbstractAnimation::Running) spin_->start();
    else if (!spinning()) spin_->stop();
    setAccessibleName(active() ? firstLine() + QStringLiteral(", ") + secondLine() : firstLine());
    // The first call sets the baseline without a pulse. After 20 questions and a pool of 300, a
    // call with 25 and 300 pulses and slides the count, one with 20 and 280 just pulses, and a
    // change of minutes alone does neither.
    if (!seen_) {
        seen_ = true;
        lastQuestions_ = questions;
        lastPool_ = pool;
    } else if (questions != lastQuestions_ || pool != lastPool_) {
        if (questions != lastQuestions_) {
            // start() does nothing on a running animation, so a quick second change has to stop it
            // before it can begin again from zero.
            number_->stop();
            numberProgress_ = 0.0;
            number_->start();
        }
        lastQuestions_ = questions;
        lastPool_ = pool;
        ++pulses_;
        pulse_->stop();
        pulse_->start();
    }
    update();
}

// While active, paintEvent draws this line piece by piece with a painted dot, so a change of
// wording here has to be made there too.
QString LiveCountFab::firstLine() const {
    if (!active()) return QStringLiteral("Pick subjects");
    return QStringLiteral("%1 Qs · %2m").arg(questions_).arg(minutes_);
}

QString LiveCountFab::secondLine() const {
    if (!active()) return {};
    return counting_ ? QStringLiteral("pool: ...") : QStringLiteral("pool: %1").arg(pool_);
}

void LiveCountFab::setScale(double s) {
    scale_ = s;
    update();
}

QSize LiveCountFab::sizeHint() const { return {168, 64}; }

// A pill (radius 28) drawn at the pulse's scale about its centre: the icon at the left, then
// one or two lines of text.
void LiveCountFab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the centre, scales, and moves it back, so shadow, box and text all grow
    // evenly around the middle.
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(scale_, scale_);
    p.translate(-width() / 2.0, -height() / 2.0);
    const QMargins room = pulseRoom();
    const QRectF box = QRectF(rect()).adjusted(room.left(), room.top(), -room.right(), -room.bottom());
    const QColor accent = AppTokens::accent(this);
    DecorationPainter::paintShadows(p, box, 26, AppTokens::shadow2(this));
    p.setPen(active() ? QPen(kit_color::at(accent, 0.24), 1) : QPen(AppTokens::border(this), 1));
    p.setBrush(active() ? AppTokens::accentSoft(this) : AppTokens::surface(this));
    // At the hinted 64 px height, pulseRoom leaves a 52 px box, so a radius of 26 makes the ends
    // full half circles.
    p.drawRoundedRect(box, 26, 26);
    const QRectF icon(box.left() + 10, box.top(), 24, box.height());
    KitIcon::paint(p, icon, active() ? QStringLiteral("local_fire_department") : QStringLiteral("layers"), active() ? accent : AppTokens::muted(this), 20);
    const QRectF textBox = box.adjusted(40, 4, -12, -4);
    QFont bold = AppTokens::body(this).font;
    bold.setWeight(QFont::ExtraBold);
    p.setFont(bold);
    if (!active()) {
        p.setPen(AppTokens::muted(this));
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, firstLine());
        return;
    }
    // [count] Qs • Nm: the count large, sliding in when it changes.
    const QRectF top = textBox.adjusted(0, 0, 0, -textBox.height() / 2);
    const QFont big = FontScale::scaled(bold, 1.3);
    const QString count = QString::number(questions_);
    const double countWidth = QFontMetrics(big).horizontalAdvance(count);
    p.save();
    // The clip hides the part of the sliding count that would run into the second line. With a 22
    // px line, progress 0.5 puts the count 4.4 px low at half opacity.
    p.setClipRect(top.adjusted(0, -2, 0, 2));
    p.setOpacity(numberProgress_);
    p.setFont(big);
    p.setPen(accent);
    p.drawText(top.translated(0, (1.0 - numberProgress_) * 0.4 * top.height()), Qt::AlignLeft | Qt::AlignBottom, count);
    p.restore();
    p.setFont(bold);
    p.setPen(accent);
    const QString qs = QStringLiteral(" Qs");
    const double qsWidth = QFontMetrics(bold).horizontalAdvance(qs);
    p.drawText(top.adjusted(countWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignBottom, qs);
    const double dotX = top.left() + countWidth + qsWidth + 6;
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QPointF(dotX, top.bottom() - QFontMetrics(bold).ascent() / 2.6), 2, 2);
    p.setPen(accent);
    // dotX is a widget coordinate while adjusted() wants an inset, hence the subtraction of
    // top.left().
    p.drawText(top.adjusted(dotX + 6 - top.left(), 0, 0, 0), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("%1m").arg(minutes_));
    const QFont caption = AppTokens::caption(this).font;
    p.setFont(caption);
    p.setPen(AppTokens::ink2(this));
    const QRectF bottom = textBox.adjusted(0, textBox.height() / 2, 0, 0);
    p.drawText(bottom, Qt::AlignLeft | Qt::AlignTop, secondLine());
    if (!spinning()) return;
    // An 8 px arc after the text, a quarter of it missing, turning.
    const QFontMetricsF m(caption);
    const QRectF arc(bottom.left() + m.horizontalAdvance(secondLine()) + 5, bottom.top() + (m.height() - 8) / 2, 8, 8);
    p.setPen(QPen(accent, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, anticlockwise, so the negative start angle makes
    // the spinner turn clockwise.
    p.drawArc(arc, int(-spinAngle_ * 16), 270 * 16);
}

/*
 * Draws the circle itself and leaves the grade and the score to two child labels, which Qt paints
 * on top of it.
 */
#include "app/modules/test_report/view/mcq_grade_ring.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/test_report/view/mcq_analysis_card_parts.h"

namespace mcq_ring_parts = mcq_analysis_card_parts;

McqGradeRing::McqGradeRing(QString grade, qint64 score, ColorRole tone, QWidget* parent) : QWidget(parent), tone_(std::move(tone)) {
    setFixedSize(64, 64);
    auto* col = mcq_ring_parts::columnOf(this, 0);
    // This stretch and the one at the end keep the two labels together in the middle of the fixed
    // 64-pixel height.
    col->addStretch(1);
    auto* g = mcq_ring_parts::text(grade, mcq_ring_parts::toned([](const QObject* c) { return AppTokens::base(c, 800, 22); }, tone_), this, "grade");
    g->setAlignment(Qt::AlignCenter);
    col->addWidget(g);
    auto* s = mcq_ring_parts::text(QString::number(score), mcq_ring_parts::muted(&AppTokens::caption), this, "effortScore");
    s->setAlignment(Qt::AlignCenter);
    col->addWidget(s);
    col->addStretch(1);
    setAccessibleName(QStringLiteral("Grade ") + grade);
}

// A 2-pixel ring in the tone round a faint fill of it.
void McqGradeRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(tone_(this), 2));
    p.setBrush(kit_color::at(tone_(this), 0.10));
    // The pen is centred on the outline and reaches 1 pixel to either side, so the ellipse is
    // inset by 1: it is 62 wide, and the ring's outer edge just touches the 64-pixel box without
    // being cut off.
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

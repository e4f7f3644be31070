#include "app/widgets/attempt/attempt_answer_body.h"

#include <QLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/spacing.h"
#include "app/widgets/attempt/attempt_answer_bar.h"
#include "app/widgets/attempt/attempt_question_heading.h"
#include "app/widgets/attempt/attempt_question_pane.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/attempt/smart_skip_nudge.h"

AttemptAnswerBody::AttemptAnswerBody(AttemptViewMakers makers, AttemptFeed* feed, ExamFontScale* scale, Actions actions, QWidget* parent)
    : QWidget(parent), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(Space::s24, Space::s16, Space::s24, Space::s16);
    column_->setSpacing(Space::s12);
    heading_ = new AttemptQuestionHeading(this);
    column_->addWidget(heading_);
    strip_ = new MiniPaletteStrip({}, actions.jump, 36, this);
    column_->addWidget(strip_);
    nudge_ = new SmartSkipNudge(feed, actions.skip, kSkipNudgeSeconds, this);
    column_->addWidget(nudge_);
    pane_ = new AttemptQuestionPane(std::move(makers), scale, actions.choose, this);
    column_->addWidget(pane_, 1);
    bar_ = new AttemptAnswerBar(this);
    column_->addWidget(bar_);
}

void AttemptAnswerBody::addAbove(QWidget* part) {
    part->setParent(this);
    column_->insertWidget(above_++, part);
}

void AttemptAnswerBody::addBelowStrip(QWidget* part) {
    part->setParent(this);
    column_->insertWidget(column_->indexOf(strip_) + 1, part);
}

void AttemptAnswerBody::setKeys(QWidget* keys) {
    keys_ = keys;
    pane_->setKeys(keys);
    bar_->setKeys(keys);
}

namespace {
// Whether `w` shows in `column` once the layouts have come round: a part just made inside a shown
// question (a new question's pictures) waits hidden for its layout to show it, yet it is read
// there; only a part hidden on purpose is not.
bool showsIn(const QWidget* w, const QWidget* column) {
    for (; w && w != column; w = w->parentWidget())
        if (w->isHidden() && (w->testAttribute(Qt::WA_WState_ExplicitShowHide) || w->isWindow())) return false;
    return w == column;
}

// The controls Tab stops on inside `part`, in reading order: by their top, then their left edge.
QList<QWidget*> stopsIn(QWidget* part, QWidget* column) {
    QList<QWidget*> stops;
    if (!part || !showsIn(part, column)) return stops;
    for (QWidget* w : part->findChildren<QWidget*>())
        if (showsIn(w, column) && w->isEnabled() && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus)) stops << w;
    if (part->isEnabled() && !part->focusProxy() && (part->focusPolicy() & Qt::TabFocus)) stops.prepend(part);
    std::stable_sort(stops.begin(), stops.end(), [column](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(column, QPoint(0, 0));
        const QPoint pb = b->mapTo(column, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return stops;
}
}  // namespace

void AttemptAnswerBody::orderFocus() {
    // Laid out first, so that what was just made has its place.
    if (layout()) layout()->activate();
    // Top to bottom: the strip of question numbers and what is above it, the exam's keys (where
    // they wait on the question itself), the options, then the buttons under them.
    QList<QWidget*> stops;
    for (QWidget* part : {static_cast<QWidget*>(heading_), static_cast<QWidget*>(strip_), static_cast<QWidget*>(nudge_)})
        stops += stopsIn(part, this);
    if (keys_) stops << keys_;
    for (QWidget* part : {static_cast<QWidget*>(pane_), static_cast<QWidget*>(bar_)}) stops += stopsIn(part, this);
    for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

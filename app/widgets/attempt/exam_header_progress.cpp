#include "app/widgets/attempt/exam_header_progress.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/attempt/attempt_feed.h"
#include "app/widgets/attempt/exam_timer_rules.h"

ExamHeaderProgress::ExamHeaderProgress(AttemptFeed* feed, QWidget* parent) : QWidget(parent), feed_(feed) {
    setFixedHeight(28);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (feed_) {
        // Connections end with this view; updates only paint while it is shown.
        connect(feed_, &AttemptFeed::stateChanged, this, [this] {
            // The count is painted, so a screen reader hears it through the name.
            setAccessibleName(lineText());
            if (isVisible()) update();
        });
        setAccessibleName(lineText());
        // Nothing drawn here counts time: a tick repaints only when it moved the attempt on (a
        // section whose clock ran out), not every second of a running exam.
        connect(feed_, &AttemptFeed::timerTick, this, [this] {
            if (isVisible() && model() != painted_) update();
        });
    }
}

ExamHeaderProgress::Model ExamHeaderProgress::model() const {
    Model m;
    const std::optional<AttemptView> attempt = feed_ ? feed_->attempt() : std::nullopt;
    if (!attempt) return m;
    const int s = attempt->currentSection;
    if (s < 0 || s >= attempt->sections.size()) return m;
    const AttemptSectionView& section = attempt->sections[s];
    if (section.totalQuestions <= 0) return m;
    const int answered = section.answeredCount();
    m.empty = false;
    if (attempt->sections.size() > 1) m.prefix = QStringLiteral("Sec ") + exam_timer_rules::sectionLetter(s) + QStringLiteral(" \u00B7 ");
    m.count = QStringLiteral("%1 / %2 answered").arg(answered).arg(section.totalQuestions);
    m.percent = exam_timer_rules::percentText(answered, section.totalQuestions);
    m.fraction = std::clamp(double(answered) / section.totalQuestions, 0.0, 1.0);
    return m;
}

QString ExamHeaderProgress::lineText() const {
    const Model m = model();
    return m.empty ? QString() : m.prefix + m.count;
}

QString ExamHeaderProgress::percentText() const { return model().percent; }

// Sketch: one caption line (accent section prefix, muted count, percentage at the right), and
// 4 units below it a 3-unit bar: border-coloured track, accent fill.
void ExamHeaderProgress::paintEvent(QPaintEvent*) {
    const Model m = model();
    painted_ = m;
    if (m.empty) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TextStyle caption = AppTokens::caption(this);
    QFont prefixFont = caption.font;
    prefixFont.setWeight(QFont::Black);
    QFont countFont = caption.font;
    countFont.setWeight(QFont::DemiBold);
    QFont percentFont = caption.font;
    percentFont.setWeight(QFont::Bold);
    const QRectF line(0, 2, width(), 16);
    double x = 0;
    if (!m.prefix.isEmpty()) {
        p.setFont(prefixFont);
        p.setPen(AppTokens::accent(this));
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, m.prefix);
        x = QFontMetricsF(prefixFont).horizontalAdvance(m.prefix);
    }
    p.setFont(countFont);
    p.setPen(AppTokens::muted(this));
    p.drawText(line.adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m.count);
    p.setFont(percentFont);
    p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, m.percent);
    const QRectF track(0, line.bottom() + 4, width(), 3);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::border(this));
    p.drawRoundedRect(track, 2, 2);
    p.setBrush(AppTokens::accent(this));
    p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * m.fraction, 3), 2, 2);
}

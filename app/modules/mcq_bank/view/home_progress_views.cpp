/*
 * Turns the subjects' totals, or figures handed in, into small rows of labels, icons and a ring.
 * The bank's figures are worked out once, by the functions of mcq_bank_home, and written into the
 * labels while a row is built. A returned widget therefore does not follow later changes: to show
 * new figures, build a new one. The caller's `parent` owns the result, and placing it in a layout
 * is left to the caller.
 */
#include "app/modules/mcq_bank/view/home_progress_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mcq_bank/store/mcq_bank_home_rules.h"
#include "app/modules/mcq_bank/view/home_parts.h"
#include "app/widgets/box_fit_font.h"
#include "app/widgets/kit_icon.h"
#include "app/helpers/wording.h"

using home_parts::tokenText;
using home_parts::textView;

namespace home_progress_views {

namespace home_progress_views_detail {

// The 72 by 72 ring: the track, the covered arc from the top, the percent in the middle.
class ProgressRing : public QWidget {
public:
    // The fraction is fixed for the widget's life, which is why the accessible name can be set
    // once here. It rounds just as the painted figure does: 0.034 is announced as 3%.
    ProgressRing(double fraction, QWidget* parent) : QWidget(parent), fraction_(fraction) {
        setFixedSize(72, 72);
        setAccessibleName(QStringLiteral("%1% of the bank covered").arg(std::lround(fraction * 100)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        home_parts::paintRing(this, p, 7, fraction_, AppTokens::accent(this));
        // The figure grows with the text size up to the ring's hole, never onto the ring.
        const QString figure = QStringLiteral("%1%").arg(std::lround(fraction_ * 100));
        // The 7 here has to match the stroke given to paintRing above. Of the 72 pixels, 58 remain
        // inside the ring, less a gap of s4 on each side; the figure may be half as high as it is
        // wide.
        const double hole = width() - 2 * 7 - 2 * Space::s4;
        p.setFont(box_fit_font::within(AppTokens::numeric(this, 16).font, figure, QSizeF(hole, hole * 0.5)));
        p.setPen(AppTokens::ink(this));
        p.drawText(rect(), Qt::AlignCenter, figure);
    }

private:
    double fraction_;
};

// The text has the only stretch in the row, so it takes the width left over while the icon keeps
// its size.
QWidget* metricLine(const QString& icon, const QString& line, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new KitIconView(icon, 14, &AppTokens::muted, row));
    layout->addWidget(textView(line, tokenText(&AppTokens::caption, 500), row, 1), 1);
    return row;
}

// A fully rounded pill drawn behind a row of parts.
class Pill : public QWidget {
public:
    // Fill and border each come as a colour function with an opacity, so one class serves both a
    // tinted, translucent pill and a solid one. The functions are called at paint time with the
    // pill itself, and must not be null.
    Pill(QColor (*fill)(const QObject*), double fillOpacity, QColor (*border)(const QObject*), double borderOpacity,
         QWidget* parent)
        : QWidget(parent), fill_(fill), fillOpacity_(fillOpacity), border_(border), borderOpacity_(borderOpacity) {
        row = new QHBoxLayout(this);
        row->setContentsMargins(8, 3, 8, 3);
        row->setSpacing(3);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Public so that the builder can append parts; the constructor creates it, and the pill owns
    // it as its layout.
    QHBoxLayout* row;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(home_parts::faded(border_(this), borderOpacity_), 1));
        p.setBrush(home_parts::faded(fill_(this), fillOpacity_));
        // Half a pixel in on each side keeps the whole 1 pixel border within the widget instead of
        // clipping its outer half.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    QColor (*fill_)(const QObject*);
    double fillOpacity_;
    QColor (*border_)(const QObject*);
    double borderOpacity_;
};

}  // namespace home_progress_views_detail

using namespace home_progress_views_detail;

QWidget* heroProgressCard(const QList<TestCategoryModel>& subjects, QWidget* parent) {
    const mcq_bank_home::BankTotals sum = mcq_bank_home::totals(subjects);
    const double fraction = mcq_bank_home::heroFraction(sum);
    // Rounded from the same fraction and in the same way as the ring's figure, so the two
    // percentages on the card agree.
    const long percent = std::lround(fraction * 100);
    auto* card = new QWidget(parent);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(new ProgressRing(fraction, card));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    // This stretch and its twin after the lines centre them vertically against the taller ring.
    lines->addStretch(1);
    lines->addWidget(metricLine(QStringLiteral("help_outline"),
                                QStringLiteral("%1 / %2 questions solved").arg(sum.solved).arg(sum.total), card));
    lines->addWidget(metricLine(QStringLiteral("insert_chart_outlined"), QStringLiteral("%1% of the bank covered").arg(percent), card));
    lines->addStretch(1);
    row->addLayout(lines, 1);
    return card;
}

QWidget* bankProgressSummary(const QList<TestCategoryModel>& subjects, QWidget* parent) {
    const mcq_bank_home::BankTotals sum = mcq_bank_home::totals(subjects);
    const int percent = mcq_bank_home::coveredPercent(sum);
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(textView(QStringLiteral("%1 / %2 solved").arg(sum.solved).arg(sum.total), tokenText(&AppTokens::overline, 700, &AppTokens::ink), box, 1));
    // At 0 the second label is left out, and only the solved count shows.
    if (percent > 0)
        row->addWidget(textView(QStringLiteral("· %1% covered").arg(percent), tokenText(&AppTokens::overline, 800, &AppTokens::accent), box, 1));
    row->addStretch(1);
    return box;
}

QWidget* todayPill(int solved, std::optional<int> accuracy, int streakDays, QWidget* parent) {
    // Either a solved question or a running streak is enough for the accent look. The same flag
    // picks the pill's colours, its first label and the start of its spoken name, so these cannot
    // disagree.
    const bool active = solved >= 1 || streakDays >= 1;
    auto* pill = active ? new Pill(&AppTokens::accent, 0.10, &AppTokens::accent, 0.30, parent)
                        : new Pill(&AppTokens::surface2, 1.0, &AppTokens::border, 1.0, parent);
    const home_parts::ColorFor tone = active ? &AppTokens::accent : &AppTokens::muted;
    pill->row->addWidget(new KitIconView(QStringLiteral("bolt"), 11, tone, pill));
    pill->row->addWidget(textView(active ? QStringLiteral("%1Q today").arg(solved) : QStringLiteral("Today"),
                              tokenText(&AppTokens::overline, 800, tone), pill, 1));
    // Tests whether there is an accuracy, not its value: 0 is shown as "0%", and only a missing
    // one is left out.
    if (accuracy)
        pill->row->addWidget(textView(QStringLiteral("· %1%").arg(*accuracy), tokenText(&AppTokens::overline, 800, &AppTokens::success), pill, 1));
    if (streakDays > 0) {
        pill->row->addWidget(new KitIconView(QStringLiteral("local_fire_department"), 11, &AppTokens::warning, pill));
        pill->row->addWidget(textView(QStringLiteral("%1d").arg(streakDays), tokenText(&AppTokens::overline, 800, &AppTokens::warning), pill, 1));
    }
    // The labels are too terse to be read aloud, so the pill gets a name in fuller words, under
    // the same conditions as the visible parts. An accuracy of 80 and a streak of 3 end it with
    // "80% accuracy, 3 day streak". Keep both sets of conditions in step.
    QStringList spoken{active ? QStringLiteral("%1 today").arg(Wording::count(solved, QStringLiteral("question"))) : QStringLiteral("Today")};
    if (accuracy) spoken << QStringLiteral("%1% accuracy").arg(*accuracy);
    if (streakDays > 0) spoken << QStringLiteral("%1 day streak").arg(streakDays);
    pill->setAccessibleName(spoken.join(QStringLiteral(", ")));
    return pill;
}

QWidget* insightsSummary(const QList<TestCategoryModel>& subjects, QWidget* parent) {
    const mcq_bank_home::InsightCounts counts = mcq_bank_home::insightCounts(subjects);
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Groups with a count of zero are skipped: 2 active, 0 untouched and 1 done give just two
    // labels.
    if (counts.active > 0)
        row->addWidget(textView(QStringLiteral("%1 active").arg(counts.active), tokenText(&AppTokens::overline, 700, &AppTokens::warning), box, 1));
    if (counts.untouched > 0)
        row->addWidget(textView(QStringLiteral("%1 untouched").arg(counts.untouched), tokenText(&AppTokens::overline, 700, &AppTokens::muted), box, 1));
    if (counts.done > 0)
        row->addWidget(textView(QStringLiteral("%1 done").arg(counts.done), tokenText(&AppTokens::overline, 700, &AppTokens::success), box, 1));
    // With no subject counted in any group the row would be blank, so a hint takes its place.
    if (counts.active + counts.untouched + counts.done == 0)
        row->addWidget(textView(QStringLiteral("Tap to view insights"), tokenText(&AppTokens::overline, 700, &AppTokens::muted), box, 1));
    // Takes up the spare width, which keeps the labels together at the left.
    row->addStretch(1);
    return box;
}

}  // namespace home_progress_views

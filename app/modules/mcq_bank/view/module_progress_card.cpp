/*
 * Builds the module's progress card from a set of props fixed at construction. A header row
 * toggles the insights, a summary pairs the ring and solved count with today's activity, and an
 * optional tip box ends the card. The figures come from chapter_rules, and the widgets here only
 * lay them out and colour them. Today's tile is the exception: it follows the streak service and
 * fills itself in later. Taps go out through the callbacks in the props, so the owner must build a
 * new card to show a changed insights flag. The summary turns from a row to a column by the card's
 * width.
 */
#include "app/modules/mcq_bank/view/module_progress_card.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mcq_bank/view/home_parts.h"
#include "app/services/community/daily_streak_service.h"
#include "app/widgets/box_fit_font.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"
#include "app/helpers/wording.h"

using chapter_rules::Tone;
using home_parts::textView;
using home_parts::tokenText;

namespace module_progress_card_detail {

// The 76-wide ring with the percent in its centre.
class Donut : public QWidget {
public:
    // `progress` is a fraction, with 1 for all practised. The spoken figure is rounded to a whole
    // percent as the painted one is: 0.296 gives 30.
    Donut(double progress, QWidget* parent) : QWidget(parent), progress_(progress) {
        setFixedSize(76, 76);
        setAccessibleName(QStringLiteral("%1% practised").arg(std::lround(progress * 100)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tone = home_parts::toneColor(chapter_rules::pieTone(progress_))(this);
        home_parts::paintRing(this, p, 8, progress_, tone);
        // The figure over the "%" sign, their ink centred together inside the ring's hole with a
        // small gap between; at a large text size both stop growing where they would reach the ring.
        const QString figure = QString::number(std::lround(progress_ * 100));
        const QString sign = QStringLiteral("%");
        // The room left inside the ring: the width less the 8-wide stroke and the padding on both
        // sides.
        const double hole = width() - 2 * 8 - 2 * Space::s4;
        // The shares of the hole's height, 0.45 here and 0.25 for the sign, add up to 0.70, which
        // leaves the rest for the gap between them and for clearance. Raising either share eats
        // into that.
        const QFont number = box_fit_font::within(AppTokens::numeric(this, 18).font, figure, QSizeF(hole * 0.8, hole * 0.45));
        const QFont small = box_fit_font::within(AppTokens::overline(this).font, sign, QSizeF(hole * 0.5, hole * 0.25));
        const QFontMetricsF nm(number), sm(small);
        const QRectF numberInk = nm.tightBoundingRect(figure), signInk = sm.tightBoundingRect(sign);
        constexpr double kGap = 3;
        // Centres the two inks and the gap as one block. With a figure 14 high and a sign 7 high,
        // top = (76 - 14 - 3 - 7) / 2 = 26; the sign's ink then starts at 26 + 14 + 3 = 43 and
        // ends at 50, 26 short of the bottom.
        const double top = (height() - numberInk.height() - kGap - signInk.height()) / 2.0;
        p.setFont(number);
        // The colour tests the unrounded fraction, so 0.996 reads 100 but keeps the ordinary ink;
        // the ring's tone is for a progress of 1 or more.
        p.setPen(progress_ >= 1 ? tone : AppTokens::ink(this));
        // `drawText` takes a baseline, and the ink's top is measured upwards from it as a negative
        // number. Subtracting it puts the ink's upper edge on `top`: with an ink top of -14 and
        // `top` at 26, the baseline is 40.
        p.drawText(QPointF((width() - nm.horizontalAdvance(figure)) / 2.0, top - numberInk.top()), figure);
        p.setFont(small);
        p.setPen(AppTokens::muted(this));
        p.drawText(QPointF((width() - sm.horizontalAdvance(sign)) / 2.0, top + numberInk.height() + kGap - signInk.top()), sign);
    }

private:
    double progress_;
};

// "12 / 40": the solved count large, the total small, on one baseline and never split over two
// lines, however narrow the column gets (two labels in a row wrapped and drifted apart).
class SolvedFigures : public QWidget {
public:
    SolvedFigures(qint64 answered, qint64 total, QWidget* parent)
        : QWidget(parent), count_(QString::number(answered)), total_(QStringLiteral(" / %1").arg(total)) {
        setObjectName(QStringLiteral("solvedFigures"));
        // The module's own questions, by their topic: a paper of the module may hold another
        // module's questions too, and those count on that module's page.
        setAccessibleName(QStringLiteral("%1 of this module's %2 solved").arg(answered).arg(Wording::count(total, QStringLiteral("question"))));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QString text() const { return count_ + total_; }
    // Measured from the same two styles that `paintEvent` draws with. Fractions are rounded up and
    // one unit is added so the last digit is not cut off; the height is that of the large font,
    // which sets the line.
    QSize sizeHint() const override {
        const QFontMetricsF big(countStyle().font), small(totalStyle().font);
        return QSize(int(std::ceil(big.horizontalAdvance(count_) + small.horizontalAdvance(total_))) + 1, int(std::ceil(big.height())));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        const TextStyle big = countStyle(), small = totalStyle();
        // Both texts use the large font's ascent as their baseline, so the small total sits on the
        // same line as the count rather than being centred beside it.
        const double baseline = QFontMetricsF(big.font).ascent();
        p.setFont(big.font);
        p.setPen(big.color);
        p.drawText(QPointF(0, baseline), count_);
        p.setFont(small.font);
        p.setPen(small.color);
        // The total starts where the count's advance ends; the space between them is the one at
        // the front of `total_`.
        p.drawText(QPointF(QFontMetricsF(big.font).horizontalAdvance(count_), baseline), total_);
    }

private:
    TextStyle countStyle() const { return tokenText(&AppTokens::titleLg, 800, &AppTokens::ink)(this); }
    TextStyle totalStyle() const { return tokenText(&AppTokens::body, 600, &AppTokens::muted)(this); }
    QString count_;
    QString total_;
};

// Lays the ring beside a column of the solved figures, their caption and one line on accuracy or
// what remains. The result is a child of `parent`, and the caller still has to put it in a layout.
QWidget* donutSummary(const chapter_rules::ModuleTotals& totals, const chapter_rules::ChapterStats& stats, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new Donut(totals.progress(), box));
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(new SolvedFigures(totals.answered, totals.total, box));
    // Two lines at most: the caption names what the count is over, and a narrow column wraps it.
    column->addWidget(textView(QStringLiteral("of this module's questions solved"), tokenText(&AppTokens::caption, 500, &AppTokens::muted), box, 2));
    // chapter_rules decides which of the two lines applies. With an accuracy the line gets the
    // chart icon and the colour of its tone; without one it gets the flag and the accent.
    const chapter_rules::AccuracyLine line = chapter_rules::accuracyOrRemaining(stats, totals.remaining());
    auto* lineRow = new QHBoxLayout;
    lineRow->setSpacing(6);
    // Holds a function from widget to colour rather than a colour, so the icon and the text beside
    // it share one source.
    const home_parts::ColorFor tone = line.accuracy ? home_parts::toneColor(line.tone) : &AppTokens::accent;
    lineRow->addWidget(new KitIconView(line.accuracy ? QStringLiteral("bar_chart") : QStringLiteral("flag"), 14, tone, box));
    lineRow->addWidget(textView(line.text, tokenText(&AppTokens::caption, 700, tone), box, 2), 1);
    column->addLayout(lineRow);
    if (!line.detail.isEmpty()) column->addWidget(textView(line.detail, tokenText(&AppTokens::caption, 500, &AppTokens::muted), box, 1));
    row->addLayout(column, 1);
    return box;
}

// Today's solved count, accuracy and streak; nothing until the streak service answered, and
// nothing when nothing happened today and there is no streak.
class TodayMetricsTile : public QWidget {
public:
    // Starts hidden, so the card shows no empty box while the service has not answered.
    explicit TodayMetricsTile(QWidget* parent) : QWidget(parent) {
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(12, 10, 12, 10);
        column_->setSpacing(4);
        setVisible(false);
    }
    // Follows the service's value and asks it once (its cache answers within two minutes):
    // the tile stays empty until that first answer, then shows the latest snapshot.
    void follow(DailyStreakService* service) {
        // Without a service the tile simply stays hidden.
        if (!service) return;
        // `this` as the context ends the connection with the tile. The captured `service` is the
        // sender itself, so the lambda cannot run after it is gone. A signal that comes with no
        // snapshot is ignored and leaves the last figures standing.
        connect(service, &DailyStreakService::snapshotChanged, this, [this, service] {
            if (service->snapshot()) show(service->snapshot());
        });
        startTask(QStringLiteral("module progress streak"), load(this, service));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    // Static, with guarded pointers as parameters, because the coroutine can outlast the tile: the
    // copies live in its own frame across the wait, where a member coroutine would hold a bare
    // `this`. The tile is tested again after the wait, before it is touched.
    static QCoro::Task<void> load(QPointer<TodayMetricsTile> tile, QPointer<DailyStreakService> service) {
        auto get = service->get();
        std::optional<DailyStreakSnapshot> snapshot = co_await std::move(get);
        if (tile) tile->show(snapshot);
    }

    // Rebuilds the content from nothing for each snapshot. It hides QWidget's own `show()` inside
    // this class, so visibility is set through `setVisible`.
    void show(const std::optional<DailyStreakSnapshot>& snapshot) {
        // Clearing comes first, because snapshots can arrive repeatedly and their rows would
        // otherwise pile up.
        clearLayout(column_);
        // Either figure is enough: 0 solved with a 3-day streak shows "0 Q solved" and "3-day
        // streak", while 0 and 0 hides the tile.
        const bool shown = snapshot && (snapshot->mcqsSolved != 0 || snapshot->currentStreakDays != 0);
        setObjectName(QStringLiteral("todayMetrics"));
        setVisible(shown);
        if (!shown) return;
        auto* head = new QHBoxLayout;
        head->setSpacing(4);
        head->addWidget(new KitIconView(QStringLiteral("bolt"), 14, &AppTokens::accent, this));
        // Today's figures are every answer of the day, in any module: the header says so beside
        // the module's own.
        head->addWidget(textView(QStringLiteral("TODAY \u00B7 ALL MCQS"), tokenText(&AppTokens::overline, 800, &AppTokens::accent), this, 1), 1);
        column_->addLayout(head);
        auto* solved = textView(QStringLiteral("%1 Q solved").arg(snapshot->mcqsSolved), tokenText(&AppTokens::body, 700, &AppTokens::ink), this, 1);
        solved->setObjectName(QStringLiteral("todaySolved"));
        column_->addWidget(solved);
        // Tests whether there is an accuracy, not its size, so a day with 0 % right still gets its
        // line.
        if (snapshot->todayAccuracy)
            column_->addWidget(textView(QStringLiteral("%1% acc").arg(*snapshot->todayAccuracy), tokenText(&AppTokens::caption, 700, &AppTokens::success), this, 1));
        if (snapshot->currentStreakDays > 0) {
            auto* streak = new QHBoxLayout;
            streak->setSpacing(4);
            streak->addWidget(new KitIconView(QStringLiteral("local_fire_department"), 14, &AppTokens::warning, this));
            auto* days = textView(QStringLiteral("%1-day streak").arg(snapshot->currentStreakDays),
                                  tokenText(&AppTokens::caption, 700, &AppTokens::warning), this, 1);
            days->setObjectName(QStringLiteral("todayStreak"));
            streak->addWidget(days, 1);
            column_->addLayout(streak);
        }
    }

    QVBoxLayout* column_;
};

// The header row: "MODULE PROGRESS" and the insights switch.
class InsightsHeader : public Tappable {
public:
    InsightsHeader(bool shown, std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        // One name in both shapes: the keys follow the header from "Show" to "Hide" as the card
        // is built again.
        setObjectName(QStringLiteral("insightsHeader"));
        // Must be set before the row is built: the visible label below is read back from the
        // accessible name, which keeps the two the same.
        setAccessibleName(shown ? QStringLiteral("Hide insights") : QStringLiteral("Show insights"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 4, 4, 4);
        row->addWidget(textView(QStringLiteral("MODULE PROGRESS"), tokenText(&AppTokens::overline, 800, &AppTokens::muted), this, 1), 1);
        row->addWidget(textView(accessibleName(), tokenText(&AppTokens::caption, 700, &AppTokens::accent), this, 1));
        auto* chevron = new KitIconView(shown ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 18, &AppTokens::accent, this);
        // Presses on the chevron have to reach the header beneath it, which is what handles the
        // tap.
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(chevron);
    }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
    }

private:
    std::function<void()> onTap_;
};

// The tip's text always appears; the button is added only when there is both an action to report
// and a label to show.
QWidget* tipBox(const chapter_rules::ModuleAiTip& tip, std::function<void(const QString&, const QString&)> onAction, QWidget* parent) {
    auto* box = new QWidget(parent);
    // Paints the box's background from an event filter, which spares a QWidget subclass just for
    // that. Returning false after painting lets the paint event go on to the box as usual, and
    // child widgets draw later, on top.
    struct Soft : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() != QEvent::Paint) return false;
            auto* w = static_cast<QWidget*>(watched);
            QPainter p(w);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::accentSoft(w));
            p.drawRoundedRect(QRectF(w->rect()), 12, 12);
            return false;
        }
    };
    // The box is the filter's parent, so the two are destroyed together.
    box->installEventFilter(new Soft(box));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 16, &AppTokens::accent, box));
    head->addWidget(textView(QStringLiteral("AI tip"), tokenText(&AppTokens::caption, 800, &AppTokens::accent), box, 1), 1);
    column->addLayout(head);
    column->addWidget(textView(tip.text, tokenText(&AppTokens::caption, 500, &AppTokens::ink), box));
    if (!tip.action.isEmpty() && !tip.label.isEmpty()) {
        // The lambda copies the callback and the tip: `tip` is a reference that need not outlive
        // this call, while the button can be pressed much later.
        auto* button = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, tip.label, QString(),
                                                  [onAction, tip] { if (onAction) onAction(tip.action, tip.topicSid); }, 34, box);
        button->setTrailingIcon(QStringLiteral("arrow_forward"));
        // The label names a topic: the button takes the box's width rather than cut it.
        column->addWidget(button);
    }
    return box;
}

}  // namespace module_progress_card_detail

using namespace module_progress_card_detail;

ModuleProgressCard::ModuleProgressCard(Props props, QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Module progress"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 14);
    column->setSpacing(10);
    column->addWidget(new InsightsHeader(props.insightsShown, props.onToggleInsights, this));
    // Worked out once from the props and used for the summary's accuracy line.
    const chapter_rules::ChapterStats stats = chapter_rules::chapterStats(props.topics, props.accuracy);
    // A plain QBoxLayout, because its direction has to change after it is built.
    summary_ = new QBoxLayout(QBoxLayout::LeftToRight);
    summary_->setSpacing(12);
    summary_->addWidget(donutSummary(props.totals, stats, this));
    auto* today = new TodayMetricsTile(this);
    // With no streak service in reach, `follow` returns at once and the tile stays hidden.
    today->follow(AppScope::find<DailyStreakService>(parent));
    summary_->addWidget(today, 0, Qt::AlignTop);
    column->addLayout(summary_);
    // Has to come after both views are added, since the stretches are set by item index, 0 for the
    // ring's summary and 1 for the tile.
    arrangeSummary();
    if (props.insightsShown)
        column->addWidget(tipBox(chapter_rules::aiTip(props.topics, props.accuracy, props.totals.progress()), props.onTipAction, this));
}

// Reads the layout's present direction, so it reports what `arrangeSummary` last chose.
bool ModuleProgressCard::summarySideBySide() const { return summary_->direction() == QBoxLayout::LeftToRight; }

// From 360 wide the ring and today's tile share the row 7 to 5; narrower, the tile goes under
// the ring (side by side, both would be squeezed past reading).
void ModuleProgressCard::arrangeSummary() {
    // The test is on the card's full width, margins included: 360 gives a row, 359 a column. At
    // 400 wide, the margins of 28 and the spacing of 12 leave 360, which 7 to 5 divides into 210
    // and 150 where the contents' own sizes allow it.
    const bool wide = width() >= kSideBySideWidth;
    summary_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The stretches go back to 0 in a column, where 7 and 5 would otherwise divide the height.
    summary_->setStretch(0, wide ? 7 : 0);
    summary_->setStretch(1, wide ? 5 : 0);
}

void ModuleProgressCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The width is settled only once a parent lays the card out, so the choice made in the
    // constructor is taken again at each resize.
    arrangeSummary();
}

void ModuleProgressCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

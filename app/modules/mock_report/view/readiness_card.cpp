/*
 * Shows how ready a student is for one exam, as a folding card with a row per topic. The
 * constructor draws a spinner, the first show event starts load(), and load() stores the fetched
 * result and calls rebuild(). rebuild() empties the column and draws what loading_ and readiness_
 * now call for: the spinner, nothing, or the card filled by body(). A topic's bucket decides the
 * colour of both its dots and its percentage.
 */
#include "app/modules/mock_report/view/readiness_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_report/store/readiness_content.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/lead_text.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/tint_box.h"

using namespace readiness_content;

namespace {
namespace readiness_card_view {

// The meter's colours, the same in both themes (the accent and muted follow the theme).
const QColor kStrong(0x15, 0x80, 0x3D);
const QColor kWeak(0xB9, 0x1C, 0x1C);
// Tints the call-out's box only; its icon uses kWeak, like the dots of a weak topic.
const QColor kCalloutRed(0xEF, 0x44, 0x44);

// noData leaves the switch and shares the muted colour below. There is no default case, so a
// compiler that checks enum switches can point out a new bucket that has no colour yet.
QColor bucketColor(ReadinessBucket bucket, const QObject* context) {
    switch (bucket) {
    case ReadinessBucket::strong: return kStrong;
    case ReadinessBucket::developing: return AppTokens::accent(context);
    case ReadinessBucket::weak: return kWeak;
    case ReadinessBucket::noData: break;
    }
    return AppTokens::muted(context);
}

// ●●●●○ — `filled` dots of 8 px in the bucket colour, the rest in the border colour.
class DotMeter : public QWidget {
public:
    // Five dots of 8 and four gaps of 4 make 56 px across; paintEvent() relies on that width.
    DotMeter(int filled, ReadinessBucket bucket, QWidget* parent) : QWidget(parent), filled_(filled), bucket_(bucket) { setFixedSize(5 * 8 + 4 * 4, 12); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            p.setBrush(i < filled_ ? bucketColor(bucket_, this) : AppTokens::border(this));
            // Each dot starts 12 px after the one before, its own 8 plus a gap of 4: the fifth
            // starts at 48 and ends at 56, the widget's edge. The offset of 2 centres 8 px dots in
            // the height of 12.
            p.drawEllipse(QRectF(i * 12, 2, 8, 8));
        }
    }

private:
    int filled_;
    ReadinessBucket bucket_;
};

QWidget* topicRow(const TopicReadiness& t, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("topicRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s12);
    auto* name = new KitText(t.topicName, &AppTokens::body, row);
    name->setMaxLines(2);
    line->addWidget(name, 1);
    // Colours are read at paint time, so the accent follows the theme.
    line->addWidget(new DotMeter(filledDots(t.bucket), t.bucket, row));
    // The style function runs after this call, so it captures a copy of the bucket; t is a
    // reference and may be gone by then.
    const ReadinessBucket bucket = t.bucket;
    auto* pct = new KitText(accuracyText(t), [bucket](const QObject* o) { return AppTokens::base(o, 700, 13, bucketColor(bucket, o)); }, row);
    pct->setObjectName(QStringLiteral("topicAccuracy"));
    pct->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A fixed width keeps the meters of all rows in one column, whether the text beside them is
    // short or long.
    pct->setFixedWidth(44);
    line->addWidget(pct);
    // The dots are only painted, so the row itself carries a name for screen readers: the topic,
    // then its accuracy.
    row->setAccessibleName(t.topicName + QStringLiteral(": ") + accuracyText(t));
    return row;
}

QWidget* weakestCallout(const TopicReadiness& t, QWidget* parent) {
    auto* box = new TintBox(kit_color::fixed(kCalloutRed), 0x14 / 255.0, 0x40 / 255.0, 12, parent);
    box->setObjectName(QStringLiteral("weakestCallout"));
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    line->setSpacing(Space::s8);
    auto* icon = new KitIconView(QStringLiteral("warning_amber"), 18, nullptr, box);
    icon->setFixedColor(kWeak);
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new LeadText(QStringLiteral("Weakest topic: "), calloutTail(t), &AppTokens::body, box);
    text->setStress(t.topicName, QFont::ExtraBold);
    text->setObjectName(QStringLiteral("calloutText"));
    line->addWidget(text, 1);
    box->setAccessibleName(text->text());
    return box;
}

}  // namespace readiness_card_view
}  // namespace

using namespace readiness_card_view;

// column_ has to exist before rebuild(), which draws the spinner here because loading_ starts out
// true. Nothing is fetched yet.
ReadinessCard::ReadinessCard(QString examId, ExamReadinessService service, QWidget* parent)
    : QWidget(parent), examId_(std::move(examId)), service_(std::move(service)) {
    setObjectName(QStringLiteral("readinessCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void ReadinessCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    // Set before the task starts, so hiding and showing the card again, even in mid-load, doesn't
    // start a second fetch.
    started_ = true;
    startTask(QStringLiteral("readiness card"), load());
}

QCoro::Task<void> ReadinessCard::load() {
    QPointer<ReadinessCard> self(this);
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    auto fetch = service_.fetch(token, examId_);
    std::optional<ExamReadiness> result = co_await std::move(fetch);
    // The card can be destroyed during the wait, so no member may be touched before this check.
    if (!self) co_return;
    readiness_ = std::move(result);
    // Must be cleared before rebuild(), which would otherwise draw the spinner again.
    loading_ = false;
    rebuild();
}

// Loading: a small spinner row. Nothing (or no topics): no space. Else the folding card.
void ReadinessCard::rebuild() {
    clearLayout(column_);
    if (loading_) {
        auto* spinner = new KitSpinner(18, 2, &AppTokens::accent, this);
        spinner->setFixedSize(24, 24);
        column_->addWidget(spinner, 0, Qt::AlignLeft);
        return;
    }
    // shows() must be false for an empty result, since the code below dereferences readiness_. The
    // card then hides itself and nothing here shows it again.
    if (!shows(readiness_)) {
        setVisible(false);
        return;
    }
    const ExamReadiness& r = *readiness_;
    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("bolt");
    config.title = QStringLiteral("Your Readiness");
    config.eyebrow = QStringLiteral("PRE-ATTEMPT");
    config.subtitle = subtitle(r);
    config.storageKey = QStringLiteral("insights.readiness");
    config.initiallyExpanded = false;
    const Band b = band(r.overallPct);
    // This colour is looked up once, when the card is built, unlike the dots, which look theirs up
    // at each paint.
    config.accent = b == Band::low ? AppTokens::danger(this) : b == Band::middle ? AppTokens::accent(this) : AppTokens::success(this);
    column_->addWidget(new CollapsibleInsightCard(config, body(r), nullptr, this));
}

QWidget* ReadinessCard::body(const ExamReadiness& r) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setSpacing(Space::s4);
    // Too little data gives the note alone: the return below skips the topic rows and the call-out
    // even if the result has topics.
    if (r.insufficientData) {
        auto* box = new TintBox(&AppTokens::surface2, 1.0, 0.0, 12, body);
        box->setObjectName(QStringLiteral("unlockNote"));
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        line->setSpacing(Space::s8);
        line->addWidget(new KitIconView(QStringLiteral("info_outline"), 18, &AppTokens::muted, box), 0, Qt::AlignTop);
        line->addWidget(new KitText(QStringLiteral("Attempt at least 5 MCQs across these topics to see your per-topic readiness here."),
                                    [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::muted(o)); }, box),
                        1);
        column->addWidget(box);
        return body;
    }
    for (const TopicReadiness& t : r.topics) column->addWidget(topicRow(t, body));
    // showsCallout() must be true only when weakestTopic is set, because it is dereferenced below.
    if (showsCallout(r)) {
        // 8 between the last row and the call-out: the layout's own spacing plus the rest.
        column->addSpacing(Space::s8 - column->spacing());
        column->addWidget(weakestCallout(*r.weakestTopic, body));
    }
    return body;
}

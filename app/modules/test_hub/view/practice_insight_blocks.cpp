/*
 * Turns practice figures that are already computed into finished card blocks, one free function
 * per block. Titles, tone names and number labels come largely from practice_card_rules; the code
 * here maps a tone to a colour and lays out bars, callouts and buttons in it. Nothing is kept
 * between calls: each builds a new widget tree under `parent`, so changed figures need a new call
 * and a replaced widget. Actions are moved into the buttons that run them, and an empty timed-test
 * action leaves its button out.
 */
#include "app/modules/test_hub/view/practice_insight_blocks.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/modules/test_hub/store/practice_card_rules.h"
#include "app/modules/test_hub/view/hub_parts.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

using namespace hub_parts;
using namespace practice_card_rules;

namespace practice_insight_blocks {

namespace practice_insight_blocks_detail {

// Has the signature of a colour role, so its address can be given as a button's text colour; the
// context is ignored.
QColor white(const QObject*) { return QColor(Qt::white); }

// A rounded box tinted with `color`, ruled down its left edge in it.
class Callout : public QWidget {
public:
    Callout(ColorRole color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QColor c = color_(this);
        p.setBrush(kit_color::at(c, 0.09));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        // The rule is painted second, in the full colour, so it lies on top of the faint tint at
        // the left edge.
        p.setBrush(c);
        p.drawRoundedRect(QRectF(0, 0, 3, height()), 1.5, 1.5);
    }

private:
    ColorRole color_;
};

// The common frame of the gap, difficulty and prediction blocks. The review reminder uses
// RoundedBox directly, for its warning colours.
QWidget* panel(QWidget* parent) { return new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, parent); }

QWidget* header(const QString& icon, ColorRole color, const QString& title, QWidget* trailing, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = row(box, 8);
    auto* glyph = new KitIconView(icon, 18, nullptr, box);
    // The colour is worked out now from `parent`, which is the panel the header is being added to.
    glyph->setFixedColor(color(parent));
    layout->addWidget(glyph);
    layout->addWidget(text(title, restyled(&AppTokens::body, 700, &AppTokens::ink), box), 1);
    if (trailing) {
        // Callers create `trailing` before this box exists, so it arrives with the panel as its
        // parent and is moved here. Null means a header that ends with the title.
        trailing->setParent(box);
        layout->addWidget(trailing);
    }
    return box;
}

// A label column, a track filled to `fraction`, and a right-aligned value column.
QWidget* bar(const QString& label, double fraction, ColorRole color, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = row(box, 10);
    auto* l = text(label, restyled(&AppTokens::caption, 0, &AppTokens::ink2), box);
    // The fixed label and value widths make the tracks of bars stacked in one panel start and end
    // at the same place, so their lengths can be compared.
    l->setFixedWidth(72);
    layout->addWidget(l);
    struct Fill : QWidget {
        // In the initialisers the inner `f` and `c` are the parameters, which hide the members of
        // the same name. The clamp keeps a fraction above 1 from drawing past the track.
        Fill(double f, ColorRole c, QWidget* p) : QWidget(p), f(std::clamp(f, 0.0, 1.0)), c(std::move(c)) {}
        double f;
        ColorRole c;
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::surface2(this));
            p.drawRoundedRect(QRectF(rect()), 4, 4);
            if (f > 0) {
                p.setBrush(c(this));
                // At a width of 200, a fraction of 0.65 fills 130 units. At 0 the whole step is
                // skipped and only the bare track shows.
                p.drawRoundedRect(QRectF(0, 0, width() * f, height()), 4, 4);
            }
        }
    };
    auto* fill = new Fill(fraction, color, box);
    fill->setFixedHeight(8);
    layout->addWidget(fill, 1);
    auto* v = text(value, restyled(&AppTokens::caption, 600, &AppTokens::ink), box);
    v->setFixedWidth(92);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(v);
    return box;
}

CustomButton* timedTestButton(ColorRole color, bool outlined, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props props;
    props.text = QStringLiteral("Take a Timed Test");
    props.icon = QStringLiteral("timer");
    props.onTap = std::move(onTap);
    props.height = 36;
    props.width = 200;
    // Half the height of 36, which gives the button fully rounded ends.
    props.radius = 18;
    props.fontSize = 13;
    // The outlined form uses `color` for text and border; the filled form uses it as background
    // and sets the text white to stand out on it.
    if (outlined) {
        props.outlined = true;
        props.textColor = color;
        props.borderColor = color;
    } else {
        props.backgroundColor = color;
        props.textColor = &white;
    }
    auto* button = new CustomButton(props, parent);
    button->setAccessibleName(props.text);
    button->setFixedWidth(200);
    return button;
}

}  // namespace practice_insight_blocks_detail

using namespace practice_insight_blocks_detail;

QWidget* testGapBlock(const practice_insights::TestGap& gap, std::function<void()> takeTimedTest, QWidget* parent) {
    const Insight insight = testGapInsight(gap);
    // One tone colours the whole block: icon, both bars, callout and button.
    const ColorRole color = toneColor(insight.tone);
    auto* box = panel(parent);
    auto* layout = column(box, 10, QMargins(14, 12, 14, 12));
    layout->addWidget(header(insight.icon, color, QStringLiteral("Practice vs Test gap"),
                             text(testCountLabel(gap.testAttemptsCount), restyled(&AppTokens::caption, 0, &AppTokens::muted), box), box));
    // A missing accuracy counts as 0, so its bar shows an empty track and "0%", the same as a real
    // zero.
    const int p = gap.practiceAccuracy.value_or(0);
    const int t = gap.testAccuracyAvg.value_or(0);
    // Dividing by 100.0 matters: 65 / 100.0 gives 0.65, while integer division would give 0 for
    // anything below 100.
    layout->addWidget(bar(QStringLiteral("Practice"), p / 100.0, color, QString::number(p) + QLatin1Char('%'), box));
    layout->addWidget(bar(QStringLiteral("Test"), t / 100.0, color, QString::number(t) + QLatin1Char('%'), box));
    auto* callout = new Callout(color, box);
    auto* words = column(callout, 2, QMargins(14, 10, 12, 10));
    words->addWidget(text(insight.title, restyled(&AppTokens::body, 700, &AppTokens::ink), callout));
    words->addWidget(text(insight.text, restyled(&AppTokens::caption, 0, &AppTokens::muted), callout));
    layout->addWidget(callout);
    // Two conditions must hold: the insight has to call for a timed test, and the host has to
    // supply the action. AlignLeft keeps the button at its own width instead of spreading it over
    // the panel.
    if (insight.offersTimedTest && takeTimedTest)
        layout->addWidget(timedTestButton(color, false, std::move(takeTimedTest), box), 0, Qt::AlignLeft);
    return box;
}

QWidget* timePatternStrip(const practice_insights::TimePattern& pattern, QWidget* parent) {
    const Insight insight = timePatternInsight(pattern);
    const ColorRole color = toneColor(insight.tone);
    // Here the callout is the whole widget and is returned as it is, without a panel around it.
    auto* callout = new Callout(color, parent);
    auto* layout = row(callout, 10);
    layout->setContentsMargins(14, 10, 12, 10);
    auto* glyph = new KitIconView(QStringLiteral("timer"), 18, nullptr, callout);
    glyph->setFixedColor(color(parent));
    layout->addWidget(glyph, 0, Qt::AlignTop);
    // column() installs its layout on a widget, so the two lines need a holder of their own inside
    // the row.
    auto* words = new QWidget(callout);
    auto* wordsColumn = column(words, 2);
    wordsColumn->addWidget(text(insight.title, restyled(&AppTokens::body, 700, &AppTokens::ink), words));
    wordsColumn->addWidget(text(insight.text, restyled(&AppTokens::caption, 0, &AppTokens::muted), words));
    layout->addWidget(words, 1);
    return callout;
}

QWidget* difficultyBlock(const practice_insights::DifficultyBreakdown& breakdown, QWidget* parent) {
    // Buckets without questions are dropped before any widget is made: totals of 10, 0 and 4 leave
    // two bars.
    QList<practice_insights::DifficultyBucket> kept;
    for (const auto& bucket : breakdown.buckets)
        if (bucket.total > 0) kept.append(bucket);
    // With nothing to show the result is null, not an empty panel, so the caller has to check
    // before adding it to a layout.
    if (kept.isEmpty()) return nullptr;
    auto* box = panel(parent);
    auto* layout = column(box, 8, QMargins(14, 12, 14, 12));
    layout->addWidget(header(QStringLiteral("bar_chart"), &AppTokens::accent, QStringLiteral("Accuracy by difficulty"), nullptr, box));
    // A bucket that has questions but no accuracy keeps its row, with an empty track; the value
    // text still comes from bucketText. An accuracy of 80 fills 0.8 of the track.
    for (const auto& bucket : kept)
        layout->addWidget(bar(bucket.label, bucket.accuracy ? *bucket.accuracy / 100.0 : 0.0, toneColor(bucketTone(bucket)),
                              bucketText(bucket), box));
    return box;
}

QWidget* predictionBlock(const practice_insights::ExamPrediction& prediction, std::function<void()> takeTimedTest,
                         QWidget* parent) {
    const ColorRole color = toneColor(predictionTone(prediction));
    auto* box = panel(parent);
    auto* layout = column(box, 10, QMargins(14, 12, 14, 12));
    // Presence decides, so a readiness of 0 still shows "0% ready". Without a value the chip is
    // null, which header() accepts.
    QWidget* chip = prediction.readinessPct ? tag(QString::number(*prediction.readinessPct) + QStringLiteral("% ready"), color, box)
                                            : nullptr;
    layout->addWidget(header(QStringLiteral("insights"), color, QStringLiteral("Predicted score (NEET SS-style)"), chip, box));
    auto* callout = new Callout(color, box);
    auto* line = row(callout, 6);
    line->setContentsMargins(14, 10, 12, 10);
    // Score, maximum and rank are set in different sizes; aligning each to the bottom makes them
    // sit along one line.
    line->addWidget(text(scoreLabel(prediction), restyled(&AppTokens::titleMd, 700, &AppTokens::ink), callout), 0, Qt::AlignBottom);
    if (prediction.cohortMaxScore)
        line->addWidget(text(QStringLiteral("/ ") + formatNumber(*prediction.cohortMaxScore),
                             restyled(&AppTokens::body, 700, &AppTokens::muted), callout),
                        0, Qt::AlignBottom);
    // The stretch separates the two ends: score and maximum stay left, the rank goes to the right
    // edge.
    line->addStretch(1);
    line->addWidget(text(rankLabel(prediction), restyled(&AppTokens::body, 700, color), callout), 0, Qt::AlignBottom);
    layout->addWidget(callout);
    // The facts: each a small muted label and its value in bold ink, wrapping as a row.
    QList<std::pair<QString, QString>> facts;
    // value_or(0) treats a missing count and a count of 0 alike, and both leave the fact out. The
    // dereference below is thus reached only when there is a value.
    if (prediction.cohortTotalAttempters.value_or(0) > 0)
        facts.append({QStringLiteral("Cohort"), QStringLiteral("%1 attempters").arg(*prediction.cohortTotalAttempters)});
    if (prediction.cohortTop10Threshold) facts.append({QStringLiteral("Top 10%"), QStringLiteral("≥ ") + formatNumber(*prediction.cohortTop10Threshold)});
    // Here only presence counts, so a value of 0 is still listed, as "Composite 0%".
    if (prediction.basePct) facts.append({QStringLiteral("Composite"), QString::number(*prediction.basePct) + QLatin1Char('%')});
    if (!facts.isEmpty()) {
        // This local name hides the helper row() for the rest of the branch, so the layout of each
        // fact is built directly below.
        auto* row = new QWidget(box);
        row->setObjectName(QStringLiteral("predictionFacts"));
        auto* flow = new ChipFlowLayout(row, 14);
        for (const auto& [label, value] : facts) {
            // Label and value share one widget, so the flow layout wraps them as a unit and never
            // parts a label from its figure.
            auto* fact = new QWidget(row);
            fact->setAccessibleName(label + QLatin1Char(' ') + value);
            auto* pair = new QHBoxLayout(fact);
            pair->setContentsMargins(0, 0, 0, 0);
            pair->setSpacing(0);
            // The space at the end of the label is the only gap between the two texts, as the
            // layout's spacing is 0.
            pair->addWidget(text(label + QLatin1Char(' '), restyled(&AppTokens::caption, 0, &AppTokens::muted), fact));
            pair->addWidget(text(value, restyled(&AppTokens::caption, 700, &AppTokens::ink), fact));
            flow->addWidget(fact);
        }
        layout->addWidget(row);
    }
    // The action alone decides here, whatever the tone, and the button is the outlined form,
    // unlike the filled one in testGapBlock.
    if (takeTimedTest) layout->addWidget(timedTestButton(color, true, std::move(takeTimedTest), box), 0, Qt::AlignLeft);
    return box;
}

QWidget* spacedReviewReminder(int days, std::function<void()> review, QWidget* parent) {
    auto* box = new RoundedBox(faded(&AppTokens::warning, 0.10), faded(&AppTokens::warning, 0.5), 12, parent);
    auto* layout = column(box, 6, QMargins(14, 12, 14, 12));
    auto* head = new QWidget(box);
    auto* headRow = row(head, 6);
    headRow->addWidget(new KitIconView(QStringLiteral("psychology"), 18, &AppTokens::warning, head));
    headRow->addWidget(text(QStringLiteral("SPACED REVIEW DUE"), restyled(&AppTokens::overline, 800, &AppTokens::warning), head), 1);
    layout->addWidget(head);
    // `days` is used twice: as the number in the sentence and as the input to retentionEstimate,
    // whose result is followed by the percent sign. For 9 days the text starts "Completed 9 days
    // ago — retention ~".
    layout->addWidget(text(QStringLiteral("Completed %1 days ago — retention ~").arg(days) +
                               QString::number(retentionEstimate(days)) + QLatin1Char('%'),
                           restyled(&AppTokens::body, 700, &AppTokens::ink), box));
    layout->addWidget(text(QStringLiteral("A quick review restores retention to near 100%. The forgetting curve compounds — "
                                          "tackle the hardest Qs first."),
                           restyled(&AppTokens::caption, 0, &AppTokens::muted), box));
    // Unlike the timed-test buttons, this one is built without testing its action, so it also
    // appears when `review` is empty.
    CustomButton::Props props;
    props.text = QStringLiteral("Quick Review");
    props.icon = QStringLiteral("menu_book");
    props.onTap = std::move(review);
    props.height = 36;
    props.radius = 18;
    props.fontSize = 13;
    props.backgroundColor = &AppTokens::warning;
    props.textColor = &white;
    auto* button = new CustomButton(props, box);
    button->setAccessibleName(props.text);
    button->setFixedWidth(170);
    layout->addWidget(button, 0, Qt::AlignLeft);
    return box;
}

}  // namespace practice_insight_blocks

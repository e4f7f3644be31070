/*
 * Draws two progress cards for mock exams, one from fetched data and one from data passed in.
 * SeriesProgressCard starts hidden; load() waits for the service, stores the answer and clears
 * loading_, and rebuild() then picks the compact row or the full folding card from that state.
 * ProgressAcrossAttemptsCard has no such cycle: its constructor derives the score arc and builds
 * the bars, summary and notice once, or hides itself. The helpers before the classes build the
 * pills, rows and bars, while progress_content supplies the tones, the labels and the decision
 * whether there is enough to show.
 */
#include "app/modules/mock_report/view/progress_cards.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_report/store/progress_content.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"

namespace {

// The report cards' fixed meaning colours (the same in both themes).
const QColor kProgressGreen(0x15, 0x80, 0x3D);
const QColor kProgressRed(0xB9, 0x1C, 0x1C);
const QColor kProgressRedWash(0xEF, 0x44, 0x44);

// Accent and muted are read from the theme of context, unlike green and red. The result is a plain
// colour, fixed at the moment of the call. Muted leaves the switch by break and shares the final
// return, which also catches a value outside the enum.
QColor progressTone(progress_content::Tone tone, const QObject* context) {
    switch (tone) {
    case progress_content::Tone::green: return kProgressGreen;
    case progress_content::Tone::red: return kProgressRed;
    case progress_content::Tone::accent: return AppTokens::accent(context);
    case progress_content::Tone::muted: break;
    }
    return AppTokens::muted(context);
}

// Read at each call, so a load sends the token stored at that moment.
QString progressToken() { return Preferences::instance().getString(QStringLiteral("token")).value_or(QString()); }

// A Material icon in a colour picked at build time.
class ProgressIcon : public QWidget {
public:
    ProgressIcon(QString name, QColor color, double size, QWidget* parent)
        : QWidget(parent), name_(std::move(name)), color_(color), size_(size) {
        // The cast cuts off a fraction: a size of 18.5 gives an 18 pixel square, while size_ still
        // passes 18.5 to the painter.
        setFixedSize(int(size), int(size));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        KitIcon::paint(p, QRectF(rect()), name_, color_, size_);
    }

private:
    QString name_;
    QColor color_;
    double size_;
};

// The tone is turned into a colour once, here. Parent may be null, as in full(), where the chip is
// handed to the folding card instead.
QWidget* trendChip(const progress_content::Trend& trend, const QObject* context, QWidget* parent) {
    TintPill::Style style;
    style.icon = trend.icon;
    style.fillOpacity = 0.14;
    style.borderOpacity = 0;
    auto* chip = new TintPill(trend.label, progressTone(trend.tone, context), style, parent);
    chip->setObjectName(QStringLiteral("trendChip"));
    return chip;
}

// "Label: value" on a rounded wash; danger wins over accent.
QWidget* summaryPill(const progress_content::Pill& pill, QWidget* parent) {
    const ColorRole wash = pill.danger ? kit_color::fixed(kit_color::at(kProgressRedWash, 0.08))
                           : pill.accent ? ColorRole(&AppTokens::accentSoft)
                                         : ColorRole(&AppTokens::surface2);
    auto* box = new RoundedBox(wash, ColorRole(), 14, parent);
    box->setObjectName(QStringLiteral("summaryPill"));
    box->setAccessibleName(pill.label + QStringLiteral(": ") + pill.value);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s6, Space::s12, Space::s6);
    row->setSpacing(0);
    row->addWidget(new KitText(pill.label + QStringLiteral(": "), [](const QObject* c) { return AppTokens::base(c, 700, 12, AppTokens::muted(c)); }, box));
    // The flags are copied because the style function is kept and called later, when pill, a
    // reference into the caller's local list, may be gone.
    const bool danger = pill.danger, accent = pill.accent;
    auto* value = new KitText(pill.value, [danger, accent](const QObject* c) {
        const QColor color = danger ? kProgressRed : accent ? AppTokens::accent(c) : AppTokens::muted(c);
        return AppTokens::base(c, 800, 12, color);
    }, box);
    value->setSingleLine();
    value->setMaximumWidth(140);
    row->addWidget(value);
    return box;
}

// One mock of the series: its place, name and best result.
QWidget* examRow(const exam_insights::SeriesExamRow& e, QWidget* parent) {
    // The focus mock gets an accent wash with a 40 % accent outline, the others a bare widget.
    // Both take the same margins below, so the numbers and names line up from row to row.
    QWidget* row = e.isFocus ? static_cast<QWidget*>(new RoundedBox(&AppTokens::accentSoft, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.40); }, 10, parent))
                             : new QWidget(parent);
    row->setObjectName(QStringLiteral("examRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    line->setSpacing(Space::s8);
    // An order below 1 counts as no place and shows a dot; the fixed width keeps the names aligned
    // for 3 and 12 alike.
    auto* order = new KitText(e.seriesOrder >= 1 ? QString::number(e.seriesOrder) : QStringLiteral("·"),
                              [](const QObject* c) { return AppTokens::base(c, 700, 12, AppTokens::muted(c)); }, row);
    order->setFixedWidth(22);
    line->addWidget(order);
    const int weight = e.isFocus ? 800 : 600;
    auto* name = new KitText(e.examName, [weight](const QObject* c) { return AppTokens::base(c, weight, 13); }, row);
    name->setSingleLine();
    line->addWidget(name, 1);
    // Grows along with the visible parts into one spoken line, for example "Mock 3, best 142/200,
    // rank 12" or "Mock 3, not attempted".
    QString said = e.examName;
    // Tests whether there is a score, not its value: a best of 0 out of 200 is an attempt and
    // shows 0/200.
    if (!e.bestScore) {
        auto* none = new KitText(QStringLiteral("Not attempted"), [](const QObject* c) {
            TextStyle s = AppTokens::base(c, 400, 12, AppTokens::muted(c));
            s.font.setItalic(true);
            return s;
        }, row);
        none->setObjectName(QStringLiteral("notAttempted"));
        none->setSingleLine();
        line->addWidget(none);
        said += QStringLiteral(", not attempted");
    } else {
        const QString score = QStringLiteral("%1/%2").arg(*e.bestScore).arg(e.maxScore);
        line->addWidget(new KitText(score, [](const QObject* c) { return AppTokens::base(c, 700, 12); }, row));
        TintPill::Style style;
        style.fillOpacity = 0.14;
        style.borderOpacity = 0;
        // The percentage can be missing although a score exists; the chip then shows a dash, and
        // pctTone() gets the empty value too.
        auto* pct = new TintPill(e.pct ? QString::number(*e.pct) + QStringLiteral("%") : QStringLiteral("–"), progressTone(progress_content::pctTone(e.pct), row), style, row);
        pct->setObjectName(QStringLiteral("pctChip"));
        line->addWidget(pct);
        said += QStringLiteral(", best ") + score;
        if (e.bestRank) {
            line->addWidget(new KitText(QStringLiteral("#%1").arg(*e.bestRank), [](const QObject* c) { return AppTokens::base(c, 700, 12, AppTokens::muted(c)); }, row));
            said += QStringLiteral(", rank %1").arg(*e.bestRank);
        }
    }
    row->setAccessibleName(said);
    return row;
}

// The band the bars stand in, and the line above and below a bar that holds its score and its
// label: the tallest bar takes what the two lines leave.
constexpr int kBarBand = 90;
constexpr int kBarTextLine = 12;

// One bar of the arc: score above, the bar, the attempt label below.
class ScoreBar : public QWidget {
public:
    ScoreBar(qint64 score, double height, QString label, QWidget* parent) : QWidget(parent), score_(score), height_(height), label_(std::move(label)) {
        setFixedHeight(kBarBand);
        // Uses label_, since label was moved from in the initialiser list. arg() works on the
        // literal before the two are joined, so a percent sign in the label cannot be taken for a
        // placeholder: "A2 71%" with a score of 142 is read as "A2 71%: 142".
        setAccessibleName(label_ + QStringLiteral(": %1").arg(score_));
    }

protected:
    //   142
    //   ▆▆   (accent → 55 % accent, top to bottom)
    //  A2  71%
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = AppTokens::accent(this);
        const QFont small = AppTokens::base(this, 700, 10).font;
        p.setFont(small);
        // Everything is placed upwards from the label line. In the 90 pixel band the label starts
        // at 78; a bar 66 high then starts at 12 and its score fills 0 to 12. A height_ above 66
        // would push the score out of the widget.
        const double labelTop = height() - kBarTextLine;
        p.setPen(AppTokens::muted(this));
        p.drawText(QRectF(0, labelTop, width(), kBarTextLine), Qt::AlignCenter, label_);
        // A bar takes 60 % of its column up to 36 pixels: a 50 pixel column gives 30, and from 60
        // pixels on it stays at 36.
        const double barWidth = std::min(36.0, width() * 0.6);
        const QRectF bar((width() - barWidth) / 2, labelTop - height_, barWidth, height_);
        QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
        fill.setColorAt(0, accent);
        fill.setColorAt(1, kit_color::at(accent, 0.55));
        // The outline is switched off for the bar alone; the pen has to be set again before the
        // score, as text is drawn with the pen.
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(bar, 4, 4);
        p.setPen(AppTokens::ink(this));
        p.drawText(QRectF(0, bar.top() - kBarTextLine, width(), kBarTextLine), Qt::AlignCenter, QString::number(score_));
    }

private:
    qint64 score_;
    double height_;
    QString label_;
};

// The value's colour is read at paint time, so it follows the theme.
QWidget* arcLine(const QString& label, const QString& value, ColorRole tone, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new KitText(label, [](const QObject* c) { return AppTokens::base(c, 600, 12, AppTokens::muted(c)); }, row), 1);
    // An empty tone means ink, as for the first and latest scores.
    auto* v = new KitText(value, [tone](const QObject* c) { return AppTokens::base(c, 800, 13, tone ? tone(c) : AppTokens::ink(c)); }, row);
    v->setObjectName(QStringLiteral("arcValue"));
    line->addWidget(v);
    row->setAccessibleName(label + QStringLiteral(": ") + value);
    return row;
}

}  // namespace

// ---- series ---------------------------------------------------------------------------------

SeriesProgressCard::SeriesProgressCard(QString seriesId, QString focusExamId, Mode mode, ExamInsightsService service, QWidget* parent)
    : QWidget(parent), seriesId_(std::move(seriesId)), focusExamId_(std::move(focusExamId)), mode_(mode), service_(std::move(service)) {
    setObjectName(QStringLiteral("seriesProgressCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // With loading_ still true this first pass just hides the card, so no empty gap shows while
    // load() runs.
    rebuild();
    startTask(QStringLiteral("series progress card"), load());
}

QCoro::Task<void> SeriesProgressCard::load() {
    QPointer<SeriesProgressCard> self(this);
    auto fetch = service_.fetchSeriesProgress(progressToken(), seriesId_, focusExamId_);
    auto result = co_await std::move(fetch);
    // The card may be deleted during the wait; without this test the writes below would hit a dead
    // object.
    if (!self) co_return;
    // Both members are set before rebuild(), which reads them together: with loading_ still true
    // it would hide the card again.
    progress_ = std::move(result);
    loading_ = false;
    rebuild();
}

// Can be repeated at will, because it empties column_ first and derives everything from loading_,
// mode_ and progress_.
void SeriesProgressCard::rebuild() {
    clearLayout(column_);
    // seriesShows() has to be false for an empty progress_, since both builders below are given it
    // dereferenced. The compact flag goes along because that row has the stricter condition.
    const bool shows = !loading_ && progress_content::seriesShows(progress_, mode_ == Mode::compact);
    setVisible(shows);
    if (!shows) return;
    column_->addWidget(mode_ == Mode::compact ? compact(*progress_) : full(*progress_));
}

QWidget* SeriesProgressCard::full(const exam_insights::SeriesProgress& p) {
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setSpacing(Space::s8);
    const QList<progress_content::Pill> pills = progress_content::seriesPills(p.summary);
    if (!pills.isEmpty()) {
        // A long best or weakest name moves its pill to a line of its own.
        auto* holder = new QWidget(body);
        holder->setObjectName(QStringLiteral("summaryPills"));
        auto* row = new ChipFlowLayout(holder, Space::s8);
        row->setContentsMargins(0, 0, 0, 0);
        for (const progress_content::Pill& pill : pills) row->addWidget(summaryPill(pill, holder));
        col->addWidget(holder);
    }
    for (const auto& exam : p.exams) col->addWidget(examRow(exam, body));
    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("timeline");
    config.eyebrow = QStringLiteral("SERIES PROGRESS");
    config.title = progress_content::seriesTitle(p.summary);
    if (!p.summary.bestExamName.isEmpty()) config.subtitle = QStringLiteral("Best: ") + p.summary.bestExamName;
    // The key carries no series id, so whatever is stored under it is shared by the full cards of
    // all series.
    config.storageKey = QStringLiteral("insights.series_progress_full");
    return new CollapsibleInsightCard(config, body, trendChip(progress_content::trendOf(p.summary.trend), this, nullptr), this);
}

QWidget* SeriesProgressCard::compact(const exam_insights::SeriesProgress& p) {
    const progress_content::Trend trend = progress_content::trendOf(p.summary.trend);
    // Fill and outline colour are passed as functions that read the theme when called; radius and
    // outline width are plain numbers taken from it now.
    auto* card = new RoundedBox([](const QObject* c) { return AppTokens::softCard(c).fill; },
                                [](const QObject* c) { return AppTokens::softCard(c).borderColor; }, AppTokens::softCard(this).radius, this);
    card->setOutlineWidth(AppTokens::softCard(this).borderWidth);
    card->setObjectName(QStringLiteral("seriesCompact"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s8);
    row->addWidget(new ProgressIcon(trend.icon, progressTone(trend.tone, this), 18, card));
    const QString count = QStringLiteral("%1/%2 mocks attempted").arg(p.summary.attemptedCount).arg(p.summary.totalCount);
    row->addWidget(new KitText(count, [](const QObject* c) { return AppTokens::base(c, 700, 13); }, card));
    row->addWidget(trendChip(trend, this, card));
    row->addStretch(1);
    // An average of 0 is left out rather than shown as "Avg 0%". The last percent sign has no
    // digit after it, so arg() leaves it alone: 64 gives "Avg 64%".
    if (p.summary.avgPct > 0)
        row->addWidget(new KitText(QStringLiteral("Avg %1%").arg(p.summary.avgPct), [](const QObject* c) { return AppTokens::base(c, 600, 12, AppTokens::muted(c)); }, card));
    card->setAccessibleName(count + QStringLiteral(", ") + trend.label);
    return card;
}

// ---- score arc --------------------------------------------------------------------------------

ProgressAcrossAttemptsCard::ProgressAcrossAttemptsCard(QList<exam_attempts_model::Attempt> attempts, qint64 maxMarks, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("progressAcrossAttemptsCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without an arc the card stays hidden with an empty column. Nothing computes it again, so
    // changed attempts need a new card.
    const std::optional<progress_content::ScoreArc> arc = progress_content::scoreArc(attempts, maxMarks);
    if (!arc) {
        setVisible(false);
        return;
    }
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setSpacing(Space::s12);
    auto* bars = new QWidget(body);
    bars->setObjectName(QStringLiteral("scoreBars"));
    bars->setFixedHeight(kBarBand);
    auto* barRow = new QHBoxLayout(bars);
    barRow->setContentsMargins(0, 0, 0, 0);
    // Dereferencing the maximum needs at least one score, as do first() and last() below, so an
    // arc must never come without scores. The highest score is the common scale for the bars.
    const qint64 highest = *std::max_element(arc->scores.begin(), arc->scores.end());
    // scores and attemptNumbers run in parallel, one entry per attempt in the same order. The
    // stretch of 1 shares the width evenly.
    for (int i = 0; i < arc->scores.size(); ++i)
        barRow->addWidget(new ScoreBar(arc->scores[i], progress_content::barHeight(arc->scores[i], highest, kBarBand),
                                       progress_content::barLabel(arc->attemptNumbers[i], arc->scores[i], arc->maxMarks), bars), 1);
    col->addWidget(bars);

    auto* summary = new TintBox(&AppTokens::accent, 0.06, 0, 12, body);
    auto* lines = new QVBoxLayout(summary);
    lines->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    lines->setSpacing(Space::s6);
    lines->addWidget(arcLine(QStringLiteral("First → Latest"),
                             QStringLiteral("%1 → %2 / %3").arg(arc->scores.first()).arg(arc->scores.last()).arg(arc->maxMarks), ColorRole(), summary));
    // Zero is a case of its own: 7 reads "+7 marks" in the success colour, -3 reads "-3 marks" in
    // danger, as the number brings its own minus, and 0 reads "0 marks" in muted.
    const ColorRole perTone = arc->perAttempt > 0 ? ColorRole(&AppTokens::success) : arc->perAttempt < 0 ? ColorRole(&AppTokens::danger) : ColorRole(&AppTokens::muted);
    lines->addWidget(arcLine(QStringLiteral("Avg per attempt"), (arc->perAttempt > 0 ? QStringLiteral("+") : QString()) + QStringLiteral("%1 marks").arg(arc->perAttempt),
                             perTone, summary));
    lines->addWidget(arcLine(QStringLiteral("Projected next"), QStringLiteral("~%1 / %2").arg(arc->projected).arg(arc->maxMarks),
                             &AppTokens::accent, summary));
    col->addWidget(summary);

    // An empty text means there is no plateau to report, and the notice is left out. Inside the
    // block, lines is the notice's own layout and hides the summary's layout of the same name.
    if (!arc->plateau.isEmpty()) {
        auto* notice = new RoundedBox(&AppTokens::warningSoft, [](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.40); }, 12, body);
        notice->setObjectName(QStringLiteral("plateauNotice"));
        auto* lines = new QVBoxLayout(notice);
        lines->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        lines->setSpacing(Space::s6);
        auto* head = new QHBoxLayout;
        head->setSpacing(Space::s8);
        head->addWidget(new KitIconView(QStringLiteral("warning"), 18, &AppTokens::warning, notice));
        head->addWidget(new KitText(QStringLiteral("PLATEAU DETECTED"), [](const QObject* c) {
            TextStyle s = AppTokens::base(c, 800, 11, AppTokens::warning(c));
            s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
            return s;
        }, notice), 1);
        lines->addLayout(head);
        auto* plateau = new KitText(arc->plateau, &AppTokens::body, notice);
        plateau->setObjectName(QStringLiteral("plateauText"));
        lines->addWidget(plateau);
        col->addWidget(notice);
    }

    CollapsibleInsightCard::Config config;
    // Icon and accent follow the sign of change, while the "Avg per attempt" line follows
    // perAttempt. The accent is a colour read from the theme once, here, not a function that is
    // asked again.
    config.icon = arc->change > 0 ? QStringLiteral("trending_up") : arc->change < 0 ? QStringLiteral("trending_down") : QStringLiteral("trending_flat");
    config.accent = arc->change > 0 ? AppTokens::success(this) : arc->change < 0 ? AppTokens::danger(this) : AppTokens::muted(this);
    config.eyebrow = QStringLiteral("PROGRESS");
    config.title = QStringLiteral("Score arc across attempts");
    config.subtitle = progress_content::arcSubtitle(*arc);
    config.storageKey = QStringLiteral("insights.progress_across_attempts");
    column->addWidget(new CollapsibleInsightCard(config, body, nullptr, this));
}

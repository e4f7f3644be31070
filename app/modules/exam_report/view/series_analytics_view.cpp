/*
 * Builds a scrolling page of cards from one fetched payload. The first show calls load(), which
 * puts up a spinner and starts run(); run() awaits the service, turns the result into a
 * SeriesViewContent and swaps the finished page in through setBody(). The free functions above the
 * class code each turn part of that content into a widget parented to the page, and some return
 * null when their part is empty. Texts, colours and show-or-hide flags are mostly settled in the
 * content object, so these builders deal with layout. loading_ and started_ guard the order: one
 * load at a time, and one automatic load per view.
 */
#include "app/modules/exam_report/view/series_analytics_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/store/series_view_content.h"
#include "app/modules/exam_report/view/mock_comparison_picker.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/services/report_services/report_services.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/spark_line.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"

using namespace report_view_parts;
using SeriesC = SeriesViewContent;

namespace {

// fromRgba reads 0xAARRGGBB, so the leading FF keeps both colours opaque. They are fixed values,
// unlike the AppTokens roles used for the other text here.
const QColor kSeriesViewGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kSeriesViewRed = QColor::fromRgba(0xFFF44336);

// Makes a card with an object name, by which it can be found or styled. The name goes through
// QLatin1String, so it must stay plain Latin-1 text.
SectionCard* seriesSection(const char* name, const QString& icon, const QString& title, const QString& subtitle, QWidget* parent) {
    auto* c = new SectionCard(icon, title, subtitle, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

KitText* seriesCaption(const QString& text, QWidget* parent, int weight = 500, ColorRole color = &AppTokens::muted) {
    return new KitText(text, textStyle(weight, 12, color), parent);
}

// Holds a chart at a fixed height of 100, so the score and rank cards keep the same size whatever
// the data. A line needs two points: with zero or one value the box stays empty but still takes
// its height.
QWidget* seriesChartBox(const QList<double>& values, bool invert, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setFixedHeight(100);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, Space::s8, 0, Space::s8);
    if (values.size() >= 2) v->addWidget(new SparkLine(values, &AppTokens::accent, invert, box));
    return box;
}

// The default fill of 0.15 serves the trend and pattern cards; the matrix and the section rows
// pass 0.12 for a fainter pill.
QWidget* seriesPill(const QString& text, const QColor& color, QWidget* parent, double fill = 0.15) {
    return new TintPill(text, color, TintPill::Style{11, 800, fill, 0.0}, parent);
}

// Never returns null: with too few scores the chart area is blank, and an empty caption is left
// out so that it adds no extra spacing.
QWidget* seriesScoreCard(const SeriesC& c, QWidget* parent) {
    auto* s = seriesSection("seriesScoreCard", QStringLiteral("trending_up"), QStringLiteral("Score Trajectory"), c.scoreSubtitle, parent);
    s->body()->addWidget(seriesChartBox(c.scoreValues, false, s));
    if (!c.scoreCaption.isEmpty()) {
        auto* text = seriesCaption(c.scoreCaption, s);
        text->setObjectName(QStringLiteral("scoreCaption"));
        s->body()->addWidget(text);
    }
    return s;
}

QWidget* seriesRankCard(const SeriesC& c, QWidget* parent) {
    // Null means "no card"; run() turns it into a gap, so callers must test the pointer before
    // using it.
    if (!c.showRank) return nullptr;
    auto* s = seriesSection("seriesRankCard", QStringLiteral("workspace_premium"), QStringLiteral("Rank Trajectory"), c.rankSubtitle, parent);
    // A better rank is a smaller number, so the chart is asked to invert, which the score chart is
    // not: going from rank 50 to rank 10 is progress.
    s->body()->addWidget(seriesChartBox(c.rankValues, true, s));
    // The text is green only when c.climbed is set and muted otherwise, while the glyph colour
    // passed beside it is green in both cases.
    s->body()->addWidget(glyphText(c.rankLine, c.climbed ? fixedStyle(700, 12, kSeriesViewGreen) : textStyle(700, 12, &AppTokens::muted),
                                   kit_color::fixed(kSeriesViewGreen), s, QStringLiteral("rankLine")));
    return s;
}

QWidget* seriesMiniStat(const SeriesC::Stat& stat, QWidget* parent) {
    auto* tile = new RoundedBox(&AppTokens::surface2, {}, 12, parent);
    tile->setObjectName(QStringLiteral("seriesStat"));
    // The tile is drawn as separate labels, so label and value are joined here as "label: value"
    // for screen readers. The optional sub line is not part of that name.
    tile->setAccessibleName(stat.label + QStringLiteral(": ") + stat.value);
    auto* v = new QVBoxLayout(tile);
    v->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    v->setSpacing(Space::s2);
    auto* value = line(stat.value, textStyle(900, 18, &AppTokens::ink), tile);
    value->setAlignment(Qt::AlignHCenter);
    v->addWidget(value);
    auto* label = line(stat.label, textStyle(500, 10, &AppTokens::muted), tile);
    label->setAlignment(Qt::AlignHCenter);
    v->addWidget(label);
    if (!stat.sub.isEmpty()) {
        auto* sub = line(stat.sub, textStyle(500, 9, &AppTokens::muted), tile);
        sub->setAlignment(Qt::AlignHCenter);
        v->addWidget(sub);
    }
    return tile;
}

QWidget* seriesStatsCard(const SeriesC& c, QWidget* parent) {
    auto* s = seriesSection("seriesStatsCard", QStringLiteral("insights"), QStringLiteral("Key Stats"), QString(), parent);
    auto* grid = new QGridLayout;
    grid->setSpacing(Space::s8);
    // Fills the grid three to a row, left to right: index 4 goes to row 4 / 3 = 1, column 4 % 3 =
    // 1.
    for (int i = 0; i < c.stats.size(); ++i) grid->addWidget(seriesMiniStat(c.stats[i], s), i / 3, i % 3);
    // All three columns get the same stretch, even those without a tile, so one or two stats keep
    // to their share instead of spreading over the whole width.
    for (int col = 0; col < 3; ++col) grid->setColumnStretch(col, 1);
    s->body()->addLayout(grid);
    return s;
}

// One call makes one card, and run() calls it for each entry of c.trends. A trend without rows
// still yields a card, holding only emptyText, since the loop below then adds nothing. The card's
// single colour tints every row box and its delta pill.
QWidget* seriesTrendView(const SeriesC::TrendCard& t, QWidget* parent) {
    auto* s = new SectionCard(t.icon, t.title, QString(), parent);
    s->setObjectName(QStringLiteral("seriesTrendCard"));
    if (t.rows.isEmpty()) s->body()->addWidget(seriesCaption(t.emptyText, s));
    for (const auto& r : t.rows) {
        auto* box = new TintBox(kit_color::fixed(t.color), 0.06, 0.25, 12, s);
        box->setObjectName(QStringLiteral("seriesTrendRow"));
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        auto* v = new QVBoxLayout;
        v->setSpacing(Space::s2);
        v->addWidget(line(r.name, textStyle(700, 13, &AppTokens::ink), box));
        v->addWidget(line(r.series, textStyle(500, 10.5, &AppTokens::muted), box));
        h->addLayout(v, 1);
        h->addWidget(seriesPill(r.delta, t.color, box));
        s->body()->addWidget(box);
    }
    return s;
}

// Lays the topics out as rows and the mocks as columns in a table that scrolls sideways, with a
// colour legend below it. Returns null when there are no topics.
QWidget* seriesMatrixCard(const SeriesC& c, QWidget* parent) {
    if (c.matrix.isEmpty()) return nullptr;
    auto* s = seriesSection("seriesMatrixCard", QStringLiteral("grid_on"), QStringLiteral("Topic × Mock Matrix"), c.matrixSubtitle, parent);
    auto* area = new QScrollArea(s);
    area->setFrameShape(QFrame::NoFrame);
    // Lets the table grow to the width of the area; when the columns need more than that, the area
    // scrolls horizontally instead of squeezing them.
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setAttribute(Qt::WA_TranslucentBackground);
    // The area, its viewport and the table all leave their background unpainted, so the card's
    // surface shows through. Filling any one of them would put a block of another colour inside
    // the card.
    area->viewport()->setAutoFillBackground(false);
    auto* table = new QWidget(area);
    table->setAutoFillBackground(false);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(Space::s12);
    grid->setVerticalSpacing(Space::s4);
    auto* head = line(QStringLiteral("Topic"), textStyle(800, 12, &AppTokens::ink), table);
    // The topic labels below use the same 140 width, which keeps the first column steady whatever
    // the length of the names.
    head->setFixedWidth(140);
    grid->addWidget(head, 0, 0);
    // Column 0 belongs to the topic names, so mock i sits in column i + 1.
    for (int i = 0; i < c.matrixColumns.size(); ++i) grid->addWidget(line(c.matrixColumns[i], textStyle(800, 12, &AppTokens::muted), table), 0, i + 1, Qt::AlignHCenter);
    for (int r = 0; r < c.matrix.size(); ++r) {
        auto* topic = line(c.matrix[r].topic, textStyle(600, 12, &AppTokens::ink), table);
        topic->setFixedWidth(140);
        grid->addWidget(topic, r + 1, 0);
        for (int i = 0; i < c.matrix[r].cells.size(); ++i) {
            const auto& cell = c.matrix[r].cells[i];
            // An invalid colour marks a cell without a rating: its text is shown plain and muted,
            // while a valid colour gives a tinted pill.
            QWidget* w = cell.color.isValid() ? seriesPill(cell.text, cell.color, table, 0.12) : static_cast<QWidget*>(line(cell.text, textStyle(500, 12, &AppTokens::muted), table));
            w->setObjectName(QStringLiteral("matrixCell"));
            // The offsets skip the header row and the topic column: cell 0 of topic 0 lands at row
            // 1, column 1. The cells of a topic must therefore be in the same order as
            // matrixColumns.
            grid->addWidget(w, r + 1, i + 1, Qt::AlignHCenter);
        }
    }
    // The stretch goes to an empty column after the last mock, so spare width gathers on the right
    // and the cells stay close together. With four mocks the used columns are 0 to 4 and column 5
    // takes the stretch.
    grid->setColumnStretch(c.matrixColumns.size() + 1, 1);
    area->setWidget(table);
    // Vertical scrolling is switched off, so the area has to be tall enough for the whole table.
    // The height is taken from the layout's hint, which is why this comes after all cells are
    // added; a hint of 200 gives a minimum of 216.
    area->setMinimumHeight(table->sizeHint().height() + 16);
    s->body()->addWidget(area);
    auto* legend = new QHBoxLayout;
    legend->setSpacing(Space::s12);
    // Each key's colour comes from SeriesC::band at a sample accuracy of its range (70, 50 and 0),
    // but the label texts are written out here. If the limits in band change, these texts must be
    // changed with them.
    for (const auto& [text, accuracy] : {std::pair{QStringLiteral("🟢 ≥70%"), 70.0}, std::pair{QStringLiteral("🟡 50-69%"), 50.0},
                                         std::pair{QStringLiteral("🔴 <50%"), 0.0}}) {
        const QColor color = SeriesC::band(accuracy);
        auto* key = glyphText(text, fixedStyle(700, 10.5, color), kit_color::fixed(color), s);
        // Maximum stops a key from growing past its natural width, so the keys stay together and
        // the stretch after them takes the rest of the row.
        key->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        legend->addWidget(key);
    }
    legend->addStretch(1);
    s->body()->addLayout(legend);
    return s;
}

// Each row is a muted label with its values on the line below, both added straight to the card's
// body. Null when there are no rows.
QWidget* seriesBehaviourCard(const SeriesC& c, QWidget* parent) {
    if (c.behaviour.isEmpty()) return nullptr;
    auto* s = seriesSection("seriesBehaviourCard", QStringLiteral("psychology"), QStringLiteral("Behavioural Trends"), QString(), parent);
    for (const auto& row : c.behaviour) {
        s->body()->addWidget(glyphText(row.label, textStyle(500, 10.5, &AppTokens::muted), &AppTokens::muted, s));
        s->body()->addWidget(line(row.values, textStyle(700, 12, &AppTokens::ink), s));
    }
    return s;
}

// The fixed subtitle states a rule of at least three mocks, but no counting happens here: every
// entry of c.patterns is shown as given.
QWidget* seriesPatternsCard(const SeriesC& c, QWidget* parent) {
    if (c.patterns.isEmpty()) return nullptr;
    auto* s = seriesSection("seriesPatternsCard", QStringLiteral("repeat"), QStringLiteral("Cross-Mock Patterns"), QStringLiteral("Topics weak across ≥3 mocks"), parent);
    for (const auto& p : c.patterns) {
        auto* box = new TintBox(kit_color::fixed(kSeriesViewRed), 0.06, 0.25, 12, s);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
        v->setSpacing(Space::s4);
        auto* h = new QHBoxLayout;
        h->addWidget(line(p.pattern, textStyle(800, 13, &AppTokens::ink), box), 1);
        h->addWidget(seriesPill(p.pct, kSeriesViewRed, box));
        v->addLayout(h);
        v->addWidget(seriesCaption(p.hint, box));
        s->body()->addWidget(box);
    }
    return s;
}

// Unlike the trend cards, where one colour serves the whole card, each section row brings its own
// colour for its delta pill.
QWidget* seriesSectionsCard(const SeriesC& c, QWidget* parent) {
    if (c.sections.isEmpty()) return nullptr;
    auto* s = seriesSection("seriesSectionsCard", QStringLiteral("view_module"), QStringLiteral("Section Trends"),
                   QStringLiteral("Per-section accuracy across the series"), parent);
    for (const auto& r : c.sections) {
        auto* box = new RoundedBox(&AppTokens::surface2, {}, 12, s);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
        v->setSpacing(Space::s4);
        auto* h = new QHBoxLayout;
        h->addWidget(line(r.name, textStyle(700, 13, &AppTokens::ink), box), 1);
        h->addWidget(seriesPill(r.delta, r.color, box, 0.12));
        v->addLayout(h);
        v->addWidget(line(r.series, textStyle(500, 10.5, &AppTokens::muted), box));
        s->body()->addWidget(box);
    }
    return s;
}

// Always returns a card: the rows come first, if there are any, and the note box closes it either
// way.
QWidget* seriesPredictionsCard(const SeriesC& c, QWidget* parent) {
    auto* s = seriesSection("seriesPredictionsCard", QStringLiteral("auto_graph"), QStringLiteral("Predictions"), c.predictionsSubtitle, parent);
    for (const auto& p : c.predictions) {
        auto* h = new QHBoxLayout;
        h->addWidget(seriesCaption(p.label, s), 1);
        auto* value = line(p.values, textStyle(800, 14, &AppTokens::accent), s);
        value->setObjectName(QStringLiteral("predictionValue"));
        h->addWidget(value);
        s->body()->addLayout(h);
    }
    // The background is given as a function of the widget, so the accent is looked up for the
    // object passed in instead of being frozen at build time.
    auto* note = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.06); }, {}, 8, s);
    auto* v = new QVBoxLayout(note);
    v->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    // Without predictions the note is the card's only content and is drawn in the stronger ink
    // colour; below prediction rows it steps back to muted.
    v->addWidget(glyphText(c.predictionNote, textStyle(500, 12, c.predictions.isEmpty() ? ColorRole(&AppTokens::ink) : ColorRole(&AppTokens::muted)),
                           kit_color::fixed(QColor::fromRgba(0xFFFF9800)), note, QStringLiteral("predictionNote")));
    s->body()->addWidget(note);
    return s;
}

}  // namespace

// Sets up only an empty column and starts no request, so a tab that is never opened costs no
// fetch. The margins are zero because the scrolled page brings its own.
SeriesAnalyticsView::SeriesAnalyticsView(QString seriesId, QString currentAttempt, ReportServices* services, QWidget* parent)
    : QWidget(parent), seriesId_(std::move(seriesId)), currentAttempt_(std::move(currentAttempt)), services_(services) {
    setObjectName(QStringLiteral("seriesView"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
}

void SeriesAnalyticsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come each time the tab is shown again, so started_ limits the automatic load to
    // the first. It is not reset after a failure; from then on only an explicit load(), as from
    // Retry, fetches again.
    if (!started_) {
        started_ = true;
        load();
    }
}

void SeriesAnalyticsView::setBody(QWidget* body) {
    // Deletion is deferred because Retry sits inside the body being replaced: its click runs
    // load(), which comes here, and deleting at once would destroy the button while its handler is
    // still running.
    if (body_) body_->deleteLater();
    body_ = body;
    column_->addWidget(body_);
}

void SeriesAnalyticsView::load() {
    // The old Retry button lives until the event loop deletes it, so a second click can still
    // arrive; this test keeps it from starting a second request.
    if (loading_) return;
    loading_ = true;
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* spinner = new KitSpinner(28, 3, &AppTokens::accent, page);
    spinner->setAccessibleName(QStringLiteral("Loading series analytics"));
    v->addWidget(spinner, 0, Qt::AlignCenter);
    // The spinner goes in before the task starts, so that run() replaces it with the result and
    // not the other way round.
    setBody(page);
    startTask(QStringLiteral("SeriesAnalyticsView.load"), run());
}

QCoro::Task<void> SeriesAnalyticsView::run() {
    // The view can be destroyed while the request is pending. This guarded pointer turns null in
    // that case and is a local of the coroutine, so it can be tested without touching the view.
    QPointer<SeriesAnalyticsView> self(this);
    std::optional<series_analytics::SeriesAnalyticsPayload> payload;
    // If the services object is gone, nothing is fetched and payload stays empty; SeriesC::from
    // then decides from the empty value what to show.
    if (services_) {
        auto task = services_->series().get(seriesId_, currentAttempt_);
        payload = co_await std::move(task);
        // Must come straight after the await: everything below uses members of the view.
        if (!self) co_return;
    }
    // Cleared before the page is built, so that a Retry on it gets past the guard in load().
    loading_ = false;
    const SeriesC c = SeriesC::from(payload);
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), Space::s12);
    // Every state but ready gets this centred box with its explanation; the Retry button is added
    // only for failed, since other states are not a failed request.
    if (c.state != SeriesC::State::ready) {
        auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, scroll.body);
        box->setObjectName(QStringLiteral("seriesEmpty"));
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
        v->setSpacing(Space::s8);
        v->addWidget(new KitIconView(QStringLiteral("show_chart"), 32, &AppTokens::muted, box), 0, Qt::AlignHCenter);
        auto* title = line(QStringLiteral("Series Analytics"), textStyle(700, 15, &AppTokens::ink), box);
        title->setAlignment(Qt::AlignHCenter);
        v->addWidget(title);
        auto* text = seriesCaption(c.emptyText, box);
        text->setObjectName(QStringLiteral("seriesEmptyText"));
        text->setAlignment(Qt::AlignHCenter);
        v->addWidget(text);
        if (c.state == SeriesC::State::failed) {
            CustomButton::Props props;
            props.text = QStringLiteral("Retry");
            props.icon = QStringLiteral("refresh");
            props.width = 140;
            props.backgroundColor = &AppTokens::accent;
            props.textColor = kit_color::fixed(Qt::white);
            // Capturing this is sound because the button is a descendant of the view and is
            // destroyed with it.
            props.onTap = [this] { load(); };
            auto* retry = new CustomButton(props, box);
            retry->setObjectName(QStringLiteral("seriesRetry"));
            retry->setAccessibleName(QStringLiteral("Retry"));
            v->addWidget(retry, 0, Qt::AlignHCenter);
        }
        scroll.column->addWidget(box);
    } else {
        // The list order is the order on the page, and null entries keep their place for the loop
        // below.
        QList<QWidget*> cards{seriesScoreCard(c, scroll.body), seriesRankCard(c, scroll.body), seriesStatsCard(c, scroll.body)};
        for (const auto& t : c.trends) cards << seriesTrendView(t, scroll.body);
        cards << seriesMatrixCard(c, scroll.body) << seriesBehaviourCard(c, scroll.body) << seriesPatternsCard(c, scroll.body) << seriesSectionsCard(c, scroll.body);
        // The picker reads the attempts from the payload itself, not from the content object, so
        // payload is tested here before it is dereferenced.
        if (c.canCompare && payload) {
            auto* compare = seriesSection("seriesCompareCard", QStringLiteral("compare_arrows"), QStringLiteral("Mock-vs-Mock Compare"),
                                 QStringLiteral("Pick two attempts to compare"), scroll.body);
            compare->body()->addWidget(new MockComparisonPicker(payload->attempts, services_, compare));
            cards << compare;
        }
        cards << seriesPredictionsCard(c, scroll.body);
        // A card with nothing to show leaves its place as a gap, so the column's rhythm reads
        // the same whichever cards the series fills.
        for (QWidget* w : cards)
            if (w) scroll.column->addWidget(w);
            else scroll.column->addSpacing(Space::s12);
    }
    // Takes up the spare height, so that a short page stays at the top instead of spreading out.
    scroll.column->addStretch(1);
    // The swap comes last, so the spinner stays in place until the new page is complete.
    setBody(scroll.area);
}

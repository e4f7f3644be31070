/*
 * Builds the folding sections of the detailed mock report from a DetailsState, and the graph page
 * that a topic chip opens. Each section function fills a body column with blocks from the unnamed
 * namespace and passes it to section(), which wraps it in a card. While the state is comparing, a
 * section can add a RankCompare and the same kind of block over rank 1's figures. The widgets are
 * a snapshot: nothing here follows later changes of the state, and a chosen topic is only reported
 * through a callback. A tap on one of the student's own topic chips runs through openGraph and
 * pushGraph to a StrengthWeaknessGraph, which carries its own copy of the topic's figures.
 */
#include "app/modules/mock_report/view/mock_details_sections.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <cmath>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QLoggingCategory>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/clear_layout.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/mock_report/view/master_test_report_details_screen.h"
#include "app/shell/navigator.h"
#include "app/core/route_types.h"
#include "app/widgets/animated_circular_chart.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/figure_card.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/tappable.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

// A category of its own lets Qt's logging rules switch the strength dump on or off apart from
// other output.
Q_LOGGING_CATEGORY(lcMockSections, "pelskora.mock_report.sections")

using namespace mock_details_figures;

namespace mock_details_sections {

namespace {

KitText::StyleFor muted(KitText::StyleFor base) {
    // `base` is captured by value because the returned function outlives this call; the muted
    // colour is looked up for the context at each call, not once here.
    return [base](const QObject* c) { return base(c).withColor(AppTokens::muted(c)); };
}

QVBoxLayout* columnOf(QWidget* w, int spacing) {
    auto* col = new QVBoxLayout(w);
    // A layout brings the style's default margins; without zeroing them each nested block would
    // sit further in than its parent.
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(spacing);
    return col;
}

double numberOr0(const std::optional<QString>& text) {
    bool ok = false;
    const double v = text.value_or(QString()).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

// A centred message in a band 150 high.
QWidget* band(const QString& text, const char* name, QWidget* parent) {
    auto* label = new KitText(text, muted(&AppTokens::body), parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(150);
    return label;
}

// `chart` with its centre texts laid over it.
QWidget* centredOver(AnimatedCircularChart* chart, const QStringList& centre, QWidget* holder) {
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    chart->setObjectName(QStringLiteral("chart"));
    grid->addWidget(chart, 0, 0, Qt::AlignCenter);
    // Chart and texts share grid cell 0,0. The texts are created after the chart, and Qt draws
    // later siblings above earlier ones, so swapping the order would put the ring on top.
    auto* texts = new QWidget(holder);
    auto* col = columnOf(texts, Space::s2);
    for (int i = 0; i < centre.size(); ++i) {
        // Index 1 is taken as the figure and gets the large style, the rest are muted captions. In
        // {"Total Questions", "120", "00:45:00"} the 120 stands out, so callers must keep the
        // figure second.
        auto* t = new KitText(centre[i], i == 1 ? KitText::StyleFor(&AppTokens::titleMd) : muted(&AppTokens::caption), texts);
        t->setObjectName(i == 1 ? QStringLiteral("centreValue") : QStringLiteral("centreText"));
        t->setAlignment(Qt::AlignCenter);
        col->addWidget(t);
    }
    grid->addWidget(texts, 0, 0, Qt::AlignCenter);
    // Joins the centre lines into one name for assistive tools, such as "Total Questions 120".
    holder->setAccessibleName(centre.join(QLatin1Char(' ')));
    return holder;
}

// The radial chart laid out from its hole, with its centre texts.
QWidget* chartWithCentre(QSizeF size, const QList<CircularStackEntry>& data, double hole, const QStringList& centre, QWidget* parent) {
    auto* holder = new QWidget(parent);
    return centredOver(new AnimatedCircularChart(size, data, CircularChartType::Radial, hole, holder), centre, holder);
}

// A doughnut whose ring fills `band` of the chart area, with its centre texts.
QWidget* doughnutWithCentre(QSizeF size, const QList<CircularStackEntry>& data, CircularBand band, const QStringList& centre,
                            QWidget* parent) {
    auto* holder = new QWidget(parent);
    return centredOver(new AnimatedCircularChart(size, data, band, holder), centre, holder);
}

// ● Label (n)
QWidget* legendItem(const QString& text, QColor color, QWidget* parent) {
    auto* item = new QWidget(parent);
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    auto* dot = new RoundedBox(kit_color::fixed(color), {}, 5, item);
    // A 10 by 10 box with a corner radius of 5 comes out as a circle.
    dot->setFixedSize(10, 10);
    row->addWidget(dot);
    auto* label = new KitText(text, [](const QObject* c) { return AppTokens::base(c, 600, 12); }, item);
    label->setObjectName(QStringLiteral("legendText"));
    label->setSingleLine();
    row->addWidget(label);
    item->setAccessibleName(text);
    return item;
}

// The entries spread across the line; `toEnds` puts the first and the last at the line's ends.
QWidget* legendRow(const QList<QPair<QString, QColor>>& items, QWidget* parent, bool toEnds = false) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    if (!toEnds) line->addStretch(1);
    for (int i = 0; i < items.size(); ++i) {
        line->addWidget(legendItem(items[i].first, items[i].second, row));
        // Without `toEnds` there is a stretch before, between and after the entries: three entries
        // get four equal gaps. With it only the gaps between entries stretch, so two entries get a
        // single stretch and sit at the two ends.
        if (!toEnds || i + 1 < items.size()) line->addStretch(1);
    }
    return row;
}

// A figure card whose square shows its picture, the icon standing in should it not load.
QWidget* pictureCard(const QString& label, const QString& value, const QString& picture, const QString& icon, QColor tone, QWidget* parent) {
    return new FigureCard(label, value, FigureCard::Look{icon, tone, {}, false, picture}, parent);
}

QWidget* pairRow(QWidget* a, QWidget* b, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s12);
    // Equal stretch factors share the width evenly. Adding the cards to this layout also makes
    // `row` their parent, whatever parent they were created with.
    line->addWidget(a, 1);
    line->addWidget(b, 1);
    return row;
}

// A folding section whose header shows the section's picture in a 50-wide rounded tile (the
// icon stands in should the picture not load).
QWidget* section(const QString& icon, const QString& picture, const DetailsState& state, const QString& title, QWidget* body,
                 const char* name, QWidget* parent) {
    CollapsibleInsightCard::Config config;
    config.icon = icon;
    // A picture set in the state replaces the section's own one, and it does so for every section
    // built from that state. Only that replacement is tinted; the sections' own pictures keep
    // their colours.
    config.picture = state.sectionPicture.isEmpty() ? picture : state.sectionPicture;
    // The test reports' award is a one-colour glyph drawn in the accent.
    config.tintPicture = !state.sectionPicture.isEmpty();
    config.tileSide = 50;
    config.pictureSide = 25;
    config.title = title;
    auto* card = new CollapsibleInsightCard(config, body, nullptr, parent);
    card->setObjectName(QLatin1String(name));
    card->setAccessibleName(title);
    return card;
}

// The guess and answer-change cards show the accuracy mark (upside down on the cards of a
// wrong answer) or, for an answer changed from wrong to wrong, the changing mark; the icon font's
// like mark stands in should the picture not load.
QWidget* accuracyCard(const QString& label, const QString& value, QColor tone, QWidget* parent, FigureCard::Border border = {},
                      bool flipped = false) {
    // The values follow the member order of FigureCard::Look: icon, tone, border, flipped,
    // picture. The flip applies to the mark for a wrong answer, so callers pass true just for
    // those cards.
    return new FigureCard(label, value, FigureCard::Look{QStringLiteral("task_alt"), tone, border, flipped, QStringLiteral("assets/image/accuracy.svg")},
                          parent);
}
QWidget* unchangedCard(const QString& label, const QString& value, QColor tone, QWidget* parent, FigureCard::Border border) {
    return new FigureCard(label, value,
                          FigureCard::Look{QStringLiteral("published_with_changes"), tone, border, false, QStringLiteral("assets/image/accuracy2.svg")},
                          parent);
}
// The pure red of the answer-change borders.
QColor evolveRed() { return QColor(0xFF, 0x00, 0x00); }

// ---- topics ----

QWidget* topicBlock(const std::optional<TopicFigures>& figures, QWidget* parent) {
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("topicBlock"));
    auto* col = columnOf(block, Space::s12);
    // Missing figures and missing single fields both count as 0, so the block keeps its full
    // layout when the server sent nothing for the topic.
    const qint64 correct = figures ? figures->correct.value_or(0) : 0;
    const qint64 skipped = figures ? figures->skipped.value_or(0) : 0;
    const qint64 incorrect = figures ? figures->incorrect.value_or(0) : 0;
    const QString total = figures && figures->total ? QString::number(*figures->total) : QStringLiteral("0");
    // The fallback time goes through the same formatter as a real one, so both show in the same
    // form.
    const QString time = formatTimeString(figures ? figures->time : QStringLiteral("00:00:00"));
    // The segments and the legend below must use the same colour for the same outcome, since the
    // colour is what links them; 12 correct answers draw the correctChart() segment and read
    // "Correct (12)".
    const CircularStackEntry ring{{{double(correct), ThemeManager::correctChart(), QStringLiteral("Correct")},
                                   {double(skipped), ThemeManager::skipChart(), QStringLiteral("Skipped")},
                                   {double(incorrect), ThemeManager::evolveYellow(), QStringLiteral("Incorrect")}},
                                  QStringLiteral("Topicwise Insights")};
    // The ring runs from 65 % to 95 % of the chart area's radius, leaving room in the hole for
    // the three centre lines.
    col->addWidget(doughnutWithCentre(QSizeF(300, 240), {ring}, CircularBand{0.95, 0.65},
                                      {QStringLiteral("Total Questions"), total, time}, block));
    col->addWidget(legendRow({{QStringLiteral("Correct (%1)").arg(correct), ThemeManager::correctChart()},
                              {QStringLiteral("Skipped (%1)").arg(skipped), ThemeManager::skipChart()},
                              {QStringLiteral("Incorrect (%1)").arg(incorrect), ThemeManager::evolveYellow()}},
                             block));
    return block;
}

// ---- guesses ----

QWidget* guessBlock(std::optional<qint64> correct, std::optional<qint64> wrong, const QString& guessed, QWidget* parent) {
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("guessBlock"));
    auto* col = columnOf(block, Space::s12);
    // noGuesses() chooses between the message band and the ring. The two cards below are added in
    // either case, so the block keeps its figures even without a ring.
    if (noGuesses(correct, wrong)) {
        col->addWidget(band(QStringLiteral("No Answer is Guessed "), "noGuesses", block));
    } else {
        const CircularStackEntry ring{{{double(correct.value_or(0)), ThemeManager::greenSuccess(), QStringLiteral("Q1")},
                                       {double(wrong.value_or(0)), ThemeManager::redAlert(), QStringLiteral("Q2")}},
                                      QStringLiteral("Guessed_Questions_Stats")};
        // The centre shows `guessed` as it was passed in; it is not summed from the two counts
        // that size the segments, so the two can differ if the server's figures do.
        col->addWidget(chartWithCentre(QSizeF(500, 300), {ring}, 30, {QStringLiteral("Guessed Answers"), guessed}, block));
    }
    // The counts go to countText() as optionals, not as the 0 used for the ring, which leaves it
    // to that function how a missing count reads.
    col->addWidget(pairRow(accuracyCard(QStringLiteral("Correct Answer"), countText(correct), ThemeManager::edugradiet2(), block),
                           accuracyCard(QStringLiteral("Incorrect Answer"), countText(wrong), ThemeManager::edugradiet3(), block, {}, true),
                           block));
    return block;
}

// ---- answer changes ----

QWidget* evolveBlock(std::optional<qint64> correctToIncorrect, std::optional<qint64> incorrectToCorrect,
                     std::optional<qint64> incorrectToIncorrect, QWidget* parent) {
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("evolveBlock"));
    auto* col = columnOf(block, Space::s12);
    const QColor green = ThemeManager::strengthColor();
    const QColor red = evolveRed();
    // A border pair reads as before and after: green then red is a right answer changed to a wrong
    // one, red then green the reverse. The mark is upside down only here, where the change ended
    // in a wrong answer.
    col->addWidget(accuracyCard(QStringLiteral("Correct to Incorrect"), countText(correctToIncorrect), ThemeManager::edugradiet3(), block, {green, red}, true));
    col->addWidget(accuracyCard(QStringLiteral("Incorrect to Correct"), countText(incorrectToCorrect), ThemeManager::edugradiet2(), block, {red, green}));
    // The answer was wrong before and after, so there is no change of colour to show: one border
    // colour, and no second one.
    col->addWidget(unchangedCard(QStringLiteral("Incorrect to Incorrect"), countText(incorrectToIncorrect), ThemeManager::evolveYellow(), block,
                                 {ThemeManager::evolveYellow(), std::nullopt}));
    return block;
}

// ---- spotlights ----

QWidget* noContent(QWidget* parent) {
    auto* text = new KitText(noContentText(), muted(&AppTokens::body), parent);
    text->setObjectName(QStringLiteral("noContent"));
    text->setAlignment(Qt::AlignCenter);
    return text;
}

// A chip of a spotlight: a pill filled with the strength or weakness colour, the topic name in
// the caption style (white, to read on the fill); a press opens the topic's graph when `open`
// is given.
//   ( Cardiology )
class TopicChip : public Tappable {
public:
    TopicChip(QString name, QColor color, std::function<void()> open, QWidget* parent)
        : Tappable(parent), name_(std::move(name)), color_(color), open_(std::move(open)) {
        setObjectName(QStringLiteral("topicChip"));
        setAccessibleName(name_);
        setProperty("fill", color_);
        // Without an action the chip is only a label, so it is kept out of the Tab order;
        // otherwise keyboard users would stop on something that does nothing.
        if (!open_) setFocusPolicy(Qt::NoFocus);
        // Fixed in both directions, so a layout keeps the chip at its sizeHint() and the pill hugs
        // its text.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetricsF fm(font());
        // Both measures are rounded up, because cutting off a fraction of a pixel could clip the
        // last letter.
        return QSize(int(std::ceil(fm.horizontalAdvance(name_))) + 2 * Space::s12, int(std::ceil(fm.height())) + 2 * Space::s6);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override {
        if (open_) open_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        // The radius is capped at half the height, which makes the ends half circles: a chip 28
        // high has a box of 26 after the inset and so a radius of 13. kRadius itself would only
        // apply to a box more than 71 high.
        const double radius = std::min(kRadius, box.height() / 2);
        p.setPen(Qt::NoPen);
        // The hover shade appears only on chips that open something, so a plain label does not
        // look pressable.
        p.setBrush(hovered() && open_ ? color_.darker(110) : color_);
        p.drawRoundedRect(box, radius, radius);
        p.setFont(font());
        p.setPen(Qt::white);
        p.drawText(box, Qt::AlignCenter, name_);
        paintFocusRing(p, box, radius);
    }

private:
    static constexpr double kRadius = 35.59;
    // Hides QWidget::font() within this class, so sizeHint() and paintEvent() both use the caption
    // style. If one of them used the widget's own font, the measured width would no longer fit the
    // drawn text.
    QFont font() const { return AppTokens::caption(this).font; }
    QString name_;
    QColor color_;
    std::function<void()> open_;
};

QCoro::Task<void> pushGraph(QPointer<Navigator> nav, PageRoutePtr route) {
    // The parameters are taken by value, so the coroutine keeps its own copies after openGraph()
    // has returned. A null navigator, whether none was found or it is already gone, ends the task
    // without a push.
    if (!nav) co_return;
    auto push = nav->push(std::move(route));
    co_await std::move(push);
}

// The graph is a page of its own, not a route of the table.
void openGraph(QWidget* context, std::optional<TopThreeCorrect> strength, std::optional<LastThreeIncorrect> weakness) {
    // The page builder captures copies of both entries, so it does not depend on the section or
    // the report still being there when the page is built. Callers here pass exactly one of the
    // two and leave the other empty.
    auto route = std::make_shared<PageRoute>(RouteTransition::slide, RouteSettings{QStringLiteral("strengthWeaknessGraph"), {}},
                                             [strength, weakness] { return new StrengthWeaknessGraph(strength, weakness); });
    // The press handler cannot wait, so the push runs as a started task; its name tells it apart
    // from other tasks.
    startTask(QStringLiteral("MockDetails.graph"), pushGraph(Navigator::of(context), route));
}

QWidget* chipRow(const QList<QPair<QString, std::function<void()>>>& chips, QColor color, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("chipRow"));
    // As many chips as the server sends, wrapping onto further lines.
    auto* flow = new ChipFlowLayout(row, Space::s8);
    // Each chip gets its own copy of the action. An empty list leaves a row without chips, not the
    // "no content" message; callers check for that case first.
    for (const auto& [name, open] : chips) flow->addWidget(new TopicChip(name, color, open, row));
    return row;
}

// Shows the student's own topics, one chip row per entry. `Entry` chooses which list is read and
// which graph argument is filled, while `strong` chooses only the colour, so a caller has to keep
// the two in step: TopThreeCorrect with true, LastThreeIncorrect with false.
template <typename Entry>
QWidget* ownSpotlight(const QList<std::optional<ReportSrengthModel>>& strength, bool strong, QWidget* parent) {
    // The message depends on the outer list alone. A list that holds only null entries, or entries
    // without topics, is not empty and yields rows without chips.
    if (strength.isEmpty()) return noContent(parent);
    auto* holder = new QWidget(parent);
    auto* col = columnOf(holder, Space::s8);
    for (const auto& entry : strength) {
        QList<QPair<QString, std::function<void()>>> chips;
        if (entry) {
            if constexpr (std::is_same_v<Entry, TopThreeCorrect>) {
                // qCDebug evaluates its operands only when the category is enabled, so the JSON is
                // not built otherwise. noquote() keeps the quotes inside the dump from being
                // escaped.
                qCDebug(lcMockSections).noquote() << "strength" << QString::fromStdString(entry->toJson().dump());
                // value_or() returns a temporary list that lives only as long as the loop, so the
                // action captures `t` by value. The raw `holder` is fine to capture because the
                // chips are its descendants and are deleted along with it.
                for (const TopThreeCorrect& t : entry->topThreeCorrect.value_or(QList<TopThreeCorrect>()))
                    chips.append({t.topicName.value_or(QString()), [holder, t] { openGraph(holder, t, std::nullopt); }});
            } else {
                for (const LastThreeIncorrect& t : entry->lastThreeIncorrect.value_or(QList<LastThreeIncorrect>()))
                    chips.append({t.topicName.value_or(QString()), [holder, t] { openGraph(holder, std::nullopt, t); }});
            }
        }
        // Added even when `entry` is null, so the number of rows matches the number of entries.
        col->addWidget(chipRow(chips, strong ? ThemeManager::strengthColor() : ThemeManager::weaknessColor(), holder));
    }
    return holder;
}

// Rank 1's topics carry only names and accuracy: their chips show the name and open nothing.
QWidget* rankOneSpotlight(const std::optional<QList<AccuracyReport>>& list, bool strong, QWidget* parent) {
    if (!list || list->isEmpty()) return noContent(parent);
    QList<QPair<QString, std::function<void()>>> chips;
    // The empty function is what makes these chips plain labels: TopicChip then takes no focus,
    // shows no hover shade and ignores a tap.
    for (const AccuracyReport& t : *list) chips.append({t.topicName.value_or(QString()), {}});
    return chipRow(chips, strong ? ThemeManager::strengthColor() : ThemeManager::weaknessColor(), parent);
}

}  // namespace

QString noContentText() {
    return QStringLiteral(
        "We're sorry, there's no content available right now. Please check back later or explore other sections for more "
        "educational resources.");
}

// Builds the chooser and the figures of the chosen topic. A choice changes nothing in this section
// by itself: `onChoose` receives the topic name, and the ring shows another topic only when the
// section is built again from a state that holds it.
QWidget* topicSection(const DetailsState& state, std::function<void(QString)> onChoose, QWidget* parent) {
    // Made without a parent, since the card that takes it in does not exist until section() runs
    // at the end.
    auto* body = new QWidget;
    auto* col = columnOf(body, Space::s12);
    col->addWidget(new KitText(QStringLiteral("Choose Topic"), &AppTokens::titleSm, body));
    if (!state.rows.isEmpty()) {
        auto* chooser = new QComboBox(body);
        chooser->setObjectName(QStringLiteral("topicChooser"));
        chooser->setAccessibleName(QStringLiteral("Choose Topic Name"));
        chooser->setPlaceholderText(QStringLiteral("Choose Topic Name"));
        chooser->setMinimumHeight(44);
        chooser->setFont(AppTokens::body(chooser).font);
        for (const auto& row : state.rows) {
            const QString name = row ? row->topicName.value_or(QString()) : QString();
            // The name is stored as text and also as item data, which findData() and the handler
            // below read back. A null row still gets an entry, so the item indexes match those of
            // state.rows.
            chooser->addItem(name, name);
        }
        // Index -1 selects nothing and shows the placeholder. findData() also returns -1 for a
        // topic that is not among the rows; of two rows with the same name it finds the first.
        chooser->setCurrentIndex(state.selectedTopic.isEmpty() ? -1 : chooser->findData(state.selectedTopic));
        // activated fires on the user's choice only, not on the setCurrentIndex() above, so
        // building the section does not call `onChoose`. With currentIndexChanged a rebuild could
        // set off another one. `body` as context ends the connection together with the section.
        QObject::connect(chooser, &QComboBox::activated, body, [chooser, onChoose](int index) { onChoose(chooser->itemData(index).toString()); });
        col->addWidget(chooser);
    }
    // Without a chosen topic there is nothing to set against rank 1, so the comparison is left out
    // as well, even while `comparing` is set.
    if (state.selectedTopic.isEmpty()) {
        col->addWidget(band(QStringLiteral("No Topic Found"), "noTopic", body));
    } else {
        col->addWidget(topicBlock(state.topic, body));
        if (state.comparing) {
            col->addWidget(new RankCompare(body));
            col->addWidget(topicBlock(state.rankTopic, body));
        }
    }
    return section(QStringLiteral("insights"), QStringLiteral("assets/image/insights.png"), state, QStringLiteral("Topicwise Insights"), body, "topicSection", parent);
}

// The limit itself still counts as narrow: 600 gives false, 601 gives true.
bool isWide(double contentWidth) { return contentWidth > 600; }

// Shows the attempt's overall shares as ring, legend and two cards, and below them the same group
// for rank 1 in a narrow comparison. The local `add` builds one such group, so both sides get the
// same layout.
QWidget* overviewSection(const DetailsState& state, QWidget* parent) {
    auto* body = new QWidget;
    auto* col = columnOf(body, Space::s12);
    const bool wide = isWide(state.contentWidth);
    // Each share comes in twice, as the raw value that sizes the segment and as the text for the
    // legend. This lets the legend round a share without changing the ring.
    const auto add = [&](const QString& question, std::optional<QString> correct, std::optional<QString> incorrect,
                         std::optional<QString> skipped, const QString& correctText, const QString& incorrectText,
                         const QString& skippedText, const QString& accuracy, const QString& time) {
        // The segments run incorrect, correct, skipped, while the legend starts with correct; the
        // two are matched by colour, not by position.
        const CircularStackEntry ring{{{numberOr0(incorrect), ThemeManager::evolveYellow(), QStringLiteral("Q1")},
                                       {numberOr0(correct), ThemeManager::correctChart(), QStringLiteral("Q2")},
                                       {numberOr0(skipped), ThemeManager::skipChart(), QStringLiteral("Q3")}},
                                      QStringLiteral("Quarterly Profits")};
        col->addWidget(chartWithCentre(QSizeF(500, 300), {ring}, 40, {QStringLiteral("Total Questions"), question}, body));
        // Only %1 is replaced and the second percent sign stays as text, so "62" gives "Correct
        // (62%)".
        const QPair<QString, QColor> c{QStringLiteral("Correct (%1%)").arg(correctText), ThemeManager::correctChart()};
        const QPair<QString, QColor> i{QStringLiteral("Incorrect (%1%)").arg(incorrectText), ThemeManager::evolveYellow()};
        const QPair<QString, QColor> s{QStringLiteral("Skipped (%1%)").arg(skippedText), ThemeManager::skipChart()};
        if (wide) {
            col->addWidget(legendRow({c, i, s}, body));
        } else {
            // Three entries in one line need the wide layout. In a narrow one the first two go to
            // the ends of their line and the skipped entry is centred on a line of its own.
            col->addWidget(legendRow({c, i}, body, true));
            col->addWidget(legendRow({s}, body));
        }
        col->addWidget(pairRow(pictureCard(QStringLiteral("Accuracy"), accuracy + QStringLiteral("%"), QStringLiteral("assets/image/accuracy.svg"),
                                           QStringLiteral("track_changes"), ThemeManager::edugradiet(), body),
                               pictureCard(QStringLiteral("Time Taken"), time, QStringLiteral("assets/image/timeTaken.svg"), QStringLiteral("timer"),
                                           ThemeManager::edugradiet2(), body),
                               body));
    };
    const auto& r = state.report;
    // With no report the group is still drawn, with an empty question count and time and with
    // shares of 0 in the ring.
    add(r ? countText(r->Question) : QString(), r ? r->correctAnswersPercentage : std::nullopt,
        r ? r->incorrectAnswersPercentage : std::nullopt, r ? r->skippedAnswersPercentage : std::nullopt,
        roundedPercentText(r ? r->correctAnswersPercentage : std::nullopt), roundedPercentText(r ? r->incorrectAnswersPercentage : std::nullopt),
        roundedPercentText(r ? r->skippedAnswersPercentage : std::nullopt), roundedPercentText(r ? r->accuracyPercentage : std::nullopt),
        r ? r->Time.value_or(QString()) : QString());
    // Rank 1's group is stacked here only in the narrow layout; on a wide page this section shows
    // the student's own group alone, even while comparing.
    if (state.comparing && !wide) {
        col->addWidget(new RankCompare(body));
        const auto& o = state.rankOne;
        // Rank 1's shares reach the legend as they stand in the state, while the student's own
        // pass through roundedPercentText(): a text of "33.333" reads "Correct (33.333%)" here.
        add(o ? countText(o->Question) : QString(), o ? o->correctAnswersPercentage : std::nullopt,
            o ? o->incorrectAnswersPercentage : std::nullopt, o ? o->skippedAnswersPercentage : std::nullopt,
            o ? o->correctAnswersPercentage.value_or(QString()) : QString(), o ? o->incorrectAnswersPercentage.value_or(QString()) : QString(),
            o ? o->skippedAnswersPercentage.value_or(QString()) : QString(), o ? o->accuracyPercentage.value_or(QString()) : QString(),
            o ? o->Time.value_or(QString()) : QString());
    }
    return section(QStringLiteral("donut_large"), QStringLiteral("assets/image/seo.png"), state, QStringLiteral("ZorOzezava"), body, "overviewSection", parent);
}

QWidget* guessSection(const DetailsState& state, QWidget* parent) {
    auto* body = new QWidget;
    auto* col = columnOf(body, Space::s12);
    const auto& r = state.report;
    // Every argument falls back to an empty value when there is no report, so guessBlock() alone
    // decides how missing counts look.
    col->addWidget(guessBlock(r ? r->correctGuessCount : std::nullopt, r ? r->wrongGuessCount : std::nullopt,
                              r ? mock_report_figures::marksText(r->guessedAnswersCount) : QString(), body));
    if (state.comparing) {
        col->addWidget(new RankCompare(body));
        const auto& o = state.rankOne;
        // The same block as above, fed from rank 1. If state.rankOne is empty the block still
        // appears, built from missing counts.
        col->addWidget(guessBlock(o ? o->correctGuessCount : std::nullopt, o ? o->wrongGuessCount : std::nullopt,
                                  o ? countText(o->guessedAnswersCount) : QString(), body));
    }
    return section(QStringLiteral("query_stats"), QStringLiteral("assets/image/predictive-chart.png"), state, QStringLiteral("Guess Analytics"), body, "guessSection", parent);
}

QWidget* answerEvolveSection(const DetailsState& state, QWidget* parent) {
    auto* body = new QWidget;
    auto* col = columnOf(body, Space::s12);
    const auto& r = state.report;
    // All three counts have the same type, so the compiler would not notice a swap. The order is
    // correct to incorrect, incorrect to correct, incorrect to incorrect, as evolveBlock() labels
    // them.
    col->addWidget(evolveBlock(r ? r->correctIncorrect : std::nullopt, r ? r->incorrectCorrect : std::nullopt,
                               r ? r->incorrectIncorres : std::nullopt, body));
    if (state.comparing) {
        col->addWidget(new RankCompare(body));
        const auto& o = state.rankOne;
        col->addWidget(evolveBlock(o ? o->correctIncorrect : std::nullopt, o ? o->incorrectCorrect : std::nullopt,
                                   o ? o->incorrectIncorres : std::nullopt, body));
    }
    return section(QStringLiteral("sync_alt"), QStringLiteral("assets/image/briefing.png"), state, QStringLiteral("Answer Evolve"), body, "evolveSection", parent);
}

QWidget* strengthSection(const DetailsState& state, QWidget* parent) {
    auto* body = new QWidget;
    auto* col = columnOf(body, Space::s12);
    // The student's own topics come from state.strength, whose entries hold the strong and the
    // weak lists alike; weaknessSection() reads the same entries for the other list.
    col->addWidget(ownSpotlight<TopThreeCorrect>(state.strength, true, body));
    if (state.comparing) {
        col->addWidget(new RankCompare(body));
        // Rank 1's topics come from its overall report and are of another type than the student's
        // own, hence the separate function for them.
        col->addWidget(rankOneSpotlight(state.rankOne ? state.rankOne->topThreeCorrect : std::nullopt, true, body));
    }
    return section(QStringLiteral("trending_up"), QStringLiteral("assets/image/arrows.png"), state, QStringLiteral("Strength Spotlight"), body, "strengthSection", parent);
}

QWidget* weaknessSection(const DetailsState& state, QWidget* parent) {
    auto* body = new QWidget;
    auto* col = columnOf(body, Space::s12);
    // The template argument and the flag change together: LastThreeIncorrect reads the weak list
    // and opens the graph through its weakness argument, false picks the weakness colour.
    col->addWidget(ownSpotlight<LastThreeIncorrect>(state.strength, false, body));
    if (state.comparing) {
        col->addWidget(new RankCompare(body));
        col->addWidget(rankOneSpotlight(state.rankOne ? state.rankOne->lastThreeIncorrect : std::nullopt, false, body));
    }
    return section(QStringLiteral("trending_down"), QStringLiteral("assets/image/weakness.png"), state, QStringLiteral("Weakness Spotlight"), body, "weaknessSection", parent);
}

}  // namespace mock_details_sections

// ---- the graph page ---------------------------------------------------------------------------

StrengthWeaknessGraph::StrengthWeaknessGraph(std::optional<TopThreeCorrect> strength, std::optional<LastThreeIncorrect> weakness,
                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("strengthWeaknessGraph"));
    // Both kinds carry the same fields; a strength entry wins.
    const auto take = [this](const auto& e) {
        // The generic lambda accepts either type, since only the shared field names matter. The
        // shares are kept as optional text, not as numbers, so that buildChart() can still tell a
        // missing share from 0.
        topicName_ = e.topicName.value_or(QString());
        total_ = QString::number(e.totalQuestions.value_or(0));
        correctShare_ = e.correctAnswersPercentage;
        incorrectShare_ = e.incorrectAnswersPercentage;
    };
    // With neither entry given, nothing is taken and the page is built with the members' initial
    // values.
    if (strength) take(*strength);
    else if (weakness) take(*weakness);
    // Has to follow `take`, which fills topicName_; the title further down relies on it as well.
    setAccessibleName(topicName_);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* bar = new RoundedBox(&AppTokens::surface, {}, 0, this);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, 0, Space::s16, 0);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("graphBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &IconButton::clicked, this, [this] {
        // The navigator is looked up at the press, not in the constructor, where the page may not
        // have its place under a navigator yet. Without one the press does nothing.
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    });
    row->addWidget(back);
    auto* title = new KitText(topicName_, &AppTokens::appBarTitle, bar);
    title->setObjectName(QStringLiteral("graphTitle"));
    title->setSingleLine();
    row->addWidget(title, 1);
    root->addWidget(bar);
    auto* rule = new RoundedBox(&AppTokens::border, {}, 0, this);
    rule->setFixedHeight(1);
    root->addWidget(rule);

    // Under the bar the page's sheet rises over the bar's colour, its top corners rounded, and
    // its column scrolls.
    auto* backdrop = new RoundedBox(&AppTokens::surface, {}, 0, this);
    auto* backdropColumn = new QVBoxLayout(backdrop);
    backdropColumn->setContentsMargins(0, Space::s8, 0, 0);
    auto* sheet = new RoundedBox(&AppTokens::scaffold, {}, 20, backdrop);
    sheet->setObjectName(QStringLiteral("graphSheet"));
    sheet->setTopCornersOnly(true);
    backdropColumn->addWidget(sheet);
    auto* sheetColumn = new QVBoxLayout(sheet);
    sheetColumn->setContentsMargins(0, 0, 0, 0);
    auto scroll = PageScroll::make(sheet, QMargins(Space::s16, Space::s16, Space::s16, Space::s24), Space::s12);
    sheetColumn->addWidget(scroll.area);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, scroll.body);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    // The holder keeps chart and legend apart from the rest of the card, so buildChart() can empty
    // and refill it without touching anything else on the page.
    chartHolder_ = new QWidget(card);
    auto* chartColumn = new QVBoxLayout(chartHolder_);
    chartColumn->setContentsMargins(0, 0, 0, 0);
    chartColumn->setSpacing(Space::s12);
    col->addWidget(chartHolder_);
    // Only possible once the holder has its layout, because buildChart() fetches that layout from
    // it.
    buildChart();
    scroll.column->addWidget(card);
    // Takes up the spare height, so on a tall window the card stays at the top and is not
    // stretched.
    scroll.column->addStretch(1);
    root->addWidget(backdrop, 1);
}

// The ring and the legend in the success and danger colours of the brightness in force; they
// hold plain colours, so a theme switch builds them again.
void StrengthWeaknessGraph::buildChart() {
    // Recorded before anything is built, so a change event that arrives while the chart is being
    // made finds the brightness unchanged and does not start a second build.
    chartDark_ = AppTokens::isDark(this);
    // The cast is unchecked and relies on the constructor giving the holder a QVBoxLayout; another
    // layout type there would need a change here.
    auto* col = static_cast<QVBoxLayout*>(chartHolder_->layout());
    // The old ring and legend have to go first, otherwise each theme switch would add another pair
    // below the last. On the first call the layout is still empty.
    clearLayout(col, DroppedWidgets::deleteNow);
    // A share that is missing or not a number draws no segment, and its legend says "–".
    const auto share = [](const std::optional<QString>& text) -> std::optional<double> {
        bool ok = false;
        const double v = text.value_or(QString()).toDouble(&ok);
        // Unlike numberOr0(), this keeps "no number" apart from 0: a share of "0" reads "Correct
        // (0%)" and a missing one "Correct (–%)", though neither draws a segment.
        return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    };
    const CircularStackEntry ring{{{share(correctShare_).value_or(0), AppTokens::success(this), QStringLiteral("Correct")},
                                   {share(incorrectShare_).value_or(0), AppTokens::danger(this), QStringLiteral("Incorrect")}},
                                  topicName_};
    col->addWidget(mock_details_sections::chartWithCentre(QSizeF(500, 300), {ring}, 40, {QStringLiteral("Total Questions"), total_},
                                                          chartHolder_));
    const auto legend = [&](const QString& label, const std::optional<QString>& text) {
        // The text is shown as it was sent, so "62.50" keeps its last zero. Reading `*text` is
        // valid because share() returns a value only when the text is there and parses.
        return label + QStringLiteral(" (") + (share(text) ? *text : QStringLiteral("–")) + QStringLiteral("%)");
    };
    // These colours are passed as fixed QColor values, the same ones the ring was given above, so
    // ring and legend have to be rebuilt together.
    col->addWidget(mock_details_sections::legendRow({{legend(QStringLiteral("Correct"), correctShare_), AppTokens::success(this)},
                                                     {legend(QStringLiteral("Incorrect"), incorrectShare_), AppTokens::danger(this)}},
                                                    chartHolder_));
}

void StrengthWeaknessGraph::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    const QEvent::Type type = event->type();
    // The holder is tested because a change event can arrive before the constructor has made it.
    // Comparing the brightness skips the rebuild for palette or style changes that stay within
    // light or within dark.
    if ((type == QEvent::PaletteChange || type == QEvent::StyleChange) && chartHolder_ && AppTokens::isDark(this) != chartDark_) buildChart();
}

void StrengthWeaknessGraph::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
        // Returning here leaves the event accepted, so Escape does not travel on to a parent that
        // might close something as well. Other keys go to QWidget, which ignores them and so lets
        // them pass upwards.
        return;
    }
    QWidget::keyPressEvent(event);
}

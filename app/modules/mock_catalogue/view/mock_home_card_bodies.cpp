/*
 * Builds the widget trees shown inside the insight cards, plus the sheet that lists weak topics to
 * drill. The builders keep no state between calls: they turn the given data into finished text and
 * widgets once, so changed data needs a newly built body. A card body without data falls back to
 * one shared spinner-or-message widget, and data that is present wins over a running load. Presses
 * leave through the callbacks passed in, except in the sheet, which answers by closing itself with
 * the chosen row's index.
 */
#include "app/modules/mock_catalogue/view/mock_home_card_bodies.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/widgets/sheet_parts.h"
#include "app/shell/overlays.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_catalogue/store/mock_home_cards.h"
#include "app/modules/mock_catalogue/view/mock_tone_colors.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/modules/mock_catalogue/view/score_sparkline.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace mock_home_card_bodies {

namespace {
using namespace mock_home_cards;

// Installs the column on the widget itself, so the widget must not have a layout yet. The zero
// margins leave the outer padding to whatever holds the body.
QVBoxLayout* columnOf(QWidget* w, int spacing = Space::s8) {
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// A performance tile keeps the grid's fixed shape, 2.6 times as wide as high, whatever width
// its column gets; only a text too tall for that (a large text size) makes it taller.
class StatTileBox : public RoundedBox {
public:
    // Width divided by height: a tile 260 wide comes out 100 high.
    static constexpr double kWidthPerHeight = 2.6;
    using RoundedBox::RoundedBox;
    bool hasHeightForWidth() const override { return true; }
    // The shape gives the height and the content sets the floor. At width 260 the shape asks for
    // 100; if the column inside needs 112, the answer is 112. Before a layout is installed the
    // floor is 0, so the shape alone decides.
    int heightForWidth(int width) const override {
        const int shaped = int(std::lround(width / kWidthPerHeight));
        return std::max(shaped, layout() ? layout()->minimumSize().height() : 0);
    }

protected:
    // Not every layout above asks a widget its height for a width: the tile takes the height
    // of its shape once its column gives it a width.
    void resizeEvent(QResizeEvent* event) override {
        RoundedBox::resizeEvent(event);
        const int shaped = heightForWidth(width());
        // A fixed height is a minimum and a maximum of the same value, so both are compared.
        // Setting it can cause another resize; for an unchanged width that one computes the same
        // height and stops here, which keeps the tile from resizing itself endlessly.
        if (shaped != minimumHeight() || shaped != maximumHeight()) setFixedHeight(shaped);
    }
};

// One tile of the performance grid: the label over its value, centred in the tile's height.
QWidget* statTile(const StatItem& item, QWidget* parent) {
    auto* tile = new StatTileBox(&AppTokens::surface2, &AppTokens::border, 12, parent);
    tile->setObjectName(QStringLiteral("statTile"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Puts the height-for-width dependence into the size policy as well, in agreement with what
    // the tile's own override reports.
    policy.setHeightForWidth(true);
    tile->setSizePolicy(policy);
    auto* column = new QVBoxLayout(tile);
    column->setAlignment(Qt::AlignVCenter);
    column->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    column->setSpacing(Space::s2);
    auto* label = mutedCaption(item.label, tile);
    label->setSingleLine();
    // Only a stat that carries a tone gets a coloured value; the others use the plain title style.
    auto* value = new KitText(item.value,
                              item.tone ? mock_view_parts::toneStyle(&AppTokens::titleMd, *item.tone) : KitText::StyleFor(&AppTokens::titleMd), tile);
    value->setSingleLine();
    value->setObjectName(QStringLiteral("statValue"));
    column->addWidget(label);
    column->addWidget(value);
    // Joins label and value into one name, so assistive technology can read the tile as a single
    // fact instead of two loose texts.
    tile->setAccessibleName(item.label + QStringLiteral(": ") + item.value);
    return tile;
}

// A row of a weak topic, tinted by its accuracy.
QWidget* weakTopicRow(const MockExamWeakTopic& topic, QWidget* parent) {
    // One tone, taken from the unrounded accuracy, colours the fill, border, dot and percentage,
    // so the row cannot mix tones. The figure shown is rounded afterwards, so two rows that print
    // the same percentage may still differ in tone if they lie on either side of a limit.
    const MockTone tone = accuracyTone(topic.accuracyPct);
    // The tone is captured by value because the box may ask for its colours long after this
    // function has returned. Fill and border share one colour and differ only in opacity, 6%
    // against 20%.
    auto* row = new RoundedBox([tone](const QObject* c) { return kit_color::at(mock_tone_colors::of(tone, c), 0.06); },
                               [tone](const QObject* c) { return kit_color::at(mock_tone_colors::of(tone, c), 0.20); }, 10, parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    line->setSpacing(Space::s8);
    line->addWidget(new KitIconView(QStringLiteral("circle"), 10, mock_view_parts::tokenOf(tone), row), 0, Qt::AlignVCenter);
    auto* name = new KitText(topic.topic, &AppTokens::body, row);
    name->setMaxLines(2);
    // The name has the only stretch in the row, so it takes the spare width while the percentage
    // and the wrong count stay together at the right edge.
    line->addWidget(name, 1);
    // The accuracy is already on a scale of 0 to 100, so it is rounded and not multiplied: 42.6
    // becomes "43%".
    const QString accuracy = QString::number(qRound64(topic.accuracyPct)) + QLatin1Char('%');
    auto* pct = new KitText(accuracy, mock_view_parts::toneStyle(&AppTokens::titleSm, tone), row);
    pct->setSingleLine();
    line->addWidget(pct);
    auto* wrong = mutedCaption(QStringLiteral("%1 wrong").arg(topic.wrongCount), row);
    wrong->setSingleLine();
    line->addWidget(wrong);
    row->setAccessibleName(QStringLiteral("%1, %2 accuracy, %3 wrong").arg(topic.topic, accuracy).arg(topic.wrongCount));
    return row;
}

}  // namespace

// The text is used only when nothing is loading; during a load the spinner stands alone, so a card
// never claims to be empty before its answer is in. The "emptyText" name therefore exists only in
// the settled, empty state.
QWidget* emptyOrLoading(const QString& text, bool loading, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = columnOf(box);
    if (loading) {
        column->addWidget(new KitSpinner(24, 2.5, &AppTokens::accent, box), 0, Qt::AlignCenter);
    } else {
        auto* label = mutedCaption(text, box);
        label->setObjectName(QStringLiteral("emptyText"));
        column->addWidget(label);
    }
    return box;
}

QWidget* upcoming(const QList<MockExamUpcoming>& items, bool neetSs, bool loading, const UpcomingActions& actions, QWidget* parent) {
    // The loading flag matters only for an empty list. During a reload with items at hand, those
    // items stay visible instead of giving way to a spinner.
    if (items.isEmpty()) return emptyOrLoading(upcomingEmpty(neetSs), loading, parent);
    auto* box = new QWidget(parent);
    auto* column = columnOf(box);
    // The first item is the headline, so the order of the list decides which mock is featured;
    // nothing is sorted here.
    const MockExamUpcoming& first = items.first();
    auto* title = smallTitle(first.title, box);
    title->setMaxLines(2);
    column->addWidget(title);
    column->addWidget(new KitText(first.scheduledLabel, mock_view_parts::toneStyle(&AppTokens::caption, MockTone::danger), box));
    column->addWidget(mutedCaption(upcomingMeta(first), box));
    // The box below the headline is built only if there are further mocks to name, so a single
    // scheduled mock shows no empty "Next up" frame.
    const QList<MockExamUpcoming> next = nextUp(items);
    if (!next.isEmpty()) {
        auto* nextBox = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, box);
        nextBox->setObjectName(QStringLiteral("nextUp"));
        auto* nextColumn = new QVBoxLayout(nextBox);
        nextColumn->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        nextColumn->setSpacing(Space::s4);
        nextColumn->addWidget(new KitText(QStringLiteral("Next up"), &AppTokens::overline, nextBox));
        for (const MockExamUpcoming& item : next) {
            // The line has no parent until the column adopts it below, so its texts are given the
            // box as their parent directly.
            auto* line = new QHBoxLayout;
            auto* name = new KitText(item.title, &AppTokens::body, nextBox);
            name->setSingleLine();
            name->setObjectName(QStringLiteral("nextUpTitle"));
            auto* when = mutedCaption(item.scheduledLabel, nextBox);
            when->setSingleLine();
            line->addWidget(name, 1);
            line->addWidget(when);
            nextColumn->addLayout(line);
        }
        // An empty string means there is nothing beyond the listed titles, and the line is left
        // out.
        if (const QString more = moreScheduled(items); !more.isEmpty()) {
            auto* moreText = new KitText(more, [](const QObject* c) {
                TextStyle s = AppTokens::caption(c).withColor(AppTokens::muted(c));
                s.font.setItalic(true);
                return s;
            }, nextBox);
            moreText->setObjectName(QStringLiteral("moreScheduled"));
            nextColumn->addWidget(moreText);
        }
        column->addWidget(nextBox);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Space::s8);
    buttons->addWidget(new CustomButton({.onTap = actions.setReminder, .text = QStringLiteral("Set reminder"), .outlined = true,
                                         .height = 40, .icon = QStringLiteral("notifications_none"), .textColor = &AppTokens::ink},
                                        box));
    buttons->addWidget(new CustomButton({.onTap = actions.viewCalendar, .text = QStringLiteral("View calendar"), .height = 40,
                                         .icon = QStringLiteral("calendar_month"), .backgroundColor = &AppTokens::accent,
                                         .textColor = [](const QObject*) { return QColor(Qt::white); }},
                                        box));
    column->addSpacing(Space::s4);
    column->addLayout(buttons);
    return box;
}

QWidget* performance(const std::optional<MockExamPerformance>& p, bool loading, QWidget* parent) {
    if (!p) return emptyOrLoading(QStringLiteral("No mock attempts yet — pick one below to get started."), loading, parent);
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(Space::s8);
    // Equal stretch shares the width evenly between the two columns, and since a tile's height
    // follows its width, neighbouring tiles match in height too.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    const QList<StatItem> stats = performanceStats(*p);
    // Fills the grid row by row, two to a row: index 3 lands in row 1, column 1, and index 4
    // starts row 2 at column 0. An odd count leaves the last right-hand cell empty.
    for (int i = 0; i < stats.size(); ++i) grid->addWidget(statTile(stats[i], box), i / 2, i % 2);
    return box;
}

QWidget* recommended(const std::optional<MockExamRecommendation>& r, bool loading, std::function<void()> attempt, QWidget* parent) {
    if (!r)
        return emptyOrLoading(QStringLiteral("AI recommends the next mock once you've attempted a few — it picks based on your weakest MCQ topics."),
                              loading, parent);
    auto* box = new QWidget(parent);
    auto* column = columnOf(box);
    auto* title = smallTitle(r->title, box);
    title->setMaxLines(2);
    column->addWidget(title);
    column->addWidget(mutedCaption(recommendedLine(*r), box));
    // The reason is optional: without one the note is left out and the action follows the summary
    // line directly.
    if (!r->why.isEmpty()) {
        auto* note = new RoundedBox(&AppTokens::successSoft, [](const QObject*) { return QColor(Qt::transparent); }, 10, box);
        note->setObjectName(QStringLiteral("whyNote"));
        auto* line = new QHBoxLayout(note);
        line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        line->setSpacing(Space::s8);
        line->addWidget(new KitIconView(QStringLiteral("lightbulb"), 18, &AppTokens::success, note), 0, Qt::AlignTop);
        line->addWidget(new KitText(r->why, &AppTokens::body, note), 1);
        column->addWidget(note);
    }
    // A mock still to open cannot be attempted: the card says when it opens, and its button opens
    // the mock's page (its schedule and registration) instead of offering a start.
    if (const std::optional<QString> opensIn = recommendedOpensIn(*r, Clock::now())) {
        // The opening time was compared with the clock once, while building. A body left on screen
        // past that moment keeps this text and its "View mock" button until it is built again.
        auto* when = new KitText(*opensIn, [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::warning(o)); }, box);
        when->setObjectName(QStringLiteral("recommendedOpensIn"));
        column->addWidget(when);
        // Both branches move the same callback into their button. That works because this branch
        // returns before the second move, so the callback is never used after it was given away.
        auto* view = new CustomButton({.onTap = std::move(attempt), .text = QStringLiteral("View mock"), .outlined = true, .height = 44,
                                       .icon = QStringLiteral("schedule"), .textColor = &AppTokens::accent, .borderColor = &AppTokens::accent},
                                      box);
        view->setObjectName(QStringLiteral("recommendedAction"));
        column->addWidget(view);
        return box;
    }
    auto* start = new CustomButton({.onTap = std::move(attempt), .text = QStringLiteral("Attempt now"), .height = 44,
                                    .icon = QStringLiteral("play_arrow"), .backgroundColor = &AppTokens::accent,
                                    .textColor = [](const QObject*) { return QColor(Qt::white); }},
                                   box);
    // The same object name as in the branch above, so a lookup finds the card's one action
    // whichever button was built.
    start->setObjectName(QStringLiteral("recommendedAction"));
    column->addWidget(start);
    return box;
}

// The filter chip is built before any of the early returns, so it stays usable while a filter
// loads and when the chosen filter has no points; otherwise there would be no way back from an
// empty category.
QWidget* trajectory(const TrajectoryView& view, std::function<void()> pickFilter, std::function<void()> clearFilter, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = columnOf(box);
    // The filter chip: the whole chip picks, its end clears a chosen filter.
    auto* chipLine = new QHBoxLayout;
    chipLine->setSpacing(Space::s4);
    auto* chip = new CustomButton({.onTap = std::move(pickFilter), .text = view.filterLabel, .outlined = true, .height = 34,
                                   .radius = 17, .icon = QStringLiteral("filter_list"), .textColor = &AppTokens::ink},
                                  box);
    chip->setAccessibleName(QStringLiteral("Filter trajectory: ") + view.filterLabel);
    chip->setObjectName(QStringLiteral("trajectoryFilter"));
    // Keeps the chip no wider than its content; the stretch at the end of the line takes the rest.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    chipLine->addWidget(chip);
    // An empty id stands for no filter. Only then does the arrow appear, and it is a plain icon;
    // with a filter chosen, a separate clear button takes its place.
    if (!view.filterId.isEmpty()) {
        auto* clear = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Clear filter"), box);
        // The body serves as the connection's context, so the connection ends when the body is
        // destroyed.
        QObject::connect(clear, &IconButton::clicked, box, [clearFilter] { clearFilter(); });
        chipLine->addWidget(clear);
    } else {
        chipLine->addWidget(new KitIconView(QStringLiteral("arrow_drop_down"), 22, &AppTokens::muted, box));
    }
    chipLine->addStretch();
    column->addLayout(chipLine);
    // Checked before the points, so a trajectory still held from the previous filter is not drawn
    // under the new filter's label.
    if (view.filterLoading) {
        column->addWidget(new KitSpinner(18, 2, &AppTokens::accent, box), 0, Qt::AlignLeft);
        return box;
    }
    // A missing trajectory and one without points are treated alike. The sparkline below is
    // therefore always given at least one point.
    if (!view.trajectory || view.trajectory->points.isEmpty()) {
        column->addWidget(emptyOrLoading(trajectoryEmpty(view.filterId, view.filterLabel), view.loading, box));
        return box;
    }
    const MockExamTrajectory& t = *view.trajectory;
    auto* line = new ScoreSparkline(t.points, t.targetPct, box);
    line->setAccessibleName(QStringLiteral("Score trajectory"));
    column->addWidget(line);
    column->addWidget(new KitText(targetLine(t), &AppTokens::body, box));
    // No delta means no line at all, rather than an empty or zero one.
    if (const auto delta = deltaLine(t)) {
        auto* deltaText = new KitText(delta->text, mock_view_parts::toneStyle(&AppTokens::titleSm, delta->tone), box);
        deltaText->setObjectName(QStringLiteral("deltaLine"));
        column->addWidget(deltaText);
    }
    return box;
}

QWidget* weakTopics(const QList<MockExamWeakTopic>& topics, bool loading, std::function<void()> practise, QWidget* parent) {
    if (topics.isEmpty())
        return emptyOrLoading(QStringLiteral("Topics where your mock-exam accuracy is below the cohort will surface here once you have at least one "
                                             "attempt. One tap will open the MCQ Bank pre-filtered to those topics."),
                              loading, parent);
    auto* box = new QWidget(parent);
    auto* column = columnOf(box, Space::s6);
    column->addWidget(mutedCaption(QStringLiteral("Across all mock exams:"), box));
    // Shows the first five in the order given; a shorter list is shown whole, since taking the
    // front of a list stops at its end.
    for (const MockExamWeakTopic& topic : topics.mid(0, 5)) column->addWidget(weakTopicRow(topic, box));
    // The callback may be empty: the button is still shown, and a press then does nothing.
    auto* practiseButton = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Practice weak topics"), {},
                                                      [practise] { if (practise) practise(); }, 44, box);
    practiseButton->setObjectName(QStringLiteral("practiseWeakTopics"));
    practiseButton->setAccessibleName(QStringLiteral("Practice weak topics"));
    column->addWidget(practiseButton);
    return box;
}

// The sheet is created without a parent, so whoever receives it must show it or delete it.
QWidget* weakTopicSheet(const QList<MockExamWeakTopic>& topics) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("weakTopicSheet"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    column->setSpacing(Space::s8);
    column->addWidget(new KitText(
        QStringLiteral("Drill a weak topic"), [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleMd(o), 800); }, sheet));
    column->addWidget(mutedCaption(QStringLiteral("Pulls fresh questions from both the MCQ Bank and Mock pools tagged to the same topic."), sheet));
    // The rows are the front part of the caller's list, so a row's index is valid in that list
    // too: closing with 2 means the caller's third topic. Reordering or filtering here would make
    // the result point at the wrong topic.
    const QList<MockExamWeakTopic> shown = topics.mid(0, 5);
    for (int i = 0; i < shown.size(); ++i) {
        const MockExamWeakTopic& topic = shown[i];
        // An id made only of spaces counts as missing. Such a topic keeps its row, but with an
        // empty tap, a lock and a note in place of its figures, so it cannot close the sheet with
        // a topic that has no id.
        const bool drillable = !topic.topicId.trimmed().isEmpty();
        std::function<void()> tap;
        // The index is captured by value, as the loop variable has moved on by the time of the
        // press. The row is a child of the sheet, so the captured pointer is not kept beyond the
        // sheet's own life.
        if (drillable) tap = [sheet, i] { Overlays::close(sheet, i); };
        auto* row = new TappableRow(topic.topic, tap, sheet);
        row->setObjectName(drillable ? QStringLiteral("weakTopicDrill") : QStringLiteral("weakTopicUntagged"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        line->setSpacing(Space::s12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(Space::s2);
        auto* name = new KitText(topic.topic, [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 700); }, row);
        name->setMaxLines(2);
        texts->addWidget(name);
        // The second percent sign is literal text: 42.4 with 7 wrong answers reads "42% accuracy ·
        // 7 wrong".
        const QString detail = drillable ? QStringLiteral("%1% accuracy · %2 wrong").arg(qRound64(topic.accuracyPct)).arg(topic.wrongCount)
                                         : QStringLiteral("Topic not yet tagged — admin tagger run pending");
        auto* line2 = new KitText(detail, drillable ? &AppTokens::caption : mock_view_parts::toneStyle(&AppTokens::caption, MockTone::warning), row);
        line2->setObjectName(QStringLiteral("weakTopicDetail"));
        texts->addWidget(line2);
        line->addLayout(texts, 1);
        line->addWidget(new KitIconView(drillable ? QStringLiteral("arrow_forward") : QStringLiteral("lock"), 18,
                                        drillable ? &AppTokens::muted : &AppTokens::warning, row));
        column->addWidget(row);
    }
    return sheet;
}

}  // namespace mock_home_card_bodies

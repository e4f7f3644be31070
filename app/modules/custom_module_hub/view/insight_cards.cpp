/*
 * Turns the hub's insight data into finished cards, one free function per card. Each function
 * creates a frame, adds a head row and then its body from top to bottom, and returns the frame for
 * the caller to place. Wording, sorting and bar heights come from insight_card_texts, while
 * loosely typed JSON rows are read through a single helper that supplies fallbacks. Callbacks are
 * moved or copied into the buttons and rows, because these outlive the function that made them.
 * Nothing is refreshed in place, so changed data calls for a new card.
 */
#include "app/modules/custom_module_hub/view/insight_cards.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_hub/store/insight_card_texts.h"
#include "app/modules/custom_module_hub/store/module_config_labels.h"
#include "app/modules/custom_module_hub/view/hub_parts.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace insight_cards {

namespace {

// Reads a JSON field as display text whether it was sent as a string or a number. A missing key, a
// null, a boolean, an array or an object gives the fallback, so callers need no checks of their
// own.
QString insightText(const Json& row, const char* key, const QString& fallback) {
    const auto it = row.find(key);
    if (it == row.end() || it->is_null()) return fallback;
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    // Integers are tested before the general number case, which would match them too. Formatting
    // as a double keeps six significant digits, so 1234567 would turn into 1.23457e+06 and ruin an
    // id.
    if (it->is_number_integer()) return QString::number(it->get<qint64>());
    if (it->is_number()) return QString::number(it->get<double>());
    return fallback;
}

// A fixed square of 34 with a centred icon of 18; one token colours both, with the background at
// 14% opacity.
QWidget* insightTile(const QString& icon, hub_parts::Token tone, QWidget* parent) {
    auto* tile = new RoundedBox([tone](const QObject* c) {
        QColor t = tone(c);
        t.setAlphaF(0.14);
        return t;
    }, {}, 10, parent);
    tile->setFixedSize(34, 34);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new KitIconView(icon, 18, tone, tile), 0, Qt::AlignCenter);
    return tile;
}

// Head row: icon tile, title and an optional muted line under it.
void insightHead(QVBoxLayout* col, QWidget* box, const QString& icon, hub_parts::Token tone, const QString& title, const QString& line) {
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s12);
    head->addWidget(insightTile(icon, tone, box), 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(Space::s2);
    names->addWidget(styledText(title, &AppTokens::titleSm, box, 800));
    // With no line the label is left out altogether, so the title is not followed by an empty row
    // and its spacing.
    if (!line.isEmpty()) names->addWidget(styledText(line, &AppTokens::caption, box, 0, &AppTokens::muted));
    head->addLayout(names, 1);
    col->addLayout(head);
}

// A column of bars of the score trajectory.
// Sketch: for each point, "NN%" on top, an accent bar of its height (bottom-aligned), "#n" below.
class TrajectoryBars : public QWidget {
public:
    TrajectoryBars(QList<ScorePoint> points, QWidget* parent) : QWidget(parent), points_(std::move(points)) {
        // Computed from the member, since the parameter has already been moved from. paintEvent
        // indexes both lists with the same i, so the helper has to return a height for each point.
        heights_ = insight_card_texts::trajectoryHeights(points_);
        setMinimumHeight(110);
        setAccessibleName(QStringLiteral("Score trajectory bars"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int n = int(points_.size());
        // Leaves before the slot width is divided by n.
        if (n == 0) return;
        const double gap = 8;
        // The width is shared equally after the gaps are taken off. With 3 points in a width of
        // 316, each slot is (316 - 16) / 3 = 100; the second starts at x = 108, and its bar, inset
        // by a fifth on both sides, runs from 128 to 188.
        const double w = (width() - gap * (n - 1)) / n;
        const TextStyle label = AppTokens::caption(this);
        p.setFont(label.font);
        const double unit = 1.0;
        const double labelH = 18;
        // The bottom 18 pixels are kept for the attempt numbers, and bars grow upwards from here.
        // At a height of 110 the baseline is 92, so a bar of 60 spans 32 to 92 and its percentage
        // sits between 14 and 32.
        const double baseline = height() - labelH;
        for (int i = 0; i < n; ++i) {
            const double x = i * (w + gap);
            // Heights are used as pixels and do not scale with the widget; extra height only adds
            // empty space above the bars.
            const double h = heights_[i] * unit;
            const QRectF bar(x + w * 0.2, baseline - h, w * 0.6, h);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::accent(this));
            p.drawRoundedRect(bar, 4, 4);
            p.setPen(AppTokens::ink2(this));
            p.drawText(QRectF(x, bar.top() - labelH, w, labelH), Qt::AlignCenter, QStringLiteral("%1%").arg(points_[i].accuracy));
            p.drawText(QRectF(x, baseline, w, labelH), Qt::AlignCenter, QStringLiteral("#%1").arg(points_[i].attemptNo));
        }
    }

private:
    QList<ScorePoint> points_;
    QList<int> heights_;
};

}  // namespace

// The mastery flag picks the colour, the badge and which follow-up is the main offer; the other
// follow-up goes to the link below. While building is true the banner stays visible but offers no
// action: the button is disabled and the link is not created.
QWidget* regenerateBanner(const RegeneratePreview& preview, bool building, std::function<void()> onPrimary,
                          std::function<void(const QString&)> onSecondary, QWidget* parent) {
    using namespace hub_parts;
    const bool mastery = preview.isMastery();
    const Token accent = mastery ? &AppTokens::success : &AppTokens::accent;
    // The border function runs after this call has returned, so the chosen token is captured by
    // value.
    auto* box = new RoundedBox(&AppTokens::surface, [accent](const QObject* c) {
        QColor t = accent(c);
        t.setAlphaF(0.4);
        return t;
    }, 16, parent);
    box->setObjectName(QStringLiteral("regenerateBanner"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    head->addWidget(insightTile(mastery ? QStringLiteral("emoji_events") : QStringLiteral("trending_up"), accent, box));
    head->addWidget(pill(mastery ? QStringLiteral("MASTERY") : QStringLiteral("KEEP GOING"), accent, box));
    head->addWidget(styledText(QStringLiteral("AI follow-up ready"), &AppTokens::titleSm, box, 800), 1);
    col->addLayout(head);
    const QString line = insight_card_texts::improvementLine(preview);
    // The helper decides whether there is a change worth telling; without text the arrow is
    // dropped along with the line.
    if (!line.isEmpty()) {
        auto* row = new QHBoxLayout;
        const bool up = preview.improvement > 0;
        row->addWidget(new KitIconView(up ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"), 16,
                                       up ? &AppTokens::success : &AppTokens::warning, box));
        auto* l = styledText(line, &AppTokens::caption, box, 700, &AppTokens::ink2);
        l->setObjectName(QStringLiteral("improvementLine"));
        row->addWidget(l, 1);
        col->addLayout(row);
    }
    if (!preview.reason.isEmpty()) {
        auto* reason = styledText(preview.reason, &AppTokens::body, box, 0, &AppTokens::ink2);
        reason->setMaxLines(4);
        col->addWidget(reason);
    }
    CustomButton::Props p;
    p.text = building ? QStringLiteral("Building\u2026") : mastery ? QStringLiteral("Generate harder version") : QStringLiteral("Drill the gaps");
    // The icon follows the strategy string, whereas the text and the colour follow isMastery(), so
    // a new strategy has to be considered in both places.
    p.icon = preview.strategy == QLatin1String("harder") ? QStringLiteral("auto_awesome") : QStringLiteral("flag");
    p.isLoading = building;
    p.backgroundColor = accent;
    p.textColor = &AppTokens::onAccent;
    p.height = 44;
    // During a build the button gets an empty callback as well as being disabled below. Otherwise
    // the callback is moved out, so onPrimary must not be used after this line.
    p.onTap = building ? std::function<void()>() : std::move(onPrimary);
    auto* cta = new CustomButton(p, box);
    cta->setObjectName(QStringLiteral("regenerateButton"));
    cta->setAccessibleName(p.text);
    cta->setEnabled(!building);
    col->addWidget(cta);
    if (!building) {
        // The link offers the opposite of the button: with mastery the button makes a harder
        // version and the link passes "drill_gaps"; without it the link passes "harder". These
        // strings are what the callback receives, so they must match what its receiver expects.
        const QString arg = mastery ? QStringLiteral("drill_gaps") : QStringLiteral("harder");
        const QString label = mastery ? QStringLiteral("Or drill the gaps instead") : QStringLiteral("Or jump straight to harder");
        // A quiet underlined link: the filled button above stays the one call to action.
        auto* linkText = new KitText(label, [](const QObject* c) {
            TextStyle s = AppTokens::caption(c);
            s.font.setUnderline(true);
            s.color = AppTokens::muted(c);
            return s;
        });
        linkText->setAlignment(Qt::AlignCenter);
        CustomButton::Props lp;
        lp.text = label;
        lp.height = 32;
        lp.child = linkText;
        // Both values are copied into the lambda, as the link can be pressed long after this
        // function has ended.
        lp.onTap = [onSecondary, arg] {
            if (onSecondary) onSecondary(arg);
        };
        auto* link = new CustomButton(lp, box);
        link->setAccessibleName(label);
        link->setObjectName(QStringLiteral("regenerateLink"));
        col->addWidget(link, 0, Qt::AlignHCenter);
    }
    return box;
}

QWidget* aiInsightCard(const ModuleInsight& insight, std::function<void()> onAction, QWidget* parent) {
    using namespace hub_parts;
    // cardFrame fills this pointer with the card's column, to which all the content below is
    // added; the other cards here use the same pattern.
    QVBoxLayout* col = nullptr;
    QWidget* box = cardFrame(parent, &col, Space::s8);
    box->setObjectName(QStringLiteral("aiInsightCard"));
    auto* head = new QHBoxLayout;
    head->addWidget(insightTile(QStringLiteral("auto_awesome"), &AppTokens::accent, box));
    head->addWidget(styledText(QStringLiteral("AI Insight"), &AppTokens::titleSm, box, 800));
    // The comparison is exact and case-sensitive; an insight from another source simply carries no
    // badge.
    if (insight.source == QLatin1String("claude")) head->addWidget(pill(QStringLiteral("Claude"), &AppTokens::accent, box));
    head->addStretch();
    col->addLayout(head);
    auto* summary = styledText(insight.summary, &AppTokens::body, box);
    summary->setObjectName(QStringLiteral("insightSummary"));
    summary->setMaxLines(6);
    col->addWidget(summary);
    // Each tip becomes a row of its own, at most three lines high; an empty list adds nothing
    // between the summary and the button.
    for (const QString& tip : insight.tips) {
        auto* row = new QHBoxLayout;
        row->addWidget(new KitIconView(QStringLiteral("lightbulb"), 16, &AppTokens::warning, box), 0, Qt::AlignTop);
        auto* t = styledText(tip, &AppTokens::caption, box, 0, &AppTokens::ink2);
        t->setMaxLines(3);
        row->addWidget(t, 1);
        col->addLayout(row);
    }
    // The label and icon are derived from the insight's nextAction, but onAction takes no
    // argument, so the caller has to work out from the same insight what the press should do.
    const auto action = insight_card_texts::nextAction(insight.nextAction);
    auto* b = accentButton(action.label, action.icon, std::move(onAction), box, true, 44);
    b->setObjectName(QStringLiteral("insightAction"));
    col->addWidget(b);
    return box;
}

// An empty list still produces the card with its head, so leaving the card out is up to the
// caller.
QWidget* weakSpotsCard(const QList<Json>& spots, QWidget* parent) {
    using namespace hub_parts;
    QVBoxLayout* col = nullptr;
    QWidget* box = cardFrame(parent, &col, Space::s8);
    box->setObjectName(QStringLiteral("weakSpotsCard"));
    insightHead(col, box, QStringLiteral("error_outline"), &AppTokens::danger, QStringLiteral("Weak spots in this module"),
                insight_card_texts::weakSpotsLine(int(spots.size())));
    for (const Json& s : spots) {
        auto* row = new RoundedBox(&AppTokens::dangerSoft, {}, 10, box);
        auto* lay = new QHBoxLayout(row);
        lay->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        auto* name = styledText(insightText(s, "topic_name", QStringLiteral("Unknown topic")), &AppTokens::body, row, 600);
        name->setMaxLines(2);
        lay->addWidget(name, 1);
        // The count may be a number or a string in the JSON: 3 and "3" both read "3 wrong", and a
        // missing count reads "0 wrong".
        lay->addWidget(pill(insightText(s, "wrong_count", QStringLiteral("0")) + QStringLiteral(" wrong"), &AppTokens::danger, row));
        col->addWidget(row);
    }
    return box;
}

QWidget* relatedModulesCard(const QList<Json>& modules, std::function<void(const QString&, const QString&)> onOpen, QWidget* parent) {
    using namespace hub_parts;
    QVBoxLayout* col = nullptr;
    QWidget* box = cardFrame(parent, &col, Space::s8);
    box->setObjectName(QStringLiteral("relatedModulesCard"));
    insightHead(col, box, QStringLiteral("account_tree"), &AppTokens::accent, QStringLiteral("Related modules"),
                QStringLiteral("Share topics with this module \u2014 study together"));
    for (const Json& m : modules) {
        // The id reaches onOpen as text even when the JSON holds it as a number.
        const QString id = insightText(m, "id", QString());
        const QString name = insightText(m, "name", QStringLiteral("Custom Module"));
        // The callback is copied, not moved, because every row of the loop needs it; id and name
        // are copied because they are locals of this iteration.
        auto* row = new TapPanel(name, [onOpen, id, name] {
            if (onOpen) onOpen(id, name);
        }, box);
        row->setObjectName(QStringLiteral("relatedRow"));
        auto* lay = new QHBoxLayout;
        lay->addWidget(new KitIconView(QStringLiteral("tune"), 18, &AppTokens::accent, row));
        auto* names = new QVBoxLayout;
        auto* n = styledText(name, &AppTokens::body, row, 700);
        n->setSingleLine();
        names->addWidget(n);
        names->addWidget(styledText(insightText(m, "questions", QStringLiteral("0")) + QStringLiteral(" Qs"), &AppTokens::caption, row, 0,
                                    &AppTokens::muted));
        lay->addLayout(names, 1);
        lay->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::ink2, row));
        row->column()->addLayout(lay);
        // Has to follow the last child of the row; until then the labels and icons would take the
        // click instead of the panel.
        row->seal();
        col->addWidget(row);
    }
    return box;
}

QWidget* topicAccuracyCard(const QList<TopicBreakdown>& rows, QWidget* parent) {
    using namespace hub_parts;
    QVBoxLayout* col = nullptr;
    QWidget* box = cardFrame(parent, &col, Space::s8);
    box->setObjectName(QStringLiteral("topicAccuracyCard"));
    insightHead(col, box, QStringLiteral("donut_large"), &AppTokens::accent, QStringLiteral("Topic accuracy"), QStringLiteral("Latest attempt breakdown"));
    // Rows are shown in the order the helper returns, so the caller may pass them in any order.
    for (const TopicBreakdown& r : insight_card_texts::weakestFirst(rows)) {
        // One band colours both the figures and the bar, so the two cannot disagree about how good
        // a topic is.
        const Token band = toneColor(module_config_labels::accuracyBand(int(r.accuracy)));
        auto* line = new QHBoxLayout;
        auto* name = styledText(r.topicName.isEmpty() ? QStringLiteral("Untitled topic") : r.topicName, &AppTokens::body, box, 700);
        name->setObjectName(QStringLiteral("topicName"));
        name->setMaxLines(2);
        line->addWidget(name, 1);
        // With 3 correct of 4 and an accuracy of 75 this reads "3/4 · 75%"; the percentage is the
        // stored one and is not worked out here.
        line->addWidget(styledText(QStringLiteral("%1/%2 \u00B7 %3%").arg(r.correct).arg(r.total).arg(r.accuracy), &AppTokens::caption,
                                   box, 700, band));
        col->addLayout(line);
        // The casts avoid integer division, which would turn 3 of 4 into 0 instead of 0.75; a
        // topic with no questions gets an empty bar rather than a division by zero.
        col->addWidget(new ThinBar(r.total > 0 ? double(r.correct) / double(r.total) : 0.0, box, band));
    }
    return box;
}

QWidget* trajectoryCard(const QList<ScorePoint>& points, QWidget* parent) {
    QVBoxLayout* col = nullptr;
    QWidget* box = cardFrame(parent, &col, Space::s8);
    box->setObjectName(QStringLiteral("trajectoryCard"));
    // Only a count of exactly one drops the plural: "1 test attempt", but "0 test attempts" and "2
    // test attempts".
    insightHead(col, box, QStringLiteral("trending_up"), &AppTokens::accent, QStringLiteral("Score trajectory"),
                QStringLiteral("%1 test attempt%2").arg(points.size()).arg(points.size() == 1 ? "" : "s"));
    col->addWidget(new TrajectoryBars(points, box));
    return box;
}

}  // namespace insight_cards

/*
 * Asks for three replies about one attempt and shows each in its own card. The first show event
 * starts three independent coroutines; each stores its reply, clears its loading flag and calls
 * rebuild, which makes all the cards again from the stored replies and flags. A card therefore
 * keeps no state of its own, and each card method picks one of three bodies: a spinner while
 * loading, a line of text when there is nothing to show, or the content. The free helpers above
 * the class build the frame and the small parts, and taps on the drill leave through
 * onDrillTopic_.
 */
#include "app/modules/mock_report/view/mock_exam_ai_panels.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/services/mock/mock_services.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/tappable.h"
#include "app/helpers/wording.h"

namespace {

// Wraps a style instead of computing one: the colour is looked up for the asking object at each
// call, and the base style is captured by value because the wrapper outlives this call.
KitText::StyleFor muted(KitText::StyleFor base) {
    return [base](const QObject* c) { return base(c).withColor(AppTokens::muted(c)); };
}

// A bordered card: the icon on a tint of the card's colour, the title, then the body.
QWidget* panelCard(const QString& icon, const QString& title, KitIconView::ColorFor color, const char* name, QWidget* body, QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, parent);
    card->setObjectName(QLatin1String(name));
    card->setAccessibleName(title);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s12);
    // The tile is filled with the icon's own colour at 14%, again worked out when asked, so tile
    // and icon stay in step.
    auto* tile = new RoundedBox([color](const QObject* c) { return kit_color::at(color(c), 0.14); }, {}, 8, card);
    tile->setFixedSize(30, 30);
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->addWidget(new KitIconView(icon, 17, color, tile), 0, Qt::AlignCenter);
    head->addWidget(tile);
    head->addWidget(new KitText(title, &AppTokens::titleSm, card), 1);
    col->addLayout(head);
    // Spinner and empty bodies are made without a parent. From here the card owns the body and
    // deletes it with itself.
    body->setParent(card);
    col->addWidget(body);
    return card;
}

// The widget has no parent yet, so the caller must hand it on; panelCard does.
QWidget* spinnerBody() {
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    auto* spinner = new KitSpinner(22, 2, &AppTokens::accent, w);
    spinner->setAccessibleName(QStringLiteral("Loading"));
    row->addWidget(spinner, 0, Qt::AlignCenter);
    return w;
}

QWidget* emptyRow(const QString& text) {
    auto* t = new KitText(text, muted(&AppTokens::caption));
    t->setObjectName(QStringLiteral("emptyRow"));
    return t;
}

// Gives back two things: the new body through the reference and its column as the result. Whatever
// pointer the caller held in body is overwritten, so callers pass in a null one.
QVBoxLayout* bodyColumn(QWidget*& body) {
    body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s8);
    return col;
}

// A drill topic: a dot, the name, the count and, when it has questions, an arrow that opens it.
class DrillTopicRow : public Tappable {
public:
    // The topic is read only here and not kept; a tap later needs just opens_ and the stored
    // action.
    DrillTopicRow(const MockExamDrillBreakdown& topic, std::function<void()> open, QWidget* parent) : Tappable(parent) {
        setObjectName(QStringLiteral("drillTopic"));
        setAccessibleName(topic.topicName + QStringLiteral(", ") + Wording::count(topic.count, QStringLiteral("question")));
        // A topic without questions is left out of keyboard focus. The same test decides the arrow
        // and opens_, so the three must change together.
        setFocusPolicy(topic.questionIds.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, Space::s4, 0, Space::s4);
        row->setSpacing(Space::s8);
        auto* dot = new RoundedBox(&AppTokens::success, {}, 4, this);
        dot->setFixedSize(8, 8);
        row->addWidget(dot);
        row->addWidget(new KitText(topic.topicName, &AppTokens::body, this), 1);
        row->addWidget(new KitText(QString::number(topic.count) + QStringLiteral(" Q"), muted(&AppTokens::caption), this));
        if (!topic.questionIds.isEmpty()) row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, &AppTokens::muted, this));
        opens_ = !topic.questionIds.isEmpty();
        open_ = std::move(open);
    }

protected:
    // A topic without questions gives the haptic and opens nothing.
    void tap() override {
        Haptics::selection();
        // Calling an empty std::function throws, so the action is checked as well as the flag.
        if (opens_ && open_) open_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The ring is drawn 2 pixels inside the row, since painting is clipped at the widget's
        // edge: a 200 by 30 row gets a 196 by 26 ring.
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 6);
    }

private:
    bool opens_ = false;
    std::function<void()> open_;
};

}  // namespace

// The loading flags start out true, so this first rebuild shows three spinners. Nothing is
// requested before the widget is shown.
MockExamAiPanels::MockExamAiPanels(QString attemptId, std::function<void(const MockExamDrillBreakdown&)> onDrillTopic, QWidget* parent)
    : QWidget(parent), attemptId_(std::move(attemptId)), onDrillTopic_(std::move(onDrillTopic)) {
    setObjectName(QStringLiteral("mockExamAiPanels"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s12);
    rebuild();
}

// Merges the topics' ids with the drill's own list, each id once and in order of first appearance.
// Topics [q1, q2] and [q2, q3] with the list [q1, q4] give q1, q2, q3, q4 and a count of 4.
MockExamDrillBreakdown MockExamAiPanels::wholeDrill(const MockExamPostDrill& drill) {
    MockExamDrillBreakdown all;
    all.topicName = QStringLiteral("Post-Mock Drill");
    // The sources travel with each topic's ids; the ids listed outside any topic come from the mock.
    for (const auto& topic : drill.breakdown) {
        for (int i = 0; i < topic.questionIds.size(); ++i) {
            // A repeated id is skipped before either list grows, so ids and sources stay paired by
            // index. The first topic that holds the id decides its source.
            if (all.questionIds.contains(topic.questionIds[i])) continue;
            all.questionIds << topic.questionIds[i];
            // The source list may be shorter than the id list; an id without an entry counts as
            // "mock".
            all.questionSources << topic.questionSources.value(i, QStringLiteral("mock"));
        }
    }
    for (const QString& id : drill.questionIds) {
        if (all.questionIds.contains(id)) continue;
        all.questionIds << id;
        all.questionSources << QStringLiteral("mock");
    }
    // Counted after duplicates are dropped, so it can be lower than the sum of the topics' own
    // counts.
    all.count = all.questionIds.size();
    return all;
}

QString MockExamAiPanels::deltaText(double delta) {
    // QString::number writes a minus but no plus, so the plus is put in front by hand; zero gets
    // no sign.
    return (delta > 0 ? QStringLiteral("+") : QString()) + QString::number(delta, 'f', 1);
}

QColor MockExamAiPanels::scenarioTone(const MockExamWhatIfScenario& scenario, const QString& bestTitle, const QObject* context) {
    // Must come before the test on marks, or a best scenario with no gain would turn muted. The
    // match is by title, so scenarios sharing the best title all count as best.
    if (scenario.title == bestTitle) return AppTokens::success(context);
    return scenario.deltaMarks > 0 ? AppTokens::warning(context) : AppTokens::muted(context);
}

void MockExamAiPanels::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again whenever the widget is hidden and shown; the flag keeps the requests
    // to one round.
    if (started_ || attemptId_.isEmpty()) return;
    started_ = true;
    auto* services = AppScope::find<MockServices>(this);
    if (!services) {
        // Without services no reply will come, so the flags are cleared here and the cards change
        // from spinners to their empty texts.
        summaryLoading_ = whatIfLoading_ = drillLoading_ = false;
        rebuild();
        return;
    }
    MockExamAnalysisService* service = &services->examAnalysis();
    // The three tasks may finish in any order, as each writes only its own reply and flag before
    // rebuilding.
    startTask(QStringLiteral("MockAiPanels.summary"), loadSummary(service));
    startTask(QStringLiteral("MockAiPanels.whatIf"), loadWhatIf(service));
    startTask(QStringLiteral("MockAiPanels.drill"), loadDrill(service));
}

QCoro::Task<void> MockExamAiPanels::loadSummary(MockExamAnalysisService* service) {
    // Taken before the wait, because the panels may be destroyed while the reply is on its way.
    QPointer<MockExamAiPanels> self(this);
    auto result = co_await service->aiSummary(attemptId_);
    // Members may be touched only after this check; if the widget is gone, the reply is dropped.
    if (!self) co_return;
    summary_ = result;
    summaryLoading_ = false;
    // Comes last, since it reads both the reply and the flag. If the summary is the first to
    // arrive, this shows its text beside two spinners.
    rebuild();
}

QCoro::Task<void> MockExamAiPanels::loadWhatIf(MockExamAnalysisService* service) {
    QPointer<MockExamAiPanels> self(this);
    auto result = co_await service->whatIf(attemptId_);
    // As in loadSummary, this has to stand between the wait and the first use of a member.
    if (!self) co_return;
    whatIf_ = result;
    whatIfLoading_ = false;
    rebuild();
}

QCoro::Task<void> MockExamAiPanels::loadDrill(MockExamAnalysisService* service) {
    QPointer<MockExamAiPanels> self(this);
    auto result = co_await service->postMockDrill(attemptId_);
    if (!self) co_return;
    // Until this point drill_ is empty, which drillCard would take for "no questions" if it did
    // not look at the loading flag first.
    drill_ = result;
    drillLoading_ = false;
    rebuild();
}

void MockExamAiPanels::rebuild() {
    // The column is emptied first, or the new cards would be added below the old ones. Keep no
    // pointer to a card or its children across a rebuild.
    clearLayout(column_);
    column_->addWidget(summaryCard(this));
    column_->addWidget(whatIfCard(this));
    column_->addWidget(drillCard(this));
}

QWidget* MockExamAiPanels::summaryCard(QWidget* parent) {
    QWidget* body = nullptr;
    // Loading is tested first because the reply is still empty then and would show the failure
    // text. A narrative of spaces alone counts as empty, and its tip is not shown either.
    if (summaryLoading_) {
        body = spinnerBody();
    } else if (!summary_ || summary_->narrative.trimmed().isEmpty()) {
        body = emptyRow(QStringLiteral("AI narrative not available right now — try again in a moment."));
    } else {
        auto* col = bodyColumn(body);
        // Server-written text goes through the content renderer and its link and image rules.
        SmartContent::Props props;
        props.text = summary_->narrative;
        props.fontSize = 14;
        props.primaryInk = true;
        auto* narrative = new SmartContent(props, ContentEnv{}, body);
        narrative->setObjectName(QStringLiteral("narrative"));
        col->addWidget(narrative);
        // Trimming serves only the test; the tip is shown as it came.
        if (!summary_->tip.trimmed().isEmpty()) {
            auto* tip = new RoundedBox(&AppTokens::warningSoft, [](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.25); }, 12, body);
            tip->setObjectName(QStringLiteral("strategyTip"));
            auto* tipRow = new QHBoxLayout(tip);
            tipRow->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
            tipRow->setSpacing(Space::s8);
            // Top alignment keeps the bulb beside the heading when the tip runs over several
            // lines.
            tipRow->addWidget(new KitIconView(QStringLiteral("lightbulb"), 18, &AppTokens::warning, tip), 0, Qt::AlignTop);
            auto* tipColumn = new QVBoxLayout;
            tipColumn->setSpacing(Space::s2);
            tipColumn->addWidget(new KitText(QStringLiteral("STRATEGY TIP"), &AppTokens::overline, tip));
            SmartContent::Props tipProps;
            tipProps.text = summary_->tip;
            tipProps.fontSize = 13;
            tipProps.primaryInk = true;
            tipColumn->addWidget(new SmartContent(tipProps, ContentEnv{}, tip));
            tipRow->addLayout(tipColumn, 1);
            col->addWidget(tip);
        }
    }
    return panelCard(QStringLiteral("auto_awesome"), QStringLiteral("AI Performance Summary"), &AppTokens::accent, "aiSummaryPanel", body, parent);
}

QWidget* MockExamAiPanels::whatIfCard(QWidget* parent) {
    QWidget* body = nullptr;
    if (whatIfLoading_) {
        body = spinnerBody();
    } else if (!whatIf_ || whatIf_->scenarios.isEmpty()) {
        body = emptyRow(QStringLiteral("Not enough data to model what-if scenarios for this attempt."));
    } else {
        auto* col = bodyColumn(body);
        // The shortest form drops needless decimals: 112 reads "112" and 112.5 reads "112.5",
        // while the changes below always carry one decimal.
        col->addWidget(new KitText(QStringLiteral("Current score: ") + QString::number(whatIf_->currentScore, 'g', QLocale::FloatingPointShortest),
                                   &AppTokens::body, body));
        for (const auto& s : whatIf_->scenarios) {
            const bool best = s.title == whatIf_->bestScenarioTitle;
            const QString bestTitle = whatIf_->bestScenarioTitle;
            // The scenario and title are copied into the tone, because the widgets ask for the
            // colour after the loop variable is gone and whatIf_ may have been replaced.
            const ColorRole tone = [s, bestTitle](const QObject* c) { return scenarioTone(s, bestTitle, c); };
            auto* row = new TintBox(tone, 0.06, 0.20, 10, body);
            row->setObjectName(best ? QStringLiteral("bestScenario") : QStringLiteral("scenario"));
            row->setAccessibleName(s.title + QStringLiteral(": ") + deltaText(s.deltaMarks));
            auto* rowColumn = new QVBoxLayout(row);
            rowColumn->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
            rowColumn->setSpacing(Space::s2);
            auto* first = new QHBoxLayout;
            first->setSpacing(Space::s8);
            first->addWidget(new KitText(s.title, &AppTokens::titleSm, row), 1);
            // With A at +6, B at +2.5 and C at 0, and A named best, A gets the success colour and
            // the badge, B the warning colour and C the muted one.
            if (best) {
                auto* badge = new RoundedBox(tone, {}, 6, row);
                auto* badgeRow = new QHBoxLayout(badge);
                badgeRow->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
                auto* label = new KitText(QStringLiteral("BEST"), [](const QObject* c) { return AppTokens::overline(c).withColor(Qt::white); }, badge);
                badgeRow->addWidget(label);
                first->addWidget(badge);
            }
            auto* delta = new KitText(deltaText(s.deltaMarks), [tone](const QObject* c) { return AppTokens::titleSm(c).withColor(tone(c)); }, row);
            delta->setObjectName(QStringLiteral("scenarioDelta"));
            first->addWidget(delta);
            rowColumn->addLayout(first);
            // A blank explanation adds no label, so the row leaves no gap for it.
            if (!s.explanation.trimmed().isEmpty()) rowColumn->addWidget(new KitText(s.explanation, muted(&AppTokens::caption), row));
            col->addWidget(row);
        }
    }
    return panelCard(QStringLiteral("bar_chart"), QStringLiteral("What If — Score Simulator"), &AppTokens::warning, "whatIfPanel", body, parent);
}

QWidget* MockExamAiPanels::drillCard(QWidget* parent) {
    QWidget* body = nullptr;
    if (drillLoading_) {
        // The drill's own id list decides whether there is content; a breakdown alone does not
        // bring up the card's content.
        body = spinnerBody();
    } else if (!drill_ || drill_->questionIds.isEmpty()) {
        body = emptyRow(QStringLiteral("No drill candidates yet — every weak topic from this attempt is already covered. Once admin runs "
                                       "the Mock-Q AI Tagger, cross-pool drills (MCQ-Bank + Mocks on the same topics) become available too."));
    } else {
        auto* col = bodyColumn(body);
        col->addWidget(new KitText(QStringLiteral("A custom %1-question quiz has been built from your wrong topics in this attempt. Different "
                                                  "questions, same concepts.")
                                       .arg(drill_->questionIds.size()),
                                   &AppTokens::body, body));
        // Each row's action holds its own copy of the topic. Capturing this is sound because the
        // rows are children of the panels and go with them.
        for (const auto& topic : drill_->breakdown)
            col->addWidget(new DrillTopicRow(topic, [this, topic] { if (onDrillTopic_) onDrillTopic_(topic); }, body));
        col->addWidget(new KitText(QStringLiteral("Estimated: ~%1 min").arg(drill_->estimatedMinutes), muted(&AppTokens::caption), body));
        // The whole drill opens like one of its topics, with every question it holds.
        const MockExamDrillBreakdown all = wholeDrill(*drill_);
        CustomButton::Props props;
        props.text = QStringLiteral("Start Post-Mock Drill");
        props.icon = QStringLiteral("play_arrow");
        props.height = 44;
        props.backgroundColor = &AppTokens::success;
        props.textColor = kit_color::fixed(Qt::white);
        // The merged drill is copied into the action, so a tap does not depend on drill_ as it
        // stands later.
        props.onTap = [this, all] {
            Haptics::selection();
            if (onDrillTopic_) onDrillTopic_(all);
        };
        auto* start = new CustomButton(props, body);
        start->setObjectName(QStringLiteral("startDrill"));
        start->setAccessibleName(props.text);
        // Without a way to open the drill the button is not offered.
        start->setVisible(bool(onDrillTopic_));
        col->addWidget(start);
    }
    return panelCard(QStringLiteral("fitness_center"), QStringLiteral("Post-Mock Drill"), &AppTokens::success, "drillPanel", body, parent);
}

/*
 * Loads the AI analysis of one mock attempt and draws it as one of three cards: progress, error
 * with "Retry", or the foldable summary. Control runs from the constructor or retry() into load(),
 * which sets loading_, analysis_ and message_; rebuild() then picks the card from loading_ and
 * analysis_. The open flags live in the object and not in the widgets, so a redraw can replace the
 * whole tree without folding anything. Fields must therefore be updated before rebuild() is
 * called. The free functions build single rows and know nothing of the card's state.
 */
#include "app/modules/mock_report/view/ai_analysis_card.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_report/store/ai_analysis_text.h"
#include "app/services/mock/mock_context_service.h"
#include "app/widgets/border_line.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/sheet_parts.h"

namespace {
namespace ai_analysis_card_view {

// Has the shape of a KitText style function, so callers pass its address and the colours are
// looked up for the object that asks.
TextStyle mutedCaption(const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }

// Appends to `col` at once, so the order of calls is the order on screen. The parent is passed
// separately because `col` may not belong to a widget yet: insightTile fills its text column
// before adding it to the row.
KitText* addText(QVBoxLayout* col, const QString& text, KitText::StyleFor style, const char* name, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setObjectName(QString::fromLatin1(name));
    col->addWidget(t);
    return t;
}

// A surface card with a thin border holding `col`'s rows.
TintBox* plainCard(QVBoxLayout** col, QWidget* parent) {
    // The layout goes back through `col`, whose address must not be null. It belongs to the
    // returned card, and callers fill it afterwards.
    auto* card = new TintBox([](const QObject* o) { return AppTokens::border(o); }, 0.0, 1.0, 16, parent);
    *col = new QVBoxLayout(card);
    (*col)->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    (*col)->setSpacing(Space::s8);
    return card;
}

// [icon on its colour at 15 %]  LABEL
//                               text
QWidget* insightTile(const ai_analysis_text::InsightTile& tile, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("aiInsightTile"));
    // One name for the whole row: the label "Focus" with the text "Revise ECG" is announced as
    // "Focus: Revise ECG".
    row->setAccessibleName(tile.label + QStringLiteral(": ") + tile.text);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s12);
    // A copy, because the lambdas below can run after `tile`, a reference into the caller's loop,
    // is gone.
    const QColor colour = tile.color;
    auto* square = new TintBox([colour](const QObject*) { return colour; }, 0.15, 0.0, 8, row);
    square->setFixedSize(32, 32);
    auto* squareLine = new QHBoxLayout(square);
    squareLine->setContentsMargins(0, 0, 0, 0);
    auto* icon = new KitIconView(tile.icon, 18, &AppTokens::accent, square);
    icon->setFixedColor(colour);
    squareLine->addWidget(icon, 0, Qt::AlignCenter);
    line->addWidget(square, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    addText(texts, tile.label, [colour](const QObject* o) {
        TextStyle s = AppTokens::base(o, 800, 12, colour);
        // Absolute spacing is in pixels, not a percentage of the font's own spacing.
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
        return s;
    }, "aiInsightLabel", row);
    addText(texts, tile.text, &AppTokens::body, "aiInsightText", row);
    line->addLayout(texts, 1);
    return row;
}

// [D1]  [icon]  task                     30m
QWidget* planRow(const MockExamPlanStep& step, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("aiPlanRow"));
    // Day 1 with the task "Revise ECG" and 30 minutes gives the badge "D1", the time "30m" and the
    // accessible name "D1 Revise ECG, 30m".
    const QString day = QStringLiteral("D") + QString::number(step.day);
    const QString minutes = QString::number(step.durationMin) + QStringLiteral("m");
    row->setAccessibleName(day + QStringLiteral(" ") + step.task + QStringLiteral(", ") + minutes);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, Space::s4, 0, Space::s4);
    line->setSpacing(Space::s8);
    auto* badge = new TintBox(&AppTokens::accent, 0.12, 0.0, 6, row);
    auto* badgeLine = new QHBoxLayout(badge);
    badgeLine->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
    auto* dayText = new KitText(day, [](const QObject* o) { return AppTokens::base(o, 800, 11, AppTokens::accent(o)); }, badge);
    dayText->setObjectName(QStringLiteral("aiPlanDay"));
    badgeLine->addWidget(dayText);
    line->addWidget(badge, 0, Qt::AlignVCenter);
    auto* icon = new KitIconView(ai_analysis_text::contentTypeIcon(step.contentType), 18, &AppTokens::accent, row);
    icon->setObjectName(QStringLiteral("aiPlanIcon"));
    line->addWidget(icon, 0, Qt::AlignVCenter);
    auto* task = new KitText(step.task, &AppTokens::body, row);
    task->setObjectName(QStringLiteral("aiPlanTask"));
    // The one stretching item of the row: the task takes the spare width and pushes the minutes to
    // the right edge.
    line->addWidget(task, 1);
    auto* time = new KitText(minutes, &mutedCaption, row);
    time->setObjectName(QStringLiteral("aiPlanMinutes"));
    line->addWidget(time, 0, Qt::AlignVCenter);
    return row;
}

// [TAG] Topic Name                        ~30m
// explanation
// → prescription
QWidget* topicRow(const MockExamTopicDiagnosis& d, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("aiTopicRow"));
    const ai_analysis_text::DiagnosisTag tag = ai_analysis_text::diagnosisTag(d.diagnosisType);
    const QString name = ai_analysis_text::humaniseTopicKey(d.topic);
    // Holds the tag and the topic alone; the time, explanation and prescription are left to their
    // own labels.
    row->setAccessibleName(tag.text + QStringLiteral(" ") + name);
    auto* col = new QVBoxLayout(row);
    col->setContentsMargins(0, Space::s6, 0, Space::s6);
    col->setSpacing(Space::s4);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    // Copied out of `tag`, a local that ends with this call while the pill's lambdas live on.
    const QColor colour = tag.color;
    auto* pill = new TintBox([colour](const QObject*) { return colour; }, 0.15, 0.0, 6, row);
    auto* pillLine = new QHBoxLayout(pill);
    pillLine->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
    auto* tagText = new KitText(tag.text, [colour](const QObject* o) { return AppTokens::base(o, 800, 10, colour); }, pill);
    tagText->setObjectName(QStringLiteral("aiTopicTag"));
    pillLine->addWidget(tagText);
    head->addWidget(pill, 0, Qt::AlignVCenter);
    auto* title = new KitText(name, [](const QObject* o) { return AppTokens::base(o, 700, 14); }, row);
    title->setObjectName(QStringLiteral("aiTopicName"));
    head->addWidget(title, 1);
    // An empty text means there is no time to show. The label is then left out, since a blank one
    // would still take the layout's spacing.
    const QString fix = ai_analysis_text::fixTimeText(d.estimatedFixTimeMinutes);
    if (!fix.isEmpty()) {
        auto* minutes = new KitText(fix, &mutedCaption, row);
        minutes->setObjectName(QStringLiteral("aiTopicMinutes"));
        head->addWidget(minutes, 0, Qt::AlignVCenter);
    }
    col->addLayout(head);
    // Explanation and prescription are each optional; with neither, the row is just its head line.
    if (!d.explanation.isEmpty()) addText(col, d.explanation, &AppTokens::body, "aiTopicExplanation", row);
    if (!d.prescription.isEmpty())
        addText(col, QStringLiteral("→ ") + d.prescription, [](const QObject* o) { return AppTokens::base(o, 700, 13, AppTokens::accent(o)); },
                "aiTopicPrescription", row);
    return row;
}

}  // namespace ai_analysis_card_view
}  // namespace

// The column is made before anything is drawn, because rebuild() clears and fills it.
AiAnalysisCard::AiAnalysisCard(QString userExamId, Loader loader, QWidget* parent)
    : QWidget(parent), userExamId_(std::move(userExamId)), loader_(std::move(loader)) {
    setObjectName(QStringLiteral("aiAnalysisCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // A loader given by the caller takes the place of the service. An empty one has to be filled
    // in before load() runs, since calling an empty std::function throws.
    if (!loader_) {
        // The service keeps no state of its own (the saved copies live in the preferences), so a
        // card needs no scope to load: it can load the moment it is made, as it must.
        loader_ = [](QString id) -> QCoro::Task<std::optional<MockExamAnalysis>> {
            // Lives in the coroutine's frame, so it lasts until the awaited request is done. The
            // lambda captures nothing, so the coroutine does not depend on the lambda object
            // either.
            MockAnalysisService service;
            auto task = service.get(std::move(id));
            co_return co_await std::move(task);
        };
    }
    // loading_ starts out true, so this draws the progress card.
    rebuild();
    // Comes last: load() runs inside the constructor up to its first real wait, and by then it has
    // used loader_, column_ and the flags.
    startTask(QStringLiteral("AiAnalysisCard.load"), load());
}

QString AiAnalysisCard::message() const {
    // && binds tighter than ||, so the text is empty while loading, or when there is an analysis
    // and no message.
    if (loading_ || analysis_ && !message_) return {};
    // The fallback covers a card that has neither an analysis nor a message.
    return message_.value_or(ai_analysis_text::notReadyMessage());
}

// Does nothing during a load, so requests do not overlap. This works because load() sets loading_
// before its first wait.
void AiAnalysisCard::retry() {
    if (loading_) return;
    startTask(QStringLiteral("AiAnalysisCard.retry"), load());
}

QCoro::Task<void> AiAnalysisCard::load() {
    // The card can be destroyed while the request runs. The pointer then turns null, and it has to
    // be checked after the wait before a member is touched.
    QPointer<AiAnalysisCard> self(this);
    loading_ = true;
    // Cleared before the redraw, so the text of a failed try does not outlive a later good one.
    // analysis_ is kept for now.
    message_.reset();
    rebuild();
    try {
        auto task = loader_(userExamId_);
        std::optional<MockExamAnalysis> result = co_await std::move(task);
        if (!self) co_return;
        // Assigned even when empty: a retry that brings nothing drops an earlier analysis and
        // leads to the error card.
        analysis_ = std::move(result);
        loading_ = false;
        // An empty result counts as pending and gets its own text, apart from the one for a thrown
        // error.
        if (!analysis_) message_ = ai_analysis_text::pendingMessage();
    } catch (const std::exception&) {
        // An exception can also arrive after the wait, when the card may be gone, so the check is
        // repeated.
        if (!self) co_return;
        // The earlier analysis, if any, stays; the error card shows only without one.
        loading_ = false;
        message_ = ai_analysis_text::failedMessage();
    }
    // Shared by success and failure, both with loading_ already false; otherwise the progress card
    // would stay.
    rebuild();
}

// Leaves one card in the column. The order of the tests matters: loading_ wins over an earlier
// analysis, so a retry shows progress, and content() is reached only with analysis_ set, which it
// and expandedBody() dereference without a check.
void AiAnalysisCard::rebuild() {
    clearLayout(column_);
    if (loading_) column_->addWidget(skeleton());
    else if (!analysis_) column_->addWidget(errorCard());
    else column_->addWidget(content());
}

// (spinner) Generating AI insights…
// Morventa Vidir is analysing your performance. …
QWidget* AiAnalysisCard::skeleton() {
    using namespace ai_analysis_card_view;
    QVBoxLayout* col = nullptr;
    auto* card = plainCard(&col, this);
    card->setObjectName(QStringLiteral("aiAnalysisProgress"));
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    auto* spinner = new KitSpinner(16, 2, &AppTokens::accent, card);
    spinner->setFixedSize(16, 16);
    head->addWidget(spinner, 0, Qt::AlignVCenter);
    auto* title = new KitText(QStringLiteral("Generating AI insights…"), [](const QObject* o) { return AppTokens::base(o, 700, 14); }, card);
    head->addWidget(title, 1);
    col->addLayout(head);
    addText(col,
            QStringLiteral("Morventa Vidir is analysing your performance. This takes 5–15 seconds the first time, then cached forever."),
            &mutedCaption, "aiAnalysisProgressText", card);
    return card;
}

// (sparkle) AI Analysis
// the message                                  Retry
QWidget* AiAnalysisCard::errorCard() {
    using namespace ai_analysis_card_view;
    QVBoxLayout* col = nullptr;
    auto* card = plainCard(&col, this);
    card->setObjectName(QStringLiteral("aiAnalysisError"));
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    head->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 18, &AppTokens::accent, card), 0, Qt::AlignVCenter);
    head->addWidget(new KitText(QStringLiteral("AI Analysis"), [](const QObject* o) { return AppTokens::base(o, 700, 14); }, card), 1);
    col->addLayout(head);
    auto* foot = new QHBoxLayout;
    foot->setSpacing(Space::s12);
    // rebuild() comes here only when loading is over and there is no analysis, so message() has a
    // text to give.
    auto* text = new KitText(message(), &mutedCaption, card);
    text->setObjectName(QStringLiteral("aiAnalysisMessage"));
    foot->addWidget(text, 1);
    // The local `retry` hides the method of that name, hence the call through `this`.
    auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Retry"), QString(), [this] { this->retry(); }, 32,
                                             card);
    retry->setObjectName(QStringLiteral("aiAnalysisRetry"));
    retry->setLabelWeight(800);
    foot->addWidget(retry, 0, Qt::AlignVCenter);
    col->addLayout(foot);
    return card;
}

// Builds the whole body on each redraw, even when the card is folded.
QWidget* AiAnalysisCard::content() {
    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("auto_awesome");
    // The header reads as the title over the tone line alone, with no eyebrow above them.
    config.title = QStringLiteral("AI Performance Summary");
    config.subtitle = ai_analysis_text::toneLine(analysis_->emotionalTone);
    // Carries the open state over from the card that this one replaces.
    config.initiallyExpanded = expanded_;
    auto* card = new CollapsibleInsightCard(config, expandedBody(), nullptr, this);
    card->setObjectName(QStringLiteral("aiAnalysisContent"));
    // The card keeps its own open flag; it is mirrored so a rebuild (the plan or topics opening)
    // keeps the card open.
    connect(card->header(), &QAbstractButton::clicked, this, [this, card] { expanded_ = card->expanded(); });
    return card;
}

// Empty texts and lists leave no widget behind, and the plan and the topics each bring their own
// divider line, so no divider stands without its section.
QWidget* AiAnalysisCard::expandedBody() {
    using namespace ai_analysis_card_view;
    const MockExamAnalysis& a = *analysis_;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("aiAnalysisBody"));
    auto* col = new QVBoxLayout(body);
    col->setSpacing(Space::s12);
    if (!a.performanceSummary.isEmpty()) addText(col, a.performanceSummary, &AppTokens::body, "aiPerformanceSummary", body);
    if (!a.mentorAdvice.isEmpty()) {
        auto* box = new TintBox(&AppTokens::accent, 0.08, 0.2, 12, body);
        box->setObjectName(QStringLiteral("aiMentorBox"));
        auto* boxCol = new QVBoxLayout(box);
        boxCol->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        boxCol->setSpacing(Space::s4);
        addText(boxCol, QStringLiteral("\U0001F468\u200D\u2695\uFE0F  Mentor takeaway"), [](const QObject* o) {
            TextStyle s = AppTokens::base(o, 800, 12, AppTokens::accent(o));
            s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
            return s;
        }, "aiMentorLabel", box);
        addText(boxCol, a.mentorAdvice, &AppTokens::body, "aiMentorAdvice", box);
        col->addWidget(box);
    }
    for (const auto& tile : ai_analysis_text::insightTiles(a)) col->addWidget(insightTile(tile, body));
    if (!a.improvementPlan.isEmpty()) {
        col->addWidget(new BorderLine(body));
        // Passes the address of the flag, not its value, so that a press changes the member and
        // the next redraw sees it.
        col->addWidget(toggleRow(QStringLiteral("checklist"), ai_analysis_text::planTitle(a.improvementPlan.size()), &planOpen_, "aiPlanToggle", body));
        // While closed, the step rows are not created at all; opening the section builds them in
        // the redraw.
        if (planOpen_)
            for (const auto& step : a.improvementPlan) col->addWidget(planRow(step, body));
    }
    if (!a.topicDiagnoses.isEmpty()) {
        col->addWidget(new BorderLine(body));
        // Has its own flag, so the plan and the topics open and close independently.
        col->addWidget(toggleRow(QStringLiteral("psychology"), ai_analysis_text::topicsTitle(a.topicDiagnoses.size()), &topicsOpen_, "aiTopicsToggle",
                                 body));
        if (topicsOpen_)
            for (const auto& d : a.topicDiagnoses) col->addWidget(topicRow(d, body));
    }
    return body;
}

// [icon] title                                   ⌃/⌄ — flips `*open` and redraws the card.
QWidget* AiAnalysisCard::toggleRow(const QString& icon, const QString& title, bool* open, const char* name, QWidget* parent) {
    // The lambda keeps `open` and uses it long after this call, so it must point to a member of
    // the card, never to a local.
    auto* row = new HoverTapArea([this, open] {
        *open = !*open;
        // The row sits inside the open body, so the redraw has to bring the card back open.
        expanded_ = true;
        // Redrawn after the press has finished with this row.
        QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
    }, 8, 0.04, parent);
    row->setObjectName(QString::fromLatin1(name));
    row->setAccessibleName(title);
    // Read once, while the row is built; it stays right because a flip is followed by a redraw
    // with a new row.
    row->setAccessibleDescription(*open ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s4, Space::s6, Space::s4, Space::s6);
    line->setSpacing(Space::s8);
    line->addWidget(new KitIconView(icon, 18, &AppTokens::accent, row), 0, Qt::AlignVCenter);
    line->addWidget(new KitText(title, [](const QObject* o) { return AppTokens::base(o, 700, 14); }, row), 1);
    line->addWidget(new KitIconView(*open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20, &AppTokens::muted, row), 0,
                    Qt::AlignVCenter);
    // Lets the mouse through the icons and the title, so a press anywhere on the row reaches the
    // tap area. It must follow the last addWidget, as findChildren finds only the children present
    // now.
    for (QWidget* child : row->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

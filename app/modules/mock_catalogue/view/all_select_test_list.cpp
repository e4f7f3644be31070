#include "app/modules/mock_catalogue/view/all_select_test_list.h"

#include <QApplication>

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/modules/mock_catalogue/store/exam_detail_rules.h"
#include "app/modules/mock_catalogue/store/mock_paper_finder.h"
#include "app/modules/mock_catalogue/view/difficulty_indicator.h"
#include "app/modules/mock_catalogue/view/exam_header_section.h"
#include "app/modules/mock_catalogue/view/exam_status_card.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/reading_order_tab.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tour_host.h"

Q_LOGGING_CATEGORY(lcExamDetail, "app.mock_catalogue.exam_detail")

namespace {
namespace exam_detail_view {

const QString kTourId = QStringLiteral("exam_detail_insights");

// The start button, in a band of its own along the page's bottom edge: a button floating over
// the page would hide what lies under it (the leaderboard's figures, a card's right edge).
constexpr int kStartWidth = 200;
constexpr int kStartHeight = 48;
constexpr int kStartBandInset = Space::s12;
// The room left under the page's last card, so the column does not end flush on the start band
// (one unit more than the spacing scale's 24).
constexpr int kEndSpace = 25;

// The insight column in its order: the card kind, the tour key, and what the tour says there
// (nothing: no tour stop).
struct InsightStop {
    std::optional<ExamDetailInsights::Card> card;  // none: the page's own
    QString key;
    QString title;
    QString text;
};
const QList<InsightStop>& insightStops() {
    using Card = ExamDetailInsights::Card;
    static const QList<InsightStop> stops{
        {std::nullopt, QStringLiteral("difficulty"), QStringLiteral("How hard is this exam?"),
         QStringLiteral("Peer-derived difficulty rating from the cohort that has already attempted. Easy / Medium / Hard / Very Hard / Brutal — driven "
                        "by how many people cleared 60%+.")},
        {std::nullopt, QStringLiteral("lastAttempt"), QStringLiteral("Your last attempt"),
         QStringLiteral("Tap through every attempt, see rank, marks, accuracy, jump to the Error Book, or quiz yourself on this attempt's wrong "
                        "answers.")},
        {Card::readiness, QStringLiteral("readiness"), QStringLiteral("Are you ready?"),
         QStringLiteral("Your accuracy on this exam's topics across the MCQ Bank. Tap to see the per-topic dot meter and which one needs the most work.")},
        {Card::prediction, QStringLiteral("prediction"), QStringLiteral("What would you score?"),
         QStringLiteral("A predicted score range and rank range if you took the exam right now. Combines your readiness with the cohort average.")},
        {Card::leaderboardPreview, QStringLiteral("leaderboardPreview"), QStringLiteral("Where you stand"),
         QStringLiteral("Top 3 names, average, median, and the score needed to break the top 10%. Shows your best score and rank when you have a "
                        "valid attempt.")},
        {Card::strategy, QStringLiteral("strategy"), QStringLiteral("AI exam strategy"),
         QStringLiteral("A 100-150-word personalised plan — pacing, which sections to lead with, and how to handle slow questions. Refreshes when "
                        "your readiness moves meaningfully.")},
        {Card::rankImprovement, QStringLiteral("rankImprovement"), QStringLiteral("Path to your next rank"),
         QStringLiteral("The concrete maths version of the AI strategy: marks gap to Top 50 / Top 10%, per-topic plan that adds up to the gap, plus "
                        "an effort estimate.")},
        {Card::retakeRecommendation, QStringLiteral("retakeRecommendation"), QStringLiteral("When should I retake?"),
         QStringLiteral("Looks at your activity since the last attempt — MCQs drilled, errors resolved, readiness shift — and tells you whether to "
                        "retake now, practice more, or wait.")},
        {Card::progressAcrossAttempts, QStringLiteral("progressAcrossAttempts"), QString(), QString()},
        {Card::seriesProgress, QStringLiteral("seriesProgress"), QStringLiteral("Series progress"),
         QStringLiteral("Where this exam fits across the mock series, and whether your scores are trending up across attempted mocks. Tap a series "
                        "name to drill in.")},
    };
    return stops;
}

QCoro::Task<void> awaitDetailRoute(QCoro::Task<QVariant> push) { co_await std::move(push); }

// A crashed attempt's progress: the questions of every section and those with a chosen option.
QPair<qint64, qint64> crashProgress(const ExamState& state) {
    qint64 total = 0, answered = 0;
    for (const SectionState& s : state.sections) {
        total += s.totalQuestions;
        for (const QuestionAnswer& a : s.answers)
            if (!a.selectedOptionId.value_or(QString()).isEmpty()) ++answered;
    }
    return {answered, total};
}

}  // namespace exam_detail_view
}  // namespace

using namespace exam_detail_view;

AllSelectTestList::AllSelectTestList(Args args, TestCategoryStore* store, AttemptEngineServices* attempts, ExamDetailInsights* insights,
                                     QWidget* parent)
    : QWidget(parent), args_(std::move(args)), store_(store), attempts_(attempts), insights_(insights) {
    setObjectName(QStringLiteral("allSelectTestList"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(mock_view_parts::appBar(this, args_.paper.examName.value_or(QString()), {}, [this] { goBack(); }));
    title_ = findChild<KitText*>(QStringLiteral("appBarTitle"));

    body_ = new QWidget(this);
    bodyColumn_ = new QVBoxLayout(body_);
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    root->addWidget(body_, 1);

    startBand_ = new StartBand(this);
    auto* band = new QHBoxLayout(startBand_);
    band->setContentsMargins(Space::s24, kStartBandInset, Space::s24, kStartBandInset);
    // The button stands at the end of the page's column; the band runs from edge to edge.
    ColumnSides::keep(startBand_, Space::s24);
    band->addStretch(1);
    start_ = new CustomButton(CustomButton::Props{.onTap = [this] { startOrRetake(); }, .height = kStartHeight, .width = kStartWidth, .radius = kStartHeight / 2,
                                                  .backgroundColor = &AppTokens::accent, .textColor = &mock_view_parts::onFill},
                              startBand_);
    start_->setObjectName(QStringLiteral("startExam"));
    // At least 200 by 48, and wider or taller as a larger text size needs for its whole label.
    start_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    band->addWidget(start_);
    root->addWidget(startBand_);
    startBand_->hide();
}

// The band under the page: the page's surface with a hairline along its top edge.
void AllSelectTestList::StartBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    p.fillRect(QRect(0, 0, width(), 1), AppTokens::border(this));
}

TestCategoryStore* AllSelectTestList::store() {
    if (!store_) store_ = AppScope::find<TestCategoryStore>(this);
    return store_;
}

AttemptEngineServices* AllSelectTestList::attempts() {
    if (!attempts_) attempts_ = AppScope::find<AttemptEngineServices>(this);
    return attempts_;
}

ExamDetailInsights* AllSelectTestList::insights() {
    if (!insights_) insights_ = AppScope::find<ExamDetailInsights>(this);
    return insights_;
}

// The loads wait for the page to be on screen: its scope is known only then.
void AllSelectTestList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) {
        // Back on top, after an attempt sat over it was handed in and its report closed: the
        // attempt list is read again, so the new attempt is listed without reopening the page.
        TestCategoryStore* s = event->spontaneous() ? nullptr : store();
        if (s && !args_.examId.isEmpty() && !s->isLoading()) {
            quietReload_ = true;
            startTask(QStringLiteral("exam detail attempts on return"), reloadOnReturn(this, s->onAllExamAttemptList(args_.examId)));
        }
        // The open attempt the page offered may have been handed in, or closed by a new start,
        // meanwhile, and an attempt sat over the page may have been left with no session of it
        // on the device (over the paused-session limit): the series row says which is open now.
        if (!event->spontaneous() && (openServerAttempt() || !paused_))
            startTask(QStringLiteral("exam detail paper on return"), completePaper(this, true));
        if (!event->spontaneous()) sendWaitingHandIn();
        return;
    }
    started_ = true;
    sendWaitingHandIn();
    TestCategoryStore* s = store();
    if (s && !args_.examId.isEmpty()) {
        mock_view_parts::redrawOnStore(s, this, TestCategoryStore::Field::examAttemptsModel, [this] { rebuild(); });
        connect(&NetworkService::instance(), &NetworkService::connectionStatusChanged, this, &AllSelectTestList::reloadWhenOnline);
        startTask(QStringLiteral("exam detail attempts"), s->onAllExamAttemptList(args_.examId));
        // A mock handed in behind the page (its clock ran out while the program was closed, and
        // finding it here sent it) joins the attempt list once the server has it.
        if (AttemptEngineServices* a = attempts())
            connect(&a->pendingSubmissions(), &PendingSubmissionQueue::flushed, this, [this](int accepted) {
                TestCategoryStore* st = store();
                if (accepted > 0 && st && !args_.examId.isEmpty())
                    startTask(QStringLiteral("exam detail attempts after a submission"), st->onAllExamAttemptList(args_.examId));
            });
    }
    if (exam_detail_rules::needsSeriesRow(args_.paper)) startTask(QStringLiteral("exam detail paper"), completePaper(this));
    hydrateCrashRecovery();
    hydratePausedSession();
    // The paused card resumes its attempt over this page: back here, it says where it stands now.
    attempt_engine::followStoredSessions(this, [this] {
        paused_.reset();
        hydratePausedSession();
        rebuild();
    });
    rebuild();
    QPointer<AllSelectTestList> self(this);
    Clock::singleShot(800, this, [self] {
        if (self) startTask(QStringLiteral("exam detail tour offer"), offerTour(self));
    });
}

// The paper as its series list gives it, read once when the opener had less: the header's marking
// and sections, the insights and the start then read what they read from the list. An opener
// that names no series (a recommendation, a resume row, a link) leaves the page to find the
// paper in the catalogue by its id, so no way in starts a mock other than its series would.
// Without a connection the page keeps the opener's paper.
QCoro::Task<void> AllSelectTestList::completePaper(QPointer<AllSelectTestList> self, bool openAttemptOnly) {
    auto lookup = MockPaperFinder::find(self->args_.paper.sId.value_or(QString()), self->args_.paper.categoryId.value_or(QString()));
    const std::optional<TestExamPaperListModel> row = co_await std::move(lookup);
    if (!self || !row) co_return;
    // Read again on return: only a change of the open attempt redraws the page, so what the
    // student unfolded stays as it was.
    if (openAttemptOnly && row->exitUserExamId.value_or(QString()).trimmed() == self->args_.paper.exitUserExamId.value_or(QString()).trimmed())
        co_return;
    self->args_.paper = exam_detail_rules::withSeriesRow(self->args_.paper, {*row});
    self->builtKey_.clear();
    self->rebuild();
}

QCoro::Task<void> AllSelectTestList::reloadOnReturn(QPointer<AllSelectTestList> self, QCoro::Task<void> load) {
    co_await std::move(load);
    if (!self) co_return;
    self->quietReload_ = false;
    self->rebuild();
}

// A locally saved attempt that is still running and belongs to this paper. It is matched by
// the exam id: two mocks may share a name, and one's attempt must not continue as the other.
void AllSelectTestList::hydrateCrashRecovery() {
    AttemptEngineServices* services = attempts();
    if (!services) return;
    try {
        std::optional<ExamState> state = services->localExamStorage().getAnyActiveExam();
        if (state && state->status == ExamStatus::inProgress && exam_detail_rules::isSameExam(state->examId, args_.paper)) crashed_ = std::move(state);
    } catch (const std::exception& e) {
        qCDebug(lcExamDetail).noquote() << "crash lookup failed:" << e.what();
    }
}

// The newest paused mock session of this paper.
void AllSelectTestList::hydratePausedSession() {
    AttemptEngineServices* services = attempts();
    if (!services) return;
    try {
        const QList<McqSessionState> sessions = services->sessions().listResumable();
        const QString id = args_.paper.sId.value_or(QString());
        if (id.isEmpty()) return;
        for (const McqSessionState& s : sessions)
            if (s.sessionType == McqSessionType::mock && s.mockExamId.value_or(QString()) == id) {
                paused_ = s;
                break;
            }
    } catch (const std::exception& e) {
        qCDebug(lcExamDetail).noquote() << "paused session lookup failed:" << e.what();
    }
}

// The store holds one attempt list for the whole app: offline it keeps the list of the mock
// opened last, which may be another mock's. That one is not this page's: its attempts, window
// and ranks would be shown under this paper's name.
const ExamAttemptsModel* AllSelectTestList::ownAttempts() const {
    if (!store_ || !store_->examAttemptsModel() || store_->examAttemptsModel()->examId != args_.examId) return nullptr;
    return &*store_->examAttemptsModel();
}

// What the body is drawn from: whether it loads, has no connection, and the attempt list it shows.
QByteArray AllSelectTestList::bodyKey() {
    TestCategoryStore* s = store();
    if (args_.examId.isEmpty()) return QByteArrayLiteral("none");
    if (!s || s->isLoading()) return quietReload_ && !builtKey_.isEmpty() ? builtKey_ : loadingKey();
    // The banners are part of what is drawn: a paused attempt let go of, or one that moved on,
    // redraws them.
    if (const ExamAttemptsModel* own = ownAttempts())
        return QByteArray::fromStdString(own->toJson().dump()) +
               (paused_ ? QStringLiteral("|paused %1 %2").arg(paused_->sessionId).arg(paused_->answeredCount()).toUtf8() : QByteArray()) +
               (crashed_ ? QByteArrayLiteral("|crashed ") + crashed_->attemptId.toUtf8() : QByteArray()) +
               (openServerAttempt() ? QByteArrayLiteral("|open ") + openServerAttempt()->toUtf8() : QByteArray()) +
               (handInOnItsWay() ? QByteArrayLiteral("|handing in ") + handInOnItsWay()->toUtf8() : QByteArray());
    return s->isConnected() ? loadingKey() : QByteArrayLiteral("offline");
}

// The spinner's key names a hand-in on its way: the banner that tells of it is drawn over the
// spinner too, and goes when the server has it.
QByteArray AllSelectTestList::loadingKey() const {
    const std::optional<QString> handingIn = handInOnItsWay();
    return handingIn ? QByteArrayLiteral("loading|handing in ") + handingIn->toUtf8() : QByteArrayLiteral("loading");
}

// Back online without this paper's list (it could not load while offline): load it now.
void AllSelectTestList::reloadWhenOnline(ConnectionStatus status) {
    if (status == ConnectionStatus::online && isVisible()) sendWaitingHandIn();
    TestCategoryStore* s = store();
    if (status == ConnectionStatus::offline || !s || s->isLoading() || ownAttempts() || args_.examId.isEmpty()) return;
    startTask(QStringLiteral("exam detail attempts again"), s->onAllExamAttemptList(args_.examId));
}

// The page telling "HANDING IN" is where a student waits for the result: the hand-in is tried at
// once rather than minutes later at the end of its back-off.
void AllSelectTestList::sendWaitingHandIn() {
    AttemptEngineServices* a = attempts();
    if (a && handInOnItsWay()) a->pendingSubmissions().retryHandInOf(args_.examId);
}

void AllSelectTestList::rebuild() {
    // An opener that names the mock by its id alone (the home's mock card, a link) gives no name:
    // the page's title comes with the paper it completes from the series list.
    if (title_) title_->setText(args_.paper.examName.value_or(QString()));
    // The store also announces changes that leave this page's list as it was (the connection
    // coming back, the same list again): the drawn body, with the student's choices and the
    // cohort figures it loaded, stays.
    const QByteArray key = bodyKey();
    if (key == builtKey_) return;
    builtKey_ = key;
    int scrolled = 0;
    if (auto* old = body_->findChild<QScrollArea*>()) scrolled = old->verticalScrollBar()->value();
    clearLayout(bodyColumn_);
    // Some ways in name no exam at all; there is nothing to load, so say so instead of spinning.
    if (args_.examId.isEmpty()) {
        auto* note = new KitText(QStringLiteral("This mock could not be opened. Go back and choose it from its series."),
                                 [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, body_);
        note->setObjectName(QStringLiteral("noExam"));
        note->setAlignment(Qt::AlignCenter);
        bodyColumn_->addWidget(note, 1, Qt::AlignCenter);
        refreshStart();
        return;
    }
    if (key == QByteArrayLiteral("offline")) {
        bodyColumn_->addWidget(new NoInternetWidget(ConnectivitySources::app(), body_), 1);
        refreshStart();
        return;
    }
    if (key.startsWith(QByteArrayLiteral("loading"))) {
        // A slow server keeps the page loading long after the hand-in: the student reads that
        // it is on its way meanwhile, not a bare spinner.
        if (handInOnItsWay()) bodyColumn_->addWidget(ColumnSides::box(handingInBanner(body_), Space::s16));
        bodyColumn_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, body_), 1, Qt::AlignCenter);
        refreshStart();
        return;
    }
    auto scroll = PageScroll::make(body_, QMargins(Space::s16, Space::s8, Space::s16, kEndSpace), 0);
    QVBoxLayout* inner = mock_view_parts::centredColumn(scroll, this, Space::s12);
    buildBody(inner, inner->parentWidget());
    scroll.column->addStretch();
    bodyColumn_->addWidget(scroll.area, 1);
    scroll.area->verticalScrollBar()->setValue(scrolled);
    // Tab reaches the start button after the page's content, where it sits on screen.
    QWidget* last = nullptr;
    for (QWidget* w : scroll.body->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) last = w;
    if (last) setTabOrder(last, start_);
    refreshStart();
}

// Tab follows the page as it is read, from the back button down through the cards to the
// start button: the insight cards fill in after the page is drawn, so their controls join the
// window's chain last, and Tab from the start button (where the focus goes back to when the
// tour's question is put away) would land on a card in the middle of the page.
bool AllSelectTestList::focusNextPrevChild(bool next) {
    if (ReadingOrderTab::move(this, next)) return true;
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus)))
        if (QWidget* edge = ReadingOrderTab::edgeStop(this, next)) {
            edge->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    return QWidget::focusNextPrevChild(next);
}

void AllSelectTestList::buildBody(QVBoxLayout* column, QWidget* host) {
    const ExamAttemptsModel& attempts = *ownAttempts();
    tourKeys_.clear();
    if (crashed_) column->addWidget(crashBanner(host));
    if (paused_) {
        QWidget* card = attempt_engine::createPausedSessionCard(*paused_, [this] { resumePaused(); }, host);
        column->addWidget(card);
    }
    if (openServerAttempt()) column->addWidget(openAttemptBanner(host));
    if (handInOnItsWay()) column->addWidget(handingInBanner(host));
    const TestExamPaperListModel paper = shownPaper();
    column->addWidget(new ExamHeaderSection(paper, attempts, [this] { openRanking(); }, host));
    const QString examId = args_.paper.sId.value_or(QString());
    if (examId.isEmpty()) return;

    ExamDetailInsights* source = insights();
    const ExamDetailInsights::CardInput input{examId, args_.paper.categoryId.value_or(QString()), {}, 0, attempts, args_.paper.marksAwarded.value_or(0)};
    for (const InsightStop& stop : insightStops()) {
        QWidget* card = nullptr;
        if (stop.key == QLatin1String("difficulty")) card = new DifficultyIndicator(examId, source, host);
        else if (stop.key == QLatin1String("lastAttempt")) card = paper.isAttempt.value_or(false) ? lastAttemptSection(host) : nullptr;
        else if (source && (stop.key != QLatin1String("seriesProgress") || !input.seriesId.isEmpty())) card = source->createCard(*stop.card, input, host);
        if (!card) continue;
        column->addWidget(card);
        // Every entry but the progress across attempts is also a stop of the page's tour.
        if (stop.title.isEmpty()) continue;
        if (TourHost* tour = TourHost::of(this)) tour->registerTarget(stop.key, card, stop.title, stop.text);
        tourKeys_ << stop.key;
    }
}

namespace {

// What one of the page's attempt banners says and in which tone.
struct AttemptBannerLook {
    QString name, icon, overline, line, lineName, action, actionName, actionAccessible;
    QColor (*tone)(const QObject*);
    QColor (*soft)(const QObject*);
    bool lineInTone = false;  // the line in the tone, else in the body's ink
};

// Sketch: [icon | OVERLINE / line | (action)] on the tone's soft fill with a faint tone outline.
QWidget* attemptBanner(QWidget* host, const AttemptBannerLook& look, std::function<void()> onAction) {
    const auto tone = look.tone;
    auto* box = new RoundedBox(look.soft, [tone](const QObject* c) { return kit_color::at(tone(c), 0.35); }, 14, host);
    box->setObjectName(look.name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    row->addWidget(new KitIconView(look.icon, 24, tone, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    texts->addWidget(new KitText(look.overline, [tone](const QObject* c) { return AppTokens::overline(c).withColor(tone(c)); }, box));
    const bool inTone = look.lineInTone;
    auto* line = new KitText(look.line, [tone, inTone](const QObject* c) {
        return inTone ? AppTokens::body(c).withColor(tone(c)) : AppTokens::body(c);
    }, box);
    line->setObjectName(look.lineName);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    if (look.action.isEmpty()) return box;
    auto* go = new CustomButton(CustomButton::Props{.onTap = std::move(onAction), .text = look.action, .height = 36, .radius = 18,
                                                    .backgroundColor = tone, .textColor = &mock_view_parts::onFill},
                                box);
    go->setObjectName(look.actionName);
    go->setAccessibleName(look.actionAccessible);
    go->setFixedWidth(120);
    row->addWidget(go, 0, Qt::AlignVCenter);
    return box;
}

}  // namespace

QWidget* AllSelectTestList::crashBanner(QWidget* host) {
    const auto [answered, total] = crashProgress(*crashed_);
    return attemptBanner(host,
                         AttemptBannerLook{QStringLiteral("crashBanner"), QStringLiteral("warning_amber"), QStringLiteral("ATTEMPT RECOVERED"),
                                           QStringLiteral("App was interrupted with %1 of %2 answered").arg(answered).arg(total),
                                           QStringLiteral("crashLine"), QStringLiteral("Continue"), QStringLiteral("crashContinue"),
                                           QStringLiteral("Continue the recovered attempt"), &AppTokens::warning, &AppTokens::warningSoft, true},
                         [this] { continueCrashed(); });
}

bool AllSelectTestList::sectioned() const { return args_.paper.isSection.value_or(false) || args_.paper.mode == QStringLiteral("sectioned"); }

std::optional<QString> AllSelectTestList::openServerAttempt() const {
    const QString id = args_.paper.exitUserExamId.value_or(QString()).trimmed();
    // A practice of the mock is resumed where it is practised, not as the timed attempt.
    if (id.isEmpty() || args_.paper.isPracticeMode.value_or(false) || paused_ || crashed_) return std::nullopt;
    // Handed in on this device, its hand-in waiting to reach the server.
    if (auto* services = AppScope::find<AttemptEngineServices>(this))
        for (const PendingMockSubmission& row : services->pendingSubmissions().rows())
            if (row.sessionId == id) return std::nullopt;
    // Listed among the handed-in attempts: the paper read before the hand-in still names it.
    if (const ExamAttemptsModel* own = ownAttempts())
        for (const exam_attempts_model::Attempt& a : own->attemptList)
            if (a.userExamId == id) return std::nullopt;
    return id;
}

std::optional<QString> AllSelectTestList::handInOnItsWay() const {
    auto* services = AppScope::find<AttemptEngineServices>(this);
    if (!services || args_.examId.isEmpty()) return std::nullopt;
    const ExamAttemptsModel* own = ownAttempts();
    for (const PendingMockSubmission& row : services->pendingSubmissions().rows()) {
        if (row.mockExamId != args_.examId) continue;
        const bool listed = own && std::any_of(own->attemptList.begin(), own->attemptList.end(),
                                               [&row](const exam_attempts_model::Attempt& a) { return a.userExamId == row.sessionId; });
        if (!listed) return row.sessionId;
    }
    return std::nullopt;
}

// Until the server confirms the hand-in, the attempt list would tell of the attempts before it
// alone: the page says the one just handed in is on its way instead.
QWidget* AllSelectTestList::handingInBanner(QWidget* host) {
    return attemptBanner(host,
                         AttemptBannerLook{QStringLiteral("handingInBanner"), QStringLiteral("cloud_upload"), QStringLiteral("HANDING IN"),
                                           QStringLiteral("Your answers are in. The hand-in is on its way to the server; its result shows here once the "
                                                          "server has it."),
                                           QStringLiteral("handingInLine"), QString(), QString(), QString(), &AppTokens::accent,
                                           &AppTokens::accentSoft, false},
                         {});
}

QWidget* AllSelectTestList::openAttemptBanner(QWidget* host) {
    return attemptBanner(host,
                         AttemptBannerLook{QStringLiteral("openAttemptBanner"), QStringLiteral("pause_circle"), QStringLiteral("ATTEMPT IN PROGRESS"),
                                           sectioned() ? QStringLiteral("Your answers so far are saved. Resume goes on where you left off; the section clock kept running.")
                                                       : QStringLiteral("Your answers so far are saved. Resume goes on with them; the exam clock kept running."),
                                           QStringLiteral("openAttemptLine"), QStringLiteral("Resume"), QStringLiteral("openAttemptResume"),
                                           QStringLiteral("Resume the attempt in progress"), &AppTokens::accent, &AppTokens::accentSoft, false},
                         [this] { resumeOpenAttempt(); });
}

// "YOUR LAST ATTEMPT": the head folds the status card in and out; the card lives (and keeps its
// selection) while folded.
QWidget* AllSelectTestList::lastAttemptSection(QWidget* host) {
    const ExamAttemptsModel& attempts = *ownAttempts();
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, host);
    box->setObjectName(QStringLiteral("lastAttempt"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    column->setSpacing(Space::s8);
    auto* card = new ExamStatusCard(shownPaper(), attempts, args_.isTrend, insights(), box);
    card->setVisible(lastExpanded_);
    // Half a turn: the chevron points up while the card is open.
    auto* chevron = new KitIconView(QStringLiteral("expand_more"), 22, &AppTokens::muted, box);
    chevron->setObjectName(QStringLiteral("lastAttemptChevron"));
    chevron->setTurn(lastExpanded_ ? 180 : 0);
    auto* head = new TappableRow(QStringLiteral("Your last attempt"), [this, card, chevron] {
        lastExpanded_ = !lastExpanded_;
        mock_view_parts::reveal(card, lastExpanded_, 200);
        chevron->turnTo(lastExpanded_ ? 180 : 0, 180);
    }, box);
    head->setObjectName(QStringLiteral("lastAttemptHead"));
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    row->setSpacing(Space::s12);
    row->addWidget(new KitIconView(QStringLiteral("history"), 22, &AppTokens::accent, head), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    auto* first = new QHBoxLayout;
    first->setSpacing(Space::s8);
    first->addWidget(new KitText(QStringLiteral("YOUR LAST ATTEMPT"), [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::muted(c)); }, head));
    QWidget* count = mock_view_parts::tonePill(exam_detail_rules::attemptCountLabel(attempts), MockTone::accent, head);
    count->setObjectName(QStringLiteral("attemptCount"));
    first->addWidget(count);
    first->addStretch();
    texts->addLayout(first);
    auto* summary = new KitText(exam_detail_rules::lastAttemptSummary(attempts, !args_.paper.isDeclaration.value_or(false)), &AppTokens::titleSm, head);
    summary->setObjectName(QStringLiteral("lastAttemptSummary"));
    summary->setSingleLine();
    texts->addWidget(summary);
    row->addLayout(texts, 1);
    chevron->setParent(head);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    column->addWidget(head);
    column->addWidget(card);
    return box;
}

// A paper that does not say it was sat (a scheduled or recommended mock opened from the mock
// home, or one listed before the attempt just made) takes the answer from its attempt list.
TestExamPaperListModel AllSelectTestList::shownPaper() const {
    TestExamPaperListModel paper = args_.paper;
    if (const ExamAttemptsModel* own = ownAttempts(); !paper.isAttempt.value_or(false) && own) paper.isAttempt = !own->attemptList.isEmpty();
    return paper;
}

bool AllSelectTestList::startShown() const { return startBand_->isVisibleTo(this); }

void AllSelectTestList::refreshStart() {
    const ExamAttemptsModel* own = ownAttempts();
    // An attempt in progress is resumed whatever is left of the allowance: it is already counted.
    const bool inProgress = paused_ || openServerAttempt();
    // While a hand-in of this mock is on its way nothing starts or resumes it: the attempt list
    // the allowance is read from does not have that attempt yet, and a new start would close it.
    const bool show = own && !handInOnItsWay() && (inProgress || exam_detail_rules::canStart(*own, args_.count, args_.paper, Clock::now()));
    const bool again = shownPaper().isAttempt.value_or(false);
    CustomButton::Props props = start_->props();
    props.text = inProgress ? QStringLiteral("Resume") : again ? QStringLiteral("Re-Attempt Exam") : QStringLiteral("Attempt Exam");
    props.icon = again && !inProgress ? QStringLiteral("replay") : QStringLiteral("play_arrow");
    start_->setProps(props);
    start_->setAccessibleName(props.text);
    startBand_->setVisible(show);
}

void AllSelectTestList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        goBack();
        return;
    }
    // F5 over a hand-in on its way: try it now.
    if (event->matches(QKeySequence::Refresh) && handInOnItsWay()) {
        sendWaitingHandIn();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AllSelectTestList::open(const QString& route, const QVariantMap& arguments) {
    if (Navigator* nav = Navigator::of(this)) startTask(QStringLiteral("exam detail opens ") + route, awaitDetailRoute(nav->pushNamed(route, arguments)));
}

// With an attempt of this mock in progress (paused on the device, or held open by the server),
// the bar goes on with it, as the attempt's own card does: one action under one word, and no
// second attempt that would leave the first one's answers behind.
void AllSelectTestList::startOrRetake() {
    if (paused_) return resumePaused();
    if (openServerAttempt()) return resumeOpenAttempt();
    openStart();
}

void AllSelectTestList::openStart() {
    const QVariant paper = QVariant::fromValue(args_.paper);
    if (args_.paper.isSection.value_or(false)) {
        open(QStringLiteral("startsectioninstructionscreen"),
             {{QStringLiteral("testExamPaper"), paper}, {QStringLiteral("id"), args_.examId}, {QStringLiteral("type"), args_.type},
              {QStringLiteral("isPractice"), false}, {QStringLiteral("showPredictive"), args_.showPredictive}});
        return;
    }
    open(QStringLiteral("instructionScreen"),
         {{QStringLiteral("type"), args_.type}, {QStringLiteral("testData"), paper}, {QStringLiteral("showPredictive"), args_.showPredictive}});
}

void AllSelectTestList::resumePaused() {
    if (!paused_) return;
    const McqSessionState& s = *paused_;
    const QVariant paper = QVariant::fromValue(args_.paper);
    const QString examId = s.mockExamId.value_or(QString());
    if (resume_meta::detectSectionMode(s)) {
        if (AttemptEngineServices* services = attempts()) services->resume().setPendingResume(s);
        const std::optional<QDateTime> pausedAt = resume_meta::resolveResumeMeta(s).pausedTime;
        open(QStringLiteral("startsectioninstructionscreen"),
             {{QStringLiteral("testExamPaper"), paper},
              {QStringLiteral("id"), examId},
              {QStringLiteral("type"), QStringLiteral("topic")},
              {QStringLiteral("isPractice"), false},
              {QStringLiteral("isResuming"), true},
              {QStringLiteral("pausedUserExamId"), s.userExamId.value_or(QString())},
              {QStringLiteral("resumeQuestionIndex"), s.currentQuestionIndex},
              {QStringLiteral("resumeElapsedSeconds"), s.elapsedSeconds},
              {QStringLiteral("resumeWallClockElapsedSeconds"), s.wallClockElapsedSeconds},
              {QStringLiteral("pausedAt"), pausedAt ? QVariant(pausedAt->toString(Qt::ISODateWithMs)) : QVariant()}});
        return;
    }
    // Its clock ran out while the banner was up: the attempt is handed in, never resumed at 0,
    // and its report opens; the banner goes.
    AttemptEngineServices* services = attempts();
    if (services && McqSessionPersistence::clockRanOut(s) && !PausedSessionResumer::isPracticeMock(s)) {
        QVariantMap report = PausedSessionResumer::ranOutReportArguments(s, examId);
        if (args_.paper.examName) report.insert(QStringLiteral("title"), *args_.paper.examName);
        if (args_.paper.categoryId) report.insert(QStringLiteral("category_id"), *args_.paper.categoryId);
        report.insert(QStringLiteral("isTrend"), args_.isTrend);
        services->sessions().listResumable();  // drops it and queues its submission
        paused_.reset();
        rebuild();
        open(QStringLiteral("mastertestreportscreen"), report);
        return;
    }
    // A timed attempt goes on in the timed exam screen it was first sat in, as every other resume
    // of a mock does: at its question, with its answers, its marks and the time its clock has
    // left. The saved paper carries the questions; the page's own paper has none.
    if (services) services->resume().setPendingResume(s);
    const DecodedPaper saved = PausedSessionResumer::decodePaper(s);
    const bool savedQuestions = saved.paper && saved.paper->test && !saved.paper->test->isEmpty();
    const QVariant questions = savedQuestions ? QVariant::fromValue(*saved.paper) : paper;
    // A practice of the mock goes on in the practice screen it was sat in, not as a timed attempt.
    if (PausedSessionResumer::isPracticeMock(s)) {
        open(QStringLiteral("practicemastertestExams"), PausedSessionResumer::practiceMockArguments(s, questions, examId));
        return;
    }
    QVariantMap timed = PausedSessionResumer::timedMockArguments(s, questions, examId);
    timed.insert(QStringLiteral("isTrend"), args_.isTrend);
    open(QStringLiteral("examScreen"), timed);
}

// No elapsed time goes with it: none is known on the device, and the section hub reads the
// section's clock from the server; the section screen reloads its answers from there too.
void AllSelectTestList::resumeOpenAttempt() {
    const std::optional<QString> attempt = openServerAttempt();
    if (!attempt) return;
    if (!sectioned()) {
        // The timed exam reads the answers and its clock from the server, and its questions.
        open(QStringLiteral("examScreen"), {{QStringLiteral("testData"), QVariant::fromValue(args_.paper)},
                                            {QStringLiteral("id"), args_.examId},
                                            {QStringLiteral("userexamId"), *attempt},
                                            {QStringLiteral("examName"), args_.paper.examName.value_or(QString())},
                                            {QStringLiteral("isTrend"), args_.isTrend},
                                            {QStringLiteral("answersOnServer"), true},
                                            {QStringLiteral("type"), QStringLiteral("MockExam")}});
        return;
    }
    QVariantMap arguments{{QStringLiteral("testExamPaper"), QVariant::fromValue(args_.paper)},
                          {QStringLiteral("id"), args_.examId},
                          {QStringLiteral("type"), QStringLiteral("topic")},
                          {QStringLiteral("isPractice"), false},
                          {QStringLiteral("isResuming"), true},
                          {QStringLiteral("pausedUserExamId"), *attempt}};
    // The server keeps the answers, not the question the student was on: the device's note of
    // an attempt that went on over the pause limit does.
    if (auto* services = AppScope::find<AttemptEngineServices>(this))
        if (const std::optional<McqSessionState> noted = services->sessions().unkeptMock(*attempt))
            arguments.insert(QStringLiteral("resumeQuestionIndex"), noted->currentSectionQuestionIndex.value_or(noted->currentQuestionIndex));
    open(QStringLiteral("startsectioninstructionscreen"), arguments);
}

// The recovered attempt continues under its own ids: the paper's exam id and the attempt's id
// on the server (the saved state is keyed by the exam, and the server knows the attempt).
void AllSelectTestList::continueCrashed() {
    if (!crashed_) return;
    const QString examId = crashed_->examId;
    // The attempt goes on with the time it has left, the paper's duration less the time the
    // recovered record has used: handing on the whole duration gave back the time already spent.
    const qint64 left = std::max<qint64>(0, crashed_->totalRemainingSeconds());
    const QString remaining = QStringLiteral("%1:%2:%3")
                                  .arg(left / 3600, 2, 10, QLatin1Char('0'))
                                  .arg(left / 60 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(left % 60, 2, 10, QLatin1Char('0'));
    open(QStringLiteral("examScreen"), {{QStringLiteral("testData"), QVariant::fromValue(args_.paper)},
                                        {QStringLiteral("id"), examId},
                                        {QStringLiteral("userexamId"), crashed_->attemptId},
                                        {QStringLiteral("customTestId"), examId},
                                        {QStringLiteral("remainingTime"), remaining},
                                        {QStringLiteral("examName"), args_.paper.examName.value_or(QString())},
                                        {QStringLiteral("isTrend"), args_.isTrend},
                                        {QStringLiteral("isAllQSolve"), true},
                                        // The device kept the attempt's clock, not its answers:
                                        // the server has them.
                                        {QStringLiteral("answersOnServer"), true},
                                        {QStringLiteral("type"), QStringLiteral("MockExam")}});
}

// Until results are declared the rank list has nothing to show.
void AllSelectTestList::openRanking() {
    if (args_.paper.isDeclaration.value_or(false)) return;
    open(QStringLiteral("rankListScreen"), {{QStringLiteral("examId"), args_.paper.sId.value_or(QString())}});
}

void AllSelectTestList::goBack() {
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    if (nav->canPop()) {
        nav->maybePop();
        return;
    }
    startTask(QStringLiteral("exam detail back"),
              awaitDetailRoute(nav->pushReplacementNamed(mock_catalogue::kSeriesListRoute,
                                                   QVariantMap{{QStringLiteral("id"), args_.paper.categoryId.value_or(QString())},
                                                               {QStringLiteral("type"), QStringLiteral("topic")},
                                                               {QStringLiteral("showPredictive"), true},
                                                               {QStringLiteral("isTrend"), args_.isTrend}})));
}

QCoro::Task<void> AllSelectTestList::offerTour(QPointer<AllSelectTestList> self) {
    if (!self || !self->isVisible()) co_return;
    auto asked = maybePromptForTutorial(self, kTourId, QStringLiteral("Take a quick tour of the new insights?"),
                                        QStringLiteral("Walk through every card on this screen — Readiness, Predicted Score, Leaderboard preview, AI "
                                                       "Strategy, Path to next rank, Retake recommendation, and the Compare attempts shortcut. Under a "
                                                       "minute."));
    const bool yes = co_await std::move(asked);
    if (!yes || !self) co_return;
    try {
        static const QStringList order{QStringLiteral("difficulty"),     QStringLiteral("readiness"),           QStringLiteral("prediction"),
                                       QStringLiteral("leaderboardPreview"), QStringLiteral("strategy"),     QStringLiteral("rankImprovement"),
                                       QStringLiteral("retakeRecommendation"), QStringLiteral("seriesProgress"), QStringLiteral("lastAttempt")};
        QStringList keys;
        for (const QString& k : order)
            if (self->tourKeys_.contains(k)) keys << k;
        WalkthroughService::TourStart start = TourHost::tourStart(self, keys, keys);
        start.featureId = kTourId;
        start.version = 1;
        WalkthroughService::instance().safeStart(std::move(start));
    } catch (const std::exception& e) {
        qCDebug(lcExamDetail).noquote() << QStringLiteral("[walkthrough] exam-detail-insights tour failed: ") + QString::fromUtf8(e.what());
    }
}

/*
 * Shows the instructions before a sectioned exam, creates the attempt and replaces itself with the
 * hub screen. The constructor picks one of three layouts from the arguments, and the first
 * showEvent begins the work: a resumed exam goes straight to handOver with its existing id, while
 * a new one connects the store and may probe for a warm-up. A start from the button, the briefing
 * or the warm-up ends in startMasterExamApiCall, which hands over only a freshly created attempt.
 * The flag running_ and the store's own loading state together drive the busy look.
 */
#include "app/modules/sectioned_exam/view/start_section_instruction_screen.h"
#include "app/modules/sectioned_exam/store/section_screen_rules.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/route_types.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "app/modules/sectioned_exam/view/section_screen_args.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/attempt/check_box_with_label.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace {
namespace section_instruction_detail {

// Waits for the opened route and drops its result. As a free function it touches nothing of the
// screen, which the new route replaces while this may still be waiting.
QCoro::Task<void> ignoreStartRoute(QCoro::Task<QVariant> opened) { co_await std::move(opened); }

// Accepts integer types only. A double such as 3.0, a string such as "3" or a missing key gives no
// value, and fromMap then falls back to 0.
std::optional<int> wholeNumber(const QVariantMap& map, const QString& key) {
    const QVariant v = map.value(key);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toInt();
    default: return std::nullopt;
    }
}

TextStyle bodyStyle(const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }

// A heading: an accent bar and bold text.
QWidget* sectionHeading(const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, Space::s12, 0, 0);
    h->setSpacing(Space::s8);
    auto* bar = new RoundedBox([](const QObject* c) { return AppTokens::accent(c); }, {}, 2, row);
    bar->setFixedSize(4, 20);
    h->addWidget(bar);
    h->addWidget(styledText(value, [](const QObject* c) { return AppTokens::titleMd(c); }, row), 1);
    return row;
}

QWidget* bulletLine(const QString& value, QWidget* parent, int indent = 0) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(indent, 0, 0, 0);
    h->setSpacing(Space::s8);
    // Aligned to the top so that the bullet stays beside the first line when the text wraps.
    h->addWidget(styledText(QStringLiteral("•"), bodyStyle, row), 0, Qt::AlignTop);
    h->addWidget(styledText(value, bodyStyle, row), 1);
    return row;
}

// A numbered rule: "1.", the bold title, then its indented bullets.
QWidget* ruleBlock(const QString& number, const QString& title, const QStringList& bullets, QWidget* parent) {
    auto* block = new QWidget(parent);
    auto* col = new QVBoxLayout(block);
    col->setContentsMargins(0, Space::s4, 0, 0);
    col->setSpacing(Space::s4);
    col->addWidget(styledText(number + QLatin1Char(' ') + title, [](const QObject* c) { return AppTokens::base(c, 700, 14); }, block));
    for (const QString& b : bullets) col->addWidget(bulletLine(b, block, Space::s20));
    return block;
}

}  // namespace section_instruction_detail
}  // namespace

using namespace section_instruction_detail;

// Reads loosely typed route arguments. Missing or mistyped flags and numbers fall back to false or
// 0; only a paper of the wrong type is refused with an exception.
StartSectionInstructionScreen::Args StartSectionInstructionScreen::Args::fromMap(const QVariantMap& map) {
    Args a;
    const QVariant paper = map.value(QStringLiteral("testExamPaper"));
    // An absent or null paper is allowed and leaves a.paper empty, which leads to the screen's own
    // layout unless the exam is being resumed.
    if (paper.isValid() && !paper.isNull()) {
        // The type must match exactly, because value<T>() on an unrelated type would quietly
        // return an empty paper.
        if (paper.metaType() != QMetaType::fromType<TestExamPaperListModel>())
            throw RouteTypeError(QStringLiteral("testExamPaper is not an exam paper"));
        a.paper = paper.value<TestExamPaperListModel>();
    }
    a.id = map.value(QStringLiteral("id")).toString();
    // Only a real bool counts: the number 1 or the text "true" reads as false. The same goes for
    // isResuming.
    a.isPractice = map.value(QStringLiteral("isPractice")).typeId() == QMetaType::Bool && map.value(QStringLiteral("isPractice")).toBool();
    const QVariant resuming = map.value(QStringLiteral("isResuming"));
    a.isResuming = resuming.typeId() == QMetaType::Bool && resuming.toBool();
    a.pausedUserExamId = map.value(QStringLiteral("pausedUserExamId")).toString();
    a.resumeQuestionIndex = wholeNumber(map, QStringLiteral("resumeQuestionIndex")).value_or(0);
    a.resumeElapsedSeconds = wholeNumber(map, QStringLiteral("resumeElapsedSeconds")).value_or(0);
    a.resumeWallClockElapsedSeconds = wholeNumber(map, QStringLiteral("resumeWallClockElapsedSeconds")).value_or(0);
    return a;
}

StartSectionInstructionScreen::StartSectionInstructionScreen(Args args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("StartSectionInstructionScreen"));
    setAccessibleName(QStringLiteral("Exam instructions"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Tested first, so a resumed exam shows the short waiting page even when a paper is present.
    if (args_.isResuming) {
        column->addWidget(buildResuming());
    } else if (args_.paper) {
        // With a paper, the page comes from the timed exam module and its start leads directly to
        // the request. startTapped and its check of agreed_ belong to the screen's own layout.
        briefing_ = timed_exam::createMockBriefing(*args_.paper, [this] { startTask(QStringLiteral("StartSection.start"), startMasterExamApiCall()); }, this);
        column->addWidget(briefing_);
    } else {
        column->addWidget(buildOwnLayout());
    }
}

// The page seen for the moment before showEvent hands over. Without an exam name the title reads
// "Resuming exam…".
QWidget* StartSectionInstructionScreen::buildResuming() {
    auto* page = new QWidget(this);
    auto* col = new QVBoxLayout(page);
    col->addStretch(1);
    auto* ring = new KitSpinner(28, 3, &AppTokens::accent, page);
    col->addWidget(ring, 0, Qt::AlignHCenter);
    const QString name = args_.paper && args_.paper->examName ? *args_.paper->examName : QStringLiteral("exam");
    auto* title = styledText(QStringLiteral("Resuming ") + name + QStringLiteral("…"), [](const QObject* c) { return AppTokens::titleMd(c); }, page);
    title->setAlignment(Qt::AlignHCenter);
    col->addWidget(title);
    auto* sub = mutedCaption(QStringLiteral("Picking up where you paused"), page);
    sub->setAlignment(Qt::AlignHCenter);
    col->addWidget(sub);
    col->addStretch(1);
    return page;
}

// Builds the instructions, the agreement box, the start button and the warm-up link. It sets
// agreement_, start_ and warmupLink_, so in the other two layouts those are not created and the
// code that updates the page tests for them.
QWidget* StartSectionInstructionScreen::buildOwnLayout() {
    auto* page = new QWidget(this);
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    }, 40, page);
    back->setFixedWidth(44);
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(QStringLiteral("Back"));
    header->addWidget(back);
    auto* title = styledText(QString(), [](const QObject* c) { return AppTokens::appBarTitle(c); }, page);
    title->setSingleLine();
    header->addWidget(title, 1);
    col->addLayout(header);

    // The page's scroll keeps the instructions to the content column on a very wide window.
    const PageScroll scroll = PageScroll::make(page, QMargins(Space::s24, 0, Space::s24, Space::s24), Space::s8);
    QWidget* body = scroll.body;
    QVBoxLayout* b = scroll.column;
    b->addWidget(sectionHeading(QStringLiteral("Status Key"), body));
    // The key is the test instruction screen's own legend, so both starts show one look per state.
    for (QWidget* row : timed_exam::createStatusKeyRows(body)) b->addWidget(row);
    b->addWidget(sectionHeading(QStringLiteral("Exam Instructions"), body));
    b->addWidget(styledText(QStringLiteral("Please read the instructions below carefully before starting the exam."), bodyStyle, body));
    // The constructor comes here only without a paper, so this pointer is null on that path and
    // the rule functions called with it have to accept null.
    const TestExamPaperListModel* paper = args_.paper ? &*args_.paper : nullptr;
    b->addWidget(bulletLine(section_screen_rules::instructionTotalLine(paper), body));
    b->addWidget(bulletLine(QStringLiteral("Exam is divide into multiple time-bound sections."), body));
    b->addWidget(bulletLine(QStringLiteral("Section Details"), body));
    for (const QString& line : section_screen_rules::instructionSectionLines(paper)) b->addWidget(styledText(line, bodyStyle, body));
    // Adds a bold group name and its numbered rules to the scrolling column. It captures by
    // reference, which is fine because it is only called within this method.
    const auto group = [&](const QString& name, const QList<std::tuple<QString, QString, QStringList>>& blocks) {
        b->addWidget(styledText(name, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c)); }, body));
        for (const auto& [number, title, bullets] : blocks) b->addWidget(ruleBlock(number, title, bullets, body));
    };
    group(QStringLiteral("Section Rules"),
          {{QStringLiteral("1."), QStringLiteral("Time-Bound Sections :"),
            {QStringLiteral("Exam is divide into multiple time-bound sections."),
             QStringLiteral("You cannot move to the next section until the current section’s time is up.")}},
           {QStringLiteral("2."), QStringLiteral("Automatic Progression :"),
            {QStringLiteral("The next section will start automatically once the current section’s time ends.")}}});
    group(QStringLiteral("Answer Submission"),
          {{QStringLiteral("1."), QStringLiteral("Automatic Submission:"),
            {QStringLiteral("All answers in a section will be automatically submitted when the time for that section ends."),
             QStringLiteral("Ensure all your answers are finalized before the time runs out.")}}});
    group(QStringLiteral("Evaluation"),
          {{QStringLiteral("1."), QStringLiteral("Marking Scheme :"),
            {section_screen_rules::markingSchemeLine(paper), QStringLiteral("Questions marked for review will be evaluated as per the marking scheme.")}}});
    group(QStringLiteral("Important Reminders"),
          {{QStringLiteral("1."), QStringLiteral("No Backtracking:"),
            {QStringLiteral("After the time for a section ends, you will not be able to revisit or change your answers in that section.")}},
           {QStringLiteral("2."), QStringLiteral("Focus :"),
            {QStringLiteral("Focus on completing each section within the given time to maximize your score."),
             QStringLiteral("Manage your time effectively to ensure all questions are attempted.")}}});
    b->addWidget(styledText(QStringLiteral("Conclusion"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c)); }, body));
    b->addWidget(bulletLine(QStringLiteral("Please ensure you understand these instructions thoroughly."), body));
    b->addWidget(bulletLine(QStringLiteral("Good luck with your exam!"), body));
    b->addStretch(1);
    col->addWidget(scroll.area, 1);

    // The agreement and the start button stand under the column too.
    auto* barBox = new QWidget(page);
    auto* bar = new QHBoxLayout(barBox);
    bar->setContentsMargins(Space::s24, Space::s12, Space::s24, Space::s8);
    ColumnSides::keep(barBox, Space::s24);
    bar->setSpacing(Space::s16);
    // agreed_ is what the start checks read, and the box is set from it, so the two stay equal.
    agreement_ = new CheckBoxWithLabel(agreed_, [](const QObject* c) { return AppTokens::body(c); }, [this](bool on) {
        agreed_ = on;
        agreement_->setValue(agreed_);
    }, page);
    bar->addWidget(agreement_, 1, Qt::AlignLeft | Qt::AlignVCenter);
    // The button is not disabled before the agreement is ticked; startTapped answers such a tap
    // with a message instead.
    start_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Start Exam"), {}, [this] { startTapped(); }, 48, page);
    start_->setAccessibleName(QStringLiteral("Start Exam"));
    start_->setMinimumWidth(180);
    bar->addWidget(start_);
    col->addWidget(barBox);
    auto* link = new CtaButton(CtaButton::Kind::link, QStringLiteral("5-min warmup on past errors first"), QStringLiteral("bolt"),
                               [this] { openWarmupThenStart(); }, 36, page);
    link->setAccessibleName(QStringLiteral("5-min warmup on past errors first"));
    // Hidden until probeWarmup finds material. In practice mode the probe does not run, so the
    // link stays hidden.
    link->hide();
    warmupLink_ = link;
    col->addWidget(link, 0, Qt::AlignHCenter);
    col->addSpacing(Space::s8);
    return page;
}

// Qt sends a show event each time the page becomes visible again. begun_ lets the work below run
// once, so the store is not connected twice and a resumed exam is not handed over twice.
void StartSectionInstructionScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (begun_) return;
    begun_ = true;
    if (args_.isResuming) {
        // After the first frame, and only while this page is still shown; nothing is sent.
        QTimer::singleShot(0, this, [this] {
            if (!isVisible()) return;
            qCInfo(lcSectionedExam).noquote() << "[resumeMock] sectioned instructions skipped userExamId=" << args_.pausedUserExamId
                                              << " questionIndex=" << args_.resumeQuestionIndex << " elapsed=" << args_.resumeElapsedSeconds
                                              << "s wallClock=" << args_.resumeWallClockElapsedSeconds << "s";
            handOver(args_.pausedUserExamId, true);
        });
        // A resumed exam needs neither the store nor the warm-up probe, so store_ is not looked up
        // on this path.
        return;
    }
    store_ = AppScope::find<TestCategoryStore>(this);
    if (store_) connect(store_, &TestCategoryStore::isLoadingChanged, this, &StartSectionInstructionScreen::refreshLoading);
    // The store may already be loading when the page appears, and the signal reports later changes
    // only.
    refreshLoading();
    if (!args_.isPractice) startTask(QStringLiteral("StartSection.warmup"), probeWarmup());
}

// Busy means that this page's own start is running or that the store is loading. Call it after
// each change of running_, which has no signal of its own.
void StartSectionInstructionScreen::refreshLoading() {
    const bool busy = running_ || (store_ && store_->isLoading());
    if (briefing_) timed_exam::setBriefingLoading(briefing_, busy);
    if (start_) start_->setLoading(busy);
}

// Asks whether there is warm-up material for the paper's category and shows the link if so. The
// link is optional: without a provider, or when the probe throws, it just stays hidden and the
// exam can still be started.
QCoro::Task<void> StartSectionInstructionScreen::probeWarmup() {
    QPointer<StartSectionInstructionScreen> self(this);
    auto* provider = AppScope::find<SectionWarmupProvider>(this);
    if (!provider) co_return;
    try {
        auto probe = provider->hasWarmupMaterial(args_.paper ? args_.paper->categoryId.value_or(QString()) : QString());
        const bool has = co_await std::move(probe);
        // The page may have been closed during the wait, so this comes before any member is used.
        if (!self) co_return;
        warmup_ = has;
        if (warmupLink_) warmupLink_->setVisible(has);
    } catch (const std::exception& e) {
        // Uses no member, as the exception may arrive after the page is gone.
        qCDebug(lcSectionedExam) << "warm-up probe failed:" << e.what();
    }
}

void StartSectionInstructionScreen::toast(const QString& message, const QColor& colour) {
    startTask(QStringLiteral("StartSection.toast"), BottomToast::showBottomToastOverlay(colour, this, message));
}

// The busy check comes first, so a tap during loading is ignored and brings up no message about
// the agreement.
void StartSectionInstructionScreen::startTapped() {
    if (running_ || (store_ && store_->isLoading())) return;
    if (!agreed_) {
        toast(QStringLiteral("Please agree to instructions"), ThemeManager::redAlert());
        return;
    }
    startTask(QStringLiteral("StartSection.start"), startMasterExamApiCall());
}

// The agreement is checked before the warm-up opens because the exam starts straight after it,
// without passing through startTapped.
void StartSectionInstructionScreen::openWarmupThenStart() {
    if (!agreed_) {
        toast(QStringLiteral("Please agree to instructions"), ThemeManager::redAlert());
        return;
    }
    auto* provider = AppScope::find<SectionWarmupProvider>(this);
    if (!provider) return;
    const QString title = args_.paper && args_.paper->examName ? *args_.paper->examName : QStringLiteral("Mock Exam");
    QPointer<StartSectionInstructionScreen> self(this);
    // The page can disappear while the warm-up is open. The callback therefore holds a guarded
    // pointer and does nothing once the page is gone.
    provider->openWarmup(this, args_.paper ? args_.paper->categoryId.value_or(QString()) : QString(), title, [self] {
        if (self) startTask(QStringLiteral("StartSection.start"), self->startMasterExamApiCall());
    });
}

// Creates the attempt in order: record the test history, work out the time window, send the create
// request, then judge the reply. Each failure after the request shows a message and leaves the
// button usable, and only a reply with an id reaches handOver.
QCoro::Task<void> StartSectionInstructionScreen::startMasterExamApiCall() {
    QPointer<StartSectionInstructionScreen> self(this);
    if (!store_ || running_) co_return;
    // Set before the first wait, so a second start from any entry point returns at the check
    // above.
    running_ = true;
    refreshLoading();
    const QString examId = args_.paper ? args_.paper->sId.value_or(QString()) : QString();
    auto history = store_->onCreateTestHistoryCall(examId, QStringLiteral("mockExam"));
    co_await std::move(history);
    if (!self || !store_) co_return;
    // Computed after the history call, so the time spent waiting for it is not taken from the
    // attempt.
    const auto window = instruction_rules::attemptWindow(Clock::now(), args_.paper ? args_.paper->timeDuration.value_or(QString()) : QString());
    if (!window) {
        running_ = false;
        refreshLoading();
        // Said, not swallowed: the student would otherwise press a button that does nothing.
        toast(QStringLiteral("This exam has no valid duration."), AppTokens::danger(this));
        co_return;
    }
    // Only an attempt this request created is handed over: offline, the store keeps the reply of
    // an earlier start, and no reply is written.
    bool written = false;
    // The handler writes to a local of this coroutine, so it must not outlive it. It is
    // disconnected right after the wait, and if the page was destroyed meanwhile, Qt has already
    // removed the connection along with its context object.
    const auto watch = connect(store_, &TestCategoryStore::changed, this, [&written](TestCategoryStore::Field f) {
        if (f == TestCategoryStore::Field::startMasterExam) written = true;
    });
    auto create = store_->startCreateMaterExam(examId, window->start, window->end, args_.isPractice);
    co_await std::move(create);
    if (!self) co_return;
    disconnect(watch);
    running_ = false;
    refreshLoading();
    if (!store_) co_return;
    const auto& created = store_->startMasterExam();
    // Both are needed: an older reply may still be in the store, so created can be set although
    // this request wrote nothing.
    if (!written || !created) {
        // A start the server refused says why (a mock not open yet), not "try again".
        const QString refused = store_->startMasterExamRefusal();
        toast(refused.isEmpty() ? QStringLiteral("Could not start the exam. Please try again.") : refused, AppTokens::danger(this));
        co_return;
    }
    // A reply that was written can still carry an error. Its message goes to the student as it is,
    // and no attempt is opened.
    const QString message = created->err ? created->err->message.value_or(QString()) : QString();
    if (!message.isEmpty()) {
        toast(message, AppTokens::danger(this));
        co_return;
    }
    const QString userExamId = created->sId.value_or(QString());
    // Without an id the hub would have no attempt to work on, so this counts as a failed start.
    if (userExamId.isEmpty()) {
        toast(QStringLiteral("Could not start the exam. Please try again."), AppTokens::danger(this));
        co_return;
    }
    handOver(userExamId, false);
}

// Opens the hub for a new or a paused attempt. The resume position is copied only when resuming; a
// new attempt keeps the defaults of SectionHubArgs. A missing paper is passed on as an empty one.
void StartSectionInstructionScreen::handOver(const QString& userExamId, bool resuming) {
    SectionHubArgs hub;
    hub.paper = args_.paper.value_or(TestExamPaperListModel{});
    hub.userexamId = userExamId;
    hub.isResuming = resuming;
    if (resuming) {
        hub.resumeQuestionIndex = args_.resumeQuestionIndex;
        hub.resumeElapsedSeconds = args_.resumeElapsedSeconds;
        hub.resumeWallClockElapsedSeconds = args_.resumeWallClockElapsedSeconds;
    }
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    startTask(QStringLiteral("StartSection.hub"),
              ignoreStartRoute(nav->pushReplacementNamed(sectioned_exam::kHubRoute, QVariantMap{{sectioned_exam::kArgsKey, QVariant::fromValue(hub)}})));
}

void StartSectionInstructionScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The colour is looked up at each paint, so the background follows the theme.
    p.fillRect(rect(), AppTokens::scaffold(this));
}

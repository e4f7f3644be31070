#include <QApplication>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScopeGuard>
#include <QScrollBar>
#include <QScrollArea>
#include <QAbstractButton>
#include <QDir>
#include <QFontMetrics>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/exam_duration.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/json_kit.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/view/instruction_screen.h"
#include "app/modules/timed_exam/view/redesigned_instruction_screen.h"
#include "app/modules/timed_exam/view/section_warmup.h"
#include "app/helpers/haptics.h"
#include "app/shell/embedded_route_view.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "app/shell/navigator.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "engine/channel_names.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/app/modules/timed_exam/view/timed_exam_sandbox.h"
#include "tests/support/build_paths.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"
#include "tests/support/await_task.h"
#include "tests/support/save_shot.h"

using attempt_views_testing::AttemptViewsWorld;
using timed_exam_testing::SandboxSession;
using timed_exam_testing::waitFor;

namespace {
TestExamPaperListModel mockPaper(bool sectioned) {
    TestExamPaperListModel p;
    p.sId = QStringLiteral("mock-grand-1");
    p.examName = QStringLiteral("Grand Mock 1: DM/DrNB super-speciality pattern");
    p.timeDuration = QStringLiteral("01:00:00");
    p.totalQuestions = 10;
    p.isPracticeMode = false;
    p.negativeMarking = true;
    p.marksAwarded = 4;
    p.marksDeducted = -1;
    if (sectioned) {
        p.isSection = true;
        p.sectiondata = QList<SectionData>{SectionData{std::nullopt, QStringLiteral("00:30:00"), 5}, SectionData{std::nullopt, QStringLiteral("00:30:00"), 5}};
    }
    return p;
}
}  // namespace

// The briefing before a mock and its start against the sandbox: rules confirmed one by one
// enable "Start Exam"; the start creates the attempt and replaces the page with the exam.
class InstructionScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxSession> sandbox_;
    std::unique_ptr<AttemptViewsWorld> world_;
    QPointer<InstructionScreen> page_;

    void open(bool dark, bool sectioned) { openPaper(dark, mockPaper(sectioned)); }
    void openPaper(bool dark, const TestExamPaperListModel& paper) {
        world_ = std::make_unique<AttemptViewsWorld>(dark);
        HttpTransport::setCurrent(nullptr);
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSecureStorage),
                                        [this](const engine::MethodCall& call) -> QVariant {
                                            return call.method == QLatin1String("read") ? QVariant(sandbox_->token) : QVariant();
                                        });
        AppScope* scope = AppScope::of(world_->window());
        scope->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), new TestCategoryStore({}, scope));
        world_->window()->resize(900, 900);
        world_->showPage(new QWidget);
        page_ = new InstructionScreen(QStringLiteral("topic"), paper, false);
        auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("instructionScreen"), {}},
                                                 [p = page_.data()] { return p; });
        startTask(QStringLiteral("test push"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(world_->navigator()->push(route)));
        AttemptViewsWorld::settle();
    }
    void shot(const QString& name) {
        const QString dir = build_paths::built(QStringLiteral("screenshots/timed_exam"));
        QDir().mkpath(dir);
        QTest::qWait(60);
        QVERIFY(testing_support::saveShot(world_->window()->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxSession>();
        QVERIFY(sandbox_->started);
    }
    void init() { sandbox_->resetAndSignIn(); }
    void cleanup() { world_.reset(); }
    void cleanupTestCase() { sandbox_.reset(); }

    void confirmRulesThenStart() {
        open(false, false);
        RedesignedInstructionScreen* b = page_->briefing();
        QVERIFY(!b->isSectioned());
        QCOMPARE(b->summaryText(), QStringLiteral("10 Qs · 1h · Free nav"));
        QCOMPARE(b->dockChips().at(1)->text(), QStringLiteral("Key rules"));
        QVERIFY(!b->startButton()->isEnabled());
        QTest::mouseClick(b->ruleCards().at(0), Qt::LeftButton);
        QTest::keyClick(b->ruleCards().at(1), Qt::Key_Space);
        QCOMPARE(b->acknowledgementText(), QStringLiteral("Tap each rule above (2 of 3 confirmed)"));
        QVERIFY(!b->startButton()->isEnabled());
        // A confirmed card's check box fills with the success colour, by mouse and by key alike;
        // an unconfirmed one stays empty.
        const auto boxFilled = [b](int i) {
            QWidget* card = b->ruleCards().at(i);
            const QImage img = card->grab().toImage();
            const qreal dpr = img.devicePixelRatio();
            const QColor c = img.pixelColor(QPoint(int((card->width() - 28) * dpr), int((card->height() / 2.0 - 9) * dpr)));
            const QColor ok = AppTokens::success(card);
            return std::abs(c.red() - ok.red()) < 40 && std::abs(c.green() - ok.green()) < 40 && std::abs(c.blue() - ok.blue()) < 40;
        };
        QTRY_VERIFY_WITH_TIMEOUT(boxFilled(0) && boxFilled(1), 2000);
        QVERIFY(!boxFilled(2));
        QTest::mouseClick(b->ruleCards().at(2), Qt::LeftButton);
        QCOMPARE(b->acknowledgementText(), QStringLiteral("All 3 rules confirmed. You're ready to start."));
        QVERIFY(b->startButton()->isEnabled());
        shot(QStringLiteral("instructions_light"));
        // Unconfirming one rule takes Start away again.
        QTest::mouseClick(b->ruleCards().at(2), Qt::LeftButton);
        QVERIFY(!b->startButton()->isEnabled());
        QTest::mouseClick(b->ruleCards().at(2), Qt::LeftButton);

        QTest::mouseClick(b->startButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return !world_->opened.isEmpty(); }, 8000));
        const auto& [route, args] = world_->opened.last();
        QCOMPARE(route, QStringLiteral("examScreen"));
        QCOMPARE(args.value(QStringLiteral("type")).toString(), QStringLiteral("MockExam"));
        QVERIFY(!args.value(QStringLiteral("userexamId")).toString().isEmpty());
        const auto paper = args.value(QStringLiteral("testData")).value<TestExamPaperListModel>();
        QVERIFY(paper.test && paper.test->size() > 0);
        // The exam took the briefing's place.
        QVERIFY(waitFor([&] { return page_.isNull(); }));
    }

    // The last rule confirmed hands the keys to "Start Exam" with its ring, whether the rules
    // were confirmed by the mouse or the keys and a jump chip was clicked before: Enter starts.
    void startTakesTheKeysOnceTheRulesStand_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void startTakesTheKeysOnceTheRulesStand() {
        QFETCH(bool, dark);
        open(dark, false);
        RedesignedInstructionScreen* b = page_->briefing();
        QTest::mouseClick(b->dockChips().at(1), Qt::LeftButton);
        QTest::mouseClick(b->ruleCards().at(0), Qt::LeftButton);
        b->ruleCards().at(1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b->ruleCards().at(1), Qt::Key_Space);
        QVERIFY(QApplication::focusWidget() != b->startButton());
        QTest::mouseClick(b->ruleCards().at(2), Qt::LeftButton);
        QVERIFY(b->startButton()->isEnabled());
        QVERIFY(QApplication::focusWidget() == b->startButton());
        QVERIFY(Tappable::focusRingShown(b->startButton()));
        shot(dark ? QStringLiteral("instructions_start_keys_dark") : QStringLiteral("instructions_start_keys_light"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(waitFor([&] { return !world_->opened.isEmpty(); }, 8000));
        QCOMPARE(world_->opened.last().first, QStringLiteral("examScreen"));
    }

    // Once the rules stand, "Start Exam" is one of the page's Tab stops in reading order, after
    // the briefing it closes, though a personal card's view comes with its module after the page
    // is built: Tab from the first chip passes every card on to Start, Shift+Tab from Start goes
    // back over them to the chips, and Enter starts.
    void startIsATabStop_data() {
        QTest::addColumn<bool>("sectioned");
        QTest::addColumn<bool>("forward");
        QTest::newRow("timed, Tab") << false << true;
        QTest::newRow("timed, Shift+Tab") << false << false;
        QTest::newRow("sectioned, Tab") << true << true;
        QTest::newRow("sectioned, Shift+Tab") << true << false;
    }
    void startIsATabStop() {
        QFETCH(bool, sectioned);
        QFETCH(bool, forward);
        open(false, sectioned);
        RedesignedInstructionScreen* b = page_->briefing();
        // A personal card's control, made after the page as a module's view is.
        const QList<EmbeddedRouteView*> personal = b->findChildren<EmbeddedRouteView*>();
        QVERIFY(!personal.isEmpty());
        auto* late = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Your Readiness"), QString(), [] {}, 40);
        personal.first()->parentWidget()->layout()->addWidget(late);
        AttemptViewsWorld::settle();
        QVERIFY(late->isVisible());
        for (QWidget* card : b->ruleCards()) {
            card->setFocus(Qt::TabFocusReason);
            QTest::keyClick(card, Qt::Key_Space);
        }
        QVERIFY(b->startButton()->isEnabled());
        QWidget* from = forward ? static_cast<QWidget*>(b->dockChips().at(0)) : b->startButton();
        QWidget* to = forward ? b->startButton() : static_cast<QWidget*>(b->dockChips().at(0));
        from->setFocus(Qt::TabFocusReason);
        QList<QWidget*> visited;
        for (int i = 0; i < 40 && QApplication::focusWidget() != to; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            visited << QApplication::focusWidget();
        }
        QCOMPARE(QApplication::focusWidget(), to);
        for (QWidget* card : b->ruleCards()) QVERIFY(visited.contains(card));
        QVERIFY(visited.contains(late));
        b->startButton()->setFocus(Qt::TabFocusReason);
        QVERIFY(Tappable::focusRingShown(b->startButton()));
        QTest::keyClick(b->startButton(), Qt::Key_Return);
        QVERIFY(waitFor([&] { return !world_->opened.isEmpty(); }, 8000));
    }

    // The paper's practice flag picks the screen: only a paper that says false is timed.
    void practiceFlagPicksTheScreen_data() {
        QTest::addColumn<int>("flag");  // 0 false, 1 true, -1 absent
        QTest::addColumn<QString>("route");
        QTest::newRow("timed") << 0 << QStringLiteral("examScreen");
        QTest::newRow("practice") << 1 << QStringLiteral("practicemastertestExams");
        QTest::newRow("no flag") << -1 << QStringLiteral("practicemastertestExams");
    }
    void practiceFlagPicksTheScreen() {
        QFETCH(int, flag);
        QFETCH(QString, route);
        TestExamPaperListModel paper = mockPaper(false);
        paper.categoryId = QStringLiteral("cat-7");
        paper.isPracticeMode = flag < 0 ? std::nullopt : std::optional<bool>(flag == 1);
        openPaper(false, paper);
        startTask(QStringLiteral("start"), page_->startMasterExamApiCall());
        QVERIFY(waitFor([&] { return !world_->opened.isEmpty(); }, 8000));
        const auto& [opened, args] = world_->opened.last();
        QCOMPARE(opened, route);
        QVERIFY(!args.value(QStringLiteral("userexamId")).toString().isEmpty());
        QCOMPARE(args.value(QStringLiteral("id")).toString(), QStringLiteral("mock-grand-1"));
        if (route == QLatin1String("practicemastertestExams")) {
            QCOMPARE(args.value(QStringLiteral("category_id")).toString(), QStringLiteral("cat-7"));
            QCOMPARE(args.value(QStringLiteral("type")).toString(), QStringLiteral("topic"));
            QVERIFY(args.contains(QStringLiteral("isPracticeExam")));
            QCOMPARE(args.value(QStringLiteral("showPredictive")).toBool(), false);
        }
    }

    // A topic test listed under a mock category (Topic Mocks → a subject) is started from this
    // briefing like any mock, and reaches its exam.
    void topicTestFromTheMockCatalogueStarts() {
        TestExamPaperListModel paper = mockPaper(false);
        paper.sId = QStringLiteral("exam-card-t1");
        paper.examName = QStringLiteral("Cardiology Test 1: Coronary disease and heart failure");
        paper.timeDuration = QStringLiteral("00:15:00");
        paper.categoryId = QStringLiteral("cat-card");
        openPaper(false, paper);
        startTask(QStringLiteral("start"), page_->startMasterExamApiCall());
        QVERIFY(waitFor([&] { return !world_->opened.isEmpty(); }, 8000));
        const auto& [opened, args] = world_->opened.last();
        QCOMPARE(opened, QStringLiteral("examScreen"));
        QCOMPARE(args.value(QStringLiteral("id")).toString(), QStringLiteral("exam-card-t1"));
        QVERIFY(!args.value(QStringLiteral("userexamId")).toString().isEmpty());
    }

    // The topic mocks' papers as the mock catalogue lists them (Mock Exams → Topic Mocks →
    // Cardiology): the server makes a timed attempt of each, so the briefing opens the timed exam
    // with its clock and Submit, never the practice player.
    void topicMockPaperAsListedOpensTheTimedExam_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("second paper") << 1;
        QTest::newRow("sixth paper") << 5;
    }
    void topicMockPaperAsListedOpensTheTimedExam() {
        QFETCH(int, index);
        const Json listed = sandbox_->send("GET", QStringLiteral("v3/getAllTest/cat-card"));
        QVERIFY(listed.is_array() && int(listed.size()) > index);
        const TestExamPaperListModel paper = TestExamPaperListModel::fromJson(listed[size_t(index)]);
        openPaper(false, paper);
        startTask(QStringLiteral("start"), page_->startMasterExamApiCall());
        QVERIFY(waitFor([&] { return !world_->opened.isEmpty(); }, 8000));
        const auto& [opened, args] = world_->opened.last();
        QCOMPARE(opened, QStringLiteral("examScreen"));
        QCOMPARE(args.value(QStringLiteral("type")).toString(), QStringLiteral("MockExam"));
        QCOMPARE(args.value(QStringLiteral("id")).toString(), paper.sId.value_or(QString()));
    }

    // A start the server fails (the paper loads, the attempt is not made) says so in a toast
    // over the briefing, opens nothing and leaves the page ready to try again.
    void failedStartSaysSo() {
        sandbox_->refuse(QStringLiteral("/api/UserExam/createFullTestUserExam"));
        const auto clear = qScopeGuard([this] { sandbox_->clearFaults(); });
        openPaper(false, mockPaper(false));
        startTask(QStringLiteral("start"), page_->startMasterExamApiCall());
        QVERIFY(waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(world_->window()))
                if (t->message() == QLatin1String("Could not start the exam. Please try again.")) return true;
            return false;
        }, 20000));
        QVERIFY(world_->opened.isEmpty());
        QVERIFY(page_);
    }

    // A time limit the exam could run no clock on (negative, a bare number, not a time) is told
    // on the briefing, and the start is refused before anything of an attempt is asked for: no
    // attempt is left on the server to resume into the same refusal.
    void unreadableLimitRefusesTheStart_data() {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("told");
        QTest::newRow("negative") << "-01:00:00" << ExamDuration::kUnreadable << ExamDuration::kCannotStart;
        QTest::newRow("a bare number") << "480" << ExamDuration::kUnreadable << ExamDuration::kCannotStart;
        QTest::newRow("not a time") << "ab:10:00" << ExamDuration::kUnreadable << ExamDuration::kCannotStart;
        QTest::newRow("past the clock") << "277777777:46:40" << ExamDuration::kTooLong << ExamDuration::kTooLongToStart;
    }
    void unreadableLimitRefusesTheStart() {
        QFETCH(QString, limit);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        TestExamPaperListModel paper = mockPaper(false);
        paper.timeDuration = limit;
        openPaper(false, paper);
        QCOMPARE(page_->briefing()->summaryText(), QStringLiteral("10 Qs · %1 · Free nav").arg(shown));
        startTask(QStringLiteral("start"), page_->startMasterExamApiCall());
        QVERIFY(waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(world_->window()))
                if (t->message() == told) return true;
            return false;
        }, 8000));
        QTest::qWait(300);
        // The refusal stands clear of the button it answers, once it has slid in.
        QTest::qWait(BottomToastOverlayContainer::kSlideMs);
        QWidget* start = page_->briefing()->startButton();
        const QRect button(start->mapTo(world_->window(), QPoint(0, 0)), start->size());
        for (auto* t : BottomToast::visibleToasts(world_->window()))
            QVERIFY2(!t->boxRect().intersects(QRectF(button)), qPrintable(t->message()));
        QVERIFY(world_->opened.isEmpty());
        QVERIFY(page_);
    }

    // A start the server refuses with its reason (the mock opens in two days) tells that reason,
    // not a "try again" that cannot succeed.
    void aRefusedStartTellsTheServersReason() {
        const HttpReply moved = testing_support::awaitTask(resilient_http_shim::post(
            QUrl(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/mocks/window")), HttpHeaders{{"Content-Type", "application/json"}},
            QByteArray::fromStdString(Json{{"exam", "mock-grand-1"}, {"opens_in_days", 2}, {"closes_in_days", 5}}.dump())));
        QCOMPARE(moved.statusCode, 200);
        openPaper(false, mockPaper(false));
        startTask(QStringLiteral("start"), page_->startMasterExamApiCall());
        QStringList shown;
        QVERIFY2(waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(world_->window()))
                if (!shown.contains(t->message())) shown << t->message();
            return shown.contains(QStringLiteral("This mock has not opened yet"));
        }, 20000), qPrintable(shown.join('|')));
        QVERIFY(world_->opened.isEmpty());
    }

    // A paper the server has no questions for stays on the briefing and says so.
    void paperWithoutQuestionsStays() {
        TestExamPaperListModel paper = mockPaper(false);
        paper.sId = QStringLiteral("no-such-mock");
        openPaper(false, paper);
        startTask(QStringLiteral("start"), page_->startMasterExamApiCall());
        QVERIFY(waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(world_->window()))
                if (t->message() == QLatin1String("Exam Paper Not Found!")) return true;
            return false;
        }, 8000));
        QVERIFY(world_->opened.isEmpty());
        QVERIFY(page_);
    }

    void sectionedPaperAndDarkTheme() {
        open(true, true);
        RedesignedInstructionScreen* b = page_->briefing();
        QVERIFY(b->isSectioned());
        QCOMPARE(b->summaryText(), QStringLiteral("10 Qs · 1h · 2 sections"));
        QCOMPARE(b->dockChips().at(1)->text(), QStringLiteral("Rules"));
        QTest::mouseClick(b->dockChips().at(2), Qt::LeftButton);
        QCOMPARE(b->activeChip(), 2);
        shot(QStringLiteral("instructions_sectioned_dark"));
    }
};

namespace {
// An error book that answers the probe as told and records the warm-ups it was asked to open.
class FakeWarmup : public SectionWarmupProvider {
public:
    using SectionWarmupProvider::SectionWarmupProvider;
    QCoro::Task<bool> hasWarmupMaterial(QString categoryId) override {
        probed << categoryId;
        co_return answer;
    }
    void openWarmup(QWidget*, QString categoryId, QString title, std::function<void()> onContinue) override {
        opened << categoryId + QLatin1Char('|') + title;
        finish = std::move(onContinue);
    }
    bool answer = false;
    QStringList probed, opened;
    std::function<void()> finish;
};
}  // namespace

// The briefing on its own, over a fake error book: the personal part, the overview card, the
// warm-up before the exam and the ticks it gives.
class BriefingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptViewsWorld> world_;
    QPointer<FakeWarmup> warmup_;
    QList<Haptics::Kind> ticks_;
    int starts_ = 0;

    RedesignedInstructionScreen* open(TestExamPaperListModel paper, bool warmupMaterial, double textScale = 1.0) {
        world_ = std::make_unique<AttemptViewsWorld>(false);
        theme_context::setTextScale(world_->window(), textScale);
        auto* fake = new FakeWarmup(world_->scope());
        fake->answer = warmupMaterial;
        world_->scope()->provideInstance<SectionWarmupProvider>(QStringLiteral("SectionWarmupProvider"), fake);
        warmup_ = fake;
        starts_ = 0;
        auto* b = new RedesignedInstructionScreen(std::move(paper), [this] { ++starts_; });
        world_->window()->resize(900, 900);
        world_->showPage(b);
        AttemptViewsWorld::settle();
        return b;
    }
    static TestExamPaperListModel paper(const QString& id) {
        TestExamPaperListModel p = mockPaper(false);
        p.sId = id;
        p.categoryId = QStringLiteral("cat-medicine");
        return p;
    }

private slots:
    void init() {
        ticks_.clear();
        Haptics::setPlayer([this](Haptics::Kind k) { ticks_ << k; });
    }
    void cleanup() {
        world_.reset();
        Haptics::setPlayer({});
    }

    // A paper with an id has the "For you" chip and the readiness and strategy cards under
    // their heading; without one the tips chip comes third and still reaches the tips.
    void personalPartFollowsThePaperId_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("with id") << "mock-grand-1" << QStringList{"Glance", "Key rules", "For you", "Tips"};
        QTest::newRow("empty id") << "" << QStringList{"Glance", "Key rules", "Tips"};
    }
    void personalPartFollowsThePaperId() {
        QFETCH(QString, id);
        QFETCH(QStringList, chips);
        RedesignedInstructionScreen* b = open(paper(id), false);
        QStringList shown;
        for (QAbstractButton* chip : b->dockChips()) shown << chip->text();
        QCOMPARE(shown, chips);
        QStringList cards;
        for (auto* slot : b->findChildren<EmbeddedRouteView*>()) cards << slot->objectName();
        QCOMPARE(cards.size(), id.isEmpty() ? 0 : 2);
        bool heading = false;
        for (auto* t : b->findChildren<KitText*>()) heading = heading || t->text() == QStringLiteral("PERSONALISED FOR YOU");
        QCOMPARE(heading, !id.isEmpty());
        QTest::mouseClick(b->dockChips().last(), Qt::LeftButton);
        QCOMPARE(b->activeChip(), chips.size() - 1);
    }

    // At 175 % text the jump chips are measured at that size, though the page is built before it
    // joins the window: each holds its whole name when there is room, and on a narrow window
    // they shrink with an ellipsis inside the window rather than run out of it.
    void dockChipsHoldTheirNamesAtALargerSize_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 900;
        QTest::newRow("narrow") << 500;
    }
    void dockChipsHoldTheirNamesAtALargerSize() {
        QFETCH(int, width);
        RedesignedInstructionScreen* b = open(paper(QStringLiteral("m1")), false, 1.75);
        world_->window()->resize(width, 700);
        AttemptViewsWorld::settle();
        const QFontMetrics fm(AppTokens::base(b, 600, 13).font);
        int right = 0;
        for (QAbstractButton* chip : b->dockChips()) {
            QVERIFY2(chip->height() >= fm.height(), qPrintable(QStringLiteral("%1: %2 px high").arg(chip->text()).arg(chip->height())));
            if (width >= 900) QVERIFY2(chip->width() >= fm.horizontalAdvance(chip->text()) + 44, qPrintable(chip->text()));
            right = std::max(right, chip->mapTo(world_->window(), QPoint(chip->width(), 0)).x());
        }
        QCOMPARE(world_->window()->width(), width);
        QVERIFY2(right <= width, qPrintable(QStringLiteral("the chips end at %1").arg(right)));
        QVERIFY(world_->shot(QStringLiteral("instruction_chips_175_%1").arg(width)));
    }

    // The card opens on a tap of its header, showing the sections and marking, and closes again.
    void overviewOpensAndCloses() {
        RedesignedInstructionScreen* b = open(paper(QStringLiteral("m1")), false);
        QVERIFY(!b->overviewExpanded());
        QWidget* correct = nullptr;
        for (QWidget* w : b->findChildren<QWidget*>())
            if (w->accessibleName() == QStringLiteral("+4  correct")) correct = w;
        QVERIFY(correct);
        QVERIFY(!correct->isVisible());
        b->toggleOverview();
        QVERIFY(b->overviewExpanded());
        QVERIFY(correct->isVisible());
        // The chevron turns half a turn and the details fade in, each over a moment.
        QVERIFY(b->chevronTurn() < 1);
        QVERIFY(b->detailsOpacity() < 1);
        QTRY_COMPARE(b->chevronTurn(), 1.0);
        QTRY_COMPARE(b->detailsOpacity(), 1.0);
        b->toggleOverview();
        // Fading out, the details keep their room until they are gone.
        QVERIFY(correct->isVisible());
        QTRY_VERIFY(!correct->isVisible());
        QCOMPARE(b->chevronTurn(), 0.0);
        QCOMPARE(b->detailsOpacity(), 0.0);
    }

    // A chip glides the body to its part (280 ms, easing out) so that the part sits 5 % below
    // the top of the view; scrolling by hand afterwards leaves the active chip alone.
    void dockChipsGlideToTheirPart() {
        RedesignedInstructionScreen* b = open(paper(QStringLiteral("m1")), false);
        world_->window()->resize(900, 500);
        AttemptViewsWorld::settle();
        QScrollArea* scroll = b->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QTest::mouseClick(b->dockChips().last(), Qt::LeftButton);
        QCOMPARE(b->scrollAnimation()->duration(), 280);
        QCOMPARE(b->scrollAnimation()->easingCurve().type(), QEasingCurve::OutCubic);
        const int target = b->scrollAnimation()->endValue().toInt();
        QVERIFY(target > 0);
        QVERIFY(scroll->verticalScrollBar()->value() < target);
        QTRY_COMPARE(scroll->verticalScrollBar()->value(), target);
        scroll->verticalScrollBar()->setValue(0);
        QCOMPARE(b->activeChip(), b->dockChips().size() - 1);
    }

    // The warm-up is offered only when the error book has material for the category; before
    // every rule is confirmed it says so and opens nothing; afterwards it opens the warm-up, and
    // the exam starts when the warm-up ends, if the rules still stand.
    void warmupBeforeTheExam_data() {
        QTest::addColumn<bool>("material");
        QTest::newRow("past errors") << true;
        QTest::newRow("none") << false;
    }
    void warmupBeforeTheExam() {
        QFETCH(bool, material);
        RedesignedInstructionScreen* b = open(paper(QStringLiteral("m1")), material);
        QTRY_COMPARE(warmup_->probed, QStringList{QStringLiteral("cat-medicine")});
        QTRY_COMPARE(b->warmupButton()->isVisible(), material);
        if (!material) return;
        QTest::mouseClick(b->warmupButton(), Qt::LeftButton);
        QTRY_VERIFY(!BottomToast::visibleToasts(world_->window()).isEmpty());
        QCOMPARE(BottomToast::visibleToasts(world_->window()).first()->message(), QStringLiteral("Confirm the rules first."));
        QVERIFY(warmup_->opened.isEmpty());
        for (int i = 0; i < b->ruleCards().size(); ++i) b->toggleAck(i);
        QCOMPARE(ticks_, QList<Haptics::Kind>(3, Haptics::Kind::selection));
        QTest::mouseClick(b->warmupButton(), Qt::LeftButton);
        QCOMPARE(warmup_->opened, QStringList{QStringLiteral("cat-medicine|Grand Mock 1: DM/DrNB super-speciality pattern")});
        QCOMPARE(starts_, 0);
        warmup_->finish();
        QCOMPARE(starts_, 1);
        // Start itself gives the heavy tick.
        QTest::mouseClick(b->startButton(), Qt::LeftButton);
        QCOMPARE(starts_, 2);
        QCOMPARE(ticks_.last(), Haptics::Kind::heavy);
    }
};

REGISTER_TEST(InstructionScreenTest);
REGISTER_TEST(BriefingTest);
#include "instruction_screen_test.moc"

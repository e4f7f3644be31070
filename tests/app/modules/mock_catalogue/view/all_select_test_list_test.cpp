#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/helpers/clock.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/attempt_engine/view/resume_row_views.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/modules/mock_catalogue/view/all_select_test_list.h"
#include "app/modules/mock_catalogue/view/difficulty_indicator.h"
#include "app/modules/mock_catalogue/view/exam_header_section.h"
#include "app/modules/mock_catalogue/view/exam_status_card.h"
#include "app/modules/mock_catalogue/view/live_indicator.h"
#include "app/modules/mock_catalogue/view/mock_exam_home_screen.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/storage/box_store.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/core/task_starter.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"
#include "tests/app/modules/mock_catalogue/view/mock_catalogue_world.h"
#include "tests/support/await_task.h"
#include "tests/support/still_window.h"
#include "app/helpers/theme_context.h"
#include "tests/support/test_registry.h"

using mock_catalogue_testing::MockCatalogueWorld;

namespace {
const QString kListedMock = QStringLiteral("mock-grand-1");
const QString kMockName = QStringLiteral("Grand Mock 1: DM/DrNB super-speciality pattern");

TestExamPaperListModel grandMock(bool attempted) {
    TestExamPaperListModel p;
    p.sId = kListedMock;
    p.examName = kMockName;
    p.categoryId = QStringLiteral("cat-mocks");
    p.timeDuration = QStringLiteral("01:00:00");
    p.totalQuestions = 40;
    p.marksAwarded = 4;
    p.marksDeducted = 1;
    p.examType = QStringLiteral("grand_test");
    p.difficulty = QStringLiteral("hard");
    p.targetExamYear = 2026;
    p.subjectNames = QStringList{QStringLiteral("Cardiology"), QStringLiteral("Nephrology"), QStringLiteral("Neurology"), QStringLiteral("Gastroenterology")};
    p.isAttempt = attempted;
    p.isSection = false;
    p.isDeclaration = false;
    p.remainingAttempts = 3;
    return p;
}

QVariantMap routeArgs(const TestExamPaperListModel& paper, const QVariantMap& extra = {}) {
    QVariantMap args{{"id", paper.sId.value_or(QString())}, {"testExamPaperListModel", QVariant::fromValue(paper)}, {"type", "topic"},
                     {"showPredictive", true}, {"isTrend", true}};
    for (auto it = extra.begin(); it != extra.end(); ++it) args.insert(it.key(), it.value());
    return args;
}

AllSelectTestList* pageOf(MockCatalogueWorld& world) {
    for (auto* s : world.window()->findChildren<AllSelectTestList*>())
        if (s->isVisible()) return s;
    return nullptr;
}

// Opens the page and waits for its attempt list.
AllSelectTestList* openPage(MockCatalogueWorld& world, const QVariantMap& args) {
    world.open(mock_catalogue::kExamDetailRoute, args);
    AllSelectTestList* page = pageOf(world);
    if (!page) return nullptr;
    MockCatalogueWorld::waitFor([&] { return world.categories().examAttemptsModel().has_value() && !world.categories().isLoading(); });
    QTest::qWait(60);
    return page;
}

QStringList texts(QWidget* root, const QString& objectName) {
    QStringList out;
    for (auto* t : root->findChildren<KitText*>(objectName))
        if (t->isVisible()) out << t->text();
    return out;
}

Tappable* controlStartingWith(QWidget* root, const QString& prefix) {
    for (auto* t : root->findChildren<Tappable*>())
        if (t->accessibleName().startsWith(prefix) && t->isVisible()) return t;
    return nullptr;
}

Tappable* control(QWidget* root, const QString& name) {
    for (auto* t : root->findChildren<Tappable*>())
        if (t->accessibleName() == name && t->isVisible()) return t;
    return nullptr;
}

void press(Tappable* t) {
    QVERIFY(t);
    t->setFocus(Qt::TabFocusReason);
    QTest::keyClick(t, Qt::Key_Space);
    QTest::qWait(40);
}

QVariantMap lastOpened(MockCatalogueWorld& world, const QString& route) {
    for (auto it = world.opened.crbegin(); it != world.opened.crend(); ++it)
        if (it->first == route) return it->second;
    return {};
}
// Insights that compare any two attempts and record what they were asked to compare.
class ComparingInsights : public ExamDetailInsights {
public:
    qsizetype comparableAttempts(const QList<exam_attempts_model::Attempt>& attempts) const override { return attempts.size(); }
    QCoro::Task<void> compareAttempts(QWidget*, QList<exam_attempts_model::Attempt> attempts, QString subtitle, bool declared) override {
        asked << QStringLiteral("%1 attempts, %2, %3").arg(attempts.size()).arg(subtitle).arg(declared ? "declared" : "not declared");
        co_return;
    }
    QStringList asked;
};

// Insights with a stand-in card of every kind, named after it, that record what each was given.
// Cards that fill in after the page is drawn, as the real ones do with their data: each gets its
// control (named after the card) a moment later.
class LateFillingInsights : public ExamDetailInsights {
public:
    QWidget* createCard(Card card, const CardInput&, QWidget* parent) override {
        auto* w = new QWidget(parent);
        w->setMinimumHeight(40);
        auto* column = new QVBoxLayout(w);
        const QString name = QStringLiteral("card %1").arg(int(card));
        QTimer::singleShot(150, w, [w, column, name] {
            auto* control = new QPushButton(name, w);
            control->setAccessibleName(name);
            control->setFocusPolicy(Qt::StrongFocus);
            column->addWidget(control);
        });
        return w;
    }
};

class CardMakingInsights : public ExamDetailInsights {
public:
    QWidget* createCard(Card card, const CardInput& input, QWidget* parent) override {
        const QString name = cardName(card);
        inputs.insert(name, input);
        auto* w = new QWidget(parent);
        w->setObjectName(QStringLiteral("card_") + name);
        w->setMinimumHeight(40);
        return w;
    }
    static QString cardName(Card card) {
        switch (card) {
        case Card::readiness: return QStringLiteral("readiness");
        case Card::prediction: return QStringLiteral("prediction");
        case Card::leaderboardPreview: return QStringLiteral("leaderboardPreview");
        case Card::strategy: return QStringLiteral("strategy");
        case Card::rankImprovement: return QStringLiteral("rankImprovement");
        case Card::retakeRecommendation: return QStringLiteral("retakeRecommendation");
        case Card::progressAcrossAttempts: return QStringLiteral("progressAcrossAttempts");
        case Card::seriesProgress: return QStringLiteral("seriesProgress");
        default: return QStringLiteral("other");
        }
    }
    QHash<QString, CardInput> inputs;
};

// The page's entries below the header, top to bottom: "difficulty", "lastAttempt" and the cards
// by name.
QStringList columnEntries(AllSelectTestList* page) {
    QList<QPair<int, QString>> found;
    auto add = [&](QWidget* w, const QString& name) {
        if (w && w->isVisibleTo(page)) found.append({w->mapTo(page, QPoint()).y(), name});
    };
    add(page->findChild<DifficultyIndicator*>(), QStringLiteral("difficulty"));
    add(page->findChild<QWidget*>(QStringLiteral("lastAttempt")), QStringLiteral("lastAttempt"));
    for (QWidget* w : page->findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("card_"))) add(w, w->objectName().mid(5));
    std::sort(found.begin(), found.end());
    QStringList out;
    for (const auto& f : found) out << f.second;
    return out;
}

// Builds the page with `insights` straight into the window (not through the route) and waits for
// its attempt list.
AllSelectTestList* showPageWith(MockCatalogueWorld& world, const TestExamPaperListModel& paper, ExamDetailInsights* insights,
                                const QString& examId = kListedMock) {
    AllSelectTestList::Args args{examId, paper, QStringLiteral("topic"), std::nullopt, true, true};
    auto* page = new AllSelectTestList(args, &world.categories(), &world.attempts(), insights);
    world.showPage(page);
    MockCatalogueWorld::waitFor([&] { return world.categories().examAttemptsModel().has_value() && !world.categories().isLoading(); });
    QTest::qWait(60);
    return page;
}

// Counts the times the modal loading box is shown, and whether one is up now.
class LoadingBoxWatch : public QObject {
public:
    LoadingBoxWatch() { qApp->installEventFilter(this); }
    ~LoadingBoxWatch() override { qApp->removeEventFilter(this); }
    int shown = 0;
    static bool up(QWidget* window) {
        for (auto* w : window->findChildren<QWidget*>(QStringLiteral("LoadingBox")))
            if (w->isVisible()) return true;
        return false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("LoadingBox")) ++shown;
        return false;
    }
};

exam_attempts_model::Attempt comparedAttempt(const QString& id, qint64 correct, qint64 wrong, qint64 skipped) {
    exam_attempts_model::Attempt a;
    a.userExamId = id;
    a.correctAnswers = correct;
    a.incorrectAnswers = wrong;
    a.skippedAnswers = skipped;
    return a;
}

}  // namespace

// A mock's own page against the sandbox: the header, the cohort's difficulty, the attempts and
// their status card, the start button, the banners of a crashed and a paused attempt, and back.
class AllSelectTestListTest : public QObject {
    Q_OBJECT
private slots:
    // The five tiers' colours, light and dark.
    void difficultyTierColours_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("colour");
        const char* light[] = {"#15803d", "#0369a1", "#b45309", "#b91c1c", "#7f1d1d"};
        const char* night[] = {"#22c55e", "#38bdf8", "#f59e0b", "#ef4444", "#dc2626"};
        for (int level = 1; level <= 5; ++level) {
            QTest::addRow("level %d light", level) << level << false << QString::fromLatin1(light[level - 1]);
            QTest::addRow("level %d dark", level) << level << true << QString::fromLatin1(night[level - 1]);
        }
    }
    void difficultyTierColours() {
        QFETCH(int, level);
        QFETCH(bool, dark);
        QTEST(DifficultyIndicator::tierColor(level, dark).name(), "colour");
    }

    void attemptedMock_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void attemptedMock() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        world.window()->resize(900, 1400);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        const QString first = world.takeMock(kListedMock, 24);
        world.takeMock(kListedMock, 3);  // too few answers to count
        // Bank practice on the mock's topics: what the readiness behind the retake tip counts.
        for (const char* test : {"exam-card-t1", "exam-neph-t1", "exam-neuro-t1", "exam-gastro-t1"}) world.takeTest(QLatin1String(test));
        AllSelectTestList* page = openPage(world, routeArgs(grandMock(true)));
        QVERIFY(page);
        QCOMPARE(texts(page, "appBarTitle"), QStringList{kMockName});
        QCOMPARE(texts(page, "examSummary"), QStringList{QStringLiteral("40 Qs · 1h · Free nav")});
        // The sandbox's window runs to the end of 2026: a countdown to its end.
        auto* live = page->findChild<LiveIndicator*>();
        QVERIFY(live && live->text().startsWith(QStringLiteral("ENDS IN ")));

        // 24 cohort rows and two attempts: enough to rate the paper.
        auto* difficulty = page->findChild<DifficultyIndicator*>();
        QVERIFY(difficulty);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !difficulty->loading(); }));
        QVERIFY(difficulty->tier().has_value());
        QVERIFY(difficulty->isVisible());

        QCOMPARE(page->findChild<QWidget*>("attemptCount")->findChild<KitText*>()->text(), QStringLiteral("2 attempts"));
        // The last attempt has too few answers to count: nobody ranks it, and beside its card's
        // "Not enough data for scoring" the summary names no marks, accuracy or rank.
        QCOMPARE(world.categories().examAttemptsModel()->attemptList.last().userRank, 0);
        const QString summary = texts(page, "lastAttemptSummary").value(0);
        QVERIFY2(summary.endsWith(QStringLiteral(" · —")) && !summary.contains(QLatin1Char('#')), qPrintable(summary));
        auto* card = page->findChild<ExamStatusCard*>();
        QVERIFY(card && !card->isVisible());
        // The newest attempt that counts is shown first.
        QCOMPARE(card->selected(), 0);

        // The header and the last attempt open from the keyboard.
        press(control(page, QStringLiteral("Exam at a glance")));
        QVERIFY(page->findChild<ExamHeaderSection*>()->expanded());
        QCOMPARE(texts(page, "pillText").filter(QStringLiteral("correct")), QStringList{QStringLiteral("+4  correct")});
        auto* chevron = page->findChild<KitIconView*>("lastAttemptChevron");
        QVERIFY(chevron);
        QCOMPARE(chevron->turn(), 0.0);
        press(control(page, QStringLiteral("Your last attempt")));
        QVERIFY(card->isVisible());
        // Half a turn while open.
        QTRY_COMPARE_WITH_TIMEOUT(chevron->turn(), 180.0, 2000);
        QTest::qWait(250);  // the opened bodies fade in
        QVERIFY(world.shot(QStringLiteral("detail_attempted_") + theme));

        // The first attempt's score card, then the incomplete one with its tip.
        QVERIFY(page->findChild<QWidget*>("stat_Rank"));
        QVERIFY(control(page, QStringLiteral("Attempt 2  · —")));
        press(control(page, QStringLiteral("Attempt 2  · —")));
        QCOMPARE(card->selected(), 1);
        // The store announcing the same list again keeps the card and the student's choice.
        emit world.categories().changed(TestCategoryStore::Field::examAttemptsModel);
        QCOMPARE(page->findChild<ExamStatusCard*>(), card);
        QCOMPARE(card->selected(), 1);
        QVERIFY(page->findChild<QWidget*>("incompleteAttempt"));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return texts(page, "retakeTipText").value(0).startsWith(QStringLiteral("Drill 10-15 MCQs in ")); }));
        QVERIFY(!control(page, QStringLiteral("Error Book")));
        QVERIFY(control(page, QStringLiteral("Quiz Me")));  // offered for every attempt
        QVERIFY(control(page, QStringLiteral("Series Analytics")));
        // The chips stand in the middle of the card: as much room left of the first as right of the last.
        {
            auto* actions = page->findChild<QWidget*>("attemptActions");
            QVERIFY(actions);
            const QRect first = control(page, QStringLiteral("Quiz Me"))->geometry();
            const QRect last = control(page, QStringLiteral("Series Analytics"))->geometry();
            QVERIFY2(std::abs(first.left() - (actions->width() - 1 - last.right())) <= 1,
                     qPrintable(QStringLiteral("%1 | %2 of %3").arg(first.left()).arg(last.right()).arg(actions->width())));
        }
        QVERIFY(world.shot(QStringLiteral("detail_incomplete_") + theme));
        // An attempt with too few answers offers no analysis: its card says there is none.
        QVERIFY(!control(page, QStringLiteral("Analysis")));

        // Back to the first: its analysis opens the report of that attempt.
        press(control(page, QStringLiteral("Attempt 1  · %1% ⭐").arg(
                                std::lround(world.categories().examAttemptsModel()->attemptList.first().accuracyPercentage.toDouble()))));
        QVERIFY(control(page, QStringLiteral("Error Book")));
        QVERIFY(control(page, QStringLiteral("Quiz Me")));
        press(control(page, QStringLiteral("Analysis")));
        QCOMPARE(lastOpened(world, QStringLiteral("examReportScreen")).value("userExamId").toString(), first);
        world.navigator().maybePop();
        QTest::qWait(50);

        // Re-attempt: the linear briefing with the paper.
        auto* start = page->findChild<CustomButton*>("startExam");
        QVERIFY(start && start->isVisible());
        QCOMPARE(start->accessibleName(), QStringLiteral("Re-Attempt Exam"));
        press(start);
        const QVariantMap briefing = lastOpened(world, QStringLiteral("instructionScreen"));
        QCOMPARE(briefing.value("type").toString(), QStringLiteral("topic"));
        QCOMPARE(briefing.value("testData").value<TestExamPaperListModel>().sId.value_or(QString()), kListedMock);
    }

    // "Compare" stands beside a valid attempt when the insights can compare more than one of the
    // attempts on the pills (an attempt without answers is not on them); the paper's name, or
    // "Mock Exam", heads the comparison.
    void compareChipOffersTheVisibleAttempts() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        TestExamPaperListModel paper;
        paper.isAttempt = true;
        ExamAttemptsModel attempts;
        attempts.attemptList = {comparedAttempt(QStringLiteral("ue-1"), 10, 5, 5), comparedAttempt(QStringLiteral("ue-2"), 0, 0, 0),
                                comparedAttempt(QStringLiteral("ue-3"), 12, 4, 4)};
        ComparingInsights insights;
        auto* card = new ExamStatusCard(paper, attempts, false, &insights);
        world.showPage(card);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return control(card, QStringLiteral("Compare")) != nullptr; }));
        press(control(card, QStringLiteral("Compare")));
        QCOMPARE(insights.asked, QStringList{QStringLiteral("2 attempts, Mock Exam, not declared")});
        // Without a comparison the chip is not offered.
        ExamDetailInsights plain;
        auto* bare = new ExamStatusCard(paper, attempts, false, &plain);
        world.showPage(bare);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return control(bare, QStringLiteral("Quiz Me")) != nullptr; }));
        QVERIFY(!control(bare, QStringLiteral("Compare")));
    }

    // "Review" loads the attempt's solutions behind the loading box, closes it and opens the
    // solution page with them; offline the box closes, the page stays and a toast says why.
    void reviewOpensTheAttemptsSolutions_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("online") << true;
        QTest::newRow("offline") << false;
    }
    void reviewOpensTheAttemptsSolutions() {
        QFETCH(bool, online);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.window()->resize(900, 1400);
        const QString attempt = world.takeMock(kListedMock, 24);
        AllSelectTestList* page = openPage(world, routeArgs(grandMock(true)));
        QVERIFY(page);
        press(control(page, QStringLiteral("Your last attempt")));
        QVERIFY(control(page, QStringLiteral("Review")));
        world.setOnline(online);
        LoadingBoxWatch watch;
        world.opened.clear();
        press(control(page, QStringLiteral("Review")));
        if (online) {
            QVERIFY(MockCatalogueWorld::waitFor([&] { return !lastOpened(world, QStringLiteral("solutionmasterreport")).isEmpty(); }));
            const QVariantMap args = lastOpened(world, QStringLiteral("solutionmasterreport"));
            QCOMPARE(args.value("userExamId").toString(), attempt);
            QCOMPARE(args.value("filterVal").toString(), QStringLiteral("View all"));
            const auto rows = args.value("solutionReport").value<QList<MasterSolutionReportsModel>>();
            QVERIFY(!rows.isEmpty());
            QCOMPARE(rows.size(), world.reports().masterSolutionReportCategory().size());
        } else {
            QVERIFY(MockCatalogueWorld::waitFor([&] {
                for (auto* t : BottomToast::visibleToasts(world.window()))
                    if (t->message() == ExamStatusCard::reviewOfflineMessage()) return true;
                return false;
            }));
            QVERIFY(world.opened.isEmpty());
        }
        QCOMPARE(watch.shown, 1);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !LoadingBoxWatch::up(world.window()); }));
    }

    // Until results are declared: no rank anywhere (neither on the card nor in the section's
    // summary), the note says when if the time is known and stops short of "on" if it is not,
    // and the ranking row in the header is greyed and does nothing.
    void resultsNotDeclared_data() {
        QTest::addColumn<QString>("declarationTime");
        QTest::addColumn<QString>("noteText");
        QTest::addColumn<QString>("shot");
        QTest::newRow("time known") << QStringLiteral("2027-01-10T18:30:00.000Z")
                                    << QStringLiteral("Rank will be displayed after Result Declaration\non ") << QStringLiteral("detail_declaration_light");
        QTest::newRow("no time") << QString() << QStringLiteral("Rank will be displayed after Result Declaration")
                                 << QStringLiteral("detail_declaration_untimed_light");
    }
    void resultsNotDeclared() {
        QFETCH(QString, declarationTime);
        QFETCH(QString, noteText);
        QFETCH(QString, shot);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.window()->resize(900, 1100);
        world.takeMock(kListedMock, 24);
        TestExamPaperListModel paper = grandMock(true);
        paper.isDeclaration = true;
        if (!declarationTime.isEmpty()) paper.declarationTime = declarationTime;
        AllSelectTestList* page = openPage(world, routeArgs(paper));
        QVERIFY(page);
        QVERIFY(world.categories().examAttemptsModel()->attemptList.last().userRank > 0);  // the sandbox ranks it all the same
        press(control(page, QStringLiteral("Exam at a glance")));
        press(control(page, QStringLiteral("Your last attempt")));
        QTest::qWait(250);
        QCOMPARE(page->findChild<QWidget*>("stat_Rank")->accessibleName(), QStringLiteral("Rank: --"));
        QVERIFY(!texts(page, "lastAttemptSummary").value(0).contains(QLatin1Char('#')));
        QCOMPARE(texts(page, "predictedRankValue"), QStringList{QStringLiteral("--")});
        QVERIFY(page->findChild<QWidget*>("declarationNote"));
        QCOMPARE(texts(page, "declarationNoteText"), QStringList{noteText});
        QCOMPARE(texts(page, "declarationNoteTime").size(), declarationTime.isEmpty() ? 0 : 1);
        if (!declarationTime.isEmpty()) QVERIFY(texts(page, "declarationLine").value(0).startsWith(QStringLiteral("Result declaration: ")));
        auto* ranking = page->findChild<Tappable*>("rankingRow");
        QVERIFY(ranking && !ranking->tappable());
        world.opened.clear();
        ranking->click();
        page->openRanking();
        QTest::qWait(30);
        QVERIFY(lastOpened(world, QStringLiteral("rankListScreen")).isEmpty());
        QVERIFY(world.shot(shot));
    }

    // A sectioned paper: its sections in the header, and the start goes to the section briefing
    // with the route's exam id and type.
    void sectionedPaper() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        TestExamPaperListModel paper = grandMock(false);
        paper.sId = QStringLiteral("mock-sectional-1");
        paper.examName = QStringLiteral("Sectional Mock: Cardio-renal-neuro");
        paper.totalQuestions = 26;
        paper.timeDuration = QStringLiteral("00:50:00");
        paper.isSection = true;
        QList<SectionData> sections;
        for (const auto& [name, count, time] : {std::tuple{"A", 10, "00:20:00"}, std::tuple{"B", 8, "00:15:00"}, std::tuple{"", 8, ""}}) {
            SectionData d;
            d.section = QString::fromLatin1(name);
            d.questionCount = count;
            if (*time) d.timeDuration = QString::fromLatin1(time);
            sections << d;
        }
        paper.sectiondata = sections;
        world.window()->resize(560, 760);  // a narrow window: the chips wrap, nothing is cut
        AllSelectTestList* page = openPage(world, routeArgs(paper));
        QVERIFY(page);
        QCOMPARE(texts(page, "examSummary"), QStringList{QStringLiteral("26 Qs · 50m · 3 sections")});
        press(control(page, QStringLiteral("Exam at a glance")));
        QTest::qWait(250);
        // Each section: its letter on the badge, then count, dot and time.
        QStringList chips;
        for (auto* w : page->findChild<QWidget*>("headerSections")->findChildren<QWidget*>("sectionChip")) {
            QStringList parts{w->findChild<KitText*>("sectionBadgeText")->text()};
            for (auto* t : w->findChildren<KitText*>("sectionChipText")) parts << t->text();
            QCOMPARE(w->findChild<QWidget*>("sectionBadge")->size(), QSize(18, 18));
            chips << parts.join(QLatin1Char('|'));
        }
        QCOMPARE(chips, (QStringList{QStringLiteral("A|10Q|·|20m"), QStringLiteral("B|8Q|·|15m"), QStringLiteral("·|8Q|·|—")}));
        QVERIFY(world.shot(QStringLiteral("detail_sectioned_light")));
        press(page->findChild<CustomButton*>("startExam"));
        const QVariantMap args = lastOpened(world, QStringLiteral("startsectioninstructionscreen"));
        QCOMPARE(args.value("id").toString(), QStringLiteral("mock-sectional-1"));
        QCOMPARE(args.value("type").toString(), QStringLiteral("topic"));
        QCOMPARE(args.value("isPractice").toBool(), false);
        QCOMPARE(args.value("testExamPaper").value<TestExamPaperListModel>().sId.value_or(QString()), QStringLiteral("mock-sectional-1"));
        world.navigator().maybePop();
        QTest::qWait(50);
        // The header's chevron stands half a turn round while open and turns back on closing.
        auto* chevron = page->findChild<KitIconView*>("examHeaderChevron");
        QVERIFY(chevron);
        QCOMPARE(chevron->turn(), 180.0);
        press(control(page, QStringLiteral("Exam at a glance")));
        QTRY_COMPARE_WITH_TIMEOUT(chevron->turn(), 0.0, 2000);
        QVERIFY(!page->findChild<QWidget*>("headerSections")->isVisible());
    }

    // Who may start: the route's count before the paper's, none when neither says.
    void startButton_data() {
        QTest::addColumn<QVariant>("count");
        QTest::addColumn<QVariant>("remaining");
        QTest::addColumn<bool>("shown");
        QTest::newRow("route count 0 beats the paper's 3") << QVariant(0) << QVariant(3) << false;
        QTest::newRow("neither says") << QVariant() << QVariant() << false;
        QTest::newRow("paper's 2") << QVariant() << QVariant(2) << true;
    }
    void startButton() {
        QFETCH(QVariant, count);
        QFETCH(QVariant, remaining);
        QFETCH(bool, shown);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        TestExamPaperListModel paper = grandMock(false);
        paper.remainingAttempts = remaining.isValid() ? std::optional<qint64>(remaining.toLongLong()) : std::nullopt;
        AllSelectTestList* page = openPage(world, routeArgs(paper, count.isValid() ? QVariantMap{{"count", count}} : QVariantMap{}));
        QVERIFY(page);
        QCOMPARE(page->startShown(), shown);
        // A paper not yet sat has no last-attempt section.
        QVERIFY(!page->findChild<QWidget*>("lastAttempt"));
        if (!shown) return;
        auto* start = page->findChild<CustomButton*>("startExam");
        QCOMPARE(start->accessibleName(), QStringLiteral("Attempt Exam"));
        // From the page's last control (the header here), Tab goes to the start button.
        Tappable* head = control(page, QStringLiteral("Exam at a glance"));
        QVERIFY(head);
        world.window()->activateWindow();
        head->setFocus(Qt::TabFocusReason);
        QTest::keyClick(head, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(start));
    }

    // An attempt cut off by a crash is offered only on its own exam's page, even when another
    // mock has the same name, and continues under the exam's and the attempt's own ids.
    void crashedAttemptBanner_data() { attemptedMock_data(); }
    void crashedAttemptBanner() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        world.window()->resize(900, 1000);
        AttemptEngineServices& attempts = world.attempts();
        ExamState other(QStringLiteral("mock-grand-2"), QStringLiteral("ue-other"), kMockName, IsoInstant::fromMs(Clock::nowMs()), 3600,
                        {SectionState{}}, QStringLiteral("desk"), false);
        QVERIFY(attempts.localExamStorage().saveExamState(other));
        AllSelectTestList* page = openPage(world, routeArgs(grandMock(false)));
        QVERIFY(page);
        QVERIFY(!page->crashedAttempt());
        QVERIFY(!page->findChild<QWidget*>("crashBanner"));
        world.navigator().maybePop();
        QTest::qWait(50);

        SectionState section = SectionState::fromSeed(
            SectionSeed{QStringLiteral("s1"), QStringLiteral("A"), {QStringLiteral("q1"), QStringLiteral("q2"), QStringLiteral("q3"), QStringLiteral("q4")}, 3600});
        section.answers[0].selectedOptionId = QStringLiteral("A");
        // Twenty minutes of its hour were used before the crash.
        ExamState own(kListedMock, QStringLiteral("ue-own"), kMockName, IsoInstant::fromMs(Clock::nowMs() - 1200 * 1000), 3600, {section},
                      QStringLiteral("desk"), false);
        QVERIFY(attempts.localExamStorage().saveExamState(own));
        page = openPage(world, routeArgs(grandMock(false)));
        QVERIFY(page);
        QVERIFY(page->crashedAttempt());
        QCOMPARE(texts(page, "crashLine"), QStringList{QStringLiteral("App was interrupted with 1 of 4 answered")});
        QVERIFY(page->startShown());
        QVERIFY(world.shot(dark ? QStringLiteral("detail_crash_dark") : QStringLiteral("detail_crash_light")));

        press(page->findChild<CustomButton*>("crashContinue"));
        const QVariantMap exam = lastOpened(world, QStringLiteral("examScreen"));
        QCOMPARE(exam.value("id").toString(), kListedMock);
        QCOMPARE(exam.value("userexamId").toString(), QStringLiteral("ue-own"));
        QCOMPARE(exam.value("type").toString(), QStringLiteral("MockExam"));
        // Its clock goes on with what the attempt has left, not the paper's whole hour.
        const QStringList hms = exam.value("remainingTime").toString().split(QLatin1Char(':'));
        QCOMPARE(hms.size(), 3);
        const int left = hms[0].toInt() * 3600 + hms[1].toInt() * 60 + hms[2].toInt();
        QVERIFY2(left >= 2395 && left <= 2400, qPrintable(exam.value("remainingTime").toString()));
    }

    // A Grand Mock attempt the server holds open while the device keeps nothing of it (one sat
    // over the paused-session limit, the program closed since): its page, opened by the mock's id
    // as the continue-learning row opens it, offers it, and Resume goes on with that same attempt
    // in the timed exam, which reads its answers and its clock from the server. An attempt sat
    // over the page and left that way is offered as soon as the page is back on top.
    void anOpenAttemptKeptOnlyOnTheServerIsOffered_data() {
        QTest::addColumn<bool>("satOverThePage");
        QTest::newRow("after a restart") << false;
        QTest::newRow("left over the page") << true;
    }
    void anOpenAttemptKeptOnlyOnTheServerIsOffered() {
        QFETCH(bool, satOverThePage);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.window()->resize(900, 1000);
        world.attempts();
        AllSelectTestList* page = nullptr;
        QString ue;
        if (satOverThePage) {
            world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{"id", kListedMock}, {"type", "topic"}});
            QVERIFY(MockCatalogueWorld::waitFor([&] { return (page = pageOf(world)) && page->startShown(); }, 15000));
            QVERIFY(!page->openServerAttempt());
            world.open(QStringLiteral("examScreen"));
            ue = world.takeMock(kListedMock, 3, false);
            world.navigator().maybePop();
        } else {
            ue = world.takeMock(kListedMock, 3, false);
            world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{"id", kListedMock}, {"type", "topic"}});
        }
        QVERIFY(!ue.isEmpty());
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            page = pageOf(world);
            return page && page->openServerAttempt() && page->findChild<CustomButton*>("openAttemptResume");
        }, 15000));
        QCOMPARE(*page->openServerAttempt(), ue);
        QVERIFY(!page->pausedSession() && !page->crashedAttempt());
        const QStringList line{QStringLiteral("Your answers so far are saved. Resume goes on with them; the exam clock kept running.")};
        QVERIFY2(MockCatalogueWorld::waitFor([&] { return texts(page, "openAttemptLine") == line; }), qPrintable(texts(page, "openAttemptLine").join('|')));
        press(page->findChild<CustomButton*>("openAttemptResume"));
        const QVariantMap exam = lastOpened(world, QStringLiteral("examScreen"));
        QCOMPARE(exam.value("userexamId").toString(), ue);
        QCOMPARE(exam.value("id").toString(), kListedMock);
        QCOMPARE(exam.value("type").toString(), QStringLiteral("MockExam"));
        QVERIFY(exam.value("answersOnServer").toBool());
        // No time of the device's: the exam reads it from the server's answers.
        QVERIFY(exam.value("remainingTime").toString().isEmpty());
    }

    // A mock handed in on this device whose hand-in the server has not answered: its page says
    // the hand-in is on its way (the attempt list alone would tell only of the attempts before
    // it), and once the server has it the attempt is listed and the notice is gone.
    void aHandInOnItsWayIsToldOnTheMocksPage() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.window()->resize(900, 1000);
        AttemptEngineServices& services = world.attempts();
        const QString ue = world.takeMock(kListedMock, 10, false);
        QVERIFY(!ue.isEmpty());
        // Two sends fail (each tried three times on the way): the one at the hand-in and the one
        // the page makes as it opens.
        QVERIFY(world.fault(QStringLiteral("/api/mock/") + kListedMock + QStringLiteral("/submit"), QStringLiteral("504"), 6));
        testing_support::awaitTask(services.pendingSubmissions().enqueue(kListedMock, Json{{"userExam_id", ue.toStdString()}}, ue));
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            const QList<PendingMockSubmission> rows = services.pendingSubmissions().rows();
            return !services.pendingSubmissions().isFlushing() && rows.size() == 1 && rows.first().attempts >= 1;
        }, 15000));
        world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{"id", kListedMock}, {"type", "topic"}});
        AllSelectTestList* page = nullptr;
        QVERIFY(MockCatalogueWorld::waitFor([&] { return (page = pageOf(world)) && page->findChild<QWidget*>("handingInBanner"); }, 15000));
        QCOMPARE(page->handInOnItsWay().value_or(QString()), ue);
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            const QList<PendingMockSubmission> rows = services.pendingSubmissions().rows();
            return !services.pendingSubmissions().isFlushing() && rows.size() == 1 && rows.first().attempts >= 2;
        }, 15000));
        QVERIFY(page->findChild<QWidget*>("handingInBanner"));
        QVERIFY(!page->openServerAttempt());
        // The hand-in goes again and reaches the server.
        testing_support::awaitTask(services.pendingSubmissions().enqueue(kListedMock, services.pendingSubmissions().rows().first().payload, ue));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return services.pendingSubmissions().rows().isEmpty(); }, 15000));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !page->findChild<QWidget*>("handingInBanner"); }, 15000));
        QVERIFY(!page->handInOnItsWay());
    }

    // A hand-in that failed waits out its back-off (15 s after one failure, 30 s after two), but
    // not while the student waits for it on its mock's page: opening the page sends it at once,
    // and F5 on the page tries it again after that try failed too.
    void aWaitingHandInIsSentFromItsPage_data() {
        QTest::addColumn<int>("failedSends");
        QTest::addColumn<bool>("pressF5");
        QTest::newRow("sent as the page opens") << 1 << false;
        QTest::newRow("F5 after the page's try failed") << 2 << true;
    }
    void aWaitingHandInIsSentFromItsPage() {
        QFETCH(int, failedSends);
        QFETCH(bool, pressF5);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.window()->resize(900, 1000);
        AttemptEngineServices& services = world.attempts();
        const QString ue = world.takeMock(kListedMock, 10, false);
        QVERIFY(!ue.isEmpty());
        QVERIFY(world.fault(QStringLiteral("/api/mock/") + kListedMock + QStringLiteral("/submit"), QStringLiteral("504"), 3 * failedSends));
        const auto failures = [&] {
            const QList<PendingMockSubmission> rows = services.pendingSubmissions().rows();
            return services.pendingSubmissions().isFlushing() || rows.size() != 1 ? -1 : int(rows.first().attempts);
        };
        testing_support::awaitTask(services.pendingSubmissions().enqueue(kListedMock, Json{{"userExam_id", ue.toStdString()}}, ue));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return failures() >= 1; }, 15000));
        world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{"id", kListedMock}, {"type", "topic"}});
        AllSelectTestList* page = nullptr;
        QVERIFY(MockCatalogueWorld::waitFor([&] { return (page = pageOf(world)) != nullptr; }, 15000));
        if (pressF5) {
            QVERIFY(MockCatalogueWorld::waitFor([&] { return failures() >= 2; }, 8000));
            QVERIFY(MockCatalogueWorld::waitFor([&] { return page->findChild<QWidget*>("handingInBanner"); }, 8000));
            QTest::keyClick(page, Qt::Key_F5);
        }
        QVERIFY(MockCatalogueWorld::waitFor([&] { return services.pendingSubmissions().rows().isEmpty(); }, 8000));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !page->findChild<QWidget*>("handingInBanner") && !page->handInOnItsWay(); }, 15000));
    }

    // On a slow server the page is still loading its attempt list when the hand-in has not been
    // answered: the notice shows over the spinner, and nothing offers to start the mock again
    // (the list it would be read from predates the hand-in) until the server has it.
    void aHandInOnItsWayHoldsTheStartWhileThePageLoads() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.window()->resize(900, 1000);
        AttemptEngineServices& services = world.attempts();
        const QString ue = world.takeMock(kListedMock, 10, false);
        QVERIFY(!ue.isEmpty());
        services.sessions().deleteSessionById(ue);  // handed in: no paused copy is left
        testing_support::awaitTask(world.categories().onAllExamAttemptList(kListedMock));
        QVERIFY(world.categories().examAttemptsModel().has_value());
        // The server keeps failing the hand-in, also the try the page makes as it opens.
        QVERIFY(world.fault(QStringLiteral("/api/mock/") + kListedMock + QStringLiteral("/submit"), QStringLiteral("504"), 30));
        testing_support::awaitTask(services.pendingSubmissions().enqueue(kListedMock, Json{{"userExam_id", ue.toStdString()}}, ue));
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            const QList<PendingMockSubmission> rows = services.pendingSubmissions().rows();
            return !services.pendingSubmissions().isFlushing() && rows.size() == 1 && rows.first().attempts >= 1;
        }, 15000));
        QVERIFY(world.fault(QStringLiteral("/api/getUserAttemptList"), QStringLiteral("slow_body"), 2));
        world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{"id", kListedMock}, {"type", "topic"}});
        AllSelectTestList* page = nullptr;
        QVERIFY(MockCatalogueWorld::waitFor([&] { return (page = pageOf(world)) && world.categories().isLoading(); }, 15000));
        QTest::qWait(100);
        QVERIFY(world.categories().isLoading());
        auto* banner = page->findChild<QWidget*>("handingInBanner");
        QVERIFY(banner && banner->isVisible());
        QVERIFY(!page->startShown());
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.categories().isLoading(); }, 15000));
        QTest::qWait(60);
        QVERIFY(page->findChild<QWidget*>("handingInBanner"));
        QVERIFY(!page->startShown());
    }

    // The student's road from the keyboard: the mock home, the grand-mock series, a paper's own
    // page, and its start into the briefing of that paper.
    void catalogueRoad() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(mock_catalogue::kHomeRoute);
        auto* home = world.window()->findChild<MockExamHomeScreen*>();
        QVERIFY(home);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return controlStartingWith(home, QStringLiteral("Grand mocks, ")) != nullptr; }));
        press(controlStartingWith(home, QStringLiteral("Grand mocks, ")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return controlStartingWith(world.window(), QStringLiteral("Grand Mock 2")) != nullptr; }));
        press(controlStartingWith(world.window(), QStringLiteral("Grand Mock 2")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return pageOf(world) != nullptr; }));
        AllSelectTestList* page = pageOf(world);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return page->startShown(); }));
        QCOMPARE(texts(page, "appBarTitle"), QStringList{QStringLiteral("Grand Mock 2: Mixed super-speciality")});
        press(page->findChild<CustomButton*>("startExam"));
        const QVariantMap briefing = lastOpened(world, QStringLiteral("instructionScreen"));
        QCOMPARE(briefing.value("testData").value<TestExamPaperListModel>().sId.value_or(QString()), QStringLiteral("mock-grand-2"));
        // Back from the briefing and from the page returns along the road.
        world.navigator().maybePop();
        QTest::qWait(50);
        page->setFocus();
        QTest::keyClick(page, Qt::Key_Escape);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return world.navigator().topRoute()->name() == mock_catalogue::kSeriesListRoute; }));
    }

    // A paused mock session resumes where it stopped, with the session handed over: a sectioned
    // one (its name says so) through the section briefing, a linear one in the timed exam it
    // was first sat in, over the paper it saved and with the time it has left (the practice
    // player would drop its clock and marks).
    void pausedSessionResumes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("route");
        QTest::newRow("sectioned") << kMockName + QStringLiteral(" — Sections") << "startsectioninstructionscreen";
        QTest::newRow("linear") << kMockName << "examScreen";
    }
    void pausedSessionResumes() {
        QFETCH(QString, name);
        QFETCH(QString, route);
        const bool sectioned = route == QLatin1String("startsectioninstructionscreen");
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        AttemptEngineServices& attempts = world.attempts();
        // Two paused sessions of the paper: the newest is offered.
        for (const auto& [id, agoMs] : {std::pair{QStringLiteral("older"), 7'200'000LL}, std::pair{QStringLiteral("newer"), 60'000LL}}) {
            McqSessionState s;
            s.sessionId = id;
            s.userExamId = QStringLiteral("ue-") + id;
            s.sessionType = McqSessionType::mock;
            s.examName = name;
            s.mockExamId = kListedMock;
            s.totalQuestions = 40;
            s.currentQuestionIndex = id == QLatin1String("newer") ? 12 : 3;
            s.elapsedSeconds = 600;
            s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 3'600'000);
            s.lastSaveTimestamp = Clock::nowMs() - agoMs;
            TestExamPaperListModel saved = grandMock(false);
            saved.test = QList<test_data::TestData>{test_data::TestData{}, test_data::TestData{}};
            (*saved.test)[0].sId = QStringLiteral("q-1");
            (*saved.test)[1].sId = QStringLiteral("q-2");
            s.paperJson = QString::fromStdString(saved.toJson().dump());
            BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")).put(s.sessionId, s.toMap());
        }
        AllSelectTestList* page = openPage(world, routeArgs(grandMock(false)));
        QVERIFY(page && page->pausedSession());
        QCOMPARE(page->pausedSession()->sessionId, QStringLiteral("newer"));
        QVERIFY(world.shot(QStringLiteral("detail_paused_%1_light").arg(QLatin1String(QTest::currentDataTag()))));
        auto* resume = page->findChild<QWidget*>("pausedSessionCard")->findChild<QAbstractButton*>();
        QVERIFY(resume);
        resume->setFocus(Qt::TabFocusReason);
        QTest::keyClick(resume, Qt::Key_Return);
        QTest::qWait(40);
        const QVariantMap args = lastOpened(world, route);
        QCOMPARE(args.value("id").toString(), kListedMock);
        QCOMPARE(args.value("type").toString(), sectioned ? QStringLiteral("topic") : QStringLiteral("MockExam"));
        QVERIFY(attempts.resume().pendingResume().has_value());
        QStringList card;
        for (auto* t : page->findChild<QWidget*>("pausedSessionCard")->findChildren<KitText*>()) card << t->text();
        QVERIFY2(card.contains(QStringLiteral("0 / 40 answered")), qPrintable(card.join(QLatin1Char('|'))));
        QStringList pills;
        for (auto* pill : page->findChild<QWidget*>("pausedSessionCard")->findChildren<ResumePill*>()) pills << pill->label();
        QCOMPARE(pills, sectioned ? (QStringList{QStringLiteral("MOCK"), QStringLiteral("SECTIONED")}) : QStringList{QStringLiteral("MOCK")});
        QCOMPARE(attempts.resume().pendingResume()->sessionId, QStringLiteral("newer"));
        if (sectioned) {
            QCOMPARE(args.value("pausedUserExamId").toString(), QStringLiteral("ue-newer"));
            QCOMPARE(args.value("isResuming").toBool(), true);
            QVERIFY(args.contains("isPractice") && !args.value("isPractice").toBool());
            QCOMPARE(args.value("resumeQuestionIndex").toInt(), 12);
            QCOMPARE(args.value("resumeElapsedSeconds").toInt(), 600);
            QCOMPARE(args.value("testExamPaper").value<TestExamPaperListModel>().sId.value_or(QString()), kListedMock);
        } else {
            QCOMPARE(args.value("userexamId").toString(), QStringLiteral("ue-newer"));
            // The hour less the ten minutes the session booked; its question comes with the
            // session handed over.
            QCOMPARE(args.value("remainingTime").toString(), QStringLiteral("00:50:00"));
            QCOMPARE(attempts.resume().pendingResume()->currentQuestionIndex, 12);
            const auto paper = args.value("testData").value<TestExamPaperListModel>();
            QCOMPARE(paper.sId.value_or(QString()), kListedMock);
            QCOMPARE(paper.test.value_or(QList<test_data::TestData>()).size(), 2);
        }
    }

    // An attempt sat over the page and handed in there: back on the page, the page reads its
    // attempt list again and lists the new attempt without being reopened.
    void backOnThePageListsTheNewAttempt() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.takeMock(kListedMock, 24);
        AllSelectTestList* page = openPage(world, routeArgs(grandMock(true)));
        QVERIFY(page);
        QCOMPARE(world.categories().examAttemptsModel()->attemptList.size(), 1);
        world.open(QStringLiteral("testMasterExams"), QVariantMap{});
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !page->isVisible(); }));
        world.takeMock(kListedMock, 12);
        world.navigator().pop();
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            const auto& list = world.categories().examAttemptsModel();
            return list && list->attemptList.size() == 2 && !world.categories().isLoading();
        }));
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            return page->findChild<QWidget*>("attemptCount")->findChild<KitText*>()->text() == QStringLiteral("2 attempts");
        }));
    }

    // A mock opened from its schedule card (which says only that it may be sat now) is sat and
    // handed in: the page the exam screens put in its place, with one sitting fewer than the
    // started paper says, offers "Re-Attempt Exam" as the page opened afresh from the card does.
    void pageAfterAHandInOffersTheRetake() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        TestExamPaperListModel scheduled;
        scheduled.sId = kListedMock;
        scheduled.examName = kMockName;
        scheduled.categoryId = QStringLiteral("cat-mocks");
        scheduled.remainingAttempts = 1;
        scheduled.isAttempt = false;
        scheduled.isPracticeMode = false;
        AllSelectTestList* page = openPage(world, routeArgs(scheduled));
        QVERIFY(page);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return page->shownPaper().marksAwarded.has_value() && page->startShown(); }));
        world.opened.clear();
        press(page->findChild<CustomButton*>("startExam"));
        QCOMPARE(world.opened.size(), 1);
        const auto started = world.opened.first().second.value("testData").value<TestExamPaperListModel>();
        world.takeMock(kListedMock, 24);
        world.navigator().pop();
        // As the exam screens open it after the hand-in, and as the card opens it afresh.
        const QVariantMap afterHandIn = routeArgs(started, {{"count", int(started.remainingAttempts.value_or(0) - 1)}});
        scheduled.isAttempt = true;
        for (const QVariantMap& args : {afterHandIn, routeArgs(scheduled)}) {
            AllSelectTestList* shown = openPage(world, args);
            QVERIFY(shown);
            QVERIFY2(MockCatalogueWorld::waitFor([&] { return shown->startShown(); }), qPrintable(args.contains("count") ? "after the hand-in" : "afresh"));
            QCOMPARE(shown->findChild<CustomButton*>("startExam")->accessibleName(), QStringLiteral("Re-Attempt Exam"));
            world.navigator().pop();
        }
    }

    // With an attempt of the mock in progress (left with "Leave (timer keeps running)", so paused
    // on the device, or held open only by the server), the bottom bar offers what the attempt's
    // card offers: "Resume", which goes on with that attempt, with nothing asked and no second
    // attempt started.
    void anAttemptInProgressIsResumedFromTheBar_data() {
        QTest::addColumn<bool>("onServerOnly");
        QTest::newRow("paused on the device") << false;
        QTest::newRow("held open by the server") << true;
    }
    void anAttemptInProgressIsResumedFromTheBar() {
        QFETCH(bool, onServerOnly);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.window()->resize(900, 1000);
        AttemptEngineServices& attempts = world.attempts();
        QString ue = QStringLiteral("ue-left");
        if (onServerOnly) {
            ue = world.takeMock(kListedMock, 3, false);
            QVERIFY(!ue.isEmpty());
        } else {
            McqSessionState s;
            s.sessionId = ue;
            s.userExamId = ue;
            s.sessionType = McqSessionType::mock;
            s.examName = kMockName;
            s.mockExamId = kListedMock;
            s.totalQuestions = 40;
            s.answers = {McqQuestionAnswer{}, McqQuestionAnswer{}};
            s.answers[0].questionId = QStringLiteral("q-1");
            s.answers[0].selectedOptionId = QStringLiteral("B");
            s.answers[1].questionId = QStringLiteral("q-2");
            s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 600'000);
            s.lastSaveTimestamp = Clock::nowMs() - 60'000;
            BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")).put(s.sessionId, s.toMap());
        }
        world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{"id", kListedMock}, {"type", "topic"}});
        AllSelectTestList* page = nullptr;
        const char* card = onServerOnly ? "openAttemptResume" : "pausedSessionCard";
        QVERIFY(MockCatalogueWorld::waitFor([&] { return (page = pageOf(world)) && page->findChild<QWidget*>(card) && page->startShown(); }, 15000));
        auto* start = page->findChild<CustomButton*>("startExam");
        QCOMPARE(start->accessibleName(), QStringLiteral("Resume"));
        QCOMPARE(start->props().text, QStringLiteral("Resume"));
        QVERIFY(world.shot(QStringLiteral("detail_in_progress_bar_%1").arg(onServerOnly ? "server" : "paused")));
        world.opened.clear();
        press(start);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QVERIFY(!world.window()->findChild<ExitConfirmDialog*>());
        QCOMPARE(world.opened.size(), 1);
        QCOMPARE(world.opened.first().first, QStringLiteral("examScreen"));
        QCOMPARE(world.opened.first().second.value("userexamId").toString(), ue);
        if (!onServerOnly) {
            QCOMPARE(attempts.resume().pendingResume()->sessionId, ue);
            QCOMPARE(attempts.sessions().listResumable().size(), 1);
        }
    }

    // A paper that does not say it was sat (a scheduled mock from the mock home, or one listed
    // as not attempted before the attempt just made) takes it from its attempt list.
    void attemptFlagFromTheList_data() {
        QTest::addColumn<bool>("listedAsUnattempted");
        QTest::newRow("flag absent") << false;
        QTest::newRow("listed as not attempted") << true;
    }
    void attemptFlagFromTheList() {
        QFETCH(bool, listedAsUnattempted);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.takeMock(kListedMock, 20);
        TestExamPaperListModel paper = grandMock(false);
        if (!listedAsUnattempted) paper.isAttempt.reset();
        AllSelectTestList* page = openPage(world, routeArgs(paper));
        QVERIFY(page);
        QVERIFY(page->findChild<QWidget*>("lastAttempt"));
        QCOMPARE(page->findChild<CustomButton*>("startExam")->accessibleName(), QStringLiteral("Re-Attempt Exam"));
    }

    // The start button holds its whole label at every text size: "Re-Attempt Exam" at 175 % is
    // not cut to "Re-Attemp…" while the band has room beside it.
    void startButtonHoldsItsLabelAtLargeText_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("175 %") << 1.75;
        QTest::newRow("200 %") << 2.0;
    }
    void startButtonHoldsItsLabelAtLargeText() {
        QFETCH(double, scale);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        theme_context::setTextScale(world.window(), scale);
        world.takeMock(kListedMock, 20);
        AllSelectTestList* page = openPage(world, routeArgs(grandMock(true)));
        QVERIFY(page);
        auto* start = page->findChild<CustomButton*>("startExam");
        QVERIFY(start && start->isVisible());
        QCOMPARE(start->accessibleName(), QStringLiteral("Re-Attempt Exam"));
        QTRY_COMPARE(start->shownLabel(), QStringLiteral("Re-Attempt Exam"));
        QVERIFY2(start->boxRect().width() <= start->width() && start->width() >= 200, qPrintable(QString::number(start->width())));
    }

    // At 1280×720, with every section opened, the start button covers nothing at any scroll
    // position: it stands in a band of its own under the scrolled page (the leaderboard's
    // figures and the cards' right edges stay readable), and the last card ends above it.
    void startButtonCoversNothing_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720 light") << false << QSize(1280, 720);
        QTest::newRow("1280x720 dark") << true << QSize(1280, 720);
        QTest::newRow("800x600 light") << false << QSize(800, 600);
    }
    void startButtonCoversNothing() {
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        world.window()->resize(size);
        world.takeMock(kListedMock, 24);
        AllSelectTestList* page = openPage(world, routeArgs(grandMock(true)));
        QVERIFY(page);
        press(control(page, QStringLiteral("Exam at a glance")));
        press(control(page, QStringLiteral("Your last attempt")));
        QTest::qWait(250);
        QScrollArea* scroll = nullptr;
        for (auto* area : page->findChildren<QScrollArea*>())
            if (!scroll || area->height() > scroll->height()) scroll = area;
        QVERIFY(scroll);
        QVERIFY2(scroll->verticalScrollBar()->maximum() > 0, "the opened page is taller than the window");
        auto* start = page->findChild<CustomButton*>("startExam");
        QVERIFY(start && start->isVisible());
        const QRect button(start->mapTo(page, QPoint()), start->size());
        const QRect viewport(scroll->viewport()->mapTo(page, QPoint()), scroll->viewport()->size());
        for (const int at : {0, scroll->verticalScrollBar()->maximum() / 2, scroll->verticalScrollBar()->maximum()}) {
            scroll->verticalScrollBar()->setValue(at);
            QTest::qWait(30);
            QVERIFY2(!viewport.intersects(button), qPrintable(QStringLiteral("the button (top %1) lies over the page (bottom %2) at %3")
                                                                  .arg(button.top()).arg(viewport.bottom()).arg(at)));
        }
        // The column ends 25 above the scrolled page's bottom edge.
        auto* header = page->findChild<ExamHeaderSection*>();
        QVERIFY(header && header->parentWidget());
        QWidget* column = header->parentWidget();
        const int columnBottom = column->mapTo(scroll->widget(), QPoint(0, column->height())).y();
        QCOMPARE(scroll->widget()->height() - columnBottom, 25);
        QVERIFY(world.shot(QStringLiteral("detail_bottom_%1x%2_").arg(size.width()).arg(size.height()) + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
    }

    // However the page is opened, it shows, names and starts the paper its series lists: a series row
    // hands the whole row over, other ways in (the recommendation, a resume row, the coach, a
    // link, the leaderboard and rank list) hand over the exam id, perhaps with a name or a count.
    void everyOpenerGivesTheSeriesPaper_data() {
        QTest::addColumn<QString>("examId");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("opener");
        const QList<std::pair<const char*, const char*>> mocks{
            {"mock-grand-1", "cat-mocks"}, {"mock-sectional-1", "cat-mocks"}, {"mock-live-2", "cat-mocks-live"}};
        for (const auto& [exam, series] : mocks)
            for (const char* opener : {"id alone", "id and kind", "named paper", "recommendation"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(exam, opener))) << exam << series << opener;
    }
    void everyOpenerGivesTheSeriesPaper() {
        QFETCH(QString, examId);
        QFETCH(QString, series);
        QFETCH(QString, opener);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        // The live series' second mock opens a few days after the seed; here the way in is under
        // test, not the window, so its sitting is opened now.
        if (examId == QLatin1String("mock-live-2")) QVERIFY(world.placeMockWindow(examId, -1, 2));
        testing_support::awaitTask(world.categories().onAllTestExamByCategoryApiCall(series));
        std::optional<TestExamPaperListModel> row;
        for (const TestExamPaperListModel& p : world.categories().alltestexam())
            if (p.sId == examId) row = p;
        QVERIFY(row && row->marksAwarded && row->marksDeducted.value_or(0) > 0);

        TestExamPaperListModel handed;
        handed.sId = examId;
        handed.examName = row->examName;
        QVariantMap args{{"id", examId}};
        if (opener != QLatin1String("id alone")) args.insert("type", "topic");
        if (opener == QLatin1String("named paper")) args = {{"testExamPaperListModel", QVariant::fromValue(handed)}, {"type", "topic"}};
        if (opener == QLatin1String("recommendation")) {
            handed.remainingAttempts = 3;
            handed.timeDuration = row->timeDuration;
            args.insert("testExamPaperListModel", QVariant::fromValue(handed));
        }
        AllSelectTestList* page = openPage(world, args);
        QVERIFY(page);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return page->shownPaper().marksAwarded == row->marksAwarded; }));
        const TestExamPaperListModel shown = page->shownPaper();
        QCOMPARE(shown.categoryId, std::optional<QString>(series));
        QCOMPARE(shown.marksDeducted, row->marksDeducted);
        QCOMPARE(shown.negativeMarking, row->negativeMarking);
        QCOMPARE(shown.isSection, row->isSection);
        QCOMPARE(shown.sectiondata.value_or(QList<SectionData>()).size(), row->sectiondata.value_or(QList<SectionData>()).size());
        QCOMPARE(shown.isPracticeMode, std::optional<bool>(false));
        // The title names the mock, also when the opener gave its id alone (the home's mock card).
        QVERIFY2(MockCatalogueWorld::waitFor([&] { return texts(page, "appBarTitle") == QStringList{*row->examName}; }),
                 qPrintable(texts(page, "appBarTitle").join(u'|')));
        // The marking pill names the deduction for a wrong answer, as from the series.
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            for (auto* pill : page->findChildren<QWidget*>(QStringLiteral("markingPill")))
                if (pill->accessibleName().contains(QStringLiteral("wrong")) || pill->findChild<KitText*>()) return true;
            return false;
        }));
        // The start is the timed one, to the briefing of the paper's kind.
        QVERIFY(MockCatalogueWorld::waitFor([&] { return page->startShown(); }));
        world.opened.clear();
        press(page->findChild<CustomButton*>("startExam"));
        QCOMPARE(world.opened.size(), 1);
        const bool sectioned = row->isSection.value_or(false);
        QCOMPARE(world.opened.first().first, sectioned ? QStringLiteral("startsectioninstructionscreen") : QStringLiteral("instructionScreen"));
        const auto started = world.opened.first().second.value(sectioned ? "testExamPaper" : "testData").value<TestExamPaperListModel>();
        QCOMPARE(started.sId, row->sId);
        QCOMPARE(started.isPracticeMode, std::optional<bool>(false));
        QCOMPARE(started.marksDeducted, row->marksDeducted);
    }

    // Only "isSection" sends the start to the section briefing; a paper that is sectioned by its
    // "mode" alone (the header counts it as sectioned) still opens the linear briefing.
    void startOpensItsBriefing_data() {
        QTest::addColumn<bool>("isSection");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("route");
        QTest::newRow("linear") << false << QString() << "instructionScreen";
        QTest::newRow("sectioned by mode only") << false << "sectioned" << "instructionScreen";
        QTest::newRow("sectioned") << true << QString() << "startsectioninstructionscreen";
    }
    void startOpensItsBriefing() {
        QFETCH(bool, isSection);
        QFETCH(QString, mode);
        QFETCH(QString, route);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        TestExamPaperListModel paper = grandMock(false);
        paper.isSection = isSection;
        if (!mode.isEmpty()) paper.mode = mode;
        AllSelectTestList* page = openPage(world, routeArgs(paper));
        QVERIFY(page && page->startShown());
        if (!mode.isEmpty()) QVERIFY(!texts(page, "examSummary").value(0).contains(QStringLiteral("Free nav")));
        world.opened.clear();
        press(page->findChild<CustomButton*>("startExam"));
        QCOMPARE(world.opened.size(), 1);
        QCOMPARE(world.opened.first().first, route);
        const QVariantMap args = world.opened.first().second;
        QCOMPARE(args.value("showPredictive").toBool(), true);
        QCOMPARE(args.value("type").toString(), QStringLiteral("topic"));
        const QString paperKey = isSection ? QStringLiteral("testExamPaper") : QStringLiteral("testData");
        QCOMPARE(args.value(paperKey).value<TestExamPaperListModel>().sId.value_or(QString()), kListedMock);
        if (!isSection) return;
        QCOMPARE(args.value("id").toString(), kListedMock);
        QVERIFY(args.contains("isPractice") && !args.value("isPractice").toBool());
    }

    // Once results are out, "View Ranking & Leaderboard" in the header opens the mock's rank list.
    void rankingOpensTheLeaderboard() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.window()->resize(900, 1100);
        world.takeMock(kListedMock, 24);
        AllSelectTestList* page = openPage(world, routeArgs(grandMock(true)));
        QVERIFY(page);
        press(control(page, QStringLiteral("Exam at a glance")));
        world.opened.clear();
        press(control(page, QStringLiteral("View Ranking & Leaderboard")));
        QCOMPARE(world.opened.size(), 1);
        QCOMPARE(world.opened.first().first, QStringLiteral("rankListScreen"));
        QCOMPARE(world.opened.first().second.value("examId").toString(), kListedMock);
    }

    // The column under the header, in its order: the difficulty, the last attempt when the paper
    // was sat, six insight cards, the progress across attempts (with the paper's marks) and the
    // series progress when the paper names its series.
    void insightColumn_data() {
        QTest::addColumn<bool>("attempted");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QStringList>("entries");
        const QStringList cards{"readiness", "prediction", "leaderboardPreview", "strategy", "rankImprovement", "retakeRecommendation",
                                "progressAcrossAttempts"};
        QTest::newRow("sat, in a series") << true << "cat-mocks" << QStringList{"difficulty", "lastAttempt"} + cards + QStringList{"seriesProgress"};
        QTest::newRow("not sat, in a series") << false << "cat-mocks" << QStringList{"difficulty"} + cards + QStringList{"seriesProgress"};
        QTest::newRow("sat, no series") << true << "" << QStringList{"difficulty", "lastAttempt"} + cards;
    }
    void insightColumn() {
        QFETCH(bool, attempted);
        QFETCH(QString, series);
        QFETCH(QStringList, entries);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.window()->resize(900, 1400);
        if (attempted) world.takeMock(kListedMock, 24);
        TestExamPaperListModel paper = grandMock(attempted);
        paper.categoryId = series;
        paper.marksAwarded = 4;
        CardMakingInsights insights;
        AllSelectTestList* page = showPageWith(world, paper, &insights);
        QVERIFY(page);
        QCOMPARE(columnEntries(page), entries);
        QCOMPARE(insights.inputs.value("progressAcrossAttempts").maxMarks, 4);
        QCOMPARE(insights.inputs.value("progressAcrossAttempts").attempts.attemptList.size(), attempted ? 1 : 0);
        QCOMPARE(insights.inputs.value("readiness").examId, kListedMock);
        if (!series.isEmpty()) QCOMPARE(insights.inputs.value("seriesProgress").seriesId, series);
    }

    // A paper without an id shows its header alone: no difficulty, attempts or insight cards,
    // and no paused session (none can be matched to it), though the attempts load by the route's id.
    void paperWithoutId() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.takeMock(kListedMock, 24);
        McqSessionState s;
        s.sessionId = QStringLiteral("unnamed");
        s.sessionType = McqSessionType::mock;
        s.examName = kMockName;
        s.mockExamId = QString();
        s.totalQuestions = 40;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 3'600'000);
        s.lastSaveTimestamp = Clock::nowMs() - 60'000;
        world.attempts();
        BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")).put(s.sessionId, s.toMap());
        TestExamPaperListModel paper = grandMock(true);
        paper.sId = QString();
        CardMakingInsights insights;
        AllSelectTestList* page = showPageWith(world, paper, &insights);
        QVERIFY(page);
        QVERIFY(page->findChild<ExamHeaderSection*>());
        QCOMPARE(columnEntries(page), QStringList{});
        QVERIFY(insights.inputs.isEmpty());
        QVERIFY(!page->pausedSession());
        QVERIFY(!page->findChild<QWidget*>("pausedSessionCard"));
        QVERIFY(page->startShown());
    }

    // The tour offer comes after the page is up with its own question; taken, the tour walks the
    // cards in the tour's order (the last attempt at the end) and is recorded as seen.
    void insightsTour() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.window()->resize(1280, 720);
        world.takeMock(kListedMock, 24);
        WalkthroughService::instance().clearOne(QStringLiteral("exam_detail_insights"));
        CardMakingInsights insights;
        AllSelectTestList* page = showPageWith(world, grandMock(true), &insights);
        QVERIFY(page);
        TutorialPromptDialog* prompt = nullptr;
        QVERIFY(MockCatalogueWorld::waitFor([&] { return (prompt = world.window()->findChild<TutorialPromptDialog*>()) != nullptr; }, 5000));
        QStringList shown;
        for (auto* t : prompt->findChildren<KitText*>()) shown << t->text();
        QVERIFY(shown.contains(QStringLiteral("Take a quick tour of the new insights?")));
        QVERIFY(shown.contains(QStringLiteral("Walk through every card on this screen — Readiness, Predicted Score, Leaderboard preview, AI Strategy, "
                                              "Path to next rank, Retake recommendation, and the Compare attempts shortcut. Under a minute.")));
        prompt->choose(TutorialPromptChoice::yes);
        TourHost* tour = TourHost::of(world.window());
        QVERIFY(MockCatalogueWorld::waitFor([&] { return tour->running(); }, 3000));
        QStringList walked;
        for (int guard = 0; tour->running() && guard < 20; ++guard) {
            walked << tour->currentKey();
            tour->next();
        }
        QCOMPARE(walked, (QStringList{"difficulty", "readiness", "prediction", "leaderboardPreview", "strategy", "rankImprovement",
                                      "retakeRecommendation", "seriesProgress", "lastAttempt"}));
        QCOMPARE(Preferences::instance().getString(WalkthroughService::seenKey(QStringLiteral("exam_detail_insights"))), std::optional<QString>("1"));
    }

    // The tour's question put away by Escape, Tab goes round the page in reading order: from the
    // page's first control (top to bottom, left to right) to the start button, and from there back
    // to the top, though the insight cards join the window's chain late.
    void tabStartsAtTheTopAfterTheTourQuestion() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.window()->resize(1280, 720);
        world.takeMock(kListedMock, 24);
        WalkthroughService::instance().clearOne(QStringLiteral("exam_detail_insights"));
        const auto restore = qScopeGuard([] { WalkthroughService::instance().markTaken(QStringLiteral("exam_detail_insights")); });
        LateFillingInsights insights;
        AllSelectTestList* page = showPageWith(world, grandMock(true), &insights);
        QVERIFY(page);
        world.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world.window()));
        TutorialPromptDialog* prompt = nullptr;
        QVERIFY(MockCatalogueWorld::waitFor([&] { return (prompt = world.window()->findChild<TutorialPromptDialog*>()) != nullptr && prompt->isVisible(); }, 5000));
        QPointer<TutorialPromptDialog> asked(prompt);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : prompt, Qt::Key_Escape);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !asked || !asked->isVisible(); }, 3000));
        // The page at rest (its lists read, its late cards filled in, laid out) before the keys:
        // on a loaded machine a fixed wait read the stops before their places were known.
        testing_support::waitUntilStill(world.window(), 3000);
        // Every control of the page, and where it sits on the page (its content's place, scrolled or not).
        QList<QWidget*> controls;
        for (QWidget* w : page->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QAbstractScrollArea*>(w) && w->isVisibleTo(page) && w->isEnabled()) controls << w;
        QVERIFY(std::any_of(controls.begin(), controls.end(), [](QWidget* w) { return w->accessibleName().startsWith(QLatin1String("card ")); }));
        auto* start = page->findChild<CustomButton*>("startExam");
        QVERIFY(start && controls.contains(start));
        const auto at = [page](QWidget* w) { return w->mapTo(page, QPoint(0, 0)); };
        const auto name = [](QWidget* w) { return w ? w->accessibleName() + QLatin1Char('@') + QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("none"); };
        QList<QWidget*> walked;
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : world.window();
        for (int guard = 0; guard <= controls.size(); ++guard) {
            QTest::keyClick(from, Qt::Key_Tab);
            from = QApplication::focusWidget();
            if (!from || walked.contains(from)) break;
            walked << from;
        }
        // The focus goes back where it stood when the question came, which on a loaded machine can
        // be a control the window gave it to before the question: the round is read from the top.
        const auto top = std::find_if(walked.begin(), walked.end(), [](QWidget* w) { return w->accessibleName() == QLatin1String("Back"); });
        if (top != walked.end()) std::rotate(walked.begin(), top, walked.end());
        QStringList names;
        for (QWidget* w : walked) names << name(w);
        // The round starts at the top, with the back button, and reaches every control once.
        QVERIFY2(!walked.isEmpty() && walked.first()->accessibleName() == QLatin1String("Back"), qPrintable(names.join(QStringLiteral(" | "))));
        QCOMPARE(walked.size(), controls.size());
        // Down the page in reading order (each column from its top), the start button under it last.
        QCOMPARE(walked.last(), static_cast<QWidget*>(start));
        for (int i = 1; i + 1 < walked.size(); ++i) {
            const QPoint a = at(walked[i - 1]), b = at(walked[i]);
            if (a.x() == b.x()) QVERIFY2(a.y() < b.y(), qPrintable(names.join(QStringLiteral(" | "))));
        }
    }

    // Offline the page shows the attempt list the app holds only when it is this mock's: another
    // mock's list (the one opened last) gives the no-connection view, and the list loads once
    // the connection is back.
    void offlineShowsOnlyItsOwnList_data() {
        QTest::addColumn<QString>("heldFor");
        QTest::newRow("this mock's list held") << kListedMock;
        QTest::newRow("another mock's list held") << QStringLiteral("mock-grand-2");
    }
    void offlineShowsOnlyItsOwnList() {
        QFETCH(QString, heldFor);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.takeMock(kListedMock, 24);
        TestExamPaperListModel held = grandMock(true);
        held.sId = heldFor;
        QVERIFY(openPage(world, routeArgs(held)));
        QCOMPARE(world.categories().examAttemptsModel()->examId, heldFor);
        world.navigator().maybePop();
        QTest::qWait(50);
        world.setOnline(false);
        world.open(mock_catalogue::kExamDetailRoute, routeArgs(grandMock(true)));
        AllSelectTestList* page = pageOf(world);
        QVERIFY(page);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.categories().isConnected(); }));
        QTest::qWait(60);
        const bool own = heldFor == kListedMock;
        auto* offline = page->findChild<NoInternetWidget*>();
        QCOMPARE(offline != nullptr && offline->isVisible(), !own);
        QCOMPARE(page->findChild<ExamHeaderSection*>() != nullptr, own);
        QCOMPARE(page->findChild<QWidget*>("lastAttempt") != nullptr, own);
        QCOMPARE(page->startShown(), own);
        if (own) return;
        QVERIFY(world.shot(QStringLiteral("detail_offline_light")));
        world.setOnline(true);
        startTask(QStringLiteral("test retry"), offline->retry());
        QVERIFY(MockCatalogueWorld::waitFor([&] { return page->findChild<ExamHeaderSection*>() != nullptr; }));
        QCOMPARE(world.categories().examAttemptsModel()->examId, kListedMock);
        QVERIFY(page->findChild<QWidget*>("lastAttempt"));
        QVERIFY(page->startShown());
    }

    // Some ways in pass only the type: the page says it cannot open a mock instead of loading
    // nothing forever, and offers no start.
    void noExamNamed() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{"type", "topic"}});
        AllSelectTestList* page = pageOf(world);
        QVERIFY(page);
        QVERIFY(page->findChild<QWidget*>("noExam") && page->findChild<QWidget*>("noExam")->isVisible());
        QVERIFY(!page->startShown());
    }

    // Escape and the back arrow leave the page: to the page below it, or, opened first, to its
    // series list in its place.
    void back_data() {
        QTest::addColumn<bool>("arrow");
        QTest::addColumn<bool>("pageBelow");
        QTest::newRow("Escape, nothing below") << false << false;
        QTest::newRow("arrow, nothing below") << true << false;
        QTest::newRow("arrow, a page below") << true << true;
    }
    void back() {
        QFETCH(bool, arrow);
        QFETCH(bool, pageBelow);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        if (pageBelow) world.showPage(new QWidget);
        AllSelectTestList* page = openPage(world, routeArgs(grandMock(false)));
        QVERIFY(page);
        world.opened.clear();
        if (arrow) {
            press(control(page, QStringLiteral("Back")));
        } else {
            page->setFocus();
            QTest::keyClick(page, Qt::Key_Escape);
        }
        if (pageBelow) {
            QVERIFY(MockCatalogueWorld::waitFor([&] { return world.navigator().topRoute()->name() == QLatin1String("host"); }));
            QVERIFY(world.opened.isEmpty());
            return;
        }
        QVERIFY(MockCatalogueWorld::waitFor([&] { return world.navigator().topRoute()->name() == mock_catalogue::kSeriesListRoute; }));
        QCOMPARE(world.navigator().depth(), 1);
        const QVariantMap series = lastOpened(world, mock_catalogue::kSeriesListRoute);
        QCOMPARE(series.value("id").toString(), QStringLiteral("cat-mocks"));
        QCOMPARE(series.value("isTrend").toBool(), true);
        QCOMPARE(series.value("type").toString(), QStringLiteral("topic"));
        QCOMPARE(series.value("showPredictive").toBool(), true);
    }
};

REGISTER_TEST(AllSelectTestListTest);
#include "all_select_test_list_test.moc"

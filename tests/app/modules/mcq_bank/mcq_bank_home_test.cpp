#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QScrollBar>
#include <QScrollArea>
#include <algorithm>
#include <memory>

#include "app/helpers/clock.h"
#include "app/core/app_scope.h"
#include "app/helpers/haptics.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/modules/mcq_bank/view/home_section.h"
#include "app/modules/mcq_bank/view/mcq_bank_ai_plan_card.h"
#include "app/modules/mcq_bank/view/mcq_bank_home_screen.h"
#include "app/modules/mcq_bank/view/mcq_bank_insights_card.h"
#include "app/modules/mcq_bank/view/mcq_status_filter.h"
#include "app/modules/mcq_bank/view/selection_fade.h"
#include "app/modules/mcq_bank/view/smart_pick_card.h"
#include "app/modules/mcq_bank/view/subject_card.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/shell/navigator.h"
#include "app/widgets/tour_host.h"
#include "app/services/practice/practice_overview_service.h"
#include "app/services/progress/student_activity.h"
#include "app/widgets/emoji_button.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/tappable.h"
#include "tests/app/modules/mcq_bank/mcq_bank_world.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using namespace mcq_bank_testing;
using mcq_bank_home::McqFilter;
using testing_support::awaitTask;

namespace {

// The visible button named `name` in `root`.
QAbstractButton* button(QWidget* root, const QString& name) {
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->accessibleName() == name) return b;
    return nullptr;
}

QStringList subjectNames(const McqBankHomeScreen& screen) {
    QStringList names;
    for (SubjectCard* card : screen.subjectCards()) names << card->header()->accessibleName();
    return names;
}

bool showsText(QWidget* root, const QString& text) {
    for (KitText* t : root->findChildren<KitText*>())
        if (t->isVisible() && t->text() == text) return true;
    return false;
}

QByteArray subjectsJson() {
    Json list = Json::array();
    list.push_back(Json{{"id", 1}, {"sid", "CARD"}, {"category_name", "Cardiology"}, {"questionCount", 40},
                        {"practiceAnswersCount", 10}, {"examCount", 3}, {"userExamCount", 1}});
    list.push_back(Json{{"id", 2}, {"category_name", "No id yet"}, {"questionCount", 0}});
    return QByteArray::fromStdString(list.dump());
}

QByteArray chaptersJson() {
    Json list = Json::array();
    list.push_back(Json{{"sid", "sub-1"}, {"subcategory_name", "Ischaemic heart disease"}, {"questionCount", 20}, {"examCount", 2},
                        {"practiceAnswersCount", 5}, {"isAttempt", true}, {"isCompleted", false}});
    list.push_back(Json{{"sid", "sub-2"}, {"questionCount", 0}, {"examCount", 3}, {"userExamCount", 1}, {"isCompleted", false}});
    return QByteArray::fromStdString(list.dump());
}

void press(QWidget* control, Qt::Key key = Qt::Key_Space) {
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, key);
}

// The page scroll that holds `inside`.
QScrollArea* pageScrollOf(QWidget* screen, const QWidget* inside) {
    QScrollArea* found = nullptr;
    for (QScrollArea* a : screen->findChildren<QScrollArea*>())
        if (a->widget() && a->widget()->isAncestorOf(inside)) found = a;
    return found;
}

QRect rectIn(const QWidget* screen, const QWidget* w) { return QRect(w->mapTo(screen, QPoint()), w->size()); }

// Scrolls the page as far as it goes towards putting `row`'s bottom just above `bar`, with the
// clear band a focused control keeps.
void scrollAboveBar(QScrollArea* area, QWidget* screen, const QWidget* row, const QWidget* bar) {
    QScrollBar* v = area->verticalScrollBar();
    const int delta = rectIn(screen, row).bottom() - (rectIn(screen, bar).top() - 1 - FloatingClearance::kGap);
    v->setValue(std::clamp(v->value() + delta, 0, v->maximum()));
    QTest::qWait(30);
}

}  // namespace

// The MCQ bank home against the sandbox, signed in as the demo student: the subjects, a
// subject opening to its chapters and a chapter opening the chapter screen, the scope bar and
// the status filter, the sections that remember being open, today's plan and the smart pick,
// and the offline page.
class McqBankHomeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::SandboxApiRoot> sandbox_;

    // A window on the real network and clock, signed in as the demo student.
    std::unique_ptr<McqBankWorld> signedIn(bool dark = false) {
        auto w = std::make_unique<McqBankWorld>(dark);
        w->useSandbox(*sandbox_);
        return w;
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<testing_support::SandboxApiRoot>();
        QVERIFY(sandbox_->started());
        sandbox_->reset();
    }
    void cleanupTestCase() { sandbox_.reset(); }

    void subjectsOpenToChaptersAndAChapterOpensItsScreen() {
        auto w = signedIn();
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("list"), 10000);
        // The mock category is not a subject of the bank.
        QCOMPARE(subjectNames(*screen), (QStringList{"Cardiology", "Nephrology", "Neurology", "Gastroenterology"}));

        // A fresh install: every section closed, with its summary line.
        for (HomeSection* section : {screen->heroSection(), screen->planSection(), screen->insightsSection()}) {
            QVERIFY(!section->isOpen());
            QVERIFY(section->summaryView());
            QVERIFY(!section->bodyView());
        }

        // The keyboard opens Cardiology; its chapters come from the server by the subject's id.
        press(screen->subjectCards().first()->header());
        QVERIFY(screen->isExpanded(QStringLiteral("CARD")));
        // The tap turns the card's arrow half a turn over 180 ms and opens its height over 220 ms.
        SubjectCard* opening = screen->subjectCards().first();
        QVERIFY(opening->arrow()->isOpen());
        QVERIFY(opening->arrow()->turning());
        QCOMPARE(opening->arrow()->durationMs(), 180);
        QVERIFY(opening->fold() && opening->fold()->isOpen() && opening->fold()->folding());
        QCOMPARE(opening->fold()->motion().durationMs, 220);
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasChapters(QStringLiteral("CARD")), 10000);
        QTRY_COMPARE(screen->subjectCards().first()->chapterRows().size(), 3);
        QVERIFY(w->shot(QStringLiteral("home_subject_open_light")));

        // A status segment narrows the subjects; back on "All" the open card is still open and
        // its chapters come from the page's cache, without a second fetch.
        awaitTask(screen->applyStatusFilter(McqFilter::notStarted));
        QCOMPARE(screen->statusFilter(), McqFilter::notStarted);
        awaitTask(screen->applyStatusFilter(McqFilter::all));
        QCOMPARE(screen->subjectCards().size(), 4);
        QVERIFY(!screen->isFetching(QStringLiteral("CARD")));
        QCOMPARE(screen->subjectCards().first()->chapterRows().size(), 3);
        screen->toggleExpand(w->store().filtterTestcategory().first());  // closes
        QVERIFY(!screen->isExpanded(QStringLiteral("CARD")));
        QVERIFY(screen->subjectCards().first()->chapterRows().isEmpty());
        SubjectCard* closing = screen->subjectCards().first();
        QVERIFY(!closing->arrow()->isOpen() && closing->arrow()->turning());
        QVERIFY(closing->fold() && !closing->fold()->isOpen() && closing->fold()->folding());
        QTRY_COMPARE(closing->fold()->height(), 0);
        QCOMPARE(closing->arrow()->angle(), 0.0);
        screen->toggleExpand(w->store().filtterTestcategory().first());  // reopens from the cache
        QVERIFY(!screen->isFetching(QStringLiteral("CARD")));
        QCOMPARE(screen->subjectCards().first()->chapterRows().size(), 3);
        w->opened.clear();
        press(screen->subjectCards().first()->chapterRows().first(), Qt::Key_Return);
        QTRY_VERIFY(!w->opened.isEmpty());
        QCOMPARE(w->opened.last().first, QStringLiteral("mcqbankchapter"));
        const QVariantMap args = w->opened.last().second;
        QCOMPARE(args.value("subcategoryId").toString(), QStringLiteral("sub-card-1"));
        QCOMPARE(args.value("subjectName").toString(), QStringLiteral("Cardiology"));
        QCOMPARE(args.value("initialTab").toString(), QStringLiteral("all"));
        QVERIFY(!args.value("subcategoryName").toString().isEmpty());
    }

    // A timed test left paused with answers begins its chapter: the chapter's row reads "In
    // Progress", as the chapter's own page counts the topic above the paper's "1/10 answered".
    void aChapterWithAPausedTestReadsInProgress() {
        auto w = std::make_unique<McqBankWorld>();
        const QString token = w->useSandbox(*sandbox_);
        const auto guard = qScopeGuard([this] { sandbox_->reset(); });
        const HttpHeaders auth{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}};
        const auto post = [&](const QString& path, const Json& body) {
            return awaitTask(resilient_http_shim::post(QUrl(sandbox_->api(path)), auth, QByteArray::fromStdString(body.dump())));
        };
        const HttpReply created = post(QStringLiteral("v2/UserExam/create"),
                                       Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                            {"start_time", "2026-01-01T09:00:00.000Z"}, {"end_time", "2026-01-01T09:15:00.000Z"},
                                            {"isPractice", false}});
        QCOMPARE(created.statusCode, 201);
        const std::string attempt = json_kit::parse(created.body).value("_id", std::string());
        const HttpReply saved = post(QStringLiteral("createUserAnswerByType?type=McqExam"),
                                     Json::array({{{"userExam_id", attempt}, {"question_id", "q-card-001"}, {"selected_option", "B"},
                                                   {"attempted", true}, {"time", "00:14:40"}}}));
        QCOMPARE(saved.statusCode, 201);

        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("list"), 10000);
        press(screen->subjectCards().first()->header());
        QTRY_COMPARE_WITH_TIMEOUT(screen->subjectCards().first()->chapterRows().size(), 3, 10000);
        const QString chapter = screen->subjectCards().first()->chapterRows().first()->accessibleDescription();
        QVERIFY2(chapter.startsWith(QStringLiteral("In Progress")), qPrintable(chapter));
        QVERIFY(screen->subjectCards().first()->chapterRows().at(1)->accessibleDescription().startsWith(QStringLiteral("Not Started")));
    }

    // On the fake server: a chapter fetch that fails, or whose answer can't be read, says so (not
    // "No chapters yet", which is a subject without chapters) and the next opening asks again; a
    // subject without an id never opens; an empty catalogue keeps the header views.
    void chapterFetchFailureAndSubjectsWithoutId_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server down") << 500 << QByteArray(R"({"message":"down"})");
        QTest::newRow("rows that can't be read") << 200 << QByteArray(R"([{"sid": "sub-1", "subcategory_name": ["not", "a", "name"]}])");
    }
    void chapterFetchFailureAndSubjectsWithoutId() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        McqBankWorld w;
        w.on("GET", QStringLiteral("/v3/getByCategory"), Answer::json(200, subjectsJson()));
        w.net().on("GET", QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/v3/getBySubcategory/CARD"),
                   QList<Answer>{Answer::json(status, body), Answer::json(200, chaptersJson())});
        auto* screen = new McqBankHomeScreen(&w.store());
        w.showPage(screen);
        QTRY_COMPARE(screen->listState(), QStringLiteral("list"));
        QCOMPARE(subjectNames(*screen), (QStringList{"Cardiology", "No id yet"}));

        screen->toggleExpand(w.store().filtterTestcategory().at(1));
        QVERIFY(!screen->isExpanded(QString()));
        QVERIFY(screen->subjectCards().at(1)->chapterRows().isEmpty());

        screen->toggleExpand(w.store().filtterTestcategory().first());
        QTRY_VERIFY(!screen->isFetching(QStringLiteral("CARD")));
        QVERIFY(!screen->hasChapters(QStringLiteral("CARD")));
        QTRY_VERIFY(showsText(screen->subjectCards().first(), SubjectCard::kUnreadableChapters));
        QVERIFY(!showsText(screen->subjectCards().first(), QStringLiteral("No chapters yet")));
        screen->toggleExpand(w.store().filtterTestcategory().first());
        screen->toggleExpand(w.store().filtterTestcategory().first());
        QTRY_COMPARE(screen->subjectCards().first()->chapterRows().size(), 2);
        QCOMPARE(screen->subjectCards().first()->chapterRows().at(1)->accessibleName(), QStringLiteral("(unnamed chapter)"));
        QCOMPARE(screen->subjectCards().first()->chapterRows().at(1)->accessibleDescription(), QStringLiteral("Not Started, 1/3 tests"));

        // A refresh (F5, as a pull past the top) closes every card, forgets the chapters and
        // loads the subjects again.
        const int loads = w.net().count("GET", QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/v3/getByCategory"));
        auto* pull = screen->findChild<AppRefresh*>(QStringLiteral("mcqBankRefresh"));
        QVERIFY(pull);
        QCOMPARE(pull->focusPolicy(), Qt::NoFocus);
        auto* header = screen->subjectCards().first()->header();
        header->setFocus(Qt::TabFocusReason);
        QTest::keyClick(header, Qt::Key_F5);
        QVERIFY(!screen->isExpanded(QStringLiteral("CARD")));
        QVERIFY(!screen->hasChapters(QStringLiteral("CARD")));
        QTRY_VERIFY(!pull->refreshing());
        QVERIFY(w.net().count("GET", QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/v3/getByCategory")) >= loads);
        QCOMPARE(screen->listState(), QStringLiteral("list"));
    }

    void appBarActions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("glyph");  // "" for an icon button
        QTest::addColumn<bool>("selectionTick");
        QTest::newRow("speed challenge") << "Speed Challenge" << "challengeLauncher"
                                         << QVariantMap{{"kind", "mcq_bank"}, {"title", "MCQ Bank Challenge"}} << "⚡" << false;
        QTest::newRow("search") << "Search MCQ Bank" << "globalSearch" << QVariantMap{{"preFilter", "mcq"}} << "" << true;
        QTest::newRow("tutor") << "Vidir Tutor" << "brainhome" << QVariantMap{} << "🧠" << true;
        QTest::newRow("bookmarks") << "Bookmarks" << "bookmarksunified" << QVariantMap{} << "" << false;
    }
    // Each app-bar button, pressed from the keyboard, opens its page with its arguments; the
    // challenge and the tutor show their emoji, and only search and the tutor tick.
    void appBarActions() {
        QFETCH(QString, control);
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, glyph);
        QFETCH(bool, selectionTick);
        McqBankWorld w;
        w.on("GET", QStringLiteral("/v3/getByCategory"), Answer::json(200, subjectsJson()));
        auto* screen = new McqBankHomeScreen(&w.store());
        w.showPage(screen);
        QTRY_COMPARE(screen->listState(), QStringLiteral("list"));
        w.opened.clear();
        Tappable* action = nullptr;
        for (Tappable* t : screen->findChildren<Tappable*>())
            if (t->isVisible() && t->accessibleName() == control) action = t;
        QVERIFY2(action, qPrintable(control));
        auto* emoji = qobject_cast<EmojiButton*>(action);
        QCOMPARE(emoji ? emoji->glyph() : QString(), glyph);
        QCOMPARE(action->toolTip(), control);
        QList<Haptics::Kind> ticks;
        Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks << k; });
        const auto quiet = qScopeGuard([] { Haptics::setPlayer({}); });
        press(action);
        QTRY_COMPARE(w.opened.size(), 1);
        QCOMPARE(w.opened.first().first, route);
        for (auto it = arguments.cbegin(); it != arguments.cend(); ++it)
            QCOMPARE(w.opened.first().second.value(it.key()).toString(), it.value().toString());
        QCOMPARE(ticks, selectionTick ? QList<Haptics::Kind>{Haptics::Kind::selection} : QList<Haptics::Kind>{});
    }

    // Answers saved in a practice raise the topic-accuracy counter: the home forgets the chapters
    // and asks the server for the subjects again; the card the student had open opens again,
    // with its chapters asked for afresh (their solved counts changed).
    void practiceAnswersReloadTheSubjects() {
        McqBankWorld w;
        auto* overview = new PracticeOverviewService(AccountHttp(), w.scope());
        w.scope()->provideInstance<PracticeOverviewService>(QStringLiteral("PracticeOverviewService"), overview);
        const QString subjects = QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/v3/getByCategory");
        const QString chapters = QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/v3/getBySubcategory/CARD");
        w.net().on("GET", subjects, Answer::json(200, subjectsJson()));
        w.net().on("GET", chapters, Answer::json(200, chaptersJson()));
        auto* screen = new McqBankHomeScreen(&w.store());
        w.showPage(screen);
        QTRY_COMPARE(screen->listState(), QStringLiteral("list"));
        screen->toggleExpand(w.store().filtterTestcategory().first());
        QTRY_VERIFY(screen->hasChapters(QStringLiteral("CARD")));
        QTRY_VERIFY(!w.store().isLoading());
        const int before = w.net().count("GET", subjects);
        const int chaptersBefore = w.net().count("GET", chapters);
        overview->bumpTopicAccuracyVersion();
        QTRY_COMPARE(w.net().count("GET", subjects), before + 1);
        QTRY_COMPARE(w.net().count("GET", chapters), chaptersBefore + 1);
        QTRY_COMPARE(screen->listState(), QStringLiteral("list"));
        QTRY_VERIFY(screen->isExpanded(QStringLiteral("CARD")) && screen->hasChapters(QStringLiteral("CARD")));
        QCOMPARE(screen->subjectCards().first()->chapterRows().size(), 2);
    }

    void emptyCatalogueKeepsTheHeader() {
        McqBankWorld w;
        w.on("GET", QStringLiteral("/v3/getByCategory"), Answer::json(200, "[]"));
        auto* screen = new McqBankHomeScreen(&w.store());
        w.showPage(screen);
        QTRY_COMPARE(screen->listState(), QStringLiteral("empty"));
        QVERIFY(showsText(screen, QStringLiteral("No subjects yet")));
        QVERIFY(screen->heroSection()->isVisible());
        QVERIFY(screen->findChild<McqStatusFilter*>()->isVisible());
        QVERIFY(screen->scopeBar()->isVisible());
        // The plan service failed (nothing on the fake server): the summary invites a tap.
        auto* summary = qobject_cast<McqPlanSummary*>(screen->planSection()->summaryView());
        QTRY_COMPARE(summary->text(), QStringLiteral("AI-curated picks for today — tap to see"));
        QVERIFY(!screen->findChild<SmartPickCard*>()->isVisible());
        QVERIFY(w.shot(QStringLiteral("home_empty_light")));
    }

    void scopeBarNarrowsToOneTargetExam() {
        auto w = signedIn();
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("list"), 10000);
        QWidget* neetSs = button(screen->scopeBar(), QStringLiteral("NEET SS"));
        QWidget* all = button(screen->scopeBar(), QStringLiteral("All"));
        press(neetSs);
        // The tapped pill fills and grows to full size over 180 ms as the one it leaves fades.
        SelectionFade* growing = neetSs->findChild<SelectionFade*>();
        SelectionFade* fading = all->findChild<SelectionFade*>();
        QVERIFY(growing && fading);
        QVERIFY(growing->moving() && fading->moving());
        QCOMPARE(growing->durationMs(), 180);
        QTRY_COMPARE(growing->shown(), 1.0);
        QTRY_COMPARE(fading->shown(), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(subjectNames(*screen), (QStringList{"Cardiology", "Nephrology", "Neurology"}), 10000);
        QCOMPARE(screen->scope(), QStringLiteral("NEET SS"));
        QCOMPARE(button(screen->scopeBar(), QStringLiteral("NEET SS"))->accessibleDescription(), QStringLiteral("selected"));
        press(button(screen->scopeBar(), QStringLiteral("INI-SS-ET")));
        QTRY_COMPARE_WITH_TIMEOUT(subjectNames(*screen), (QStringList{"Cardiology", "Neurology", "Gastroenterology"}), 10000);
        // The status segment survives a scope change and is applied to the new list.
        awaitTask(screen->applyStatusFilter(McqFilter::completed));
        press(button(screen->scopeBar(), QStringLiteral("All")));
        QTRY_COMPARE_WITH_TIMEOUT(screen->scope(), QStringLiteral("All"), 10000);
        QTRY_VERIFY(!w->store().isLoading());
        QCOMPARE(screen->statusFilter(), McqFilter::completed);
        for (const TestCategoryModel& shown : w->store().filtterTestcategory()) QVERIFY(shown.isCompleted.value_or(false));
    }

    // At 800 x 600 the keys walk the open subject's chapters without one of them lying under the
    // floating scope bar: a row Tab reaches there is scrolled up clear of it.
    void rowsReachedByTabClearTheScopeBar() {
        auto w = signedIn();
        w->window()->resize(800, 600);
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("list"), 10000);
        press(screen->subjectCards().first()->header());
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasChapters(QStringLiteral("CARD")), 10000);
        QTRY_COMPARE(screen->subjectCards().first()->chapterRows().size(), 3);
        QWidget* bar = screen->scopeBar();
        QVERIFY(bar->isVisible());
        int checked = 0;
        for (int i = 0; i < 60; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, Qt::Key_Tab);
            QTest::qWait(20);
            focus = QApplication::focusWidget();
            if (!focus || bar->isAncestorOf(focus) || !screen->isAncestorOf(focus)) continue;
            const QRect control(focus->mapTo(screen, QPoint()), focus->size());
            const QRect covered(bar->mapTo(screen, QPoint()), bar->size());
            QVERIFY2(!control.intersects(covered), qPrintable(QStringLiteral("%1 at %2..%3 under the bar at %4")
                                                                  .arg(focus->accessibleName()).arg(control.top()).arg(control.bottom()).arg(covered.top())));
            ++checked;
        }
        QVERIFY(checked > 10);
    }

    // At 800 x 600 the control that holds the keys never lies under the floating scope bar while
    // it is in view: one Tab or Shift+Tab reaches there is lifted clear of the bar, and so is one
    // the page keys bring back into view (End then Home leave the page at its top, where that
    // control would lie under the bar).
    void theKeysStayClearOfTheScopeBar_data() {
        QTest::addColumn<bool>("backwards");  // reached by Shift+Tab from the stop after it
        QTest::addColumn<QList<int>>("keys");  // then pressed on it, with Ctrl when negative
        QTest::newRow("Tab") << false << QList<int>{};
        QTest::newRow("Shift+Tab") << true << QList<int>{};
        QTest::newRow("Tab, End, Home") << false << QList<int>{Qt::Key_End, Qt::Key_Home};
        QTest::newRow("Shift+Tab, Ctrl+End, Ctrl+Home") << true << QList<int>{-Qt::Key_End, -Qt::Key_Home};
        QTest::newRow("Tab, Page Down, Page Up") << false << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp};
        QTest::newRow("Tab, End, Page Up to the top") << false
                                                      << QList<int>{Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageUp};
    }
    void theKeysStayClearOfTheScopeBar() {
        QFETCH(bool, backwards);
        QFETCH(QList<int>, keys);
        auto w = signedIn();
        w->window()->resize(800, 600);
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("list"), 10000);
        McqBankWorld::settle(300);
        QWidget* bar = screen->scopeBar();
        QVERIFY(bar->isVisible());
        QScrollArea* area = pageScrollOf(screen, screen->subjectCards().first());
        QVERIFY(area);
        QScrollBar* v = area->verticalScrollBar();
        v->setValue(0);
        QTest::qWait(30);
        // The page's own stops in Tab order (not those of a strip that scrolls inside it).
        QList<QWidget*> stops;
        for (QWidget* s = area->widget()->nextInFocusChain(); s != area->widget(); s = s->nextInFocusChain()) {
            if (!area->widget()->isAncestorOf(s) || !(s->focusPolicy() & Qt::TabFocus) || !s->isVisible() || !s->isEnabled()) continue;
            QScrollArea* inner = nullptr;
            for (QWidget* up = s->parentWidget(); up && up != area && !inner; up = up->parentWidget()) inner = qobject_cast<QScrollArea*>(up);
            if (!inner && !stops.contains(s)) stops << s;
        }
        // The first one that lies under the bar with the page at its top, and its neighbour.
        qsizetype at = 1;
        while (at + 1 < stops.size() && !rectIn(screen, stops[at]).intersects(rectIn(screen, bar))) ++at;
        QVERIFY2(at + 1 < stops.size(), "no control of the page lies under the bar at its top");
        QWidget* target = stops[at];
        QWidget* from = stops[backwards ? at + 1 : at - 1];
        from->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        QTest::qWait(30);
        v->setValue(0);
        QTest::qWait(30);
        QTest::keyClick(from, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QTest::qWait(30);
        QCOMPARE(QApplication::focusWidget(), target);
        for (int key : keys) {
            QTest::keyClick(target, Qt::Key(std::abs(key)), key < 0 ? Qt::ControlModifier : Qt::NoModifier);
            QTest::qWait(30);
        }
        QCOMPARE(QApplication::focusWidget(), target);
        const QRect control = rectIn(screen, target);
        const QRect view = rectIn(screen, area->viewport());
        const QRect covered = rectIn(screen, bar);
        QVERIFY2(view.intersects(control), qPrintable(QStringLiteral("%1 out of view").arg(target->accessibleName())));
        QVERIFY2(!control.intersects(covered), qPrintable(QStringLiteral("%1 at %2..%3 under the bar at %4")
                                                              .arg(target->accessibleName()).arg(control.top()).arg(control.bottom()).arg(covered.top())));
    }

    // The page keys scroll the page from the app bar's buttons, the floating scope bar and a
    // page with nothing focused, as they do from its list.
    void pageKeysScrollFromAnyFocus_data() {
        QTest::addColumn<QString>("focus");  // the control's accessible name; "" for none
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");  // page, -page, top or end
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        for (const QString& focus : {QStringLiteral("Back"), QStringLiteral("Bookmarks"), QStringLiteral("NEET SS"), QString()}) {
            const QString on = focus.isEmpty() ? QStringLiteral("no focus") : focus;
            QTest::addRow("Page Down, %s", qPrintable(on)) << focus << int(Qt::Key_PageDown) << none << "page";
            QTest::addRow("Page Up, %s", qPrintable(on)) << focus << int(Qt::Key_PageUp) << none << "-page";
            QTest::addRow("Home, %s", qPrintable(on)) << focus << int(Qt::Key_Home) << none << "top";
            QTest::addRow("Ctrl+End, %s", qPrintable(on)) << focus << int(Qt::Key_End) << ctrl << "end";
        }
        QTest::newRow("End, Back") << "Back" << int(Qt::Key_End) << none << "end";
        QTest::newRow("Ctrl+Home, Back") << "Back" << int(Qt::Key_Home) << ctrl << "top";
    }
    void pageKeysScrollFromAnyFocus() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        auto w = signedIn();
        w->window()->resize(800, 600);
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("list"), 10000);
        QScrollArea* area = pageScrollOf(screen, screen->subjectCards().last());
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() >= 4);
        QWidget* holder = focus.isEmpty() ? nullptr : button(screen, focus);
        if (holder) {
            holder->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(holder->hasFocus());
        } else if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        QVERIFY(holder || !QApplication::focusWidget());
        const int start = bar->maximum() / 2;
        bar->setValue(start);
        QTest::keyClick(holder ? holder : w->window(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const QMap<QString, int> want{{"page", std::min(start + bar->pageStep(), bar->maximum())},
                                      {"-page", std::max(start - bar->pageStep(), 0)},
                                      {"top", 0},
                                      {"end", bar->maximum()}};
        QCOMPARE(bar->value(), want.value(expected));
    }

    // Shift+Tab walks back through the controls Tab walks forward, the floating scope bar at
    // its place: after the list, before the app bar's Back again.
    void shiftTabMirrorsTab() {
        auto w = signedIn();
        w->window()->resize(1280, 720);
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("list"), 10000);
        QAbstractButton* back = button(screen, QStringLiteral("Back"));
        QVERIFY(back);
        auto walk = [&](Qt::KeyboardModifiers modifiers) {
            back->setFocus(Qt::TabFocusReason);
            QList<QWidget*> visited;
            for (int i = 0; i < 200; ++i) {
                QWidget* focused = QApplication::focusWidget();
                if (!focused) break;
                QTest::keyClick(focused, Qt::Key_Tab, modifiers);
                focused = QApplication::focusWidget();
                if (!focused || focused == back) break;
                visited << focused;
            }
            return visited;
        };
        auto names = [](const QList<QWidget*>& widgets) {
            QStringList out;
            for (QWidget* widget : widgets) out << (widget->accessibleName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->accessibleName());
            return out;
        };
        const QList<QWidget*> forward = walk(Qt::NoModifier);
        QVERIFY2(QApplication::focusWidget() == back, qPrintable(names(forward).join(QStringLiteral(" > "))));
        QList<QWidget*> backward = walk(Qt::ShiftModifier);
        QVERIFY2(QApplication::focusWidget() == back, qPrintable(names(backward).join(QStringLiteral(" < "))));
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(names(backward), names(forward));
        QCOMPARE(backward, forward);
        // The scope bar is among them, after the list.
        QWidget* pill = button(screen->scopeBar(), QStringLiteral("All"));
        QVERIFY(forward.contains(pill));
        QVERIFY(forward.indexOf(pill) > forward.indexOf(screen->subjectCards().last()->header()));
    }

    // Scrolled to its end, the page leaves room under its list for the floating scope bar: the
    // last subject lies wholly above the bar, with the mouse as with the keys.
    void theListEndsClearOfTheScopeBar_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280 x 720") << QSize(1280, 720);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }
    void theListEndsClearOfTheScopeBar() {
        QFETCH(QSize, size);
        auto w = signedIn();
        w->window()->resize(size);
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("list"), 10000);
        QWidget* bar = screen->scopeBar();
        QVERIFY(bar->isVisible());
        QWidget* last = screen->subjectCards().last();
        QScrollArea* area = nullptr;
        for (QScrollArea* a : screen->findChildren<QScrollArea*>())
            if (a->widget() && a->widget()->isAncestorOf(last)) area = a;
        QVERIFY(area);
        QTest::qWait(50);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QTest::qWait(50);
        const QRect card(last->mapTo(screen, QPoint()), last->size());
        const QRect covered(bar->mapTo(screen, QPoint()), bar->size());
        QVERIFY2(card.bottom() < covered.top(),
                 qPrintable(QStringLiteral("last subject ends at %1, the bar starts at %2").arg(card.bottom()).arg(covered.top())));
    }

    // With the first and the last subject open, every row (subject or chapter) can be scrolled up
    // clear of the floating scope bar, the last one too once the page is at its end, and a click
    // at a row's centre lands on the row: the chapter opens and the scope stays where it was.
    void everyRowScrollsClearOfTheScopeBar_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280 x 720") << QSize(1280, 720);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }
    void everyRowScrollsClearOfTheScopeBar() {
        QFETCH(QSize, size);
        auto w = signedIn();
        w->window()->resize(size);
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("list"), 10000);
        const TestCategoryModel first = w->store().filtterTestcategory().first();
        const TestCategoryModel last = w->store().filtterTestcategory().last();
        screen->toggleExpand(first);
        screen->toggleExpand(last);
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasChapters(first.sid.value()) && screen->hasChapters(last.sid.value()), 10000);
        QTRY_VERIFY(!screen->subjectCards().last()->chapterRows().isEmpty());
        McqBankWorld::settle(400);
        QWidget* bar = screen->scopeBar();
        QVERIFY(bar->isVisible());

        QList<QWidget*> rows;
        for (SubjectCard* card : screen->subjectCards()) rows << card->header() << card->chapterRows();
        QScrollArea* area = pageScrollOf(screen, rows.last());
        QVERIFY(area);
        for (QWidget* row : rows) {
            scrollAboveBar(area, screen, row, bar);
            const QRect r = rectIn(screen, row);
            const QString name = row->accessibleName();
            QVERIFY2(!r.intersects(rectIn(screen, bar)),
                     qPrintable(QStringLiteral("%1 ends at %2, the bar starts at %3").arg(name).arg(r.bottom()).arg(rectIn(screen, bar).top())));
            QWidget* hit = screen->childAt(r.center());
            QVERIFY2(hit && (hit == row || row->isAncestorOf(hit)), qPrintable(name));
        }

        // At the end of the page the last chapter lies wholly above the bar and takes its click.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QTest::qWait(30);
        QWidget* lastRow = rows.last();
        QVERIFY(rectIn(screen, lastRow).bottom() < rectIn(screen, bar).top());
        w->opened.clear();
        QTest::mouseClick(lastRow, Qt::LeftButton, {}, lastRow->rect().center());
        QTRY_VERIFY(!w->opened.isEmpty());
        QCOMPARE(w->opened.last().first, QStringLiteral("mcqbankchapter"));
        QCOMPARE(screen->scope(), QStringLiteral("All"));
    }

    // Opening a subject part way down the page, by a click or by the keys, leaves it where it
    // was: its header stays under the pointer while its chapters come in below it.
    void openingASubjectKeepsItsPlace_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("1280 x 720, click") << QSize(1280, 720) << true;
        QTest::newRow("1280 x 720, keys") << QSize(1280, 720) << false;
        QTest::newRow("800 x 600, click") << QSize(800, 600) << true;
        QTest::newRow("800 x 600, keys") << QSize(800, 600) << false;
    }
    void openingASubjectKeepsItsPlace() {
        QFETCH(QSize, size);
        QFETCH(bool, byMouse);
        auto w = signedIn();
        w->window()->resize(size);
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("list"), 10000);
        McqBankWorld::settle(300);
        QWidget* bar = screen->scopeBar();
        // The last subject, scrolled as near as the page goes to just above the bar.
        const int at = int(screen->subjectCards().size()) - 1;
        QWidget* header = screen->subjectCards().value(at)->header();
        QScrollArea* area = pageScrollOf(screen, header);
        QVERIFY(area);
        scrollAboveBar(area, screen, header, bar);
        QVERIFY(area->verticalScrollBar()->value() > 0);
        const int before = rectIn(screen, header).top();
        QVERIFY(rectIn(screen, header).bottom() < rectIn(screen, bar).top());
        const QString sid = screen->subjectCards().value(at)->property("sid").toString();

        if (byMouse) QTest::mouseClick(header, Qt::LeftButton, {}, header->rect().center());
        else press(header);
        QVERIFY(screen->isExpanded(sid));
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasChapters(sid), 10000);
        QTRY_VERIFY(!screen->subjectCards().value(at)->chapterRows().isEmpty());
        McqBankWorld::settle(400);
        QWidget* opened = screen->subjectCards().value(at)->header();
        QCOMPARE(rectIn(screen, opened).top(), before);
        QVERIFY(opened->hasFocus());
        QCOMPARE(screen->scope(), QStringLiteral("All"));
    }

    void backToTheBankFindsItAsItWasLeft_data() {
        QTest::addColumn<bool>("newPage");
        QTest::newRow("Back to the page left") << false;
        QTest::newRow("a new bank page over the way back") << true;
    }
    // A subject opened by keys, a practice started from one of its rows, answers saved there:
    // back on the bank (the page left, or a new one a practice's review opens above itself), the
    // subject is open again with its chapters read afresh, the page is scrolled where it was and
    // the keys are on the row that was used, with their ring.
    void backToTheBankFindsItAsItWasLeft() {
        QFETCH(bool, newPage);
        auto w = signedIn();
        w->window()->resize(800, 600);
        auto* overview = new PracticeOverviewService(AccountHttp(), w->scope());
        w->scope()->provideInstance<PracticeOverviewService>(QStringLiteral("PracticeOverviewService"), overview);
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("list"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!w->store().isLoading(), 10000);
        McqBankWorld::settle(300);
        const int at = int(screen->subjectCards().size()) - 1;
        const QString sid = screen->subjectCards().value(at)->property("sid").toString();
        press(screen->subjectCards().value(at)->header());
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasChapters(sid) && !screen->subjectCards().value(at)->chapterRows().isEmpty(), 10000);
        McqBankWorld::settle(300);
        QWidget* row = screen->subjectCards().value(at)->chapterRows().last();
        const QString rowName = row->accessibleName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (int i = 0; i < 40 && QApplication::focusWidget() != row; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row);
        McqBankWorld::settle(100);
        QScrollArea* area = pageScrollOf(screen, row);
        QVERIFY(area);
        const int scrolled = area->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        w->opened.clear();
        QTest::keyClick(row, Qt::Key_Return);
        QTRY_VERIFY(!w->opened.isEmpty());
        QCOMPARE(w->opened.last().first, QStringLiteral("mcqbankchapter"));
        // The practice saves answers while the bank is covered.
        overview->bumpTopicAccuracyVersion();
        StudentActivity::instance().recordActivity();
        auto* nav = w->window()->findChild<Navigator*>();
        McqBankHomeScreen* back = screen;
        if (newPage) {
            back = new McqBankHomeScreen(&w->store());
            nav->push(std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("testcategory"), {}},
                                                  [back] { return back; }));
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QTRY_COMPARE(nav->topPage(), static_cast<QWidget*>(back));
        QTRY_VERIFY_WITH_TIMEOUT(back->isExpanded(sid) && back->hasChapters(sid) && !w->store().isLoading(), 10000);
        const auto keysOnRow = [&] {
            QWidget* now = QApplication::focusWidget();
            return now && back->subjectCards().value(at)->chapterRows().contains(now) && now->accessibleName() == rowName;
        };
        QTRY_VERIFY_WITH_TIMEOUT(keysOnRow(), 5000);
        QVERIFY(Tappable::focusRingShown(QApplication::focusWidget()));
        QScrollArea* backArea = pageScrollOf(back, QApplication::focusWidget());
        QVERIFY(backArea);
        QTRY_COMPARE(backArea->verticalScrollBar()->value(), scrolled);

        // The server's fresh catalogue, slower than the chapters, comes after all that: the list
        // is built again under the keys, and they stay on the row with the page where it was,
        // not for a moment on nothing (on a loaded machine such a moment lasts).
        awaitTask(w->store().onTestApiCall(back, true));
        for (int look = 0; look < 2; ++look) {
            QVERIFY(keysOnRow());
            QVERIFY(Tappable::focusRingShown(QApplication::focusWidget()));
            QCOMPARE(backArea->verticalScrollBar()->value(), scrolled);
            McqBankWorld::settle(100);
        }
    }

    void sectionsRememberBeingOpen() {
        {
            auto w = signedIn();
            auto* screen = new McqBankHomeScreen(&w->store());
            w->showPage(screen);
            QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("list"), 10000);
            press(screen->heroSection()->header());
            QVERIFY(screen->heroSection()->isOpen());
            QCOMPARE(Preferences::instance().getBool(QStringLiteral("mcq_bank.collapse.hero")), std::optional<bool>(true));
            screen->togglePlan();
            QCOMPARE(Preferences::instance().getBool(QStringLiteral("mcq_bank.collapse.plan")), std::optional<bool>(true));
            auto* plan = screen->planSection()->bodyView()->findChild<McqBankAiPlanCard*>();
            QVERIFY(plan);
            QTRY_VERIFY_WITH_TIMEOUT(!plan->isLoading(), 10000);
            // A plan item opens the test's hub by topic and exam.
            QVERIFY(plan->plan() && !plan->plan()->items.isEmpty());
            w->opened.clear();
            plan->openItem(plan->plan()->items.first());
            QTRY_VERIFY(!w->opened.isEmpty());
            QCOMPARE(w->opened.last().first, QStringLiteral("ShowTestScreen"));
            QVERIFY(!w->opened.last().second.value("examId").toString().isEmpty());
            Navigator::of(screen)->pop();
            QTRY_VERIFY(screen->isVisible());
            screen->toggleInsights();
            QVERIFY(screen->insightsSection()->bodyView()->findChild<McqBankInsightsCard*>());
            McqBankWorld::settle(300);
            QVERIFY(w->shot(QStringLiteral("home_sections_open_light")));

            // The next visit in the same preferences opens them again.
            auto* again = new McqBankHomeScreen(&w->store());
            w->showPage(again);
            QVERIFY(again->heroSection()->isOpen());
            QVERIFY(again->planSection()->isOpen());
            QVERIFY(again->insightsSection()->isOpen());
            // Closing the plan section brings back its summary, which loads the plan again.
            again->togglePlan();
            auto* summary = qobject_cast<McqPlanSummary*>(again->planSection()->summaryView());
            QVERIFY(summary);
            QTRY_VERIFY_WITH_TIMEOUT(summary->text() != QStringLiteral("AI-curated picks loading…"), 10000);
        }
    }

    void smartPickShowsAndPreviews() {
        auto w = signedIn();
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        auto* card = screen->findChild<SmartPickCard*>();
        QVERIFY(card);
        QTRY_VERIFY_WITH_TIMEOUT(!card->isLoading(), 10000);
        QVERIFY(card->result().has_value());
        QVERIFY(!card->result()->items.isEmpty());
        QVERIFY(card->isVisible());
        std::unique_ptr<QWidget> sheet(SmartPickCard::previewSheet(*card->result(), 520));
        QCOMPARE(sheet->findChildren<QWidget*>(QStringLiteral("pickRow")).size(), card->result()->items.size());
    }

    void offlineShowsTheOfflinePageOnly() {
        auto w = signedIn();
        w->goOffline();
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("offline"), 10000);
        QTRY_VERIFY(screen->findChild<NoInternetScreen*>() && screen->findChild<NoInternetScreen*>()->isVisible());
        QVERIFY(!screen->scopeBar()->isVisible());
    }

    // The tour is offered after the page is up until the student declines it for good.
    void tourOffer() {
        auto w = signedIn();
        WalkthroughService::instance().clearOne(QStringLiteral("mcq_bank_home"));
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        TutorialPromptDialog* prompt = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((prompt = w->window()->findChild<TutorialPromptDialog*>()) != nullptr, 4000);
        prompt->choose(TutorialPromptChoice::dontShowAgain);
        QTRY_VERIFY(!awaitTask(WalkthroughService::instance().shouldOfferTutorial(QStringLiteral("mcq_bank_home"))));

        // The tour walks the page's parts, starting at the scope bar, and is then marked seen.
        screen->runBankWalkthroughNow();
        TourHost* tour = TourHost::of(screen);
        QTRY_VERIFY_WITH_TIMEOUT(tour->running(), 3000);
        QCOMPARE(tour->currentKey(), QStringLiteral("mcq_bank.scope"));
        tour->skip();
        QTRY_VERIFY(!awaitTask(WalkthroughService::instance().shouldShow(QStringLiteral("mcq_bank_home"))));
    }

    // Every part the offer names is a stop of the tour, and the tour, walked by keys, stops only
    // at controls on the page.
    void tourOfferNamesOnlyWhatTheTourShows() {
        auto w = signedIn();
        WalkthroughService::instance().clearOne(QStringLiteral("mcq_bank_home"));
        auto* screen = new McqBankHomeScreen(&w->store());
        w->showPage(screen);
        TutorialPromptDialog* prompt = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((prompt = w->window()->findChild<TutorialPromptDialog*>()) != nullptr, 4000);
        QString body;
        for (const KitText* t : prompt->findChildren<KitText*>())
            if (t->text().startsWith(QStringLiteral("45 seconds. "))) body = t->text();
        QVERIFY(!body.isEmpty());
        const QHash<QString, QString> stopOf{{"Scope toggle", "mcq_bank.scope"},   {"hero progress", "mcq_bank.progress"},
                                             {"continue strip", "mcq_bank.continue"}, {"AI Plan", "mcq_bank.plan"},
                                             {"Insights", "mcq_bank.insights"},       {"status filter", "mcq_bank.status"}};
        QString list = body.mid(QStringLiteral("45 seconds. ").size());
        list.chop(1);  // the full stop
        for (QString part : list.split(QStringLiteral(", "))) {
            if (part.startsWith(QStringLiteral("and "))) part = part.mid(4);
            QVERIFY2(stopOf.contains(part), qPrintable(QStringLiteral("the offer names \"%1\", which the tour never shows").arg(part)));
        }
        prompt->choose(TutorialPromptChoice::yes);
        TourHost* tour = TourHost::of(screen);
        QTRY_VERIFY_WITH_TIMEOUT(tour->running(), 3000);
        QStringList walked;
        for (int i = 0; i < 10 && tour->running(); ++i) {
            walked << tour->currentKey();
            QVERIFY2(tour->isMounted(tour->currentKey()), qPrintable(tour->currentKey()));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tour, Qt::Key_Return);
            QTest::qWait(30);
        }
        QVERIFY(!tour->running());
        QCOMPARE(walked.value(0), QStringLiteral("mcq_bank.scope"));
        for (const QString& key : walked) QVERIFY2(stopOf.values().contains(key), qPrintable(key));
    }

    void screenshotsLightAndDark() {
        for (const bool dark : {false, true}) {
            auto w = signedIn(dark);
            auto* screen = new McqBankHomeScreen(&w->store());
            w->showPage(screen);
            QTRY_COMPARE_WITH_TIMEOUT(screen->listState(), QStringLiteral("list"), 10000);
            McqBankWorld::settle(600);
            QVERIFY(w->shot(dark ? QStringLiteral("home_dark") : QStringLiteral("home_light")));
            // The end of the page, with the room the list keeps under its last card for the bar.
            QScrollArea* area = pageScrollOf(screen, screen->subjectCards().last());
            QVERIFY(area);
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            McqBankWorld::settle(100);
            QVERIFY(w->shot(dark ? QStringLiteral("home_end_dark") : QStringLiteral("home_end_light")));
        }
    }
};

REGISTER_TEST(McqBankHomeTest);
#include "mcq_bank_home_test.moc"

/*
 * Covers the rank list from its figures up to its pages: number and text rules called directly,
 * the podium and the badge shown on their own, and the leaderboard and trend pages opened through
 * their routes against the sandbox. A page test makes the world, puts stores in its scope,
 * registers the module's routes, posts sittings over HTTP and then opens the route, since the page
 * relies on what came before. It waits until the store has loaded and finds widgets by type or
 * object name. Before it ends it pops the pages, while their stores still exist.
 */
#include <algorithm>
#include <cmath>

#include <QStackedWidget>
#include <QScrollArea>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>
#include <memory>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/core/module_registry.h"
#include "app/models/user_score.h"
#include "app/modules/rank_list/rank_list.h"
#include "app/modules/rank_list/store/rank_list_figures.h"
#include "app/modules/rank_list/view/rank_list_screen.h"
#include "app/modules/rank_list/view/rank_badge.h"
#include "app/modules/rank_list/view/rank_podium_card.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include <QVBoxLayout>
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/rank_list/view/rank_standing_views.h"
#include "app/modules/rank_list/view/series_trajectory_card.h"
#include "app/modules/rank_list/view/trend_analysis_screen.h"
#include "app/widgets/tappable.h"
#include "app/widgets/report_cards/report_tab_strip.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/mock/mock_services.h"
#include "app/shell/navigator.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "app/widgets/no_internet_widget.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/preferences.h"

namespace rank_list_module {
void registerModule(ModuleRegistry& registry);
}

namespace {
// Sends one request with the stored token and blocks until the reply is in. The token is read from
// the preferences on each call, so a world must be ready first; without a token the header goes
// out empty. The HTTP status is not looked at, so a caller has just the parsed body to go by.
Json rankListCall(const QByteArray& method, const QString& path, const Json& body = Json()) {
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    // A null body is sent as no bytes at all, while an empty object would go out as {}.
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        method, QUrl(ServiceRoots::apiRoot() + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
        body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    return json_kit::parse(reply.body);
}
// The demo student sits the first grand mock (its first 30 questions answered "B").
void rankListSitMock() {
    const Json created = rankListCall("POST", QStringLiteral("/UserExam/createFullTestUserExam"),
                                      Json{{"exam_id", "mock-grand-1"}, {"start_time", "2026-01-01T09:00:00.000Z"}, {"end_time", "2026-01-01T10:00:00.000Z"}});
    // The id of the new sitting ties the answers and the closing report request together; it goes
    // into a JSON body and into a path, hence the plain text form.
    const QString ue = json_kit::textForm(json_kit::valueAt(created, "_id"));
    int n = 0;
    const Json paper = rankListCall("GET", QStringLiteral("/Exam/getAllQuestion/mock-grand-1"));
    for (const Json& q : json_kit::asArray(paper)) {
        // Counted before the post, so the 31st question ends the loop with 30 answers sent and the
        // rest of the paper left open.
        if (++n > 30) break;
        rankListCall("POST", QStringLiteral("/UserAnswer/v2/createFullTestAnswer"),
                     Json{{"userExam_id", ue.toStdString()}, {"question_id", json_kit::valueAt(q, "_id")}, {"selected_option", "B"},
                          {"timePerQuestion", "00:00:45"}});
    }
    // The report request closes the sitting, so it comes after the answers; its reply is not
    // needed.
    rankListCall("GET", QStringLiteral("/v2/getReportBySubmitV2/") + ue);
}
// The other fields keep their defaults, so rankListRow(0, 0, 0) is the row of a student with
// nothing scored and nothing answered.
UserScore rankListRow(qint64 score, qint64 correct, qint64 wrong) {
    UserScore r;
    r.score = score;
    r.correct = correct;
    r.inCorrect = wrong;
    return r;
}
}  // namespace

class RankListTest : public QObject {
    Q_OBJECT
private slots:
    // The podium by list position: second, first, third from the left, on plinths of 70, 100
    // and 54 once the 420 ms entrance has run; the trophy over the champion only.
    void podiumByListPosition() {
        QList<UserScore> rows;
        // The ranks 3, 1, 2 do not follow the list order, so a podium sorted by rank would put
        // ravi first and fail; the fourth row must get no column at all.
        const std::pair<qint64, const char*> given[] = {{3, "Asha Menon"}, {1, "ravi"}, {2, "  "}, {4, "Fourth"}};
        qint64 score = 90;
        for (const auto& [rank, name] : given) {
            UserScore r;
            r.rank = rank;
            r.fullname = QString::fromUtf8(name);
            r.score = score;
            r.totalMarks = 100;
            score -= 10;
            rows << r;
        }
        QWidget host;
        host.resize(640, 360);
        auto* layout = new QVBoxLayout(&host);
        auto* podium = new RankPodiumCard(rows, &host);
        layout->addWidget(podium);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The plinths' heights are not final until the entrance reaches 1, so they are read after
        // it; the short wait that follows lets the layout take them up.
        QVERIFY(QTest::qWaitFor([&] { return podium->entrance() >= 1.0; }, 3000));
        QTest::qWait(20);
        QStringList texts;
        for (KitText* t : podium->findChildren<KitText*>()) texts << t->text();
        QVERIFY2(texts.contains(QStringLiteral("TOP 3")) && texts.contains(QStringLiteral("· Leaderboard champions")), qPrintable(texts.join('|')));
        auto* second = podium->findChild<QWidget*>(QStringLiteral("podiumColumn2"));
        auto* first = podium->findChild<QWidget*>(QStringLiteral("podiumColumn1"));
        auto* third = podium->findChild<QWidget*>(QStringLiteral("podiumColumn3"));
        QVERIFY(second && first && third);
        QVERIFY(second->x() < first->x() && first->x() < third->x());
        QCOMPARE(first->findChild<KitText*>(QStringLiteral("podiumName"))->text(), QStringLiteral("Asha Menon"));
        QCOMPARE(second->findChild<KitText*>(QStringLiteral("podiumName"))->text(), QStringLiteral("ravi"));
        QCOMPARE(first->findChild<KitText*>(QStringLiteral("podiumScore"))->text(), QStringLiteral("90/100"));
        QCOMPARE(first->findChild<QWidget*>(QStringLiteral("podiumPlinth"))->height(), 100);
        QCOMPARE(second->findChild<QWidget*>(QStringLiteral("podiumPlinth"))->height(), 70);
        QCOMPARE(third->findChild<QWidget*>(QStringLiteral("podiumPlinth"))->height(), 54);
        QVERIFY(first->findChild<QWidget*>(QStringLiteral("podiumTrophy")));
        QVERIFY(!second->findChild<QWidget*>(QStringLiteral("podiumTrophy")) && !third->findChild<QWidget*>(QStringLiteral("podiumTrophy")));
        QVERIFY(!podium->findChild<QWidget*>(QStringLiteral("podiumColumn4")));
    }

    // A rank badge keeps every digit: a rank deep in a large field is drawn smaller to fit the
    // circle, a short one at its natural size.
    void rankBadgeFits_data() {
        QTest::addColumn<qint64>("rank");
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("podium") << qint64(2) << false;
        QTest::newRow("three digits") << qint64(148) << false;
        QTest::newRow("large field") << qint64(123456) << true;
    }
    void rankBadgeFits() {
        QFETCH(qint64, rank);
        QFETCH(bool, shrunk);
        RankBadge badge(rank, 36);
        badge.show();
        QCOMPARE(badge.text(), QString::number(rank));
        QCOMPARE(badge.textScale() < 1.0, shrunk);
        // The width is measured again here in caption at ExtraBold, so the check does not rest on
        // the badge's word for its scale alone. The scaled text must fit the width less 6, which
        // is 30 for a badge 36 wide, with 0.01 for rounding.
        QFont f = AppTokens::caption(&badge).font;
        f.setWeight(QFont::ExtraBold);
        QVERIFY(QFontMetricsF(f).horizontalAdvance(badge.text()) * badge.textScale() <= badge.width() - 6 + 0.01);
        // The number is drawn whole: its ink reaches further out than one digit's would.
        const QImage face = badge.grab().toImage();
        // Starting with left past the right edge and right at -1 makes a face without any ink give
        // a negative span, which fails the last check instead of passing it.
        int left = face.width(), right = -1;
        // Taken on the middle column near the top, above the digits, as the colour to compare the
        // middle row with.
        const QColor fill = face.pixelColor(face.width() / 2, 3);
        for (int x = 3; x < face.width() - 3; ++x) {
            const QColor c = face.pixelColor(x, face.height() / 2);
            if (std::abs(c.red() - fill.red()) + std::abs(c.blue() - fill.blue()) > 90) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (shrunk) QVERIFY2(right - left > badge.width() / 2, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    }

    void formatTime_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("expected");
        QTest::newRow("h m") << QStringLiteral("01:05:30") << QStringLiteral("1h 5m");
        QTest::newRow("h") << QStringLiteral("02:00:10") << QStringLiteral("2h");
        QTest::newRow("m") << QStringLiteral("00:45:00") << QStringLiteral("45m");
        // Seconds are dropped, so 40 seconds alone leave neither hours nor minutes and the text is
        // empty, not "0m".
        QTest::newRow("seconds only") << QStringLiteral("00:00:40") << QString();
        QTest::newRow("blank") << QStringLiteral("  ") << QString();
        QTest::newRow("one part") << QStringLiteral("90") << QStringLiteral("90");
        // A part that is no number counts as zero: xx gives no hours and 07 gives 7m. A text
        // without a colon, as in the row above, is handed back as it is.
        QTest::newRow("letters") << QStringLiteral("xx:07") << QStringLiteral("7m");
    }
    void formatTime() {
        QFETCH(QString, duration);
        QFETCH(QString, expected);
        QCOMPARE(rank_list_figures::formatTime(duration), expected);
    }

    // Top score, rank, accuracy and the gap to the champion.
    void figures() {
        QCOMPARE(rank_list_figures::topScoreOf({}), 0);
        // The top score does not go below zero, so a field with scores of -4 and -1 gives 0 and
        // not -1.
        QCOMPARE(rank_list_figures::topScoreOf({rankListRow(-4, 0, 0), rankListRow(-1, 0, 0)}), 0);
        QCOMPARE(rank_list_figures::topScoreOf({rankListRow(12, 0, 0), rankListRow(30, 0, 0)}), 30);
        QVERIFY(!rank_list_figures::hasRank(std::nullopt));
        QVERIFY(!rank_list_figures::hasRank(rankListRow(0, 0, 0)));
        // A score of -2 still counts as a rank: hasRank turns away a missing row and a row of
        // zeros, not a score that is merely not positive.
        QVERIFY(rank_list_figures::hasRank(rankListRow(-2, 0, 0)));
        // Nothing right and nothing wrong would divide by zero, so the result is an empty
        // optional; otherwise it is right over answered, 3 / (3 + 1) = 0.75.
        QVERIFY(!rank_list_figures::accuracy(rankListRow(5, 0, 0)));
        QCOMPARE(*rank_list_figures::accuracy(rankListRow(5, 3, 1)), 0.75);
        QCOMPARE(rank_list_figures::championGap(20, 35), 15);
        QCOMPARE(rank_list_figures::championGap(40, 35), 0);
        QCOMPARE(rank_list_figures::championGap(20, std::nullopt), 0);
        QCOMPARE(rank_list_figures::medalTone(1), 0xFFEAB308u);
        QCOMPARE(rank_list_figures::medalTone(4), 0u);
        QCOMPARE(rank_list_figures::initials(QStringLiteral("asha  menon rao")), QStringLiteral("AM"));
        QCOMPARE(rank_list_figures::initials(QString()), QStringLiteral("?"));
        // The first two words count whatever they are, so a title takes the first letter: Dr.
        // Imran Khan becomes DI, not IK. Spaces and tabs both part words, and a run of them counts
        // once.
        QCOMPARE(rank_list_figures::initials(QStringLiteral("Dr. Imran Khan")), QStringLiteral("DI"));
        QCOMPARE(rank_list_figures::initials(QStringLiteral("asha")), QStringLiteral("A"));
        QCOMPARE(rank_list_figures::initials(QStringLiteral(" \t ")), QStringLiteral("?"));
        QCOMPARE(rank_list_figures::initials(QStringLiteral("ravi\tkumar")), QStringLiteral("RK"));
    }

    // A paper only the student has sat (five questions: three right, one wrong, one left, 11 of
    // 20): the full list holds the one row there is, a score level with the average is not above
    // it, and no milestone asks for more right answers than the paper has left to give.
    void aFieldOfOne() {
        testing_support::SandboxScreenWorld world(QStringLiteral("rank_list"), false, {1000, 1300});
        QVERIFY(world.ready());
        QObject owner;
        // The stores are children of owner, which is declared after world and so is destroyed
        // before it; a page left open at the end of the test would outlive the store it reads.
        auto* store = new ReportsCategoryStore({}, &owner);
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), store);
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), new TestCategoryStore({}, &owner));
        world.scope()->provideInstance<MockServices>(QStringLiteral("MockServices"), new MockServices(&owner));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        rank_list_module::registerModule(registry);
        world.useRoutes(registry.routes());
        const Json created = rankListCall("POST", QStringLiteral("/v2/UserExam/create"),
                                          Json{{"exam_id", "exam-card-t5"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                               {"start_time", "2026-01-01T09:00:00.000Z"}, {"end_time", "2026-01-01T09:08:00.000Z"}, {"isPractice", false}});
        const std::string ue = json_kit::textForm(json_kit::valueAt(created, "_id")).toStdString();
        // An empty id would tie the answers to no sitting, and the failures would then show far
        // from their cause.
        QVERIFY(!ue.empty());
        const QList<Json> paper = json_kit::asArray(rankListCall("GET", QStringLiteral("/Exam/getAllQuestion/exam-card-t5")));
        QCOMPARE(paper.size(), 5);
        for (int i = 0; i < 4; ++i) {
            const std::string key = json_kit::textForm(json_kit::valueAt(paper[i], "correct_option")).toStdString();
            // The first three answers are the right option. The fourth is a wrong one whatever the
            // key is: A becomes B, anything else becomes A. The fifth question gets no answer.
            rankListCall("POST", QStringLiteral("/UserAnswer/v2/createV2"),
                         Json{{"userExam_id", ue}, {"question_id", json_kit::valueAt(paper[i], "_id")},
                              {"selected_option", i < 3 ? key : key == "A" ? "B" : "A"}, {"attempted", true}, {"time", "00:01:00"}});
        }
        rankListCall("GET", QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(ue));
        world.open(rank_list::route(), QVariantMap{{QStringLiteral("examId"), QStringLiteral("exam-card-t5")}});
        RankListScreen* screen = nullptr;
        // Not loading could also mean not yet begun, so the wait asks for rows as well.
        QVERIFY(world.waitFor([&] {
            for (auto* s : world.window()->findChildren<RankListScreen*>()) screen = s;
            return screen && !store->isLoading() && !store->userScore().isEmpty();
        }));
        QCOMPARE(store->userScore().size(), 1);
        // With four marks for a right answer and one off for a wrong one, three right and one
        // wrong give 3 x 4 - 1 = 11, out of 5 x 4 = 20.
        QCOMPARE(store->myRank()->score, 11);
        QVERIFY(screen->showsHero());
        QCOMPARE(screen->gridCards(), 1);
        QCOMPARE(screen->findChildren<QWidget*>(QStringLiteral("rankRowCard")).size(), 1);
        auto* headline = screen->findChild<KitText*>(QStringLiteral("standHeadline"));
        QVERIFY(headline);
        // With one row the average is the student's own 11, so the headline does not say above
        // average but gives the share of the top score, 11 of 11.
        QCOMPARE(headline->text(), QStringLiteral("100% of top score"));
        auto* plan = screen->findChild<rank_standing_views::RankImprovementCard*>();
        // isHidden is read after loading has ended, because a card still loading says nothing of
        // whether it found a milestone.
        QVERIFY(plan && world.waitFor([&] { return !plan->loading(); }));
        QVERIFY(plan->isHidden());
        QVERIFY(screen->findChildren<QWidget*>(QStringLiteral("milestoneRow")).isEmpty());
        // The predicate is never true, so no page stops the popping; the short wait lets deferred
        // deletions run before the test's locals go.
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // The leaderboard of the first grand mock against the sandbox, opened the way both callers
    // open it, with "examId" and with the older "id".
    void leaderboard_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("key");
        // Decides whether the student has a sitting, and with it whether the body expects the
        // hero, the delta chips and the milestones.
        QTest::addColumn<bool>("sat");
        QTest::newRow("light, ranked") << false << QStringLiteral("examId") << true;
        QTest::newRow("dark, ranked") << true << QStringLiteral("examId") << true;
        QTest::newRow("light, old key, no rank") << false << QStringLiteral("id") << false;
    }
    void leaderboard() {
        QFETCH(bool, dark);
        QFETCH(QString, key);
        QFETCH(bool, sat);
        testing_support::SandboxScreenWorld world(QStringLiteral("rank_list"), dark, {1000, 1300});
        QVERIFY(world.ready());
        QObject owner;
        auto* store = new ReportsCategoryStore({}, &owner);
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), store);
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), new TestCategoryStore({}, &owner));
        world.scope()->provideInstance<MockServices>(QStringLiteral("MockServices"), new MockServices(&owner));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        rank_list_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // Two sittings give the hero card its trend.
        if (sat) {
            rankListSitMock();
            rankListSitMock();
        }
        world.open(rank_list::route(), QVariantMap{{key, QStringLiteral("mock-grand-1")}});
        RankListScreen* screen = nullptr;
        QVERIFY(world.waitFor([&] {
            for (auto* s : world.window()->findChildren<RankListScreen*>()) screen = s;
            return screen && !store->isLoading() && !store->userScore().isEmpty();
        }));
        QCOMPARE(screen->examId(), QStringLiteral("mock-grand-1"));
        QTest::qWait(60);
        QCOMPARE(screen->showsPodium(), store->userScore().size() >= 3);
        QCOMPARE(screen->showsHero(), sat);
        QCOMPARE(screen->showsHero(), rank_list_figures::hasRank(store->myRank()));
        // The full list holds every row, the student's own in its place.
        QCOMPARE(screen->gridCards(), int(store->userScore().size()));
        // Every participant's card: a tick, a cross and a skip mark, each with its count in its
        // own colour, and the distance to the student's score only for a ranked student.
        const QList<UserScore> others = store->userScore();
        // Cards and rows are matched by index, which relies on findChildren giving the cards in
        // the order they were added, and on that being the list order.
        const QList<QWidget*> cards = screen->findChildren<QWidget*>(QStringLiteral("rankRowCard"));
        QCOMPARE(cards.size(), others.size());
        for (int i = 0; i < cards.size(); ++i) {
            QStringList icons, counts;
            for (QWidget* stat : cards[i]->findChildren<QWidget*>(QStringLiteral("rankRowStat"))) {
                icons << stat->findChild<KitIconView*>()->name();
                counts << stat->accessibleName();
            }
            QCOMPARE(icons, (QStringList{"check", "close", "skip_next"}));
            QCOMPARE(counts, (QStringList{QString::number(others[i].correct), QString::number(others[i].inCorrect), QString::number(others[i].skipped)}));
            // The marks must be icons: U+2713 and U+2717 are the tick and cross characters, which
            // depend on the font having them.
            for (KitText* t : cards[i]->findChildren<KitText*>())
                QVERIFY2(!t->text().contains(QChar(0x2713)) && !t->text().contains(QChar(0x2717)), qPrintable(t->text()));
            QWidget* chip = cards[i]->findChild<QWidget*>(QStringLiteral("rankDeltaChip"));
            // myRank is empty when the student did not sit, so sat is tested first and keeps it
            // from being read. A row level with the student, the student's own included, gets no
            // chip.
            const bool differs = sat && others[i].score != store->myRank()->score;
            QCOMPARE(chip != nullptr, differs);
            if (differs)
                QCOMPARE(chip->findChild<KitIconView*>()->name(),
                         others[i].score > store->myRank()->score ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"));
        }
        // The cohort card always; the trend and the milestones only with a rank.
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("cohortSummary")));
        // Its participants are the mock's whole field, as its card in the series' list counts
        // them, not the hundred best and the student's row that the list holds.
        qint64 field = -1, best = -1, bestRank = -1;
        const Json papers = rankListCall("GET", QStringLiteral("/getLeaderBoardExam/cat-mocks"));
        for (const Json& paper : json_kit::asArray(papers))
            if (json_kit::textForm(json_kit::valueAt(paper, "_id")) == QLatin1String("mock-grand-1")) {
                field = json_kit::valueAt(paper, "participantCount").get<qint64>();
                best = json_kit::valueAt(paper, "highestScore").get<qint64>();
                bestRank = json_kit::valueAt(paper, "highestScoreRank").get<qint64>();
            }
        // The card's "Top <score> · #<rank>" is the mock's top score, this list's first row,
        // whether or not the student sat the mock.
        QVERIFY(!store->userScore().isEmpty());
        QCOMPARE(best, qint64(store->userScore().first().score));
        QCOMPARE(bestRank, 1);
        // Strictly greater: this is what tells the whole field from the number of rows held, so a
        // card that counted the list would fail.
        QVERIFY(field > store->userScore().size());
        QWidget* participants = screen->findChild<QWidget*>(QStringLiteral("cohortParticipants"));
        QVERIFY(participants);
        QStringList words;
        for (KitText* t : participants->findChildren<KitText*>()) words << t->text();
        QVERIFY2(words.contains(QString::number(field)), qPrintable(words.join(QLatin1Char('|'))));
        if (sat) {
            // The hero: the accuracy with its bar, four stat chips, the champion gap.
            const std::optional<UserScore> mine = store->myRank();
            QWidget* hero = screen->findChild<QWidget*>(QStringLiteral("rankHeroCard"));
            QVERIFY(hero && mine);
            // Thirty of the mock's forty answered: ten skipped, which "attempted" does not count.
            QVERIFY(mine->skipped > 0);
            QStringList chips;
            for (QWidget* chip : hero->findChildren<QWidget*>(QStringLiteral("rankHeroChip"))) chips << chip->accessibleName();
            // Attempted is right plus wrong, so it comes to 30 here, with the ten skipped in a
            // chip of their own. The whole list is compared, so the order of the chips counts as
            // well.
            QCOMPARE(chips, (QStringList{QStringLiteral("%1 correct").arg(mine->correct), QStringLiteral("%1 wrong").arg(mine->inCorrect),
                                         QStringLiteral("%1 skipped").arg(mine->skipped),
                                         QStringLiteral("%1 attempted").arg(mine->correct + mine->inCorrect)}));
            QCOMPARE(hero->findChild<QWidget*>(QStringLiteral("rankHeroAccuracy")) != nullptr, mine->correct + mine->inCorrect > 0);
            QVERIFY(world.waitFor([&] { return screen->findChild<AttemptsSparkline*>() != nullptr; }));
            QVERIFY(world.waitFor([&] {
                auto* card = screen->findChild<rank_standing_views::RankImprovementCard*>();
                return card && !card->loading();
            }));
            QVERIFY(screen->findChild<QWidget*>(QStringLiteral("whereYouStandBar")));
            // The bar's figures agree with the rank and the field beside them: its scale starts
            // at 0, and above the average its "top" share is the part of the field ranked above.
            auto standText = [&](const char* name) {
                auto* t = screen->findChild<KitText*>(QLatin1String(name));
                return t ? t->text() : QString();
            };
            QCOMPARE(standText("standLowest"), QStringLiteral("0"));
            const QString headline = standText("standHeadline");
            // Rank over field in percent, rounded, but at least 1: rank 30 of 200 gives top 15%,
            // while rank 1 of 400 is 0.25%, rounds to 0 and is shown as 1. A score at or below the
            // average has another headline and is not checked here.
            if (headline.startsWith(QStringLiteral("Above average")))
                QCOMPARE(headline, QStringLiteral("Above average · top %1%").arg(std::max(1L, std::lround(100.0 * double(mine->rank) / double(field)))));
            // The predicted rank's pill says what its number is.
            QVERIFY2(standText("predictedRankPill").startsWith(QStringLiteral("You: rank ")), qPrintable(standText("predictedRankPill")));
            QTest::qWait(800);
        }
        // The name is built from the row, such as leaderboard_ranked_dark, so the three rows do
        // not overwrite each other's picture.
        QVERIFY(world.shot(QStringLiteral("leaderboard_") + (sat ? QStringLiteral("ranked_") : QString()) + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // A series' trend views after two sittings: the trajectory, eight tabs, and the chosen tab
    // kept when the store's rows come again. Without a series id: the empty text.
    void trendList_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void trendList() {
        QFETCH(bool, dark);
        testing_support::SandboxScreenWorld world(QStringLiteral("rank_list"), dark, {1000, 1300});
        QVERIFY(world.ready());
        QObject owner;
        auto* store = new ReportsCategoryStore({}, &owner);
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), store);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        rank_list_module::registerModule(registry);
        world.useRoutes(registry.routes());
        rankListSitMock();
        rankListSitMock();
        world.open(rank_list::trendRoute(), QVariantMap{{QStringLiteral("id"), QStringLiteral("cat-mocks")}});
        GetTrendAnalysisList* page = nullptr;
        QVERIFY(world.waitFor([&] {
            page = world.window()->findChild<GetTrendAnalysisList*>();
            return page && !store->isLoading() && store->trendList().size() >= 2 && page->findChild<ReportTabStrip*>(QStringLiteral("trendTabs"));
        }));
        QCOMPARE(page->seriesId(), QStringLiteral("cat-mocks"));
        QVERIFY(page->findChild<SeriesTrajectoryCard*>());
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("trendErrorBook")));
        auto* tabs = page->findChild<ReportTabStrip*>(QStringLiteral("trendTabs"));
        QCOMPARE(tabs->labels(), GetTrendAnalysisList::tabLabels());
        QCOMPARE(tabs->labels().size(), 8);
        // The column stands still; each tab's page scrolls on its own.
        QVERIFY(!qobject_cast<QScrollArea*>(page->findChild<QWidget*>(QStringLiteral("trendContent"))));
        auto* pages = page->findChild<QStackedWidget*>(QStringLiteral("trendPages"));
        QCOMPARE(pages->count(), 8);
        for (int i = 0; i < pages->count(); ++i) {
            // The cast gives null for a page that is not a scroll area, and the inner widget must
            // carry the page's own number, so pages out of order fail too.
            auto* area = qobject_cast<QScrollArea*>(pages->widget(i));
            QVERIFY(area && area->findChild<QWidget*>(QStringLiteral("trendPage%1").arg(i)));
        }
        // The band's two controls are white on translucent white, reached by the keyboard.
        auto* errorBook = page->findChild<Tappable*>(QStringLiteral("trendErrorBook"));
        QVERIFY(errorBook && errorBook->accessibleName() == QStringLiteral("Error Book") && (errorBook->focusPolicy() & Qt::TabFocus));
        // The button is grabbed as part of the page, because grabbing it alone would leave out the
        // band behind its translucent fill.
        const QImage band = page->grab(QRect(errorBook->mapTo(page, QPoint(0, 0)), errorBook->size())).toImage();
        // Three pixels below the button's top edge, clear of the label. White over the band must
        // lift red above 0x30 while blue stays the stronger.
        const QColor middle = band.pixelColor(band.width() / 2, 3);
        QVERIFY2(middle.blue() > middle.red() && middle.red() > 0x30, qPrintable(middle.name()));
        QTest::qWait(80);
        QVERIFY(world.shot(QStringLiteral("trend_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        tabs->setCurrent(3);
        QCOMPARE(page->currentTab(), 3);
        testing_support::awaitTask(store->onCallGetTrendAnalysis(QStringLiteral("cat-mocks")));
        // The strip is built anew when rows come, so the wait looks for another pointer than tabs.
        // The old strip may be gone by then: tabs is compared but not dereferenced.
        QVERIFY(world.waitFor([&] {
            auto* again = page->findChild<ReportTabStrip*>(QStringLiteral("trendTabs"));
            return !store->isLoading() && again && again != tabs && again->isVisible();
        }));
        QCOMPARE(page->findChild<ReportTabStrip*>(QStringLiteral("trendTabs"))->current(), 3);
        QCOMPARE(page->findChild<QStackedWidget*>(QStringLiteral("trendPages"))->currentIndex(), 3);
        // No series id: nothing comes back, so the no-content text, and no series error book.
        world.open(rank_list::trendRoute(), QVariantMap{{QStringLiteral("id"), 12}});
        // The id is given as the number 12, not as a text, and the page ends up with an empty
        // seriesId. The first trend page may still be in the tree, so the visible one is picked
        // out.
        QVERIFY(world.waitFor([&] {
            GetTrendAnalysisList* top = nullptr;
            for (auto* p : world.window()->findChildren<GetTrendAnalysisList*>())
                if (p->isVisible()) top = p;
            return top && top->seriesId().isEmpty() && !store->isLoading() && top->findChild<QWidget*>(QStringLiteral("trendEmpty")) &&
                   !top->findChild<QWidget*>(QStringLiteral("trendErrorBook"));
        }));
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // Offline, the page never loads: with no rows held it says there is no content (not the
    // offline page); over rows left by an earlier load it shows the offline page.
    void trendListOffline() {
        testing_support::SandboxScreenWorld world(QStringLiteral("rank_list"), false, {1000, 1300});
        QVERIFY(world.ready());
        QObject owner;
        auto* store = new ReportsCategoryStore({}, &owner);
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), store);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        rank_list_module::registerModule(registry);
        world.useRoutes(registry.routes());
        rankListSitMock();
        rankListSitMock();
        // Replaces what the connectivity channel answers, until the next call replaces it again.
        // The reply is a list of kinds, here of one. kind is kept as a bare pointer, which does
        // for string literals but not for a text built on the fly.
        const auto connection = [](const char* kind) {
            testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kConnectivity),
                                            [kind](const engine::MethodCall&) -> QVariant { return QStringList{QString::fromLatin1(kind)}; });
        };
        // Set before the page opens, so its first load already finds no connection.
        connection("none");
        world.open(rank_list::trendRoute(), QVariantMap{{QStringLiteral("id"), QStringLiteral("cat-mocks")}});
        GetTrendAnalysisList* page = nullptr;
        // The wait asks for isConnected to be false too, since an empty page that is not loading
        // could also be one that has not begun.
        QVERIFY(world.waitFor([&] {
            page = world.window()->findChild<GetTrendAnalysisList*>();
            return page && !store->isLoading() && !store->isConnected() && page->findChild<QWidget*>(QStringLiteral("trendEmpty"));
        }));
        QVERIFY(!page->findChild<NoInternetScreen*>());
        connection("wifi");
        // The store is asked directly; the page follows it and swaps its no-content text for the
        // tabs without being opened again.
        testing_support::awaitTask(store->onCallGetTrendAnalysis(QStringLiteral("cat-mocks")));
        QVERIFY(world.waitFor([&] { return store->trendList().size() >= 2 && page->findChild<ReportTabStrip*>(QStringLiteral("trendTabs")); }));
        connection("none");
        testing_support::awaitTask(store->onCallGetTrendAnalysis(QStringLiteral("cat-mocks")));
        // The offline page takes the place of the tabs on screen, but the failed load must not
        // clear the store: the rows are checked next.
        QVERIFY(world.waitFor([&] { return page->findChild<NoInternetScreen*>() && !page->findChild<ReportTabStrip*>(QStringLiteral("trendTabs")); }));
        QVERIFY(store->trendList().size() >= 2);
        connection("wifi");
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
};

REGISTER_TEST(RankListTest);
#include "rank_list_test.moc"

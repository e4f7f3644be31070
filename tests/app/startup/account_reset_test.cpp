/*
 * Checks what becomes of one student's in-memory data when the signed-in student changes. A table
 * pairs each store with a function that fills it and one that tells whether the data remains. The
 * single test signs in a first student, builds the program's registrations, fills a store,
 * switches student in one of three ways and asks again. Token and user id live in singletons that
 * outlast a row, so setup and teardown run around each row. The first sign-in has to come before
 * the fill, and the second must come between the two questions.
 */
#include <QTest>
#include <functional>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/local_attempts.h"
#include "app/core/module_registry.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/checkout/store/subscription_store.h"
#include "app/modules/live_classes/store/meeting_store.h"
#include "app/modules/sectioned_exam/store/section_exam_store.h"
#include "app/services/question_insights/question_stats_service.h"
#include "app/modules/test_store/store/test_category_store.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "tests/app/storage_services/services_world.h"
#include "engine/channel_names.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using storage_services_testing::ServicesWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// The id in this path has to match the one passed to the stats service's get, or the prepared
// answers are not the ones asked for.
const QString kStatsPath = QStringLiteral("/question/q-1/stats");

// Ids and numbers count from 1, so paper(3) holds q1, q2 and q3 numbered 1 to 3, and paper(0) is
// an empty list.
QList<test_data::TestData> paper(int n) {
    QList<test_data::TestData> out;
    for (int i = 1; i <= n; ++i) out << test_data::TestData::fromJson(Json{{"_id", "q" + std::to_string(i)}, {"question_number", i}});
    return out;
}

// The token write is awaited before user_id changes, so whatever that write sets off runs while
// the previous id is still in place.
void signIn(const QString& token, const QString& studentId) {
    awaitTask(SecureTokenStore::instance().writeToken(token));
    Preferences::instance().setString(QStringLiteral("user_id"), studentId);
}

// One app-wide store as a student leaves it: `fill` puts the student's data in it; `holds`
// answers whether that data is still there (asked with the next student signed in).
struct StoreCase {
    std::function<void(AppScope&, ServicesWorld&)> fill;
    // Called twice per row, before and after the switch, so it must give a meaningful answer both
    // times even where it has side effects.
    std::function<bool(AppScope&, ServicesWorld&)> holds;
};

// Built afresh on each call; the lambdas capture nothing and get the scope and world passed in, so
// copies of a case stay valid. The keys double as row names, and a QHash gives them in no fixed
// order.
QHash<QString, StoreCase> storeCases() {
    return {
        {"TestCategoryStore",
         {[](AppScope& scope, ServicesWorld&) {
              TestCategoryStore* store = scope.get<TestCategoryStore>();
              store->setUserExamId(QStringLiteral("ue-a"));
              store->setQutestionList(paper(3));
          },
          [](AppScope& scope, ServicesWorld&) {
              // The store is looked up through the scope again instead of keeping the pointer from
              // the fill, so the answer is about the object the scope gives out now.
              TestCategoryStore* store = scope.get<TestCategoryStore>();
              // Either half left behind counts as held: clearing only the id or only the questions
              // still fails the rows that expect nothing.
              return store->userExamId().has_value() || !store->qutestionList().isEmpty();
          }}},
        {"ExamStore",
         {[](AppScope& scope, ServicesWorld&) {
              ExamStore* store = scope.get<ExamStore>();
              store->setUserExamId(QStringLiteral("ue-a"));
              store->setData(paper(3), QStringLiteral("MockExam"));
              store->onOptionSelect(1);
          },
          [](AppScope& scope, ServicesWorld&) {
              ExamStore* store = scope.get<ExamStore>();
              return !store->questionList().isEmpty() || !store->userExamId().isEmpty();
          }}},
        // The attempt being taken: once its stored copy is moved aside (as the sign-out does), a
        // save when the program is hidden must not write it back for the next student.
        {"LocalAttempts",
         {[](AppScope& scope, ServicesWorld&) {
              McqSessionPersistence& sessions = scope.get<AttemptEngineServices>()->sessions();
              sessions.bootstrap();
              McqSessionState session;
              session.sessionId = QStringLiteral("s-a");
              session.examName = QStringLiteral("Cardiology Test 1");
              session.totalQuestions = 10;
              sessions.startSession(session);
              // Shows that the session is resumable before the switch. A missing name becomes an
              // empty string, so the comparison fails plainly instead of reading an empty
              // optional.
              QCOMPARE(scope.get<LocalAttempts>()->latestResumableExamName().value_or(QString()), session.examName);
          },
          [](AppScope& scope, ServicesWorld&) {
              // The box is emptied before the pause is signalled, so a name found afterwards can
              // only have been written back from memory. Reversing these two steps would wipe the
              // very save being looked for.
              BoxStore::instance().openBox(QString::fromLatin1(McqSessionPersistence::kActiveBox)).clear();
              scope.get<AttemptEngineServices>()->sessions().didChangeAppLifecycleState(AppLifecycleState::paused);
              return scope.get<LocalAttempts>()->latestResumableExamName().has_value();
          }}},
        // The figures are asked for again rather than answered from what the last student saw.
        {"QuestionStatsService",
         {[](AppScope& scope, ServicesWorld& world) {
              world.net().on("GET", ServicesWorld::apiPath(kStatsPath), Answer::json(200, R"({"avg_time_ms": 42000})"));
              QCOMPARE(awaitTask(scope.get<QuestionStatsService>()->get(QStringLiteral("q-1"))).avgTimeMs, 42000);
              // From here a fresh request yields 7000. A later 42000 therefore comes from the
              // remembered first answer, which is how the second lambda tells memory from network.
              world.net().on("GET", ServicesWorld::apiPath(kStatsPath), Answer::json(200, R"({"avg_time_ms": 7000})"));
          },
          [](AppScope& scope, ServicesWorld&) {
              return awaitTask(scope.get<QuestionStatsService>()->get(QStringLiteral("q-1"))).avgTimeMs == 42000;
          }}},
        // The classes of the student's courses, passcodes and all.
        {"MeetingStore",
         {[](AppScope& scope, ServicesWorld& world) {
              world.net().on("GET", ServicesWorld::apiPath(QStringLiteral("/getAllMeeting/live")),
                             Answer::json(201, R"([{"_id":"m-1","meetingId":"811","passcode":"tiger","topic":"Renal"}])"));
              awaitTask(scope.get<MeetingStore>()->fetchMeetings());
          },
          [](AppScope& scope, ServicesWorld&) { return !scope.get<MeetingStore>()->meetings().isEmpty(); }}},
        // The student's delivery addresses.
        {"SubscriptionStore",
         {[](AppScope& scope, ServicesWorld& world) {
              // Connectivity is answered as wifi before the store call, so the address request
              // runs with the device reported as online.
              testing_support::setFakeHandler(world.messenger(), QString::fromLatin1(engine::channels::kConnectivity),
                                              [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("wifi")}; });
              world.net().on("GET", ServicesWorld::apiPath(QStringLiteral("/getAllUserAddress")),
                             Answer::json(200, R"([{"_id":"addr-1","name":"A Student","pincode":"560001"}])"));
              awaitTask(scope.get<SubscriptionStore>()->onGetAllUserAddressApiCall());
          },
          [](AppScope& scope, ServicesWorld&) { return !scope.get<SubscriptionStore>()->getAllUserAddress().isEmpty(); }}},
        {"SectionExamStore",
         {[](AppScope& scope, ServicesWorld&) {
              SectionExamStore* store = scope.get<SectionExamStore>();
              GetSectionListModel section;
              section.sectionId = QStringLiteral("sec-1");
              store->setSectionList({section});
              // The two papers differ in size, 2 and then 3 questions, and the durations go from
              // 01:10:00 to 00:50:00 to none, so the store is filled through several calls and not
              // just one.
              store->setSectionData(paper(2), TestExamPaperListModel{}, QStringLiteral("01:10:00"));
              store->disposeSectiomStore(QStringLiteral("00:50:00"));
              store->setSectionData(paper(3), TestExamPaperListModel{}, std::nullopt);
          },
          [](AppScope& scope, ServicesWorld&) {
              SectionExamStore* store = scope.get<SectionExamStore>();
              // One leftover among the five is enough to count as held. The duration is compared
              // with its starting constant because its cleared state is that value.
              return !store->getSectionListModel().isEmpty() || !store->sectionQuestionList().isEmpty() ||
                     !store->questionList().isEmpty() || store->testExamPaperListModel().has_value() ||
                     store->timeDuration() != SectionExamStore::kStartDuration;
          }}},
    };
}

}  // namespace

// The app-wide stores that keep a student's data in memory, built by the program's own
// registrations: what happens to that data when the student goes.
class AccountResetTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;

private slots:
    // Qt Test runs this before each data row, so every row gets its own world. The token store is
    // a singleton that outlives the row and is reset separately.
    void init() {
        world_ = std::make_unique<ServicesWorld>();
        SecureTokenStore::instance().resetForTesting();
    }
    // The token store is cleared, and the clearing awaited, while the world still exists; the
    // world goes last. The scope is local to the test body and is already gone by now.
    void cleanup() {
        awaitTask(SecureTokenStore::instance().clearAll());
        world_.reset();
    }

    void theLeavingStudentsDataIsGone_data() {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("kept");
        // keys() returns a list of its own that the loop keeps alive, so the temporary hash may be
        // destroyed. Seven stores with three rows each give 21 rows, such as "ExamStore,
        // sign-out".
        for (const QString& store : storeCases().keys()) {
            // Signed out, then another student signs in.
            QTest::addRow("%s, sign-out", qPrintable(store)) << store << "sign-out" << false;
            // Another student signs in at the sign-in asked for after an expired token.
            QTest::addRow("%s, another student", qPrintable(store)) << store << "another" << false;
            // The same student signs in again: the attempt waiting for it carries on.
            QTest::addRow("%s, same student again", qPrintable(store)) << store << "same" << true;
        }
    }
    void theLeavingStudentsDataIsGone() {
        QFETCH(QString, store);
        QFETCH(QString, how);
        QFETCH(bool, kept);
        signIn(QStringLiteral("tok-a"), QStringLiteral("u-a"));
        StartupSteps steps;
        ModuleRegistry registry{steps};
        registerAllModules(registry);
        AppScope scope;
        // An unknown name would give a default case with empty functions, and calling one throws;
        // the names come from the same table, so they match.
        const StoreCase c = storeCases().value(store);
        c.fill(scope, *world_);
        // A failed QCOMPARE inside a fill lambda returns only from that lambda, so the test has to
        // stop here itself.
        if (QTest::currentTestFailed()) return;
        // Without this check, a store that had never taken the data would pass the rows expecting
        // it gone.
        QVERIFY(c.holds(scope, *world_));

        if (how == QLatin1String("sign-out")) {
            awaitTask(SecureTokenStore::instance().clearAll());
            signIn(QStringLiteral("tok-b"), QStringLiteral("u-b"));
        } else if (how == QLatin1String("another")) {
            // The new token is written over the old one with no clearing in between, so the change
            // of student is all that tells this path from a renewed sign-in.
            signIn(QStringLiteral("tok-b"), QStringLiteral("u-b"));
        } else {
            // The token changes but the id stays u-a, so a reset triggered by a new token alone
            // would fail this row.
            signIn(QStringLiteral("tok-a2"), QStringLiteral("u-a"));
        }
        QCOMPARE(c.holds(scope, *world_), kept);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
REGISTER_TEST(AccountResetTest);
#include "account_reset_test.moc"

/*
 * Runs SectionExamStore and ApiService against a sandbox server instead of scripted replies, and
 * compares what the store recorded with what the server returns. The sandbox is started once for
 * the class; before each test it is reset and the demo student is signed in again. A test first
 * starts an attempt, then a section on the server, and after that lets the store load, answer and
 * save it. The sandbox ends a section's time on request, so the next section can start without a
 * wait.
 */
#include <QTest>
#include <memory>

#include "app/api_service/api_service.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/http_transport.h"
#include "app/models/create_exam_model.h"
#include "app/models/create_section_exam_model.h"
#include "app/models/user_exam_answer.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "app/services/sync/offline_queue.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/await_task.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

// The section store against the sandbox's three-section mock, signed in as the demo student:
// each section's questions come by the section's id, the answers saved at a section's end are
// the server's answers, and the server's section list counts them.
class SectionExamSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::SandboxApiRoot> sandbox_;
    // Made anew for each test, so nothing stored on disk by one test is seen by the next.
    std::unique_ptr<testing_support::TempStorage> dirs_;

    // Answers the first `count` questions of the section on screen with the option at
    // `optionIndex` and moves on, as the section screen records them.
    QStringList answerQuestions(SectionExamStore& store, const QString& userExamId, int count, int optionIndex) {
        // Collects "question id=option value" for each answer, in the order given, so the caller
        // can compare the list with the server's copy.
        QStringList chosen;
        for (int i = 0; i < count; ++i) {
            // The store has to stand on the question before the answer is built, because the
            // selection and the tracker's time belong to the current question.
            store.changeIndex(i);
            const test_data::TestData& q = store.questionList().at(i);
            // The question must have options, and more of them than optionIndex; neither is
            // checked here.
            const QString value = q.options->at(optionIndex).value.value_or(QString());
            store.onOptionSelect(optionIndex);
            store.onAns(makeExamAnswer({userExamId, q.sId.value_or(QString()), value, false, false, store.timeDuration(),
                                        store.tracker().getCurrentTime()}),
                        std::nullopt);
            chosen << q.sId.value_or(QString()) + QLatin1Char('=') + value;
        }
        return chosen;
    }

    // Keeps the production backend except for two answers: the device is online, and there is no
    // cached paper. The questions can then come from the sandbox only.
    static SectionExamBackend onlineBackend() {
        SectionExamBackend backend = SectionExamBackend::production();
        backend.exam.isOnline = []() -> QCoro::Task<bool> { co_return true; };
        backend.cachedPaper = [](QString) -> QCoro::Task<std::optional<Json>> { co_return std::nullopt; };
        return backend;
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<testing_support::SandboxApiRoot>();
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    void init() {
        dirs_ = std::make_unique<testing_support::TempStorage>();
        // Takes out any transport or clock that another test class left installed, so requests
        // really go out and time is real.
        HttpTransport::setCurrent(nullptr);
        Clock::setSource(nullptr);
        OfflineQueue::instance().resetForTesting();
        sandbox_->reset();
        // Signing in comes after the reset, so the session belongs to the server's fresh state.
        QVERIFY(sandbox_->signInDemo());
    }
    void cleanup() {
        // The queue is emptied while the temporary storage still exists.
        OfflineQueue::instance().resetForTesting();
        dirs_.reset();
    }

    void twoSectionsReachTheServer() {
        const ApiService api;
        const CreateExamModel attempt =
            awaitTask(api.startMasterExamTest(QStringLiteral("mock-sectional-1"), QStringLiteral("2026-12-17T10:00:00"),
                                              QStringLiteral("2026-12-17T10:50:00"), false));
        const QString ue = attempt.sId.value_or(QString());
        QVERIFY(!ue.isEmpty());

        SectionExamStore store(onlineBackend());
        store.setUserExamId(ue);

        QStringList chosen;
        const QList<std::pair<QString, int>> plan{{QStringLiteral("sec-1"), 3}, {QStringLiteral("sec-2"), 2}};
        for (const auto& [section, count] : plan) {
            // The section is started on the server before the store asks for its questions, in the
            // same order for both sections.
            awaitTask(api.startSectionMasterExamTest(ue, section, QStringLiteral("in_progress")));
            awaitTask(store.onTestApiCall(section));
            QVERIFY(!store.questionList().isEmpty());
            store.setUserExamId(ue);
            chosen << answerQuestions(store, ue, count, 1);
            QVERIFY(awaitTask(store.onAnsSave(true)));
            QVERIFY(store.isSubmit());
            // Both counts at zero mean that the server took the answers; one parked in the offline
            // queue would show in queuedCount().
            QCOMPARE(store.unsavedCount(), 0);
            QCOMPARE(store.queuedCount(), 0);
            // The handed-on time is one second more than the time passed in: 00:40:00 becomes
            // 00:40:01, as checked after the loop.
            store.disposeSectiomStore(section_rules::handedOnTime(QStringLiteral("00:40:00")).value());
            // Ends this section's time on the server, so the next round of the loop can start the
            // following section.
            sandbox_->expireSections(ue);
        }
        QCOMPARE(store.sectionAnsList().size(), 2);
        QCOMPARE(store.timeDuration(), QStringLiteral("00:40:01"));

        QStringList stored;
        for (const QString& pair : chosen) {
            const QString qid = pair.section(QLatin1Char('='), 0, 0);
            // Each answer is read back by its question id straight from the server, so the store's
            // own lists play no part in the comparison.
            const UserExamAnswer a = awaitTask(api.getAnsByQuestion(ue, qid));
            stored << qid + QLatin1Char('=') + a.selectedOption.value_or(QString());
        }
        QCOMPARE(stored, chosen);

        const QList<GetSectionListModel> sections = awaitTask(api.getSectionLists(QStringLiteral("mock-sectional-1"), ue));
        QCOMPARE(sections.size(), 3);
        // An answer is counted either as attempted or as attempted and marked, so the two are
        // added: 3 for the first section, 2 for the second.
        QCOMPARE(sections[0].attempted + sections[0].attemptedMarkedForReview, qint64(3));
        QCOMPARE(sections[1].attempted + sections[1].attemptedMarkedForReview, qint64(2));
        QCOMPARE(sections[2].attempted, qint64(0));
    }

    // The app closed during a section: a new store resumes it from the server's copy, shows the
    // saved choices again and sends nothing for them.
    void resumedSectionShowsItsAnswers() {
        const ApiService api;
        const CreateExamModel attempt =
            awaitTask(api.startMasterExamTest(QStringLiteral("mock-sectional-1"), QStringLiteral("2026-12-17T10:00:00"),
                                              QStringLiteral("2026-12-17T10:50:00"), false));
        const QString ue = attempt.sId.value_or(QString());
        // Sections run in order: the first one's time is over before the second starts.
        awaitTask(api.startSectionMasterExamTest(ue, QStringLiteral("sec-1"), QStringLiteral("in_progress")));
        sandbox_->expireSections(ue);
        awaitTask(api.startSectionMasterExamTest(ue, QStringLiteral("sec-2"), QStringLiteral("in_progress")));
        {
            // The first store lives only in this block. Its end stands for the closed app, so the
            // resumed store gets nothing from it.
            SectionExamStore first(onlineBackend());
            first.setUserExamId(ue);
            awaitTask(first.onTestApiCall(QStringLiteral("sec-2")));
            answerQuestions(first, ue, 2, 2);
            QVERIFY(awaitTask(first.onAnsSave(false)));
        }
        const QList<test_data::TestData> again =
            awaitTask(api.getRegularSectionQuestions(QStringLiteral("mock-sectional-1"), QStringLiteral("sec-2"), ue));
        SectionExamStore resumed(onlineBackend());
        // The questions passed in were fetched again and carry the saved choices. The store
        // rebuilds its two answers from them, already marked as saved.
        resumed.resumeSection(again, TestExamPaperListModel{}, QStringLiteral("00:20:00"), ue);
        QCOMPARE(resumed.ansList().size(), 2);
        QCOMPARE(resumed.unsavedCount(), 0);
        resumed.changeIndex(1);
        QCOMPARE(resumed.selectedOptionIndex(), 2);
        // The third question was never answered, so moving to it must clear the selection left by
        // the second.
        resumed.changeIndex(2);
        QCOMPARE(resumed.selectedOptionIndex(), -1);
    }
};

REGISTER_TEST(SectionExamSandboxTest);
#include "section_exam_sandbox_test.moc"

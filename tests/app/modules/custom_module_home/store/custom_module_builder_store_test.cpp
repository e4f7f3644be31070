/*
 * Drives the custom module builder store through its public setters on a virtual clock and checks
 * what it asks the server, what count it shows and what it derives from that count. init builds
 * the store around two callbacks: one records a request body in a shared fake server and answers
 * after a delay, the other loads no topics. A typical test toggles chapters, advances the clock
 * past the pause and the reply, then reads the recorded bodies and the store's count. The later
 * tests call the selection helpers, the create request and the exam walk without waiting for a
 * count.
 */
#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/models/custom_test_exam_by_topic_model.h"
#include "app/modules/custom_module_home/store/custom_module_builder_store.h"
#include "tests/support/await_task.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

namespace {

// The server's side of the pool count: every body it was sent, answered after `delayMs` with
// the count `answer` gives for it (nothing: the request failed).
struct PoolServer {
    QList<Json> bodies;
    // Together with the store's 300 ms pause this puts a reply 350 ms after the last change, which
    // is why the tests advance by 400 ms to reach a settled count.
    qint64 delayMs = 50;
    // Ten per chapter differs on purpose from the question counts most tests give their chapters,
    // so an expected value shows its source: three chapters of 5 estimate to 15 locally but are
    // answered with 30.
    std::function<std::optional<Json>(const Json&)> answer = [](const Json& body) {
        return std::optional<Json>(Json{{"pool", 10 * int(body["chapter_ids"].size())}});
    };
};

// Both parameters are taken by value because the coroutine outlives the call that starts it. The
// shared pointer keeps the server alive while a reply is still waiting.
QCoro::Task<std::optional<Json>> poolServerReply(std::shared_ptr<PoolServer> server, Json body) {
    // Recorded before the wait, so the number of bodies tells how many requests were sent, not how
    // many were answered.
    server->bodies.append(body);
    // The delay is read when the request goes out, so raising delayMs later affects only the
    // requests that follow.
    auto wait = Clock::sleep(server->delayMs);
    co_await wait;
    // The answer is worked out after the wait, from this request's own body, even if the selection
    // has changed meanwhile.
    co_return server->answer(body);
}

// The count feeds the local estimate only; the fake server looks at how many chapter ids it was
// sent. The subject matters where subjects are grouped, so it has a default.
ChosenChapter builderChapter(const QString& id, qint64 count, const QString& subject = QStringLiteral("s1")) {
    return ChosenChapter{id, QStringLiteral("Chapter ") + id, subject, QStringLiteral("Subject ") + subject, count};
}

QStringList builderIds(const Json& list) {
    QStringList out;
    for (const Json& v : list) out << QString::fromStdString(v.get<std::string>());
    return out;
}

}  // namespace

// The builder's live pool count on a virtual clock: one request per pause of 300 ms, only the
// newest answer written, the last 24 selections remembered, the local estimate standing in.
class CustomModuleBuilderStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so no remembered count carries over. The clock
    // source is set before the store is made, so whatever the store schedules runs on virtual
    // time.
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        Clock::setSource(clock_.get());
        server_ = std::make_shared<PoolServer>();
        // A local copy lets the callback capture the pointer itself and not the test object, so
        // the callback shares ownership of the server.
        auto server = server_;
        store_ = std::make_unique<CustomModuleBuilderStore>([server](Json body) { return poolServerReply(server, std::move(body)); },
                                                            [](QString) -> QCoro::Task<QList<CustomTestTopicBySubCategoryModel>> { co_return {}; });
    }
    // The store goes first, while the clock it may still be waiting on exists. The source is
    // cleared before the clock is freed, or Clock would keep a dangling pointer.
    void cleanup() {
        store_.reset();
        Clock::setSource(nullptr);
        clock_.reset();
    }

    // The toggles fall at 0, 100 and 200 ms and each one restarts the pause, so the request is due
    // at 500 ms and its reply at 550 ms.
    void burstSendsOneRequestForTheLastState() {
        store_->toggleChapter(builderChapter("c3", 5));
        clock_->advance(100);
        store_->toggleChapter(builderChapter("c1", 5));
        clock_->advance(100);
        store_->toggleChapter(builderChapter("c2", 5));
        QVERIFY(store_->poolCountLoading());
        QCOMPARE(store_->poolCount(), qint64(15));  // the running sum until the count arrives
        // This reaches 499 ms, one short of the pause counted from the last toggle; the next step
        // of 1 ms completes it.
        clock_->advance(299);
        QCOMPARE(server_->bodies.size(), 0);
        clock_->advance(1);
        QCOMPARE(server_->bodies.size(), 1);
        QCOMPARE(builderIds(server_->bodies[0]["chapter_ids"]), (QStringList{"c3", "c1", "c2"}));
        clock_->advance(50);
        QCOMPARE(store_->poolCount(), qint64(30));
        QVERIFY(!store_->poolCountLoading());
        // The key sorts the ids although the body keeps choice order, so the same chapters picked
        // in another order share one entry. The two passing states were never asked about and left
        // no entry.
        QCOMPARE(store_->memory().order(), QStringList{QStringLiteral("c:c1,c2,c3|t:|d:|s:|q:|h:all|i:false|b:false")});
    }

    void steppingBackCostsNoRequest() {
        store_->toggleChapter(builderChapter("a", 12));
        clock_->advance(400);
        store_->toggleChapter(builderChapter("b", 8));
        clock_->advance(400);
        QCOMPARE(server_->bodies.size(), 2);
        QCOMPARE(store_->poolCount(), qint64(20));
        // Toggling a chosen chapter takes it out again. The expected 10 can only come from memory,
        // as the local estimate for this chapter would be 12.
        store_->toggleChapter(builderChapter("b", 8));
        QVERIFY(!store_->poolCountLoading());
        QCOMPARE(store_->poolCount(), qint64(10));  // A's remembered count, at once
        clock_->advance(1000);
        QCOMPARE(server_->bodies.size(), 2);
    }

    // An answer for a selection the student has left is neither shown nor remembered.
    void staleRepliesChangeNothing_data() {
        QTest::addColumn<bool>("toCachedSelection");
        QTest::newRow("to a new selection") << false;
        QTest::newRow("to a remembered one") << true;
    }
    // With b added at 400 ms, its request leaves at 700 ms and is answered at 1200 ms. The
    // selection changes at 710 ms, so that answer arrives when it no longer fits.
    void staleRepliesChangeNothing() {
        QFETCH(bool, toCachedSelection);
        store_->toggleChapter(builderChapter("a", 3));
        clock_->advance(400);  // A counted: 10
        // Raised only after the first count is in, so that the second request is still open when
        // the selection changes.
        server_->delayMs = 500;
        store_->toggleChapter(builderChapter("b", 4));
        clock_->advance(310);  // A+B asked, answer in 500 ms
        QCOMPARE(server_->bodies.size(), 2);
        // Toggling b again returns to the counted selection; adding c makes one that has no entry
        // yet.
        store_->toggleChapter(toCachedSelection ? builderChapter("b", 4) : builderChapter("c", 1));
        // Moves to 1310 ms, past the late answer. With c added, the third request left at 1010 ms
        // and is still open until 1510 ms, so its count is checked only after the next advance.
        clock_->advance(600);
        if (toCachedSelection) {
            QCOMPARE(store_->poolCount(), qint64(10));
            QCOMPARE(server_->bodies.size(), 2);
        } else {
            QCOMPARE(server_->bodies.size(), 3);
        }
        QVERIFY(!store_->memory().order().contains(QStringLiteral("c:a,b|t:|d:|s:|q:|h:all|i:false|b:false")));
        clock_->advance(1000);
        QCOMPARE(store_->poolCount(), toCachedSelection ? qint64(10) : qint64(30));
    }

    // 24 selections are remembered; a hit does not make its selection newer.
    void memoryKeepsTheLast24() {
        // The first entry is the one watched: it is the oldest, and the loop returns to it 24
        // times.
        store_->toggleChapter(builderChapter("a", 3));
        clock_->advance(400);
        for (int i = 1; i <= 24; ++i) {
            store_->toggleSourceBook(QStringLiteral("k%1").arg(i));
            clock_->advance(400);
            store_->toggleSourceBook(QStringLiteral("k%1").arg(i));  // back to A alone
            clock_->advance(400);
            // By now the memory is exactly full: this chapter alone plus 23 variants with a book,
            // from 24 requests. The returns to the chapter alone added none.
            if (i == 23) QCOMPARE(server_->bodies.size(), 24);  // A still remembered
        }
        QCOMPARE(store_->memory().order().size(), 24);
        // The total is 1 for the chapter alone, 24 for the book variants and 1 for the repeat. Had
        // a hit renewed its entry, the chapter would have stayed and the total would be 25.
        QCOMPARE(server_->bodies.size(), 26);  // the 24th new selection pushed A out, so A was asked again
        QCOMPARE(builderIds(server_->bodies.last()["chapter_ids"]), QStringList{"a"});
        QVERIFY(!server_->bodies.last().contains("source_book"));
    }

    // The count read from the reply, or the local estimate in its place.
    void replyShapes_data() {
        QTest::addColumn<QString>("reply");  // empty: the request failed
        QTest::addColumn<qint64>("count");
        // The chapter holds 12 questions, so 87 means the reply was used and 12 means the estimate
        // stood in. A fraction is cut, not rounded, and a number sent as text is not converted.
        QTest::newRow("integer") << R"({"pool":87})" << qint64(87);
        QTest::newRow("real") << R"({"pool":87.9})" << qint64(87);
        QTest::newRow("text") << R"({"pool":"87"})" << qint64(12);
        QTest::newRow("missing") << R"({"count":87})" << qint64(12);
        QTest::newRow("failed") << "" << qint64(12);
    }
    void replyShapes() {
        QFETCH(QString, reply);
        QFETCH(qint64, count);
        // The reply is captured by value because the server keeps this function and calls it
        // later, when the request is answered.
        server_->answer = [reply](const Json&) {
            return reply.isEmpty() ? std::optional<Json>() : std::optional<Json>(json_kit::parse(reply.toUtf8()));
        };
        store_->toggleChapter(builderChapter("a", 12));
        clock_->advance(400);
        QCOMPARE(store_->poolCount(), count);
        // An estimate is remembered like a count: the selection is not asked again.
        store_->setHasImage(true);
        clock_->advance(400);
        // Clearing the flag brings back the first selection. The total of two requests is one for
        // the chapter and one for the chapter with images, so the return came from memory.
        store_->setHasImage(false);
        clock_->advance(400);
        QCOMPARE(server_->bodies.size(), 2);
        QCOMPARE(store_->poolCount(), count);
    }

    // Counts only lower the module's size: 0 gives one question and at most five minutes.
    void countsClampTheSize_data() {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("minutes");
        // The expected values show a starting size of 30 questions and 30 minutes: 40 leaves it
        // alone and 12 lowers both. In the second row the later 40 does not raise what the 0
        // lowered.
        QTest::newRow("twelve") << QList<int>{12} << 12 << 12;
        QTest::newRow("zero then forty") << QList<int>{0, 40} << 1 << 5;
        QTest::newRow("forty") << QList<int>{40} << 30 << 30;
        QTest::newRow("three") << QList<int>{3} << 3 << 3;
    }
    void countsClampTheSize() {
        QFETCH(QList<int>, counts);
        QFETCH(int, questions);
        QFETCH(int, minutes);
        int next = 0;
        // Hands out one count per request through references to this function's locals, so a row
        // needs as many counts as requests, and the replies must arrive before the test returns.
        server_->answer = [&counts, &next](const Json&) { return std::optional<Json>(Json{{"pool", counts.at(next++)}}); };
        store_->toggleChapter(builderChapter("a", 50));
        clock_->advance(400);
        if (counts.size() > 1) {
            // Changing a filter makes a new selection, which is what causes the second request and
            // takes the second count.
            store_->setHasTable(true);
            clock_->advance(400);
        }
        QCOMPARE(store_->targetQuestions(), questions);
        QCOMPARE(store_->targetMinutes(), minutes);
    }

    void settingsThatKeepThePoolSendNothing() {
        store_->toggleChapter(builderChapter("a", 5));
        clock_->advance(400);
        BuilderRunSettings r = store_->settings();
        r.questionOrder = QStringLiteral("topic");
        r.timerMode = QStringLiteral("no_timer");
        r.negativeMarkingPreset = QStringLiteral("none");
        r.challengeMode = true;
        store_->setRunSettings(r);
        store_->setShuffle(false);
        // The setter accepts a fraction but the target ends up whole, 3.4 becoming 3.
        store_->setTargetQuestions(3.4);
        QCOMPARE(store_->targetQuestions(), 3);
        clock_->advance(1000);
        QCOMPARE(server_->bodies.size(), 1);
        QVERIFY(!store_->poolCountLoading());
    }

    // With nothing chosen the answer is known to be zero, so the store neither waits nor asks; the
    // single body is the one sent for the chapter.
    void unchoosingTheLastChapterShowsZeroAtOnce() {
        store_->toggleChapter(builderChapter("a", 12));
        clock_->advance(400);
        store_->toggleChapter(builderChapter("a", 12));
        QCOMPARE(store_->poolCount(), qint64(0));
        QVERIFY(!store_->poolCountLoading());
        clock_->advance(1000);
        QCOMPARE(server_->bodies.size(), 1);
        QCOMPARE(store_->targetMinutes(), 10);  // lowered by A's count of 10, then left alone
    }

    // The body lists what was chosen in choice order; the history mode follows the first rule.
    void bodyAndHistory() {
        store_->toggleChapter(builderChapter("b", 1));
        store_->toggleChapter(builderChapter("a", 1));
        store_->toggleDifficulty(QStringLiteral("hard"));
        store_->toggleDifficulty(QStringLiteral("easy"));
        store_->setRepeatPolicy(QStringLiteral("unattempted"));
        // The answer state outranks the repeat policy set just before it, so the body says
        // error_book and not unattempted.
        store_->setAnswerState(QStringLiteral("errored"));
        store_->setHasImage(true);
        // All the changes above happen without time passing, so they end in a single request.
        clock_->advance(400);
        QCOMPARE(server_->bodies.size(), 1);
        const Json& body = server_->bodies[0];
        QCOMPARE(builderIds(body["chapter_ids"]), (QStringList{"b", "a"}));
        QCOMPARE(builderIds(body["difficulty"]), (QStringList{"hard", "easy"}));
        QCOMPARE(body["history_mode"].get<std::string>(), std::string("error_book"));
        QVERIFY(body["has_image"].get<bool>());
        // Filters that were not set are left out of the body and not sent as false or as empty
        // lists.
        QVERIFY(!body.contains("has_table") && !body.contains("topic_ids") && !body.contains("source_book"));
        QCOMPARE(pool_count::key(store_->selection()), QStringLiteral("c:a,b|t:|d:easy,hard|s:|q:|h:error_book|i:true|b:false"));
    }
    void historyModes_data() {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<QString>("mode");
        QTest::newRow("all") << "all" << "all";
        QTest::newRow("unattempted") << "unattempted" << "unattempted";
        QTest::newRow("wrong") << "wrong_only" << "wrong";
        QTest::newRow("correct") << "correct_only" << "correct";
        QTest::newRow("bookmarked") << "bookmarked" << "bookmarked";
        QTest::newRow("mix") << "mixed" << "50_50_mix";
        // The error book is reached through the answer state, not through the repeat policy, so as
        // a policy this word is unknown and falls back to all.
        QTest::newRow("unknown") << "error_book" << "all";
    }
    void historyModes() {
        QFETCH(QString, policy);
        QFETCH(QString, mode);
        QCOMPARE(pool_count::historyMode(BuilderFilters{}, policy), mode);
    }

    // Topics: the estimate from the loaded topics, the chapter sum when none of them is chosen.
    void topicEstimate() {
        PoolSelection s;
        s.chapters = {builderChapter("a", 30), builderChapter("b", 20)};
        auto topic = [](const char* id, qint64 n, const char* chapter) {
            CustomTestTopicBySubCategoryModel t;
            t.sId = QString::fromLatin1(id);
            t.questionCount = n;
            t.subcategoryId = QString::fromLatin1(chapter);
            return t;
        };
        s.topicsByChapter.insert(QStringLiteral("a"), {topic("t1", 7, "a"), topic("t2", 9, "a")});
        // The topic without an id carries 100 questions so that counting it by mistake would show
        // in the sums.
        s.topicsByChapter.insert(QStringLiteral("b"), {topic("t3", 4, "b"), topic("", 100, "b")});
        QCOMPARE(pool_count::localEstimate(s), qint64(50));
        // Only the chosen topics count, 7 + 4 = 11. An id that matches no loaded topic, as below,
        // leads back to the chapter sum of 30 + 20 = 50.
        s.topicIds = {QStringLiteral("t1"), QStringLiteral("t3")};
        QCOMPARE(pool_count::localEstimate(s), qint64(11));
        s.topicIds = {QStringLiteral("gone")};
        QCOMPARE(pool_count::localEstimate(s), qint64(50));
    }

    // The create request: subjects once each in choice order, the settings' wire values.
    void createRequest() {
        store_->toggleChapter(builderChapter("a1", 5, "A"));
        store_->toggleChapter(builderChapter("b1", 5, "B"));
        store_->toggleChapter(builderChapter("a2", 5, "A"));
        BuilderRunSettings r = store_->settings();
        r.negativeMarkingPreset = QStringLiteral("no_penalty");
        store_->setRunSettings(r);
        // The name is trimmed, and a description of blanks counts as none and is replaced by a
        // generated line.
        auto req = store_->createRequest(QStringLiteral(" Mix "), QStringLiteral("  "), Json::array());
        QCOMPARE(req.testName, QStringLiteral("Mix"));
        QCOMPARE(req.description, QStringLiteral("Custom module · 2 subjects"));
        QCOMPARE(req.category.size(), std::size_t(2));
        QCOMPARE(req.category[1]["category_id"].get<std::string>(), std::string("B"));
        QCOMPARE(req.subcategory[2]["subcategory_id"].get<std::string>(), std::string("a2"));
        // No time has passed, so no count has arrived. The local sum of 15 is only an estimate and
        // does not lower the size of 30.
        QCOMPARE(req.timeDuration, QStringLiteral("30"));
        QCOMPARE(*req.marksAwarded, 1.0);
        QCOMPARE(*req.marksDeducted, 0.0);
        // Settings left at their defaults are absent from the request, so the optionals are empty
        // and not false.
        QVERIFY(!req.difficultyMode && !req.challengeMode && !req.challengeSecondsPerQuestion && !req.topicIds && !req.metadataFilters);
        r.challengeMode = true;
        r.difficultyMode = QStringLiteral("adaptive");
        r.negativeMarkingPreset = QStringLiteral("neet_ss");
        store_->setRunSettings(r);
        store_->setAnswerState(QStringLiteral("errored"));
        req = store_->createRequest(QStringLiteral("Mix"), QStringLiteral("Why"), Json::array());
        QCOMPARE(req.description, QStringLiteral("Why"));
        QVERIFY(*req.challengeMode);
        QCOMPARE(*req.challengeSecondsPerQuestion, qint64(30));
        QCOMPARE(*req.difficultyMode, QStringLiteral("adaptive"));
        QCOMPARE(*req.marksAwarded, 4.0);
        QCOMPARE((*req.metadataFilters)["answer_state"].get<std::string>(), std::string("errored"));
    }

    // Exams of the chosen chapters: once each, named after the first topic that lists them; a
    // failing topic is skipped.
    void hydrateExams() {
        const auto topics = [](QString chapter) -> QCoro::Task<QList<CustomTestTopicBySubCategoryModel>> {
            QList<CustomTestTopicBySubCategoryModel> out;
            for (const char* id : {"t1", "t2", "boom"}) {
                CustomTestTopicBySubCategoryModel t;
                t.sId = chapter + QLatin1Char('-') + QLatin1String(id);
                t.topicName = QStringLiteral("Topic ") + *t.sId;
                out << t;
            }
            co_return out;
        };
        const auto exams = [](QString topic) -> QCoro::Task<QList<CustomTestExamByTopicModel>> {
            // Thrown inside a coroutine, the exception is stored in the task and surfaces where
            // that task is awaited.
            if (topic.endsWith(QLatin1String("boom"))) throw std::runtime_error("boom");
            CustomTestExamByTopicModel shared, own;
            shared.sId = QStringLiteral("e-shared");
            own.sId = topic + QStringLiteral("-e");
            co_return QList<CustomTestExamByTopicModel>{shared, own};
        };
        // The empty second argument means no topic was chosen, so the topics of both chapters are
        // walked. Four of them answer with two exams each; the shared one is kept once, leaving
        // five.
        const Json out = awaitTask(CustomModuleBuilderStore::hydrateExams({builderChapter("a", 1), builderChapter("b", 1)}, {}, topics, exams));
        QStringList ids, names;
        for (const Json& e : out) ids << QString::fromStdString(e["exam_id"].get<std::string>()), names << QString::fromStdString(e["exam_name"].get<std::string>());
        QCOMPARE(ids, (QStringList{"e-shared", "a-t1-e", "a-t2-e", "b-t1-e", "b-t2-e"}));
        QCOMPARE(names.first(), QStringLiteral("Topic a-t1"));
        // Narrowed to one topic, the shared exam now takes its name from a-t2, since a-t1 is not
        // visited.
        const Json narrowed = awaitTask(CustomModuleBuilderStore::hydrateExams({builderChapter("a", 1)}, {QStringLiteral("a-t2")}, topics, exams));
        QCOMPARE(narrowed.size(), std::size_t(2));
        QCOMPARE(narrowed[0]["exam_name"].get<std::string>(), std::string("Topic a-t2"));
        // Something thrown that no guard expects ends the walk but keeps what was collected.
        const auto odd = [exams](QString topic) -> QCoro::Task<QList<CustomTestExamByTopicModel>> {
            // An int is not a std::exception, so handlers written for that type do not catch it.
            // Chapter a has already given its three distinct exams by then.
            if (topic.startsWith(QLatin1String("b-"))) throw 42;
            auto inner = exams(topic);
            // Awaiting the inner task passes on its exception too, so the boom topic of chapter a
            // still fails in the ordinary way and is skipped.
            co_return co_await std::move(inner);
        };
        const Json partial = awaitTask(CustomModuleBuilderStore::hydrateExams({builderChapter("a", 1), builderChapter("b", 1)}, {}, topics, odd));
        QCOMPARE(partial.size(), std::size_t(3));
    }

private:
    // Members are destroyed in reverse order, so the clock outlives the store even without
    // cleanup.
    std::unique_ptr<VirtualClock> clock_;
    std::shared_ptr<PoolServer> server_;
    std::unique_ptr<CustomModuleBuilderStore> store_;
};

REGISTER_TEST(CustomModuleBuilderStoreTest);
#include "custom_module_builder_store_test.moc"

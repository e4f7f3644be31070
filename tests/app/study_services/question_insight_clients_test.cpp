/*
 * Checks the insight services on a fake network in two ways: by the record a reply turns into, and
 * by how many GET requests its path received. The count tells a kept answer from a fresh one,
 * since both give the caller the same value. Most tests register a canned answer for a path,
 * create a service and await its fetch; the field-by-field test hands parsed JSON straight to the
 * models. A new StudyWorld for each run keeps request counts and sign-ins apart. Depending on the
 * field, a value of the wrong type is skipped, defaulted, or makes the whole reply unreadable.
 */
#include <QTest>
#include <QUrl>

#include "app/services/question_insights/question_insight_models.h"
#include "app/services/question_insights/question_insight_services.h"
#include "app/services/storage/preferences.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {

// The seven clients side by side, so one table can walk the whole family.
struct QuestionInsightClientsSet {
    QuestionInsightsService insights;
    MyQuestionHistoryService history;
    PeerCompareService peers;
    DiscussionPreviewService discussion;
    WrongPatternsService wrong;
    TopicMasterySnapshotService mastery;
    RelatedMcqsService related;

    // Whether the member named by its path suffix yields a result for the question.
    bool present(const QString& suffix, const QString& id) {
        // has_value() looks only at whether a record came back, not at what is in it: my-history
        // answered with {} is present although it holds no attempts.
        if (suffix == QLatin1String("insights")) return awaitTask(insights.fetch(id)).has_value();
        if (suffix == QLatin1String("my-history")) return awaitTask(history.fetch(id)).has_value();
        if (suffix == QLatin1String("peer-compare")) return awaitTask(peers.fetch(id)).has_value();
        if (suffix == QLatin1String("discussion-preview")) return awaitTask(discussion.fetch(id)).has_value();
        if (suffix == QLatin1String("wrong-patterns")) return awaitTask(wrong.fetch(id)).has_value();
        if (suffix == QLatin1String("topic-mastery")) return awaitTask(mastery.fetch(id)).has_value();
        // Takes every suffix not matched above, not just "related". A misspelt suffix in a table
        // row would therefore send the related client's request, to another path than the one the
        // test answers and counts.
        return awaitTask(related.fetch(id)).has_value();
    }
};

// The id goes in as it is, without percent-encoding, so this fits plain ids such as q1. The test
// for ids with reserved characters compares the sent URL instead.
QString questionInsightPath(const QString& id, const QString& suffix) { return QStringLiteral("/question/") + id + QLatin1Char('/') + suffix; }

// Splices the text unparsed into the envelope: {"a":1} becomes {"success":true,"data":{"a":1}},
// and null becomes a JSON null. The argument must itself be valid JSON, or the whole body stops
// being JSON.
Answer questionInsightData(const char* data) {
    return Answer::json(200, QByteArray(R"({"success":true,"data":)") + data + "}");
}

}  // namespace

// The per-question insight cards: what each reply reads as, how long an answer is kept (per
// account), failures included.
class QuestionInsightClientsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

private slots:
    // Qt Test calls this before every test function and again before every data row, so the exact
    // request counts below start from zero in each row.
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    // Each row takes the limit from the constant of the service it asks, so a changed time to live
    // moves the test with it. The data is about the least that gives the expected presence.
    void answersLiveForTheirTimeToLive_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<qint64>("ttlMs");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("present");
        QTest::newRow("insights") << "insights" << QuestionInsightsService::kTimeToLiveMs << QByteArray(R"({"insights":{"total_attempts":3}})") << true;
        // A successful envelope around null data yields no record, yet the test expects that
        // outcome to be kept like any other.
        QTest::newRow("insights, no data") << "insights" << QuestionInsightsService::kTimeToLiveMs << QByteArray("null") << false;
        QTest::newRow("history") << "my-history" << MyQuestionHistoryService::kTimeToLiveMs << QByteArray("{}") << true;
        QTest::newRow("peers") << "peer-compare" << PeerCompareService::kTimeToLiveMs << QByteArray(R"({"has_data":true})") << true;
        QTest::newRow("discussion") << "discussion-preview" << DiscussionPreviewService::kTimeToLiveMs << QByteArray("{}") << true;
        QTest::newRow("wrong patterns") << "wrong-patterns" << WrongPatternsService::kTimeToLiveMs << QByteArray("{}") << true;
        // Mastery gives no record at all without data. Peer comparison differs: it returns its
        // record with hasData false, as cardModelsRead shows.
        QTest::newRow("mastery without data") << "topic-mastery" << TopicMasterySnapshotService::kTimeToLiveMs
                                              << QByteArray(R"({"has_data":false})") << false;
        // A missing list reads as an empty one, and an empty list is still a result, so the row
        // expects true.
        QTest::newRow("related, none") << "related" << RelatedMcqsService::kTimeToLiveMs << QByteArray("{}") << true;
    }
    // An answer, "nothing to show" included, is kept until exactly its time to live has passed.
    void answersLiveForTheirTimeToLive() {
        QFETCH(QString, suffix);
        QFETCH(qint64, ttlMs);
        QFETCH(QByteArray, data);
        QFETCH(bool, present);
        const QString path = questionInsightPath(QStringLiteral("q1"), suffix);
        world_->net().on("GET", StudyWorld::path(path), questionInsightData(data.constData()));
        QuestionInsightClientsSet clients;
        // Time may move only through the advance calls below, because the checks sit one
        // millisecond to either side of the limit.
        world_->clock().setAutoAdvance(false);
        QCOMPARE(clients.present(suffix, QStringLiteral("q1")), present);
        QCOMPARE(world_->sent("GET", path), 1);
        // At an age of ttlMs - 1 the answer must come from memory: same presence, still one
        // request. In the rows that expect no record this proves that the absence itself is
        // stored, not merely returned.
        world_->clock().advance(ttlMs - 1);
        QCOMPARE(clients.present(suffix, QStringLiteral("q1")), present);
        QCOMPARE(world_->sent("GET", path), 1);
        // The age is now exactly ttlMs, which already counts as expired, so the count goes to 2.
        // An entry that still held at that age would leave it at 1.
        world_->clock().advance(1);
        QCOMPARE(clients.present(suffix, QStringLiteral("q1")), present);
        QCOMPARE(world_->sent("GET", path), 2);
    }

    // Every null after a request is kept for the time to live (as the "no data" answers above),
    // a failure to get an answer included: a card whose server is down does not ask again at
    // every visit.
    void failuresAreKeptForTheirTimeToLive_data() {
        // The rows fail at different stages: no connection, an HTTP error status, a refused
        // envelope, a body that is not JSON and a field of the wrong type. The caller sees the
        // same null for all of them.
        QTest::addColumn<Answer>("answer");
        QTest::newRow("connection refused") << Answer::fail(Fault::Connection);
        QTest::newRow("server error") << Answer::json(500, "{}");
        QTest::newRow("gateway error") << Answer::json(503, "{}");
        QTest::newRow("not found") << Answer::json(404, "{}");
        // The data object is there, but the envelope's false decides.
        QTest::newRow("not a success") << Answer::json(200, R"({"success":false,"data":{}})");
        // Only the JSON boolean true counts as success; the text "true" is refused.
        QTest::newRow("success as text") << Answer::json(200, R"({"success":"true","data":{"insights":{}}})");
        QTest::newRow("not json") << Answer::json(200, "<html>");
        // A page given as the number 12 spoils the whole reply, while insightsRead accepts the
        // text "12". A list entry that is no object at all, like the 7 there, is merely skipped.
        QTest::newRow("wrong type") << questionInsightData(R"({"textbook_references":[{"page":12}]})");
    }
    void failuresAreKeptForTheirTimeToLive() {
        QFETCH(Answer, answer);
        const QString path = questionInsightPath(QStringLiteral("q1"), QStringLiteral("insights"));
        world_->net().on("GET", StudyWorld::path(path), answer);
        QuestionInsightsService service;
        QVERIFY(!awaitTask(service.fetch(QStringLiteral("q1"))));
        // The shim may retry a failed call: the second ask must add nothing to the first.
        const int first = world_->sent("GET", path);
        // Without this check a service that never asked would pass the comparison below with 0
        // equal to 0.
        QVERIFY(first >= 1);
        QVERIFY(!awaitTask(service.fetch(QStringLiteral("q1"))));
        QCOMPARE(world_->sent("GET", path), first);
    }

    // Keys carry the account: another student asks again, a signed-out app asks nothing, and a
    // sign-out empties the memory.
    void answersBelongToOneAccount() {
        // The request count tells the story: 1 for the first account, 2 after tok-2, 3 once a
        // student id is set, still 3 under tok-3 and while signed out, and 4 after clearAll.
        const QString path = questionInsightPath(QStringLiteral("q1"), QStringLiteral("related"));
        world_->net().on("GET", StudyWorld::path(path), questionInsightData(R"({"related":[{"mcq_display_id":"M1"}]})"));
        RelatedMcqsService service;
        QCOMPARE(awaitTask(service.fetch(QStringLiteral("q1")))->size(), 1);
        // Same question, same service object, only the token differs: the entry of the first
        // account must not answer, so the count below is 2.
        world_->signIn(QStringLiteral("tok-2"));
        QVERIFY(awaitTask(service.fetch(QStringLiteral("q1"))));
        QCOMPARE(world_->sent("GET", path), 2);
        // Keyed by the student once the id is known: a renewed token of that student keeps them.
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-7"));
        // Setting user_id changes the key from the token to the student, so this fetch misses what
        // tok-2 stored and sends the third request. It fills the entry that the fetch under tok-3
        // then finds.
        awaitTask(service.fetch(QStringLiteral("q1")));
        world_->signIn(QStringLiteral("tok-3"));
        awaitTask(service.fetch(QStringLiteral("q1")));
        QCOMPARE(world_->sent("GET", path), 3);
        // The id has to go before the steps below, or their keys would still be those of student
        // u-7.
        Preferences::instance().remove(QStringLiteral("user_id"));
        world_->signOut();
        QVERIFY(!awaitTask(service.fetch(QStringLiteral("q1"))));
        // Neither a real id nor an empty one may send a request while signed out; the count stays
        // at 3.
        QVERIFY(!awaitTask(service.fetch(QString())));
        QCOMPARE(world_->sent("GET", path), 3);
        world_->signIn();
        // With the memory emptied, the next fetch has to go to the network, which takes the count
        // from 3 to 4.
        service.clearAll();
        QVERIFY(awaitTask(service.fetch(QStringLiteral("q1"))));
        QCOMPARE(world_->sent("GET", path), 4);
    }

    // The id a/b c? holds three characters that would change the URL: a bare slash adds a path
    // segment and a bare question mark starts the query. They must arrive as %2F, %20 and %3F.
    void requestCarriesBearerAndEncodedId() {
        // A fallback answers whatever path is asked, so a wrongly encoded id shows up in the URL
        // comparison and not as a missing reply.
        world_->net().setFallback(questionInsightData("{}"));
        MyQuestionHistoryService service;
        QVERIFY(awaitTask(service.fetch(QStringLiteral("a/b c?"))));
        const HttpRequest sent = world_->net().requests.last();
        // FullyEncoded keeps the escapes as they are sent. The default form of toString would show
        // %20 as a space again and the comparison could not match.
        QVERIFY2(sent.url.toString(QUrl::FullyEncoded).endsWith(QStringLiteral("/question/a%2Fb%20c%3F/my-history")),
                 qPrintable(sent.url.toString(QUrl::FullyEncoded)));
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("Bearer tok-1"));
    }

    // The first reply mixes good and odd values, the second has references but no usable figures.
    // Both must still give a record.
    void insightsRead() {
        world_->net().on("GET", StudyWorld::path(questionInsightPath(QStringLiteral("q1"), QStringLiteral("insights"))),
                         questionInsightData(R"({"correct_option":"B","textbook_references":[{"book":"Harrison"},7],
            "insights":{"total_attempts":120.7,"accuracy_pct":61.5,"distribution":{"A":40,"B":"35.5","C":"n/a"},
            "trap_option":"C","sample_size":90}})"));
        world_->net().on("GET", StudyWorld::path(questionInsightPath(QStringLiteral("q2"), QStringLiteral("insights"))),
                         questionInsightData(R"({"textbook_references":[{"book":"Guyton","page":"12"},{"chapter":"4"}],"insights":"none"})"));
        QuestionInsightsService service;
        const auto full = awaitTask(service.fetch(QStringLiteral("q1")));
        QVERIFY(full);
        // 120.7 loses its fraction and is not rounded, which would give 121.
        QCOMPARE(full->totalAttempts, 120);
        QCOMPARE(full->correctOption, std::optional<QString>(QStringLiteral("B")));
        // Numeric text is accepted here, so "35.5" becomes 35.5, while "n/a" is no number and its
        // option C is left out of the map.
        QCOMPARE(full->distribution, (QMap<QString, double>{{"A", 40.0}, {"B", 35.5}}));
        // The 7 in the list is no object and is skipped, which leaves the one book.
        QCOMPARE(full->textbookReferences.size(), 1);
        QCOMPARE(full->textbookReferences.first().chapter, QString());
        QVERIFY(!full->textbookReferences.first().isEmpty());
        // A figure the reply does not carry stays unset, so a caller can tell it from a measured
        // zero.
        QVERIFY(!full->avgTimeMs);
        const auto refsOnly = awaitTask(service.fetch(QStringLiteral("q2")));
        QVERIFY(refsOnly);
        // isEmpty speaks for the figures only: it is true here although two references were read.
        // A caller that hides empty cards has to ask hasTextbookRefs as well.
        QVERIFY(refsOnly->isEmpty());
        QVERIFY(refsOnly->hasTextbookRefs());
        QCOMPARE(refsOnly->textbookReferences.size(), 2);
    }

    // Every key of the insight records in its own member: distinct values catch two rows swapped.
    void everyFieldInItsPlace() {
        using namespace question_insights;
        // fromData takes the content of "data", not the envelope, so these texts have no success
        // key.
        const auto j = [](const char* text) { return json_kit::parse(QByteArray(text)); };
        const auto in = QuestionInsights::fromData(j(R"({"correct_option":"D","textbook_references":[{"book":"B","chapter":"C","edition":"E","page":"P"}],)"
                                                     R"("insights":{"total_attempts":50,"accuracy_pct":44.5,"difficulty_actual":"hard","avg_time_ms":52000,"trap_option":"A",)"
                                                     R"("trap_percentage":31.5,"skip_rate":0.1,"guess_rate":0.2,"guess_accuracy_pct":25.5,"discrimination_index":0.33}})"));
        QVERIFY(in);
        QCOMPARE(in->totalAttempts, 50);
        QCOMPARE(in->accuracyPct, 44.5);
        QCOMPARE(in->difficultyActual, std::optional<QString>(QStringLiteral("hard")));
        QCOMPARE(in->avgTimeMs, std::optional<qint64>(52000));
        QCOMPARE(in->trapOption, std::optional<QString>(QStringLiteral("A")));
        // Comparing optionals inside a list is exact, without the tolerance QCOMPARE has for plain
        // doubles. It holds because the same decimal digits give the same double on both sides.
        QCOMPARE(QList<std::optional<double>>({in->trapPercentage, in->skipRate, in->guessRate, in->guessAccuracyPct, in->discriminationIndex}),
                 QList<std::optional<double>>({31.5, 0.1, 0.2, 25.5, 0.33}));
        const TextbookRef& ref = in->textbookReferences.first();
        QCOMPARE(QStringList({ref.book, ref.chapter, ref.edition, ref.page}), QStringList({"B", "C", "E", "P"}));
        // An edition alone leaves a reference empty, whereas a book alone, as in insightsRead,
        // does not.
        QVERIFY(TextbookRef::fromJson(j(R"({"edition":"5e"})")).isEmpty());

        const auto h = MyQuestionHistory::fromData(
            j(R"({"attempt_count":9,"repeat_wrong_option":"C","attempts":[{"source":"mock","selected_option":"B","time_spent_ms":4100,"was_guessed":true}]})"));
        QCOMPARE(h->attemptCount, 9);
        QCOMPARE(h->repeatWrongOption, std::optional<QString>(QStringLiteral("C")));
        const HistoryAttempt& a = h->attempts.first();
        QCOMPARE(a.source, QStringLiteral("mock"));
        QCOMPARE(a.selectedOption, std::optional<QString>(QStringLiteral("B")));
        QCOMPARE(a.timeSpentMs, std::optional<qint64>(4100));
        // Flags that are absent read as false, an absent time as no value.
        QVERIFY(a.wasGuessed && !a.isCorrect && !a.createdAt);
        // No attempts still gives a record, one that calls itself empty. That is why the arrow is
        // valid here.
        QVERIFY(MyQuestionHistory::fromData(j(R"({"attempts":[]})"))->isEmpty());

        const auto d = DiscussionPreview::fromData(j(
            R"({"has_thread":true,"thread_id":"t1","post_count":3,"has_ai_answer":true,"has_faculty_answer":true,"top_posts":[{"author_type":"faculty","author_name":"Dr K","upvotes":12,"body_preview":"Look at"}]})"));
        // A thread with 3 posts is not empty; cardModelsRead has the counterpart, a thread with a
        // post count of 0.
        QVERIFY(d->hasThread && d->hasAiAnswer && d->hasFacultyAnswer && !d->isEmpty());
        QCOMPARE(d->postCount, 3);
        const DiscussionTopPost& post = d->topPosts.first();
        QCOMPARE(QStringList({post.authorType, post.authorName, post.bodyPreview}), QStringList({"faculty", "Dr K", "Look at"}));
        QCOMPARE(post.upvotes, 12);
        QVERIFY(post.isFaculty());

        const auto p = PeerComparison::fromData(
            j(R"({"topic":"Renal","has_data":true,"user_accuracy_pct":58,"user_total_attempts":40,"platform_avg_pct":61.5,"top_10pct_threshold":88})"));
        QCOMPARE(p->topic, std::optional<QString>(QStringLiteral("Renal")));
        QVERIFY(p->hasData);
        QCOMPARE(QList<std::optional<double>>({p->userAccuracyPct, p->platformAvgPct, p->top10PctThreshold}), QList<std::optional<double>>({58.0, 61.5, 88.0}));
        // The cohort size is a plain number that falls back to 0, unlike the percentages above,
        // which are optional.
        QCOMPARE(p->cohortSize, 0);

        const auto w = WrongPatterns::fromData(j(
            R"({"topic":"Renal","has_pattern":true,"window_days":7,"wrong_count_on_topic":5,"wrong_count_on_subtopic":2,"recent_wrong_questions":[{"mcq_display_id":"M1","question_preview":"A man","attempted_at":"2026-12-01T08:00:00Z"}]})"));
        QCOMPARE(w->topic, std::optional<QString>(QStringLiteral("Renal")));
        QVERIFY(w->hasPattern);
        // The 7 also shows that a window in the reply wins over the default of 14 that
        // cardModelsRead meets.
        QCOMPARE(QList<qint64>({w->windowDays, w->wrongCountOnTopic, w->wrongCountOnSubtopic}), QList<qint64>({7, 5, 2}));
        const RecentWrong& rw = w->recentWrongQuestions.first();
        QCOMPARE(QStringList({rw.mcqDisplayId, rw.questionPreview}), QStringList({"M1", "A man"}));
        QCOMPARE(*rw.attemptedAt, QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC));

        const auto m = TopicMasterySnapshot::fromData(j(
            R"({"has_data":true,"topic":"Renal","attempted_total":120,"accuracy_pct":55.5,"mcq_accuracy_pct":60,"mcq_total":100,"mock_accuracy_pct":40,"mock_total":20,"last_practiced_at":"2026-12-18T09:30:00Z","gap_to_target":19.5})"));
        QCOMPARE(m->topic, QStringLiteral("Renal"));
        // target_pct is not in the reply: the 75 is the default. The gap below fits it, 75 - 55.5
        // = 19.5.
        QCOMPARE(QList<qint64>({m->attemptedTotal, m->mcqTotal, m->mockTotal, m->targetPct}), QList<qint64>({120, 100, 20, 75}));
        QCOMPARE(m->accuracyPct, 55.5);
        QCOMPARE(m->mcqAccuracyPct, std::optional<double>(60.0));
        QCOMPARE(m->mockAccuracyPct, std::optional<double>(40.0));
        QCOMPARE(m->gapToTarget, 19.5);
        QCOMPARE(*m->lastPracticedAt, QDateTime(QDate(2026, 12, 18), QTime(9, 30), Qt::UTC));
        // has_data must be the boolean true; as text it refuses the whole snapshot even though a
        // topic is given.
        QVERIFY(!TopicMasterySnapshot::fromData(j(R"({"has_data":"true","topic":"Renal"})")));

        // The entry carries both "id" and "mcq_display_id", and only the latter may land in
        // mcqDisplayId. The 3 is skipped.
        const auto related = relatedMcqsFromData(j(R"({"related":[{"id":"x","topic":"t","mcq_display_id":"M4","question_preview":"Q"},3]})"));
        QCOMPARE(related->size(), 1);
        QCOMPARE(QStringList({related->first().mcqDisplayId, related->first().questionPreview}), QStringList({"M4", "Q"}));
    }

    // Sends awkward but tolerable values through the full fetch: missing keys, text in place of
    // flags and list entries that are no objects.
    void cardModelsRead() {
        const auto on = [this](const char* suffix, const char* data) {
            world_->net().on("GET", StudyWorld::path(questionInsightPath(QStringLiteral("q1"), QString::fromLatin1(suffix))),
                             questionInsightData(data));
        };
        on("my-history", R"({"attempts":[{"is_correct":true},{"created_at":"2026-03-01T10:00:00Z"},"x",{"was_guessed":"yes"}],"improving":true})");
        on("discussion-preview", R"({"has_thread":true,"post_count":0,"top_posts":[{"author_name":"R"},{"author_type":"admin"},{"author_type":"ai"}]})");
        on("wrong-patterns", R"({"recent_wrong_questions":[{"mcq_display_id":"M9","attempted_at":"never"}],"has_pattern":true})");
        on("topic-mastery", R"({"has_data":true,"topic":"Cardiology","target_pct":80.9,"accuracy_pct":55})");
        on("peer-compare", R"({"has_data":"true","cohort_size":412,"user_accuracy_pct":58})");
        QuestionInsightClientsSet clients;
        const auto history = awaitTask(clients.history.fetch(QStringLiteral("q1")));
        // attempt_count is missing, so the count comes from the attempts that could be read: four
        // entries less the "x" make 3.
        QCOMPARE(history->attemptCount, 3);
        QVERIFY(history->improving);
        QVERIFY(history->attempts.at(0).isCorrect);
        // Index 2 is the fourth entry of the reply, since the skipped "x" leaves no gap. Its "yes"
        // is not a boolean and reads as false.
        QVERIFY(!history->attempts.at(2).wasGuessed);
        QCOMPARE(history->attempts.at(1).createdAt->toUTC().time().hour(), 10);
        const auto discussion = awaitTask(clients.discussion.fetch(QStringLiteral("q1")));
        // A post count of 0 makes the preview empty, although has_thread is true and three top
        // posts were read.
        QVERIFY(discussion->isEmpty());
        // A post without author_type is taken as a student's.
        QCOMPARE(discussion->topPosts.at(0).authorType, QStringLiteral("student"));
        QVERIFY(!discussion->topPosts.at(0).isAi() && !discussion->topPosts.at(0).isFaculty());
        // The author type "admin" counts as faculty.
        QVERIFY(discussion->topPosts.at(1).isFaculty());
        QVERIFY(discussion->topPosts.at(2).isAi());
        const auto wrong = awaitTask(clients.wrong.fetch(QStringLiteral("q1")));
        // window_days is missing from the reply, which gives the default of 14.
        QCOMPARE(wrong->windowDays, 14);
        // "never" cannot be read as a date: the time stays unset, but the question itself is kept.
        QVERIFY(!wrong->recentWrongQuestions.first().attemptedAt);
        const auto mastery = awaitTask(clients.mastery.fetch(QStringLiteral("q1")));
        // 80.9 is cut to 80, not rounded to 81.
        QCOMPARE(mastery->targetPct, 80);
        QCOMPARE(mastery->accuracyPct, 55.0);
        const auto peers = awaitTask(clients.peers.fetch(QStringLiteral("q1")));
        // The text "true" reads as false here, yet the record is returned and its other figures
        // are still filled.
        QVERIFY(!peers->hasData);
        QCOMPARE(peers->cohortSize, 412);
        QCOMPARE(peers->userAccuracyPct, std::optional<double>(58.0));
    }
};

REGISTER_TEST(QuestionInsightClientsTest);
#include "question_insight_clients_test.moc"

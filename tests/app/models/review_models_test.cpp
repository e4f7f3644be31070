/*
 * Exercises the readers for review queues, study plans, scheduled sessions and discussion posts,
 * mainly on missing or mistyped values. Lenient readers fall back to a default or leave an
 * optional unset, while a wrongly shaped list in a plan or session, or a mistyped member of the
 * notes plan item, raises ModelReadError. Fixtures and inline JSON go through fromJson, and the
 * checks look at the resulting members. Two types are called StudyPlanItem, one lenient and one
 * strict, and only their namespaces tell them apart.
 */
#include <QTest>

#include "app/models/calibration_bucket.h"
#include "app/models/discussion_post.h"
#include "app/models/notes_study_plan_item.h"
#include "app/models/review_queue_item.h"
#include "app/models/review_queue_stats.h"
#include "app/models/scheduled_session.h"
#include "app/models/study_plan.h"
#include "app/models/topic_strength.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;

namespace {
// Takes a QString because that is the type of the json column. Json::parse throws on malformed
// text, so rows may hold mistyped values but not broken JSON.
Json parseReview(const QString& text) { return Json::parse(text.toStdString()); }
}  // namespace

class ReviewModelsTest : public QObject {
    Q_OBJECT
private slots:
    void queueItemFromFixture() {
        const auto item = ReviewQueueItem::fromJson(loadFixture("review_queue_item"));
        QCOMPARE(item.id, QString("42"));
        QVERIFY(!item.examId);
        QVERIFY(!item.easeFactor);
        QCOMPARE(item.intervalDays, qint64(3));
        QCOMPARE(item.repetitionCount, qint64(2));
        QCOMPARE(item.enrollmentReason, QString("manual"));
        QCOMPARE(*item.initialConfidence, qint64(3));
        // Converted to UTC first, so the expected text does not depend on the time zone of the
        // machine.
        QCOMPARE(item.dueAt->toUTC().toString(Qt::ISODate), QString("2024-03-06T00:00:00Z"));
        QVERIFY(!item.lastReviewedAt);
        QVERIFY(!item.lastGrade);
        QCOMPARE(item.totalReviews, qint64(10));
        QCOMPARE(item.correctReviews, qint64(0));
        QCOMPARE(item.lapseCount, qint64(0));
        // A missing id gives an empty text and no error.
        QCOMPARE(ReviewQueueItem::fromJson(Json::object()).id, QString());
    }

    void intervalDays_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("days");
        // One day is the fallback both for a missing interval and for text that spells no number.
        // A real is cut and not rounded: 2.7 gives 2.
        QTest::newRow("missing") << "{}" << qint64(1);
        QTest::newRow("text") << R"({"interval_days": "3"})" << qint64(3);
        QTest::newRow("real") << R"({"interval_days": 2.7})" << qint64(2);
        QTest::newRow("word") << R"({"interval_days": "abc"})" << qint64(1);
    }
    void intervalDays() {
        QFETCH(QString, json);
        QFETCH(qint64, days);
        QCOMPARE(ReviewQueueItem::fromJson(parseReview(json)).intervalDays, days);
    }

    void accuracy_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("asReal");
        QTest::addColumn<qint64>("asInteger");
        QTest::newRow("real number") << "83.6" << 83.6 << qint64(83);
        // Text never counts as a real here, so both texts give 0.0. As an integer, text is parsed:
        // "83" gives 83, but "83.6" spells no integer and gives 0.
        QTest::newRow("real text") << R"("83.6")" << 0.0 << qint64(0);
        QTest::newRow("integer text") << R"("83")" << 0.0 << qint64(83);
        QTest::newRow("integer") << "83" << 83.0 << qint64(83);
    }
    void accuracy() {
        QFETCH(QString, value);
        QFETCH(double, asReal);
        QFETCH(qint64, asInteger);
        // value is pasted in as raw JSON, so the quotes inside a row's value decide whether the
        // models see a text or a number.
        const Json json = parseReview(R"({"accuracy_pct": )" + value + "}");
        QCOMPARE(TopicStrength::fromJson(json).accuracyPct, asReal);
        QCOMPARE(CalibrationBucket::fromJson(json).accuracyPct, asReal);
        QCOMPARE(ReviewQueueStats::fromJson(json).accuracyPct, asInteger);
    }

    void studyPlanFromFixture() {
        // Stands in for an exam date that cannot be read. The fixture has one, so this time must
        // not turn up in the plan.
        const QDateTime reading(QDate(2024, 3, 5), QTime(9, 0));
        const auto plan = study_plan::StudyPlan::fromJson(loadFixture("study_plan"), reading);
        QCOMPARE(plan.items.size(), 2);
        QCOMPARE(plan.items[0].status, QString("completed"));
        QCOMPARE(plan.items[1].dayOffset, qint64(1));
        QCOMPARE(plan.items[1].estimatedMinutes, qint64(30));
        QCOMPARE(plan.items[1].status, QString("pending"));
        QCOMPARE(plan.examDate, QDateTime(QDate(2024, 8, 18), QTime(0, 0)));
        QCOMPARE(plan.examDate.timeSpec(), Qt::LocalTime);
        QCOMPARE(plan.dailyTimeBudgetMinutes, qint64(90));
        // Not counted from the items: the second one is pending and the count is still 0.
        QCOMPARE(plan.pendingCount, qint64(0));
        QCOMPARE(plan.status, QString("active"));
    }

    void studyPlanExamDate_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("utc");  // "reading" for the reading time
        QTest::newRow("missing") << "{}" << "reading";
        QTest::newRow("word") << R"({"exam_date": "soon"})" << "reading";
        QTest::newRow("Z") << R"({"exam_date": "2024-08-18T04:30:00Z"})" << "2024-08-18T04:30:00Z";
        // A date without a time or zone means midnight in local time. The "local " prefix selects
        // that check, and mid(6) removes its six characters before comparing.
        QTest::newRow("date alone") << R"({"exam_date": "2024-08-18"})" << "local 2024-08-18T00:00:00";
    }
    void studyPlanExamDate() {
        QFETCH(QString, json);
        QFETCH(QString, utc);
        const QDateTime reading = QDateTime::fromSecsSinceEpoch(1709629200);
        const auto plan = study_plan::StudyPlan::fromJson(parseReview(json), reading);
        if (utc == "reading") {
            // The fallback is the time passed in and not the clock at the moment of reading, which
            // is why an exact comparison works.
            QCOMPARE(plan.examDate, reading);
        } else if (utc.startsWith("local ")) {
            QCOMPARE(plan.examDate.timeSpec(), Qt::LocalTime);
            QCOMPARE(plan.examDate.toString(Qt::ISODate), utc.mid(6));
        } else {
            QCOMPARE(plan.examDate.timeSpec(), Qt::UTC);
            QCOMPARE(plan.examDate.toString(Qt::ISODate), utc);
        }
    }

    // A lenient date reads the value's text form: a number whose eight digits spell a day is that
    // day; a millisecond timestamp spells no date.
    void lenientDateOfANumber_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("date");  // "" for none
        QTest::newRow("eight digits") << R"({"due_at": 20240818})" << "2024-08-18";
        QTest::newRow("milliseconds") << R"({"due_at": 1723968000000})" << "";
        QTest::newRow("text date") << R"({"due_at": "2024-08-18T04:30:00Z"})" << "2024-08-18";
    }
    void lenientDateOfANumber() {
        QFETCH(QString, json);
        QFETCH(QString, date);
        const auto item = ReviewQueueItem::fromJson(parseReview(json));
        // For a row with no expected date the test ends here in effect, since the next line only
        // looks at a date that is set.
        QCOMPARE(item.dueAt.has_value(), !date.isEmpty());
        // date() is the day in the value's own time zone. If 04:30Z were turned into local time
        // five hours behind UTC, the day would be August 17 and the row would fail.
        if (item.dueAt) QCOMPARE(item.dueAt->date().toString(Qt::ISODate), date);
    }

    void studyPlanFailures_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("items as object") << R"({"items": {"_id": "x"}})";
        // The first item is good, but one bad item refuses the whole plan.
        QTest::newRow("item not an object") << R"({"items": [{"_id": "x"}, "y"]})";
    }
    void studyPlanFailures() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, study_plan::StudyPlan::fromJson(parseReview(json)));
    }

    void scheduledSession() {
        // An entry that spells no number becomes 0 and is not dropped, so five entries in give
        // five out: "3" is 3, 5.0 is 5, and null and "Mon" are both 0.
        const auto session = ScheduledSession::fromJson(parseReview(R"({"days_of_week": [1, "3", 5.0, null, "Mon"], "notify_via_push": "false"})"));
        QCOMPARE(session.daysOfWeek, QList<qint64>({1, 3, 5, 0, 0}));
        QCOMPARE(session.kind, QString("topic_deep_dive"));
        QCOMPARE(session.timeOfDay, QString("19:00"));
        QCOMPARE(session.status, QString("active"));
        QCOMPARE(session.estimatedMinutes, qint64(15));
        // The text "false" is not a flag, so the default of true stands. Only a real false turns
        // it off, as the next line shows.
        QVERIFY(session.notifyViaPush);
        QVERIFY(!ScheduledSession::fromJson(parseReview(R"({"notify_via_push": false})")).notifyViaPush);
        // A null list reads as empty, while a text in its place is refused even if it looks like a
        // list of days.
        QVERIFY(ScheduledSession::fromJson(parseReview(R"({"days_of_week": null})")).daysOfWeek.isEmpty());
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, ScheduledSession::fromJson(parseReview(R"({"days_of_week": "1,3"})")));
    }

    void discussionPost() {
        // Flags and counts treat text differently: "true" in quotes does not set a flag, but "4"
        // in quotes is read as the count 4.
        const auto post = DiscussionPost::fromJson(parseReview(
            R"({"_id": "p1", "content": "Think of the triad", "is_pinned": true, "is_edited": "true", "did_i_upvote": "true", "upvote_count": "4", "reply_count": 2, "created_at": "2024-03-05T13:00:00Z", "parent_post_id": null})"));
        QVERIFY(post.isPinned);
        QVERIFY(!post.isEdited);
        QVERIFY(!post.didIUpvote);
        QVERIFY(!post.parentPostId);
        QCOMPARE(post.upvoteCount, qint64(4));

        // copyWith returns a changed copy. The members not passed in have to carry over, and the
        // original must keep its own count, which is checked further down.
        const auto upvoted = post.copyWith(true, 5);
        QVERIFY(upvoted.didIUpvote);
        QCOMPARE(upvoted.upvoteCount, qint64(5));
        QCOMPARE(upvoted.id, post.id);
        QCOMPARE(upvoted.content, post.content);
        QCOMPARE(upvoted.replyCount, post.replyCount);
        QCOMPARE(upvoted.isPinned, post.isPinned);
        QCOMPARE(*upvoted.createdAt, *post.createdAt);
        QCOMPARE(post.upvoteCount, qint64(4));
        // id is read when _id is absent, and a number becomes its text.
        QCOMPARE(DiscussionPost::fromJson(parseReview(R"({"id": 9})")).id, QString("9"));
    }

    void lenientReadersNeverFail_data() {
        QTest::addColumn<QString>("json");
        // Lists, objects and wrong scalars in members that the readers below look for, where null
        // or a missing key would be too mild a test.
        QTest::newRow("everything mistyped") << R"({"_id": [], "id": {}, "topic": 5, "bucket": "x", "status": [1], "created_at": {}, "items": null, "date": 20240305})";
        QTest::newRow("not an object") << "[1, 2]";
        QTest::newRow("text") << R"("x")";
    }
    void lenientReadersNeverFail() {
        QFETCH(QString, json);
        const Json value = parseReview(json);
        // The results are dropped on purpose: the check is that none of these calls throws, even
        // when the root is a list or a text.
        ReviewQueueItem::fromJson(value);
        ReviewQueueStats::fromJson(value);
        TopicStrength::fromJson(value);
        CalibrationBucket::fromJson(value);
        DiscussionPost::fromJson(value);
        study_plan::StudyPlanItem::fromJson(value);
        // The lenient item reads the digits 20240305 as March 5, 2024, by the same rule as due_at
        // above.
        QCOMPARE(study_plan::StudyPlanItem::fromJson(parseReview(R"({"date": 20240305})")).date->date(), QDate(2024, 3, 5));
        QVERIFY(!study_plan::StudyPlanItem::fromJson(parseReview(R"({"date": 1709640000000})")).date);
    }

    void placeholderTopic() {
        // Built by position and not from JSON, so the topic has to stay first among the values
        // TopicStrength takes.
        const TopicStrength spacer{"__spacer__", 0, 0, 0.0};
        QCOMPARE(spacer.topic, QString("__spacer__"));
        QCOMPARE(spacer.accuracyPct, 0.0);
    }

    void notesPlanItemIsStrict_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("defaults") << "{}" << true;
        QTest::newRow("whole minutes") << R"({"est_minutes": 25, "pageNo": 3})" << true;
        // The JSON type decides and not the value: 20.0 is a whole number and equals the default,
        // yet it is refused. In the same way 1e1 is ten, but an exponent makes it a real.
        QTest::newRow("minutes as real") << R"({"est_minutes": 20.0})" << false;
        QTest::newRow("minutes as text") << R"({"est_minutes": "20"})" << false;
        QTest::newRow("page as exponent") << R"({"pageNo": 1e1})" << false;
        QTest::newRow("kind as number") << R"({"kind": 1})" << false;
    }
    void notesPlanItemIsStrict() {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        const Json value = parseReview(json);
        if (!reads) {
            QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, notes_study_plan_item::StudyPlanItem::fromJson(value));
            // Without this return the call below would throw again, this time outside the macro
            // that expects it.
            return;
        }
        const auto item = notes_study_plan_item::StudyPlanItem::fromJson(value);
        QCOMPARE(item.kind, QString("read"));
        // The expected minutes are 25 when the row sends any and the default of 20 otherwise, so a
        // new row that reads has to send 25 or leave them out.
        QCOMPARE(item.estMinutes, value.contains("est_minutes") ? qint64(25) : qint64(20));
        QCOMPARE(item.pageNo.has_value(), value.contains("pageNo"));
        QVERIFY(!item.contentId);
    }
};
REGISTER_TEST(ReviewModelsTest);

#include "review_models_test.moc"

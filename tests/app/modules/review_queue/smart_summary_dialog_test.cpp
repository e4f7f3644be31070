/*
 * Feeds the summary dialog scripted analytics replies and checks which sections its texts reveal.
 * The dialog is shown, started and left to finish loading before its texts are collected, because
 * the collected list does not follow later changes. The requests recorded by the transport then
 * show the period asked for and whether the attempt was enrolled.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/service_roots.h"
#include "app/modules/review_queue/review_queue.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/view/smart_summary_dialog.h"
#include "app/widgets/kit_text.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {
using Answer = testing_support::FakeTransport::Answer;
QString summaryPath(const QString& endpoint) { return QUrl(ServiceRoots::apiRoot()).path() + endpoint; }
}  // namespace

// The end-of-practice summary over scripted analytics: the calibration section only above five
// ratings, the topic section only with topics, both asked for 30 days, and the enrolment only
// for an attempt that has an id.
class SmartSummaryDialogTest : public QObject {
    Q_OBJECT

private slots:
    void sections_data() {
        QTest::addColumn<int>("sampleSize");
        QTest::addColumn<QByteArray>("topics");
        QTest::addColumn<QString>("userExamId");
        QTest::addColumn<bool>("calibration");
        QTest::addColumn<bool>("topicSection");
        // Five ratings is the highest count that still leaves the calibration section out; the
        // next row's six is the lowest that brings it in.
        QTest::newRow("five ratings, no topics, no attempt") << 5 << QByteArray("[]") << "" << false << false;
        QTest::newRow("six ratings and a topic") << 6 << QByteArray(R"([{"topic":"Renal","accuracy_pct":40}])") << "ue-1" << true << true;
    }
    void sections() {
        QFETCH(int, sampleSize);
        QFETCH(QByteArray, topics);
        QFETCH(QString, userExamId);
        QFETCH(bool, calibration);
        QFETCH(bool, topicSection);
        testing_support::TempStorage storage;
        testing_support::FakeTransport net;
        // The topics column is raw JSON spliced into the reply, so "[]" gives a valid answer with
        // an empty list.
        net.on("GET", summaryPath(QStringLiteral("/analytics/topic-strength")), Answer::json(200, "{\"data\":{\"topics\":" + topics + "}}"));
        // Buckets and score stay empty in both rows, so the sample size alone decides on the
        // section.
        net.on("GET", summaryPath(QStringLiteral("/analytics/calibration")),
               Answer::json(200, QByteArray(R"({"data":{"buckets":[],"brier_score":null,"sample_size":)") + QByteArray::number(sampleSize) + "}}"));
        // This reply is scripted for both rows, so the request count tells them apart, not a
        // failed call.
        net.on("POST", summaryPath(QStringLiteral("/review-queue/enroll-from-attempt")), Answer::json(200, R"({"data":{"enrolled":1}})"));
        McqReviewService service;
        review_queue::SmartSummary summary;
        // Three right and one wrong make 4 attempted, and 3 / 4 gives the "75.0% accuracy"
        // expected below.
        summary.correct = 3;
        summary.incorrect = 1;
        summary.userExamId = userExamId;
        SmartSummaryDialog dialog(summary, &service);
        QSignalSpy settled(&dialog, &SmartSummaryDialog::settled);
        // The qualified call runs QWidget's own show(), whatever show() the dialog may declare;
        // loading is begun by start().
        dialog.QWidget::show();
        dialog.start();
        QTRY_VERIFY(!dialog.loading());
        QStringList texts;
        // findChildren also returns hidden widgets, so a section expected to be absent must not
        // exist with its text, not even hidden.
        for (KitText* t : dialog.findChildren<KitText*>()) texts << t->text();
        QCOMPARE(texts.contains(QStringLiteral("🧠 Confidence calibration")), calibration);
        // With no buckets to draw, the open section carries this hint, so it comes and goes with
        // the heading.
        QCOMPARE(texts.contains(QStringLiteral("Build calibration by rating confidence on more Qs.")), calibration);
        QCOMPARE(texts.contains(QStringLiteral("🎯 Your topic strength (last 30 days)")), topicSection);
        QVERIFY(texts.contains(QStringLiteral("75.0% accuracy · 4 of 4 attempted")));
        for (const HttpRequest& r : net.requests)
            if (r.method == "GET") QVERIFY2(r.url.query().contains(QStringLiteral("days=30")), qPrintable(r.url.toString()));
        // The enrolment may still be on its way when loading ends, so its count is waited for: one
        // for "ue-1", none for an empty id.
        QTRY_COMPARE(net.count("POST", summaryPath(QStringLiteral("/review-queue/enroll-from-attempt"))), userExamId.isEmpty() ? 0 : 1);
    }
};

REGISTER_TEST(SmartSummaryDialogTest);
#include "smart_summary_dialog_test.moc"

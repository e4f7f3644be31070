/*
 * Shows the trends screen with one topic and compares the label's text and colour with the row.
 * The scripted replies go in first, then McqReviewService and the screen are built on them, and
 * the screen's settled signal tells when the labels can be read.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/service_roots.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/store/review_figures.h"
#include "app/modules/review_queue/view/performance_trends_screen.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/widgets/kit_text.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using Tone = review_figures::Tone;

// The trends screen over scripted replies: each topic's figure is rounded for reading, while its
// colour follows the accuracy as the server sent it, so 74.6 % reads 75% in orange.
class PerformanceTrendsScreenTest : public QObject {
    Q_OBJECT

private slots:
    void topicFigureAndColour_data() {
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<QString>("shown");
        // Carried as an int, since no metatype is declared for Tone here, and cast back for the
        // comparison.
        QTest::addColumn<int>("tone");
        QTest::newRow("just under green") << 74.6 << "75%" << int(Tone::orange);
        QTest::newRow("green from 75") << 75.0 << "75%" << int(Tone::green);
        QTest::newRow("just under orange") << 49.6 << "50%" << int(Tone::brightRed);
        QTest::newRow("orange from 50") << 50.0 << "50%" << int(Tone::orange);
    }
    void topicFigureAndColour() {
        QFETCH(double, accuracy);
        QFETCH(QString, shown);
        QFETCH(int, tone);
        testing_support::TempStorage storage;
        testing_support::FakeTransport net;
        const QString root = QUrl(ServiceRoots::apiRoot()).path();
        // The counts say 7 of 10, or 70 %, which no row expects, so the label can only pass by
        // using accuracy_pct. The value is spliced in as a plain number, such as 74.6.
        const QByteArray topics = QByteArrayLiteral(R"({"data":{"topics":[{"topic":"Renal","attempted":10,"correct":7,"accuracy_pct":)") +
                                  QByteArray::number(accuracy) + QByteArrayLiteral("}]}}");
        net.on("GET", root + QStringLiteral("/analytics/topic-strength"), testing_support::FakeTransport::Answer::json(200, topics));
        net.on("GET", root + QStringLiteral("/analytics/calibration"),
               testing_support::FakeTransport::Answer::json(200, R"({"data":{"buckets":[],"brier_score":null}})"));
        McqReviewService service;
        PerformanceTrendsScreen screen(&service);
        // Attached before show(), so that a signal sent while the screen opens is counted too.
        QSignalSpy settled(&screen, &PerformanceTrendsScreen::settled);
        screen.show();
        QTRY_COMPARE(settled.count(), 1);
        const QList<KitText*> figures = screen.findChildren<KitText*>(QStringLiteral("topicPct"));
        QCOMPARE(figures.size(), 1);
        QCOMPARE(figures.first()->text(), shown);
        // The expected colour is looked up for the same label, as the palette takes a widget along
        // with the tone.
        QCOMPARE(figures.first()->textStyle().color, review_palette::color(Tone(tone), figures.first()));
    }
};

REGISTER_TEST(PerformanceTrendsScreenTest);
#include "performance_trends_screen_test.moc"

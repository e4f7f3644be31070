/*
 * Turns handed-over states, written as JSON, into destinations through the detector and checks
 * them against the route table built from the registered modules. One test goes through the kinds
 * of state and generates the page for each; the other follows a single notes state into the
 * reader's own arguments. Both share one detector and the static route table, which are set up
 * once before the first test and taken down after the last.
 */
#include <QTest>

#include "app/core/module_registry.h"
#include "app/core/startup_steps.h"
#include "app/models/json_kit.h"
#include "app/modules/notes_reader/store/notes_reader_args.h"
#include "app/services/handoff/handoff_detector.h"
#include "app/shell/routes.h"
#include "tests/support/test_registry.h"

namespace {

// Only the device name and the state are set; the offer's other fields keep their defaults. The
// state goes through the JSON parser, so a test controls exactly which keys are present.
HandoffOffer handedOver(const QByteArray& state) {
    HandoffOffer offer;
    offer.deviceName = QStringLiteral("Asha's phone");
    offer.state = HandoffState::fromJson(json_kit::parse(state));
    return offer;
}

}  // namespace

// Where an accepted offer of another device leads, against the program's own route table (every
// module's rows, as the start-up registers them): each kind reaches a page the program has, with
// arguments its row accepts, so the student never lands on the blank page of an unknown name.
class HandoffRoutesTest : public QObject {
    Q_OBJECT
    StartupSteps steps_;
    // Held by pointer so that it can be built in initTestCase, after the routes are in place, and
    // dropped before they are reset.
    std::unique_ptr<HandoffDetector> detector_;

private slots:
    // Runs once for the class. The table is static, so it is emptied before the rows are added;
    // resetting afterwards would remove the rows the tests look up.
    void initTestCase() {
        ModuleRegistry registry{steps_};
        registerAllModules(registry);
        Routes::resetForTests();
        Routes::addRows(registry.routes());
        // The notes states below carry document addresses on this same host, so a change to one
        // needs the same change in the others.
        detector_ = std::make_unique<HandoffDetector>(PlatformHttp(), HandoffDetector::Dependencies{nullptr, {"cdn.morventazqd.com"}, {}});
    }
    // The route table is left empty, so later tests in the same process do not find these rows.
    void cleanupTestCase() {
        detector_.reset();
        Routes::resetForTests();
    }

    // Several kinds appear twice, with and without the field that decides the page: a missing
    // document address, module id or chat id leads to a more general page. The expected names are
    // matched exactly, including case.
    void everyKindOpensAPageOfTheProgram_data() {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("route");
        QTest::newRow("practice") << QByteArray(R"({"type":"mcq_practice","data":{"exam_id":"E1","session_id":"S1"}})") << "ShowTestScreen";
        QTest::newRow("test") << QByteArray(R"({"type":"mcq_test","data":{"exam_id":"E1"}})") << "ShowTestScreen";
        // Here session_id sits beside data, while the practice row has it inside; both lead to the
        // same page.
        QTest::newRow("mock") << QByteArray(R"({"type":"mock_exam","session_id":"S1","data":{}})") << "ShowTestScreen";
        QTest::newRow("notes")
            << QByteArray("{\"type\":\"notes_reading\",\"data\":{\"content_id\":\"c1\",\"pdf_url\":\"https://cdn.morventazqd.com/c1.pdf\",\"page_number\":3,\"topic_id\":7}}")
            << "notesreadview";
        // The same kind as the row above but without pdf_url, so the destination is notescategory
        // instead of the reader.
        QTest::newRow("notes without address") << QByteArray(R"({"type":"notes_reading","data":{"content_id":"c1"}})") << "notescategory";
        QTest::newRow("video") << QByteArray(R"({"type":"video_watching","data":{"video_id":"v1","timestamp_seconds":42}})") << "videoplaydetail";
        QTest::newRow("recall session") << QByteArray(R"({"type":"vozaza_session","data":{}})") << "vozazasession";
        QTest::newRow("flashcards") << QByteArray(R"({"type":"flashcard_study","data":{}})") << "flashcardshome";
        QTest::newRow("custom module")
            << QByteArray(R"({"type":"custom_module","data":{"module_id":"m1","module_name":"Renal","number_of_questions":20,"timer_mode":"none"}})")
            << "CustomModuleDetailScreen";
        QTest::newRow("custom module without id") << QByteArray(R"({"type":"custom_module","data":{}})") << "custommodulehome";
        QTest::newRow("error book") << QByteArray(R"({"type":"error_book_review","data":{}})") << "ErrorBookScreen";
        QTest::newRow("tutor chat") << QByteArray(R"({"type":"duzeri_chat","data":{"chat_id":"ch1"}})") << "duzeriChat";
        QTest::newRow("tutor home") << QByteArray(R"({"type":"duzeri_chat","data":{}})") << "duzeriHome";
        QTest::newRow("search") << QByteArray(R"({"type":"global_search","data":{"query":"ecg"}})") << "globalSearch";
        QTest::newRow("solution review") << QByteArray(R"({"type":"solution_review","data":{"user_exam_id":"ue1"}})") << "attemptrevision";
    }
    void everyKindOpensAPageOfTheProgram() {
        QFETCH(QByteArray, state);
        QFETCH(QString, route);
        const auto destination = detector_->destinationFor(handedOver(state));
        // The destination may be empty, so it is checked before it is dereferenced; QVERIFY leaves
        // the test at once when it fails.
        QVERIFY(destination);
        QCOMPARE(destination->route, route);
        // Matching the expected name is not enough, since a name misspelt both here and in the
        // detector would pass the comparison; the table settles it.
        QVERIFY2(Routes::hasRow(route), qPrintable(route + QStringLiteral(" is no route of the program")));
        // The row's argument checks run as the page route is generated; a key of the wrong kind
        // would fail the push here.
        PageRoutePtr page;
        // Catching the exception lets the failure name the route and the reason. QFAIL returns
        // from the test, so the page check below runs only after a normal return.
        try {
            page = Routes::onGenerateRouted(RouteSettings{route, QVariant(destination->arguments)});
        } catch (const std::exception& e) {
            QFAIL(qPrintable(route + QStringLiteral(" refused the arguments: ") + QString::fromUtf8(e.what())));
        }
        QVERIFY(page);
    }

    // The reader takes the handed-over document, its place and its names under the keys it reads.
    void theNotesReaderReadsWhatIsHandedOver() {
        // topic_id and page_number are numbers here, while the reader holds the topic as text and
        // counts pages from 1, so both conversions are exercised.
        const Json data{{"content_id", "c1"}, {"title_id", "t1"}, {"pdf_url", "https://cdn.morventazqd.com/c1.pdf"}, {"title", "Heart failure"},
                        {"topic_name", "Cardiology"}, {"category_name", "Medicine"}, {"subcategory_name", "Heart"}, {"topic_id", 7},
                        {"is_downloaded", true}, {"page_number", 4}};
        // The state is dumped to text and parsed again, so it takes the same way in as the states
        // of the table above.
        const auto destination = detector_->destinationFor(handedOver(QByteArray::fromStdString(Json{{"type", "notes_reading"}, {"data", data}}.dump())));
        QVERIFY(destination);
        const NotesReaderArgs args = NotesReaderArgs::fromRoute(destination->arguments);
        // Comparing with a filled optional tells a value that is absent from one that is present
        // but empty.
        QCOMPARE(args.contentUrl, std::optional<QString>(QStringLiteral("https://cdn.morventazqd.com/c1.pdf")));
        QCOMPARE(args.title, QStringLiteral("Heart failure"));
        QCOMPARE(args.titleId, std::optional<QString>(QStringLiteral("t1")));
        QCOMPARE(args.contentId, std::optional<QString>(QStringLiteral("c1")));
        QCOMPARE(args.topicName, std::optional<QString>(QStringLiteral("Cardiology")));
        QCOMPARE(args.categoryName, std::optional<QString>(QStringLiteral("Medicine")));
        QCOMPARE(args.subcategoryName, std::optional<QString>(QStringLiteral("Heart")));
        // The number 7 has to arrive as the text "7"; a conversion that accepted only strings
        // would leave it empty.
        QCOMPARE(args.topicId, std::optional<QString>(QStringLiteral("7")));
        QVERIFY(args.isDownloaded);
        // The offer's 0-based page 4 is the reader's fifth.
        QCOMPARE(args.pageNo, std::optional<int>(5));
        // Nothing in the handed-over data asks for this flag, so it has to stay off.
        QVERIFY(!args.fromBrain);
    }
};

REGISTER_TEST(HandoffRoutesTest);

#include "handoff_routes_test.moc"

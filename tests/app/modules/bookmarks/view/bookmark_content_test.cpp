/*
 * Builds the widgets of a bookmarked question from a hand-filled Row and looks inside them, with
 * no server or store behind them. A test takes its cases from the function of the same name ending
 * in _data: Qt runs it once per data row, and QFETCH must name a column of the same type. Nothing
 * carries over between runs, as the Row and the widgets are made afresh. The saved-highlights test
 * needs no widget, since explanationDocument returns a list of JSON operations.
 */
#include <QTest>
#include <memory>

#include "app/models/solution_reports_model.h"
#include "app/modules/bookmarks/view/bookmark_question_content.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"
#include "tests/support/test_registry.h"

// The explanation of a bookmarked question: the AI insights card above it when the question
// carries an enrichment with something to show, and the document it is read from.
class BookmarkContentTest : public QObject {
    Q_OBJECT
private slots:
    void insightsBlock_data() {
        QTest::addColumn<QString>("enrichment");  // empty: none
        QTest::addColumn<bool>("shown");
        QTest::newRow("with a summary") << R"({"tldr":"Right ventricular infarct: check V4R."})" << true;
        // An enrichment that is present but holds nothing to show must give no card, so presence
        // alone is not enough.
        QTest::newRow("nothing to show") << R"({})" << false;
        QTest::newRow("none") << "" << false;
    }
    void insightsBlock() {
        QFETCH(QString, enrichment);
        QFETCH(bool, shown);
        bookmark_content::Row row;
        row.questionId = QStringLiteral("q1");
        row.correctOption = QStringLiteral("B");
        row.explanation = QStringLiteral("Because the right coronary artery feeds it.");
        // The field stays unset for the empty text, which keeps "none" apart from "{}", where a
        // parsed but empty object is set.
        if (!enrichment.isEmpty()) row.solutionEnrichment = json_kit::parse(enrichment.toUtf8());
        // The host is declared before the view so that the view is destroyed first and leaves its
        // parent; the other way round the host would delete its child and the unique_ptr would
        // delete it again.
        QWidget host;
        std::unique_ptr<QWidget> view(bookmark_content::explanation(&row, true, 100, {}, nullptr, &host));
        QCOMPARE(view->findChild<QWidget*>(QStringLiteral("aiInsights")) != nullptr, shown);
    }

    // The stem's, an option's and the explanation's pictures open in the zooming viewer: the
    // stem's up to twice the covering size, an option's up to three times.
    void picturesZoom_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<double>("maxZoom");
        QTest::newRow("stem") << "stem" << 2.0;
        QTest::newRow("option") << "option" << 3.0;
        QTest::newRow("explanation") << "explanation" << 4.0;
    }
    // The address goes into one place per run, the stem, the option or the explanation, so exactly
    // one zooming picture may turn up.
    void picturesZoom() {
        QFETCH(QString, where);
        QFETCH(double, maxZoom);
        const QString url = QStringLiteral("https://media.example/picture.png");
        bookmark_content::Row row;
        row.questionId = QStringLiteral("q1");
        row.questionText = QStringLiteral("Which artery?");
        row.correctOption = QStringLiteral("A");
        solution_reports_model::Options option;
        option.value = QStringLiteral("A");
        option.answerTitle = QStringLiteral("Right coronary");
        if (where == QLatin1String("option")) option.answerImage = url;
        row.options = QList<solution_reports_model::Options>{option};
        if (where == QLatin1String("stem")) row.questionImage = QStringList{url};
        if (where == QLatin1String("explanation")) row.explanationImage = QStringList{url};
        QWidget host;
        std::unique_ptr<QWidget> view(where == QLatin1String("stem")     ? bookmark_content::stem(&row, 100, &host)
                                      : where == QLatin1String("option") ? bookmark_content::optionRow(row, 0, &host)
                                                                         : bookmark_content::explanation(&row, true, 100, {}, nullptr, &host));
        const QList<ZoomableExamImage*> pictures = view->findChildren<ZoomableExamImage*>();
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.first()->url(), url);
        QCOMPARE(pictures.first()->maxCoverZoom(), maxZoom);
    }

    // Saved highlights win over the chosen form; one empty map, or nothing saved, gives the text.
    void explanationSource_data() {
        QTest::addColumn<QString>("saved");  // empty: nothing saved
        QTest::addColumn<bool>("concise");
        QTest::addColumn<QString>("first");
        QTest::newRow("saved, concise chosen") << R"([{"insert":"Mine\n"}])" << true << "Mine\n";
        QTest::newRow("saved, long chosen") << R"([{"insert":"Mine\n"}])" << false << "Mine\n";
        QTest::newRow("one empty map") << R"([{}])" << false << "Long";
        QTest::newRow("concise") << "" << true << "Short";
        QTest::newRow("long") << "" << false << "Long";
        // A saved operation without "insert" counts as nothing saved, and the long text is
        // expected.
        QTest::newRow("broken saved") << R"([{"text":"x"}])" << false << "Long";
    }
    void explanationSource() {
        QFETCH(QString, saved);
        QFETCH(bool, concise);
        QFETCH(QString, first);
        bookmark_content::Row row;
        row.explanation = QStringLiteral("Long");
        // The spaces matter: the case expects the document to start with "Short", so the leading
        // one has to be trimmed.
        row.conciseExplanation = QStringLiteral(" Short ");
        if (!saved.isEmpty()) {
            QList<Json> ops;
            for (const Json& op : json_kit::parse(saved.toUtf8())) ops << op;
            row.annotationData = ops;
        }
        const QList<Json> ops = bookmark_content::explanationDocument(row, concise);
        QVERIFY(!ops.isEmpty());
        // An operation without "insert" reads as the empty text, which fails the check and prints
        // the operation. Comparing just the start lets more follow: "Long\n" passes for "Long".
        QVERIFY2(QString::fromStdString(ops.first().value("insert", std::string())).startsWith(first), ops.first().dump().c_str());
    }
};

REGISTER_TEST(BookmarkContentTest);
#include "bookmark_content_test.moc"

/*
 * Checks how a topic's PDF reference becomes a request path and a file path on disk. Both are
 * derived from the same text, the part after the last slash, but they follow different rules: the
 * request path is percent-encoded once, while the disk name must be a plain name inside the
 * folder. One table feeds both functions, so a change to one that breaks their agreement on
 * "nothing to fetch" shows up here.
 */
#include <QTest>

#include "app/modules/video_player/store/topic_pdf_rules.h"
#include "tests/support/test_registry.h"

// The topic PDF's name: one encoded path segment on the wire (never encoded twice) and one safe
// name inside the documents folder on disk.
class TopicPdfRulesTest : public QObject {
    Q_OBJECT
private slots:
    void namesTheFileSafely_data() {
        QTest::addColumn<QString>("pdfContents");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("saved");  // file name inside the folder; empty: nothing saved
        QTest::newRow("plain") << QStringLiteral("uploads/pdf/cardiology-notes.pdf") << QStringLiteral("getPDF/cardiology-notes.pdf")
                               << QStringLiteral("cardiology-notes.pdf");
        // An empty `saved` beside a filled `path` means the exact disk name is left open; a file
        // path is still expected, and its general form is checked.
        QTest::newRow("space, encoded once") << QStringLiteral("uploads/Heart sounds.pdf") << QStringLiteral("getPDF/Heart%20sounds.pdf")
                                             << QString();
        // The name is decoded before it is encoded. Encoding it directly would turn %20 into
        // %2520.
        QTest::newRow("already encoded: not twice") << QStringLiteral("uploads/Heart%20sounds.pdf")
                                                    << QStringLiteral("getPDF/Heart%20sounds.pdf") << QString();
        QTest::newRow("query and fragment characters stay in the segment")
            << QStringLiteral("a/b?c#d.pdf") << QStringLiteral("getPDF/b%3Fc%23d.pdf") << QString();
        QTest::newRow("full address: its query is no part of the name")
            << QStringLiteral("https://cdn.example/pdf/ecg.pdf?sig=1") << QStringLiteral("getPDF/ecg.pdf") << QStringLiteral("ecg.pdf");
        // The split happens on the text as received, so an encoded slash does not start a new
        // segment.
        QTest::newRow("encoded slash and dots stay one segment")
            << QStringLiteral("x/..%2F..%2Fetc") << QStringLiteral("getPDF/..%2F..%2Fetc") << QString();
        QTest::newRow("nothing after the slash") << QStringLiteral("uploads/") << QString() << QString();
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void namesTheFileSafely() {
        QFETCH(QString, pdfContents);
        QFETCH(QString, path);
        QFETCH(QString, saved);
        QCOMPARE(topic_pdf_rules::downloadPath(pdfContents), path);
        const QString folder = QStringLiteral("/tmp/docs");
        const std::optional<QString> file = topic_pdf_rules::savePath(folder, pdfContents);
        // A save path exists exactly when there is a download path: both are missing for
        // "uploads/" and for empty input.
        QCOMPARE(file.has_value(), !path.isEmpty());
        if (!file) return;
        // Always one plain name directly inside the folder.
        QVERIFY(file->startsWith(folder + QLatin1Char('/')));
        const QString name = file->mid(folder.size() + 1);
        // For "..%2F..%2Fetc" this means that neither a decoded slash nor the leading dots may
        // survive in the disk name, and the next check wants ".pdf" although the input has none.
        QVERIFY(!name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.')));
        QVERIFY(name.endsWith(QLatin1String(".pdf")));
        if (!saved.isEmpty()) QCOMPARE(name, saved);
    }
};

REGISTER_TEST(TopicPdfRulesTest);
#include "topic_pdf_rules_test.moc"

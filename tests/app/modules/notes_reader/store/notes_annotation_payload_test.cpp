/*
 * Follows annotation data from loosely written payload text to the rows and counts a panel shows.
 * The payload functions repair and decode the text, the list functions turn elements and change
 * records into rows, and the embedded reader takes rows straight out of a PDF. AnnotationsProbe
 * joins them: it asks its sources in a fixed order and falls through to the next when one has
 * nothing or fails. NotesPayloadSources supplies those sources and records each request, so both
 * the result and the order of asking can be checked. Payload elements count pages from 0 and
 * change records from 1, a difference that runs through the expected rows.
 */
#include <stdexcept>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/notes_reader/store/annotation_list_items.h"
#include "app/modules/notes_reader/store/annotations_probe.h"
#include "app/modules/notes_reader/store/notes_annotation_payload.h"
#include "app/modules/notes_reader/store/pdf_embedded_annotations.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
namespace payload = notes_annotation_payload;

namespace {

// Has a PDF header and end mark but no pages, so it passes as a legacy document while giving the
// embedded reader nothing to list.
const char* const kNotesPayloadPdf = "%PDF-1.4\n1 0 obj << >> endobj\n%%EOF\n";

// JSON text written with ` for its double quotes, which keeps the test's strings readable.
QString dq(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('`'), QLatin1Char('"')); }

// Plain base64 text, the form in which a legacy payload carries its PDF under "raw".
QString notesPayloadBase64Pdf() { return QString::fromLatin1(QByteArray(kNotesPayloadPdf).toBase64()); }

// The page is counted from 1, as change records do. A record is deleted when it has a deletion
// time; there is no separate flag.
AnnotationV2 notesPayloadRecord(const QString& type, qint64 page, const QString& text, bool deleted = false) {
    AnnotationV2 a;
    a.typeSimple = type;
    a.pageIndex = page;
    a.selectedText = text;
    if (deleted) a.deletedAt = Clock::now().toUTC();
    return a;
}

// The probe's sources as a test sets them, recording what was asked for.
struct NotesPayloadSources {
    // An empty optional means the source answered and had nothing. A source that fails throws
    // instead, and that is tested with wrapped callbacks.
    std::optional<AnnotationChanges> changes;
    std::optional<Json> server;
    std::optional<QString> local;
    // Each request is logged with its id in the order made, so a test can also prove that a later
    // source was not asked.
    QStringList asked;
    // The callbacks capture this, so the struct has to stay alive until the probe's task has
    // finished. The tests ensure it by awaiting the task while the struct is in scope.
    AnnotationsProbe::Sources make() {
        AnnotationsProbe::Sources s;
        s.changes = [this](QString id) -> QCoro::Task<std::optional<AnnotationChanges>> {
            asked << "changes:" + id;
            co_return changes;
        };
        s.serverPayload = [this](QString id) -> QCoro::Task<std::optional<Json>> {
            asked << "server:" + id;
            co_return server;
        };
        // An ordinary function, unlike the two above: the device's copy is returned at once with
        // nothing to await.
        s.localCopy = [this](QString id) {
            asked << "local:" + id;
            return local;
        };
        return s;
    }
};

// A two-page PDF as an older device saved it: a nested page tree (page 2 listed first in the file),
// the second page's annotations in an array object, texts escaped, in hex and in UTF-16.
QByteArray notesPayloadAnnotatedPdf() {
    // An object's number is its position in this list plus one, and the references inside the
    // strings rely on that. Inserting or moving an entry means renumbering them. Object 5 is the
    // first page and object 4 the second, because the page tree reaches 5 through object 3 before
    // it comes to 4.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Annots 6 0 R >>",
        "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 595 842] /Annots [7 0 R 8 0 R 9 0 R] >>",
        "[10 0 R 11 0 R 12 0 R]",
        "<< /Type /Annot /Subtype /Highlight /Rect [70 714 470 734] /C [1 0.85 0.2] /Contents (Troponin \\(hs\\) timing) >>",
        "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Contents (a link) >>",
        "<< /Type /Annot /Subtype /Popup /Rect [0 0 10 10] >>",
        "<< /Type /Annot /Subtype /Text /Rect [480 712 500 732] /Contents <FEFF0045004300470020> >>",
        "<< /Type /Annot /Subtype /Ink /Rect [90 300 250 380] /InkList [[90 300 250 380]] >>",
        "<< /Type /Annot /Subtype /Square /Rect [90 300 250 380] >>",
    };
    // No cross-reference table is written, only a trailer naming the root, so the objects can be
    // found only by their "n 0 obj" marks.
    QByteArray pdf = "%PDF-1.4\n";
    for (int i = 0; i < objects.size(); ++i) pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    return pdf + "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

QStringList notesPayloadRows(const QList<AnnotationListItem>& items) {
    QStringList rows;
    // Rows keep the page from 0, and the text shows it from 1. The two-argument arg() fills both
    // places in one pass, so a percent sign inside an annotation's text is not expanded again.
    for (const auto& i : items) rows << QStringLiteral("p%1 %2 %3").arg(i.pageIndex + 1).arg(i.family, i.text);
    return rows;
}

}  // namespace

// The annotation payload's forms, the repair of loosely written JSON, the legacy PDF, and the
// panel's rows: counted by family, merged with the change records without doubles.
class NotesAnnotationPayloadTest : public QObject {
    Q_OBJECT
private slots:
    // Text that is already valid comes back unchanged. Otherwise an extra pair of outer quotes is
    // removed, or bare and single-quoted words get double quotes. When no repair gives valid JSON,
    // the result is absent.
    void sanitizeToJson_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");  // "<none>" for none
        QTest::newRow("valid stays") << dq("{`a`: 1}") << dq("{`a`: 1}");
        QTest::newRow("quoted once more") << dq("`{`a`: 1}`") << dq("{`a`: 1}");
        QTest::newRow("bare key and value") << "{raw: abc}" << dq("{`raw`: `abc`}");
        QTest::newRow("single quotes") << "{'raw': 'abc'}" << dq("{`raw`: `abc`}");
        // Numbers, true and null must stay unquoted, or the repair would turn them into strings.
        QTest::newRow("numbers and literals kept") << "{a: 12, b: true, c: null}" << dq("{`a`: 12, `b`: true, `c`: null}");
        QTest::newRow("one char in single quotes") << "'x'" << "<none>";
        QTest::newRow("lone double quote") << "\"" << "<none>";
        // The word null is valid JSON and is returned as text, which is not the same as having no
        // result.
        QTest::newRow("null") << "null" << "null";
    }
    void sanitizeToJson() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const std::optional<QString> got = payload::sanitizeToJson(text);
        QCOMPARE(got.value_or(QStringLiteral("<none>")), expected);
    }

    // What the PDF view makes of its payload text: only a legacy payload with a real PDF in it
    // gives a document; the rest open the plain PDF.
    void legacyPdfOfText_data() {
        // A row yields a document only if it passes several steps: the text can be read or
        // repaired, it is an object, it has no instant JSON that takes precedence, and its "raw"
        // decodes as base64 to something that is a PDF.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pdf");
        QTest::newRow("raw pdf") << (dq("{`raw`: `%1`}")).arg(notesPayloadBase64Pdf()) << true;
        // Here the unquoted base64 text has to come through the repair without losing a character,
        // since the decoded bytes are compared exactly.
        QTest::newRow("raw with bare key") << QStringLiteral("{raw: %1}").arg(notesPayloadBase64Pdf()) << true;
        // The PDF in "raw" is the same as in the first row, so the instant JSON alone turns the
        // answer to none.
        QTest::newRow("instant json wins") << (dq("{`instantJson`: `{}`, `raw`: `%1`}")).arg(notesPayloadBase64Pdf()) << false;
        QTest::newRow("empty instant json, no raw") << dq("{`instantJson`: ``}") << false;
        QTest::newRow("raw not base64") << dq("{`raw`: `abc!`}") << false;
        // This decodes without error to "hello", so it is the check of the content that refuses
        // it.
        QTest::newRow("raw not a pdf") << (dq("{`raw`: `%1`}")).arg(QString::fromLatin1(QByteArray("hello").toBase64())) << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("list") << "[1, 2]" << false;
        QTest::newRow("unrepairable") << "'x'" << false;
    }
    void legacyPdfOfText() {
        QFETCH(QString, text);
        QFETCH(bool, pdf);
        const auto bytes = payload::legacyPdfOfText(text);
        QCOMPARE(bytes.has_value(), pdf);
        // Guarded, because reading an empty optional is undefined behaviour.
        if (pdf) QCOMPARE(*bytes, QByteArray(kNotesPayloadPdf));
    }

    // The view logs the value it decoded, after any repair, whatever its form.
    void legacyPdfOfTextLogsTheDecodedValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        // The logged form is compact and shows the repaired value: the bare words have gained
        // quotes and the space after the colon is gone.
        QTest::newRow("bare key and value") << "{raw: abc}" << dq("{`raw`:`abc`}");
        QTest::newRow("null") << "null" << "null";
        QTest::newRow("list") << "[1, 2]" << "[1,2]";
    }
    void legacyPdfOfTextLogsTheDecodedValue() {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        // Must be registered before the call. Qt Test fails the test if an announced message never
        // arrives, so this line is the assertion that the value was logged.
        QTest::ignoreMessage(QtInfoMsg, qPrintable(logged));
        QVERIFY(!payload::legacyPdfOfText(text));
    }

    // The temporary file's name stays in its folder whatever the id holds.
    void legacyFileNameAndWrite() {
        // Each character of the id other than a letter, digit, hyphen or underscore seen here
        // becomes one underscore. "../a b/ç" turns into "___a_b__", and the joining underscores on
        // both sides make four before the a and three after the b.
        QCOMPARE(payload::legacyFileName("../a b/ç", 42), QString("legacy_ann____a_b___42.pdf"));
        QCOMPARE(payload::legacyFileName("note-1_x", 7), QString("legacy_ann_note-1_x_7.pdf"));
        const auto path = payload::writeTemporaryPdf(payload::legacyFileName("../x", 1), kNotesPayloadPdf);
        QVERIFY(path);
        // Proves that "../x" did not climb out: the folder of the written file is the temporary
        // directory itself.
        QCOMPARE(QFileInfo(*path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QFile file(*path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(kNotesPayloadPdf));
        // Closed before removal because some platforms refuse to delete an open file. The file
        // stays on disk after writing, so the test deletes it.
        file.close();
        QFile::remove(*path);
    }

    void extractAnnotations_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        const QString list = dq("[{`type`: `highlight`}, {`type`: `ink`}]");
        // dump() turns the inner document into a quoted and escaped JSON string, so the list sits
        // behind two layers of JSON and has to be decoded twice.
        QTest::newRow("wrapped") << (dq("{`instantJson`: %1}")).arg(QString::fromStdString(Json((dq("{`annotations`: %1}")).arg(list).toStdString()).dump())) << 2;
        QTest::newRow("wrapped list") << (dq("{`instantJson`: %1}")).arg(QString::fromStdString(Json(list.toStdString()).dump())) << 2;
        // The wrapped text is a lone brace that cannot be parsed, and the list next to it is used
        // instead.
        QTest::newRow("wrapped broken, outer list") << (dq("{`instantJson`: `{`, `annotations`: %1}")).arg(list) << 2;
        QTest::newRow("document") << (dq("{`format`: `v1`, `annotations`: %1}")).arg(list) << 2;
        QTest::newRow("enveloped") << (dq("{`data`: {`annotations`: %1}}")).arg(list) << 2;
        QTest::newRow("bare list") << list << 2;
        // A "raw" entry marks the payload as legacy and gives no elements, even though a list with
        // one element stands beside it.
        QTest::newRow("legacy") << dq("{`raw`: `AAAA`, `annotations`: [{}]}") << 0;
        QTest::newRow("no list") << dq("{`other`: 1}") << 0;
        QTest::newRow("not json") << "{oops" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void extractAnnotations() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(payload::extractAnnotations(text).size(), count);
    }

    // Families, labels, pages, texts and boxes of payload elements; rows sorted by page.
    void payloadRows() {
        // Each element tests one fallback: short type names, the second spelling of the page key,
        // a page number given as a string, and boxes that are too long, too short or partly not
        // numbers.
        const Json elements = json_kit::parse(dq("[\n"
            "            {`type`: `pspdfkit/markup/highlight`, `pageIndex`: 4, `contents`: `Troponin`, `color`: `#FFE066`},\n"
            "            {`type`: `pspdfkit/ink`, `pageIndex`: 0},\n"
            "            {`type`: `pspdfkit/note`, `pageIndex`: 2, `text`: `Ask`, `note`: `ignored`},\n"
            "            {`type`: `polyline`, `page_index`: 3, `bbox`: [1, `x`, 3, 4, 5]},\n"
            "            {`type`: `line`, `pageIndex`: `7`, `page_index`: 2, `bbox`: [1, 2, 3], `boundingBox`: {`left`: 1, `top`: 2, `width`: 3, `height`: 4}},\n"
            "            {`type`: `text`, `pageIndex`: 1},\n"
            "            `not an object`\n"
            "        ]").toStdString());
        AnnotationCounts counts;
        const auto items = annotation_list_items::fromPayload(QList<Json>(elements.begin(), elements.end()), counts);
        // The ink, polyline and line elements make three drawings. The "text" element and the bare
        // string have no family, so they add neither a count nor a row, and page 2 is missing from
        // the rows.
        QCOMPARE(counts.highlights, 1);
        QCOMPARE(counts.notes, 1);
        QCOMPARE(counts.drawings, 3);
        // Rows are sorted by page, and the two on page 3 keep their payload order. The line is
        // there because its "pageIndex" is a string and is ignored, leaving "page_index" 2. The
        // note takes "text" before "note".
        QCOMPARE(notesPayloadRows(items), (QStringList{"p1 drawing Freehand drawing", "p3 note Ask", "p3 drawing Line",
                                                        "p4 drawing Polyline", "p5 highlight Troponin"}));
        // The line's "bbox" has only three numbers, so the box comes from the "boundingBox" object
        // instead.
        QCOMPARE(items[2].bbox, (QList<double>{1, 2, 3, 4}));
        // The polyline's list has five entries: the first four are used, and the one that is not a
        // number becomes 0.
        QCOMPARE(items[3].bbox, (QList<double>{1, 0, 3, 4}));
        QCOMPARE(items[4].color, QString("#FFE066"));
        // An element without a box gets none, not a box of zeros.
        QVERIFY(!items[0].bbox);
    }

    void drawingLabels_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::newRow("ink") << "pspdfkit/ink" << "Freehand drawing";
        QTest::newRow("rectangle") << "pspdfkit/shape/rectangle" << "Rectangle";
        QTest::newRow("ellipse") << "pspdfkit/shape/ellipse" << "Ellipse";
        QTest::newRow("arrow") << "arrow" << "Arrow";
        // "polyline" contains "line", so a match that tried the shorter word first would label it
        // wrongly. This row and the next keep the two apart.
        QTest::newRow("polyline") << "pspdfkit/shape/polyline" << "Polyline";
        QTest::newRow("line") << "pspdfkit/shape/line" << "Line";
        QTest::newRow("polygon") << "pspdfkit/shape/polygon" << "Polygon";
        QTest::newRow("other shape") << "drawing" << "Shape";
    }
    void drawingLabels() {
        QFETCH(QString, type);
        QFETCH(QString, label);
        // All these types belong to one family; only the label tells them apart, with "Shape" for
        // a drawing type that is not recognised.
        QCOMPARE(annotation_list_items::familyOfType(type), std::optional<QString>(QStringLiteral("drawing")));
        QCOMPARE(annotation_list_items::drawingLabel(type), label);
    }

    // Change records count pages from 1; a deleted one adds nothing and removes nothing; a record
    // equal to a payload row (any letter case) or to an earlier record is one row.
    void changesMergeWithoutDoubles() {
        AnnotationCounts counts;
        const Json elements = json_kit::parse(dq("[{`type`: `highlight`, `pageIndex`: 0, `contents`: `Troponin rises`}]").toStdString());
        const auto items = annotation_list_items::fromPayload(QList<Json>(elements.begin(), elements.end()), counts);
        // No counts are passed here, since a record may still turn out to be a double; merge()
        // adds only the rows it keeps.
        const auto changes = annotation_list_items::fromChanges({
            notesPayloadRecord("highlight", 1, "TROPONIN rises"),
            notesPayloadRecord("shape", 1, "a box"),
            notesPayloadRecord("other", 3, "note text"),
            notesPayloadRecord("other", 3, "Note text"),
            notesPayloadRecord("highlight", 0, "page zero"),
            notesPayloadRecord("highlight", 1, "Troponin rises", true),
        });
        // This step drops only the deleted record. Type "shape" becomes a drawing and "other" a
        // note, page 0 is held at the first page, and the two notes differing in letter case are
        // both still there.
        QCOMPARE(notesPayloadRows(changes), (QStringList{"p1 highlight TROPONIN rises", "p1 drawing a box", "p3 note note text",
                                                          "p3 note Note text", "p1 highlight page zero"}));
        const auto merged = annotation_list_items::merge(items, changes, counts);
        // The capitalised record equals the payload row and the second note equals the first, so
        // both go. The payload's row stays first and keeps its own spelling, and the deleted
        // record with the same text does not remove it.
        QCOMPARE(notesPayloadRows(merged), (QStringList{"p1 highlight Troponin rises", "p1 drawing a box", "p3 note note text",
                                                         "p1 highlight page zero"}));
        // One highlight from the payload and the "page zero" record make two; the dropped doubles
        // are not counted.
        QCOMPARE(counts.highlights, 2);
        QCOMPARE(counts.notes, 1);
        QCOMPARE(counts.drawings, 1);
        QCOMPARE(annotation_list_items::overlays(merged).size(), 4);
    }

    // A source that fails is logged and passed over: the next one still answers.
    void probeSurvivesFailingSources_data() {
        // The server holds one note and the route's payload two, so the number of notes tells
        // which source answered.
        QTest::addColumn<bool>("changesFail");
        QTest::addColumn<bool>("serverFails");
        QTest::addColumn<int>("notes");
        QTest::newRow("records fail, server answers") << true << false << 1;
        QTest::newRow("server fails, route payload answers") << false << true << 2;
        QTest::newRow("both fail") << true << true << 2;
    }
    void probeSurvivesFailingSources() {
        QFETCH(bool, changesFail);
        QFETCH(bool, serverFails);
        QFETCH(int, notes);
        NotesPayloadSources s;
        s.server = Json::array({Json{{"type", "note"}, {"text", "server"}}});
        AnnotationsProbe::Sources sources = s.make();
        // Keeps the recording callbacks reachable after the members are replaced; the wrappers
        // hand over to them when they are not told to fail.
        const auto plain = sources;
        // Captures live in the closure and not in the coroutine's frame, so the closure has to
        // last until its task ends. The id is taken by value and is therefore kept in the frame.
        sources.changes = [changesFail, plain](QString id) -> QCoro::Task<std::optional<AnnotationChanges>> {
            // Thrown inside a coroutine, so the exception reaches the probe when it awaits the
            // task, not at the call itself.
            if (changesFail) throw std::runtime_error("records down");
            auto ask = plain.changes(id);
            co_return co_await std::move(ask);
        };
        sources.serverPayload = [serverFails, plain](QString id) -> QCoro::Task<std::optional<Json>> {
            if (serverFails) throw std::runtime_error("server down");
            auto ask = plain.serverPayload(id);
            co_return co_await std::move(ask);
        };
        const auto result = awaitTask(AnnotationsProbe::run("n1", dq("[{`type`: `note`, `text`: `a`}, {`type`: `note`, `text`: `b`}]"), sources));
        QVERIFY(result.anyData);
        QCOMPARE(result.counts.notes, notes);
    }

    // What an older device wrote into the file itself is read back page by page for the panel:
    // highlight-like, note and drawing kinds only, texts decoded, drawings labelled.
    void embeddedAnnotationsOfALegacyPdf() {
        const QList<AnnotationListItem> items = pdf_embedded_annotations::read(notesPayloadAnnotatedPdf());
        // The link and the popup on the first page are left out. The escaped brackets are plain
        // again, and the square, having no text, is shown by its label.
        QCOMPARE(notesPayloadRows(items), (QStringList{"p1 highlight Troponin (hs) timing", "p2 note ECG", "p2 drawing Freehand drawing",
                                                       "p2 drawing Rectangle"}));
        // Colour parts from 0 to 1 are scaled to 255 and rounded: 1 gives FF, 0.85 gives 216.75
        // and so 217 or D9, and 0.2 gives 51 or 33.
        QCOMPARE(items.first().color, std::optional<QString>(QStringLiteral("#FFD933")));
        // A PDF without pages and text that is no PDF both give an empty list rather than an
        // error.
        QVERIFY(pdf_embedded_annotations::read(kNotesPayloadPdf).isEmpty());
        QVERIFY(pdf_embedded_annotations::read("not a pdf").isEmpty());

        // The probe lists and counts them apart from the payload's rows, which the view overlays.
        NotesPayloadSources s;
        s.server = Json{{"raw", QString::fromLatin1(notesPayloadAnnotatedPdf().toBase64()).toStdString()}};
        const auto result = awaitTask(AnnotationsProbe::run("n1", std::nullopt, s.make()));
        // The payload's own rows are empty while the counts include the embedded ones, so
        // hasAnnotations() must not be judged by items alone.
        QVERIFY(result.items.isEmpty());
        QCOMPARE(result.embedded.size(), 4);
        QCOMPARE(result.counts.highlights, 1);
        QCOMPARE(result.counts.notes, 1);
        QCOMPARE(result.counts.drawings, 2);
        QVERIFY(result.hasAnnotations());
    }

    // The probe's sources in order, each falling through to the next.
    void probeFallsThroughItsSources() {
        {
            // No id: no request, only the device's copy (none here): nothing anywhere.
            NotesPayloadSources s;
            const auto result = awaitTask(AnnotationsProbe::run(QString(), std::nullopt, s.make()));
            // The device's copy is asked for even with an empty id, while the records and the
            // server are not.
            QCOMPARE(s.asked, QStringList{"local:"});
            QVERIFY(!result.anyData);
        }
        {
            // A legacy server payload and no records: data, but no rows.
            NotesPayloadSources s;
            s.server = Json{{"raw", notesPayloadBase64Pdf().toStdString()}};
            const auto result = awaitTask(AnnotationsProbe::run("n1", std::nullopt, s.make()));
            // The local copy is not asked for, because the server did answer. Its PDF has no
            // annotations inside, which is why there is data but nothing to list.
            QCOMPARE(s.asked, (QStringList{"changes:n1", "server:n1"}));
            QVERIFY(result.anyData);
            QVERIFY(!result.hasAnnotations());
        }
        {
            // No server copy: the route's payload ("null" counts as blank, like none).
            NotesPayloadSources s;
            const auto result = awaitTask(AnnotationsProbe::run("n1", (dq("[{`type`: `note`, `text`: `a`}]")), s.make()));
            // The route's payload is an argument, not a source, so it leaves no entry, and having
            // it spares the request for the local copy.
            QCOMPARE(s.asked, (QStringList{"changes:n1", "server:n1"}));
            QCOMPARE(result.counts.notes, 1);
            NotesPayloadSources t;
            t.local = (dq("[{`type`: `ink`}]"));
            const auto local = awaitTask(AnnotationsProbe::run("n1", QStringLiteral("null"), t.make()));
            // A blank route payload does not stop the search, so the device's copy is the last one
            // asked.
            QCOMPARE(t.asked.last(), QString("local:n1"));
            QCOMPARE(local.counts.drawings, 1);
        }
        {
            // Records alone are enough.
            NotesPayloadSources s;
            s.changes = AnnotationChanges{{notesPayloadRecord("highlight", 2, "x")}, 3};
            const auto result = awaitTask(AnnotationsProbe::run("n1", std::nullopt, s.make()));
            QVERIFY(result.anyData);
            // The record's page 2 is shown as page 2: it is turned into a page counted from 0 for
            // the row and back for display.
            QCOMPARE(notesPayloadRows(result.items), QStringList{"p2 highlight x"});
        }
    }
};

// Qt Test finds the tests through the private slots of this class, so a new check must be a slot,
// and a function named with _data supplies rows to the slot of the same name.
REGISTER_TEST(NotesAnnotationPayloadTest);
#include "notes_annotation_payload_test.moc"

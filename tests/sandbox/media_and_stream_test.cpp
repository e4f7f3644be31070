/*
 * Drives one sandbox server over HTTP and compares what it sends with reference bytes, seed data
 * or literal values. The server process is started once and shared by the test methods, while the
 * HTTP client is built anew inside each method, so nothing but the server carries over between
 * them. Tests of partial replies first fetch the whole file and then compare slices or joined
 * pieces with it, so they hold whatever the clip's length. Two tests read the seed JSON from the
 * source tree to decide which pictures to ask for, and the stream test uses Qt's network classes
 * directly because it has to see when data arrives.
 */
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/build_paths.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// Generated media with byte ranges, and the server-sent-event stream.
class MediaAndStreamTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots. If it fails, none of them run, so no test has
    // to check for itself that the server is up.
    void initTestCase() { QVERIFY(sandbox.start()); }

    // Rows for generatedFilesHaveTheirTypes, which stands further down; Qt Test pairs the two by
    // the _data suffix. The mp4 rows give no magic because their signature does not stand at the
    // start of the file; the test looks for it at an offset instead.
    void generatedFilesHaveTheirTypes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("mime");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("png") << QStringLiteral("/media/images/ecg-strip.png") << QByteArray("image/png") << QByteArray("\x89PNG");
        QTest::newRow("pdf") << QStringLiteral("/media/pdf/cardiology-notes.pdf") << QByteArray("application/pdf") << QByteArray("%PDF");
        QTest::newRow("mp4") << QStringLiteral("/media/video/sample.mp4") << QByteArray("video/mp4") << QByteArray();
        QTest::newRow("webm") << QStringLiteral("/media/video/sample.webm") << QByteArray("video/webm") << QByteArray("\x1a\x45\xdf\xa3");
        QTest::newRow("a lecture's own mp4") << QStringLiteral("/media/lectures/vid-card-3.mp4") << QByteArray("video/mp4") << QByteArray();
        QTest::newRow("a lecture's own webm") << QStringLiteral("/media/lectures/vid-neuro-2.webm") << QByteArray("video/webm")
                                              << QByteArray("\x1a\x45\xdf\xa3");
    }

    // Every seeded lecture has an address of its own, served from the sample clip with its byte
    // ranges; a lecture that is not seeded, or a name of another form, is not found.
    void lectureAddressesServeTheSample() {
        SandboxHttp http(sandbox.baseUrl());
        // The reference for the whole test: lecture addresses are compared with these bytes and
        // this length, not with a stored copy.
        const QByteArray sample = http.get(QStringLiteral("/media/video/sample.mp4")).body;
        QCOMPARE(http.get(QStringLiteral("/media/lectures/vid-card-1.mp4")).body, sample);
        // Both ends of a byte range are inclusive, so 0-99 is 100 bytes, which is why the body is
        // compared with left(100).
        const HttpResult part = http.get(QStringLiteral("/media/lectures/vid-card-1.mp4"), {{"Range", "bytes=0-99"}});
        QCOMPARE(part.status, 206);
        QCOMPARE(part.body, sample.left(100));
        for (const char* path : {"/media/lectures/vid-nobody.mp4", "/media/lectures/vid-card-1.avi", "/media/lectures/..%2Fvideo%2Fsample.mp4",
                                 "/media/lectures/vid-card-1"})
            QVERIFY2(http.get(QString::fromLatin1(path)).status == 404, path);
        // HEAD tells a file's length without the file.
        for (const char* path : {"/media/video/sample.mp4", "/media/lectures/vid-card-1.mp4"}) {
            const HttpResult head = http.head(QString::fromLatin1(path));
            QVERIFY2(head.status == 200, path);
            // The lecture address must report the sample's length too, since it serves the same
            // bytes.
            QCOMPARE(head.header("Content-Length"), QByteArray::number(sample.size()));
            QVERIFY(head.body.isEmpty());
        }
        QCOMPARE(http.head(QStringLiteral("/media/lectures/vid-nobody.mp4")).status, 404);
    }
    // A stem that names the scan's sequence ("In the MRI shown, diffusion restriction…") shows a
    // picture captioned with that sequence, never another one's.
    void aScanIsCaptionedWithTheSequenceItsStemNames() {
        QFile seed(build_paths::source(QStringLiteral("sandbox/data/questions.json")));
        QVERIFY(seed.open(QIODevice::ReadOnly));
        // With exceptions switched off, a malformed file gives a discarded value that is neither
        // object nor array, so the next check fails the test cleanly instead of a throw ending the
        // run.
        const Json questions = Json::parse(seed.readAll().toStdString(), nullptr, false);
        QVERIFY(questions.is_object() || questions.is_array());
        // The seed may be a bare array or an object holding one under "questions"; the rest of the
        // test sees just the list.
        const Json& list = questions.is_object() ? questions["questions"] : questions;
        QVERIFY(list.is_array());
        // Not anchored at the end, because it is run over a whole stem with addresses in the
        // middle of the text. The capture leaves out "/media/", which is put back when the picture
        // is fetched.
        static const QRegularExpression picture(QStringLiteral("/media/(images/[a-z0-9-]+\\.png)"));
        static const QStringList sequences{QStringLiteral("diffusion"), QStringLiteral("FLAIR")};
        SandboxHttp http(sandbox.baseUrl());
        int checked = 0;
        for (const auto& q : list) {
            const QString stem = QString::fromStdString(q.value("question_text", std::string()));
            if (!stem.contains(QStringLiteral("MRI"))) continue;
            // Its pictures: those listed with it and any its stem carries.
            QString pictures = stem;
            // Addresses are appended with a space between them so that two never run together into
            // one match. Repeats are not removed: a picture both listed and in the stem is fetched
            // and counted twice.
            if (q.contains("question_image") && q["question_image"].is_array())
                for (const auto& url : q["question_image"])
                    if (url.is_string()) pictures += QLatin1Char(' ') + QString::fromStdString(url.get<std::string>());
            for (auto it = picture.globalMatch(pictures); it.hasNext();) {
                const QString name = it.next().captured(1);
                const HttpResult r = http.get(QStringLiteral("/media/") + name);
                QCOMPARE(r.status, 200);
                // The caption is read from the image's embedded "Title" text, not from its pixels.
                // Data that does not decode gives a null image with an empty title, which fails
                // below for a stem that names a sequence.
                const QString caption = QImage::fromData(r.body).text(QStringLiteral("Title"));
                for (const QString& sequence : sequences) {
                    const QString where = QString::fromStdString(q.value("mcq_display_id", std::string())) + QLatin1Char(' ') + name + QLatin1Char(' ') + caption;
                    // Each sequence is judged by itself: a stem naming both needs a caption with
                    // both words, and a stem naming neither asks nothing of its pictures beyond
                    // the 200.
                    if (!stem.contains(sequence, Qt::CaseInsensitive)) continue;
                    QVERIFY2(caption.contains(sequence, Qt::CaseInsensitive), qPrintable(where));
                    ++checked;
                }
            }
        }
        // Without this the test would pass when no stem matched, for instance after the seed's
        // wording or addresses changed.
        QVERIFY(checked > 0);
    }

    // A note's cover is drawn small beside its title (a 48 square under the reading mark, a
    // strip's thumbnail), cropped to cover: a cover with lettering of its own would show a cut
    // word ("Cardiolog") there, so every note's cover is a picture without lettering.
    void noteCoversCarryNoLettering() {
        QFile seed(build_paths::source(QStringLiteral("sandbox/data/content.json")));
        QVERIFY(seed.open(QIODevice::ReadOnly));
        const Json content = Json::parse(seed.readAll().toStdString(), nullptr, false);
        QVERIFY(content.is_object());
        // Anchored at the end, unlike the pattern for stems, because a thumbnail holds a single
        // address. One with anything after ".png" does not match and is passed over.
        static const QRegularExpression picture(QStringLiteral("/media/(images/[a-z0-9-]+\\.png)$"));
        SandboxHttp http(sandbox.baseUrl());
        QSet<QString> checked;
        for (const char* list : {"notes", "library_notes"}) {
            // The contains() test must come first: indexing a const Json object with a key it
            // lacks is not allowed.
            QVERIFY2(content.contains(list) && content[list].is_array(), list);
            for (const auto& note : content[list]) {
                const QRegularExpressionMatch m = picture.match(QString::fromStdString(note.value("thumbnail", std::string())));
                // Notes may share a cover, so each picture is fetched and judged once, across both
                // lists.
                if (!m.hasMatch() || checked.contains(m.captured(1))) continue;
                checked.insert(m.captured(1));
                const HttpResult r = http.get(QStringLiteral("/media/") + m.captured(1));
                QCOMPARE(r.status, 200);
                const QImage cover = QImage::fromData(r.body);
                // Has to precede the lettering check: a null image has no texts either, so a
                // broken cover would otherwise count as one without lettering.
                QVERIFY2(!cover.isNull(), qPrintable(m.captured(1)));
                // Lettering is judged by the embedded texts alone. A generator that drew words
                // without recording them as "Title" or "Description" would not be caught here.
                QVERIFY2(cover.text(QStringLiteral("Title")).isEmpty() && cover.text(QStringLiteral("Description")).isEmpty(),
                         qPrintable(m.captured(1) + QStringLiteral(" is lettered \"") + cover.text(QStringLiteral("Title")) + QLatin1Char('"')));
            }
        }
        QVERIFY(!checked.isEmpty());
    }

    // Every note's PDF, as its address says (pdf-cdn-meta, the reader's way), opens on the
    // note's own topic and has the pages the note claims: a note that opened on another topic's
    // page, or a count a page short, reads as the wrong note to the student.
    void notesOpenOnTheirOwnTopic_data() {
        QTest::addColumn<QString>("noteId");
        QTest::addColumn<QString>("firstHeading");  // "": any page first, only the count is checked
        QTest::newRow("acute coronary syndromes") << "lnote-card-acs-core" << "Acute coronary syndromes";
        QTest::newRow("chronic coronary disease") << "lnote-card-cad-core" << "Chronic coronary disease";
        QTest::newRow("chronic coronary review") << "lnote-card-cad-review" << "Chronic coronary disease";
        QTest::newRow("heart failure") << "lnote-card-hf-core" << "Heart failure";
        QTest::newRow("arrhythmias") << "lnote-card-arr-review" << "Arrhythmias";
        QTest::newRow("a subject's whole notes") << "note-card-1" << "Acute coronary syndromes";
        QTest::newRow("nephrology notes") << "note-neph-1" << "";
        QTest::newRow("nephrology library note") << "lnote-neph-gn-core" << "";
    }
    void notesOpenOnTheirOwnTopic() {
        QFETCH(QString, noteId);
        QFETCH(QString, firstHeading);
        SandboxHttp http(sandbox.baseUrl());
        const Json signedIn = http.postJson(QStringLiteral("/api/user/LoginWithOtp2"),
                                            Json{{"phone", "9876500001"}, {"userOTP", "1234"}, {"deviceType", "Windows"},
                                                 {"deviceName", "notes"}, {"deviceId", "d-notes"}, {"deviceUniqueId", "d-notes"}})
                                  .json();
        // The token is sent as the whole header value, with no scheme word before it.
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", QByteArray::fromStdString(signedIn.value("token", std::string()))}};
        const HttpResult metaReply = http.get(QStringLiteral("/api/v3/content/%1/pdf-cdn-meta").arg(noteId), auth);
        QCOMPARE(metaReply.status, 200);
        // The empty object as default lets the lookups below fall back to their own defaults when
        // "data" is absent, so the test fails on a check with a message.
        const Json meta = metaReply.json().value("data", Json::object());
        const QUrl url(QString::fromStdString(meta.value("url", std::string())));
        QVERIFY2(url.path().startsWith(QLatin1String("/media/pdf/")), qPrintable(url.toString()));
        // Just the path is requested, so the host and any query in the note's address play no
        // part.
        const HttpResult file = http.get(url.path());
        QCOMPARE(file.status, 200);
        QByteArray bytes = file.body;
        // The buffer reads from bytes without copying, and the document reads from the buffer.
        // They are declared in this order so that they are destroyed in reverse, the document
        // first.
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QPdfDocument pdf;
        pdf.load(&buffer);
        QCOMPARE(pdf.status(), QPdfDocument::Status::Ready);
        // A missing "pages" becomes -1, which no loaded document has as its count, so a note
        // without a claim fails too.
        QCOMPARE(pdf.pageCount(), meta.value("pages", -1));
        if (firstHeading.isEmpty()) return;
        // The page's text starts under its running head ("Cardiology notes · page 1 of 5").
        static const QRegularExpression runningHead(QStringLiteral("^.*? page 1 of \\d+ "));
        // simplified() turns line breaks into single spaces, so the pattern can cross from the
        // head into the text. "Cardiology notes · page 1 of 5 Heart failure is…" becomes "Heart
        // failure is…". Text without such a head is left as it is.
        const QString firstPage = pdf.getAllText(0).text().simplified().remove(runningHead);
        QVERIFY2(firstPage.startsWith(firstHeading), qPrintable(url.path() + QStringLiteral(" opens on: ") + firstPage.left(80)));
    }

    void generatedFilesHaveTheirTypes() {
        QFETCH(QString, path);
        QFETCH(QByteArray, mime);
        QFETCH(QByteArray, magic);
        SandboxHttp http(sandbox.baseUrl());
        const HttpResult r = http.get(path);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.header("Content-Type"), mime);
        QCOMPARE(r.header("Accept-Ranges"), QByteArray("bytes"));
        QVERIFY(r.body.size() > 1000);
        QVERIFY(r.body.startsWith(magic));
        // An MP4 file opens with a four-byte box size, so its "ftyp" mark is at bytes 4 to 7.
        if (path.endsWith(QLatin1String(".mp4"))) QCOMPARE(r.body.mid(4, 4), QByteArray("ftyp"));
        // Counts page objects in the raw file. The character after "/Page" is part of each pattern
        // so that the page tree's "/Type /Pages" is not counted as a page.
        if (path.endsWith(QLatin1String(".pdf"))) QVERIFY(r.body.count("/Type /Page\n") + r.body.count("/Type /Page\r") + r.body.count("/Type /Page ") >= 2);
    }

    // Offsets that depend on the clip's length cannot be written in a row, so negative marks stand
    // for them and are worked out once the whole file is known.
    void rangesAnswerPartsOrRefuse_data() {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("first");   // -1: no Content-Range expected
        QTest::addColumn<int>("length");  // bytes of body; -1: whole file
        QTest::newRow("first hundred") << QByteArray("bytes=0-99") << 206 << 0 << 100;
        // A length of -2 means everything from first to the end of the file.
        QTest::newRow("open end") << QByteArray("bytes=1000-") << 206 << 1000 << -2;
        // A first of -3 means the start is counted back from the end by length bytes.
        QTest::newRow("suffix") << QByteArray("bytes=-10") << 206 << -3 << 10;
        QTest::newRow("past the end") << QByteArray("bytes=99999999-") << 416 << -1 << 0;
        QTest::newRow("reversed is ignored") << QByteArray("bytes=50-10") << 200 << -1 << -1;
        QTest::newRow("several ranges send all") << QByteArray("bytes=0-1,5-9") << 200 << -1 << -1;
    }
    void rangesAnswerPartsOrRefuse() {
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(int, first);
        QFETCH(int, length);
        SandboxHttp http(sandbox.baseUrl());
        const QByteArray whole = http.get(QStringLiteral("/media/video/sample.mp4")).body;
        const int size = whole.size();
        const HttpResult r = http.get(QStringLiteral("/media/video/sample.mp4"), {{"Range", range}});
        QCOMPARE(r.status, status);
        // Must be tested before first == -1, because the 416 row carries that mark as well and
        // would otherwise be compared with the whole file.
        if (status == 416) {
            QCOMPARE(r.header("Content-Range"), QStringLiteral("bytes */%1").arg(size).toLatin1());
            return;
        }
        if (first == -1) {
            QCOMPARE(r.body, whole);
            return;
        }
        // For a file of 5000 bytes, "bytes=-10" gives start 4990 and 10 bytes, so the header reads
        // "bytes 4990-4999/5000"; "bytes=1000-" gives start 1000 and 4000 bytes, so "bytes
        // 1000-4999/5000".
        const int start = first == -3 ? size - length : first;
        const int bytes = length == -2 ? size - first : length;
        QCOMPARE(r.body, whole.mid(start, bytes));
        QCOMPARE(r.header("Content-Range"), QStringLiteral("bytes %1-%2/%3").arg(start).arg(start + bytes - 1).arg(size).toLatin1());
    }

    void unknownOrEscapingNamesAreNotFound_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("unknown") << QStringLiteral("/media/images/nothing.png");
        QTest::newRow("dot-dot") << QStringLiteral("/media/%2e%2e/%2e%2e/sandbox/data/users.json");
        QTest::newRow("encoded slash") << QStringLiteral("/media/..%2F..%2Fetc%2Fpasswd");
    }
    // A path that tries to climb out must get the same status as a name that does not exist, so a
    // 403 would fail here too.
    void unknownOrEscapingNamesAreNotFound() {
        QFETCH(QString, path);
        SandboxHttp http(sandbox.baseUrl());
        QCOMPARE(http.get(path).status, 404);
    }

    // The generated lecture video: ranges, a server that ignores them, and a connection cut
    // twice mid-file whose resumed pieces still add up to the whole file byte for byte.
    void generatedVideoAnswersRangesAndCuts() {
        SandboxHttp http(sandbox.baseUrl());
        const QString video = QStringLiteral("/generated-media/video/lecture.mp4?size=300000");
        const HttpResult whole = http.get(video);
        QCOMPARE(whole.status, 200);
        QCOMPARE(whole.body.size(), 300000);

        const HttpResult part = http.get(video, {{"Range", "bytes=1000-1999"}});
        QCOMPARE(part.status, 206);
        QCOMPARE(part.header("Content-Range"), QByteArray("bytes 1000-1999/300000"));
        QCOMPARE(part.body, whole.body.mid(1000, 1000));

        // A 200 in answer to a range request means the body starts at byte 0, so a client that
        // appended it to what it already had would spoil the file.
        const HttpResult ignored = http.get(video + QStringLiteral("&ignore_range=1"), {{"Range", "bytes=1000-"}});
        QCOMPARE(ignored.status, 200);
        QCOMPARE(ignored.body, whole.body);

        // The last byte of the file is number 299999, so 300000 is the first offset that cannot be
        // served.
        const HttpResult past = http.get(video, {{"Range", "bytes=300000-"}});
        QCOMPARE(past.status, 416);
        QCOMPARE(past.header("Content-Range"), QByteArray("bytes */300000"));

        // The server sends every byte before a cut, then closes: each piece ends exactly there.
        QByteArray joined;
        // The cuts are offsets in the file, not in a reply. The same address is asked each time,
        // and the pieces are 70000, 140000 and 90000 bytes long.
        const QString cut = video + QStringLiteral("&cut_at=70000,210000");
        const QList<int> ends{70000, 210000, 300000};
        for (int end : ends) {
            // The size of what has been joined is also the offset of the first byte still missing,
            // so it is where the next request starts.
            const HttpResult piece = joined.isEmpty() ? http.get(cut)
                                                      : http.get(cut, {{"Range", "bytes=" + QByteArray::number(joined.size()) + "-"}});
            // Checked before the append, since an empty joined is what marks the first piece, the
            // one asked for without a range.
            QCOMPARE(piece.status, joined.isEmpty() ? 200 : 206);
            joined += piece.body;
            QCOMPARE(joined.size(), end);
        }
        QCOMPARE(joined.size(), whole.body.size());
        QVERIFY(joined == whole.body);
    }

    // The lecture video under /media/ drops mid-file on request too, and resumes byte-exact.
    void mediaVideoIsCutAndResumed() {
        SandboxHttp http(sandbox.baseUrl());
        const QByteArray whole = http.get(QStringLiteral("/media/video/sample.mp4")).body;
        QVERIFY(whole.size() > 3000);
        // Cuts at one and two thirds, rounded down: a file of 10000 bytes is cut at 3333 and 6666.
        // The size check above keeps the cuts apart and away from zero.
        const int a = whole.size() / 3, b = 2 * whole.size() / 3;
        const QString cut = QStringLiteral("/media/video/sample.mp4?cut_at=%1,%2").arg(a).arg(b);
        QByteArray joined;
        for (int end : {a, b, int(whole.size())}) {
            const HttpResult piece = joined.isEmpty() ? http.get(cut)
                                                      : http.get(cut, {{"Range", "bytes=" + QByteArray::number(joined.size()) + "-"}});
            QCOMPARE(piece.status, joined.isEmpty() ? 200 : 206);
            joined += piece.body;
            QCOMPARE(joined.size(), end);
        }
        QVERIFY(joined == whole);
    }

    void eventStreamArrivesInTimedChunks() {
        QNetworkAccessManager nam;
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(sandbox.baseUrl().toString() + "/__sandbox/sse?count=3&interval_ms=60")));
        QList<QByteArray> reads;
        QElapsedTimer clock;
        clock.start();
        // Connecting after get() loses nothing: the reply's signals are delivered by the event
        // loop, which first runs in finished.wait() below. Each read is stored apart so that their
        // number can be checked later.
        connect(reply, &QNetworkReply::readyRead, this, [&] { reads << reply->readAll(); });
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(5000));
        // Picks up what may be left after the last readyRead. An empty read adds an entry to the
        // list but no bytes to the joined text.
        reads << reply->readAll();
        // Three chunks at 60 ms each make 180 ms; a server that sent them without waiting would
        // finish sooner.
        QVERIFY(clock.elapsed() >= 180);
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/event-stream"));
        const QByteArray all = reads.join();
        // Three chunks and the closing [DONE] line.
        QCOMPARE(all.count("data: "), 4);
        QVERIFY(all.startsWith("data: {\"index\":0,\"text\":\"chunk 0\"}\n\n"));
        QVERIFY(all.endsWith("data: [DONE]\n\n"));
        QVERIFY2(reads.size() >= 3, "the chunks came in one piece instead of one by one");
        reply->deleteLater();
    }

private:
    // Lives as long as the test object, so the address it gives holds for each test and row.
    testing_support::SandboxProcess sandbox;
};
REGISTER_TEST(MediaAndStreamTest);

#include "media_and_stream_test.moc"

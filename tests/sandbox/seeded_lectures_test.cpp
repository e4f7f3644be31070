#include <QRegularExpression>
#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// What the player reads of one seeded lecture, all of it the lecture's own: its address, its
// chapters and the enrichment built from them (looked up by id or by address), its renditions
// sized from the clip they play, and the hosted-video id the featured list and the embed page
// share.
class SeededLecturesTest : public QObject {
    Q_OBJECT
    // The length an MP4 file's movie header gives, in seconds (-1 without one).
    static double mp4Seconds(const QByteArray& file) {
        const qsizetype at = file.indexOf("mvhd");
        if (at < 0) return -1;
        const auto be = [&](qsizetype from, int bytes) {
            quint64 n = 0;
            for (int i = 0; i < bytes; ++i) n = (n << 8) | quint8(file.at(from + i));
            return n;
        };
        const bool wide = file.at(at + 4) == 1;  // version 1: 64-bit times and duration
        const quint64 scale = be(at + (wide ? 24 : 16), 4);
        const quint64 duration = be(at + (wide ? 28 : 20), wide ? 8 : 4);
        return scale ? double(duration) / double(scale) : -1;
    }

private slots:
    void initTestCase() {
        QVERIFY(sandbox.start());
        http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
        http_->postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", "9876500001"}});
        const Json r = http_->postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}}).json();
        auth_ = {{"Authorization", QByteArray::fromStdString(r.value("token", std::string()))}};
    }

    // Two lectures, two enrichments: each timeline is its chapters, in order, each concept
    // ending where the next chapter starts; the same document by id and by address.
    void enrichmentFollowsTheLecture_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("chapters");
        QTest::newRow("three chapters") << "vid-card-5" << QStringList{"Typical angina", "Stress tests", "When to stent"};
        QTest::newRow("two chapters") << "vid-neph-2" << QStringList{"KDIGO staging", "Urine indices"};
    }
    void enrichmentFollowsTheLecture() {
        QFETCH(QString, id);
        QFETCH(QStringList, chapters);
        const Json byId = get(QStringLiteral("/api/video/content/") + id + QStringLiteral("/enrichment"));
        const Json& timeline = byId["enrichment"]["concept_timeline"];
        QCOMPARE(int(timeline.size()), chapters.size());
        const Json marks = get(QStringLiteral("/api/videoChapterization/") + id);
        for (int i = 0; i < chapters.size(); ++i) {
            QCOMPARE(QString::fromStdString(timeline[i].value("concept", std::string())), chapters[i]);
            QCOMPARE(timeline[i].value("seconds", -1), marks[i].value("startTime", -2));
            if (i + 1 < chapters.size()) QCOMPARE(timeline[i].value("end_seconds", 0), marks[i + 1].value("startTime", 0) - 1);
        }
        QVERIFY(!byId["enrichment"]["difficulty"]["assumed_prerequisites"].empty());
        const QString address = sandbox.baseUrl().toString() + QStringLiteral("/media/lectures/") + id + QStringLiteral(".mp4");
        const Json byAddress = get(QStringLiteral("/api/video/enrichment-by-url?contentUrl=") + QString::fromLatin1(QUrl::toPercentEncoding(address)));
        QVERIFY(byAddress == byId);
    }

    // A lecture's address plays a clip as long as its record, so its clock, its end and its
    // chapters' starts agree with the list's "15:05 total"; a short lecture plays the sample.
    void lecturesPlayClipsAsLongAsTheirRecords_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("seconds");
        QTest::newRow("4 s, the sample") << "vid-card-1" << 4;
        QTest::newRow("14:25") << "vid-neuro-3" << 865;
        QTest::newRow("15:05, chapters at 5:00 and 12:00") << "vid-card-5" << 905;
        QTest::newRow("22:15") << "vid-card-4" << 1335;
    }
    void lecturesPlayClipsAsLongAsTheirRecords() {
        QFETCH(QString, id);
        QFETCH(int, seconds);
        const HttpResult clip = http_->get(QStringLiteral("/media/lectures/") + id + QStringLiteral(".mp4"));
        QCOMPARE(clip.status, 200);
        QCOMPARE(qRound(mp4Seconds(clip.body)), seconds);
        const HttpResult webm = http_->get(QStringLiteral("/media/lectures/") + id + QStringLiteral(".webm"));
        QCOMPARE(webm.status, 200);
        QVERIFY(webm.body.startsWith("\x1a\x45\xdf\xa3"));
        // A lecture-long clip stays small enough to make at every build and to serve at once.
        if (seconds > 4) QVERIFY2(clip.body.size() < 100 * 1024, qPrintable(QString::number(clip.body.size())));
    }

    // Every rendition of a lecture carries the size of the clip it plays.
    void renditionsAreSizedFromTheFile() {
        const qint64 bytes = http_->get(QStringLiteral("/media/lectures/vid-card-3.mp4")).body.size();
        QVERIFY(bytes > 1000);
        const Json files = get(QStringLiteral("/api/getVimeoVideo/vid-card-3"));
        QVERIFY(!files["files"].empty());
        for (const Json& f : files["files"]) {
            QCOMPARE(f.value("size", qint64(0)), bytes);
            QCOMPARE(QString::fromStdString(f.value("size_short", std::string())),
                     bytes < 1024 * 1024 ? QStringLiteral("%1 KB").arg((bytes + 512) / 1024)
                                         : QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1));
            QVERIFY(QString::fromStdString(f.value("link", std::string())).endsWith(QStringLiteral("/media/lectures/vid-card-3.mp4")));
        }
    }

    // A featured video names its hosted-video id; the embed page of that id plays the lecture's
    // own clip and the older player's proxy resolves it to the lecture's address.
    void featuredVideosNameTheirHostedId() {
        const Json featured = get(QStringLiteral("/api/getFindFeatured"));
        QVERIFY(!featured["video"].empty());
        for (const Json& v : featured["video"]) {
            const QString hosted = QString::fromStdString(v.value("video_url", std::string()));
            const QString id = QString::fromStdString(v.value("_id", std::string()));
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d+$")).match(hosted).hasMatch(), qPrintable(hosted));
            const HttpResult page = http_->get(QStringLiteral("/embed/video/") + hosted);
            QCOMPARE(page.status, 200);
            QVERIFY(page.body.contains((QStringLiteral("/media/lectures/") + id + QStringLiteral(".webm")).toUtf8()));
            const Json link = get(QStringLiteral("/api/video/vimeo-url/") + hosted);
            QVERIFY(QString::fromStdString(link["data"].value("link", std::string())).endsWith(QStringLiteral("/media/lectures/") + id + QStringLiteral(".mp4")));
        }
    }

private:
    Json get(const QString& path) {
        const HttpResult r = http_->get(path, auth_);
        if (r.status != 200) qWarning() << path << r.status;
        return r.json();
    }

    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
    QList<std::pair<QByteArray, QByteArray>> auth_;
};

REGISTER_TEST(SeededLecturesTest);
#include "seeded_lectures_test.moc"

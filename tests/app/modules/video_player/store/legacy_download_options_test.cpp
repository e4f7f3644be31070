/*
 * Checks how raw download rows turn into a short list of choices, how a byte count is written as
 * text, and how a size measured later is put on one of those choices. The rows are maps of strings
 * built by hand, handed to the rule functions, and the resulting label, size and link are compared
 * field by field. The tests share no state, so their order does not matter. applySize changes the
 * list it is given and reports by its return value whether a choice matched.
 */
#include <QTest>

#include "app/modules/video_player/store/legacy_download_options.h"
#include "tests/support/test_registry.h"

// The older player's download choices from its "downloadVideoData" rows.
class LegacyDownloadOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void optionsFromRows() {
        auto row = [](const char* rendition, const char* quality, const char* link, const char* size) {
            return QVariantMap{{QStringLiteral("rendition"), QString::fromLatin1(rendition)}, {QStringLiteral("quality"), QString::fromLatin1(quality)},
                               {QStringLiteral("link"), QString::fromLatin1(link)}, {QStringLiteral("size_short"), QString::fromLatin1(size)}};
        };
        // Five rows go in and two come out. The first 720p row keeps its place and its link; the
        // later 720p row does not replace it.
        const QVariantList rows{row("720p", "hd", "https://m/720.mp4", "1.2 MB"), row("360p", "", "https://m/360.mp4", ""),
                                row("720p", "hd", "https://m/other.mp4", "9 MB"),  // repeated rendition
                                row("540p", "sd", "", "1 MB"),                     // no link
                                row("", "sd", "https://m/x.mp4", "1 MB")};         // no rendition
        const auto options = legacy_download_options::fromRows(rows);
        QCOMPARE(options.size(), 2);
        // The label is the quality in capitals, a space and the rendition: "hd" and "720p" give
        // "HD 720p". An empty quality adds no space, so the second label is plain "360p".
        QCOMPARE(options[0].label, QStringLiteral("HD 720p"));
        // A size that is present gets one leading space; an absent one stays empty, without the
        // space.
        QCOMPARE(options[0].size, QStringLiteral(" 1.2 MB"));
        QCOMPARE(options[0].link, QStringLiteral("https://m/720.mp4"));
        QCOMPARE(options[1].label, QStringLiteral("360p"));
        QCOMPARE(options[1].size, QString());
        QVERIFY(legacy_download_options::fromRows({}).isEmpty());
    }

    void fileSizes_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("1023 bytes") << qint64(1023) << "1023 B";
        QTest::newRow("1024 bytes") << qint64(1024) << "1.00 KB";
        QTest::newRow("a kilobyte and a half") << qint64(1536) << "1.50 KB";
        // The unit is chosen from the byte count before rounding: 1048575 / 1024 is about
        // 1023.999, which is still KB and prints as 1024.00.
        QTest::newRow("just under a megabyte") << qint64(1048575) << "1024.00 KB";
        QTest::newRow("1,048,576 bytes") << qint64(1048576) << "1.00 MB";
        // There is no step from MB to a larger unit here: 1073741824 / 1048576 = 1024.
        QTest::newRow("a gigabyte in megabytes") << qint64(1073741824) << "1024.00 MB";
    }
    void fileSizes() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(legacy_download_options::formatFileSize(bytes), text);
    }

    // A measured size goes to the first choice whose label ends with the stream's rendition.
    void aMeasuredSizeGoesToItsRendition() {
        QList<legacy_download_options::Option> options{{QStringLiteral("HD 720p"), QStringLiteral(" 1.2 MB"), QStringLiteral("a")},
                                                       {QStringLiteral("SD 360p"), QString(), QStringLiteral("b")},
                                                       {QStringLiteral("360p"), QString(), QStringLiteral("c")}};
        // "SD 360p" and "360p" both end with the rendition; the earlier one takes the size and the
        // search stops there.
        QVERIFY(legacy_download_options::applySize(options, QStringLiteral("360p"), QStringLiteral("2.00 MB")));
        QCOMPARE(options[1].size, QStringLiteral("2.00 MB"));
        QCOMPARE(options[2].size, QString());
        // With no matching label the result is false and the sizes already held stay as they were.
        QVERIFY(!legacy_download_options::applySize(options, QStringLiteral("1080p"), QStringLiteral("9.00 MB")));
        QCOMPARE(options[0].size, QStringLiteral(" 1.2 MB"));
    }
};

REGISTER_TEST(LegacyDownloadOptionsTest);
#include "legacy_download_options_test.moc"

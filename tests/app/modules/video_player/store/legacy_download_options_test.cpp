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
        const QVariantList rows{row("720p", "hd", "https://m/720.mp4", "1.2 MB"), row("360p", "", "https://m/360.mp4", ""),
                                row("720p", "hd", "https://m/other.mp4", "9 MB"),  // repeated rendition
                                row("540p", "sd", "", "1 MB"),                     // no link
                                row("", "sd", "https://m/x.mp4", "1 MB")};         // no rendition
        const auto options = legacy_download_options::fromRows(rows);
        QCOMPARE(options.size(), 2);
        QCOMPARE(options[0].label, QStringLiteral("HD 720p"));
        QCOMPARE(options[0].size, QStringLiteral(" 1.2 MB"));
        QCOMPARE(options[0].link, QStringLiteral("https://m/720.mp4"));
        QCOMPARE(options[1].label, QStringLiteral("360p"));
        QCOMPARE(options[1].size, QString());
        QVERIFY(legacy_download_options::fromRows({}).isEmpty());
    }
};

REGISTER_TEST(LegacyDownloadOptionsTest);
#include "legacy_download_options_test.moc"

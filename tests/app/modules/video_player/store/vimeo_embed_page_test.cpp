/*
 * Feeds ids, roots and start seconds to vimeo_embed_page::videoPage and compares the encoded
 * address with one written out in full. Each slot ending in _data fills a table, and Qt Test runs
 * the slot of the same name once per row, fetching the columns by name.
 */
#include <QTest>

#include "app/modules/video_player/store/vimeo_embed_page.h"
#include "tests/support/test_registry.h"

// The hosted player's embed address: the id stays one path segment whatever it holds, an empty
// id leaves nothing between "/video/" and the query, and a root that is no web address gives
// nothing to load.
class VimeoEmbedPageTest : public QObject {
    Q_OBJECT
private slots:
    void videoPage_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("expected");
        const QString q = QStringLiteral("?loop=0&autoplay=1&muted=1&playsinline=1");
        QTest::newRow("digits") << "12345" << "https://player.example.com" << "https://player.example.com/video/12345" + q;
        // The root keeps its own path, and its closing slash is not doubled: "/embed/" and
        // "video/12345" join as "/embed/video/12345".
        QTest::newRow("root with slash") << "12345" << "http://127.0.0.1:8787/embed/" << "http://127.0.0.1:8787/embed/video/12345" + q;
        QTest::newRow("trimmed id") << " 77 " << "https://player.example.com" << "https://player.example.com/video/77" + q;
        // Left as they are, the slash would split the id into two segments, the question mark
        // would start the query early and the hash would cut off the rest as a fragment.
        QTest::newRow("path and query characters encoded")
            << "../1?x=1#f" << "https://player.example.com" << "https://player.example.com/video/..%2F1%3Fx%3D1%23f" + q;
        QTest::newRow("space and unicode") << "a b\u00e9" << "https://player.example.com" << "https://player.example.com/video/a%20b%C3%A9" + q;
        QTest::newRow("empty id") << "" << "https://player.example.com" << "https://player.example.com/video/" + q;
        QTest::newRow("blank id") << "  " << "https://player.example.com" << "https://player.example.com/video/" + q;
        QTest::newRow("no root") << "12345" << "" << "";
        QTest::newRow("root of another scheme") << "12345" << "file:///tmp" << "";
    }
    void videoPage() {
        QFETCH(QString, id);
        QFETCH(QString, root);
        QFETCH(QString, expected);
        const QUrl url = vimeo_embed_page::videoPage(id, root);
        // toEncoded() keeps the percent escapes that toString() may show decoded, such as %20 as a
        // space, and its result is plain ASCII, so fromLatin1 loses nothing.
        QCOMPARE(QString::fromLatin1(url.toEncoded()), expected);
    }

    // A chapter of a featured video starts the page at its second.
    void videoPageFromASecond_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<QString>("expected");
        const QString page = QStringLiteral("https://player.example.com/video/12345?loop=0&autoplay=1&muted=1&playsinline=1");
        QTest::newRow("chapter at 62 s") << "12345" << qint64(62) << page + "#t=62s";
        // Zero still writes "#t=0s", while the calls above that pass no start expect no fragment.
        QTest::newRow("start of the video") << "12345" << qint64(0) << page + "#t=0s";
        QTest::newRow("negative counts as 0") << "12345" << qint64(-5) << page + "#t=0s";
        QTest::newRow("empty id") << "" << qint64(30)
                                  << "https://player.example.com/video/?loop=0&autoplay=1&muted=1&playsinline=1#t=30s";
    }
    void videoPageFromASecond() {
        QFETCH(QString, id);
        QFETCH(qint64, start);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromLatin1(vimeo_embed_page::videoPage(id, QStringLiteral("https://player.example.com"), start).toEncoded()), expected);
    }
};

// The Q_OBJECT class lives in this .cpp, so its moc output is included after the class it refers
// to.
REGISTER_TEST(VimeoEmbedPageTest);
#include "vimeo_embed_page_test.moc"

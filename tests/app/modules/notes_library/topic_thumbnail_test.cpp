/*
 * Exercises a topic thumbnail and a scroll helper with real widgets. The colour parser is tested
 * on text alone, while the tile is tested through its size, its state changes and finally its
 * rendered pixels. For the failing picture, a fake image loader is placed in a scope attached to
 * the window before the thumbnail is created under it. State changes and scrolling need the event
 * loop, so those checks poll instead of reading the value once.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/ai_topic_thumbnail.h"
#include "app/widgets/morventa_image.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "app/widgets/scroll_to_top.h"
#include "tests/support/test_registry.h"

// The kit's topic thumbnail colour and the scroll back to the top.
class TopicThumbnailTest : public QObject {
    Q_OBJECT
private slots:
    void parseHex_data() {
        QTest::addColumn<QString>("text");
        // A 64-bit column keeps opaque colours positive: 0xFF3F51B5 would be negative in a signed
        // 32-bit integer and could not be told from the -1 marker by its sign.
        QTest::addColumn<qint64>("argb");  // -1: the soft accent instead
        QTest::newRow("six digits") << "3F51B5" << qint64(0xFF3F51B5);
        QTest::newRow("hash, spaces, lower case") << "  #3f51b5 " << qint64(0xFF3F51B5);
        // Eight digits are read with alpha first, so 80 is an alpha of 128 out of 255. Six digits
        // get full alpha, and other lengths are refused, including the three-digit short form.
        QTest::newRow("eight digits, half alpha") << "803F51B5" << qint64(0x803F51B5);
        QTest::newRow("three digits") << "#FFF" << qint64(-1);
        QTest::newRow("seven digits") << "1234567" << qint64(-1);
        QTest::newRow("a colour word") << "indigo" << qint64(-1);
    }
    void parseHex() {
        QFETCH(QString, text);
        QFETCH(qint64, argb);
        const std::optional<QColor> c = AiTopicThumbnail::parseHex(text);
        QCOMPARE(c.has_value(), argb >= 0);
        if (c) QCOMPARE(qint64(c->rgba()), argb);
    }

    // No address: the fallback tile at once, at the asked size.
    void emptyAddressShowsTheTile() {
        AiTopicThumbnail::Props props;
        props.width = 64;
        props.height = 40;
        AiTopicThumbnail thumb(props);
        QVERIFY(thumb.showsFallback());
        QCOMPARE(thumb.size(), QSize(64, 40));
    }

    // A picture that cannot be loaded: the plain colour box while it loads, then the tile of
    // the dominant colour with the fallback icon in the accent colour at its centre.
    void aFailedPictureShowsTheTile() {
        QWidget window;
        AppScope scope;
        auto* images = new FakeImageLoader;
        // The loader must be set to fail, provided and attached before the thumbnail exists, so
        // that its request reaches this fake.
        images->fail = true;
        scope.provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), images);
        AppScope::attach(&window, &scope);
        AiTopicThumbnail::Props props;
        props.imageUrl = QStringLiteral("https://cdn.test/topic.png");
        props.dominantColor = QStringLiteral("#3F51B5");
        props.width = 64;
        props.height = 64;
        props.radius = 14.4;
        auto* thumb = new AiTopicThumbnail(props, &window);
        window.resize(100, 100);
        // isVisible() is true only when the ancestors are shown too, so the later check of the
        // error view depends on this.
        window.show();
        auto* view = thumb->findChild<MorventaImage*>();
        QVERIFY(view);
        // Read before the event loop runs again, while the failure has not yet arrived. The
        // polling check below then lets it through.
        QCOMPARE(view->state(), MorventaImage::State::loading);
        QVERIFY(!thumb->showsFallback());
        QTRY_COMPARE(view->state(), MorventaImage::State::failed);
        QVERIFY(thumb->showsFallback());
        QTRY_VERIFY(view->errorView() && view->errorView()->isVisible());
        QVERIFY(!view->placeholderView() || !view->placeholderView()->isVisible());
        const QImage tile = thumb->grab().toImage();
        const QColor fill(0x3F, 0x51, 0xB5);
        // Column 32, row 3 lies on the top edge's middle, clear of the corners rounded by 14.4 and
        // of the icon at the centre. rgb() leaves alpha out of the comparison.
        QCOMPARE(tile.pixelColor(32, 3).rgb(), fill.rgb());
        const QColor accent = AppTokens::accent(thumb);
        int iconPixels = 0;
        // Scans the central 20 by 20 square of the 64-pixel tile. A pixel counts as icon when its
        // three channel differences add up to less than 24, so 8 + 8 + 7 still passes; this
        // tolerates smoothed edges. More than 10 of the 400 must match.
        for (int y = 22; y < 42; ++y)
            for (int x = 22; x < 42; ++x) {
                const QColor c = tile.pixelColor(x, y);
                if (qAbs(c.red() - accent.red()) + qAbs(c.green() - accent.green()) + qAbs(c.blue() - accent.blue()) < 24) ++iconPixels;
            }
        QVERIFY2(iconPixels > 10, qPrintable(QString::number(iconPixels)));
    }

    void scrollsBackToTheTop() {
        QScrollArea area;
        auto* tall = new QWidget;
        // Content 3000 high in an area 300 high leaves a scroll range of roughly 2700, so position
        // 1200 can be reached.
        tall->setMinimumHeight(3000);
        area.setWidget(tall);
        area.resize(300, 300);
        area.show();
        area.verticalScrollBar()->setValue(1200);
        scrollToTop(&area);
        // Polls for up to two seconds while events run, so a scroll spread over several frames
        // still passes.
        QTRY_COMPARE_WITH_TIMEOUT(area.verticalScrollBar()->value(), 0, 2000);
        scrollToTop(&area);  // already at the top: nothing moves
        QCOMPARE(area.verticalScrollBar()->value(), 0);
    }
};

REGISTER_TEST(TopicThumbnailTest);
#include "topic_thumbnail_test.moc"

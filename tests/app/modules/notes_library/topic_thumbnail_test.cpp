#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/widgets/ai_topic_thumbnail.h"
#include "app/widgets/scroll_to_top.h"
#include "tests/support/test_registry.h"

// The kit's topic thumbnail colour and the scroll back to the top.
class TopicThumbnailTest : public QObject {
    Q_OBJECT
private slots:
    void parseHex_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("argb");  // -1: the soft accent instead
        QTest::newRow("six digits") << "3F51B5" << qint64(0xFF3F51B5);
        QTest::newRow("hash, spaces, lower case") << "  #3f51b5 " << qint64(0xFF3F51B5);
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

    void scrollsBackToTheTop() {
        QScrollArea area;
        auto* tall = new QWidget;
        tall->setMinimumHeight(3000);
        area.setWidget(tall);
        area.resize(300, 300);
        area.show();
        area.verticalScrollBar()->setValue(1200);
        scrollToTop(&area);
        QTRY_COMPARE_WITH_TIMEOUT(area.verticalScrollBar()->value(), 0, 2000);
        scrollToTop(&area);  // already at the top: nothing moves
        QCOMPARE(area.verticalScrollBar()->value(), 0);
    }
};

REGISTER_TEST(TopicThumbnailTest);
#include "topic_thumbnail_test.moc"

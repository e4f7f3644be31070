#include <QTest>

#include "app/models/json_kit.h"
#include "app/models/zoom_live_model.h"
#include "app/modules/live_classes/view/live_class_detail_screen.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/widgets/tappable.h"
#include "tests/support/test_registry.h"

namespace {

ZoomLiveModel detailClass(const QByteArray& json) { return ZoomLiveModel::fromJson(json_kit::parse(json)); }

QStringList detailTexts(const QWidget* screen) {
    QStringList out;
    for (const KitText* t : screen->findChildren<KitText*>()) out << t->text();
    return out;
}

}  // namespace

// The detail's blocks as a handed-over class draws them (an empty id fetches nothing): the
// placeholder bars while an id-only class loads, the material tiles by kind, the host without a
// picture, the recording card and the box for a class with nothing published.
class LiveClassDetailScreenTest : public QObject {
    Q_OBJECT
private slots:
    void skeletonWhileAnIdOnlyClassLoads() {
        LiveClassDetailScreen screen(QStringLiteral("lc-1"), std::nullopt);
        QWidget* shape = screen.findChild<QWidget*>(QStringLiteral("LiveClassDetailSkeleton"));
        QVERIFY(shape);
        QList<QSize> bars;
        for (const SkeletonLine* line : shape->findChildren<SkeletonLine*>()) bars << line->sizeHint();
        // Widths of the full-width bars depend on the window; their heights are fixed.
        const QList<int> heights{18, 22, 14, 14, 14, 14, 12, 56};
        QCOMPARE(bars.size(), heights.size());
        for (int i = 0; i < bars.size(); ++i) QCOMPARE(bars[i].height(), heights[i]);
        QCOMPARE(bars[0].width(), 80);
        QCOMPARE(bars[1].width(), 280);
        QCOMPARE(bars[5].width(), 240);
    }

    void materialTilesByKind_data() {
        QTest::addColumn<QByteArray>("material");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::newRow("pdf") << QByteArray(R"({"kind": "pdf", "title": "Notes", "url": "https:\/\/x/n.pdf"})") << "picture_as_pdf" << "Notes";
        QTest::newRow("slide") << QByteArray(R"({"kind": "slide", "title": "Deck"})") << "slideshow" << "Deck";
        QTest::newRow("image") << QByteArray(R"({"kind": "image", "title": "ECG"})") << "image" << "ECG";
        QTest::newRow("other kind is a link") << QByteArray(R"({"kind": "video", "title": "Clip"})") << "link" << "Clip";
        QTest::newRow("no kind, no title") << QByteArray(R"({"url": "https:\/\/x"})") << "link" << "Material";
    }
    void materialTilesByKind() {
        QFETCH(QByteArray, material);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        LiveClassDetailScreen screen(QString(), detailClass(R"({"_id": "c", "topic": "T", "materials": [)" + material + "]}"));
        const QList<QWidget*> tiles = screen.findChildren<QWidget*>(QStringLiteral("materialTile"));
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles.first()->property("materialIcon").toString(), icon);
        auto* row = qobject_cast<Tappable*>(tiles.first()->parentWidget());
        QVERIFY(row);
        QCOMPARE(row->accessibleName(), title);
        QVERIFY(detailTexts(&screen).contains(QStringLiteral("MATERIALS")));
    }

    void hostRecordingAndPendingDetails() {
        // A past class with a host but no picture, and a recording without a passcode.
        const QByteArray pastClass = R"({"_id": "p", "topic": "Sepsis", "start_time": "2020-01-01T10:00:00Z", "duration": 45, )"
                                     R"("attendee_count": 12, "host_name": "Dr. Rao", "recording_url": "https:\/\/r/1"})";
        LiveClassDetailScreen past(QString(), detailClass(pastClass));
        QVERIFY(past.findChild<KitIconView*>(QStringLiteral("hostPlaceholder")));
        QVERIFY(past.findChild<QWidget*>(QStringLiteral("recordingCard")));
        const QStringList texts = detailTexts(&past);
        QVERIFY(texts.contains(QStringLiteral("Watch the recording")));
        QVERIFY(!texts.join(QLatin1Char('|')).contains(QStringLiteral("Passcode: ")));
        QCOMPARE(past.findChild<KitText*>(QStringLiteral("attendedCount"))->text(), QStringLiteral("12 attended"));
        QCOMPARE(past.findChild<KitText*>(QStringLiteral("classLength"))->text(), QStringLiteral("45 min"));
        QVERIFY(!past.findChild<QWidget*>(QStringLiteral("detailsPending")));

        // Only tags and a start: the box says nothing is published yet; no recording section.
        LiveClassDetailScreen bare(QString(), detailClass(R"({"_id": "b", "start_time": "2099-01-01T10:00:00Z", "tags": ["Cardio"]})"));
        QVERIFY(bare.findChild<QWidget*>(QStringLiteral("detailsPending")));
        QVERIFY(!bare.findChild<QWidget*>(QStringLiteral("recordingCard")));
        QVERIFY(!bare.findChild<KitText*>(QStringLiteral("attendedCount")));
    }
};

REGISTER_TEST(LiveClassDetailScreenTest);
#include "live_class_detail_screen_test.moc"

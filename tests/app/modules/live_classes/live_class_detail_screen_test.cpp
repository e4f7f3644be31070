#include <QTest>
#include <QUrl>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/models/zoom_live_model.h"
#include "app/modules/live_classes/view/live_class_detail_screen.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/tappable.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

ZoomLiveModel detailClass(const QByteArray& json) { return ZoomLiveModel::fromJson(json_kit::parse(json)); }

QStringList detailTexts(const QWidget* screen) {
    QStringList out;
    for (const KitText* t : screen->findChildren<KitText*>()) out << t->text();
    return out;
}

// Storage, a messenger, a signed-in token and a scripted server for one screen.
struct DetailWorld {
    DetailWorld() {
        messenger.makeCurrent();
        Clock::setSource(&clock);
        clock.setAutoAdvance(true);
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
    }
    ~DetailWorld() { Clock::setSource(nullptr); }
    static QString classPath(const QString& id) { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/liveclass/") + id).path(); }

    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    VirtualClock clock;
    testing_support::FakeTransport fake;
};

QString detailToast(const QWidget* screen) {
    auto* bar = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(screen));
    return bar ? bar->message() : QString();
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

    // What a 200 reply does to the class handed over by the card: a class under "data" or a
    // bare class body replaces it; a "data" that is no object, or a body that is no object,
    // leaves it on screen.
    void replyFormsAndTheHandedClass_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("topic");
        QTest::newRow("class under data") << QByteArray(R"({"data": {"_id": "c1", "topic": "Fresh"}})") << "Fresh";
        QTest::newRow("bare class body") << QByteArray(R"({"_id": "c1", "topic": "Bare"})") << "Bare";
        QTest::newRow("data is text") << QByteArray(R"({"data": "x"})") << "Handed";
        QTest::newRow("data is a list") << QByteArray(R"({"data": []})") << "Handed";
        QTest::newRow("body is a list") << QByteArray("[]") << "Handed";
    }
    void replyFormsAndTheHandedClass() {
        QFETCH(QByteArray, body);
        QFETCH(QString, topic);
        DetailWorld w;
        w.fake.on("GET", DetailWorld::classPath(QStringLiteral("c1")), testing_support::FakeTransport::Answer::json(200, body));
        LiveClassDetailScreen screen(QStringLiteral("c1"), detailClass(R"({"_id": "c1", "topic": "Handed"})"));
        testing_support::awaitTask(screen.refresh());
        QCOMPARE(w.fake.count("GET", DetailWorld::classPath(QStringLiteral("c1"))), 1);
        QVERIFY(!screen.loading());
        QVERIFY(screen.meeting());
        QCOMPARE(screen.meeting()->topic.value_or(QString()), topic);
        QVERIFY(detailTexts(&screen).contains(topic));
    }

    // A material tap by what the launcher does: an error gets the toast, a launcher that only
    // declines gets none, and a link this screen refuses to hand out counts as an error.
    void materialLaunchOutcomes_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("launches");
        QTest::addColumn<QString>("toast");
        QTest::newRow("opened") << "https://x/n.pdf" << "true" << 1 << QString();
        QTest::newRow("declined") << "https://x/n.pdf" << "false" << 1 << QString();
        QTest::newRow("launcher error") << "https://x/n.pdf" << "throw" << 1 << "Could not open material.";
        QTest::newRow("refused scheme") << "javascript:alert(1)" << "true" << 0 << "Could not open material.";
    }
    void materialLaunchOutcomes() {
        QFETCH(QString, url);
        QFETCH(QString, answer);
        QFETCH(int, launches);
        QFETCH(QString, toast);
        DetailWorld w;
        w.clock.setAutoAdvance(false);  // a toast stays up while the app clock stands still
        int calls = 0;
        testing_support::setFakeHandler(w.messenger, QString::fromLatin1(engine::channels::kUrlLauncher), [&](const engine::MethodCall&) {
            ++calls;
            if (answer == QLatin1String("throw")) throw engine::ChannelError(QStringLiteral("unavailable"), QStringLiteral("no handler"));
            return QVariant(answer == QLatin1String("true"));
        });
        Json material = Json::object();
        material["kind"] = "pdf";
        material["title"] = "Notes";
        material["url"] = url.toStdString();
        Json cls = Json::object();
        cls["_id"] = "c";
        cls["topic"] = "T";
        cls["materials"] = Json::array({material});
        LiveClassDetailScreen screen(QString(), ZoomLiveModel::fromJson(cls));
        screen.resize(420, 700);
        screen.show();
        auto* row = qobject_cast<Tappable*>(screen.findChild<QWidget*>(QStringLiteral("materialTile"))->parentWidget());
        QVERIFY(row);
        row->click();
        if (!toast.isEmpty()) QTRY_COMPARE(detailToast(&screen), toast);
        QTRY_COMPARE(calls, launches);
        QTest::qWait(50);
        QCOMPARE(detailToast(&screen), toast);
    }
};

REGISTER_TEST(LiveClassDetailScreenTest);
#include "live_class_detail_screen_test.moc"

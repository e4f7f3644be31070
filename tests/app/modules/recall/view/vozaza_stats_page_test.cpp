#include <QTest>
#include <QUrl>

#include "app/helpers/service_roots.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/modules/recall/view/vozaza_milestone_band.h"
#include "app/modules/recall/view/vozaza_stats_screen.h"
#include "app/widgets/kit_text.h"
#include "app/services/storage/preferences.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;

namespace {

QString statsPagePath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/vozaza") + tail).path(); }

// The top of `w` and the bottom of `above` in the coordinates of `w`'s window.
int statsPageGap(const QWidget* above, const QWidget* w) {
    const int bottom = above->mapTo(above->window(), QPoint(0, above->height())).y();
    return w->mapTo(w->window(), QPoint(0, 0)).y() - bottom;
}

}  // namespace

// The statistics page's rhythm: the hero, the milestone band and the streak strip stand 16
// apart and 16 above the deck's progress; a titled section begins 24 below the piece before it
// and its content 8 under its header.
class VozazaStatsPageTest : public QObject {
    Q_OBJECT
private slots:
    void sectionGaps_data() {
        QTest::addColumn<int>("streak");
        QTest::newRow("with a milestone band") << 9;
        QTest::newRow("without one") << 3;
    }
    void sectionGaps() {
        QFETCH(int, streak);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        QVERIFY(Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1")));
        Preferences::instance().remove(VozazaService::kStatsCacheKey);
        FakeTransport fake;
        const QByteArray stats = QStringLiteral(R"({"data": {"total": 12, "mastered": 4, "learning": 5, "new": 3, "retention_pct": 80,
            "streak": %1, "avg_session_seconds": 300, "due": {"total": 0, "by_source": {}}}})")
                                     .arg(streak)
                                     .toUtf8();
        fake.on("GET", statsPagePath(QStringLiteral("/stats")), FakeTransport::Answer::json(200, stats));
        VozazaService service;
        VozazaStatsScreen screen(&service);
        screen.resize(480, 1400);
        screen.show();
        QTRY_VERIFY(screen.stats().has_value() && !screen.loading());
        // The page's wrapped texts settle their heights one nested layout at a time.
        QTest::qWait(50);

        auto* hero = screen.findChild<QWidget*>(QStringLiteral("statsHero"));
        auto* tile = screen.findChild<QWidget*>(QStringLiteral("statsStreak"));
        auto* deckTitle = screen.findChild<QWidget*>(QStringLiteral("statsDeckTitle"));
        auto* legend = screen.findChild<QWidget*>(QStringLiteral("statsLegend"))->parentWidget();
        auto* caughtUp = screen.findChild<QWidget*>(QStringLiteral("statsCaughtUp"));
        QVERIFY(hero && tile && deckTitle && legend && caughtUp);
        auto* band = screen.findChild<VozazaMilestoneBand*>();
        QCOMPARE(band != nullptr, streak >= 7);
        if (band) {
            QCOMPARE(statsPageGap(hero, band), 16);
            QCOMPARE(statsPageGap(band, tile), 16);
        } else {
            QCOMPARE(statsPageGap(hero, tile), 16);
        }
        QCOMPARE(statsPageGap(tile, deckTitle), 16);
        // "Due by source": its header's words 24 under the legend, the empty line 8 under them.
        const KitText* dueTitle = nullptr;
        for (const KitText* t : screen.findChildren<KitText*>())
            if (t->text() == QLatin1String("Due by source")) dueTitle = t;
        QVERIFY(dueTitle);
        QCOMPARE(statsPageGap(legend, dueTitle->parentWidget()) + dueTitle->parentWidget()->layout()->contentsMargins().top(), 24);
        QCOMPARE(statsPageGap(dueTitle->parentWidget(), caughtUp), 8);
    }
};

REGISTER_TEST(VozazaStatsPageTest);
#include "vozaza_stats_page_test.moc"

#include <QTest>

#include "app/core/app_scope.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/challenges/store/study_board_texts.h"
#include "app/modules/challenges/view/study_leaderboard_screen.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_text.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
using StAnswer = FakeTransport::Answer;

namespace {

QString stPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

QString stText(QWidget* root, const QString& name) {
    auto* t = root->findChild<KitText*>(name);
    return t ? t->text() : QStringLiteral("<none:%1>").arg(name);
}

}  // namespace

// The study board: its texts, the Me card of a reply without "me", the silent reload every
// 60 s that keeps the board when it fails, and the reply for the toggles chosen last.
class StudyLeaderboardTest : public QObject {
    Q_OBJECT
private slots:
    void texts() {
        using namespace study_board_texts;
        QCOMPARE(minutes(0), QStringLiteral("0m"));
        QCOMPARE(minutes(59), QStringLiteral("59m"));
        QCOMPARE(minutes(60), QStringLiteral("1h"));
        QCOMPARE(minutes(61), QStringLiteral("1h 1m"));
        QCOMPARE(minutes(135), QStringLiteral("2h 15m"));
        QCOMPARE(participants(0), QStringLiteral("First in — be the one to break the ice."));
        QCOMPARE(participants(1), QStringLiteral("1 student studying in this window"));
        QCOMPARE(participants(37), QStringLiteral("37 students studying in this window"));
        QCOMPARE(friendlyHeader(QStringLiteral("day"), true, 0), QStringLiteral("Today's leaderboard"));
        QCOMPARE(friendlyHeader(QStringLiteral("week"), false, 50), QStringLiteral("This week's leaderboard"));
        QCOMPARE(friendlyHeader(QStringLiteral("day"), true, 130), QStringLiteral("Solid hours in. Stay with it."));
        QCOMPARE(friendlyHeader(QStringLiteral("week"), true, 30 * 60), QStringLiteral("You're on fire this week."));
    }

    void meCardAndSilentReload() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        VirtualClock clock;
        Clock::setSource(&clock);  // no auto-advance: the 60 s poll fires only when the test moves time
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        FakeTransport fake;
        fake.on("GET", stPath(QStringLiteral("/leaderboard/following")), StAnswer::json(200, R"({"success": true, "data": []})"));
        fake.on("GET", stPath(QStringLiteral("/leaderboard/study")),
                QList<StAnswer>{StAnswer::json(200, R"({"success": true, "participants": 1, "top": [{"rank": 1, "name": "Ra•••", "total_min": 61, "user_id": "u9", "streak": 3}]})"),
                                StAnswer::json(500, "{}")});
        LeaderboardService service{PlatformHttp(&fake)};
        StudyLeaderboardScreen screen(&service);
        screen.resize(800, 700);
        screen.show();
        QVERIFY(QTest::qWaitFor([&] { return screen.board().has_value() && !screen.loading(); }, 5000));
        QCOMPARE(stText(&screen, QStringLiteral("meHeader")), QStringLiteral("Today's leaderboard"));
        QCOMPARE(stText(&screen, QStringLiteral("meMinutes")), QStringLiteral("0m"));
        QCOMPARE(stText(&screen, QStringLiteral("meRank")), QStringLiteral("—"));
        QCOMPARE(stText(&screen, QStringLiteral("meRankLabel")), QStringLiteral("Not on board"));
        QCOMPARE(stText(&screen, QStringLiteral("participantsLine")), QStringLiteral("1 student studying in this window"));
        const int before = fake.count("GET", stPath(QStringLiteral("/leaderboard/study")));
        clock.advance(StudyLeaderboardScreen::kPollMs);
        QVERIFY(QTest::qWaitFor([&] { return fake.count("GET", stPath(QStringLiteral("/leaderboard/study"))) == before + 1; }, 5000));
        QTest::qWait(50);
        // The failed silent reload keeps the board that was there.
        QVERIFY(screen.board().has_value());
        QCOMPARE(screen.board()->top.size(), 1);
        QVERIFY(screen.findChild<QWidget*>(QStringLiteral("meCard")));
        Clock::setSource(nullptr);
    }
};

REGISTER_TEST(StudyLeaderboardTest);
#include "study_leaderboard_test.moc"

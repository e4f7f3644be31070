/*
 * Checks the strip of proactive moments against a fake transport that answers its one GET path.
 * Each test sets up temporary storage, a current messenger and usually a stored token before it
 * builds the banner, because the banner's load depends on them. After that the tests wait for
 * loading to end and read the moments, the request count or the geometry of the cards. Dismissals
 * travel through the stored preferences, so a second banner sees them too, and recorded student
 * activity is what makes a banner read its moments again.
 */
#include <algorithm>
#include <QTest>
#include <QUrl>

#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/modules/tutor/view/duzeri_proactive_banner.h"
#include "app/services/progress/student_activity.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/custom_button.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;

// The proactive moments strip on a fake transport: what the load shows for each answer, the
// one header it sends, and a dismissal that hides every moment of its kind.
class DuzeriMomentsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a token and an answer with the lines expected on screen, written as icon,
    // space, title. An empty list stands for a banner that shows nothing.
    void load_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("shown");
        // Four entries give three moments: the bare string is skipped, the entry without an icon
        // gets the robot, and an empty prompt does not drop its entry. Two share the kind
        // "streak", which the dismissal check needs.
        const QByteArray moments = R"({"success":true,"data":{"moments":[
            {"kind":"streak","icon":"🔥","title":"Keep it up","body":"Five days in a row","prompt":"What next?"},
            {"kind":"daily_start","title":"Good morning","prompt":"Plan my day"},
            "not an object",
            {"kind":"streak","icon":"🔥","title":"Still going","prompt":""}]}})";
        QTest::newRow("moments") << "tok-1" << 200 << moments << QStringList{"🔥 Keep it up", "🤖 Good morning", "🔥 Still going"};
        // The answer is the full one, so the empty result comes from the absent token and not from
        // the body.
        QTest::newRow("signed out") << "" << 200 << moments << QStringList{};
        QTest::newRow("refused") << "tok-1" << 200 << QByteArray(R"({"success":false})") << QStringList{};
        // Same good body as the first row: the status alone must be enough to show nothing.
        QTest::newRow("server error") << "tok-1" << 500 << moments << QStringList{};
        QTest::newRow("not json") << "tok-1" << 200 << QByteArray("<html>") << QStringList{};
        QTest::newRow("no moments key") << "tok-1" << 200 << QByteArray(R"({"success":true,"data":{}})") << QStringList{};
    }
    void load() {
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, shown);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        if (!token.isEmpty()) QVERIFY(Preferences::instance().setString(QStringLiteral("token"), token));
        FakeTransport fake;
        // The fake matches on the path, so scheme and host are cut from the service root.
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/duzeri/moments")).path();
        fake.on("GET", path, FakeTransport::Answer::json(status, body));
        // Declared after the transport, so it is destroyed first: the banner, its child, holds a
        // pointer to the fake and must go before it.
        QWidget window;
        auto* banner = new DuzeriProactiveBanner(&fake, &window);
        window.resize(1000, 130);
        window.show();
        banner->show();
        QTRY_VERIFY(!banner->isLoading());
        QStringList got;
        for (const DuzeriMoment& m : banner->moments()) got << m.icon + QLatin1Char(' ') + m.title;
        QCOMPARE(got, shown);
        // A banner without moments hides itself. The window has to be shown for this check, since
        // isVisible() is false for a child of a hidden window.
        QCOMPARE(banner->isVisible(), !shown.isEmpty());
        // With no token the banner must not ask at all; otherwise it asks once.
        QCOMPARE(fake.count("GET", path), token.isEmpty() ? 0 : 1);
        // Signed out, nothing was sent, and last() on an empty request list would assert.
        if (token.isEmpty()) return;
        // Exactly one header: the stored token, as it is.
        const HttpRequest& sent = fake.requests.last();
        // Comparing the whole list of names makes any extra header fail. The value is the bare
        // token, with no scheme word before it.
        QCOMPARE(sent.headers.names(), QList<QByteArray>{"Authorization"});
        QCOMPARE(QString::fromUtf8(sent.headers.value("Authorization")), token);
        if (shown.isEmpty()) return;

        // One dismissal hides both moments of its kind, now and on the next load.
        banner->dismiss(QStringLiteral("streak"));
        got.clear();
        for (const DuzeriMoment& m : banner->moments()) got << m.title;
        QCOMPARE(got, QStringList{"Good morning"});
        // The dismissal is stored under a key that ends in the kind, not in one moment's title,
        // and this is how the next banner learns of it.
        QVERIFY(Preferences::instance().getString(QStringLiteral("duzeri_moment_dismissed:streak")).has_value());
        // A fresh banner gets all three moments from the server again, so the single one left
        // shows that the stored dismissal is applied on loading.
        auto* again = new DuzeriProactiveBanner(&fake, &window);
        again->show();
        QTRY_VERIFY(!again->isLoading());
        QCOMPARE(again->moments().size(), 1);
        // This takes away the first banner's last moment, and an empty strip must hide at once,
        // without another load.
        banner->dismiss(QStringLiteral("daily_start"));
        QVERIFY(!banner->isVisible());
    }

    // The row stays 112 high whatever the body's length; the body fills what the top row (with
    // its small close) and the button leave of its card with whole lines at 12 × 1.4, a long one
    // ending in an ellipsis there, and never runs under the button.
    void bodyFillsTheCard() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        QVERIFY(Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1")));
        const QByteArray two = R"({"success":true,"data":{"moments":[
            {"kind":"weak_topic","icon":"🎯","title":"Valvular heart disease","body":"You missed three questions on aortic stenosis this week: the murmur, the pulse and when to refer for valve replacement. A short review now would fix them before the mock.","prompt":"Explain"},
            {"kind":"daily_start","icon":"☀️","title":"Plan the day","body":"Ten left.","prompt":"Plan"}]}})";
        FakeTransport fake;
        fake.on("GET", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/duzeri/moments")).path(), FakeTransport::Answer::json(200, two));
        QWidget window;
        auto* banner = new DuzeriProactiveBanner(&fake, &window);
        // The window has no layout, so the banner is sized by hand; the width gives both cards
        // room.
        window.resize(1100, 160);
        banner->resize(1100, 150);
        window.show();
        banner->show();
        // The count is part of the condition so that a banner which is merely not loading yet does
        // not pass.
        QTRY_VERIFY(!banner->isLoading() && banner->moments().size() == 2);
        QTest::qWait(20);
        const QList<KitText*> bodies = banner->findChildren<KitText*>(QStringLiteral("tutorMomentBody"));
        QCOMPARE(bodies.size(), 2);
        for (KitText* body : bodies) {
            QWidget* card = body->parentWidget();
            // Forces pending layout work through, so that the positions read below are current.
            card->layout()->activate();
            // The row's 112 less 6 above and 6 below leaves a card of 100.
            QCOMPARE(card->height(), 112 - 2 * 6);
            QCOMPARE(body->textStyle().height, 1.4);
            QCOMPARE(body->textStyle().size(), 12.0);
            CustomButton* ask = card->findChild<CustomButton*>();
            QVERIFY(ask);
            auto* close = card->findChild<IconButton*>();
            QVERIFY(close);
            QCOMPARE(close->icon(), QStringLiteral("close"));
            QCOMPARE(close->size(), QSize(IconButton::kSmallSide, IconButton::kSmallSide));
            QCOMPARE(close->glyphSize(), IconButton::kSmallGlyph);
            QVERIFY(close->y() + close->height() <= body->y());
            QVERIFY2(body->y() + body->heightForWidth(body->width()) <= ask->y(), qPrintable(body->text()));
            const bool longBody = body->text().startsWith(QLatin1String("You missed"));
            // Only the long text may be cut: a short body that came out elided would mean its room
            // was measured too small.
            QCOMPARE(body->elided(), longBody);
            if (longBody) {
                // As many lines as the room holds: one more would run under the button.
                const double line = body->textStyle().lineHeight();
                // A line is 12 × 1.4 = 16.8 high. The text's bottom plus one more line must pass
                // the button's top less the spacing, so a body cut one line too early fails here.
                QVERIFY(body->y() + body->heightForWidth(body->width()) + line > ask->y() - card->layout()->spacing());
            }
        }
    }

    // The cards stand on the strip's grid, 10 apart from its first one 12 in, after the moments
    // are read again as after the first read: the cards a re-read dropped take no room.
    void cardsKeepTheirPlacesWhenReadAgain() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        QVERIFY(Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1")));
        const QByteArray two = R"({"success":true,"data":{"moments":[
            {"kind":"weak_topic","icon":"🎯","title":"Valvular heart disease","body":"2 wrong answers so far.","prompt":"Explain"},
            {"kind":"daily_start","icon":"☀️","title":"Plan the day","body":"100 tutor messages left today.","prompt":"Plan"}]}})";
        FakeTransport fake;
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/duzeri/moments")).path();
        // One answer registered for the path serves all three reads of the loop.
        fake.on("GET", path, FakeTransport::Answer::json(200, two));
        QWidget window;
        auto* banner = new DuzeriProactiveBanner(&fake, &window);
        window.resize(1100, 160);
        banner->resize(1100, 150);
        window.show();
        banner->show();
        // Returns the x of each card in ascending order. Cards dropped by a re-read may still
        // await deferred deletion and would be found by name, so those deletions are carried out
        // first. The sort is needed because findChildren follows the object tree, not the screen.
        const auto places = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QList<int> xs;
            for (QWidget* card : banner->findChildren<QWidget*>(QStringLiteral("tutorMomentCard"))) {
                if (card->parentWidget() && card->parentWidget()->layout()) card->parentWidget()->layout()->activate();
                xs << card->x();
            }
            std::sort(xs.begin(), xs.end());
            return xs;
        };
        // The first pass checks the load that showing the banner starts; each later pass records
        // activity to cause one more. Waiting for the request count first keeps a pass from being
        // satisfied by the cards of the read before it.
        for (int read = 1; read <= 3; ++read) {
            if (read > 1) StudentActivity::instance().recordActivity();
            QTRY_COMPARE(fake.count("GET", path), read);
            QTRY_VERIFY(!banner->isLoading() && banner->moments().size() == 2);
            // The second card starts at 12 + 280 + 10 = 302: inset, card width, gap. The extra
            // brackets keep the commas of the list from splitting the macro's arguments.
            QTRY_COMPARE(places(), (QList<int>{12, 12 + 280 + 10}));
        }
    }

    // The weak topic's moment counts the wrong answers so far: work recorded while its page is
    // out of sight (a practice over the home) reads the moments again when the page shows, and
    // work recorded while it is on screen reads them at once.
    void readsTheRecordAgainWhenItsPageShows() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        QVERIFY(Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1")));
        // Builds a full answer with one moment whose body starts with the count. Json::array makes
        // the list explicit, as nested braces alone could be read as an object or as a different
        // nesting.
        const auto wrongSoFar = [](int n) {
            Json moment{{"kind", "weak_topic"}, {"icon", "🎯"}, {"title", "Trouble with Heart failure?"}, {"prompt", "Explain"},
                        {"body", std::to_string(n) + " wrong answers so far."}};
            const Json body{{"success", true}, {"data", {{"moments", Json::array({moment})}}}};
            return FakeTransport::Answer::json(200, QByteArray::fromStdString(body.dump()));
        };
        FakeTransport fake;
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/duzeri/moments")).path();
        // The answers are given in turn, so the number on screen tells which read it came from: 2,
        // 3, then 4.
        fake.on("GET", path, QList<FakeTransport::Answer>{wrongSoFar(2), wrongSoFar(3), wrongSoFar(4)});
        QWidget window;
        // A page between window and banner lets the test hide the banner's parent while the window
        // stays shown, as when another page covers the home.
        auto* page = new QWidget(&window);
        auto* banner = new DuzeriProactiveBanner(&fake, page);
        window.resize(1000, 130);
        page->resize(1000, 130);
        window.show();
        banner->show();
        // Gives the first word of the first moment's body, "2" from "2 wrong answers so far.", or
        // an empty string before the first load, when first() would assert.
        const auto body = [&] { return banner->moments().isEmpty() ? QString() : banner->moments().first().body.section(QLatin1Char(' '), 0, 0); };
        QTRY_COMPARE(body(), QStringLiteral("2"));
        page->hide();
        StudentActivity::instance().recordActivity();
        // Time for a wrongly started request to show up before the count is checked.
        QTest::qWait(50);
        QCOMPARE(fake.count("GET", path), 1);  // nothing is read for a page out of sight
        page->show();
        QTRY_COMPARE(body(), QStringLiteral("3"));
        // Showing the page again must cause one read, not one for the activity and another for the
        // show.
        QCOMPARE(fake.count("GET", path), 2);
        StudentActivity::instance().recordActivity();
        QTRY_COMPARE(body(), QStringLiteral("4"));
        QCOMPARE(fake.count("GET", path), 3);
    }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in a source file and
// has no header to carry its meta-object code.
REGISTER_TEST(DuzeriMomentsTest);
#include "duzeri_moments_test.moc"

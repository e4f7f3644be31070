#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "app/helpers/app_tokens.h"
#include "app/shell/in_app_notification_overlay.h"
#include "tests/support/test_registry.h"

namespace {

// A window with a navigator view, an exam switch and a recorder of the links opened.
struct OverlayFixture {
    QWidget window;
    QWidget* navigator = new QWidget(&window);
    bool exam = false;
    QList<QUrl> links;
    InAppNotificationOverlay overlay{{[this] { return exam; }, [this] { return navigator; }, [this](const QUrl& u) { links << u; }}};
    OverlayFixture() {
        window.resize(800, 600);
        navigator->resize(800, 600);
        window.show();
    }
};

using N = InAppNotificationOverlay::Notification;

}  // namespace

// The notification card: its display time, the exam silence, one card at a time, the tap that
// runs the caller's action and opens the link, and the close that does neither.
class InAppNotificationOverlayTest : public QObject {
    Q_OBJECT
private slots:
    void displayTimes_data() {
        QTest::addColumn<QString>("deepLink");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("ms");
        QTest::newRow("nothing") << "" << "" << "" << "" << 4000;
        QTest::newRow("deep link only") << "morventazqd://mocks" << "" << "" << "Open" << 6000;
        QTest::newRow("image only") << "" << "http://x/a.png" << "" << "" << 6000;
        QTest::newRow("own label") << "morventazqd://mocks" << "" << "Start" << "Start" << 6000;
    }
    void displayTimes() {
        QFETCH(QString, deepLink);
        QFETCH(QString, image);
        QFETCH(QString, action);
        QFETCH(QString, label);
        QFETCH(int, ms);
        const N n{QStringLiteral("T"), QStringLiteral("B"), QString(), deepLink, image, action, {}};
        QCOMPARE(InAppNotificationOverlay::actionLabelFor(n), label);
        QCOMPARE(InAppNotificationOverlay::displayMsFor(n), ms);
    }

    void typeLooks_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("accent");
        QTest::newRow("streak") << "streak" << "local_fire_department" << "success";
        QTest::newRow("gap 5d") << "study_gap_5d" << "warning" << "warning";
        QTest::newRow("gap 2d on the accent") << "study_gap_2d" << "warning" << "accent";
        QTest::newRow("security") << "security" << "shield" << "danger";
        QTest::newRow("order") << "order_shipped" << "local_shipping" << "accent";
        QTest::newRow("empty") << "" << "notifications" << "accent";
        QTest::newRow("inapp_push") << "inapp_push" << "notifications" << "accent";
    }
    void typeLooks() {
        QFETCH(QString, type);
        QFETCH(QString, icon);
        QFETCH(QString, accent);
        QWidget w;
        const InAppNotificationOverlay::Look look = InAppNotificationOverlay::lookOf(type);
        QCOMPARE(look.icon, icon);
        const QColor expected = accent == QLatin1String("success") ? AppTokens::success(&w)
                                : accent == QLatin1String("warning") ? AppTokens::warning(&w)
                                : accent == QLatin1String("danger")  ? AppTokens::danger(&w)
                                                                     : AppTokens::accent(&w);
        QCOMPARE(look.accent(&w), expected);
    }

    void droppedDuringAnExam() {
        OverlayFixture f;
        f.exam = true;
        f.overlay.show(N{QStringLiteral("T"), QStringLiteral("B"), {}, {}, {}, {}, {}});
        QVERIFY(!f.overlay.current());
        f.exam = false;
        QTest::qWait(50);
        QVERIFY(!f.overlay.current());  // not kept for after the exam
    }

    void aNewerCardReplacesTheShownOne() {
        OverlayFixture f;
        f.overlay.show(N{QStringLiteral("First"), {}, {}, {}, {}, {}, {}});
        QPointer<InAppNotificationCard> first = f.overlay.current();
        QVERIFY(first);
        f.overlay.show(N{QStringLiteral("Second"), {}, {}, {}, {}, {}, {}});
        QVERIFY(first.isNull() || first->closed());
        QCOMPARE(f.overlay.current()->notification().title, QStringLiteral("Second"));
        QCOMPARE(f.window.findChildren<InAppNotificationCard*>().size() - (first ? 1 : 0), 1);
    }

    void tapRunsTheActionThenOpensTheLink() {
        OverlayFixture f;
        int taps = 0;
        f.overlay.show(N{QStringLiteral("Mock ready"), QStringLiteral("Grand mock 4"), QStringLiteral("mock"), QStringLiteral("morventazqd://mocks"), {}, {},
                         [&] { ++taps; }});
        QPointer<InAppNotificationCard> card = f.overlay.current();
        QVERIFY(card);
        QCOMPARE(card->displayMs(), 6000);
        QTest::qWait(350);  // slid in
        QVERIFY(card->geometry().top() >= 0);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(40, 20));
        QCOMPARE(taps, 1);
        QCOMPARE(f.links, (QList<QUrl>{QUrl(QStringLiteral("morventazqd://mocks"))}));
        QVERIFY(!f.overlay.current());
    }

    void closeNeitherTapsNorOpens() {
        OverlayFixture f;
        int taps = 0;
        f.overlay.show(N{QStringLiteral("T"), QStringLiteral("B"), {}, QStringLiteral("morventazqd://mocks"), {}, {}, [&] { ++taps; }});
        QPointer<InAppNotificationCard> card = f.overlay.current();
        auto* close = card->findChild<QAbstractButton*>(QStringLiteral("inAppClose"));
        QVERIFY(close);
        close->click();
        QVERIFY(QTest::qWaitFor([&] { return card.isNull() || card->closed(); }, 1000));
        QCOMPARE(taps, 0);
        QVERIFY(f.links.isEmpty());
    }

    // Four seconds, then it slides out by itself; a tap while it leaves still opens it.
    void leavesByItselfAfterItsTime() {
        OverlayFixture f;
        f.overlay.show(N{QStringLiteral("T"), QStringLiteral("B"), {}, {}, {}, {}, {}});
        QPointer<InAppNotificationCard> card = f.overlay.current();
        QCOMPARE(card->displayMs(), 4000);
        QTest::qWait(3900);
        QVERIFY(card && !card->closed());
        QVERIFY(QTest::qWaitFor([&] { return card.isNull() || card->closed(); }, 1500));
        QVERIFY(!f.overlay.current());
    }
};

REGISTER_TEST(InAppNotificationOverlayTest);
#include "in_app_notification_overlay_test.moc"

/*
 * Checks the in-app notification card from two sides. The table-driven tests call static functions
 * that turn a notification into its label, display time and look, with no card shown. The others
 * show a notification through the fixture's overlay, take the card from current() and follow it
 * until it is tapped, closed, replaced or timed out. They hold the card in a QPointer because it
 * may be deleted once it closes, and wait 350 ms for the slide-in before testing positions or
 * pixels.
 */
#include <QSignalSpy>
#include <QTest>
#include <QDir>
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/status_strip.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "app/shell/in_app_notification_overlay.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

namespace {

// A window with a navigator view, an exam switch and a recorder of the links opened.
struct OverlayFixture {
    // Declared first, so it exists before the navigator that is parented to it and is destroyed
    // after the overlay.
    QWidget window;
    QWidget* navigator = new QWidget(&window);
    bool exam = false;
    QList<QUrl> links;
    // The lambdas read the fixture's members when they are called, so a test can change exam after
    // construction and the overlay sees the new value.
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
    // A link or an image alone is enough to raise the time from 4000 to 6000 ms. The label falls
    // back to "Open" only where there is a link to open, and a notification's own action text
    // replaces that fallback.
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
        // The fields are positional here and in the tests below: title, body, type, link, image,
        // action text and tap callback. A field inserted in the middle would shift every one of
        // these lists.
        const N n{QStringLiteral("T"), QStringLiteral("B"), QString(), deepLink, image, action, {}};
        QCOMPARE(InAppNotificationOverlay::actionLabelFor(n), label);
        QCOMPARE(InAppNotificationOverlay::displayMsFor(n), ms);
    }

    // The icon and the accent are chosen separately: study_gap_2d has the warning icon but the
    // plain accent, while the 5 and 14 day gaps take the warning colour as well. Unknown, empty
    // and differently cased types fall back to the notifications icon on the accent.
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
        QTest::newRow("success") << "success" << "check_circle" << "success";
        QTest::newRow("mock improvement") << "mock_improvement" << "check_circle" << "success";
        QTest::newRow("warning") << "warning" << "warning" << "warning";
        QTest::newRow("gap 14d") << "study_gap_14d" << "warning" << "warning";
        QTest::newRow("mock") << "mock" << "timer" << "accent";
        QTest::newRow("mock available") << "mock_available" << "timer" << "accent";
        QTest::newRow("registration") << "razirezor_registration" << "timer" << "accent";
        QTest::newRow("order plain") << "order" << "local_shipping" << "accent";
        QTest::newRow("order confirmed") << "order_confirmed" << "local_shipping" << "accent";
        QTest::newRow("order delivered") << "order_delivered" << "local_shipping" << "accent";
        QTest::newRow("content") << "content" << "library_books" << "accent";
        QTest::newRow("new mcqs") << "new_mcqs" << "library_books" << "accent";
        QTest::newRow("new notes chapter") << "new_notes_chapter" << "library_books" << "accent";
        QTest::newRow("new video") << "new_video" << "library_books" << "accent";
        QTest::newRow("milestone") << "milestone_approaching" << "emoji_events" << "accent";
        QTest::newRow("unknown type") << "something_else" << "notifications" << "accent";
        QTest::newRow("case matters") << "Streak" << "notifications" << "accent";
    }
    void typeLooks() {
        QFETCH(QString, type);
        QFETCH(QString, icon);
        QFETCH(QString, accent);
        QWidget w;
        const InAppNotificationOverlay::Look look = InAppNotificationOverlay::lookOf(type);
        QCOMPARE(look.icon, icon);
        // The table holds token names because the colours are looked up through a widget. A word
        // other than success, warning or danger is taken as the accent.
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
        // Lets the event loop turn, so that a card put off until after the exam would have had
        // time to appear.
        QTest::qWait(50);
        QVERIFY(!f.overlay.current());  // not kept for after the exam
    }

    void aNewerCardReplacesTheShownOne() {
        OverlayFixture f;
        f.overlay.show(N{QStringLiteral("First"), {}, {}, {}, {}, {}, {}});
        QPointer<InAppNotificationCard> first = f.overlay.current();
        QVERIFY(first);
        f.overlay.show(N{QStringLiteral("Second"), {}, {}, {}, {}, {}, {}});
        // The replaced card may already be deleted or may still exist as closed; both count as
        // gone.
        QVERIFY(first.isNull() || first->closed());
        QCOMPARE(f.overlay.current()->notification().title, QStringLiteral("Second"));
        // A replaced card that still exists is left out of the count: with both alive it is 2 - 1
        // = 1, with the first deleted 1 - 0 = 1.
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
        // panelRect() is in the card's own coordinates, so the card's top is added to find where
        // the panel stands in the parent. A negative sum would mean that its top is still cut off.
        QVERIFY(card->geometry().top() + card->panelRect().top() >= 0);
        // The card is larger than its panel, so the point is measured from the panel's corner;
        // measured from the card's corner it could land in the shadow margin.
        QTest::mouseClick(card, Qt::LeftButton, {}, card->panelRect().topLeft().toPoint() + QPoint(40, 20));
        QCOMPARE(taps, 1);
        QCOMPARE(f.links, (QList<QUrl>{QUrl(QStringLiteral("morventazqd://mocks"))}));
        QVERIFY(!f.overlay.current());
    }

    void closeNeitherTapsNorOpens() {
        OverlayFixture f;
        int taps = 0;
        f.overlay.show(N{QStringLiteral("T"), QStringLiteral("B"), {}, QStringLiteral("morventazqd://mocks"), {}, {}, [&] { ++taps; }});
        QPointer<InAppNotificationCard> card = f.overlay.current();
        // Found by object name, so renaming the button in the card breaks this lookup.
        auto* close = card->findChild<IconButton*>(QStringLiteral("inAppClose"));
        QVERIFY(close);
        // A round button on the surface2 colour beside the filled action, not a bare icon.
        QTest::qWait(350);
        QCOMPARE(close->fillColour(), AppTokens::surface2(close));
        const QImage drawn = close->grab().toImage();
        // Four pixels in at half height lies within the round near its left edge, away from the
        // icon in the middle.
        QCOMPARE(drawn.pixelColor(4, close->height() / 2).rgb(), AppTokens::surface2(close).rgb());
        QDir().mkpath(build_paths::built(QStringLiteral("screenshots/shell")));
        QVERIFY(testing_support::saveShot(f.window.grab(), build_paths::built(QStringLiteral("screenshots/shell/in_app_card_action.png"))));
        close->click();
        // The null test has to come first, since the card may be deleted while this waits.
        QVERIFY(QTest::qWaitFor([&] { return card.isNull() || card->closed(); }, 1000));
        QCOMPARE(taps, 0);
        QVERIFY(f.links.isEmpty());
    }

    // The panel is lifted by the larger token shadow, not outlined: around it the shadow shows,
    // and its edge is the surface, not the border colour.
    void panelHasTheLargerShadow() {
        OverlayFixture f;
        f.overlay.show(N{QStringLiteral("T"), QStringLiteral("B"), {}, {}, {}, {}, {}});
        QPointer<InAppNotificationCard> card = f.overlay.current();
        QTest::qWait(350);
        const QRectF panel = card->panelRect();
        QVERIFY(panel.top() > 0 && panel.left() > 0);
        // The margins left and right of the panel are equal: with 20 on the left, the card is 40
        // wider than the panel.
        QCOMPARE(card->width() - panel.width(), 2 * panel.left());
        QImage shot(card->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        // Without the DrawWindowBackground flag the widget's background is not filled in, so the
        // transparent image keeps only what the card and its children paint.
        card->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        QDir().mkpath(build_paths::built(QStringLiteral("screenshots/shell")));
        QVERIFY(testing_support::saveShot(f.window.grab(), build_paths::built(QStringLiteral("screenshots/shell/in_app_card.png"))));
        // Below the panel's middle the shadow spills; inside its bottom edge the surface shows.
        const QColor spill = shot.pixelColor(int(panel.center().x()), int(panel.bottom()) + 6);
        // The image started fully transparent, so any alpha here was painted by the card.
        QVERIFY2(spill.alpha() > 0, "no shadow under the panel");
        const QColor edge = shot.pixelColor(int(panel.center().x()), int(panel.bottom()) - 6);
        QVERIFY(edge != AppTokens::border(card));
        // Lightness runs from 0 to 255, and a difference of up to 3 is accepted instead of an
        // exact match.
        QVERIFY2(std::abs(edge.lightness() - AppTokens::surface(card).lightness()) <= 3, qPrintable(edge.name() + QStringLiteral(" vs ") + AppTokens::surface(card).name()));
        // A press on the shadow outside the panel does not open the card.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(int(panel.center().x()), int(panel.bottom()) + 4));
        QVERIFY(f.overlay.current() == card);
    }

    // The picture's ring fills with the bytes the loader reports, then gives way to the picture.
    void pictureRingFollowsTheDownload() {
        OverlayFixture f;
        AppScope scope;
        auto* loader = new FakeImageLoader;
        // Four steps put the partial values at 0.25, 0.5 and 0.75, which the check further down
        // looks for.
        loader->progressSteps = 4;
        scope.provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), loader);
        // Attached before the card is shown, so that the loader can already be found from the
        // window when the picture is wanted.
        AppScope::attach(&f.window, &scope);
        f.overlay.show(N{QStringLiteral("New video"), QStringLiteral("B"), QStringLiteral("content"), {}, QStringLiteral("https://cdn.example/v.png"), {}, {}});
        QPointer<InAppNotificationCard> card = f.overlay.current();
        QWidget* image = card->findChild<QWidget*>(QStringLiteral("inAppImage"));
        QVERIFY(image);
        // -1 stands for no bytes reported yet. It is read before the event loop turns again, ahead
        // of any queued progress.
        QCOMPARE(image->property("loadedFraction").toDouble(), -1.0);
        QList<double> seen;
        // The property is polled, not followed by a signal, so a short-lived step can be missed.
        // Only changed values are kept, and later any one of the three partial values is enough.
        QVERIFY(QTest::qWaitFor([&] {
            const double v = image->property("loadedFraction").toDouble();
            if (seen.isEmpty() || seen.last() != v) seen << v;
            return v >= 1.0;
        }, 2000));
        QCOMPARE(loader->requests.size(), 1);
        QVERIFY2(seen.contains(0.25) || seen.contains(0.5) || seen.contains(0.75), "the ring never showed a part of the download");
        // The ring may not run backwards. The starting -1 fits this too, as it is below every
        // fraction.
        for (int i = 1; i < seen.size(); ++i) QVERIFY(seen[i] >= seen[i - 1]);
        // Another picture's bytes leave this ring alone.
        emit loader->downloadProgress(QUrl(QStringLiteral("https://cdn.example/other.png")), 1, 10);
        // Had the ring taken the other address's report, it would have dropped to 1 / 10 = 0.1.
        QCOMPARE(image->property("loadedFraction").toDouble(), 1.0);
        // The scope is declared after the fixture and so is destroyed before the window; removing
        // the card now keeps it from outliving the scope it was shown with.
        card->removeNow();
    }

    // Four seconds, then it slides out by itself; a tap while it leaves still opens it.
    void leavesByItselfAfterItsTime() {
        OverlayFixture f;
        f.overlay.show(N{QStringLiteral("T"), QStringLiteral("B"), {}, {}, {}, {}, {}});
        QPointer<InAppNotificationCard> card = f.overlay.current();
        QCOMPARE(card->displayMs(), 4000);
        // Stops 100 ms short of the 4000 ms display time to show that the card does not leave
        // early; the wait below then gives it up to 1500 ms to close.
        QTest::qWait(3900);
        QVERIFY(card && !card->closed());
        QVERIFY(QTest::qWaitFor([&] { return card.isNull() || card->closed(); }, 1500));
        // The overlay has let go of the card by the time it counts as closed, even if the object
        // itself still exists.
        QVERIFY(!f.overlay.current());
    }
};

REGISTER_TEST(InAppNotificationOverlayTest);
#include "in_app_notification_overlay_test.moc"

/*
 * Shows question images on a test page and checks whether a table or the picture appears, then
 * opens the full-screen viewer from the picture and works its controls. Table lookups go through a
 * real ExtractedTableService whose request is answered by the fake transport, so the number of
 * requests can be counted. The screenshot and viewer tests pass no table service, which leaves
 * just the picture. One of them has a fake picture loader and the other has none, so both the
 * loaded and the failed picture are covered.
 */
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/service_roots.h"
#include "app/services/enrichment/extracted_table_service.h"
#include "app/modules/shared_attempt/view/question_image_or_table.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "tests/support/test_registry.h"

using attempt_views_testing::AttemptViewsWorld;
using attempt_views_testing::findIn;
using testing_support::FakeTransport;

// A question image: the table read out of it replaces the picture (a blank table does not); the
// picture opens the full-screen viewer, which zooms at a double click and leaves only by its
// own controls.
class QuestionImageTest : public QObject {
    Q_OBJECT

    static QByteArray tableReply(const QString& url, const QString& markdown) {
        // The reply is keyed by image: data holds items, items holds the url, and the url holds
        // the markdown. The url must therefore be the very one the view asks about.
        const Json body{{"success", true}, {"data", {{"items", {{url.toStdString(), {{"markdown", markdown.toStdString()}}}}}}}};
        return QByteArray::fromStdString(body.dump());
    }

private slots:
    // Both rows of tableOrPicture use the same url and the service is built on the shared
    // Preferences, so an answer kept from one row could replace the next row's request and upset
    // its count of one.
    void init() { Preferences::instance().remove(QString::fromLatin1(ExtractedTableService::kPreferenceKey)); }

    void tableOrPicture_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<bool>("table");
        QTest::newRow("a table") << "| Lead | Territory |\n|---|---|\n| V4R | Right ventricle |" << true;
        QTest::newRow("white space only") << "  \n " << false;
    }
    void tableOrPicture() {
        QFETCH(QString, markdown);
        QFETCH(bool, table);
        AttemptViewsWorld world;
        world.signIn();
        const QString url = QStringLiteral("https://cdn.test/ecg-table.png");
        // The fake transport is keyed by method and path, so the host is cut off the full address
        // here.
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/content/extracted-tables")).path();
        world.net().on("POST", path, FakeTransport::Answer::json(200, tableReply(url, markdown)));
        ExtractedTableService tables(Preferences::instance());
        auto* view = new QuestionImageOrTable(url, &tables, {});
        QVERIFY(view->findChild<ZoomableNetworkImage*>());  // the picture while the table is looked up
        world.showPage(view);
        QVERIFY(QTest::qWaitFor([&] { return view->isResolved(); }, 3000));
        QTest::qWait(20);
        // Resolved means that the lookup is over, not that it found a table: the white space row
        // resolves as well and keeps the picture.
        QCOMPARE(view->showsTable(), table);
        QCOMPARE(bool(findIn<AppendedTableView>(view)), table);
        // A second view of the same image takes the answer from memory, without a request.
        auto* again = new QuestionImageOrTable(url, &tables, {});
        world.showPage(again);
        // There is no wait before this check, so the second view has to be resolved as soon as it
        // is shown.
        QVERIFY(again->isResolved());
        QCOMPARE(again->showsTable(), table);
        // Gives a stray second request time to arrive; without the pause the count could be read
        // too early and pass.
        QTest::qWait(50);
        QCOMPARE(world.net().count("POST", path), 1);
    }

    // Light and dark: the picture with its badge in a page, then the viewer zoomed in.
    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        AttemptViewsWorld world(dark);
        FakeImageLoader images;
        auto* page = new QWidget;
        auto* col = new QVBoxLayout(page);
        col->setContentsMargins(24, 24, 24, 24);
        col->addWidget(new QuestionImageOrTable(QStringLiteral("https://cdn.test/xray.png"), nullptr, {&images, nullptr}));
        col->addStretch(1);
        world.showPage(page);
        // The loader being asked is the first sign that the picture is on its way; the short wait
        // after it leaves time for delivery and painting before the shot.
        QVERIFY(QTest::qWaitFor([&] { return !images.requests.isEmpty(); }, 2000));
        QTest::qWait(60);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY(world.shot(QStringLiteral("question_image_") + theme));
        ZoomableNetworkImage* picture = findIn<ZoomableNetworkImage>(page);
        QVERIFY(!picture->failed());
        // A loaded picture takes its height from the width, 400 for 800, whereas the failed box in
        // viewer() is 100 high.
        QCOMPARE(picture->heightForWidth(800), 400);
        QTest::mouseClick(picture, Qt::LeftButton);
        ZoomViewerScaffold* viewer = nullptr;
        // The lambda assigns viewer on each poll and tests it before isLoading, so the pointer is
        // set once the wait succeeds.
        QVERIFY(QTest::qWaitFor([&] { return (viewer = findIn<ZoomViewerScaffold>(world.window())) && !viewer->isLoading(); }, 3000));
        QTest::mouseDClick(viewer, Qt::LeftButton, {}, QPoint(300, 300));
        QTest::qWait(30);
        QVERIFY(world.shot(QStringLiteral("question_image_viewer_") + theme));
    }

    void viewer() {
        AttemptViewsWorld world;
        auto* page = new QWidget;
        auto* col = new QVBoxLayout(page);
        col->addWidget(new QuestionImageOrTable(QStringLiteral("https://cdn.test/xray.png"), nullptr, {}));
        col->addStretch(1);
        world.showPage(page);
        QTest::qWait(30);
        ZoomableNetworkImage* picture = findIn<ZoomableNetworkImage>(page);
        QVERIFY(picture && picture->failed());  // no picture loader: the broken-image box
        QCOMPARE(picture->height(), 100);
        QTest::mouseClick(picture, Qt::LeftButton);
        ZoomViewerScaffold* viewer = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (viewer = findIn<ZoomViewerScaffold>(world.window())) && viewer->isVisible(); }, 3000));
        QTest::mouseDClick(viewer, Qt::LeftButton, {}, QPoint(200, 300));
        // The zoom keeps the clicked point in place. For x, a scale of 2.5 needs a shift of 200 -
        // 2.5 * 200 = -300, so 200 maps to 500 - 300 = 200.
        QCOMPARE(viewer->transform().m11(), 2.5);
        QCOMPARE(viewer->transform().map(QPointF(200, 300)), QPointF(200, 300));
        QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(10, 400));  // a click does not close it
        QVERIFY(viewer->isVisible());
        QTest::mouseClick(viewer->findChild<QWidget*>(QStringLiteral("ZoomViewerReset")), Qt::LeftButton);
        QVERIFY(viewer->transform().isIdentity());
        // Closing may hide the viewer or delete it. QPointer turns null on deletion, so the wait
        // accepts either outcome without touching a destroyed object, which the raw pointer could
        // not do.
        QPointer<ZoomViewerScaffold> gone(viewer);
        QTest::mouseClick(viewer->findChild<QWidget*>(QStringLiteral("ZoomViewerClose")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !gone || !gone->isVisible(); }, 3000));
    }
};

REGISTER_TEST(QuestionImageTest);
#include "question_image_test.moc"

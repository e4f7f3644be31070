#include <QFile>
#include <QTest>

#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/report_tab_strip.h"

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/featured/featured.h"
#include "app/modules/featured/view/featured_notes_view.h"
#include "app/modules/featured/view/featured_test_exam_page.h"
#include "app/modules/featured/view/featured_video_view.h"
#include "app/modules/featured/store/featured_test_session.h"
#include "app/modules/test_store/test_store.h"
#include "app/widgets/sheet_parts.h"
#include "app/api_service/api_service.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/shell/navigator.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace featured_module {
void registerModule(ModuleRegistry& registry);
}
namespace video_catalogue_module {
void registerModule(ModuleRegistry& registry);
}
namespace test_store_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

namespace {

struct FeaturedWorld {
    SandboxScreenWorld world;
    explicit FeaturedWorld(bool dark = false) : world(QStringLiteral("featured"), dark, {1000, 780}) {
        if (!world.ready()) return;
        StartupSteps steps;
        ModuleRegistry registry(steps);
        video_catalogue_module::registerModule(registry);
        test_store_module::registerModule(registry);
        featured_module::registerModule(registry);
        QList<RouteRow> rows;
        for (const RouteRow& row : registry.routes())
            if (row.name.startsWith(QLatin1String("featured"))) rows << row;
        world.useRoutes(rows);
    }
    ~FeaturedWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
};

featured_list_model::Videos featuredWorldVideo(const char* name, const char* topic) {
    featured_list_model::Videos v;
    v.sId = QStringLiteral("vid-card-1");
    v.topicName = QString::fromLatin1(name);
    v.topicId = QString::fromLatin1(topic);
    v.videoUrl = QStringLiteral("sample");
    return v;
}

}  // namespace

// The featured video's tabs and the featured notes' download against the sandbox.
class FeaturedViewsTest : public QObject {
    Q_OBJECT
private slots:
    void videoTabs() {
        for (bool dark : {false, true}) {
            FeaturedWorld w(dark);
            if (!w.world.ready()) QSKIP("the sandbox did not start");
            const QList<featured_list_model::Videos> list{featuredWorldVideo("STEMI", "top-card-acs"), featuredWorldVideo("Renal", "t2"),
                                                          featuredWorldVideo("STEMI", "t3"), featuredWorldVideo("Stroke", "t4")};
            w.world.open(QStringLiteral("featuredvideo"),
                         QVariantMap{{"featuredVideo", QVariant::fromValue(list[0])}, {"featuredVideoList", QVariant::fromValue(list)}});
            auto* view = w.world.window()->findChild<FeaturedVideoView*>();
            QVERIFY(view);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !view->rowTexts().isEmpty(); }));
            w.world.shot(dark ? QStringLiteral("featured_video_dark") : QStringLiteral("featured_video_light"));
            view->selectTab(1);
            QCOMPARE(view->rowTexts(), (QStringList{"Renal", "Stroke"}));
            if (dark) break;
            // Full screen keeps the header and the player, 0.922 of a window wider than high;
            // Escape leaves full screen before it leaves the page.
            auto* full = w.world.window()->findChild<QAbstractButton*>(QStringLiteral("fullScreenButton"));
            QVERIFY(full);
            QCOMPARE(full->accessibleName(), QStringLiteral("Full screen"));
            QWidget* player = w.world.window()->findChild<QWidget*>(QStringLiteral("featuredPlayer"));
            QCOMPARE(player->height(), int(780 * 0.5));
            QTest::mouseClick(full, Qt::LeftButton);
            QVERIFY(view->isPlayerFullScreen());
            QCOMPARE(full->accessibleName(), QStringLiteral("Exit full screen"));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return player->height() == int(780 * 0.922); }));
            QVERIFY(!w.world.window()->findChild<ReportTabStrip*>()->isVisible());
            w.world.shot(QStringLiteral("featured_video_fullscreen_light"));
            QTest::keyClick(view, Qt::Key_Escape);
            QVERIFY(!view->isPlayerFullScreen());
            QVERIFY(w.world.window()->findChild<ReportTabStrip*>()->isVisible());
            QVERIFY(w.world.window()->findChild<FeaturedVideoView*>());
        }
    }

    // The PDF is fetched from "/getPDF/<name>" and written under a plain name in the program's
    // documents folder.
    void notesDownload() {
        FeaturedWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        const QString docs = w.world.appSupport() + QStringLiteral("/documents");
        AppDocumentsFolder::setPath(docs);
        featured_list_model::Pdfs notes;
        notes.topicName = QStringLiteral("Cardiology notes");
        notes.contentUrl = w.world.apiRoot().toString() + QStringLiteral("/../media/pdf/cardiology-notes.pdf");
        w.world.open(QStringLiteral("featurednotes"), QVariantMap{{"featuredNotes", QVariant::fromValue(notes)}});
        auto* view = w.world.window()->findChild<FeaturedNotesView*>();
        QVERIFY(view);
        QCOMPARE(view->fileName(), QStringLiteral("cardiology-notes"));
        QVERIFY2(view->downloadUrl().endsWith(QStringLiteral("/getPDF/cardiology-notes.pdf")), qPrintable(view->downloadUrl()));
        const QString saved = awaitTask(view->downloadPdf());
        QCOMPARE(saved, docs + QStringLiteral("/cardiology-notes.pdf"));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(4) == QByteArray("%PDF"));
        w.world.shot(QStringLiteral("featured_notes_light"));
        AppDocumentsFolder::setPath(QString());
    }

    void takesAFeaturedTestToItsReport();
    void questionImagesAndThePalettePanel();
};

// A featured test taken to its report: answers sent with Next, the submission sheet, then the
// report of this attempt.
void FeaturedViewsTest::takesAFeaturedTestToItsReport() {
    FeaturedWorld w;
    if (!w.world.ready()) QSKIP("the sandbox did not start");
    const ApiService api;
    const featured_list_model::FeaturedListModel featured = awaitTask(api.getFeaturedList());
    QVERIFY(featured.test && !featured.test->isEmpty());
    const featured_list_model::TestsPaper test = featured.test->first();
    QVERIFY(test.questions && test.questions->size() >= 2);
    const CreateExamModel started = awaitTask(api.startExamTest(test.sId.value_or(QString()), QStringLiteral("2026-01-01T09:00:00.000Z"),
                                                                QStringLiteral("2026-01-01T10:00:00.000Z"), false, QString(), QString()));
    QVERIFY(started.sId);
    w.world.open(QStringLiteral("featuredTestExams"),
                 QVariantMap{{"featuredTestData", QVariant::fromValue(test)}, {"userexamId", *started.sId}, {"queNo", 1}});
    auto* page = w.world.window()->findChild<FeaturedTestExamPage*>();
    QVERIFY(page);
    w.world.shot(QStringLiteral("featured_test_light"));
    FeaturedTestSession* s = page->session();
    s->tapOption(0);
    awaitTask(s->next());
    QCOMPARE(s->index(), 1);
    // The palette moves this page: no second page and no second countdown.
    s->jumpTo(int(test.questions->size()) - 1);
    QCOMPARE(w.world.window()->findChildren<FeaturedTestExamPage*>().size(), 1);
    s->tapOption(1);
    auto submit = page->openSubmission(false);
    QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.window()->findChild<QWidget*>(QStringLiteral("submissionSheet")) != nullptr; }));
    w.world.shot(QStringLiteral("featured_submission_light"));
    auto* button = w.world.window()->findChild<sheet_parts::CtaButton*>(QStringLiteral("submitButton"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    awaitTask(std::move(submit));
    QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
    QCOMPARE(w.world.opened.last().first, QStringLiteral("testreportscreen"));
    QCOMPARE(w.world.opened.last().second.value("userexamId").toString(), *started.sId);
    QVERIFY(w.world.opened.last().second.value("report").isValid());
}

namespace {
// A 48 × 24 red PNG as a data URI, so the images show without the network.
const QString kFeaturedTinyPng = QStringLiteral(
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAADAAAAAYCAIAAAAzn+mLAAAAMElEQVR4nO3OQQ0AAAgEIOPYP4WxbOH5YCMANd2vVHwgJCQklB4ICQkJpQdCQkLHFuOg7D0r58vQAAAAAElFTkSuQmCC");
}  // namespace

// A question whose text holds an image marker and three images shows both segments, each with
// every image and the zoom hint; an option with an image shows it under the option. The palette
// panel beside the question colours each cell by the server's palette and moves this page.
void FeaturedViewsTest::questionImagesAndThePalettePanel() {
    FeaturedWorld w;
    if (!w.world.ready()) QSKIP("the sandbox did not start");
    const ApiService api;
    const featured_list_model::FeaturedListModel featured = awaitTask(api.getFeaturedList());
    QVERIFY(featured.test && !featured.test->isEmpty());
    featured_list_model::TestsPaper test = featured.test->first();
    QVERIFY(test.questions && test.questions->size() >= 2);
    (*test.questions)[0].questionText = QStringLiteral("Look at the ECG ----ecg---- Which artery is blocked?");
    (*test.questions)[0].questionImage = QStringList{kFeaturedTinyPng, kFeaturedTinyPng, kFeaturedTinyPng};
    (*(*test.questions)[0].options)[0].answerImage = kFeaturedTinyPng;
    const CreateExamModel started = awaitTask(api.startExamTest(test.sId.value_or(QString()), QStringLiteral("2026-01-01T09:00:00.000Z"),
                                                                QStringLiteral("2026-01-01T10:00:00.000Z"), false, QString(), QString()));
    QVERIFY(started.sId);
    w.world.open(QStringLiteral("featuredTestExams"), QVariantMap{{"featuredTestData", QVariant::fromValue(test)}, {"userexamId", *started.sId}});
    auto* page = w.world.window()->findChild<FeaturedTestExamPage*>();
    QVERIFY(page);
    QCOMPARE(w.world.window()->findChildren<SmartImage*>(QStringLiteral("questionImage")).size(), 6);
    QCOMPARE(w.world.window()->findChildren<KitText*>(QStringLiteral("zoomHint")).size(), 2);
    QCOMPARE(w.world.window()->findChild<KitText*>(QStringLiteral("zoomHint"))->text(), QStringLiteral("Tap the image to zoom In/Out"));
    auto* optionImage = w.world.window()->findChild<SmartImage*>(QStringLiteral("optionImage0"));
    QVERIFY(optionImage);
    QCOMPARE(optionImage->accessibleName(), QStringLiteral("Option %1 image").arg((*test.questions)[0].options->first().value.value_or(QString())));
    w.world.shot(QStringLiteral("featured_test_images_light"));

    FeaturedTestSession* s = page->session();
    s->tapOption(0);
    awaitTask(s->next());
    auto* open = w.world.window()->findChild<QAbstractButton*>(QStringLiteral("paletteDrawerButton"));
    QVERIFY(open);
    QTest::mouseClick(open, Qt::LeftButton);
    QVERIFY(page->paletteShown());
    QVERIFY(SandboxScreenWorld::waitFor([&] {
        auto* cell = w.world.window()->findChild<QAbstractButton*>(QStringLiteral("panelCell1"));
        return cell && cell->accessibleName() == QStringLiteral("Question 1, attempted");
    }));
    QCOMPARE(w.world.window()->findChild<QAbstractButton*>(QStringLiteral("panelCell2"))->accessibleName(), QStringLiteral("Question 2, not visited"));
    QVERIFY(w.world.window()->findChild<QWidget*>(QStringLiteral("paletteLegend")));
    w.world.shot(QStringLiteral("featured_palette_panel_light"));
    QTest::mouseClick(w.world.window()->findChild<QAbstractButton*>(QStringLiteral("panelCell2")), Qt::LeftButton);
    QCOMPARE(s->index(), 1);
    QCOMPARE(w.world.window()->findChildren<FeaturedTestExamPage*>().size(), 1);
    QTest::mouseClick(w.world.window()->findChild<QAbstractButton*>(QStringLiteral("panelBack")), Qt::LeftButton);
    QVERIFY(!page->paletteShown());
}

REGISTER_TEST(FeaturedViewsTest);
#include "featured_views_test.moc"

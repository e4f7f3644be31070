#include <QFile>
#include <QTest>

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

REGISTER_TEST(FeaturedViewsTest);
#include "featured_views_test.moc"

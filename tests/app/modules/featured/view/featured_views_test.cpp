/*
 * Drives the featured video, notes and exam pages as real widgets and checks what they show, load,
 * save and write. Tests that need a server build a FeaturedWorld, which starts a sandbox,
 * registers the module routes and swaps the video route for one whose player gets a recording web
 * view; they skip when the sandbox is not ready. Such a test opens a route with its arguments,
 * finds the page in the window, acts on it or on its session, and polls until the result appears.
 * Checks on colours, the chip and the position line use FeaturedExamOffline, a page built directly
 * on a two-question test. Both helpers tear their pages down in their destructors, so each test
 * starts with new ones.
 */
#include "engine/messenger.h"
#include "engine/channel_names.h"
#include "tests/support/fake_channels.h"
#include "app/widgets/bottom_toast.h"
#include <QAbstractButton>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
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
#include "app/modules/featured/view/featured_state_colours.h"
#include "app/modules/featured/view/featured_option_row.h"
#include "app/helpers/app_tokens.h"
#include <QColor>
#include "app/modules/featured/store/featured_test_session.h"
#include "app/modules/test_store/test_store.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"
#include "app/api_service/api_service.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/shell/navigator.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace featured_module {
// The registration functions are declared by hand here and below, so a change to their signature
// shows up as a link error in this test rather than as a compile error.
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

// The platform's web view as the featured page drives it: it records the pages it is told to
// load, and the test speaks for the page (full screen).
class FeaturedFakeWebView : public VideoWebView {
public:
    using VideoWebView::VideoWebView;
    // The widget also has a parent, which may delete it first. The QPointer is null by then, and
    // deleting null does nothing, so the widget is never freed twice.
    ~FeaturedFakeWebView() override { delete view_.data(); }
    // A QCoro task runs at once until its first suspension, and this one never suspends, so view()
    // already returns the widget when the call comes back.
    QCoro::Task<void> initialize(QWidget* parent) override {
        view_ = new QWidget(parent);
        view_->setAccessibleName(QStringLiteral("Hosted video player"));
        co_return;
    }
    QCoro::Task<void> setTransparentBackground() override { co_return; }
    QCoro::Task<void> load(QUrl url) override {
        // Nothing is fetched: the address is only noted. Tests read the first entry for the page
        // the player opened with, and the size and last entry to see a chapter start it again.
        loads.append(url);
        co_return;
    }
    void answerPermission(qint64, PermissionAnswer) override {}
    QWidget* view() const override { return view_; }
    using VideoWebView::fullScreenChanged;
    QList<QUrl> loads;

private:
    QPointer<QWidget> view_;
};

// The body and status of a GET on the sandbox (no sign-in: the embed page and media are open).
std::pair<int, QByteArray> featuredWorldGet(const QUrl& url) {
    // The manager is local and owns the reply, so the status and body must be copied out before
    // the return destroys both. A request that got no HTTP response has no status attribute, which
    // toInt() turns into 0, so a comparison with 200 fails rather than passing by accident.
    QNetworkAccessManager nam;
    QNetworkReply* reply = nam.get(QNetworkRequest(url));
    SandboxScreenWorld::waitFor([&] { return reply->isFinished(); });
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return {status, body};
}

// The sandbox together with the featured routes. When the sandbox is not ready the constructor
// returns before any route is set, so a test must check world.ready() before it opens a page.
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
        // Only routes whose name begins with "featured" are kept, so "featurednotes" and
        // "featuredTestExams" open real pages, while the other modules' routes are dropped.
        // "featuredvideo" is left out because its replacement is added below, and keeping both
        // would leave two rows with one name.
        for (const RouteRow& row : registry.routes())
            if (row.name.startsWith(QLatin1String("featured")) && row.name != QLatin1String("featuredvideo")) rows << row;
        // The featured video page as the module builds it, on a recording web view under the
        // sandbox's embed root.
        QUrl embed = world.apiRoot();
        // setPath() replaces the whole path of the API root and keeps its scheme, host and port,
        // so the player's pages come from the same sandbox server, under "/embed".
        embed.setPath(QStringLiteral("/embed"));
        RouteRow video;
        video.name = QStringLiteral("featuredvideo");
        video.shape = ArgumentShape::mapOrNone;
        video.transition = RouteTransition::instant;
        video.named = true;
        // The lambda holds a pointer to this world, so the world must stay where it was built for
        // as long as its routes are in use.
        video.build = [this, embed](const RouteArgs& a) -> QWidget* {
            const QVariant v = a.map().value(QStringLiteral("featuredVideo"));
            // A missing or foreign "featuredVideo" argument becomes an empty optional instead of a
            // default-built video, and a missing list becomes an empty list.
            return new FeaturedVideoView(
                v.canConvert<featured_list_model::Videos>() ? std::optional(v.value<featured_list_model::Videos>()) : std::nullopt,
                a.map().value(QStringLiteral("featuredVideoList")).value<QList<featured_list_model::Videos>>(),
                [this, embed](const QString& id, WindowVimeoPlayer::Callbacks callbacks, QWidget* parent) {
                    // The web view is made only when the player calls this factory, so webView
                    // stays null for a while after the page opens. Tests therefore wait for both
                    // the pointer and a first load before they use it.
                    return new WindowVimeoPlayer(id, std::move(callbacks), [this](QObject* owner) {
                        webView = new FeaturedFakeWebView(owner);
                        return webView.data();
                    }, embed.toString(), parent);
                });
        };
        rows << video;
        world.useRoutes(rows);
    }
    // A QPointer, because the view is created with the player's owner object and can go away with
    // it. It then reads as null instead of dangling.
    QPointer<FeaturedFakeWebView> webView;
    // The predicate never accepts a page, so popping does not stop at one. This happens in the
    // destructor body, while the world member and its server still exist. The short wait then runs
    // the event loop, so deletions that the pages deferred take place before the world goes.
    ~FeaturedWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
};

// All videos made here share one id and one address. Only the name and the topic differ, so those
// are what the page can tell them apart by.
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
        // Each round builds a world of its own, which is torn down at the end of the round, so the
        // dark page inherits nothing from the light one.
        for (bool dark : {false, true}) {
            FeaturedWorld w(dark);
            if (!w.world.ready()) QSKIP("the sandbox did not start");
            // "STEMI" appears twice under different topics, once as the playing video and once as
            // another entry. This is what the second tab's check relies on.
            const QList<featured_list_model::Videos> list{featuredWorldVideo("STEMI", "top-card-acs"), featuredWorldVideo("Renal", "t2"),
                                                          featuredWorldVideo("STEMI", "t3"), featuredWorldVideo("Stroke", "t4")};
            w.world.open(QStringLiteral("featuredvideo"),
                         QVariantMap{{"featuredVideo", QVariant::fromValue(list[0])}, {"featuredVideoList", QVariant::fromValue(list)}});
            auto* view = w.world.window()->findChild<FeaturedVideoView*>();
            QVERIFY(view);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !view->rowTexts().isEmpty(); }));
            // The chapters list takes 0.43 of the window's height and follows its resizes; where
            // the page leaves less room under the tabs it keeps inside the window.
            const auto chapters = [&] { return view->findChild<QWidget*>(QStringLiteral("chaptersList")); };
            QVERIFY(chapters());
            // The wanted height is the smaller of 0.43 of the window and the room below the list's
            // top edge: 2000 gives 860, 2400 gives 1032 and 780 gives 335 after int() cuts 335.4.
            // 780 comes last because the checks after the loop count on that height.
            for (const int high : {2000, 2400, 780}) {
                w.world.window()->resize(1000, high);
                // The layout follows a resize through the event loop, so the height is polled. The
                // list is looked up anew on each poll rather than held across the resize.
                QVERIFY(SandboxScreenWorld::waitFor([&] {
                    const QWidget* list = chapters();
                    const int room = view->height() - list->mapTo(view, QPoint(0, 0)).y();
                    return list->isVisible() && list->height() == std::min(int(high * 0.43), room);
                }));
                QVERIFY(chapters()->mapTo(view, QPoint(0, chapters()->height())).y() <= view->height());
            }
            // The cap itself follows the window alone, 335 here, even when the page has less room
            // and the list ends up shorter.
            QCOMPARE(chapters()->maximumHeight(), int(780 * 0.43));
            w.world.shot(dark ? QStringLiteral("featured_video_dark") : QStringLiteral("featured_video_light"));
            view->selectTab(1);
            // The playing "STEMI" and the other entry of that name are both left out, although
            // their topics differ. The rest keep the order of the list.
            QCOMPARE(view->rowTexts(), (QStringList{"Renal", "Stroke"}));
            // Full screen is checked in the light round only; the dark round ends here.
            if (dark) break;
            // Full screen as the page reports it keeps the header and the player, 0.922 of a
            // window wider than high; Escape leaves full screen before it leaves the page.
            QWidget* player = w.world.window()->findChild<QWidget*>(QStringLiteral("featuredPlayer"));
            QVERIFY(player);
            QCOMPARE(player->height(), int(780 * 0.5));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return w.webView && !w.webView->loads.isEmpty(); }));
            // The test emits the signal in the page's place. The state is checked straight after,
            // with no event loop turn between, so the view must take it over in the signal's own
            // call. Only the height is waited for, as it depends on layout: int(780 * 0.922) is
            // 719, up from 390.
            emit w.webView->fullScreenChanged(true);
            QVERIFY(view->isPlayerFullScreen());
            QVERIFY(SandboxScreenWorld::waitFor([&] { return player->height() == int(780 * 0.922); }));
            QVERIFY(!w.world.window()->findChild<ReportTabStrip*>()->isVisible());
            w.world.shot(QStringLiteral("featured_video_fullscreen_light"));
            emit w.webView->fullScreenChanged(false);
            QVERIFY(!view->isPlayerFullScreen());
            QVERIFY(w.world.window()->findChild<ReportTabStrip*>()->isVisible());
            emit w.webView->fullScreenChanged(true);
            // One Escape is spent on leaving full screen. The page must still be in the window
            // afterwards, which the last check looks for.
            QTest::keyClick(view, Qt::Key_Escape);
            QVERIFY(!view->isPlayerFullScreen());
            QVERIFY(w.world.window()->findChild<FeaturedVideoView*>());
        }
    }

    // A featured video from the sandbox's list plays in the hosted player's embed page: its
    // "video_url" is the hosted-video id, the page the player loads serves that lecture's own
    // clip, and a chapter starts the page again at its second.
    void featuredVideoPlaysInTheWebPlayer() {
        FeaturedWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        const ApiService api;
        const featured_list_model::FeaturedListModel featured = awaitTask(api.getFeaturedList());
        QVERIFY(featured.video && !featured.video->isEmpty());
        const featured_list_model::Videos video = featured.video->first();
        // The id must be digits only. An absent address becomes an empty string, which the
        // pattern's plus sign refuses, so a missing id fails here instead of being dereferenced
        // below.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+$")).match(video.videoUrl.value_or(QString())).hasMatch(),
                 qPrintable(video.videoUrl.value_or(QString())));
        w.world.open(QStringLiteral("featuredvideo"),
                     QVariantMap{{"featuredVideo", QVariant::fromValue(video)}, {"featuredVideoList", QVariant::fromValue(*featured.video)}});
        auto* view = w.world.window()->findChild<FeaturedVideoView*>();
        QVERIFY(view);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.webView && !w.webView->loads.isEmpty(); }));
        const QUrl page = w.webView->loads.first();
        QCOMPARE(page.path(), QStringLiteral("/embed/video/") + *video.videoUrl);
        QVERIFY(view->player()->initialized());
        // The recording web view loads nothing, so the test fetches the page itself to see that
        // the address given to the player is really served.
        const auto [status, html] = featuredWorldGet(page);
        QCOMPARE(status, 200);
        const QString lectureClip = QStringLiteral("/media/lectures/") + video.sId.value_or(QString()) + QStringLiteral(".webm");
        QVERIFY2(html.contains(lectureClip.toUtf8()), html.constData());
        // Copying the page's address keeps the server and port. The query and fragment belong to
        // the embed page, so both are cleared before the clip is requested.
        QUrl clip = page;
        clip.setPath(lectureClip);
        clip.setQuery(QString());
        clip.setFragment(QString());
        QCOMPARE(featuredWorldGet(clip).first, 200);
        // The lecture's chapters; the second one starts the page at its second.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return view->rowTexts().size() >= 2; }));
        // Each row reads its number and title over "video • " and its time in minutes and seconds.
        QVector<Tappable*> chapters;
        // The time is optional: "video • 3m 5s" and "video • " with nothing after it both match,
        // so a chapter without a known time still passes.
        const QRegularExpression timeLine(QStringLiteral("^video \u2022 (\\d+m \\d+s)?$"));
        int timed = 0;
        for (auto* b : view->findChildren<Tappable*>(QStringLiteral("chapterRow"))) {
            QVERIFY2(timeLine.match(b->accessibleDescription()).hasMatch(), qPrintable(b->accessibleDescription()));
            // The fixed part "video • " holds no letter m, so an m can only come from a time. The
            // count then proves that at least one row shows one.
            if (b->accessibleDescription().contains(QLatin1Char('m'))) ++timed;
            // The match is on the start of the name, so "2. " finds the second chapter and not the
            // twelfth.
            if (b->accessibleName().startsWith(QStringLiteral("2. "))) chapters << b;
        }
        QVERIFY(timed > 0);
        QVERIFY(!chapters.isEmpty());
        QTest::mouseClick(chapters.first(), Qt::LeftButton);
        // A chapter press must add exactly one load. It has to be the same path with a "t="
        // fragment, so the page is the same one and only the start differs.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.webView->loads.size() == 2; }));
        QVERIFY2(w.webView->loads.last().fragment().startsWith(QStringLiteral("t=")), qPrintable(w.webView->loads.last().toString()));
        QCOMPARE(w.webView->loads.last().path(), page.path());
        w.world.shot(QStringLiteral("featured_video_web_player_light"));
    }

    // The PDF is fetched from "/getPDF/<name>" and written under a plain name in the program's
    // documents folder.
    void notesDownload() {
        FeaturedWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        const QString docs = w.world.appSupport() + QStringLiteral("/documents");
        // The documents folder is set through a static call, so it applies to the whole program
        // and not to this page alone. Pointing it below the sandbox's support folder lets the test
        // check written files by their path.
        AppDocumentsFolder::setPath(docs);
        featured_list_model::Pdfs notes;
        notes.topicName = QStringLiteral("Cardiology notes");
        // Only the last part of this address matters: the page takes "cardiology-notes" as the
        // file name and builds its own "/getPDF/cardiology-notes.pdf" address from it, so the
        // "/../" in the middle never reaches the download.
        notes.contentUrl = w.world.apiRoot().toString() + QStringLiteral("/../media/pdf/cardiology-notes.pdf");
        // The handler must be in place before the page opens, because the page asks for the
        // permission on its own, without a press on Download.
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kPermissions),
                                        [](const engine::MethodCall& call) -> QVariant {
                                            if (call.method == QLatin1String("requestPermissions")) return QVariantMap{{"storage", "granted"}};
                                            return {};
                                        });
        w.world.open(QStringLiteral("featurednotes"), QVariantMap{{"featuredNotes", QVariant::fromValue(notes)}});
        auto* view = w.world.window()->findChild<FeaturedNotesView*>();
        QVERIFY(view);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return view->permissionGranted(); }));
        QCOMPARE(view->fileName(), QStringLiteral("cardiology-notes"));
        QVERIFY2(view->downloadUrl().endsWith(QStringLiteral("/getPDF/cardiology-notes.pdf")), qPrintable(view->downloadUrl()));
        // The task gives the path of the written file, or an empty string when nothing was saved.
        const QString saved = awaitTask(view->downloadPdf());
        QCOMPARE(saved, docs + QStringLiteral("/cardiology-notes.pdf"));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file starts with these four bytes, so an error page saved under the right name
        // would fail here.
        QVERIFY(file.read(4) == QByteArray("%PDF"));
        w.world.shot(QStringLiteral("featured_notes_light"));
        QCOMPARE(view->findChild<QAbstractButton*>(QStringLiteral("downloadButton"))->accessibleName(), QStringLiteral("Download"));
        // A PDF the server does not have: nothing is written and the page says so.
        featured_list_model::Pdfs missing = notes;
        missing.contentUrl = w.world.apiRoot().toString() + QStringLiteral("/../media/pdf/no-such-notes.pdf");
        w.world.open(QStringLiteral("featurednotes"), QVariantMap{{"featuredNotes", QVariant::fromValue(missing)}});
        FeaturedNotesView* other = nullptr;
        // The first notes page is still in the window beneath the new one, so a plain findChild
        // could return either. The loop takes the one that is not the first.
        for (auto* v : w.world.window()->findChildren<FeaturedNotesView*>())
            if (v != view) other = v;
        QVERIFY(other);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return other->permissionGranted(); }));
        QVERIFY(awaitTask(other->downloadPdf()).isEmpty());
        QVERIFY(!QFile::exists(docs + QStringLiteral("/no-such-notes.pdf")));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(w.world.window()))
                if (t->message() == QStringLiteral("Couldn\u2019t download right now. Please try again.")) return true;
            return false;
        }));
        AppDocumentsFolder::setPath(QString());
    }

    // Without the storage permission (refused, or no answer from the service) a download writes
    // nothing, says why and opens the app's settings page; the permission is asked once.
    void notesNeedStoragePermission_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("denied") << "denied";
        QTest::newRow("permanently denied") << "permanentlyDenied";
        QTest::newRow("no answer") << "";
    }
    void notesNeedStoragePermission() {
        QFETCH(QString, answer);
        FeaturedWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        const QString docs = w.world.appSupport() + QStringLiteral("/documents");
        AppDocumentsFolder::setPath(docs);
        int asked = 0, settings = 0;
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kPermissions),
                                        [&](const engine::MethodCall& call) -> QVariant {
                                            if (call.method == QLatin1String("requestPermissions")) {
                                                ++asked;
                                                // The row without an answer makes the handler throw,
                                                // so the page's request ends in an error instead of
                                                // a refusal. It must be treated like a refusal.
                                                if (answer.isEmpty()) throw std::runtime_error("no permission service");
                                                return QVariantMap{{"storage", answer}};
                                            }
                                            if (call.method == QLatin1String("openAppSettings")) ++settings;
                                            // Everything else, opening the settings page included,
                                            // is answered with true, so a failing settings call
                                            // cannot be what the test sees.
                                            return true;
                                        });
        featured_list_model::Pdfs notes;
        notes.contentUrl = w.world.apiRoot().toString() + QStringLiteral("/../media/pdf/cardiology-notes.pdf");
        w.world.open(QStringLiteral("featurednotes"), QVariantMap{{"featuredNotes", QVariant::fromValue(notes)}});
        auto* view = w.world.window()->findChild<FeaturedNotesView*>();
        // The one request comes from opening the page. Waiting for it first keeps it apart from
        // the downloads, which must not ask again.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return asked == 1; }));
        QVERIFY(awaitTask(view->downloadPdf()).isEmpty());
        // The second download shows what is repeated and what is not: two refused downloads open
        // the settings twice, while the count of requests stays at 1.
        QVERIFY(awaitTask(view->downloadPdf()).isEmpty());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return settings == 2; }));
        QVERIFY(!view->permissionGranted());
        QVERIFY(!QFile::exists(docs + QStringLiteral("/cardiology-notes.pdf")));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(w.world.window()))
                if (t->message() == QStringLiteral("Storage permission is required to save the PDF.")) return true;
            return false;
        }));
        QCOMPARE(asked, 1);
        AppDocumentsFolder::setPath(QString());
    }

    // The Mark for review and Guess buttons carry the question's marks in their colour: blue for
    // a mark without an answer, orange for an answer under review, brown for a guess, else the
    // accent.
    void marksShowInTheirColours_data() {
        QTest::addColumn<QString>("steps");  // o: choose the first option, m: mark, g: guess
        QTest::addColumn<QColor>("mark");
        QTest::addColumn<QColor>("guess");
        const QColor accent = AppTokens::accent(nullptr);
        QTest::newRow("nothing") << QString() << accent << accent;
        QTest::newRow("mark alone") << QStringLiteral("m") << QColor::fromRgba(0xFF1E88E5) << accent;
        QTest::newRow("answer marked") << QStringLiteral("om") << QColor::fromRgba(0xFFE89B20) << accent;
        QTest::newRow("guess") << QStringLiteral("og") << accent << FeaturedStateColours::guessButton(true, nullptr);
        // Marking a guess turns it into an answer under review: the mark button goes orange and
        // the guess button falls back to the accent, so the two never show their colours together
        // on this path.
        QTest::newRow("guess then mark") << QStringLiteral("ogm") << QColor::fromRgba(0xFFE89B20) << accent;
        QTest::newRow("mark twice") << QStringLiteral("mm") << accent << accent;
    }
    void marksShowInTheirColours() {
        QFETCH(QString, steps);
        QFETCH(QColor, mark);
        QFETCH(QColor, guess);
        // The page is never shown and no event loop runs between the steps and the checks, so the
        // buttons must take their colours directly from the session's changes.
        FeaturedExamOffline page(QStringLiteral("00:30:00"));
        for (const QChar step : steps) {
            if (step == QLatin1Char('o')) page.session()->tapOption(0);
            if (step == QLatin1Char('m')) page.session()->toggleMarkForReview();
            if (step == QLatin1Char('g')) page.session()->toggleGuess();
        }
        QCOMPARE(page.button("markButton")->fillColour(), mark);
        QCOMPARE(page.button("guessButton")->fillColour(), guess);
        // If the guess colour equalled the accent, the "guess" row would pass even with a button
        // that never changed.
        QVERIFY(FeaturedStateColours::guessButton(true, nullptr) != accent());
    }

    // An option is its key in a box and its text from the markup; a press anywhere on the row
    // chooses it, and the chosen row is outlined in green.
    void chosenOptionIsOutlinedInGreen() {
        FeaturedExamOffline page(QStringLiteral("00:30:00"));
        page.page->resize(800, 600);
        page.page->show();
        auto* option = page.page->findChild<FeaturedOptionRow*>(QStringLiteral("option0"));
        QVERIFY(option);
        QVERIFY(!option->chosen());
        QCOMPARE(option->value(), QStringLiteral("A"));
        QVERIFY(option->findChild<QWidget*>(QStringLiteral("optionText")));
        // The press lands on the text inside the row, not on the row itself, so it passes only if
        // the child lets the click reach the row.
        QTest::mouseClick(option->findChild<QWidget*>(QStringLiteral("optionText")), Qt::LeftButton);
        QCOMPARE(page.session()->selected(), 0);
        option = page.page->findChild<FeaturedOptionRow*>(QStringLiteral("option0"));
        // The row is looked up again on each poll, so the test does not depend on the same row
        // widget surviving the choice. The null check covers a moment with no row.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            option = page.page->findChild<FeaturedOptionRow*>(QStringLiteral("option0"));
            return option && option->chosen();
        }));
        QCOMPARE(option->outline(), AppTokens::success(option));
    }

    // The countdown chip turns to the danger colours under five minutes, not at five.
    void countdownChipTurnsUnderFiveMinutes_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<bool>("low");
        // 300 seconds is still normal and 299 is low, so these two rows pin the comparison as
        // strictly less than.
        QTest::newRow("five minutes") << QStringLiteral("00:05:00") << false;
        QTest::newRow("a second under") << QStringLiteral("00:04:59") << true;
        QTest::newRow("an hour") << QStringLiteral("01:00:00") << false;
    }
    void countdownChipTurnsUnderFiveMinutes() {
        QFETCH(QString, duration);
        QFETCH(bool, low);
        FeaturedExamOffline page(duration);
        // The fill is read right after construction, so the chip must be coloured from the
        // duration itself and not from a first tick.
        QCOMPARE(page.page->countdownFill(), low ? AppTokens::dangerSoft(page.page) : AppTokens::successSoft(page.page));
    }

    // The position reads "Q" and the question's place on its chip, then "of" and the count in
    // two digits; it follows a move.
    void positionLine() {
        FeaturedExamOffline page(QStringLiteral("00:30:00"));
        QCOMPARE(page.page->positionText(), QStringLiteral("Q 1 of 02"));
        // jumpTo() counts from zero and the line from one, so index 1 reads "Q 2". Only the count
        // is padded to two digits.
        page.session()->jumpTo(1);
        QCOMPARE(page.page->positionText(), QStringLiteral("Q 2 of 02"));
    }

    // "Yes" in the exit dialog ends the attempt: the countdown stops, so the page left beneath
    // the category page raises no time-up sheet later. "No" keeps it running.
    void exitDialogYesStopsTheCountdown() {
        FeaturedWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("featuredTestExams"),
                     QVariantMap{{"featuredTestData", QVariant::fromValue(FeaturedExamOffline::test(QStringLiteral("00:30:00")))}});
        auto* page = w.world.window()->findChild<FeaturedTestExamPage*>();
        QVERIFY(page);
        FeaturedTestSession* s = page->session();
        // The countdown is waited for first; otherwise a session that had not started yet would
        // pass as one that "Yes" had stopped.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return s->running(); }));
        auto cancel = [&] {
            for (auto* b : page->findChildren<IconButton*>())
                if (b->toolTip() == QStringLiteral("Cancel test")) return QTest::mouseClick(b, Qt::LeftButton);
            QFAIL("no Cancel test button");
        };
        auto answer = [&](const char* name) {
            sheet_parts::CtaButton* b = nullptr;
            QVERIFY(SandboxScreenWorld::waitFor([&] {
                b = w.world.window()->findChild<sheet_parts::CtaButton*>(QString::fromLatin1(name));
                return b && b->isVisible();
            }));
            QTest::mouseClick(b, Qt::LeftButton);
        };
        cancel();
        answer("ExitNo");
        // The first dialog must be gone before Cancel is pressed again, or the second press could
        // meet the dialog that is still closing.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.window()->findChild<sheet_parts::CtaButton*>(QStringLiteral("ExitNo")); }));
        QVERIFY(s->running());
        cancel();
        answer("ExitYes");
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !s->running(); }));
        const qint64 left = s->remainingSeconds();
        // The wait is longer than one second, so a countdown still running would have lowered the
        // remaining seconds by the time they are compared.
        QTest::qWait(1300);
        QCOMPARE(s->remainingSeconds(), left);
    }

    // These two are defined below the class, but they have to be declared among the private slots,
    // since QTest finds the functions to run there.
    void takesAFeaturedTestToItsReport();
    void questionImagesAndThePalettePanel();

private:
    static QColor accent() { return AppTokens::accent(nullptr); }
    // A page of a two-question test on no server: the buttons and the chip as it draws them.
    struct FeaturedExamOffline {
        FeaturedTestExamPage* page = nullptr;
        // The page has no parent, so this struct owns it and its destructor deletes it. With an
        // empty exam id and no question number, it starts on the first question.
        explicit FeaturedExamOffline(const QString& duration) { page = new FeaturedTestExamPage(test(duration), QString(), std::nullopt); }
        // Each question has the single option A, so 0 is the only option index that exists here.
        // It is static so that the exit dialog test can send the same test through a route.
        static featured_list_model::TestsPaper test(const QString& duration) {
            featured_list_model::TestsPaper test;
            test.timeDuration = duration;
            QList<featured_list_model::FeaturedTestData> questions;
            for (int i = 0; i < 2; ++i) {
                featured_list_model::FeaturedTestData q;
                q.sId = QStringLiteral("q%1").arg(i);
                q.questionText = QStringLiteral("Question %1").arg(i + 1);
                featured_list_model::Options a;
                a.value = QStringLiteral("A");
                a.answerTitle = QStringLiteral("First");
                q.options = QList<featured_list_model::Options>{a};
                questions << q;
            }
            test.questions = questions;
            return test;
        }
        ~FeaturedExamOffline() { delete page; }
        FeaturedTestSession* session() const { return page->session(); }
        sheet_parts::CtaButton* button(const char* name) const { return page->findChild<sheet_parts::CtaButton*>(QString::fromLatin1(name)); }
    };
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
    // The attempt is created on the server first, because its id ties the saved answers to the
    // report. The same id is passed to the page and expected back in the report's arguments.
    const CreateExamModel started = awaitTask(api.startExamTest(test.sId.value_or(QString()), QStringLiteral("2026-01-01T09:00:00.000Z"),
                                                                QStringLiteral("2026-01-01T10:00:00.000Z"), false, QString(), QString()));
    QVERIFY(started.sId);
    // "queNo" counts from one: 1 opens index 0, and a single Next then leads to index 1.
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
    // The task is kept and not awaited yet: it ends only after the sheet is answered, and the
    // press that answers it comes later in this function. Awaiting it here would wait for a press
    // that cannot happen.
    auto submit = page->openSubmission(false);
    QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.window()->findChild<QWidget*>(QStringLiteral("submissionSheet")) != nullptr; }));
    // Each count beside the dot of its state: green, blue, orange, red, brown, lavender.
    {
        QList<QColor> dots;
        for (auto* dot : w.world.window()->findChild<QWidget*>(QStringLiteral("submissionSheet"))->findChildren<QWidget*>(QStringLiteral("countDot")))
            dots << dot->property("dotColour").value<QColor>();
        using Count = FeaturedStateColours::Count;
        // The comparison is by position, so the order of the dots in the sheet matters as much as
        // their colours.
        QCOMPARE(dots, (QList<QColor>{QColor::fromRgba(0xFF33AD48), QColor::fromRgba(0xFF1E88E5), QColor::fromRgba(0xFFE89B20),
                                      QColor::fromRgba(0xFFE23B3B), FeaturedStateColours::countDot(Count::guess), QColor::fromRgba(0xFFAFA8FD)}));
    }
    w.world.shot(QStringLiteral("featured_submission_light"));
    auto* button = w.world.window()->findChild<sheet_parts::CtaButton*>(QStringLiteral("submitButton"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    awaitTask(std::move(submit));
    QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
    // This route does not start with "featured", so FeaturedWorld registered no page for it. The
    // request is read from the world's record of opened routes instead.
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
    // A copy that can be changed: the text and images are replaced before the page opens, while
    // the ids stay the server's, so the answer can still be saved.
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
    // The marker splits the text into two segments and each shows all three images, which makes 2
    // × 3 = 6. The hint appears once per segment, not once per image, hence 2 below.
    QCOMPARE(w.world.window()->findChildren<SmartImage*>(QStringLiteral("questionImage")).size(), 6);
    QCOMPARE(w.world.window()->findChildren<KitText*>(QStringLiteral("zoomHint")).size(), 2);
    QCOMPARE(w.world.window()->findChild<KitText*>(QStringLiteral("zoomHint"))->text(), QStringLiteral("Tap the image to zoom In/Out"));
    auto* optionImage = w.world.window()->findChild<SmartImage*>(QStringLiteral("optionImage0"));
    QVERIFY(optionImage);
    QCOMPARE(optionImage->accessibleName(), QStringLiteral("Option %1 image").arg((*test.questions)[0].options->first().value.value_or(QString())));
    w.world.shot(QStringLiteral("featured_test_images_light"));

    FeaturedTestSession* s = page->session();
    s->tapOption(0);
    // The answer has to be saved before the panel opens, as the panel colours its cells by what
    // the server holds.
    awaitTask(s->next());
    auto* open = w.world.window()->findChild<QAbstractButton*>(QStringLiteral("paletteDrawerButton"));
    QVERIFY(open);
    QTest::mouseClick(open, Qt::LeftButton);
    QVERIFY(page->paletteShown());
    // The panel is shown at once but its states arrive from the server, so the first cell is
    // polled until it reads as attempted.
    QVERIFY(SandboxScreenWorld::waitFor([&] {
        auto* cell = w.world.window()->findChild<QAbstractButton*>(QStringLiteral("panelCell1"));
        return cell && cell->accessibleName() == QStringLiteral("Question 1, attempted");
    }));
    // The page already stands on question 2 after Next, yet the cell says not visited, because
    // nothing has been saved for that question.
    QCOMPARE(w.world.window()->findChild<QAbstractButton*>(QStringLiteral("panelCell2"))->accessibleName(), QStringLiteral("Question 2, not visited"));
    QVERIFY(w.world.window()->findChild<QWidget*>(QStringLiteral("paletteLegend")));
    w.world.shot(QStringLiteral("featured_palette_panel_light"));
    // Cells are numbered from one, so panelCell2 stands for index 1. The move happens inside the
    // existing page, so there must still be just one.
    QTest::mouseClick(w.world.window()->findChild<QAbstractButton*>(QStringLiteral("panelCell2")), Qt::LeftButton);
    QCOMPARE(s->index(), 1);
    QCOMPARE(w.world.window()->findChildren<FeaturedTestExamPage*>().size(), 1);
    QTest::mouseClick(w.world.window()->findChild<QAbstractButton*>(QStringLiteral("panelBack")), Qt::LeftButton);
    QVERIFY(!page->paletteShown());
}

// The include that follows brings in the generated meta-object code, which a Q_OBJECT class
// defined in a .cpp file needs in order to link.
REGISTER_TEST(FeaturedViewsTest);
#include "featured_views_test.moc"

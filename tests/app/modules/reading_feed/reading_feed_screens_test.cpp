#include <QFontMetrics>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/theme_context.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/reading_feed/reading_feed.h"
#include "app/modules/reading_feed/view/article_body_view.h"
#include "app/modules/reading_feed/view/blog_comment_sheet.h"
#include "app/modules/reading_feed/view/blog_details_screen.h"
#include "app/modules/reading_feed/view/blog_screen.h"
#include "app/modules/reading_feed/view/review_filter_chip.h"
#include "app/modules/reading_feed/view/social_media_home_rail.h"
#include "app/modules/reading_feed/view/social_media_screen.h"
#include "app/modules/reading_feed/view/testimonial_screen.h"
#include "app/modules/reading_feed/view/write_review_sheet.h"
#include "app/services/community/social_media_service.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/network_image_cache.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_spinner.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/morventa_image.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "tests/support/await_task.h"
#include "tests/support/ring_shots.h"
#include "tests/support/test_registry.h"

namespace reading_feed_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

// The sandbox world with the home store and the social feed in scope and this module's routes.
struct ReadingFeedWorld {
    testing_support::SandboxScreenWorld world;
    QObject owner;
    // Real pictures from the sandbox (its video stills too), so the screenshots show covers,
    // avatars and thumbnails; or a loader for which every picture fails.
    explicit ReadingFeedWorld(bool dark, bool picturesFail = false) : world(QStringLiteral("reading_feed"), dark, {1000, 820}) {
        if (!world.ready()) return;
        QUrl stills = world.apiRoot();
        stills.setPath(QStringLiteral("/video-stills"));
        qputenv("PELSKORA_VIDEO_STILL_ROOT", stills.toString().toUtf8());
        world.scope()->provideInstance<HomeStore>(QStringLiteral("HomeStore"), new HomeStore({}, &owner));
        auto* failing = new FakeImageLoader;
        failing->setParent(&owner);
        failing->fail = true;
        world.scope()->provideInstance<ImageLoader>(QStringLiteral("ImageLoader"),
                                                    picturesFail ? static_cast<ImageLoader*>(failing) : new NetworkImageCache(&owner));
        world.scope()->provideInstance<SocialMediaService>(QStringLiteral("SocialMediaService"), new SocialMediaService(PlatformHttp(), &owner));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        reading_feed_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    ~ReadingFeedWorld() { qunsetenv("PELSKORA_VIDEO_STILL_ROOT"); }
    template <typename T>
    T* top() {
        T* found = nullptr;
        for (T* t : world.window()->findChildren<T*>())
            if (t->isVisible()) found = t;
        return found;
    }
    QString text(const char* name) {
        auto* t = world.window()->findChild<KitText*>(QString::fromLatin1(name));
        return t ? t->text() : QString();
    }
    bool toastSays(const QString& message) {
        return world.waitFor([&] {
            for (auto* toast : BottomToast::visibleToasts(world.window()))
                if (toast->message() == message) return true;
            return false;
        });
    }
    QString shotName(const char* what, bool dark) { return QString::fromLatin1(what) + (dark ? QStringLiteral("_dark") : QStringLiteral("_light")); }
};

void readingFeedClick(QWidget* root, const QString& name) {
    auto* w = root->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

int readingFeedCards(QWidget* root, const char* property) {
    int n = 0;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->property(property).isValid() && w->isVisible()) ++n;
    return n;
}

// Remembers every empty state with `title` that comes on show anywhere in the program, however
// briefly.
class EmptyStateWatch : public QObject {
public:
    explicit EmptyStateWatch(QString title) : title_(std::move(title)) { qApp->installEventFilter(this); }
    ~EmptyStateWatch() override { qApp->removeEventFilter(this); }
    int shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* empty = qobject_cast<EmptyState*>(watched); empty && empty->title() == title_) ++shown_;
        return false;
    }

private:
    QString title_;
    int shown_ = 0;
};

}  // namespace

class ReadingFeedScreensTest : public QObject {
    Q_OBJECT
private slots:
    void reviews_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The published reviews with their summary, the featured review kept out of the list, the
    // video chip; the form refuses a short text, sends a whole review (held for moderation) and
    // keeps a refused one open; signed out, "Write" opens nothing.
    void reviews() {
        QFETCH(bool, dark);
        ReadingFeedWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(reading_feed::reviewsRoute());
        TestimonialScreen* screen = nullptr;
        QVERIFY(w.world.waitFor([&] { return (screen = w.top<TestimonialScreen>()) && screen->reviews().size() == 7; }));
        QTRY_COMPARE(w.text("reviewsAverage"), QStringLiteral("4.4"));
        QCOMPARE(w.text("reviewsBasedOn"), QStringLiteral("Based on 7 reviews"));
        QCOMPARE(w.text("reviewsVerifiedCount"), QStringLiteral("4"));
        QVERIFY(w.text("reviewsFeaturedText").contains(QStringLiteral("sectional mocks felt exactly like the real paper")));
        QCOMPARE(readingFeedCards(screen, "reviewId"), 6);
        // Each chip carries its count on a badge of its own, the label alone as its name.
        auto* allChip = screen->findChild<ReviewFilterChip*>(QStringLiteral("reviewsFilter_All"));
        QVERIFY(allChip && allChip->chosen());
        QCOMPARE(allChip->label(), QStringLiteral("All"));
        QCOMPARE(allChip->badgeText(), QStringLiteral("7"));
        QVERIFY(w.world.shot(w.shotName("reviews", dark)));
        readingFeedClick(screen, QStringLiteral("reviewsFilter_Video"));
        QTRY_COMPARE(readingFeedCards(screen, "reviewId"), 2);
        readingFeedClick(screen, QStringLiteral("reviewsFilter_INI SS"));
        QTRY_COMPARE(readingFeedCards(screen, "reviewId"), 2);

        readingFeedClick(screen, QStringLiteral("reviewsWrite"));
        WriteReviewSheet* sheet = nullptr;
        QVERIFY(w.world.waitFor([&] { return (sheet = w.top<WriteReviewSheet>()) != nullptr; }));
        // The form opens at 85 % of the window's height and drags between 50 % and 95 %.
        QCOMPARE(sheet->property(kit_host::kSheetHeightProperty).toDouble(), 0.85);
        QCOMPARE(sheet->property(kit_host::kSheetMinHeightProperty).toDouble(), 0.5);
        QCOMPARE(sheet->property(kit_host::kSheetMaxHeightProperty).toDouble(), 0.95);
        QTest::qWait(300);
        const double share = double(sheet->height()) / w.world.window()->height();
        QVERIFY2(share > 0.75 && share <= 0.86, qPrintable(QStringLiteral("the form takes %1 of the window").arg(share)));
        auto* text = sheet->findChild<QPlainTextEdit*>(QStringLiteral("reviewText"));
        QTest::keyClicks(text, QStringLiteral("  Too short to count  "));
        readingFeedClick(sheet, QStringLiteral("reviewSubmit"));
        QVERIFY(w.toastSays(QStringLiteral("Please write at least 30 characters.")));
        text->setPlainText(QStringLiteral("The grand mocks and the error book moved my rank by two hundred places."));
        readingFeedClick(sheet, QStringLiteral("reviewStar4"));
        readingFeedClick(sheet, QStringLiteral("reviewExam_INI SS"));
        readingFeedClick(sheet, QStringLiteral("reviewFeature_Notes"));
        QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("reviewYear")), QStringLiteral("2026"));
        QCOMPARE(sheet->draft().rating, 4);
        QCOMPARE(sheet->draft().year, std::optional<qint64>(2026));
        QCOMPARE(sheet->pickedFeatures(), QStringList{QStringLiteral("Notes")});
        QVERIFY(w.world.shot(w.shotName("review_form", dark)));
        readingFeedClick(sheet, QStringLiteral("reviewSubmit"));
        QVERIFY(w.toastSays(QStringLiteral("Thanks — your review is queued for moderation.")));
        QVERIFY(w.world.waitFor([&] { return !w.top<WriteReviewSheet>(); }));
        // Held for moderation: the published list is unchanged.
        QCOMPARE(screen->reviews().size(), 7);

        // A second review while the first waits is refused by the server; the form stays as typed.
        readingFeedClick(screen, QStringLiteral("reviewsWrite"));
        QVERIFY(w.world.waitFor([&] { return (sheet = w.top<WriteReviewSheet>()) != nullptr; }));
        sheet->findChild<QPlainTextEdit*>(QStringLiteral("reviewText"))->setPlainText(QString(40, QLatin1Char('x')));
        readingFeedClick(sheet, QStringLiteral("reviewSubmit"));
        QVERIFY(w.toastSays(QStringLiteral("Your earlier review is still being moderated.")));
        QVERIFY(w.top<WriteReviewSheet>());
        QCOMPARE(sheet->findChild<QPlainTextEdit*>(QStringLiteral("reviewText"))->toPlainText(), QString(40, QLatin1Char('x')));
        QTest::keyClick(sheet, Qt::Key_Escape);

        Preferences::instance().remove(QStringLiteral("token"));
        QVERIFY(w.world.waitFor([&] { return !w.top<WriteReviewSheet>(); }));
        readingFeedClick(screen, QStringLiteral("reviewsWrite"));
        QVERIFY(w.toastSays(QStringLiteral("Please log in to share your review.")));
        QTest::qWait(100);
        QVERIFY(!w.top<WriteReviewSheet>());
    }

    // A filter chip shows a count badge only when some review passes its filter, and makes room
    // for it: the label never runs under the badge.
    void reviewFilterChipBadge() {
        const ReviewFilterChip none(QStringLiteral("Video"), 0, false, {});
        const ReviewFilterChip some(QStringLiteral("Video"), 12, false, {});
        QCOMPARE(none.badgeText(), QString());
        QCOMPARE(some.badgeText(), QStringLiteral("12"));
        QVERIFY(some.sizeHint().width() >= none.sizeHint().width() + 18);
        QCOMPARE(some.accessibleName(), QStringLiteral("Video"));
    }

    void blog_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The front page with its rail, featured article and categories; a search; an article with
    // its contents, body (a picture from another host left out), related articles and comments;
    // a comment refused when short and held for moderation when sent; the share link; a blog
    // link's slug; an unknown article.
    void blog() {
        QFETCH(bool, dark);
        ReadingFeedWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(reading_feed::blogRoute());
        BlogScreen* screen = nullptr;
        QVERIFY(w.world.waitFor([&] { return (screen = w.top<BlogScreen>()) && !screen->forYou().isEmpty(); }));
        QTRY_VERIFY(screen->findChild<QWidget*>(QStringLiteral("blogFeatured")));
        QTRY_COMPARE(readingFeedCards(screen, "articleId"), 4);
        QStringList chips;
        for (auto* b : screen->findChildren<sheet_parts::CtaButton*>())
            if (b->objectName().startsWith(QStringLiteral("blogCategory_"))) chips << b->label();
        QCOMPARE(chips, (QStringList{QStringLiteral("Cardiology"), QStringLiteral("Exam strategy"), QStringLiteral("Nephrology"), QStringLiteral("Neurology")}));
        QVERIFY(w.world.shot(w.shotName("blog", dark)));
        QTest::keyClicks(screen->findChild<QLineEdit*>(QStringLiteral("blogSearch")), QStringLiteral("flair"));
        QTRY_COMPARE(readingFeedCards(screen, "articleId"), 1);
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("blogFeatured")) || !screen->findChild<QWidget*>(QStringLiteral("blogFeatured"))->isVisible());
        QWidget* card = nullptr;
        for (QWidget* c : screen->findChildren<QWidget*>())
            if (c->property("articleId").toString() == QLatin1String("blog-4") && c->isVisible()) card = c;
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());

        BlogDetailsScreen* article = nullptr;
        QVERIFY(w.world.waitFor([&] { return (article = w.top<BlogDetailsScreen>()) && article->article() && !article->related().isEmpty(); }));
        QTRY_VERIFY(article->findChild<QWidget*>(QStringLiteral("articleToc")));
        auto* body = article->findChild<ArticleBodyView*>();
        QVERIFY(body && body->toPlainText().contains(QStringLiteral("Dawson's fingers")));
        QVERIFY(w.world.waitFor([&] { return !body->refusedPictures().isEmpty(); }));
        for (const QUrl& refused : body->refusedPictures()) QCOMPARE(refused.host(), QStringLiteral("tracker.example.net"));
        QCOMPARE(w.text("articleCommentsHeading"), QStringLiteral("Comments (0)"));
        QTest::qWait(150);
        QVERIFY(w.world.shot(w.shotName("article", dark)));

        readingFeedClick(article, QStringLiteral("articleAddComment"));
        BlogCommentSheet* sheet = nullptr;
        QVERIFY(w.world.waitFor([&] { return (sheet = w.top<BlogCommentSheet>()) != nullptr; }));
        QTest::keyClicks(sheet->findChild<QPlainTextEdit*>(QStringLiteral("commentText")), QStringLiteral("  abc "));
        readingFeedClick(sheet, QStringLiteral("commentPost"));
        QVERIFY(w.toastSays(QStringLiteral("Add a longer comment, please.")));
        sheet->setText(QStringLiteral("This reading order saves me a minute per image."));
        readingFeedClick(sheet, QStringLiteral("commentPost"));
        QVERIFY(w.toastSays(QStringLiteral("Posted — visible after moderation.")));
        QVERIFY(w.world.waitFor([&] { return !w.top<BlogCommentSheet>(); }));
        QCOMPARE(w.text("articleCommentsHeading"), QStringLiteral("Comments (0)"));

        QGuiApplication::clipboard()->clear();
        readingFeedClick(article, QStringLiteral("articleShare"));
        QVERIFY(w.world.waitFor([&] { return QGuiApplication::clipboard()->text().contains(QStringLiteral("/blog/mri-brain-reading")); }));

        w.world.open(reading_feed::articleRoute(), QVariantMap{{QStringLiteral("slug"), QStringLiteral("last-90-days")}});
        QVERIFY(w.world.waitFor([&] {
            auto* a = w.top<BlogDetailsScreen>();
            return a && a->article() && a->article()->sId == QStringLiteral("blog-1");
        }));
        w.world.open(reading_feed::articleRoute(), QVariantMap{{QStringLiteral("blogId"), QStringLiteral("no-such-article")}});
        QVERIFY(w.world.waitFor([&] {
            auto* a = w.top<BlogDetailsScreen>();
            if (!a || a->article()) return false;
            for (auto* t : a->findChildren<KitText*>())
                if (t->text() == QLatin1String("Article not found.") && t->isVisible()) return true;
            return false;
        }));
    }

    // Until the first load answers, the front page shows its spinner: "No articles yet" never
    // flashes up before the sandbox's articles, not even while the connection is being checked.
    void blogWaitsForItsFirstLoad() {
        ReadingFeedWorld w(false);
        QVERIFY(w.world.ready());
        EmptyStateWatch watch(QStringLiteral("No articles yet"));
        w.world.open(reading_feed::blogRoute());
        QVERIFY(w.world.waitFor([&] { return readingFeedCards(w.world.window(), "articleId") > 0; }));
        QCOMPARE(watch.shown(), 0);
    }

    // A first load that fails ends the spinner: the front page says it has no articles.
    void blogFailedLoadEndsEmpty() {
        ReadingFeedWorld w(false);
        QVERIFY(w.world.ready());
        const QUrl root = w.world.apiRoot();
        const QUrl faults(root.scheme() + QStringLiteral("://") + root.authority() + QStringLiteral("/__sandbox/faults"));
        testing_support::awaitTask(resilient_http_shim::send("POST", faults, {{"Content-Type", "application/json"}},
                                                             R"({"path_prefix": "/api/Blog/getAll", "mode": "503", "count": 100})"));
        EmptyStateWatch watch(QStringLiteral("No articles yet"));
        w.world.open(reading_feed::blogRoute());
        QVERIFY(w.world.waitFor([&] { return watch.shown() > 0; }, 15000));
        BlogScreen* screen = w.top<BlogScreen>();
        QVERIFY(screen);
        for (auto* spinner : screen->findChildren<KitSpinner*>()) QVERIFY(!spinner->isVisible());
        QCOMPARE(readingFeedCards(screen, "articleId"), 0);
        testing_support::awaitTask(resilient_http_shim::send("DELETE", faults, {}, QByteArray()));
    }

    void social_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The feed's sections from the sandbox's channels and posts; a link that cannot be opened
    // says so; the home rail's cards and "See all".
    void social() {
        QFETCH(bool, dark);
        ReadingFeedWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(reading_feed::socialFeedRoute());
        SocialMediaScreen* screen = nullptr;
        QVERIFY(w.world.waitFor([&] { return (screen = w.top<SocialMediaScreen>()) && !screen->loading(); }));
        QCOMPARE(screen->content().size(), 8);
        QStringList counts;
        for (auto* t : screen->findChildren<KitText*>())
            if (t->text().endsWith(QLatin1String(" clips")) || t->text().endsWith(QLatin1String(" on YouTube")) || t->text().endsWith(QLatin1String(" posts")))
                counts << t->text();
        QCOMPARE(counts, (QStringList{QStringLiteral("2 clips"), QStringLiteral("3 on YouTube"), QStringLiteral("2 posts"), QStringLiteral("2 posts")}));
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("socialHero")));
        QTest::qWait(200);
        // The Instagram grid: square tiles holding their picture and nothing written over it; the
        // reel's tile alone carries the play badge.
        const QList<QWidget*> postTiles = screen->findChildren<QWidget*>(QStringLiteral("socialPostTile"));
        QCOMPARE(postTiles.size(), 2);
        for (QWidget* tile : postTiles) {
            QVERIFY(tile->width() > 96);
            QCOMPARE(tile->height(), tile->width());
            QVERIFY(tile->findChildren<KitText*>().isEmpty());
        }
        QCOMPARE(screen->findChildren<QWidget*>(QStringLiteral("socialReelBadge")).size(), 1);
        // The hero: a large play button, the red badge's star before "FEATURED", and its views
        // after an eye.
        QWidget* hero = screen->findChild<QWidget*>(QStringLiteral("socialHero"));
        auto* heroPlay = hero->findChild<KitIconView*>(QStringLiteral("feedPlay"));
        QVERIFY(heroPlay && heroPlay->width() >= 64);
        QWidget* featured = hero->findChild<QWidget*>(QStringLiteral("feedBadge"));
        QVERIFY(featured);
        QCOMPARE(featured->findChild<KitIconView*>(QStringLiteral("pillIcon"))->name(), QStringLiteral("star"));
        QCOMPARE(featured->findChild<KitText*>()->text(), QStringLiteral("FEATURED"));
        QWidget* views = hero->findChild<QWidget*>(QStringLiteral("feedViews"));
        QVERIFY(views && views->isVisible());
        QCOMPARE(views->findChild<KitIconView*>()->name(), QStringLiteral("visibility"));
        QCOMPARE(views->findChild<KitText*>()->text(), QStringLiteral("18.3K views"));
        // The long videos' counts read the same way, each after its eye.
        QStringList videoViews;
        for (QWidget* row : screen->findChildren<QWidget*>(QStringLiteral("feedViews")))
            if (row->parentWidget() != hero) videoViews << row->findChild<KitText*>()->text();
        QCOMPARE(videoViews, (QStringList{QStringLiteral("18.3K views"), QStringLiteral("2.5M views"), QStringLiteral("950 views")}));
        // Each short's badge: its platform's icon before "SHORT"; a short shows no duration.
        QStringList shortMarks;
        for (QWidget* badge : screen->findChildren<QWidget*>(QStringLiteral("feedBadge")))
            if (badge->findChild<KitText*>()->text() == QLatin1String("SHORT"))
                shortMarks << badge->findChild<KitIconView*>(QStringLiteral("pillIcon"))->name();
        QCOMPARE(shortMarks, (QStringList{QStringLiteral("smart_display"), QStringLiteral("photo_camera")}));
        QCOMPARE(screen->findChildren<QWidget*>(QStringLiteral("feedDuration")).size(), 4);  // the hero and three long videos
        // Each row of the other networks leads with its platform's mark on a square tile.
        const QList<QWidget*> marks = screen->findChildren<QWidget*>(QStringLiteral("socialPostMark"));
        QCOMPARE(marks.size(), 2);
        for (QWidget* mark : marks) QCOMPARE(mark->height(), mark->width());
        if (auto* scroll = screen->findChild<QScrollArea*>()) {
            scroll->ensureWidgetVisible(screen->findChildren<QWidget*>(QStringLiteral("feedBadge")).last()->parentWidget(), 0, 20);
            QTest::qWait(200);
            QVERIFY(w.world.shot(w.shotName("social_feed_shorts", dark)));
            scroll->ensureWidgetVisible(postTiles.first(), 0, 300);
            QTest::qWait(200);
            QVERIFY(w.world.shot(w.shotName("social_feed_lower", dark)));
            scroll->verticalScrollBar()->setValue(0);
        }
        QVERIFY(w.world.shot(w.shotName("social_feed", dark)));
        // No link opener in this world: the student is told.
        readingFeedClick(screen, QStringLiteral("socialHero"));
        QVERIFY(w.toastSays(QStringLiteral("Couldn't open the link.")));

        {
            // Before its channels come (here they never do) the rail takes no room on the home.
            SocialMediaHomeRail waiting(nullptr);
            waiting.show();
            QTest::qWait(50);
            QVERIFY(!waiting.loaded());
            QCOMPARE(waiting.sizeHint().height(), 0);
        }
        w.world.open(reading_feed::homeRailRoute());
        SocialMediaHomeRail* rail = nullptr;
        QVERIFY(w.world.waitFor([&] { return (rail = w.top<SocialMediaHomeRail>()) && rail->loaded(); }));
        QCOMPARE(rail->cardCount(), 8);
        QCOMPARE(rail->findChildren<QWidget*>(QStringLiteral("railShort")).size(), 2);
        // Every card is named, a post without a title by its text.
        QStringList titles;
        for (KitText* t : rail->findChildren<KitText*>(QStringLiteral("railItemTitle"))) {
            QVERIFY2(!t->text().trimmed().isEmpty(), "a card without a name");
            titles << t->text();
        }
        QCOMPARE(titles.size(), 8);
        QVERIFY(titles.contains(QStringLiteral("Grand Mock 2 is open: mixed super-speciality, all-India rank the moment you submit.")));
        // The five videos, shorts and reels carry a play button; the three posts none, and the two
        // posts without a picture show their platform's mark, not a play sign.
        int playing = 0;
        for (QWidget* card : rail->findChildren<QWidget*>())
            if (card->objectName() == QLatin1String("railItem") || card->objectName() == QLatin1String("railShort"))
                playing += card->findChild<QWidget*>(QStringLiteral("railPlay")) != nullptr;
        QCOMPARE(playing, 5);
        QStringList tiles;
        for (QWidget* tile : rail->findChildren<QWidget*>(QStringLiteral("railPicture")))
            if (tile->objectName() == QLatin1String("railPicture") && tile->property("tileIcon").isValid()) tiles << tile->property("tileIcon").toString();
        tiles.sort();
        QCOMPARE(tiles, (QStringList{QStringLiteral("alternate_email"), QStringLiteral("work")}));
        QTest::qWait(200);
        QVERIFY(w.world.shot(w.shotName("home_rail", dark)));
        // A card whose link the system cannot open is not a dead button: the student is told.
        for (auto* toast : BottomToast::visibleToasts(w.world.window())) toast->remove();
        readingFeedClick(rail, QStringLiteral("railItem"));
        QVERIFY(w.toastSays(QStringLiteral("Couldn't open the link.")));
        readingFeedClick(rail, QStringLiteral("railSeeAll"));
        QVERIFY(w.world.waitFor([&] { return w.top<SocialMediaScreen>() != nullptr && w.top<SocialMediaHomeRail>() == nullptr; }));
    }

    // A feed asked for a network with nothing published still shows every channel, and never the
    // empty state: that is only for a feed with neither content nor channels.
    void socialChannelsWithoutContent() {
        ReadingFeedWorld w(false);
        QVERIFY(w.world.ready());
        EmptyStateWatch watch(QStringLiteral("Nothing here yet"));
        w.world.open(reading_feed::socialFeedRoute(), QVariantMap{{QStringLiteral("platform"), QStringLiteral("mastodon")}});
        SocialMediaScreen* screen = nullptr;
        QVERIFY(w.world.waitFor([&] { return (screen = w.top<SocialMediaScreen>()) && !screen->loading(); }));
        QVERIFY(screen->content().isEmpty());
        QCOMPARE(screen->channels().size(), 3);
        QTest::qWait(100);
        QWidget* channels = screen->findChild<QWidget*>(QStringLiteral("socialChannels"));
        QVERIFY(channels && channels->isVisible());
        QCOMPARE(channels->findChildren<QWidget*>(QStringLiteral("socialChannelCta")).size(), 1);
        // The other channels as small square tiles named by their platform.
        QStringList chips;
        for (QWidget* chip : channels->findChildren<QWidget*>(QStringLiteral("socialChannelChip"))) {
            QCOMPARE(chip->height(), chip->width());
            chips << chip->accessibleName();
        }
        QCOMPARE(chips, (QStringList{QStringLiteral("Instagram"), QStringLiteral("Telegram")}));
        QCOMPARE(watch.shown(), 0);
        for (auto* empty : screen->findChildren<EmptyState*>()) QVERIFY(!empty->isVisible());
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("socialHero")));
        QVERIFY(w.world.shot(QStringLiteral("social_feed_channels_only")));
    }

    // The home rail's tiles, a video's and a Short's, under the keys: Tab draws the kit's ring
    // around the whole tile, over its picture too, on each of its four sides; a click's focus
    // draws none.
    void railTilesShowTheKitRing_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("tile");
        for (const bool dark : {false, true})
            for (const char* tile : {"railItem", "railShort"})
                QTest::addRow("%s, %s", tile, dark ? "dark" : "light") << dark << QString::fromLatin1(tile);
    }
    void railTilesShowTheKitRing() {
        QFETCH(bool, dark);
        QFETCH(QString, tile);
        ReadingFeedWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(reading_feed::homeRailRoute());
        SocialMediaHomeRail* rail = nullptr;
        QVERIFY(w.world.waitFor([&] { return (rail = w.top<SocialMediaHomeRail>()) && rail->loaded(); }));
        QTest::qWait(300);
        QWidget* control = rail->findChild<QWidget*>(tile);
        QWidget* start = rail->findChild<QWidget*>(QStringLiteral("railSeeAll"));
        QVERIFY(control && start);
        const testing_support::RingShots shots = testing_support::ringShots(control, start);
        QVERIFY2(shots.fault.isEmpty(), qPrintable(shots.fault));
        testing_support::saveRingShot(shots.keyed, QStringLiteral("reading_feed"), QStringLiteral("rail_ring_%1_%2").arg(tile, dark ? "dark" : "light"));
        // A band a few pixels in from each edge, clear of the rounded corners, where the ring runs.
        const QImage& keyed = shots.keyed;
        const double dpr = keyed.devicePixelRatio();
        const int w0 = keyed.width(), h0 = keyed.height(), in = int(2 * dpr), depth = int(5 * dpr), cornerX = w0 / 4, cornerY = h0 / 4;
        const QList<QPair<const char*, QRect>> sides{
            {"top", QRect(cornerX, in, w0 - 2 * cornerX, depth)},
            {"bottom", QRect(cornerX, h0 - in - depth, w0 - 2 * cornerX, depth)},
            {"left", QRect(in, cornerY, depth, h0 - 2 * cornerY)},
            {"right", QRect(w0 - in - depth, cornerY, depth, h0 - 2 * cornerY)},
        };
        for (const auto& [side, band] : sides) {
            const int apart = testing_support::pixelsApart(keyed, shots.plain, 60, band);
            QVERIFY2(apart * 4 > band.width() * band.height(),
                     qPrintable(QStringLiteral("%1: the ring shows on %2 of %3 pixels").arg(side).arg(apart).arg(band.width() * band.height())));
        }
        const int clicked = testing_support::mostApart(shots.clicked, shots.plain);
        QVERIFY2(clicked < 40, qPrintable(QStringLiteral("a click's focus changed the tile by %1").arg(clicked)));
    }

    // A Short's badge keeps its whole word when the text grows after the rail is built (each
    // piece told to measure again, as a change of the text size tells them).
    void railShortBadgeKeepsItsWord() {
        ReadingFeedWorld w(true);
        QVERIFY(w.world.ready());
        w.world.open(reading_feed::homeRailRoute());
        SocialMediaHomeRail* rail = nullptr;
        QVERIFY(w.world.waitFor([&] { return (rail = w.top<SocialMediaHomeRail>()) && rail->loaded(); }));
        QTest::qWait(200);
        theme_context::setTextScale(w.world.window(), 1.3);
        for (QWidget* piece : rail->findChildren<QWidget*>()) {
            QEvent changed(QEvent::StyleChange);
            QCoreApplication::sendEvent(piece, &changed);
        }
        QTest::qWait(200);
        const QList<QWidget*> shorts = rail->findChildren<QWidget*>(QStringLiteral("railShort"));
        QCOMPARE(shorts.size(), 2);
        for (QWidget* tile : shorts) {
            QWidget* badge = tile->findChild<QWidget*>(QStringLiteral("railShortBadge"));
            QVERIFY(badge);
            KitText* word = badge->findChild<KitText*>();
            QVERIFY(word);
            QCOMPARE(word->text(), QStringLiteral("SHORT"));
            QVERIFY2(!word->elided() && word->width() >= word->sizeHint().width(),
                     qPrintable(QStringLiteral("the badge's word is cut: %1 of %2 pixels").arg(word->width()).arg(word->sizeHint().width())));
            QVERIFY(tile->rect().contains(badge->geometry()));
        }
        theme_context::setTextScale(w.world.window(), 1.0);
    }

    // At 175 % text a Short grows with the text: its title wraps between words (no word is wider
    // than the title's room) and sits under the play button, not over it.
    void railShortTitleClearsThePlayButton() {
        ReadingFeedWorld w(true);
        QVERIFY(w.world.ready());
        theme_context::setTextScale(w.world.window(), 1.75);
        w.world.open(reading_feed::homeRailRoute());
        SocialMediaHomeRail* rail = nullptr;
        QVERIFY(w.world.waitFor([&] { return (rail = w.top<SocialMediaHomeRail>()) && rail->loaded(); }));
        QTest::qWait(200);
        const QList<QWidget*> shorts = rail->findChildren<QWidget*>(QStringLiteral("railShort"));
        QVERIFY(!shorts.isEmpty());
        for (QWidget* tile : shorts) {
            auto* title = tile->findChild<KitText*>(QStringLiteral("railItemTitle"));
            QWidget* play = tile->findChild<QWidget*>(QStringLiteral("railPlay"));
            QVERIFY(title && play);
            const QFontMetrics metrics(title->textStyle().font);
            for (const QString& word : title->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(metrics.horizontalAdvance(word) <= title->width(),
                         qPrintable(QStringLiteral("\"%1\" is %2 wide in a title %3 wide").arg(word).arg(metrics.horizontalAdvance(word)).arg(title->width())));
            QVERIFY2(!title->geometry().intersects(play->geometry()), qPrintable(title->text() + QStringLiteral(" lies over the play button")));
            QVERIFY(tile->rect().contains(title->geometry()));
        }
        QVERIFY(w.world.shot(QStringLiteral("rail_shorts_175")));
        theme_context::setTextScale(w.world.window(), 1.0);
    }

    // Every thumbnail of the feed shows its picture from the sandbox, the videos that came without
    // one their still from the video platform's image server. Where a picture cannot be had, its
    // tile shows its kind's placeholder, the broken picture on a video and the camera on a post,
    // and no play button covers it.
    void socialThumbnails_data() {
        QTest::addColumn<bool>("picturesFail");
        QTest::newRow("served") << false;
        QTest::newRow("failing") << true;
    }
    void socialThumbnails() {
        QFETCH(bool, picturesFail);
        ReadingFeedWorld w(false, picturesFail);
        QVERIFY(w.world.ready());
        w.world.open(reading_feed::socialFeedRoute());
        SocialMediaScreen* screen = nullptr;
        QVERIFY(w.world.waitFor([&] { return (screen = w.top<SocialMediaScreen>()) && !screen->loading(); }));
        // The hero, two shorts, three long videos and two posts.
        const QList<MorventaImage*> pictures = screen->findChildren<MorventaImage*>();
        QCOMPARE(pictures.size(), 8);
        QVERIFY(w.world.waitFor([&] {
            for (MorventaImage* p : pictures)
                if (p->state() == MorventaImage::State::loading) return false;
            return true;
        }, 20000));
        QStringList placeholders;
        for (MorventaImage* p : pictures) {
            QCOMPARE(p->state(), picturesFail ? MorventaImage::State::failed : MorventaImage::State::loaded);
            if (!picturesFail) continue;
            QVERIFY(p->errorView()->isVisible());
            placeholders << p->errorView()->property("tileIcon").toString();
            for (auto* play : p->parentWidget()->findChildren<KitIconView*>(Qt::FindDirectChildrenOnly))
                if (play->name() == QLatin1String("play_circle_filled")) QVERIFY(!play->isVisible());
        }
        placeholders.sort();
        if (picturesFail)
            QCOMPARE(placeholders, (QStringList(6, QStringLiteral("broken_image")) << QStringLiteral("photo_camera") << QStringLiteral("photo_camera")));
        QTest::qWait(100);
        QVERIFY(w.world.shot(picturesFail ? QStringLiteral("social_feed_pictures_failed") : QStringLiteral("social_feed_pictures")));
    }

    // A blog link names its article by the web address's slug (its alias, or its id when it has
    // none): through the deep-link router it opens that article.
    // Pictures that cannot be loaded: the article's cover shows the broken picture, a related
    // article's cover an empty square.
    void articlePicturesThatFail() {
        ReadingFeedWorld w(false, true);
        QVERIFY(w.world.ready());
        w.world.open(reading_feed::articleRoute(), QVariantMap{{QStringLiteral("blogId"), QStringLiteral("blog-4")}});
        BlogDetailsScreen* article = nullptr;
        QVERIFY(w.world.waitFor([&] { return (article = w.top<BlogDetailsScreen>()) && article->article() && !article->related().isEmpty(); }));
        QStringList covers, related;
        QVERIFY(w.world.waitFor([&] {
            covers.clear();
            related.clear();
            const auto failedIcon = [](MorventaImage* p, QStringList& into) {
                if (p->state() != MorventaImage::State::failed || !p->errorView()) return false;
                into << p->errorView()->property("tileIcon").toString();
                return true;
            };
            for (MorventaImage* p : article->findChildren<MorventaImage*>(QStringLiteral("articleCover")))
                if (!failedIcon(p, covers)) return false;
            for (QWidget* card : article->findChildren<QWidget*>())
                if (card->property("articleId").isValid())
                    for (MorventaImage* p : card->findChildren<MorventaImage*>())
                        if (!failedIcon(p, related)) return false;
            return !covers.isEmpty() && !related.isEmpty();
        }));
        QCOMPARE(covers, QStringList{QStringLiteral("broken_image")});
        QCOMPARE(related, QStringList(related.size(), QString()));
    }

    // The home store's loading flag covers every one of its loads: while one runs, the article
    // page gives way to the spinner even with the article held, and comes back when it ends.
    void articleWaitsBehindTheSpinnerWhileTheStoreLoads() {
        ReadingFeedWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(reading_feed::articleRoute(), QVariantMap{{QStringLiteral("blogId"), QStringLiteral("blog-4")}});
        BlogDetailsScreen* article = nullptr;
        QVERIFY(w.world.waitFor([&] { return (article = w.top<BlogDetailsScreen>()) && article->article(); }));
        auto* heading = article->findChild<QWidget*>(QStringLiteral("articleCommentsHeading"));
        QVERIFY(w.world.waitFor([&] { return heading && heading->isVisible(); }));
        const auto spinnerShown = [article] {
            for (auto* spinner : article->findChildren<KitSpinner*>())
                if (spinner->isVisible()) return true;
            return false;
        };
        QVERIFY(!spinnerShown());
        const QUrl root = w.world.apiRoot();
        const QUrl faults(root.scheme() + QStringLiteral("://") + root.authority() + QStringLiteral("/__sandbox/faults"));
        testing_support::awaitTask(resilient_http_shim::send("POST", faults, {{"Content-Type", "application/json"}},
                                                             R"({"path_prefix": "/api/Blog/getByBlogId", "mode": "slow_body", "count": 1, "duration_ms": 1500})"));
        auto* store = AppScope::find<HomeStore>(article);
        QVERIFY(store);
        auto reload = store->onGetBlogDetailsApiCall(QStringLiteral("blog-4"));
        QVERIFY(w.world.waitFor([&] { return store->isLoading(); }));
        QVERIFY(spinnerShown());
        QVERIFY(!article->findChild<QWidget*>(QStringLiteral("articleCommentsHeading"))->isVisible());
        testing_support::awaitTask(std::move(reload));
        QVERIFY(w.world.waitFor([&] {
            auto* h = article->findChild<QWidget*>(QStringLiteral("articleCommentsHeading"));
            return h && h->isVisible() && !spinnerShown();
        }));
        testing_support::awaitTask(resilient_http_shim::send("DELETE", faults, {}, QByteArray()));
    }

    void blogLinkOpensTheArticle_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("articleId");
        QTest::newRow("app link by alias") << "morventazqd://blog/acid-base" << "blog-3";
        QTest::newRow("web link by alias") << "https://www.morventazqd.com/blog/ecg-in-a-minute" << "blog-2";
        QTest::newRow("article without alias by id") << "morventazqd://blog/blog-5" << "blog-5";
    }
    void blogLinkOpensTheArticle() {
        QFETCH(QString, link);
        QFETCH(QString, articleId);
        ReadingFeedWorld w(false);
        QVERIFY(w.world.ready());
        DeepLinkRouter::Dependencies deps;
        deps.webHosts = {QStringLiteral("www.morventazqd.com")};
        deps.push = [&w](const QString& route, const std::optional<QVariantMap>& args) {
            w.world.open(route, args ? QVariant(*args) : QVariant());
            return true;
        };
        deps.privateRoutesOpen = [] { return false; };  // the blog is public
        DeepLinkRouter router(deps);
        QVERIFY(router.handle(QUrl(link)));
        QVERIFY(w.world.waitFor([&] {
            auto* a = w.top<BlogDetailsScreen>();
            return a && a->article() && a->article()->sId == articleId;
        }));
    }
};

REGISTER_TEST(ReadingFeedScreensTest);
#include "reading_feed_screens_test.moc"

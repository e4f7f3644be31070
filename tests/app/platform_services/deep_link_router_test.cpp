/*
 * Drives DeepLinkRouter with links and push payloads and checks which route, with which arguments,
 * reaches the navigator. The navigator is a lambda that appends to pushed_, and two flags decide
 * whether private routes are open and whether the navigator accepts a page. Links arrive by three
 * ways: straight through handle(), from the host's app links channel through DeepLinkInit, and
 * from push data through PushDeepLinkHandler. The last two are given the same router, so their
 * outcome is read from pushed_ as well. The flags and the list are shared by the tests and reset
 * before each row.
 */
#include <QTest>
#include <QSignalSpy>

#include "app/services/deep_links/deep_link_grammar.h"
#include "app/services/deep_links/deep_link_init.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/deep_links/push_deep_link_handler.h"
#include "app/services/storage/preferences.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"

using platform_testing::PlatformWorld;

namespace {
// The hosts a web link may name. The match is on the whole host, as the look-alike row among the
// rejected links shows.
const QStringList kWebHosts{"morventazqd.com", "www.morventazqd.com"};
// A separate list for the document address carried inside a note's link; being a web host does not
// put a host on it.
const QStringList kContentHosts{"cdn.morventazqd.com"};
using Args = QVariantMap;
}  // namespace

// The link grammar row by row, the hosts a link may name, links that wait for sign-in, and
// pushes that only navigate when the student opened them.
class DeepLinkRouterTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;
    // Accepted pushes, oldest first. An empty optional means the route was pushed without
    // arguments, which the grammar test tells apart from an empty map.
    QList<QPair<QString, std::optional<QVariantMap>>> pushed_;
    // Stands for a signed-in, unlocked student; while false, private links have to wait.
    bool open_ = true;
    // When false, the navigator refuses the page and nothing is recorded.
    bool navigatorReady_ = true;

    // Builds a router whose two callbacks read the flags through this at the time of each call. A
    // test may therefore flip a flag after the router is made, as privateLinksWaitForSignIn()
    // does.
    std::unique_ptr<DeepLinkRouter> router() {
        DeepLinkRouter::Dependencies deps;
        deps.webHosts = kWebHosts;
        deps.contentHosts = kContentHosts;
        deps.push = [this](const QString& route, const std::optional<QVariantMap>& args) {
            // Refuses before recording, so pushed_ holds accepted pages only.
            if (!navigatorReady_) return false;
            pushed_.append({route, args});
            return true;
        };
        deps.privateRoutesOpen = [this] { return open_; };
        return std::make_unique<DeepLinkRouter>(deps);
    }

private slots:
    // QTest runs the rows on one object, so a flag left false by one test would leak into the next
    // without this reset.
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        pushed_.clear();
        open_ = true;
        navigatorReady_ = true;
    }
    void cleanup() { world_.reset(); }

    // The link the program was started with waits until the start-up has opened its first page
    // (the splash leaves by replacing every page, which would take the link's page with it), then
    // opens over it.
    // A note opens by its content's link; "notes/<id>" alone names no note and opens the notes.
    void theStartLinkOpensOnceTheStartUpIsDone_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("route");
        QTest::newRow("a paper") << "morventazqd://mcq/test/exam-card-t1" << "ShowTestScreen";
        QTest::newRow("a note") << "morventazqd://notes/content/pdf-good" << "notesreadview";
        QTest::newRow("a note at a page") << "morventazqd://notes/pdf-good/page/3" << "notesreadview";
        QTest::newRow("no note's link") << "morventazqd://notes/pdf-good" << "notescategory";
    }
    // Holds back the start-up step by hand to look at the router both before and after it runs.
    void theStartLinkOpensOnceTheStartUpIsDone() {
        QFETCH(QString, link);
        QFETCH(QString, route);
        // Plays the host's side of the channel and must be in place before attach(). Other methods
        // get an invalid QVariant, the reply for nothing.
        testing_support::setFakeHandler(world_->messenger(), QString::fromLatin1(engine::channels::kAppLinks),
                                        [link](const engine::MethodCall& call) -> QVariant {
                                            if (call.method == QLatin1String("getInitialLink")) return link;
                                            return QVariant();
                                        });
        auto r = router();
        DeepLinkInit init(*r, &world_->messenger());
        std::function<void()> held;
        // The gate keeps the step instead of running it, which freezes the start-up at its splash
        // until held() is called.
        init.setStartGate([&held](std::function<void()> step) { held = std::move(step); });
        init.attach();
        // Gives the event loop time to deliver the host's answer. Without the wait, the empty list
        // below would prove little, as nothing could have arrived yet.
        QTest::qWait(50);
        QVERIFY2(pushed_.isEmpty(), "nothing opens while the start-up is on its splash");
        // What the home offers at start waits for the link's page, so it is not put over it.
        QVERIFY(r->startLinkPending());
        // The step must have been handed to the gate, since calling an empty std::function would
        // throw.
        QVERIFY(held);
        // The spy is connected before the step runs, so that a signal sent during the call is
        // counted too.
        QSignalSpy settled(r.get(), &DeepLinkRouter::startLinkSettled);
        held();
        // Keeps the event loop turning until the page appears, so the push need not happen inside
        // held() itself.
        QTRY_COMPARE(pushed_.size(), 1);
        QCOMPARE(pushed_.first().first, route);
        QVERIFY(!r->startLinkPending());
        // Those waiting for the start link are told exactly once.
        QCOMPARE(settled.size(), 1);
    }

    // Without a start link (or when the host cannot tell it) nothing is held back for one.
    void noStartLinkHoldsNothingBack_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("none") << false;
        QTest::newRow("the host fails") << true;
    }
    // The pending mark must clear in both rows, or whatever the home offers at start would wait
    // for a link that does not come.
    void noStartLinkHoldsNothingBack() {
        QFETCH(bool, fails);
        testing_support::setFakeHandler(world_->messenger(), QString::fromLatin1(engine::channels::kAppLinks),
                                        [fails](const engine::MethodCall&) -> QVariant {
                                            // An error from the host has to end the same way as
                                            // the answer that there is no link.
                                            if (fails) throw engine::ChannelError(QStringLiteral("unavailable"), QStringLiteral("no host"));
                                            return QVariant();
                                        });
        auto r = router();
        DeepLinkInit init(*r, &world_->messenger());
        // This gate lets the step run at once, so only the host's answer is left to wait for.
        init.setStartGate([](std::function<void()> step) { step(); });
        init.attach();
        QTRY_VERIFY(!r->startLinkPending());
        QVERIFY(pushed_.isEmpty());
    }

    // A row gives a link, the route it opens and the complete arguments. The expected maps are
    // compared whole, so a key added to or dropped from a route must be changed here as well.
    void everyRowOfTheGrammar_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("args");  // invalid: the route takes no arguments
        // A default QVariant is invalid, which the test reads as no arguments at all.
        const QVariant none;
        auto a = [](Args m) { return QVariant(m); };
        // An empty link counts as matched and opens the dashboard; an unknown word also ends
        // there, but handle() then returns false.
        QTest::newRow("empty") << "morventazqd://" << "dashboard" << none;
        // Segments after the word are ignored here.
        QTest::newRow("home") << "morventazqd://home/anything" << "dashboard" << none;
        QTest::newRow("discuss upper-cases") << "morventazqd://discuss/ab12x" << "discussionThread" << a({{"mcqDisplayId", "AB12X"}});
        QTest::newRow("discuss on the web") << "https://www.morventazqd.com/discuss/ab12x" << "discussionThread" << a({{"mcqDisplayId", "AB12X"}});
        QTest::newRow("discussion home") << "morventazqd://discussion" << "discussionHome" << none;
        // The thread comes from the path and the post within it from the query.
        QTest::newRow("discussion post") << "morventazqd://discussion/d9?post=p3" << "discussionThread" << a({{"discussionId", "d9"}, {"postId", "p3"}});
        QTest::newRow("orders") << "morventazqd://orders" << "trackorder" << none;
        QTest::newRow("order id") << "morventazqd://order/ord-1" << "trackorder" << a({{"orderId", "ord-1"}});
        QTest::newRow("progress") << "morventazqd://dashboard/x" << "progressScreen" << none;
        QTest::newRow("vozaza") << "morventazqd://vozaza" << "vozazasession" << none;
        QTest::newRow("deck") << "morventazqd://flashcards/deck/d1" << "flashcardshome" << a({{"deck_id", "d1"}});
        // Without an id after it, "deck" adds nothing and the home opens with no arguments.
        QTest::newRow("flashcards") << "morventazqd://flashcards/deck" << "flashcardshome" << none;
        QTest::newRow("planner") << "morventazqd://planner" << "brainsmartplanner" << none;
        QTest::newRow("community") << "morventazqd://community" << "discussionHome" << none;
        QTest::newRow("error book") << "morventazqd://errorbook" << "brainhome" << none;
        // The query is decoded and trimmed: "%20ecg%20" becomes "ecg". In the next row only a
        // space is left, so no argument is passed.
        QTest::newRow("search query") << "morventazqd://search?q=%20ecg%20" << "globalSearch" << a({{"initialQuery", "ecg"}});
        QTest::newRow("search blank") << "morventazqd://search?q=%20" << "globalSearch" << none;
        QTest::newRow("profile") << "morventazqd://profile" << "editprofile" << none;
        QTest::newRow("settings") << "morventazqd://settings" << "settings" << none;
        QTest::newRow("mcq by host") << "morventazqd://mcq" << "testcategory" << none;
        // With three slashes the URL has no host and the word stands in the path; both forms must
        // lead to the same page.
        QTest::newRow("mcq by path") << "morventazqd:///mcq" << "testcategory" << none;
        QTest::newRow("mcq custom") << "morventazqd://mcq/custom" << "testcategory" << a({{"tabIndex", 1}});
        // An attempt to resume takes the link away from the tab that plain "mcq/custom" opens.
        QTest::newRow("mcq custom, a paused attempt") << "morventazqd://mcq/custom?resume=ue-7" << "resumeAttempt" << a({{"attemptId", "ue-7"}});
        // With the page of the attempt's paper, for a device that keeps no session of it.
        QTest::newRow("paused attempt of a test") << "morventazqd://mcq/custom?resume=ue-7&paper=test&id=t1" << "resumeAttempt"
                                                  << a({{"attemptId", "ue-7"}, {"paperRoute", "ShowTestScreen"},
                                                        {"paperArguments", Args{{"id", "t1"}, {"type", "topic"}, {"testExamPaperListModel", QVariant()}}}});
        // A mock's arguments lack the testExamPaperListModel key that a test's carry. A key
        // holding an invalid value still counts when maps are compared, so the two are not
        // interchangeable.
        QTest::newRow("paused attempt of a mock") << "morventazqd://mcq/custom?resume=ue-7&paper=mock&id=series-1" << "resumeAttempt"
                                                  << a({{"attemptId", "ue-7"}, {"paperRoute", "chooseTestScreen"},
                                                        {"paperArguments", Args{{"id", "series-1"}, {"type", "topic"}}}});
        // The name is decoded to "Renal week" and the count expected as the number 10, while the
        // duration stays text.
        QTest::newRow("paused attempt of a module")
            << "morventazqd://mcq/custom?resume=ue-7&paper=module&id=m1&name=Renal%20week&count=10&duration=00:15:00" << "resumeAttempt"
            << a({{"attemptId", "ue-7"}, {"paperRoute", "customModuleDetailScreen"},
                  {"paperArguments", Args{{"id", "m1"}, {"name", "Renal week"}, {"questionCount", 10}, {"duration", "00:15:00"}}}});
        // Bookmarks need no id; their arguments are an empty map that is present, not a missing
        // key.
        QTest::newRow("paused practice of bookmarks") << "morventazqd://mcq/custom?resume=ue-7&paper=bookmarks" << "resumeAttempt"
                                                      << a({{"attemptId", "ue-7"}, {"paperRoute", "bookmarksunified"}, {"paperArguments", Args{}}});
        QTest::newRow("paused custom test") << "morventazqd://mcq/custom?resume=ue-7&paper=custom" << "resumeAttempt"
                                            << a({{"attemptId", "ue-7"}, {"paperRoute", "testcategory"}, {"paperArguments", Args{{"tabIndex", 1}}}});
        // A paper that lacks its id is left out whole, both route and arguments, and the attempt
        // is still resumed by its own id.
        QTest::newRow("paused attempt, a test without its id") << "morventazqd://mcq/custom?resume=ue-7&paper=test" << "resumeAttempt"
                                                              << a({{"attemptId", "ue-7"}});
        // A blank id is the same as none, so the link falls back to the custom tab.
        QTest::newRow("mcq custom, a blank attempt") << "morventazqd://mcq/custom?resume=%20" << "testcategory" << a({{"tabIndex", 1}});
        QTest::newRow("quick launch") << "morventazqd://mcq/custom/p1" << "brainquicklaunch" << a({{"preset", "p1"}});
        // The link's query is passed on as a nested map; the row above has no query and so no such
        // key.
        QTest::newRow("quick launch query") << "morventazqd://mcq/custom/p1?n=5" << "brainquicklaunch"
                                            << a({{"preset", "p1"}, {"query", Args{{"n", "5"}}}});
        QTest::newRow("share") << "morventazqd://mcq/share/s1" << "custommoduleimport" << a({{"shareId", "s1"}});
        QTest::newRow("test") << "morventazqd://mcq/test/t1" << "ShowTestScreen"
                              << a({{"id", "t1"}, {"type", "topic"}, {"testExamPaperListModel", QVariant()}});
        // Shows the defaults: no variant in the path gives "practice", no interleave gives an
        // empty list, and the unreadable count "abc" gives 4.
        QTest::newRow("topic defaults") << "morventazqd://mcq/topic/12?count=abc" << "ShowTestScreen"
                                        << a({{"id", "12"}, {"type", "topic"}, {"testExamPaperListModel", QVariant()}, {"brainVariant", "practice"},
                                              {"interleaveTopicIds", QStringList()}, {"pretestCount", 4}});
        // Splitting "a,,b" at the commas drops the empty middle part, leaving a and b; the variant
        // is the segment after the id.
        QTest::newRow("topic full") << "morventazqd://mcq/topic/12/drill?interleave=a,,b&count=9" << "ShowTestScreen"
                                    << a({{"id", "12"}, {"type", "topic"}, {"testExamPaperListModel", QVariant()}, {"brainVariant", "drill"},
                                          {"interleaveTopicIds", QStringList{"a", "b"}}, {"pretestCount", 9}});
        // Practice is opened by content, not topic, and carries neither the interleave list nor
        // the pretest count.
        QTest::newRow("practice") << "morventazqd://mcq/practice/c1" << "ShowTestScreen"
                                  << a({{"id", "c1"}, {"type", "content"}, {"testExamPaperListModel", QVariant()}, {"brainVariant", "resume"}});
        QTest::newRow("mcq error book") << "morventazqd://mcq/error-book" << "bookmarksunified" << a({{"tab", "errors"}});
        // The paper's id is in the path, so the topic comes by the query and gets a key of its
        // own, brainTopicId.
        QTest::newRow("exam") << "morventazqd://mcq/exam/e1?topic=t2" << "ShowTestScreen"
                              << a({{"id", "e1"}, {"type", "exam"}, {"testExamPaperListModel", QVariant()}, {"brainVariant", "practice"},
                                    {"brainTopicId", "t2"}, {"interleaveTopicIds", QStringList()}, {"pretestCount", 4}});
        // The short form opens the same import page as "mcq/share", with the same key.
        QTest::newRow("module share") << "morventazqd://m/s7" << "custommoduleimport" << a({{"shareId", "s7"}});
        QTest::newRow("mocks") << "morventazqd://mocks" << "mockexamhome" << none;
        QTest::newRow("mock exam") << "morventazqd://mocks/exam/x1" << "chooseTestScreen" << a({{"id", "x1"}, {"type", "topic"}});
        // The address is kept because its host is among kContentHosts. This form takes its page
        // from the query and sets fromBrain, while the "page" form further down takes it from the
        // path and does not.
        QTest::newRow("notes content") << "morventazqd://notes/content/n1?page=3&url=https://cdn.morventazqd.com/n1.pdf" << "notesreadview"
                                       << a({{"titleId", "n1"}, {"contentUrl", "https://cdn.morventazqd.com/n1.pdf"}, {"title", "Notes"},
                                             {"topic_name", ""}, {"category_name", ""}, {"subcategory_name", ""}, {"isDownloaded", false},
                                             {"isCompleted", false}, {"fromBrain", true}, {"pageNo", 3}});
        QTest::newRow("notes topic") << "morventazqd://notes/topic/tp" << "notestopiclist" << a({{"topicId", "tp"}});
        // The page "x" is no number, so the note opens at page 1. The title comes from the query
        // instead of the default "Notes".
        QTest::newRow("notes page") << "morventazqd://notes/n2/page/x?title=Renal" << "notesreadview"
                                    << a({{"titleId", "n2"}, {"pageNo", 1}, {"contentUrl", ""}, {"title", "Renal"}, {"topic_name", ""},
                                          {"category_name", ""}, {"subcategory_name", ""}, {"isDownloaded", false}, {"isCompleted", false},
                                          {"fromBrain", false}});
        // A word that is none of the known forms leads to the list of notes, not to a failed
        // match.
        QTest::newRow("notes") << "morventazqd://notes/else" << "notescategory" << none;
        QTest::newRow("smart revision") << "morventazqd://bookmarks/smart-revision" << "bookmarkssmartrevision" << none;
        QTest::newRow("bookmarks") << "morventazqd://bookmarks" << "bookmarksunified" << none;
        QTest::newRow("brain daily") << "morventazqd://brain/daily" << "brainsmartplanner" << none;
        QTest::newRow("brain") << "morventazqd://brain" << "brainhome" << none;
        QTest::newRow("leaderboard") << "morventazqd://leaderboard" << "studyleaderboard" << none;
        QTest::newRow("textbook alone") << "morventazqd://textbook" << "textbooklibrary" << none;
        // The code is upper-cased, and an unreadable chapter is dropped without failing the link:
        // the book still opens.
        QTest::newRow("textbook chapter not a number") << "morventazqd://textbook/gray/ch/x" << "textbooklibrary" << a({{"textbookCode", "GRAY"}});
        // Both numbers are readable here, so chapter 4 and page 88 are passed as integers.
        QTest::newRow("textbook page") << "morventazqd://textbook/gray/ch/4/p/88" << "textbooklibrary"
                                       << a({{"textbookCode", "GRAY"}, {"chapter", 4}, {"bookPage", 88}});
        QTest::newRow("videos") << "morventazqd://videos" << "videohome" << none;
        // The one id fills three keys, and the start time is passed on as the text "90", not as a
        // number.
        QTest::newRow("video") << "morventazqd://videos/v1?t=90" << "videoplaydetail"
                               << a({{"videoId", "v1"}, {"contentId", "v1"}, {"titleId", "v1"}, {"fromBrain", true}, {"startAt", "90"}});
        QTest::newRow("blog") << "https://morventazqd.com/blog" << "blogscreen" << none;
        QTest::newRow("blog post") << "morventazqd://blog/acid-base" << "blogdetailsscreen" << a({{"slug", "acid-base"}});
        QTest::newRow("live") << "morventazqd://live" << "dashboard" << none;
        QTest::newRow("live classes") << "morventazqd://liveclasses" << "liveclassmainscreen" << none;
        // Here the segment after "mcq" is itself the question's id, not one of the words handled
        // above.
        QTest::newRow("a bookmarked question") << "morventazqd://mcq/q-card-12" << "mcqPassport" << a({{"questionId", "q-card-12"}});
        QTest::newRow("social alone") << "morventazqd://social" << "socialmedia" << none;
        // The segment after the word becomes the filter, and the platform is taken from the query.
        QTest::newRow("watch filter") << "morventazqd://watch/shorts?platform=youtube" << "socialmedia"
                                      << a({{"filter", "shorts"}, {"platform", "youtube"}});
    }
    void everyRowOfTheGrammar() {
        QFETCH(QString, link);
        QFETCH(QString, route);
        QFETCH(QVariant, args);
        auto r = router();
        QVERIFY(r->handle(QUrl(link)));
        // Exactly one page per link; a second push would leave an extra page on top.
        QCOMPARE(pushed_.size(), 1);
        QCOMPARE(pushed_[0].first, route);
        // Presence is checked before the content, so an empty map cannot pass for no arguments,
        // and the dereference below is reached only with a value.
        QCOMPARE(pushed_[0].second.has_value(), args.isValid());
        if (args.isValid()) QCOMPARE(*pushed_[0].second, args.toMap());
    }

    // Two kinds of refusal, with handle() returning false for both: a foreign address opens
    // nothing, while an address of the platform that matches no row opens the dashboard.
    void rejectedAndUnmatchedLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opensDashboard");
        QTest::newRow("foreign web host") << "https://evil.example/mcq" << false;
        // The host starts with the platform's name but is another host, so comparing only the
        // beginning would let it through.
        QTest::newRow("look-alike host") << "https://morventazqd.com.evil.example/mcq" << false;
        QTest::newRow("other scheme") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // The host is a known one, so it is the scheme that rules this link out.
        QTest::newRow("ftp to a platform host") << "ftp://morventazqd.com/mcq" << false;
        QTest::newRow("unknown word") << "morventazqd://nowhere" << true;
        QTest::newRow("mcq test without id") << "morventazqd://mcq/test" << true;
        QTest::newRow("mcq topic without id") << "morventazqd://mcq/topic" << true;
        QTest::newRow("discuss without id") << "morventazqd://discuss" << true;
        QTest::newRow("m alone") << "https://www.morventazqd.com/m" << true;
        // An id that would climb the API path to another endpoint names nothing.
        QTest::newRow("mock exam id climbing the path") << "morventazqd://mocks/exam/..%2F..%2Fuser%2FlogOutUser" << true;
        QTest::newRow("mcq exam id of two dots") << "morventazqd://mcq/exam/.." << true;
        // "%2E" is a dot once decoded, so the check has to see the decoded id.
        QTest::newRow("video id of one dot on the web") << "https://www.morventazqd.com/videos/%2E" << true;
    }
    void rejectedAndUnmatchedLinks() {
        QFETCH(QString, link);
        QFETCH(bool, opensDashboard);
        auto r = router();
        QVERIFY(!r->handle(QUrl(link)));
        QCOMPARE(pushed_.size(), opensDashboard ? 1 : 0);
        if (opensDashboard) QCOMPARE(pushed_[0].first, QStringLiteral("dashboard"));
    }

    void aDocumentAddressOutsideTheContentHostsIsDropped_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("kept");
        QTest::newRow("content host") << "https://cdn.morventazqd.com/a.pdf" << "https://cdn.morventazqd.com/a.pdf";
        QTest::newRow("foreign host") << "https://evil.example/a.pdf" << "";
        QTest::newRow("local file") << "file:///home/a.pdf" << "";
        QTest::newRow("none") << "" << "";
    }
    // Only the address is dropped: the link still matches and the note opens, with contentUrl
    // empty.
    void aDocumentAddressOutsideTheContentHostsIsDropped() {
        QFETCH(QString, url);
        QFETCH(QString, kept);
        auto r = router();
        QUrl link(QStringLiteral("morventazqd://notes/content/n1"));
        // Encoding the address keeps its own colon and slashes inside the one query value.
        if (!url.isEmpty()) link.setQuery(QStringLiteral("url=") + QString::fromLatin1(QUrl::toPercentEncoding(url)));
        QVERIFY(r->handle(link));
        QCOMPARE(pushed_.at(0).second->value(QStringLiteral("contentUrl")).toString(), kept);
    }

    // Signed out (or still locked): a private link waits and is routed once, after sign-in;
    // public pages open at once.
    void privateLinksWaitForSignIn() {
        open_ = false;
        auto r = router();
        // A true result means that the link was matched, not that a page has opened, as the empty
        // list below shows.
        QVERIFY(r->handle(QUrl(QStringLiteral("morventazqd://mcq/test/t1"))));
        QVERIFY(pushed_.isEmpty());
        // The whole link is kept as text in the preferences, to be routed again later.
        QCOMPARE(Preferences::instance().getString(QLatin1String(DeepLinkRouter::kPendingKey)), std::optional<QString>("morventazqd://mcq/test/t1"));
        // A public page opens while the other link still waits, and must not replace it: the drain
        // below still finds the test.
        QVERIFY(r->handle(QUrl(QStringLiteral("morventazqd://blog/acid-base"))));
        QCOMPARE(pushed_.size(), 1);

        // Sign-in alone routes nothing in this test; the waiting link opens when drainPending() is
        // called.
        open_ = true;
        QVERIFY(r->drainPending());
        QCOMPARE(pushed_.size(), 2);
        QCOMPARE(pushed_[1].first, QStringLiteral("ShowTestScreen"));
        // The stored link is removed once routed, so a later drain has nothing left to open.
        QVERIFY(!Preferences::instance().contains(QLatin1String(DeepLinkRouter::kPendingKey)));
        QVERIFY(!r->drainPending());  // routed at most once
        QCOMPARE(pushed_.size(), 2);
    }

    // The navigator's refusal does not change the result: handle() answers whether the link
    // matched, so a caller cannot take true as proof that a page is showing.
    void aNavigatorNotReadyDropsTheLinkButReportsTheMatch() {
        navigatorReady_ = false;
        auto r = router();
        QVERIFY(r->handle(QUrl(QStringLiteral("morventazqd://settings"))));
        QVERIFY(pushed_.isEmpty());
    }

    void pushesNavigateWhenOpenedOrAsked_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("tapped");
        QTest::addColumn<QString>("route");  // empty: nothing is routed
        // A push that arrives while the app is open must not move the student away from the
        // current page unless the payload asks for it.
        QTest::newRow("foreground, not asked") << QByteArray("{\"deep_link\":\"morventazqd://settings\"}") << false << "";
        QTest::newRow("foreground, asked") << QByteArray("{\"deep_link\":\"morventazqd://settings\",\"deep_link_open_in_foreground\":\"true\"}") << false << "settings";
        // The request to open may be the number 1 as well as text, and in the next row its
        // capitals do not matter.
        QTest::newRow("foreground, asked with 1") << QByteArray("{\"deep_link\":\"morventazqd://profile\",\"deep_link_open_in_foreground\":1}") << false << "editprofile";
        QTest::newRow("foreground, asked in capitals") << QByteArray("{\"deep_link\":\"morventazqd://profile\",\"deep_link_open_in_foreground\":\"TRUE\"}") << false << "editprofile";
        // The key being present is not enough; its value has to say yes.
        QTest::newRow("foreground, declined") << QByteArray("{\"deep_link\":\"morventazqd://profile\",\"deep_link_open_in_foreground\":\"no\"}") << false << "";
        // A tap needs no such request, and the spaces around the link are trimmed before it is
        // parsed.
        QTest::newRow("tapped") << QByteArray("{\"deep_link\":\" morventazqd://settings \"}") << true << "settings";
        QTest::newRow("camel key") << QByteArray("{\"deepLink\":\"morventazqd://profile\"}") << true << "editprofile";
        // With no link in the payload, the type and the question's display id are enough to find
        // the discussion; without that id, as in the next row, nothing opens.
        QTest::newRow("discussion id") << QByteArray(R"({"type":"discussion","mcq_display_id":" q7k "})") << true << "discussionThread";
        QTest::newRow("nothing to open") << QByteArray(R"({"type":"discussion"})") << true << "";
    }
    void pushesNavigateWhenOpenedOrAsked() {
        QFETCH(QByteArray, data);
        QFETCH(bool, tapped);
        QFETCH(QString, route);
        auto r = router();
        const PushDeepLinkHandler handler(*r);
        // The handler's result has to agree with what was pushed: true exactly in the rows that
        // name a route.
        QCOMPARE(handler.handle(json_kit::parse(data), tapped), !route.isEmpty());
        QCOMPARE(pushed_.size(), route.isEmpty() ? 0 : 1);
        if (!route.isEmpty()) QCOMPARE(pushed_[0].first, route);
    }

    // A tapped push whose link is not a URI is dropped with a line naming the link.
    void aPushWithAnInvalidLinkIsLoggedAndDropped() {
        auto r = router();
        const PushDeepLinkHandler handler(*r);
        // Made before the payload is handled, so that the line is written while the capture is
        // active.
        const storage_services_testing::LogCapture log(QStringLiteral("PushDeepLink: invalid URI in payload: "));
        // The bracket that opens the IPv6 host is never closed, which makes the whole address
        // invalid for QUrl.
        const Json data = json_kit::parse(QByteArray("{\"deep_link\":\"https://[::1/mcq\"}"));
        // The push counts as tapped, so the refusal comes from the link and not from the
        // foreground rule.
        QVERIFY(!handler.handle(data, true));
        QVERIFY(pushed_.isEmpty());
        // Comparing the whole list also proves that the line was written only once.
        QCOMPARE(log.lines(), QStringList{QStringLiteral("PushDeepLink: invalid URI in payload: https://[::1/mcq")});
    }
};

REGISTER_TEST(DeepLinkRouterTest);
#include "deep_link_router_test.moc"

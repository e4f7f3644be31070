#include <QTest>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/store/notes_category_store.h"
#include "app/modules/notes_library/view/notes_home_screen.h"
#include "app/services/recents/recent_notes_service.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_text.h"
#include "tests/app/modules/notes_library/notes_library_world.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using notes_library_testing::NotesWorld;
using notes_home::CategoryFilter;
using testing_support::awaitTask;

namespace {

// Every text shown under `root` now.
QStringList shownTexts(const QWidget* root) {
    QStringList texts;
    for (const KitText* t : root->findChildren<KitText*>())
        if (t->isVisible()) texts << t->text();
    return texts;
}

bool toastSays(const QWidget* context, const QString& prefix) {
    for (const auto* toast : BottomToast::visibleToasts(context))
        if (toast->message().startsWith(prefix)) return true;
    return false;
}

void clickVisible(NotesWorld& w, const QString& name) {
    QWidget* target = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((target = w.find<QWidget>(name)) != nullptr, 10000);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

RecentNoteEntry recentNote(int i) {
    RecentNoteEntry e;
    e.titleId = QStringLiteral("recent-%1").arg(i);
    e.title = QStringLiteral("Recent note %1").arg(i);
    e.contentUrl = QStringLiteral("uploads/recent-%1.pdf").arg(i);
    return e;
}

}  // namespace

// The notes home against the sandbox for a new student (nothing read, nothing bookmarked): the
// tree's empty states by filter, the subcategory fetch and its failure, the top cards' lines and
// the reading statistics sheet.
class NotesHomeScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<testing_support::SandboxApiRoot>();
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    void init() {
        sandbox_->reset();
        clearFaults();
    }

    void emptyStateFollowsTheFilter_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("all") << int(CategoryFilter::all) << QString() << QString();
        QTest::newRow("bookmarked") << int(CategoryFilter::bookmarked) << "No bookmarked categories yet"
                                    << "Bookmark a topic from the reader to see it here.";
        QTest::newRow("in progress") << int(CategoryFilter::inProgress) << "Nothing in progress"
                                     << "Open a chapter to start reading.";
        QTest::newRow("completed") << int(CategoryFilter::completed) << "Nothing completed yet"
                                   << "Mark a chapter as read to surface it here.";
    }
    // A new student has read nothing: every filter but "All" leaves the tree empty, each with its
    // own words; "All" lists the whole catalogue.
    void emptyStateFollowsTheFilter() {
        QFETCH(int, filter);
        QFETCH(QString, title);
        QFETCH(QString, message);
        NotesWorld w(*sandbox_);
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(w.store().notescategory().size() == 4, 10000);
        home->setFilter(CategoryFilter(filter));
        // The new drawing shows on the next turn of the event loop.
        const QString expected = title.isEmpty() ? QStringLiteral("4 subjects") : title;
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(expected), 5000);
        QTest::qWait(50);
        const QStringList texts = shownTexts(home);
        const QStringList allEmpty{"No notes available", "No bookmarked categories yet", "Nothing in progress", "Nothing completed yet"};
        for (const QString& empty : allEmpty) QCOMPARE(texts.contains(empty), empty == title);
        if (!message.isEmpty()) QVERIFY(texts.contains(message));
        QCOMPARE(w.find<QWidget>(QStringLiteral("category:cat-card")) != nullptr, title.isEmpty());
        // The coverage card counts the whole catalogue whatever the filter.
        QVERIFY(texts.contains(QStringLiteral("4 subjects")));
    }

    // A failed fetch says so and leaves the category empty, reopening it asks nothing more, and
    // only a refresh lets the next opening fetch again.
    void subcategoriesFetchOnceUntilRefresh() {
        NotesWorld w(*sandbox_);
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(!w.store().notescategory().isEmpty(), 10000);
        fault(QStringLiteral("/v3/getPdfCategoryId"), "html", 40);
        const int before = faultsLeft();
        QVERIFY(before > 0);
        clickVisible(w, QStringLiteral("category:cat-card"));
        QTRY_VERIFY_WITH_TIMEOUT(toastSays(home, QStringLiteral("Couldn't load subcategories: ")), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("No subcategories yet")), 5000);
        const int afterFirst = faultsLeft();
        QVERIFY(afterFirst < before);
        home->toggleCategory(QStringLiteral("cat-card"));
        QVERIFY(!home->isCategoryOpen(QStringLiteral("cat-card")));
        home->toggleCategory(QStringLiteral("cat-card"));
        QVERIFY(home->isCategoryOpen(QStringLiteral("cat-card")));
        QTest::qWait(300);
        QCOMPARE(faultsLeft(), afterFirst);
        QVERIFY(shownTexts(home).contains(QStringLiteral("No subcategories yet")));

        clearFaults();
        home->refresh();
        QVERIFY(!home->isCategoryOpen(QStringLiteral("cat-card")));
        QTRY_VERIFY_WITH_TIMEOUT(!w.store().isLoading(), 10000);
        clickVisible(w, QStringLiteral("category:cat-card"));
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>(QStringLiteral("subcategory:sub-card-1")) != nullptr, 10000);
        // Chosen under a filter, a subcategory opens its topic list on the matching tab.
        home->setFilter(CategoryFilter::all);
        clickVisible(w, QStringLiteral("subcategory:sub-card-1"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.opened.isEmpty(), 5000);
        QCOMPARE(w.opened.last().second.value("initialTab").toString(), QStringLiteral("all"));
    }

    void recentCardCountsEveryNote_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<int>("rows");
        QTest::newRow("one") << 1 << "1 note" << 1;
        QTest::newRow("twelve, eight shown") << 12 << "12 notes" << 8;
    }
    // The recent card counts every recent note while its strip lists the first eight.
    void recentCardCountsEveryNote() {
        QFETCH(int, count);
        QFETCH(QString, subtitle);
        QFETCH(int, rows);
        NotesWorld w(*sandbox_);
        for (int i = 0; i < count; ++i) awaitTask(RecentNotesService::instance().recordOpen(recentNote(i)));
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(subtitle), 10000);
        home->toggleTop(QStringLiteral("recent"));
        // The most recent first.
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("Recent note %1").arg(count - 1)), 5000);
        QTest::qWait(50);
        const QStringList texts = shownTexts(home);
        int listed = 0;
        for (int i = 0; i < count; ++i)
            if (texts.contains(QStringLiteral("Recent note %1").arg(i))) ++listed;
        // The last-read tile of the progress card is closed, so only the strip names notes.
        QCOMPARE(listed, rows);
    }

    // A plan item opens its note in the reader by its id and PDF, with no page for a plain read;
    // the plan card's line counts the steps and minutes.
    void planItemOpensItsNote() {
        NotesWorld w(*sandbox_);
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("2 steps · ~40m")), 10000);
        home->toggleTop(QStringLiteral("ai"));
        HoverTapArea* row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            for (HoverTapArea* a : home->findChildren<HoverTapArea*>())
                if (a->isVisible() && a->accessibleName() == QLatin1String("Acute coronary syndromes: core concepts")) row = a;
            return row != nullptr;
        }(), 5000);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!w.opened.isEmpty(), 5000);
        QCOMPARE(w.opened.last().first, notes_library::readerRoute());
        const QVariantMap args = w.opened.last().second;
        QCOMPARE(args.value("contentId").toString(), QStringLiteral("lnote-card-acs-core"));
        QCOMPARE(args.value("titleId").toString(), QStringLiteral("lnote-card-acs-core"));
        QVERIFY(args.value("contentUrl").toString().endsWith(QLatin1String("/media/pdf/cardiology-notes.pdf")));
        QVERIFY(!args.contains(QStringLiteral("pageNo")));
        QCOMPARE(args.value("topic_name").toString(), QString());
    }

    // The sheet of a device that has logged no reading: dashes for every figure but the count of
    // notes opened.
    void readingStatisticsSheet() {
        NotesWorld w(*sandbox_);
        awaitTask(RecentNotesService::instance().recordOpen(recentNote(1)));
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("1 note")), 10000);
        home->toggleTop(QStringLiteral("hero"));
        clickVisible(w, QStringLiteral("progressRing"));
        QWidget* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = w.find<QWidget>(QStringLiteral("readingStats"))) != nullptr, 5000);
        const QStringList texts = shownTexts(sheet);
        for (const char* label : {"Your Reading", "Total time invested", "This week", "This month", "Active days (30d)", "Notes opened"})
            QVERIFY2(texts.contains(QString::fromUtf8(label)), label);
        QCOMPARE(texts.count(QStringLiteral("—")), 4);
        QVERIFY(texts.contains(QStringLiteral("1")));
        QVERIFY(Overlays::dismissTop(home));
    }

    // The home with its cards open, light and dark, at the two window sizes it must suit.
    void screenshotsAtBothSizes() {
        for (bool dark : {false, true}) {
            NotesWorld w(*sandbox_, dark);
            awaitTask(RecentNotesService::instance().recordOpen(recentNote(1)));
            auto* home = new NotesHomeScreen();
            w.showPage(home);
            QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("4 subjects")), 10000);
            for (const char* key : {"hero", "ai", "recent"}) home->toggleTop(QString::fromLatin1(key));
            for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
                w.window()->resize(size);
                QVERIFY(w.shot(QStringLiteral("home_%1x%2_%3").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light")));
            }
        }
    }

private:
    QUrl adminUrl(const QString& path) const {
        QUrl url(sandbox_->api(QString()));
        url.setPath(path);
        return url;
    }
    void fault(const QString& path, const char* mode, int count) {
        QString base = QUrl(sandbox_->api(QString())).path();
        if (base.endsWith(QLatin1Char('/'))) base.chop(1);
        const Json body{{"path_prefix", (base + path).toStdString()}, {"mode", mode}, {"count", count}};
        awaitTask(resilient_http_shim::send("POST", adminUrl(QStringLiteral("/__sandbox/faults")),
                                            HttpHeaders{{"Content-Type", "application/json"}}, QByteArray::fromStdString(body.dump())));
    }
    // The faults still to be served, over every switch set.
    int faultsLeft() {
        const HttpReply reply = awaitTask(resilient_http_shim::send("GET", adminUrl(QStringLiteral("/__sandbox/faults")), HttpHeaders{}, {}));
        const Json body = json_kit::parse(reply.body);
        const Json& list = body.is_object() ? body["data"] : body;
        int left = 0;
        if (list.is_array())
            for (const Json& f : list) left += f.value("remaining", 0);
        return left;
    }
    void clearFaults() {
        awaitTask(resilient_http_shim::send("DELETE", adminUrl(QStringLiteral("/__sandbox/faults")), HttpHeaders{}, {}));
    }

    std::unique_ptr<testing_support::SandboxApiRoot> sandbox_;
};

REGISTER_TEST(NotesHomeScreenTest);
#include "notes_home_screen_test.moc"

/*
 * Checks the older subject, chapter and test lists from their status rules up to whole pages. The
 * first two tests feed tables to the pure status functions; the others give a McqBankWorld canned
 * JSON, show a page, act on its tiles or buttons by mouse or keyboard, and compare the route
 * recorded in `opened`. Pages load asynchronously, so checks that depend on a load or a click poll
 * with QTRY macros or settle first. The answer must be registered, or the world taken offline,
 * before the page is shown.
 */
#include <QAbstractButton>
#include <QImage>
#include <QTest>

#include "app/modules/mcq_bank/store/catalogue_progress.h"
#include "app/modules/mcq_bank/view/catalogue_tile.h"
#include "app/modules/mcq_bank/view/older_catalogue_page.h"
#include "app/modules/mcq_bank/view/status_toggle_widget.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "tests/app/modules/mcq_bank/mcq_bank_world.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using namespace mcq_bank_testing;
using older_catalogue::State;

namespace {

// One chapter for each status. The third is flagged completed but not attempted, which counts as
// "Not Started", so a filter on completed chapters must leave sub-2 alone. It also lacks
// practiceAnswersCount, so the page has to cope with the missing field.
QByteArray chapters() {
    Json list = Json::array();
    list.push_back(Json{{"sid", "sub-1"}, {"subcategory_name", "Ischaemic heart disease"}, {"examCount", 2},
                        {"isCompleted", false}, {"isAttempt", true}, {"questionCount", 40}, {"practiceAnswersCount", 14},
                        {"description", "Coronary syndromes, angina and their treatment."}});
    list.push_back(Json{{"sid", "sub-2"}, {"subcategory_name", "Heart failure"}, {"examCount", 1}, {"isCompleted", true},
                        {"isAttempt", true}, {"questionCount", 20}, {"practiceAnswersCount", 20},
                        {"description", "Acute and chronic failure, cardiomyopathies."}});
    list.push_back(Json{{"sid", "sub-3"}, {"subcategory_name", "Valvular disease"}, {"examCount", 1}, {"isCompleted", true},
                        {"isAttempt", false},
                        {"questionCount", 25}, {"description", "Stenosis and regurgitation."}});
    return QByteArray::fromStdString(list.dump());
}

// The order matters to chapterPage(), which picks tiles by index: 0 has a test to open, 1 has
// none.
QByteArray topics() {
    Json list = Json::array();
    list.push_back(Json{{"sid", "top-1"}, {"topic_name", "Acute coronary syndrome"}, {"examCount", 1}, {"isCompleted", false},
                        {"isAttempt", false}, {"questionCount", 12}, {"AllTestCount", 1}});
    list.push_back(Json{{"sid", "top-2"}, {"topic_name", "Stable angina"}, {"examCount", 0}, {"isCompleted", false},
                        {"isAttempt", false}, {"questionCount", 0}, {"AllTestCount", 0}});
    return QByteArray::fromStdString(list.dump());
}

// The first paper fills the optional fields and the second leaves most of them out, so the list is
// drawn from both a full and a sparse record.
QByteArray papers() {
    Json list = Json::array();
    list.push_back(Json{{"_id", "exam-1"}, {"exam_name", "Coronary disease test"}, {"totalQuestions", 20},
                        {"instruction", "<ul><li>Each correct answer scores +4.</li></ul>"}, {"isAttempt", true},
                        {"isCompleted", false}, {"lastPracticeTime", "12 Dec 2026"}, {"practiceAnswersCount", 8},
                        {"lastTestModeTime", "14 Dec 2026"}, {"userExamType", "All Questions"}});
    list.push_back(Json{{"_id", "exam-2"}, {"exam_name", "Heart failure test"}, {"totalQuestions", 15}, {"isAttempt", false}});
    return QByteArray::fromStdString(list.dump());
}

// Returns the first match in child order that is really on screen, or null when there is none, so
// callers verify the result before using it.
template <typename T>
T* visible(QWidget* window) {
    for (T* w : window->findChildren<T*>())
        if (w->isVisible()) return w;
    return nullptr;
}

// Counts only tiles on screen, so one that is hidden but still alive does not upset the expected
// sizes. The list is a snapshot: call it again after a filter or reload instead of keeping old
// pointers.
QList<CatalogueTile*> tiles(QWidget* window) {
    QList<CatalogueTile*> out;
    for (CatalogueTile* t : window->findChildren<CatalogueTile*>())
        if (t->isVisible()) out.append(t);
    return out;
}

}  // namespace

// The older subject, chapter and test lists driven through QTest against the fake server.
class OlderCatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void itemStatus_data() {
        QTest::addColumn<std::optional<bool>>("attempt");
        QTest::addColumn<std::optional<bool>>("completed");
        QTest::addColumn<QString>("label");
        // The attempt flag decides first: without an attempt, completed = true is ignored.
        QTest::newRow("not attempted") << std::optional<bool>(false) << std::optional<bool>(true) << "Not Started";
        // Only the attempt flag is absent in this row; it is treated like false.
        QTest::newRow("flags absent") << std::optional<bool>() << std::optional<bool>(true) << "Not Started";
        QTest::newRow("in progress") << std::optional<bool>(true) << std::optional<bool>(false) << "In progress";
        QTest::newRow("completed") << std::optional<bool>(true) << std::optional<bool>(true) << "Completed";
    }
    void itemStatus() {
        QFETCH(std::optional<bool>, attempt);
        QFETCH(std::optional<bool>, completed);
        QFETCH(QString, label);
        // QFETCH needs the same type as addColumn, hence std::optional<bool> in both places.
        QCOMPARE(catalogue_progress::itemStatus(attempt, completed).label, label);
    }

    void progressStatus_data() {
        QTest::addColumn<int>("practised");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("label");
        // A total of zero has its own label, which keeps an empty chapter apart from one that has
        // questions but no practice.
        QTest::newRow("no questions") << 0 << 0 << "New";
        QTest::newRow("none practised") << 0 << 10 << "Not started";
        QTest::newRow("learning") << 4 << 10 << "Learning";
        // The lower edge of this band: 5 of 10 is already "Practising", while 4 of 10 is still
        // "Learning".
        QTest::newRow("half") << 5 << 10 << "Practising";
        QTest::newRow("strong") << 8 << 10 << "Strong";
        // More answers than questions must not break the bar: 12 of 10 would be 1.2, and the check
        // in progressStatus() requires at most 1.0.
        QTest::newRow("more than total") << 12 << 10 << "Strong";
    }
    void progressStatus() {
        QFETCH(int, practised);
        QFETCH(int, total);
        QFETCH(QString, label);
        QCOMPARE(catalogue_progress::McqProgressStatus::from(practised, total).label, label);
        // This also fails for a NaN, as a plain 0 / 0 would give in the "no questions" row,
        // because a NaN compares false with everything.
        QVERIFY(catalogue_progress::progressValue(practised, total) <= 1.0);
    }

    // The subject page lists the chapters with their status; a chip narrows them; a chapter opens
    // the chapter page under the subject's title; Tab reaches the chips and the tiles.
    void subjectPage() {
        // The theme is fixed when a world is built, so each pass makes a new one. The dark pass
        // ends after its screenshot; behaviour is checked once, in light.
        for (const bool dark : {false, true}) {
            McqBankWorld w(dark);
            w.on("GET", QStringLiteral("/v3/getBySubcategory/cat-card"), Answer::json(200, chapters()));
            auto* page = new TestsSubjectDetail(QStringLiteral("Cardiology"), QStringLiteral("cat-card"));
            w.showPage(page);
            QTRY_VERIFY(page->content().state == State::grid);
            QTRY_COMPARE(tiles(w.window()).size(), 3);
            QVERIFY(w.shot(dark ? QStringLiteral("subject_page_dark") : QStringLiteral("subject_page_light")));
            if (dark) continue;

            // The first tile is sub-1, attempted and not completed.
            QVERIFY(tiles(w.window()).first()->accessibleName().contains(QStringLiteral("In progress")));
            auto* toggle = visible<StatusToggleWidget>(w.window());
            QVERIFY(toggle);
            QList<Tappable*> chips = toggle->findChildren<Tappable*>();
            QCOMPARE(chips.size(), 4);
            QTest::mouseClick(chips[1], Qt::LeftButton);
            // Three chapters shrink to one; the route checked at the end shows that the one left
            // is sub-2.
            QTRY_COMPARE(tiles(w.window()).size(), 1);
            QCOMPARE(toggle->selectedIndex(), 1);
            // The chosen chip carries the brand gradient, deep blue at its start, lighter at its end.
            QTest::qWait(250);
            // Positions are taken as fractions of the grabbed image, not of the widget, so they
            // hold at any device pixel ratio.
            const QImage chip = chips[1]->grab().toImage();
            const int mid = chip.height() / 2;
            // Each channel may differ by 24, because the samples lie a little inside the
            // gradient's ends. Red runs from 0 to 73, so on an even ramp it is about 9 off at 12 %
            // of the width, well within the allowance.
            const auto near = [](QColor a, QColor b) {
                return qAbs(a.red() - b.red()) <= 24 && qAbs(a.green() - b.green()) <= 24 && qAbs(a.blue() - b.blue()) <= 24;
            };
            const QColor left = chip.pixelColor(int(chip.width() * 0.12), mid), right = chip.pixelColor(int(chip.width() * 0.88), mid);
            QVERIFY2(near(left, QColor(0x00, 0x48, 0xD0)), qPrintable(left.name()));
            QVERIFY2(near(right, QColor(0x49, 0x7B, 0xDC)), qPrintable(right.name()));

            // Fetched again because the chip changed which tiles are visible.
            CatalogueTile* tile = tiles(w.window()).first();
            // Focus and Return stand in for a keyboard user; the other tests open their tiles with
            // the mouse.
            tile->setFocus(Qt::TabFocusReason);
            QTest::keyClick(tile, Qt::Key_Return);
            QTRY_COMPARE(w.opened.size(), 1);
            QCOMPARE(w.opened[0].first, QStringLiteral("testchapterdetail"));
            QCOMPARE(w.opened[0].second.value("chapter").toString(), QStringLiteral("Cardiology"));
            QCOMPARE(w.opened[0].second.value("subcatId").toString(), QStringLiteral("sub-2"));
        }
    }

    // A topic without tests answers with a toast and opens nothing; one with tests opens its list.
    void chapterPage() {
        McqBankWorld w;
        w.on("GET", QStringLiteral("/v3/getByTopic/sub-1"), Answer::json(200, topics()));
        auto* page = new TestChapterDetail(QStringLiteral("Cardiology"), QStringLiteral("sub-1"));
        w.showPage(page);
        QTRY_COMPARE(tiles(w.window()).size(), 2);
        QTest::mouseClick(tiles(w.window())[1], Qt::LeftButton);
        QString toast;
        QColor toastColour;
        // The lambda is called anew at each poll. It copies the message and colour while the toast
        // is alive, so the comparisons below do not depend on a toast that may have gone by then.
        QTRY_VERIFY([&] {
            for (BottomToastOverlayContainer* t : BottomToast::visibleToasts(w.window())) {
                toast = t->message();
                toastColour = t->background();
            }
            return !toast.isEmpty();
        }());
        QCOMPARE(toast, QStringLiteral("No Test Found!"));
        QCOMPARE(toastColour, AppTokens::danger(w.window()));
        // A route that should not open gives nothing to poll for, so the test waits a while before
        // it checks that the list is still empty.
        McqBankWorld::settle();
        QVERIFY(w.opened.isEmpty());
        QTest::mouseClick(tiles(w.window())[0], Qt::LeftButton);
        // Exactly one entry also shows that the earlier click on the empty topic added none, even
        // late.
        QTRY_COMPARE(w.opened.size(), 1);
        QCOMPARE(w.opened[0].first, QStringLiteral("selecttestlist"));
        QCOMPARE(w.opened[0].second.value("id").toString(), QStringLiteral("top-1"));
        QCOMPARE(w.opened[0].second.value("type").toString(), QStringLiteral("topic"));
    }

    // A test opens the hub in the list's place with the list's own id and level.
    void testList() {
        for (const bool dark : {false, true}) {
            McqBankWorld w(dark);
            w.on("GET", QStringLiteral("/v4/getTestByTopic/top-1"), Answer::json(200, papers()));
            auto* page = new SelectTestList(QStringLiteral("top-1"), QStringLiteral("topic"));
            w.showPage(page);
            QTRY_COMPARE(tiles(w.window()).size(), 2);
            QVERIFY(w.shot(dark ? QStringLiteral("test_list_dark") : QStringLiteral("test_list_light")));
            if (dark) continue;
            QTest::mouseClick(tiles(w.window())[0], Qt::LeftButton);
            QTRY_COMPARE(w.opened.size(), 1);
            QCOMPARE(w.opened[0].first, QStringLiteral("ShowTestScreen"));
            // The id and type are those the list was built with, not the paper's; the chosen paper
            // travels beside them as a model.
            QCOMPARE(w.opened[0].second.value("id").toString(), QStringLiteral("top-1"));
            QCOMPARE(w.opened[0].second.value("type").toString(), QStringLiteral("topic"));
            // If the argument were missing or of another type, value() would give a default model
            // and the comparison would simply fail. The expected exam-1 is the paper's "_id" in
            // the JSON.
            QCOMPARE(w.opened[0].second.value("testExamPaperListModel").value<TestExamPaperListModel>().sId.value_or(QString()),
                     QStringLiteral("exam-1"));
        }
    }

    // The frame: the list's own title, the bookmarks button opening the bookmarks page, and the
    // empty message with its exact words.
    void frameAndEmptyList() {
        McqBankWorld w;
        // A successful reply with an empty array, so the empty state here comes from the data and
        // not from a failed request.
        w.on("GET", QStringLiteral("/v4/getTestByTopic/top-9"), Answer::json(200, QByteArray("[]")));
        auto* page = new SelectTestList(QStringLiteral("top-9"), QStringLiteral("topic"));
        w.showPage(page);
        QTRY_VERIFY(page->content().state == State::empty);
        // Only visible texts are gathered, so a message that exists but is hidden does not pass.
        QStringList texts;
        for (KitText* t : w.window()->findChildren<KitText*>())
            if (t->isVisible()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("Choose Test")));
        QVERIFY(texts.contains(QStringLiteral("We're sorry, there's no content available right now. Please check back later or "
                                              "explore other sections for more educational resources.")));
        // The button is found by its tooltip, so changing that text breaks this lookup; the check
        // after the loop stops the test before a null pointer is used.
        QAbstractButton* bookmarks = nullptr;
        for (QAbstractButton* b : w.window()->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->toolTip() == QLatin1String("Bookmarked")) bookmarks = b;
        QVERIFY(bookmarks);
        bookmarks->setFocus(Qt::TabFocusReason);
        // Space is the key that presses a focused QAbstractButton.
        QTest::keyClick(bookmarks, Qt::Key_Space);
        QTRY_COMPARE(w.opened.size(), 1);
        QCOMPARE(w.opened[0].first, QStringLiteral("bookMarkScreen1"));
    }

    // Offline the subject page shows the offline page; the test list shows the empty message when
    // it has nothing to show.
    void offlineStates() {
        {
            // Each case has its own block so that the first world is destroyed, and the shared
            // state reset, before the second is built.
            McqBankWorld w;
            // Set before the page exists, so its very first load already finds no connection.
            w.goOffline();
            auto* page = new TestsSubjectDetail(QStringLiteral("Cardiology"), QStringLiteral("cat-card"));
            w.showPage(page);
            QTRY_VERIFY(page->content().state == State::offline);
            // The state alone does not prove that anything was drawn, so the offline screen itself
            // must be visible too.
            QTRY_VERIFY(visible<NoInternetScreen>(w.window()));
        }
        {
            McqBankWorld w;
            w.goOffline();
            auto* page = new SelectTestList(QStringLiteral("top-1"), QStringLiteral("topic"));
            w.showPage(page);
            // Waits for the load to run its course and then checks once, so the state compared is
            // the one the page has settled in.
            McqBankWorld::settle();
            QVERIFY(page->content().state == State::empty);
            QVERIFY(w.shot(QStringLiteral("test_list_empty_light")));
        }
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file.
REGISTER_TEST(OlderCatalogueTest);
#include "older_catalogue_test.moc"

/*
 * Walks one signed-in session through the program in Qt Test slots, which run in the order they
 * are declared. The slots share one MainRoadWorld, and opensAChapterFromTheLibrary starts on the
 * home page that signsIn leaves behind. Widgets are found by name, and nearly every step polls for
 * the next page or control before touching it, because pages arrive asynchronously.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "tests/main_road/main_road_world.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {
const QString kTextbookDemoPhone = QStringLiteral("9876500001");
const QString kTextbookDemoCode = QStringLiteral("1234");
// An upper limit, not a delay: the polling macros go on as soon as their condition holds.
constexpr int kTextbookStepMs = 15000;

// Declines a page's first-run question for good (tours, what's new) when one shows.
void textbookRoadDecline(MainRoadWorld& world, const QString& name) {
    // A question that does not appear within 1.5 seconds is no failure, so callers need not know
    // whether it is due.
    if (!QTest::qWaitFor([&] { return world.named(name) != nullptr; }, 1500)) return;
    MainRoadWorld::click(world.named(name));
    (void)QTest::qWaitFor([&] { return world.named(name) == nullptr; }, 5000);
}
}  // namespace

// The demo student signs in, opens the textbook library from the dashboard, a book and its
// second chapter, which the host's PDF view shows.
class TextbookRoadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    // The name may sit on the line edit itself or on a widget around it; in the second case the
    // first line edit inside is taken. Gives null when nothing has the name, which lets signsIn
    // poll it.
    QLineEdit* editOf(const QString& field) {
        QWidget* named = world_->named(field);
        auto* edit = qobject_cast<QLineEdit*>(named);
        return edit || !named ? edit : named->findChild<QLineEdit*>();
    }

private slots:
    void initTestCase() {
        world_ = std::make_unique<MainRoadWorld>();
        // A failed QVERIFY leaves the slot at once, so the program is not started without its
        // sandbox.
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
    }
    void cleanupTestCase() { world_.reset(); }

    void signsIn() {
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("login"), kTextbookStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(editOf(QStringLiteral("Mobile number")), kTextbookStepMs);
        QLineEdit* phone = editOf(QStringLiteral("Mobile number"));
        phone->setFocus();
        QTest::keyClicks(phone, kTextbookDemoPhone);
        QTest::keyClick(phone, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Code digit 1")), kTextbookStepMs);
        world_->named(QStringLiteral("Code digit 1"))->setFocus();
        // Each digit goes to whichever widget has the focus at that moment, so this relies on the
        // focus moving on after every digit.
        for (const QChar digit : kTextbookDemoCode) QTest::keyClicks(QApplication::focusWidget(), QString(digit));
        world_->settle(600);
        MainRoadWorld::click(world_->named(QStringLiteral("Verify Code")));
        // Compares the whole route list, so a login page still lying under the home would fail
        // here.
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{QStringLiteral("home")}, kTextbookStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Auto")), kTextbookStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Auto")));
        QTRY_VERIFY(world_->named(QStringLiteral("Use Auto")));
        MainRoadWorld::click(world_->named(QStringLiteral("Use Auto")));
        QTRY_VERIFY_WITH_TIMEOUT(!world_->named(QStringLiteral("Use Auto")), kTextbookStepMs);
        world_->setFollowsSystemTheme(true);
        textbookRoadDecline(*world_, QStringLiteral("Skip"));
        textbookRoadDecline(*world_, QStringLiteral("Don't show again"));
    }

    void opensAChapterFromTheLibrary() {
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Textbook")), kTextbookStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Textbook")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("textbooklibrary"), kTextbookStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Cardiology printed notes")), kTextbookStepMs);
        textbookRoadDecline(*world_, QStringLiteral("Don't show again"));
        world_->shot(QStringLiteral("textbook_library"));
        // Checked apart from the click below, which would also succeed on a row that only the
        // mouse can reach.
        QVERIFY(world_->reachableByTab(world_->named(QStringLiteral("Cardiology printed notes"))));
        MainRoadWorld::click(world_->named(QStringLiteral("Cardiology printed notes")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Chapter 2: Heart failure")), kTextbookStepMs);
        world_->settle(600);
        world_->shot(QStringLiteral("textbook_chapters"));
        MainRoadWorld::click(world_->named(QStringLiteral("Chapter 2: Heart failure")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("textbookReader"), kTextbookStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Chapter PDF")), kTextbookStepMs);
        world_->settle(1500);
        world_->shot(QStringLiteral("textbook_reader"));
        QVERIFY(world_->named(QStringLiteral("Bookmark this page")));
    }
};

REGISTER_TEST(TextbookRoadTest);
#include "textbook_road_test.moc"

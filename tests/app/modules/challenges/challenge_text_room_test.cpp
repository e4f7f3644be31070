/*
 * Opens the challenge screens in a 1280 by 720 sandbox window and checks that their option rows,
 * texts and button labels are whole. One test puts a play screen over a made-up two-question run,
 * checks it, presses B and checks the revealed answer. The other opens the hub by the daily route
 * and clicks through to the setup sheet. initTestCase builds one module registry, and every data
 * row hands its routes to a fresh world. The text scale is set on the window before a screen
 * opens, and each group of checks comes after a fixed wait that lets layout and animation settle.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "app/core/module_registry.h"
#include "app/helpers/theme_context.h"
#include "app/modules/challenges/challenges.h"
#include "app/modules/challenges/view/challenge_hub_screen.h"
#include "app/modules/challenges/view/challenge_option_row.h"
#include "app/modules/challenges/view/challenge_play_screen.h"
#include "app/modules/challenges/view/challenge_setup_sheet.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/shell/navigator.h"
#include "tests/app/support/kit_button_cuts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/cut_text_check.h"
#include "tests/support/test_registry.h"

namespace challenges_module {
// Declared by hand so that initTestCase can register this one module without a header for it. The
// signature has to match the module's definition, or the test no longer links.
void registerModule(ModuleRegistry& registry);
}

namespace {

// Two questions of long options, the way the bank words heart-failure regimens: at the largest
// text size each option needs a second line beside its badge.
ChallengeSessionStart roomRun(ChallengeType type) {
    ChallengeSessionStart start;
    start.sessionId = QStringLiteral("local");
    start.type = type;
    start.config.questionCount = 2;
    start.config.secondsPerQuestion = 30;
    start.config.globalSeconds = 120;
    start.config.lives = 3;
    for (int i = 0; i < 2; ++i) {
        ChallengeQuestion q;
        q.id = QStringLiteral("room%1").arg(i);
        q.questionText = QStringLiteral("Which regimen lowers mortality in heart failure with reduced ejection fraction?");
        // A is the right answer while everyTextIsWhole presses B, so the revealed page shows a
        // wrong pick and the correct row at the same time.
        q.correctOption = QStringLiteral("A");
        // The letter is taken from the list's size before the append: 65 + 0 gives A for the first
        // text and 65 + 3 gives D for the last.
        for (const char* t : {"ARNI, beta-blocker, MRA, SGLT2 inhibitor", "ACE inhibitor, digoxin, loop diuretic, spironolactone",
                              "ARB, calcium channel blocker, MRA, statin", "Beta-blocker, ivabradine, digoxin, hydralazine"})
            q.options.append(ChallengeOption{QString(QChar(char16_t(65 + q.options.size()))), QString::fromLatin1(t), QString()});
        start.questions.append(q);
    }
    return start;
}

QString roomTypeName(ChallengeType type) {
    switch (type) {
    case ChallengeType::rapidFire: return QStringLiteral("rapid");
    case ChallengeType::survival: return QStringLiteral("survival");
    case ChallengeType::sprint: return QStringLiteral("sprint");
    case ChallengeType::streakMaster: return QStringLiteral("streak");
    case ChallengeType::versus: return QStringLiteral("versus");
    }
    return {};
}

// The option rows on show, and any whose text is taller than the row leaves it.
QStringList shortRows(ChallengePlayScreen* screen) {
    QStringList out;
    for (auto* row : screen->findChildren<ChallengeOptionRow*>()) {
        // Rows that are hidden or draw their text without a content widget have no geometry to
        // judge, so they are passed over instead of being reported.
        if (!row->isVisible() || !row->content()) continue;
        const QRect text = row->content()->geometry();
        const int needs = row->content()->heightForWidth(text.width());
        // Two separate failures count: the text needs more height than it was given, with one
        // pixel allowed for rounding, or it ends below the row. QRect::bottom() is top + height -
        // 1, so in a row 60 high the last allowed bottom is 59.
        if (needs > text.height() + 1 || text.bottom() > row->height() - 1)
            out << QStringLiteral("%1: text needs %2 at %3, has %4..%5 in a row %6 high")
                       .arg(row->objectName())
                       .arg(needs)
                       .arg(text.width())
                       .arg(text.top())
                       .arg(text.bottom())
                       .arg(row->height());
    }
    return out;
}

}  // namespace

// Every challenge mode's question card at the normal and the largest-but-one text size, light
// and dark, in a short window: every text of the page is whole (or elided where it is made to
// be), before the answer and while it is revealed.
class ChallengeTextRoomTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        steps_ = std::make_unique<StartupSteps>();
        registry_ = std::make_unique<ModuleRegistry>(*steps_);
        challenges_module::registerModule(*registry_);
    }

    void everyTextIsWhole_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("dark");
        // Every mode is crossed with both scales and both themes, which gives four rows a mode,
        // named like "rapid 175% dark". The type travels as an int and is cast back in the test.
        for (ChallengeType type : challenge_type::all())
            for (double scale : {1.0, 1.75})
                for (bool dark : {false, true})
                    QTest::addRow("%s %d%% %s", qPrintable(roomTypeName(type)), int(scale * 100), dark ? "dark" : "light") << int(type) << scale << dark;
    }
    void everyTextIsWhole() {
        QFETCH(int, type);
        QFETCH(double, scale);
        QFETCH(bool, dark);
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), dark, {1280, 720});
        QVERIFY(world.ready());
        world.useRoutes(registry_->routes());
        theme_context::setTextScale(world.window(), scale);
        world.open(challenges::hubRoute());
        auto* screen = new ChallengePlayScreen(roomRun(ChallengeType(type)), [](QList<ChallengeAnswer>, qint64, QString, QString) -> QCoro::Task<ChallengeResultSummary> {
            co_return ChallengeResultSummary{};
        });
        kit_host::openPage(world.navigator().topPage(), screen, QStringLiteral("challengePlay"));
        // The engine starts asynchronously, so the page being visible is not enough: the key press
        // below needs a question that is already running.
        QVERIFY(world.waitFor([&] { return screen->isVisible() && screen->engine()->initialised(); }));
        // The predicate never holds, so this is a plain pause that lasts its whole timeout, and
        // the false result is dropped on purpose.
        world.waitFor([] { return false; }, 400);  // the page's rise and the texts' settling
        const QString name = QStringLiteral("text_room_%1_%2_%3").arg(roomTypeName(ChallengeType(type))).arg(int(scale * 100)).arg(dark ? "dark" : "light");
        QVERIFY(world.shot(name));
        QCOMPARE(shortRows(screen), QStringList());
        QCOMPARE(testing_support::hiddenTexts(screen), QStringList());
        QCOMPARE(testing_support::cutButtonLabels(screen), QStringList());

        QTest::keyClick(screen, Qt::Key_B);
        // The answer must be registered by the time keyClick returns; only the repaint and the
        // layout of the revealed state get the pause that follows.
        QVERIFY(screen->engine()->snapshot().answered);
        world.waitFor([] { return false; }, 200);
        QVERIFY(world.shot(name + QStringLiteral("_answered")));
        QCOMPARE(shortRows(screen), QStringList());
        QCOMPARE(testing_support::hiddenTexts(screen), QStringList());
    }

    // The hub and its setup sheet over the sandbox's day, in the same sizes and themes.
    void hubAndSetupAreWhole_data() {
        testing_support::addTextSizeRows();
    }
    void hubAndSetupAreWhole() {
        QFETCH(double, scale);
        QFETCH(bool, dark);
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), dark, {1280, 720});
        QVERIFY(world.ready());
        world.useRoutes(registry_->routes());
        theme_context::setTextScale(world.window(), scale);
        world.open(challenges::dailyRoute());
        ChallengeHubScreen* hub = nullptr;
        // A hub can be visible while it still shows another view than its content. The wait
        // therefore asks for both, and sets the pointer only for a hub that has its content up.
        QVERIFY(world.waitFor([&] {
            for (auto* h : world.window()->findChildren<ChallengeHubScreen*>())
                if (h->isVisible() && h->view() == ChallengeHubScreen::View::content) hub = h;
            return hub != nullptr;
        }));
        world.waitFor([] { return false; }, 300);
        const QString name = QStringLiteral("text_room_%1_%2").arg(int(scale * 100)).arg(dark ? "dark" : "light");
        QVERIFY(world.shot(QStringLiteral("hub_") + name));
        QCOMPARE(testing_support::hiddenTexts(hub), QStringList());
        // The hub's buttons draw their own labels: none may be shortened.
        QCOMPARE(testing_support::cutButtonLabels(world.window()), QStringList());
        auto* start = hub->findChild<QAbstractButton*>(QStringLiteral("dailyStartButton"));
        QVERIFY(start);
        QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
        ChallengeSetupSheet* sheet = nullptr;
        // The sheet does not exist until the click has been handled, so the search is repeated on
        // each poll. The assignment inside the predicate leaves the found sheet in the outer
        // variable for the checks below.
        QVERIFY(world.waitFor([&] { return (sheet = world.window()->findChild<ChallengeSetupSheet*>()) && sheet->isVisible(); }));
        world.waitFor([] { return false; }, 500);  // the sheet's rise
        QVERIFY(world.shot(QStringLiteral("setup_") + name));
        QCOMPARE(testing_support::hiddenTexts(sheet), QStringList());
        QCOMPARE(testing_support::cutButtonLabels(sheet), QStringList());
    }

private:
    // The registry is built on a reference to these steps. Members are destroyed in reverse order,
    // so declaring the steps first keeps them alive until the registry is gone.
    std::unique_ptr<StartupSteps> steps_;
    std::unique_ptr<ModuleRegistry> registry_;
};

REGISTER_TEST(ChallengeTextRoomTest);
#include "challenge_text_room_test.moc"

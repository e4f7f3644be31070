#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "tests/main_road/main_road_world.h"
#include "tests/support/build_paths.h"
#include "tests/support/cut_text_check.h"
#include "tests/support/on_screen.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using main_road::MainRoadWorld;

namespace {
const QString kDemoPhone = QStringLiteral("9876500001");
constexpr int kStepMs = 15000;

QRect inWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint()), w->size()); }

// The run's variant, from the environment its test entry sets: the text size (set in the drawer)
// and the scale factor (Qt's own, for the whole process).
QString variant() {
    if (!qEnvironmentVariableIsEmpty("LOOK_ROAD_TEXT_SCALE")) return QStringLiteral("_text130");
    if (!qEnvironmentVariableIsEmpty("LOOK_ROAD_SCALE")) return QStringLiteral("_scale2");
    return QString();
}

// Qt's complaints about fonts built with a size of zero or less, from the program's start on.
QStringList& fontWarnings() {
    static QStringList list;
    return list;
}
QtMessageHandler gPreviousHandler = nullptr;
void watchFontWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("Point size <= 0"))) fontWarnings() << text;
    if (gPreviousHandler) gPreviousHandler(type, context, text);
}

// The mean lightness of what a widget shows (0 black … 255 white).
int meanLightness(QWidget* w) {
    const QImage image = w->grab().toImage().scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += image.pixelColor(x, y).lightness();
    return int(sum / (image.width() * image.height()));
}

bool insideOverlay(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("OverlayLayer")) return true;
    return false;
}

bool keepsItsBars(const QWidget* bar) {
    for (const QWidget* w = bar; w; w = w->parentWidget())
        if (w->property("kitScrollBars").toString() == QLatin1String("visible")) return true;
    return false;
}

// The kit's upright bar, shown where a page runs past its bottom.
constexpr int kKitBarWidth = 10;

// The scroll bars that show and take room in the window, but the ones a list keeps on purpose
// and the kit's thin upright bar of a page that runs on: a sideways bar, or a bar the platform
// style draws, is a fault.
QStringList drawnScrollBars(const QWidget* window) {
    QStringList found;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
        if (!bar->isVisible() || keepsItsBars(bar)) continue;
        const int extent = bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
        if (bar->orientation() == Qt::Vertical && extent <= kKitBarWidth) continue;
        if (extent > 0) {
            const QWidget* area = bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr;
            found << QStringLiteral("%1 (%2 px) in %3").arg(bar->orientation() == Qt::Vertical ? QStringLiteral("upright") : QStringLiteral("sideways"))
                         .arg(extent)
                         .arg(area ? QString::fromLatin1(area->metaObject()->className()) + QLatin1Char(' ') + area->objectName() : QString());
        }
    }
    return found;
}

}  // namespace

// The program's look where a new student meets it: the first run's theme reaches every page at
// once, each first-run question gives way to Escape, and the home at the desktop's window sizes in
// both themes keeps its Daily tiles, draws no scroll bars and keeps the floating Ask button under
// every sheet; no text is built with a size of zero or less. Pictures under
// build/screenshots/look-road/.
class LookRoadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    bool waitFor(const char* what, const std::function<bool()>& reached, int ms = kStepMs) { return world_->waitFor(what, reached, ms); }
    QWidget* homePage() const {
        for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("HomeScreen")))
            if (w->isVisible()) return w;
        return nullptr;
    }
    bool shot(const QString& name) {
        world_->settleStill(400);
        const QString dir = build_paths::built(QStringLiteral("screenshots/look-road"));
        QDir().mkpath(dir);
        return testing_support::saveShot(world_->window()->grab(), dir + QLatin1Char('/') + name + variant() + QStringLiteral(".png"));
    }
    bool programIsDark() const {
        for (const QObject* o : world_->window()->findChildren<QObject*>())
            if (o->dynamicPropertyNames().contains("appThemeDark")) return o->property("appThemeDark").toBool();
        return false;
    }
    // Picks a theme in the drawer's switch, as a student does after the first run.
    bool chooseTheme(bool dark) {
        if (!world_->tap(QStringLiteral("Menu"))) return false;
        if (!world_->tap(dark ? QStringLiteral("Dark theme") : QStringLiteral("Light theme"))) return false;
        world_->settleStill(900);  // until the theme's cross-fade has ended
        QWidget* close = world_->named(QStringLiteral("Close menu"));
        if (close) MainRoadWorld::click(close);
        else QTest::keyClick(world_->window(), Qt::Key_Escape);
        return waitFor("the drawer closed", [this] { return world_->named(QStringLiteral("Close menu")) == nullptr; });
    }

    // Back on the home page and on its Home tab (the bottom bar's other tabs stay on the route).
    bool toHomeTab() {
        for (int sheets = 0; sheets < 3 && overlayShown(); ++sheets) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : world_->window(), Qt::Key_Escape);
            waitFor("the sheet closed", [this] { return !overlayShown(); }, 3000);
        }
        if (QWidget* close = world_->named(QStringLiteral("Close menu"))) {
            MainRoadWorld::click(close);
            waitFor("the drawer closed", [this] { return world_->named(QStringLiteral("Close menu")) == nullptr; });
        }
        if (world_->top() != QLatin1String("home") && !world_->backTo(QStringLiteral("home"))) return false;
        if (QWidget* tab = world_->named(QStringLiteral("Home"))) {
            MainRoadWorld::click(tab);
            world_->settleStill(400);
        }
        return waitFor("the home tab", [this] { return world_->named(QStringLiteral("Menu")) != nullptr; });
    }

    bool overlayShown() const {
        for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("OverlayLayer")))
            if (w->isVisible()) return true;
        return false;
    }
    // Sets the text size in the drawer's text size sheet, as a student does.
    bool setTextSize(const QString& percent) {
        if (!world_->tap(QStringLiteral("Menu"))) return false;
        QWidget* entry = world_->namedStarting(QStringLiteral("Text size, "));
        if (!entry) return false;
        MainRoadWorld::click(entry);
        if (!world_->tap(percent)) return false;
        world_->settleStill(500);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : world_->window(), Qt::Key_Escape);
        if (!waitFor("the text size sheet closed", [this] { return !overlayShown(); })) return false;
        QWidget* close = world_->named(QStringLiteral("Close menu"));
        if (close) MainRoadWorld::click(close);
        return waitFor("the drawer closed", [this] { return world_->named(QStringLiteral("Close menu")) == nullptr; });
    }

private slots:
    void initTestCase() {
        gPreviousHandler = qInstallMessageHandler(watchFontWarnings);
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
        world_->window()->activateWindow();
        QTest::qWaitForWindowActive(world_->window(), 3000);
    }
    void cleanupTestCase() {
        world_.reset();
        qInstallMessageHandler(gPreviousHandler);
    }

    void signsIn() {
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("login"), kStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Mobile number")), kStepMs);
        world_->settleStill(600);
        QWidget* field = world_->named(QStringLiteral("Mobile number"));
        auto* edit = qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field) : field->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, kDemoPhone);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Code digit 1")), kStepMs);
        world_->named(QStringLiteral("Code digit 1"))->setFocus();
        for (const QChar digit : QStringLiteral("1234")) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClicks(focus ? focus : world_->named(QStringLiteral("Code digit %1").arg(digit)), QString(digit));
        }
        world_->settleStill(600);
        QWidget* last = world_->named(QStringLiteral("Code digit 4"));
        QVERIFY(last);
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{QStringLiteral("home")}, kStepMs);
    }

    // Dark chosen in the first run's question darkens the page under it at once, not only the
    // sheets; the intro and the tour's question that follow each close with Escape.
    void firstRunDarkReachesEveryPage() {
        // The sign-in's toast goes first; the theme question follows it.
        QElapsedTimer waited;
        waited.start();
        bool tookToast = false;
        while (!world_->named(QStringLiteral("Dark")) && waited.elapsed() < 40000) {
            if (!tookToast && !world_->window()->findChildren<QWidget*>(QStringLiteral("BottomToast")).isEmpty()) {
                tookToast = true;
                shot(QStringLiteral("look_first_run_toast"));
            }
            QTest::qWait(40);
        }
        QVERIFY(world_->shows(QStringLiteral("Dark")));
        world_->settleStill(500);
        MainRoadWorld::click(world_->named(QStringLiteral("Dark")));
        QVERIFY(world_->tap(QStringLiteral("Use Dark")));
        QVERIFY(waitFor("the theme question gone", [this] { return world_->named(QStringLiteral("Use Dark")) == nullptr; }));
        world_->settleStill(900);
        QVERIFY(programIsDark());
        // The intro's page comes next, drawn dark at once, then the home under it, then the tour's
        // question; Escape closes each.
        for (const char* offer : {"Skip", "Don't show again"}) {
            const QString name = QString::fromLatin1(offer);
            const bool intro = name == QLatin1String("Skip");
            QVERIFY(waitFor(offer, [&] { return world_->named(name) != nullptr; }, 40000));
            world_->settleStill(800);
            shot(QStringLiteral("look_first_run_") + (intro ? QStringLiteral("intro") : QStringLiteral("tour")));
            QWidget* page = intro ? world_->topPage() : homePage();
            QVERIFY(page);
            QVERIFY2(meanLightness(page) < 90, qPrintable(QStringLiteral("%1: mean lightness %2").arg(world_->top()).arg(meanLightness(page))));
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : (intro ? world_->topPage() : world_->window()), Qt::Key_Escape);
            QVERIFY2(waitFor(offer, [&] { return world_->named(name) == nullptr; }, 5000), qPrintable(name + QStringLiteral(" stayed after Escape")));
        }
        world_->settleStill(800);
        QVERIFY(homePage());
        if (!qEnvironmentVariableIsEmpty("LOOK_ROAD_TEXT_SCALE")) QVERIFY(setTextSize(QStringLiteral("130%")));
    }

    // The home at the desktop's sizes, dark then light: the Daily tiles show, no scroll bar is
    // drawn, and the floating Ask button stays under the shortcuts sheet and the text size sheet.
    void homeAtEachSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {true, false}) {
            const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable(QStringLiteral("1280x720 ") + theme)) << QSize(1280, 720) << dark;
            QTest::newRow(qPrintable(QStringLiteral("1024x700 ") + theme)) << QSize(1024, 700) << dark;
            QTest::newRow(qPrintable(QStringLiteral("800x600 ") + theme)) << QSize(800, 600) << dark;
        }
    }
    void homeAtEachSize() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        if (programIsDark() != dark) QVERIFY(chooseTheme(dark));
        world_->window()->resize(size);
        world_->settleStill(800);
        QWidget* home = homePage();
        QVERIFY(home);
        const QString name = QStringLiteral("look_home_%1x%2_%3").arg(size.width()).arg(size.height()).arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        QVERIFY(shot(name));
        // No text of the home is cut at this size (the featured card's headline grows the card).
        const QStringList cuts = testing_support::cutTexts(home);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
        // A light home is mostly light even where the countdown's and the warm-up's dark cards,
        // grown with a large text size, fill much of a small window.
        const int lightness = meanLightness(home);
        QVERIFY2(dark ? lightness < 90 : lightness > 160, qPrintable(QStringLiteral("mean lightness %1").arg(lightness)));
        QWidget* band = home->findChild<QWidget*>(QStringLiteral("DailyBand"));
        QVERIFY(band);
        auto* area = home->findChild<QScrollArea*>();
        QVERIFY(area);
        area->ensureWidgetVisible(band);
        world_->settleStill(300);
        QVERIFY2(band->isVisible() && band->height() > 40, qPrintable(QStringLiteral("Daily band %1x%2").arg(band->width()).arg(band->height())));
        QVERIFY(shot(name + QStringLiteral("_daily")));
        area->verticalScrollBar()->setValue(0);
        const QStringList bars = drawnScrollBars(world_->window());
        QVERIFY2(bars.isEmpty(), qPrintable(bars.join(QLatin1String(", "))));

        QWidget* ask = world_->named(QStringLiteral("Ask Duzeri"));
        QVERIFY(ask);
        const QPoint askCentre = ask->mapTo(world_->window(), ask->rect().center());
        QVERIFY(!insideOverlay(world_->window()->childAt(askCentre)));
        // The shortcuts sheet: the Ask button is under its backdrop, and the sheet draws no bars.
        world_->window()->activateWindow();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), Qt::Key_Slash, Qt::ControlModifier);
        QVERIFY(waitFor("the shortcuts sheet", [this] { return !world_->window()->findChildren<QWidget*>(QStringLiteral("OverlayLayer")).isEmpty(); }));
        world_->settleStill(500);
        QVERIFY(shot(name + QStringLiteral("_shortcuts")));
        QWidget* over = world_->window()->childAt(askCentre);
        QVERIFY2(insideOverlay(over), over ? over->metaObject()->className() : "nothing");
        // On a window system, what it shows there is the dimmed button the widgets paint (not a
        // button stacked over the backdrop).
        const double shownDifference = testing_support::onScreenDifference(world_->window(), QRect(ask->mapTo(world_->window(), QPoint()), ask->size()));
        QVERIFY2(shownDifference < 6, qPrintable(QString::number(shownDifference)));
        const QStringList sheetBars = drawnScrollBars(world_->window());
        QVERIFY2(sheetBars.isEmpty(), qPrintable(sheetBars.join(QLatin1String(", "))));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), Qt::Key_Escape);
        QVERIFY(waitFor("the shortcuts sheet gone", [this] { return !overlayShown(); }));
    }

    // The pages a student reaches from the home, at the desktop's sizes in both themes: each one
    // shows every text whole and draws no scroll bar but the ones a list keeps.
    void pagesAtEachSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {false, true}) {
            const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            for (const QSize size : {QSize(1280, 720), QSize(1024, 700), QSize(800, 600)})
                QTest::newRow(qPrintable(QStringLiteral("%1x%2 ").arg(size.width()).arg(size.height()) + theme)) << size << dark;
        }
    }
    void pagesAtEachSize() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QVERIFY(toHomeTab());
        if (programIsDark() != dark) QVERIFY(chooseTheme(dark));
        world_->window()->resize(size);
        world_->settleStill(500);
        const QString suffix = QStringLiteral("_%1x%2_%3").arg(size.width()).arg(size.height()).arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        QStringList faults;
        // The tiles and tabs of the home and the drawer's pages, by the names a student (or a
        // screen reader) finds them.
        const QList<QStringList> walks{
            {QStringLiteral("Bookmarks")}, {QStringLiteral("Error Book")}, {QStringLiteral("Progress")}, {QStringLiteral("Textbook")},
            {QStringLiteral("Live Classes")}, {QStringLiteral("Leaderboard")}, {QStringLiteral("Community")}, {QStringLiteral("Vidir Tutor")},
            {QStringLiteral("Menu")}, {QStringLiteral("Menu"), QStringLiteral("MCQ Bank")}, {QStringLiteral("Menu"), QStringLiteral("Mock Exams")},
            {QStringLiteral("Menu"), QStringLiteral("Notes")}, {QStringLiteral("Menu"), QStringLiteral("Videos")},
            {QStringLiteral("Error Book"), QStringLiteral("Filters")},
        };
        for (const QStringList& walk : walks) {
            const QString where = walk.join(QLatin1String(" > "));
            QVERIFY2(toHomeTab(), qPrintable(where + QStringLiteral(": ") + world_->top()));
            bool reached = true;
            for (const QString& step : walk) {
                QWidget* target = nullptr;
                waitFor(qPrintable(step), [&] { return (target = world_->named(step)) != nullptr; }, 3000);
                if (!target) {
                    faults << where + QStringLiteral(": no ") + step;
                    reached = false;
                    break;
                }
                for (QWidget* up = target->parentWidget(); up; up = up->parentWidget())
                    if (auto* area = qobject_cast<QScrollArea*>(up)) {
                        area->ensureWidgetVisible(target);
                        break;
                    }
                world_->settleStill(200);
                MainRoadWorld::click(target);
                world_->settleStill(700);
            }
            if (!reached) continue;
            world_->declineOffers();
            QString slug = where.toLower();
            slug.replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("_"));
            shot(QStringLiteral("look_page_") + slug + suffix);
            for (const QString& cut : testing_support::cutTexts(world_->window())) faults << where + QStringLiteral(": ") + cut;
            for (const QString& bar : drawnScrollBars(world_->window())) faults << where + QStringLiteral(": bar ") + bar;
        }
        QVERIFY(toHomeTab());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Nothing in the walk built a font of size zero or less.
    void noFontOfSizeZero() { QVERIFY2(fontWarnings().isEmpty(), qPrintable(fontWarnings().mid(0, 3).join(QLatin1Char('\n')))); }
};

REGISTER_TEST(LookRoadTest);

#include "look_road_test.moc"

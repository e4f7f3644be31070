#include <QAbstractScrollArea>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <optional>

#include "tests/main_road/main_road_world.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {
constexpr int kRoadStepMs = 15000;
}  // namespace

// The roads a student takes most after an exam, each from the home: a lecture watched and
// resumed, a note read and the highlights page, bookmarks turned into a test, the error book, a
// flashcard session, a question for the tutor and for the discussion, and printed notes ordered
// up to their payment. Entries of the main road's own (main_road_study_roads and its suffixed
// siblings, tests/main_road/CMakeLists.txt), each a share of the roads on a program and a sandbox
// of its own: the roads start from the home and need no other road's doings, except the figures,
// which are read around the error book's paper.
class MainRoadStudyRoads : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    bool waitFor(const char* what, const std::function<bool()>& reached, int ms = kRoadStepMs) {
        if (QTest::qWaitFor(reached, ms)) return true;
        qWarning().noquote() << "stuck waiting for" << what << "on" << world_->routes().join(QLatin1String(" > ")) << "|"
                             << world_->visibleNames().join(QLatin1String(" | "));
        return false;
    }
    bool shows(const QString& name) {
        return waitFor(qPrintable(name), [&] { return world_->named(name) != nullptr; });
    }
    bool showsStarting(const QString& prefix) {
        return waitFor(qPrintable(prefix), [&] { return world_->namedStarting(prefix) != nullptr; });
    }
    bool on(const char* route) {
        return waitFor(route, [&] { return world_->top() == QLatin1String(route); });
    }
    // Declines a page's first-visit question (a tour, what is new) when one comes. One wait for
    // any of the answers: a page that asks nothing costs the walk one wait, not one per answer.
    // A question declined may make way for the next, which gets the same wait; each answer is
    // given at most once, as a page's own "Skip" must not be pressed over and over.
    void declineOffers() {
        QStringList answers{QStringLiteral("Don't show again"), QStringLiteral("Not now"), QStringLiteral("Skip")};
        const auto offered = [&]() -> QString {
            for (const QString& answer : answers)
                if (world_->named(answer)) return answer;
            return {};
        };
        while (!answers.isEmpty() && QTest::qWaitFor([&] { return !offered().isEmpty(); }, 800)) {
            const QString answer = offered();
            MainRoadWorld::click(world_->named(answer));
            answers.removeOne(answer);
            world_->settleStill(400);
        }
    }
    // A page reached: its offers declined, its names in the log, its picture in both themes.
    void look(const QString& shot) {
        world_->settleStill(800);
        declineOffers();
        qInfo().noquote() << world_->routes().join(QLatin1String(" > ")) << "|" << world_->visibleNames().join(QLatin1String(" | "));
        world_->shot(shot);
    }
    // Taps the visible control named `name`; false when there is none.
    bool tap(const QString& name) {
        if (!shows(name)) return false;
        MainRoadWorld::click(world_->named(name));
        world_->settleStill(700);
        declineOffers();
        return true;
    }
    bool typeInto(const QString& field, const QString& text) {
        // The field of that name, not a button that shares it (a card's "Back" beside the page's).
        QWidget* named = nullptr;
        for (QWidget* w : world_->window()->findChildren<QWidget*>())
            if (w->isVisible() && w->accessibleName() == field && !qobject_cast<QAbstractButton*>(w) &&
                (w->inherits("QLineEdit") || w->inherits("QTextEdit") || w->inherits("QPlainTextEdit") || w->findChild<QLineEdit*>() ||
                 w->findChild<QTextEdit*>() || w->findChild<QPlainTextEdit*>()))
                named = w;
        if (!named) named = world_->named(field);
        QWidget* target = named;
        if (named && !named->inherits("QLineEdit") && !named->inherits("QTextEdit") && !named->inherits("QPlainTextEdit")) {
            if (auto* e = named->findChild<QLineEdit*>()) target = e;
            else if (auto* t = named->findChild<QTextEdit*>()) target = t;
            else if (auto* p = named->findChild<QPlainTextEdit*>()) target = p;
        }
        if (!target) return false;
        target->setFocus();
        QTest::keyClicks(target, text);
        return true;
    }
    // The visible widget of that object name, or none.
    QWidget* object(const QString& name) const {
        for (QWidget* w : world_->window()->findChildren<QWidget*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // The recall card on screen: its mode's prefix ("fc", "fb", "cmp", …) and the item's id.
    QString recallCard() const {
        static const QRegularExpression mode(QStringLiteral("^(fc|rf|hr|fb|cmp|img|teach|ch|cm)-"));
        for (QWidget* w : world_->window()->findChildren<QWidget*>(mode))
            if (w->isVisible()) return w->objectName();
        return {};
    }
    bool clickObject(const QString& name) {
        if (!waitFor(qPrintable(name), [&] { return object(name) != nullptr; })) return false;
        MainRoadWorld::click(object(name));
        return true;
    }
    // Answers the card on screen as it asks: a turn and a rating, a typed answer, a check.
    bool answerRecallCard(const QString& prefix) {
        if (prefix == QLatin1String("fc") || prefix == QLatin1String("hr"))
            return clickObject(QStringLiteral("recallCard")) && clickObject(prefix == QLatin1String("fc") ? QStringLiteral("rateGood") : QStringLiteral("rateGotit"));
        if (prefix == QLatin1String("rf")) {
            // Enter answers; the button then says Next.
            if (!typeInto(QStringLiteral("Type the answer"), QStringLiteral("troponin"))) return false;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return clickObject(QStringLiteral("rapidFireButton"));
        }
        if (prefix == QLatin1String("fb")) return typeInto(QStringLiteral("Type the answer…"), QStringLiteral("troponin")) && clickObject(QStringLiteral("fillBlankSubmit"));
        if (prefix == QLatin1String("cmp")) return clickObject(QStringLiteral("comparisonCheck"));
        if (prefix == QLatin1String("img")) {
            // A guess in the first label, so its mark has a written word to sit beside.
            if (object(QStringLiteral("imageCheck")) && !typeInto(QStringLiteral("Label 1"), QStringLiteral("left atrium"))) return false;
            if (object(QStringLiteral("imageCheck"))) return clickObject(QStringLiteral("imageCheck"));
            // A picture to recall shows its answer first, then takes the self-rating.
            return clickObject(QStringLiteral("imageReveal")) && clickObject(QStringLiteral("imageGotIt"));
        }
        if (prefix == QLatin1String("teach")) {
            // The points the grade looks for are on screen while the student writes.
            if (!waitFor("the points to cover", [&] { return object(QStringLiteral("teachBeat")) != nullptr; })) return false;
            return typeInto(QStringLiteral("Your explanation"), QStringLiteral("Troponin rises three to four hours after the onset and stays up for ten days.")) &&
                   clickObject(QStringLiteral("teachSubmit"));
        }
        if (prefix == QLatin1String("ch")) return clickObject(QStringLiteral("chainCheck"));
        return clickObject(QStringLiteral("conceptMapReveal"));
    }
    void dump(const char* where) {
        qInfo().noquote() << "at" << where << ":" << world_->routes().join(QLatin1String(" > ")) << "|" << world_->visibleNames().join(QLatin1String(" | "));
    }
    // The home tab of the home page, from wherever the last road ended.
    bool goHome() {
        for (int i = 0; i < 4 && drawerOpen(); ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), Qt::Key_Escape);
            world_->settleStill(300);
        }
        // "home" and "dashboard" name the same shell: a receipt's "Back to home" opens the latter.
        const auto atHome = [this] { return world_->top() == QLatin1String("home") || world_->top() == QLatin1String("dashboard"); };
        if (!atHome() && !world_->backTo(QStringLiteral("home")) && !atHome()) {
            qWarning().noquote() << "no way back home from" << world_->routes().join(QLatin1String(" > "));
            return false;
        }
        if (!world_->named(QStringLiteral("Videos")) && world_->named(QStringLiteral("Main navigation"))) {
            QWidget* tab = nullptr;
            for (QWidget* w : world_->named(QStringLiteral("Main navigation"))->findChildren<QWidget*>())
                if (w->isVisible() && w->accessibleName() == QLatin1String("Home")) tab = w;
            MainRoadWorld::click(tab);
            world_->settleStill(600);
        }
        return waitFor("the home tab", [this] { return world_->named(QStringLiteral("Videos")) != nullptr; });
    }
    // The MCQ bank's first cardiology paper, its first question answered wrong (B is right)
    // and the paper submitted: the report is on top.
    bool submitsAWrongAnswer() {
        if (!(tap(QStringLiteral("MCQ Bank")) && on("testcategory") && tap(QStringLiteral("Cardiology")))) return false;
        if (!showsStarting(QStringLiteral("Ischaemic heart disease"))) return false;
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Ischaemic heart disease")));
        if (!(on("mcqbankchapter") && tap(QStringLiteral("Acute coronary syndromes")) && showsStarting(QStringLiteral("Cardiology Test 1")))) return false;
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Cardiology Test 1")));
        if (!(on("ShowTestScreen") && tap(QStringLiteral("Test")) && on("testInstructionScreen"))) return false;
        if (!(tap(QStringLiteral("I have read the instructions.")) && tap(QStringLiteral("Start Exam")) && on("examScreen"))) return false;
        if (!showsStarting(QStringLiteral("Option A"))) return false;
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option A")));
        if (!shows(QStringLiteral("1 / 10 answered"))) return false;
        if (!showsStarting(QStringLiteral("Question 10,"))) return false;
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Question 10,")));
        if (!tap(QStringLiteral("Submit"))) return false;
        world_->settleStill(400);
        MainRoadWorld::click(world_->named(QStringLiteral("Submit exam")) ? world_->named(QStringLiteral("Submit exam")) : world_->named(QStringLiteral("Submit")));
        if (!on("examReportScreen")) return false;
        qInfo().noquote() << "the attempt book:" << QJsonDocument(world_->sandboxData(QStringLiteral("/__sandbox/figures?phone=9876500001")).toObject()).toJson(QJsonDocument::Compact).left(1500);
        return true;
    }
    bool drawerOpen() const { return world_->named(QStringLiteral("Close menu")) != nullptr; }
    // Whether `w` lies wholly inside the visible part of the scrolling card that holds it.
    static bool inSightInItsCard(QWidget* w) {
        if (!w) return false;
        for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
                const QRect shown(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
                if (!area->viewport()->rect().contains(shown))
                    qWarning().noquote() << w->objectName() << "at" << shown << "outside" << area->viewport()->rect();
                return area->viewport()->rect().contains(shown);
            }
        return true;
    }

    // The native windows of the program, other than its main window, over `w`'s place: on X11
    // and Windows such a window takes every click there and hides what the widgets draw.
    static QStringList nativeWindowsOver(QWidget* w) {
        const QRect area(w->mapToGlobal(QPoint(0, 0)), w->size());
        QStringList found;
        for (QWindow* win : QGuiApplication::allWindows())
            if (win->isVisible() && win->parent() && QRect(win->mapToGlobal(QPoint(0, 0)), win->size()).intersects(area))
                found << QString::fromLatin1(win->metaObject()->className()) + QLatin1Char(' ') + win->objectName();
        return found;
    }
    // Whether the screen shows `w` as the widgets drew it: the display's pixels over its place
    // against the window's own rendering (within a small share of stray pixels).
    static bool onScreenAsDrawn(QWidget* w) {
        QWidget* top = w->window();
        const QRect inTop(w->mapTo(top, QPoint(0, 0)), w->size());
        const QImage drawn = top->grab(inTop).toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        const QImage shown = w->screen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != drawn.size()) return false;
        qsizetype differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y), b = shown.pixel(x, y);
                if (qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 60) ++differing;
            }
        if (differing * 50 > qsizetype(drawn.width()) * drawn.height()) {
            qWarning().noquote() << w->objectName() << "differs on screen in" << differing << "pixels";
            return false;
        }
        return true;
    }
    // Clicks the player's control `name`, first bringing the controls back if they hid.
    bool playerTap(const QString& name) {
        if (!world_->showPlayerControls() || !shows(name)) return false;
        MainRoadWorld::click(world_->named(name));
        world_->settleStill(600);
        return true;
    }
    // The lecture player's controls as a mouse user finds them: drawn over the picture with no
    // native surface in their way, and each one acting on the playing lecture.
    void usesThePlayersControls() {
        QWidget* pane = world_->namedStarting(QStringLiteral("Lecture picture"));
        QVERIFY(pane);
        QVERIFY2(nativeWindowsOver(pane).isEmpty(), qPrintable(nativeWindowsOver(pane).join(QLatin1String(", "))));
        // Paused, so the picture holds still while the screen is compared with the drawing.
        if (world_->named(QStringLiteral("Pause"))) QVERIFY(playerTap(QStringLiteral("Pause")));
        QVERIFY(world_->showPlayerControls() && world_->named(QStringLiteral("Play")));
        QCOMPARE(world_->named(QStringLiteral("Play"))->toolTip(), QStringLiteral("Play"));
        world_->settleStill(800);
        for (const char* block : {"chromeTopRow", "chromeTransport", "chromeBottom"}) {
            auto* shown = pane->findChild<QWidget*>(QLatin1String(block));
            QVERIFY2(shown && shown->isVisible() && onScreenAsDrawn(shown), block);
        }
        // A click where each control is drawn lands on it, paused as playing: nothing lies over it.
        for (const char* control : {"Play", "Forward 10 s", "Back 10 s", "Chapters", "Info", "Playback speed 1x"}) {
            QWidget* shown = world_->named(QLatin1String(control));
            QVERIFY2(shown, control);
            QWidget* window = shown->window();
            QWidget* hit = window->childAt(window->mapFromGlobal(shown->mapToGlobal(shown->rect().center())));
            QVERIFY2(hit == shown || shown->isAncestorOf(hit),
                     qPrintable(QStringLiteral("%1 lies under %2 (%3)").arg(QLatin1String(control), hit ? hit->objectName() : QStringLiteral("nothing"),
                                                                         hit ? QLatin1String(hit->metaObject()->className()) : QLatin1String(""))));
        }
        // Hidden again, the controls come back when the mouse moves over the picture.
        QVERIFY(waitFor("the controls to hide", [pane] {
            auto* bottom = pane->findChild<QWidget*>(QStringLiteral("chromeBottom"));
            return bottom && !bottom->isVisible();
        }, 8000));
        QTest::mouseMove(pane, pane->rect().center() + QPoint(40, 30));
        QTest::mouseMove(pane, pane->rect().center() + QPoint(60, 40));
        QVERIFY(waitFor("the controls under the pointer", [this] { return world_->named(QStringLiteral("Play")) != nullptr; }, 2000));
        QVERIFY(playerTap(QStringLiteral("Play")));
        QVERIFY(waitFor("the lecture playing", [this] { return world_->named(QStringLiteral("Pause")) != nullptr; }, 3000));
        // The pointer's hint over the centre button names what a click does now.
        QCOMPARE(world_->named(QStringLiteral("Pause"))->toolTip(), QStringLiteral("Pause"));
        QVERIFY(playerTap(QStringLiteral("Playback speed 1x")));
        QVERIFY(world_->showPlayerControls() && shows(QStringLiteral("Playback speed 1.25x")));
        // The chapters sheet seeks to the chapter tapped.
        if (world_->named(QStringLiteral("Pause"))) QVERIFY(playerTap(QStringLiteral("Pause")));
        QVERIFY(playerTap(QStringLiteral("Back 10 s")));
        QVERIFY(world_->showPlayerControls() && showsStarting(QStringLiteral("Position 00:00")));
        QVERIFY(playerTap(QStringLiteral("Chapters")));
        QVERIFY(showsStarting(QStringLiteral("Chapter 2: Reperfusion choices")));
        // The sheet's own row (the page's chapter list beside the video has one of the same name).
        QWidget* sheetRow = nullptr;
        if (auto* sheet = world_->window()->findChild<QWidget*>(QStringLiteral("chaptersSheet")))
            for (QWidget* row : sheet->findChildren<QWidget*>(QStringLiteral("chapterSheetRow")))
                if (row->accessibleName().startsWith(QLatin1String("Chapter 2: Reperfusion choices"))) sheetRow = row;
        QVERIFY(sheetRow);
        MainRoadWorld::click(sheetRow);
        world_->settleStill(800);
        // The tap closes the sheet: nothing of it stays over the player or the pages after it.
        QVERIFY(waitFor("the chapters sheet to close", [this] {
            auto* sheet = world_->window()->findChild<QWidget*>(QStringLiteral("chaptersSheet"));
            return !sheet || !sheet->isVisible();
        }, 3000));
        QVERIFY(world_->showPlayerControls() && showsStarting(QStringLiteral("Position 00:02")));
        look(QStringLiteral("s10_lecture_controls"));
    }

    // The figures a submitted paper changes, as the screens show them.
    struct Figures {
        int dueReviews = -1;     // the review queue's "Due: n"
        int setsAttempted = -1;  // the progress dashboard's MCQ-bank "Sets attempted n / m"
        bool errorBookCard = false;
    };
    // The name shown right after `label` on the page (a figure under its caption).
    QString shownAfter(const QString& label) const {
        const QStringList names = world_->visibleNames();
        const qsizetype at = names.indexOf(label);
        return at >= 0 && at + 1 < names.size() ? names.at(at + 1) : QString();
    }
    bool errorBookCardOnHome() const { return world_->namedStarting(QStringLiteral("Error Book: ")) != nullptr; }
    // From the home and back: the home's error-book card, the progress dashboard, the queue.
    Figures readFigures() {
        Figures f;
        f.errorBookCard = errorBookCardOnHome();
        if (!(tap(QStringLiteral("Progress")) && on("progressScreen"))) return f;
        waitFor("the MCQ bank's sets", [this] { return !shownAfter(QStringLiteral("Sets attempted")).isEmpty(); });
        look(QStringLiteral("s45_progress"));
        f.setsAttempted = shownAfter(QStringLiteral("Sets attempted")).section(QLatin1Char(' '), 0, 0).toInt();
        if (!goHome() || !tap(QStringLiteral("Menu")) || !tap(QStringLiteral("Study Tools"))) return f;
        if (!(tap(QStringLiteral("Review Queue")) && on("reviewQueueV3") && showsStarting(QStringLiteral("Due: ")))) return f;
        look(QStringLiteral("s46_review_queue"));
        f.dueReviews = world_->namedStarting(QStringLiteral("Due: "))->accessibleName().section(QLatin1Char(' '), 1).toInt();
        goHome();
        return f;
    }
    std::optional<Figures> before_;
    bool afterPaperErrorBookCard_ = false;

    void signIn() {
        QVERIFY(world_->enterTheDemoCode(kRoadStepMs));
        MainRoadWorld::click(world_->named(QStringLiteral("Verify Code")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{QStringLiteral("home")}, kRoadStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Auto")), kRoadStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Auto")));
        QTRY_VERIFY(world_->named(QStringLiteral("Use Auto")));
        MainRoadWorld::click(world_->named(QStringLiteral("Use Auto")));
        QTRY_VERIFY_WITH_TIMEOUT(!world_->named(QStringLiteral("Use Auto")), kRoadStepMs);
        world_->setFollowsSystemTheme(true);
        declineOffers();
        declineOffers();
        world_->settle(3000);  // the welcome toast's time
    }

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadStudyRoads") QSKIP("runs as the main road's study-roads entry only");
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
        // On an X display without a window manager nothing activates the window: the keys
        // typed go to its focused control only once it is active.
        world_->window()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()->window()));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("login"), kRoadStepMs);
        signIn();
    }
    void cleanupTestCase() { world_.reset(); }

    void init() { QVERIFY(goHome()); }

    // A lecture played, its controls used with the mouse over the picture, left by its close
    // button, and found again under "Continue Watching", where it plays on.
    void watchesALectureAndResumesIt() {
        QVERIFY(tap(QStringLiteral("Videos")) && on("videolectures"));
        QVERIFY(tap(QStringLiteral("Cardiology")) && tap(QStringLiteral("Ischaemic heart disease")));
        QVERIFY(on("videotopiclist"));
        QVERIFY(tap(QStringLiteral("STEMI: from ECG to reperfusion")) && on("videoplaydetail"));
        QVERIFY(world_->showsPlayerControlStarting(QStringLiteral("Position ")));
        look(QStringLiteral("s10_lecture_playing"));
        usesThePlayersControls();
        // Its close button leaves it; the video home counts the lecture as begun the next time.
        QVERIFY(playerTap(QStringLiteral("Close")));
        QVERIFY(on("videotopiclist"));
        QVERIFY(goHome());
        QVERIFY(tap(QStringLiteral("Videos")) && on("videolectures"));
        QVERIFY(tap(QStringLiteral("Continue Watching")));
        look(QStringLiteral("s11_continue_watching"));
        QVERIFY(showsStarting(QStringLiteral("STEMI")));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("STEMI")));
        QVERIFY(on("videoplaydetail"));
        QVERIFY(world_->showsPlayerControlStarting(QStringLiteral("Position ")));
        look(QStringLiteral("s12_lecture_resumed"));
    }

    // From the home to the reader of the first cardiology note (Acute coronary syndromes).
    bool opensTheAcsNote() {
        if (!(tap(QStringLiteral("Notes")) && on("notescategory"))) return false;
        if (!(tap(QStringLiteral("Cardiology")) && tap(QStringLiteral("Ischaemic heart disease")) && on("notestopiclist"))) return false;
        if (!(tap(QStringLiteral("Acute coronary syndromes")) && showsStarting(QStringLiteral("Acute coronary syndromes: core concepts")))) return false;
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Acute coronary syndromes: core concepts")));
        world_->settle(2500);
        declineOffers();
        return on("notesreadview");
    }

    void readsANote() {
        QVERIFY(opensTheAcsNote());
        QVERIFY(shows(QStringLiteral("PDF document")));
        // The side panel lists the highlights the student made in this note, as My Highlights does.
        QVERIFY(showsStarting(QStringLiteral("p1 Troponin rises")));
        look(QStringLiteral("s20_note_reader"));
        // Read to its end: the library counts the note read once the student is back.
        QWidget* pdf = world_->named(QStringLiteral("PDF document"));
        pdf->setFocus();
        for (int i = 0; i < 12; ++i) QTest::keyClick(pdf, Qt::Key_PageDown);
        world_->settle(2500);  // the page is saved 1.5 s after the last turn
        // The student's highlights of every note, where the reader's marks are gathered.
        QVERIFY(world_->backTo(QStringLiteral("notescategory")));
        // The chapter open on the notes home counts the note just read, without a refresh.
        QVERIFY(waitFor("the chapter's read count", [this] { return shownAfter(QStringLiteral("Ischaemic heart disease")) == QLatin1String("1 / 4"); }));
        QVERIFY(tap(QStringLiteral("My Highlights")) && on("myhighlights"));
        QVERIFY(showsStarting(QStringLiteral("Troponin rises")));
        look(QStringLiteral("s21_my_highlights"));
        // A highlight opens its note at the highlighted page.
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Troponin rises")));
        QVERIFY(on("notesreadview"));
        QVERIFY(shows(QStringLiteral("PDF document")));
        look(QStringLiteral("s22_highlight_opened"));
    }

    void turnsBookmarksIntoATest() {
        QVERIFY(tap(QStringLiteral("Bookmarks")) && on("bookmarksunified"));
        look(QStringLiteral("s30_bookmarks"));
        QVERIFY(tap(QStringLiteral("Practice all bookmarked MCQs")) && on("bookmarkspracticefilter"));
        QVERIFY(tap(QStringLiteral("Test")));
        look(QStringLiteral("s31_bookmarks_as_a_test"));
        QVERIFY(showsStarting(QStringLiteral("Start ")));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Start ")));
        QVERIFY(on("practicetestExams"));
        world_->settle(2000);
        look(QStringLiteral("s32_bookmark_test"));
        QVERIFY(QTest::qWaitFor([this] { return world_->namedStarting(QStringLiteral("Option A")) != nullptr; }, 3000));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option A")));
        // The session's tally counts the answer.
        const bool answered = QTest::qWaitFor([this] { return world_->namedStarting(QStringLiteral("1 Answered")) != nullptr; }, kRoadStepMs);
        look(QStringLiteral("s33_bookmark_test_answered"));
        // The answer is kept: leaving asks first, then the player closes.
        QVERIFY(tap(QStringLiteral("Back")));
        QVERIFY(tap(QStringLiteral("Exit")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->top() != QLatin1String("practicetestExams"), kRoadStepMs);
        QVERIFY(answered);
    }

    // The bookmarks getting stale, from the hub to the clean-up: the hub's count is the clean-up's
    // "Old & never reviewed" group; one candidate kept, the others removed, the outcome in the
    // kit's snack bar, and the one kept is not offered again.
    void cleansUpStaleBookmarks() {
        QVERIFY(tap(QStringLiteral("Bookmarks")) && on("bookmarksunified"));
        QVERIFY(waitFor("the stale chip", [this] {
            for (const QString& name : world_->visibleNames())
                if (name.contains(QLatin1String(" getting stale"))) return true;
            return false;
        }));
        int stale = -1;
        for (const QString& name : world_->visibleNames())
            if (name.contains(QLatin1String(" getting stale"))) stale = name.section(QLatin1Char(' '), 0, 0).toInt();
        QVERIFY(stale > 0);
        // Showing only the stale ones: the type chips count what the list shows.
        for (const QString& name : world_->visibleNames())
            if (name.contains(QLatin1String(" getting stale"))) QVERIFY(tap(name));
        QVERIFY(waitFor("the chips counting the stale bookmarks", [&] {
            QWidget* all = object(QStringLiteral("typeChips_all"));
            return all && all->accessibleName() == QStringLiteral("All (%1)").arg(stale);
        }));
        look(QStringLiteral("s35_bookmarks_stale_only"));
        QVERIFY(tap(QStringLiteral("Share / Export")));
        QVERIFY(clickObject(QStringLiteral("cleanupTile")));
        QVERIFY(on("bookmarkscleanup"));
        QVERIFY(showsStarting(QStringLiteral("Old & never reviewed · ")));
        look(QStringLiteral("s35_bookmark_cleanup"));
        const QString group = world_->namedStarting(QStringLiteral("Old & never reviewed · "))->accessibleName();
        QCOMPARE(group.section(QStringLiteral(" · "), 1).section(QLatin1Char(','), 0, 0).toInt(), stale);
        // The first candidate kept, the rest removed: the list loaded again has nothing to offer.
        QWidget* row = object(QStringLiteral("candidateRow"));
        QVERIFY(row);
        MainRoadWorld::click(row);
        world_->settleStill(400);
        QVERIFY(showsStarting(QStringLiteral("Remove ")));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Remove ")));
        QVERIFY(tap(QStringLiteral("Remove")));
        QVERIFY(waitFor("the clean-up loaded again", [this] { return object(QStringLiteral("cleanupEmpty")) != nullptr; }));
        look(QStringLiteral("s36_bookmark_cleanup_done"));
        dump("after the clean-up");
    }

    // A book without mistakes sends the student to practise; a paper answered wrong and
    // submitted puts its question in the book, where it is practised again.
    void opensTheErrorBook() {
        QVERIFY(tap(QStringLiteral("Error Book")) && on("errorbook"));
        QVERIFY(tap(QStringLiteral("Practice MCQs")) && on("testcategory"));
        QVERIFY(goHome());
        before_ = readFigures();
        QVERIFY(goHome());
        QVERIFY(submitsAWrongAnswer());
        // The report's Back leads to the paper's hub, whose list of attempts has the new one.
        QVERIFY(tap(QStringLiteral("Back")) && on("ShowTestScreen"));
        QVERIFY(tap(QStringLiteral("Show test attempts")));
        QVERIFY(shows(QStringLiteral("Analysis attempt 1")));
        look(QStringLiteral("s39_attempts_after_paper"));
        QVERIFY(goHome());
        // Checked with the other figures after this road.
        afterPaperErrorBookCard_ = waitFor("the home's error-book card", [this] { return errorBookCardOnHome(); }, 5000);
        QVERIFY(tap(QStringLiteral("Error Book")) && on("errorbook"));
        // The book's list is kept for half an hour, but a submitted paper drops it: the entry
        // shows without a Refresh.
        const auto entryShown = [this] { return world_->named(QStringLiteral("Practice this question")) != nullptr; };
        QVERIFY(waitFor("an entry of the book", entryShown));
        look(QStringLiteral("s40_error_book"));
        QVERIFY(tap(QStringLiteral("Practice this question")));
        QVERIFY(showsStarting(QStringLiteral("Option A")));
        look(QStringLiteral("s41_error_book_question"));
    }

    // After the paper of the error-book road, every screen that counts it shows it without a
    // refresh: the review queue has its wrong answer due, the progress dashboard counts one
    // more set, and the home, under the pages the paper was taken on, shows the error book's
    // card (the student had no errors before).
    void figuresFollowThePaper() {
        QVERIFY(before_.has_value());
        const Figures after = readFigures();
        qInfo().noquote() << "figures before" << before_->dueReviews << before_->setsAttempted << "after" << after.dueReviews << after.setsAttempted;
        QCOMPARE(after.dueReviews, before_->dueReviews + 1);
        QCOMPARE(after.setsAttempted, before_->setsAttempted + 1);
        QVERIFY(!before_->errorBookCard);
        QVERIFY(afterPaperErrorBookCard_);
    }

    void studiesFlashcards() {
        QVERIFY(tap(QStringLiteral("Flashcards")) && on("flashcardshome"));
        QVERIFY(tap(QStringLiteral("Create card")) && on("flashcardCreate"));
        QVERIFY(typeInto(QStringLiteral("Front"), QStringLiteral("Inferior STEMI: which artery?")));
        QVERIFY(typeInto(QStringLiteral("Back"), QStringLiteral("Right coronary artery in most patients")));
        look(QStringLiteral("s50_flashcard_new"));
        QVERIFY(tap(QStringLiteral("Save")));
        world_->settleStill(800);
        if (world_->top() != QLatin1String("flashcardshome")) world_->backTo(QStringLiteral("flashcardshome"));
        QVERIFY(tap(QStringLiteral("Review Now")) && on("flashcardStudy"));
        QVERIFY(tap(QStringLiteral("Flashcard, click to reveal")));
        QVERIFY(shows(QStringLiteral("Good")));
        look(QStringLiteral("s51_flashcard_session"));
        QVERIFY(tap(QStringLiteral("Good")));
    }

    void asksTheTutor() {
        QVERIFY(tap(QStringLiteral("Vidir Tutor")));
        QVERIFY(shows(QStringLiteral("Message to Duzeri")));
        QVERIFY(typeInto(QStringLiteral("Message to Duzeri"), QStringLiteral("Why does an inferior STEMI cause bradycardia?")));
        QVERIFY(tap(QStringLiteral("Send")));
        QVERIFY(shows(QStringLiteral("Duzeri's reply")));
        world_->settle(2500);  // the reply's stream
        look(QStringLiteral("s60_tutor_answer"));
    }

    void asksInTheDiscussion() {
        QVERIFY(tap(QStringLiteral("Community")));
        // The Community tab opens on the inbox; the threads are under Recent.
        QVERIFY(tap(QStringLiteral("Recent")));
        QVERIFY(tap(QStringLiteral("Open the discussion of CARD-003")) && on("discussionThread"));
        QVERIFY(typeInto(QStringLiteral("Your post"), QStringLiteral("Does the ventricular rate help tell the two apart?")));
        QVERIFY(tap(QStringLiteral("Post")));
        QVERIFY(showsStarting(QStringLiteral("Dr. Asha Menon: Does the ventricular rate")));  // the demo student's own post, under her name
        look(QStringLiteral("s70_discussion_post"));
        // A reply under a post, sent by the reply field's own arrow.
        QVERIFY(tap(QStringLiteral("Reply")));
        QVERIFY(typeInto(QStringLiteral("Your reply"), QStringLiteral("The irregularity settles it for me.")));
        QVERIFY(tap(QStringLiteral("Send reply")));
        QVERIFY(showsStarting(QStringLiteral("Dr. Asha Menon: The irregularity settles it")));
        look(QStringLiteral("s71_discussion_reply"));
    }

    // Today's quiz from the home's shortcut: its home, live, offers the start.
    void takesTheQuizOfTheDay() {
        QVERIFY(tap(QStringLiteral("Quiz of the Day")) && on("quizscreen"));
        QVERIFY(showsStarting(QStringLiteral("Let\u2019s Go")));
        look(QStringLiteral("s75_quiz_of_the_day"));
    }

    // A note opened, then today's recall cards from the home's Vozaza button, each answered as it asks, to the
    // session's summary: every item due, each question or page once. A card that marks the answer (fill-in, comparison, chain, a labelled
    // picture, the teach-back, the concept map) keeps its verdict on screen after the rating is
    // sent; the fill-in's override moves the session on by one card, and the card after it stays
    // until it is answered.
    void recallsTheDaysItems() {
        // A note being read gives the day's cards.
        QVERIFY(opensTheAcsNote());
        world_->settle(2000);
        QVERIFY(goHome());
        // The student's record: the items due today, one a question or page, each asked once.
        const int due = world_->sandboxData(QStringLiteral("/__sandbox/figures?phone=9876500001")).toObject()
                            .value(QStringLiteral("recall")).toObject().value(QStringLiteral("due")).toInt(-1);
        QVERIFY2(due > 0 && due <= 10, qPrintable(QString::number(due)));  // within the smallest session
        QVERIFY(tap(QStringLiteral("Daily Vozaza")) && on("vozazasession"));
        QVERIFY(waitFor("the first card", [this] { return !recallCard().isEmpty(); }));
        look(QStringLiteral("s95_recall_session"));
        QSet<QString> seen, shot;
        // The next card on screen, or the summary's Done once the last is rated.
        const auto movedOn = [this](const QString& from) {
            const QString now = recallCard();
            return (!now.isEmpty() && now != from) || world_->named(QStringLiteral("Done")) != nullptr;
        };
        while (!recallCard().isEmpty()) {
            const QString card = recallCard();
            const QString prefix = card.section(QLatin1Char('-'), 0, 0);
            QVERIFY2(!seen.contains(card), qPrintable(card));
            seen.insert(card);
            QVERIFY2(answerRecallCard(prefix), qPrintable(card));
            // What each marking card leaves on screen (a picture only when it had labels to check).
            static const QHash<QString, QStringList> verdicts{{"fb", {"recallVerdict"}},      {"cmp", {"comparisonScore"}},
                                                              {"ch", {"chainPassed", "chainFailed"}}, {"img", {"imageResult"}},
                                                              {"teach", {"teachResult"}},     {"cm", {"conceptResult"}}};
            const bool labelled = prefix == QLatin1String("img") &&
                                  QTest::qWaitFor([&] { return object(QStringLiteral("imageResult")) != nullptr || movedOn(card); }, 3000) &&
                                  object(QStringLiteral("imageResult")) != nullptr;
            const bool marks = verdicts.contains(prefix) && (prefix != QLatin1String("img") || labelled);
            if (marks) {
                const auto verdict = [&] {
                    for (const QString& name : verdicts.value(prefix))
                        if (object(name)) return true;
                    return false;
                };
                QVERIFY(waitFor("the verdict", verdict));
                // The rating is sent meanwhile; the verdict stays for the student to read, past
                // any pause a timer could give, until "Next".
                QVERIFY(waitFor("Next under the verdict", [this] { return object(QStringLiteral("vozazaNext")) != nullptr; }));
                world_->settle(3000);
                QCOMPARE(recallCard(), card);
                QVERIFY(verdict());
                // The teach-back's grade is in sight, not below the card's fold, and its beats come with it.
                if (prefix == QLatin1String("teach")) QVERIFY(inSightInItsCard(object(QStringLiteral("teachScoreBox"))) && object(QStringLiteral("teachBeat")));
                // What the student wrote stays beside the picture's marks.
                if (prefix == QLatin1String("img")) {
                    QWidget* wrote = object(QStringLiteral("imageTyped"));
                    QVERIFY(wrote && wrote->accessibleName() == QLatin1String("You wrote left atrium"));
                }
                if (prefix == QLatin1String("fb")) {
                    // The override while the verdict is up (a picture would outlast its pause).
                    QVERIFY(clickObject(QStringLiteral("fillBlankHard")));
                    QVERIFY(waitFor("the card after the override", [&] { return movedOn(card); }));
                    const QString next = recallCard();
                    if (!next.isEmpty()) {
                        world_->settle(2500);  // the override's second rating passes over no card
                        QCOMPARE(recallCard(), next);
                    }
                    continue;
                }
            }
            if (marks && !shot.contains(prefix)) {
                world_->shot(QStringLiteral("s96_recall_verdict_") + prefix);
                shot.insert(prefix);
            }
            if (marks) QVERIFY(clickObject(QStringLiteral("vozazaNext")));
            QVERIFY2(waitFor("the next card", [&] { return movedOn(card); }), qPrintable(card));
        }
        QVERIFY(shows(QStringLiteral("Done")));
        look(QStringLiteral("s97_recall_summary"));
        QCOMPARE(int(seen.size()), due);
        QVERIFY(tap(QStringLiteral("Done")));
    }

    // Printed notes from the orders page: the catalogue, a book, its checkout, the gateway's
    // page paid, the receipt of the order placed, and that order back on the orders page.
    void ordersPrintedNotes() {
        QVERIFY(tap(QStringLiteral("Menu")));
        QVERIFY(tap(QStringLiteral("Account")));
        QVERIFY(tap(QStringLiteral("My Orders")) && on("myOrders"));
        QVERIFY(tap(QStringLiteral("Browse hardcopy notes")) && on("hardcopyCatalogue"));
        QVERIFY(showsStarting(QStringLiteral("Cardiology printed notes")));
        look(QStringLiteral("s80_printed_notes_catalogue"));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Cardiology printed notes")));
        QVERIFY(on("hardcopyShowcase"));
        look(QStringLiteral("s81_printed_notes_book"));
        QVERIFY(tap(QStringLiteral("Buy now")) && on("hardcopyCheckout"));
        QVERIFY(shows(QStringLiteral("Pay")));
        look(QStringLiteral("s82_printed_notes_checkout"));
        QVERIFY(tap(QStringLiteral("Pay")) && on("PaymentPage"));
        if (world_->namedStarting(QStringLiteral("The payment page cannot be opened")))
            QSKIP("the gateway's web page needs GL: this entry runs under xvfb-run");
        world_->settle(2500);  // the gateway's page loads
        look(QStringLiteral("s83_printed_notes_payment"));
        QVERIFY(world_->payOnTheGatewayPage());
        QVERIFY(on("paymentsuccessv2"));
        QVERIFY(shows(QStringLiteral("Order placed!")));
        QVERIFY(showsStarting(QStringLiteral("Payment ID: ")));
        look(QStringLiteral("s84_printed_notes_paid"));
        // Home from the receipt, and the order just paid is among the student's orders.
        QVERIFY(tap(QStringLiteral("Back to home")) && on("dashboard"));
        QVERIFY(goHome());
        QVERIFY(tap(QStringLiteral("Menu")));
        QVERIFY(tap(QStringLiteral("Account")));
        QVERIFY(tap(QStringLiteral("My Orders")) && on("myOrders"));
        QVERIFY(showsStarting(QStringLiteral("Cardiology printed notes")));
        look(QStringLiteral("s85_printed_notes_in_orders"));
    }

    // The progress dashboard's monthly report: written as a one-page PDF to the temporary
    // folder, offered by the saved-file sheet, and opened in the program's own PDF viewer,
    // whose Back returns to the dashboard.
    void opensTheMonthlyReport() {
        const QDateTime asked = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(tap(QStringLiteral("Progress")) && on("progressScreen"));
        world_->settle(1500);  // the dashboard's sections load side by side
        look(QStringLiteral("s90_progress"));
        QVERIFY(tap(QStringLiteral("Download Monthly Report")));
        // The sheet says where the report was saved.
        QVERIFY(showsStarting(QStringLiteral("Saved in ")));
        QVERIFY(world_->namedStarting(QStringLiteral("Saved in "))->accessibleName().contains(QLatin1String("morventa_progress_")));
        look(QStringLiteral("s91_monthly_report_saved"));
        // The newest report in the temporary folder is the one just written, a whole PDF.
        const QFileInfoList reports = QDir(QDir::tempPath()).entryInfoList({QStringLiteral("morventa_progress_*.pdf")}, QDir::Files, QDir::Time);
        QVERIFY(!reports.isEmpty());
        QVERIFY(reports.first().lastModified() >= asked);
        QFile report(reports.first().absoluteFilePath());
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QByteArray bytes = report.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page>") + bytes.count("/Type /Page "), 1);
        QVERIFY(tap(QStringLiteral("Open")) && on("pdfViewer"));
        QVERIFY(shows(QStringLiteral("Monthly Progress Report")));
        QVERIFY(waitFor("the report's pages", [this] {
            QWidget* view = world_->window()->findChild<QWidget*>(QStringLiteral("pdfDocumentView"));
            return view && view->isVisible();
        }));
        world_->settle(1500);
        look(QStringLiteral("s92_monthly_report_open"));
        QVERIFY(tap(QStringLiteral("Back")) && on("progressScreen"));
        // The card is ready for another report once the sheet and the viewer are done.
        QVERIFY(shows(QStringLiteral("Download Monthly Report")));
    }
};
REGISTER_TEST(MainRoadStudyRoads);

#include "study_roads_test.moc"

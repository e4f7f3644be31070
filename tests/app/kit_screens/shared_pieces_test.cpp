#include <QApplication>
#include <QVBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QCoroSignal>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QWheelEvent>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/services/engagement/demo_mode_service.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/core/task_starter.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/shared_views/app_cached_image.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/page_scroll.h"
#include "app/core/app_scope.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/morventa_image.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "tests/app/kit_screens/kit_screens_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"

using namespace kit_screens_testing;
using testing_support::awaitTask;

Q_DECLARE_METATYPE(Haptics::Kind)
Q_DECLARE_METATYPE(AppImageKind)
Q_DECLARE_METATYPE(PerformanceTier)

namespace {

// Counts the haptics requested while it lives.
class HapticLog {
public:
    HapticLog() {
        Haptics::setPlayer([this](Haptics::Kind k) { played.append(k); });
    }
    ~HapticLog() {
        Haptics::setPlayer({});
        Haptics::setEnabled(true);
    }
    QList<Haptics::Kind> played;
};

// Holds a refresh action until the test opens it.
class Gate : public QObject {
    Q_OBJECT
signals:
    void open();
};

QCoro::Task<void> refreshThroughGate(int* runs, Gate* gate) {
    ++*runs;
    co_await qCoro(gate, &Gate::open);
}

// What the tour question's answer does: -1 dismisses it without a choice.
constexpr int kDismiss = -1;
// -2 presses Escape in it.
constexpr int kEscape = -2;

// A new start of the program: only what the preferences file holds is known again (this run's
// answers and its number are forgotten).
void restartProgram() {
    Preferences& prefs = Preferences::instance();
    prefs.open(prefs.filePath());
    WalkthroughService::instance().startNextRunForTesting();
}

// Offers the tour `id` as its screen does and answers `choice` when the question comes; false
// when no question came (the tour was not offered).
bool offeredAndAnswered(ScreenHost& host, const QString& id, TutorialPromptChoice choice) {
    auto done = std::make_shared<bool>(false);
    startTask(QStringLiteral("tour offer"), [](QWidget* context, QString tour, std::shared_ptr<bool> finished) -> QCoro::Task<void> {
        auto offer = maybePromptForTutorial(context, tour, QStringLiteral("Take a quick tour?"), QStringLiteral("A minute."));
        co_await std::move(offer);
        *finished = true;
    }(host.navigator(), id, done));
    TutorialPromptDialog* dialog = nullptr;
    for (int waited = 0; waited < 3000 && !*done && !(dialog = host.findChild<TutorialPromptDialog*>()); waited += 10) QTest::qWait(10);
    if (dialog) dialog->choose(choice);
    for (int waited = 0; waited < 3000 && !*done; waited += 10) QTest::qWait(10);
    for (int waited = 0; waited < 1500 && Overlays::openCount(&host) > 0; waited += 20) QTest::qWait(20);
    return dialog != nullptr;
}

}  // namespace

// The tour question, the feedback tones and haptics, the shimmer placeholders, image decode
// widths and the demo sample set.
class SharedPiecesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { loadFonts(); }

    // An answer decides whether the tour is offered again: "Yes" (the tour taken) and "Don't
    // show again" never; "Not now", and a question dismissed by Escape or the dim, not for the
    // rest of this run nor in the next run, and again in the run after. Only "Don't show again"
    // is stored as a refusal.
    void tutorialPrompt_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("offeredAgain");
        QTest::addColumn<QList<bool>>("askedInRuns");  // this run again, the next, the one after
        QTest::newRow("yes") << int(TutorialPromptChoice::yes) << true << true << QList<bool>{false, false, false};
        QTest::newRow("not now") << int(TutorialPromptChoice::no) << false << true << QList<bool>{false, false, true};
        QTest::newRow("dismissed rests it like not now") << kDismiss << false << true << QList<bool>{false, false, true};
        QTest::newRow("escape rests it like not now") << kEscape << false << true << QList<bool>{false, false, true};
        QTest::newRow("don't show again") << int(TutorialPromptChoice::dontShowAgain) << false << false << QList<bool>{false, false, false};
    }
    void tutorialPrompt() {
        QFETCH(int, choice);
        QFETCH(bool, accepted);
        QFETCH(bool, offeredAgain);
        QFETCH(QList<bool>, askedInRuns);
        ScreensWorld world;
        WalkthroughService::instance().startNextRunForTesting();
        ScreenHost host;
        host.showPage(new QWidget);
        WalkthroughService::instance().clearOne(QStringLiteral("home_dashboard"));
        HapticLog haptics;
        auto offer = maybePromptForTutorial(host.navigator(), QStringLiteral("home_dashboard"),
                                            QStringLiteral("Take a quick tour of Home?"), QStringLiteral("A minute."));
        QTRY_VERIFY(host.findChild<TutorialPromptDialog*>());
        auto* dialog = host.findChild<TutorialPromptDialog*>();
        QCOMPARE(haptics.played.value(0), Haptics::Kind::selection);
        if (choice == kEscape) {
            QTRY_VERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (choice == kDismiss) kit_host::close(dialog);
        else dialog->choose(TutorialPromptChoice(choice));
        QCOMPARE(awaitTask(std::move(offer)), accepted);
        QCOMPARE(awaitTask(WalkthroughService::instance().shouldOfferTutorial(QStringLiteral("home_dashboard"))), offeredAgain);
        QTRY_COMPARE(Overlays::openCount(&host), 0);

        // The next visit of the screen in this run, then in the next two runs.
        for (int run = 0; run < askedInRuns.size(); ++run) {
            if (run > 0) WalkthroughService::instance().startNextRunForTesting();
            auto again = maybePromptForTutorial(host.navigator(), QStringLiteral("home_dashboard"),
                                                QStringLiteral("Take a quick tour of Home?"), QStringLiteral("A minute."));
            QTest::qWait(100);
            QVERIFY2((Overlays::openCount(&host) == 1) == askedInRuns[run], qPrintable(QStringLiteral("run %1 after the answer").arg(run)));
            for (auto* open : host.findChildren<TutorialPromptDialog*>())
                if (open->isVisible()) open->choose(TutorialPromptChoice::no);
            QVERIFY(!awaitTask(std::move(again)));
            QTRY_COMPARE(Overlays::openCount(&host), 0);
        }
        WalkthroughService::instance().clearOne(QStringLiteral("home_dashboard"));
    }

    // A tour the student has seen, taken or turned down for good is not offered again after the
    // program starts anew, whichever tour it is, until the student asks for the tours again (the
    // replay): then it is offered once more.
    void aTourAnsweredStaysAnsweredAfterARestart_data() {
        QTest::addColumn<QString>("id");
        for (const QString& id : WalkthroughService::knownTourIds()) QTest::newRow(qPrintable(id)) << id;
    }
    void aTourAnsweredStaysAnsweredAfterARestart() {
        QFETCH(QString, id);
        ScreensWorld world;
        ScreenHost host;
        host.showPage(new QWidget);
        WalkthroughService& tours = WalkthroughService::instance();
        tours.clearOne(id);
        restartProgram();

        QVERIFY(offeredAndAnswered(host, id, TutorialPromptChoice::yes));
        restartProgram();
        QVERIFY2(!offeredAndAnswered(host, id, TutorialPromptChoice::no), "taken, then offered after a restart");

        // Walked to its end and recorded with the version its screen gives (some give 2).
        tours.clearOne(id);
        awaitTask(tours.markSeen(id, 2));
        restartProgram();
        QVERIFY2(!offeredAndAnswered(host, id, TutorialPromptChoice::no), "walked, then offered after a restart");

        // The replay asks for the tours again: offered, and turned down for good.
        tours.clearAll();
        restartProgram();
        QVERIFY2(offeredAndAnswered(host, id, TutorialPromptChoice::dontShowAgain), "not offered after the replay");
        restartProgram();
        QVERIFY2(!offeredAndAnswered(host, id, TutorialPromptChoice::no), "turned down for good, then offered after a restart");
        tours.clearOne(id);
    }

    // The question leaves with the page that asked it, as a dismissal (asked again next time).
    void tutorialPromptLeavesWithItsPage() {
        ScreensWorld world;
        ScreenHost host;
        auto* page = new QWidget;
        host.showPage(page);
        auto offer = maybePromptForTutorial(page, QStringLiteral("home_dashboard"), QStringLiteral("Take a quick tour of Home?"),
                                            QStringLiteral("A minute."));
        QTRY_VERIFY(host.findChild<TutorialPromptDialog*>());
        delete page;
        QVERIFY(!awaitTask(std::move(offer)));
        QTRY_COMPARE(Overlays::openCount(&host), 0);
        QVERIFY(awaitTask(WalkthroughService::instance().shouldOfferTutorial(QStringLiteral("home_dashboard"))));
        QVERIFY(!WalkthroughService::instance().declinedForNow(QStringLiteral("home_dashboard")));
    }

    // The question waits for the page to be the one in view: under a page opened over it (a
    // report, an exam) or under an open dialog it is not asked, and nothing is recorded, so the
    // page's next visit asks it.
    void tutorialPromptWaitsForItsPage_data() {
        QTest::addColumn<QString>("cover");
        QTest::newRow("a page over it") << QStringLiteral("page");
        QTest::newRow("a dialog open") << QStringLiteral("dialog");
    }
    void tutorialPromptWaitsForItsPage() {
        QFETCH(QString, cover);
        ScreensWorld world;
        ScreenHost host;
        auto* page = new QWidget;
        host.showPage(page);
        WalkthroughService::instance().clearOne(QStringLiteral("home_dashboard"));
        auto* other = new QLabel(QStringLiteral("Report"));
        if (cover == QLatin1String("page")) {
            auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("report"), {}},
                                                     [other] { return other; });
            host.navigator()->push(route);
            QTRY_VERIFY(!page->isVisible());
        } else {
            startTask(QStringLiteral("cover dialog"), [](QWidget* c, QWidget* d) -> QCoro::Task<void> {
                auto shown = kit_host::showDialog(c, d, true);
                co_await std::move(shown);
            }(page, other));
            QTRY_COMPARE(Overlays::openCount(&host), 1);
        }
        QVERIFY(!awaitTask(maybePromptForTutorial(page, QStringLiteral("home_dashboard"), QStringLiteral("Take a quick tour of Home?"),
                                                  QStringLiteral("A minute."))));
        QVERIFY(!host.findChild<TutorialPromptDialog*>());
        QVERIFY(awaitTask(WalkthroughService::instance().shouldShow(QStringLiteral("home_dashboard"))));
        QVERIFY(!WalkthroughService::instance().declinedForNow(QStringLiteral("home_dashboard")));
        if (cover == QLatin1String("dialog")) kit_host::close(other);
        else host.navigator()->pop();
        QTRY_COMPARE(Overlays::openCount(&host), 0);
        QTRY_VERIFY(page->isVisible());
        // In view again: asked.
        auto again = maybePromptForTutorial(page, QStringLiteral("home_dashboard"), QStringLiteral("Take a quick tour of Home?"),
                                            QStringLiteral("A minute."));
        QTRY_VERIFY(host.findChild<TutorialPromptDialog*>());
        host.findChild<TutorialPromptDialog*>()->choose(TutorialPromptChoice::no);
        QVERIFY(!awaitTask(std::move(again)));
        WalkthroughService::instance().clearOne(QStringLiteral("home_dashboard"));
    }

    // A page put over the one that asked (a report opened, another tab) takes the open question
    // with it, unanswered: nothing is recorded and the page asks again on its next visit.
    void tutorialPromptLeavesWhenCovered() {
        ScreensWorld world;
        ScreenHost host;
        auto* page = new QWidget;
        host.showPage(page);
        WalkthroughService::instance().clearOne(QStringLiteral("home_dashboard"));
        auto offer = maybePromptForTutorial(page, QStringLiteral("home_dashboard"), QStringLiteral("Take a quick tour of Home?"),
                                            QStringLiteral("A minute."));
        QTRY_VERIFY(host.findChild<TutorialPromptDialog*>());
        auto* report = new QLabel(QStringLiteral("Report"));
        host.navigator()->push(std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("report"), {}},
                                                           [report] { return report; }));
        QVERIFY(!awaitTask(std::move(offer)));
        QTRY_COMPARE(Overlays::openCount(&host), 0);
        QVERIFY(report->isVisible());
        QVERIFY(!WalkthroughService::instance().declinedForNow(QStringLiteral("home_dashboard")));
        QVERIFY(awaitTask(WalkthroughService::instance().shouldShow(QStringLiteral("home_dashboard"))));
    }

    // A tour declined for good is not offered: false at once, and no dialog opens.
    void declinedTourAsksNothing() {
        ScreensWorld world;
        ScreenHost host;
        host.showPage(new QWidget);
        awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("notes_reader")));
        QVERIFY(!awaitTask(maybePromptForTutorial(host.navigator(), QStringLiteral("notes_reader"), QStringLiteral("t"), QStringLiteral("b"))));
        QCOMPARE(Overlays::openCount(&host), 0);
    }

    void feedbackTones_data() {
        QTest::addColumn<int>("tone");
        QTest::addColumn<Haptics::Kind>("haptic");
        QTest::addColumn<QString>("icon");
        QTest::newRow("success") << 0 << Haptics::Kind::light << "check_circle";
        QTest::newRow("info") << 1 << Haptics::Kind::light << "info_outline";
        QTest::newRow("warning") << 2 << Haptics::Kind::medium << "warning_amber";
        QTest::newRow("error") << 3 << Haptics::Kind::heavy << "error_outline";
    }
    void feedbackTones() {
        QFETCH(int, tone);
        QFETCH(Haptics::Kind, haptic);
        QFETCH(QString, icon);
        QWidget window;
        window.resize(420, 300);
        window.show();
        using Show = void (*)(QWidget*, const QString&);
        const Show shows[] = {&AppFeedback::success, &AppFeedback::info, &AppFeedback::warning, &AppFeedback::error};
        using Colour = QColor (*)(const QObject*);
        const Colour fills[] = {&AppTokens::success, &AppTokens::ink, &AppTokens::warning, &AppTokens::danger};
        {
            HapticLog haptics;
            shows[tone](&window, QStringLiteral("message"));
            QCOMPARE(haptics.played, QList<Haptics::Kind>{haptic});
            auto* bar = static_cast<FeedbackBar*>(AppFeedback::currentBar(&window));
            QVERIFY(bar);
            QCOMPARE(bar->icon(), icon);
            QCOMPARE(bar->fill(), fills[tone](&window));
            // 16 from the window's left, right and bottom edges.
            QCOMPARE(bar->geometry().left(), 16);
            QCOMPARE(bar->geometry().right(), window.width() - 16 - 1);
            QCOMPARE(bar->geometry().bottom(), window.height() - 16 - 1);
        }
        {
            // With haptics switched off the message still shows, and nothing is requested.
            HapticLog haptics;
            Haptics::setEnabled(false);
            shows[tone](&window, QStringLiteral("again"));
            QVERIFY(haptics.played.isEmpty());
            QCOMPARE(static_cast<FeedbackBar*>(AppFeedback::currentBar(&window))->message(), QStringLiteral("again"));
        }
        // No message host: the haptic plays and nothing else happens.
        HapticLog haptics;
        shows[tone](nullptr, QStringLiteral("nowhere"));
        QCOMPARE(haptics.played.size(), 1);
    }

    // The band of the shimmer (surface3 between surface2) lies at the centre at t = 0 and moves
    // right as t grows; an infinite width spans the parent.
    void shimmerBand() {
        QWidget host;
        host.resize(300, 40);
        auto* row = new QHBoxLayout(&host);
        row->setContentsMargins(0, 0, 0, 0);
        auto* line = new SkeletonLine(12, SkeletonLine::kInfinite, 6, &host);
        row->addWidget(line);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(line->width(), host.width());
        const QColor band = AppTokens::surface3(line);
        const auto bandColumn = [line, band](double t) {
            line->setPhase(t);
            const QImage image = line->grab().toImage();
            // The middle of the columns nearest to the band colour (8-bit steps make a plateau).
            QList<int> distance;
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, image.height() / 2));
                distance << std::abs(c.red() - band.red()) + std::abs(c.green() - band.green()) + std::abs(c.blue() - band.blue());
            }
            const int nearest = *std::min_element(distance.begin(), distance.end());
            int first = int(distance.indexOf(nearest)), last = int(distance.lastIndexOf(nearest));
            return (first + last) / 2;
        };
        QVERIFY2(std::abs(bandColumn(0) - 150) <= 3, qPrintable(QString::number(bandColumn(0))));
        QVERIFY(std::abs(bandColumn(0.25) - 225) <= 3);
    }

    void decodeWidths_data() {
        QTest::addColumn<AppImageKind>("kind");
        QTest::addColumn<PerformanceTier>("tier");
        QTest::addColumn<int>("width");  // 0: the picture's own size
        QTest::newRow("thumbnail low") << AppImageKind::thumbnail << PerformanceTier::low << 80;
        QTest::newRow("thumbnail medium") << AppImageKind::thumbnail << PerformanceTier::medium << 150;
        QTest::newRow("thumbnail high") << AppImageKind::thumbnail << PerformanceTier::high << 300;
        QTest::newRow("banner low") << AppImageKind::banner << PerformanceTier::low << 400;
        QTest::newRow("banner medium") << AppImageKind::banner << PerformanceTier::medium << 800;
        QTest::newRow("banner high") << AppImageKind::banner << PerformanceTier::high << 1200;
        QTest::newRow("full low") << AppImageKind::full << PerformanceTier::low << 0;
        QTest::newRow("full high") << AppImageKind::full << PerformanceTier::high << 0;
    }
    void decodeWidths() {
        QFETCH(AppImageKind, kind);
        QFETCH(PerformanceTier, tier);
        QFETCH(int, width);
        QCOMPARE(appImageDecodeWidth(kind, tier).value_or(0), width);
    }

    // No address: the fallback box at once (no image widget that would send a request), inside
    // the picture's rounded corners.
    void emptyAddressShowsFallback() {
        AppCachedImage image(QString(), 48, 48, BoxFit::cover, 24, AppImageKind::thumbnail);
        QCOMPARE(QString::fromLatin1(image.image()->metaObject()->className()), QStringLiteral("QWidget"));
        QCOMPARE(image.size(), QSize(48, 48));
        image.image()->resize(image.size());
        const QImage drawn = image.image()->grab().toImage();
        QCOMPARE(drawn.pixelColor(24, 4).rgb(), AppTokens::surface2(&image).rgb());
        // The corner outside the rounding shows what lies behind, not the box.
        QVERIFY(drawn.pixelColor(1, 1).rgb() != AppTokens::surface2(&image).rgb());
    }

    // The empty state scrolls when its host is too short for it, so its action stays reachable;
    // when it fits it shows whole, centred, and the wheel over it moves the host's page.
    void emptyStateScrollsOnlyWhenShort() {
        QWidget window;
        window.resize(400, 120);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* action = new QPushButton(QStringLiteral("Retry"));
        auto* state = new EmptyState(QStringLiteral("inbox"), QStringLiteral("Nothing here yet"),
                                     QStringLiteral("Your saved questions will show here."), action);
        layout->addWidget(state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar* bar = state->scroll()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const QRect shown = state->scroll()->viewport()->rect();
        QVERIFY(shown.contains(action->mapTo(state->scroll()->viewport(), action->rect().center())));

        // Tall enough: nothing to scroll, the content centred.
        window.resize(400, state->sizeHint().height() + 200);
        QTRY_COMPARE(bar->maximum(), 0);
        const QWidget* content = state->scroll()->widget();
        const int above = action->mapTo(content, QPoint()).y();
        QVERIFY(above > 100);

        // Inside a page that scrolls, a block that fits passes the wheel on to the page.
        QWidget host;
        host.resize(400, 300);
        auto* hostLayout = new QVBoxLayout(&host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        PageScroll page = PageScroll::make(&host, QMargins(), 0);
        hostLayout->addWidget(page.area);
        auto* inPage = new EmptyState(QStringLiteral("inbox"), QStringLiteral("No notes"), QStringLiteral("Notes you take show here."));
        page.column->addWidget(inPage);
        auto* tall = new QWidget;
        tall->setMinimumHeight(1200);
        page.column->addWidget(tall);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_VERIFY(page.area->verticalScrollBar()->maximum() > 0);
        QCOMPARE(inPage->height(), inPage->sizeHint().height());
        // Handed from child to parent until one takes it, as the window system's turns are.
        QWidget* under = inPage->scroll()->viewport();
        for (QWidget* at = under; at && !at->isWindow(); at = at->parentWidget()) {
            const QPointF p = under->mapTo(at, under->rect().center());
            QWheelEvent wheel(p, at->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            if (QApplication::sendEvent(at, &wheel) && wheel.isAccepted()) break;
        }
        QVERIFY(page.area->verticalScrollBar()->value() > 0);
    }

    // A picture that arrives fades in over 200 ms rather than showing at once.
    void aPictureFadesIn() {
        QWidget window;
        AppScope scope;
        scope.provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), new FakeImageLoader);
        AppScope::attach(&window, &scope);
        auto* image = new AppCachedImage(QStringLiteral("https://cdn.example/host.png"), 48, 48, BoxFit::cover, 24, AppImageKind::thumbnail,
                                         &window);
        window.show();
        auto* view = qobject_cast<MorventaImage*>(image->image());
        QVERIFY(view);
        QTRY_COMPARE(view->state(), MorventaImage::State::loaded);
        QVERIFY2(view->opacity() < 0.9, qPrintable(QString::number(view->opacity())));
        QTRY_COMPARE_WITH_TIMEOUT(view->opacity(), 1.0, 1000);
    }

    // The kept sample set is handed out whole every time, not only to the first screen.
    void sampleSetLoadsAgain() {
        DemoModeService::instance().setSamplePath(build_paths::source(QStringLiteral("app/assets")) + QStringLiteral("/demo/sample_set.json"));
        const int first = int(awaitTask(DemoModeService::instance().loadSampleSet()).mcqs.size());
        QCOMPARE(first, 5);
        for (int i = 0; i < 3; ++i) QCOMPARE(int(awaitTask(DemoModeService::instance().loadSampleSet()).mcqs.size()), first);
        DemoModeService::instance().setSamplePath(QStringLiteral("/nonexistent/sample_set.json"));
        QVERIFY(awaitTask(DemoModeService::instance().loadSampleSet()).mcqs.isEmpty());
        DemoModeService::instance().setSamplePath(build_paths::source(QStringLiteral("app/assets")) + QStringLiteral("/demo/sample_set.json"));
    }

    // The refresh indicator spins until a slow action ends; asking again meanwhile starts nothing.
    void refreshSpinsUntilTheActionEnds() {
        HapticLog haptics;
        Gate gate;
        int runs = 0;
        auto* list = new QListWidget;
        AppRefresh refresh([&runs, &gate] { return refreshThroughGate(&runs, &gate); }, list);
        refresh.resize(400, 500);
        refresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&refresh));
        QTest::keyClick(&refresh, Qt::Key_F5);
        QVERIFY(refresh.refreshing());
        QCOMPARE(runs, 1);
        QCOMPARE(haptics.played, QList<Haptics::Kind>{Haptics::Kind::light});
        KitSpinner* spinner = refresh.findChild<KitSpinner*>();
        QVERIFY(spinner && spinner->isVisible());
        QTest::keyClick(&refresh, Qt::Key_R, Qt::ControlModifier);
        QTest::qWait(20);
        QCOMPARE(runs, 1);
        QVERIFY(spinner->isVisible());
        emit gate.open();
        QTRY_VERIFY(!refresh.refreshing());
        QVERIFY(!spinner->isVisible());
    }

    // The refresh around a list is no Tab stop of its own (it has nothing to ring): Tab goes
    // from the control before it into the list and on; F5 from a control inside still refreshes.
    void refreshIsNoTabStop() {
        Gate gate;
        int runs = 0;
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* before = new QPushButton(QStringLiteral("Before"), &window);
        auto* list = new QListWidget;
        list->addItem(QStringLiteral("One"));
        auto* refresh = new AppRefresh([&runs, &gate] { return refreshThroughGate(&runs, &gate); }, list, &window);
        auto* after = new QPushButton(QStringLiteral("After"), &window);
        column->addWidget(before);
        column->addWidget(refresh);
        column->addWidget(after);
        window.resize(300, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::TabFocusReason);
        QStringList stops;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops << QString::fromLatin1(QApplication::focusWidget()->metaObject()->className());
        }
        QVERIFY2(!stops.contains(QStringLiteral("AppRefresh")), qPrintable(stops.join(QLatin1String(" > "))));
        QCOMPARE(stops.first(), QStringLiteral("QListWidget"));
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_F5);
        QVERIFY(refresh->refreshing());
        emit gate.open();
        QTRY_VERIFY(!refresh->refreshing());
    }
};

REGISTER_TEST(SharedPiecesTest);
#include "shared_pieces_test.moc"

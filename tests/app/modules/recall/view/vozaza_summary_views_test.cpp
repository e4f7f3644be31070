#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/service_roots.h"
#include "app/helpers/theme_context.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/helpers/clock.h"
#include "app/modules/recall/view/vozaza_home_card.h"
#include "app/modules/recall/view/vozaza_session_summary_view.h"
#include "app/modules/recall/view/vozaza_summary_screen.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_text.h"
#include "engine/messenger.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;

namespace {

QString summaryPath() { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/vozaza/summary")).path(); }

// The summary screen over a faked server, signed in.
struct SummaryWorld {
    explicit SummaryWorld(const QByteArray& reply) {
        messenger.makeCurrent();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        fake.on("GET", summaryPath(), FakeTransport::Answer::json(200, reply));
        screen = std::make_unique<VozazaSummaryScreen>(&service);
        screen->resize(800, 600);
        screen->show();
    }
    bool loaded() { return QTest::qWaitFor([&] { return !screen->loading(); }, 5000); }
    QStringList texts(const char* name = nullptr) const {
        QStringList out;
        for (const KitText* t : screen->findChildren<KitText*>())
            if (!name || t->objectName() == QLatin1String(name)) out << t->text();
        return out;
    }
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    FakeTransport fake;
    VozazaService service;
    std::unique_ptr<VozazaSummaryScreen> screen;
};

QByteArray item(const QString& front, const QString& back, const char* displayId, int wrong) {
    return QStringLiteral(R"({"front":"%1","back":"%2","mcq_display_id":"%3","consecutive_wrong":%4})")
        .arg(front, back, QLatin1String(displayId)).arg(wrong).toUtf8();
}

// A named line of the home card as last drawn (the card redraws by replacing its lines).
QString homeCardText(const QWidget& card, const char* name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const KitText* t = card.findChild<KitText*>(QLatin1String(name));
    return t ? t->text() : QString();
}

}  // namespace

// The summary's views: the group's count from the server over its items, the items shortened at
// 140 characters, the missed chip from two misses on, the answer box only with an answer, groups
// of one topic opening together, and the hero with nothing left but groups.
class VozazaSummaryViewsTest : public QObject {
    Q_OBJECT
private slots:
    // The coach's comment: shown when it comes; "Couldn't reach the coach" once six asks found
    // none, within a minute even when the server takes the asks and never answers.
    void theCoachPanelAlwaysSettles_data() {
        QTest::addColumn<int>("answer");  // 0: the comment, 1: still generating, 2: no answer at all
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("asks");  // how often the server is asked (-1: the transport's own tries count too)
        QTest::newRow("comment") << 0 << QStringLiteral("coachSummary") << 1;
        QTest::newRow("still generating") << 1 << QStringLiteral("coachUnreachable") << 6;
        QTest::newRow("server never answers") << 2 << QStringLiteral("coachUnreachable") << -1;
    }
    void theCoachPanelAlwaysSettles() {
        QFETCH(int, answer);
        QFETCH(QString, shown);
        QFETCH(int, asks);
        VirtualClock clock;
        Clock::setSource(&clock);
        {
            testing_support::TempStorage dirs;
            engine::Messenger messenger;
            messenger.makeCurrent();
            Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
            FakeTransport fake;
            const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/vozaza/session/s1/summary")).path();
            if (answer == 0) fake.on("GET", path, FakeTransport::Answer::json(200, R"({"ok":true,"summary":"You reviewed 4 cards"})"));
            else if (answer == 1) fake.on("GET", path, FakeTransport::Answer::json(200, R"({"ok":false,"status":"generating"})"));
            else fake.on("GET", path, FakeTransport::Answer::fail(FakeTransport::Fault::Hang));
            VozazaService service;
            const qint64 start = clock.nowMs();
            VozazaSessionSummaryView view({4, 3, 1, 0, QStringLiteral("s1")}, &service, [] {});
            view.show();
            QVERIFY(view.loading());
            clock.setAutoAdvance(true);
            QVERIFY(QTest::qWaitFor([&] { return !view.loading(); }, 10000));
            clock.setAutoAdvance(false);
            QVERIFY(view.findChild<KitText*>(shown));
            QVERIFY2(clock.nowMs() - start <= 60'000, qPrintable(QString::number(clock.nowMs() - start)));
            if (asks >= 0) QCOMPARE(fake.count("GET", path), asks);
            QCOMPARE(fake.startTimes.first() - start, 2000);  // the first ask two seconds after the summary shows
        }
        Clock::setSource(nullptr);
    }

    // The coach's panel is the AI's voice: a purple wash at its left fading into the surface at
    // its right, in either theme, never the page's accent.
    void theCoachPanelIsPurple() {
        testing_support::TempStorage dirs;
        QWidget window;
        auto* col = new QVBoxLayout(&window);
        auto* view = new VozazaSessionSummaryView({4, 3, 1, 0, std::nullopt}, nullptr, [] {}, &window);
        col->addWidget(view);
        window.resize(640, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(view->findChild<KitText*>(QStringLiteral("coachUnreachable")));
        for (const bool dark : {false, true}) {
            theme_context::setDark(&window, dark);
            QWidget* panel = view->findChild<QWidget*>(QStringLiteral("coachPanel"));
            QVERIFY(panel);
            const QImage shot = panel->grab().toImage();
            const qreal dpr = shot.devicePixelRatio();
            const int mid = int(panel->height() / 2 * dpr);
            const QColor start = shot.pixelColor(int(5 * dpr), mid);
            const QColor end = shot.pixelColor(int((panel->width() - 5) * dpr), mid);
            const QString where = QStringLiteral("%1 theme: start %2, end %3").arg(dark ? "dark" : "light", start.name(), end.name());
            QVERIFY2(start.hslHue() >= 270 && start.hslHue() <= 320 && start.red() > start.green() && start.blue() > start.green(), qPrintable(where));
            const QColor surface = AppTokens::surface(panel);
            const int off = qAbs(end.red() - surface.red()) + qAbs(end.green() - surface.green()) + qAbs(end.blue() - surface.blue());
            QVERIFY2(off <= 24, qPrintable(where + QStringLiteral(" vs surface ") + surface.name()));
        }
    }

    void groupsAndItems() {
        const QString exact(140, QLatin1Char('a'));
        const QString over = QString(140, QLatin1Char('b')) + QLatin1Char('c');
        const QByteArray items = item(exact, QString(), "ZVK-1", 1) + ',' + item(over, QStringLiteral("why"), "", 2) + ',' + item(QStringLiteral("f3"), {}, "", 0) + ',' +
                                 item(QStringLiteral("f4"), {}, "", 0) + ',' + item(QStringLiteral("f5"), {}, "", 0);
        SummaryWorld w(R"({"data":{"total":0,"approx_minutes":3,"groups":[{"topic":"Heart","count":12,"items":[)" + items +
                       R"(]},{"topic":"Heart","items":[{"front":"g"}]},{"items":[]}]}})");
        QVERIFY(w.loaded());
        QCOMPARE(w.texts("summaryGroupCountText"), (QStringList{"12", "1", "0"}));
        QVERIFY(w.texts().contains(QStringLiteral("Other")));
        QVERIFY(w.screen->findChild<QWidget*>(QStringLiteral("summaryHero")));  // a total of 0 with groups
        QCOMPARE(w.texts("summaryTotal"), QStringList{QStringLiteral("0")});
        QCOMPARE(w.texts("summaryMinutes"), QStringList{QStringLiteral("~3")});
        QVERIFY(w.screen->findChildren<QWidget*>(QStringLiteral("summaryItem")).isEmpty());  // every group starts closed
        w.screen->toggle(QStringLiteral("Heart"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed drawing
        QCOMPARE(w.screen->findChildren<QWidget*>(QStringLiteral("summaryItem")).size(), 6);  // both Heart groups open together
        QCOMPARE(w.texts("summaryMissedText"), QStringList{QStringLiteral("missed 2×")});
        QCOMPARE(w.texts("summaryBackText"), QStringList{QStringLiteral("why")});
        QCOMPARE(w.screen->findChildren<QWidget*>(QStringLiteral("summaryDisplayId")).size(), 1);
        w.screen->toggle(QStringLiteral("Heart"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.screen->findChildren<QWidget*>(QStringLiteral("summaryItem")).isEmpty());
    }

    void shortening_data() {
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("shown");
        QTest::newRow("140: whole") << QString(140, QLatin1Char('x')) << QString(140, QLatin1Char('x'));
        QTest::newRow("141: cut") << QString(141, QLatin1Char('x')) << QString(140, QLatin1Char('x')) + QStringLiteral("…");
    }
    void shortening() {
        QFETCH(QString, back);
        QFETCH(QString, shown);
        SummaryWorld w(R"({"data":{"total":1,"groups":[{"topic":"T","items":[)" + item(QStringLiteral("f"), back, "", 0) + "]}]}}");
        QVERIFY(w.loaded());
        w.screen->toggle(QStringLiteral("T"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.texts("summaryBackText"), QStringList{shown});
    }

    // Copying needs a summary: the action waits for the first load, stays off after a failed
    // one, and once a summary came it puts the whole outline on the clipboard with a message.
    void copyWaitsForASummary_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("copies");
        QTest::newRow("loaded") << 200 << true;
        QTest::newRow("refused") << 500 << false;
    }
    void copyWaitsForASummary() {
        QFETCH(int, status);
        QFETCH(bool, copies);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        FakeTransport fake;
        fake.on("GET", summaryPath(),
                FakeTransport::Answer::json(status, R"({"data":{"total":7,"approx_minutes":9,"groups":[{"topic":"Heart","count":2,"items":[)" +
                                                        item(QStringLiteral("F1"), QStringLiteral("B1"), "", 0) + ',' + item(QStringLiteral("F2"), {}, "", 0) + "]}]}}")
                    .after(200));
        VozazaService service;
        VozazaSummaryScreen screen(&service);
        screen.resize(800, 600);
        screen.show();
        auto* copy = screen.findChild<sheet_parts::CtaButton*>(QStringLiteral("summaryCopy"));
        QVERIFY(copy);
        QVERIFY(screen.loading());
        QVERIFY(!copy->active());  // the first load is still on its way
        QVERIFY(QTest::qWaitFor([&] { return !screen.loading(); }, 5000));
        QCOMPARE(copy->active(), copies);
        if (!copies) {
            QVERIFY(screen.findChild<QWidget*>(QStringLiteral("summaryFailed")));
            QVERIFY(screen.findChild<sheet_parts::CtaButton*>(QStringLiteral("summaryRefresh"))->active());
            return;
        }
        // A reload keeps the summary on screen under its indicator, and that summary can be copied.
        screen.reload();
        QVERIFY(screen.loading());
        QVERIFY(copy->active());
        QVERIFY(!screen.findChild<sheet_parts::CtaButton*>(QStringLiteral("summaryRefresh"))->active());
        QVERIFY(QTest::qWaitFor([&] { return !screen.loading(); }, 5000));
        QVERIFY(copy->active());
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(copy, Qt::LeftButton, {}, copy->rect().center());
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Morventa — Vozaza Summary\n7 items still to master · ~9 min\n\n## Heart (2)\n  • F1\n    → B1\n  • F2\n\n"));
        QStringList messages;
        QVERIFY(QTest::qWaitFor([&] {
            messages.clear();
            for (auto* t : BottomToast::visibleToasts(&screen)) messages << t->message();
            return !messages.isEmpty();
        }, 2000));
        QCOMPARE(messages, QStringList{QStringLiteral("Vozaza Summary copied to clipboard.")});
    }

    // The home card shows the figures mirrored on the device at once and the fresh ones when
    // they come: the due line, the streak chip from a streak of one on, the primary action's
    // word; its primary action sends the daily queue on its way as it opens the session.
    void homeCardMirrorThenFresh() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        Preferences::instance().setString(VozazaService::kStatsCacheKey,
                                          QStringLiteral(R"({"total":30,"mastered":6,"streak":4,"due":{"total":12,"by_source":{"mcq":12}}})"));
        FakeTransport fake;
        const QString stats = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/vozaza/stats")).path();
        const QString daily = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/vozaza/daily")).path();
        fake.on("GET", stats, FakeTransport::Answer::json(200, R"({"data":{"total":30,"mastered":7,"streak":0,"due":{"total":1}}})").after(300));
        fake.on("GET", daily, FakeTransport::Answer::json(200, R"({"data":{"items":[]}})"));
        VozazaService service;
        VozazaHomeCard card(&service);
        card.resize(480, 260);
        card.show();
        const auto text = [&](const char* name) { return homeCardText(card, name); };
        QVERIFY(QTest::qWaitFor([&] { return card.stats().has_value(); }, 2000));
        QCOMPARE(text("vozazaDueLine"), QStringLiteral("12 items due · ~5 min"));
        QCOMPARE(text("vozazaStreakText"), QStringLiteral("4d"));
        {
            // The chip is the warning colour at 12 %, over whatever lies under it.
            QWidget* chip = card.findChild<QWidget*>(QStringLiteral("vozazaStreak"));
            QVERIFY(chip);
            // Drawn on its own, without a background under it.
            QImage drawn(chip->size(), QImage::Format_ARGB32);
            drawn.fill(Qt::transparent);
            chip->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
            const QColor fill = drawn.pixelColor(drawn.width() / 2, 1);
            const QColor warning = AppTokens::warning(chip);
            const QString seen = fill.name(QColor::HexArgb) + QStringLiteral(" against ") + warning.name();
            QVERIFY2(qAbs(fill.alpha() - 31) <= 2, qPrintable(seen));
            QVERIFY2(qAbs(fill.red() - warning.red()) <= 8 && qAbs(fill.green() - warning.green()) <= 8 && qAbs(fill.blue() - warning.blue()) <= 8,
                     qPrintable(seen));
        }
        QCOMPARE(card.findChild<sheet_parts::CtaButton*>(QStringLiteral("vozazaStart"))->label(), QStringLiteral("Start Vozaza"));
        QCOMPARE(fake.count("GET", stats), 1);
        QVERIFY(QTest::qWaitFor([&] { return card.stats()->streak == 0; }, 3000));
        QCOMPARE(text("vozazaDueLine"), QStringLiteral("1 item due · ~1 min"));
        QVERIFY(text("vozazaStreakText").isEmpty());
        QCOMPARE(fake.count("GET", daily), 0);
        auto* start = card.findChild<sheet_parts::CtaButton*>(QStringLiteral("vozazaStart"));
        QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
        QVERIFY(QTest::qWaitFor([&] { return fake.count("GET", daily) == 1; }, 2000));
    }

    // A fresh read that fails with nothing mirrored shows the failure alone: no "caught up"
    // line under it, since nothing is known about what is due. A mirror keeps its figures.
    void homeCardFailedReadIsNotCaughtUp_data() {
        QTest::addColumn<QString>("mirror");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("dueLine");
        QTest::newRow("nothing mirrored") << QString() << "These figures didn't come through. Press F5 to try again." << QString();
        QTest::newRow("mirrored") << R"({"total":30,"mastered":6,"streak":0,"due":{"total":12}})" << "Couldn't refresh · showing your last figures"
                                  << "12 items due · ~5 min";
    }
    void homeCardFailedReadIsNotCaughtUp() {
        QFETCH(QString, mirror);
        QFETCH(QString, note);
        QFETCH(QString, dueLine);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        if (!mirror.isEmpty()) Preferences::instance().setString(VozazaService::kStatsCacheKey, mirror);
        FakeTransport fake;
        const QString stats = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/vozaza/stats")).path();
        fake.on("GET", stats, FakeTransport::Answer::json(404, "{}").after(100));  // refused at once, not retried
        VozazaService service;
        VozazaHomeCard card(&service);
        card.resize(480, 260);
        card.show();
        const auto text = [&](const char* name) { return homeCardText(card, name); };
        if (mirror.isEmpty()) QCOMPARE(text("vozazaDueLine"), QStringLiteral("You're caught up. New items appear as you practice."));  // before any answer
        QVERIFY(QTest::qWaitFor([&] { return !text("staleNote").isEmpty(); }, 3000));
        QCOMPARE(text("staleNote"), note);
        QCOMPARE(text("vozazaDueLine"), dueLine);
        QCOMPARE(card.findChild<sheet_parts::CtaButton*>(QStringLiteral("vozazaStart"))->label(),
                 mirror.isEmpty() ? QStringLiteral("Open Vozaza") : QStringLiteral("Start Vozaza"));
        for (const bool dark : {false, true}) {
            theme_context::setDark(&card, dark);
            recallModeShot(&card, QStringLiteral("home_card_unread_") + (mirror.isEmpty() ? QStringLiteral("empty") : QStringLiteral("mirrored")) +
                                      (dark ? QStringLiteral("_dark") : QStringLiteral("_light")));
        }
    }

    void nothingLeft() {
        SummaryWorld w(R"({"data":{"total":0,"groups":[]}})");
        QVERIFY(w.loaded());
        QVERIFY(w.screen->findChild<QWidget*>(QStringLiteral("summaryAllDone")));
        QVERIFY(w.texts().contains(QStringLiteral("Everything mastered.")));
        QVERIFY(!w.screen->findChild<QWidget*>(QStringLiteral("summaryHero")));
    }
};

REGISTER_TEST(VozazaSummaryViewsTest);
#include "vozaza_summary_views_test.moc"

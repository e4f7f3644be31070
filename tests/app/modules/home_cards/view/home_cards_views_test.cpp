#include <algorithm>
#include <memory>
#include "app/helpers/clock.h"
#include "tests/support/await_task.h"
#include "app/helpers/http/resilient_http_shim.h"
#include <cmath>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/network/network_service.h"
#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/attempt_engine/store/attempt_engine_services.h"
#include "app/modules/attempt_engine/store/pending_submission_queue.h"
#include "app/modules/home_cards/store/hero_card_data.h"
#include "app/modules/home_cards/view/daily_pearl_card.h"
#include "app/modules/home_cards/view/daily_spark_card.h"
#include "app/modules/home_cards/view/daily_streak_card.h"
#include "app/modules/home_cards/view/whole_word_tile_row.h"
#include "app/modules/home_cards/view/exam_countdown_card.h"
#include "app/modules/home_cards/view/hero_card.h"
#include "app/modules/home_cards/view/home_server_cards_rail.h"
#include "app/modules/home_cards/view/home_top_shelf.h"
#include "app/modules/home_cards/view/server_driven_card.h"
#include "app/modules/home_cards/view/smart_resume_banner.h"
#include "app/modules/home_cards/view/student_insight_cards.h"
#include "app/modules/home_cards/store/student_insight_rules.h"
#include "app/services/platform/remote_config_service.h"
#include "app/services/account/student_exam.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "tests/support/await_task.h"
#include <QJsonDocument>
#include "app/services/community/daily_streak_service.h"
#include "app/services/community/ui_cards_service.h"
#include "app/services/storage/preferences.h"
#include "app/services/progress/student_activity.h"
#include "app/shell/in_app_notification_overlay.h"
#include "app/shell/navigator.h"
#include "app/modules/home_cards/view/auto_taxonomy_thumbnail.h"
#include "app/services/enrichment/illustration_lookup_service.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/tappable.h"
#include "app/widgets/tinted_pill.h"
#include "tests/app/support/attempt_services_on_disk.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/cut_text_check.h"
#include "tests/support/test_registry.h"
#include "tests/support/fake_transport.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "app/services/device/device_performance.h"
#include "app/helpers/service_roots.h"
#include "app/widgets/image_loader.h"
#include "tests/support/save_shot.h"

using testing_support::SandboxScreenWorld;

namespace {

// The home's card column as the home places it: the countdown, the server's rail and the top
// shelf, on one page of the sandbox world.
struct HomeCardsWorld {
    SandboxScreenWorld world;
    explicit HomeCardsWorld(bool dark = false, QSize size = {1100, 900}) : world(QStringLiteral("home_cards"), dark, size) {
        if (!world.ready()) return;
        world.scope()->provide<DailyStreakService>(QStringLiteral("DailyStreakService"), [](AppScope&) { return new DailyStreakService(PlatformHttp()); });
        world.scope()->provide<UICardsService>(QStringLiteral("UICardsService"), [](AppScope&) { return new UICardsService(PlatformHttp()); });
        RouteRow page{QStringLiteral("homeCardsPage"), ArgumentShape::any, RouteTransition::instant, true,
                      [this](const RouteArgs&) -> QWidget* {
                          auto* w = new QWidget;
                          auto* col = new QVBoxLayout(w);
                          col->addWidget(new ExamCountdownCard([this] { return countdown; }, w));
                          col->addWidget(new HomeServerCardsRail(world.scope()->get<UICardsService>(), w));
                          col->addWidget(new HomeTopShelf(w));
                          col->addStretch(1);
                          return w;
                      },
                      {}};
        world.useRoutes({page});
    }
    ~HomeCardsWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
    template <typename T>
    T* find() const { return world.window()->findChild<T*>(); }
    QVariantMap countdown;
};

// Insight calls that answer at once with fixed replies, counting the requests.
struct FakeInsights {
    int coaching = 0, peers = 0;
    Json coachingReply = json_kit::parse(QByteArray(R"({"coaching":[{"topic_name":"Renal","mock_accuracy":40,"tips":[
        {"action":"read_notes","message":"Students who read the AKI notes scored 12% higher."},{"action":"watch_video","message":"The RTA video helped most."}]},
        {"topic_name":"Neurology","mock_accuracy":55,"tips":[]}]})"));
    StudentInsightCalls calls() {
        StudentInsightCalls c;
        c.mockCoaching = [this](Json) -> QCoro::Task<Json> {
            ++coaching;
            const Json reply = coachingReply;  // a copy: the fixture keeps its reply for the next ask
            co_return reply;
        };
        c.recentChanges = []() -> QCoro::Task<QList<Json>> {
            co_return QList<Json>{json_kit::parse(QByteArray(R"({"topic_name":"Acute coronary syndromes","recent_attempts":12,"recent_accuracy":64,"delta_pct":5})")),
                                  json_kit::parse(QByteArray(R"({"topic_name":"Renal tubular acidosis","recent_attempts":4})")),
                                  json_kit::parse(QByteArray(R"({"topic_name":"Stroke","recent_attempts":8,"recent_accuracy":40,"delta_pct":-6})"))};
        };
        c.trapQuiz = [](int) -> QCoro::Task<Json> { co_return json_kit::parse(QByteArray(R"({"questions":[1,2,3,4,5,6,7],"weak_topic_boost_applied":1})")); };
        c.peerComparison = [this](QString) -> QCoro::Task<Json> {
            ++peers;
            co_return json_kit::parse(QByteArray(R"({"percentile":90,"summary":"Ahead of 90% of peers"})"));
        };
        return c;
    }
};

// Counts the paint events a widget gets.
class CountingPaints : public QObject {
public:
    CountingPaints(QWidget* widget, int* count) : count_(count) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++*count_;
        return false;
    }

private:
    int* count_;
};

// Sets the text size on the window as the root does when the student changes it: the scale
// marked on the tree, then its style sheet and body font made again, which every widget below
// hears as a style and font change.
void applyTextScale(QWidget* window, double scale) {
    theme_context::setTextScale(window, scale);
    window->setStyleSheet(AppStyleSheet::build(window));
    window->setFont(AppTokens::body(window).font);
}

// Where a text is cut: the part of its lines its box, its card or the card's footer hides.
QString cutText(const KitText* text, const QWidget* card, const QWidget* below) {
    const int needed = text->heightForWidth(text->width());
    if (text->height() < needed) return QStringLiteral("%1 of %2 px shown").arg(text->height()).arg(needed);
    const QRect box(text->mapTo(card, QPoint()), text->size());
    if (!card->rect().contains(box)) return QStringLiteral("past the card's edge");
    if (below && below->isVisible() && box.bottom() >= below->geometry().top()) return QStringLiteral("under the footer");
    return QString();
}

}  // namespace

// The home's cards against the sandbox: the featured card with the daily cards beside it from
// 1100 and above it below, the server's cards with their calls to action and dismissal, and the
// countdown's hide choices.
class HomeCardsViewsTest : public QObject {
    Q_OBJECT
private slots:
    // A server card's colours in both themes: a dark fill stays as the server gave it; a light
    // fill on the dark theme (chosen for a light page) becomes a dark surface with the theme's
    // ink on it, readable; on the light theme it is the server's, with the server's text colour.
    void serverCardColoursFollowTheTheme_data() {
        QTest::addColumn<QString>("fill");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("asGiven");
        QTest::newRow("light fill, light theme") << "#FFF7E6" << false << true;
        QTest::newRow("light fill, dark theme") << "#FFF7E6" << true << false;
        QTest::newRow("dark fill, dark theme") << "#1E3A5F" << true << true;
        QTest::newRow("dark fill, light theme") << "#1E3A5F" << false << true;
    }
    void serverCardColoursFollowTheTheme() {
        QFETCH(QString, fill);
        QFETCH(bool, dark);
        QFETCH(bool, asGiven);
        QWidget window;
        theme_context::setDark(&window, dark);
        UICardData data;
        data.id = QStringLiteral("card-guide");
        data.title = QStringLiteral("How the mocks are marked");
        data.backgroundColor = fill;
        data.textColor = QStringLiteral("#5B3A00");
        auto* card = new ServerDrivenCard(data, {}, nullptr, &window);
        QCOMPARE(card->fillColor() == QColor(fill), asGiven);
        if (!asGiven) {
            QVERIFY2(card->fillColor().lightnessF() < 0.3, qPrintable(card->fillColor().name()));
            QCOMPARE(card->textColor(), AppTokens::ink(card));
        } else if (fill == QLatin1String("#FFF7E6")) {
            QCOMPARE(card->textColor(), QColor(QStringLiteral("#5B3A00")));
        }
        if (dark) QVERIFY(AppTokens::contrast(card->textColor(), card->fillColor()) >= 4.5 || fill == QLatin1String("#1E3A5F"));
    }

    void init() { Preferences::instance().remove(DailyPearlCard::kClosedKey); }

    void topShelfFollowsTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("side");
        QTest::addColumn<bool>("dark");
        QTest::newRow("1099") << 1099 << false << false;
        QTest::newRow("1100") << 1100 << true << false;
        QTest::newRow("1100 dark") << 1100 << true << true;
        QTest::newRow("1099 dark") << 1099 << false << true;
        QTest::newRow("1000") << 1000 << false << false;
        QTest::newRow("820 dark") << 820 << false << true;
    }
    void topShelfFollowsTheWidth() {
        QFETCH(int, width);
        QFETCH(bool, side);
        QFETCH(bool, dark);
        HomeCardsWorld w(dark, {width, 1000});
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.countdown = {{"target_iso", Clock::now().addDays(3).addSecs(4 * 3600 + 330).toString(Qt::ISODate)}, {"exam_name", "NEET PG"}};
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* shelf = w.find<HomeTopShelf>();
        QVERIFY(shelf);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->hero()->loaded(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->sideBySide() == side; }, 3000));
        QTest::qWait(50);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.find<DailyPearlCard>() && w.find<DailyPearlCard>()->loaded(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.find<DailySparkCard>() && w.find<DailySparkCard>()->loaded(); }));
        auto* hero = shelf->hero();
        QVERIFY(hero->fullShown());
        QVERIFY(hero->card()->headline.startsWith(QStringLiteral("Grand Mock")));
        auto* pearl = w.find<DailyPearlCard>();
        QVERIFY(!pearl->pearl().value_or(QString()).isEmpty());
        if (side) QVERIFY(pearl->mapTo(shelf, QPoint()).x() > hero->mapTo(shelf, QPoint()).x());
        else QVERIFY(pearl->mapTo(shelf, QPoint()).y() < hero->mapTo(shelf, QPoint()).y());
        if (!side) {
            // One above the other, the cards keep one line at both sides: the pearl's.
            const auto edges = [shelf](const QWidget* card) {
                const int left = card->mapTo(shelf, QPoint()).x();
                return std::pair<int, int>(left, left + card->width());
            };
            const std::pair<int, int> line = edges(pearl);
            for (const QWidget* card : {static_cast<const QWidget*>(w.find<DailyStreakCard>()), static_cast<const QWidget*>(w.find<DailySparkCard>()),
                                        static_cast<const QWidget*>(hero)})
                QVERIFY2(edges(card) == line, qPrintable(QStringLiteral("%1 at %2..%3, the pearl at %4..%5")
                                                             .arg(QString::fromLatin1(card->metaObject()->className()))
                                                             .arg(edges(card).first).arg(edges(card).second).arg(line.first).arg(line.second)));
        }
        auto* countdown = w.find<ExamCountdownCard>();
        QVERIFY(countdown->shown());
        QCOMPARE(countdown->heading(), QStringLiteral("COUNTDOWN TO NEET PG"));
        QCOMPARE(countdown->cellTexts().first(), QStringLiteral("DAYS 03"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.find<ServerDrivenCard>() != nullptr; }));
        w.world.shot(QStringLiteral("home_cards_%1%2").arg(width).arg(dark ? "_dark" : ""));
        // Minimising the featured card brings the daily cards above it.
        if (side) {
            hero->toggleCollapsed();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !shelf->sideBySide(); }, 3000));
            hero->toggleCollapsed();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->sideBySide(); }, 3000));
        }
    }

    // The featured mock card's call to action ("Start mock") is never cut, at the desktop's
    // window sizes, in either theme: its pill is as wide as its label.
    void heroCallToActionIsWhole_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        for (const QSize size : {QSize(1280, 720), QSize(1100, 720), QSize(1024, 768), QSize(1600, 900)})
            for (const bool dark : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1x%2%3").arg(size.width()).arg(size.height()).arg(dark ? " dark" : ""))) << size << dark;
    }
    void heroCallToActionIsWhole() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        HomeCardsWorld w(dark, size);
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* shelf = w.find<HomeTopShelf>();
        QVERIFY(shelf);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->hero()->loaded() && shelf->hero()->fullShown(); }));
        KitText* cta = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            cta = shelf->hero()->findChild<KitText*>(QStringLiteral("heroFooterCta"));
            return cta && cta->isVisible() && cta->width() > 0;
        }));
        QCOMPARE(cta->text(), QStringLiteral("Start mock"));
        QTest::qWait(50);
        // The label's own width (its hint) inside the pill's padding.
        const int room = cta->contentsRect().width(), needed = cta->sizeHint().width() - 1;
        QVERIFY2(room >= needed, qPrintable(QStringLiteral("%1 of %2 px").arg(room).arg(needed)));
        QVERIFY2(shelf->hero()->rect().contains(QRect(cta->mapTo(shelf->hero(), QPoint()), cta->size())), "past the card's edge");
    }

    // The top shelf (the featured card and the three daily cards) and the server's row of cards
    // stay on the page through changes of theme, as the root makes them (the dark mark, the style
    // sheet made again, the palette, a style change told to every widget): at widths either side
    // of the side-by-side breakpoint, with the page scrolled away and back, and one change right
    // after another.
    void topShelfOutlivesThemeChanges_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("scrolled");
        QTest::newRow("1280") << 1280 << false;
        QTest::newRow("1280 scrolled") << 1280 << true;
        QTest::newRow("1099") << 1099 << false;
        QTest::newRow("1600 scrolled") << 1600 << true;
        QTest::newRow("800") << 800 << false;
    }
    void topShelfOutlivesThemeChanges() {
        QFETCH(int, width);
        QFETCH(bool, scrolled);
        HomeCardsWorld w(false, {width, 700});
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* shelf = w.find<HomeTopShelf>();
        QVERIFY(shelf);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->hero()->loaded() && shelf->hero()->fullShown(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.find<DailySparkCard>() && w.find<DailySparkCard>()->loaded(); }));
        const bool side = shelf->sideBySide();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.find<ServerDrivenCard>() != nullptr; }));
        QWidget* window = w.world.window();
        // The server's row of cards, as it stood before the first change.
        QList<QPointer<ServerDrivenCard>> row;
        for (ServerDrivenCard* card : window->findChildren<ServerDrivenCard*>())
            if (card->isVisible()) row << card;
        QVERIFY(!row.isEmpty());
        const auto shown = [&](QWidget* card) { return card && card->isVisible() && card->height() > 0 && card->width() > 0; };
        const auto retheme = [&](bool dark) {
            theme_context::setDark(window, dark);
            window->setStyleSheet(AppStyleSheet::build(window));
            QPalette palette = window->palette();
            palette.setColor(QPalette::Window, AppTokens::scaffold(window));
            window->setPalette(palette);
            for (QWidget* child : window->findChildren<QWidget*>()) {
                QEvent changed(QEvent::StyleChange);
                QCoreApplication::sendEvent(child, &changed);
            }
        };
        for (bool dark : {true, false, true}) {
            if (scrolled) {
                // Away from the shelf: the page's scroll area, if it scrolls, to its end.
                for (QScrollArea* area : window->findChildren<QScrollArea*>())
                    if (area->isVisible()) area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            }
            retheme(dark);
            QTest::qWait(dark ? 0 : 200);  // back to back, then with frames between
            if (scrolled)
                for (QScrollArea* area : window->findChildren<QScrollArea*>())
                    if (area->isVisible()) area->verticalScrollBar()->setValue(0);
            QTest::qWait(150);
            QVERIFY2(shown(shelf->hero()) && shelf->hero()->fullShown(), qPrintable(QStringLiteral("the featured card after a change to %1").arg(dark ? "dark" : "light")));
            QCOMPARE(shelf->sideBySide(), side);
            for (QWidget* card : {static_cast<QWidget*>(w.find<DailyPearlCard>()), static_cast<QWidget*>(w.find<DailyStreakCard>()), static_cast<QWidget*>(w.find<DailySparkCard>())})
                QVERIFY2(shown(card), card ? card->metaObject()->className() : "a daily card is gone");
            QVERIFY(shelf->height() >= shelf->hero()->height());
            for (const QPointer<ServerDrivenCard>& card : row) QVERIFY2(card && shown(card), "a card of the server's row is gone");
        }
        w.world.shot(QStringLiteral("home_cards_after_theme_changes_%1").arg(width));
    }

    // A student registered for NEET PG: the countdown names NEET PG and counts to NEET PG's own
    // day (the sandbox's remote value carries one per exam), and the first server card is the
    // one written for NEET PG, not the super-speciality mock's.
    void aNeetPgStudentIsShownNeetPgTexts() {
        HomeCardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        const QString base = w.world.apiRoot().toString();
        const QString pg = testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG"));
        const Json body{{"fullname", "Pia Gee"}, {"username", "9876512399"}, {"phone", "9876512399"},
                        {"preparing_for", "Post Graduation"}, {"preparing_id", "prep-pg"},
                        {"standerd_for", pg.toStdString()}, {"standerd_id", "std-neetpg-2026"}};
        const HttpReply registered = testing_support::awaitTask(resilient_http_shim::send("POST", QUrl(base + QStringLiteral("user/register")),
                                                                         HttpHeaders{{"Content-Type", "application/json"}}, QByteArray::fromStdString(body.dump())));
        const Json account = json_kit::parse(registered.body);
        const QString token = json_kit::textForm(json_kit::valueAt(json_kit::valueAt(account, "data"), "token"));
        QVERIFY2(!token.isEmpty(), registered.body.constData());
        Preferences::instance().setString(QStringLiteral("token"), token);
        w.world.scope()->provide<StudentExam>(QStringLiteral("StudentExam"), [](AppScope&) { return new StudentExam; });
        w.world.scope()->get<StudentExam>()->setStandard(
            json_kit::textForm(json_kit::valueAt(json_kit::valueAt(json_kit::valueAt(account, "data"), "user"), "standerd_for")));
        QCOMPARE(w.world.scope()->get<StudentExam>()->name(), QStringLiteral("NEET PG"));

        const HttpReply config = testing_support::awaitTask(resilient_http_shim::send("GET", QUrl(w.world.apiRoot().resolved(QUrl(QStringLiteral("/remote-config.json")))), HttpHeaders{}, QByteArray()));
        const QByteArray countdownText = json_kit::textForm(json_kit::valueAt(json_kit::parse(config.body), "exam_countdown")).toUtf8();
        w.countdown = QJsonDocument::fromJson(countdownText).toVariant().toMap();
        const QString pgTarget = w.countdown.value("exams").toMap().value("NEET PG").toMap().value("target_iso").toString();
        QVERIFY2(!pgTarget.isEmpty() && pgTarget != w.countdown.value("target_iso").toString(), countdownText.constData());

        w.world.open(QStringLiteral("homeCardsPage"));
        auto* countdown = w.find<ExamCountdownCard>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return countdown->shown(); }));
        QCOMPARE(countdown->heading(), QStringLiteral("COUNTDOWN TO NEET PG"));
        QStringList expected;
        for (const CountdownCell& c : exam_countdown_plan::cells(CountdownRemaining::between(Clock::now(), QDateTime::fromString(pgTarget, Qt::ISODate))))
            expected << c.label + QLatin1Char(' ') + c.text();
        QCOMPARE(countdown->cellTexts().first(), expected.first());

        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.window()->findChildren<ServerDrivenCard*>().isEmpty(); }));
        QStringList ids;
        for (ServerDrivenCard* c : w.world.window()->findChildren<ServerDrivenCard*>()) {
            ids << c->card().id;
            QVERIFY2(!c->card().subtitle.value_or(QString()).contains(QStringLiteral("super-speciality")), qPrintable(c->card().id));
        }
        QVERIFY2(ids.contains(QStringLiteral("card-pg-base")) && !ids.contains(QStringLiteral("card-mock4")), qPrintable(ids.join(QLatin1Char(','))));
    }

    // One student signs out and another signs in on this computer: the home built for the second
    // shows the cards the server words for them at once, never the first student's from the
    // service's memory (its five minutes had not run out). The demo student (NEET SS) is shown
    // the super-speciality mock's card; a NEET PG student its own base card, with its own texts.
    void theNextStudentsHomeShowsOnlyTheirCards() {
        HomeCardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        const auto shownCards = [&] {
            QList<UICardData> cards;
            if (auto* rail = w.find<HomeServerCardsRail>())
                for (ServerDrivenCard* c : rail->findChildren<ServerDrivenCard*>())
                    if (!c->isHidden()) cards << c->card();
            return cards;
        };
        const auto firstId = [&] { return shownCards().isEmpty() ? QString() : shownCards().first().id; };
        w.world.open(QStringLiteral("homeCardsPage"));
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return firstId() == QLatin1String("card-mock4"); }), qPrintable(firstId()));
        QCOMPARE(shownCards().first().title.value_or(QString()), QStringLiteral("Warm up for Grand Mock 2"));

        // Log out: the pages go, and so does the sign-in.
        w.world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        Preferences::instance().remove(QStringLiteral("token"));
        QVERIFY(!w.world.scope()->get<UICardsService>()->lastCards());

        // The next student signs in; the home is built for them.
        const QString pg = testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG"));
        const Json body{{"fullname", "Ravi Pillai"}, {"username", "9876512377"}, {"phone", "9876512377"},
                        {"preparing_for", "Post Graduation"}, {"preparing_id", "prep-pg"},
                        {"standerd_for", pg.toStdString()}, {"standerd_id", "std-neetpg-2026"}};
        const HttpReply registered = testing_support::awaitTask(resilient_http_shim::send("POST", QUrl(w.world.apiRoot().toString() + QStringLiteral("user/register")),
                                                                         HttpHeaders{{"Content-Type", "application/json"}}, QByteArray::fromStdString(body.dump())));
        const QString token = json_kit::textForm(json_kit::valueAt(json_kit::valueAt(json_kit::parse(registered.body), "data"), "token"));
        QVERIFY2(!token.isEmpty(), registered.body.constData());
        Preferences::instance().setString(QStringLiteral("token"), token);
        w.world.open(QStringLiteral("homeCardsPage"));
        // From the first card drawn on: nothing of the demo student's shows, not even while the
        // row reads the new student's cards.
        QElapsedTimer clock;
        clock.start();
        while (firstId() != QLatin1String("card-pg-base") && clock.elapsed() < 8000) {
            for (const UICardData& c : shownCards())
                QVERIFY2(c.id != QLatin1String("card-mock4"), "the previous student's card shows on the next student's home");
            QTest::qWait(20);
        }
        const QList<UICardData> cards = shownCards();
        QVERIFY2(!cards.isEmpty() && cards.first().id == QLatin1String("card-pg-base"), qPrintable(firstId()));
        QCOMPARE(cards.first().title.value_or(QString()), QStringLiteral("Build your NEET PG base"));
        QCOMPARE(cards.first().subtitle.value_or(QString()), QStringLiteral("Clinical subjects, one chapter a day"));
        for (const UICardData& c : cards) QVERIFY2(c.id != QLatin1String("card-mock4"), qPrintable(c.id));
    }

    // Every kind of call to action of the sandbox's cards, and the close control's rule.
    void serverCardsActAndDismiss() {
        HomeCardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.world.open(QStringLiteral("homeCardsPage"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.window()->findChildren<ServerDrivenCard*>().size() == 4; }));
        auto card = [&](const char* id) -> ServerDrivenCard* {
            for (ServerDrivenCard* c : w.world.window()->findChildren<ServerDrivenCard*>())
                if (c->card().id == QLatin1String(id) && !c->isHidden()) return c;
            return nullptr;
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return card("card-mock4")->impressionRecorded(); }));
        QVERIFY(card("card-mock4")->showsClose());
        QVERIFY(!card("card-welcome")->showsClose());  // its button dismisses
        QVERIFY(!card("card-streak")->showsClose());
        QSignalSpy routes(card("card-streak"), &ServerDrivenCard::routeOpened);
        card("card-streak")->runCallToAction();
        QCOMPARE(routes.size(), 1);
        QCOMPARE(routes.first().first().toString(), QStringLiteral("testcategory"));
        w.world.back();
        card("card-welcome")->runCallToAction();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.window()->findChildren<ServerDrivenCard*>().size() == 3 && !card("card-welcome"); }));
        QVERIFY(Preferences::instance().getBool(QStringLiteral("dismissed_card:card-welcome")).value_or(false));
    }

    // On a row one card wide, the card shown and the one beside it count as seen; the cards past
    // that record nothing until the row is scrolled to them, and then one impression each, however
    // often the row moves back and forth.
    void serverCardsCountOnlyOnceScrolledNear() {
        using Answer = testing_support::FakeTransport::Answer;
        testing_support::FakeTransport net;
        const QString api = QUrl(ServiceRoots::apiRoot()).path();
        Json cards = Json::array();
        for (int i = 1; i <= 4; ++i) cards.push_back(Json{{"_id", "near-" + std::to_string(i)}, {"title", "Card " + std::to_string(i)}});
        net.on("GET", api + QStringLiteral("/ui/home-cards"), Answer::json(200, QByteArray::fromStdString(Json{{"data", {{"cards", cards}}}}.dump())));
        net.on("POST", api + QStringLiteral("/ui/card-impression"), Answer::json(200, R"({"success":true})"));
        const std::optional<QString> token = Preferences::instance().getString(QStringLiteral("token"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("token-rail"));
        const auto seen = [&] {
            QStringList ids;
            for (const HttpRequest& r : net.requests)
                if (r.url.path().endsWith(QStringLiteral("/ui/card-impression")))
                    ids << json_kit::textForm(json_kit::valueAt(json_kit::parse(r.body), "card_id"));
            ids.sort();
            return ids;
        };
        {
            QWidget window;
            AppScope scope;
            AppScope::attach(&window, &scope);
            UICardsService service{PlatformHttp()};
            auto* col = new QVBoxLayout(&window);
            col->setContentsMargins(0, 0, 0, 0);
            auto* rail = new HomeServerCardsRail(&service, &window);
            col->addWidget(rail);
            // 360 less the rail's sides leaves a view narrower than two cards.
            window.resize(360, 300);
            window.show();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return rail->findChildren<ServerDrivenCard*>().size() == 4; }));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return seen().size() >= 2; }));
            QTest::qWait(150);
            QCOMPARE(seen(), (QStringList{"near-1", "near-2"}));
            rail->sideways()->setValue(rail->sideways()->maximum());
            QVERIFY(SandboxScreenWorld::waitFor([&] { return seen().size() >= 4; }));
            rail->sideways()->setValue(0);
            rail->sideways()->setValue(rail->sideways()->maximum());
            QTest::qWait(150);
            QCOMPARE(seen(), (QStringList{"near-1", "near-2", "near-3", "near-4"}));
        }
        if (token) Preferences::instance().setString(QStringLiteral("token"), *token);
        else Preferences::instance().remove(QStringLiteral("token"));
    }

    // The keys stay in the row of server cards and in sight: Tab onto the last card shows the card
    // whole, not only its button; an arrow that goes once the row reached its end, and a card
    // taken away by its own button, hand the keys on inside the row, ring and all.
    void theKeysStayInTheRowOfCards_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("Tab onto the last card") << "tab";
        QTest::newRow("Enter on the arrow to the end") << "arrow";
        QTest::newRow("Enter on a card's Got it") << "dismiss";
    }
    void theKeysStayInTheRowOfCards() {
        QFETCH(QString, step);
        Preferences::instance().remove(QStringLiteral("dismissed_card:card-welcome"));
        HomeCardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* rail = w.find<HomeServerCardsRail>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return rail->findChildren<ServerDrivenCard*>().size() == 4; }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return rail->sideways()->maximum() > 0; }));
        rail->sideways()->setValue(0);
        QList<ServerDrivenCard*> cards = rail->findChildren<ServerDrivenCard*>();
        std::sort(cards.begin(), cards.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        ServerDrivenCard* last = cards.last();
        auto* area = qobject_cast<QScrollArea*>(rail->sideways()->parentWidget()->parentWidget());
        QVERIFY(area);
        if (step == "tab") {
            KeyboardFocus::firstStopIn(cards[cards.size() - 2])->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 8 && !last->isAncestorOf(QApplication::focusWidget()); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(last->isAncestorOf(QApplication::focusWidget()));
            QTest::qWait(50);
            const QRect box(last->mapTo(area->viewport(), QPoint()), last->size());
            QVERIFY2(area->viewport()->rect().contains(box), qPrintable(QStringLiteral("card at %1..%2 in a view of %3")
                                                                          .arg(box.left()).arg(box.right()).arg(area->viewport()->width())));
            return;
        }
        QWidget* pressed = nullptr;
        if (step == "arrow") pressed = rail->findChild<QWidget*>(QStringLiteral("railAhead"));
        for (ServerDrivenCard* c : cards)
            if (step == "dismiss" && c->card().id == QLatin1String("card-welcome")) pressed = KeyboardFocus::firstStopIn(c);
        QVERIFY(pressed && pressed->isVisible());
        pressed->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pressed, Qt::Key_Return);
        if (step == "dismiss") QVERIFY(SandboxScreenWorld::waitFor([&] { return rail->findChildren<ServerDrivenCard*>().size() == 3; }));
        QTest::qWait(100);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus && rail->isAncestorOf(focus) && focus->isVisible(), focus ? qPrintable(focus->objectName()) : "no focus");
        QVERIFY(Tappable::focusRingShown(focus));
        Preferences::instance().remove(QStringLiteral("dismissed_card:card-welcome"));
    }

    // At 130 % text the server's cards grow with their words: every text ends above the call
    // to action, and the rail is as tall as its tallest card.
    void serverCardsGrowWithTheText() {
        HomeCardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        theme_context::setTextScale(w.world.window(), 1.3);
        w.world.open(QStringLiteral("homeCardsPage"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.window()->findChildren<ServerDrivenCard*>().size() == 4; }));
        QTest::qWait(200);
        int checked = 0;
        for (ServerDrivenCard* c : w.world.window()->findChildren<ServerDrivenCard*>()) {
            auto* cta = c->findChild<QWidget*>(QStringLiteral("serverCardCta"));
            if (!cta || !c->isVisible()) continue;
            ++checked;
            for (KitText* t : c->findChildren<KitText*>()) {
                if (!t->isVisible() || cta->isAncestorOf(t)) continue;
                QVERIFY2(t->geometry().bottom() < cta->geometry().top(), qPrintable(c->card().id + QStringLiteral(": ") + t->text()));
            }
            QVERIFY(c->parentWidget()->rect().contains(c->geometry()));
        }
        QVERIFY(checked > 0);
        w.world.shot(QStringLiteral("home_server_cards_text_130"));
    }

    // The featured card grows with its text: at 130 % (set before it loads, or switched while it
    // shows) no line of the headline, the category or the subtitle is cut by its box, the card's
    // edge or the footer, at each width of the desktop's windows; at 100 % it keeps the size rule's
    // height.
    // The featured mock's card read again after a hand-in made while it was out of sight (the
    // student sat a paper on a page over the home): back on the home it shows the new figures;
    // while nothing was handed in it is not read again.
    void heroIsReadAgainAfterAHandIn() {
        HomeCardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* shelf = w.find<HomeTopShelf>();
        QVERIFY(shelf);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->hero()->loaded() && shelf->hero()->fullShown(); }));
        const auto subtitle = [&] {
            auto* text = shelf->hero()->findChild<KitText*>(QStringLiteral("heroSubtitle"));
            return text ? text->text() : QString();
        };
        QVERIFY(subtitle().contains(QStringLiteral("01:00:00")));
        // The sandbox words the featured mock anew (its duration) while the page is away.
        const QString root = w.world.apiRoot().toString(QUrl::StripTrailingSlash).section(QLatin1Char('/'), 0, 2);
        const auto setDuration = [&](int seconds) {
            bool all = true;
            for (const char* exam : {"mock-grand-1", "mock-grand-2"}) {
                const HttpReply set = testing_support::awaitTask(resilient_http_shim::post(
                    QUrl(root + QStringLiteral("/__sandbox/tests/duration")), HttpHeaders{{"Content-Type", "application/json"}},
                    QByteArray::fromStdString(Json{{"exam", exam}, {"seconds", seconds}}.dump())));
                all = all && set.statusCode == 200;
            }
            return all;
        };
        const auto restore = qScopeGuard([&] { setDuration(3600); });
        QVERIFY(setDuration(1800));
        w.world.open(QStringLiteral("elsewhere"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !shelf->hero()->isVisible(); }));
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->hero()->isVisible(); }));
        QTest::qWait(600);
        QVERIFY(subtitle().contains(QStringLiteral("01:00:00")));
        w.world.open(QStringLiteral("elsewhere"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !shelf->hero()->isVisible(); }));
        StudentActivity::instance().recordAttemptSubmitted();
        w.world.back();
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return subtitle().contains(QStringLiteral("00:30:00")); }), qPrintable(subtitle()));
    }

    // A home whose loads all failed (a server fault while it opened) does not stay empty once
    // the server answers again: the featured card, the pearl, the server's cards and the day's
    // streak come when the connection is judged back online, or when the home is shown again
    // over a page closed on it. Nothing is asked again before either.
    void aHomeThatFailedToLoadRecovers_data() {
        QTest::addColumn<bool>("backOnline");
        QTest::addColumn<bool>("dark");
        QTest::newRow("back online") << true << false;
        QTest::newRow("shown again") << false << true;
    }
    void aHomeThatFailedToLoadRecovers() {
        QFETCH(bool, backOnline);
        QFETCH(bool, dark);
        HomeCardsWorld w(dark);
        if (!w.world.ready()) QSKIP("sandbox not available");
        Preferences::instance().remove(QString::fromLatin1(DailyStreakService::kLastKnownKey));
        for (const char* path : {"/hero-card", "/daily-pearl", "/daily-streak", "/ui/home-cards"}) w.world.fault(QString::fromLatin1(path), "html");
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* shelf = w.find<HomeTopShelf>();
        auto* rail = w.find<HomeServerCardsRail>();
        QVERIFY(shelf && rail);
        const auto streak = [&] { return w.find<DailyStreakCard>(); };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return streak() && streak()->isVisible(); }));
        QTest::qWait(800);
        QVERIFY(!shelf->hero()->loaded());
        QVERIFY(!w.find<DailyPearlCard>()->loaded());
        QVERIFY(!streak()->snapshot());
        QCOMPARE(rail->cardCount(), 0);
        w.world.clearFaults();
        QTest::qWait(300);
        QVERIFY(!shelf->hero()->loaded());
        if (backOnline) {
            emit NetworkService::instance().connectionStatusChanged(ConnectionStatus::online);
        } else {
            w.world.open(QStringLiteral("elsewhere"));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !shelf->hero()->isVisible(); }));
            w.world.back();
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->hero()->loaded() && shelf->hero()->fullShown(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.find<DailyPearlCard>()->loaded(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return streak()->snapshot().has_value(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return rail->cardCount() > 0; }));
        QTest::qWait(300);
        testing_support::saveShot(w.world.window()->grab(), QStringLiteral("screenshots/home_cards/recovered_after_fault%1.png").arg(dark ? "_dark" : ""));
    }

    // The featured mock started on a page over the home, answered and left running: back on the
    // home the card offers to resume it, not to start it again.
    void heroOffersToResumeAMockLeftRunning() {
        HomeCardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* shelf = w.find<HomeTopShelf>();
        QVERIFY(shelf);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->hero()->loaded() && shelf->hero()->fullShown(); }));
        const auto cta = [&] {
            auto* text = shelf->hero()->findChild<KitText*>(QStringLiteral("heroFooterCta"));
            return text ? text->text() : QString();
        };
        QCOMPARE(cta(), QStringLiteral("Start mock"));
        const QString api = w.world.apiRoot().toString(QUrl::StripTrailingSlash);
        const HttpHeaders auth{{"Content-Type", "application/json"}, {"Authorization", Preferences::instance().getString(QStringLiteral("token")).value_or(QString()).toUtf8()}};
        const Json card = json_kit::valueAt(json_kit::valueAt(json_kit::parse(testing_support::awaitTask(resilient_http_shim::get(QUrl(api + QStringLiteral("/hero-card")), auth)).body), "data"), "card");
        const std::string exam = json_kit::valueAt(json_kit::valueAt(card, "link_payload"), "id").get<std::string>();
        QVERIFY(!exam.empty());

        w.world.open(QStringLiteral("elsewhere"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !shelf->hero()->isVisible(); }));
        const HttpReply created = testing_support::awaitTask(resilient_http_shim::post(
            QUrl(api + QStringLiteral("/UserExam/createFullTestUserExam")), auth,
            QByteArray::fromStdString(Json{{"exam_id", exam}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                           {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", false}}
                                          .dump())));
        QCOMPARE(created.statusCode, 201);
        // Its answers reach the server while the home is away.
        StudentActivity::instance().recordActivity();
        QTest::qWait(300);
        w.world.back();
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return cta() == QLatin1String("Resume mock"); }), qPrintable(cta()));
    }

    // The featured mock sat and handed in on this device while the server refuses the hand-in:
    // the server still counts the attempt as running, but the hand-in waits here to be sent
    // again, so the card tells it is being handed in (as the mock's page does), with nothing that
    // asks to resume or submit it; Return on the card still opens the mock's page. Once the
    // server has the hand-in the card reads what the server makes of the mock now.
    void heroTellsAQueuedHandInOfItsMock_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void heroTellsAQueuedHandInOfItsMock() {
        QFETCH(bool, dark);
        QObject owner;  // outlives the world, whose pages read the services to the end
        HomeCardsWorld w(dark);
        if (!w.world.ready()) QSKIP("sandbox not available");
        AttemptEngineServices* services = testing_support::attemptServicesOnDisk(w.world.appSupport(), &owner);
        testing_support::awaitTask(services->pendingSubmissions().bootstrap());
        w.world.scope()->provideInstance<AttemptEngineServices>(QStringLiteral("AttemptEngineServices"), services);
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* shelf = w.find<HomeTopShelf>();
        QVERIFY(shelf);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->hero()->loaded() && shelf->hero()->fullShown(); }));
        const auto footerText = [&](const char* name) {
            auto* text = shelf->hero()->findChild<KitText*>(QLatin1String(name));
            return text ? text->text() : QString();
        };
        const QString exam = shelf->hero()->card()->linkedMockId();
        QVERIFY(!exam.isEmpty());
        const QString api = w.world.apiRoot().toString(QUrl::StripTrailingSlash);
        const QString root = api.section(QLatin1Char('/'), 0, 2);
        const HttpHeaders auth{{"Content-Type", "application/json"}, {"Authorization", Preferences::instance().getString(QStringLiteral("token")).value_or(QString()).toUtf8()}};

        w.world.open(QStringLiteral("elsewhere"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !shelf->hero()->isVisible(); }));
        const HttpReply created = testing_support::awaitTask(resilient_http_shim::post(
            QUrl(api + QStringLiteral("/UserExam/createFullTestUserExam")), auth,
            QByteArray::fromStdString(Json{{"exam_id", exam.toStdString()}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                           {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", false}}
                                          .dump())));
        QCOMPARE(created.statusCode, 201);
        const Json made = json_kit::parse(created.body);
        const Json madeId = json_kit::valueAt(made, "_id").is_string() ? json_kit::valueAt(made, "_id") : json_kit::valueAt(json_kit::valueAt(made, "data"), "_id");
        QVERIFY(madeId.is_string());
        const QString ue = QString::fromStdString(madeId.get<std::string>());
        // The server refuses the hand-in; the device keeps it to send again.
        const QUrl faults(root + QStringLiteral("/__sandbox/faults"));
        const auto lift = qScopeGuard([&] { testing_support::awaitTask(resilient_http_shim::del(faults)); });
        const HttpReply refusing = testing_support::awaitTask(resilient_http_shim::post(
            faults, HttpHeaders{{"Content-Type", "application/json"}},
            QByteArray::fromStdString(Json{{"path_prefix", "/api/mock/"}, {"mode", "503"}, {"count", 1000}}.dump())));
        QVERIFY(refusing.statusCode / 100 == 2);
        PendingSubmissionQueue& queue = services->pendingSubmissions();
        testing_support::awaitTask(queue.enqueue(exam, Json{{"userExam_id", ue.toStdString()}}, ue));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            const QList<PendingMockSubmission> rows = queue.rows();
            return !queue.isFlushing() && rows.size() == 1 && rows.first().attempts >= 1;
        }, 15000));
        StudentActivity::instance().recordActivity();
        QTest::qWait(100);
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->hero()->isVisible() && shelf->hero()->fullShown(); }));
        // The server's own card still asks to resume the attempt it counts as running.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->hero()->card()->footerCtaLabel == QLatin1String("Resume mock"); }));
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return footerText("heroFooterSubtitle").startsWith(QStringLiteral("Handing in")); }),
                 qPrintable(footerText("heroFooterSubtitle")));
        QVERIFY(!footerText("heroFooterSubtitle").contains(QStringLiteral("submit")));
        QCOMPARE(footerText("heroFooterCta"), QString());
        w.world.shot(QStringLiteral("hero_handing_in") + (dark ? QStringLiteral("_dark") : QStringLiteral("_light")));
        // Return on the card opens the mock's page, which tells the same.
        QString opened;
        connect(shelf->hero(), &HeroCard::routeOpened, this, [&](const QString& route) { opened = route; });
        Tappable* full = nullptr;
        for (Tappable* t : shelf->hero()->findChildren<Tappable*>())
            if (t->isVisible() && t->parentWidget() == shelf->hero()) full = t;
        QVERIFY(full);
        full->setFocus(Qt::TabFocusReason);
        QTest::keyClick(full, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return opened == QLatin1String("allselecttestlist"); }));
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->hero()->isVisible(); }));

        // The server takes the hand-in: the card moves on from the attempt.
        testing_support::awaitTask(resilient_http_shim::del(faults));
        testing_support::awaitTask(queue.enqueue(exam, queue.rows().first().payload, ue));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return queue.rows().isEmpty(); }, 15000));
        QVERIFY2(SandboxScreenWorld::waitFor([&] {
            return !footerText("heroFooterSubtitle").startsWith(QStringLiteral("Handing in")) && footerText("heroFooterCta") != QLatin1String("Resume mock");
        }, 15000), qPrintable(footerText("heroFooterSubtitle") + QLatin1Char('|') + footerText("heroFooterCta")));
    }

    // The server's cards after the student hands in the mock one of them invites to: the row
    // reads them again, at once while it is on show, or when the home shows again after a page
    // over it. A mock handed in without the student's own hand-in being told (another device)
    // leaves the row on its five minutes' memory.
    void serverCardsAreReadAgainAfterAHandIn_data() {
        QTest::addColumn<bool>("away");
        QTest::newRow("handed in on a page over the home") << true;
        QTest::newRow("handed in while the row shows") << false;
    }
    void serverCardsAreReadAgainAfterAHandIn() {
        QFETCH(bool, away);
        HomeCardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* rail = w.find<HomeServerCardsRail>();
        QVERIFY(rail);
        const auto shown = [&] {
            QStringList ids;
            for (ServerDrivenCard* c : rail->findChildren<ServerDrivenCard*>())
                if (!c->isHidden()) ids << c->card().id;
            ids.sort();
            return ids;
        };
        const QStringList before{"card-guide", "card-mock4", "card-streak", "card-welcome"};
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shown() == before; }));
        // The demo student sits Grand Mock 2 and hands it in with its marks, straight at the server.
        const QString api = w.world.apiRoot().toString(QUrl::StripTrailingSlash);
        const HttpHeaders auth{{"Content-Type", "application/json"}, {"Authorization", Preferences::instance().getString(QStringLiteral("token")).value_or(QString()).toUtf8()}};
        const auto post = [&](const QString& path, const Json& body) {
            return testing_support::awaitTask(resilient_http_shim::post(QUrl(api + path), auth, QByteArray::fromStdString(body.dump())));
        };
        const auto handIn = [&] {
            const HttpReply created = post(QStringLiteral("/UserExam/createFullTestUserExam"),
                                           Json{{"exam_id", "mock-grand-2"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                                {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", false}});
            if (created.statusCode != 201) return false;
            const std::string ue = json_kit::textForm(json_kit::valueAt(json_kit::parse(created.body), "_id")).toStdString();
            const Json paper = json_kit::parse(testing_support::awaitTask(resilient_http_shim::get(QUrl(api + QStringLiteral("/Exam/getAllQuestion/mock-grand-2")), auth)).body);
            if (!paper.is_array() || paper.empty()) return false;
            // A fifth of the paper answered: a scored hand-in, as the student sits a mock.
            Json answer = Json::array();
            for (size_t i = 0; i < paper.size() && i * 5 < paper.size(); ++i)
                answer.push_back(Json{{"userExam_id", ue}, {"question_id", paper[i]["_id"]}, {"selected_option", paper[i]["correct_option"]},
                                      {"attempted", true}, {"time", "00:00:30"}});
            if (post(QStringLiteral("/createUserAnswerByType?type=McqExam"), answer).statusCode != 201) return false;
            const QUrl submit(api + QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(ue));
            return testing_support::awaitTask(resilient_http_shim::get(submit, auth)).statusCode == 200;
        };
        QVERIFY(handIn());
        const QStringList after{"card-guide", "card-streak", "card-welcome"};
        if (away) {
            w.world.open(QStringLiteral("elsewhere"));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !rail->isVisible(); }));
            w.world.back();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return rail->isVisible(); }));
        }
        QTest::qWait(600);
        QCOMPARE(shown(), before);
        if (away) {
            w.world.open(QStringLiteral("elsewhere"));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !rail->isVisible(); }));
            StudentActivity::instance().recordAttemptSubmitted();
            QTest::qWait(300);
            w.world.back();
        } else {
            StudentActivity::instance().recordAttemptSubmitted();
        }
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return shown() == after; }), qPrintable(shown().join(QLatin1Char(' '))));
    }

    void heroGrowsWithTheText_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("switched");
        for (const int width : {800, 1024, 1280}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 at 100").arg(width))) << width << 1.0 << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 at 130").arg(width))) << width << 1.3 << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 switched to 130").arg(width))) << width << 1.3 << true;
        }
        QTest::newRow("1024 at 200") << 1024 << 2.0 << false;
    }
    void heroGrowsWithTheText() {
        QFETCH(int, width);
        QFETCH(double, scale);
        QFETCH(bool, switched);
        HomeCardsWorld w(false, {width, 1600});  // room below for every card of the page at 200 %
        if (!w.world.ready()) QSKIP("sandbox not available");
        if (!switched) applyTextScale(w.world.window(), scale);
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* shelf = w.find<HomeTopShelf>();
        QVERIFY(shelf);
        HeroCard* hero = shelf->hero();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return hero->fullShown(); }));
        auto* full = hero->findChild<QWidget*>(QStringLiteral("heroFullCard"));
        auto* headline = hero->findChild<KitText*>(QStringLiteral("heroHeadline"));
        QVERIFY(full && headline);
        const int before = headline->height();
        if (switched) applyTextScale(w.world.window(), scale);
        auto* footer = full->findChild<QWidget*>(QStringLiteral("heroFooter"));
        auto cuts = [&] {
            QStringList found;
            for (KitText* t : full->findChildren<KitText*>())
                if (t->isVisible() && !footer->isAncestorOf(t))
                    if (const QString cut = cutText(t, full, footer); !cut.isEmpty()) found << t->objectName() + QStringLiteral(": ") + cut;
            if (!hero->rect().contains(full->geometry())) found << QStringLiteral("the card past its slot");
            return found;
        };
        SandboxScreenWorld::waitFor([&] { return cuts().isEmpty() && (!switched || headline->height() > before); }, 3000);
        QVERIFY2(cuts().isEmpty(), qPrintable(cuts().join(QLatin1String("; "))));
        if (switched) QVERIFY2(headline->height() > before, qPrintable(QStringLiteral("headline %1 -> %2 px").arg(before).arg(headline->height())));
        // The size rule's height holds while the text fits it; at twice the size the card is taller.
        // On a window wide enough for the daily cards to stand beside it, the card takes the row's
        // height when they are taller, so it is at least the rule's there.
        const HeroCardSize rule = HeroCardSize::forWidth(hero->width(), hero->screen()->size());
        const bool dailyBeside = width >= 1100;
        if (scale == 1.0 && !dailyBeside) QCOMPARE(full->height(), int(rule.height));
        else if (scale >= 2.0) QVERIFY2(full->height() > int(rule.height), qPrintable(QString::number(full->height())));
        else QVERIFY(full->height() >= int(rule.height));
        w.world.shot(QStringLiteral("hero_text_%1_%2%3").arg(width).arg(int(scale * 100)).arg(switched ? "_switched" : ""));
    }

    // The featured mock card looks finished at the desktop's sizes, in both themes: its footer's
    // "Start mock" stands on its pill (the label alone is dark on the dark card), and the texts
    // do not hang at the top of their block over an empty slab that reaches the footer.
    void heroCardLooksFinished_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("dark");
        for (const QSize size : {QSize(1280, 720), QSize(1600, 1000)})
            for (const bool dark : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1x%2%3").arg(size.width()).arg(size.height()).arg(dark ? " dark" : ""))) << size << dark;
    }
    void heroCardLooksFinished() {
        QFETCH(QSize, window);
        QFETCH(bool, dark);
        HomeCardsWorld w(dark, window);
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* shelf = w.find<HomeTopShelf>();
        QVERIFY(shelf);
        HeroCard* hero = shelf->hero();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return hero->fullShown(); }));
        auto* full = hero->findChild<QWidget*>(QStringLiteral("heroFullCard"));
        auto* cta = full->findChild<KitText*>(QStringLiteral("heroFooterCta"));
        auto* category = full->findChild<KitText*>(QStringLiteral("heroCategory"));
        auto* subtitle = full->findChild<KitText*>(QStringLiteral("heroSubtitle"));
        auto* footer = full->findChild<QWidget*>(QStringLiteral("heroFooter"));
        QVERIFY(cta && category && subtitle && footer);
        QCOMPARE(cta->text(), QStringLiteral("Start mock"));
        QTest::qWait(100);
        // The card's slot holds all of it: nothing of the footer is cut off below the texts.
        QVERIFY2(hero->rect().contains(full->geometry()), qPrintable(QStringLiteral("the card %1 tall in a slot %2 tall").arg(full->height()).arg(hero->height())));
        const QImage card = full->grab().toImage();
        // Just inside the pill's left end, beside its label: the pill's fill, white on this card.
        const QRect pill = cta->geometry().translated(footer->pos());
        const QColor inside = card.pixelColor(QPoint(pill.left() + 4, pill.center().y()) * card.devicePixelRatio());
        QVERIFY2(inside.lightness() > 200, qPrintable(inside.name()));
        // The room above the texts (from the band) and below them (to the footer) are alike.
        const QWidget* block = category->parentWidget();
        const int above = category->y();
        const int below = footer->y() - (block->y() + subtitle->geometry().bottom() + 1);
        QVERIFY2(below <= above + 24, qPrintable(QStringLiteral("%1 px above the texts, %2 px below").arg(above).arg(below)));
        w.world.shot(QStringLiteral("hero_finished_%1x%2%3").arg(window.width()).arg(window.height()).arg(dark ? "_dark" : ""));
    }

    // The band's picture and the footer's icon are asked for at the widths of the device's tier,
    // not at their full size: a medium machine must not decode the band as wide as a high one.
    void heroPicturesDecodeAtTheTiersWidths_data() {
        QTest::addColumn<QString>("tier");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("icon");
        QTest::newRow("low") << "low" << 400 << 80;
        QTest::newRow("medium") << "medium" << 800 << 150;
        QTest::newRow("high") << "high" << 1200 << 300;
    }
    void heroPicturesDecodeAtTheTiersWidths() {
        QFETCH(QString, tier);
        QFETCH(int, band);
        QFETCH(int, icon);
        testing_support::FakeTransport net;
        net.on("GET", QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/hero-card"),
               testing_support::FakeTransport::Answer::json(200, QByteArray::fromStdString(Json{{"data", {{"card", {
                   {"headline", "Image week"}, {"background_type", "image"}, {"image_url", "https://cdn.test/band.png"},
                   {"footer_title", "Rank against 40 students"}, {"footer_icon_url", "https://cdn.test/icon.png"}}}}}}.dump())));
        const std::optional<QString> token = Preferences::instance().getString(QStringLiteral("token"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("token-hero"));
        testing_support::awaitTask(DevicePerformance::setOverride(tier));
        QWidget window;
        AppScope scope;
        auto* images = new FakeImageLoader;
        scope.provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), images);
        AppScope::attach(&window, &scope);
        auto* col = new QVBoxLayout(&window);
        auto* hero = new HeroCard(&window);
        col->addWidget(hero);
        window.resize(1100, 800);
        window.show();
        const bool asked = QTest::qWaitFor([&] { return images->requests.size() >= 2; }, 5000);
        testing_support::awaitTask(DevicePerformance::setOverride(QStringLiteral("auto")));
        if (token) Preferences::instance().setString(QStringLiteral("token"), *token);
        else Preferences::instance().remove(QStringLiteral("token"));
        QVERIFY2(asked, qPrintable(QStringLiteral("%1 pictures asked for").arg(images->requests.size())));
        QHash<QString, int> widths;
        for (const auto& request : images->requests) widths.insert(request.url.toString(), request.decodeWidth);
        QCOMPARE(widths.value(QStringLiteral("https://cdn.test/band.png")), band);
        QCOMPARE(widths.value(QStringLiteral("https://cdn.test/icon.png")), icon);
    }

    // An insight card the server gave nothing for (a failed call comes back empty) takes no
    // space in its column: the cards around it stand one gap apart, not two.
    void emptyInsightCardsTakeNoSpace() {
        StudentInsightCalls calls;
        calls.recentChanges = []() -> QCoro::Task<QList<Json>> { co_return QList<Json>{}; };
        calls.trapQuiz = [](int) -> QCoro::Task<Json> { co_return Json(); };
        QWidget page;
        auto* col = new QVBoxLayout(&page);
        col->setSpacing(16);
        auto* above = new QWidget(&page);
        above->setFixedHeight(40);
        auto* recent = new RecentChangesCard(calls, &page);
        auto* trap = new TrapQuizCard(calls, 10, &page);
        auto* below = new QWidget(&page);
        below->setFixedHeight(40);
        for (QWidget* w : {above, static_cast<QWidget*>(recent), static_cast<QWidget*>(trap), below}) col->addWidget(w);
        col->addStretch(1);
        page.resize(400, 600);
        page.show();
        QVERIFY(QTest::qWaitFor([&] { return recent->isHidden() && trap->isHidden(); }, 2000));
        QTest::qWait(20);
        QCOMPARE(below->y() - (above->y() + above->height()), col->spacing());
    }

    // The resume banner's kind pill and the insight cards' pills and peer chip measure their
    // labels again when the text size changes while they show (or while they are away, the
    // banner): each is as wide as its label in the new size, and wider than before.
    void pillsFollowTheTextSize() {
        HomeCardsWorld w(false, {700, 1000});
        if (!w.world.ready()) QSKIP("sandbox not available");
        SmartResumeService resume(Preferences::instance());
        QVERIFY(resume.recordMockExam(12, QStringLiteral("mock-grand-2"), QStringLiteral("Grand Mock 2"), 40, QStringLiteral("ue-9")));
        FakeInsights fake;
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* page = new QWidget(w.world.window());
        auto* col = new QVBoxLayout(page);
        auto* banner = new SmartResumeBanner(page);
        auto* block = new MockCoachingBlock(fake.calls(), Json::array({{{"topic_name", "Renal"}, {"mock_accuracy", 40}}}), page);
        auto* recent = new RecentChangesCard(fake.calls(), page);
        auto* chip = new PeerPercentileChip(fake.calls(), QStringLiteral("top-card-acs"), page);
        for (QWidget* v : {static_cast<QWidget*>(banner), static_cast<QWidget*>(block), static_cast<QWidget*>(recent)}) col->addWidget(v);
        col->addWidget(chip, 0, Qt::AlignLeft);
        col->addStretch(1);
        page->setAutoFillBackground(true);
        page->setGeometry(w.world.window()->rect());
        page->show();
        page->raise();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return block->hasContent() && recent->hasContent() && !chip->text().isEmpty() && banner->entry(); }, 3000));
        QTest::qWait(50);
        auto pills = [&] {
            QList<TintedPill*> shown;
            for (TintedPill* p : page->findChildren<TintedPill*>())
                if (p->isVisible() && !p->text().isEmpty()) shown << p;
            return shown;
        };
        QHash<TintedPill*, int> before;
        for (TintedPill* p : pills()) before.insert(p, p->width());
        QVERIFY(before.size() >= 4);  // the kind pill, the coaching and recent pills, the peer chip
        QVERIFY(before.contains(chip));
        QVERIFY(before.contains(banner->findChild<TintedPill*>(QStringLiteral("resumeKindPill"))));
        // The banner is away while the size changes, and measures its pill as it comes back.
        banner->hide();
        applyTextScale(w.world.window(), 1.3);
        QTest::qWait(20);
        banner->show();
        auto wrong = [&] {
            QStringList found;
            for (TintedPill* p : pills()) {
                const QFontMetrics fm(AppTokens::base(p, 800, p == chip ? 10 : 11).font);
                if (p->width() < fm.horizontalAdvance(p->text()) + 8 || p->height() < fm.height() || p->width() <= before.value(p))
                    found << QStringLiteral("%1: %2x%3 (was %4 wide)").arg(p->text()).arg(p->width()).arg(p->height()).arg(before.value(p));
            }
            return found;
        };
        SandboxScreenWorld::waitFor([&] { return wrong().isEmpty(); }, 3000);
        QVERIFY2(wrong().isEmpty(), qPrintable(wrong().join(QLatin1String("; "))));
        w.world.shot(QStringLiteral("pills_text_130"));
        resume.clear(ResumeKind::mockExam);
        delete page;
    }

    // The digits repaint when one of them changes: with days left the finest cell is the
    // minute, so the seconds' ticks repaint nothing (at most one minute turns in the wait); on
    // the last day the seconds show and every tick repaints.
    void countdownRepaintsOnlyChangedDigits_data() {
        QTest::addColumn<int>("secondsAway");
        QTest::addColumn<bool>("showsSeconds");
        QTest::newRow("40 days away") << 40 * 86400 << false;
        QTest::newRow("two hours away") << 7200 << true;
    }
    void countdownRepaintsOnlyChangedDigits() {
        QFETCH(int, secondsAway);
        QFETCH(bool, showsSeconds);
        Preferences& prefs = Preferences::instance();
        for (const QString& k : {exam_countdown_keys::target, exam_countdown_keys::date, exam_countdown_keys::forGood}) prefs.remove(k);
        const QVariantMap config{{"target_iso", Clock::now().addSecs(secondsAway).toString(Qt::ISODate)}};
        ExamCountdownCard card([&] { return config; });
        card.resize(400, 200);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QVERIFY(card.shown());
        QTest::qWait(100);
        int paints = 0;
        CountingPaints counter(&card, &paints);
        // Each second repaints: two ticks come within a few seconds even on a busy machine. Showing
        // minutes, 2.6 s bring at most the one repaint of a turning minute.
        if (showsSeconds) {
            QTRY_VERIFY2_WITH_TIMEOUT(paints >= 2, qPrintable(QString::number(paints)), 8000);
        } else {
            QTest::qWait(2600);
            QVERIFY2(paints <= 1, qPrintable(QString::number(paints)));
        }
        // Showing minutes, the next tick waits for the minute to turn rather than coming each second.
        if (showsSeconds) QCOMPARE(card.tickIntervalMs(), 1000);
        else QVERIFY2(card.tickIntervalMs() > 1000 && card.tickIntervalMs() <= 60000, qPrintable(QString::number(card.tickIntervalMs())));
    }

    // The countdown grows with the text: at 175 % the digits keep a line of their own above
    // "DAYS" / "HRS", and the card is taller than at the normal size rather than painting the
    // digits over the labels.
    void countdownDigitsClearOfTheirLabels() {
        Preferences& prefs = Preferences::instance();
        for (const QString& k : {exam_countdown_keys::target, exam_countdown_keys::date, exam_countdown_keys::forGood}) prefs.remove(k);
        const QVariantMap config{{"target_iso", Clock::now().addSecs(40 * 86400).toString(Qt::ISODate)}};
        QWidget page;
        auto* col = new QVBoxLayout(&page);
        auto* card = new ExamCountdownCard([&] { return config; }, &page);
        col->addWidget(card);
        col->addStretch(1);
        page.resize(420, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(card->shown());
        const int normal = card->height();
        applyTextScale(&page, 1.75);
        QTest::qWait(50);
        const QFontMetrics digits(AppTokens::numeric(card, 30).font), labels(AppTokens::overline(card).font);
        QVERIFY2(card->digitsRow().height() >= digits.height(), qPrintable(QStringLiteral("%1 of %2 px").arg(card->digitsRow().height()).arg(digits.height())));
        QVERIFY(card->labelsRow().height() >= labels.height());
        QVERIFY(card->digitsRow().bottom() <= card->labelsRow().top());
        QVERIFY2(card->height() > normal && card->height() >= card->labelsRow().bottom(), qPrintable(QStringLiteral("%1 at 175 %, %2 at 100 %").arg(card->height()).arg(normal)));
    }

    // A card with nothing to show wakes once a minute, not each second, and a new remote
    // configuration brings it at once.
    void countdownWaitsQuietlyForItsConfiguration() {
        Preferences& prefs = Preferences::instance();
        for (const QString& k : {exam_countdown_keys::target, exam_countdown_keys::date, exam_countdown_keys::forGood}) prefs.remove(k);
        QVariantMap config{{"enabled", false}, {"target_iso", Clock::now().addDays(40).addSecs(30).toString(Qt::ISODate)}};
        // On a page of its own: with nothing to show the card itself has no height to expose.
        QWidget page;
        auto* col = new QVBoxLayout(&page);
        auto* card = new ExamCountdownCard([&] { return config; }, &page);
        col->addWidget(card);
        page.resize(400, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(!card->shown());
        QCOMPARE(card->tickIntervalMs(), ExamCountdownCard::kWaitingTickMs);
        config[QStringLiteral("enabled")] = true;
        // Any change of the fetched values is news to the card (the values are put back after).
        RemoteConfigService::instance().setValues({{QStringLiteral("countdown_waiting_probe"), true}});
        RemoteConfigService::instance().setValues({});
        QVERIFY(card->shown());
        QVERIFY2(card->tickIntervalMs() > 1000 && card->tickIntervalMs() <= 60000, qPrintable(QString::number(card->tickIntervalMs())));
    }

    // A card with nothing to show takes no room from its first moment, as one hidden later does:
    // alone in a page's whole height it folds to nothing, and it unfolds once it has a target.
    void countdownWithNothingToShowFoldsFromTheStart_data() {
        QTest::addColumn<QVariantMap>("config");
        const QString ahead = Clock::now().addDays(40).toString(Qt::ISODate);
        QTest::newRow("no configuration") << QVariantMap();
        QTest::newRow("switched off") << QVariantMap{{"enabled", false}, {"target_iso", ahead}};
        QTest::newRow("target passed") << QVariantMap{{"target_iso", Clock::now().addDays(-1).toString(Qt::ISODate)}};
    }
    void countdownWithNothingToShowFoldsFromTheStart() {
        QFETCH(QVariantMap, config);
        Preferences& prefs = Preferences::instance();
        for (const QString& k : {exam_countdown_keys::target, exam_countdown_keys::date, exam_countdown_keys::forGood}) prefs.remove(k);
        QWidget page;
        auto* col = new QVBoxLayout(&page);
        col->setContentsMargins(0, 0, 0, 0);
        auto* card = new ExamCountdownCard([&] { return config; }, &page);
        col->addWidget(card);
        page.resize(640, 480);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(!card->shown());
        QCOMPARE(card->height(), 0);
        config = {{"target_iso", Clock::now().addDays(40).toString(Qt::ISODate)}};
        card->tick();
        QVERIFY(card->shown());
        QTRY_VERIFY(card->height() > 0 && card->height() < page.height());
    }

    void countdownHideChoices() {
        Preferences& prefs = Preferences::instance();
        for (const QString& k : {exam_countdown_keys::target, exam_countdown_keys::date, exam_countdown_keys::forGood}) prefs.remove(k);
        QVariantMap config{{"target_iso", Clock::now().addDays(40).toString(Qt::ISODate)}};
        {
            ExamCountdownCard card([&] { return config; });
            QVERIFY(card.shown());
            card.applyHide(QStringLiteral("forever"));
            QVERIFY(!card.shown());
        }
        {
            ExamCountdownCard again([&] { return config; });
            QVERIFY(!again.shown());
        }
        config[QStringLiteral("target_iso")] = Clock::now().addDays(41).toString(Qt::ISODate);
        {
            ExamCountdownCard retargeted([&] { return config; });
            QVERIFY(retargeted.shown());
            QVERIFY(!prefs.contains(exam_countdown_keys::forGood));
            retargeted.applyHide(QStringLiteral("today"));
            QVERIFY(!retargeted.shown());
        }
        ExamCountdownCard later([&] { return config; });
        QVERIFY(later.hiddenToday());
        // Without "allow_dismiss" false the close shows; false hides it.
        config[QStringLiteral("allow_dismiss")] = false;
        prefs.remove(exam_countdown_keys::date);
        ExamCountdownCard noClose([&] { return config; });
        QVERIFY(noClose.shown());
        QVERIFY(!noClose.findChild<QWidget*>(QStringLiteral("countdownClose"))->isVisibleTo(&noClose));
    }

    // The hide question opened by the keys: Cancel, the choice that changes nothing, holds them
    // with its ring, so an Enter at once keeps the countdown; the keys then go back to the close.
    void countdownHideQuestionStartsOnCancel() {
        Preferences& prefs = Preferences::instance();
        for (const QString& k : {exam_countdown_keys::target, exam_countdown_keys::date, exam_countdown_keys::forGood}) prefs.remove(k);
        HomeCardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.countdown = {{"target_iso", Clock::now().addDays(40).toString(Qt::ISODate)}, {"exam_name", "NEET PG"}};
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* card = w.find<ExamCountdownCard>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return card && card->shown(); }));
        auto* close = card->findChild<QWidget*>(QStringLiteral("countdownClose"));
        close->setFocus(Qt::TabFocusReason);
        QTest::keyClick(close, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.window()->findChild<QWidget*>(QStringLiteral("countdownHideSheet")) != nullptr; }));
        QWidget* keys = nullptr;
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return (keys = QApplication::focusWidget()) && keys->accessibleName() == QLatin1String("Cancel"); }, 2000),
                 qPrintable(keys ? keys->accessibleName() : QStringLiteral("(none)")));
        QVERIFY2(Tappable::focusRingShown(keys), "Cancel holds the keys without its ring");
        QTest::keyClick(keys, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return QApplication::focusWidget() == close; }));
        QVERIFY(card->shown());
        QVERIFY(!prefs.contains(exam_countdown_keys::forGood) && !prefs.contains(exam_countdown_keys::date));
    }

    // The streak card's header with no snapshot, and its fold remembered.
    // The header by streak, best and today's counts.
    // The pearl's choices hold for its signature: hidden stays hidden on the next card; a pearl
    // of another signature clears both flags and shows unfolded; a failed load hides the card.
    void pearlChoicesFollowTheSignature() {
        HomeCardsWorld w(false, {900, 700});
        if (!w.world.ready()) QSKIP("sandbox not available");
        Preferences& prefs = Preferences::instance();
        for (const QString& k : {DailyPearlCard::kSignatureKey, DailyPearlCard::kCollapsedKey, DailyPearlCard::kClosedKey}) prefs.remove(k);
        w.world.open(QStringLiteral("homeCardsPage"));
        const auto freshCard = [&] {
            auto* card = new DailyPearlCard(w.world.window());
            card->resize(600, 200);
            card->show();
            return card;
        };
        QString signature;
        {
            std::unique_ptr<DailyPearlCard> card(freshCard());
            QVERIFY(SandboxScreenWorld::waitFor([&] { return card->loaded(); }));
            signature = prefs.getString(DailyPearlCard::kSignatureKey).value_or(QString());
            QVERIFY(!signature.isEmpty());
            card->close();
            QVERIFY(card->closed());
            QVERIFY(SandboxScreenWorld::waitFor([&] { return prefs.getBool(DailyPearlCard::kClosedKey).value_or(false); }));
        }
        {
            std::unique_ptr<DailyPearlCard> again(freshCard());
            QVERIFY(SandboxScreenWorld::waitFor([&] { return again->loaded(); }));
            QVERIFY(again->closed());
        }
        // The stored choices belonged to another pearl: cleared, and this one shows unfolded.
        prefs.setString(DailyPearlCard::kSignatureKey, QStringLiteral("yesterday's pearl"));
        prefs.setBool(DailyPearlCard::kCollapsedKey, true);
        {
            std::unique_ptr<DailyPearlCard> other(freshCard());
            QVERIFY(SandboxScreenWorld::waitFor([&] { return other->loaded(); }));
            QVERIFY(!other->closed());
            QVERIFY(!other->collapsed());
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !prefs.contains(DailyPearlCard::kClosedKey) && !prefs.contains(DailyPearlCard::kCollapsedKey); }));
            QCOMPARE(prefs.getString(DailyPearlCard::kSignatureKey).value_or(QString()), signature);
        }
        // A gateway failure: the card never loads and takes no room.
        const QUrl root = w.world.apiRoot();
        const QString admin = root.scheme() + QStringLiteral("://") + root.authority();
        testing_support::awaitTask(resilient_http_shim::send("POST", QUrl(admin + QStringLiteral("/__sandbox/faults")), {{"Content-Type", "application/json"}},
                                                             R"({"path_prefix": "/api/daily-pearl", "mode": "503", "count": 5})"));
        {
            std::unique_ptr<DailyPearlCard> failing(freshCard());
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !failing->isVisible() || failing->sizeHint().height() == 0 || failing->maximumHeight() == 0; }));
            QVERIFY(!failing->loaded());
        }
        testing_support::awaitTask(resilient_http_shim::send("DELETE", QUrl(admin + QStringLiteral("/__sandbox/faults")), {}, QByteArray()));
        for (const QString& k : {DailyPearlCard::kSignatureKey, DailyPearlCard::kCollapsedKey, DailyPearlCard::kClosedKey}) prefs.remove(k);
    }

    // A new pearl whose signature cannot be written hides the card, even with no old choice left
    // to stand in the way: shown, a "Hide for today" would not survive the next start.
    void pearlHidesWhenItsSignatureCannotBeWritten() {
        HomeCardsWorld w(false, {900, 700});
        if (!w.world.ready()) QSKIP("sandbox not available");
        Preferences& prefs = Preferences::instance();
        const QString home = prefs.filePath();
        w.world.open(QStringLiteral("homeCardsPage"));
        // The store's folder is a plain file, so every write fails; the token still reads.
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly) && blocker.write("x") == 1);
        blocker.close();
        prefs.open(blocker.fileName() + QStringLiteral("/preferences.json"));
        QVERIFY(!prefs.getString(QStringLiteral("token")).value_or(QString()).isEmpty());
        QVERIFY(!prefs.setString(DailyPearlCard::kSignatureKey, QStringLiteral("probe")));
        prefs.remove(DailyPearlCard::kSignatureKey);
        {
            std::unique_ptr<DailyPearlCard> card(new DailyPearlCard(w.world.window()));
            card->resize(600, 200);
            card->show();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !card->isVisible(); }));
            QVERIFY(!card->loaded());
        }
        prefs.open(home);
    }

    void streakHeader_data() {
        QTest::addColumn<int>("streak");
        QTest::addColumn<int>("best");
        QTest::addColumn<int>("mcqs");
        QTest::addColumn<int>("mocks");
        QTest::addColumn<int>("studyMinutes");
        QTest::addColumn<QStringList>("header");  // badge, title, subtitle, best chip
        QTest::newRow("nothing yet") << 0 << 0 << 0 << 0 << 0 << QStringList{"✨", "Start your streak today", "A quick MCQ lights it up", ""};
        QTest::newRow("only a mock: active") << 0 << 0 << 0 << 1 << 0 << QStringList{"✨", "Start your streak today", "0 MCQs · 0m today", ""};
        QTest::newRow("streak equals best: no chip") << 5 << 5 << 12 << 0 << 61
                                                     << QStringList{"🔥", "5-day streak", "12 MCQs · 1h 1m today", ""};
        QTest::newRow("best above streak") << 5 << 9 << 0 << 0 << 0 << QStringList{"🔥", "5-day streak", "A quick MCQ lights it up", "best 9"};
        QTest::newRow("no streak, a best") << 0 << 9 << 0 << 0 << 0 << QStringList{"✨", "Start your streak today", "A quick MCQ lights it up", "best 9"};
        QTest::newRow("a one-day streak") << 1 << 0 << 3 << 0 << 120 << QStringList{"🔥", "1-day streak", "3 MCQs · 2h today", ""};
        QTest::newRow("one MCQ: the plural stays") << 1 << 0 << 1 << 0 << 23 << QStringList{"🔥", "1-day streak", "1 MCQs · 23m today", ""};
    }
    void streakHeader() {
        QFETCH(int, streak);
        QFETCH(int, best);
        QFETCH(int, mcqs);
        QFETCH(int, mocks);
        QFETCH(int, studyMinutes);
        QFETCH(QStringList, header);
        DailyStreakSnapshot s;
        s.currentStreakDays = streak;
        s.longestStreakDays = best;
        s.mcqsSolved = mcqs;
        s.mocksCompleted = mocks;
        s.studyMinutes = studyMinutes;
        const DailyStreakCard::Header h = DailyStreakCard::headerOf(s);
        QCOMPARE((QStringList{h.badge, h.title, h.subtitle, h.best}), header);
    }

    // Today's chips: the counts bare (video in minutes, study as a time), the labels in the
    // plural at every count.
    void streakMetricsSayTheirUnits_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("video");
        QTest::addColumn<int>("study");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("done");
        QTest::addColumn<QStringList>("labels");
        const QStringList plural{"MCQs", "Mocks", "Reading", "Video", "Study"};
        QTest::newRow("one page") << 1 << 0 << 2 << QStringList{"0", "0", "1", "0m", "2m"} << 0 << plural;
        QTest::newRow("four pages") << 4 << 1 << 5 << QStringList{"0", "0", "4", "1m", "5m"} << 0 << plural;
        QTest::newRow("one mock, one MCQ") << 0 << 0 << 0 << QStringList{"1", "1", "0", "0m", "0m"} << 1 << plural;
        QTest::newRow("two of each") << 0 << 0 << 0 << QStringList{"2", "2", "0", "0m", "0m"} << 2 << plural;
    }
    void streakMetricsSayTheirUnits() {
        QFETCH(int, pages);
        QFETCH(int, video);
        QFETCH(int, study);
        QFETCH(QStringList, values);
        DailyStreakSnapshot s;
        s.notesPagesRead = pages;
        s.videosMinutes = video;
        s.studyMinutes = study;
        QFETCH(int, done);
        s.mcqsSolved = done;
        s.mocksCompleted = done;
        QStringList shown, labels;
        for (const DailyStreakCard::Metric& m : DailyStreakCard::metricsOf(s)) shown << m.value, labels << m.label;
        QCOMPARE(shown, values);
        QTEST(labels, "labels");
    }

    void streakPlaceholderAndFold() {
        Preferences::instance().remove(DailyStreakCard::kCollapsedKey);
        {
            DailyStreakCard card(nullptr);
            QCOMPARE(card.shownTexts().mid(0, 2), (QStringList{"Start your streak today", "A quick MCQ lights it up"}));
            QVERIFY(card.shownTexts().contains(QStringLiteral("Start one MCQ to light up today's stats ⚡")));
            // The flashcards and Daily Vozaza keep streaks of their own: this header says which it is.
            bool named = false;
            for (QWidget* part : card.findChildren<QWidget*>())
                named = named || part->toolTip() == QLatin1String("Study streak: days in a row with questions answered");
            QVERIFY(named);
            card.toggleCollapsed();
        }
        DailyStreakCard again(nullptr);
        QVERIFY(again.collapsed());
        Preferences::instance().remove(DailyStreakCard::kCollapsedKey);
        DailySparkCard spark(nullptr);
        QCOMPARE(spark.shownQuote().text, QStringLiteral("Open one note. Attempt one MCQ. Streaks start small."));
    }

    // The streak header's title and subtitle keep their whole line heights at every text size:
    // the header grows with them, also when the size changes while the card shows.
    void streakHeaderGrowsWithTheText_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("whileShown");
        QTest::newRow("100 %") << 1.0 << false;
        QTest::newRow("175 % from the start") << 1.75 << false;
        QTest::newRow("175 % while shown") << 1.75 << true;
    }
    void streakHeaderGrowsWithTheText() {
        QFETCH(double, scale);
        QFETCH(bool, whileShown);
        Preferences::instance().remove(DailyStreakCard::kCollapsedKey);
        QWidget page;
        if (!whileShown) applyTextScale(&page, scale);
        auto* col = new QVBoxLayout(&page);
        auto* card = new DailyStreakCard(nullptr, &page);
        col->addWidget(card);
        col->addStretch(1);
        page.resize(420, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        if (whileShown) applyTextScale(&page, scale);
        QTest::qWait(50);
        QTRY_VERIFY(!card->resizing());
        QVERIFY(card->headerLinesFit());
        QCOMPARE(testing_support::cutTexts(card), QStringList());
    }

    // The streak card's five counts never break a word inside a tile ("Readin / g") nor a figure
    // from its unit ("2h / 5m"):
    // at 175 % text, or on a narrow card, they take two rows or more, each tile still as wide as
    // its widest word; with room they stand five in a row.
    void streakCountsKeepTheirWordsWhole_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("oneRow");
        QTest::newRow("100 %, wide card") << 1.0 << 520 << true;
        QTest::newRow("175 %, phone-wide card") << 1.75 << 300 << false;
        QTest::newRow("175 %, while shown") << 1.75 << 300 << false;
        QTest::newRow("100 %, narrow card") << 1.0 << 200 << false;
    }
    void streakCountsKeepTheirWordsWhole() {
        QFETCH(double, scale);
        QFETCH(int, width);
        QFETCH(bool, oneRow);
        QWidget page;
        const bool whileShown = QByteArray(QTest::currentDataTag()).contains("while shown");
        if (!whileShown) applyTextScale(&page, scale);
        auto* col = new QVBoxLayout(&page);
        auto* row = new WholeWordTileRow(8, &page);
        DailyStreakSnapshot s;
        s.notesPagesRead = 0;
        s.mcqsSolved = 12;
        s.studyMinutes = 95;
        for (const DailyStreakCard::Metric& m : DailyStreakCard::metricsOf(s)) {
            auto* tile = new QWidget;
            auto* lines = new QVBoxLayout(tile);
            lines->setContentsMargins(0, 0, 0, 0);
            auto* figure = new KitText(m.value, [](const QObject* c) { return AppTokens::numeric(c, 15); }, tile);
            figure->setObjectName(QStringLiteral("figure"));
            figure->setProperty(WholeWordTileRow::kWholeText, true);
            lines->addWidget(figure);
            lines->addWidget(new KitText(m.label, [](const QObject* c) { return AppTokens::caption(c); }, tile));
            row->addTile(tile);
        }
        col->addWidget(row);
        col->addStretch(1);
        page.resize(width, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        if (whileShown) applyTextScale(&page, scale);
        QTest::qWait(50);
        QTRY_VERIFY(row->width() > 0);
        for (const KitText* text : row->findChildren<KitText*>())
            for (const QString& word : text->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(QFontMetrics(text->textStyle().font).horizontalAdvance(word) <= text->width(),
                         qPrintable(QStringLiteral("\"%1\" in %2 wide").arg(word).arg(text->width())));
        // A figure with its unit ("1h 35m") stays on one line, so its tile is no taller than the others.
        for (const KitText* figure : row->findChildren<KitText*>(QStringLiteral("figure")))
            QVERIFY2(figure->heightForWidth(figure->width()) == figure->heightForWidth(QWIDGETSIZE_MAX),
                     qPrintable(QStringLiteral("\"%1\" breaks in %2 wide").arg(figure->text()).arg(figure->width())));
        QCOMPARE(row->columns() == 5, oneRow);
        QCOMPARE(testing_support::cutTexts(row), QStringList());
    }

    // The streak card shows the student's day as the server tells it, also where the home stacks
    // the daily cards (narrower than the side-by-side breakpoint): the shelf is made before the
    // home places it, so its first cards have no service to ask and must not stay on screen.
    void streakCardShowsTheServersDay_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("stacked") << 1099;
        QTest::newRow("side by side") << 1280;
    }
    void streakCardShowsTheServersDay() {
        QFETCH(int, width);
        Preferences::instance().remove(DailyStreakCard::kCollapsedKey);
        HomeCardsWorld w(false, {width, 1000});
        if (!w.world.ready()) QSKIP("sandbox not available");
        // One question practised today, so the day has a streak to show.
        const QString api = w.world.apiRoot().toString();
        const HttpHeaders auth{{"Content-Type", "application/json"},
                               {"Authorization", Preferences::instance().getString(QStringLiteral("token")).value_or(QString()).toUtf8()}};
        const auto send = [&](const char* verb, const QString& path, const Json& body) {
            return json_kit::parse(testing_support::awaitTask(resilient_http_shim::send(verb, QUrl(api + path), auth, body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()))).body);
        };
        const Json started = send("POST", QStringLiteral("/v2/UserExam/create"),
            Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""}, {"start_time", "2025-01-10T10:00:00Z"},
                 {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", true}});
        const Json paper = send("GET", QStringLiteral("/Exam/getAllQuestion/exam-card-t1"), Json());
        QVERIFY(started.is_object() && paper.is_array() && !paper.empty());
        send("POST", QStringLiteral("/createUserAnswerByType?type=McqExam"),
             Json::array({{{"userExam_id", started.value("_id", std::string())}, {"question_id", paper[0]["_id"]}, {"selected_option", paper[0]["correct_option"]},
                           {"attempted", true}, {"skipped", false}, {"guess", ""}, {"time", "00:00:30"}}}));
        const std::optional<DailyStreakSnapshot> server = testing_support::awaitTask(DailyStreakService(PlatformHttp()).get(true));
        QVERIFY(server);
        const DailyStreakCard::Header expected = DailyStreakCard::headerOf(*server);
        QVERIFY2(expected.title != QStringLiteral("Start your streak today"), "a question practised today lights the streak");
        w.world.open(QStringLiteral("homeCardsPage"));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            const QList<DailyStreakCard*> cards = w.world.window()->findChildren<DailyStreakCard*>();
            return cards.size() == 1 && cards.first()->isVisible() && cards.first()->shownTexts().mid(0, 2) == QStringList{expected.title, expected.subtitle};
        }, 4000));
    }

    // A motivation's cross-fade (twenty-odd frames every 12 s while the home rests) repaints its
    // line alone: the card, and the page under it, are not painted again for its frames; and the
    // line draws over the panel's own gradient, so the card looks as one panel.
    void countdownFadeRepaintsItsLineAlone() {
        Preferences& prefs = Preferences::instance();
        for (const QString& k : {exam_countdown_keys::target, exam_countdown_keys::date, exam_countdown_keys::forGood}) prefs.remove(k);
        const QVariantMap config{{"target_iso", Clock::now().addDays(40).toString(Qt::ISODate)},
                                 {"motivations", QVariantList{"One more chapter.", "Small steps count."}}};
        QWidget page;
        auto* col = new QVBoxLayout(&page);
        auto* countdown = new ExamCountdownCard([&] { return config; }, &page);
        col->addWidget(countdown);
        page.resize(640, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QWidget* line = countdown->findChild<QWidget*>(QStringLiteral("countdownMotivation"));
        QVERIFY(line && line->isVisible());
        QVERIFY(countdown->rect().contains(line->geometry()));
        QTest::qWait(100);
        // The line's empty end is the panel's gradient: the card's own pixels just past it differ
        // by no more than the gradient's step.
        const QImage whole = countdown->grab().toImage();
        const QPoint inside(line->geometry().right() - 1, line->geometry().center().y());
        const QColor a = whole.pixelColor(inside), b = whole.pixelColor(inside + QPoint(3, 0));
        QVERIFY2(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 6,
                 qPrintable(a.name() + QLatin1Char(' ') + b.name()));
        int pagePaints = 0, cardPaints = 0, linePaints = 0;
        CountingPaints onPage(&page, &pagePaints), onCard(countdown, &cardPaints), onLine(line, &linePaints);
        countdown->rotateMotivation();
        QTRY_VERIFY_WITH_TIMEOUT(!countdown->motivationFading(), 2000);
        QTest::qWait(50);
        QVERIFY(linePaints >= 2);
        QCOMPARE(cardPaints, 0);
        QCOMPARE(pagePaints, 0);
    }

    // A new motivation line cross-fades with the old one, and the streak card's fold moves its
    // height, both settling on the final state.
    void countdownLineAndStreakFoldAnimate() {
        Preferences& prefs = Preferences::instance();
        for (const QString& k : {exam_countdown_keys::target, exam_countdown_keys::date, exam_countdown_keys::forGood}) prefs.remove(k);
        const QVariantMap config{{"target_iso", Clock::now().addDays(40).toString(Qt::ISODate)},
                                 {"motivations", QVariantList{"One more chapter.", "Small steps count."}}};
        ExamCountdownCard countdown([&] { return config; });
        QVERIFY(countdown.shown());
        QVERIFY(!countdown.motivationFading());
        countdown.rotateMotivation();
        QCOMPARE(countdown.motivationIndex(), 1);
        QVERIFY(countdown.motivationFading());
        QTRY_VERIFY_WITH_TIMEOUT(!countdown.motivationFading(), 2000);

        Preferences::instance().remove(DailyStreakCard::kCollapsedKey);
        DailyStreakCard card(nullptr);
        card.resize(600, card.sizeHint().height());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        const int open = card.height();
        card.toggleCollapsed();
        QVERIFY(card.resizing());
        QTRY_VERIFY_WITH_TIMEOUT(!card.resizing(), 2000);
        QVERIFY(card.height() < open);
        card.toggleCollapsed();
        QVERIFY(card.resizing());
        QTRY_VERIFY_WITH_TIMEOUT(!card.resizing(), 2000);
        QCOMPARE(card.height(), open);
        Preferences::instance().remove(DailyStreakCard::kCollapsedKey);
    }

    // The four insight cards with their replies, light and dark; an empty topic id asks nothing.
    void insightCards_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void insightCards() {
        QFETCH(bool, dark);
        HomeCardsWorld w(dark, {700, 1000});
        if (!w.world.ready()) QSKIP("sandbox not available");
        FakeInsights fake;
        auto* page = new QWidget;
        auto* col = new QVBoxLayout(page);
        auto* block = new MockCoachingBlock(fake.calls(), Json::array({{{"topic_name", "Renal"}, {"mock_accuracy", 40}}}), page);
        auto* recent = new RecentChangesCard(fake.calls(), page);
        auto* trap = new TrapQuizCard(fake.calls(), 10, page);
        auto* chip = new PeerPercentileChip(fake.calls(), QStringLiteral("top-card-acs"), page);
        auto* none = new PeerPercentileChip(fake.calls(), QString(), page);
        for (QWidget* v : {static_cast<QWidget*>(block), static_cast<QWidget*>(recent), static_cast<QWidget*>(trap)}) col->addWidget(v);
        auto* row = new QHBoxLayout;
        row->addWidget(chip);
        row->addWidget(none);
        row->addStretch(1);
        col->addLayout(row);
        col->addStretch(1);
        // Over the page the world shows, so it takes the world's scope and theme.
        w.world.open(QStringLiteral("homeCardsPage"));
        page->setParent(w.world.window());
        page->setAutoFillBackground(true);
        page->setGeometry(w.world.window()->rect());
        page->show();
        page->raise();
        SandboxScreenWorld::waitFor([&] { return block->hasContent() && recent->hasContent() && trap->hasContent() && !chip->text().isEmpty(); }, 3000);
        QCOMPARE(fake.coaching, 1);
        QCOMPARE(int(student_insight_rules::coachingTopics(fake.coachingReply).size()), 2);
        QVERIFY(block->hasContent());
        QVERIFY(recent->hasContent());
        QVERIFY(trap->hasContent());
        QVERIFY(!chip->text().isEmpty());
        QCOMPARE(chip->text(), QStringLiteral("Top 10%"));
        QCOMPARE(chip->toolTip(), QStringLiteral("Ahead of 90% of peers"));
        QCOMPARE(fake.peers, 1);  // the chip without a topic asked nothing
        QCOMPARE(trap->line(), QStringLiteral("7 questions where most students pick the wrong option — focused on your weak topics"));
        QCOMPARE(block->findChildren<QWidget*>(QStringLiteral("coachingTopic")).size(), 2);
        // The same list asks nothing; another list asks again.
        block->setTopicScores(Json::array({{{"topic_name", "Renal"}, {"mock_accuracy", 40}}}));
        QCOMPARE(fake.coaching, 1);
        fake.coachingReply = Json::object();
        block->setTopicScores(Json::array({{{"topic_name", "Renal"}, {"mock_accuracy", 45}}}));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return fake.coaching == 2 && !block->hasContent(); }, 2000));
        fake.coachingReply = FakeInsights().coachingReply;
        block->setTopicScores(Json::array({{{"topic_name", "Renal"}, {"mock_accuracy", 40}}}));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return block->hasContent(); }, 2000));
        QTest::qWait(50);
        w.world.shot(dark ? QStringLiteral("insight_cards_dark") : QStringLiteral("insight_cards"));
        delete page;
    }

    // The banner shows the newest entry; dismissing it empties the banner without showing the
    // older one until the next load (a theme switch).
    void resumeBannerShowsAndDismisses_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void resumeBannerShowsAndDismisses() {
        QFETCH(bool, dark);
        HomeCardsWorld w(dark, {700, 500});
        if (!w.world.ready()) QSKIP("sandbox not available");
        SmartResumeService resume(Preferences::instance());
        QVERIFY(resume.recordMockExam(12, QStringLiteral("mock-grand-2"), QStringLiteral("Grand Mock 2"), 40, QStringLiteral("ue-9")));
        QTest::qWait(5);
        QVERIFY(resume.recordVideo(QStringLiteral("Cardiology"), QStringLiteral("ECG basics"), QStringLiteral("ECG"), QStringLiteral("lec-1")));
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* banner = new SmartResumeBanner(w.world.window());
        banner->setAutoFillBackground(true);
        banner->show();
        banner->raise();
        banner->resize(700, 300);
        QTest::qWait(20);
        const int h = banner->layout()->hasHeightForWidth() ? banner->layout()->totalHeightForWidth(700) : banner->layout()->sizeHint().height();
        banner->setGeometry(0, 0, 700, h);
        QVERIFY(banner->entry());
        QCOMPARE(banner->entry()->title, QStringLiteral("ECG basics"));
        QVERIFY(banner->isVisible());
        QTest::qWait(50);
        testing_support::saveShot(banner->grab(), QStringLiteral("screenshots/home_cards/resume_banner%1.png").arg(dark ? "_dark" : ""));
        QSignalSpy routes(banner, &SmartResumeBanner::routeOpened);
        banner->resume();
        QCOMPARE(routes.first().first().toString(), QStringLiteral("videoplaydetail"));
        w.world.back();
        banner->dismiss();
        QVERIFY(!banner->entry());
        QVERIFY(!banner->isVisible());
        QCOMPARE(resume.latest()->title, QStringLiteral("Grand Mock 2"));
        resume.clear(ResumeKind::mockExam);
        delete banner;
    }

    // A subject with a cover shows it; an unknown or empty id keeps the fallback (the empty one
    // without asking).
    void thumbnails_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("illustrated");
        QTest::newRow("seeded subject") << "cat-card" << true;
        QTest::newRow("unknown") << "cat-none" << false;
        QTest::newRow("empty") << "" << false;
    }
    void thumbnails() {
        QFETCH(QString, id);
        QFETCH(bool, illustrated);
        HomeCardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        IllustrationLookupService lookup;
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* fallback = new QWidget;
        fallback->setObjectName(QStringLiteral("thumbFallback"));
        auto* thumb = new AutoTaxonomyThumbnail({IllustrationScope::category, id, 36, 36, 10}, fallback, &lookup, w.world.window());
        thumb->show();
        if (illustrated) QVERIFY(SandboxScreenWorld::waitFor([&] { return thumb->showsIllustration(); }, 4000));
        else QTest::qWait(400);
        QCOMPARE(thumb->showsIllustration(), illustrated);
        QCOMPARE(lookup.cachedCount(), illustrated ? 1 : 0);
        delete thumb;
    }

    // A cover with a portrait address only is kept by the thumbnail, which still shows the
    // host's fallback: only a landscape cover fits its square.
    void portraitOnlyCoverKeepsTheFallback() {
        HomeCardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        testing_support::FakeTransport net;
        net.on("POST", QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/illustrations/lookup"),
               testing_support::FakeTransport::Answer::json(200, QByteArray::fromStdString(Json{{"success", true}, {"items", Json::array({Json{
                   {"ref", {{"scope", "category"}, {"id", "cat-tall"}}}, {"topic_key", "category-cat-tall"}, {"landscape_url", ""},
                   {"portrait_url", "https://cdn.test/tall.png"}, {"dominant_color", "#334455"}}})}}.dump())));
        IllustrationLookupService lookup;
        QWidget window;
        auto* fallback = new QWidget;
        fallback->setObjectName(QStringLiteral("thumbFallback"));
        auto* thumb = new AutoTaxonomyThumbnail({IllustrationScope::category, QStringLiteral("cat-tall"), 36, 36, 10}, fallback, &lookup, &window);
        window.resize(120, 120);
        window.show();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return thumb->stored().has_value(); }, 4000));
        QCOMPARE(thumb->stored()->portrait_url, QStringLiteral("https://cdn.test/tall.png"));
        QVERIFY(!thumb->showsIllustration());
        QVERIFY(fallback->isVisible());
    }

    // The notification card over the window, light and dark, with its action row.
    void notificationCardLooks_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void notificationCardLooks() {
        QFETCH(bool, dark);
        HomeCardsWorld w(dark, {900, 600});
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.world.open(QStringLiteral("homeCardsPage"));
        QWidget* window = w.world.window();
        InAppNotificationOverlay overlay({[] { return false; }, [window] { return window; }, [](const QUrl&) {}});
        overlay.show({QStringLiteral("Grand Mock 2 is live"), QStringLiteral("200 questions, 3 hours. Your rank comes the moment you submit."),
                      QStringLiteral("mock_available"), QStringLiteral("morventazqd://mocks"), QString(), QString(), {}});
        QVERIFY(overlay.current());
        QTest::qWait(400);
        // The widget reaches past its panel by the shadow's spill; the panel itself is on screen.
        QVERIFY(overlay.current()->geometry().top() + overlay.current()->panelRect().top() >= 0);
        w.world.shot(dark ? QStringLiteral("notification_card_dark") : QStringLiteral("notification_card"));
    }

    // The kinds: each pill's label and tint.
    void resumeKinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("tint");
        QTest::newRow("mock") << int(ResumeKind::mockExam) << "MOCK" << QColor(0xFFE85A1A);
        QTest::newRow("custom") << int(ResumeKind::customTest) << "CUSTOM" << QColor(0xFF8E44AD);
        QTest::newRow("video") << int(ResumeKind::video) << "VIDEO" << QColor(0xFFE89B20);
        QTest::newRow("note") << int(ResumeKind::note) << "NOTES" << QColor(0xFF1E88E5);
        QTest::newRow("live class: the danger colour") << int(ResumeKind::liveClass) << "LIVE NOW" << QColor();
    }
    void resumeKinds() {
        QFETCH(int, kind);
        QFETCH(QString, label);
        QFETCH(QColor, tint);
        QWidget context;
        QCOMPARE(SmartResumeBanner::pillLabel(ResumeKind(kind)), label);
        QCOMPARE(SmartResumeBanner::tintOf(ResumeKind(kind), &context), tint.isValid() ? tint : AppTokens::danger(&context));
    }

    // The bar holds the progress to 0…1.
    void resumeBar_data() {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("fill");
        QTest::newRow("over one: full") << 1.7 << 1.0;
        QTest::newRow("negative: empty") << -0.2 << 0.0;
        QTest::newRow("half") << 0.5 << 0.5;
        QTest::newRow("not a number: empty") << std::nan("") << 0.0;
    }
    void resumeBar() {
        QFETCH(double, progress);
        QFETCH(double, fill);
        QCOMPARE(SmartResumeBanner::barFill(progress), fill);
    }

    // The video and live-class rows of the routes table; a note without extras sends empty texts.
    void resumeOtherTargets() {
        ResumeEntry video;
        video.kind = ResumeKind::video;
        video.primaryId = QStringLiteral("lec-1");
        video.extras = Json{{"positionSeconds", 95}};
        const SmartResumeBanner::Target v = SmartResumeBanner::targetOf(video);
        QCOMPARE(v.route, QStringLiteral("videoplaydetail"));
        QCOMPARE(v.arguments.toMap().value("topicId").toString(), QStringLiteral("lec-1"));
        QCOMPARE(v.arguments.toMap().value("positionSeconds").toInt(), 95);
        ResumeEntry live;
        live.kind = ResumeKind::liveClass;
        const SmartResumeBanner::Target l = SmartResumeBanner::targetOf(live);
        QCOMPARE(l.route, QStringLiteral("liveclassmainscreen"));
        QVERIFY(l.arguments.toMap().isEmpty());
        ResumeEntry note;
        note.kind = ResumeKind::note;
        note.primaryId = QStringLiteral("n1");
        note.title = QStringLiteral("Renal");
        const QVariantMap a = SmartResumeBanner::targetOf(note).arguments.toMap();
        QCOMPARE(a.value("titleId").toString(), QStringLiteral("n1"));
        QCOMPARE(a.value("title").toString(), QStringLiteral("Renal"));
        QCOMPARE(a.value("subcategory_name").toString(), QString());
        QCOMPARE(a.value("contentUrl").toString(), QString());
        QCOMPARE(a.value("isDownloaded").toBool(), false);
        QCOMPARE(a.value("isCompleted").toBool(), false);
        ResumeEntry mock;
        mock.kind = ResumeKind::mockExam;
        mock.primaryId = QStringLiteral("ue1");
        const QVariantMap m = SmartResumeBanner::targetOf(mock).arguments.toMap();
        QCOMPARE(m.value("userexamId").toString(), QStringLiteral("ue1"));
        QVERIFY(m.contains("queNo") && !m.value("queNo").isValid());
    }

    void resumeTargets() {
        ResumeEntry note;
        note.kind = ResumeKind::note;
        note.primaryId = QStringLiteral("n1");
        note.title = QStringLiteral("Renal");
        const SmartResumeBanner::Target t = SmartResumeBanner::targetOf(note);
        QCOMPARE(t.route, QStringLiteral("notesreadview"));
        const QVariantMap a = t.arguments.toMap();
        QCOMPARE(a.value("topic_name").toString(), QString());
        QCOMPARE(a.value("category_name").toString(), QString());
        QVERIFY(a.contains("pageNo") && !a.value("pageNo").isValid());
        ResumeEntry mock;
        mock.kind = ResumeKind::mockExam;
        mock.primaryId = QStringLiteral("ue1");
        mock.extras = Json{{"currentQuestion", 12}};
        const QVariantMap m = SmartResumeBanner::targetOf(mock).arguments.toMap();
        QCOMPARE(m.value("fromPallete").toBool(), true);
        QCOMPARE(m.value("queNo").toInt(), 12);
        ResumeEntry custom = mock;
        custom.kind = ResumeKind::customTest;
        QVERIFY(!SmartResumeBanner::targetOf(custom).arguments.toMap().contains("fromPallete"));
    }
};

REGISTER_TEST(HomeCardsViewsTest);
#include "home_cards_views_test.moc"

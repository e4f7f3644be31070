#include "app/helpers/spacing.h"
#include <cstdlib>
#include <algorithm>

#include <QScopeGuard>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QGridLayout>
#include <QMap>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>
#include <QImage>
#include "app/services/platform/exam_mode_service.h"
#include <QElapsedTimer>

#include "app/helpers/app_tokens.h"
#include "app/modules/home_cards/view/rail_edge_fade.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include <memory>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/startup_steps.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/community/daily_streak_service.h"
#include "app/services/community/ui_cards_service.h"
#include "app/services/notifications/notification_inbox_service.h"
#include "app/core/network/network_service.h"
#include "app/models/report_by_category_model.h"
#include "app/core/task_starter.h"
#include "app/models/json_kit.h"
#include "app/services/platform/platform_http.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/attempt_engine/view/resume_prompt_sheet.h"
#include "app/modules/dashboard/store/challenge_resume_check.h"
#include "app/modules/dashboard/store/home_start.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/modules/dashboard/view/up_next_strip.h"
#include "app/modules/dashboard/view/dashboard_screen.h"
#include "app/modules/dashboard/view/home_banners.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/modules/dashboard/view/home_cards.h"
#include "app/modules/dashboard/view/home_paused_row.h"
#include "app/widgets/attempt_resume_banner_card.h"
#include "app/modules/dashboard/view/home_screen.h"
#include "app/modules/dashboard/view/home_top_bar.h"
#include "app/modules/home_cards/store/exam_countdown_plan.h"
#include "app/modules/home_cards/view/hero_card.h"
#include "app/modules/live_classes/store/meeting_store.h"
#include "app/modules/live_classes/view/scheduled_classes_row.h"
#include "app/modules/reading_feed/view/social_media_home_rail.h"
#include "app/services/community/social_media_service.h"
#include "app/modules/onboarding/view/theme_component.h"
#include "app/widgets/sheet_parts.h"
#include "tests/support/build_paths.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/platform_brightness.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/platform/remote_config_service.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/preferences.h"
#include "app/services/progress/student_activity.h"
#include "app/shell/embedded_route_view.h"
#include "app/shell/navigator.h"
#include "app/shell/update_gate.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/widgets/connectivity_banner.h"
#include <QVBoxLayout>
#include "app/shell/no_thumb_scroll_behavior.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/shell/shortcut_keys.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/desktop_shortcuts_dialog.h"
#include "app/widgets/emoji_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tappable.h"
#include "app/widgets/tour_host.h"
#include "tests/app/modules/dashboard/view/dashboard_views_world.h"
#include "tests/support/await_task.h"
#include "tests/support/floating_cover_check.h"
#include "app/helpers/theme_context.h"
#include "tests/support/cut_text_check.h"
#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "tests/support/test_registry.h"

namespace attempt_engine_module {
void registerModule(ModuleRegistry& registry);
}
namespace home_cards_module {
void registerModule(ModuleRegistry& registry);
}

using dashboard_views_testing::DashboardViewsWorld;
using dashboard_views_testing::SandboxRoot;
using dashboard_views_testing::findIn;

namespace {

HomePageWatchingModel historyRow(const char* type, const char* id, const char* historyId) {
    return HomePageWatchingModel::fromJson(Json{{"type", type}, {"_id", id}, {"historyId", historyId}, {"title", std::string("T ") + id}});
}

ResumeEntry resumePoint(ResumeKind kind, const char* id) {
    ResumeEntry e;
    e.kind = kind;
    e.primaryId = QString::fromLatin1(id);
    e.title = QStringLiteral("R ") + e.primaryId;
    return e;
}

QCoro::Task<AppUpdateStatus> answer(std::optional<AppUpdateStatus> status) {
    if (!status) throw std::runtime_error("offline");
    co_return *status;
}

AppUpdateStatus update(const char* latest, bool available, bool recommended, bool forced) {
    AppUpdateStatus s;
    s.latestVersion = QString::fromLatin1(latest);
    s.updateAvailable = available;
    s.optionalUpdate = recommended;
    s.forceUpdate = forced;
    s.storeUrl = QStringLiteral("https://store.example/app");
    return s;
}

// A resume check with a fixed answer that counts how often it is asked.
class FixedResumeCheck : public ChallengeResumeCheck {
public:
    FixedResumeCheck(bool answer, int* asked, QObject* parent) : ChallengeResumeCheck(parent), answer_(answer), asked_(asked) {}
    QCoro::Task<bool> hasResumable() override {
        ++*asked_;
        co_return answer_;
    }

private:
    bool answer_;
    int* asked_;
};

// A wheel turn under the pointer at `local` of `under`, handed on from child to parent until one
// takes it, as the window system's turns are.
void turnWheel(QWidget* under, QPoint local, int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (QWidget* at = under; at; at = at->parentWidget()) {
        const QPointF p = under->mapTo(at, local);
        QWheelEvent turn(p, at->mapToGlobal(p), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        if (QApplication::sendEvent(at, &turn) && turn.isAccepted()) return;
        if (at->isWindow()) return;
    }
}

QStringList toastTexts(QWidget* window) {
    QStringList out;
    for (auto* t : BottomToast::visibleToasts(window)) out << t->message();
    return out;
}

// A timed test the demo student paused on this device, as the session store keeps it (saved by
// the demo student, as the profile the home loads names them: another student's attempt would
// be held away from this one).
void pauseATestOfTheDemoStudent(AttemptEngineServices* attempts, const QString& sessionId) {
    attempts->sessions().bootstrap();
    Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
    McqSessionState paused;
    paused.sessionId = sessionId;
    paused.userExamId = paused.sessionId;
    paused.sessionType = McqSessionType::test;
    paused.examName = QStringLiteral("Nephrology Test 1");
    paused.mockExamId = QStringLiteral("exam-card-t1");
    paused.totalQuestions = 10;
    paused.totalTimeLimitSeconds = 900;
    paused.startedAt = IsoInstant::fromMs(Clock::nowMs() - 600'000);
    attempts->sessions().startSession(paused);
    attempts->sessions().releaseSession(paused.sessionId);
}

// Removes every session paused on this device: before a test that counts them, and after it.
void clearPausedSessions(AttemptEngineServices* attempts) {
    attempts->sessions().bootstrap();
    for (const McqSessionState& left : attempts->sessions().listResumable()) attempts->sessions().deleteSessionById(left.sessionId);
}

// The world's attempt engine (registered when the world has none yet) with `count` timed tests of
// the demo student paused on this device, named `prefix` and 1, 2, …: no other session is kept
// while it lives, and none is left after it.
class PausedOnDevice {
public:
    PausedOnDevice(DashboardViewsWorld& world, const QString& prefix, int count) : registry_(steps_) {
        if (!world.scope()->get<AttemptEngineServices>()) attempt_engine_module::registerModule(registry_);
        attempts_ = world.scope()->get<AttemptEngineServices>();
        if (!attempts_) return;
        clearPausedSessions(attempts_);
        for (int i = 1; i <= count; ++i) pauseATestOfTheDemoStudent(attempts_, prefix + QString::number(i));
    }
    ~PausedOnDevice() {
        if (attempts_) clearPausedSessions(attempts_);
    }
    AttemptEngineServices* attempts() const { return attempts_; }

private:
    StartupSteps steps_;
    ModuleRegistry registry_;
    AttemptEngineServices* attempts_ = nullptr;
};

}  // namespace

// The home's small views: the coach line, the continue cards, the update and seasonal banners.
class HomePartsTest : public QObject {
    Q_OBJECT
private slots:
    // The Daily tiles four abreast keep their labels whole at a large text size: a label of two
    // words wraps, a tile is never narrower than its longest word, and each is tall enough for
    // every line of its label.
    void dailyTilesKeepTheirLabelsWhole_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("175 %") << 1.75;
    }
    void dailyTilesKeepTheirLabelsWhole() {
        QFETCH(double, scale);
        QWidget band;
        theme_context::setTextScale(&band, scale);
        auto* grid = new QGridLayout(&band);
        grid->setSpacing(Space::s12);
        const QStringList labels{QStringLiteral("Live Classes"), QStringLiteral("Bookmarks"), QStringLiteral("Zuviv Aruzu"), QStringLiteral("Quiz of the Day")};
        QList<home_cards::CompactTile*> tiles;
        for (int i = 0; i < labels.size(); ++i) {
            tiles << new home_cards::CompactTile(QStringLiteral("quiz"), labels[i], [] {}, &band);
            grid->addWidget(tiles.last(), 0, i);
        }
        band.resize(420, 10);
        band.show();
        QVERIFY(QTest::qWaitForWindowExposed(&band));
        QTest::qWait(20);
        const QFontMetrics metrics(sheet_parts::weighted(AppTokens::caption(&band), 600).font);
        for (int i = 0; i < labels.size(); ++i) {
            const int room = tiles[i]->width() - 2 * (3 + 8);
            for (const QString& word : labels[i].split(QLatin1Char(' ')))
                QVERIFY2(metrics.horizontalAdvance(word) <= room, qPrintable(word + QStringLiteral(" in ") + QString::number(room)));
            const int lines = metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap | Qt::AlignHCenter, labels[i]).height();
            QVERIFY2(tiles[i]->height() >= 16 + 22 + 8 + lines + 16, qPrintable(labels[i]));
        }
    }

    void coachLine_data() {
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("severity");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("tone");
        using Tone = home_cards::CoachLine::Tone;
        QTest::newRow("no pattern") << "" << "" << "Your AI mentor · today's plan · weak topics" << false << int(Tone::muted);
        QTest::newRow("high") << "Confuses murmurs" << "high" << "🎯 Confuses murmurs" << true << int(Tone::danger);
        QTest::newRow("medium") << "Slow on ECGs" << "medium" << "🎯 Slow on ECGs" << true << int(Tone::warning);
        QTest::newRow("other word") << "Odd one" << "info" << "🎯 Odd one" << true << int(Tone::muted);
    }
    void coachLine() {
        QFETCH(QString, headline);
        QFETCH(QString, severity);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(int, tone);
        const auto line = home_cards::coachLine(headline.isEmpty() ? std::nullopt : std::optional<QString>(headline),
                                                severity.isEmpty() ? std::nullopt : std::optional<QString>(severity));
        QCOMPARE(line.text, text);
        QCOMPARE(line.bold, bold);
        QCOMPARE(int(line.tone), tone);
    }

    // The coach card's tile holds "🧠" and the daily challenge card's "⚡": drawn, they differ
    // from the same card drawing its stand-in icon.
    void bannerCardsHoldTheirEmoji_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("coach") << "coach" << "🧠";
        QTest::newRow("daily challenge") << "challenge" << "⚡";
    }
    void bannerCardsHoldTheirEmoji() {
        QFETCH(QString, card);
        QFETCH(QString, glyph);
        AppFonts::load({build_paths::appFonts()});
        const std::unique_ptr<home_cards::BannerCard> made(card == QLatin1String("coach") ? home_cards::makeCoachCard([] {}, nullptr)
                                                                                          : home_cards::makeDailyChallengeCard([] {}, nullptr));
        QCOMPARE(made->glyph(), glyph);
        if (!EmojiButton::emojiFontAvailable()) QSKIP("no colour emoji font on this system");
        made->resize(360, made->sizeHint().height());
        const QImage withGlyph = made->grab().toImage();
        home_cards::BannerCard::Look plain = made->look();
        plain.glyph.clear();
        const QString icon = card == QLatin1String("coach") ? QStringLiteral("psychology") : QStringLiteral("bolt");
        home_cards::BannerCard iconOnly(icon, made->title(), made->line(), [] {}, plain);
        iconOnly.resize(made->size());
        const QImage withIcon = iconOnly.grab().toImage();
        // Inside the 44 × 44 tile, which stands 14 to 16 in from the left, centred in the height.
        const QRect tile(20, made->height() / 2 - 16, 32, 32);
        QVERIFY(withGlyph.copy(tile) != withIcon.copy(tile));
    }

    // The device's resume points that no history row covers by name come first, then the rows;
    // tests, mocks and other kinds stay out; at most eight.
    void continueCardsMerge() {
        const QList<HomePageWatchingModel> history{historyRow("video", "v1", "h1"), historyRow("exam", "e1", "h2"),
                                                   historyRow("pdf", "n1", "h3")};
        const QList<ResumeEntry> resume{resumePoint(ResumeKind::video, "v1"), resumePoint(ResumeKind::note, "n9"),
                                        resumePoint(ResumeKind::mockExam, "m1")};
        const QList<ContinueCard> cards = continueCards(history, resume);
        QStringList titles;
        for (const auto& c : cards) titles << c.title;
        QCOMPARE(titles, (QStringList{"R v1", "R n9", "T v1", "T n1"}));
        QVERIFY(cards[0].isVirtual && cards[0].resume && cards[0].item);
        QVERIFY(cards[2].item && !cards[2].resume && !cards[2].isVirtual);

        QList<HomePageWatchingModel> many;
        for (int i = 0; i < 12; ++i) many << historyRow("video", QByteArray::number(i).constData(), "h");
        QCOMPARE(continueCards(many, {}).size(), 8);
    }

    // Matching by name, whatever the letter case; an empty local title is covered by nothing;
    // live classes never show; only videos and notes pass.
    void continueCardsMatchByName_data() {
        QTest::addColumn<QString>("rowTitle");
        QTest::addColumn<QString>("rowType");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("pointTitle");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("contains") << "Renal Physiology – Part 2" << "video" << int(ResumeKind::video) << "renal physiology"
                                  << QStringList{"Renal Physiology – Part 2"};
        QTest::newRow("contained in the point's title") << "Renal Physiology" << "video" << int(ResumeKind::video)
                                                        << "RENAL PHYSIOLOGY – Part 2 (notes)" << QStringList{"Renal Physiology"};
        QTest::newRow("neither holds the other") << "Renal Physiology" << "video" << int(ResumeKind::video) << "Cardiac cycle"
                                                 << QStringList{"Cardiac cycle", "Renal Physiology"};
        QTest::newRow("empty point title stays") << "Renal" << "video" << int(ResumeKind::video) << ""
                                                 << QStringList{"Untitled", "Renal"};
        QTest::newRow("live class never") << "Cardio" << "video" << int(ResumeKind::liveClass) << "Live ECG"
                                          << QStringList{"Cardio"};
        QTest::newRow("tests and mocks only") << "Grand" << "exam" << int(ResumeKind::mockExam) << "Mock X" << QStringList{};
    }
    void continueCardsMatchByName() {
        QFETCH(QString, rowTitle);
        QFETCH(QString, rowType);
        QFETCH(int, kind);
        QFETCH(QString, pointTitle);
        QFETCH(QStringList, cards);
        const QList<HomePageWatchingModel> history{HomePageWatchingModel::fromJson(
            Json{{"type", rowType.toStdString()}, {"_id", "c1"}, {"title", rowTitle.toStdString()}, {"exam_name", rowTitle.toStdString()}})};
        ResumeEntry point = resumePoint(ResumeKind(kind), "p1");
        point.title = pointTitle;
        point.progress = 0.4;
        QStringList titles;
        const QList<ContinueCard> got = continueCards(history, {point});
        for (const auto& c : got) titles << c.title;
        QCOMPARE(titles, cards);
        if (QTest::currentDataTag() == QLatin1String("contains")) QVERIFY(got[0].item && got[0].resume);
    }

    // Where the student stopped and how far along, by kind.
    void continuePositionAndProgress_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("position");
        QTest::addColumn<double>("progress");
        QTest::newRow("video minutes:seconds") << R"({"type":"video","title":"V","pausedTime":"12:30","duration":1800})" << "18m left" << 750.0 / 1800;
        QTest::newRow("video seconds left") << R"({"type":"video","title":"V","pausedTime":"1790","duration":1800})" << "10s left" << 1790.0 / 1800;
        QTest::newRow("video no duration") << R"({"type":"video","title":"V","pausedTime":"12:30"})" << "13m watched" << 0.08;
        QTest::newRow("video not started") << R"({"type":"video","title":"V","pausedTime":""})" << "Tap to resume" << 0.08;
        // Played to the end: watched whole, in seconds while the minutes round to none.
        QTest::newRow("short lecture played to its end") << R"({"type":"video","title":"V","pausedTime":"20","duration":20})" << "20s watched" << 1.0;
        // A lecture finished once is as far along as where it was last left, as the Videos
        // library shows it ("0:26 / 15:05 · 14:39 left"): the flag does not fill the bar.
        QTest::newRow("short lecture finished") << R"({"type":"video","title":"V","pausedTime":"18","duration":25,"isCompleted":true})" << "7s left"
                                                << 18.0 / 25;
        QTest::newRow("finished, then reopened at its start") << R"({"type":"video","title":"V","pausedTime":"0","duration":905,"isCompleted":true})"
                                                              << "15m left" << 0.04;
        QTest::newRow("finished, then reopened to 0:26") << R"({"type":"video","title":"V","pausedTime":"00:00:26","duration":905,"isCompleted":true})"
                                                         << "15m left" << 0.04;
        QTest::newRow("finished, reopened half-way") << R"({"type":"video","title":"V","pausedTime":"7:30","duration":900,"isCompleted":true})"
                                                     << "8m left" << 0.5;
        QTest::newRow("notes page 40") << R"({"type":"pdf","title":"N","pageNumber":40})" << "Page 40" << 0.5;
        QTest::newRow("notes page 100") << R"({"type":"pdf","title":"N","pageNumber":100})" << "Page 100" << 0.95;
        QTest::newRow("notes page 0") << R"({"type":"pdf","title":"N","pageNumber":0})" << "Tap to resume" << 0.08;
    }
    void continuePositionAndProgress() {
        QFETCH(QString, json);
        QFETCH(QString, position);
        QFETCH(double, progress);
        const QList<ContinueCard> cards = continueCards({HomePageWatchingModel::fromJson(json_kit::parse(json.toStdString()))}, {});
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].position, position);
        QVERIFY2(qAbs(cards[0].progress - progress) < 1e-9, qPrintable(QString::number(cards[0].progress)));
    }

    // Each admitted type's chip and state word; the title falls back through the row's names;
    // the picture's breadcrumb needs two names.
    void upNextCardLooks_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("crumbs");
        QTest::newRow("video") << R"({"type":"video","title":" STEMI ","category_name":"Medicine","topic_name":"ACS"})" << "VIDEO" << "CONTINUE" << "STEMI"
                               << QStringList{"Medicine", "ACS"};
        QTest::newRow("notes, topic as title") << R"({"type":"pdf","title":"  ","topic_name":" Liver ","category_name":"Surgery","subcategory_name":"GI"})"
                                               << "NOTES" << "CONTINUE" << "Liver" << QStringList{"Surgery", "GI", "Liver"};
        QTest::newRow("category as title") << R"({"type":"video","category_name":"Surgery"})" << "VIDEO" << "CONTINUE" << "Surgery" << QStringList{};
        QTest::newRow("no names") << R"({"type":"pdf"})" << "NOTES" << "CONTINUE" << "Untitled" << QStringList{};
        // A lecture's word is its kind's, whatever the row says of its end: the server lists
        // none the student finished.
        QTest::newRow("finished lecture") << R"({"type":"video","title":"ECG","pausedTime":"45","duration":45,"isCompleted":true})" << "VIDEO"
                                          << "CONTINUE" << "ECG" << QStringList{};
        QTest::newRow("lecture played to its end") << R"({"type":"video","title":"ECG","pausedTime":"45","duration":45})" << "VIDEO" << "CONTINUE"
                                                   << "ECG" << QStringList{};
        QTest::newRow("lecture part-way") << R"({"type":"video","title":"ECG","pausedTime":"40","duration":45,"isCompleted":false})" << "VIDEO"
                                          << "CONTINUE" << "ECG" << QStringList{};
    }
    void upNextCardLooks() {
        QFETCH(QString, json);
        QFETCH(QString, chip);
        QFETCH(QString, word);
        QFETCH(QString, title);
        QFETCH(QStringList, crumbs);
        const QList<ContinueCard> cards = continueCards({HomePageWatchingModel::fromJson(json_kit::parse(json.toStdString()))}, {});
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].kindLabel, chip);
        QCOMPARE(cards[0].stateWord, word);
        QCOMPARE(cards[0].title, title);
        QCOMPARE(cards[0].crumbs, crumbs);
    }

    // Under a card's picture the title (up to two lines, cut with "…") and the state word never
    // overlap, and both stay inside the card: a title long enough for three lines is cut, one
    // that needs two keeps both.
    // At 175 % text the card grows with the text (wider, and tall enough for both lines over
    // the word), so the same titles keep the same lines rather than being cut to a letter.
    void upNextCardTextsKeepApart_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        for (const double scale : {1.0, 1.75}) {
            const QByteArray at = scale > 1 ? QByteArrayLiteral(", 175 %") : QByteArray();
            QTest::newRow("short" + at) << scale << "STEMI: from ECG to reperfusion" << 1 << false;
            QTest::newRow("two lines" + at) << scale << "Cardiology notes: coronary disease, heart failure, valves, rhythm" << 2 << false;
            QTest::newRow("three lines and more" + at)
                << scale << "Cardiology notes: coronary disease, heart failure, valves, rhythm, cardiomyopathies and the pericardium" << 2 << true;
            QTest::newRow("one long word" + at) << scale << QString(60, QLatin1Char('W')) << 1 << true;
        }
    }
    void upNextCardTextsKeepApart() {
        QFETCH(double, scale);
        QFETCH(QString, title);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        // The program's own fonts, at the sizes the home draws them.
        static const bool fonts = (AppFonts::load({build_paths::appFonts()}), true);
        Q_UNUSED(fonts);
        QWidget host;
        theme_context::setTextScale(&host, scale);
        auto* column = new QVBoxLayout(&host);
        auto* strip = new UpNextStrip({}, &host);
        column->addWidget(strip);
        strip->setCards(false, continueCards({HomePageWatchingModel::fromJson(Json{{"type", "pdf"}, {"title", title.toStdString()}})}, {}));
        host.resize(1280, 700);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QWidget* card = strip->findChild<QWidget*>(QStringLiteral("upNextCard"));
        QVERIFY(card);
        QVERIFY2(card->visibleRegion().boundingRect().height() == card->height(), "the row cuts the card");
        const QFont titleFont = sheet_parts::weighted(AppTokens::body(card), 700).font;
        const UpNextCardText texts = upNextCardText(title, titleFont, sheet_parts::weighted(AppTokens::overline(card), 800).font, card->size());
        const QRectF inside(QPointF(0, 180), QSizeF(card->width(), card->height() - 180));
        QVERIFY2(inside.contains(texts.titleBox) && inside.contains(texts.wordBox), "out of the card");
        QVERIFY2(!texts.titleBox.intersects(texts.wordBox), "the title reaches the state word");
        const QFontMetricsF tm(titleFont);
        const QRectF drawn = tm.boundingRect(texts.titleBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texts.title);
        QVERIFY2(texts.titleBox.contains(drawn), qPrintable(texts.title));
        QCOMPARE(qRound(drawn.height() / tm.lineSpacing()), lines);
        QCOMPARE(texts.title.endsWith(QChar(0x2026)), cut);
    }

    // A point of this device made into a row: its kind's type, its extras as the row's figures,
    // no dates; a matched row prefers the point of its own kind and takes its progress and line.
    void upNextLocalPoints() {
        ResumeEntry video = resumePoint(ResumeKind::video, "v7");
        video.title = QStringLiteral("Renal physiology");
        video.progress = 0.01;
        video.extras = Json{{"topicName", "Kidney"}, {"subjectName", "Physiology"}, {"positionSeconds", 750}, {"durationSeconds", 1800}};
        const HomePageWatchingModel row = synthesizeFromResume(video);
        QCOMPARE(row.type.value_or(QString()), QStringLiteral("video"));
        QCOMPARE(row.sId.value_or(QString()), QStringLiteral("v7"));
        QCOMPARE(row.title.value_or(QString()), QStringLiteral("Renal physiology"));
        QVERIFY(!row.examName);
        QCOMPARE(row.pausedTime.value_or(QString()), QStringLiteral("750"));
        QCOMPARE(row.pageNumber.value_or(-1), 0);
        QVERIFY(!row.updatedAt && !row.historyId && !row.thumbnail);
        ResumeEntry mock = resumePoint(ResumeKind::mockExam, "m1");
        QCOMPARE(synthesizeFromResume(mock).examName.value_or(QString()), mock.title);
        QCOMPARE(synthesizeFromResume(mock).pausedTime.value_or(QStringLiteral("x")), QString());

        QList<ContinueCard> cards = continueCards({}, {video});
        QCOMPARE(cards.size(), 1);
        QVERIFY(cards[0].isVirtual);
        QCOMPARE(cards[0].position, QStringLiteral("18m left"));
        QCOMPARE(cards[0].progress, 0.04);  // the point's own progress, held at the floor
        QVERIFY(cards[0].freshness.isEmpty());

        ResumeEntry note = resumePoint(ResumeKind::note, "n1");
        note.title = QStringLiteral("renal");
        note.subtitle = QStringLiteral("Page 9");
        video.subtitle = QStringLiteral("Paused at 12:30");
        const HomePageWatchingModel server = HomePageWatchingModel::fromJson(
            Json{{"type", "video"}, {"title", "Renal Physiology – Part 2"}, {"category_name", "Physiology"}, {"topic_name", "Kidney"}});
        cards = continueCards({server}, {note, video});
        QCOMPARE(cards.size(), 1);
        QVERIFY(!cards[0].isVirtual);
        QCOMPARE(int(cards[0].resume->kind), int(ResumeKind::video));
        QCOMPARE(cards[0].position, QStringLiteral("Physiology • Kidney · Paused at 12:30"));
    }

    void continueFreshness_data() {
        QTest::addColumn<qint64>("agoHours");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("dimmed");
        QTest::newRow("two hours") << qint64(2) << "NEW" << false;
        QTest::newRow("five days") << qint64(5 * 24) << "" << false;
        QTest::newRow("twenty days") << qint64(20 * 24) << "PAUSED 20d" << true;
    }
    void continueFreshness() {
        QFETCH(qint64, agoHours);
        QFETCH(QString, chip);
        QFETCH(bool, dimmed);
        VirtualClock clock(1'700'000'000'000);
        Clock::setSource(&clock);
        const QString at = QDateTime::fromMSecsSinceEpoch(clock.nowMs() - agoHours * 3600000, Qt::UTC).toString(Qt::ISODate);
        const QList<ContinueCard> cards = continueCards(
            {HomePageWatchingModel::fromJson(Json{{"type", "video"}, {"_id", "c1"}, {"title", "V"}, {"updated_at", at.toStdString()}})}, {});
        Clock::setSource(nullptr);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].freshness, chip);
        QCOMPARE(cards[0].dimmed, dimmed);
    }

    // The update strip: shown for an available or recommended update, never for a forced one,
    // and closed for good for the version it announced.
    void updateBanner_data() {
        QTest::addColumn<bool>("hasStatus");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("recommended");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<QString>("dismissedBefore");
        QTest::addColumn<QString>("text");
        QTest::newRow("available") << true << "5.0.1" << true << false << false << "" << "Update v5.0.1 available";
        QTest::newRow("recommended only") << true << "5.0.1" << false << true << false << "" << "Update v5.0.1 available";
        QTest::newRow("no version") << true << "" << true << false << false << "" << "A newer version is available";
        QTest::newRow("forced") << true << "5.0.1" << true << true << true << "" << "";
        QTest::newRow("up to date") << true << "5.0.1" << false << false << false << "" << "";
        QTest::newRow("check failed") << false << "" << false << false << false << "" << "";
        QTest::newRow("closed for this version") << true << "5.0.1" << true << false << false << "5.0.1" << "";
        QTest::newRow("closed for an older one") << true << "5.0.2" << true << false << false << "5.0.1" << "Update v5.0.2 available";
    }
    void updateBanner() {
        QFETCH(bool, hasStatus);
        QFETCH(QString, latest);
        QFETCH(bool, available);
        QFETCH(bool, recommended);
        QFETCH(bool, forced);
        QFETCH(QString, dismissedBefore);
        QFETCH(QString, text);
        DashboardViewsWorld world(QStringLiteral("t"));
        const QString key = QString::fromLatin1(home_banners::HomeUpdateBanner::kDismissedKey);
        if (!dismissedBefore.isEmpty()) Preferences::instance().setString(key, dismissedBefore);
        const std::optional<AppUpdateStatus> status =
            hasStatus ? std::optional<AppUpdateStatus>(update(latest.toLatin1().constData(), available, recommended, forced)) : std::nullopt;
        auto* banner = new home_banners::HomeUpdateBanner([status] { return answer(status); }, world.window());
        world.window()->show();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !banner->loading(); }));
        QCOMPARE(banner->isVisible(), !text.isEmpty());
        if (text.isEmpty()) return;
        QCOMPARE(banner->strip()->text(), text);

        // The strip opens the store page; the close mark remembers the version.
        QTest::mouseClick(banner->strip(), Qt::LeftButton, {}, QPoint(30, banner->strip()->height() / 2));
        QCOMPARE(world.launched, QStringList{QStringLiteral("https://store.example/app")});
        banner->strip()->closeButton()->click();
        QVERIFY(!banner->isVisible());
        QCOMPARE(Preferences::instance().getString(key).value_or(QString()), latest);
        auto* again = new home_banners::HomeUpdateBanner([status] { return answer(status); }, world.window());
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !again->loading(); }));
        // Without a version nothing could be remembered: the strip comes back.
        QCOMPARE(again->isVisible(), latest.isEmpty());
    }

    // A press hands the store page to the system; without a usable one it runs the program's own
    // update flow instead, and only then.
    void updateBannerStartsTheUpdate_data() {
        QTest::addColumn<QString>("storeUrl");
        QTest::addColumn<QStringList>("launched");
        QTest::addColumn<int>("updateRuns");
        QTest::newRow("store page") << "https://store.example/app" << QStringList{"https://store.example/app"} << 0;
        QTest::newRow("no store page") << "" << QStringList{} << 1;
        QTest::newRow("blank store page") << "   " << QStringList{} << 1;
        QTest::newRow("page the system refuses") << "javascript:alert(1)" << QStringList{} << 1;
    }
    void updateBannerStartsTheUpdate() {
        QFETCH(QString, storeUrl);
        QFETCH(QStringList, launched);
        QFETCH(int, updateRuns);
        DashboardViewsWorld world(QStringLiteral("t"));
        AppUpdateStatus status = update("5.0.1", true, false, false);
        status.storeUrl = storeUrl;
        QList<QWidget*> runs;
        auto* banner = new home_banners::HomeUpdateBanner([status] { return answer(status); }, world.window(),
                                                          [&runs](QWidget* context) { runs << context; });
        world.window()->show();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !banner->loading(); }));
        banner->strip()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(banner->strip(), Qt::Key_Return);
        QCOMPARE(world.launched, launched);
        QCOMPARE(runs.size(), updateRuns);
        if (updateRuns) QCOMPARE(runs.first(), banner);
    }

    void seasonalBanner_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("opened");  // what a press hands to the system (empty: nothing)
        QTest::addColumn<QString>("routed");  // the page the program's own link opens (empty: none)
        QTest::newRow("switched off") << false << "Exam week sale" << "" << false << "" << "";
        QTest::newRow("blank text") << true << "   " << "https://example.com" << false << "" << "";
        QTest::newRow("text without link") << true << "  Exam week: mocks open late  " << "" << true << "" << "";
        QTest::newRow("text with link") << true << "Exam week sale" << " https://example.com/sale " << true << "https://example.com/sale" << "";
        // The program's own link opens its page here, not through the system.
        QTest::newRow("class on air") << true << "Live now · ECG to cath lab" << "morventazqd://liveclasses" << true << "" << "liveclassmainscreen";
        // A link of another scheme from the server is never handed to the system.
        QTest::newRow("script link") << true << "Exam week sale" << "javascript:alert(1)" << true << "" << "";
        QTest::newRow("local file link") << true << "Exam week sale" << "file:///etc/passwd" << true << "" << "";
    }
    void seasonalBanner() {
        QFETCH(bool, on);
        QFETCH(QString, text);
        QFETCH(QString, url);
        QFETCH(bool, shown);
        QFETCH(QString, opened);
        QFETCH(QString, routed);
        DashboardViewsWorld world(QStringLiteral("t"));
        QStringList linked;
        world.scope()->provide<DeepLinkRouter>(QStringLiteral("DeepLinkRouter"), [&linked](AppScope&) {
            DeepLinkRouter::Dependencies deps;
            deps.push = [&linked](const QString& route, const std::optional<QVariantMap>&) {
                linked << route;
                return true;
            };
            deps.privateRoutesOpen = [] { return true; };
            return new DeepLinkRouter(deps);
        });
        RemoteConfigService& config = RemoteConfigService::instance();
        const QVariantMap before = config.values();
        config.setValues({{"show_seasonal_banner", on}, {"seasonal_banner_text", text}, {"seasonal_banner_url", url}});
        auto* banner = new home_banners::SeasonalBanner(config, world.window());
        world.window()->show();
        QCOMPARE(banner->isVisible(), shown);
        if (shown) {
            QCOMPARE(banner->strip()->text(), text.trimmed());
            QTest::mouseClick(banner->strip(), Qt::LeftButton, {}, QPoint(30, banner->strip()->height() / 2));
            QCOMPARE(world.launched, opened.isEmpty() ? QStringList() : QStringList{opened});
            QCOMPARE(linked, routed.isEmpty() ? QStringList() : QStringList{routed});
            if (!routed.isEmpty()) {
                banner->setGeometry(0, 0, world.window()->width(), std::max(banner->heightForWidth(world.window()->width()), banner->sizeHint().height()));
                QVERIFY(world.shot(QStringLiteral("seasonal_banner_live_class")));
            }
            QCOMPARE(banner->strip()->focusPolicy() != Qt::NoFocus, !url.trimmed().isEmpty());
            banner->strip()->closeButton()->click();
            QVERIFY(!banner->isVisible());
            // A configuration refresh does not bring a closed banner back while it is on screen.
            banner->refresh();
            QVERIFY(!banner->isVisible());
        }
        config.setValues(before);
    }
};

// The home page in its shell, against the sandbox.
class HomeScreenTest : public QObject {
    Q_OBJECT

    // One call to the sandbox's own controls (its faults, its resets).
    static void sandboxAdmin(const QByteArray& method, const QString& path, const Json& body) {
        QString base = ServiceRoots::apiRoot();
        while (base.endsWith(QLatin1Char('/'))) base.chop(1);
        base = base.left(base.lastIndexOf(QLatin1Char('/')));
        testing_support::awaitTask(resilient_http_shim::send(method, QUrl(base + path), HttpHeaders{{"Content-Type", "application/json"}},
                                                             body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    }
    HomeScreen* homeOf(DashboardViewsWorld& world) {
        DashboardViewsWorld::waitFor([&] { return findIn<HomeScreen>(world.window()) != nullptr; });
        return findIn<HomeScreen>(world.window());
    }
    // The home's own cards, by their route names, from the server's card service.
    static void useHomeCards(DashboardViewsWorld& world) {
        world.scope()->provide<UICardsService>(QStringLiteral("UICardsService"), [](AppScope&) { return new UICardsService(PlatformHttp()); });
        StartupSteps steps;
        ModuleRegistry registry(steps);
        home_cards_module::registerModule(registry);
        Routes::addRows(registry.routes());
    }
    HomeScreen* openHome(DashboardViewsWorld& world) {
        DashboardViewsWorld::quietFirstRun();
        // The connection chip reads the app's network monitor: measured against the sandbox.
        testing_support::awaitTask(NetworkService::instance().recheck());
        world.open(QStringLiteral("home"));
        HomeScreen* home = homeOf(world);
        if (!home) return nullptr;
        DashboardViewsWorld::waitFor([&] { return home->start() && home->start()->allSettled(); }, 8000);
        DashboardViewsWorld::settle(200);
        return home;
    }
    static QAbstractButton* button(QWidget* root, const QString& name) {
        for (auto* b : root->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->accessibleName() == name) return b;
        return nullptr;
    }

    // The paper of card questions 1 and 2 answered "D" (wrong) and 3 "B" (right), handed in as
    // the players hand it in: by asking for its report.
    void handInCardPaper() {
        const Json exam = sandbox_->post(QStringLiteral("v2/UserExam/create"),
                                         Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                              {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", false}},
                                         token_);
        const std::string ue = json_kit::valueAt(exam, "_id").is_string() ? exam["_id"].get<std::string>() : std::string();
        QVERIFY(!ue.empty());
        for (int i = 1; i <= 3; ++i)
            sandbox_->post(QStringLiteral("UserAnswer/v2/createV2"),
                           Json{{"userExam_id", ue}, {"question_id", QStringLiteral("q-card-%1").arg(i, 3, 10, QLatin1Char('0')).toStdString()},
                                {"selected_option", i < 3 ? "D" : "B"}, {"attempted", true}, {"time", "00:00:30"}},
                           token_);
        testing_support::awaitTask(ApiService().reportsByExam(QString::fromStdString(ue)));
    }

    std::unique_ptr<SandboxRoot> sandbox_;
    QString token_;

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    void init() {
        token_ = sandbox_->resetAndSignIn();
        QVERIFY(!token_.isEmpty());
    }

    // The bell asks for its count again at the day's first answer: what the inbox held unread
    // in the morning (a reminder that the streak is at risk, say) may be gone once the student
    // answered, and a count kept from before would still call it new. Here the notices are read
    // elsewhere before the answer, so the server's count falls to nothing.
    void theBellCountsAgainAtTheDaysFirstAnswer() {
        DashboardViewsWorld world(token_);
        auto* inbox = new NotificationInboxService(PlatformHttp(), world.scope());
        auto* streak = new DailyStreakService(PlatformHttp(), world.scope());
        world.scope()->provideInstance<NotificationInboxService>(QStringLiteral("NotificationInboxService"), inbox);
        world.scope()->provideInstance<DailyStreakService>(QStringLiteral("DailyStreakService"), streak);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        home_top_bar::TopBarBell* bell = home->topBar()->bell();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return bell->badge() == QStringLiteral("1") && streak->snapshot().has_value(); }));
        QCOMPARE(streak->snapshot()->mcqsSolved, 0);
        sandbox_->post(QStringLiteral("user/notification/mark-all-read"), Json::object(), token_);
        const Json exam = sandbox_->post(QStringLiteral("v2/UserExam/create"),
                                         Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                              {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", true}},
                                         token_);
        QVERIFY(json_kit::valueAt(exam, "_id").is_string());
        sandbox_->post(QStringLiteral("UserAnswer/v2/createV2"),
                       Json{{"userExam_id", exam["_id"]}, {"question_id", "q-card-001"}, {"selected_option", "B"}, {"attempted", true}, {"time", "00:00:30"}},
                       token_);
        streak->markActivity();  // as a player does after an answer
        QVERIFY(DashboardViewsWorld::waitFor([&] { return streak->snapshot() && streak->snapshot()->mcqsSolved == 1; }));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return bell->badge().isEmpty(); }));
    }

    // "home" and "dashboard" open the shell on its Home tab; the page greets the signed-in
    // student by the first word of the profile's name once every start load has settled.
    void opensOnTheHomeTab_data() {
        QTest::addColumn<QString>("route");
        QTest::newRow("home") << "home";
        QTest::newRow("dashboard") << "dashboard";
    }
    void opensOnTheHomeTab() {
        QFETCH(QString, route);
        DashboardViewsWorld world(token_);
        DashboardViewsWorld::quietFirstRun();
        world.open(route, {{"ignored", true}});
        auto* shell = findIn<DashboardScreen>(world.window());
        QVERIFY(shell);
        QCOMPARE(shell->currentTab(), 0);
        HomeScreen* home = qobject_cast<HomeScreen*>(shell->currentPage());
        QVERIFY(home);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return home->start() && home->start()->allSettled(); }, 8000));
        QVERIFY2(home->start()->failedSteps().isEmpty(), qPrintable(home->start()->failedSteps().join(',')));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return home->topBar()->nameText() == QStringLiteral("Asha"); }));
        QVERIFY(QStringList({"Good morning", "Good afternoon", "Good evening"}).contains(home->topBar()->greetingText()));
        QVERIFY(world.homeStore()->userDetails().has_value());
    }

    // The page at the three content widths, light and dark: side by side from 1100 on, the
    // Daily band in four columns from 600 on.
    void widths_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrow light") << QSize(720, 900) << false << 720 << false << 4;
        QTest::newRow("1100 light") << QSize(1100, 800) << false << 1100 << true << 4;
        QTest::newRow("1280x720 light") << QSize(1280, 720) << false << 1400 << true << 4;
        QTest::newRow("1280x720 dark") << QSize(1280, 720) << true << 1400 << true << 4;
        QTest::newRow("full HD light") << QSize(1920, 1080) << false << 1400 << true << 4;
        QTest::newRow("full HD dark") << QSize(1920, 1080) << true << 1400 << true << 4;
        QTest::newRow("phone width dark") << QSize(560, 900) << true << 720 << false << 2;
    }
    void widths() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(int, maxWidth);
        QFETCH(bool, wide);
        QFETCH(int, columns);
        DashboardViewsWorld world(token_, dark, size);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QCOMPARE(home->maxContentWidth(), maxWidth);
        QCOMPARE(home->wideLayout(), wide);
        QCOMPARE(home->dailyColumns(), columns);
        QWidget* essentials = home->findChild<QWidget*>(QStringLiteral("EssentialsGrid"));
        QWidget* daily = home->findChild<QWidget*>(QStringLiteral("DailyBand"));
        QVERIFY(essentials && daily);
        QVERIFY(world.shot(QStringLiteral("home_%1x%2_%3").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light")));
        const int essentialsTop = essentials->mapTo(home, QPoint()).y();
        const int dailyTop = daily->mapTo(home, QPoint()).y();
        QCOMPARE(essentialsTop == dailyTop, wide);
        QVERIFY(essentials->width() <= maxWidth);
        // The page ends with 20 and then 96 of empty space under its last row.
        QScrollArea* page = nullptr;
        for (QScrollArea* area : home->findChildren<QScrollArea*>())
            if (area->widget() && (!page || area->widget()->height() > page->widget()->height())) page = area;
        QVERIFY(page && page->widget()->layout());
        int lastBottom = 0;
        QLayout* column = page->widget()->layout();
        for (int i = 0; i < column->count(); ++i)
            if (QWidget* row = column->itemAt(i)->widget(); row && row->isVisibleTo(page->widget())) lastBottom = row->geometry().bottom() + 1;
        QVERIFY2(page->widget()->height() - lastBottom >= Space::s20 + HomeScreen::kEndSpace,
                 qPrintable(QStringLiteral("%1 under the last row").arg(page->widget()->height() - lastBottom)));
    }

    // The Daily band on the home: every tile as wide as the others, and in each row every tile
    // as tall as the row, a one-line name beside a two-line one ("Bookmarks" by "Live Classes").
    void dailyTilesEvenInEveryRow_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("width");
        QTest::newRow("1280, 100 %") << 1.0 << 1280;
        QTest::newRow("1280, 175 %") << 1.75 << 1280;
        QTest::newRow("1100, 175 %") << 1.75 << 1100;
        QTest::newRow("820, 175 %") << 1.75 << 820;
    }
    void dailyTilesEvenInEveryRow() {
        QFETCH(double, scale);
        QFETCH(int, width);
        // The program's own fonts: their words decide which names wrap.
        static const bool fonts = (AppFonts::load({build_paths::appFonts()}), true);
        Q_UNUSED(fonts);
        DashboardViewsWorld world(token_, false, QSize(width, 720));
        theme_context::setTextScale(world.window(), scale);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        DashboardViewsWorld::settle(300);
        QWidget* daily = home->findChild<QWidget*>(QStringLiteral("DailyBand"));
        QVERIFY(daily);
        const QList<home_cards::CompactTile*> tiles = daily->findChildren<home_cards::CompactTile*>();
        QVERIFY(tiles.size() >= 8);
        QMap<int, int> rowHeight;
        for (home_cards::CompactTile* t : tiles) {
            QVERIFY2(std::abs(t->width() - tiles.first()->width()) <= 1,
                     qPrintable(QStringLiteral("%1 is %2 wide, %3 %4").arg(t->accessibleName()).arg(t->width()).arg(tiles.first()->accessibleName()).arg(tiles.first()->width())));
            const int top = t->geometry().top();
            if (!rowHeight.contains(top)) rowHeight[top] = t->height();
            QVERIFY2(t->height() == rowHeight[top], qPrintable(QStringLiteral("%1 is %2 high in a row of %3").arg(t->accessibleName()).arg(t->height()).arg(rowHeight[top])));
        }
        QVERIFY(world.shot(QStringLiteral("home_daily_%1_%2").arg(width).arg(qRound(scale * 100))));
    }

    // The connection strip, shown over the home (the link lost), covers none of its buttons at
    // the default window and at the smallest, and the home does not move for it.
    void theConnectionStripCoversNoButton_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("800x600") << QSize(800, 600);
    }
    void theConnectionStripCoversNoButton() {
        QFETCH(QSize, size);
        DashboardViewsWorld world(token_, false, size);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QWidget* window = world.window();
        const auto at = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint()), w->size()); };
        const QRect homeBefore = at(home);
        // As the shell's slot does: the strips' column above the pages, the strip over them.
        auto* gate = new UpdateGate(nullptr, window, UpdateGate::Checks{}, new UnifiedUpdateManager(window));
        auto* column = static_cast<QVBoxLayout*>(window->layout());
        column->setSpacing(0);
        column->insertWidget(0, gate);
        ConnectivityBanner* strip = gate->connectivity();
        QVERIFY(QMetaObject::invokeMethod(strip, "onLinksChanged", Q_ARG(QStringList, QStringList{QStringLiteral("none")})));
        QTRY_VERIFY(strip->showing() && strip->height() >= 28);
        DashboardViewsWorld::settle(ConnectivityBanner::kSizeMs + 300);
        QVERIFY(world.shot(QStringLiteral("home_connection_strip_%1x%2").arg(size.width()).arg(size.height())));
        QCOMPARE(at(home), homeBefore);
        const QRect over = at(strip);
        QVERIFY(over.left() >= 0 && over.right() < size.width());
        int seen = 0;
        for (QWidget* w : home->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<Tappable*>(w))) continue;
            if (!QRect(QPoint(), window->size()).intersects(at(w))) continue;
            ++seen;
            QVERIFY2(!over.intersects(at(w)), qPrintable(QStringLiteral("the strip covers \"%1\"").arg(w->accessibleName())));
        }
        QVERIFY(seen > 3);
        // Its whole text reads: no word given up for an ellipsis, every line within its height.
        QVERIFY2(!strip->textCut(), qPrintable(QStringLiteral("the strip's text is cut at %1 wide").arg(over.width())));
        const KitText* label = strip->findChild<KitText*>();
        QVERIFY(label && label->height() >= label->heightForWidth(label->width()));
    }

    // Every control of the page has a name and is reached by Tab; Ctrl+K opens search; the
    // Essentials cards and the top bar open their pages; Menu opens the drawer.
    void keyboardAndButtons() {
        DashboardViewsWorld world(token_);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        for (Tappable* t : home->findChildren<Tappable*>()) {
            if (!t->isVisibleTo(home)) continue;
            QVERIFY2(!t->accessibleName().isEmpty(), t->metaObject()->className());
            if (t->tappable()) QVERIFY2(t->focusPolicy() & Qt::TabFocus, qPrintable(t->accessibleName()));
        }
        QTest::keyClick(home, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("globalSearch"); }));
        world.navigator()->maybePop();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("home"); }));

        struct Case {
            const char* button;
            const char* route;
        };
        for (const Case& c : {Case{"MCQ Bank", "testcategory"}, Case{"Videos", "videolectures"}, Case{"Daily Vozaza", "vozazasession"},
                              Case{"Quiz of the Day", "quizscreen"},
                              Case{"Notifications", "notificationcenter"}, Case{"Search", "globalSearch"}}) {
            QAbstractButton* b = button(home, QString::fromLatin1(c.button));
            QVERIFY2(b, c.button);
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Return);
            QVERIFY2(DashboardViewsWorld::waitFor([&] { return world.top() == QString::fromLatin1(c.route); }), c.route);
            world.navigator()->maybePop();
            QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("home"); }));
        }
        auto* shell = findIn<DashboardScreen>(world.window());
        QVERIFY(!shell->drawerOpen());
        QTest::mouseClick(button(home, QStringLiteral("Menu")), Qt::LeftButton);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return shell->drawerOpen(); }));
    }

    // The cards that arrive after the home is shown (each from its module) take their place in
    // the Tab order as the page reads: from the top bar down, before the bottom bar, and back the
    // same way with Shift+Tab.
    void tabFollowsThePageAsItReads() {
        // Something to continue, so that the home ends on its "Continue learning" section.
        sandbox_->post(QStringLiteral("CreateWatchingHistory"), Json{{"content_id", "vid-card-3"}, {"content_type", "video"}}, token_);
        DashboardViewsWorld world(token_);
        Routes::addRows({RouteRow{QStringLiteral("homeTopShelf"), ArgumentShape::any, RouteTransition::instant, true,
                                  [](const RouteArgs&) -> QWidget* {
                                      auto* shelf = new QWidget;
                                      auto* row = new QHBoxLayout(shelf);
                                      for (const char* name : {"Shelf one", "Shelf two"}) {
                                          auto* b = new QPushButton(QString::fromLatin1(name), shelf);
                                          b->setAccessibleName(b->text());
                                          row->addWidget(b);
                                      }
                                      return shelf;
                                  }, {}}});
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return button(home, QStringLiteral("Shelf two")) != nullptr; }));
        DashboardViewsWorld::settle(200);
        QApplication::setActiveWindow(world.window());
        home->setFocus();
        QWidget* left = nullptr;  // where the walk left the home
        const auto walk = [&](Qt::Key k) {
            left = nullptr;
            QStringList names;
            QList<int> tops;
            for (int i = 0; i < 80; ++i) {
                QTest::keyClick(QApplication::focusWidget(), k);
                QWidget* f = QApplication::focusWidget();
                if (!f || !home->isAncestorOf(f)) {
                    left = f;
                    break;
                }
                names << f->accessibleName();
                tops << f->mapTo(home, QPoint(0, 0)).y() + home->findChild<QScrollArea*>()->verticalScrollBar()->value();
            }
            return std::make_pair(names, tops);
        };
        const auto [names, tops] = walk(Qt::Key_Tab);
        QVERIFY2(names.size() > 6, qPrintable(names.join(QStringLiteral(" | "))));
        QCOMPARE(names.first(), QStringLiteral("Notifications"));
        QVERIFY2(names.contains(QStringLiteral("Shelf one")) && names.indexOf(QStringLiteral("Shelf two")) == names.indexOf(QStringLiteral("Shelf one")) + 1,
                 qPrintable(names.join(QStringLiteral(" | "))));
        QVERIFY2(names.indexOf(QStringLiteral("Shelf one")) < names.indexOf(QStringLiteral("See all")), qPrintable(names.join(QStringLiteral(" | "))));
        for (int i = 1; i < tops.size(); ++i) QVERIFY2(tops[i] >= tops[i - 1] - 200, qPrintable(names[i]));
        // The home ends on its "Continue learning" section (the heading's See all, then its card,
        // whose last stop is its more button); after it Tab goes on to the bottom bar.
        QVERIFY2(names.indexOf(QStringLiteral("See all")) < names.size() - 1 && names.last() == QLatin1String("More actions"),
                 qPrintable(names.join(QStringLiteral(" | "))));
        QVERIFY2(left && QString::fromLatin1(left->metaObject()->className()).contains(QStringLiteral("NavBar")),
                 left ? left->metaObject()->className() : "nowhere");
        // Shift+Tab from the last stop walks the same stops back.
        button(home, QStringLiteral("See all"))->setFocus(Qt::TabFocusReason);
        const auto back = walk(Qt::Key_Backtab).first;
        QStringList forward = names.mid(0, names.indexOf(QStringLiteral("See all")));
        std::reverse(forward.begin(), forward.end());
        QCOMPARE(back.mid(0, forward.size()), forward);
    }

    // Ctrl+K (named so on the key cap, not with the Mac's ⌘) opens the search page; the page
    // itself is the global search module's (its tests drive it).
    void searchOpensItsPage() {
        QCOMPARE(home_top_bar::SearchEntry::shortcutLabel(), QStringLiteral("Ctrl+K"));
        DashboardViewsWorld world(token_);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        auto* entry = home->findChild<home_top_bar::SearchEntry*>();
        QVERIFY(entry && entry->accessibleDescription().contains(QStringLiteral("Ctrl+K")));
        QTest::keyClick(home, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("globalSearch"); }));
    }

    // Typed on the search bar when it has the focus, a letter opens the search with that letter
    // in its field; Space and Enter still open it empty.
    void typingOnTheSearchBarOpensSearchWithTheLetters_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a letter") << int(Qt::Key_S) << int(Qt::NoModifier) << QStringLiteral("s");
        QTest::newRow("a digit") << int(Qt::Key_3) << int(Qt::NoModifier) << QStringLiteral("3");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << QString();
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << QString();
    }
    void typingOnTheSearchBarOpensSearchWithTheLetters() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        DashboardViewsWorld world(token_);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        std::optional<QString> given;
        Routes::addRows({RouteRow{QStringLiteral("globalSearch"), ArgumentShape::any, RouteTransition::instant, true,
                                  [&given](const RouteArgs& a) -> QWidget* {
                                      given = a.map().value(QStringLiteral("typed")).toString();
                                      return new QWidget;
                                  },
                                  {}}});
        auto* entry = home->findChild<home_top_bar::SearchEntry*>();
        QVERIFY(entry);
        entry->setFocus(Qt::TabFocusReason);
        QTest::keyClick(entry, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("globalSearch"); }));
        QVERIFY(given);
        QCOMPARE(*given, typed);
    }

    // Ctrl+K is the window's key, not the home's: it opens search over any page, opens it once
    // (pressed again on the search page it stacks nothing), and waits while a dialog is open.
    void searchKeyActsOverEveryPage() {
        DashboardViewsWorld world(token_);
        QVERIFY(openHome(world));
        world.push(QStringLiteral("notificationcenter"));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("notificationcenter"); }));
        QWidget* page = world.navigator()->topPage();
        QVERIFY(page);
        QTest::keyClick(page, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("globalSearch"); }));
        const int depth = world.navigator()->depth();
        QTest::keyClick(world.navigator()->topPage(), Qt::Key_K, Qt::ControlModifier);
        DashboardViewsWorld::settle(200);
        QCOMPARE(world.navigator()->depth(), depth);
        world.navigator()->maybePop();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("notificationcenter"); }));

        auto* question = new QLabel(QStringLiteral("A question over the page"));
        startTask(QStringLiteral("test dialog"), [](QWidget* context, QWidget* content) -> QCoro::Task<void> {
            auto shown = Overlays::showDialog(context, content);
            co_await std::move(shown);
        }(world.navigator()->topPage(), question));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return Overlays::openCount(world.navigator()) == 1; }));
        QTest::keyClick(question, Qt::Key_K, Qt::ControlModifier);
        DashboardViewsWorld::settle(200);
        QCOMPARE(world.top(), QStringLiteral("notificationcenter"));
        QVERIFY(Overlays::dismissTop(world.navigator()));
    }

    // While an exam runs, Ctrl+K opens no search over it (a flashcard found there shows the
    // answer of the question on screen, the clock running); the key acts again once the exam
    // ends.
    void searchKeyWaitsWhileAnExamRuns() {
        DashboardViewsWorld world(token_);
        QVERIFY(openHome(world));
        world.push(QStringLiteral("notificationcenter"));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("notificationcenter"); }));
        ExamModeService::instance().setExamMode(true);
        auto restore = qScopeGuard([] { ExamModeService::instance().setExamMode(false); });
        QTest::keyClick(world.navigator()->topPage(), Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(world.navigator()->topPage(), Qt::Key_K, Qt::MetaModifier);
        DashboardViewsWorld::settle(200);
        QCOMPARE(world.top(), QStringLiteral("notificationcenter"));
        ExamModeService::instance().setExamMode(false);
        QTest::keyClick(world.navigator()->topPage(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("globalSearch"); }));
    }

    // The tutor's pieces come by route name: its moments strip below the top shelf, above the
    // mid shelf, at the full width; its Ask button over the home, which tells the tutor where the
    // student is.
    // On a wide window the rows that scroll sideways keep to the content's column, the one the
    // top bar spans, as every other row: the tutor's moments and the scheduled classes too.
    // On a wide window the featured card (the Grand Mock's) and the daily cards beside it keep to
    // the line of the cards above and below them (the search entry, the tutor's card): their
    // outer edges line up with those, not set in from them.
    void featuredCardLinesUpWithTheCardsAboveAndBelow_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1600x900") << QSize(1600, 900);
        QTest::newRow("1280x720") << QSize(1280, 720);
    }
    void featuredCardLinesUpWithTheCardsAboveAndBelow() {
        QFETCH(QSize, size);
        DashboardViewsWorld world(token_, false, size);
        useHomeCards(world);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QWidget* full = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (full = home->findChild<QWidget*>(QStringLiteral("heroFullCard"))) && full->isVisible(); }));
        DashboardViewsWorld::settle(300);
        const auto edges = [home](const QWidget* w) { return std::pair(w->mapTo(home, QPoint()).x(), w->mapTo(home, QPoint()).x() + w->width()); };
        QWidget* above = home->findChild<QWidget*>(QStringLiteral("SearchEntry"));
        QVERIFY(above && above->isVisible());
        const auto line = edges(above);
        const QWidget* rail = home->findChild<QWidget*>(QStringLiteral("homeSideRail"));
        const bool beside = rail && rail->isVisible();
        const QString seen = QStringLiteral("the cards above at %1..%2, the featured card at %3..%4, the rail to %5")
                                 .arg(line.first).arg(line.second).arg(edges(full).first).arg(edges(full).second).arg(beside ? edges(rail).second : -1);
        QVERIFY2(edges(full).first == line.first, qPrintable(seen));
        QVERIFY2((beside ? edges(rail).second : edges(full).second) == line.second, qPrintable(seen));
    }

    // Where the daily cards beside the featured card stand taller than it (a larger text size,
    // a very wide window), the featured card takes the row's height: no blank is left under it.
    void featuredCardLeavesNoBlankUnderIt_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scale");
        QTest::newRow("1280x720, 175 %") << QSize(1280, 720) << 1.75;
        QTest::newRow("3840x2160, 100 %") << QSize(3840, 2160) << 1.0;
        QTest::newRow("1600x900, 100 %") << QSize(1600, 900) << 1.0;
    }
    void featuredCardLeavesNoBlankUnderIt() {
        QFETCH(QSize, size);
        QFETCH(double, scale);
        DashboardViewsWorld world(token_, false, size);
        useHomeCards(world);
        theme_context::setTextScale(world.window(), scale);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QWidget* full = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (full = home->findChild<QWidget*>(QStringLiteral("heroFullCard"))) && full->isVisible(); }));
        DashboardViewsWorld::settle(400);
        const QWidget* rail = home->findChild<QWidget*>(QStringLiteral("homeSideRail"));
        QVERIFY(rail && rail->isVisible());
        int cardsBottom = 0;
        for (const QWidget* card : rail->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (card->isVisible()) cardsBottom = std::max(cardsBottom, card->mapTo(home, QPoint(0, card->height())).y());
        const int heroBottom = full->mapTo(home, QPoint(0, full->height())).y();
        QVERIFY2(heroBottom >= cardsBottom - Space::s12,
                 qPrintable(QStringLiteral("the featured card ends at %1, the daily cards beside it at %2").arg(heroBottom).arg(cardsBottom)));
        QCOMPARE(testing_support::cutTexts(full), QStringList());
    }

    // The paused attempts keep the home's column at every width: their heading starts on the
    // line of "Continue learning" below, and their strip lies inside the column, cut at its
    // edges when it scrolls.
    void pausedRowKeepsTheColumn_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("820") << QSize(820, 760);
        QTest::newRow("1000") << QSize(1000, 760);
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1920") << QSize(1920, 1080);
    }
    void pausedRowKeepsTheColumn() {
        QFETCH(QSize, size);
        DashboardViewsWorld world(token_, false, size);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        const PausedOnDevice paused(world, QStringLiteral("ue-column-"), 3);
        QVERIFY(paused.attempts());
        auto* pausedRow = home->findChild<HomePausedRow*>();
        QVERIFY(pausedRow);
        pausedRow->load();
        QWidget* pausedHeader = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (pausedHeader = home->findChild<QWidget*>(QStringLiteral("PausedHeader"))) && pausedHeader->isVisibleTo(home); }));
        QWidget* continueHeader = home->findChild<QWidget*>(QStringLiteral("ContinueHeader"));
        QVERIFY(continueHeader && continueHeader->isVisibleTo(home));
        DashboardViewsWorld::settle(200);
        const auto edges = [home](const QWidget* w) { return std::pair(w->mapTo(home, QPoint()).x(), w->mapTo(home, QPoint()).x() + w->width()); };
        const auto line = edges(continueHeader);
        auto* strip = home->findChild<QScrollArea*>(QStringLiteral("PausedAttemptsStrip"));
        QVERIFY(strip);
        const QList<AttemptResumeBannerCard*> cards = pausedRow->cards();
        QVERIFY(!cards.isEmpty());
        // The headings' titles stand on one line; the strip is cut on that line at both sides, as
        // the "Watch & follow" row below is, and its first card starts on it.
        const auto titleLeft = [home](const QWidget* header) {
            const KitText* title = header->findChild<KitText*>();
            return title ? title->mapTo(home, QPoint()).x() : -1;
        };
        const int inset = titleLeft(continueHeader) - line.first;
        const QString seen = QStringLiteral("the column at %1..%2, its titles %3 in; the paused heading at %4..%5, its title at %6, its strip at %7..%8, "
                                            "its first card from %9")
                                 .arg(line.first).arg(line.second).arg(inset).arg(edges(pausedHeader).first).arg(edges(pausedHeader).second)
                                 .arg(titleLeft(pausedHeader)).arg(edges(strip).first).arg(edges(strip).second).arg(edges(cards.first()).first);
        QVERIFY2(inset > 0, qPrintable(seen));
        QVERIFY2(edges(pausedHeader) == line, qPrintable(seen));
        QVERIFY2(titleLeft(pausedHeader) == titleLeft(continueHeader), qPrintable(seen));
        QVERIFY2(edges(strip) == std::pair(line.first + inset, line.second - inset), qPrintable(seen));
        QVERIFY2(edges(cards.first()).first == line.first + inset, qPrintable(seen));
        // A card is never wider than the strip it lies in.
        for (const AttemptResumeBannerCard* card : cards) QVERIFY2(card->width() <= strip->width(), qPrintable(seen));
        for (QWidget* up = strip->parentWidget(); up; up = up->parentWidget())
            if (auto* page = qobject_cast<QScrollArea*>(up)) {
                page->ensureWidgetVisible(strip);
                break;
            }
        DashboardViewsWorld::settle(100);
        world.shot(QStringLiteral("home_paused_%1").arg(size.width()));
    }

    // On the home's first view the featured mock card shows whole: its slot on the page is as
    // tall as the card, so the footer with its "Start mock" pill is not cut off below the texts.
    void featuredCardShowsWholeOnTheFirstView_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1290x730") << QSize(1290, 730);
        QTest::newRow("1600x900") << QSize(1600, 900);
        QTest::newRow("900x800") << QSize(900, 800);
    }
    void featuredCardShowsWholeOnTheFirstView() {
        QFETCH(QSize, size);
        DashboardViewsWorld world(token_, false, size);
        useHomeCards(world);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QWidget* full = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (full = home->findChild<QWidget*>(QStringLiteral("heroFullCard"))) && full->isVisible(); }));
        DashboardViewsWorld::settle(300);
        QWidget* slot = full->parentWidget();
        QWidget* cta = full->findChild<QWidget*>(QStringLiteral("heroFooterCta"));
        QVERIFY(cta && cta->isVisible());
        const QString seen = QStringLiteral("the card %1 tall in a slot %2 tall").arg(full->height()).arg(slot->height());
        QVERIFY2(slot->rect().contains(full->geometry()), qPrintable(seen));
        QVERIFY2(slot->parentWidget()->rect().contains(slot->geometry()), qPrintable(seen + QStringLiteral(", the shelf %1 tall").arg(slot->parentWidget()->height())));
        QVERIFY2(slot->rect().contains(QRect(cta->mapTo(slot, QPoint()), cta->size())), qPrintable(seen));
    }

    // A server card's button reached by Tab ("Practise" on "Keep your streak") shows whole with
    // its ring, on a card the row shows whole from top to bottom, at the usual text size and at
    // 130 %; Enter and Space open the page its click opens (the MCQ bank). (The size chosen in
    // the settings while the home shows: the main road's keyboard walk.)
    void serverCardButtonByKeys_data() {
        QTest::addColumn<double>("textScale");
        QTest::addColumn<int>("key");
        QTest::newRow("100 %, Enter") << 1.0 << int(Qt::Key_Return);
        QTest::newRow("100 %, Space") << 1.0 << int(Qt::Key_Space);
        QTest::newRow("130 %, Enter") << 1.3 << int(Qt::Key_Return);
        QTest::newRow("130 %, Space") << 1.3 << int(Qt::Key_Space);
    }
    void serverCardButtonByKeys() {
        QFETCH(double, textScale);
        QFETCH(int, key);
        DashboardViewsWorld world(token_, false, QSize(1280, 720));
        useHomeCards(world);
        theme_context::setTextScale(world.window(), textScale);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return button(home, QStringLiteral("Practise")) != nullptr; }));
        DashboardViewsWorld::settle(200);
        QApplication::setActiveWindow(world.window());
        home->setFocus();
        QWidget* focus = nullptr;
        QStringList walked;
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            focus = QApplication::focusWidget();
            if (!focus || !home->isAncestorOf(focus) || focus->accessibleName() == QLatin1String("Practise")) break;
            walked << focus->accessibleName();
        }
        QVERIFY2(focus && focus->accessibleName() == QLatin1String("Practise"), qPrintable(walked.join(QStringLiteral(" | "))));
        DashboardViewsWorld::settle(100);
        world.shot(QStringLiteral("home_practise_focus_%1").arg(int(textScale * 100)));
        QVERIFY(Tappable::focusRingShown(focus));
        const QRect shown = focus->visibleRegion().boundingRect();
        QVERIFY2(shown == focus->rect(), qPrintable(QStringLiteral("%1x%2 of %3x%4 shows").arg(shown.width()).arg(shown.height()).arg(focus->width()).arg(focus->height())));
        QWidget* card = focus->parentWidget();
        while (card && card->objectName() != QLatin1String("ServerDrivenCard")) card = card->parentWidget();
        QVERIFY(card);
        auto* row = qobject_cast<QScrollArea*>(card->parentWidget()->parentWidget()->parentWidget());
        QVERIFY(row);
        const int top = card->mapTo(row->viewport(), QPoint()).y();
        QVERIFY2(top >= 0 && top + card->height() <= row->viewport()->height(),
                 qPrintable(QStringLiteral("the card at %1..%2 in a row %3 tall").arg(top).arg(top + card->height()).arg(row->viewport()->height())));
        QTest::keyClick(focus, Qt::Key(key));
        QVERIFY2(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("testcategory"); }), qPrintable(world.top()));
        // Back on the home the keys are on the button again, with its ring.
        world.navigator()->maybePop();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("home"); }));
        QVERIFY(DashboardViewsWorld::waitFor([&] {
            QWidget* now = QApplication::focusWidget();
            return now && now->accessibleName() == QLatin1String("Practise") && Tappable::focusRingShown(now);
        }, 3000));
    }

    // The featured mock card's "Start mock" starts that mock: the card opens the named mock's own
    // page (where its attempt starts), reached by Tab and Enter as by a click, not the catalogue.
    void featuredMockCardOpensThatMocksPage_data() {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("Tab and Enter") << true;
        QTest::newRow("click") << false;
    }
    void featuredMockCardOpensThatMocksPage() {
        QFETCH(bool, byKeys);
        DashboardViewsWorld world(token_);
        useHomeCards(world);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QWidget* full = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (full = home->findChild<QWidget*>(QStringLiteral("heroFullCard"))) && full->isVisible(); }));
        auto* card = home->findChild<HeroCard*>();
        QVERIFY(card);
        QSignalSpy opened(card, &HeroCard::routeOpened);
        auto* cta = full->findChild<KitText*>(QStringLiteral("heroFooterCta"));
        QVERIFY(cta);
        QCOMPARE(cta->text(), QStringLiteral("Start mock"));
        if (byKeys) {
            QVERIFY(full->focusPolicy() & Qt::TabFocus);
            full->setFocus(Qt::TabFocusReason);
            QVERIFY(full->hasFocus());
            QTest::keyClick(full, Qt::Key_Return);
        } else {
            QTest::mouseClick(cta, Qt::LeftButton);
        }
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.first().at(0).toString(), QStringLiteral("allselecttestlist"));
        const QVariantMap args = opened.first().at(1).toMap();
        QCOMPARE(args.value(QStringLiteral("id")).toString(), QStringLiteral("mock-grand-1"));  // the demo student's first mock to take
        QTRY_COMPARE(world.top(), QStringLiteral("allselecttestlist"));
    }

    void sidewaysRowsKeepToTheColumnOnAWideWindow() {
        DashboardViewsWorld world(token_, false, QSize(1600, 900));
        const auto marker = [](const char* name) {
            return [name](const RouteArgs&) -> QWidget* {
                auto* w = new QWidget;
                w->setObjectName(QLatin1String(name));
                w->setFixedHeight(40);
                return w;
            };
        };
        Routes::addRows({RouteRow{QStringLiteral("duzeriMomentsBanner"), ArgumentShape::any, RouteTransition::slide, false,
                                  marker("DuzeriProactiveBanner"), {}},
                         RouteRow{QStringLiteral("homeScheduledClasses"), ArgumentShape::any, RouteTransition::slide, false,
                                  marker("ScheduledClassesRow"), {}}});
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        const QRect column(home->topBar()->mapTo(home, QPoint()), home->topBar()->size());
        QCOMPARE(column.width(), 1400);
        QScrollArea* page = nullptr;
        for (QWidget* up = home->topBar(); up && !page; up = up->parentWidget()) page = qobject_cast<QScrollArea*>(up);
        QVERIFY(page);
        for (const char* name : {"DuzeriProactiveBanner", "ScheduledClassesRow"}) {
            QWidget* row = nullptr;
            // The classes lie below the fold and are built once scrolled to.
            QVERIFY2(DashboardViewsWorld::waitFor([&] {
                page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
                return (row = home->findChild<QWidget*>(QLatin1String(name))) != nullptr && row->isVisible();
            }), name);
            const QRect box(row->mapTo(home, QPoint()), row->size());
            QVERIFY2(box.left() >= column.left() && box.right() <= column.right(),
                     qPrintable(QStringLiteral("%1 spans %2 to %3, the column %4 to %5").arg(QLatin1String(name)).arg(box.left()).arg(box.right()).arg(column.left()).arg(column.right())));
        }
    }

    // The rows under the shelves keep to the shelves' line (the search entry's, 20 in from the
    // top bar's column) at both ends at every width: "Watch & follow" with its heading and its
    // videos, and the scheduled classes, whose rows scroll sideways and are cut on that line.
    void lowerRowsKeepToTheShelvesLine_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1600x900") << QSize(1600, 900);
        QTest::newRow("2000x1000") << QSize(2000, 1000);
    }
    void lowerRowsKeepToTheShelvesLine() {
        QFETCH(QSize, size);
        DashboardViewsWorld world(token_, false, size);
        auto* meetings = new MeetingStore(PlatformHttp(), world.window());
        auto* social = new SocialMediaService(PlatformHttp(), world.window());
        Routes::addRows({RouteRow{QStringLiteral("homeSocialRail"), ArgumentShape::any, RouteTransition::instant, false,
                                  [social](const RouteArgs&) -> QWidget* { return new SocialMediaHomeRail(social); }, {}},
                         RouteRow{QStringLiteral("homeScheduledClasses"), ArgumentShape::any, RouteTransition::instant, false,
                                  [meetings](const RouteArgs&) -> QWidget* { return new ScheduledClassesRow(meetings); }, {}}});
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QWidget* search = home->findChild<QWidget*>(QStringLiteral("SearchEntry"));
        QVERIFY(search && search->isVisible());
        const QRect line(search->mapTo(home, QPoint()), search->size());
        QScrollArea* page = nullptr;
        for (QWidget* up = home->topBar(); up && !page; up = up->parentWidget()) page = qobject_cast<QScrollArea*>(up);
        QVERIFY(page);
        QStringList faults;
        for (const char* name : {"SocialMediaHomeRail", "ScheduledClassesRow"}) {
            QWidget* row = nullptr;
            // Both lie below the fold and are built once scrolled to.
            QVERIFY2(DashboardViewsWorld::waitFor([&] {
                page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
                row = home->findChild<QWidget*>(QLatin1String(name));
                return row && row->isVisible() && row->findChild<QScrollArea*>() && row->findChild<QScrollArea*>()->isVisible();
            }), name);
            DashboardViewsWorld::settle(200);
            const QRect box(row->mapTo(home, QPoint()), row->size());
            if (box.left() != line.left() || box.right() > line.right())
                faults << QStringLiteral("%1 spans %2..%3").arg(QLatin1String(name)).arg(box.left()).arg(box.right());
            for (QScrollArea* strip : row->findChildren<QScrollArea*>()) {
                const QRect shown(strip->viewport()->mapTo(home, QPoint()), strip->viewport()->size());
                if (strip->isVisible() && (shown.left() < line.left() || shown.right() > line.right()))
                    faults << QStringLiteral("%1's row shows %2..%3").arg(QLatin1String(name)).arg(shown.left()).arg(shown.right());
            }
        }
        QVERIFY(world.shot(QStringLiteral("home_lower_rows_%1x%2").arg(size.width()).arg(size.height())));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("the line %1..%2: ").arg(line.left()).arg(line.right()) + faults.join(QStringLiteral("; "))));
    }

    // The arrow over the server's cards is a dark disc with a light arrow in either theme, as
    // the page's other round controls read in the dark one: not a light disc on a dark page.
    void heroRowArrowTakesTheThemesColours_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void heroRowArrowTakesTheThemesColours() {
        QFETCH(bool, dark);
        DashboardViewsWorld world(token_, dark, QSize(800, 600));
        useHomeCards(world);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QWidget* ahead = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (ahead = home->findChild<QWidget*>(QStringLiteral("railAhead"))) && ahead->isVisible(); }));
        DashboardViewsWorld::settle(200);
        const QImage shown = ahead->grab().toImage();
        // The disc beside the arrow, and the arrow, the lightest of the dot.
        const QColor disc = shown.pixelColor(shown.width() / 7, shown.height() / 2);
        QColor arrow = disc;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y).lightness() > arrow.lightness()) arrow = shown.pixelColor(x, y);
        const QString seen = QStringLiteral("disc %1, arrow %2").arg(disc.name(), arrow.name());
        QVERIFY2(disc.lightness() < 100, qPrintable(seen));
        QVERIFY2(AppTokens::contrast(disc, arrow) >= 4.5, qPrintable(seen));
    }

    void tutorPiecesByRouteName() {
        DashboardViewsWorld world(token_);
        auto* board = new DuzeriContextBoard(world.scope());
        world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), board);
        const auto marker = [](const char* name) {
            return [name](const RouteArgs&) -> QWidget* {
                auto* w = new QWidget;
                w->setObjectName(QLatin1String(name));
                w->setFixedHeight(40);
                return w;
            };
        };
        Routes::addRows({RouteRow{QStringLiteral("duzeriMomentsBanner"), ArgumentShape::any, RouteTransition::slide, false,
                                  marker("DuzeriProactiveBanner"), {}},
                         RouteRow{QStringLiteral("duzeriAskButton"), ArgumentShape::any, RouteTransition::slide, false, marker("DuzeriAware"), {}}});
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QWidget* banner = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (banner = home->findChild<QWidget*>(QStringLiteral("DuzeriProactiveBanner"))) != nullptr; }));
        auto* search = home->findChild<home_top_bar::SearchEntry*>();
        auto* shelf = home->findChild<QWidget*>(QStringLiteral("ActionShelf"));
        QVERIFY(search && shelf);
        QVERIFY(banner->mapTo(home, QPoint()).y() > search->mapTo(home, QPoint()).y());
        QVERIFY(banner->mapTo(home, QPoint()).y() < shelf->mapTo(home, QPoint()).y());
        QVERIFY(banner->width() > shelf->width());
        QWidget* ask = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (ask = home->findChild<QWidget*>(QStringLiteral("DuzeriAware"))) != nullptr; }));
        QCOMPARE(ask->parentWidget(), home);
        QVERIFY(board->current().has_value());
        QCOMPARE(board->current()->screen, QStringLiteral("home"));
        QCOMPARE(board->current()->summary, QStringLiteral("Home"));
    }

    // The server ends the sign-in while a page stands over the home, and a sign-in follows: until
    // its profile is read it may be another student's, so the home forgets what it held. When it
    // is the same student, coming back to the home loads it all again.
    void theHomeLoadsAgainAfterASignInThatFollowsARefusedOne() {
        sandbox_->post(QStringLiteral("CreateWatchingHistory"), Json{{"content_id", "vid-card-3"}, {"content_type", "video"}}, token_);
        DashboardViewsWorld world(token_);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return home->continueStrip()->cardCount() == 1; }));
        world.push(QStringLiteral("videoplaydetail"));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !home->isVisible(); }));

        SignInSession::instance().noteRefused(token_.toUtf8());
        const Json signedIn = sandbox_->post(QStringLiteral("user/LoginWithOtp"), Json{{"email", "demo.student@pelskora.test"}, {"userOTP", "1234"}});
        const QString again = json_kit::textForm(json_kit::valueAt(signedIn, "token"));
        QVERIFY(!again.isEmpty());
        token_ = again;
        Preferences::instance().setString(QStringLiteral("token"), again);
        QVERIFY(world.homeStore()->getHomeListData().isEmpty());

        world.navigator()->maybePop();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return home->continueStrip()->cardCount() == 1; }, 8000));
        SignInSession::instance().resetForTesting();
    }

    // Work told while the home is already back on screen (a lecture's last position is saved as
    // its player closes, after the home shows again) brings its card at once, not on a later
    // visit.
    void continueStripFollowsWorkToldWhileShown() {
        DashboardViewsWorld world(token_);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        HomeStore* store = world.homeStore();
        for (const HomePageWatchingModel& left : store->getHomeListData()) testing_support::awaitTask(home->removeContinueItem(left));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return home->continueStrip()->cardCount() == 0; }));
        QVERIFY(home->isVisible());
        sandbox_->post(QStringLiteral("CreateWatchingHistory"), Json{{"content_id", "vid-card-3"}, {"content_type", "video"}}, token_);
        StudentActivity::instance().recordActivity();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return home->continueStrip()->cardCount() == 1; }, 4000));
        QVERIFY(home->findChild<QWidget*>(QStringLiteral("ContinueHeader"))->isVisibleTo(home));
    }

    // Back in the foreground, the strip reads the device's resume points again: a lecture left in
    // another window meanwhile gets its card.
    void continueStripRereadsResumePointsInTheForeground() {
        DashboardViewsWorld world(token_);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        HomeStore* store = world.homeStore();
        for (const HomePageWatchingModel& left : store->getHomeListData()) testing_support::awaitTask(home->removeContinueItem(left));
        PausedOnDevice device(world, QStringLiteral("fg-"), 0);
        AttemptEngineServices* attempts = device.attempts();
        QVERIFY(attempts);
        attempts->smartResume().clear(ResumeKind::video);
        QApplication::setActiveWindow(world.window());
        QVERIFY(DashboardViewsWorld::waitFor([&] { return home->continueStrip()->cardCount() == 0; }));
        QApplication::setActiveWindow(nullptr);
        QVERIFY(attempts->smartResume().recordVideo(QStringLiteral("Nephrology"), QStringLiteral("Acid-base in a hurry"),
                                                    QStringLiteral("Acid-base"), QStringLiteral("vid-neph-3")));
        QTest::qWait(50);
        QCOMPARE(home->continueStrip()->cardCount(), 0);
        QApplication::setActiveWindow(world.window());
        QVERIFY(DashboardViewsWorld::waitFor([&] { return home->continueStrip()->cardCount() == 1; }, 4000));
        attempts->smartResume().clear(ResumeKind::video);
    }

    // What the student opened comes back in the strip; removing a card takes it away at once
    // and says so; a removal the server refuses says so and the server's list stands.
    void continueStrip() {
        for (const char* id : {"vid-card-3", "note-card-1"})
            sandbox_->post(QStringLiteral("CreateWatchingHistory"), Json{{"content_id", id}, {"content_type", "video"}}, token_);
        DashboardViewsWorld world(token_);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return home->continueStrip()->cardCount() == 2; }));
        for (QWidget* w = home->continueStrip(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                area->ensureWidgetVisible(home->continueStrip(), 0, 40);
                break;
            }
        QVERIFY(world.shot(QStringLiteral("home_continue_light")));
        HomeStore* store = world.homeStore();
        const HomePageWatchingModel first = store->getHomeListData().first();

        testing_support::awaitTask(home->removeContinueItem(first));
        QCOMPARE(home->continueStrip()->cardCount(), 1);
        QVERIFY(toastTexts(world.window()).contains(QStringLiteral("Removed from Continue learning")));

        HomePageWatchingModel ghost = first;
        ghost.historyId = QStringLiteral("hist-gone");
        testing_support::awaitTask(home->removeContinueItem(ghost));
        QVERIFY(toastTexts(world.window()).contains(QStringLiteral("Couldn't remove — try again")));
        QCOMPARE(home->continueStrip()->cardCount(), 1);

        // Without a history id nothing is sent and nothing is said.
        HomePageWatchingModel bare = first;
        bare.historyId.reset();
        const int toasts = int(BottomToast::visibleToasts(world.window()).size());
        testing_support::awaitTask(home->markContinueComplete(bare));
        QCOMPARE(int(BottomToast::visibleToasts(world.window()).size()), toasts);

        // A video card reloads the strip when its player closes.
        const HomePageWatchingModel video = store->getHomeListData().first();
        QSignalSpy reloads(store, &HomeStore::getHomeListDataChanged);
        home->openContinueItem(video);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("videoplaydetail"); }));
        world.navigator()->maybePop();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return reloads.count() > 0; }));

        // The heading stands over cards only: with the last one removed it goes too.
        const QWidget* heading = home->findChild<QWidget*>(QStringLiteral("ContinueHeader"));
        QVERIFY(heading);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return home->continueStrip()->cardCount() >= 1; }));
        QVERIFY(heading->isVisibleTo(home));
        for (const HomePageWatchingModel& left : store->getHomeListData()) testing_support::awaitTask(home->removeContinueItem(left));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return home->continueStrip()->cardCount() == 0; }));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !heading->isVisibleTo(home); }));

        // A session paused on this device is listed behind See all, so with no card at all the
        // heading stands for it, and its See all opens the library.
        StartupSteps steps;
        ModuleRegistry registry(steps);
        if (!world.scope()->get<AttemptEngineServices>()) attempt_engine_module::registerModule(registry);
        AttemptEngineServices* attempts = world.scope()->get<AttemptEngineServices>();
        QVERIFY(attempts);
        pauseATestOfTheDemoStudent(attempts, QStringLiteral("ue-heading-1"));
        QVERIFY(!attempts->sessions().listResumable().isEmpty());
        auto* pausedRow = home->findChild<HomePausedRow*>();
        QVERIFY(pausedRow);
        pausedRow->load();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return heading->isVisibleTo(home); }));
        QCOMPARE(home->continueStrip()->cardCount(), 0);
        auto* seeAll = home->findChild<QWidget*>(QStringLiteral("ContinueSeeAll"));
        QVERIFY(seeAll && seeAll->isVisibleTo(home));
        // The See all does not stand over nothing: a line in the strip's place says what it holds.
        auto* under = home->findChild<KitText*>(QStringLiteral("ContinueUnderSeeAll"));
        QVERIFY(under && under->isVisibleTo(home));
        QCOMPARE(under->text(), QStringLiteral("Your tests and mocks in progress are under See all, in its MCQ Bank and Mocks tabs."));
        attempts->sessions().deleteSessionById(QStringLiteral("ue-heading-1"));
        pausedRow->load();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !heading->isVisibleTo(home); }));
    }

    // The strip takes no space with nothing to continue; a card's more button opens its sheet:
    // a history video offers both actions, a point of this device only the removal; each action
    // reaches the host with the card's row or point.
    void upNextActionSheet() {
        DashboardViewsWorld world(token_);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        UpNextStrip* strip = home->continueStrip();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !strip->spinning(); }));
        strip->setCards(false, {});
        QVERIFY(strip->isHidden());
        QStringList done;
        auto* host = new UpNextStrip({[&](const HomePageWatchingModel& r) { done << "open " + r.title.value_or(QString()); },
                                      [&](const ResumeEntry& e) { done << "resume " + e.title; },
                                      [&](const HomePageWatchingModel& r) { done << "remove " + r.title.value_or(QString()); },
                                      [&](const HomePageWatchingModel& r) { done << "complete " + r.title.value_or(QString()); },
                                      [&](const ResumeEntry& e) { done << "forget " + e.title; }},
                                     home);
        host->resize(700, 260);
        host->setCards(false, continueCards({historyRow("video", "v1", "h1")}, {resumePoint(ResumeKind::note, "n1")}));
        host->show();
        QCOMPARE(host->cardCount(), 2);
        auto sheetTiles = [&] {
            QStringList names;
            for (auto* sheet : world.window()->findChildren<QWidget*>(QStringLiteral("upNextActionSheet")))
                if (sheet->isVisible())
                    for (auto* t : sheet->findChildren<Tappable*>()) names << t->accessibleName() + " | " + t->accessibleDescription();
            return names;
        };
        auto choose = [&](const QString& title) {
            for (auto* sheet : world.window()->findChildren<QWidget*>(QStringLiteral("upNextActionSheet")))
                if (sheet->isVisible())
                    for (auto* t : sheet->findChildren<Tappable*>())
                        if (t->accessibleName() == title) QTest::keyClick(t, Qt::Key_Space);
        };
        // The point of this device: removal only.
        QList<Tappable*> mores;
        for (auto* b : host->findChildren<Tappable*>(QStringLiteral("upNextMore"))) mores << b;
        QCOMPARE(mores.size(), 2);
        QTest::keyClick(mores[0], Qt::Key_Space);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !sheetTiles().isEmpty(); }));
        QCOMPARE(sheetTiles(), (QStringList{"Remove from Continue learning | Hide this from the home strip without changing your progress."}));
        choose(QStringLiteral("Remove from Continue learning"));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return done == QStringList{"forget R n1"}; }));
        // The history video: both.
        QVERIFY(DashboardViewsWorld::waitFor([&] { return sheetTiles().isEmpty(); }));
        host->showActions(1);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return sheetTiles().size() == 2; }));
        QCOMPARE(sheetTiles().first(), QStringLiteral("Mark as completed | Removes from Continue learning and marks this video as completed across the app."));
        world.shot(QStringLiteral("home_up_next_sheet_light"));
        choose(QStringLiteral("Mark as completed"));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return done.size() == 2 && done.last() == QStringLiteral("complete T v1"); }));
        // A press on a card opens it: the point by its kind, the row as a row.
        QList<Tappable*> cardsShown;
        for (auto* c : host->findChildren<Tappable*>(QStringLiteral("upNextCard"))) cardsShown << c;
        QTest::keyClick(cardsShown[0], Qt::Key_Space);
        QTest::keyClick(cardsShown[1], Qt::Key_Space);
        QCOMPARE(done.mid(2), (QStringList{"resume R n1", "open T v1"}));
        delete host;
    }

    // Offline, the whole page, top bar included, is the offline screen; back online it returns.
    void offlineReplacesThePage() {
        DashboardViewsWorld world(token_);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QVERIFY(!home->offlineShown());
        world.connectivity = QStringList{QStringLiteral("none")};
        testing_support::awaitTask(world.homeStore()->checkConnectionStatus());
        QVERIFY(home->offlineShown());
        QVERIFY(!home->topBar()->isVisible());
        QVERIFY(findIn<NoInternetScreen>(home));
        QVERIFY(world.shot(QStringLiteral("home_offline_light")));
        world.connectivity = QStringList{QStringLiteral("wifi")};
        testing_support::awaitTask(world.homeStore()->checkConnectionStatus());
        QVERIFY(!home->offlineShown());
        QVERIFY(home->topBar()->isVisible());
    }

    // The daily challenge card reads as a resume card while the challenges side reports an
    // unfinished run, and keeps its daily texts otherwise. The challenges are asked only once the
    // card, below the fold, is scrolled into view.
    void dailyChallengeCardOffersTheResume_data() {
        QTest::addColumn<bool>("resumable");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("unfinished run") << true << QStringLiteral("Resume Challenge") << QStringLiteral("Pick up where you left off");
        QTest::newRow("none") << false << QStringLiteral("Daily Challenge") << QStringLiteral("Today's themed speed test · streak counts");
    }
    void dailyChallengeCardOffersTheResume() {
        QFETCH(bool, resumable);
        QFETCH(QString, title);
        QFETCH(QString, line);
        DashboardViewsWorld world(token_);
        int asked = 0;
        world.scope()->provide<ChallengeResumeCheck>(QStringLiteral("ChallengeResumeCheck"), [resumable, &asked](AppScope& scope) {
            return new FixedResumeCheck(resumable, &asked, &scope);
        });
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        auto* card = home->findChild<home_cards::BannerCard*>(QStringLiteral("DailyChallengeCard"));
        QVERIFY(card);
        QScrollArea* page = nullptr;
        for (QWidget* w = card; w && !page; w = w->parentWidget()) page = qobject_cast<QScrollArea*>(w);
        QVERIFY(page);
        QCOMPARE(asked, 0);
        page->ensureWidgetVisible(card);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return asked == 1; }));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return card->title() == title; }));
        QCOMPARE(card->line(), line);
        QCOMPARE(asked, 1);
    }

    // The page's whole tour goes in the page's order: the Daily Vozaza button, then the Daily
    // Vozaza card once it is built, then (the error book's card being absent) the coach card.
    void fullTourStopsAtTheVozazaCard() {
        DashboardViewsWorld world(token_);
        Routes::addRows({RouteRow{QStringLiteral("vozazaHomeCard"), ArgumentShape::any, RouteTransition::instant, true,
                                  [](const RouteArgs&) -> QWidget* {
                                      auto* card = new KitText(QStringLiteral("Daily Vozaza card"), [](const QObject* c) { return AppTokens::titleMd(c); });
                                      card->setMinimumHeight(120);
                                      return card;
                                  },
                                  {}}});
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        auto* slot = home->findChild<EmbeddedRouteView*>(QStringLiteral("VozazaHomeCardSlot"));
        QVERIFY(slot);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return slot->view() != nullptr; }));
        const QStringList order = HomeScreen::fullTourKeys();
        QCOMPARE(order.mid(0, 4), (QStringList{QStringLiteral("home.dailyVozazaButton"), QStringLiteral("home.vozazaCard"),
                                               QStringLiteral("home.errorBookCard"), QStringLiteral("home.coach")}));
        TourHost* host = TourHost::of(home);
        QVERIFY(!host->isMounted(QStringLiteral("home.errorBookCard")));
        QStringList mounted;
        for (const QString& key : order)
            if (host->isMounted(key)) mounted << key;
        host->start(mounted);
        QCOMPARE(host->currentKey(), QStringLiteral("home.dailyVozazaButton"));
        host->next();
        QCOMPARE(host->currentKey(), QStringLiteral("home.vozazaCard"));
        QStringList shown;
        for (auto* text : host->findChildren<KitText*>()) shown << text->text();
        QVERIFY2(shown.contains(QStringLiteral("Daily Vozaza")), qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY(shown.contains(QStringLiteral("The recall engine. Spaced repetition + 9 modes (flashcards, rapid fire, hide & reveal, "
                                              "fill blanks…). Start the daily session here. Streak + mastery live inside.")));
        QVERIFY(world.shot(QStringLiteral("home_tour_vozaza_card_light")));
        host->next();
        QCOMPARE(host->currentKey(), QStringLiteral("home.coach"));
        host->skip();
        QVERIFY(!host->running());
    }

    // A paper handed in on a page pushed over the home puts its wrong answer in the error book:
    // back on the home, its card is built again from the book's new counts, whether the student
    // had errors before (a card shown) or none (no card). Coming back with no new paper keeps
    // the card that is there.
    void errorBookCardFollowsAPaper_data() {
        QTest::addColumn<bool>("errorsBefore");
        QTest::newRow("no errors before") << false;
        QTest::newRow("errors before") << true;
    }
    void errorBookCardFollowsAPaper() {
        QFETCH(bool, errorsBefore);
        DashboardViewsWorld world(token_);
        Routes::addRows({RouteRow{QStringLiteral("errorBookHomeCard"), ArgumentShape::any, RouteTransition::instant, true,
                                  [](const RouteArgs&) -> QWidget* { return new KitText(QStringLiteral("Error book card"), [](const QObject* c) { return AppTokens::titleMd(c); }); },
                                  {}}});
        int papers = 0;
        const auto handIn = [&] {
            handInCardPaper();
            ++papers;
        };
        if (errorsBefore) handIn();
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        auto* slot = home->findChild<EmbeddedRouteView*>(QStringLiteral("embedded_errorBookHomeCard"));
        QVERIFY(slot);
        QCOMPARE(DashboardViewsWorld::waitFor([&] { return slot->view() != nullptr; }, errorsBefore ? 5000 : 1500), errorsBefore);
        const QPointer<QWidget> before = slot->view();

        world.push(QStringLiteral("examReportScreen"));
        handIn();
        QVERIFY(world.navigator()->pop());
        QVERIFY(DashboardViewsWorld::waitFor([&] { return slot->view() != nullptr && slot->view() != before.data(); }));
        QVERIFY(!before);
        const QPointer<QWidget> after = slot->view();

        world.push(QStringLiteral("examReportScreen"));
        QVERIFY(world.navigator()->pop());
        DashboardViewsWorld::settle(600);
        QCOMPARE(slot->view(), after.data());
        QCOMPARE(papers, errorsBefore ? 2 : 1);
    }

    // The coach and error-book cards share a row, in equal halves 12 apart, from 1100 wide on;
    // narrower, the error book's card is 12 under the coach card.
    void coachAndErrorBookShareARowWhenWide_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("1100") << 1100 << true;
        QTest::newRow("1099") << 1099 << false;
    }
    void coachAndErrorBookShareARowWhenWide() {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        DashboardViewsWorld world(token_, false, QSize(width, 900));
        Routes::addRows({RouteRow{QStringLiteral("errorBookHomeCard"), ArgumentShape::any, RouteTransition::instant, true,
                                  [](const RouteArgs&) -> QWidget* { return new KitText(QStringLiteral("Error book card"), [](const QObject* c) { return AppTokens::titleMd(c); }); },
                                  {}}});
        handInCardPaper();
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        auto* slot = home->findChild<EmbeddedRouteView*>(QStringLiteral("embedded_errorBookHomeCard"));
        auto* coach = home->findChild<home_cards::BannerCard*>(QStringLiteral("CoachCard"));
        QVERIFY(slot && coach);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return slot->view() != nullptr; }, 5000));
        DashboardViewsWorld::settle(100);
        const QRect c(coach->mapTo(home, QPoint()), coach->size());
        const QRect e(slot->mapTo(home, QPoint()), slot->size());
        if (sideBySide) {
            QCOMPARE(e.top(), c.top());
            QCOMPARE(e.left() - c.right() - 1, 12);
            QVERIFY2(std::abs(e.width() - c.width()) <= 1, qPrintable(QStringLiteral("%1 and %2 wide").arg(c.width()).arg(e.width())));
        } else {
            QCOMPARE(e.left(), c.left());
            QCOMPARE(e.top() - c.bottom() - 1, 12);
        }
    }

    // The coach card names the student's most pressing error pattern once the book has one, and
    // keeps its own line before.
    void coachCardNamesThePattern_data() {
        QTest::addColumn<bool>("errors");
        QTest::addColumn<QString>("line");
        QTest::newRow("no errors") << false << "Your AI mentor · today's plan · weak topics";
        QTest::newRow("two misses in one topic") << true << "🎯 Repeated misses in ";
    }
    void coachCardNamesThePattern() {
        QFETCH(bool, errors);
        QFETCH(QString, line);
        DashboardViewsWorld world(token_);
        if (errors) handInCardPaper();
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        auto* coach = home->findChild<home_cards::BannerCard*>(QStringLiteral("CoachCard"));
        QVERIFY(coach);
        QCOMPARE(coach->title(), QStringLiteral("Corvane"));
        if (errors) {
            QVERIFY2(DashboardViewsWorld::waitFor([&] { return coach->line().startsWith(line); }, 5000), qPrintable(coach->line()));
            // The line says what it counts (errors still open), so it is not read as the weakest
            // topic by accuracy that the coach and the progress page name.
            QVERIFY2(QRegularExpression(QStringLiteral("^🎯 Repeated misses in .+ · \\d+ active errors$")).match(coach->line()).hasMatch(),
                     qPrintable(coach->line()));
        } else {
            QCOMPARE(coach->line(), line);
        }
    }

    // The page tour walks the desktop steps: Menu, Essentials, the continue strip.
    void tourWalksTheDesktopSteps() {
        // Something to continue, so the strip (which takes no space when empty) is on the page.
        sandbox_->post(QStringLiteral("CreateWatchingHistory"), Json{{"content_id", "vid-card-2"}, {"content_type", "video"}}, token_);
        DashboardViewsWorld world(token_);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        Preferences::instance().remove(WalkthroughService::seenKey(QStringLiteral("home_dashboard")));
        home->runHomeWalkthroughNow();
        TourHost* host = TourHost::of(home);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return host->running(); }));
        QCOMPARE(host->currentKey(), QStringLiteral("home.menu"));
        QVERIFY(world.shot(QStringLiteral("home_tour_menu_light")));
        host->next();
        QCOMPARE(host->currentKey(), QStringLiteral("home.essentials"));
        host->next();
        QCOMPARE(host->currentKey(), QStringLiteral("home.continueStrip"));
        host->next();
        QVERIFY(!host->running());
        QCOMPARE(Preferences::instance().getString(WalkthroughService::seenKey(QStringLiteral("home_dashboard"))).value_or(QString()),
                 QStringLiteral("2"));
    }

    // The home's tour question, answered, stays answered across restarts of the program: "Not
    // now" (or Escape) rests it for the rest of this run and the whole next run, and the run
    // after asks again; "Don't show again" never asks again. Each run opens the home afresh.
    void theHomeTourAnswerHoldsAcrossRuns_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<bool>>("askedInRuns");  // this run again, the next, the one after
        QTest::newRow("not now") << QStringLiteral("not now") << QList<bool>{false, false, true};
        QTest::newRow("escape") << QStringLiteral("escape") << QList<bool>{false, false, true};
        QTest::newRow("don't show again") << QStringLiteral("never") << QList<bool>{false, false, false};
    }
    void theHomeTourAnswerHoldsAcrossRuns() {
        QFETCH(QString, answer);
        QFETCH(QList<bool>, askedInRuns);
        DashboardViewsWorld world(token_);
        DashboardViewsWorld::quietFirstRun();
        WalkthroughService& tours = WalkthroughService::instance();
        tours.startNextRunForTesting();
        tours.clearOne(QStringLiteral("home_dashboard"));
        const auto openHomeAndAsk = [&]() -> TutorialPromptDialog* {
            world.open(QStringLiteral("home"));
            if (!homeOf(world)) return nullptr;
            TutorialPromptDialog* prompt = nullptr;
            DashboardViewsWorld::waitFor([&] { return (prompt = findIn<TutorialPromptDialog>(world.window())) != nullptr && prompt->isVisible(); },
                                         HomeScreen::kTourPromptDelayMs + 1500);
            return prompt;
        };
        TutorialPromptDialog* first = openHomeAndAsk();
        QVERIFY(first);
        if (answer == QLatin1String("escape")) {
            QTRY_VERIFY(first->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            first->choose(answer == QLatin1String("never") ? TutorialPromptChoice::dontShowAgain : TutorialPromptChoice::no);
        }
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !findIn<TutorialPromptDialog>(world.window()); }, 2000));
        for (int run = 0; run < askedInRuns.size(); ++run) {
            if (run > 0) tours.startNextRunForTesting();
            TutorialPromptDialog* again = openHomeAndAsk();
            QVERIFY2((again != nullptr) == askedInRuns[run], qPrintable(QStringLiteral("run %1 after the answer").arg(run)));
            if (again) again->choose(TutorialPromptChoice::no);
            QVERIFY(DashboardViewsWorld::waitFor([&] { return !findIn<TutorialPromptDialog>(world.window()); }, 2000));
        }
        tours.clearOne(QStringLiteral("home_dashboard"));
        tours.startNextRunForTesting();
    }

    // The tour question promises the steps the tour then walks, and the tour counts the steps it
    // shows: with nothing to continue the strip is no step, and neither the question nor the
    // counter speaks of it.
    void theTourShowsWhatItsQuestionPromises_data() {
        QTest::addColumn<bool>("continuing");
        QTest::addColumn<QString>("promise");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("something to continue")
            << true << QStringLiteral("About 45 seconds. We'll walk you through the menu, your Essentials grid, and Continue learning.")
            << QStringList{"STEP 1 OF 3", "STEP 2 OF 3", "STEP 3 OF 3"};
        QTest::newRow("nothing to continue") << false << QStringLiteral("About 45 seconds. We'll walk you through the menu and your Essentials grid.")
                                             << QStringList{"STEP 1 OF 2", "STEP 2 OF 2"};
    }
    void theTourShowsWhatItsQuestionPromises() {
        QFETCH(bool, continuing);
        QFETCH(QString, promise);
        QFETCH(QStringList, steps);
        if (continuing)
            sandbox_->post(QStringLiteral("CreateWatchingHistory"), Json{{"content_id", "vid-card-2"}, {"content_type", "video"}}, token_);
        DashboardViewsWorld world(token_);
        DashboardViewsWorld::quietFirstRun();
        Preferences::instance().remove(WalkthroughService::seenKey(QStringLiteral("home_dashboard")));
        world.open(QStringLiteral("home"));
        HomeScreen* home = homeOf(world);
        QVERIFY(home);
        TutorialPromptDialog* prompt = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (prompt = findIn<TutorialPromptDialog>(world.window())) != nullptr; }, 6000));
        QStringList texts;
        for (KitText* t : prompt->findChildren<KitText*>()) texts << t->text();
        QVERIFY2(texts.contains(promise), qPrintable(texts.join(QLatin1Char('|'))));
        prompt->choose(TutorialPromptChoice::yes);
        TourHost* host = TourHost::of(home);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return host->running(); }));
        QStringList shown;
        for (int i = 0; host->running() && i < 6; ++i) {
            for (KitText* t : host->findChildren<KitText*>())
                if (t->text().startsWith(QLatin1String("STEP "))) shown << t->text();
            host->next();
        }
        QCOMPARE(shown, steps);
    }

    // Tab starts at the page's top (the greeting's bell and menu), goes through the page in
    // reading order, and the bottom bar comes last; Shift+Tab from the bar goes back into the page.
    void tabStartsAtThePageTopAndEndsAtTheBar() {
        DashboardViewsWorld world(token_);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        DashboardScreen* shell = DashboardScreen::of(home);
        QVERIFY(shell);
        shell->setFocus(Qt::OtherFocusReason);
        QList<QWidget*> path;
        for (int i = 0; i < 300; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            QVERIFY(f);
            if (f == shell || shell->bar()->isAncestorOf(f) || path.contains(f)) break;
            path << f;
        }
        QVERIFY(!path.isEmpty());
        auto* top = home->findChild<home_top_bar::HomeTopBar*>();
        QVERIFY(top);
        QVERIFY2(top->isAncestorOf(path.first()), path.first()->metaObject()->className());
        for (QWidget* w : path) QVERIFY2(home->isAncestorOf(w), qPrintable(QStringLiteral("%1 outside the page").arg(w->metaObject()->className())));
        QCOMPARE(QApplication::focusWidget(), shell->bar()->item(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), path.last());
    }

    // While the page tour runs its callout holds the keys: Tab and Backtab go round "Skip" and
    // "Next" (also once the shortcuts help's moment has passed), the shell's keys
    // (Ctrl+B, Ctrl+digits) leave the page under it be, no other tour is offered, and Escape
    // skips it. A page that leaves the screen (another tab, a page over it) ends its tour.
    void theTourHoldsTheKeys_data() {
        QTest::addColumn<QString>("leave");
        QTest::newRow("Escape") << QString();
        QTest::newRow("another tab") << QStringLiteral("tab");
        QTest::newRow("a page over it") << QStringLiteral("push");
    }
    void theTourHoldsTheKeys() {
        QFETCH(QString, leave);
        sandbox_->post(QStringLiteral("CreateWatchingHistory"), Json{{"content_id", "vid-card-2"}, {"content_type", "video"}}, token_);
        DashboardViewsWorld world(token_);
        auto* bus = new ShortcutBus(world.scope());
        world.scope()->provideInstance<ShortcutBus>(QStringLiteral("ShortcutBus"), bus);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        DashboardScreen* shell = DashboardScreen::of(home);
        QVERIFY(shell);
        ShortcutKeys::attach(world.window(), [shell] { return shell; }, bus);
        Preferences::instance().remove(WalkthroughService::seenKey(QStringLiteral("home_dashboard")));
        home->runHomeWalkthroughNow();
        TourHost* host = TourHost::of(home);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return host->running(); }));
        // The shortcuts help's moment passes with the keys still on the callout.
        DashboardViewsWorld::settle(HomeScreen::kShortcutsDelayMs + 200);
        QCOMPARE(Overlays::openCount(home), 0);
        QVERIFY(host->running());
        const auto keysInCallout = [&] {
            QWidget* f = QApplication::focusWidget();
            return f && host->isAncestorOf(f);
        };
        QVERIFY2(keysInCallout(), QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
        QStringList stops;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), i < 4 ? Qt::Key_Tab : Qt::Key_Backtab);
            QVERIFY2(keysInCallout(), qPrintable(QStringLiteral("Tab %1 left the callout").arg(i + 1)));
            stops << QApplication::focusWidget()->objectName();
        }
        QVERIFY(stops.contains(QStringLiteral("TourSkipButton")) && stops.contains(QStringLiteral("TourNextButton")));
        for (Qt::Key key : {Qt::Key_B, Qt::Key_2, Qt::Key_4}) QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        DashboardViewsWorld::settle();
        QVERIFY2(!shell->drawerOpen(), "Ctrl+B opened the drawer under the tour");
        QCOMPARE(shell->currentTab(), 0);
        QVERIFY(host->running());
        // No second tour is offered while this one runs.
        Preferences::instance().remove(WalkthroughService::seenKey(QStringLiteral("tour_test_other")));
        QVERIFY(!testing_support::awaitTask(maybePromptForTutorial(home, QStringLiteral("tour_test_other"), QStringLiteral("Another tour?"), QString())));
        QVERIFY(!findIn<TutorialPromptDialog>(world.window()));
        if (leave.isEmpty()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (leave == QStringLiteral("tab")) shell->selectTab(1);
        else world.push(QStringLiteral("notificationscreen"));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !host->running(); }, 2000));
        QVERIFY(!host->isVisible());
    }

    // The tour walks by the keys alone: at every step the keys and their ring stand on the
    // callout's "Next" ("Done" at the last), never on the control the step points at; Enter goes
    // on and the last Enter ends it, Escape ends it where it stands, and either way the keys go
    // back where they were before it. The shortcuts help, whose moment passes during the second
    // step, does not come over it: it opens once the tour is over, and closed it hands the keys
    // back there too.
    void theTourWalksByTheKeys_data() {
        QTest::addColumn<int>("escapeAt");  // the step Escape ends it at; -1 walks it to its end
        QTest::newRow("Enter to the end") << -1;
        QTest::newRow("Escape at the second step") << 1;
    }
    void theTourWalksByTheKeys() {
        QFETCH(int, escapeAt);
        sandbox_->post(QStringLiteral("CreateWatchingHistory"), Json{{"content_id", "vid-card-2"}, {"content_type", "video"}}, token_);
        DashboardViewsWorld world(token_);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        auto* top = home->findChild<home_top_bar::HomeTopBar*>();
        QVERIFY(top);
        QWidget* before = top->vozazaButton();
        before->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), before);
        Preferences::instance().remove(WalkthroughService::seenKey(QStringLiteral("home_dashboard")));
        home->runHomeWalkthroughNow();
        TourHost* host = TourHost::of(home);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return host->running(); }));
        QStringList walked;
        for (int step = 0; host->running() && step < 6; ++step) {
            if (step == 1) DashboardViewsWorld::settle(HomeScreen::kShortcutsDelayMs);
            QCOMPARE(Overlays::openCount(home), 0);
            QWidget* keys = QApplication::focusWidget();
            QVERIFY2(keys && keys->objectName() == QLatin1String("TourNextButton"),
                     qPrintable(QStringLiteral("step %1: the keys are on %2").arg(step + 1).arg(keys ? keys->metaObject()->className() : "nothing")));
            QVERIFY2(Tappable::focusRingShown(keys), qPrintable(QStringLiteral("step %1: no focus ring on Next").arg(step + 1)));
            walked << host->currentKey();
            QTest::keyClick(keys, step == escapeAt ? Qt::Key_Escape : Qt::Key_Return);
        }
        QVERIFY(!host->running());
        const QStringList steps{QStringLiteral("home.menu"), QStringLiteral("home.essentials"), QStringLiteral("home.continueStrip")};
        QCOMPARE(walked, escapeAt < 0 ? steps : steps.mid(0, escapeAt + 1));
        QCOMPARE(QApplication::focusWidget(), before);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return findIn<DesktopShortcutsDialog>(world.window()) != nullptr; }, 2000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return Overlays::openCount(home) == 0; }, 2000));
        QCOMPARE(QApplication::focusWidget(), before);
    }

    // The first tour, taken with Enter on "Yes": the shortcuts help keeps its moment after the
    // tour's start but never stands over a step. A tour still on screen then holds it back until
    // the tour ends; a tour already over by then lets it come at its moment, not sooner.
    void theShortcutsHelpFollowsTheFirstTour_data() {
        QTest::addColumn<bool>("endedBeforeItsTime");
        QTest::newRow("a step stands at its time") << false;
        QTest::newRow("the tour ended before its time") << true;
    }
    void theShortcutsHelpFollowsTheFirstTour() {
        QFETCH(bool, endedBeforeItsTime);
        DashboardViewsWorld world(token_);
        DashboardViewsWorld::quietFirstRun();
        Preferences::instance().remove(WalkthroughService::seenKey(QStringLiteral("home_dashboard")));
        world.open(QStringLiteral("home"));
        HomeScreen* home = homeOf(world);
        QVERIFY(home);
        TutorialPromptDialog* prompt = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (prompt = findIn<TutorialPromptDialog>(world.window())) != nullptr; }, 6000));
        QTRY_VERIFY(prompt->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(qobject_cast<sheet_parts::CtaButton*>(QApplication::focusWidget())->label(), QStringLiteral("Yes, walk me through it"));
        QElapsedTimer sinceYes;
        sinceYes.start();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        TourHost* host = TourHost::of(home);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return host->running(); }));
        const auto helpShown = [&] { return findIn<DesktopShortcutsDialog>(world.window()) != nullptr; };
        if (endedBeforeItsTime) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!host->running());
            QVERIFY(DashboardViewsWorld::waitFor(helpShown, 3000));
            // The delay is a coarse timer, which may fire up to 5 % early.
            QVERIFY2(sinceYes.elapsed() >= HomeScreen::kShortcutsDelayMs * 95 / 100,
                     qPrintable(QStringLiteral("the help came %1 ms after Yes").arg(sinceYes.elapsed())));
        } else {
            DashboardViewsWorld::settle(HomeScreen::kShortcutsDelayMs + 500);
            QVERIFY(host->running());
            QVERIFY2(!helpShown() && Overlays::openCount(home) == 0, "the shortcuts help came over the tour");
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("TourNextButton"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(DashboardViewsWorld::waitFor(helpShown, 2000));
        }
        QCOMPARE(Overlays::openCount(home), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return Overlays::openCount(home) == 0; }, 2000));
    }

    // A first visit asks one thing at a time, in order: the sign-in's toast leaves, then the
    // theme, then what is new, then the tour. The tour's time (about two seconds) passes while
    // the theme sheet is still open, and the question waits for it and for the intro.
    void firstRunQuestionsComeOneAtATime() {
        DashboardViewsWorld world(token_);
        Preferences& prefs = Preferences::instance();
        prefs.setBool(QStringLiteral("first_Time"), false);
        const auto named = [&](const QString& name) -> QWidget* {
            for (QWidget* w : world.window()->findChildren<QWidget*>())
                if (w->isVisible() && w->accessibleName() == name) return w;
            return nullptr;
        };
        const auto tourAsked = [&] { return findIn<TutorialPromptDialog>(world.window()) != nullptr; };
        // The sign-in page's toast is still up as the home opens.
        world.open(QStringLiteral("login"));
        startTask(QStringLiteral("test toast"), BottomToast::showBottomToastOverlay(Qt::black, world.window(), QStringLiteral("Logged in successfully!")));
        world.open(QStringLiteral("home"));
        QVERIFY(homeOf(world));
        QVERIFY(!BottomToast::visibleToasts(world.window()).isEmpty());
        // The toast first, alone.
        DashboardViewsWorld::settle(1000);
        QVERIFY(!named(QStringLiteral("Use Auto")));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return named(QStringLiteral("Use Auto")) != nullptr; }, 6000));
        QVERIFY(BottomToast::visibleToasts(world.window()).isEmpty());
        DashboardViewsWorld::settle(2500);
        QVERIFY2(!tourAsked(), "the tour question stands over the theme sheet");
        QVERIFY(world.shot(QStringLiteral("home_first_run_theme_light")));
        QTest::mouseClick(named(QStringLiteral("Use Auto")), Qt::LeftButton);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return named(QStringLiteral("Skip")) != nullptr; }));
        DashboardViewsWorld::settle(300);
        QVERIFY2(!tourAsked(), "the tour question stands over the intro");
        QTest::mouseClick(named(QStringLiteral("Skip")), Qt::LeftButton);
        QVERIFY(DashboardViewsWorld::waitFor(tourAsked, 4000));
        QVERIFY(!named(QStringLiteral("Skip")) && !named(QStringLiteral("Use Auto")));
        QVERIFY(world.shot(QStringLiteral("home_first_run_tour_light")));
    }

    // A toast that stays up for long (a snack bar of twenty seconds) holds the first-run theme
    // sheet back only for the home's toast wait, not until it leaves.
    void aLongToastHoldsTheThemeSheetBackOnlySoLong() {
        DashboardViewsWorld world(token_);
        Preferences::instance().setBool(QStringLiteral("first_Time"), false);
        const auto sheet = [&] {
            for (QWidget* w : world.window()->findChildren<QWidget*>())
                if (w->isVisible() && w->accessibleName() == QStringLiteral("Use Auto")) return true;
            return false;
        };
        startTask(QStringLiteral("test snack bar"), BottomToast::showSnackBar(world.window(), QStringLiteral("Syncing your notes"), Qt::black, 20000));
        world.open(QStringLiteral("home"));
        QVERIFY(homeOf(world));
        DashboardViewsWorld::settle(HomeScreen::kToastWaitMs - 1500);
        QVERIFY(!sheet());
        QVERIFY(DashboardViewsWorld::waitFor(sheet, 4000));
        QVERIFY(!BottomToast::visibleToasts(world.window()).isEmpty());
    }

    // A paused test is offered first and alone: the tour question, whose time comes while the
    // offer is up, waits for it. Escape, pressed wherever the keys are, dismisses the offer (the
    // attempt stays saved) and the question follows; after "Resume" it waits for the attempt's
    // page to close instead of standing over it.
    void theResumeOfferComesFirstAndAlone_data() {
        QTest::addColumn<bool>("resume");
        QTest::newRow("dismissed with Escape") << false;
        QTest::newRow("resumed") << true;
    }
    void theResumeOfferComesFirstAndAlone() {
        QFETCH(bool, resume);
        DashboardViewsWorld world(token_);
        DashboardViewsWorld::quietFirstRun();
        Preferences::instance().remove(WalkthroughService::seenKey(QStringLiteral("home_dashboard")));
        Routes::addRows({RouteRow{QStringLiteral("examScreen"), ArgumentShape::any, RouteTransition::instant, true,
                                  [](const RouteArgs&) -> QWidget* { return new QWidget; }, {}}});
        StartupSteps steps;
        ModuleRegistry registry(steps);
        attempt_engine_module::registerModule(registry);
        AttemptEngineServices* attempts = world.scope()->get<AttemptEngineServices>();
        QVERIFY(attempts);
        pauseATestOfTheDemoStudent(attempts, QStringLiteral("ue-offer-1"));
        const auto sheet = [&] { return findIn<ResumePromptSheet>(world.window()); };
        const auto tourAsked = [&] { return findIn<TutorialPromptDialog>(world.window()) != nullptr; };
        world.open(QStringLiteral("home"));
        QVERIFY(homeOf(world));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return sheet() && sheet()->isVisible(); }));
        DashboardViewsWorld::settle(HomeScreen::kTourPromptDelayMs + 700);
        QVERIFY2(!tourAsked(), "the tour question stands over the resume offer");
        if (!resume) QVERIFY(world.shot(QStringLiteral("home_resume_offer_light")));
        QWidget* keys = QApplication::focusWidget();
        QVERIFY2(keys && sheet()->isAncestorOf(keys), keys ? keys->metaObject()->className() : "no focus");
        QTest::keyClick(keys, resume ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !sheet() || !sheet()->isVisible(); }, 2000));
        QCOMPARE(attempts->sessions().listResumable().size(), 1);
        if (resume) {
            QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("examScreen"); }));
            DashboardViewsWorld::settle(HomeScreen::kTourPromptDelayMs);
            QVERIFY2(!tourAsked(), "the tour question stands over the resumed attempt");
            world.navigator()->pop();
        }
        QVERIFY(DashboardViewsWorld::waitFor(tourAsked, 4000));
    }

    // The older theme panel comes once, on the first visit made while the system is dark; a
    // first visit in light mode settles it for good.
    void firstDarkVisitOffersTheThemePanel_data() {
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<int>("stored");  // -1 absent, else the stored flag
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("after");
        QTest::newRow("dark, first visit") << true << -1 << true << true;
        QTest::newRow("light, first visit") << false << -1 << false << false;
        QTest::newRow("dark after a light first visit") << true << 0 << false << false;
        QTest::newRow("dark, already offered") << true << 1 << false << true;
    }
    void firstDarkVisitOffersTheThemePanel() {
        QFETCH(bool, systemDark);
        QFETCH(int, stored);
        QFETCH(bool, panel);
        QFETCH(bool, after);
        DashboardViewsWorld world(token_);
        Preferences& prefs = Preferences::instance();
        prefs.remove(QStringLiteral("first_Time"));
        if (stored >= 0) prefs.setBool(QStringLiteral("first_Time"), stored == 1);
        PlatformBrightness::instance().setReader([systemDark] { return systemDark; });
        world.open(QStringLiteral("home"));
        QVERIFY(homeOf(world));
        const auto shown = [&] { return findIn<ThemeComponent>(world.window()) != nullptr; };
        if (panel) QVERIFY(DashboardViewsWorld::waitFor(shown, 4000));
        else DashboardViewsWorld::settle(400);
        QCOMPARE(shown(), panel);
        QCOMPARE(prefs.getBool(QStringLiteral("first_Time")), std::optional<bool>(after));
        PlatformBrightness::instance().setReader({});
    }

    // The first visit in a dark system offers the theme; picking Light there leaves the home
    // with its row of the server's cards (it came back without them).
    void theHeroRowStaysAfterTheFirstVisitsThemePick() {
        DashboardViewsWorld world(token_, false, QSize(1280, 720));
        useHomeCards(world);
        Preferences& prefs = Preferences::instance();
        prefs.remove(QStringLiteral("first_Time"));
        PlatformBrightness::instance().setReader([] { return true; });
        const auto reset = qScopeGuard([] { PlatformBrightness::instance().setReader({}); });
        testing_support::awaitTask(NetworkService::instance().recheck());
        world.open(QStringLiteral("home"));
        HomeScreen* home = homeOf(world);
        QVERIFY(home);
        ThemeComponent* panel = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (panel = findIn<ThemeComponent>(world.window())) != nullptr; }, 4000));
        sheet_parts::CtaButton* light = nullptr;
        for (auto* b : panel->findChildren<sheet_parts::CtaButton*>())
            if (b->label() == QLatin1String("Light Theme")) light = b;
        QVERIFY(light);
        light->setFocus(Qt::TabFocusReason);
        QTest::keyClick(light, Qt::Key_Return);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return findIn<ThemeComponent>(world.window()) == nullptr; }, 4000));
        QWidget* rail = home->findChild<QWidget*>(QStringLiteral("ServerCardsRail"));
        QVERIFY(rail);
        QScrollArea* row = rail->findChild<QScrollArea*>();
        QVERIFY2(DashboardViewsWorld::waitFor([&] {
            return row->isVisible() && !row->widget()->findChildren<QWidget*>(QStringLiteral("ServerDrivenCard")).isEmpty();
        }, 8000), "the row of the server's cards is gone");
    }

    // The exam countdown takes its place at the top of the home as soon as the remote values
    // ask for it, also when they arrive after the page was built (a start activates them a
    // moment after the first frame), and leaves it when they no longer do.
    void countdownFollowsTheValuesThatArrive() {
        Preferences& prefs = Preferences::instance();
        for (const QString& k : {exam_countdown_keys::target, exam_countdown_keys::date, exam_countdown_keys::forGood}) prefs.remove(k);
        RemoteConfigService::instance().setValues({});
        DashboardViewsWorld world(token_, false, QSize(1280, 720));
        useHomeCards(world);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QWidget* card = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (card = home->findChild<QWidget*>(QStringLiteral("ExamCountdownCard"))) != nullptr; }));
        QCOMPARE(card->height(), 0);
        const QString ahead = Clock::now().addDays(70).toString(Qt::ISODate);
        RemoteConfigService::instance().setValues(
            {{"exam_countdown", QStringLiteral(R"({"enabled":true,"exam_name":"NEET SS","target_iso":"%1"})").arg(ahead)}});
        QVERIFY(DashboardViewsWorld::waitFor([&] { return card->isVisible() && card->height() >= 170; }, 3000));
        // Placed under the top bar, above the server's cards.
        const int cardTop = card->mapTo(home, QPoint()).y();
        QVERIFY(cardTop >= home->topBar()->mapTo(home, QPoint()).y() + home->topBar()->height() - 1);
        QVERIFY(world.shot(QStringLiteral("home_countdown_arrived")));
        RemoteConfigService::instance().setValues({});
        QVERIFY(DashboardViewsWorld::waitFor([&] { return card->height() == 0; }, 3000));
    }

    // The row of the server's cards ends on the line of the countdown card above it: when every
    // card fits the cards share the row up to that line, and a row that runs on is cut there.
    void heroRowEndsOnTheCountdownsLine_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1600x900") << QSize(1600, 900);
    }
    void heroRowEndsOnTheCountdownsLine() {
        QFETCH(QSize, size);
        Preferences& prefs = Preferences::instance();
        for (const QString& k : {exam_countdown_keys::target, exam_countdown_keys::date, exam_countdown_keys::forGood}) prefs.remove(k);
        const QString ahead = Clock::now().addDays(70).toString(Qt::ISODate);
        RemoteConfigService::instance().setValues(
            {{"exam_countdown", QStringLiteral(R"({"enabled":true,"exam_name":"NEET SS","target_iso":"%1"})").arg(ahead)}});
        const auto reset = qScopeGuard([] { RemoteConfigService::instance().setValues({}); });
        DashboardViewsWorld world(token_, false, size);
        useHomeCards(world);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QWidget* countdown = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] {
            return (countdown = home->findChild<QWidget*>(QStringLiteral("ExamCountdownCard"))) && countdown->isVisible() && countdown->height() > 0;
        }));
        QWidget* rail = home->findChild<QWidget*>(QStringLiteral("ServerCardsRail"));
        QVERIFY(rail);
        QScrollArea* row = rail->findChild<QScrollArea*>();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return row->isVisible() && !row->widget()->findChildren<QWidget*>(QStringLiteral("ServerDrivenCard")).isEmpty(); }));
        DashboardViewsWorld::settle(200);
        // The countdown draws its card 16 in from its own edges.
        const int left = countdown->mapTo(home, QPoint()).x() + Space::s16;
        const int right = countdown->mapTo(home, QPoint()).x() + countdown->width() - Space::s16;
        const QRect shownRow(row->viewport()->mapTo(home, QPoint()), row->viewport()->size());
        QList<QWidget*> cards = row->widget()->findChildren<QWidget*>(QStringLiteral("ServerDrivenCard"), Qt::FindDirectChildrenOnly);
        std::sort(cards.begin(), cards.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        const int firstCard = cards.first()->mapTo(home, QPoint()).x();
        const int lastCard = cards.last()->mapTo(home, QPoint()).x() + cards.last()->width();
        const bool runsOn = row->horizontalScrollBar()->maximum() > 0;
        const QString seen = QStringLiteral("countdown %1..%2, row shown %3..%4, cards %5..%6%7")
                                 .arg(left).arg(right).arg(shownRow.left()).arg(shownRow.left() + shownRow.width())
                                 .arg(firstCard).arg(lastCard).arg(runsOn ? QStringLiteral(", runs on") : QString());
        QVERIFY2(firstCard == left, qPrintable(seen));
        QVERIFY2(shownRow.left() + shownRow.width() == right, qPrintable(seen));
        if (!runsOn) QVERIFY2(lastCard == right, qPrintable(seen));
        QCOMPARE(runsOn, size.width() < 1600);
    }

    // The row's arrows never lie over a card's text: where an arrow shows, the row fades into the
    // page under it, solid under the arrow, so a card's text runs on under the page's colour
    // rather than under the arrow, at a narrow window scrolled to the row's end and at a wide one
    // with a large text.
    void heroRowArrowsLeaveTheCardsTextClear_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("textScale");
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("1000 wide, at the end") << QSize(1000, 720) << 1.0 << true;
        QTest::newRow("1280 wide, 175 %, at the start") << QSize(1280, 760) << 1.75 << false;
    }
    void heroRowArrowsLeaveTheCardsTextClear() {
        QFETCH(QSize, size);
        QFETCH(double, textScale);
        QFETCH(bool, atEnd);
        DashboardViewsWorld world(token_, false, size);
        theme_context::setTextScale(world.window(), textScale);
        const auto back = qScopeGuard([&] { theme_context::setTextScale(world.window(), 1.0); });
        useHomeCards(world);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QWidget* rail = home->findChild<QWidget*>(QStringLiteral("ServerCardsRail"));
        QVERIFY(rail);
        QScrollArea* row = rail->findChild<QScrollArea*>();
        QVERIFY(row);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return row->isVisible() && row->horizontalScrollBar()->maximum() > 0; }));
        if (atEnd) row->horizontalScrollBar()->setValue(row->horizontalScrollBar()->maximum());
        DashboardViewsWorld::settle(200);
        QWidget* arrow = rail->findChild<QWidget*>(atEnd ? QStringLiteral("railBack") : QStringLiteral("railAhead"));
        QVERIFY(arrow && arrow->isVisible());
        const QRect at(arrow->mapTo(rail, QPoint()), arrow->size());
        const QRect shown(row->viewport()->mapTo(rail, QPoint()), row->viewport()->size());
        // What the page's colour covers solid, where a card's text may run on unseen.
        QRegion covered;
        for (RailEdgeFade* fade : rail->findChildren<RailEdgeFade*>())
            if (fade->isVisible()) covered += fade->solidPart();
        int texts = 0;
        for (KitText* t : row->widget()->findChildren<KitText*>()) {
            if (!t->isVisible() || t->text().trimmed().isEmpty()) continue;
            ++texts;
            const QRect under = QRect(t->mapTo(rail, QPoint()), t->size()).intersected(shown).intersected(at);
            if (under.isEmpty()) continue;
            QVERIFY2(QRegion(under).subtracted(covered).isEmpty(),
                     qPrintable(QStringLiteral("\"%1\" lies under the arrow at %2,%3 %4x%5").arg(t->text().left(40)).arg(under.x()).arg(under.y())
                                    .arg(under.width()).arg(under.height())));
        }
        QVERIFY(texts > 0);
    }

    // The row of the server's cards: at every width it shows whole cards or an arrow towards the
    // ones beyond the edge; the wheel over it scrolls the page, and only Shift moves the row; the
    // arrows move it by keys too.
    void heroRowLeavesTheWheelToThePage_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("900x600") << QSize(900, 600);
        QTest::newRow("1280x720") << QSize(1280, 720);
    }
    void heroRowLeavesTheWheelToThePage() {
        QFETCH(QSize, size);
        NoThumbScrollBehavior::install();
        DashboardViewsWorld world(token_, false, size);
        useHomeCards(world);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QWidget* rail = home->findChild<QWidget*>(QStringLiteral("ServerCardsRail"));
        QVERIFY(rail);
        QScrollArea* row = rail->findChild<QScrollArea*>();
        QVERIFY(row);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return row->isVisible() && row->horizontalScrollBar()->maximum() > 0; }));
        QScrollBar* sideways = row->horizontalScrollBar();
        QScrollArea* page = nullptr;
        for (QWidget* up = rail->parentWidget(); up && !page; up = up->parentWidget()) page = qobject_cast<QScrollArea*>(up);
        QVERIFY(page);
        QWidget* back = rail->findChild<QWidget*>(QStringLiteral("railBack"));
        QWidget* ahead = rail->findChild<QWidget*>(QStringLiteral("railAhead"));
        QVERIFY(back && ahead);
        // Cards run past the edge: an arrow says so, over the row's right edge.
        QVERIFY(ahead->isVisible());
        QVERIFY(!back->isVisible());
        const QRect aheadBox(ahead->mapTo(rail, QPoint()), ahead->size());
        QVERIFY(aheadBox.right() <= rail->width() && aheadBox.left() > rail->width() / 2);
        QVERIFY(world.shot(QStringLiteral("home_hero_row_%1x%2").arg(size.width()).arg(size.height())));

        // The wheel over a card scrolls the page down, the row stays.
        QWidget* card = row->widget()->childAt(QPoint(80, 60));
        QVERIFY(card);
        const int pageBefore = page->verticalScrollBar()->value();
        turnWheel(card, QPoint(10, 10), -120);
        QCOMPARE(sideways->value(), 0);
        QVERIFY2(page->verticalScrollBar()->value() > pageBefore, "the wheel over the row did not scroll the page");
        // With Shift the same turn moves the row.
        page->verticalScrollBar()->setValue(0);
        turnWheel(card, QPoint(10, 10), -120, Qt::ShiftModifier);
        QVERIFY(sideways->value() > 0);
        QCOMPARE(page->verticalScrollBar()->value(), 0);

        // The arrows by keys: one card on, then back to the start.
        sideways->setValue(0);
        ahead->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ahead, Qt::Key_Space);
        QTRY_VERIFY(sideways->value() > 0);
        QVERIFY(back->isVisible());
        back->setFocus(Qt::TabFocusReason);
        QTest::keyClick(back, Qt::Key_Space);
        QTRY_COMPARE(sideways->value(), 0);
        QTRY_VERIFY(!back->isVisible());
    }

    // Every row of the home that runs sideways (the server's cards, Up next, the paused row)
    // leaves an upright turn to the page: the page scrolls under the pointer, the row stays.
    void everySidewaysRowLeavesTheWheelToThePage() {
        NoThumbScrollBehavior::install();
        DashboardViewsWorld world(token_, false, QSize(900, 600));
        useHomeCards(world);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        // Four tests paused on this device (and only those, as long as the test runs): more cards
        // than the paused row shows at once.
        const PausedOnDevice paused(world, QStringLiteral("ue-wheel-"), 4);
        QVERIFY(paused.attempts());
        auto* pausedRow = home->findChild<HomePausedRow*>();
        QVERIFY(pausedRow);
        pausedRow->load();
        const auto sidewaysRows = [&] {
            QList<QAbstractScrollArea*> out;
            for (QAbstractScrollArea* a : home->findChildren<QAbstractScrollArea*>())
                if (a->isVisible() && a->horizontalScrollBar()->maximum() > 0 && a->verticalScrollBar()->maximum() == 0) out << a;
            return out;
        };
        const auto inPausedRow = [&] {
            for (QAbstractScrollArea* row : sidewaysRows())
                if (pausedRow->isAncestorOf(row)) return true;
            return false;
        };
        QVERIFY(DashboardViewsWorld::waitFor(inPausedRow));
        for (QAbstractScrollArea* row : sidewaysRows()) {
            QScrollArea* page = nullptr;
            for (QWidget* up = row->parentWidget(); up && !page; up = up->parentWidget()) page = qobject_cast<QScrollArea*>(up);
            QVERIFY(page);
            QVERIFY(page->verticalScrollBar()->maximum() > 0);
            page->verticalScrollBar()->setValue(0);
            const int pageBefore = 0;
            row->horizontalScrollBar()->setValue(0);
            turnWheel(row->viewport(), row->viewport()->rect().center(), -120);
            QCOMPARE(row->horizontalScrollBar()->value(), 0);
            QVERIFY2(page->verticalScrollBar()->value() > pageBefore, qPrintable(row->objectName() + QStringLiteral(" kept the page still")));
        }
    }

    // Whatever the road to a width (opened there, a window made narrower, a theme change), with
    // the tutor's Ask button over the page, a card of the row that the page's edge cuts has an
    // arrow towards it, shown whole in the window.
    void heroRowPointsAtACutCard_data() {
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("themeChange");
        QTest::addColumn<bool>("behind");  // the window is resized while another page covers the home
        QTest::newRow("900x600") << QSize(900, 600) << QSize(900, 600) << false << false;
        QTest::newRow("1600x900 made 900x600") << QSize(1600, 900) << QSize(900, 600) << false << false;
        QTest::newRow("1280x720 made 900x600") << QSize(1280, 720) << QSize(900, 600) << false << false;
        QTest::newRow("1600x900 made 900x600 behind a page") << QSize(1600, 900) << QSize(900, 600) << false << true;
        QTest::newRow("900x600 made 1280x720 behind a page") << QSize(900, 600) << QSize(1280, 720) << false << true;
        QTest::newRow("900x600, theme changed") << QSize(900, 600) << QSize(900, 600) << true << false;
        QTest::newRow("1100x700") << QSize(1100, 700) << QSize(1100, 700) << false << false;
        QTest::newRow("1600x900") << QSize(1600, 900) << QSize(1600, 900) << false << false;
        QTest::newRow("1280x720") << QSize(1280, 720) << QSize(1280, 720) << false << false;
        QTest::newRow("800x600 made 1280x720") << QSize(800, 600) << QSize(1280, 720) << false << false;
        QTest::newRow("1600x900 made 1280x720") << QSize(1600, 900) << QSize(1280, 720) << false << false;
        QTest::newRow("1600x900 made 1280x720 behind a page") << QSize(1600, 900) << QSize(1280, 720) << false << true;
    }
    void heroRowPointsAtACutCard() {
        QFETCH(QSize, first);
        QFETCH(QSize, size);
        QFETCH(bool, themeChange);
        QFETCH(bool, behind);
        DashboardViewsWorld world(token_, false, first);
        useHomeCards(world);
        HomeScreen* home = openHome(world);
        QVERIFY(home);
        QWidget* rail = home->findChild<QWidget*>(QStringLiteral("ServerCardsRail"));
        QVERIFY(rail);
        QScrollArea* row = rail->findChild<QScrollArea*>();
        QVERIFY(row);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return row->isVisible() && rail->findChildren<Tappable*>().size() > 2; }));
        // The tutor's Ask button floats over the home as in the app, keeping its column clear.
        QVERIFY(DuzeriAware::attach(home, 140, 16));
        DashboardViewsWorld::settle(200);
        if (behind) {
            world.push(QStringLiteral("notificationscreen"));
            DashboardViewsWorld::settle(600);
        }
        if (first != size) {
            world.window()->resize(size);
            DashboardViewsWorld::settle(300);
        }
        if (behind) {
            world.navigator()->pop();
            QVERIFY(DashboardViewsWorld::waitFor([&] { return home->isVisible() && world.top() == QStringLiteral("home"); }));
            DashboardViewsWorld::settle(600);
        }
        if (themeChange) {
            theme_context::setDark(world.window(), true);
            DashboardViewsWorld::settle(900);
            theme_context::setDark(world.window(), false);
            DashboardViewsWorld::settle(900);
        }
        QVERIFY(row->isVisible());
        QWidget* back = rail->findChild<QWidget*>(QStringLiteral("railBack"));
        QWidget* ahead = rail->findChild<QWidget*>(QStringLiteral("railAhead"));
        QVERIFY(back && ahead);
        QWidget* top = world.window();
        const auto shownWhole = [&](QWidget* w) {
            if (!w->isVisible()) return false;
            const QRect full(w->mapTo(top, QPoint()), w->size());
            return top->rect().contains(full) && testing_support::shownPart(w, top) == full;
        };
        QStringList faults;
        int cards = 0;
        for (QWidget* card : row->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!card->isVisible()) continue;
            ++cards;
            const QRect full(card->mapTo(top, QPoint()), card->size());
            const QRect shown = testing_support::shownPart(card, top) & top->rect();
            if (shown.isEmpty() || shown == full) continue;
            const bool cutAtRight = shown.right() < full.right();
            if (!shownWhole(cutAtRight ? ahead : back))
                faults << QStringLiteral("card %1 cut at the %2 with no arrow").arg(cards).arg(cutAtRight ? "right" : "left");
        }
        QVERIFY(cards >= 3);
        QVERIFY(world.shot(QStringLiteral("home_hero_row_cut_%1x%2%3").arg(size.width()).arg(size.height()).arg(themeChange ? "_theme" : behind ? "_behind" : first != size ? "_resized" : "")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Back on the home from another page the row of the server's cards is on screen at every
    // moment, sampled as the home comes back and while it reloads what changed: a page pushed
    // over it, the same with work recorded meanwhile, another tab and back (a home built anew).
    void heroRowStaysBackFromAnotherPage_data() {
        // 0 a page over the home, 1 the same with work done, 2 a tab and back, 3 the same with work
        // done, 4 work done and the cards' server failing when the home is built again, 5 a paper
        // handed in on a page over the home (the cards are read again).
        QTest::addColumn<int>("road");
        QTest::newRow("page over the home") << 0;
        QTest::newRow("work done on the page over it") << 1;
        QTest::newRow("another tab and back") << 2;
        QTest::newRow("work done on another tab") << 3;
        QTest::newRow("work done, then the cards' server fails") << 4;
        QTest::newRow("a paper handed in on the page over it") << 5;
    }
    void heroRowStaysBackFromAnotherPage() {
        QFETCH(int, road);
        DashboardViewsWorld world(token_, false, QSize(1280, 720));
        useHomeCards(world);
        HomeScreen* first = openHome(world);
        QVERIFY(first);
        const auto rowShown = [&]() -> int {
            HomeScreen* home = findIn<HomeScreen>(world.window());
            QWidget* rail = home && home->isVisible() ? home->findChild<QWidget*>(QStringLiteral("ServerCardsRail")) : nullptr;
            QScrollArea* row = rail ? rail->findChild<QScrollArea*>() : nullptr;
            if (!row || !row->isVisible() || row->height() < 180) return 0;
            int cards = 0;
            for (QWidget* card : row->widget()->findChildren<QWidget*>(QStringLiteral("ServerDrivenCard"), Qt::FindDirectChildrenOnly))
                cards += card->isVisible() ? 1 : 0;
            return cards;
        };
        QVERIFY(DashboardViewsWorld::waitFor([&] { return rowShown() > 0; }, 8000));
        const int cards = rowShown();
        auto* shell = findIn<DashboardScreen>(world.window());
        QVERIFY(shell);
        if (road < 2 || road == 5) {
            world.push(QStringLiteral("notificationscreen"));
            DashboardViewsWorld::settle(400);
            if (road == 1) StudentActivity::instance().recordActivity();
            if (road == 5) StudentActivity::instance().recordAttemptSubmitted();
            world.navigator()->pop();
        } else {
            shell->selectTab(1);
            DashboardViewsWorld::settle(600);
            if (road >= 3) StudentActivity::instance().recordActivity();
            if (road == 4) sandboxAdmin("POST", QStringLiteral("/__sandbox/faults"), Json{{"path_prefix", "/api/ui/home-cards"}, {"mode", "503"}, {"count", 1000}});
            shell->selectTab(0);
        }
        // From the first frame the home is back in, and on through its reloads.
        QStringList gaps;
        QElapsedTimer clock;
        clock.start();
        bool back = false;
        while (clock.elapsed() < 2500) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            HomeScreen* home = findIn<HomeScreen>(world.window());
            back = back || (home && home->isVisible() && !home->visibleRegion().isEmpty());
            if (back && rowShown() != cards) gaps << QStringLiteral("%1 cards at %2 ms").arg(rowShown()).arg(clock.elapsed());
            QTest::qWait(5);
        }
        if (road == 4) sandboxAdmin("DELETE", QStringLiteral("/__sandbox/faults"), Json());
        QVERIFY(back);
        gaps.removeDuplicates();
        QVERIFY2(gaps.isEmpty(), qPrintable(gaps.mid(0, 6).join(QStringLiteral("; "))));
        // Back on the home, a row that runs past the page's edge says so with its arrow.
        HomeScreen* home = findIn<HomeScreen>(world.window());
        QWidget* rail = home->findChild<QWidget*>(QStringLiteral("ServerCardsRail"));
        QScrollArea* row = rail ? rail->findChild<QScrollArea*>() : nullptr;
        QVERIFY(row && row->isVisible());
        QWidget* ahead = rail->findChild<QWidget*>(QStringLiteral("railAhead"));
        QVERIFY(ahead);
        QVERIFY(row->horizontalScrollBar()->maximum() > 0);
        if (!ahead->isVisible()) world.shot(QStringLiteral("home_hero_row_back_%1").arg(road));
        QVERIFY2(ahead->isVisible(), "the row runs on past the edge with no arrow");
    }

    // On a fresh profile the tour question comes about two seconds after the page.
    void offersTheTourOnce() {
        DashboardViewsWorld world(token_);
        Preferences& prefs = Preferences::instance();
        prefs.setBool(QStringLiteral("first_launch_theme_picker_shown_v1"), true);
        prefs.setBool(QStringLiteral("first_Time"), false);
        prefs.setString(WalkthroughService::seenKey(QStringLiteral("whats_new_intro_v2")), QStringLiteral("2"));
        world.open(QStringLiteral("home"));
        QVERIFY(homeOf(world));
        DashboardViewsWorld::settle(600);
        QVERIFY(!findIn<TutorialPromptDialog>(world.window()));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return findIn<TutorialPromptDialog>(world.window()) != nullptr; }, 4000));
        QVERIFY(world.shot(QStringLiteral("home_tour_prompt_light")));
    }
};

REGISTER_TEST(HomePartsTest);
REGISTER_TEST(HomeScreenTest);
#include "home_screen_test.moc"

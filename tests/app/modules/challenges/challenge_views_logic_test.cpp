/*
 * Checks the challenge views' rules without a server, mostly by calling a static function or
 * feeding a widget one snapshot and comparing the text, colour or size that comes out. Boundary
 * cases sit in data tables, each read by the slot of the same name without "_data". Tests that
 * need a live run build one with dabigatranRun and noSubmit, then drive the engine by advancing a
 * virtual clock and processing events. The clock source, the haptics player and the update manager
 * are shared by the whole process, so the tests that change them put them back through a scope
 * guard.
 */
#include <QLabel>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QTest>
#include <cmath>
#include <memory>
#include <QScopeGuard>
#include <QTimeZone>
#include <functional>

#include "app/modules/challenges/store/challenge_header_texts.h"
#include "app/modules/challenges/store/challenge_micro_coach.h"
#include "app/modules/challenges/store/challenge_week.h"
#include "app/modules/challenges/store/ghost_race.h"
#include "app/modules/challenges/view/challenge_leaderboard_screen.h"
#include "app/modules/challenges/view/celebration_overlay.h"
#include "app/modules/challenges/view/challenge_image.h"
#include "app/modules/challenges/view/challenge_board_chip.h"
#include "app/modules/challenges/view/challenge_coach_toast.h"
#include "app/modules/challenges/view/challenge_mode_header.h"
#include "app/modules/challenges/view/challenge_option_row.h"
#include "app/modules/challenges/view/challenge_question_card.h"
#include "app/modules/challenges/view/challenge_play_screen.h"
#include "app/modules/challenges/view/challenge_attempt_strip.h"
#include "app/modules/challenges/view/versus_header.h"
#include "app/modules/challenges/view/challenge_result_screen.h"
#include "app/modules/challenges/view/challenge_setup_sheet.h"
#include "app/modules/challenges/view/pressure_gap_screen.h"
#include "app/modules/challenges/challenges.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/shell/restart_hint_banner.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

// The rules the challenge views draw from: the week's today tile by the UTC date, the ghost's
// replay, the headers' figures, the answer colours, the coach's lines, the result's celebration.
class ChallengeViewsLogicTest : public QObject {
    Q_OBJECT
private slots:
    void weekday_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("today");
        // The offset is 19800 s, or 5 h 30 min. 02:00 on Monday 4 March less that is 20:30 on
        // Sunday 3 March in UTC, so the day number is 0. A version that read the local date would
        // give 1.
        QTest::newRow("Monday 02:00 at +5:30 is Sunday in UTC") << QDateTime(QDate(2024, 3, 4), QTime(2, 0), QTimeZone(19800)) << 0;
        QTest::newRow("Saturday noon UTC") << QDateTime(QDate(2024, 3, 9), QTime(12, 0), Qt::UTC) << 6;
        QTest::newRow("Sunday 23:59 UTC") << QDateTime(QDate(2024, 3, 10), QTime(23, 59), Qt::UTC) << 0;
        QTest::newRow("Wednesday 00:00 UTC") << QDateTime(QDate(2024, 3, 6), QTime(0, 0), Qt::UTC) << 3;
    }
    void weekday() {
        QFETCH(QDateTime, now);
        QFETCH(int, today);
        QCOMPARE(challenge_week::todayNumber(now), today);
        // All seven days are checked against each moment, so the edges are covered too: with today
        // at 0 no day is past, and with today at 6 no day is still to come.
        for (const auto& d : challenge_week::days()) {
            const auto expected = d.number == today ? challenge_week::DayState::today
                                                    : (d.number < today ? challenge_week::DayState::past : challenge_week::DayState::future);
            // The enum values are cast to int so that a failed comparison can print them.
            QCOMPARE(int(challenge_week::stateOf(d.number, now)), int(expected));
        }
    }
    // The fixed week, Sunday first: each day's label, theme and emoji.
    void weekTable() {
        const QList<QStringList> expected{{"Sun", "Showdown", "💀"}, {"Mon", "Mixed", "🎯"}, {"Tue", "Trauma", "🚑"}, {"Wed", "Weak Day", "📈"},
                                          {"Thu", "Throwback", "⏪"}, {"Fri", "Sprint", "⚡"}, {"Sat", "Subject", "📚"}};
        const auto days = challenge_week::days();
        // The sizes are compared first because the loop indexes both lists by the expected length;
        // a shorter table would otherwise be read past its end.
        QCOMPARE(days.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            // The number must equal the position, since the rest of the week's logic compares
            // these numbers to tell past days from future ones.
            QCOMPARE(days[i].number, i);
            // The extra parentheses keep the commas inside the braces from being read as further
            // macro arguments.
            QCOMPARE((QStringList{days[i].label, days[i].theme, days[i].emoji}), expected[i]);
        }
    }
    void historyDate() {
        QCOMPARE(challenge_week::historyDate(QStringLiteral("2024-03-07T23:30:00Z")), QStringLiteral("2024-03-07"));
        // The date is kept as the server wrote it, not moved to UTC: 01:30 at +05:30 is 20:00 on 6
        // March in UTC, yet the 7th is expected. This differs from todayNumber, which does
        // convert.
        QCOMPARE(challenge_week::historyDate(QStringLiteral("2024-03-07T01:30:00+05:30")), QStringLiteral("2024-03-07"));
        // Text that is no date and a null string both end in the dash, so a broken history entry
        // still has something to show.
        QCOMPARE(challenge_week::historyDate(QStringLiteral("yesterday")), QStringLiteral("—"));
        QCOMPARE(challenge_week::historyDate(QString()), QStringLiteral("—"));
    }

    // One ghost answer a second at most, once its time has passed since the previous reveal.
    void ghostRace() {
        GhostOpponentData g;
        // Each answer holds its seconds and whether it was right. The middle one takes 0 s, which
        // tests that two answers never come out in the same tick.
        g.answers = {GhostAnswer{2, true}, GhostAnswer{0, false}, GhostAnswer{3, true}};
        GhostRace race(g);
        // Traced by ticks: the first answer needs 2 s and appears on tick 2. The second needs none
        // but waits for tick 3. The third needs 3 s counted from there and appears on tick 6. Tick
        // 7 finds nothing left and reveals nothing.
        const QList<bool> reveals{false, true, true, false, false, true, false};
        QList<bool> got;
        for (int i = 0; i < reveals.size(); ++i) got << race.tick();
        QCOMPARE(got, reveals);
        // Two of the three answers were right, so the count must follow the flag and not the
        // number of reveals.
        QCOMPARE(race.correct(), qint64(2));
        QVERIFY(race.done());
        QCOMPARE(race.name(), QStringLiteral("Ghost"));
    }

    // The race header: the standing pill by the two counts, the seconds pill red from 5 s, the
    // bars' shares of the question count held to 0…1, and "Best you" until a ghost arrives.
    void versusHeader_data() {
        QTest::addColumn<qint64>("you");
        QTest::addColumn<qint64>("ghost");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("standing");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("low");
        QTest::addColumn<double>("yourShare");
        // The shares are taken over the 20 questions the test passes in: 4 / 20 is 0.2, 5 / 20 is
        // 0.25. The seconds here and in the next row are 6 and 5, the two sides of the low-time
        // limit.
        QTest::newRow("tied") << qint64(4) << qint64(4) << qint64(6) << "Tied" << int(VersusHeader::Tone::tied) << false << 0.2;
        QTest::newRow("ahead") << qint64(5) << qint64(3) << qint64(5) << "Ahead by 2" << int(VersusHeader::Tone::ahead) << true << 0.25;
        QTest::newRow("behind") << qint64(2) << qint64(5) << qint64(0) << "Behind by 3" << int(VersusHeader::Tone::behind) << true << 0.1;
        QTest::newRow("half") << qint64(10) << qint64(0) << qint64(30) << "Ahead by 10" << int(VersusHeader::Tone::ahead) << false << 0.5;
        // 25 / 20 would be 1.25; the share is cut to 1 while the standing text still counts the
        // full lead of 25.
        QTest::newRow("more than the count fills the bar") << qint64(25) << qint64(0) << qint64(30) << "Ahead by 25" << int(VersusHeader::Tone::ahead) << false << 1.0;
    }
    void versusHeader() {
        QFETCH(qint64, you);
        QFETCH(qint64, ghost);
        QFETCH(qint64, seconds);
        QFETCH(QString, standing);
        QFETCH(int, tone);
        QFETCH(bool, low);
        QFETCH(double, yourShare);
        VersusHeader header;
        // The question position is fixed at 3 of 20, and the ghost's name is left out first so
        // that the fallback label can be seen before a real name replaces it.
        header.update(you, 3, 20, ghost, std::nullopt, seconds);
        QCOMPARE(header.findChild<KitText*>(QStringLiteral("versusQuestion"))->text(), QStringLiteral("Q 3 / 20"));
        QCOMPARE(header.findChild<KitText*>(QStringLiteral("versusStanding"))->text(), standing);
        QCOMPARE(int(header.tone()), tone);
        QCOMPARE(header.lowTime(), low);
        auto* secondsText = header.findChild<KitText*>(QStringLiteral("versusSeconds"));
        QCOMPARE(secondsText->text(), QStringLiteral("%1s").arg(seconds));
        QCOMPARE(secondsText->textStyle().color, low ? QColor(0xFFF44336) : AppTokens::ink(&header));
        const QColor standingInk = header.findChild<KitText*>(QStringLiteral("versusStanding"))->textStyle().color;
        // The pill's ink is derived from the tone a second time here, so a header with the right
        // tone but a text left in the old colour fails.
        QCOMPARE(standingInk, tone == int(VersusHeader::Tone::ahead) ? AppTokens::success(&header)
                              : tone == int(VersusHeader::Tone::behind) ? AppTokens::danger(&header) : AppTokens::ink(&header));
        auto* yours = header.findChild<VersusBar*>(QStringLiteral("versusYou"));
        auto* theirs = header.findChild<VersusBar*>(QStringLiteral("versusGhost"));
        QCOMPARE(yours->label(), QStringLiteral("You"));
        QCOMPARE(yours->fraction(), yourShare);
        QCOMPARE(theirs->label(), QStringLiteral("Best you"));  // no ghost yet
        QCOMPARE(theirs->fraction(), VersusHeader::share(ghost, 20));
        // The bar pointer was fetched before this second update, so the update has to relabel the
        // existing bar. Rebuilding the bars would leave the pointer dangling.
        header.update(you, 3, 20, ghost, QStringLiteral("Ghost"), seconds);
        QCOMPARE(theirs->label(), QStringLiteral("Ghost"));
        // A run with no questions gives an empty bar instead of a division by zero.
        QCOMPARE(VersusHeader::share(3, 0), 0.0);
    }

    // The gauge's figure (the ring's seconds, the sprint's clock, the streak) follows the text
    // size until it would reach the ring's track or the clock box's edge, then stops growing.
    void gaugeFigureStaysInsideItsGauge_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("scale");
        for (const double scale : {1.0, 1.75, 2.0}) {
            const QByteArray at = QByteArray::number(int(scale * 100)) + " %";
            QTest::newRow("rapid fire, " + at) << int(ChallengeType::rapidFire) << scale;
            QTest::newRow("sprint, " + at) << int(ChallengeType::sprint) << scale;
            QTest::newRow("streak, " + at) << int(ChallengeType::streakMaster) << scale;
        }
    }
    void gaugeFigureStaysInsideItsGauge() {
        QFETCH(int, type);
        QFETCH(double, scale);
        QWidget host;
        // The scale is set on the parent before the header is built beneath it, so the header
        // meets the enlarged text from its first layout on.
        theme_context::setTextScale(&host, scale);
        ChallengeConfig config;
        config.globalSeconds = 300;
        config.secondsPerQuestion = 30;
        auto* header = new ChallengeModeHeader(ChallengeType(type), config, &host);
        // One snapshot serves all three modes, each of which takes its own field for the gauge: 27
        // s of 30 for rapid fire, 288 s for the sprint, which its clock writes as 4:48, and the
        // streak of 12.
        ChallengePlaySnapshot s;
        s.secondsLeft = 27;
        s.globalSecondsLeft = 288;
        s.lives = 3;
        s.streak = 12;
        header->update(s, nullptr);
        QVERIFY(!header->gaugeFigure().isEmpty());
        // The metrics come from the font the header actually chose after any shrinking, not from
        // the theme's font, so the check measures what will be drawn.
        const QFontMetricsF fm(header->gaugeFigureFont());
        const QRectF room = header->gaugeFigureRoom();
        const QString seen = QStringLiteral("\"%1\" %2 x %3 in %4 x %5")
                                 .arg(header->gaugeFigure()).arg(fm.horizontalAdvance(header->gaugeFigure())).arg(fm.tightBoundingRect(header->gaugeFigure()).height())
                                 .arg(room.width()).arg(room.height());
        // Width is measured by the advance and height by the tight bounding box, because digits
        // fill much less than a full line's height. The half pixel allows for fractional metrics.
        QVERIFY2(fm.horizontalAdvance(header->gaugeFigure()) <= room.width() + 0.5, qPrintable(seen));
        QVERIFY2(fm.tightBoundingRect(header->gaugeFigure()).height() <= room.height() + 0.5, qPrintable(seen));
        if (scale == 1.0) {
            // At the normal size the figure is drawn at its own size.
            const QFont own = AppTokens::numeric(header, ChallengeType(type) == ChallengeType::rapidFire ? 20 : 18).font;
            // Both sizes are compared because QFont keeps only one of them: a font set in pixels
            // reports -1 for its point size, and the other way round. Comparing one alone could
            // match -1 with -1.
            QCOMPARE(header->gaugeFigureFont().pixelSize(), own.pixelSize());
            QCOMPARE(header->gaugeFigureFont().pointSizeF(), own.pointSizeF());
        }
    }

    // The setup sheet's type rows are as tall as their title and description need at the text
    // size in force (64 at the normal size), so neither line nor the "Recommended" badge is cut.
    void setupRowsHoldTheirLines_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("175 %") << 1.75;
        QTest::newRow("200 %") << 2.0;
    }
    void setupRowsHoldTheirLines() {
        QFETCH(double, scale);
        QWidget host;
        theme_context::setTextScale(&host, scale);
        // The layout gives the sheet its real width and height, and the test waits for the window
        // to be exposed because the row heights are final only after that layout has run.
        auto* col = new QVBoxLayout(&host);
        ChallengeSource source;
        source.title = QStringLiteral("Vozaza Speed Round");
        auto* sheet = new ChallengeSetupSheet(source, &host);
        col->addWidget(sheet);
        host.resize(720, 1400);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The rows are found by the prefix of their object names, so renaming them breaks the
        // test. The count of five guards against a loop that passes because it found nothing.
        const QList<QWidget*> rows = sheet->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^type_")));
        QCOMPARE(rows.size(), 5);
        for (QWidget* row : rows) {
            QFont title = AppTokens::body(row).font;
            title.setWeight(QFont::Bold);
            // The need is 10 above, the bold title, 1 between the lines, the caption and 10 below.
            // The line heights come from the fonts in force, so with lines of 35 and 28 the row
            // would have to be at least 84 high.
            const int needed = 10 + QFontMetrics(title).height() + 1 + QFontMetrics(AppTokens::caption(row).font).height() + 10;
            QVERIFY2(row->height() >= needed, qPrintable(QStringLiteral("%1 is %2 high, its lines need %3").arg(row->objectName()).arg(row->height()).arg(needed)));
            // At the normal size the row must be exactly 64, so a change that only makes the rows
            // taller does not pass unnoticed.
            if (scale == 1.0) QCOMPARE(row->height(), 64);
        }
    }

    // The mode headers' colours follow their own clocks and counts: the rapid-fire ring and hint
    // and survival's seconds turn red at 5 s, the streak's time left at 30 s while its box follows
    // the streak (orange from 10, danger when broken), survival's last life is red.
    void modeHeaderColours_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("runSeconds");
        QTest::addColumn<qint64>("lives");
        QTest::addColumn<qint64>("streak");
        QTest::addColumn<bool>("brokeNow");
        QTest::addColumn<QString>("gauge");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("second");
        const int rapid = int(ChallengeType::rapidFire), survival = int(ChallengeType::survival), streak = int(ChallengeType::streakMaster),
                  sprint = int(ChallengeType::sprint);
        // The run's seconds are 0 in both rapid-fire rows, yet the gauge stays in the accent at 6
        // s. That shows this mode reads the question's clock and ignores the run's.
        QTest::newRow("rapid fire at 6 s") << rapid << qint64(6) << qint64(0) << qint64(3) << qint64(0) << false << "accent" << "accent" << "muted";
        QTest::newRow("rapid fire at 5 s") << rapid << qint64(5) << qint64(0) << qint64(3) << qint64(0) << false << "clockRed" << "accent" << "clockRed";
        QTest::newRow("survival, 6 s, full lives") << survival << qint64(6) << qint64(0) << qint64(3) << qint64(0) << false << "heart" << "ink" << "muted";
        // The seconds and the lives colour different texts: at 5 s the side turns red, but with 2
        // lives left the lives line stays muted. The next row turns this round, with 20 s and one
        // life.
        QTest::newRow("survival, 5 s, 2 lives") << survival << qint64(5) << qint64(0) << qint64(2) << qint64(0) << false << "heart" << "clockRed" << "muted";
        QTest::newRow("survival, last life") << survival << qint64(20) << qint64(0) << qint64(1) << qint64(0) << false << "heart" << "ink" << "heart";
        // This row and the next hold the question's clock at 30 and move both the run's clock and
        // the streak across their limits: 31 to 30 s for the side, 9 to 10 for the gauge.
        QTest::newRow("streak of 9, 31 s left") << streak << qint64(30) << qint64(31) << qint64(3) << qint64(9) << false << "accent" << "muted" << "muted";
        QTest::newRow("streak of 10, 30 s left") << streak << qint64(30) << qint64(30) << qint64(3) << qint64(10) << false << "orange" << "clockRed" << "muted";
        // The broken state wins over the count: a streak of 0 alone would leave the gauge in the
        // accent, and only the wrong answer just given makes it danger.
        QTest::newRow("streak just broken") << streak << qint64(30) << qint64(120) << qint64(3) << qint64(0) << true << "danger" << "muted" << "muted";
        QTest::newRow("sprint at 31 s") << sprint << qint64(30) << qint64(31) << qint64(3) << qint64(0) << false << "accent" << "ink" << "muted";
        // The sprint's gauge follows the run's clock, with the same limit of 30 s as the streak's
        // time left, while the question's clock stays at 30 in both sprint rows.
        QTest::newRow("sprint at 30 s") << sprint << qint64(30) << qint64(30) << qint64(3) << qint64(0) << false << "clockRed" << "ink" << "muted";
    }
    void modeHeaderColours() {
        QFETCH(int, type);
        QFETCH(qint64, seconds);
        QFETCH(qint64, runSeconds);
        QFETCH(qint64, lives);
        QFETCH(qint64, streak);
        QFETCH(bool, brokeNow);
        QWidget host;
        ChallengeConfig config;
        config.globalSeconds = 300;
        auto* header = new ChallengeModeHeader(ChallengeType(type), config, &host);
        ChallengePlaySnapshot s;
        s.secondsLeft = seconds;
        s.globalSecondsLeft = runSeconds;
        s.lives = lives;
        s.streak = streak;
        // A broken streak is an answered question whose answer was wrong. In the other rows the
        // question is still open and the last answer counts as right, so nothing marks a break.
        s.answered = brokeNow;
        s.lastCorrect = !brokeNow;
        header->update(s, nullptr);
        // Turns a role name from the table into a colour. The theme's colours are asked for on the
        // header itself, so they are the ones its own theme gives. A name not listed falls through
        // to the accent, so a misspelt role in a new row is read as "accent".
        const auto colour = [&](const QString& role) {
            if (role == QLatin1String("clockRed")) return QColor(0xFFF44336);
            if (role == QLatin1String("heart")) return QColor(0xFFE53935);
            if (role == QLatin1String("orange")) return QColor(0xFFFF6F00);
            if (role == QLatin1String("danger")) return AppTokens::danger(header);
            if (role == QLatin1String("ink")) return AppTokens::ink(header);
            if (role == QLatin1String("muted")) return AppTokens::muted(header);
            return AppTokens::accent(header);
        };
        QFETCH(QString, gauge);
        QFETCH(QString, side);
        QFETCH(QString, second);
        QCOMPARE(header->gaugeColour(), colour(gauge));
        QCOMPARE(header->sideColour(), colour(side));
        QCOMPARE(header->secondColour(), colour(second));
        // The texts draw in those colours.
        QCOMPARE(header->findChild<KitText*>(QStringLiteral("headerSecond"))->textStyle().color, colour(second));
        // Rapid fire's side colour is checked through sideColour() alone; the text lookup is left
        // out for that mode because the found pointer is used without a check.
        if (ChallengeType(type) != ChallengeType::rapidFire)
            QCOMPARE(header->findChild<KitText*>(QStringLiteral("headerSide"))->textStyle().color, colour(side));
    }

    void headerTexts_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("clock");
        QTest::newRow("4:05") << qint64(245) << "4:05";
        QTest::newRow("1:05") << qint64(65) << "1:05";
        QTest::newRow("0:30") << qint64(30) << "0:30";
        // 6500 s is 108 min 20 s. Only the minutes are capped, to 99, and the seconds stay as they
        // were, hence 99:20 and not 99:59.
        QTest::newRow("minutes stay at 99") << qint64(6500) << "99:20";
        // A clock that has run past its end reads zero and never shows a minus sign.
        QTest::newRow("below zero") << qint64(-3) << "0:00";
    }
    void headerTexts() {
        QFETCH(qint64, seconds);
        // QTEST compares with the "clock" column of the current row, so that value needs no fetch
        // of its own.
        QTEST(challenge_header_texts::clock(seconds), "clock");
    }
    void headerLines() {
        using namespace challenge_header_texts;
        // With nothing answered the accuracy is 0, not a division by zero. Two of three is 66.7
        // and is rounded up to 67.
        QCOMPARE(sprintAccuracy(0, 0), QStringLiteral("0 correct · 0% acc"));
        QCOMPARE(sprintAccuracy(2, 3), QStringLiteral("2 correct · 67% acc"));
        QCOMPARE(livesLine(3), QStringLiteral("Full lives"));
        QCOMPARE(livesLine(2), QStringLiteral("2 lives left"));
        QCOMPARE(livesLine(1), QStringLiteral("1 life left"));
        QCOMPARE(versusStanding(0), QStringLiteral("Tied"));
        QCOMPARE(versusStanding(2), QStringLiteral("Ahead by 2"));
        QCOMPARE(versusStanding(-1), QStringLiteral("Behind by 1"));
        // The ring shows the part of the time that is left, 15 / 30. A limit of 0 gives an empty
        // ring rather than a division by zero.
        QCOMPARE(ringFraction(15, 30), 0.5);
        QCOMPARE(ringFraction(15, 0), 0.0);
        QCOMPARE(ChallengeLeaderboardScreen::placeFor(1), QStringLiteral("🥇"));
        QCOMPARE(ChallengeLeaderboardScreen::placeFor(3), QStringLiteral("🥉"));
        QCOMPARE(ChallengeLeaderboardScreen::placeFor(4), QStringLiteral("#4"));
        QCOMPARE(ChallengeLeaderboardScreen::placeFor(2), QStringLiteral("🥈"));
        // Rank 0 is pinned as well: placeFor answers with the third medal, while medalColour below
        // treats the same rank as having none and returns the muted colour.
        QCOMPARE(ChallengeLeaderboardScreen::placeFor(0), QStringLiteral("🥉"));
        QWidget c;
        QCOMPARE(ChallengeLeaderboardScreen::medalColour(1, &c), QColor(0xFFFFC107));
        QCOMPARE(ChallengeLeaderboardScreen::medalColour(2, &c), QColor(0xFFB0BEC5));
        QCOMPARE(ChallengeLeaderboardScreen::medalColour(3, &c), QColor(0xFFD7BC91));
        QCOMPARE(ChallengeLeaderboardScreen::medalColour(0, &c), AppTokens::muted(&c));
        // The board cuts the fraction off: 87.9 reads 87%. The sprint line above rounds instead,
        // so the two must not share one helper without a thought.
        QCOMPARE(ChallengeLeaderboardScreen::subtitleFor(json_kit::parse(QByteArray(R"({"accuracy": 87.9, "best_streak": 6})"))),
                 QStringLiteral("87% · 🔥 6"));
    }

    // The single-screen attempt's ring and streak pill.
    void attemptStrip() {
        using namespace challenge_header_texts;
        // With the flag set, 60 s and more are shown in whole minutes, rounded down: 125 / 60
        // gives 2m and 200 / 60 gives 3m. Below 60 the bare seconds return, and without the flag
        // they are shown at any length.
        QCOMPARE(attemptRingText(125, true), QStringLiteral("2m"));
        QCOMPARE(attemptRingText(200, true), QStringLiteral("3m"));
        QCOMPARE(attemptRingText(59, true), QStringLiteral("59"));
        QCOMPARE(attemptRingText(125, false), QStringLiteral("125"));
        // The pill starts at a streak of 3; a shorter one yields a null string.
        QCOMPARE(attemptStreakPill(2), QString());
        QCOMPARE(attemptStreakPill(3), QStringLiteral("🔥 3"));
        QCOMPARE(attemptRingText(60, true), QStringLiteral("1m"));
        // The ring turns red at 5 s shown, not at 6: the run's clock in sprint, the question's otherwise.
        ChallengeConfig config;
        config.globalSeconds = 300;
        ChallengeAttemptStrip sprint(ChallengeType::sprint, config);
        ChallengePlaySnapshot s;
        // The question's clock is held at 30 while the run's goes from 6 to 5, so the sprint's
        // ring can turn low only through the run's clock.
        s.secondsLeft = 30;
        s.globalSecondsLeft = 6;
        sprint.update(s);
        QVERIFY(!sprint.ringLow());
        s.globalSecondsLeft = 5;
        sprint.update(s);
        QVERIFY(sprint.ringLow());
        QCOMPARE(sprint.ringText(), QStringLiteral("5"));
        ChallengeAttemptStrip rapid(ChallengeType::rapidFire, config);
        // The snapshot still carries 5 s for the run from the sprint above. The ring not being low
        // and reading 6 proves that rapid fire looks at the question's clock.
        s.secondsLeft = 6;
        rapid.update(s);
        QVERIFY(!rapid.ringLow());
        QCOMPARE(rapid.ringText(), QStringLiteral("6"));
    }

    // The answer colours: the correct row green while revealing, a wrong pick red, a time-out
    // (nothing picked) only the correct row.
    void optionLooks() {
        using L = ChallengeOptionRow::Look;
        const std::optional<QString> a = QStringLiteral("A");
        // The arguments are the row's own letter, the picked letter, the right letter and whether
        // the answer is being revealed. Here A was picked and B is right, so A's row is the wrong
        // one.
        QCOMPARE(ChallengeOptionRow::lookFor(QStringLiteral("A"), a, QStringLiteral("B"), true), L::wrong);
        QCOMPARE(ChallengeOptionRow::lookFor(QStringLiteral("B"), a, QStringLiteral("B"), true), L::correct);
        QCOMPARE(ChallengeOptionRow::lookFor(QStringLiteral("C"), a, QStringLiteral("B"), true), L::normal);
        // Before the reveal a pick is merely marked as selected, even though A is wrong; colouring
        // it earlier would give the answer away.
        QCOMPARE(ChallengeOptionRow::lookFor(QStringLiteral("A"), a, QStringLiteral("B"), false), L::selected);
        // Nothing was picked, so no row may turn red: A stays normal although it is not the right
        // answer.
        QCOMPARE(ChallengeOptionRow::lookFor(QStringLiteral("A"), std::nullopt, QStringLiteral("B"), true), L::normal);
        QCOMPARE(ChallengeOptionRow::lookFor(QStringLiteral("B"), std::nullopt, QStringLiteral("B"), true), L::correct);
        // A right pick shows as right, not as a wrong one.
        QCOMPARE(ChallengeOptionRow::lookFor(QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("B"), true), L::correct);
    }

    // The question's MCQ id stands in an accent-soft pill, only when it has one.
    void mcqIdPill() {
        // The host is declared before the cards that take it as parent, so the cards are destroyed
        // first and leave its child list. In the other order the host would delete objects that
        // live on the stack.
        QWidget host;
        ChallengeQuestion q;
        q.questionText = QStringLiteral("Which drug?");
        q.mcqDisplayId = QStringLiteral("MCQ-2041");
        ChallengeQuestionCard with(q, std::nullopt, false, false, {}, &host);
        auto* pill = with.findChild<RoundedBox*>(QStringLiteral("mcqIdPill"));
        QVERIFY(pill);
        auto* id = pill->findChild<KitText*>(QStringLiteral("mcqIdBadge"));
        QVERIFY(id);
        QCOMPARE(id->text(), QStringLiteral("MCQ-2041"));
        QCOMPARE(id->textStyle().color, AppTokens::accent(&with));
        // The question is reused with only its id cleared and a new card is built from it, so the
        // missing pill can come from nothing but the empty id.
        q.mcqDisplayId.clear();
        ChallengeQuestionCard without(q, std::nullopt, false, false, {}, &host);
        QVERIFY(!without.findChild<RoundedBox*>(QStringLiteral("mcqIdPill")));
    }

    // Survival always has three heart slots: a lost life's heart settles at 0.85 of the size
    // (eased), a life left keeps the full size, whatever "lives" the run started with.
    void survivalHearts() {
        ChallengeConfig config;
        // Five lives are more than the three hearts, so all three must start full; the surplus has
        // no slot of its own.
        config.lives = 5;
        ChallengeModeHeader header(ChallengeType::survival, config);
        ChallengePlaySnapshot s;
        s.lives = 5;
        header.update(s, nullptr);
        for (int i = 0; i < 3; ++i) QCOMPARE(header.heartScale(i), 1.0);
        // The question and the lives line share the band under the hearts' row.
        auto* band = header.findChild<RoundedBox*>(QStringLiteral("survivalBand"));
        QVERIFY(band && band->findChild<KitText*>(QStringLiteral("headerFirst")) && band->findChild<KitText*>(QStringLiteral("headerSecond")));
        QVERIFY(!band->findChild<KitText*>(QStringLiteral("headerSide")));
        // A heart is full while its index is below the lives left: with 2 lives, hearts 0 and 1
        // stay at 1.0 and heart 2 shrinks.
        s.lives = 2;
        header.update(s, nullptr);
        // The shrinking is animated, so the value is polled until it settles. The two hearts that
        // are kept can be compared at once.
        QTRY_VERIFY(qAbs(header.heartScale(2) - 0.85) < 1e-9);
        QCOMPARE(header.heartScale(0), 1.0);
        QCOMPARE(header.heartScale(1), 1.0);
        // Going from 2 straight to 0 makes two hearts shrink in a single update, so each slot
        // needs its own motion.
        s.lives = 0;
        header.update(s, nullptr);
        QTRY_VERIFY(qAbs(header.heartScale(0) - 0.85) < 1e-9 && qAbs(header.heartScale(1) - 0.85) < 1e-9);
        QCOMPARE(header.secondColour(), AppTokens::muted(&header));  // "1 life left", not red, at 0
    }

    // The mode screens' card draws an option's text from its markup, and a click on that text
    // picks the option; the single-screen attempt keeps the plain text.
    void optionMarkup() {
        QWidget host;
        host.resize(640, 480);
        ChallengeQuestion q;
        q.questionText = QStringLiteral("Which drug reverses dabigatran?");
        q.correctOption = QStringLiteral("B");
        // Only B carries markup, and B is the option that gets clicked, so the checks on text and
        // picking both run on a row drawn from tags.
        q.options = {{QStringLiteral("A"), QStringLiteral("Protamine"), QString()},
                     {QStringLiteral("B"), QStringLiteral("<b>Idarucizumab</b> (Praxbind)"), QString()}};
        QString picked;
        auto* full = new ChallengeQuestionCard(q, std::nullopt, false, false, [&](QString l) { picked = l; }, &host);
        // The card is not in a layout, so it gets its height from its own size hint. Without a
        // real size the rows would have no geometry to click on.
        full->resize(600, full->sizeHint().height());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        ChallengeOptionRow* b = full->rows().at(1);
        QVERIFY(b->content());
        // The plain form must have lost its tags, which shows that the text was parsed as markup;
        // trimming removes only white space that the document may add at the ends.
        QCOMPARE(b->content()->plainText().trimmed(), QStringLiteral("Idarucizumab (Praxbind)"));
        QVERIFY(b->content()->width() <= 480);
        QVERIFY(b->content()->geometry().isValid());
        // The centre of the text is used as a point in the row, so the click lands where a reader
        // would press and not on the letter badge or the margin.
        QTest::mouseClick(b, Qt::LeftButton, {}, b->content()->geometry().center());
        QCOMPARE(picked, QStringLiteral("B"));
        // The single-screen attempt's card: plain text, and no option picture.
        q.options[1].imageUrl = QStringLiteral("https://cdn.example.org/opt/b.png");
        ChallengeQuestionCard plain(q, std::nullopt, false, false, {}, &host, ChallengeQuestionCard::Style::plain);
        // In the plain style the row has no content widget at all, so content() is null there and
        // callers have to test it before use.
        QVERIFY(!plain.rows().at(1)->content());
        QVERIFY(!plain.findChild<ChallengeImage*>());
        // The same question in the default style does get its picture, which shows that the style,
        // and not the data, kept it out of the plain card.
        ChallengeQuestionCard pictured(q, std::nullopt, false, false, {}, &host);
        QVERIFY(pictured.rows().at(1)->findChild<ChallengeImage*>());
    }

    // Rapid fire buzzes once when a question's clock reaches 5 s, also with the haptics switch
    // off, and is armed again only by a clock above 10 s: the next question buzzes once more.
    void rapidFireLowTimeBuzz() {
        VirtualClock clock;
        Clock::setSource(&clock);
        QList<Haptics::Kind> buzzes;
        Haptics::setPlayer([&](Haptics::Kind k) { buzzes << k; });
        Haptics::setEnabled(false);
        // The player, the switch and the clock source are global, so a failing check that leaves
        // the function early must still reset them. The guard is declared after the clock and the
        // list it protects and before the screen: the screen goes first, then the globals are
        // reset, then the clock and the list die.
        const auto restore = qScopeGuard([] {
            Haptics::setEnabled(true);
            Haptics::setPlayer({});
            Clock::setSource(nullptr);
        });
        ChallengeSessionStart start = dabigatranRun(3);
        // 12 s lies above the 10 s at which the buzz is armed again. With a limit of 10 or less
        // the second question would stay silent.
        start.config.secondsPerQuestion = 12;
        RapidFireScreen screen(start, noSubmit());
        screen.resize(800, 600);
        screen.show();
        QTRY_VERIFY(screen.engine()->initialised());
        // Moves the clock a second at a time until `done` (at most a minute).
        const auto until = [&](const std::function<bool()>& done) {
            // At most 60 steps are taken, so a condition that never comes true ends in a failed
            // check and not in an endless loop. Small steps with events processed after each let
            // the engine see every second; a single large jump could skip the states under test.
            for (int i = 0; i < 60 && !done(); ++i) {
                clock.advance(1000);
                QCoreApplication::processEvents();
            }
            return done();
        };
        // The checks walk down through 6, 5 and 3 s in order. The wait uses "at most", so it also
        // ends if a step happens to pass the exact second.
        QVERIFY(until([&] { return screen.engine()->snapshot().secondsLeft <= 6; }));
        QVERIFY(buzzes.isEmpty());  // 6 s left: no buzz yet
        QVERIFY(until([&] { return screen.engine()->snapshot().secondsLeft <= 5; }));
        QCOMPARE(buzzes, QList<Haptics::Kind>{Haptics::Kind::medium});
        QVERIFY(until([&] { return screen.engine()->snapshot().secondsLeft <= 3; }));
        QCOMPARE(buzzes.size(), 1);  // 4 s and 3 s: no second buzz
        // Time out, the reveal and the pause: the next question's clock opens above 10 s.
        QVERIFY(until([&] { return screen.engine()->snapshot().index == 1; }));
        QVERIFY(until([&] { return screen.engine()->snapshot().secondsLeft <= 5; }));
        // Two buzzes in all: one for each question, with none added by the time-out, the reveal or
        // the pause between them.
        QCOMPARE(buzzes, (QList<Haptics::Kind>{Haptics::Kind::medium, Haptics::Kind::medium}));
        // The engine is disposed of while the virtual clock is still installed, before the locals
        // begin to unwind.
        screen.engine()->dispose();
    }

    // The coach's line stands in a pill of the ink at 86 %, fades in, and goes with the line;
    // the play screen shows the third straight right answer's line and clears it 2 s later.
    void coachToast() {
        VirtualClock clock;
        Clock::setSource(&clock);
        // Declared after the clock and before the screen, so the source is reset once the screen
        // is gone and while the clock still exists.
        const auto restore = qScopeGuard([] { Clock::setSource(nullptr); });
        RapidFireScreen screen(dabigatranRun(5), noSubmit());
        screen.resize(800, 600);
        screen.show();
        QTRY_VERIFY(screen.engine()->initialised());
        const auto until = [&](const std::function<bool()>& done) {
            // Forty steps of 100 ms cover 4 s of clock time, enough both for the pause between two
            // questions and for the 2 s that the coach's line stays up.
            for (int i = 0; i < 40 && !done(); ++i) {
                clock.advance(100);
                QCoreApplication::processEvents();
            }
            return done();
        };
        auto* toast = screen.findChild<ChallengeCoachToast*>();
        QVERIFY(toast);
        // Each round waits for the engine to reach the question before picking; a pick sent during
        // the previous reveal would not count for the new one. B is right in every copy, so the
        // third pick makes a streak of 3.
        for (qint64 index = 0; index < 3; ++index) {
            QVERIFY(until([&] { return screen.engine()->snapshot().index == index; }));
            screen.engine()->onPick(QStringLiteral("B"));
        }
        // No events are processed between the pick and this check, so the line has to appear as
        // part of handling the pick.
        QVERIFY(toast->isVisible());
        QCOMPARE(toast->message(), QStringLiteral("🔥 On fire! Keep this pace."));
        // The fade is waited for in real time while the virtual clock stands still, so the line's
        // 2 s cannot run out in the meantime.
        QTRY_COMPARE(toast->opacity(), 1.0);
        QCOMPARE(toast->pillColour(), kit_color::at(AppTokens::ink(toast), 0.86));
        QVERIFY(toast->geometry().width() <= 460);
        QVERIFY(until([&] { return !toast->isVisible(); }));  // the line's 2 s are up
        // The snapshot must drop the message too; hiding only the toast would let the next update
        // bring the old line back.
        QVERIFY(!screen.engine()->snapshot().coachMessage);
        screen.engine()->dispose();
    }

    // The boards' chips: the chosen one tinted with the accent (fill at 15 %, border and text),
    // the others on surface2 with the border colour and ink.
    void boardChips() {
        ChallengeBoardChip chosen(QStringLiteral("Weekly"), true, true, {});
        ChallengeBoardChip other(QStringLiteral("Daily"), false, true, {});
        // The expected fill is built the same way as the chip's: the accent with its alpha set to
        // 0.15, left translucent and not blended with the surface. QColor's comparison includes
        // the alpha.
        QColor tint = AppTokens::accent(&chosen);
        tint.setAlphaF(0.15);
        QCOMPARE(chosen.fillColour(), tint);
        QCOMPARE(chosen.edgeColour(), AppTokens::accent(&chosen));
        QCOMPARE(chosen.textColour(), AppTokens::accent(&chosen));
        QCOMPARE(other.fillColour(), AppTokens::surface2(&other));
        QCOMPARE(other.edgeColour(), AppTokens::border(&other));
        QCOMPARE(other.textColour(), AppTokens::ink(&other));
        // The third argument separates the two rows of chips: true for the period row, false for
        // the type row. Only this one passes false, and its size hint must be the taller.
        ChallengeBoardChip type(QStringLiteral("🔥 Rapid Fire"), false, false, {});
        QVERIFY(type.sizeHint().height() > other.sizeHint().height());  // the period row's chips are the smaller
    }

    // A stem picture that fails says so with its address selectable; one that loads is shown. An
    // option with a picture grows by it under its text; one without has none.
    void questionPictures_data() {
        QTest::addColumn<bool>("fail");
        QTest::newRow("loads") << false;
        QTest::newRow("fails") << true;
    }
    void questionPictures() {
        QFETCH(bool, fail);
        // The loader is declared before the host, because the pictures and rows under the host
        // hold its address. The host and its children are destroyed first, so none of them
        // outlives the loader.
        FakeImageLoader loader;
        loader.fail = fail;
        QWidget host;
        host.resize(600, 400);
        const QString url = QStringLiteral("https://cdn.example.org/stem/ecg-12.png");
        auto* stem = new ChallengeImage(ChallengeImage::Kind::stem, url, &loader, &host);
        stem->resize(560, stem->height());
        host.show();
        // Loading finishes later through the event loop, so the test waits for any state other
        // than loading and only then asks which one it was. A wrong outcome then fails at once
        // instead of timing out.
        QTRY_VERIFY(stem->state() != ChallengeImage::State::loading);
        QCOMPARE(stem->state(), fail ? ChallengeImage::State::failed : ChallengeImage::State::shown);
        auto* failedBox = stem->findChild<QWidget*>(QStringLiteral("challengeImageFailed"));
        // The failure box exists only after a failure; a loaded picture must not carry a hidden
        // one.
        QCOMPARE(failedBox != nullptr, fail);
        if (fail) {
            bool said = false;
            for (KitText* t : stem->findChildren<KitText*>()) said = said || t->text() == QStringLiteral("Image failed to load");
            QVERIFY(said);
            auto* address = stem->findChild<QLabel*>(QStringLiteral("challengeImageUrl"));
            QVERIFY(address);
            // The address is shown in full and can be selected, so a student can copy it into a
            // report.
            QCOMPARE(address->text(), url);
            QVERIFY(address->textInteractionFlags() & Qt::TextSelectableByMouse);
        }

        // Both options have the same text and differ only in the picture's address, so any
        // difference in height comes from the picture. The check runs in both data rows, so the
        // row with a picture must be taller whether the loader succeeds or fails.
        ChallengeOption plain{QStringLiteral("A"), QStringLiteral("Atrial flutter"), QString()};
        ChallengeOption pictured{QStringLiteral("B"), QStringLiteral("Atrial flutter"), QStringLiteral("https://cdn.example.org/opt/b.png")};
        auto* without = new ChallengeOptionRow(plain, ChallengeOptionRow::Look::normal, false, {}, &host, &loader);
        auto* with = new ChallengeOptionRow(pictured, ChallengeOptionRow::Look::normal, false, {}, &host, &loader);
        QVERIFY(!without->findChild<ChallengeImage*>());
        QVERIFY(with->findChild<ChallengeImage*>());
        QVERIFY(with->heightForWidth(500) > without->heightForWidth(500));
    }

    // The pressure gap: the gap's sign, the teaser's topic (first in trouble, in the server's
    // order) and its line from rounded accuracies.
    void pressureGapTexts_data() {
        QTest::addColumn<qint64>("gap");
        QTest::addColumn<QString>("text");
        // Only a gap above zero gets an added sign. The minus of a negative gap is the number's
        // own, so nothing may be put in front of it.
        QTest::newRow("twelve") << qint64(12) << "+12%";
        QTest::newRow("one") << qint64(1) << "+1%";
        QTest::newRow("zero, no sign") << qint64(0) << "0%";
        QTest::newRow("negative") << qint64(-5) << "-5%";
    }
    void pressureGapTexts() {
        QFETCH(qint64, gap);
        QFETCH(QString, text);
        QCOMPARE(PressureGapScreen::gapText(gap), text);
    }
    void pressureGapTeaser() {
        const auto topic = [](const char* name, const char* status) { return Json{{"name", name}, {"status", status}}; };
        // A critical topic later does not win over an earlier one that needs practice.
        const auto chosen = PressureGapTeaserCard::chooseTopic({topic("Renal", "ok"), topic("A", "practice_needed"), topic("B", "critical")});
        QVERIFY(chosen);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(*chosen, "name")), QStringLiteral("A"));
        // With no topic in trouble, or no topics at all, the result is empty, and a caller has to
        // test it before reading a name.
        QVERIFY(!PressureGapTeaserCard::chooseTopic({topic("A", "ok"), topic("B", "fine")}));
        QVERIFY(!PressureGapTeaserCard::chooseTopic({}));
        // Both figures are rounded before they are subtracted: 80.6 becomes 81, 61.5 becomes 62,
        // and the difference is 19.
        QCOMPARE(PressureGapTeaserCard::teaserLine(Json{{"name", "Cardiology"}, {"untimed_accuracy", 80.6}, {"timed_accuracy", 61.5}}),
                 QStringLiteral("Cardiology drops 19% under time (untimed 81% vs timed 62%)"));
        // The name is missing, so the fallback stands in for it. The difference is printed without
        // its sign: 40 - 55 reads as 15.
        QCOMPARE(PressureGapTeaserCard::teaserLine(Json{{"untimed_accuracy", 40}, {"timed_accuracy", 55}}),
                 QStringLiteral("Unknown topic drops 15% under time (untimed 40% vs timed 55%)"));
        QCOMPARE(PressureGapTeaserCard::teaserLine(Json{{"name", "Renal"}, {"untimed_accuracy", "80"}, {"timed_accuracy", 61.5}}),
                 QStringLiteral("Renal drops 62% under time (untimed 0% vs timed 62%)"));
    }

    // The setup sheet's two tables: each type's description and the four ghosts in order.
    void setupSheetTables_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("description");
        QTest::newRow("rapid fire") << int(ChallengeType::rapidFire) << "30s per Q · 20 Qs · beat the clock";
        QTest::newRow("survival") << int(ChallengeType::survival) << "3 lives · how far can you go?";
        QTest::newRow("sprint") << int(ChallengeType::sprint) << "Max Qs in 5 minutes";
        QTest::newRow("streak master") << int(ChallengeType::streakMaster) << "Longest streak without errors";
        QTest::newRow("versus") << int(ChallengeType::versus) << "Beat your previous score";
    }
    void setupSheetTables() {
        QFETCH(int, type);
        QFETCH(QString, description);
        QCOMPARE(ChallengeSetupSheet::descriptionFor(ChallengeType(type)), description);
        // The comparison covers the order as well as the pairs. The second of each pair is the key
        // that goes with the label, so changing a key is more than a change of wording.
        const QList<QPair<QString, QString>> ghosts{{"Personal Best", "personal_best"}, {"Top Cohort", "cohort"}, {"Rank 1", "rank1"}, {"AI Pacer", "ai_pacer"}};
        QCOMPARE(ChallengeSetupSheet::ghosts(), ghosts);
        QCOMPARE(ChallengeSetupSheet::messageColour(true), QColor(0xFFF57C00));
        QCOMPARE(ChallengeSetupSheet::messageColour(false), QColor(0xFFD32F2F));
    }

    // The celebration's motion: the confetti's and the badge's fades on both sides of their
    // knees, the elastic pop settling at 1.2, the throw and its gravity, and 60 pieces within
    // their ranges in the six colours.
    void celebrationMotion_data() {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("confetti");
        QTest::addColumn<double>("badgeOpacity");
        QTest::newRow("start") << 0.0 << 1.0 << 1.0;
        QTest::newRow("confetti knee") << 0.4 << 1.0 << 1.0;
        // The two fades start at different points. The confetti starts at 0.4 and has 0.6 left:
        // (0.7 - 0.4) / 0.6 is half gone. The badge starts at 0.6 and has 0.4 left: (0.7 - 0.6) /
        // 0.4 is a quarter gone, leaving 0.75.
        QTest::newRow("confetti fading") << 0.7 << 0.5 << 0.75;
        // At the badge's knee the confetti has been fading for 0.2 of its 0.6, so about 0.667 is
        // left while the badge is still whole.
        QTest::newRow("badge knee") << 0.6 << 1.0 - 0.2 / 0.6 << 1.0;
        QTest::newRow("end") << 1.0 << 0.0 << 0.0;
    }
    void celebrationMotion() {
        QFETCH(double, t);
        QFETCH(double, confetti);
        QFETCH(double, badgeOpacity);
        // An absolute tolerance is used because QCOMPARE's fuzzy comparison of doubles is relative
        // and is of no use against 0.0, which the last row expects.
        QVERIFY(qAbs(CelebrationOverlay::confettiOpacity(t) - confetti) < 1e-9);
        QVERIFY(qAbs(CelebrationOverlay::badgeOpacity(t) - badgeOpacity) < 1e-9);
    }
    void celebrationPopAndPieces() {
        QCOMPARE(CelebrationOverlay::badgeScale(0), 0.0);
        // The pop is over by 0.6 and the scale then stays put, so 0.9 gives the same 1.2. The
        // badge's fade begins at that same moment.
        QCOMPARE(CelebrationOverlay::badgeScale(0.6), 1.2);
        QCOMPARE(CelebrationOverlay::badgeScale(0.9), 1.2);
        QVERIFY(CelebrationOverlay::badgeScale(0.15) > 1.2);  // the overshoot
        // At 0.5 the decay is 2 to the -5, or 0.03125, and the sine is taken over one whole turn,
        // where it is zero. The expected value is thus 1 to within rounding.
        QVERIFY(qAbs(CelebrationOverlay::elasticOut(0.5) - (std::pow(2.0, -5) * std::sin(0.4 * 2 * M_PI / 0.4) + 1)) < 1e-12);
        CelebrationOverlay::Piece still;
        // Time 0 gives the common starting point, before either throw or gravity has moved a
        // piece.
        QCOMPARE(CelebrationOverlay::positionAt(still, 0), QPointF(0.5, 0.45));
        CelebrationOverlay::Piece thrown;
        thrown.dx = 0.8;
        thrown.dy = -1.1;
        const QPointF end = CelebrationOverlay::positionAt(thrown, 1);
        // At time 1 the whole throw has been added to the start: x is 0.5 + 0.8 = 1.3. For y, 0.45
        // - 1.1 gives -0.65, and gravity adds 0.6, which makes -0.05.
        QVERIFY(qAbs(end.x() - 1.3) < 1e-12 && qAbs(end.y() - (-1.1 + 0.45 + 0.6)) < 1e-12);
        // The fixed seed produces the same pieces on every run, so a value out of range can be
        // reproduced.
        QRandomGenerator random(7);
        for (int i = 0; i < CelebrationOverlay::kPieces; ++i) {
            const CelebrationOverlay::Piece p = CelebrationOverlay::spawn(random);
            QVERIFY(CelebrationOverlay::confettiColours().contains(p.colour));
            QVERIFY(p.dx >= -0.8 && p.dx < 0.8);
            // The vertical range leans towards negative values, which are upwards, so most of the
            // span throws a piece up before gravity pulls it back.
            QVERIFY(p.dy >= -1.1 && p.dy < 0.3);
            QVERIFY(p.size >= 4 && p.size < 10);
            QVERIFY(p.rotation >= 0 && p.rotation < 2 * M_PI);
            QVERIFY(p.spin >= -4 && p.spin < 4);
        }
        QCOMPARE(CelebrationOverlay::confettiColours().size(), 6);
        // The overlay stays 200 ms longer than its motion lasts, so the motion can reach its end
        // before the overlay goes.
        QCOMPARE(CelebrationOverlay::kShownMs, 2200);
        QCOMPARE(CelebrationOverlay::kMotionMs, 2000);
    }

    // The mode screen follows the type of the server's reply; an unknown type reads as rapid fire.
    void playRouter_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("screen");
        QTest::newRow("rapid fire") << QByteArray(R"({"challenge_type":"rapid_fire"})") << "rapid";
        QTest::newRow("survival") << QByteArray(R"({"challenge_type":"survival"})") << "survival";
        QTest::newRow("sprint") << QByteArray(R"({"challenge_type":"sprint"})") << "sprint";
        QTest::newRow("streak master") << QByteArray(R"({"challenge_type":"streak_master"})") << "streak";
        QTest::newRow("versus") << QByteArray(R"({"challenge_type":"versus"})") << "versus";
        // "daily" is not one of the five mode names, so parsing has to fall back and the router
        // must still return a screen, never null.
        QTest::newRow("unknown") << QByteArray(R"({"challenge_type":"daily"})") << "rapid";
    }
    void playRouter() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, screen);
        // The replies carry nothing but the type, so parsing also has to cope with absent
        // questions and settings. The screen is given no parent, so the unique_ptr owns it.
        std::unique_ptr<ChallengePlayScreen> s(challenge_play_router::screenFor(ChallengeSessionStart::fromJson(json_kit::parse(reply))));
        // The class itself is tested, not a name. The casts are tried from the top, so a mode
        // screen derived from one listed earlier would be taken for its base. A screen that
        // matches none gives a null string and fails the comparison.
        const QString got = dynamic_cast<RapidFireScreen*>(s.get())      ? QStringLiteral("rapid")
                            : dynamic_cast<SurvivalScreen*>(s.get())     ? QStringLiteral("survival")
                            : dynamic_cast<SprintScreen*>(s.get())       ? QStringLiteral("sprint")
                            : dynamic_cast<StreakMasterScreen*>(s.get()) ? QStringLiteral("streak")
                            : dynamic_cast<VersusSelfScreen*>(s.get())   ? QStringLiteral("versus")
                                                                         : QString();
        QCOMPARE(got, screen);
    }

    // The coach's rules, first match wins: each row, and each boundary it names.
    void coachLines_data() {
        QTest::addColumn<qint64>("best");
        QTest::addColumn<qint64>("missRun");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<qint64>("streak");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<double>("average");
        QTest::addColumn<QString>("line");  // empty: none
        // A new best needs two things: a streak above the old best, 7 against 6, and one above 5.
        // The next row, with 5 against 4, meets only the first and falls to the line for five.
        QTest::newRow("new best above 5") << qint64(6) << qint64(0) << false << qint64(7) << qint64(7) << 5.0 << "🏆 NEW PERSONAL BEST STREAK!";
        QTest::newRow("new best of 5 is not above 5") << qint64(4) << qint64(0) << false << qint64(5) << qint64(5) << 5.0 << "🎯 5 in a row. You're in the zone.";
        QTest::newRow("three") << qint64(3) << qint64(0) << false << qint64(3) << qint64(3) << 12.0 << "🔥 On fire! Keep this pace.";
        QTest::newRow("five") << qint64(8) << qint64(0) << false << qint64(5) << qint64(9) << 12.0 << "🎯 5 in a row. You're in the zone.";
        // At ten the line quotes the best streak so far, so the best of 12 has to reach the text.
        // Fifteen gets the general line for multiples of 5.
        QTest::newRow("ten") << qint64(12) << qint64(0) << false << qint64(10) << qint64(14) << 5.0 << "💎 10 streak! Best is 12. Break it.";
        QTest::newRow("fifteen") << qint64(20) << qint64(0) << false << qint64(15) << qint64(20) << 5.0 << "🔥 15 streak!";
        QTest::newRow("twelve: not a multiple of 5") << qint64(20) << qint64(0) << false << qint64(12) << qint64(20) << 12.0 << "";
        QTest::newRow("a streak line beats the tip") << qint64(3) << qint64(0) << true << qint64(3) << qint64(3) << 12.0 << "🔥 On fire! Keep this pace.";
        // One miss that came from the clock running out gets the tip. The streak is 0 here, so
        // none of the streak lines stands before it.
        QTest::newRow("timed out") << qint64(2) << qint64(1) << true << qint64(0) << qint64(4) << 5.0 << "⏱ Tip: if unsure after 15s, go with first instinct.";
        QTest::newRow("two misses") << qint64(2) << qint64(2) << false << qint64(0) << qint64(4) << 5.0 << "🧘 Slow down. Read the stem carefully.";
        // Ten answers at an average of 30 s would also earn the line about being slow; the run of
        // misses is looked at first and wins.
        QTest::newRow("three misses") << qint64(2) << qint64(3) << false << qint64(0) << qint64(10) << 30.0 << "💪 Reset. Next one is yours.";
        QTest::newRow("four misses") << qint64(2) << qint64(4) << false << qint64(0) << qint64(5) << 12.0 << "";
        // The average is compared unrounded and rounded only for the text: 25.5 is above 25 and is
        // written as 26. In the fast row 7.4 is written as 7.
        QTest::newRow("slow at ten") << qint64(2) << qint64(0) << false << qint64(1) << qint64(10) << 25.5 << "⚡ Averaging 26s/Q. Target: under 20s.";
        QTest::newRow("25 s is not above 25") << qint64(2) << qint64(0) << false << qint64(1) << qint64(10) << 25.0 << "";
        QTest::newRow("fast at ten") << qint64(2) << qint64(0) << false << qint64(1) << qint64(10) << 7.4 << "🏎 7s/Q — make sure you're reading fully.";
        QTest::newRow("10 s is not below 10") << qint64(2) << qint64(0) << false << qint64(1) << qint64(10) << 10.0 << "";
        QTest::newRow("fast at nine") << qint64(2) << qint64(0) << false << qint64(1) << qint64(9) << 7.4 << "";
    }
    void coachLines() {
        QFETCH(qint64, best);
        QFETCH(qint64, missRun);
        QFETCH(bool, timedOut);
        QFETCH(qint64, streak);
        QFETCH(qint64, count);
        QFETCH(double, average);
        QFETCH(QString, line);
        // The third argument is true in every row, so the table says nothing about the other
        // value. The order is best streak, run of misses, that flag, timed out, current streak,
        // answers so far and average seconds.
        const std::optional<QString> got = ChallengeMicroCoach::message(best, missRun, true, timedOut, streak, count, average);
        // A missing message is compared as an empty string, so one text column can describe both
        // outcomes.
        QCOMPARE(got.value_or(QString()), line);
    }

    void bookmarkEmptyStates() {
        QWidget host;
        QWidget* chapters = challenges::bookmarkChaptersEmptyState(&host);
        QWidget* modules = challenges::bookmarkModulesEmptyState(&host);
        // The title is looked up by object name, which both empty states share, so the one helper
        // reads either of them.
        const auto title = [](QWidget* w) { return w->findChild<KitText*>(QStringLiteral("emptyTitle"))->text(); };
        QCOMPARE(title(chapters), QStringLiteral("No chapters bookmarked"));
        QCOMPARE(title(modules), QStringLiteral("No modules here"));
        // Only the opening words are checked, so the rest of the sentence can be reworded without
        // touching the test.
        QVERIFY(modules->findChild<KitText*>(QStringLiteral("emptyMessage"))->text().startsWith(QStringLiteral("We're sorry")));
    }

    // Every row of the achievements table: the banner's icon and label, the celebration's emoji
    // and title.
    void achievements_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<QString>("title");
        QTest::newRow("streak_5") << "streak_5" << "🔥" << "Hot Streak" << "🔥" << "Hot Streak!";
        // The banner's icon grows with the streak, two flames here and three at fifteen, while the
        // celebration keeps a single flame. The two therefore cannot be read from one field.
        QTest::newRow("streak_10") << "streak_10" << "🔥🔥" << "On Fire" << "🔥" << "On Fire!";
        QTest::newRow("streak_15") << "streak_15" << "🔥🔥🔥" << "Unstoppable" << "🔥" << "Unstoppable!";
        QTest::newRow("streak_20") << "streak_20" << "⚡" << "Perfect Storm" << "⚡" << "Perfect Storm!";
        QTest::newRow("sprint_20") << "sprint_20" << "🏃" << "Sprint Champion" << "🏃" << "Sprint Champion!";
        QTest::newRow("survive_20") << "survive_20" << "💀" << "Survivor" << "💀" << "Survivor!";
        QTest::newRow("survive_30") << "survive_30" << "🛡️" << "Iron Will" << "🛡️" << "Iron Will!";
        QTest::newRow("survive_50") << "survive_50" << "👑" << "Immortal" << "👑" << "Immortal!";
        QTest::newRow("perfect_rapid") << "perfect_rapid" << "💎" << "Perfect Rapid Fire" << "💎" << "Perfect Rapid Fire!";
        // An unknown id is shown as its own label, so a new achievement from the server still has
        // a name on the banner. The celebration uses a general title instead of the raw id.
        QTest::newRow("any other") << "gold" << "🏆" << "gold" << "🏆" << "Achievement unlocked!";
    }
    void achievements() {
        QFETCH(QString, id);
        QFETCH(QString, icon);
        QFETCH(QString, label);
        QFETCH(QString, emoji);
        QFETCH(QString, title);
        QCOMPARE(ChallengeResultScreen::iconFor(id), icon);
        QCOMPARE(ChallengeResultScreen::labelFor(id), label);
        QCOMPARE(ChallengeResultScreen::celebrationEmojiFor(id), emoji);
        QCOMPARE(ChallengeResultScreen::celebrationTitleFor(id), title);
    }

    void celebration() {
        ChallengeResultSummary s;
        // Both reasons to celebrate are set at once, so the first check proves the order: the
        // personal best wins, and the achievement shows only after that flag is cleared.
        s.personalBestBroken = true;
        s.achievementsEarned = {QStringLiteral("survive_30")};
        QCOMPARE(ChallengeResultScreen::celebrationFor(s)->second, QStringLiteral("Personal best!"));
        s.personalBestBroken = false;
        QCOMPARE(ChallengeResultScreen::celebrationFor(s)->second, QStringLiteral("Iron Will!"));
        QCOMPARE(ChallengeResultScreen::celebrationFor(s)->first, QStringLiteral("🛡️"));
        s.achievementsEarned = {QStringLiteral("gold")};
        QCOMPARE(ChallengeResultScreen::celebrationFor(s)->second, QStringLiteral("Achievement unlocked!"));
        QCOMPARE(ChallengeResultScreen::labelFor(QStringLiteral("gold")), QStringLiteral("gold"));
        QCOMPARE(ChallengeResultScreen::iconFor(QStringLiteral("gold")), QStringLiteral("🏆"));
        s.achievementsEarned.clear();
        // With neither reason left the optional is empty, so a caller must test it before it reads
        // the emoji or the title.
        QVERIFY(!ChallengeResultScreen::celebrationFor(s));
    }

    // The result is a natural pause: a restart hint the student dismissed once comes back on its
    // banner at the top; the three statistics are rounded and stand between two thin rules.
    void resultScreenIsANaturalPause() {
        testing_support::FakeTransport fake;
        UnifiedUpdateManager& updates = UnifiedUpdateManager::instance();
        // The update manager is a single instance for the whole process. The guard sets it back to
        // idle even when a check fails, or the hint would show up in later tests.
        const auto restore = qScopeGuard([&] { updates.setStatus(OTAPatchStatus::idle); });
        updates.setStatus(OTAPatchStatus::readyToRestart);
        updates.dismiss();
        // This confirms the starting point: the hint is ready but dismissed. Without it the later
        // check could pass merely because the banner had never been hidden.
        QVERIFY(!updates.bannerVisible());
        ChallengeResultSummary s;
        s.accuracy = 66.5;
        s.averageTimePerQuestion = 7.4;
        ChallengeResultScreen screen(s);
        QVERIFY(screen.findChild<RestartHintBanner*>());
        screen.resize(700, 800);
        screen.show();
        // Nothing in the test calls the manager after the dismissal, so it is the result screen,
        // once built and shown, that brings the hint back.
        QVERIFY(updates.bannerVisible());
        // The rounding is to the nearest whole number, with the half going up: 66.5 reads 67% and
        // 7.4 reads 7s.
        QCOMPARE(screen.findChild<KitText*>(QStringLiteral("stat_Accuracy"))->text(), QStringLiteral("67%"));
        QCOMPARE(screen.findChild<KitText*>(QStringLiteral("stat_Avgtime"))->text(), QStringLiteral("7s"));
        QCOMPARE(screen.findChildren<QWidget*>(QStringLiteral("statRule")).size(), 2);
    }

private:
    // A local run of `count` copies of one two-option question, B right.
    static ChallengeSessionStart dabigatranRun(int count) {
        // Being outside the private slots keeps this and noSubmit from being run as tests. The
        // settings stay at their defaults, so a test that depends on a limit sets it on the
        // returned value, as the buzz test does.
        ChallengeSessionStart start;
        start.sessionId = QStringLiteral("local");
        for (int i = 0; i < count; ++i) {
            ChallengeQuestion q;
            // The questions share their text but not their ids, q0, q1 and so on, so answers to
            // different copies can be told apart.
            q.id = QStringLiteral("q%1").arg(i);
            q.questionText = QStringLiteral("Which drug reverses dabigatran?");
            q.correctOption = QStringLiteral("B");
            q.options = {{QStringLiteral("A"), QStringLiteral("Protamine"), QString()}, {QStringLiteral("B"), QStringLiteral("Idarucizumab"), QString()}};
            start.questions.append(q);
        }
        return start;
    }
    // A submit that answers with an empty summary at once.
    static ChallengePlayEngine::Submitter noSubmit() {
        // The body has no wait in it, so the task completes as soon as it is run and a finished
        // game never needs a server.
        return [](QList<ChallengeAnswer>, qint64, QString, QString) -> QCoro::Task<ChallengeResultSummary> { co_return ChallengeResultSummary{}; };
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its generated moc code has to be included here
// at the end, after the class is complete.
REGISTER_TEST(ChallengeViewsLogicTest);
#include "challenge_views_logic_test.moc"

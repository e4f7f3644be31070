/*
 * Exercises chart, text, sharing and navigation helpers by comparing their results with figures
 * worked out beforehand. Chart tests build their input with rings, often through chartOf, and
 * paintedPixels turns a finished chart into a count that a test can check. Table tests come in
 * pairs: a _data slot fills the rows and the slot with the same name minus the suffix runs once
 * per row. The sharing and navigation tests run coroutines to their end with awaitTask, and each
 * must install its fake, a channel handler or a RouteRecorder, before the call under test.
 */
#include <QClipboard>
#include <QCoroSignal>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "app/widgets/animated_circular_chart.h"
#include "app/helpers/circular_chart.h"
#include "app/helpers/custom_syntax_parser.h"
#include "app/helpers/fmt.h"
#include "app/core/app_scope.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/optimistic_navigation.h"
#include "app/widgets/shared_views/share_helpers.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "tests/app/kit_screens/kit_screens_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

namespace {

// A kit host that only opens routes: it records each and answers "closed" at once.
class RouteRecorder : public KitHost {
public:
    QStringList pushed;
    QCoro::Task<QVariant> showSheet(QWidget*, QWidget* content, bool) override { return nothing(content); }
    QCoro::Task<QVariant> showDialog(QWidget*, QWidget* content, bool) override { return nothing(content); }
    bool close(QWidget*, const QVariant&) override { return false; }
    // The route is taken by value because this is a coroutine: a reference parameter could outlive
    // the caller's string if the body were ever made to wait. The answer "closed" is what the
    // navigation test later expects to get back, which shows that the host's result travels
    // through to the caller.
    QCoro::Task<QVariant> pushNamed(QWidget*, QString route, QVariant) override {
        pushed << route;
        co_return QVariant(QStringLiteral("closed"));
    }
    bool maybePop(QWidget*) override { return false; }
    QCoro::Task<QVariant> pushPage(QWidget*, QWidget* page, QString) override { return nothing(page); }

private:
    // Takes ownership of the widget it is handed and deletes it, since this host shows no content
    // and nobody else would free it. A caller must not touch the widget afterwards. The invalid
    // QVariant stands for a sheet, dialog or page that gave no result.
    static QCoro::Task<QVariant> nothing(QWidget* dropped) {
        delete dropped;
        co_return QVariant();
    }
};

QList<CircularStackEntry> rings(const QList<QList<double>>& values) {
    QList<CircularStackEntry> out;
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (const QList<double>& ring : values) {
        CircularStackEntry stack;
        // Colours follow the position in the ring, so a test can tell which value a segment came
        // from: the first is red, the third blue, and a fifth would be red again. The nullopt
        // leaves the entry without a key to rank by.
        for (int i = 0; i < ring.size(); ++i) stack.entries.append({ring[i], colors[i % 4], std::nullopt});
        out.append(stack);
    }
    return out;
}

CircularChart chartOf(const QList<QList<double>>& values, std::optional<double> hole, QSizeF size,
                      CircularChartType type = CircularChartType::Radial) {
    // The view exists only to compute the layout. It is never shown or animated; target() gives
    // the state the animation would end in, and returning it by value lets the chart outlive the
    // view.
    AnimatedCircularChart view(size, rings(values), type, hole);
    return view.target();
}

QCoro::Task<void> failingWarmUp(bool* started) {
    *started = true;
    // The throw has to happen inside a coroutine, so that the error is kept in the task and
    // surfaces when the task is awaited. The co_return below is never reached, but it is what
    // makes this function a coroutine; without it the exception would leave the call itself.
    throw std::runtime_error("cache unavailable");
    co_return;
}

// A warm-up that lasts until `gate` goes away.
QCoro::Task<void> heldWarmUp(QObject* gate) { co_await qCoro(gate, &QObject::destroyed); }

int paintedPixels(const CircularChart& chart, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size holds undefined pixels, so without this fill the count would
    // include leftovers from memory.
    image.fill(Qt::transparent);
    QPainter p(&image);
    AnimatedCircularChartPainter::paint(p, size, chart);
    // The painter must let go of the image before its pixels are read.
    p.end();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) ++n;
    return n;
}

}  // namespace

// The chart's geometry and tweens, the short labels, the share texts and the Markdown delta.
class KitHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void ringGeometry_data() {
        QTest::addColumn<int>("rings");
        QTest::addColumn<double>("hole");
        QTest::addColumn<double>("boxWidth");
        QTest::addColumn<QList<double>>("radii");
        QTest::addColumn<double>("width");
        // The rows fit one rule: step = (half the box width - hole) / (rings + 2), ring i from 0
        // has radius hole + (i + 1) * step, and the stroke is 0.75 of a step. Two rings with hole
        // 40 in a 500 wide box give 210 / 4 = 52.5, so radii 92.5 and 145 and a width of 39.375.
        // Half of 500 is used although the box is only 300 high. The last row, with no hole given,
        // fits a hole of 60: 30 / 3 = 10, so 70 and 7.5.
        QTest::newRow("one ring, hole 30") << 1 << 30.0 << 500.0 << QList<double>{103.333} << 55.0;
        QTest::newRow("one ring, hole 40") << 1 << 40.0 << 500.0 << QList<double>{110.0} << 52.5;
        QTest::newRow("two rings, hole 40") << 2 << 40.0 << 500.0 << QList<double>{92.5, 145.0} << 39.375;
        // The column holds plain doubles, so a negative hole stands for "none given" and is turned
        // into nullopt before the chart is built.
        QTest::newRow("pie 180 without hole") << 1 << -1.0 << 180.0 << QList<double>{70.0} << 7.5;
    }
    void ringGeometry() {
        // This local hides the helper function rings for the rest of the slot, so the entries are
        // built through chartOf instead.
        QFETCH(int, rings);
        QFETCH(double, hole);
        QFETCH(double, boxWidth);
        QFETCH(QList<double>, radii);
        QFETCH(double, width);
        QList<QList<double>> values(rings, QList<double>{1, 1});
        const CircularChart chart = chartOf(values, hole < 0 ? std::nullopt : std::optional<double>(hole), QSizeF(boxWidth, 300));
        QCOMPARE(chart.stacks.size(), radii.size());
        for (int i = 0; i < radii.size(); ++i) {
            // The tolerance is needed because the table rounds: 103.333 stands for 30 + 220 / 3,
            // which has no end.
            QVERIFY2(std::abs(chart.stacks[i].radius - radii[i]) < 0.01, qPrintable(QString::number(chart.stacks[i].radius)));
            QVERIFY(std::abs(chart.stacks[i].width - width) < 0.001);
        }
    }

    // Sweeps are cumulative and stored last entry first; a zero segment repeats the sweep before it.
    void segmentSweeps() {
        const CircularChart chart = chartOf({{30, 50, 20}}, 30.0, QSizeF(500, 300));
        const auto& segs = chart.stacks[0].segments;
        QCOMPARE(segs.size(), 3);
        // The running totals of 30, 50 and 20 are 30, 80 and 100 out of 100, which makes 108, 288
        // and 360 degrees. Stored in reverse, the full circle comes first and carries the last
        // entry's blue. Painted in that order, each shorter arc covers the start of the longer one
        // before it and leaves only its own share visible.
        QCOMPARE(segs[0].sweepAngle, 360.0);
        QCOMPARE(segs[0].color, QColor(Qt::blue));
        QCOMPARE(segs[1].sweepAngle, 288.0);
        QCOMPARE(segs[2].sweepAngle, 108.0);
        QCOMPARE(segs[2].color, QColor(Qt::red));

        const CircularChart withZero = chartOf({{30, 0, 70}}, 30.0, QSizeF(500, 300));
        // Totals here are 30, 30 and 100, so the zero entry in the middle ends at 108 degrees,
        // just as the red one does.
        QCOMPARE(withZero.stacks[0].segments[1].sweepAngle, withZero.stacks[0].segments[2].sweepAngle);
    }

    // A ring whose values are all zero has no shares: every sweep is 0 (no NaN) and nothing is drawn.
    void zeroSumDrawsNothing_data() {
        QTest::addColumn<int>("type");
        QTest::newRow("radial") << int(CircularChartType::Radial);
        QTest::newRow("pie") << int(CircularChartType::Pie);
    }
    void zeroSumDrawsNothing() {
        QFETCH(int, type);
        const CircularChart chart = chartOf({{0, 0, 0}}, 40.0, QSizeF(200, 200), CircularChartType(type));
        for (const CircularChartSegment& s : chart.stacks[0].segments) {
            // Checked apart from the comparison so that a division by the zero sum shows up as a
            // non-finite sweep.
            QVERIFY(std::isfinite(s.sweepAngle));
            QCOMPARE(s.sweepAngle, 0.0);
        }
        QCOMPARE(paintedPixels(chart, QSize(200, 200)), 0);
        // A ring with data does draw, so the zero case is not an accident of the painter.
        QVERIFY(paintedPixels(chartOf({{1, 2}}, 40.0, QSizeF(200, 200), CircularChartType(type)), QSize(200, 200)) > 500);
    }

    // The opening animation grows every ring from nothing: width and sweeps from 0, linearly.
    void openingTween() {
        AnimatedCircularChart view(QSizeF(500, 300), rings({{30, 50, 20}}), CircularChartType::Radial, 30.0);
        const CircularChart start = view.chartAt(0);
        QCOMPARE(start.stacks.size(), 1);
        QCOMPARE(start.stacks[0].width, 0.0);
        // The radius is already final at the start: a ring thickens in place and does not move
        // outwards from the centre.
        QCOMPARE(start.stacks[0].radius, view.target().stacks[0].radius);
        for (const auto& s : start.stacks[0].segments) QCOMPARE(s.sweepAngle, 0.0);
        const CircularChart half = view.chartAt(0.5);
        // Half of the final width of 55, the figure ringGeometry expects for one ring with hole
        // 30. The sweep below is likewise half of 360.
        QCOMPARE(half.stacks[0].width, 27.5);
        QCOMPARE(half.stacks[0].segments[0].sweepAngle, 180.0);
        QCOMPARE(view.chartAt(1).stacks[0].segments[2].sweepAngle, 108.0);
    }

    // Ranks by key in first-seen order; equal keys in different rings share a rank.
    void ranksAndMerge() {
        CircularStackEntry a{{{1, Qt::red, QStringLiteral("ok")}, {1, Qt::blue, QStringLiteral("bad")}}, QStringLiteral("r1")};
        CircularStackEntry b{{{1, Qt::blue, QStringLiteral("bad")}, {1, Qt::green, std::nullopt}}, QStringLiteral("r2")};
        AnimatedCircularChart view(QSizeF(300, 300), {a, b}, CircularChartType::Radial);
        // Ranks count from 0, so "r2" as the second ring gets 1. Among segments "ok" is 0 and
        // "bad" is 1; its return in the second ring adds no rank, so the entry without a key comes
        // next with 2. A missing key is thus ranked like any other.
        QCOMPARE(view.stackRanks().rank(QStringLiteral("r2")), std::optional<int>(1));
        QCOMPARE(view.segmentRanks().rank(QStringLiteral("bad")), std::optional<int>(1));
        QCOMPARE(view.segmentRanks().rank(std::nullopt), std::optional<int>(2));

        // A segment only in the begin list vanishes; one only in the end list comes in.
        CircularChartStack from{0, 50, 10, -90, {{2, 360, Qt::red}}};
        CircularChartStack to{0, 50, 10, -90, {{1, 360, Qt::blue}}};
        // Segments are matched by rank, not by position. Rank 1 is missing at the start and grows
        // from 0 to 360, so a quarter of the way gives 90; rank 2 is missing at the end and
        // shrinks from 360 to 0, which gives 270. The merged list is in rank order, although rank
        // 2 was the one present first.
        const CircularChartStack mid = CircularChartStackTween(from, to).lerp(0.25);
        QCOMPARE(mid.segments.size(), 2);
        QCOMPARE(mid.segments[0].rank, 1);
        QCOMPARE(mid.segments[0].sweepAngle, 90.0);
        QCOMPARE(mid.segments[1].rank, 2);
        QCOMPARE(mid.segments[1].sweepAngle, 270.0);
    }

    void compactInt_data() {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1K";
        QTest::newRow("1500") << qint64(1500) << "1.5K";
        QTest::newRow("12000") << qint64(12000) << "12K";
        // The unit is chosen before rounding: 999999 is below a million, so it is divided by 1000
        // and 999.999 then rounds up to 1000.0 instead of moving on to "1M".
        QTest::newRow("999999") << qint64(999999) << "1000.0K";
        QTest::newRow("1e6") << qint64(1000000) << "1M";
        QTest::newRow("2.5e6") << qint64(2500000) << "2.5M";
        // Whole thousands and millions drop the decimal, but whole billions keep it.
        QTest::newRow("1e9") << qint64(1000000000) << "1.0B";
        QTest::newRow("-1500") << qint64(-1500) << "-1.5K";
        QTest::newRow("-999") << qint64(-999) << "-999";
    }
    void compactInt() {
        QFETCH(qint64, n);
        QFETCH(QString, text);
        QCOMPARE(Fmt::compactInt(n), text);
    }

    // A count the program writes takes the singular for one, whatever the sign.
    void countWithItsNoun_data() {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "0 groups";
        QTest::newRow("one") << qint64(1) << "1 group";
        QTest::newRow("two") << qint64(2) << "2 groups";
        // The noun goes by the size of the number, so -1 is singular while 0 and 11 are plural.
        QTest::newRow("minus one") << qint64(-1) << "-1 group";
        QTest::newRow("eleven") << qint64(11) << "11 groups";
    }
    void countWithItsNoun() {
        QFETCH(qint64, n);
        QFETCH(QString, text);
        QCOMPARE(Fmt::count(n, QStringLiteral("group"), QStringLiteral("groups")), text);
    }

    // One form per kind of figure: marks as the paper gives them (no ".0" on whole marks, a
    // part mark whole), with their sign where a scheme names them; percentages rounded whole or
    // kept exact with at least one decimal.
    void figureForms_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("signedMarks");
        QTest::addColumn<QString>("wholePercent");
        QTest::addColumn<QString>("pointPercent");
        QTest::newRow("four") << 4.0 << "4" << "+4" << "4" << "4.0";
        QTest::newRow("minus one") << -1.0 << "-1" << "-1" << "-1" << "-1.0";
        QTest::newRow("a quarter") << 0.25 << "0.25" << "+0.25" << "0" << "0.25";
        // Rounding -0.33 to a whole percentage gives a negative zero, which must print as "0" and
        // not "-0"; the minus zero row holds the same rule for the other forms.
        QTest::newRow("a third") << -0.33 << "-0.33" << "-0.33" << "0" << "-0.33";
        QTest::newRow("zero") << 0.0 << "0" << "0" << "0" << "0.0";
        QTest::newRow("minus zero") << -0.0 << "0" << "0" << "0" << "0.0";
        QTest::newRow("half rounds away") << 66.5 << "66.5" << "+66.5" << "67" << "66.5";
        QTest::newRow("large whole") << 160.0 << "160" << "+160" << "160" << "160.0";
        QTest::newRow("long part") << 33.333 << "33.333" << "+33.333" << "33" << "33.333";
    }
    void figureForms() {
        QFETCH(double, value);
        // QTEST compares with the named column of the current row, so the expected texts need no
        // QFETCH of their own.
        QTEST(Fmt::marks(value), "marks");
        QTEST(Fmt::signedMarks(value), "signedMarks");
        QTEST(Fmt::wholePercent(value), "wholePercent");
        QTEST(Fmt::pointPercent(value), "pointPercent");
    }

    void relativeTime_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("29 s") << qint64(29) << "Just now";
        // A time ahead of now gives a negative age, which must read as "Just now" and never as a
        // negative count.
        QTest::newRow("future") << qint64(-300) << "Just now";
        QTest::newRow("45 s") << qint64(45) << "45s ago";
        // Ages are cut down, not rounded: 3599 seconds is one second short of an hour and still
        // shows 59 minutes. The 23 h row stops one second short of a day in the same way.
        QTest::newRow("59 min") << qint64(59 * 60 + 59) << "59m ago";
        QTest::newRow("23 h") << qint64(23 * 3600 + 3599) << "23h ago";
        QTest::newRow("6 d") << qint64(6 * 86400 + 100) << "6d ago";
        QTest::newRow("8 d, same year") << qint64(8 * 86400) << "12 Jun";
        QTest::newRow("last year") << qint64(200 * 86400) << "3 Dec 2023";
    }
    void relativeTime() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // A fixed "now" keeps the expected dates stable. 20 June 2024 is day 172 of the year, so
        // 200 days back passes New Year by 28 days and lands on 3 December 2023. Noon leaves room
        // for a daylight saving shift of an hour without changing the date.
        const QDateTime now(QDate(2024, 6, 20), QTime(12, 0));
        QCOMPARE(Fmt::relativeTime(now.addSecs(-secondsAgo), now), text);
    }

    void streakFlames_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("flames");
        QTest::newRow("6") << 6 << 1;
        // The rows sit on both sides of each step: a second flame comes with day 7 and a third
        // with day 30.
        QTest::newRow("7") << 7 << 2;
        QTest::newRow("29") << 29 << 2;
        QTest::newRow("30") << 30 << 3;
    }
    void streakFlames() {
        QFETCH(int, days);
        QFETCH(int, flames);
        const QString text = ShareHelpers::streakText(days);
        QVERIFY(text.startsWith(QStringLiteral("I'm on a %1-day streak in NEET SS prep on Morventa ZQD ").arg(days)));
        QCOMPARE(text.count(QStringLiteral("\U0001F525")), flames);
        QVERIFY(text.endsWith(ShareHelpers::signature()));
        QVERIFY(ShareHelpers::signature().startsWith(QStringLiteral("\n\n— Morventa ZQD · NEET SS prep companion\n")));
    }

    void questionText() {
        const QString text = ShareHelpers::questionText(2, QStringLiteral("  <p>Because &amp; so</p> "),
                                                        {QStringLiteral("<b>One</b>"), QStringLiteral("Two"), QStringLiteral("Three"), QStringLiteral("Four")},
                                                        QStringLiteral("<p>Which&nbsp;one?</p>"));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The non-breaking space has become an ordinary one, as the plain literal here requires.
        QCOMPARE(lines[0], QStringLiteral("Which one?"));
        QCOMPARE(lines[1], QString());
        QCOMPARE(lines[2], QStringLiteral("  A. One"));
        // The index passed in is 2 and counts from 0, so option C gets the tick in place of the
        // two leading spaces, and the answer line names the same letter.
        QCOMPARE(lines[4], QStringLiteral("\u2713 C. Three"));
        QCOMPARE(lines[5], QStringLiteral("  D. Four"));
        QCOMPARE(lines[7], QStringLiteral("Correct answer: C"));
        QCOMPARE(lines[9], QStringLiteral("Because & so"));
        QCOMPARE(lines[10], QString());
        QCOMPARE(lines[11], QString());
        QCOMPARE(lines[12], QStringLiteral("— Morventa ZQD · NEET SS prep companion"));

        // A blank explanation adds no block: the signature follows the answer line's blank lines.
        const QStringList blank = ShareHelpers::questionText(0, QStringLiteral("   "), {QStringLiteral("x")}, QStringLiteral("q")).split(QLatin1Char('\n'));
        QCOMPARE(blank[4], QStringLiteral("Correct answer: A"));
        QCOMPARE(blank[5], QString());
        QCOMPARE(blank[6], QString());
        QCOMPARE(blank[7], QStringLiteral("— Morventa ZQD · NEET SS prep companion"));
        // The title, a line break and the link take 11 characters; the signature's own two leading
        // line breaks make up the 13.
        QCOMPARE(ShareHelpers::linkText(QStringLiteral("T"), QStringLiteral("https://x")).left(13), QStringLiteral("T\nhttps://x\n\n"));
    }

    void stripHtml_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("bold and nbsp") << "<b>Heart</b>&nbsp;failure  signs" << "Heart failure signs";
        // Tags have to be removed before entities are decoded. The other way round, the escaped
        // text would turn into a real-looking tag and be stripped from what the user reads.
        QTest::newRow("escaped tag stays visible") << "use &lt;b&gt; here" << "use <b> here";
        QTest::newRow("amp") << "A &amp; B" << "A & B";
        QTest::newRow("runs of space") << "  a \n\t b  " << "a b";
    }
    void stripHtml() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(ShareHelpers::stripHtml(in), out);
    }

    void markdownDelta() {
        const QList<Json> ops = parseCustomSyntax(QStringLiteral("Plain **bold** end\n\n- item"));
        // Must come first: a failed QVERIFY leaves the test, so the indexed reads below never run
        // past the end of a short list.
        QVERIFY(ops.size() >= 4);
        QCOMPARE(ops[0]["insert"].get<std::string>(), "Plain ");
        QCOMPARE(ops[1]["insert"].get<std::string>(), "bold");
        QVERIFY(ops[1]["attributes"]["bold"].get<bool>());
        bool bullet = false;
        // The search covers every operation because the test does not fix which one carries the
        // list attribute. The contains check comes first, since plain text operations may have no
        // attributes to read.
        for (const Json& op : ops)
            if (op.contains("attributes") && op["attributes"].value("list", "") == "bullet") bullet = true;
        QVERIFY(bullet);
    }

    // The share channel first; when it fails the text goes to the clipboard with a note; a
    // desktop plug-in that copies by itself says so too; nothing ever reaches the caller.
    void shareFallsBack_data() {
        QTest::addColumn<int>("answer");  // 0 shared, 1 copied by the plug-in, 2 channel error
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("onClipboard");
        QTest::newRow("shared") << 0 << QString() << false;
        // The fake only claims to have copied and leaves the clipboard alone. Finding it unchanged
        // shows that the helper trusts that answer and does not copy a second time.
        QTest::newRow("plug-in copied") << 1 << "Copied to clipboard" << false;
        QTest::newRow("share failed") << 2 << "Copied to clipboard" << true;
    }
    void shareFallsBack() {
        QFETCH(int, answer);
        QFETCH(QString, note);
        QFETCH(bool, onClipboard);
        kit_screens_testing::ScreensWorld world;
        QList<QVariantMap> calls;
        testing_support::setFakeHandler(world.messenger(), QString::fromLatin1(engine::channels::kShare),
                                        [&](const engine::MethodCall& call) -> QVariant {
                                            calls << call.arguments.toMap();
                                            if (answer == 2) throw engine::ChannelError(QStringLiteral("unavailable"), QStringLiteral("no share sheet"));
                                            return answer == 1 ? QVariant(QVariantMap{{QStringLiteral("status"), QStringLiteral("copied")}})
                                                               : QVariant(QVariantMap{{QStringLiteral("status"), QStringLiteral("shared")}});
                                        });
        // A known text beforehand lets the test tell an untouched clipboard from one that was
        // written to.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QWidget window;
        window.resize(400, 300);
        window.show();
        testing_support::awaitTask(ShareHelpers::shareStreak(&window, 7));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].value(QStringLiteral("subject")).toString(), QStringLiteral("My NEET SS streak"));
        QCOMPARE(calls[0].value(QStringLiteral("text")).toString(), ShareHelpers::streakText(7));
        QCOMPARE(QGuiApplication::clipboard()->text(), onClipboard ? ShareHelpers::streakText(7) : QStringLiteral("before"));
        auto* bar = static_cast<FeedbackBar*>(AppFeedback::currentBar(&window));
        // After a normal share no bar is expected, and a null bar is read as an empty note to
        // match that row.
        QCOMPARE(bar ? bar->message() : QString(), note);
    }

    // The hub opens at once, before the warm-up finishes; a failing warm-up is dropped.
    void optimisticNavigationOpensAtOnce() {
        AppScope scope;
        auto* host = new RouteRecorder;
        scope.provideInstance<KitHost>(QStringLiteral("KitHost"), host);
        // A reference into the host, so it shows later pushes too and is valid only as long as the
        // host lives.
        QStringList& pushed = host->pushed;
        QWidget page;
        AppScope::attach(&page, &scope);
        bool started = false;
        const QVariant result = testing_support::awaitTask(OptimisticNavigation::go([&started] { return failingWarmUp(&started); }, &page));
        // The warm-up did start, and its exception went no further: awaitTask has returned the
        // route's result instead of throwing.
        QVERIFY(started);
        QCOMPARE(pushed, QStringList{QStringLiteral("bookmarksunified")});
        QCOMPARE(result.toString(), QStringLiteral("closed"));

        // The tap handler does the same; a warm-up that never ends does not hold the page back.
        auto* gate = new QObject;
        OptimisticNavigation::onTap(&page, [gate] { return heldWarmUp(gate); })();
        // The first route is still in the list, so 2 means one new push. It is checked straight
        // after the handler returns, while the gate still exists and the warm-up is therefore
        // still waiting.
        QCOMPARE(pushed.size(), 2);
        // Emits destroyed, the signal heldWarmUp waits for, so the suspended coroutine is not left
        // behind when the test ends.
        delete gate;
    }
};

REGISTER_TEST(KitHelpersTest);
#include "kit_helpers_test.moc"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QTest>
#include <QHash>
#include <QTextEdit>
#include <QVersionNumber>
#include <array>
#include <cmath>
#include <functional>

#include "app/modules/home_cards/store/exam_countdown_plan.h"
#include "app/widgets/kit_text.h"
#include "tests/main_road/main_road_world.h"
#include "tests/main_road/sectioned_mock_walk.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;
using namespace main_road;

namespace {

constexpr int kAfternoonStepMs = 15000;
// A student registered for the afternoon: a record that holds only what the walk does.
const QString kAfternoonPhone = QStringLiteral("9876512701");
const QString kAfternoonLecture = QStringLiteral("STEMI: from ECG to reperfusion");
const QString kAfternoonPaper = QStringLiteral("exam-card-t1");
const QString kAfternoonPaperName = QStringLiteral("Cardiology Test 1: Coronary disease and heart failure");
// The paper paused half-way and resumed later.
const QString kPausedPaper = QStringLiteral("exam-neph-t1");
const QString kPausedPaperName = QStringLiteral("Nephrology Test 1: Glomerular disease and AKI");

// The whole number a figure's text starts with, after `prefix` ("12-day streak" gives 12 with
// no prefix; "Streak: 3 days" gives 3 after "Streak: "); -1 when there is none.
int afternoonNumber(const QString& text, const QString& prefix = {}) {
    if (!text.startsWith(prefix)) return -1;
    QString digits;
    for (const QChar c : text.mid(prefix.size())) {
        if (!c.isDigit()) break;
        digits += c;
    }
    return digits.isEmpty() ? -1 : digits.toInt();
}

// The words a kit text widget draws ("" for any other widget). The walk links no widget code,
// so the class is told by its name.
QString kitText(const QWidget* w) {
    if (!w || qstrcmp(w->metaObject()->className(), "KitText") != 0) return {};
    return static_cast<const KitText*>(w)->text();
}

}  // namespace

// A newly registered student's afternoon through the real program against the sandbox: a paper
// of the MCQ bank answered and submitted (the pages under its report read on the way back), a
// second paper paused half-way (judged nowhere until it is resumed and handed in), the sectioned
// mock sat to its last section's clock, a lecture played, a note read and a flashcard studied.
// After each paper the figures of the pages reached by Back and of the home, the MCQ bank and the
// progress page are read against the record. Then every
// figure of that work that more than one screen shows is read off the screens, each against the
// sandbox's one record of what the student did ("/__sandbox/figures"): one table of (screen,
// figure, expected). A figure the screens disagree on fails its row, whichever screen is wrong.
// An entry of the main road's own (main_road_afternoon_figures), on a program and a sandbox of its
// own.
class MainRoadAfternoon : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;
    // The rank the report showed right after the paper was handed in, and the mock's report's.
    QString reportRank_;
    QString mockReportRank_;
    // The weak topic the record's coach names, for finding it on the briefing card.
    QString expectedFocus_;
    // Whether the record holds enough MCQ bank answers for the coach to show a readiness card.
    bool expectReadinessCard_ = true;

    bool tap(const QString& name) {
        if (!world_->tap(name)) return false;
        world_->declineOffers();
        return true;
    }
    bool tapStarting(const QString& prefix) {
        if (!world_->showsStarting(prefix)) return false;
        MainRoadWorld::click(world_->namedStarting(prefix));
        world_->settleStill(600);
        world_->declineOffers();
        return true;
    }
    bool typeInto(const QString& field, const QString& text) {
        QWidget* named = nullptr;
        for (QWidget* w : world_->window()->findChildren<QWidget*>())
            if (w->isVisible() && w->accessibleName() == field && !qobject_cast<QAbstractButton*>(w)) named = w;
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
    bool drawerOpen() const { return world_->named(QStringLiteral("Close menu")) != nullptr; }
    // The home tab of the home page, from wherever the last step ended.
    bool goHome() {
        for (int i = 0; i < 4 && drawerOpen(); ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), Qt::Key_Escape);
            world_->settleStill(300);
        }
        const auto atHome = [this] { return world_->top() == QLatin1String("home") || world_->top() == QLatin1String("dashboard"); };
        if (!atHome() && !world_->backTo(QStringLiteral("home")) && !atHome()) return false;
        if (!world_->named(QStringLiteral("Videos")) && world_->named(QStringLiteral("Main navigation"))) {
            for (QWidget* w : world_->named(QStringLiteral("Main navigation"))->findChildren<QWidget*>())
                if (w->isVisible() && w->accessibleName() == QLatin1String("Home")) MainRoadWorld::click(w);
            world_->settleStill(600);
        }
        return world_->waitFor("the home tab", [this] { return world_->named(QStringLiteral("Videos")) != nullptr; });
    }
    void look(const char* where) {
        qInfo().noquote() << "at" << where << ":" << world_->routes().join(QLatin1String(" > ")) << "|"
                          << world_->visibleNames().join(QLatin1String(" | "));
    }

    // The sandbox's record of the afternoon's student.
    QJsonObject record() const { return world_->sandboxData(QStringLiteral("/__sandbox/figures?phone=") + kAfternoonPhone).toObject(); }
    QJsonObject today() const { return record().value(QStringLiteral("today")).toObject(); }

    // ---- reading the figures off the screens --------------------------------------------------

    // The first visible name that starts with `prefix`, once one shows ("" when none comes).
    QString nameStarting(const QString& prefix) {
        if (!world_->waitFor(qPrintable(prefix), [&] { return world_->namedStarting(prefix) != nullptr; }, 8000)) return {};
        return world_->namedStarting(prefix)->accessibleName();
    }
    // A name that matches `pattern` anywhere among the visible ones, once one shows.
    QString nameMatching(const QRegularExpression& pattern) {
        QString found;
        world_->waitFor(qPrintable(pattern.pattern()), [&] {
            for (const QString& n : world_->visibleNames())
                if (pattern.match(n).hasMatch()) return found = n, true;
            return false;
        }, 8000);
        return found;
    }
    // The figure `figure` as the screen `screen` shows it, read on a fresh visit from the home.
    QString shown(const QString& screen, const QString& figure) {
        if (!goHome()) return QStringLiteral("(no way home)");
        if (screen == QLatin1String("home")) return onHome(figure);
        if (screen == QLatin1String("MCQ bank")) return onMcqBank(figure);
        if (screen == QLatin1String("progress")) return onProgress(figure);
        if (screen == QLatin1String("flashcards")) return onFlashcards(figure);
        if (screen == QLatin1String("report")) return reportRank_;
        if (screen == QLatin1String("mock report")) return mockReportRank_;
        if (screen == QLatin1String("mock page")) return onMockPage(figure);
        if (screen == QLatin1String("coach")) return onCoach(figure);
        if (screen == QLatin1String("error book")) return onErrorBook();
        if (screen == QLatin1String("bookmarks")) return onBookmarks(figure);
        if (screen == QLatin1String("drawer")) return figure == QLatin1String("Exam track") ? onDrawerExam() : onDrawer();
        if (screen == QLatin1String("custom modules")) return onFacultyPicks();
        return QStringLiteral("(no such screen)");
    }
    QString onHome(const QString& figure) {
        world_->settleStill(1200);
        look("the home");
        const QString header = nameMatching(QRegularExpression(QStringLiteral("^(\\d+-day streak|Start your streak today), ")));
        if (figure == QLatin1String("Streak")) return header.startsWith(QLatin1String("Start")) ? QStringLiteral("0") : QString::number(afternoonNumber(header));
        if (figure == QLatin1String("Errors")) {
            const QString card = nameStarting(QStringLiteral("Error Book: "));
            return card.isEmpty() ? QStringLiteral("0") : QString::number(afternoonNumber(card, QStringLiteral("Error Book: ")));
        }
        if (figure == QLatin1String("Continue learning")) {
            // The strip's card of the lecture begun, named after it.
            const QString card = nameStarting(kAfternoonLecture);
            return card.isEmpty() ? QStringLiteral("(not in progress)") : kAfternoonLecture;
        }
        if (figure == QLatin1String("Exam") || figure == QLatin1String("Countdown")) return countdown(figure);
        if (figure == QLatin1String("Notes review")) {
            // The Daily Vozaza card's line: "Mastered 1 of 9 (11%) · Retention 100%".
            const QString line = kitTextNamed(QStringLiteral("vozazaMasteryLine"));
            return line.isEmpty() ? QStringLiteral("(no mastery line)") : line.section(QStringLiteral(" ("), 0, 0);
        }
        if (figure == QLatin1String("Recall errors")) {
            // The Daily Vozaza card's chip of the error book's due cards: "🔴 2 errors".
            const QString chip = kitTextMatching(QRegularExpression(QStringLiteral("\\d+ errors?$")));
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+) errors?$")).match(chip);
            return m.hasMatch() ? m.captured(1) : QStringLiteral("0");
        }
        if (figure == QLatin1String("Daily target")) {
            // The streak nudge's card: "Your plan asks for 30 questions a day."
            const QString line = kitTextMatching(QRegularExpression(QStringLiteral("\\d+ questions a day")));
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+) questions a day")).match(line);
            return m.hasMatch() ? m.captured(1) : QStringLiteral("(no daily target)");
        }
        if (figure == QLatin1String("Notes due")) {
            // The Daily Vozaza card's line: "9 items due · ~4 min", or the caught-up line.
            const QString line = kitTextNamed(QStringLiteral("vozazaDueLine"));
            if (line.startsWith(QLatin1String("You're caught up"))) return QStringLiteral("0");
            const int due = afternoonNumber(line);
            return due < 0 ? QStringLiteral("(no due line: \"%1\")").arg(line) : QString::number(due);
        }
        if (figure == QLatin1String("Update offered")) {
            const QString banner = nameMatching(QRegularExpression(QStringLiteral("^Update v.* available$")));
            return banner.isEmpty() ? QStringLiteral("none") : banner.section(QLatin1Char(' '), 1, 1);
        }
        // The streak card's chips show once it is open: "MCQs 1", "Study 14m" …
        if (header.endsWith(QLatin1String(", expand"))) {
            MainRoadWorld::click(world_->named(header));
            world_->settleStill(600);
        }
        // A count of one names its unit in the singular: "Mock 1".
        QString label = figure;
        QString chip = nameStarting(label + QLatin1Char(' '));
        if (chip.isEmpty() && label.endsWith(QLatin1Char('s')))
            chip = nameMatching(QRegularExpression(QStringLiteral("^%1 \\d").arg(QRegularExpression::escape(label = figure.chopped(1)))));
        return chip.isEmpty() ? QStringLiteral("(not shown)") : chip.mid(label.size() + 1);
    }
    QString onMcqBank(const QString& figure) {
        if (!(tap(QStringLiteral("MCQ Bank")) && world_->on("testcategory"))) return QStringLiteral("(not opened)");
        look("the MCQ bank");
        const QString pill = nameMatching(QRegularExpression(QStringLiteral("^(\\d+ questions? today|Today)")));
        if (figure == QLatin1String("Questions today")) return pill == QLatin1String("Today") ? QStringLiteral("0") : QString::number(afternoonNumber(pill));
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+) day streak")).match(pill);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("0");
    }
    QString onProgress(const QString& figure) {
        if (!(tap(QStringLiteral("Progress")) && world_->on("progressScreen"))) return QStringLiteral("(not opened)");
        world_->waitFor("the progress figures", [this] { return !shownAfter(QStringLiteral("Sets attempted")).isEmpty(); });
        look("the progress dashboard");
        if (figure == QLatin1String("Streak")) {
            const QString line = textOfObject(QStringLiteral("streakLine"));
            if (line.startsWith(QLatin1String("Streak: build"))) return QStringLiteral("0");
            return QString::number(afternoonNumber(line, QStringLiteral("Streak: ")));
        }
        if (figure == QLatin1String("Readiness")) {
            // The readiness hero's ring: "3% Ready".
            const QString ring = nameMatching(QRegularExpression(QStringLiteral("^\\d+% Ready$")));
            return ring.isEmpty() ? QStringLiteral("(no readiness ring)") : ring.section(QLatin1Char(' '), 0, 0);
        }
        // A figure under its caption: "Questions practised" then "2 / 160".
        return shownAfter(figure);
    }
    QString onFlashcards(const QString& figure) {
        if (!(tap(QStringLiteral("Flashcards")) && world_->on("flashcardshome"))) return QStringLiteral("(not opened)");
        look("the flashcards");
        if (figure == QLatin1String("Streak")) {
            // The Streak tile ("Streak" over "3d"); with nothing due the hero's line says it too
            // ("4 mastered · streak 3 days 🔥"), and the two must agree.
            QString value;
            world_->waitFor("the Streak tile", [&] {
                for (QWidget* tile : world_->window()->findChildren<QWidget*>(QStringLiteral("statTile"))) {
                    if (!tile->isVisible()) continue;
                    bool streak = false;
                    for (QWidget* part : tile->findChildren<QWidget*>())
                        if (kitText(part) == QLatin1String("Streak")) streak = true;
                    if (!streak) continue;
                    value = kitText(tile->findChild<QWidget*>(QStringLiteral("statValue")));
                    return !value.isEmpty();
                }
                return false;
            }, 8000);
            const QRegularExpressionMatch tile = QRegularExpression(QStringLiteral("^(\\d+)d$")).match(value);
            if (!tile.hasMatch()) return QStringLiteral("(not shown)");
            for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("flashcardsDueLine"))) {
                const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("streak (\\d+) days?")).match(kitText(w));
                if (w->isVisible() && m.hasMatch() && m.captured(1) != tile.captured(1))
                    return QStringLiteral("(tile %1, line %2)").arg(tile.captured(1), m.captured(1));
            }
            return tile.captured(1);
        }
        return QStringLiteral("(no such figure)");
    }
    // The home's countdown ("COUNTDOWN TO NEET PG: MO 02, DAYS 12, HRS 12, MIN 46"): the exam it
    // names, or, for "Countdown", the record's exam moment when the cells shown are
    // those the program's own countdown gives from now to it ("(shows …)" otherwise). The walk's
    // program runs on the system's clock (no clock of its own installed), so that is its now; the
    // card turns its digits just after each minute, so the minute before the read counts too.
    QString countdown(const QString& figure) {
        const QDateTime before = QDateTime::currentDateTime();
        const QString card = nameStarting(QStringLiteral("COUNTDOWN TO "));
        const QDateTime after = QDateTime::currentDateTime();
        if (card.isEmpty()) return QStringLiteral("(no countdown)");
        const QString name = card.section(QStringLiteral(": "), 0, 0).mid(13);
        if (figure == QLatin1String("Exam")) return name;
        const QString cells = card.section(QStringLiteral(": "), 1);
        const QString target = record().value(QStringLiteral("exam")).toObject().value(QStringLiteral("at")).toString();
        const QDateTime at = QDateTime::fromString(target, Qt::ISODate);
        if (!at.isValid()) return QStringLiteral("(no exam moment in the record: \"%1\")").arg(target);
        QStringList counted;
        for (const QDateTime& now : {before.addSecs(-60), before, after}) {
            QStringList texts;
            for (const CountdownCell& cell : exam_countdown_plan::cells(CountdownRemaining::between(now, at)))
                texts << cell.label + QLatin1Char(' ') + cell.text();
            if (texts.join(QStringLiteral(", ")) == cells) return target;
            counted << texts.join(QStringLiteral(", "));
        }
        return QStringLiteral("(shows %1; counted %2)").arg(cells, counted.join(QStringLiteral(" / ")));
    }
    // The sectioned mock's own page: its last attempt's rank, or the rank its leaderboard preview
    // places the student's best at ("Your best: 14/104 · Rank #3").
    QString onMockPage(const QString& figure) {
        if (!openSeriesMock(*world_, QStringLiteral("Sectional Mock"))) return QStringLiteral("(not opened)");
        world_->declineOffers();
        look("the mock's page");
        if (figure == QLatin1String("Readiness")) {
            // The readiness card's line: "62%  ·  Based on 48 MCQ Bank attempts", or the note that
            // asks for more answers first.
            const QString line = kitTextMatching(QRegularExpression(QStringLiteral("Based on \\d+ MCQ Bank attempts|^Practice more MCQs")));
            return line.isEmpty() ? QStringLiteral("(no readiness)") : line;
        }
        if (figure == QLatin1String("Rank")) {
            if (!unfoldLastAttempt()) return QStringLiteral("(no last attempt)");
            const QString rank = nameStarting(QStringLiteral("Rank: "));
            return rank.isEmpty() ? QStringLiteral("(no rank)") : rank.mid(6);
        }
        QWidget* preview = world_->shows(QStringLiteral("WHERE YOU STAND: Leaderboard preview")) ? world_->named(QStringLiteral("WHERE YOU STAND: Leaderboard preview")) : nullptr;
        if (!preview) return QStringLiteral("(no leaderboard preview)");
        MainRoadWorld::click(preview);
        const QString best = nameStarting(QStringLiteral("Your best: "));
        look("the mock's leaderboard");
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Rank (#\\d+)")).match(best);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("(no rank in \"%1\")").arg(best);
    }
    // The mock page's "Your last attempt" card, unfolded to its figures (its marks, rank and
    // accuracy, and the report's "Analysis").
    bool unfoldLastAttempt() {
        if (!world_->shows(QStringLiteral("Your last attempt"))) return false;
        // The card may come unfolded once the attempts have loaded: a tap then would fold it.
        const auto marks = [this] { return world_->namedStarting(QStringLiteral("Marks: ")) != nullptr; };
        if (QTest::qWaitFor(marks, 2500)) return true;
        MainRoadWorld::click(world_->named(QStringLiteral("Your last attempt")));
        return world_->waitFor("the attempt's marks", marks);
    }
    // The coach's home: its readiness card ("Readiness 62 of 100") and the days its runway or its
    // countdown counts to the exam ("75d to exam · bottleneck needs …", "75 days to exam").
    QString onCoach(const QString& figure) {
        if (!tapStarting(QStringLiteral("Corvane")) || !world_->on("brainhome")) return QStringLiteral("(not opened)");
        world_->declineOffers();
        look("the coach");
        if (figure == QLatin1String("Readiness")) {
            const QString card = nameStarting(QStringLiteral("Readiness "));
            return card.isEmpty() ? QStringLiteral("(no readiness)") : QString::number(afternoonNumber(card, QStringLiteral("Readiness ")));
        }
        if (figure == QLatin1String("Verdict")) {
            // The readiness card's headline and its runway's state word, which must not say
            // "Behind" beside "on track": "Mid-range — close gaps now. · on track".
            const QString headline = kitTextNamed(QStringLiteral("readinessHeadline"));
            const QString runway = kitTextMatching(QRegularExpression(QStringLiteral("^\\d+d to exam")));
            if (!expectReadinessCard_) return headline.isEmpty() ? QStringLiteral("(no readiness)") : QStringLiteral("(a readiness card: \"%1\")").arg(headline);
            if (!headline.isEmpty() && runway.isEmpty()) return headline + QStringLiteral(" \u00b7 (no runway)");
            if (headline.isEmpty() || runway.isEmpty()) return QStringLiteral("(headline \"%1\", runway \"%2\")").arg(headline, runway);
            return headline + QStringLiteral(" \u00b7 ") + runway.section(QStringLiteral(" \u00b7 "), -1);
        }
        if (figure == QLatin1String("Daily target")) {
            // The plan settings card's "MCQ/day".
            const QString value = kitTextNamed(QStringLiteral("planSettingMCQday"));
            return value.isEmpty() ? QStringLiteral("(no MCQ/day)") : value;
        }
        if (figure == QLatin1String("Focus")) {
            // The weak topic the readiness card ("Work on …") and the briefing beside it name.
            QString onReadiness, onBriefing;
            world_->waitFor("the readiness and briefing cards", [&] {
                for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("readinessCard")))
                    if (w->isVisible())
                        for (const QString& words : kitTextsIn(w))
                            if (words.startsWith(QLatin1String("Work on "))) onReadiness = words.mid(8);
                for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("briefingCard")))
                    if (w->isVisible()) {
                        const QStringList words = kitTextsIn(w);
                        // The focus strip is the card's one line that names a topic of the bank.
                        for (const QString& line : words)
                            if (line == expectedFocus_) onBriefing = line;
                    }
                // Before enough answers there is no readiness card: the briefing alone names it.
                if (!expectReadinessCard_) onReadiness = onBriefing;
                return !onReadiness.isEmpty() && !onBriefing.isEmpty();
            }, 8000);
            if (onReadiness.isEmpty() || onBriefing != onReadiness)
                return QStringLiteral("(readiness \"%1\", briefing \"%2\")").arg(onReadiness, onBriefing);
            // The other cards of the page that point at a topic lead with the same one: the first
            // action of "What to do now", the first task of today's plan and the week's first
            // focus topic.
            const QStringList names = world_->visibleNames();
            const auto firstAfter = [&names](const QString& prefix) {
                for (const QString& n : names)
                    if (n.startsWith(prefix)) return n.mid(prefix.size());
                return QStringLiteral("(no \"%1\")").arg(prefix);
            };
            const qsizetype week = names.indexOf(QStringLiteral("This week"));
            const QList<std::pair<QString, QString>> others{
                {QStringLiteral("what to do now"), firstAfter(QStringLiteral("Start: Drill "))},
                {QStringLiteral("today's plan"), firstAfter(QStringLiteral("Mark done: Drill "))},
                {QStringLiteral("this week"), week >= 0 && week + 1 < names.size() ? names.at(week + 1) : QStringLiteral("(no week card)")}};
            QStringList differing;
            for (const auto& [card, topic] : others)
                if (topic != onReadiness) differing << QStringLiteral("%1 \"%2\"").arg(card, topic);
            if (!differing.isEmpty())
                return QStringLiteral("(readiness \"%1\", %2)").arg(onReadiness, differing.join(QStringLiteral(", ")));
            return onReadiness;
        }
        // The runway's "75d to exam", or the countdown's "75 days to exam" where no runway is named.
        const QString days = kitTextMatching(QRegularExpression(QStringLiteral("^\\d+(d| days?) to exam")));
        return days.isEmpty() ? QStringLiteral("(no days to the exam)") : QString::number(afternoonNumber(days));
    }
    // The error book's own count of active entries (its summary card's "Active" block), opened
    // from the home's card of it.
    QString onErrorBook() {
        if (nameStarting(QStringLiteral("Error Book: ")).isEmpty()) return QStringLiteral("(no error book card on the home)");
        if (!tapStarting(QStringLiteral("Error Book: ")) || !world_->on("errorbook")) return QStringLiteral("(not opened)");
        world_->declineOffers();
        look("the error book");
        const QString value = kitTextNamed(QStringLiteral("activeCount"));
        return value.isEmpty() ? QStringLiteral("(no active count)") : value;
    }
    // The bookmarks hub's outcome chip of its questions ("Wrong 3", "Correct 1"): the count.
    QString onBookmarks(const QString& figure) {
        if (!tap(QStringLiteral("Bookmarks")) || !world_->on("bookmarksunified")) return QStringLiteral("(not opened)");
        world_->declineOffers();
        look("the bookmarks hub");
        if (figure == QLatin1String("Total")) {
            // The stats strip's "Total: 14 bookmarks" and what its tiles add up to.
            const QString line = kitTextNamed(QStringLiteral("statsTotal"));
            qint64 tiles = 0;
            for (QWidget* w : world_->window()->findChildren<QWidget*>())
                if (w->isVisible() && w->objectName().startsWith(QLatin1String("statCount_"))) tiles += kitText(w).toLongLong();
            return QStringLiteral("%1 (tiles %2)").arg(afternoonNumber(line, QStringLiteral("Total: "))).arg(tiles);
        }
        const QString chip = nameMatching(QRegularExpression(QStringLiteral("^%1 \\d+$").arg(figure)));
        return chip.isEmpty() ? QStringLiteral("(no %1 chip)").arg(figure) : chip.mid(figure.size() + 1);
    }
    // The faculty picks' accuracy lines on the custom module home ("Avg accuracy 73%"), one a
    // pick that shows one, in order; "none" when no pick card shows one.
    QString onFacultyPicks() {
        if (!tap(QStringLiteral("Custom Module")) || !world_->on("custommodulehome")) return QStringLiteral("(not opened)");
        world_->declineOffers();
        if (!world_->waitFor("the faculty picks", [this] {
                for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("facultyPickCard")))
                    if (w->isVisible()) return true;
                return false;
            }, 8000))
            return QStringLiteral("(no faculty pick)");
        look("the faculty picks");
        QStringList lines;
        for (QWidget* card : world_->window()->findChildren<QWidget*>(QStringLiteral("facultyPickCard")))
            if (card->isVisible())
                for (const QString& words : kitTextsIn(card))
                    if (words.startsWith(QLatin1String("Avg accuracy "))) lines << words;
        return lines.isEmpty() ? QStringLiteral("none") : lines.join(QStringLiteral(", "));
    }
    // The words of the visible kit text named `objectName`, once it shows.
    QString kitTextNamed(const QString& objectName) {
        QString value;
        world_->waitFor(qPrintable(objectName), [&] {
            for (QWidget* w : world_->window()->findChildren<QWidget*>(objectName))
                if (w->isVisible() && !(value = kitText(w)).isEmpty()) return true;
            return false;
        }, 8000);
        return value;
    }
    // The words of the first visible kit text that matches `pattern`, once one shows.
    QString kitTextMatching(const QRegularExpression& pattern) {
        QString found;
        world_->waitFor(qPrintable(pattern.pattern()), [&] {
            for (QWidget* w : world_->window()->findChildren<QWidget*>()) {
                const QString words = w->isVisible() ? kitText(w) : QString();
                if (!words.isEmpty() && pattern.match(words).hasMatch()) return found = words, true;
            }
            return false;
        }, 8000);
        return found;
    }
    // The drawer's exam chip ("Super Speciality · NEET SS 2027", the track's one the profile
    // names too): the exam and its year.
    QString onDrawerExam() {
        if (!tap(QStringLiteral("Menu"))) return QStringLiteral("(no drawer)");
        const QString chip = nameMatching(QRegularExpression(QStringLiteral("NEET SS \\d{4}")));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), Qt::Key_Escape);
        world_->settleStill(300);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("NEET SS \\d{4}")).match(chip);
        return m.hasMatch() ? m.captured(0) : QStringLiteral("(no exam chip)");
    }
    // The drawer's version card: whether it offers an update.
    QString onDrawer() {
        if (!tap(QStringLiteral("Menu"))) return QStringLiteral("(no drawer)");
        QString status;
        world_->waitFor("the version card", [&] {
            QWidget* card = world_->named(QStringLiteral("App version"));
            status = card ? card->accessibleDescription() : QString();
            return !status.isEmpty() && !status.startsWith(QLatin1String("Checking"));
        });
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), Qt::Key_Escape);
        world_->settleStill(300);
        return status;
    }
    // The name shown right after `label` on the page (a figure under its caption).
    QString shownAfter(const QString& label) const {
        const QStringList names = world_->visibleNames();
        const qsizetype at = names.indexOf(label);
        return at >= 0 && at + 1 < names.size() ? names.at(at + 1) : QString();
    }
    // The text of the visible widget named `objectName` (its "text" property or accessible name).
    QString textOfObject(const QString& objectName) {
        QString text;
        world_->waitFor(qPrintable(objectName), [&] {
            for (QWidget* w : world_->window()->findChildren<QWidget*>(objectName)) {
                if (!w->isVisible()) continue;
                text = w->property("text").toString();
                if (text.isEmpty()) text = w->accessibleName();
                if (!text.isEmpty()) return true;
            }
            return false;
        }, 8000);
        return text;
    }

    // A whole JSON reply of the sandbox (its test switches answer without a "data" envelope).
    QJsonObject sandboxObject(const QString& pathAndQuery) const {
        QNetworkAccessManager net;
        QNetworkReply* reply = net.get(QNetworkRequest(QUrl(QString::fromUtf8(qgetenv("PELSKORA_SOCKET_URL")) + pathAndQuery)));
        (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000);
        const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return body;
    }
    // The afternoon's student, registered as the sign-up form registers one, for the demo
    // student's exam track.
    void registerTheStudent() {
        const QString examDay = world_->sandboxData(QStringLiteral("/__sandbox/figures?phone=9876500001")).toObject()
                                    .value(QStringLiteral("exam")).toObject().value(QStringLiteral("date")).toString();
        const QJsonObject fields{{QStringLiteral("fullname"), QStringLiteral("Dr. Nila Varghese")},
                                 {QStringLiteral("phone"), kAfternoonPhone},
                                 {QStringLiteral("username"), kAfternoonPhone},
                                 {QStringLiteral("current_data"), QStringLiteral("PG Resident")},
                                 {QStringLiteral("preparing_for"), QStringLiteral("Super Speciality")},
                                 {QStringLiteral("preparing_id"), QStringLiteral("prep-ss")},
                                 {QStringLiteral("standerd_for"), QStringLiteral("NEET SS ") + examDay.left(4)},
                                 {QStringLiteral("standerd_id"), QStringLiteral("std-neetss-2026")},
                                 {QStringLiteral("state"), QStringLiteral("Kerala")}};
        world_->sandboxPost(QStringLiteral("/api/user/register"), QJsonDocument(fields).toJson(QJsonDocument::Compact));
    }

    // The record's attempt of one paper (its latest), or an empty object.
    QJsonObject attemptOf(const QString& examId) const {
        QJsonObject found;
        for (const QJsonValue& a : record().value(QStringLiteral("attempts")).toArray())
            if (a.toObject().value(QStringLiteral("exam_id")).toString() == examId) found = a.toObject();
        return found;
    }
    // The words of the kit texts inside `w`, in order.
    static QStringList kitTextsIn(const QWidget* w) {
        QStringList words;
        for (const QWidget* part : w ? w->findChildren<QWidget*>() : QList<QWidget*>())
            if (part->isVisible() && !kitText(part).isEmpty()) words << kitText(part);
        return words;
    }
    // A chapter's paper card as it reads: its status line, its accuracy and the label under it
    // ("Completed · 1/10 | 100% | ACCURACY"), once the chapter has drawn it.
    QString paperCard(const QString& paperName) {
        QString card;
        world_->waitFor(qPrintable(paperName), [&] {
            QWidget* w = world_->named(paperName);
            const QStringList words = kitTextsIn(w);
            if (words.size() < 3) return false;
            card = words.mid(1).join(QLatin1String(" | "));
            return true;
        }, 8000);
        return card;
    }
    // The card the record implies for a paper: a submitted attempt's answered count and accuracy;
    // a paused one's answered count with no accuracy at all.
    QString paperCardOf(const QString& examId) const {
        const QJsonObject a = attemptOf(examId);
        const int answered = a.value(QStringLiteral("attempted")).toInt(), total = a.value(QStringLiteral("questions")).toInt();
        if (a.isEmpty()) return QStringLiteral("(no attempt in the record)");
        // A timed test left open names no question to resume at: the paused card names the one
        // it was left on, and it resumes there.
        if (!a.value(QStringLiteral("submitted")).toBool()) {
            if (!a.value(QStringLiteral("practice")).toBool())
                return QStringLiteral("%1/%2 answered | — | NO ATTEMPTS").arg(answered).arg(total);
            return QStringLiteral("%1/%2 answered · Resume from Q%3 | — | NO ATTEMPTS").arg(answered).arg(total).arg(answered + 1);
        }
        const int correct = a.value(QStringLiteral("correct")).toInt();
        return QStringLiteral("Completed · %1/%2 | %3% | ACCURACY").arg(answered).arg(total).arg(answered ? int(std::lround(100.0 * correct / answered)) : 0);
    }
    // The MCQ bank's subject tile count ("3 / 30 questions solved"), against the record's bank.
    QString subjectTile(const QString& subject) {
        static const QRegularExpression solved(QStringLiteral("^(\\d+ / \\d+) questions solved$"));
        QString count;
        world_->waitFor(qPrintable(subject), [&] {
            // The subject's section header, and the subtitle drawn beside its name.
            QWidget* header = world_->named(subject);
            for (QWidget* w = header; w && count.isEmpty(); w = w == header ? w->parentWidget() : nullptr)
                for (const QString& words : kitTextsIn(w))
                    if (const QRegularExpressionMatch m = solved.match(words); m.hasMatch()) count = m.captured(1);
            return !count.isEmpty();
        }, 8000);
        return count.isEmpty() ? QStringLiteral("(no count under %1)").arg(subject) : count;
    }
    QString subjectTileOf(const QString& subjectId) const {
        const QJsonObject subject = record().value(QStringLiteral("bank")).toObject().value(QStringLiteral("subjects")).toObject().value(subjectId).toObject();
        return QStringLiteral("%1 / %2").arg(subject.value(QStringLiteral("practised")).toInt()).arg(subject.value(QStringLiteral("questions")).toInt());
    }
    // Any visible words of a verdict on the page ("0% accuracy", "✅ 0 correct  ✗ 2 wrong").
    QString verdictShown() const {
        static const QRegularExpression verdict(QStringLiteral("\\d+% accuracy|\\d+ correct .*\\d+ wrong"));
        for (QWidget* w : world_->window()->findChildren<QWidget*>())
            if (w->isVisible() && verdict.match(kitText(w)).hasMatch()) return kitText(w);
        return {};
    }
    // Every figure that the screens other than the report show of the student's work so far,
    // each read on a fresh visit from the home, against the record now.
    void freshScreensAgree(const char* step) {
        const QJsonObject day = today();
        const QJsonObject totals = record().value(QStringLiteral("totals")).toObject();
        const QList<std::array<QString, 3>> rows{
            {QStringLiteral("home"), QStringLiteral("MCQs"), QString::number(day.value(QStringLiteral("answered")).toInt())},
            {QStringLiteral("MCQ bank"), QStringLiteral("Questions today"), QString::number(day.value(QStringLiteral("answered")).toInt())},
            {QStringLiteral("progress"), QStringLiteral("Questions practised"),
             QStringLiteral("%1 / %2").arg(totals.value(QStringLiteral("distinct_questions")).toInt()).arg(totals.value(QStringLiteral("bank_questions")).toInt())},
            {QStringLiteral("home"), QStringLiteral("Errors"), QString::number(record().value(QStringLiteral("errors")).toObject().value(QStringLiteral("active")).toInt())},
            // Two streaks, each on its own screen: the study streak on the home counts days with
            // an answer, the flashcards' Streak tile days with a card reviewed (none yet).
            {QStringLiteral("home"), QStringLiteral("Streak"), QString::number(day.value(QStringLiteral("streak_days")).toInt())},
            {QStringLiteral("flashcards"), QStringLiteral("Streak"),
             QString::number(record().value(QStringLiteral("flashcards")).toObject().value(QStringLiteral("streak_days")).toInt(-1))},
            // The notes review's due items grow with the errors the papers add.
            {QStringLiteral("home"), QStringLiteral("Notes due"), QString::number(record().value(QStringLiteral("recall")).toObject().value(QStringLiteral("due")).toInt(-1))}};
        for (const auto& [screen, figure, expected] : rows) {
            const QString seen = shown(screen, figure);
            qInfo().noquote() << step << "| figure" << screen << "|" << figure << "| shown" << seen << "| the record" << expected;
            QVERIFY2(seen == expected, qPrintable(QStringLiteral("%1: %2 on the %3 shows %4, the record %5").arg(QLatin1String(step), figure, screen, seen, expected)));
        }
    }

    void signIn() {
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Mobile number")), kAfternoonStepMs);
        world_->settleStill(600);
        QWidget* field = world_->named(QStringLiteral("Mobile number"));
        auto* edit = qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field) : field->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, kAfternoonPhone);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Code digit 1")), kAfternoonStepMs);
        // The one-time code the sandbox sent to the new student's phone.
        const QString code = sandboxObject(QStringLiteral("/__sandbox/otp/last?address=") + kAfternoonPhone).value(QStringLiteral("code")).toString();
        QCOMPARE(code.size(), 4);
        world_->named(QStringLiteral("Code digit 1"))->setFocus();
        for (const QChar digit : code) QTest::keyClicks(QApplication::focusWidget(), QString(digit));
        world_->settleStill(600);
        MainRoadWorld::click(world_->named(QStringLiteral("Verify Code")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{QStringLiteral("home")}, kAfternoonStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Auto")), kAfternoonStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Auto")));
        QTRY_VERIFY(world_->named(QStringLiteral("Use Auto")));
        MainRoadWorld::click(world_->named(QStringLiteral("Use Auto")));
        QTRY_VERIFY_WITH_TIMEOUT(!world_->named(QStringLiteral("Use Auto")), kAfternoonStepMs);
        world_->declineOffers();
        world_->declineOffers();
        world_->settle(3000);  // the welcome toast's time
    }

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadAfternoon") QSKIP("runs as the main road's afternoon entry only");
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(shortenSections(*world_));
        registerTheStudent();
        QVERIFY(!record().isEmpty());
        // Nothing is in a new student's record: no answer, no error, no bookmark.
        QCOMPARE(today().value(QStringLiteral("answered")).toInt(-1), 0);
        QCOMPARE(record().value(QStringLiteral("errors")).toObject().value(QStringLiteral("active")).toInt(-1), 0);
        QVERIFY(world_->startProgram());
        world_->window()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()->window()));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("login"), kAfternoonStepMs);
        signIn();
    }
    void cleanupTestCase() { world_.reset(); }

    // The MCQ bank's first cardiology paper: two answers, one right (B is its key), one wrong,
    // and the paper submitted. The report is on top.
    void answersAndSubmitsATest() {
        QVERIFY(goHome());
        QVERIFY(tap(QStringLiteral("MCQ Bank")) && world_->on("testcategory") && tap(QStringLiteral("Cardiology")));
        QVERIFY(tapStarting(QStringLiteral("Ischaemic heart disease")) && world_->on("mcqbankchapter"));
        QVERIFY(tap(QStringLiteral("Acute coronary syndromes")) && tapStarting(QStringLiteral("Cardiology Test 1")));
        QVERIFY(world_->on("ShowTestScreen") && tap(QStringLiteral("Test")) && world_->on("testInstructionScreen"));
        QVERIFY(tap(QStringLiteral("I have read the instructions.")) && tap(QStringLiteral("Start Exam")) && world_->on("examScreen"));
        QVERIFY(tapStarting(QStringLiteral("Option A")));
        QVERIFY(world_->shows(QStringLiteral("1 / 10 answered")));
        QVERIFY(tapStarting(QStringLiteral("Question 10,")));
        QVERIFY(tap(QStringLiteral("Submit")));
        world_->settleStill(400);
        MainRoadWorld::click(world_->named(QStringLiteral("Submit exam")) ? world_->named(QStringLiteral("Submit exam")) : world_->named(QStringLiteral("Submit")));
        QVERIFY(world_->on("examReportScreen"));
        QVERIFY(world_->showsStarting(QStringLiteral("Rank: ")));
        reportRank_ = world_->namedStarting(QStringLiteral("Rank: "))->accessibleName().mid(6);
        look("the report");
        // Its wrong answers go to the bookmarks in one press ("1 added · 0 already saved.").
        QWidget* bookmarkAll = nullptr;
        QVERIFY(world_->waitFor("the Bookmark All tile", [&] {
            for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("bookmarkAllTile")))
                if (w->isVisible()) bookmarkAll = w;
            return bookmarkAll != nullptr;
        }));
        MainRoadWorld::click(bookmarkAll);
        QVERIFY(world_->waitFor("the bookmarks saved", [this] {
            return record().value(QStringLiteral("bookmarks")).toObject().value(QStringLiteral("total")).toInt() > 0;
        }));
    }

    // Back from the report, the pages under it show the submission: the chapter's card of the
    // paper its answers and accuracy (not "NO ATTEMPTS"), the MCQ bank its solved questions.
    void thePagesUnderTheReportShowIt() {
        QVERIFY(world_->backTo(QStringLiteral("mcqbankchapter")));
        world_->declineOffers();
        look("the chapter, back from the report");
        QCOMPARE(paperCard(kAfternoonPaperName), paperCardOf(kAfternoonPaper));
        QVERIFY(world_->backTo(QStringLiteral("testcategory")));
        look("the MCQ bank, back from the chapter");
        QCOMPARE(subjectTile(QStringLiteral("Cardiology")), subjectTileOf(QStringLiteral("cat-card")));
    }

    // A second paper, two answers given (one right, one wrong), then paused.
    void pausesASecondTest() {
        QVERIFY(goHome());
        QVERIFY(tap(QStringLiteral("MCQ Bank")) && world_->on("testcategory") && tap(QStringLiteral("Nephrology")));
        QVERIFY(tapStarting(QStringLiteral("Glomerular disease")) && world_->on("mcqbankchapter"));
        QVERIFY(tap(QStringLiteral("Glomerulonephritis")) && tapStarting(QStringLiteral("Nephrology Test 1")));
        QVERIFY(world_->on("ShowTestScreen") && tap(QStringLiteral("Test")) && world_->on("testInstructionScreen"));
        QVERIFY(tap(QStringLiteral("I have read the instructions.")) && tap(QStringLiteral("Start Exam")) && world_->on("examScreen"));
        QVERIFY(tapStarting(QStringLiteral("Option B")));
        QVERIFY(world_->shows(QStringLiteral("1 / 10 answered")));
        QVERIFY(tap(QStringLiteral("Next")));
        QVERIFY(tapStarting(QStringLiteral("Option A")));
        QVERIFY(world_->shows(QStringLiteral("2 / 10 answered")));
        QVERIFY(tap(QStringLiteral("Pause & Exit")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Pause")), kAfternoonStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Pause")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->top() != QLatin1String("examScreen"), kAfternoonStepMs);
        QVERIFY(world_->waitFor("the hub", [this] { return world_->top() == QLatin1String("ShowTestScreen") && !world_->named(QStringLiteral("Pause & Exit")); }));
        world_->settleStill(800);
        world_->declineOffers();
        QVERIFY(world_->waitFor("the two answers saved", [this] { return attemptOf(kPausedPaper).value(QStringLiteral("attempted")).toInt() == 2; }));
        QVERIFY(!attemptOf(kPausedPaper).value(QStringLiteral("judged")).toBool(true));
        look("after the pause");
    }

    // The paused paper is judged nowhere: its chapter shows where it stops and no accuracy or
    // right and wrong, its subject counts none of it solved, and the home, the MCQ bank and the
    // progress page count none of its answers.
    void aPausedTestCountsNowhere() {
        look("the paused test's page");
        QVERIFY(world_->backTo(QStringLiteral("mcqbankchapter")));
        world_->declineOffers();
        look("the chapter, back from the paused test");
        QCOMPARE(paperCard(kPausedPaperName), paperCardOf(kPausedPaper));
        world_->settle(1500);  // the topic accuracies' late reply
        QCOMPARE(verdictShown(), QString());
        QVERIFY(world_->backTo(QStringLiteral("testcategory")));
        QCOMPARE(subjectTile(QStringLiteral("Nephrology")), subjectTileOf(QStringLiteral("cat-neph")));
        QCOMPARE(subjectTileOf(QStringLiteral("cat-neph")).section(QLatin1Char(' '), 0, 0), QStringLiteral("0"));
        // The record itself counts only the handed-in paper's answers today.
        QCOMPARE(today().value(QStringLiteral("answered")).toInt(), attemptOf(kAfternoonPaper).value(QStringLiteral("attempted")).toInt());
        freshScreensAgree("the second test paused");
    }

    // The paused paper resumed from its page, one more answer and the submission: from then on
    // its answers count everywhere, on the pages reached by Back too.
    void resumesAndSubmitsThePausedTest() {
        QVERIFY(goHome());
        QVERIFY(tap(QStringLiteral("MCQ Bank")) && world_->on("testcategory") && tap(QStringLiteral("Nephrology")));
        QVERIFY(tapStarting(QStringLiteral("Glomerular disease")) && world_->on("mcqbankchapter"));
        QVERIFY(tap(QStringLiteral("Glomerulonephritis")) && tapStarting(QStringLiteral("Nephrology Test 1")));
        QVERIFY(world_->on("ShowTestScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Resume Test")), kAfternoonStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Resume Test")));
        QVERIFY(world_->waitFor("the attempt or its instructions", [this] {
            return world_->top() == QLatin1String("examScreen") || world_->top() == QLatin1String("testInstructionScreen");
        }));
        if (world_->top() == QLatin1String("testInstructionScreen")) {
            QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Resume Test")), kAfternoonStepMs);
            world_->settleStill(600);
            MainRoadWorld::click(world_->named(QStringLiteral("Resume Test")));
        }
        QVERIFY(world_->on("examScreen"));
        QVERIFY(world_->waitFor("the answers kept", [this] { return world_->shows(QStringLiteral("2 / 10 answered")); }));
        QVERIFY(tapStarting(QStringLiteral("Question 10,")));
        QVERIFY(tapStarting(QStringLiteral("Option C")));
        QVERIFY(world_->shows(QStringLiteral("3 / 10 answered")));
        QVERIFY(tap(QStringLiteral("Submit")));
        world_->settleStill(400);
        MainRoadWorld::click(world_->named(QStringLiteral("Submit exam")) ? world_->named(QStringLiteral("Submit exam")) : world_->named(QStringLiteral("Submit")));
        QVERIFY(world_->on("examReportScreen"));
        world_->declineOffers();
        QVERIFY(attemptOf(kPausedPaper).value(QStringLiteral("submitted")).toBool());
        QCOMPARE(attemptOf(kPausedPaper).value(QStringLiteral("attempted")).toInt(), 3);
        QVERIFY(world_->backTo(QStringLiteral("mcqbankchapter")));
        world_->declineOffers();
        look("the chapter, back from the resumed test's report");
        QCOMPARE(paperCard(kPausedPaperName), paperCardOf(kPausedPaper));
        QVERIFY(world_->backTo(QStringLiteral("testcategory")));
        QCOMPARE(subjectTile(QStringLiteral("Nephrology")), subjectTileOf(QStringLiteral("cat-neph")));
        QCOMPARE(subjectTile(QStringLiteral("Cardiology")), subjectTileOf(QStringLiteral("cat-card")));
        freshScreensAgree("the paused test resumed and submitted");
    }

    // The sectioned mock of the "Grand mocks" series, each section ending on its (shortened) clock
    // with two answers given in it; the last section's end brings the submission sheet, and the
    // report its rank.
    void sitsTheSectionedMock() {
        QVERIFY(goHome());
        QVERIFY(openSeriesMock(*world_, QStringLiteral("Sectional Mock")));
        world_->declineOffers();
        QVERIFY(tap(QStringLiteral("Attempt Exam")) && world_->on("startsectioninstructionscreen"));
        QVERIFY(world_->showsStarting(QStringLiteral("No going back")));
        world_->declineOffers();
        for (const QString& name : world_->visibleNames())
            if (name.endsWith(QLatin1String(", not confirmed"))) MainRoadWorld::click(world_->named(name));
        QVERIFY(world_->waitFor("the rules confirmed", [this] { return !world_->visibleNames().join(QLatin1Char('|')).contains(QLatin1String("not confirmed")); }));
        QVERIFY(tap(QStringLiteral("Start Exam")) && world_->on("sectionListScreen"));
        QVERIFY(tap(QStringLiteral("Start Section Cardiology")) && world_->on("sectionExams"));
        QVERIFY(world_->showsStarting(QStringLiteral("Option ")));
        world_->declineOffers();
        QVERIFY(answerInSection(*world_, QStringLiteral("B"), 1, 10));
        QVERIFY(nextInSection(*world_));
        QVERIFY(answerInSection(*world_, QStringLiteral("A"), 2, 10));
        QVERIFY(sectionEnds(*world_));
        QVERIFY(tap(QStringLiteral("Start Section Nephrology")));
        QVERIFY(world_->waitFor("the second section", [this] {
            return world_->top() == QLatin1String("sectionExams") && world_->namedStarting(QStringLiteral("Section Nephrology:")) &&
                   world_->namedStarting(QStringLiteral("Option "));
        }));
        QVERIFY(answerInSection(*world_, QStringLiteral("B"), 1, 8));
        QVERIFY(nextInSection(*world_));
        QVERIFY(answerInSection(*world_, QStringLiteral("B"), 2, 8));
        QVERIFY(sectionEnds(*world_));
        // The hub starts the last section by itself: one right, one wrong (a mock with fewer than
        // a fifth of its questions answered has no score to show). Its end brings the submission sheet.
        QVERIFY(world_->waitFor("the last section", [this] {
            return world_->top() == QLatin1String("sectionExams") && world_->namedStarting(QStringLiteral("Section Neurology:")) &&
                   world_->namedStarting(QStringLiteral("Option "));
        }, kSectionSeconds * 1000 + kAfternoonStepMs));
        QVERIFY(answerInSection(*world_, QStringLiteral("B"), 1, 8));
        QVERIFY(nextInSection(*world_));
        QVERIFY(answerInSection(*world_, QStringLiteral("C"), 2, 8));
        QVERIFY(world_->waitFor("the submission sheet", [this] { return world_->named(QStringLiteral("Test Submission")) != nullptr; },
                                kSectionSeconds * 1000 + 2 * kAfternoonStepMs));
        world_->settleStill(600);
        // The handed-in mock's own page takes the exam's place; its last attempt's "Analysis" opens
        // the report (six answers of 26 are enough to score it).
        QVERIFY(tap(QStringLiteral("Submit")) && world_->on("allselecttestlist"));
        world_->declineOffers();
        QVERIFY(unfoldLastAttempt());
        QVERIFY(tap(QStringLiteral("Analysis")));
        QVERIFY(world_->showsStarting(QStringLiteral("Your score ")));
        world_->declineOffers();
        QVERIFY(world_->showsStarting(QStringLiteral("Rank: ")));
        mockReportRank_ = world_->namedStarting(QStringLiteral("Rank: "))->accessibleName().mid(6);
        look("the mock's report");
    }

    // The second Grand Mock, the new student's first: its real, timed attempt in the timed exam
    // (its countdown running), eight answers (questions 2 and 8 wrong, the others right: an attempt
    // with less than a fifth of its questions answered has no analysis), and the submission when
    // its clock runs out (a mock is handed in at the end of its time). Its report
    // scores the answers given (+4 right, −1 wrong) and books the whole of its clock, and the
    // mock's leaderboard places the attempt at the report's rank in the field the record counts.
    // (The mock lasts `kSecondMockSeconds` for the walk: the eight answers take a fraction of it
    // on two busy cores, and the rest of it is waited out, so it is no longer than the resumed
    // mock's walk needs for the same eight answers and a restart besides.)
    void sitsTheSecondGrandMock() {
        constexpr int kSecondMockSeconds = 35;
        QVERIFY(world_->sandboxPost(QStringLiteral("/__sandbox/tests/duration"),
                                    QStringLiteral(R"({"exam": "mock-grand-2", "seconds": %1})").arg(kSecondMockSeconds).toUtf8()));
        QVERIFY(goHome());
        QVERIFY(openSeriesMock(*world_, QStringLiteral("Grand Mock 2")));
        world_->declineOffers();
        QVERIFY(tap(QStringLiteral("Attempt Exam")) && world_->on("instructionScreen"));
        world_->declineOffers();
        for (const QString& name : world_->visibleNames())
            if (name.endsWith(QLatin1String(", not confirmed"))) MainRoadWorld::click(world_->named(name));
        QVERIFY(tap(QStringLiteral("Start Exam")));
        QVERIFY(world_->waitFor("the timed exam", [this] {
            return world_->top() == QLatin1String("examScreen") && world_->namedStarting(QStringLiteral("Time remaining ")) &&
                   world_->namedStarting(QStringLiteral("Option B"));
        }));
        world_->declineOffers();
        QVERIFY(!world_->named(QStringLiteral("Save & Exit")));  // not the practice player
        const auto chosen = [this](int n) {
            return world_->waitFor("the answer", [&] { return world_->namedStarting(QStringLiteral("Question %1, answered").arg(n)) != nullptr; });
        };
        const QStringList options{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B"),
                                  QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("B")};
        for (int n = 1; n <= options.size(); ++n) {
            if (n > 1) QVERIFY(tapStarting(QStringLiteral("Question %1,").arg(n)));
            QVERIFY(tapStarting(QStringLiteral("Option ") + options[n - 1]));
            QVERIFY(chosen(n));
        }
        QVERIFY(world_->shows(QStringLiteral("8 / 40 answered")));
        look("the second grand mock running");
        // Its clock runs out: the time-up question hands it in (or the screen does, after its grace).
        const auto left = [this] { return world_->top() != QLatin1String("examScreen"); };
        QVERIFY(world_->waitFor("the clock to run out", [&] { return left() || world_->named(QStringLiteral("Submit exam")); },
                                (kSecondMockSeconds + 10) * 1000));
        if (!left()) MainRoadWorld::click(world_->named(QStringLiteral("Submit exam")));
        // The attempt's report opens at once, over the mock's page: the same report as the page's
        // "Analysis", its score first.
        QVERIFY(world_->waitFor("the mock's report", [this] {
            const QStringList routes = world_->routes();
            return world_->top() == QLatin1String("examReportScreen") && routes.size() >= 2 &&
                   routes.at(routes.size() - 2) == QLatin1String("allselecttestlist") && world_->namedStarting(QStringLiteral("Your score ")) != nullptr;
        }, 30000));
        world_->declineOffers();
        QCOMPARE(world_->namedStarting(QStringLiteral("Your score "))->accessibleName(), QStringLiteral("Your score 22 of 160"));
        look("the second grand mock submitted");
        QVERIFY(world_->backTo(QStringLiteral("allselecttestlist")));
        world_->declineOffers();
        QVERIFY(world_->waitFor("the submission booked", [this] {
            return attemptOf(QStringLiteral("mock-grand-2")).value(QStringLiteral("submitted")).toBool();
        }));
        const QJsonObject attempt = attemptOf(QStringLiteral("mock-grand-2"));
        qInfo().noquote() << "the second grand mock's attempt:" << QJsonDocument(attempt).toJson(QJsonDocument::Compact);
        QVERIFY(!attempt.value(QStringLiteral("practice")).toBool());
        QCOMPARE(attempt.value(QStringLiteral("attempted")).toInt(), 8);
        QCOMPARE(attempt.value(QStringLiteral("correct")).toInt(), 6);
        QCOMPARE(attempt.value(QStringLiteral("incorrect")).toInt(), 2);
        QCOMPARE(int(attempt.value(QStringLiteral("marks")).toDouble()), 4 * 6 - 1 * 2);
        const int seconds = attempt.value(QStringLiteral("seconds")).toInt();
        QVERIFY2(seconds >= kSecondMockSeconds - 3 && seconds <= kSecondMockSeconds,
                 qPrintable(QStringLiteral("%1 s booked on a clock of %2 s").arg(seconds).arg(kSecondMockSeconds)));

        // The report, from the mock's last attempt (its card may come unfolded once the attempts
        // have loaded: a tap then would fold it).
        QVERIFY(world_->shows(QStringLiteral("Your last attempt")));
        const auto analysis = [this] { return world_->named(QStringLiteral("Analysis")) != nullptr; };
        if (!QTest::qWaitFor(analysis, 2500)) MainRoadWorld::click(world_->named(QStringLiteral("Your last attempt")));
        QVERIFY(tap(QStringLiteral("Analysis")));
        QVERIFY(world_->showsStarting(QStringLiteral("Your score ")));
        world_->declineOffers();
        QCOMPARE(world_->namedStarting(QStringLiteral("Your score "))->accessibleName(), QStringLiteral("Your score 22 of 160"));
        const QString rank = QStringLiteral("#%1").arg(attempt.value(QStringLiteral("rank")).toInt());
        const auto figure = [this](const QString& label) {
            QWidget* w = world_->namedStarting(label + QStringLiteral(": "));
            return w ? w->accessibleName().mid(label.size() + 2) : QStringLiteral("(no %1)").arg(label);
        };
        QCOMPARE(figure(QStringLiteral("Rank")), rank);
        QCOMPARE(figure(QStringLiteral("Accuracy")), attempt.value(QStringLiteral("accuracy")).toString() + QLatin1Char('%'));
        QCOMPARE(figure(QStringLiteral("Time")), attempt.value(QStringLiteral("time")).toString());
        look("the second grand mock's report");

        // The mock's leaderboard preview: the field the record counts, the student at that rank.
        QVERIFY(world_->backTo(QStringLiteral("allselecttestlist")));
        QVERIFY(world_->showsStarting(QStringLiteral("WHERE YOU STAND: Leaderboard preview")));
        const QString place = QStringLiteral("Your best: 22/160 · Rank ") + rank;
        if (!QTest::qWaitFor([&] { return world_->namedStarting(place) != nullptr; }, 2500))
            MainRoadWorld::click(world_->named(QStringLiteral("WHERE YOU STAND: Leaderboard preview")));
        QVERIFY(world_->showsStarting(place));
        const QString field = QStringLiteral("%1 students  ·  Your best: 22/160  ·  %2").arg(attempt.value(QStringLiteral("candidates")).toInt()).arg(rank);
        QStringList drawn;  // the preview's summary line is drawn, not named
        for (QWidget* w : world_->window()->findChildren<QWidget*>())
            if (w->isVisible() && !kitText(w).isEmpty()) drawn << kitText(w);
        QVERIFY2(drawn.contains(field), qPrintable(field + QStringLiteral(" not in ") + drawn.join(QLatin1String(" | "))));
        look("the second grand mock's leaderboard");
    }

    // The leaderboard tab after the afternoon's papers. A series card counts the questions its
    // papers hold once each ("35 Qs" over a subject of 30 counts the questions its test and its
    // topics' papers share twice): a subject's series the MCQ bank's questions of the subject,
    // the record's, and no series more than its papers' cards add up to.
    // Chapters never opened, whose papers share questions with the papers and mocks sat: each
    // counts its own questions practised, the same on its MCQ bank row, on its own page and in
    // the record, never the answers its papers' other questions got elsewhere.
    void aChapterNeverOpenedCountsItsOwnQuestions() {
        const QList<std::array<QString, 3>> chapters{
            {QStringLiteral("Neurology"), QStringLiteral("Cerebrovascular disease"), QStringLiteral("sub-neuro-1")},
            {QStringLiteral("Neurology"), QStringLiteral("Demyelination and epilepsy"), QStringLiteral("sub-neuro-2")},
            {QStringLiteral("Gastroenterology"), QStringLiteral("Liver"), QStringLiteral("sub-gastro-1")},
            {QStringLiteral("Gastroenterology"), QStringLiteral("Pancreas and biliary tree"), QStringLiteral("sub-gastro-2")}};
        QStringList wrong;
        for (const auto& [subject, chapter, id] : chapters) {
            const QJsonObject kept = record().value(QStringLiteral("bank")).toObject().value(QStringLiteral("chapters")).toObject().value(id).toObject();
            const int practised = kept.value(QStringLiteral("practised")).toInt(-1), questions = kept.value(QStringLiteral("questions")).toInt(-1);
            QVERIFY(goHome());
            QVERIFY(tap(QStringLiteral("MCQ Bank")) && world_->on("testcategory") && tap(subject));
            QString row;
            world_->waitFor(qPrintable(chapter), [&] {
                QWidget* w = world_->named(chapter);
                row = w ? w->accessibleDescription() : QString();
                return !row.isEmpty();
            }, 8000);
            const QString rowCount = row.section(QStringLiteral(", "), 1);
            if (rowCount != QStringLiteral("%1/%2 Q").arg(practised).arg(questions))
                wrong << QStringLiteral("%1's row says \"%2\", the record %3/%4").arg(chapter, row).arg(practised).arg(questions);
            QVERIFY(tap(chapter) && world_->on("mcqbankchapter"));
            const QString solved = nameMatching(QRegularExpression(QStringLiteral("^\\d+ of this module's \\d+ questions? solved$")));
            if (solved != QStringLiteral("%1 of this module's %2 questions solved").arg(practised).arg(questions))
                wrong << QStringLiteral("%1's page says \"%2\", the record %3/%4").arg(chapter, solved).arg(practised).arg(questions);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void theLeaderboardCountsThePapersOwn() {
        QVERIFY(goHome());
        QVERIFY(world_->named(QStringLiteral("Leaderboard")));
        MainRoadWorld::click(world_->named(QStringLiteral("Leaderboard")));
        QStringList series;
        QVERIFY(world_->waitFor("the series cards", [&] {
            series.clear();
            for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("categoryTile")))
                if (w->isVisible()) series << w->accessibleName();
            return series.contains(QStringLiteral("Grand mocks"));
        }));
        world_->settleStill(600);
        look("the leaderboard");
        // The "N Qs" chip among a card's chips; -1 when it has none.
        const auto questionsOn = [](const QWidget* card) {
            static const QRegularExpression qs(QStringLiteral("^(\\d+) Qs$"));
            for (const QWidget* chip : card->findChildren<QWidget*>(QStringLiteral("metaChip")))
                if (const QRegularExpressionMatch m = qs.match(chip->accessibleName()); m.hasMatch()) return m.captured(1).toInt();
            return -1;
        };
        // The series of the MCQ bank's subjects, by their ids in the record.
        const QHash<QString, QString> subjects{{QStringLiteral("Cardiology"), QStringLiteral("cat-card")},
                                               {QStringLiteral("Nephrology"), QStringLiteral("cat-neph")},
                                               {QStringLiteral("Neurology"), QStringLiteral("cat-neuro")},
                                               {QStringLiteral("Gastroenterology"), QStringLiteral("cat-gastro")}};
        const QJsonObject bank = record().value(QStringLiteral("bank")).toObject().value(QStringLiteral("subjects")).toObject();
        QStringList wrong;
        for (const QString& name : series) {
            QWidget* tile = nullptr;
            for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("categoryTile")))
                if (w->isVisible() && w->accessibleName() == name) tile = w;
            QVERIFY2(tile, qPrintable(name));
            const int onTile = questionsOn(tile);
            MainRoadWorld::click(tile);
            // The series' own papers: the cards drawn before its reply may be another list's.
            int onPapers = 0;
            QVERIFY(world_->waitFor(qPrintable(name + QStringLiteral("'s papers")), [&] {
                onPapers = 0;
                bool own = false;
                for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("paperCard"))) {
                    if (!w->isVisible()) continue;
                    own = own || w->accessibleName().startsWith(name.left(4));
                    onPapers += std::max(0, questionsOn(w));
                }
                return world_->top() == QLatin1String("allLeaderBoardSelectTestList") && own;
            }));
            world_->settleStill(600);
            onPapers = 0;
            for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("paperCard")))
                if (w->isVisible()) onPapers += std::max(0, questionsOn(w));
            qInfo().noquote() << "leaderboard series" << name << "| card" << onTile << "Qs | papers" << onPapers << "Qs";
            if (subjects.contains(name)) {
                const int inBank = bank.value(subjects.value(name)).toObject().value(QStringLiteral("questions")).toInt(-1);
                if (onTile != inBank) wrong << QStringLiteral("%1: card %2 Qs, the bank's subject %3").arg(name).arg(onTile).arg(inBank);
            }
            if (onTile < 1 || onTile > onPapers) wrong << QStringLiteral("%1: card %2 Qs, its papers' cards %3").arg(name).arg(onTile).arg(onPapers);
            QVERIFY(world_->backTo(QStringLiteral("home")));
            QVERIFY(world_->waitFor("the series cards again", [&] {
                for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("categoryTile")))
                    if (w->isVisible()) return true;
                return false;
            }));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // A lecture played for a few seconds.
    void watchesALecture() {
        QVERIFY(goHome());
        QVERIFY(tap(QStringLiteral("Videos")) && world_->on("videolectures"));
        QVERIFY(tap(QStringLiteral("Cardiology")) && tap(QStringLiteral("Ischaemic heart disease")) && world_->on("videotopiclist"));
        QVERIFY(tap(kAfternoonLecture) && world_->on("videoplaydetail"));
        QVERIFY(world_->showsPlayerControlStarting(QStringLiteral("Position ")));
        world_->settle(4000);
    }

    void readsANote() {
        QVERIFY(goHome());
        QVERIFY(tap(QStringLiteral("Notes")) && world_->on("notescategory"));
        QVERIFY(tap(QStringLiteral("Cardiology")) && tap(QStringLiteral("Ischaemic heart disease")) && world_->on("notestopiclist"));
        QVERIFY(tap(QStringLiteral("Acute coronary syndromes")));
        QVERIFY(tapStarting(QStringLiteral("Acute coronary syndromes: core concepts")));
        world_->settle(2500);
        world_->declineOffers();
        QVERIFY(world_->on("notesreadview"));
        QVERIFY(world_->shows(QStringLiteral("PDF document")));
        world_->settle(2000);
        // Leaving the reader saves the page reached: the record counts it a page read today, and
        // the home's Reading counts the same pages.
        QVERIFY(goHome());
        QVERIFY(world_->waitFor("the page read in the record", [this] {
            return record().value(QStringLiteral("study")).toObject().value(QStringLiteral("pages_read_today")).toInt() >= 1;
        }));
        const int read = record().value(QStringLiteral("study")).toObject().value(QStringLiteral("pages_read_today")).toInt();
        QCOMPARE(shown(QStringLiteral("home"), QStringLiteral("Reading")), QString::number(read));
    }

    void studiesAFlashcard() {
        QVERIFY(goHome());
        QVERIFY(tap(QStringLiteral("Flashcards")) && world_->on("flashcardshome"));
        QVERIFY(tap(QStringLiteral("Create card")) && world_->on("flashcardCreate"));
        QVERIFY(typeInto(QStringLiteral("Front"), QStringLiteral("Inferior STEMI: which artery?")));
        QVERIFY(typeInto(QStringLiteral("Back"), QStringLiteral("Right coronary artery in most patients")));
        QVERIFY(tap(QStringLiteral("Save")));
        world_->settleStill(800);
        if (world_->top() != QLatin1String("flashcardshome")) world_->backTo(QStringLiteral("flashcardshome"));
        QVERIFY(tap(QStringLiteral("Review Now")) && world_->on("flashcardStudy"));
        QVERIFY(tap(QStringLiteral("Flashcard, click to reveal")));
        QVERIFY(tap(QStringLiteral("Good")));
        qInfo().noquote() << "the record after the afternoon:" << QJsonDocument(record()).toJson(QJsonDocument::Compact).left(3000);
    }

    // Every figure of the afternoon on every screen that shows it, against the record.
    void everyScreenShowsTheRecord_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("expected");
        const QJsonObject all = record();
        const QJsonObject day = all.value(QStringLiteral("today")).toObject();
        const QJsonObject study = all.value(QStringLiteral("study")).toObject();
        const QJsonObject totals = all.value(QStringLiteral("totals")).toObject();
        const QJsonObject lectures = all.value(QStringLiteral("lectures")).toObject();
        const auto number = [](const QJsonObject& o, const char* key) {
            const QJsonValue v = o.value(QLatin1String(key));
            return v.isDouble() ? QString::number(v.toInteger()) : QStringLiteral("(no %1 in the record)").arg(QLatin1String(key));
        };
        const auto row = [](const char* screen, const char* figure, const QString& expected) {
            QTest::addRow("%s: %s", screen, figure) << QString::fromLatin1(screen) << QString::fromLatin1(figure) << expected;
        };
        row("home", "MCQs", number(day, "answered"));
        row("home", "Mocks", number(day, "mocks_submitted"));
        row("home", "Reading", number(study, "pages_read_today"));
        row("home", "Video", studyTime(study.value(QStringLiteral("video_today")).toInt()));
        row("home", "Study", studyTime(study.value(QStringLiteral("today")).toInt()));
        row("home", "Streak", number(day, "streak_days"));
        row("home", "Errors", number(all.value(QStringLiteral("errors")).toObject(), "active"));
        const QJsonObject recall = all.value(QStringLiteral("recall")).toObject();
        row("home", "Notes review", QStringLiteral("Mastered %1 of %2").arg(number(recall, "mastered"), number(recall, "cards")));
        const QJsonObject bookmarks = all.value(QStringLiteral("bookmarks")).toObject();
        // A pick's accuracy is the student's own over their answers in it: the afternoon sits no
        // pick, so no pick card shows one (other students' answers are not the student's).
        row("custom modules", "Faculty pick accuracy", QStringLiteral("none"));
        row("bookmarks", "Wrong", number(bookmarks, "wrong"));
        row("bookmarks", "Correct", number(bookmarks, "correct"));
        row("bookmarks", "Total", QStringLiteral("%1 (tiles %1)").arg(number(bookmarks, "total")));
        // The errors the daily recall deals are the error book's: one a wrong answer, not one a card,
        // each due as its one card schedule says (a card reviewed among the flashcards waits there
        // too), as the record counts them.
        row("home", "Recall errors", number(recall.value(QStringLiteral("due_sources")).toObject(), "error_book"));
        // One daily question target: the coach plan's MCQs a day, which the home's nudge names.
        row("home", "Daily target", number(all, "daily_target"));
        row("coach", "Daily target", number(all, "daily_target"));
        row("error book", "Active", number(all.value(QStringLiteral("errors")).toObject(), "active"));
        // The lecture is in progress once begun, until it is finished (played to its end, it
        // has nothing left to continue).
        const int unfinished = lectures.value(QStringLiteral("started")).toInt() - lectures.value(QStringLiteral("completed")).toInt();
        row("home", "Continue learning", unfinished > 0 ? kAfternoonLecture : QStringLiteral("(not in progress)"));
        row("home", "Update offered", offeredUpdate(all.value(QStringLiteral("version")).toObject().value(QStringLiteral("latest")).toString()));
        const QJsonObject exam = all.value(QStringLiteral("exam")).toObject();
        row("home", "Exam", exam.value(QStringLiteral("name")).toString().toUpper());
        // The countdown counts to the record's exam moment (its day, at the exam's hour).
        row("home", "Countdown", exam.value(QStringLiteral("at")).toString());
        // The profile's (and the drawer's) exam names the year of the day the countdown counts to.
        row("drawer", "Exam track", exam.value(QStringLiteral("name")).toString() + QLatin1Char(' ') + exam.value(QStringLiteral("date")).toString().left(4));
        const bool newer = offeredUpdate(all.value(QStringLiteral("version")).toObject().value(QStringLiteral("latest")).toString()) != QLatin1String("none");
        row("drawer", "Update offered", newer ? QStringLiteral("A newer version is available") : QStringLiteral("You're on the latest build"));
        row("MCQ bank", "Questions today", number(day, "answered"));
        row("MCQ bank", "Streak", number(day, "streak_days"));
        row("progress", "Streak", number(day, "streak_days"));
        row("progress", "Questions practised", number(totals, "distinct_questions") + QStringLiteral(" / ") + number(totals, "bank_questions"));
        row("progress", "Lectures completed", number(lectures, "completed") + QStringLiteral(" / ") + number(lectures, "lectures"));
        // The deck's own streak: days with a review, fewer than the study streak when the afternoon
        // ran past midnight before the flashcard was studied.
        row("flashcards", "Streak", number(all.value(QStringLiteral("flashcards")).toObject(), "streak_days"));
        QJsonObject paper;
        for (const QJsonValue& a : all.value(QStringLiteral("attempts")).toArray())
            if (a.toObject().value(QStringLiteral("exam_id")).toString() == kAfternoonPaper) paper = a.toObject();
        row("report", "Rank", QStringLiteral("#") + number(paper, "rank"));
        QJsonObject mock;
        for (const QJsonValue& a : all.value(QStringLiteral("attempts")).toArray())
            if (a.toObject().value(QStringLiteral("exam_id")).toString() == kSectionedMockId) mock = a.toObject();
        row("mock report", "Rank", QStringLiteral("#") + number(mock, "rank"));
        row("mock page", "Rank", QStringLiteral("#") + number(mock, "rank"));
        row("mock page", "Leaderboard rank", QStringLiteral("#") + number(mock, "rank"));
        // One readiness: the coach's is the student's exam's (the whole bank), the mock page's the
        // mock's topics', both read from the MCQ bank's answers the same way.
        // Before enough MCQ bank answers the coach shows no readiness at all.
        const QJsonObject coach = all.value(QStringLiteral("coach")).toObject();
        expectReadinessCard_ = coach.value(QStringLiteral("readiness_shown")).toBool();
        row("coach", "Readiness", expectReadinessCard_ ? number(all.value(QStringLiteral("readiness")).toObject(), "pct") : QStringLiteral("(no readiness)"));
        // The progress page's readiness is its own: how much of the notes, the bank, the lectures
        // and the mocks is done, from the same record.
        row("progress", "Readiness", number(all.value(QStringLiteral("progress")).toObject(), "readiness_pct") + QLatin1Char('%'));
        const QJsonObject mockReadiness = all.value(QStringLiteral("exams")).toObject().value(kSectionedMockId).toObject().value(QStringLiteral("readiness")).toObject();
        row("mock page", "Readiness", mockReadiness.value(QStringLiteral("insufficient")).toBool(true)
                                          ? QStringLiteral("Practice more MCQs to unlock")
                                          : QStringLiteral("%1%  \u00b7  Based on %2 MCQ Bank attempts").arg(number(mockReadiness, "pct"), number(mockReadiness, "attempted")));
        row("coach", "Days to exam", number(exam, "days_left"));
        // The coach's one verdict: the band's headline beside the runway's state word (its own
        // days against the days left), and one
        // weak topic on the readiness card and the briefing beside it.
        const QString band = coach.value(QStringLiteral("band")).toString();
        const QString headline = band == QLatin1String("green")    ? QStringLiteral("You're tracking strong.")
                                 : band == QLatin1String("yellow") ? QStringLiteral("Mid-range \u2014 close gaps now.")
                                                                   : QStringLiteral("Behind. Time to focus.");
        // A "Behind" readiness whose pace would be in time names no runway at all.
        const QString state = !coach.value(QStringLiteral("runway_named")).toBool(true) ? QStringLiteral("(no runway)")
                              : coach.value(QStringLiteral("runway_on_track")).toBool() ? QStringLiteral("on track")
                                                                                       : QStringLiteral("behind");
        row("coach", "Verdict", expectReadinessCard_ ? headline + QStringLiteral(" \u00b7 ") + state : QStringLiteral("(no readiness)"));
        expectedFocus_ = coach.value(QStringLiteral("focus")).toString();
        row("coach", "Focus", expectedFocus_.isEmpty() ? QStringLiteral("(no focus in the record)") : expectedFocus_);
        // The notes review's due items: the deck's own count, which moves with the items done,
        // and counts the cards as the mastery line beside it does (never the wrong answers behind
        // them, which the error chip counts).
        row("home", "Notes due", number(recall, "due"));
    }
    void everyScreenShowsTheRecord() {
        QFETCH(QString, screen);
        QFETCH(QString, figure);
        QFETCH(QString, expected);
        const QString seen = shown(screen, figure);
        qInfo().noquote() << "figure" << screen << "|" << figure << "| shown" << seen << "| the record" << expected;
        if (figure == QLatin1String("Verdict"))
            QVERIFY2(!(seen.startsWith(QLatin1String("Behind")) && seen.endsWith(QLatin1String("on track"))), qPrintable(seen));
        QCOMPARE(seen, expected);
    }

private:
    // Whole minutes as the home writes them: 0m, 45m, 1h, 2h 5m.
    static QString studyTime(int minutes) {
        if (minutes < 1) return QStringLiteral("0m");
        const int h = minutes / 60, m = minutes % 60;
        if (h == 0) return QStringLiteral("%1m").arg(m);
        return m == 0 ? QStringLiteral("%1h").arg(h) : QStringLiteral("%1h %2m").arg(h).arg(m);
    }
    // The update the home offers: the feed's latest release when it is newer than this program.
    static QString offeredUpdate(const QString& latest) {
        const QVersionNumber mine = QVersionNumber::fromString(QCoreApplication::applicationVersion());
        const QVersionNumber feed = QVersionNumber::fromString(latest);
        return !feed.isNull() && feed > mine ? QStringLiteral("v") + latest : QStringLiteral("none");
    }
};

REGISTER_TEST(MainRoadAfternoon);
#include "afternoon_figures_road_test.moc"

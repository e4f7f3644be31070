/*
 * Checks the tutor's rules and widgets without any server. Many tests are tables: a _data slot
 * fills the rows, and the slot of the same name runs once per row against a static function or a
 * small widget. The diagram tests go further: a factory hands the view a plain widget in place of
 * a web view, and the test plays the page's part by calling onPageMessage or by sending events
 * through the messenger. Fixed times are passed in wherever a rule depends on the clock, so that
 * the edges do not move.
 */
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/tutor/view/duzeri_home_screen.h"
#include "app/modules/tutor/view/duzeri_chat_tile.h"
#include <QPointer>
#include <QTest>
#include "app/core/app_scope.h"
#include "app/services/account/student_exam.h"
#include <QVBoxLayout>

#include "app/modules/tutor/store/duzeri_home_rules.h"
#include "app/modules/tutor/store/duzeri_moment.h"
#include "app/modules/tutor/store/duzeri_mermaid_page.h"
#include "app/modules/tutor/view/duzeri_mermaid_view.h"
#include "app/modules/tutor/store/duzeri_reply_parts.h"
#include "app/modules/tutor/view/duzeri_action_router.h"
#include "app/modules/tutor/view/duzeri_bubble.h"
#include "app/modules/tutor/view/duzeri_chat_screen.h"
#include "app/modules/tutor/view/duzeri_history_drawer.h"
#include "app/modules/tutor/view/duzeri_memory_screen.h"
#include "app/modules/tutor/view/duzeri_usage_badge.h"
#include "app/widgets/fit_scroll_column.h"
#include "app/widgets/kit_text.h"
#include <QLabel>
#include "app/widgets/tappable.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/test_registry.h"

namespace {

// Builds a chat whose id is title and kind run together, so a list of ids shows which chats a rule
// kept. The title goes in untrimmed: "Shock " with "general" gives "Shock general". Two chats with
// equal title and kind get the same id.
DuzeriChat duzeriRulesChat(const QString& title, const QString& kind, std::optional<QDateTime> at, qint64 messages = 2) {
    DuzeriChat c;
    c.id = title + kind;
    c.title = title;
    c.contextKind = kind;
    c.lastActivityAt = at;
    c.totalMessages = messages;
    return c;
}

// Flattens a reply's parts into one string that a table row can spell out, such as "md[]:Intro |
// code[python]:print(1)". The three values go into a single arg() call, so a "%1" inside the text
// is not replaced in turn.
QString duzeriSegmentText(const QList<DuzeriReplySegment>& parts) {
    QStringList out;
    for (const DuzeriReplySegment& p : parts) {
        const char* kind = p.kind == DuzeriReplySegment::Kind::markdown ? "md" : p.kind == DuzeriReplySegment::Kind::code ? "code" : "mermaid";
        out << QStringLiteral("%1[%2]:%3").arg(QLatin1String(kind), p.language, p.text);
    }
    return out.join(QStringLiteral(" | "));
}

}  // namespace

// The tutor's rules that need no server: the action router's table, the reply's parts, the
// recent-chats list, relative times, the history's filter, the usage badge and the layout widths.
class DuzeriRulesTest : public QObject {
    Q_OBJECT
private slots:
    // An empty route in a row means that the action has no route at all. The rows differ in which
    // params are absent, since a missing one is handled differently from route to route.
    void actionRoutes_data() {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        // The page number arrives as a JSON number and leaves as the string "14"; route arguments
        // are text.
        QTest::newRow("textbook with all three") << QByteArray(R"({"type":"open_textbook","params":["b1","c2",14]})") << "textbooklibrary"
                                                 << QVariantMap{{"book", "b1"}, {"chapter", "c2"}, {"page", "14"}};
        // A textbook parameter that is absent gives no key, so "page" is missing here and not
        // empty.
        QTest::newRow("notes, page absent") << QByteArray(R"({"type":"open_notes","params":["ch9"]})") << "notescategory" << QVariantMap{{"chapter_id", "ch9"}};
        // Here the opposite holds: the search screen gets its query key even with no params, as an
        // empty string.
        QTest::newRow("mcq search without a query") << QByteArray(R"({"type":"open_mcq"})") << "globalSearch"
                                                    << QVariantMap{{"preFilter", "mcq"}, {"initialQuery", ""}};
        // For a mock the query is the second param. With ["x","Grand"] it is "Grand", and with
        // ["x"] it is empty, not "x".
        QTest::newRow("mock search reads the second param") << QByteArray(R"({"type":"solve_mock","params":["x","Grand"]})") << "globalSearch"
                                                            << QVariantMap{{"preFilter", "mock"}, {"initialQuery", "Grand"}};
        QTest::newRow("mock search with one param") << QByteArray(R"({"type":"solve_mock","params":["x"]})") << "globalSearch"
                                                    << QVariantMap{{"preFilter", "mock"}, {"initialQuery", ""}};
        QTest::newRow("practice") << QByteArray(R"({"type":"practice","params":["Cardiology",10]})") << "testcategory"
                                  << QVariantMap{{"topic", "Cardiology"}, {"count", "10"}};
        // The param "x" is dropped: this route takes no arguments.
        QTest::newRow("error book opens the coach") << QByteArray(R"({"type":"error_book","params":["x"]})") << "brainhome" << QVariantMap{};
        QTest::newRow("search always has its query key") << QByteArray(R"({"type":"open_search"})") << "globalSearch" << QVariantMap{{"initialQuery", ""}};
        QTest::newRow("dashboard") << QByteArray(R"({"type":"open_dashboard"})") << "progressScreen" << QVariantMap{};
        QTest::newRow("a plan task is no route") << QByteArray(R"({"type":"add_to_plan","params":["x"]})") << "" << QVariantMap{};
        QTest::newRow("an unknown type") << QByteArray(R"({"type":"launch_rocket"})") << "" << QVariantMap{};
    }
    void actionRoutes() {
        QFETCH(QByteArray, action);
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        const auto found = duzeriActionRoute(DuzeriAction::fromJson(json_kit::parse(action)));
        // Presence is compared first, so a row without a route stops here and does not read an
        // empty optional.
        QCOMPARE(found.has_value(), !route.isEmpty());
        if (!found) return;
        QCOMPARE(found->route, route);
        QCOMPARE(found->arguments, arguments);
    }

    // An action counts as known unless the flag is an explicit false: an absent flag and a null
    // one both leave it known. The null context in the last check is harmless to a refusal,
    // because an unknown action must return false before it navigates.
    void actionKnownFlag() {
        QVERIFY(DuzeriAction::fromJson(json_kit::parse(QByteArray(R"({"type":"practice"})"))).known);
        QVERIFY(DuzeriAction::fromJson(json_kit::parse(QByteArray(R"({"type":"practice","known":null})"))).known);
        QVERIFY(!DuzeriAction::fromJson(json_kit::parse(QByteArray(R"({"type":"practice","known":false})"))).known);
        // An unknown action does nothing, whatever its type.
        QVERIFY(!runDuzeriAction(nullptr, DuzeriAction::fromJson(json_kit::parse(QByteArray(R"({"type":"practice","known":false})")))));
    }

    // The expected column is the form made by duzeriSegmentText. Newlines next to a fence belong
    // to the fence and do not appear in the prose around it.
    void replyParts_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("prose only") << "Hello **there**" << "md[]:Hello **there**";
        // The language is matched without regard to case and comes out in lower case: "Mermaid"
        // gives mermaid[mermaid].
        QTest::newRow("a mermaid fence in any case")
            << "Intro\n```Mermaid\nflowchart TD\n  A-->B\n```\nAfter" << "md[]:Intro | mermaid[mermaid]:flowchart TD\n  A-->B | md[]:After";
        QTest::newRow("a python fence") << "```python\nprint(1)\n```" << "code[python]:print(1)";
        // A fence with no language needs at least two lines to become a code part. With one line
        // it stays in the prose, its backticks included.
        QTest::newRow("one line without a language stays prose") << "```\nx = 1\n```" << "md[]:```\nx = 1\n```";
        QTest::newRow("two lines without a language") << "```\na\nb\n```" << "code[]:a\nb";
        // No closing fence is needed: what has arrived so far is already a mermaid part, so a
        // diagram can be treated as one while its reply streams in.
        QTest::newRow("a fence still streaming runs to the end") << "Look\n```mermaid\ngraph LR\n  A-->" << "md[]:Look | mermaid[mermaid]:graph LR\n  A-->";
    }
    void replyParts() {
        QFETCH(QString, content);
        QFETCH(QString, expected);
        QCOMPARE(duzeriSegmentText(duzeri_reply_parts::segments(content)), expected);
    }

    // The rows fix the order of the tests on the name. "gpt-4.1-mini" contains "gpt-4.1", a Pro
    // name, yet is Fast, so mini comes before it; "claude-opus-mini" is Pro, so opus comes before
    // mini.
    void modelTier_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("tier");
        QTest::newRow("gpt-4.1 mini is fast") << "gpt-4.1-mini" << "Duzeri AI · Fast";
        QTest::newRow("opus wins over mini") << "claude-opus-mini" << "Duzeri AI · Pro";
        // Upper case input shows that the name is matched whatever its case.
        QTest::newRow("gpt-4.1") << "GPT-4.1" << "Duzeri AI · Pro";
        QTest::newRow("haiku") << "claude-3-haiku" << "Duzeri AI · Fast";
        QTest::newRow("anything else") << "llama" << "Duzeri AI";
        QTest::newRow("absent") << "" << "Duzeri AI";
    }
    void modelTier() {
        QFETCH(QString, model);
        QFETCH(QString, tier);
        // The empty string of the last row is turned into an absent model, the case that row is
        // meant to cover.
        QCOMPARE(duzeri_reply_parts::shortModel(model.isEmpty() ? std::nullopt : std::optional<QString>(model)), tier);
    }

    // Images with an http or https address stay as written, in any case of the scheme; others
    // shrink to their alt text. In the third one the address is taken to end at the first bracket,
    // inside alert(1), so the outer bracket is left over and the result reads "c)".
    void safeImages() {
        const QString md = QStringLiteral("![a](https://x.org/a.png) ![b](file:///etc/passwd) ![c](javascript:alert(1)) ![d](HTTP://y.org/d.png)");
        QCOMPARE(DuzeriBubble::safeMarkdown(md), QStringLiteral("![a](https://x.org/a.png) b c) ![d](HTTP://y.org/d.png)"));
    }

    // Chats are duplicates when kind and trimmed, case-folded title agree and they lie at most 5
    // whole minutes apart. The comparison is with chats already kept: "SHOCK" is 419 s (6 min)
    // from the first chat and stays, although it is only 179 s from the dropped second one.
    void recentChats() {
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
        const QList<DuzeriChat> chats{
            duzeriRulesChat(QStringLiteral("Shock "), QStringLiteral("general"), now.addSecs(-60)),
            duzeriRulesChat(QStringLiteral(" shock"), QStringLiteral("general"), now.addSecs(-60 - 4 * 60)),     // 4 min apart: dropped
            duzeriRulesChat(QStringLiteral("SHOCK"), QStringLiteral("general"), now.addSecs(-60 - 6 * 60 - 59)),  // 6 min: kept
            duzeriRulesChat(QStringLiteral("Shock"), QStringLiteral("mcq"), now.addSecs(-60)),                    // other kind: kept
            duzeriRulesChat(QStringLiteral("Jaundice"), QStringLiteral("general"), std::nullopt),
            duzeriRulesChat(QStringLiteral("jaundice"), QStringLiteral("general"), now.addDays(-30)),  // after one without a time: dropped
            // 5 min 59 s apart counts as 5 whole minutes: dropped.
            duzeriRulesChat(QStringLiteral("Shock"), QStringLiteral("mcq"), now.addSecs(-60 - 5 * 60 - 59)),
        };
        QStringList kept;
        for (const DuzeriChat& c : duzeri_home_rules::withoutNearDuplicates(chats, now)) kept << c.id;
        // The first id has a space because the title "Shock " is kept as it came; trimming serves
        // the comparison only. "Shockmcq" stands once, though two chats have that id.
        QCOMPARE(kept, (QStringList{"Shock general", "SHOCKgeneral", "Shockmcq", "Jaundicegeneral"}));
        // Without a time the line is just the count, with no separator, and one message is in the
        // singular.
        QCOMPARE(duzeri_home_rules::tileMeta(duzeriRulesChat("a", "general", std::nullopt, 1), now), QStringLiteral("1 message"));
        // Ninety minutes are cut to whole hours, which gives 1h.
        QCOMPARE(duzeri_home_rules::tileMeta(duzeriRulesChat("a", "general", now.addSecs(-90 * 60), 2), now), QStringLiteral("2 messages · 1h ago"));
        const QDateTime fifthOfMarch(QDate(2026, 3, 5), QTime(12, 0));
        // Eight days on, the home gives the date as day/month without leading zeros, while the
        // history's rule below still counts in weeks.
        QCOMPARE(duzeri_home_rules::homeAgo(fifthOfMarch, fifthOfMarch.addDays(8)), QStringLiteral("5/3"));
    }

    // The suggested prompts shown by the device tier's count, or the built-in four; and each
    // chat kind's icon and colour.
    void suggestionsAndKinds() {
        QStringList seven;
        for (int i = 1; i <= 7; ++i) seven << QStringLiteral("p%1").arg(i);
        QCOMPARE(DuzeriHomeScreen::shownSuggestions(seven, 4), seven.mid(0, 4));
        QCOMPARE(DuzeriHomeScreen::shownSuggestions(seven, 3), seven.mid(0, 3));
        QCOMPARE(DuzeriHomeScreen::shownSuggestions(seven, 5), seven.mid(0, 5));
        // Fewer prompts than the count are shown as they are; the built-in ones do not fill up the
        // rest.
        QCOMPARE(DuzeriHomeScreen::shownSuggestions(seven.mid(0, 2), 4), seven.mid(0, 2));
        // The built-in prompts stand in only when the list is empty.
        QCOMPARE(DuzeriHomeScreen::shownSuggestions({}, 4), DuzeriHomeScreen::builtInPrompts());
        QCOMPARE(DuzeriHomeScreen::builtInPrompts().size(), 4);
        // A bare object with no theme of its own. The expected and the tested accent are both
        // resolved through it, so they cannot differ by theme.
        const QObject probe;
        const QList<std::tuple<QString, QString, QColor>> kinds{
            {"mcq", "help_outline", AppTokens::accent(&probe)},
            {"mistake_debrief", "lightbulb", QColor(0xFB, 0x8C, 0x00)},
            {"roleplay", "theater_comedy", QColor(0x8E, 0x24, 0xAA)},
            {"osce_viva", "local_hospital", QColor(0x00, 0x89, 0x7B)},
            {"topic_deep_dive", "menu_book", QColor(0x39, 0x49, 0xAB)},
            {"general", "chat_bubble_outline", AppTokens::accent(&probe)},
        };
        for (const auto& [kind, icon, colour] : kinds) {
            // The kind's colour is a function of a context object, not a fixed value, because the
            // accent depends on the theme around the widget.
            const DuzeriChatTile::Kind k = DuzeriChatTile::kindOf(kind);
            QCOMPARE(k.icon, icon);
            QCOMPARE(k.colour(&probe), colour);
        }
    }

    // Weeks are whole: 8 days give 8 / 7 = 1 and 20 days give 20 / 7 = 2. The value -1 marks a
    // chat without a time, since the column holds plain integers.
    void historyAgo_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("6 days") << 6 << "6d ago";
        QTest::newRow("8 days") << 8 << "1w ago";
        QTest::newRow("20 days") << 20 << "2w ago";
        QTest::newRow("unknown") << -1 << "—";
    }
    void historyAgo() {
        QFETCH(int, days);
        QFETCH(QString, text);
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
        QCOMPARE(duzeri_home_rules::historyAgo(days < 0 ? std::nullopt : std::optional<QDateTime>(now.addDays(-days)), now), text);
    }

    // Both filters must agree for a chat to stay, and a bucket left with no chats is removed
    // together with its name.
    void historyFilter() {
        const duzeri_home_rules::Buckets buckets{
            {QStringLiteral("today"), {duzeriRulesChat("Shock talk", "roleplay", {}), duzeriRulesChat("Celiac", "mnemonic", {}), duzeriRulesChat("Shock", "general", {})}},
            {QStringLiteral("older"), {duzeriRulesChat("Liver", "general", {})}},
        };
        // A query of spaces and an empty set of kinds each mean no filter, so both buckets come
        // back.
        QCOMPARE(duzeri_home_rules::filterBuckets(buckets, QStringLiteral("   "), {}).size(), 2);
        // The two kinds match two chats of today. The older bucket has only a general chat, so it
        // goes, and one bucket is left.
        const auto kinds = duzeri_home_rules::filterBuckets(buckets, {}, {QStringLiteral("roleplay"), QStringLiteral("mnemonic")});
        QCOMPARE(kinds.size(), 1);
        QCOMPARE(kinds.first().second.size(), 2);
        // The query is trimmed and matched in any case. "Celiac" fails the query and "Shock" fails
        // the kinds, which leaves "Shock talk".
        const auto both = duzeri_home_rules::filterBuckets(buckets, QStringLiteral(" SHOCK "), {QStringLiteral("roleplay"), QStringLiteral("mnemonic")});
        QCOMPARE(both.size(), 1);
        QCOMPARE(both.first().second.first().title, QStringLiteral("Shock talk"));
        QCOMPARE(duzeri_home_rules::deletedMessage(1), QStringLiteral("Deleted 1 chat"));
        QCOMPARE(duzeri_home_rules::deletedMessage(3), QStringLiteral("Deleted 3 chats"));
    }

    // The line under the tutor's name names the student's own exam, and follows a change of
    // track while the screen is open.
    void tutorLineNamesTheStudentsExam_data() {
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QString>("line");
        QTest::newRow("NEET PG") << "NEET PG 2027" << "Your NEET PG tutor";
        QTest::newRow("INI-SS-ET") << "INI-SS-ET 2027" << "Your INI-SS-ET tutor";
        QTest::newRow("NEET SS") << "NEET SS 2027" << "Your NEET SS surgical tutor";
        QTest::newRow("not known yet") << "" << "Your NEET SS surgical tutor";
    }
    void tutorLineNamesTheStudentsExam() {
        QFETCH(QString, standard);
        QFETCH(QString, line);
        // Checks the rule on its own first, so a failure here is told apart from a screen that
        // does not use the rule.
        QCOMPARE(duzeri_home_rules::tutorLine(StudentExam::nameOf(standard)), line);
        QWidget host;
        AppScope scope(nullptr, &host);
        scope.provide<StudentExam>(QStringLiteral("StudentExam"), [](AppScope&) { return new StudentExam; });
        // The scope is attached, and the exam set, before the screen is built as a child of the
        // host, so that the screen can find both from the start.
        AppScope::attach(&host, &scope);
        scope.get<StudentExam>()->setStandard(standard);
        auto* screen = new DuzeriHomeScreen(&host);
        host.resize(900, 700);
        host.show();
        auto* shown = screen->findChild<KitText*>(QStringLiteral("duzeriTutorLine"));
        QVERIFY(shown);
        QTRY_COMPARE(shown->text(), line);
        scope.get<StudentExam>()->setStandard(QStringLiteral("NEET PG 2028"));
        // Read with no wait: the label must have changed by the time setStandard() returns.
        QCOMPARE(shown->text(), QStringLiteral("Your NEET PG tutor"));
    }

    // Header, body and composer keep to the app's content column for the window (720 on a
    // tablet-wide window, 1100 on a desktop one); the start list inside it is held to 1100 or
    // 720 by the window's width, centred.
    void columnKeepsToTheContentWidth_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("column");
        QTest::newRow("tablet-wide, at least 760") << 800 << 720;
        QTest::newRow("just under desktop") << 1023 << 720;
        QTest::newRow("desktop") << 1400 << 1100;
        QTest::newRow("phone") << 420 << 420;
    }
    void columnKeepsToTheContentWidth() {
        QFETCH(int, window);
        QFETCH(int, column);
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        // Without margins the screen is as wide as the window, which the centring sum below relies
        // on.
        layout->setContentsMargins(0, 0, 0, 0);
        auto* screen = new DuzeriHomeScreen(&host);
        layout->addWidget(screen);
        host.resize(window, 700);
        host.show();
        auto* content = screen->findChild<QWidget*>(QStringLiteral("duzeriHomeColumn"));
        auto* start = screen->findChild<QWidget*>(QStringLiteral("duzeriHomePull"));
        QVERIFY(content && start);
        QTRY_COMPARE(content->width(), column);
        // Half of what is left lies to the left: (1400 - 1100) / 2 = 150. For 1023 it is 303 / 2 =
        // 151, as integers.
        QCOMPARE(content->x(), (window - column) / 2);
        // An upper bound only, since the list may be narrower than its column. At 1400 the bound
        // is 1100, at 800 it is 720 and at 420 it is 420.
        QVERIFY2(start->width() <= std::min(column, window >= 760 ? 1100 : 720), qPrintable(QString::number(start->width())));
    }

    // The rows stand on either side of each change of colour: 5 left is red and 6 is amber, 20 of
    // 100 is amber and 21 is the accent. Icon and fraction are given separately because they
    // follow other rules than the colour.
    void usageBadge_data() {
        QTest::addColumn<int>("used");
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("icon");
        QTest::newRow("5 left is red") << 95 << 100 << 5 << "red" << 0.95 << "bolt";
        QTest::newRow("6 left, 6 % left is amber") << 94 << 100 << 6 << "amber" << 0.94 << "bolt";
        QTest::newRow("a fifth left in doubles is amber") << 80 << 100 << 20 << "amber" << 0.8 << "bolt";
        QTest::newRow("21 left is the accent") << 79 << 100 << 21 << "accent" << 0.79 << "bolt";
        QTest::newRow("at the cap") << 100 << 100 << 0 << "red" << 1.0 << "error";
        // 120 / 100 would be 1.2; the fraction is held to 1.0 so the badge does not fill past its
        // end.
        QTest::newRow("over the cap") << 120 << 100 << 0 << "red" << 1.0 << "error";
        // A cap of 0 must not be divided by: the fraction is 0.0, and the colour comes from what
        // remains.
        QTest::newRow("no cap, plenty left") << 0 << 0 << 50 << "accent" << 0.0 << "bolt";
        // Nothing left is red with the error icon even where the fraction is 0.0, so neither is
        // derived from the fraction.
        QTest::newRow("no cap, nothing left") << 0 << 0 << 0 << "red" << 0.0 << "error";
        QTest::newRow("the store's first values") << 0 << 100 << 100 << "accent" << 0.0 << "bolt";
    }
    void usageBadge() {
        QFETCH(int, used);
        QFETCH(int, cap);
        QFETCH(int, remaining);
        QFETCH(QString, colour);
        QFETCH(double, fraction);
        QFETCH(QString, icon);
        const DuzeriUsage u{used, cap, remaining};
        // Any colour would do here as long as it differs from the red and the amber that the next
        // lines tell apart.
        const QColor accent(0xFF0048D0);
        const QColor got = DuzeriUsageBadge::colour(u, accent);
        // A colour that is none of the three falls back to its hex name, so a failed comparison
        // prints what was really returned.
        const QString name = got == accent ? "accent" : got == QColor(0xFFEF5350) ? "red" : got == QColor(0xFFFFA000) ? "amber" : got.name();
        QCOMPARE(name, colour);
        QCOMPARE(DuzeriUsageBadge::fraction(u), fraction);
        QCOMPARE(DuzeriUsageBadge::iconName(u), icon);
        // The texts show the cap as it came, not the divisor.
        QCOMPARE(DuzeriUsageBadge::text(u, false), QStringLiteral("%1 of %2 today").arg(used).arg(cap));
        QCOMPARE(DuzeriUsageBadge::text(u, true), QStringLiteral("%1/%2").arg(used).arg(cap));
        // The second sentence appears once less than one message remains, whatever the cap, so the
        // row with no cap and nothing left has it too.
        QCOMPARE(DuzeriUsageBadge::tooltip(u), QStringLiteral("%1 of %2 Duzeri messages used today.").arg(used).arg(cap) +
                                                   (remaining < 1 ? QStringLiteral(" You've hit the daily cap.") : QString()));
    }

    // The count stands in figures of equal width in both forms, in the badge's colour; the full
    // form is one size larger, and the size the badge asks for is measured in that same font.
    void usageBadgeFiguresHaveEqualWidth() {
        const DuzeriUsageBadge compactBadge(nullptr, true);
        const DuzeriUsageBadge fullBadge(nullptr, false);
        // Sizes are compared with each other, not with fixed numbers, so the type scale can change
        // without breaking this test.
        QVERIFY(fullBadge.textStyle().font.pixelSize() > compactBadge.textStyle().font.pixelSize());
        for (const DuzeriUsageBadge* shown : {&compactBadge, &fullBadge}) {
            const DuzeriUsageBadge& badge = *shown;
            // The loop holds pointers to the two badges, so the form is known by comparing
            // addresses.
            const bool compact = shown == &compactBadge;
            const TextStyle style = badge.textStyle();
            QVERIFY(style.fontFeatures.contains(QStringLiteral("tnum")));
            // The family must come first in the list, because Qt tries the families in order.
            QCOMPARE(style.font.families().value(0), QStringLiteral("Jost Tabular"));
            QCOMPARE(style.color, AppTokens::accent(&badge));
            const QFontMetrics fm(style.font);
            // Measured with the badge's own font: a hint computed in another font or size could be
            // too narrow and cut the count.
            QVERIFY(badge.sizeHint().width() >= fm.horizontalAdvance(DuzeriUsageBadge::text(DuzeriUsage::empty(), compact)));
        }
    }

    void momentDismissals_data() {
        QTest::addColumn<QString>("dismissedAt");
        QTest::addColumn<bool>("shows");
        // The slot below builds the same instant again. The two must stay equal, or the rows at 23
        // h 59 min and 24 h no longer lie on the two sides of the limit.
        const QDateTime now(QDate(2026, 3, 5), QTime(12, 0));
        QTest::newRow("23 h 59 min ago stays hidden") << now.addSecs(-(23 * 3600 + 59 * 60)).toString(Qt::ISODate) << false;
        QTest::newRow("24 h ago shows again") << now.addSecs(-24 * 3600).toString(Qt::ISODate) << true;
        // A stored value that is no date must not hide its kind for good, so the moment shows.
        QTest::newRow("not a date") << "yesterday-ish" << true;
    }
    void momentDismissals() {
        QFETCH(QString, dismissedAt);
        QFETCH(bool, shows);
        QCOMPARE(DuzeriMoment::showsAgain(dismissedAt, QDateTime(QDate(2026, 3, 5), QTime(12, 0))), shows);
        // A kind sent as the number 7 becomes the string "7" instead of failing, and the missing
        // icon gets the robot.
        const DuzeriMoment m = DuzeriMoment::fromJson(json_kit::parse(QByteArray(R"({"kind": 7, "title": "T"})")));
        QCOMPARE(m.kind, QStringLiteral("7"));
        QCOMPARE(m.icon, QStringLiteral("🤖"));
    }

    // No source can end the string literal or the script, and the literal reads back as the source.
    void mermaidPageOnHostileSources_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("a closing script tag") << QStringLiteral("graph TD\nA-->B</script><script>alert(1)</script>");
        QTest::newRow("quotes and backslashes") << QStringLiteral("graph TD\nA[\"x\"]-->B['y'] \\ ");
        // JavaScript before ES2019 treats U+2028 and U+2029 as line ends inside a string literal,
        // although JSON allows them, so plain JSON quoting is not enough.
        QTest::newRow("line and paragraph separators") << QStringLiteral("graph TD") + QChar(0x2028) + QStringLiteral("A-->B") + QChar(0x2029);
        QTest::newRow("an html comment opener") << QStringLiteral("<!-- graph -->");
    }
    void mermaidPageOnHostileSources() {
        QFETCH(QString, source);
        const QString literal = duzeri_mermaid_page::scriptLiteral(source);
        // With no angle brackets in the literal, the HTML parser cannot meet a closing script tag
        // or a comment opener in it, whatever the source says.
        QVERIFY(!literal.contains(QLatin1Char('<')) && !literal.contains(QLatin1Char('>')));
        QVERIFY(!literal.contains(QChar(0x2028)) && !literal.contains(QChar(0x2029)) && !literal.contains(QLatin1Char('\n')));
        // The literal is also valid JSON, so parsing it back shows that escaping lost nothing.
        QCOMPARE(QString::fromStdString(json_kit::parse(literal.toUtf8()).get<std::string>()), source);
        const QString page = duzeri_mermaid_page::build(source, false);
        // Two closing tags are the page's own, one for the Mermaid file and one for the inline
        // script. A source that got through unescaped would raise the count.
        QCOMPARE(page.count(QStringLiteral("</script>")), 2);
        QVERIFY(page.contains(QStringLiteral("<script src=\"mermaid.min.js\"></script>")));
        QVERIFY(!page.contains(QStringLiteral("http")));  // no public CDN
        // At this level Mermaid encodes HTML in the diagram's text and disables click handlers.
        QVERIFY(page.contains(QStringLiteral("securityLevel:'strict'")));
    }

    void mermaidViewMessages() {
        DuzeriMermaidView view(QStringLiteral("graph TD\nA-->B"), 480);
        view.resize(640, 480);
        view.show();
        QTest::qWait(20);
        // No web view in this test: the source shows, and says why.
        QVERIFY(view.isUnavailable());
        QVERIFY(view.isShowingSource());
        // A reported 50 is raised to the floor of 80, and 9999 below is cut to the limit of 480
        // given to the constructor.
        view.onPageMessage(QStringLiteral(R"({"type":"h","value":50})"));
        QCOMPARE(view.diagramHeight(), 80);
        view.onPageMessage(QStringLiteral(R"({"type":"h","value":9999})"));
        QCOMPARE(view.diagramHeight(), 480);
        QVERIFY(view.isRendered());
        // Neither text that is not JSON nor a type the view does not know may upset it: the error
        // sent after them must still be taken in.
        view.onPageMessage(QStringLiteral("not json"));
        view.onPageMessage(QStringLiteral(R"({"type":"ping"})"));
        view.onPageMessage(QStringLiteral(R"({"type":"err","value":"Parse error on line 2"})"));
        QCOMPARE(view.error().value_or(QString()), QStringLiteral("Parse error on line 2"));
    }

    // The header follows what the body shows: its label, the switch (absent without a web
    // view), "Open" (only while the diagram shows) and "Copy" (always).
    void mermaidHeader_data() {
        QTest::addColumn<bool>("webView");
        QTest::addColumn<bool>("switchToSource");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<bool>("open");
        QTest::newRow("diagram shown") << true << false << "diagram" << "View source" << true;
        QTest::newRow("source shown by the switch") << true << true << "mermaid (source)" << "View diagram" << false;
        QTest::newRow("no web view") << false << false << "mermaid (source only)" << "" << false;
    }
    void mermaidHeader() {
        QFETCH(bool, webView);
        QFETCH(bool, switchToSource);
        QFETCH(QString, label);
        QFETCH(QString, toggle);
        QFETCH(bool, open);
        // Only the rows with a web view need the script file; the row without one runs in any
        // build.
        if (webView && !duzeri_mermaid_page::scriptAvailable()) QSKIP("mermaid is not shipped in this build (no npm at configure time)");
        engine::Messenger messenger;
        messenger.makeCurrent();
        DuzeriMermaidView::Options options;
        // Returning null from the factory plays a platform without web views. Otherwise a plain
        // widget stands in, and nothing is rendered.
        options.viewFactory = [webView](const QVariantMap&, QWidget* parent) { return webView ? new QWidget(parent) : nullptr; };
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* view = new DuzeriMermaidView(QStringLiteral("graph TD\nA-->B"), 480, options, &window);
        column->addWidget(view);
        window.resize(640, 760);
        window.show();
        // Hidden controls count as absent: findChildren returns them too, so visibility is checked
        // here.
        const auto visibleNamed = [view](const QString& name) -> Tappable* {
            for (auto* t : view->findChildren<Tappable*>())
                if (t->isVisible() && t->accessibleName() == name) return t;
            return nullptr;
        };
        // "Copy" is there in each state, so its appearance is the sign that the header is ready to
        // be read.
        QTRY_VERIFY(visibleNamed(QStringLiteral("Copy")));
        if (switchToSource) {
            Tappable* s = visibleNamed(QStringLiteral("View source"));
            QVERIFY(s);
            QTest::mouseClick(s, Qt::LeftButton, {}, s->rect().center());
        }
        QCOMPARE(view->headerLabel(), label);
        QCOMPARE(view->isShowingSource(), label != QLatin1String("diagram"));
        // Comparing presence with the expectation tests both directions: a switch that should not
        // be there fails as well as a missing one.
        QCOMPARE(visibleNamed(QStringLiteral("View source")) != nullptr, toggle == QLatin1String("View source"));
        QCOMPARE(visibleNamed(QStringLiteral("View diagram")) != nullptr, toggle == QLatin1String("View diagram"));
        QCOMPARE(visibleNamed(QStringLiteral("Open")) != nullptr, open);
        QVERIFY(visibleNamed(QStringLiteral("Copy")));
    }

    // The area is the reported height clamped to 80…limit, then at least 120; a new source
    // starts a new render and keeps the last height until the new page reports.
    void mermaidArea_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<double>("reported");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("area");
        QTest::newRow("tiny report") << 480 << 40.0 << 80 << 120;
        QTest::newRow("just under the minimum area") << 480 << 119.0 << 119 << 120;
        QTest::newRow("at the minimum area") << 480 << 120.0 << 120 << 120;
        QTest::newRow("in range") << 480 << 300.0 << 300 << 300;
        QTest::newRow("at the limit") << 480 << 480.0 << 480 << 480;
        QTest::newRow("over the limit in a reply") << 480 << 2000.0 << 480 << 480;
        // 646 is 85 % of a window 760 high, the size that the full page test uses.
        QTest::newRow("full page limit") << 646 << 2000.0 << 646 << 646;
    }
    void mermaidArea() {
        QFETCH(int, limit);
        QFETCH(double, reported);
        QFETCH(int, height);
        QFETCH(int, area);
        DuzeriMermaidView view(QStringLiteral("graph TD\nA-->B"), limit);
        // The height held before any report, which the view needs to take up room while nothing is
        // drawn.
        QCOMPARE(view.diagramHeight(), 220);
        view.onPageMessage(QStringLiteral(R"({"type":"h","value":%1})").arg(reported));
        QCOMPARE(view.diagramHeight(), height);
        QCOMPARE(view.diagramAreaHeight(), area);
        QVERIFY(view.isRendered());
        // An error is set first, so the checks after setSource() show that a new source clears it
        // and does not merely find none.
        view.onPageMessage(QStringLiteral(R"({"type":"err","value":"Parse error"})"));
        view.setSource(QStringLiteral("graph TD\nA-->B-->C"));
        QVERIFY(!view.isRendered());
        QVERIFY(!view.error().has_value());
        // Falling back to the first height here would make the reply jump with each piece of a
        // streamed diagram.
        QCOMPARE(view.diagramHeight(), height);
    }

    // With a web view, the page covers the whole diagram area from the start and follows it as
    // the page reports its height, under the spinner until the first report. A page that stays
    // silent is given up: the source shows with the warning line, and no spinner is left.
    void mermaidViewOverItsArea() {
        if (!duzeri_mermaid_page::scriptAvailable()) QSKIP("mermaid is not shipped in this build (no npm at configure time)");
        engine::Messenger messenger;  // carries the web views' events
        messenger.makeCurrent();
        QList<qint64> viewIds;
        DuzeriMermaidView::Options options;
        // Records the id given to each view as it is made; the load event sent later must name the
        // view it belongs to.
        options.viewFactory = [&viewIds](const QVariantMap& params, QWidget* parent) {
            viewIds << params.value(QStringLiteral("viewId")).toLongLong();
            return new QWidget(parent);
        };
        // Short enough to wait out. The waits below, 500 and 600 ms, are chosen to be longer than
        // this.
        options.reportTimeoutMs = 300;
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* view = new DuzeriMermaidView(QStringLiteral("graph TD\nA-->B"), 480, options, &window);
        column->addWidget(view);
        column->addStretch();
        window.resize(640, 760);
        window.show();
        // Looks for the spinner's line among the visible texts. A hidden one may remain in the
        // tree and does not count.
        const auto rendering = [](QWidget* v) {
            for (auto* t : v->findChildren<KitText*>())
                if (t->text() == QStringLiteral("Rendering diagram…") && t->isVisible()) return true;
            return false;
        };
        QTRY_VERIFY(view->webView() && view->webView()->isVisible());
        QWidget* page = view->webView();
        // The page must fill its container exactly. This is checked again after the report, when
        // the container has a new height.
        QTRY_COMPARE(page->geometry(), page->parentWidget()->rect());
        QVERIFY(page->width() > 500);
        QVERIFY(rendering(view));
        view->onPageMessage(QStringLiteral(R"({"type":"h","value":300})"));
        QTRY_COMPARE(page->height(), 300);
        QCOMPARE(page->geometry(), page->parentWidget()->rect());
        QVERIFY(!rendering(view));
        // Outlasts the 300 ms limit, so the source would be showing by now if the report had not
        // stopped the countdown.
        QTest::qWait(500);
        QVERIFY(!view->isShowingSource());  // it reported in time

        auto* silent = new DuzeriMermaidView(QStringLiteral("graph TD\nC-->D"), 480, options, &window);
        // Index 1 puts it between the first view and the stretch at the end.
        column->insertWidget(1, silent);
        QTRY_VERIFY(silent->webView());
        QVERIFY(rendering(silent));
        // Until its page has loaded, a page may take its time (the script is large).
        QTest::qWait(600);
        // Twice the limit has passed without a report and the view has not given up, because the
        // limit runs from the end of loading.
        QVERIFY(!silent->isShowingSource());
        // Tells the view that its page has loaded, which starts the countdown. The last id is that
        // of the silent view, as the factory ran for it last.
        messenger.eventStream(QString::fromLatin1(engine::channels::kWebViewEvents))
            ->send(QVariantMap{{QStringLiteral("viewId"), viewIds.last()}, {QStringLiteral("event"), QStringLiteral("loadFinished")},
                               {QStringLiteral("ok"), true}});
        QTRY_VERIFY_WITH_TIMEOUT(silent->isShowingSource(), 3000);
        QVERIFY(silent->isUnavailable());
        // Giving up also drops the web view, so a late page has nothing left to draw in.
        QVERIFY(!silent->webView());
        QVERIFY(!rendering(silent));
        bool sourceShown = false;
        for (auto* t : silent->findChildren<QLabel*>())
            sourceShown |= t->accessibleName() == QLatin1String("Diagram source") && t->isVisible() && t->text() == QStringLiteral("graph TD\nC-->D");
        QVERIFY(sourceShown);
    }

    // The source is text the student can select and copy, as written, in a monospace face and
    // the theme's ink; a new source replaces it.
    void mermaidSourceIsSelectable_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void mermaidSourceIsSelectable() {
        QFETCH(bool, dark);
        QWidget window;
        // Set on the window before the view is created, so the view takes its colours from the
        // theme under test.
        theme_context::setDark(&window, dark);
        auto* column = new QVBoxLayout(&window);
        // Tags and quotes in the source would vanish or change if the label took it for rich text,
        // so the comparison of the text below catches that.
        const QString source = QStringLiteral("graph TD\n  A[\"<b>Shock</b>\"]-->B");
        auto* view = new DuzeriMermaidView(source, 480, &window);
        column->addWidget(view);
        window.resize(640, 480);
        window.show();
        QTRY_VERIFY(view->isShowingSource());
        auto* code = view->findChild<QLabel*>();
        QVERIFY(code && code->isVisible());
        QCOMPARE(code->accessibleName(), QStringLiteral("Diagram source"));
        QCOMPARE(code->textFormat(), Qt::PlainText);
        QCOMPARE(code->text(), source);
        QVERIFY(code->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QVERIFY(code->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
        QVERIFY(!code->textInteractionFlags().testFlag(Qt::TextEditable));
        QCOMPARE(code->font().styleHint(), QFont::Monospace);
        QCOMPARE(AppTokens::isDark(view), dark);
        QCOMPARE(code->palette().color(QPalette::WindowText), AppTokens::ink(view));
        // Position 11 is the "A": eight characters of "graph TD", a newline and two spaces come
        // before it. Nine characters from there run up to "Sho".
        code->setSelection(11, 9);
        QCOMPARE(code->selectedText(), QStringLiteral("A[\"<b>Sho"));
        view->setSource(QStringLiteral("graph LR\n  X-->Y"));
        // Read through the same label pointer, so the text must be replaced in place and not by
        // building a new label.
        QCOMPARE(code->text(), QStringLiteral("graph LR\n  X-->Y"));
    }

    // Each change of the source (a reply streaming its diagram in) loads the page for the new
    // source in the same web view, and the area keeps its height until the new page reports.
    void mermaidReloadsAsTheSourceGrows() {
        if (!duzeri_mermaid_page::scriptAvailable()) QSKIP("mermaid is not shipped in this build (no npm at configure time)");
        engine::Messenger messenger;
        messenger.makeCurrent();
        QStringList loaded;
        // Answers the web view channel in place of the platform and keeps the HTML of each
        // loadHtml call; other methods get an empty reply.
        messenger.setMethodHandler(QString::fromLatin1(engine::channels::kWebView), [&loaded](engine::MethodCall call) -> QCoro::Task<QVariant> {
            if (call.method == QLatin1String("loadHtml")) loaded << call.argMap().value(QStringLiteral("html")).toString();
            co_return QVariant();
        });
        int made = 0;
        DuzeriMermaidView::Options options;
        options.viewFactory = [&made](const QVariantMap&, QWidget* parent) {
            ++made;
            return new QWidget(parent);
        };
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        // The first source is an unfinished diagram, as it would stand in the middle of a streamed
        // reply.
        auto* view = new DuzeriMermaidView(QStringLiteral("graph LR\n  A-->"), 480, options, &window);
        column->addWidget(view);
        window.resize(640, 760);
        window.show();
        QTRY_VERIFY(view->webView());
        // A height other than the starting 220, so that the later check shows it was kept and not
        // merely reset.
        view->onPageMessage(QStringLiteral(R"({"type":"h","value":300})"));
        view->setSource(QStringLiteral("graph LR\n  A-->B"));
        view->setSource(QStringLiteral("graph LR\n  A-->B-->C"));
        // Two changes give two loads, in order. The page for the first source is not among them,
        // so it does not come through this channel call.
        QTRY_COMPARE(loaded.size(), 2);
        QCOMPARE(loaded[0], duzeri_mermaid_page::build(QStringLiteral("graph LR\n  A-->B"), AppTokens::isDark(view)));
        QCOMPARE(loaded[1], duzeri_mermaid_page::build(QStringLiteral("graph LR\n  A-->B-->C"), AppTokens::isDark(view)));
        // The factory ran once, so both changes reused the web view; making a new one for each
        // piece of a reply would be slow and would flicker.
        QCOMPARE(made, 1);
        QVERIFY(!view->isRendered());
        QCOMPARE(view->diagramAreaHeight(), 300);
        view->setSource(QStringLiteral("graph LR\n  A-->B-->C"));  // the same source: no reload
        QTest::qWait(30);
        QCOMPARE(loaded.size(), 2);
        // The handler refers to a local list that is destroyed before the messenger, so it is
        // taken off before the test ends.
        messenger.setMethodHandler(QString::fromLatin1(engine::channels::kWebView), {});
    }

    // "Open" shows the diagram on a page titled "Diagram": its body scrolls between the title and
    // Close, and holds the same source at 85 % of the window's height, which can be opened again.
    void mermaidFullPageScrolls() {
        if (!duzeri_mermaid_page::scriptAvailable()) QSKIP("mermaid is not shipped in this build (no npm at configure time)");
        engine::Messenger messenger;
        messenger.makeCurrent();
        DuzeriMermaidView::Options options;
        options.viewFactory = [](const QVariantMap&, QWidget* parent) { return new QWidget(parent); };
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* view = new DuzeriMermaidView(QStringLiteral("graph TD\nA-->B"), 480, options, &window);
        column->addWidget(view);
        column->addStretch();
        window.resize(640, 760);
        window.show();
        // Takes the widget to search in, because the reply's view, the full page and the view
        // inside that page may each have a control named "Open".
        const auto visibleNamed = [](QWidget* in, const QString& name) -> Tappable* {
            for (auto* t : in->findChildren<Tappable*>())
                if (t->isVisible() && t->accessibleName() == name) return t;
            return nullptr;
        };
        QTRY_VERIFY(visibleNamed(view, QStringLiteral("Open")));
        Tappable* open = visibleNamed(view, QStringLiteral("Open"));
        QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
        QWidget* page = nullptr;
        // The assignment sits inside the condition so that each poll looks again: the page does
        // not exist until the click has been handled.
        QTRY_VERIFY((page = window.findChild<QWidget*>(QStringLiteral("duzeriDiagramPage"))) && page->isVisible());
        auto* body = page->findChild<FitScrollColumn*>(QStringLiteral("duzeriDiagramPageBody"));
        QVERIFY(body);
        DuzeriMermaidView* full = body->findChild<DuzeriMermaidView*>();
        QVERIFY(full);
        QCOMPARE(full->source(), view->source());
        bool titled = false;
        // A title counts only outside the scrolling body, where it stays in sight while the
        // diagram moves.
        for (auto* t : page->findChildren<KitText*>())
            titled |= t->text() == QLatin1String("Diagram") && !body->isAncestorOf(t) && t->isVisible();
        QVERIFY(titled);
        QTRY_VERIFY(full->webView());
        full->onPageMessage(QStringLiteral(R"({"type":"h","value":5000})"));
        // The report of 5000 is cut to the page's own limit, 760 × 0.85 = 646, and not to the 480
        // of the view in the reply.
        QCOMPARE(full->diagramAreaHeight(), int(760 * 0.85));
        // Taller than the window allows: the body scrolls, and Close stays in sight below it.
        QTRY_VERIFY(body->scrolls());
        Tappable* close = visibleNamed(page, QStringLiteral("Close diagram"));
        // Inside the body, Close would scroll away with a tall diagram.
        QVERIFY(close && !body->isAncestorOf(close));
        // Maps the button's lower edge into the window, which shows that it is not pushed below
        // the window by the diagram.
        QVERIFY(close->mapTo(&window, QPoint(0, close->height())).y() <= window.height());
        QVERIFY(visibleNamed(full, QStringLiteral("Open")));
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        QTRY_VERIFY(!window.findChild<QWidget*>(QStringLiteral("duzeriDiagramPage")));
    }

    // Pure sums on both sides of each limit. The chat uses the full width at 760 and is held to
    // 900 at 1400; the drawer is 380 wide above 900, while at 900 it takes 774, which is 86 % of
    // the window.
    void widths() {
        QCOMPARE(DuzeriChatScreen::contentWidth(759), 759);
        QCOMPARE(DuzeriChatScreen::contentWidth(760), 760);
        QCOMPARE(DuzeriChatScreen::contentWidth(1400), 900);
        QCOMPARE(DuzeriHistoryDrawer::panelWidth(901), 380);
        QCOMPARE(DuzeriHistoryDrawer::panelWidth(900), 774);
        QCOMPARE(DuzeriChatScreen::contextLabel(QStringLiteral("roleplay")), QStringLiteral("🎭 Patient roleplay"));
        // A kind that has no label of its own is shown as "General", so the header is not left
        // empty.
        QCOMPARE(DuzeriChatScreen::contextLabel(QStringLiteral("challenge_result")), QStringLiteral("General"));
        // With an empty second name the dash is left out as well; with one, both are joined as
        // "Liver — Abscess".
        QCOMPARE(DuzeriMemoryScreen::deepDiveMessage(DuzeriWeakTopic{QStringLiteral("Pancreas"), QString(), 2}),
                 QStringLiteral("Walk me through Pancreas end-to-end."));
        QCOMPARE(DuzeriMemoryScreen::deepDiveMessage(DuzeriWeakTopic{QStringLiteral("Liver"), QStringLiteral("Abscess"), 2}),
                 QStringLiteral("Walk me through Liver — Abscess end-to-end."));
    }
};
REGISTER_TEST(DuzeriRulesTest);
#include "duzeri_rules_test.moc"

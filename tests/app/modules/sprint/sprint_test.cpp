/*
 * Exercises the daily sprint quiz at three depths: pure rules and reply parsing, the HTTP client
 * over a fake transport, and the real screens driven by clicks and keys in a window. Replies are
 * registered on the fake by method and path, the screen is opened, and the checks read widget
 * texts by object name and the requests the fake recorded. Preferences, the current messenger and
 * the clock source are process-wide, so a test sets stored values before the screen opens and puts
 * the clock back afterwards. The last test plays a whole day against the sandbox server instead of
 * the fake.
 */
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QScopeGuard>
#include <QUrlQuery>
#include <cstddef>
#include <new>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/sprint/sprint.h"
#include "app/modules/sprint/store/sprint_rules.h"
#include "app/modules/sprint/store/vadozavo_dorezu_service.h"
#include "app/modules/sprint/view/sprint_confirm_dialog.h"
#include "app/modules/sprint/view/sprint_history_view.h"
#include "app/modules/sprint/view/sprint_otp_dialog.h"
#include "app/modules/sprint/view/sprint_parts.h"
#include "app/modules/sprint/view/vadozavo_dorezu_screen.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/letter_circle.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/tour_host.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace sprint_module {
// Declared here by hand so that road() can fill a registry with the module's own routes, whose
// screens use the module's own client and not one built over a fake transport.
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::FakeTransport;
using testing_support::SandboxScreenWorld;
using SpAnswer = FakeTransport::Answer;
using Body = VadozavoDorezuScreen::Body;

namespace {
// The path of a sprint endpoint as the transport sees it.
QString spPath(const QString& tail) { return QUrl(VadozavoDorezuService::root() + QStringLiteral("/api/public/daily-quiz") + tail).path(); }

QString spText(QWidget* root, const QString& name) {
    auto* t = root->findChild<KitText*>(name);
    return t ? t->text() : QStringLiteral("<none:%1>").arg(name);
}
// Whether a snack bar or toast over `root`'s window reads `text`.
bool spToast(QWidget* root, const QString& text) {
    // The toasts are looked up on the window and not below `root`, so any widget of the window can
    // be passed. The message has to match in full.
    for (auto* toast : BottomToast::visibleToasts(root->window()))
        if (toast->message() == text) return true;
    return false;
}
// Whether any text under `root` reads `text` exactly.
bool spShows(QWidget* root, const QString& text) {
    // Unlike spText this needs no object name, and a text counts only when it is visible up to the
    // window. A label inside a hidden page is therefore not a match.
    for (KitText* t : root->findChildren<KitText*>())
        if (t->text() == text && t->isVisibleTo(root->window())) return true;
    return false;
}
// Waits for the layout before clicking, because the click goes to the centre of the widget's
// rectangle and a widget not yet laid out has no useful centre. QVERIFY returns from this helper
// only: on a failure the calling test is marked failed but runs on with its next line.
void spClick(QWidget* w) {
    QVERIFY2(w, "no widget to click");
    QVERIFY(SandboxScreenWorld::waitFor([w] { return SandboxScreenWorld::laidOut(w); }));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
// Returns null when nothing below `root` has that name and type. The tests lean on this in both
// directions: a bare call proves that a control exists, and a negated one proves that the screen
// did not build it.
template <typename T = QWidget>
T* spFind(QWidget* root, const QString& name) {
    return root->findChild<T*>(name);
}
// Parses the body as it was sent, so the checks see the JSON on the wire and not the values the
// screen holds.
Json spBody(const HttpRequest& r) { return json_kit::parse(r.body); }
// Walks backwards so that the newest request to a path wins, which matters when a submission is
// sent twice. Null means that no request matched. The pointer leads into the fake's own list, so
// use it before another request can be recorded.
const HttpRequest* spLast(const FakeTransport& fake, const QString& path) {
    for (qsizetype i = fake.requests.size() - 1; i >= 0; --i)
        if (fake.requests[i].url.path() == path) return &fake.requests[i];
    return nullptr;
}
// Counts by path alone: the query string and the HTTP method play no part, so page 1 and page 2 of
// the history add up under one path.
int spCount(const FakeTransport& fake, const QString& path) {
    int n = 0;
    for (const HttpRequest& r : fake.requests) n += r.url.path() == path ? 1 : 0;
    return n;
}
// Runs the verification dialog over `context` and keeps its answer in `out`.
QCoro::Task<void> runOtpFlow(QWidget* context, VadozavoDorezuService service, std::optional<bool>* out) {
    // The dialog's task is kept in a local and then awaited. `out` stays empty while the dialog is
    // open and is written once it closes, which lets the tests tell "still open" from "answered
    // false". The optional and the context widget belong to the caller and have to outlive the
    // task.
    auto flow = SprintOtpDialog::run(context, std::move(service));
    *out = co_await std::move(flow);
}

// A secure store in memory on the messenger's channel (the quiz token lives there).
void spFakeSecrets(QHash<QString, QString>* secure) {
    // Takes the place of the platform's credential store. The messenger has to be current before
    // this is called, since it is dereferenced at once, and the handler keeps only the pointer, so
    // the hash must live as long as calls can arrive. Tests also insert into the hash directly to
    // act as a device that already holds a token.
    testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSecureStorage),
                                    [secure](const engine::MethodCall& call) -> QVariant {
                                        const QVariantMap a = call.arguments.toMap();
                                        const QString key = a.value(QStringLiteral("key")).toString();
                                        if (call.method == QLatin1String("write")) secure->insert(key, a.value(QStringLiteral("value")).toString());
                                        if (call.method == QLatin1String("delete")) secure->remove(key);
                                        // The condition covers both the method and the key: a read
                                        // of an unknown key answers with an invalid QVariant, and
                                        // so do write and delete, which have no result to give.
                                        return call.method == QLatin1String("read") && secure->contains(key) ? QVariant(secure->value(key)) : QVariant();
                                    });
}

// Five questions of a day, A to D each; q3 has an image and eight options on q5.
QByteArray spDay(bool attempted = false) {
    Json qs = Json::array();
    for (int i = 1; i <= 5; ++i) {
        Json options = Json::array();
        // The fifth question gets more options than there are letters: the values run from A to H,
        // while the screen is expected to letter the tiles A to F and then repeat F.
        const int count = i == 5 ? 8 : 4;
        for (int k = 0; k < count; ++k) options.push_back(Json{{"value", std::string(1, char('A' + k))}, {"answer_title", "Option " + std::to_string(k + 1)}});
        // The number is 10 + i, so the first question carries 11. That keeps the "QUESTION 11"
        // label apart from the position "1/5"; with equal numbers a mix-up of the two would go
        // unnoticed.
        Json q{{"_id", "q" + std::to_string(i)}, {"number", 10 + i}, {"question_text", "Stem " + std::to_string(i)}, {"options", options}};
        // Covers the image cases in one question: a relative path, a full address, an option with
        // an empty image text, and one with a path.
        if (i == 3) {
            q["question_image"] = Json::array({"uploads/q1.png", "https://cdn.example/x.png"});
            q["options"][0]["answer_image"] = "";
            q["options"][1]["answer_image"] = "uploads/o2.png";
        }
        qs.push_back(q);
    }
    // The previous score and marks are in the reply whether or not the day was played; the
    // screen's "You scored 12 / 20 (3 correct of 5)" is checked where `attempted` is true.
    return QByteArray::fromStdString(
        Json{{"data", {{"date", "2024-03-05"}, {"already_attempted", attempted}, {"previous_score", 3}, {"previous_marks", 12}, {"questions", qs}}}}.dump());
}

// The sprint screen over a fake transport, on a window of its own, its tour already seen.
struct SpFakeScreen {
    SandboxScreenWorld world;
    FakeTransport fake;
    QHash<QString, QString> secure;
    // Stays null until open() has found the screen in the window.
    VadozavoDorezuScreen* screen = nullptr;
    explicit SpFakeScreen(bool dark = false, QSize size = {900, 820}) : world(QStringLiteral("sprint"), dark, size) {}
    // Replies and stored preferences have to be in place before this call, because opening the
    // route starts the load. The tour is marked seen first, otherwise its offer would come up over
    // the screen and take the clicks. False means that the world was not ready, no screen was
    // built, or the load did not end in time. A load that ends in the error body still counts as
    // opened, so tests check body() themselves.
    bool open() {
        if (!world.ready()) return false;
        spFakeSecrets(&secure);
        awaitTask(WalkthroughService::instance().markSeen(QStringLiteral("surgical_sprint"), 2));
        FakeTransport* t = &fake;
        world.useRoutes({RouteRow{sprint::route(), ArgumentShape::none, RouteTransition::platform, true,
                                  [t](const RouteArgs&) -> QWidget* { return new VadozavoDorezuScreen(VadozavoDorezuService(t)); }, {}}});
        world.open(sprint::route());
        screen = world.window()->findChild<VadozavoDorezuScreen*>();
        return screen && world.waitFor([this] { return screen->body() != Body::loading; });
    }
};

}  // namespace

// The sprint's rules, its client and its screens.
class SprintTest : public QObject {
    Q_OBJECT
private slots:
    // Pins the two formats side by side. Seconds are padded in the clock form only: 65 gives "1m
    // 5s" but "1:05". Minutes are not carried into hours, so 3600 gives "60m 0s" and "60:00", and
    // a negative time is shown as zero.
    void durations_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("clock");
        QTest::newRow("none") << qint64(0) << "0s" << "0:00";
        QTest::newRow("below zero") << qint64(-4) << "0s" << "0:00";
        QTest::newRow("one") << qint64(1) << "1s" << "0:01";
        QTest::newRow("59") << qint64(59) << "59s" << "0:59";
        QTest::newRow("60") << qint64(60) << "1m 0s" << "1:00";
        QTest::newRow("65") << qint64(65) << "1m 5s" << "1:05";
        QTest::newRow("75") << qint64(75) << "1m 15s" << "1:15";
        QTest::newRow("754") << qint64(754) << "12m 34s" << "12:34";
        QTest::newRow("hour") << qint64(3600) << "60m 0s" << "60:00";
    }
    void durations() {
        QFETCH(qint64, seconds);
        QFETCH(QString, duration);
        QFETCH(QString, clock);
        QCOMPARE(SprintRules::fmtDuration(seconds), duration);
        QCOMPARE(SprintRules::fmtClock(seconds), clock);
    }

    // An empty badge column is a signal to dates() and not an expected text: it says that the
    // badge should fall back to today. The human form treats its two odd inputs differently: no
    // date reads "Today", while text it cannot parse is handed back unchanged.
    void dates_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("human");
        QTest::addColumn<QString>("badge");
        QTest::newRow("empty") << "" << "Today" << "";
        QTest::newRow("tuesday") << "2024-03-05" << "Tue, 5 Mar 2024" << "5 MAR";
        QTest::newRow("sunday") << "2025-12-07" << "Sun, 7 Dec 2025" << "7 DEC";
        QTest::newRow("friday") << "2025-03-07" << "Fri, 7 Mar 2025" << "7 MAR";
        QTest::newRow("january") << "2026-01-12" << "Mon, 12 Jan 2026" << "12 JAN";
        QTest::newRow("unreadable") << "15/12/2025" << "15/12/2025" << "";
    }
    void dates() {
        QFETCH(QString, date);
        QFETCH(QString, human);
        QFETCH(QString, badge);
        QCOMPARE(SprintRules::humanDate(date), human);
        // Today, on the clock the program reads, stands in for a date it cannot read.
        VirtualClock clock(QDateTime(QDate(2026, 1, 31), QTime(23, 40)).toMSecsSinceEpoch());
        // The guard on the next line matters because a failing QCOMPARE returns from the test at
        // once. Declared after the clock, it runs before the clock is destroyed, so the global
        // source is not left pointing at a dead local.
        Clock::setSource(&clock);
        const auto restore = qScopeGuard([] { Clock::setSource(nullptr); });
        const auto [day, month] = SprintRules::dateBadge(date);
        // The virtual clock stands at 31 January 2026, 23:40, so the fallback has to read "31 JAN"
        // both for the empty date and for "15/12/2025".
        if (badge.isEmpty()) {
            QCOMPARE(day + QLatin1Char(' ') + month, QStringLiteral("31 JAN"));
        } else {
            QCOMPARE(day + QLatin1Char(' ') + month, badge);
        }
    }

    // Every row of the score table, with both sides of each boundary.
    void scoreBands_data() {
        // Message and tone have separate thresholds, which is why the rows around 0.75 matter. 15
        // of 20 already reads "Excellent work!" but keeps the warning tone, and success starts to
        // show at 16 of 20. The other message steps lie between 14 and 15, 9 and 10, and 4 and 5
        // of 20. Only marks below zero turn to danger.
        QTest::addColumn<qint64>("marks");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("tone");
        const int success = int(SprintTone::success), warning = int(SprintTone::warning), danger = int(SprintTone::danger);
        QTest::newRow("perfect") << qint64(20) << qint64(20) << "Perfect Sprint! Outstanding!" << success;
        QTest::newRow("19") << qint64(19) << qint64(20) << "Excellent work!" << success;
        QTest::newRow("0.8") << qint64(16) << qint64(20) << "Excellent work!" << success;
        QTest::newRow("0.75") << qint64(15) << qint64(20) << "Excellent work!" << warning;
        QTest::newRow("0.7") << qint64(14) << qint64(20) << "Good job!" << warning;
        QTest::newRow("0.5") << qint64(10) << qint64(20) << "Good job!" << warning;
        QTest::newRow("0.45") << qint64(9) << qint64(20) << "Not bad, keep going!" << warning;
        QTest::newRow("0.25") << qint64(5) << qint64(20) << "Not bad, keep going!" << warning;
        QTest::newRow("0.2") << qint64(4) << qint64(20) << "Keep studying!" << warning;
        QTest::newRow("zero") << qint64(0) << qint64(20) << "Keep studying!" << warning;
        QTest::newRow("minus one") << qint64(-1) << qint64(20) << "Tough round! Review the solutions." << danger;
        QTest::newRow("minus three") << qint64(-3) << qint64(20) << "Tough round! Review the solutions." << danger;
        // A maximum of zero must not divide by zero: it lands in the same band as zero marks.
        QTest::newRow("no maximum") << qint64(0) << qint64(0) << "Keep studying!" << warning;
        // Marks above the maximum are treated like a full score.
        QTest::newRow("above maximum") << qint64(30) << qint64(20) << "Perfect Sprint! Outstanding!" << success;
    }
    void scoreBands() {
        QFETCH(qint64, marks);
        QFETCH(qint64, maximum);
        QFETCH(QString, message);
        QFETCH(int, tone);
        QCOMPARE(SprintRules::scoreMessage(marks, maximum), message);
        QCOMPARE(int(SprintRules::scoreTone(marks, maximum)), tone);
        // The ratio stays within 0 and 1 for every row, including −3 of 20, 0 of 0 and 30 of 20. A
        // drawing that uses it as a fraction of a circle needs no clamp of its own.
        QVERIFY(SprintRules::ratio(marks, maximum) >= 0 && SprintRules::ratio(marks, maximum) <= 1);
    }

    // The rows fix how far each removal reaches. The arrow form of the alt text takes the rest of
    // its line but leaves the break; the colon form ends at the next long dash. A generated
    // caption goes up to the next tag. The spaces around a removed piece stay, as in "See  here
    // and", and only the ends of the whole text are trimmed.
    void cleanText_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("plain") << "  A stem.  " << "A stem.";
        QTest::newRow("alt text") << "Look --Image alt text-->A chest film\nNext line" << "Look \nNext line";
        QTest::newRow("alt text colon") << "A —— image ALT TEXT: chest film — after" << "A  after";
        QTest::newRow("caption") << "Before Description automatically generated with extra words<b>kept</b>" << "Before <b>kept</b>";
        QTest::newRow("media file") << "See media/image12.png here and MEDIA/IMAGE.JPG" << "See  here and";
        // A run of four dashes is dropped, for hyphens and en dashes alike, while the next row
        // shows that three are left alone.
        QTest::newRow("rule") << "One ---- two –––– three" << "One  two  three";
        QTest::newRow("three dashes stay") << "a---b" << "a---b";
        // Three or more line breaks shrink to two, so a paragraph gap survives but does not grow.
        // Two breaks pass unchanged.
        QTest::newRow("three breaks") << "First.\n\n\nSecond." << "First.\n\nSecond.";
        QTest::newRow("four breaks") << "First.\n\n\n\nSecond." << "First.\n\nSecond.";
        QTest::newRow("two breaks stay") << "First.\n\nSecond." << "First.\n\nSecond.";
    }
    void cleanText() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(SprintRules::cleanText(in), out);
    }

    // Small pure functions checked without a window. Several screens share them, so a change here
    // shows up in the run, the result, the history and the revision alike.
    void smallRules() {
        QCOMPARE(SprintRules::imgUrl(QStringLiteral("uploads/q1.png"), QStringLiteral("https://h.example")), QStringLiteral("https://h.example/uploads/q1.png"));
        // Root and path are joined with a slash whatever the path begins with, so a leading slash
        // gives two in a row. A full address is returned without the root.
        QCOMPARE(SprintRules::imgUrl(QStringLiteral("/uploads/q1.png"), QStringLiteral("https://h.example")), QStringLiteral("https://h.example//uploads/q1.png"));
        QCOMPARE(SprintRules::imgUrl(QStringLiteral("https://cdn/x.png"), QStringLiteral("https://h.example")), QStringLiteral("https://cdn/x.png"));
        const QString eighty(80, QLatin1Char('x'));
        // The limit counts the kept characters and not the ellipsis: 80 characters at limit 80
        // pass unchanged, while 81 become 80 plus "…", which is 81 characters again.
        QCOMPARE(SprintRules::cut(eighty, 80), eighty);
        QCOMPARE(SprintRules::cut(eighty + QLatin1Char('y'), 80), eighty + QStringLiteral("…"));
        QCOMPARE(SprintRules::cut(QString(61, QLatin1Char('r')), 60), QString(60, QLatin1Char('r')) + QStringLiteral("…"));
        QStringList letters;
        for (int k = 0; k < 8; ++k) letters << SprintRules::optionLetter(k);
        QCOMPARE(letters.join(QString()), QStringLiteral("ABCDEFFF"));
        // One word gives its first two letters in capitals, one letter gives just itself, and an
        // empty name gives "?", so a leaderboard circle is not left blank.
        QCOMPARE(SprintRules::initials(QStringLiteral("meera")), QStringLiteral("ME"));
        QCOMPARE(SprintRules::initials(QStringLiteral("z")), QStringLiteral("Z"));
        QCOMPARE(SprintRules::initials(QString()), QStringLiteral("?"));
        // Singular and plural are both spelled out, since the noun changes with the count. The
        // screens show the same sentence in the submit dialog.
        QCOMPARE(SprintRules::unansweredText(1), QStringLiteral("1 question unanswered. You can only submit once today."));
        QCOMPARE(SprintRules::unansweredText(2), QStringLiteral("2 questions unanswered. You can only submit once today."));
        // Positive marks carry a plus and zero carries no sign. The negative form uses the plain
        // hyphen, unlike markText() further down.
        QCOMPARE(SprintRules::signedMarks(12), QStringLiteral("+12"));
        QCOMPARE(SprintRules::signedMarks(0), QStringLiteral("0"));
        QCOMPARE(SprintRules::signedMarks(-2), QStringLiteral("-2"));
        QCOMPARE(SprintRules::marksTone(12), SprintTone::success);
        QCOMPARE(SprintRules::marksTone(0), SprintTone::muted);
        QCOMPARE(SprintRules::marksTone(-2), SprintTone::danger);
        // The level is compared without regard to case, as "easy" and "EASY" or "tough", "TOUGH"
        // and "Tough" show. "Moderate" takes the warning tone.
        for (const auto& [d, t] : QList<QPair<QString, SprintTone>>{{QStringLiteral("easy"), SprintTone::success},
                                                                     {QStringLiteral("EASY"), SprintTone::success},
                                                                     {QStringLiteral("tough"), SprintTone::danger},
                                                                     {QStringLiteral("TOUGH"), SprintTone::danger},
                                                                     {QStringLiteral("Tough"), SprintTone::danger},
                                                                     {QStringLiteral("Moderate"), SprintTone::warning}})
            QCOMPARE(SprintRules::difficultyTone(d), t);
        // The status table: colour and mark text.
        QCOMPARE(SprintRules::status(QString(), true), SprintStatus::unanswered);
        // Whether anything was selected is looked at before the correctness flag. The case above
        // passes an empty selection with the flag set and still gets unanswered, so a stray flag
        // cannot earn marks.
        QCOMPARE(SprintRules::status(QStringLiteral("A"), false), SprintStatus::wrong);
        QCOMPARE(SprintRules::status(QStringLiteral("A"), true), SprintStatus::correct);
        QCOMPARE(SprintRules::markText(SprintStatus::unanswered), QStringLiteral("0"));
        // The minus here is the typographic sign U+2212 and not a hyphen, so a comparison with a
        // typed "-1" fails. The result and revision tests expect the same character.
        QCOMPARE(SprintRules::markText(SprintStatus::wrong), QStringLiteral("−1"));
        QCOMPARE(SprintRules::markText(SprintStatus::correct), QStringLiteral("+4"));
        QCOMPARE(SprintRules::statusTone(SprintStatus::unanswered), SprintTone::muted);
        QCOMPARE(SprintRules::statusTone(SprintStatus::wrong), SprintTone::danger);
        QCOMPARE(SprintRules::statusTone(SprintStatus::correct), SprintTone::success);
    }

    // Parsing is checked on raw JSON, apart from the client: which odd shapes are tolerated, and
    // which one is refused with an exception.
    void replies() {
        const auto row = SprintLeaderboardRow::fromJson(json_kit::parse(QByteArray(R"({"score": 3, "total": 5})")));
        // When a row has no marks they are worked out from the score: 3 right give 12, the other 2
        // of 5 cost one each, so 10. The next line sends the marks as the text "12"; it is not
        // taken as a number and the same sum applies.
        QCOMPARE(row.marks, qint64(10));
        QCOMPARE(SprintLeaderboardRow::fromJson(json_kit::parse(QByteArray(R"({"score": 3, "total": 5, "marks": "12"})"))).marks, qint64(10));
        const auto result = SprintSubmitResult::fromJson(json_kit::parse(QByteArray(
            R"({"answers": [{"selected": "A", "correct": true}, {"selected": "B"}, {"selected": ""}, {}, {"selected": ""}]})")));
        // One right answer gives +4. "B" comes without a correct flag and counts as wrong, −1. The
        // three entries with an empty or absent selection add nothing, so the total is 3.
        QCOMPARE(result.marks(), qint64(3));
        // The reply may be wrapped in "data" or come bare. The wrapper is opened only when "data"
        // is an object; with a list there, as in the next line, the outer object itself is used. A
        // body that is not an object gives nothing.
        QVERIFY(sprint_json::unwrap(R"({"data": {"date": "d"}})")->value("date", std::string()) == "d");
        QVERIFY(sprint_json::unwrap(R"({"data": [1], "date": "e"})")->value("date", std::string()) == "e");
        QVERIFY(!sprint_json::unwrap("[1]"));
        // A "questions" value that is not a list throws instead of being read as an empty day.
        // Otherwise a broken reply would look the same as a day without a quiz.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, SprintTodayResult::fromJson(json_kit::parse(QByteArray(R"({"questions": {}})"))));
        // Reads leniently: the id is taken from "id" here, while the other replies use "_id", a
        // number becomes text, a null reference counts as absent, and the image list drops the
        // empty entry but keeps 7 as "7".
        const auto sol = SprintSolution::fromJson(json_kit::parse(QByteArray(
            R"({"id": "q9", "subject": "Surgery", "difficulty": "tough", "question_type": 3, "reference": null, "explanation_image": ["a.png", "", 7]})")));
        QCOMPARE(sol.id, QStringLiteral("q9"));
        QCOMPARE(sol.subject.value_or(QString()), QStringLiteral("Surgery"));
        QCOMPARE(sol.questionType.value_or(QString()), QStringLiteral("3"));
        QVERIFY(!sol.reference);
        QCOMPARE(sol.explanationImages, QStringList({QStringLiteral("a.png"), QStringLiteral("7")}));
    }

    // The public root, no sign-in token on the public calls, the device identity made once and
    // kept, query values percent-encoded, no request for solutions of no ids, the quiz token only
    // where the family sends it, and the stored student read leniently.
    // The code is sent unless the reply says otherwise: an "error" flag or the "message" error
    // fail a 2xx reply; a body that is not JSON leaves it to the status.
    void sendOtpOutcome_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("sent");
        QTest::newRow("200 message error") << 200 << QByteArray(R"({"message": "error"})") << false;
        QTest::newRow("200 error flag") << 200 << QByteArray(R"({"error": true})") << false;
        // Only a true flag counts as an error. A text under the same key does not fail the reply.
        QTest::newRow("200 error text is no flag") << 200 << QByteArray(R"({"error": "yes"})") << true;
        QTest::newRow("500 not json") << 500 << QByteArray("<html>") << false;
        // With no body there is nothing that could contradict the status, so the 204 counts as
        // sent. The 500 with an HTML body is decided by its status in the same way.
        QTest::newRow("204 empty") << 204 << QByteArray() << true;
        QTest::newRow("200 sent") << 200 << QByteArray(R"({"message": "OTP sent"})") << true;
    }
    void sendOtpOutcome() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        fake.on("POST", spPath(QStringLiteral("/send-otp")), SpAnswer::json(status, body));
        // QTEST fetches the expected value from the column named "sent", so that column needs no
        // QFETCH of its own.
        QTEST(awaitTask(VadozavoDorezuService(&fake).sendOtp(QStringLiteral("9876543210"))), "sent");
    }

    // Drives one service object through a chain of calls and inspects the request the fake
    // recorded after each. The order matters: the first checks rely on no quiz token being stored,
    // and the later ones on the token inserted half-way through.
    void requests() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        VirtualClock clock;
        Clock::setSource(&clock);
        clock.setAutoAdvance(true);
        QHash<QString, QString> secure;
        spFakeSecrets(&secure);
        // A sign-in token is stored on purpose. Without it, the check that the public call carries
        // no Authorization header would pass for the wrong reason.
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        FakeTransport fake;
        QVERIFY(ServiceRoots::apiRoot().endsWith(QLatin1String("/api")));
        // Four characters are cut to drop the "/api" that the line above has just proved to be
        // there; the endpoints then add their own "/api/public" part.
        QCOMPARE(VadozavoDorezuService::root(), ServiceRoots::apiRoot().chopped(4));
        fake.on("GET", spPath(QString()), SpAnswer::json(200, R"({"date": "2026-12-19", "questions": [{"_id": "q1", "options": [{"value": "A"}]}]})"));
        fake.on("GET", spPath(QStringLiteral("/solutions")), SpAnswer::json(200, R"({"solutions": [{"_id": "q 1", "correct_option": "B"}, {"_id": ""}]})"));
        VadozavoDorezuService service(&fake);
        const SprintTodayResult today = awaitTask(service.todaysQuiz());
        QCOMPARE(today.questions.size(), 1);
        QCOMPARE(fake.requests.last().url.toString(QUrl::RemoveQuery), VadozavoDorezuService::root() + QStringLiteral("/api/public/daily-quiz"));
        const QString id = Preferences::instance().getString(QStringLiteral("sq_did")).value_or(QString());
        // The identity has the text form of a random UUID: 36 characters, the version digit 4 at
        // index 14 (8 + 1 + 4 + 1), and at index 19 the variant digit, one of 8, 9, a or b. It is
        // also required to be in lower case.
        QCOMPARE(id.size(), 36);
        QCOMPARE(id.at(14), QLatin1Char('4'));
        QVERIFY(QStringLiteral("89ab").contains(id.at(19)));
        QCOMPARE(id, id.toLower());
        QVERIFY(fake.requests.last().headers.value("Authorization").isEmpty());
        awaitTask(service.todaysQuiz());
        // The second call has to carry the identity stored by the first, which proves that it is
        // kept and not made anew for each request.
        QCOMPARE(QUrlQuery(fake.requests.last().url).queryItemValue(QStringLiteral("device_id")), id);
        // With no ids the call answers with an empty list by itself. The request count is compared
        // before and after, since the list alone would not show whether the server was asked.
        const qsizetype before = fake.requests.size();
        QVERIFY(awaitTask(service.solutions(QStringLiteral("2026-12-19"), {})).isEmpty());
        QCOMPARE(fake.requests.size(), before);
        const auto sols = awaitTask(service.solutions(QStringLiteral("2026-12-19&x=1"), {QStringLiteral("q 1"), QStringLiteral("a,b")}));
        // The reply holds two solutions, and the one with the empty id is dropped.
        QCOMPARE(sols.size(), 1);
        const QUrlQuery query(fake.requests.last().url);
        // The date contains "&x=1" as a probe. Were it not percent-encoded, the query would fall
        // apart into a shorter date and a separate item x, which the next line rules out.
        QCOMPARE(query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded), QStringLiteral("2026-12-19&x=1"));
        QVERIFY(!query.hasQueryItem(QStringLiteral("x")));
        // The plays of the day and of all days; zeros when the call fails.
        fake.on("GET", spPath(QStringLiteral("/stats")),
                QList<SpAnswer>{SpAnswer::json(200, R"({"success": true, "data": {"today_attempts": 3, "total_attempts": 41}})"), SpAnswer::json(500, "{}")});
        const SprintStats counts = awaitTask(service.stats());
        QCOMPARE(counts.todayAttempts, qint64(3));
        QCOMPARE(counts.totalAttempts, qint64(41));
        const SprintStats failed = awaitTask(service.stats());
        QCOMPARE(failed.todayAttempts + failed.totalAttempts, qint64(0));

        // The quiz token goes with history (and submit, revision) only once one is stored.
        fake.on("GET", spPath(QStringLiteral("/my-history")), SpAnswer::json(200, R"({"history": [], "totalPages": 1, "page": 1})"));
        QVERIFY(awaitTask(service.history(2)));
        // No token is stored at this point, yet the call still goes out, just without the header.
        // Turning a visitor without a token away is left to the history tab.
        QVERIFY(!fake.requests.last().headers.contains("x-quiz-token"));
        QCOMPARE(fake.requests.last().url.query(), QStringLiteral("page=2&limit=20"));
        // The token goes straight into the fake store, and the same service object sends it from
        // its next call on. An absent token is thus not remembered from earlier calls.
        secure.insert(QString::fromLatin1(VadozavoDorezuService::kTokenKey), QStringLiteral("quiz-tok"));
        QVERIFY(awaitTask(service.isLoggedIn()));
        QVERIFY(awaitTask(service.history(1)));
        QCOMPARE(fake.requests.last().headers.value("x-quiz-token"), QByteArray("quiz-tok"));
        // The day, the leaderboard and the sending of a code stay free of the token even though
        // one is now stored. No reply is registered here for the last two; their results are
        // ignored and only the recorded request is looked at.
        awaitTask(service.todaysQuiz());
        QVERIFY(!fake.requests.last().headers.contains("x-quiz-token"));
        awaitTask(service.leaderboard());
        QVERIFY(!fake.requests.last().headers.contains("x-quiz-token"));
        fake.on("POST", spPath(QStringLiteral("/submit")), SpAnswer::json(200, R"({"answers": []})"));
        // The empty selection is an unanswered question. It is submitted like the others and not
        // left out.
        QVERIFY(awaitTask(service.submit({{QStringLiteral("q1"), QString()}}, QStringLiteral("Ravi"), 0)));
        QCOMPARE(fake.requests.last().headers.value("x-quiz-token"), QByteArray("quiz-tok"));
        QCOMPARE(fake.requests.last().headers.value("Content-Type"), QByteArray("application/json"));
        awaitTask(service.sendOtp(QStringLiteral("9876543210")));
        QVERIFY(!fake.requests.last().headers.contains("x-quiz-token"));

        // The verified student: an object, or none for text that is not one.
        for (const auto& [stored, readable] : QList<QPair<QString, bool>>{{QStringLiteral(R"({"name": "Asha"})"), true},
                                                                          {QStringLiteral("[1]"), false},
                                                                          {QStringLiteral("not json"), false},
                                                                          {QString(), false}}) {
            Preferences::instance().setString(QStringLiteral("sq_student_json"), stored);
            // Only a JSON object counts as a student. A list, plain text and the empty string all
            // give none, without an exception reaching the caller.
            QCOMPARE(bool(service.student()), readable);
        }
        Clock::setSource(nullptr);
    }

    // A call whose owner is destroyed while the quiz token is read goes on with the service it
    // was started with, never the freed owner. The owner's storage holds another service by
    // then, so a call that reached back into it would go to the other transport.
    void callsOutliveTheirOwner_data() {
        QTest::addColumn<QString>("call");
        QTest::newRow("history") << "history";
        QTest::newRow("revision") << "revision";
        QTest::newRow("submit") << "submit";
    }
    void callsOutliveTheirOwner() {
        // The column holds the name of the client method to run. All three read the quiz token
        // before they send, and that read is the moment when the owner is taken away.
        QFETCH(QString, call);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        VirtualClock clock;
        Clock::setSource(&clock);
        clock.setAutoAdvance(true);
        const auto restore = qScopeGuard([] { Clock::setSource(nullptr); });
        // The credential store answers a moment later, as a real one does.
        messenger.setMethodHandler(QString::fromLatin1(engine::channels::kSecureStorage), [](engine::MethodCall c) -> QCoro::Task<QVariant> {
            // The pause makes the token read suspend, which is what leaves time to destroy the
            // owner with the call half done. A store that answered at once would let the call
            // finish first and the test would prove nothing. The clock advances on its own, so
            // nobody has to end the pause.
            auto pause = Clock::sleep(5);
            co_await pause;
            co_return c.method == QLatin1String("read") ? QVariant(QStringLiteral("quiz-tok")) : QVariant();
        });
        FakeTransport first;
        FakeTransport second;
        // Both transports can answer all three calls. A call that went to the wrong one would
        // therefore also succeed, and it is the request counts at the end that tell them apart.
        for (FakeTransport* t : {&first, &second}) {
            t->on("GET", spPath(QStringLiteral("/my-history")), SpAnswer::json(200, R"({"history": [], "totalPages": 1, "page": 1})"));
            t->on("GET", spPath(QStringLiteral("/revision/2025-03-07")), SpAnswer::json(200, R"({"entry": {"marks": 4, "total": 5}, "questions": []})"));
            t->on("POST", spPath(QStringLiteral("/submit")), SpAnswer::json(200, R"({"answers": []})"));
        }
        // Raw, suitably aligned storage lets the test destroy the service and build another at the
        // same address. With a plain delete the freed memory might still hold the old contents,
        // and a call reading it could pass by luck.
        alignas(VadozavoDorezuService) std::byte room[sizeof(VadozavoDorezuService)];
        auto* owner = new (room) VadozavoDorezuService(&first);
        bool answered = false;
        // The lambda captures nothing and takes its inputs as parameters. Parameters are copied
        // into the coroutine's frame, while captures would stay in the closure, a temporary that
        // is gone after this statement. A QCoro task starts running at once, so it is already
        // waiting for the token when the next line is reached.
        QCoro::Task<void> running = [](VadozavoDorezuService* s, QString which, bool* done) -> QCoro::Task<void> {
            if (which == QLatin1String("history")) {
                auto c = s->history(1);
                *done = bool(co_await std::move(c));
            } else if (which == QLatin1String("revision")) {
                auto c = s->revision(QStringLiteral("2025-03-07"));
                *done = bool(co_await std::move(c));
            } else {
                auto c = s->submit({{QStringLiteral("q1"), QStringLiteral("A")}}, QStringLiteral("Ravi"), 5);
                *done = bool(co_await std::move(c));
            }
        }(owner, call, &answered);
        // From here on the running call has no living owner. Anything it still needs must be in
        // its own frame.
        owner->~VadozavoDorezuService();
        owner = new (room) VadozavoDorezuService(&second);
        // Lets the suspended call run to its end, with the second service now sitting where its
        // owner was.
        awaitTask(std::move(running));
        // An object built by placement new has to be destroyed by hand, and this comes before the
        // checks because a failing check would return early.
        owner->~VadozavoDorezuService();
        QVERIFY(answered);
        // One request on the first transport and none on the second shows that the call kept the
        // transport it began with. The header below shows that the token read still reached the
        // request.
        QCOMPARE(first.requests.size(), 1);
        QCOMPARE(second.requests.size(), 0);
        QCOMPARE(first.requests[0].headers.value("x-quiz-token"), QByteArray("quiz-tok"));
    }

    // The verification dialog: only the number's digits count, a refused send and a wrong code
    // keep the dialog open with their texts, nothing is sent for a short number or code, and
    // Cancel answers false.
    void otpDialog() {
        testing_support::SandboxScreenWorld world(QStringLiteral("sprint"), false, {900, 720});
        QVERIFY(world.ready());
        FakeTransport fake;
        // A list answers its calls in order: the first send gets a 500, the second succeeds. The
        // verify reply is a 200 whose body says success false, so the dialog has to read the body
        // and not just the status.
        fake.on("POST", spPath(QStringLiteral("/send-otp")),
                QList<SpAnswer>{SpAnswer::json(500, "{}"), SpAnswer::json(200, R"({"success": true})")});
        fake.on("POST", spPath(QStringLiteral("/verify-otp")), SpAnswer::json(200, R"({"success": false})"));
        world.useRoutes({});
        world.open(QStringLiteral("sprintHistory"));  // a blank page to open the dialog over
        std::optional<bool> answer;
        // The flow is started without waiting for it, because it ends only when the dialog closes
        // and the test has to operate the dialog meanwhile. `answer` is filled at that point.
        startTask(QStringLiteral("sprint otp test"), runOtpFlow(world.navigator().topPage(), VadozavoDorezuService(&fake), &answer));
        SprintOtpDialog* dialog = nullptr;
        // The condition also assigns the pointer, so after a successful wait `dialog` is the
        // visible dialog the following checks use.
        QVERIFY(world.waitFor([&] { return (dialog = world.window()->findChild<SprintOtpDialog*>()) && dialog->isVisible(); }));
        QCOMPARE(spText(dialog, QStringLiteral("otpTitle")), QStringLiteral("Verify mobile"));
        QLineEdit* number = dialog->findChild<KitTextField*>(QStringLiteral("otpNumber"))->lineEdit();
        auto* action = dialog->findChild<sheet_parts::CtaButton*>(QStringLiteral("otpAction"));
        QCOMPARE(action->label(), QStringLiteral("Send OTP"));
        const auto press = [&] { QTest::mouseClick(action, Qt::LeftButton, {}, action->rect().center()); };

        // Ten characters but only nine digits. The field keeps the space as typed, and the check
        // still refuses the number because the space is not counted.
        QTest::keyClicks(number, QStringLiteral("98765 4321"));
        QCOMPARE(number->text(), QStringLiteral("98765 4321"));
        press();
        QCOMPARE(dialog->error(), QStringLiteral("Enter a 10-digit number"));
        QVERIFY(fake.requests.isEmpty());

        number->clear();
        QTest::keyClicks(number, QStringLiteral("9876543210"));
        press();
        // Waits for both parts: the end of the send alone would not show that the failure text is
        // already set.
        QVERIFY(world.waitFor([&] { return !dialog->sending() && !dialog->error().isEmpty(); }));
        QCOMPARE(dialog->error(), QStringLiteral("Failed to send OTP. Try again."));
        QCOMPARE(dialog->step(), SprintOtpDialog::Step::number);
        QVERIFY(world.shot(QStringLiteral("otp_send_failed_light")));
        // Return in the field does the same as the button. The number is still there after the
        // failed send, so nothing has to be typed again.
        QTest::keyClick(number, Qt::Key_Return);
        QVERIFY(world.waitFor([&] { return dialog->step() == SprintOtpDialog::Step::code; }));
        // The failure text of the first send has to be gone in the second step, where it would
        // seem to speak about the code.
        QVERIFY(dialog->error().isEmpty());
        QCOMPARE(spText(dialog, QStringLiteral("otpTitle")), QStringLiteral("Enter OTP"));
        QCOMPARE(action->label(), QStringLiteral("Verify"));
        QVERIFY(json_kit::valueAt(json_kit::parse(fake.requests.last().body), "phone") == Json("9876543210"));

        QLineEdit* code = dialog->findChild<KitTextField*>(QStringLiteral("otpCode"))->lineEdit();
        QVERIFY(code->text().isEmpty());
        const qsizetype sent = fake.requests.size();
        // Three digits are refused on the spot and the request count does not move. The "4" typed
        // later is appended, so the code sent is then 1234.
        QTest::keyClicks(code, QStringLiteral("123"));
        press();
        QCOMPARE(dialog->error(), QStringLiteral("Enter the 4-digit OTP"));
        QCOMPARE(fake.requests.size(), sent);
        QTest::keyClicks(code, QStringLiteral("4"));
        press();
        QVERIFY(world.waitFor([&] { return !dialog->verifying() && dialog->error() == QStringLiteral("Invalid OTP. Try again."); }));
        QVERIFY(dialog->isVisible());
        // The refused code has not ended the flow: the optional is still empty, and only the
        // Cancel below gives it a value.
        QVERIFY(!answer.has_value());

        auto* cancel = dialog->findChild<sheet_parts::CtaButton*>(QStringLiteral("otpCancel"));
        QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
        QVERIFY(world.waitFor([&] { return answer.has_value(); }));
        QCOMPARE(*answer, false);
    }

    // While a send or a check is out its button reads "Sending…" / "Verifying…" and presses
    // nothing; Cancel still closes with false, and a check answered after Cancel keeps its token.
    // Escape closes with false too, and the next dialog starts again at the number, empty.
    void otpInFlight() {
        SandboxScreenWorld world(QStringLiteral("sprint"), false, {900, 720});
        QVERIFY(world.ready());
        QHash<QString, QString> secure;
        spFakeSecrets(&secure);
        // This clock does not advance by itself. Replies delayed by 3000 stay out until the test
        // calls advance(), which holds the dialog in its sending and verifying states for as long
        // as the checks need.
        VirtualClock clock;
        Clock::setSource(&clock);
        FakeTransport fake;
        fake.on("POST", spPath(QStringLiteral("/send-otp")), SpAnswer::json(200, R"({"success": true})").after(3000));
        fake.on("POST", spPath(QStringLiteral("/verify-otp")), SpAnswer::json(200, R"({"success": true, "token": "late-tok"})").after(3000));
        world.useRoutes({});
        world.open(QStringLiteral("blank"));
        std::optional<bool> answer;
        startTask(QStringLiteral("sprint otp test"), runOtpFlow(world.navigator().topPage(), VadozavoDorezuService(&fake), &answer));
        SprintOtpDialog* dialog = nullptr;
        QVERIFY(world.waitFor([&] { return (dialog = world.window()->findChild<SprintOtpDialog*>()) && dialog->isVisible(); }));
        QCOMPARE(dialog->findChild<KitTextField*>(QStringLiteral("otpNumber"))->lineEdit()->inputMethodHints(), Qt::ImhDialableCharactersOnly);
        QCOMPARE(dialog->findChild<KitTextField*>(QStringLiteral("otpCode"))->lineEdit()->inputMethodHints(), Qt::ImhDigitsOnly);
        auto* action = dialog->findChild<sheet_parts::CtaButton*>(QStringLiteral("otpAction"));
        auto* cancel = dialog->findChild<sheet_parts::CtaButton*>(QStringLiteral("otpCancel"));
        const auto press = [&] { QTest::mouseClick(action, Qt::LeftButton, {}, action->rect().center()); };

        QTest::keyClicks(dialog->findChild<KitTextField*>(QStringLiteral("otpNumber"))->lineEdit(), QStringLiteral("9876543210"));
        press();
        // Waits for the request to be recorded, so that the checks below see a send that is truly
        // under way.
        QVERIFY(world.waitFor([&] { return fake.count("POST", spPath(QStringLiteral("/send-otp"))) == 1; }));
        QVERIFY(dialog->sending());
        QCOMPARE(action->label(), QStringLiteral("Sending…"));
        QVERIFY(!action->active());
        QVERIFY(cancel->active());
        // A second press and Return are both tried, since each could start a send. Events are then
        // processed, so that a request queued by either would already be in the count.
        press();
        QTest::keyClick(dialog->findChild<KitTextField*>(QStringLiteral("otpNumber"))->lineEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(fake.count("POST", spPath(QStringLiteral("/send-otp"))), 1);
        clock.advance(3000);
        QVERIFY(world.waitFor([&] { return dialog->step() == SprintOtpDialog::Step::code; }));
        QCOMPARE(action->label(), QStringLiteral("Verify"));
        QVERIFY(action->active());

        QTest::keyClicks(dialog->findChild<KitTextField*>(QStringLiteral("otpCode"))->lineEdit(), QStringLiteral("1234"));
        press();
        QVERIFY(world.waitFor([&] { return fake.count("POST", spPath(QStringLiteral("/verify-otp"))) == 1; }));
        QVERIFY(dialog->verifying());
        QCOMPARE(action->label(), QStringLiteral("Verifying…"));
        QVERIFY(!action->active());
        press();
        QCoreApplication::processEvents();
        QCOMPARE(fake.count("POST", spPath(QStringLiteral("/verify-otp"))), 1);
        // Cancels while the check is still out. The answer comes at once, and the store is still
        // empty, because the reply has not been delivered yet.
        QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
        QVERIFY(world.waitFor([&] { return answer.has_value(); }));
        QCOMPARE(*answer, false);
        QVERIFY(secure.isEmpty());
        clock.advance(3000);
        // The late reply still stores its token although the dialog has long been answered: the
        // phone was in fact verified, and a later history visit can use it. The answer given to
        // the caller stays false.
        QVERIFY(world.waitFor([&] { return secure.value(QString::fromLatin1(VadozavoDorezuService::kTokenKey)) == QStringLiteral("late-tok"); }));
        QCOMPARE(*answer, false);

        // Has to be emptied before the second run, since runOtpFlow writes into the same optional
        // and the old false would satisfy the wait for an answer.
        answer.reset();
        startTask(QStringLiteral("sprint otp test"), runOtpFlow(world.navigator().topPage(), VadozavoDorezuService(&fake), &answer));
        QVERIFY(world.waitFor([&] { return (dialog = world.window()->findChild<SprintOtpDialog*>()) && dialog->isVisible(); }));
        QCOMPARE(dialog->step(), SprintOtpDialog::Step::number);
        QVERIFY(dialog->findChild<KitTextField*>(QStringLiteral("otpNumber"))->lineEdit()->text().isEmpty());
        QVERIFY(dialog->error().isEmpty());
        QTest::keyClick(dialog->findChild<KitTextField*>(QStringLiteral("otpNumber"))->lineEdit(), Qt::Key_Escape);
        QVERIFY(world.waitFor([&] { return answer.has_value(); }));
        QCOMPARE(*answer, false);
        Clock::setSource(nullptr);
    }

    // The intro: its texts, the rules table, the nickname rules and the start button's states;
    // Escape leaves the screen.
    void intro_data() {
        // "stored" is the nickname kept in the preferences and "student" the verified student's
        // JSON. An empty column leaves its key unset.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("student");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("startable");
        QTest::newRow("stored wins") << "Ravi" << R"({"name": "Asha"})" << "Ravi" << true;
        QTest::newRow("student fills") << "" << R"({"name": "Asha"})" << "Asha" << true;
        QTest::newRow("neither") << "" << "" << "" << false;
        // A stored name of blanks still counts as stored: it goes into the field and hides the
        // student's name, but it does not make the start button active.
        QTest::newRow("blank stored") << "   " << R"({"name": "Asha"})" << "   " << false;
    }
    void intro() {
        QFETCH(QString, stored);
        QFETCH(QString, student);
        QFETCH(QString, field);
        QFETCH(bool, startable);
        SpFakeScreen s;
        s.fake.on("GET", spPath(QString()), SpAnswer::json(200, spDay()));
        s.fake.on("GET", spPath(QStringLiteral("/stats")), SpAnswer::json(200, R"({"today_attempts": 7, "total_attempts": 250})"));
        // Both values are written before open(), because the load that open() waits for fills the
        // nickname field from them.
        if (!stored.isEmpty()) Preferences::instance().setString(QStringLiteral("sq_n"), stored);
        if (!student.isEmpty()) Preferences::instance().setString(QStringLiteral("sq_student_json"), student);
        QVERIFY(s.open());
        VadozavoDorezuScreen* screen = s.screen;
        QCOMPARE(screen->body(), Body::intro);
        QCOMPARE(spText(screen, QStringLiteral("screenSubtitle")), QStringLiteral("Daily Surgery Challenge"));
        QCOMPARE(spText(screen, QStringLiteral("metaDayWord")), QStringLiteral("Tue, 5 Mar 2024"));
        // The count's text carries its own spaces, " 7 ", so joined with the word it reads " 7
        // today".
        QCOMPARE(spText(screen, QStringLiteral("metaTodayCount")) + spText(screen, QStringLiteral("metaTodayWord")), QStringLiteral(" 7 today"));
        QCOMPARE(spText(screen, QStringLiteral("metaTotalCount")) + spText(screen, QStringLiteral("metaTotalWord")), QStringLiteral(" 250 total"));
        QCOMPARE(spText(screen, QStringLiteral("quizTabLabel")), QStringLiteral("Today's Quiz"));
        QCOMPARE(spText(screen, QStringLiteral("historyTabLabel")), QStringLiteral("My History"));
        QCOMPARE(spText(screen, QStringLiteral("introLine")), QStringLiteral("5 new surgery MCQs every day. Compete on the leaderboard!"));
        QCOMPARE(spText(screen, QStringLiteral("rulesTitle")), QStringLiteral("📋  How it works"));
        const QStringList rules{QStringLiteral("5 MCQs — New questions every day at midnight IST"), QStringLiteral("Timed — Your time is tracked. Faster = higher rank"),
                                QStringLiteral("One attempt — You can only submit once per day"), QStringLiteral("Solutions — Full explanations revealed after submission")};
        for (int i = 0; i < rules.size(); ++i)
            QCOMPARE(spText(screen, QStringLiteral("rule%1Title").arg(i)) + spText(screen, QStringLiteral("rule%1Text").arg(i)), rules[i]);
        QCOMPARE(spText(screen, QStringLiteral("markingTitle")), QStringLiteral("📊  Marking Scheme"));
        QCOMPARE(spText(screen, QStringLiteral("markCorrectFigure")) + spText(screen, QStringLiteral("markCorrectCaption")), QStringLiteral("+4CORRECT"));
        // The table writes its minus as a plain hyphen, while the range below uses U+2212. The
        // range follows from the marks: five right give +20, five wrong −5.
        QCOMPARE(spText(screen, QStringLiteral("markWrongFigure")) + spText(screen, QStringLiteral("markWrongCaption")), QStringLiteral("-1WRONG"));
        QCOMPARE(spText(screen, QStringLiteral("markSkippedFigure")) + spText(screen, QStringLiteral("markSkippedCaption")), QStringLiteral("0SKIPPED"));
        QCOMPARE(spText(screen, QStringLiteral("rangeMaxLabel")) + spText(screen, QStringLiteral("rangeMax")) + spText(screen, QStringLiteral("rangeMinLabel")) +
                     spText(screen, QStringLiteral("rangeMin")),
                 QStringLiteral("Maximum: +20  ·  Minimum: −5"));
        auto* nick = spFind<KitTextField>(screen, QStringLiteral("nicknameField"));
        QCOMPARE(nick->lineEdit()->text(), field);
        QCOMPARE(nick->lineEdit()->accessibleName(), QStringLiteral("Your name (shown on leaderboard)"));
        QCOMPARE(nick->lineEdit()->maxLength(), 30);
        auto* start = spFind<sheet_parts::CtaButton>(screen, QStringLiteral("startButton"));
        QCOMPARE(start->label(), QStringLiteral("Start Sprint"));
        QCOMPARE(start->active(), startable);
        // Covers the rows that opened with a dead button. The blanks around the name show that the
        // button judges the trimmed text, and the next part that the trimmed text is what gets
        // stored.
        if (!startable) {
            nick->lineEdit()->setText(QStringLiteral("  Neha  "));
            QVERIFY(start->active());
        }
        QVERIFY(s.world.shot(QStringLiteral("intro_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
        // Starting stores the trimmed name; the field keeps what was typed.
        spClick(start);
        QVERIFY(s.world.waitFor([&] { return screen->body() == Body::quiz; }));
        QCOMPARE(Preferences::instance().getString(QStringLiteral("sq_n")).value_or(QString()), startable ? field.trimmed() : QStringLiteral("Neha"));
        // The refresh action is hidden during a run, so a reload cannot replace the day being
        // played.
        QVERIFY(!spFind<QWidget>(screen, QStringLiteral("refreshAction"))->isVisible());
        // Leaving during a run sends nothing.
        const qsizetype sent = s.fake.requests.size();
        QTest::keyClick(screen, Qt::Key_Escape);
        // Escape removes the whole screen without asking. The count taken before it proves that
        // leaving submits nothing.
        QVERIFY(s.world.waitFor([&] { return !s.world.window()->findChild<VadozavoDorezuScreen*>(); }));
        QCOMPARE(s.fake.requests.size(), sent);
    }

    // A day without questions, a failed load and its retry, and a day already played.
    void dayStates() {
        // The four day replies are used up in order: the opening load and the F5 retry fail, "Try
        // again" gets a day without questions, and refresh() gets the day as already played.
        // Adding a reload in between would shift all that follows.
        SpFakeScreen s;
        s.fake.on("GET", spPath(QString()),
                  QList<SpAnswer>{SpAnswer::fail(FakeTransport::Fault::Connection), SpAnswer::fail(FakeTransport::Fault::Connection),
                                  SpAnswer::json(200, R"({"date": "2024-03-05", "questions": []})"),
                                  SpAnswer::json(200, spDay(true))});
        // The counts fail throughout this test. That must not fail the day: the intro still shows,
        // with " 0 " as today's count.
        s.fake.on("GET", spPath(QStringLiteral("/stats")), SpAnswer::json(500, "oops"));
        s.fake.on("GET", spPath(QStringLiteral("/leaderboard")),
                  SpAnswer::json(200, R"({"leaderboard": [{"nickname": "Asha", "score": 3, "total": 5, "marks": 12, "time_taken": 95}]})"));
        QVERIFY(s.open());
        VadozavoDorezuScreen* screen = s.screen;
        QCOMPARE(screen->body(), Body::error);
        QCOMPARE(spText(screen, QStringLiteral("errorText")), QStringLiteral("Failed to load today's quiz. Pull to retry."));
        QVERIFY(s.world.shot(QStringLiteral("load_error")));
        // Pulling the error view down loads again (F5 on the desktop); it fails once more.
        QTest::keyClick(screen->findChild<QWidget*>(QStringLiteral("sprintRefresh")), Qt::Key_F5);
        // The screen is in the error body before the key is pressed, so the body alone would
        // satisfy the wait at once. The request count shows that a second load really took place.
        QVERIFY(s.world.waitFor([&] { return spCount(s.fake, spPath(QString())) == 2 && screen->body() == Body::error; }));
        spClick(spFind(screen, QStringLiteral("tryAgainButton")));
        QVERIFY(s.world.waitFor([&] { return screen->body() == Body::intro; }));
        auto* start = spFind<sheet_parts::CtaButton>(screen, QStringLiteral("startButton"));
        QCOMPARE(start->label(), QStringLiteral("No quiz today"));
        // A name is filled in on purpose, so that the button's state below can only come from the
        // day having no questions.
        spFind<KitTextField>(screen, QStringLiteral("nicknameField"))->lineEdit()->setText(QStringLiteral("Ravi"));
        QVERIFY(!start->active());
        QCOMPARE(spText(screen, QStringLiteral("metaTodayCount")), QStringLiteral(" 0 "));
        // The leaderboard is not asked for while the day is unplayed. The refresh below makes the
        // day read as played, and then it is.
        QCOMPARE(spCount(s.fake, spPath(QStringLiteral("/leaderboard"))), 0);
        screen->refresh();
        // The board arrives by a call of its own, so the wait covers its card as well as the body;
        // otherwise the leaderboard checks could run too early.
        QVERIFY(s.world.waitFor([&] { return screen->body() == Body::alreadyDone && screen->findChild<QWidget*>(QStringLiteral("leaderboardCard")); }));
        QCOMPARE(spText(screen, QStringLiteral("alreadyDoneTitle")), QStringLiteral("Already attempted today"));
        QCOMPARE(spText(screen, QStringLiteral("alreadyDoneText")),
                 QStringLiteral("You scored 12 / 20 (3 correct of 5). Come back tomorrow for new questions."));
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("tabBar")));
        QCOMPARE(spText(screen, QStringLiteral("lbCount")), QStringLiteral("1 participants"));
        QCOMPARE(spText(screen, QStringLiteral("lbRank1")), QStringLiteral("🥇"));
        QCOMPARE(spText(screen, QStringLiteral("lbInitials1")), QStringLiteral("AS"));
        // The maximum is worked out from the number of questions: 5 × 4 gives the 20 in "12/20".
        QCOMPARE(spText(screen, QStringLiteral("lbMarks1")), QStringLiteral("12/20"));
        QCOMPARE(spText(screen, QStringLiteral("lbDetail1")), QStringLiteral("3/5 · 1m 35s"));
        QVERIFY(s.world.shot(QStringLiteral("already_done")));
    }

    // The run: the counter, Back and Next, the segment and box looks, choosing and changing an
    // answer, the clock, the unanswered question, a failed submission that keeps the run and its
    // time, and the result with its solution cards paired by position.
    void run_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        QTest::newRow("light 1280") << false << QSize(1280, 720);
        QTest::newRow("dark 800") << true << QSize(800, 600);
    }
    void run() {
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        // Declared before the screen so that it outlives it. It becomes the clock source only
        // after open(), so the load runs on real time and the run then moves only when advance()
        // is called.
        VirtualClock clock;
        SpFakeScreen s(dark, size);
        // The second day reply is marked as attempted. It serves the refresh at the very end,
        // after the run has been submitted.
        s.fake.on("GET", spPath(QString()), QList<SpAnswer>{SpAnswer::json(200, spDay()), SpAnswer::json(200, spDay(true))});
        s.fake.on("GET", spPath(QStringLiteral("/stats")), SpAnswer::json(200, R"({"today_attempts": 7, "total_attempts": 250})"));
        // This board has one row while the one in the graded reply has four, so the participants
        // line tells which of the two is on screen.
        s.fake.on("GET", spPath(QStringLiteral("/leaderboard")), SpAnswer::json(200, R"({"leaderboard": [{"nickname": "Asha", "score": 5, "total": 5, "marks": 20}]})"));
        // The server grades in play order: q1 right, q2 wrong, the rest blank.
        const QByteArray graded = R"({"total": 5, "answers": [
            {"question_id": "q1", "selected": "C", "correct": true, "correct_option": "C"},
            {"question_id": "q2", "selected": "A", "correct": false, "correct_option": "B"},
            {"question_id": "q3", "selected": "", "correct": false},
            {"question_id": "zz", "selected": "", "correct": false, "correct_option": "D"},
            {"question_id": "q5", "selected": "", "correct": false}],
            "leaderboard": [{"nickname": "Asha", "score": 5, "total": 5, "marks": 20, "time_taken": 61},
                            {"nickname": "", "score": 1, "total": 5, "marks": 3, "time_taken": 0},
                            {"nickname": "Ravi", "score": 1, "total": 5, "time_taken": 200},
                            {"nickname": "Dr. Tester", "score": 1, "total": 5, "marks": 3, "time_taken": 30}]})";
        // The first submission fails on the connection and the second is graded. The grading adds
        // up to 4 − 1 + 0 + 0 + 0 = 3 marks.
        s.fake.on("POST", spPath(QStringLiteral("/submit")), QList<SpAnswer>{SpAnswer::fail(FakeTransport::Fault::Connection), SpAnswer::json(200, graded)});
        // Solutions come for three of the five questions only, and each lacks something different:
        // the second has an empty explanation, the third has a key but no explanation. The
        // reference is filled with 61 letters, one more than the chip shows.
        s.fake.on("GET", spPath(QStringLiteral("/solutions")), SpAnswer::json(200, QByteArray(R"({"solutions": [
            {"_id": "q1", "topic_name": "Hernia", "subject": "Surgery", "difficulty": "TOUGH", "question_type": "Single correct",
             "reference": "REF61", "explanation": "<p>Because <strong>reasons</strong>.</p>"},
            {"_id": "q2", "difficulty": "Moderate", "explanation": ""},
            {"_id": "q3", "correct_option": "A"}]})").replace("REF61", QByteArray(61, 'r'))));
        Preferences::instance().setString(QStringLiteral("sq_n"), QStringLiteral("Dr. Tester"));
        QVERIFY(s.open());
        Clock::setSource(&clock);
        VadozavoDorezuScreen* screen = s.screen;
        QVERIFY(s.world.shot(dark ? QStringLiteral("intro_dark_800") : QStringLiteral("intro_light_1280")));
        spClick(spFind(screen, QStringLiteral("startButton")));
        QVERIFY(s.world.waitFor([&] { return screen->body() == Body::quiz; }));
        QCOMPARE(spText(screen, QStringLiteral("clockText")), QStringLiteral("0:00"));
        QCOMPARE(spText(screen, QStringLiteral("positionNumber")) + QLatin1Char('/') + spText(screen, QStringLiteral("positionCount")), QStringLiteral("1/5"));
        // Only the position stands out in the accent; the count stays with the muted words.
        QCOMPARE(spFind<KitText>(screen, QStringLiteral("positionNumber"))->textStyle().color, AppTokens::accent(screen));
        QCOMPARE(spFind<KitText>(screen, QStringLiteral("positionCount"))->textStyle().color, AppTokens::muted(screen));
        QCOMPARE(spFind<KitText>(screen, QStringLiteral("positionCount"))->textStyle().font.weight(), spFind<KitText>(screen, QStringLiteral("positionNumber"))->textStyle().font.weight());
        QCOMPARE(spText(screen, QStringLiteral("questionLabelText")), QStringLiteral("QUESTION 11"));
        QVERIFY(!spFind<sheet_parts::CtaButton>(screen, QStringLiteral("quizBack"))->active());
        QVERIFY(spFind(screen, QStringLiteral("quizNext")));
        // B then C on the first question leaves only C chosen.
        spClick(spFind(screen, QStringLiteral("option1")));
        spClick(spFind(screen, QStringLiteral("option2")));
        QVERIFY(!spFind(screen, QStringLiteral("option1"))->property("chosen").toBool());
        QVERIFY(spFind(screen, QStringLiteral("option2"))->property("chosen").toBool());
        // The box of the question on screen stays "current" even though it is answered. It turns
        // to "answered" once the run has moved on.
        QCOMPARE(spFind(screen, QStringLiteral("dot1"))->property("look").toString(), QStringLiteral("current"));
        QVERIFY(s.world.shot(dark ? QStringLiteral("question_dark") : QStringLiteral("question_light")));
        spClick(spFind(screen, QStringLiteral("quizNext")));
        QVERIFY(s.world.waitFor([&] { return screen->index() == 1; }));
        QCOMPARE(spFind(screen, QStringLiteral("dot1"))->property("look").toString(), QStringLiteral("answered"));
        // The bar has to tell the same story as the boxes: the first answered, the second current,
        // the rest open.
        auto* bar = spFind<sprint_parts::SegmentBar>(screen, QStringLiteral("segmentBar"));
        QCOMPARE(bar->looks(), (QList<sprint_parts::SegmentBar::Look>{sprint_parts::SegmentBar::Look::answered, sprint_parts::SegmentBar::Look::current,
                                                                      sprint_parts::SegmentBar::Look::open, sprint_parts::SegmentBar::Look::open,
                                                                      sprint_parts::SegmentBar::Look::open}));
        QTest::keyClick(screen, Qt::Key_A);  // the letter picks the option at that place
        QVERIFY(spFind(screen, QStringLiteral("option0"))->property("chosen").toBool());
        // Question 3's pictures: a path hangs below the public root, an address stays as it is;
        // an option with an empty image text shows none.
        spClick(spFind(screen, QStringLiteral("dot3")));
        QVERIFY(s.world.waitFor([&] { return screen->index() == 2; }));
        QCOMPARE(spFind(screen, QStringLiteral("questionImage0"))->property("address").toString(), VadozavoDorezuService::root() + QStringLiteral("/uploads/q1.png"));
        QCOMPARE(spFind(screen, QStringLiteral("questionImage1"))->property("address").toString(), QStringLiteral("https://cdn.example/x.png"));
        QVERIFY(!spFind(screen, QStringLiteral("option0Image")));
        QCOMPARE(spFind(screen, QStringLiteral("option1Image"))->property("address").toString(), VadozavoDorezuService::root() + QStringLiteral("/uploads/o2.png"));
        // A jump by box to question 4: its header and Next; then the last question has eight
        // options lettered A to F, F, F, and Submit.
        spClick(spFind(screen, QStringLiteral("dot4")));
        QVERIFY(s.world.waitFor([&] { return screen->index() == 3; }));
        QCOMPARE(spText(screen, QStringLiteral("positionNumber")), QStringLiteral("4"));
        QVERIFY(spFind(screen, QStringLiteral("quizNext")));
        QVERIFY(spFind<sheet_parts::CtaButton>(screen, QStringLiteral("quizBack"))->active());
        spClick(spFind(screen, QStringLiteral("dot5")));
        // Boxes are named from 1 and index() counts from 0, so "dot5" leads to index 4.
        QVERIFY(s.world.waitFor([&] { return screen->index() == 4; }));
        QStringList letters;
        for (int k = 0; k < 8; ++k) letters << spText(screen, QStringLiteral("option%1Letter").arg(k));
        QCOMPARE(letters.join(QString()), QStringLiteral("ABCDEFFF"));
        QVERIFY(spFind(screen, QStringLiteral("quizSubmit")));
        QVERIFY(!spFind(screen, QStringLiteral("quizNext")));
        // The clock after a minute and a half.
        clock.advance(90'500);
        // 90.5 seconds are cut to whole seconds and read "1:30". The label is refreshed by a tick,
        // so the wait leaves it some real time to catch up.
        QVERIFY(s.world.waitFor([&] { return spText(screen, QStringLiteral("clockText")) == QStringLiteral("1:30"); }, 5000));

        // Three left blank: the question; Cancel goes back to the running run.
        spClick(spFind(screen, QStringLiteral("quizSubmit")));
        SprintConfirmDialog* ask = nullptr;
        QVERIFY(s.world.waitFor([&] { return (ask = s.world.window()->findChild<SprintConfirmDialog*>()) && ask->isVisible(); }));
        QCOMPARE(spText(ask, QStringLiteral("confirmTitle")), QStringLiteral("Submit anyway?"));
        QCOMPARE(spText(ask, QStringLiteral("confirmText")), QStringLiteral("3 questions unanswered. You can only submit once today."));
        QVERIFY(s.world.shot(dark ? QStringLiteral("submit_anyway_dark") : QStringLiteral("submit_anyway_light")));
        spClick(spFind(ask, QStringLiteral("confirmCancel")));
        QVERIFY(s.world.waitFor([&] { return !s.world.window()->findChild<SprintConfirmDialog*>(); }));
        QCOMPARE(screen->body(), Body::quiz);
        QCOMPARE(spCount(s.fake, spPath(QStringLiteral("/submit"))), 0);
        clock.advance(5'000);
        // The total is now 95.5 seconds and elapsed() gives 95. This shows that the run's clock
        // was not stopped by the dialog that was cancelled.
        QVERIFY(s.world.waitFor([&] { return screen->elapsed() == 95; }, 5000));

        // Submit: the first attempt fails and keeps the run with its stopped clock.
        spClick(spFind(screen, QStringLiteral("quizSubmit")));
        QVERIFY(s.world.waitFor([&] { return (ask = s.world.window()->findChild<SprintConfirmDialog*>()) && ask->isVisible(); }));
        spClick(spFind(ask, QStringLiteral("confirmSubmit")));
        QVERIFY(s.world.waitFor([&] { return spToast(s.world.window(), QStringLiteral("Submit failed. Try again.")); }));
        QCOMPARE(screen->body(), Body::quiz);
        // The failed submission leaves the student on the last question, with the answers still in
        // place for the next try.
        QCOMPARE(screen->index(), 4);
        const Json first = spBody(*spLast(s.fake, spPath(QStringLiteral("/submit"))));
        QVERIFY(first["nickname"] == "Dr. Tester");
        QVERIFY(first["time_taken"] == 95);
        // Blank questions are sent with an empty selection instead of being left out, in play
        // order. The second answer is "A", the one chosen by key.
        QVERIFY(first["answers"] == Json::parse(R"([{"question_id": "q1", "selected": "C"}, {"question_id": "q2", "selected": "A"},
            {"question_id": "q3", "selected": ""}, {"question_id": "q4", "selected": ""}, {"question_id": "q5", "selected": ""}])"));
        // Also fixes the order of the body's fields, which a comparison of JSON objects by key
        // would not show.
        QCOMPARE(std::vector<std::string>({"nickname", "time_taken", "device_id", "answers"}),
                 [&] { std::vector<std::string> k; for (auto it = first.begin(); it != first.end(); ++it) k.push_back(it.key()); return k; }());
        clock.advance(10'000);
        QTest::qWait(1100);  // one tick of the stopped clock would show here
        // Ten virtual seconds and more than one real tick have passed since the failure and the
        // time has not moved, so a failed connection does not cost the student rank.
        QCOMPARE(screen->elapsed(), qint64(95));
        spClick(spFind(screen, QStringLiteral("quizSubmit")));
        QVERIFY(s.world.waitFor([&] { return (ask = s.world.window()->findChild<SprintConfirmDialog*>()) && ask->isVisible(); }));
        spClick(spFind(ask, QStringLiteral("confirmSubmit")));
        QVERIFY(s.world.waitFor([&] { return screen->body() == Body::result; }));
        // The retry reports the same 95 seconds as the first attempt.
        QVERIFY(spBody(*spLast(s.fake, spPath(QStringLiteral("/submit"))))["time_taken"] == 95);
        const QUrlQuery solQuery(spLast(s.fake, spPath(QStringLiteral("/solutions")))->url);
        QCOMPARE(solQuery.queryItemValue(QStringLiteral("date")), QStringLiteral("2024-03-05"));
        // The ids come from the questions of the day: q4 is in the list although the graded reply
        // calls its fourth answer "zz".
        QCOMPARE(solQuery.queryItemValue(QStringLiteral("ids"), QUrl::FullyDecoded), QStringLiteral("q1,q2,q3,q4,q5"));
        Clock::setSource(nullptr);

        // The result: marks 3 of 20, its message and time, the board as sent, the cards.
        QCOMPARE(spText(screen, QStringLiteral("scoreMarks")), QStringLiteral("3"));
        // 3 of 20 is a ratio of 0.15, which falls in the lowest band that is not negative: "Keep
        // studying!" in the warning tone.
        QCOMPARE(spText(screen, QStringLiteral("scoreMax")), QStringLiteral("of 20"));
        QCOMPARE(spText(screen, QStringLiteral("scoreMessage")), QStringLiteral("Keep studying!"));
        QCOMPARE(spFind<sprint_parts::ScoreRing>(screen, QStringLiteral("scoreRing"))->arcTone(), SprintTone::warning);
        QCOMPARE(spText(screen, QStringLiteral("scoreTime")), QStringLiteral("Completed in 1m 35s"));
        QCOMPARE(spText(screen, QStringLiteral("scoreCount")), QStringLiteral("5 questions"));
        QCOMPARE(spText(screen, QStringLiteral("lbTitle")), QStringLiteral("🏆  Today's Leaderboard"));
        QCOMPARE(spText(screen, QStringLiteral("lbCount")), QStringLiteral("4 participants"));
        // Medals stand for the first three places and a plain number follows from the fourth. The
        // order is the server's: the third row shows 0 marks and the fourth had 3, so the screen
        // does not sort again.
        QCOMPARE(spText(screen, QStringLiteral("lbRank2")) + spText(screen, QStringLiteral("lbRank3")) + spText(screen, QStringLiteral("lbRank4")),
                 QStringLiteral("🥈🥉4"));
        QCOMPARE(spText(screen, QStringLiteral("lbInitials2")), QStringLiteral("?"));
        QCOMPARE(spText(screen, QStringLiteral("lbMarks3")), QStringLiteral("0/20"));  // 1 × 4 − 4 when no marks came
        QCOMPARE(spText(screen, QStringLiteral("lbDetail3")), QStringLiteral("1/5 · 3m 20s"));
        QCOMPARE(spText(screen, QStringLiteral("solutionsHeading")), QStringLiteral("📖 Solutions & Explanations"));
        QStringList marks;
        for (int i = 0; i < 5; ++i) marks << spText(screen, QStringLiteral("solution%1Mark").arg(i));
        QCOMPARE(marks, QStringList({QStringLiteral("+4"), QStringLiteral("−1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
        // The first card starts open and the second closed, so the explanation of question 1 can
        // be read without a click.
        auto* first0 = spFind<sprint_parts::ExpandCard>(screen, QStringLiteral("solution0"));
        QVERIFY(first0->expanded());
        QVERIFY(!spFind<sprint_parts::ExpandCard>(screen, QStringLiteral("solution1"))->expanded());
        QCOMPARE(spText(screen, QStringLiteral("solution0Title")), QStringLiteral("1. Stem 1"));
        QCOMPARE(spText(screen, QStringLiteral("solution0Yours")), QStringLiteral("C"));
        // A right answer gets no separate line for the correct option, as it would only repeat the
        // student's own.
        QVERIFY(!spFind(screen, QStringLiteral("solution0Correct")));
        QCOMPARE(spFind(screen, QStringLiteral("solution0Option2"))->property("look").toString(), QStringLiteral("correct"));
        QCOMPARE(spText(screen, QStringLiteral("chipTopicText")), QStringLiteral("Hernia"));
        // The 61 letters come back as 60 and an ellipsis, the rule that smallRules() checks on its
        // own.
        QCOMPARE(spText(screen, QStringLiteral("chipReferenceText")), QString(60, QLatin1Char('r')) + QStringLiteral("…"));
        QVERIFY(spFind(screen, QStringLiteral("solution0Explanation")));
        // The wrong answer: its pick on danger, the key on success, no explanation box for an empty text.
        QCOMPARE(spText(screen, QStringLiteral("solution1Correct")), QStringLiteral("B"));
        QCOMPARE(spFind(screen, QStringLiteral("solution1Option0"))->property("look").toString(), QStringLiteral("pickedWrong"));
        QVERIFY(!spFind(screen, QStringLiteral("solution1Explanation")));
        // Unanswered: "Skipped", the key from the solution when the answer has none; the fourth
        // card pairs with the fourth question by position whatever its id.
        QCOMPARE(spText(screen, QStringLiteral("solution2Yours")), QStringLiteral("Skipped"));
        QCOMPARE(spText(screen, QStringLiteral("solution2Correct")), QStringLiteral("A"));
        QCOMPARE(spText(screen, QStringLiteral("solution3Title")), QStringLiteral("4. Stem 4"));
        QCOMPARE(spText(screen, QStringLiteral("solution3Correct")), QStringLiteral("D"));
        // Neither the answer nor a solution names a key for the fifth question, so the line is
        // left out instead of being shown empty.
        QVERIFY(!spFind(screen, QStringLiteral("solution4Correct")));
        spClick(spFind<sprint_parts::ExpandCard>(screen, QStringLiteral("solution1"))->headerBox());
        QVERIFY(spFind<sprint_parts::ExpandCard>(screen, QStringLiteral("solution1"))->expanded());
        QVERIFY(s.world.shot(dark ? QStringLiteral("result_dark") : QStringLiteral("result_light")));
        // A refresh keeps the result view; the day now reads as played, so the board is loaded
        // again and replaces the one that came with the run.
        QCOMPARE(spCount(s.fake, spPath(QStringLiteral("/leaderboard"))), 0);
        spClick(spFind(screen, QStringLiteral("refreshAction")));
        // The result body is already showing, so the wait looks for the participants line to
        // change from 4 to 1. The marks checked next still come from the run and not from the
        // reloaded day.
        QVERIFY(s.world.waitFor([&] { return screen->body() == Body::result && spText(screen, QStringLiteral("lbCount")) == QStringLiteral("1 participants"); }));
        QCOMPARE(spText(screen, QStringLiteral("scoreMarks")), QStringLiteral("3"));
    }

    // The history tab: sign-in prompt without a token, the list with its totals, entries, pager,
    // the empty and failed states, and a day's revision.
    void history() {
        SpFakeScreen s;
        s.fake.on("GET", spPath(QString()), SpAnswer::json(200, spDay()));
        s.fake.on("GET", spPath(QStringLiteral("/stats")), SpAnswer::json(200, "{}"));
        const QByteArray page1 = R"({"history": [{"quiz_date": "2025-03-07", "score": 3, "total": 5, "marks": 12, "time_taken": 95},
                                                 {"quiz_date": "2025-03-06", "score": 0, "total": 5, "marks": -2, "time_taken": 30},
                                                 {"quiz_date": "2025-03-05", "score": 0, "total": 5, "marks": 0, "time_taken": 0}],
                                     "stats": {"total_quizzes": 45, "avg_marks": 6.25, "best_marks": 20}, "totalPages": 3, "page": 1})";
        const QByteArray page3 = R"({"history": [{"quiz_date": "2025-01-02", "score": 5, "total": 5, "marks": 20, "time_taken": 61}],
                                     "stats": {"total_quizzes": 45, "avg_marks": 6.25, "best_marks": 20}, "totalPages": 3, "page": 3})";
        // The replies are taken in order: page 1, an unreadable one for Older, the retry, page 3,
        // and an empty page for Newer. The retry reuses the first body, which says page 1 although
        // page 2 was asked for; the pager checks below show that the view goes by the page it
        // requested.
        s.fake.on("GET", spPath(QStringLiteral("/my-history")),
                  QList<SpAnswer>{SpAnswer::json(200, page1), SpAnswer::json(200, "not json"), SpAnswer::json(200, page1), SpAnswer::json(200, page3),
                                  SpAnswer::json(200, R"({"history": [], "totalPages": 3, "page": 4})")});
        QVERIFY(s.open());
        VadozavoDorezuScreen* screen = s.screen;
        spClick(spFind(screen, QStringLiteral("historyTab")));
        SprintHistoryView* view = nullptr;
        QVERIFY(s.world.waitFor([&] { return (view = screen->findChild<SprintHistoryView*>()) && view->shows() == SprintHistoryView::Shows::verification; }));
        QVERIFY(spFind(screen, QStringLiteral("tabBar")));
        QCOMPARE(spText(view, QStringLiteral("verifyTitle")), QStringLiteral("Sync history with your phone"));
        // Without a token the tab shows its prompt and does not ask the server at all.
        QCOMPARE(spCount(s.fake, spPath(QStringLiteral("/my-history"))), 0);
        QVERIFY(s.world.shot(QStringLiteral("history_verify")));
        // A verification cancelled in its dialog leaves the prompt as it was.
        spClick(spFind(view, QStringLiteral("verifyButton")));
        SprintOtpDialog* dialog = nullptr;
        QVERIFY(s.world.waitFor([&] { return (dialog = s.world.window()->findChild<SprintOtpDialog*>()) && dialog->isVisible(); }));
        spClick(spFind(dialog, QStringLiteral("otpCancel")));
        QVERIFY(s.world.waitFor([&] { return !s.world.window()->findChild<SprintOtpDialog*>(); }));
        QCOMPARE(view->shows(), SprintHistoryView::Shows::verification);
        QCOMPARE(spCount(s.fake, spPath(QStringLiteral("/my-history"))), 0);

        // With a token: page 1 of 3, only Older.
        s.secure.insert(QString::fromLatin1(VadozavoDorezuService::kTokenKey), QStringLiteral("quiz-tok"));
        // Leaving the tab and coming back makes it look for the token again. The view is then
        // searched for afresh instead of trusting the earlier pointer.
        spClick(spFind(screen, QStringLiteral("quizTab")));
        QVERIFY(s.world.waitFor([&] { return screen->body() == Body::intro; }));
        spClick(spFind(screen, QStringLiteral("historyTab")));
        QVERIFY(s.world.waitFor([&] { return (view = screen->findChild<SprintHistoryView*>()) && view->shows() == SprintHistoryView::Shows::list; }));
        QCOMPARE(spText(view, QStringLiteral("statQuizzesValue")) + spText(view, QStringLiteral("statQuizzesLabel")), QStringLiteral("45QUIZZES"));
        // The average 6.25 is shown with one decimal, as 6.3.
        QCOMPARE(spText(view, QStringLiteral("statAvgValue")) + spText(view, QStringLiteral("statAvgLabel")), QStringLiteral("6.3AVG MARKS"));
        QCOMPARE(spText(view, QStringLiteral("statBestValue")) + spText(view, QStringLiteral("statBestLabel")), QStringLiteral("20BEST SCORE"));
        QCOMPARE(spText(view, QStringLiteral("entry0Day")) + QLatin1Char(' ') + spText(view, QStringLiteral("entry0Month")), QStringLiteral("7 MAR"));
        QCOMPARE(spText(view, QStringLiteral("entry0Line")), QStringLiteral("3/5 correct · 1m 35s"));
        // The maximum of an entry is its own total times four, here 5 × 4.
        QCOMPARE(spText(view, QStringLiteral("entry0Marks")) + QLatin1Char('|') + spText(view, QStringLiteral("entry0Of")), QStringLiteral("+12|of 20"));
        QCOMPARE(spText(view, QStringLiteral("entry1Marks")), QStringLiteral("-2"));
        QCOMPARE(spText(view, QStringLiteral("entry2Marks")), QStringLiteral("0"));
        // The marks' colours: success above 0, danger below, muted at 0.
        const auto colourOf = [&](const QString& name) { return spFind<KitText>(view, name)->textStyle().color; };
        QCOMPARE(colourOf(QStringLiteral("entry0Marks")), AppTokens::success(view));
        QCOMPARE(colourOf(QStringLiteral("entry1Marks")), AppTokens::danger(view));
        QCOMPARE(colourOf(QStringLiteral("entry2Marks")), AppTokens::muted(view));
        QCOMPARE(spText(view, QStringLiteral("pageLine")), QStringLiteral("Page 1 of 3"));
        // The first page has nothing newer, so that button is not built at all; a negated spFind
        // would not pass for one that is only hidden.
        QVERIFY(!spFind(view, QStringLiteral("newerButton")));
        QVERIFY(spFind(view, QStringLiteral("olderButton")));
        QCOMPARE(spLast(s.fake, spPath(QStringLiteral("/my-history")))->headers.value("x-quiz-token"), QByteArray("quiz-tok"));
        QVERIFY(s.world.shot(QStringLiteral("history_list")));
        // A tap on a day opens its revision over the screen; Escape comes back to the list.
        s.fake.on("GET", spPath(QStringLiteral("/revision/2025-03-06")), SpAnswer::json(200, R"({"entry": {"marks": -2, "total": 5}, "questions": []})"));
        spClick(spFind(view, QStringLiteral("entry1")));
        SprintRevisionScreen* revision = nullptr;
        // Waits for the page to exist and for its own load to end, since it opens before its data
        // has arrived.
        QVERIFY(s.world.waitFor([&] { return (revision = s.world.window()->findChild<SprintRevisionScreen*>()) && !revision->loading(); }));
        QCOMPARE(spCount(s.fake, spPath(QStringLiteral("/revision/2025-03-06"))), 1);
        QVERIFY(s.world.navigator().topRoute()->name().isEmpty());  // a plain page, no route name
        QCOMPARE(spText(revision, QStringLiteral("pillScoreText")), QStringLiteral("Score -2/20"));
        QTest::keyClick(revision, Qt::Key_Escape);
        QVERIFY(s.world.waitFor([&] { return !s.world.window()->findChild<SprintRevisionScreen*>(); }));
        QCOMPARE(view->shows(), SprintHistoryView::Shows::list);

        // Older: the next reply is unreadable, the failure state; pulling it down loads page 2 again.
        spClick(spFind(view, QStringLiteral("olderButton")));
        QVERIFY(s.world.waitFor([&] { return view->shows() == SprintHistoryView::Shows::failed; }));
        QCOMPARE(spText(view, QStringLiteral("historyFailed")), QStringLiteral("Could not load history. Pull to retry."));
        // The page number has already moved to 2 although its load failed. That is why the retry
        // asks for page 2 again and does not fall back to the first page.
        QCOMPARE(view->page(), 2);
        QTest::keyClick(screen->findChild<QWidget*>(QStringLiteral("sprintRefresh")), Qt::Key_F5);
        QVERIFY(s.world.waitFor([&] { return view->shows() == SprintHistoryView::Shows::list; }));
        QCOMPARE(QUrlQuery(spLast(s.fake, spPath(QStringLiteral("/my-history")))->url).queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
        QVERIFY(spFind(view, QStringLiteral("newerButton")) && spFind(view, QStringLiteral("olderButton")));
        spClick(spFind(view, QStringLiteral("olderButton")));
        QVERIFY(s.world.waitFor([&] { return view->page() == 3 && view->shows() == SprintHistoryView::Shows::list; }));
        QVERIFY(spFind(view, QStringLiteral("newerButton")));
        QVERIFY(!spFind(view, QStringLiteral("olderButton")));
        // A page that comes back empty: the empty state without a pager.
        spClick(spFind(view, QStringLiteral("newerButton")));
        QVERIFY(s.world.waitFor([&] { return view->shows() == SprintHistoryView::Shows::empty; }));
        QCOMPARE(spText(view, QStringLiteral("historyEmpty")), QStringLiteral("No quiz attempts yet. Take today's quiz to see your history here."));
        // The reply still claims three pages, but an empty page shows no pager.
        QVERIFY(!spFind(view, QStringLiteral("pageLine")));
        // The tab survives a refresh: the day loads again and the history tab comes back.
        spClick(spFind(screen, QStringLiteral("refreshAction")));
        // The reload may rebuild the view, so it is searched for anew and the old `view` pointer
        // is not used after this point.
        QVERIFY(s.world.waitFor([&] { return screen->body() == Body::history && screen->findChild<SprintHistoryView*>(); }));
        QVERIFY(spFind(screen, QStringLiteral("tabBar")));
        QCOMPARE(screen->selectedTab(), QStringLiteral("history"));
    }

    // A day's revision: the pills (no rank when absent), the cut titles, the marks, the options
    // and the explanation box; "Could not load." on failure; Escape and Back go back.
    void revision() {
        SandboxScreenWorld world(QStringLiteral("sprint"), false, {900, 760});
        QVERIFY(world.ready());
        QHash<QString, QString> secure;
        spFakeSecrets(&secure);
        FakeTransport fake;
        // The text is put in place of "E80" in the reply. The first question becomes "E80s", 81
        // characters, and its title is cut; the second is exactly 80 and is shown whole.
        const QString eighty(80, QLatin1Char('e'));
        fake.on("GET", spPath(QStringLiteral("/revision/2025-03-07")),
                SpAnswer::json(200, QByteArray(R"({"entry": {"marks": 12, "total": 5, "time_taken": 95}, "questions": [
                    {"_id": "r1", "question_text": "E80s", "correct_option": "B", "student_answer": "",
                     "options": [{"value": "A", "answer_title": "One"}, {"value": "B", "answer_title": "Two"}]},
                    {"_id": "r2", "question_text": "E80", "correct_option": "A", "student_answer": "B", "explanation": "<p>Why <strong>so</strong></p>",
                     "options": [{"value": "A", "answer_title": "One"}, {"value": "B", "answer_title": "Two"}]},
                    {"_id": "r3", "question_text": "Right", "correct_option": "A", "student_answer": "A", "was_correct": true, "explanation": ""}]})").replace("E80", eighty.toUtf8())));
        // This day has a rank but no number of participants, which is where the "of 0" in the rank
        // pill below comes from.
        fake.on("GET", spPath(QStringLiteral("/revision/2025-03-08")),
                SpAnswer::json(200, R"({"entry": {"marks": -1, "total": 5, "time_taken": 30}, "rank": 4, "questions": []})"));
        fake.on("GET", spPath(QStringLiteral("/revision/2025-03-09")), SpAnswer::fail(FakeTransport::Fault::Connection));
        world.useRoutes({});
        world.open(QStringLiteral("blank"));
        // Opens the page directly over a blank one, without the history list, and waits for its
        // load. The pointer is good until that page closes, so each day opened later assigns it
        // again.
        const auto openDay = [&](const QString& date) {
            auto* page = new SprintRevisionScreen(VadozavoDorezuService(&fake), date);
            kit_host::openPage(world.navigator().topPage(), page, QStringLiteral("sprintRevision"));
            world.waitFor([page] { return !page->loading(); });
            return page;
        };
        SprintRevisionScreen* page = openDay(QStringLiteral("2025-03-07"));
        QCOMPARE(spText(page, QStringLiteral("screenTitle")), QStringLiteral("Revision"));
        QCOMPARE(spText(page, QStringLiteral("pillScoreText")), QStringLiteral("Score 12/20"));
        QCOMPARE(spText(page, QStringLiteral("pillTimeText")), QStringLiteral("Time 1m 35s"));
        QVERIFY(!spFind(page, QStringLiteral("pillRank")));
        QCOMPARE(spText(page, QStringLiteral("revisionHeading")), QStringLiteral("📖 Questions & Solutions"));
        QCOMPARE(spText(page, QStringLiteral("rev0Title")), QStringLiteral("1. ") + eighty + QStringLiteral("…"));
        QCOMPARE(spText(page, QStringLiteral("rev1Title")), QStringLiteral("2. ") + eighty);
        // One mark of each kind: the first question was left blank, the second has B where A is
        // right, and the third is flagged as correct.
        QCOMPARE(spText(page, QStringLiteral("rev0Mark")) + spText(page, QStringLiteral("rev1Mark")) + spText(page, QStringLiteral("rev2Mark")),
                 QStringLiteral("0−1+4"));
        // Three looks in two questions: an option that is neither the key nor the pick is plain,
        // the key is correct even if nobody picked it, and a wrong pick is marked as such.
        QCOMPARE(spFind(page, QStringLiteral("rev0Option0"))->property("look").toString(), QStringLiteral("plain"));
        QCOMPARE(spFind(page, QStringLiteral("rev0Option1"))->property("look").toString(), QStringLiteral("correct"));
        QCOMPARE(spFind(page, QStringLiteral("rev1Option1"))->property("look").toString(), QStringLiteral("pickedWrong"));
        // The correct option's text is bold with a check at its end; the letters take the row's colour.
        QCOMPARE(spFind<KitText>(page, QStringLiteral("rev0Option1Text"))->textStyle().font.weight(), QFont::Bold);
        QCOMPARE(spFind<KitText>(page, QStringLiteral("rev0Option0Text"))->textStyle().font.weight(), QFont::Normal);
        QVERIFY(spFind(page, QStringLiteral("rev0Option1Check")) && !spFind(page, QStringLiteral("rev0Option0Check")));
        QCOMPARE(spFind<KitText>(page, QStringLiteral("rev1Option0Letter"))->textStyle().color, AppTokens::success(page));
        QCOMPARE(spFind<KitText>(page, QStringLiteral("rev1Option1Letter"))->textStyle().color, AppTokens::danger(page));
        QCOMPARE(spFind<KitText>(page, QStringLiteral("rev0Option0Letter"))->textStyle().color, AppTokens::muted(page));
        // Each letter sits in a round badge ringed in the row's tone (the border for a plain one).
        const auto badgeRing = [&](const char* name) {
            // A badge that is absent or not as wide as it is high gives an invalid colour. The
            // comparison then fails, so the calls below check the shape along with the ring.
            auto* badge = spFind<LetterCircle>(page, QLatin1String(name));
            return badge && badge->width() == badge->height() ? badge->outlineColour() : QColor();
        };
        QCOMPARE(badgeRing("rev1Option0Badge"), AppTokens::success(page));
        QCOMPARE(badgeRing("rev1Option1Badge"), AppTokens::danger(page));
        QCOMPARE(badgeRing("rev0Option0Badge"), AppTokens::border(page));
        QVERIFY(spFind(page, QStringLiteral("rev1Explanation")));
        QVERIFY(!spFind(page, QStringLiteral("rev2Explanation")));
        // The whole stem can be selected; the explanation reads at 1.55 with heavy bold text.
        auto* stem = spFind<SmartContent>(page, QStringLiteral("rev0Stem"));
        QVERIFY(stem && stem->props().selectable);
        // The card's body keeps all 81 characters; only the title above was cut.
        QCOMPARE(stem->plainText(), eighty + QStringLiteral("s"));
        const auto* why = spFind<SmartContent>(page, QStringLiteral("rev1ExplanationText"));
        QVERIFY(why);
        QCOMPARE(why->props().prose.lineHeight, 1.55);
        QCOMPARE(why->props().prose.strongWeight, 800);
        QCOMPARE(why->plainText(), QStringLiteral("Why so"));
        // The card is closed until its header is clicked, and its texts could be read before that
        // because spText does not ask for visibility.
        QVERIFY(!spFind<sprint_parts::ExpandCard>(page, QStringLiteral("rev1"))->expanded());
        spClick(spFind<sprint_parts::ExpandCard>(page, QStringLiteral("rev1"))->headerBox());
        QVERIFY(spFind<sprint_parts::ExpandCard>(page, QStringLiteral("rev1"))->expanded());
        QVERIFY(world.shot(QStringLiteral("revision_light")));
        QTest::keyClick(page, Qt::Key_Escape);
        QVERIFY(world.waitFor([&] { return !world.window()->findChild<SprintRevisionScreen*>(); }));

        page = openDay(QStringLiteral("2025-03-08"));
        QCOMPARE(spText(page, QStringLiteral("pillRankText")), QStringLiteral("Rank #4 of 0"));
        QCOMPARE(spText(page, QStringLiteral("pillScoreText")), QStringLiteral("Score -1/20"));
        spClick(spFind(page, QStringLiteral("backButton")));
        QVERIFY(world.waitFor([&] { return !world.window()->findChild<SprintRevisionScreen*>(); }));

        page = openDay(QStringLiteral("2025-03-09"));
        // A failed load leaves the page open with its message, where it can still be closed,
        // instead of going back by itself.
        QCOMPARE(spText(page, QStringLiteral("revisionFailed")), QStringLiteral("Could not load."));
    }

    // A day of one question: Back is off and Submit stands in for Next from the start; the stem is
    // cleaned and can be selected; everything answered sends at once, within the first second as
    // time 0; solutions that fail to load still leave the graded result.
    void singleQuestion() {
        VirtualClock clock;
        SpFakeScreen s;
        s.fake.on("GET", spPath(QString()), SpAnswer::json(200, R"({"date": "2024-03-05", "questions": [{"_id": "only", "number": 42,
            "question_text": "First.\n\n\n\nSecond. --Image alt text-->chest film\n", "options": [{"value": "A", "answer_title": "One"}, {"value": "B", "answer_title": "Two"}]}]})"));
        s.fake.on("GET", spPath(QStringLiteral("/stats")), SpAnswer::json(200, "{}"));
        // The delayed reply holds the screen in its submitting state until the clock is advanced,
        // which is the only way to look at that state at leisure.
        s.fake.on("POST", spPath(QStringLiteral("/submit")),
                  SpAnswer::json(200, R"({"total": 1, "answers": [{"question_id": "only", "selected": "B", "correct": true, "correct_option": "B"}], "leaderboard": []})")
                      .after(2000));
        s.fake.on("GET", spPath(QStringLiteral("/solutions")), SpAnswer::json(500, "{}"));
        Preferences::instance().setString(QStringLiteral("sq_n"), QStringLiteral("Ravi"));
        QVERIFY(s.open());
        Clock::setSource(&clock);
        VadozavoDorezuScreen* screen = s.screen;
        spClick(spFind(screen, QStringLiteral("startButton")));
        QVERIFY(s.world.waitFor([&] { return screen->body() == Body::quiz; }));
        QCOMPARE(spText(screen, QStringLiteral("positionNumber")) + QLatin1Char('/') + spText(screen, QStringLiteral("positionCount")), QStringLiteral("1/1"));
        QCOMPARE(spText(screen, QStringLiteral("questionLabelText")), QStringLiteral("QUESTION 42"));
        QVERIFY(!spFind<sheet_parts::CtaButton>(screen, QStringLiteral("quizBack"))->active());
        QVERIFY(spFind(screen, QStringLiteral("quizSubmit")));
        QVERIFY(!spFind(screen, QStringLiteral("quizNext")));
        auto* stem = spFind<SmartContent>(screen, QStringLiteral("stem"));
        QVERIFY(stem && stem->props().selectable);
        // The stem arrives with four line breaks and an alt text marker. The breaks shrink to two,
        // the marker goes with the rest of its line, and the blanks at the end are trimmed.
        QCOMPARE(stem->props().text, QStringLiteral("First.\n\nSecond."));
        QCOMPARE(stem->props().prose.lineHeight, 1.5);
        // Unanswered: the question in the singular; Escape dismisses it and the run goes on.
        spClick(spFind(screen, QStringLiteral("quizSubmit")));
        SprintConfirmDialog* ask = nullptr;
        QVERIFY(s.world.waitFor([&] { return (ask = s.world.window()->findChild<SprintConfirmDialog*>()) && ask->isVisible(); }));
        QCOMPARE(spText(ask, QStringLiteral("confirmText")), QStringLiteral("1 question unanswered. You can only submit once today."));
        // Escape counts as a cancel here: nothing has been submitted when the dialog is gone.
        QTest::keyClick(ask, Qt::Key_Escape);
        QVERIFY(s.world.waitFor([&] { return !s.world.window()->findChild<SprintConfirmDialog*>(); }));
        QCOMPARE(screen->body(), Body::quiz);
        QCOMPARE(spCount(s.fake, spPath(QStringLiteral("/submit"))), 0);
        // The segment of the question on screen keeps the current look once it is answered.
        spClick(spFind(screen, QStringLiteral("option1")));
        QCOMPARE(spFind<sprint_parts::SegmentBar>(screen, QStringLiteral("segmentBar"))->looks(), QList<sprint_parts::SegmentBar::Look>{sprint_parts::SegmentBar::Look::current});
        QCOMPARE(spFind(screen, QStringLiteral("dot1"))->property("look").toString(), QStringLiteral("current"));
        // As drawn: the chosen tile on the soft accent, the other on the second surface; the
        // segment of the question on screen in the run's fixed indigo.
        const auto fillOf = [](QWidget* w) { return w->grab().toImage().pixelColor(w->width() - 8, w->height() / 2); };
        // Colours are read from a grabbed picture, so the tile has to be laid out first. The
        // sample lies 8 pixels from the right edge at half height.
        QVERIFY(s.world.waitFor([&] { return SandboxScreenWorld::laidOut(spFind(screen, QStringLiteral("option1"))); }));
        QCOMPARE(fillOf(spFind(screen, QStringLiteral("option1"))), AppTokens::accentSoft(screen));
        QCOMPARE(fillOf(spFind(screen, QStringLiteral("option0"))), AppTokens::surface2(screen));
        QWidget* segments = spFind(screen, QStringLiteral("segmentBar"));
        QCOMPARE(segments->grab().toImage().pixelColor(segments->width() / 2, segments->height() / 2), QColor(0xFF5856D6));
        // The total is 900 ms, less than a whole second, and the time sent is therefore 0.
        clock.advance(900);
        spClick(spFind(screen, QStringLiteral("quizSubmit")));
        // While the run is graded: the spinner's line, and no refresh action.
        QVERIFY(s.world.waitFor([&] { return screen->body() == Body::submitting; }));
        QCOMPARE(spText(screen, QStringLiteral("submittingText")), QStringLiteral("Calculating your score…"));
        QVERIFY(!spFind(screen, QStringLiteral("refreshAction"))->isVisible());
        clock.advance(2000);
        QVERIFY(s.world.waitFor([&] { return screen->body() == Body::result; }));
        QVERIFY(spFind(screen, QStringLiteral("refreshAction"))->isVisible());
        // With the only question answered there is nothing to ask, so the click on Submit went
        // straight to the server.
        QVERIFY(!s.world.window()->findChild<SprintConfirmDialog*>());
        const Json sent = spBody(*spLast(s.fake, spPath(QStringLiteral("/submit"))));
        QVERIFY(sent["time_taken"] == 0);
        QVERIFY(sent["answers"] == Json::parse(R"([{"question_id": "only", "selected": "B"}])"));
        QCOMPARE(spText(screen, QStringLiteral("solution0Mark")), QStringLiteral("+4"));
        // The solutions failed with a 500. The card still shows its mark, which comes from the
        // graded reply, and just has no explanation box.
        QVERIFY(!spFind(screen, QStringLiteral("solution0Explanation")));
        Clock::setSource(nullptr);
    }

    // The tour's steps in their order with their titles and texts; the leaderboard step has no
    // control before a run ends.
    void tourSteps() {
        SpFakeScreen s;
        s.fake.on("GET", spPath(QString()), SpAnswer::json(200, spDay()));
        QVERIFY(s.open());
        QCOMPARE(sprint_parts::tourKeys(), QStringList({QStringLiteral("sprint.meta_bar"), QStringLiteral("sprint.tab_bar"), QStringLiteral("sprint.rules_card"),
                                                        QStringLiteral("sprint.start_button"), QStringLiteral("sprint.leaderboard")}));
        // Each pair holds a step's title and its text. An empty title means that it is not
        // checked, not that the step shows none.
        const QList<QPair<QString, QString>> steps{
            {QStringLiteral("Date + attempt"), QStringLiteral("Today's sprint date + whether you've already attempted it. Quizzes refresh nightly at midnight IST.")},
            {QStringLiteral("Quiz / History"), QStringLiteral("Quiz tab runs today's 5 MCQs. History tab lists every sprint you've attempted with score + rank.")},
            {QString(), QStringLiteral("5 MCQs · single attempt per day · scored by accuracy + speed · leaderboard resets nightly.")},
            {QString(), QStringLiteral("Pick a nickname above, then tap Start Sprint. The timer runs the whole quiz; you can't pause.")}};
        TourHost* host = TourHost::of(s.screen);
        QVERIFY(!host->isMounted(QStringLiteral("sprint.leaderboard")));
        // Only the first four keys are started, since the leaderboard step has no mounted control
        // to point at yet.
        host->start(sprint_parts::tourKeys().mid(0, 4));
        for (int i = 0; i < steps.size(); ++i) {
            QVERIFY(s.world.waitFor([&] { return host->running() && host->stepIndex() == i; }));
            QStringList shown;
            // Collects all visible texts below the host, the screen's own included. The whole list
            // is printed when a text is not among them.
            for (KitText* t : host->findChildren<KitText*>())
                if (t->isVisibleTo(host) && !t->text().isEmpty()) shown << t->text();
            QVERIFY2(shown.contains(steps[i].second), qPrintable(shown.join(QLatin1Char('|'))));
            if (!steps[i].first.isEmpty()) QVERIFY2(shown.contains(steps[i].first), qPrintable(shown.join(QLatin1Char('|'))));
            // After the fourth step the same call ends the tour, and the wait below the loop
            // confirms it.
            host->next();
        }
        QVERIFY(s.world.waitFor([&] { return !host->running(); }));
    }

    // A verified student whose name is not a text fails the day's load.
    void studentNameNotText() {
        SpFakeScreen s;
        s.fake.on("GET", spPath(QString()), SpAnswer::json(200, spDay()));
        // The stored text is a valid object, unlike the unreadable ones in requests(), which
        // simply give no student. Here the name is a number, and that is refused.
        Preferences::instance().setString(QStringLiteral("sq_student_json"), QStringLiteral(R"({"name": 7})"));
        QVERIFY(s.open());
        // The day's reply itself is good, so the error can come only from the stored student.
        // open() still succeeded, because the error body ends the loading.
        QCOMPARE(s.screen->body(), Body::error);
        QCOMPARE(spText(s.screen, QStringLiteral("errorText")), QStringLiteral("Failed to load today's quiz. Pull to retry."));
    }

    // The tour is offered once, 800 ms after the screen opens, with its own texts.
    void tourOffer() {
        SandboxScreenWorld world(QStringLiteral("sprint"), false, {900, 760});
        QVERIFY(world.ready());
        FakeTransport fake;
        fake.on("GET", spPath(QString()), SpAnswer::json(200, spDay()));
        // The route is set up by hand instead of through SpFakeScreen, whose open() marks the tour
        // as seen and would keep the offer from appearing.
        world.useRoutes({RouteRow{sprint::route(), ArgumentShape::none, RouteTransition::platform, true,
                                  [&fake](const RouteArgs&) -> QWidget* { return new VadozavoDorezuScreen(VadozavoDorezuService(&fake)); }, {}}});
        world.open(sprint::route());
        TutorialPromptDialog* prompt = nullptr;
        QVERIFY(world.waitFor([&] { return (prompt = world.window()->findChild<TutorialPromptDialog*>()) && prompt->isVisible(); }));
        QVERIFY(spShows(prompt, QStringLiteral("Tour Vadozavo Dorezu?")));
        QVERIFY(spShows(prompt, QStringLiteral("30 seconds. Date meta, Quiz/History tabs, marking rules, the start CTA, and the leaderboard.")));
        // Accepting is enough to have the tour stored as seen. The value expected below is "2",
        // the same number the other tests pass to markSeen().
        prompt->choose(TutorialPromptChoice::yes);
        // The desktop skips a tour without desktop targets; it is seen all the same.
        QVERIFY(world.waitFor([&] { return Preferences::instance().getString(WalkthroughService::seenKey(QStringLiteral("surgical_sprint"))) == QStringLiteral("2"); }));
    }

    // The day's road against the sandbox: verify a phone from the history tab, play the day,
    // the server's marks with the solutions and the board; the same device then finds it played.
    void road() {
        // Uses no fake transport: it talks to the sandbox server, so questions, marks and the rest
        // of the board are not known beforehand. The checks compare the screen with what the
        // screen itself received, or with fixed texts.
        SandboxScreenWorld world(QStringLiteral("sprint"), false, {1280, 720});
        QVERIFY(world.ready());
        QHash<QString, QString> secure;
        spFakeSecrets(&secure);
        awaitTask(WalkthroughService::instance().markSeen(QStringLiteral("surgical_sprint"), 2));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        // Registers the module's own routes, so this test also covers the way the route builds its
        // screen.
        sprint_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(sprint::route());
        auto* screen = world.window()->findChild<VadozavoDorezuScreen*>();
        QVERIFY(screen);
        QVERIFY(world.waitFor([&] { return screen->body() == Body::intro; }));
        // The label has blanks around the number, which are trimmed before it is read.
        const int todayBefore = spText(screen, QStringLiteral("metaTodayCount")).trimmed().toInt();
        QVERIFY(todayBefore >= 0);
        spClick(spFind(screen, QStringLiteral("historyTab")));
        SprintHistoryView* view = nullptr;
        QVERIFY(world.waitFor([&] { return (view = screen->findChild<SprintHistoryView*>()) && view->shows() == SprintHistoryView::Shows::verification; }));
        spClick(spFind(view, QStringLiteral("verifyButton")));
        SprintOtpDialog* dialog = nullptr;
        QVERIFY(world.waitFor([&] { return (dialog = world.window()->findChild<SprintOtpDialog*>()) && dialog->isVisible(); }));
        const QString phone = QStringLiteral("9123456780");
        QTest::keyClicks(dialog->findChild<KitTextField*>(QStringLiteral("otpNumber"))->lineEdit(), phone);
        QTest::keyClick(dialog->findChild<KitTextField*>(QStringLiteral("otpNumber"))->lineEdit(), Qt::Key_Return);
        QVERIFY(world.waitFor([&] { return dialog->step() == SprintOtpDialog::Step::code; }));
        // The sandbox's helper address sits beside "/api" and not below it, so the root is cut
        // where that part begins.
        const QString base = ServiceRoots::apiRoot().left(ServiceRoots::apiRoot().indexOf(QStringLiteral("/api")));
        // Asks the sandbox for the last code issued to this number, in place of reading a text
        // message. It is sent only after the dialog has reached its code step, when a code has
        // been issued.
        const HttpReply codeReply = awaitTask(resilient_http_shim::send("GET", QUrl(base + QStringLiteral("/__sandbox/otp/last?address=") + phone), {}, {}));
        const QString code = json_kit::textForm(json_kit::valueAt(json_kit::parse(codeReply.body), "code"));
        QCOMPARE(code.size(), 4);
        QTest::keyClicks(dialog->findChild<KitTextField*>(QStringLiteral("otpCode"))->lineEdit(), code);
        QTest::keyClick(dialog->findChild<KitTextField*>(QStringLiteral("otpCode"))->lineEdit(), Qt::Key_Return);
        // After the check the tab loads the history by itself, and a student who has not played
        // gets the empty state.
        QVERIFY(world.waitFor([&] { return view->shows() == SprintHistoryView::Shows::empty; }));
        // The quiz token lives in the credential store, never in the preferences file.
        QVERIFY(!secure.value(QStringLiteral("sq_token")).isEmpty());
        QVERIFY(!Preferences::instance().getString(QStringLiteral("sq_token")));
        QFile prefs(world.appSupport() + QStringLiteral("/preferences.json"));
        // The file may not have been written yet, in which case there is nothing to search. When
        // it exists, the token's text must not appear anywhere in it.
        if (prefs.open(QIODevice::ReadOnly)) QVERIFY(!prefs.readAll().contains(secure.value(QStringLiteral("sq_token")).toUtf8()));

        spClick(spFind(screen, QStringLiteral("quizTab")));
        QVERIFY(world.waitFor([&] { return screen->body() == Body::intro; }));
        // Coming back to the quiz tab does not load the day again, so the freshly verified name is
        // not in the field yet.
        QVERIFY(spFind<KitTextField>(screen, QStringLiteral("nicknameField"))->lineEdit()->text().isEmpty());
        // The next load reads the verified student's name into the empty field.
        spClick(spFind(screen, QStringLiteral("refreshAction")));
        QVERIFY(world.waitFor([&] { return screen->body() == Body::intro && spFind<KitTextField>(screen, QStringLiteral("nicknameField")); }));
        QCOMPARE(spFind<KitTextField>(screen, QStringLiteral("nicknameField"))->lineEdit()->text(), QStringLiteral("Sprint player"));
        spClick(spFind(screen, QStringLiteral("startButton")));
        QVERIFY(world.waitFor([&] { return screen->body() == Body::quiz; }));
        // Waits for the index before each key, so that the letter lands on the question it is
        // meant for. The last question has no Next button, hence the condition on the click.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(world.waitFor([&] { return screen->index() == i; }));
            QTest::keyClick(screen, Qt::Key_A);
            if (i < 4) spClick(spFind(screen, QStringLiteral("quizNext")));
        }
        spClick(spFind(screen, QStringLiteral("quizSubmit")));  // all answered: no question first
        QVERIFY(world.waitFor([&] { return screen->body() == Body::result; }));
        QVERIFY(!world.window()->findChild<SprintConfirmDialog*>());
        // The marks depend on which keys the server holds, so they are taken from the reply and
        // the screen's texts are compared with them.
        const qint64 m = screen->result()->marks();
        QCOMPARE(spText(screen, QStringLiteral("scoreMarks")), QString::number(m));
        QCOMPARE(spText(screen, QStringLiteral("scoreMessage")), SprintRules::scoreMessage(m, 20));
        QVERIFY(!screen->leaderboard().isEmpty());
        // Finds the student's own row by nickname and turns it into a rank counted from 1, which
        // is how the board names its labels. −1 stays when no row matches, and the check then
        // prints the first nickname.
        int mine = -1;
        for (int i = 0; i < screen->leaderboard().size(); ++i)
            if (screen->leaderboard()[i].nickname == QStringLiteral("Sprint player")) mine = i + 1;
        QVERIFY2(mine > 0, qPrintable(screen->leaderboard().value(0).nickname));
        QCOMPARE(spText(screen, QStringLiteral("lbName%1").arg(mine)), QStringLiteral("Sprint player"));
        QVERIFY(spFind(screen, QStringLiteral("solution0Explanation")));
        // The sprint's stems come as plain text, which the student can select and copy.
        const auto* stem = spFind<SmartContent>(screen, QStringLiteral("solution0Stem"));
        QVERIFY(stem && stem->props().selectable);
        QVERIFY(!stem->plainText().isEmpty());
        QVERIFY(!stem->plainText().contains(QLatin1Char('<')));
        // The explanation reads at 1.55, bold at 800, its second and third headings at 14 and 13.
        const auto* why = spFind<SmartContent>(screen, QStringLiteral("solution0ExplanationText"));
        QVERIFY(why);
        QCOMPARE(why->props().prose.lineHeight, 1.55);
        QCOMPARE(why->props().prose.strongWeight, 800);
        QCOMPARE(why->props().prose.headingWeights[1], 800);
        QCOMPARE(why->props().prose.headingWeights[2], 800);
        // Compared as a ratio, so that a common scaling of the text sizes drops out and only their
        // proportion counts.
        QCOMPARE(why->props().prose.headingSizes[2] / why->props().prose.headingSizes[1], 13.0 / 14.0);
        QVERIFY(world.shot(QStringLiteral("road_result")));
        world.back();
        world.open(sprint::route());
        VadozavoDorezuScreen* again = nullptr;
        QVERIFY(world.waitFor([&] {
            // The earlier screen may still be a child of the window while it is being closed, so
            // the last one found is taken and searched for again on each try.
            again = world.window()->findChildren<VadozavoDorezuScreen*>().last();
            return again->body() == Body::alreadyDone && again->findChild<QWidget*>(QStringLiteral("leaderboardCard"));
        }));
        // Only the beginning of the sentence is compared, because the number of right answers that
        // follows depends on the server's questions.
        QVERIFY(spText(again, QStringLiteral("alreadyDoneText")).startsWith(QStringLiteral("You scored %1 / 20 (").arg(m)));
        // Refresh keeps the day played (one run per device per day on the server).
        again->refresh();
        QVERIFY(world.waitFor([&] { return again->body() == Body::alreadyDone; }));
    }
};

// The test class is declared in this source file, so the moc code it needs has to be included
// here, below the class.
REGISTER_TEST(SprintTest);
#include "sprint_test.moc"

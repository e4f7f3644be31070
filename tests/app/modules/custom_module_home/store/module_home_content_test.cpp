/*
 * Feeds literal structs and JSON to the functions that turn module data into card texts, chips,
 * labels and wire values, and compares the results word for word. Most tests come in pairs, where
 * the _data function fills a table and the test of the same name runs once per row. Lists are
 * often flattened into short strings first, so that one comparison covers content, order and
 * length. No store, server or clock is involved; where the present time matters it is passed in.
 */
#include <QTest>

#include "app/modules/custom_module_home/store/builder_settings.h"
#include "app/modules/custom_module_home/store/module_card_content.h"
#include "app/modules/custom_module_home/store/parsed_prompt_content.h"
#include "app/modules/custom_module_home/store/topic_refinement_content.h"
#include "app/modules/custom_module_home/store/quick_create_cards.h"
#include "app/modules/custom_module_home/store/sheet_content.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

// QTest's tables hold their values as QVariant, so a struct used as a column type has to be
// declared to the meta-type system. The macro specialises a Qt template and therefore stands
// outside any namespace.
Q_DECLARE_METATYPE(BuilderFilters)
Q_DECLARE_METATYPE(BuilderRunSettings)

namespace {
Json contentJson(const char* text) { return json_kit::parse(QByteArray(text)); }
}  // namespace

// What the home's cards, the tune card, the sheets and the import preview say, from their data.
class ModuleHomeContentTest : public QObject {
    Q_OBJECT
private slots:
    void timeAgo_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // The rows sit on both sides of each change of unit: 59 and 60 seconds, 59 and 60 minutes,
        // 23 and 24 hours, 6 and 7 days.
        QTest::newRow("30 s") << qint64(30) << "just now";
        QTest::newRow("59 s") << qint64(59) << "just now";
        QTest::newRow("60 s") << qint64(60) << "1m ago";
        QTest::newRow("60 min") << qint64(3600) << "1h ago";
        QTest::newRow("24 h") << qint64(86400) << "1d ago";
        // A negative age, such as from a clock running behind the server's, reads like a fresh one
        // and not as a negative number.
        QTest::newRow("future") << qint64(-3600) << "just now";
        QTest::newRow("59 min") << qint64(59 * 60) << "59m ago";
        QTest::newRow("23 h") << qint64(23 * 3600) << "23h ago";
        QTest::newRow("6 d") << qint64(6 * 86400) << "6d ago";
        QTest::newRow("7 d: the date") << qint64(7 * 86400) << "5 Mar 2025";
    }
    void timeAgo() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // A fixed present makes the date row repeatable. Ten in the morning also leaves room for a
        // change to summer time during the week: an hour more or less still falls on 5 March.
        const QDateTime now(QDate(2025, 3, 12), QTime(10, 0));
        const QDateTime when = now.addSecs(-secondsAgo);
        QCOMPARE(module_card_content::formatTimeAgo(when, now), text);
    }

    // The topic refinement card: the search shows past ten topics, filters by the trimmed,
    // lower-cased text, and a group's box follows the topics it shows.
    void topicRefinement_data() {
        QTest::addColumn<int>("topicsOfA");   // chapter A's topics: "Shock 1", "Shock 2", "Burns 3", …
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("searchShown");
        QTest::addColumn<QStringList>("groups");  // "<chapter>:<shown>:<ticked>"
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("noMatch");
        // Chapter B adds one topic, so 9 makes ten in all and 10 makes eleven, the first total at
        // which the search appears.
        QTest::newRow("ten in all: no search") << 9 << QStringList{} << "" << false << QStringList{"A:9:0", "B:1:0"}
                                                << "Optional — narrow the pool to specific topics" << "";
        QTest::newRow("eleven: search") << 10 << QStringList{} << "" << true << QStringList{"A:10:0", "B:1:0"} << "Optional — narrow the pool to specific topics" << "";
        // Only a1 is chosen of the two topics shown, so the box stays clear. The subtitle counts
        // chosen topics, not shown ones, and keeps the plural for one.
        QTest::newRow("padded capitals") << 10 << QStringList{"a1"} << "  Shock " << true << QStringList{"A:2:0", "B:0:0"} << "1 topics selected" << "";
        // The box is ticked although chapter A has ten topics, because the two left by the search
        // are both chosen. B shows none, and an empty group is not ticked.
        QTest::newRow("shown ones all chosen") << 10 << QStringList{"a1", "a2"} << "shock" << true << QStringList{"A:2:1", "B:0:0"} << "2 topics selected" << "";
        QTest::newRow("all of B") << 4 << QStringList{"b1"} << "" << false << QStringList{"A:4:0", "B:1:1"} << "1 topics selected" << "";
        // The message quotes the text as it was searched for, trimmed and in lower case, not as it
        // was typed.
        QTest::newRow("nothing matches") << 10 << QStringList{} << " Zebra" << true << QStringList{"A:0:0", "B:0:0"}
                                          << "Optional — narrow the pool to specific topics" << "No topics match \"zebra\"";
    }
    void topicRefinement() {
        QFETCH(int, topicsOfA);
        QFETCH(QStringList, chosen);
        QFETCH(QString, search);
        QFETCH(bool, searchShown);
        QFETCH(QStringList, groups);
        QFETCH(QString, subtitle);
        QFETCH(QString, noMatch);
        const auto topic = [](QString id, QString name) {
            CustomTestTopicBySubCategoryModel t;
            t.sId = id;
            t.topicName = name;
            return t;
        };
        PoolSelection sel;
        sel.chapters = {ChosenChapter{"ca", "A", "s", "S", 40}, ChosenChapter{"cb", "B", "s", "S", 5}};
        // Only the first two names contain the word the rows search for, which makes two the
        // expected number shown, however many topics A has.
        for (int i = 1; i <= topicsOfA; ++i)
            sel.topicsByChapter["ca"] << topic(QStringLiteral("a%1").arg(i), (i <= 2 ? QStringLiteral("Shock %1") : QStringLiteral("Burns %1")).arg(i));
        sel.topicsByChapter["cb"] << topic(QStringLiteral("b1"), QStringLiteral("Pelvis"));
        sel.topicIds = chosen;
        const auto c = topic_refinement_content::content(sel, search);
        QCOMPARE(c.search, searchShown);
        QStringList got;
        // Each group becomes one string, so A:2:1 means chapter A with two topics shown and its
        // box ticked.
        for (const auto& g : c.groups) got << QStringLiteral("%1:%2:%3").arg(g.chapterName).arg(g.shown.size()).arg(int(g.ticked));
        QCOMPARE(got, groups);
        QCOMPARE(c.subtitle, subtitle);
        QCOMPARE(c.noMatch, noMatch);
        // A topic without an id never ticks its group's box; one without a name reads "Topic".
        PoolSelection bare;
        bare.chapters = {ChosenChapter{"cx", "X", "s", "S", 1}};
        // This topic has no id at all, while the chosen list holds an empty string. Treating a
        // missing id as empty would make the two match and tick the box.
        bare.topicsByChapter["cx"] << CustomTestTopicBySubCategoryModel{};
        bare.topicIds = {QString()};
        QVERIFY(!topic_refinement_content::content(bare, {}).groups.first().ticked);
        QCOMPARE(topic_refinement_content::chipName(CustomTestTopicBySubCategoryModel{}), QStringLiteral("Topic"));
    }

    // The prompt section's state and what its preview card lists.
    void parsedPreview_data() {
        QTest::addColumn<int>("topics");
        QTest::addColumn<QStringList>("books");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("pills");
        QTest::addColumn<QStringList>("chips");
        const auto names = [](int n) {
            QStringList out;
            for (int i = 1; i <= n; ++i) out << QStringLiteral("T%1").arg(i);
            return out;
        };
        // Eight chips are shown and the rest are counted in a last one, so ten topics give T1 to
        // T8 and then +2 more. Exactly eight, in the next row, give no such chip.
        QTest::newRow("ten topics") << 10 << QStringList{} << "all" << QStringList{"20 Qs", "25 min", "10 topics", "hard"}
                                    << (names(8) << QStringLiteral("+2 more"));
        QTest::newRow("eight topics") << 8 << QStringList{} << "all" << QStringList{"20 Qs", "25 min", "8 topics", "hard"} << names(8);
        // Books share a single pill, and the source gets one of its own. The source all, used
        // above, adds none.
        QTest::newRow("one topic, books, error book") << 1 << QStringList{"Bailey", "Sabiston"} << "error_book"
                                                      << QStringList{"20 Qs", "25 min", "1 topic", "hard", "Bailey · Sabiston", "error book"} << names(1);
        // With no topics the pill for them is left out and does not read 0 topics.
        QTest::newRow("no topics") << 0 << QStringList{} << "unseen_only" << QStringList{"20 Qs", "25 min", "hard", "unseen only"} << QStringList{};
    }
    void parsedPreview() {
        QFETCH(int, topics);
        QFETCH(QStringList, books);
        QFETCH(QString, source);
        QFETCH(QStringList, pills);
        QFETCH(QStringList, chips);
        ParsedPrompt p;
        p.ok = true;
        p.questionCount = 20;
        p.estimatedMinutes = 25;
        for (int i = 1; i <= topics; ++i) p.topics << ParsedTopic{QStringLiteral("T%1").arg(i)};
        p.books = books;
        p.difficulty = QStringLiteral("hard");
        p.source = source;
        QStringList texts;
        for (const auto& pill : parsed_prompt_content::metaPills(p)) texts << pill.text;
        QCOMPARE(texts, pills);
        QCOMPARE(parsed_prompt_content::topicChips(p), chips);
    }
    // The four states follow from a busy flag and an optional result. The flag wins, so a result
    // left from before does not show while a new one is in progress.
    void promptState() {
        using parsed_prompt_content::State;
        ParsedPrompt ok;
        ok.ok = true;
        // A freshly made result is not ok, so it stands for a failed parse. That differs from
        // having no result, which is idle.
        ParsedPrompt failed;
        QCOMPARE(parsed_prompt_content::state(true, ok), State::progress);
        QCOMPARE(parsed_prompt_content::state(false, ok), State::preview);
        QCOMPARE(parsed_prompt_content::state(false, failed), State::failure);
        QCOMPARE(parsed_prompt_content::state(false, std::nullopt), State::idle);
        // With no hint from the parser a general sentence is used; once a hint is set it replaces
        // that sentence entirely.
        QCOMPARE(parsed_prompt_content::errorText(failed), QStringLiteral("Could not parse that."));
        failed.hint = QStringLiteral("Name a subject.");
        QCOMPARE(parsed_prompt_content::errorText(failed), QStringLiteral("Name a subject."));
    }

    void topicSummary_data() {
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<QStringList>("chapters");
        QTest::addColumn<QStringList>("subjects");
        QTest::addColumn<QString>("line");
        // Topics take precedence over chapters, and chapters over subjects. Three topics are named
        // and the others counted, so five give +2 more, and chapter X is not mentioned.
        QTest::newRow("five topics") << QStringList{"A", "B", "C", "D", "E"} << QStringList{"X"} << QStringList{} << "A · B · C · +2 more";
        QTest::newRow("three topics") << QStringList{"A", "B", "C"} << QStringList{} << QStringList{} << "A · B · C";
        QTest::newRow("empty names skipped") << QStringList{"", "A"} << QStringList{} << QStringList{} << "A";
        // Chapters are cut after two names, not three, and the note about all topics comes before
        // the count of the rest.
        QTest::newRow("chapters") << QStringList{} << QStringList{"X", "Y", "Z"} << QStringList{"S"} << "X · Y (all topics) · +1 more";
        QTest::newRow("subject only") << QStringList{} << QStringList{} << QStringList{"S"} << "S (all chapters)";
        // A list holding only an empty name counts as empty, so the search for something to show
        // moves on and finds nothing.
        QTest::newRow("nothing") << QStringList{""} << QStringList{} << QStringList{} << "";
    }
    void topicSummary() {
        QFETCH(QStringList, topics);
        QFETCH(QStringList, chapters);
        QFETCH(QStringList, subjects);
        QFETCH(QString, line);
        QCOMPARE(module_card_content::topicSummary(topics, chapters, subjects), line);
    }

    void filterTags_data() {
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("more");
        QTest::newRow("four lists") << R"({"difficulty":["easy","hard"],"source_book":["x"],"question_type":["mcq"]})" << QStringList{"easy", "hard", "x", "mcq"} << 0;
        // The filters make six tags in all. Four are shown, the two flags ahead of the list
        // values, and the remaining x and mcq are counted as 2.
        QTest::newRow("flags first") << R"({"difficulty":["easy","hard"],"source_book":["x"],"question_type":["mcq"],"has_image":true,"has_table":true})"
                                     << QStringList{"Image", "Table", "easy", "hard"} << 2;
        // Types are taken strictly: a single string is not read as a list of one, and the text
        // "true" is not the boolean.
        QTest::newRow("not lists, flag not true") << R"({"difficulty":"easy","has_image":"true"})" << QStringList{} << 0;
        QTest::newRow("not an object") << "[1]" << QStringList{} << 0;
    }
    void filterTags() {
        QFETCH(QString, filters);
        QFETCH(QStringList, shown);
        QFETCH(int, more);
        // The bytes from toUtf8 live until the end of this statement, which is long enough for
        // contentJson to parse them. Keeping the pointer in a variable would leave it dangling.
        const auto strip = module_card_content::tagStrip(contentJson(filters.toUtf8().constData()));
        QStringList labels;
        for (const auto& t : strip.shown) labels << t.label;
        QCOMPARE(labels, shown);
        QCOMPARE(strip.more, more);
    }

    void cardTexts() {
        QCOMPARE(module_card_content::cardTitle(std::nullopt), QStringLiteral("Custom Module"));
        QCOMPARE(module_card_content::cardTitle(QStringLiteral("  ")), QStringLiteral("Custom Module"));
        QCOMPARE(module_card_content::cardTitle(QStringLiteral(" Renal ")), QStringLiteral("Renal"));
        // A missing count reads as 0, while a missing duration becomes a dash and not zero
        // minutes.
        QCOMPARE(module_card_content::metaLine(std::nullopt, std::nullopt), QStringLiteral("0 Qs · —"));
        QCOMPARE(module_card_content::metaLine(12, QStringLiteral("00:30:00")), QStringLiteral("12 Qs · 00:30:00"));
        // A bare figure is minutes and says so: "2 Qs · 2" left the second figure unnamed.
        QCOMPARE(module_card_content::metaLine(2, QStringLiteral("2")), QStringLiteral("2 Qs · 2 min"));
        // A duration that already names its unit, or is written with colons as above, is passed
        // through unchanged.
        QCOMPARE(module_card_content::metaLine(2, QStringLiteral("45 min")), QStringLiteral("2 Qs · 45 min"));
    }

    // The tune card's summary line and badge from the filters and run settings.
    void tuneSummary_data() {
        QTest::addColumn<BuilderFilters>("filters");
        QTest::addColumn<BuilderRunSettings>("run");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<int>("count");
        // Each of these starts from the defaults and changes one field, so a row shows the effect
        // of that field alone.
        BuilderRunSettings topic;
        topic.questionOrder = QStringLiteral("topic");
        BuilderRunSettings challenge;
        challenge.challengeMode = true;
        BuilderRunSettings adaptive;
        adaptive.difficultyMode = QStringLiteral("adaptive");
        BuilderRunSettings wrong;
        wrong.repeatPolicy = QStringLiteral("wrong_only");
        BuilderRunSettings seconds;
        seconds.perQuestionSeconds = 25;
        BuilderFilters errored;
        errored.answerState = QStringLiteral("errored");
        BuilderFilters many;
        many.hasImage = true;
        many.difficulty = {QStringLiteral("easy"), QStringLiteral("hard")};
        // The line has three parts: the number of filters, the history choice and whether the run
        // settings were edited.
        QTest::newRow("defaults") << BuilderFilters{} << BuilderRunSettings{} << "0 filters · All · Defaults" << false << 0;
        // An edited setting is not a filter, so the count stays at 0, yet the badge still appears.
        QTest::newRow("order only") << BuilderFilters{} << topic << "0 filters · All · Config edited" << true << 0;
        QTest::newRow("challenge on") << BuilderFilters{} << challenge << "0 filters · All · Config edited" << true << 0;
        QTest::newRow("adaptive") << BuilderFilters{} << adaptive << "0 filters · All · Config edited" << true << 0;
        // The seconds per question alone neither mark the settings as edited nor show the badge.
        QTest::newRow("seconds do not count") << BuilderFilters{} << seconds << "0 filters · All · Defaults" << false << 0;
        // The repeat policy is stored with the run settings but counts here as a filter, so the
        // last part still says Defaults.
        QTest::newRow("history choice") << BuilderFilters{} << wrong << "1 filter · Wrong before · Defaults" << true << 1;
        // The answer state and the repeat policy are both set but describe one history choice, so
        // they count once, and the answer state gives the label.
        QTest::newRow("error book wins") << errored << wrong << "1 filter · Error book · Defaults" << true << 1;
        // Each chosen value counts, not each kind of filter: the image flag and two difficulties
        // make three.
        QTest::newRow("three filters") << many << BuilderRunSettings{} << "3 filters · All · Defaults" << true << 3;
    }
    void tuneSummary() {
        QFETCH(BuilderFilters, filters);
        QFETCH(BuilderRunSettings, run);
        QFETCH(QString, line);
        QFETCH(bool, badge);
        QFETCH(int, count);
        QCOMPARE(tune_summary::summaryLine(filters, run), line);
        QCOMPARE(tune_summary::badgeShown(filters, run), badge);
        QCOMPARE(tune_summary::activeFilterCount(filters, run), count);
    }

    // Every option list of the tune card: keys and labels as shown, in display order.
    void optionLists_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("expected");  // "key=Label|…"
        QTest::newRow("history") << "history" << "all=All|unattempted=Unattempted|wrong_only=Wrong before|correct_only=Correct before|bookmarked=Bookmarked|error_book=Error book|mixed=50/50 mix";
        QTest::newRow("difficulty") << "difficulty" << "easy=Easy|moderate=Moderate|hard=Hard";
        QTest::newRow("question types") << "types" << "SBA=Single Best Answer|EMQ=Extended Matching|TF=True/False";
        QTest::newRow("orders") << "orders" << QStringLiteral("random=Random|topic=By topic|difficulty=Easy → Hard|book=By book");
        QTest::newRow("progressions") << "modes" << QStringLiteral("fixed=Fixed|progressive=Easy→Hard|adaptive=Adaptive");
        QTest::newRow("timers") << "timers" << "no_timer=No timer|overall=Overall|per_question=Per Q";
        // The first label uses the minus sign U+2212; an ordinary hyphen looks similar but would
        // not compare equal.
        QTest::newRow("marking") << "marking" << QStringLiteral("neet_ss=+4 / \u22121|no_penalty=+1 / 0|none=No marking");
        QTest::newRow("explanations") << "explanations" << "after_each=After each|after_all=After all|never=Never";
    }
    void optionLists() {
        QFETCH(QString, list);
        QFETCH(QString, expected);
        // The map holds the addresses of the lists and not copies, which works because these
        // functions return references to lists that outlive the call.
        const QMap<QString, const builder_options::Options*> lists{
            {"history", &builder_options::history()},         {"difficulty", &builder_options::difficulty()},
            {"types", &builder_options::questionTypes()},     {"orders", &builder_options::questionOrders()},
            {"modes", &builder_options::difficultyModes()},   {"timers", &builder_options::timerModes()},
            {"marking", &builder_options::markingPresets()},  {"explanations", &builder_options::explanationModes()}};
        QStringList got;
        // The list column must name one of the keys above. For any other name value() returns a
        // null pointer, which is dereferenced here.
        for (const auto& [key, label] : *lists.value(list)) got << key + QLatin1Char('=') + label;
        QCOMPARE(got.join(QLatin1Char('|')), expected);
        // Three textbooks keyed by their own short names, then "Other".
        const auto& books = builder_options::sourceBooks();
        QCOMPARE(books.size(), 4);
        QCOMPARE(books.last(), (builder_options::Option{"Other", "Other"}));
        for (int i = 0; i < 3; ++i) QCOMPARE(books[i].first, books[i].second);
    }

    // A history choice fires the answer-state and repeat-policy changes in order.
    void historyChoice_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("answerState");
        QTest::addColumn<QString>("repeatPolicy");
        QTest::addColumn<QStringList>("steps");  // "a:<value>" or "r:<value>"
        // Choosing the error book sets the answer state and then puts the repeat policy back to
        // all, so that only one history choice is in force.
        QTest::newRow("error book over unattempted") << "error_book" << "all" << "unattempted" << QStringList{"a:errored", "r:all"};
        // The policy is all already, so the second step is dropped.
        QTest::newRow("error book over all") << "error_book" << "all" << "all" << QStringList{"a:errored"};
        // Leaving the error book clears the answer state first and then sets the new policy. In
        // any other combination of steps the error book would keep winning over the policy.
        QTest::newRow("unattempted after error book") << "unattempted" << "errored" << "all" << QStringList{"a:all", "r:unattempted"};
        // Choosing the current entry again still produces the policy step, so a caller cannot take
        // a returned step as proof of a change.
        QTest::newRow("same again") << "all" << "all" << "all" << QStringList{"r:all"};
    }
    void historyChoice() {
        QFETCH(QString, key);
        QFETCH(QString, answerState);
        QFETCH(QString, repeatPolicy);
        QFETCH(QStringList, steps);
        BuilderFilters f;
        f.answerState = answerState;
        BuilderRunSettings r;
        r.repeatPolicy = repeatPolicy;
        QStringList got;
        // The steps are collected in the order they are returned, so the comparison covers their
        // sequence as well as their values.
        for (const auto& s : tune_summary::selectHistory(key, f, r))
            got << (s.field == tune_summary::HistoryStep::Field::answerState ? QStringLiteral("a:") : QStringLiteral("r:")) + s.value;
        QCOMPARE(got, steps);
    }

    void stickyChips() {
        BuilderFilters f;
        f.answerState = QStringLiteral("errored");
        f.hasImage = true;
        f.difficulty = {QStringLiteral("hard")};
        f.sourceBook = {QStringLiteral("Bailey")};
        f.questionType = {QStringLiteral("SBA")};
        QStringList labels;
        for (const auto& c : tune_summary::stickyChips(f)) labels << c.label;
        // The difficulty chip shows its label, Hard for the key hard, while the question type chip
        // shows the short key and not the long name from the option list.
        QCOMPARE(labels, (QStringList{"Errored", "Images", "Hard", "Bailey", "SBA"}));
        BuilderFilters left = f;
        // The chips come from the unchanged filters while the copy loses one choice per pass.
        // Ending at the defaults shows that the five chips between them undo every choice set
        // above.
        for (const auto& c : tune_summary::stickyChips(f)) left = tune_summary::without(left, c);
        QVERIFY(!tune_summary::anyMetadataFilter(left));
        QCOMPARE(left, BuilderFilters{});
    }

    // The schedule's wire form is the local wall-clock time with no zone.
    void scheduleBody_data() {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("label");
        QTest::newRow("weekly morning") << QDateTime(QDate(2026, 3, 5), QTime(7, 30), Qt::LocalTime) << "weekly" << "2026-03-05T07:30:00.000" << "2026-03-05 · 07:30";
        // Seconds are cut, not rounded. Rounding 23:59:41 up would move the schedule to the next
        // day and the next year.
        QTest::newRow("seconds dropped") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 41), Qt::LocalTime) << "none" << "2026-12-31T23:59:00.000"
                                         << "2026-12-31 · 23:59";
        // The clock reading is written out as it stands, without converting to the machine's zone,
        // so 03:04 UTC stays 03:04 wherever the test runs.
        QTest::newRow("a UTC time keeps its clock") << QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::UTC) << "daily" << "2026-01-02T03:04:00.000"
                                                    << "2026-01-02 · 03:04";
    }
    void scheduleBody() {
        QFETCH(QDateTime, when);
        QFETCH(QString, repeat);
        QFETCH(QString, at);
        QFETCH(QString, label);
        const Json body = schedule_content::body(when, repeat);
        QCOMPARE(QString::fromStdString(body["scheduled_at"].get<std::string>()), at);
        QCOMPARE(QString::fromStdString(body["repeat_schedule"].get<std::string>()), repeat);
        // The body holds the two fields read above and nothing else; a new field has to be added
        // here as well.
        QCOMPARE(body.size(), std::size_t(2));
        QCOMPARE(schedule_content::whenLabel(when), label);
        QCOMPARE(schedule_content::whenLabel(std::nullopt), QStringLiteral("Pick date + time"));
    }

    // Share texts stay plain; only the chat link's "text" is URI-encoded.
    void shareTexts() {
        // The name holds spaces, quotes and an ampersand, characters that a URL query must carry
        // encoded and that a plain text must leave alone.
        const QString name = QStringLiteral("Renal \"fast\" & loose");
        QCOMPARE(share_texts::shareCodeText(name, "AB12CD"), QStringLiteral("Join my Morventa ZQD module \"Renal \"fast\" & loose\". Use code: AB12CD"));
        QCOMPARE(share_texts::challengeText(name, "chl-1"),
                 QStringLiteral("Take my Morventa ZQD challenge \"Renal \"fast\" & loose\". Open in app — join code: chl-1"));
        const QString message = share_texts::shareLinkMessage(name, "https://web.example/m/shr-1");
        QCOMPARE(message, QStringLiteral("Try my Morventa custom module — \"Renal \"fast\" & loose\". Tap to import it into your app: https://web.example/m/shr-1"));
        // Without a link the message keeps its wording and simply ends after the colon and space.
        QVERIFY(share_texts::shareLinkMessage(name, {}).endsWith(QStringLiteral("your app: ")));
        const QString chat = share_texts::chatLink(message);
        QVERIFY(chat.startsWith(QStringLiteral("https://wa.me/?text=")));
        const QString encoded = chat.mid(QStringLiteral("https://wa.me/?text=").size());
        // An ampersand left as it is would end the text parameter early, and the rest of the
        // message would be lost from the link.
        QVERIFY(!encoded.contains(QLatin1Char(' ')) && !encoded.contains(QLatin1Char('&')) && !encoded.contains(QLatin1Char('"')));
        // Decoding gives back the exact message, so it was encoded once and nothing in it was
        // dropped.
        QCOMPARE(QUrl::fromPercentEncoding(encoded.toUtf8()), message);
    }

    void leaderboardRows_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint64>("rank");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("accuracy");
        // The two fractions are treated differently: a score of 12.9 is cut to 12, while an
        // accuracy of 66.6 is rounded to 67.
        QTest::newRow("full") << R"({"rank":1,"score":12.9,"correct":3,"total":5,"accuracy":66.6})" << qint64(1) << "Score 12 · 3/5" << "67% accuracy";
        // Fields that are absent read as zero, so an empty row still gives a complete line.
        QTest::newRow("missing") << "{}" << qint64(0) << "Score 0 · 0/0" << "0% accuracy";
        // A rank sent as text is not converted and counts as 0. The accuracy shows that a half is
        // rounded up, 50.5 to 51.
        QTest::newRow("half up") << R"({"rank":"2","accuracy":50.5})" << qint64(0) << "Score 0 · 0/0" << "51% accuracy";
    }
    void leaderboardRows() {
        QFETCH(QString, row);
        QFETCH(qint64, rank);
        QFETCH(QString, line);
        QFETCH(QString, accuracy);
        const auto r = challenge_content::row(contentJson(row.toUtf8().constData()));
        QCOMPARE(r.rank, rank);
        QCOMPARE(r.line, line);
        QCOMPARE(r.accuracy, accuracy);
    }
    void deadline_data() {
        QTest::addColumn<QString>("challenge");
        QTest::addColumn<QString>("text");
        // The time is shown as the server wrote it, without converting to the machine's zone.
        QTest::newRow("UTC stays UTC") << R"({"deadline":"2026-03-05T07:30:00.000Z"})" << "2026-03-05 · 07:30";
        // Text that does not parse as a date gives the same dash as a missing deadline, not the
        // raw text.
        QTest::newRow("not a date") << R"({"deadline":"soon"})" << "—";
        QTest::newRow("missing") << "{}" << "—";
    }
    void deadline() {
        QFETCH(QString, challenge);
        QFETCH(QString, text);
        QCOMPARE(challenge_content::deadlineText(contentJson(challenge.toUtf8().constData())), text);
    }

    void importChips_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("timer");
        QTest::addColumn<QString>("marking");
        QTest::addColumn<QString>("explain");
        QTest::addColumn<bool>("settings");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("all defaults") << "random" << "all" << "overall" << "neet_ss" << "after_each" << false << QStringList{};
        // Empty strings in this table stand for fields that are absent from the preview, and
        // absent counts as default.
        QTest::newRow("absent") << "" << "" << "" << "" << "" << false << QStringList{};
        QTest::newRow("every chip") << "difficulty" << "mixed" << "no_timer" << "none" << "never" << true
                                    << QStringList{QStringLiteral("Easy → Hard"), "50/50 mix", "No timer", "No marking", "No explanations"};
        // No seconds are set on the preview in this test, so the 60 in the timer chip is the
        // fallback. The row covers the second non-default value of each setting.
        QTest::newRow("the other chips") << "topic" << "unattempted" << "per_question" << "no_penalty" << "after_all" << true
                                         << QStringList{"Grouped by topic", "New only", "60s per Q", "+1 / 0", "Explain at end"};
        QTest::newRow("by book, wrong only") << "book" << "wrong_only" << "overall" << "" << "" << true << QStringList{"Grouped by book", "Wrong only"};
        QTest::newRow("per question, no seconds") << "" << "" << "per_question" << "" << "" << true << QStringList{"60s per Q"};
        // A value that is not recognised still differs from the default, so the settings heading
        // appears, but there is no wording for it and the list stays empty.
        QTest::newRow("unknown values: heading only") << "weird" << "" << "" << "other" << "" << true << QStringList{};
        // Timers are the exception: an unknown mode gets a general chip where an unknown order or
        // marking gets none.
        QTest::newRow("custom timer") << "" << "" << "stopwatch" << "" << "" << true << QStringList{"Custom timer"};
    }
    void importChips() {
        QFETCH(QString, order);
        QFETCH(QString, repeat);
        QFETCH(QString, timer);
        QFETCH(QString, marking);
        QFETCH(QString, explain);
        QFETCH(bool, settings);
        QFETCH(QStringList, chips);
        // Turns an empty column into a truly absent optional. Passing the empty string on would
        // set the field to an empty value instead.
        const auto opt = [](const QString& v) { return v.isEmpty() ? std::optional<QString>() : std::optional<QString>(v); };
        SharePreview p;
        p.ok = true;
        p.questionOrder = opt(order);
        p.repeatPolicy = opt(repeat);
        p.timerMode = opt(timer);
        p.negativeMarkingPreset = opt(marking);
        p.explanationMode = opt(explain);
        // Whether the heading shows and which chips it has are asked separately, because the first
        // can be true while the second is empty.
        QCOMPARE(import_preview_content::hasNonDefaultConfig(p), settings);
        QCOMPARE(import_preview_content::configChips(p), chips);
    }
    void importCounts() {
        QStringList twelve, thirteen;
        for (int i = 0; i < 13; ++i) (i < 12 ? twelve : thirteen) << QString::number(i);
        // Replaces what the loop put into this list, leaving the twelve names followed by a
        // thirteenth.
        thirteen = twelve + QStringList{"12"};
        // Twelve is the most that is shown in full, so no counting chip follows here.
        QCOMPARE(import_preview_content::topicChips(twelve).size(), 12);
        QCOMPARE(import_preview_content::topicChips(thirteen).last(), QStringLiteral("+1 more"));
        // Still 13 chips, but the last one is the count: twelve names and +1 more.
        QCOMPARE(import_preview_content::topicChips(thirteen).size(), 13);
        QCOMPARE(import_preview_content::topicCount(1), QStringLiteral("1 topic"));
        QCOMPARE(import_preview_content::topicCount(13), QStringLiteral("13 topics"));
        // Nobody having imported the module gives no line at all, and not a line that says 0.
        QCOMPARE(import_preview_content::importedLine(0), QString());
        QCOMPARE(import_preview_content::importedLine(1), QStringLiteral("Imported by 1 student already."));
        QCOMPARE(import_preview_content::importedLine(2), QStringLiteral("Imported by 2 students already."));
    }

    void curatedPicks_data() {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("accuracy");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("duration");
        // What a pick leaves out is filled in: no questions, no accuracy line and a duration of
        // half an hour.
        QTest::newRow("bare") << R"({"testName":"A"})" << "0 Qs" << "" << "A" << qint64(0) << "00:30:00";
        // The curator's name is trimmed before it joins the line, and an average of 72.5 is
        // rounded up to 73.
        QTest::newRow("full") << R"({"_id":"p1","testName":"B","numberOfQuestions":25,"curatedByName":" Dr. N ","averageAccuracy":72.5,"timeDuration":"00:25:00"})"
                              << "25 Qs · by Dr. N" << "Avg accuracy 73%" << "B" << qint64(25) << "00:25:00";
        // An accuracy of 0 is treated as unknown and hidden. The count of 2.5 is printed as sent
        // in the line, but the opened module needs a whole number and gets 0.
        QTest::newRow("zero accuracy, no name") << R"({"averageAccuracy":0,"numberOfQuestions":2.5})" << "2.5 Qs" << "" << "Faculty Pick" << qint64(0) << "00:30:00";
        // An accuracy sent as text is ignored and not converted.
        QTest::newRow("accuracy as text") << R"({"averageAccuracy":"80"})" << "0 Qs" << "" << "Faculty Pick" << qint64(0) << "00:30:00";
    }
    void curatedPicks() {
        QFETCH(QString, pick);
        QFETCH(QString, meta);
        QFETCH(QString, accuracy);
        QFETCH(QString, name);
        QFETCH(qint64, count);
        QFETCH(QString, duration);
        const Json p = contentJson(pick.toUtf8().constData());
        QCOMPARE(curated_content::metaLine(p), meta);
        QCOMPARE(curated_content::accuracyLine(p), accuracy);
        const auto o = curated_content::opened(p);
        QCOMPARE(o.name, name);
        QCOMPARE(o.questionCount, count);
        QCOMPARE(o.duration, duration);
    }

    // A quick-create card in each state of its preview.
    // The nine kinds in the strip's order: wire name, title and subtitle.
    void quickCreateKinds() {
        const QStringList expected{
            "weak_topics|Weak Topics Drill|From your lowest-accuracy topics",
            "error_book|Error Book Review|Questions you got wrong",
            "daily_practice|Daily Practice|Quick 10 Qs for today",
            "mock_exam_prep|Mock Exam Prep|Drill the topics your recent mock covered",
            "exam_simulation|Mini Simulation|50 Qs · exam-weighted distribution",
            "spaced_review|Spaced Review|Wrong answers from 1-3 weeks ago",
            "bookmarked|My Bookmarks|Drill everything you've saved",
            "exam_pattern|NEET SS Pattern|100 Qs · real exam weights",
            "timed_challenge|Timed Challenge|30 Qs · 30s each · streak mode"};
        QStringList got;
        for (QuickCreateType t : quick_create_type::all()) {
            // The kind's wire name and its two texts are joined into one string, so a text moved
            // to the wrong kind shows up as well as a changed one.
            const auto m = quick_create_cards::meta(t);
            got << quick_create_type::wireName(t) + QLatin1Char('|') + m.title + QLatin1Char('|') + m.subtitle;
        }
        // The whole list is compared, so a new kind, or a change of order, must be entered above
        // too.
        QCOMPARE(got, expected);
        // The text form uses the wire name after the dot, exam_pattern, and not the enumerator's
        // own spelling.
        QCOMPARE(quick_create_type::textForm(QuickCreateType::examPattern), QStringLiteral("QuickCreateType.exam_pattern"));
    }

    void quickCreateCards_data() {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("creating");
        QTest::addColumn<int>("preview");  // 0 none, 1 ready, 2 refused without a hint, 3 refused with one, 4 refused with answers enough
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("disabled");
        // Without a preview the card falls back to the kind's subtitle and can still be used; only
        // a refusal disables it.
        QTest::newRow("no preview") << false << false << 0 << "From your lowest-accuracy topics" << "Create" << false;
        QTest::newRow("ready") << false << false << 1 << "Drill it" << "Create" << false;
        QTest::newRow("needs data") << false << false << 2 << "Not enough data yet." << "Need more data" << true;
        QTest::newRow("hint") << false << false << 3 << "Answer more first" << "Need more data" << true;
        // While loading the text is blank, but the button keeps what the earlier refusal said and
        // does not become usable for a moment.
        QTest::newRow("loading keeps need more data") << true << false << 2 << "" << "Need more data" << true;
        // Here the student has answered enough and nothing qualifies, so the button must not ask
        // for more data. It is disabled all the same.
        QTest::newRow("nothing weak is no call for data") << false << false << 4 << "No topic is weak" << "Nothing to drill" << true;
        // While a module is being created the button has no label and is disabled, though the
        // preview itself is ready.
        QTest::newRow("creating: spinner everywhere") << false << true << 1 << "Drill it" << "" << true;
    }
    void quickCreateCards() {
        QFETCH(bool, loading);
        QFETCH(bool, creating);
        QFETCH(int, preview);
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(bool, disabled);
        std::optional<QuickCreatePreview> p;
        if (preview == 1) p = QuickCreatePreview{true, "Weak", "Drill it", 12, 15, std::nullopt};
        // Refused with neither a hint nor a reason, which is treated as a lack of data.
        if (preview == 2) p = QuickCreatePreview{false, {}, {}, 0, 0, std::nullopt};
        if (preview == 3) p = QuickCreatePreview{false, {}, {}, 0, 0, QStringLiteral("Answer more first"), QStringLiteral("insufficient_data")};
        // The reason code in the last field is what separates this case from the one above; the
        // hint only supplies the text.
        if (preview == 4) p = QuickCreatePreview{false, {}, {}, 0, 0, QStringLiteral("No topic is weak"), QStringLiteral("no_weak_topics")};
        const auto v = quick_create_cards::view(QuickCreateType::weakTopics, loading, creating, p);
        QCOMPARE(v.text, text);
        QCOMPARE(v.button, button);
        QCOMPARE(v.disabled, disabled);
        // The spinner follows creating alone; loading a preview does not show it.
        QCOMPARE(v.spinner, creating);
        // The counts are compared only for the ready preview, the one that carries 12 questions
        // and 15 minutes.
        if (preview == 1) QCOMPARE(v.questions + QStringLiteral(" ") + v.minutes, QStringLiteral("12 Qs 15 min"));
    }
    void quickCreateFailures() {
        // No result at all asks the student to try again, while a result that refuses explains
        // itself.
        QCOMPARE(quick_create_cards::failureMessage(std::nullopt), QStringLiteral("Could not create module. Try again."));
        // An empty hint is treated like a missing one, so the student never sees a blank message;
        // a hint with text is shown as it is.
        QCOMPARE(quick_create_cards::failureMessage(QuickCreateResult::failure(QString())), QStringLiteral("Need more data before we can build this module."));
        QCOMPARE(quick_create_cards::failureMessage(QuickCreateResult::failure(std::nullopt)), QStringLiteral("Need more data before we can build this module."));
        QCOMPARE(quick_create_cards::failureMessage(QuickCreateResult::failure(QStringLiteral("No wrong answers yet"))), QStringLiteral("No wrong answers yet"));
    }
};

REGISTER_TEST(ModuleHomeContentTest);
#include "module_home_content_test.moc"

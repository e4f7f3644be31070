#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// One record of what the student did: every count, time, streak and date an endpoint serves is
// derived from the student's own answers, reading and watching, and agrees with the sandbox's
// test-only read of that record (/__sandbox/figures). Each row starts a new account, does one
// piece of the afternoon and reads one figure off one endpoint; a new account reads zero.
class StudentRecordTest : public QObject {
    Q_OBJECT
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    QString lastAttempt_;  // the attempt `answer` made last
    Headers newAccount() {
        const QString phone = QStringLiteral("98222%1").arg(++accounts_, 5, 10, QLatin1Char('0'));
        phone_ = phone;
        const HttpResult r = http().postJson(QStringLiteral("/api/user/register"),
                                             Json{{"fullname", "Dr. Record Student"}, {"phone", phone.toStdString()}, {"username", phone.toStdString()}});
        if (r.status != 201) return {};
        return {{"Authorization", QByteArray::fromStdString(r.json()["data"].value("token", std::string()))}};
    }
    // Answers `exam` (exam-card-t1 unless named) by `plan` ('r' right, 'w' wrong, 'g' right and
    // marked as a guess), `secondsEach`
    // on each question on the attempt clock; a timed attempt is submitted when `submit` is set.
    // Each answer carries its clock as the attempts do: the time run in practice, the countdown's
    // time left (of the paper's 15 minutes) in a timed attempt.
    void answer(const QByteArray& plan, bool practice, bool submit, int secondsEach, const Headers& auth,
                const QString& exam = QStringLiteral("exam-card-t1")) {
        const HttpResult created = http().postJson(QStringLiteral("/api/v2/UserExam/create"),
            Json{{"exam_id", exam.toStdString()}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                 {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", practice}}, auth);
        QCOMPARE(created.status, 201);
        const std::string ue = created.json()["_id"].get<std::string>();
        lastAttempt_ = QString::fromStdString(ue);
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/") + exam, auth).json();
        Json batch = Json::array();
        for (int i = 0; i < plan.size(); ++i) {
            const std::string key = paper[i]["correct_option"].get<std::string>();
            const int clock = practice ? (i + 1) * secondsEach : 900 - (i + 1) * secondsEach;
            batch.push_back({{"userExam_id", ue}, {"question_id", paper[i]["_id"]}, {"selected_option", plan[i] != 'w' ? key : key == "A" ? "B" : "A"},
                             {"attempted", true}, {"attempted_marked_for_review", false}, {"skipped", false}, {"guess", plan[i] == 'g' ? key : ""},
                             {"marked_for_review", false}, {"previousSelected", ""},
                             {"time", QStringLiteral("00:%1:%2").arg(clock / 60, 2, 10, QLatin1Char('0')).arg(clock % 60, 2, 10, QLatin1Char('0')).toStdString()}});
        }
        QCOMPARE(http().postJson(QStringLiteral("/api/createUserAnswerByType?type=McqExam"), batch, auth).status, 201);
        if (submit) http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth);
    }
    // Bookmarks the first `count` questions of exam-card-t1, as the report's toggle does.
    void bookmarkFirst(int count, const Headers& auth) {
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        for (int i = 0; i < count; ++i)
            http().postJson(QStringLiteral("/api/Bookmark/create"),
                            Json{{"exam_id", "exam-card-t1"}, {"question_id", paper[i]["_id"]}, {"bookmarks", true}}, auth);
    }
    // Plays a rapid-fire challenge over the bank by `plan` ('r' right, 'w' wrong, '.' timed out)
    // and hands it in, as the challenge screens do.
    void challengeRun(const QByteArray& plan, const Headers& auth, int secondsEach = 0) {
        const HttpResult started = http().postJson(QStringLiteral("/api/challenge/start"),
                                                   Json{{"challenge_type", "rapid_fire"}, {"source_type", "mcq_bank"}}, auth);
        QCOMPARE(started.status, 200);
        const Json run = started.json()["data"];
        Json answers = Json::array();
        for (int i = 0; i < plan.size(); ++i) {
            const Json& q = run["questions"][i];
            const std::string key = q["correct_option"].get<std::string>();
            const std::string picked = plan[i] == 'r' ? key : plan[i] == 'w' ? (key == "A" ? "B" : "A") : "";
            answers.push_back({{"question_id", q["_id"]}, {"selected_option", picked}, {"correct_option", key}, {"is_correct", plan[i] == 'r'},
                               {"time_used_seconds", secondsEach}, {"timed_out", plan[i] == '.'}, {"skipped", false}});
        }
        const QString path = QStringLiteral("/api/challenge/%1/submit").arg(QString::fromStdString(run["session_id"].get<std::string>()));
        QCOMPARE(http().postJson(path, Json{{"answers", answers}, {"best_streak", 1}, {"end_reason", "quit"}}, auth).status, 200);
    }
    // Makes a flashcard of the student's own; its id.
    std::string makeCard(const Headers& auth) {
        const HttpResult made = http().postJson(QStringLiteral("/api/flashcards/create"),
            Json{{"front", "Which troponin rise defines an NSTEMI?"}, {"back", "A rise above the 99th centile with no ST elevation"},
                 {"type", "classic"}, {"deck_name", "My ACS cards"}, {"topic", "Acute coronary syndromes"}}, auth);
        return made.json()["data"].value("card_id", std::string());
    }
    void activity(const QString& what, const Headers& auth) {
        if (what == QLatin1String("practice rrrw")) answer("rrrw", true, false, 30, auth);
        // 56 s of practice and a challenge run: the run's picks take at least the seconds the
        // server let pass, so together they make a minute.
        else if (what == QLatin1String("a test of 49 s")) answer("rrrrrrw", false, true, 7, auth);
        // 40 s of practice yesterday and 40 s today: a minute's study each day.
        else if (what == QLatin1String("practice 40 s yesterday and today")) {
            answer("rr", true, false, 20, auth);
            QCOMPARE(http().postJson(QStringLiteral("/__sandbox/attempts/age"), Json{{"attempt", lastAttempt_.toStdString()}, {"days", 1}}).status, 200);
            answer("rr", true, false, 20, auth);
        } else if (what == QLatin1String("practice 56 s, challenge rw.")) answer("rrrw", true, false, 14, auth), challengeRun("rw.", auth, 30);
        else if (what == QLatin1String("a wrong answer, its recall item reviewed 2 min")) {
            answer("w", true, false, 1, auth);
            const Json items = http().get(QStringLiteral("/api/vozaza/daily?target=10"), auth).json()["data"]["items"];
            QVERIFY(!items.empty());
            QCOMPARE(http().postJson(QStringLiteral("/api/vozaza/review"), Json{{"item_id", items[0]["_id"]}, {"rating", "good"}, {"was_correct", true},
                                                                               {"mode_used", items[0]["type"]}, {"time_spent_ms", 120'000}}, auth).status, 200);
        } else if (what == QLatin1String("a card made and reviewed 3 min"))
            QCOMPARE(http().postJson(QStringLiteral("/api/flashcards/review"), Json{{"card_id", makeCard(auth)}, {"rating", "good"},
                                                                                   {"mode_used", "classic"}, {"time_spent_ms", 180'000}}, auth).status, 200);
        else if (what == QLatin1String("challenge rw.")) challengeRun("rw.", auth);
        else if (what == QLatin1String("practice rrrw, challenge rw.")) answer("rrrw", true, false, 30, auth), challengeRun("rw.", auth);
        else if (what == QLatin1String("bookmarked practice rrrw")) bookmarkFirst(4, auth), answer("rrrw", true, false, 30, auth);
        else if (what == QLatin1String("bookmarked practice rrrw, its error retried right")) {
            bookmarkFirst(4, auth), answer("rrrw", true, false, 30, auth);
            const Json entries = http().get(QStringLiteral("/api/student/error-book"), auth).json()["items"];
            QCOMPARE(int(entries.size()), 1);
            const QString id = QString::fromStdString(entries[0]["_id"].get<std::string>());
            QCOMPARE(http().postJson(QStringLiteral("/api/student/error-book/%1/retry").arg(id), Json{{"is_correct", true}, {"time_spent_seconds", 30}}, auth).status, 200);
        } else if (what == QLatin1String("bookmarked slow practice rrrw")) bookmarkFirst(4, auth), answer("rrrw", true, false, 100, auth);
        else if (what == QLatin1String("running test rrrw")) answer("rrrw", false, false, 30, auth);
        else if (what == QLatin1String("submitted test rrrrrwwwww")) answer("rrrrrwwwww", false, true, 60, auth);
        else if (what == QLatin1String("read a page 3 min"))
            http().postJson(QStringLiteral("/api/notes/page-dwell/batch"),
                            Json{{"contentId", "note-card-1"}, {"samples", {{{"pageIndex", 2}, {"dwellMs", 180000}}}}}, auth);
        else if (what == QLatin1String("read 80 s and watch 80 s")) {
            http().postJson(QStringLiteral("/api/notes/page-dwell/batch"),
                            Json{{"contentId", "note-card-1"}, {"samples", {{{"pageIndex", 2}, {"dwellMs", 80000}}}}}, auth);
            http().postJson(QStringLiteral("/api/video/progress"), Json{{"content_id", firstLecture_.toStdString()}, {"position_seconds", 80},
                                                                          {"duration_seconds", 600}}, auth);
        } else if (what == QLatin1String("read a note to its end"))
            // The reader marks a note finished as the player marks a lecture finished.
            http().postJson(QStringLiteral("/api/CreateVideoHistory"), Json{{"content_id", "note-card-1"}}, auth);
        else if (what == QLatin1String("reader saves pages 2, 3, 2"))
            for (int page : {2, 3, 2})
                http().postJson(QStringLiteral("/api/ContentProgress"), Json{{"content_id", "note-card-1"}, {"pageNumber", page}}, auth);
        else if (what == QLatin1String("watch a lecture 4 min"))
            // Four minutes played from the start: the player's first report.
            http().postJson(QStringLiteral("/api/video/progress"), Json{{"content_id", firstLecture_.toStdString()}, {"position_seconds", 240},
                                                                          {"duration_seconds", 600}}, auth);
        else if (what == QLatin1String("open a lecture at its resume point 4:00")) {
            // The player opens where the student stopped and reports play starting there.
            http().postJson(QStringLiteral("/api/CreateWatchingHistory"), Json{{"content_id", "vid-card-5"}, {"content_type", "video"}}, auth);
            http().postJson(QStringLiteral("/api/video/progress"), Json{{"content_id", "vid-card-5"}, {"position_seconds", 240},
                                                                          {"duration_seconds", 905}}, auth);
        } else if (what == QLatin1String("a 4-second lecture's first record says 4:00"))
            // The older record sends a position and no length: the lecture's own length bounds it.
            http().postJson(QStringLiteral("/api/ContentProgress"), Json{{"content_id", firstLecture_.toStdString()}, {"time", "240"}}, auth);
        else if (what == QLatin1String("open a lecture, seek to 4:00 at once"))
            // The player reports where play starts, then its first timed report lands after the seek.
            for (int at : {0, 240})
                http().postJson(QStringLiteral("/api/video/progress"), Json{{"content_id", firstLecture_.toStdString()}, {"position_seconds", at},
                                                                              {"duration_seconds", 600}}, auth);
        else if (what == QLatin1String("watch 2:30, pause, seek to 8:00 and play")) {
            // Paused past the player's report rhythm, then sought: play starting there is reported
            // first, then 8 s of play.
            http().postJson(QStringLiteral("/api/video/progress"), Json{{"content_id", firstLecture_.toStdString()}, {"position_seconds", 150},
                                                                          {"duration_seconds", 600}}, auth);
            QTest::qWait(31'000);
            for (int at : {480, 488})
                http().postJson(QStringLiteral("/api/video/progress"), Json{{"content_id", firstLecture_.toStdString()}, {"position_seconds", at},
                                                                              {"duration_seconds", 600}}, auth);
        } else if (what == QLatin1String("watch 20 s, then seek to 5:00 and to 8:51"))
            // The chapter list and the seek bar move the position at once, faster than any play.
            for (int at : {20, 300, 531})
                http().postJson(QStringLiteral("/api/video/progress"), Json{{"content_id", firstLecture_.toStdString()}, {"position_seconds", at},
                                                                              {"duration_seconds", 600}}, auth);
    }
    Json figures() { return http().get(QStringLiteral("/__sandbox/figures?phone=") + phone_).json()["data"]; }

private slots:
    // A rapid-fire round over a short pool counts the questions it holds: the count the round
    // is played to is the one the header shows, so 3 due items read "Q 1 / 3", not "of 20".
    void aShortRoundCountsTheQuestionsItHolds_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("count");
        QTest::newRow("the recall items (2 wrong, 1 more bookmarked)") << "vozaza" << 3;
        QTest::newRow("the error book (2 wrong)") << "error_book" << 2;
        QTest::newRow("the bookmarks (2 held)") << "bookmarks" << 2;
        QTest::newRow("the whole bank") << "mcq_bank" << 20;
    }
    void aShortRoundCountsTheQuestionsItHolds() {
        QFETCH(QString, source);
        QFETCH(int, count);
        const Headers auth = newAccount();
        QVERIFY(!auth.isEmpty());
        answer("wwr", false, true, 20, auth);
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        for (int i : {0, 2})
            http().postJson(QStringLiteral("/api/Bookmark/create"), Json{{"exam_id", "exam-card-t1"}, {"question_id", paper[i]["_id"]}, {"bookmarks", true}}, auth);
        const HttpResult started = http().postJson(QStringLiteral("/api/challenge/start"),
                                                   Json{{"challenge_type", "rapid_fire"}, {"source_type", source.toStdString()}}, auth);
        QCOMPARE(started.status, 200);
        const Json run = started.json()["data"];
        QCOMPARE(int(run["questions"].size()), count);
        QCOMPARE(run["config"].value("question_count", -1), count);
    }

    // A card is reviewed in its deck or as a recall item alike: the flashcard analytics' day
    // counts the reviews given in the recall too (a wrong answer's card remembered, the
    // student's own card forgotten), and the recall items hold the card the student made.
    void theFlashcardDayCountsTheRecallsReviews() {
        const Headers auth = newAccount();
        QVERIFY(!auth.isEmpty());
        answer("w", true, false, 20, auth);
        const std::string own = makeCard(auth);
        QVERIFY(!own.empty());
        const Json daily = http().get(QStringLiteral("/api/vozaza/daily?target=10"), auth).json();
        Json ownItem, errorItem;
        for (const Json& item : daily["data"]["items"])
            (item.value("_id", std::string()) == own ? ownItem : errorItem) = item;
        QVERIFY2(ownItem.is_object() && errorItem.is_object(), daily.dump().c_str());
        for (const auto& [item, rating] : {std::pair{errorItem, "good"}, std::pair{ownItem, "again"}})
            QCOMPARE(http().postJson(QStringLiteral("/api/vozaza/review"), Json{{"item_id", item["_id"]}, {"rating", rating}, {"was_correct", rating == std::string("good")},
                                                                                   {"mode_used", item["type"]}}, auth).status, 200);
        const Json trend = http().get(QStringLiteral("/api/flashcards/analytics"), auth).json()["data"]["trend_30d"];
        QVERIFY2(trend.size() == 30, trend.dump().c_str());
        QCOMPARE(trend.back().value("day", std::string()), QDate::currentDate().toString(Qt::ISODate).toStdString());
        QCOMPARE(trend.back().value("reviews", -1), 2);
        QCOMPARE(trend.back().value("accuracy", -1), 50);
    }

    // A card of the student's own reaches the recall items with its back as written, not
    // "X — X": it has no explanation beyond its back.
    void anOwnCardsBackIsNotRepeated() {
        const Headers auth = newAccount();
        QVERIFY(!makeCard(auth).empty());
        const Json items = http().get(QStringLiteral("/api/vozaza/daily?target=50"), auth).json()["data"]["items"];
        int own = 0;
        for (const Json& item : items) {
            if (item.value("source", std::string()) != "custom_card") continue;
            ++own;
            QCOMPARE(QString::fromStdString(item.value("back", std::string())), QStringLiteral("A rise above the 99th centile with no ST elevation"));
        }
        QCOMPARE(own, 1);
    }

    // A note read to its second page gives the day's recall items from that page's own text,
    // not a question about the page number.
    void recallItemsOfANoteAreItsContent() {
        const Headers auth = newAccount();
        QVERIFY(!auth.isEmpty());
        QCOMPARE(http().postJson(QStringLiteral("/api/ContentProgress"), Json{{"content_id", "lnote-card-acs-core"}, {"pageNumber", 2}}, auth).status, 201);
        const Json daily = http().get(QStringLiteral("/api/vozaza/daily?target=20"), auth).json();
        bool found = false;
        for (const Json& item : daily.value("data", Json::object()).value("items", Json::array())) {
            if (item.value("source", "") != "notes_keyfact") continue;
            found = true;
            const QString text = QString::fromStdString(item.dump());
            QVERIFY2(!text.contains(QLatin1String("page 1")) && !text.contains(QLatin1String("page 2")), qPrintable(text));
            // A picture's card is about its picture, tagged with what it shows.
            if (item.value("type", "") == "image_label") QCOMPARE(item.value("topic", ""), std::string("Lead II rhythm strip"));
            else QVERIFY2(text.contains(QLatin1String("Heart failure with reduced ejection fraction")), qPrintable(text));
            // A comparison is a real table of the note's subject, and a picture to label carries
            // one numbered marker per label.
            if (item.value("type", "") == "comparison") {
                QVERIFY2(item["rows"].size() >= 2 && item["headers"].size() >= 2, qPrintable(text));
                for (const Json& row : item["rows"]) QCOMPARE(row["cells"].size(), item["headers"].size());
            }
            if (item.value("type", "") == "image_label") {
                QVERIFY2(item.value("image_url", "").ends_with("/media/images/ecg-strip-marked.png"), qPrintable(text));
                QCOMPARE(item["labels"].size(), 3u);
            }
        }
        QVERIFY2(found, daily.dump().c_str());
    }

    // A flashcard the student made is one of their recall items, asked as they wrote it: the
    // daily queue deals it as a flashcard, the home's recall card counts it among the items and
    // what is due, and the flashcard library counts it in its deck and in its totals.
    void aCardTheStudentMadeIsARecallItem() {
        const Headers auth = newAccount();
        QVERIFY(!auth.isEmpty());
        const std::string card = makeCard(auth);
        QVERIFY(!card.empty());
        const Json items = http().get(QStringLiteral("/api/vozaza/daily?target=20"), auth).json()["data"]["items"];
        QCOMPARE(items.size(), 1u);
        QCOMPARE(items[0].value("_id", std::string()), card);
        QCOMPARE(items[0].value("type", std::string()), std::string("flashcard"));
        QCOMPARE(items[0].value("front", std::string()), std::string("Which troponin rise defines an NSTEMI?"));
        QVERIFY2(items[0].value("back", std::string()).starts_with("A rise above the 99th centile"), items[0].dump().c_str());
        const Json stats = http().get(QStringLiteral("/api/vozaza/stats"), auth).json()["data"];
        QCOMPARE(stats.value("total", -1), 1);
        QCOMPARE(stats["due"].value("total", -1), 1);
        QCOMPARE(figures()["recall"].value("cards", -1), 1);
        const Json library = http().get(QStringLiteral("/api/flashcards/library"), auth).json()["data"];
        QCOMPARE(library["stats"].value("total", -1), 1);
        int inDecks = 0;
        for (const Json& deck : library["decks"]) inDecks += deck.value("total", 0);
        QCOMPARE(inDecks, 1);
        // Reviewed in the recall session, it is reviewed: no longer due there.
        QCOMPARE(http().postJson(QStringLiteral("/api/vozaza/review"), Json{{"item_id", card}, {"rating", "good"}, {"was_correct", true},
                                                                           {"mode_used", "flashcard"}, {"time_spent_ms", 4000}}, auth).status, 200);
        QCOMPARE(http().get(QStringLiteral("/api/vozaza/stats"), auth).json()["data"]["due"].value("total", -1), 0);
    }

    // A card the student made has one schedule: reviewed in the flashcard study or as a recall
    // item, the same due time, interval, ease and repetitions move, and the flashcard home, the
    // deck page and the home's recall card count it alike after every review.
    void aCardsScheduleIsOneRecordInBothDecks() {
        const Headers auth = newAccount();
        QVERIFY(!auth.isEmpty());
        const std::string cards[] = {makeCard(auth), makeCard(auth)};
        QVERIFY(!cards[0].empty() && !cards[1].empty() && cards[0] != cards[1]);
        const auto review = [&](const QString& where, const std::string& card, const char* rating) {
            if (where == QLatin1String("flashcards"))
                return http().postJson(QStringLiteral("/api/flashcards/review"),
                                       Json{{"card_id", card}, {"rating", rating}, {"mode_used", "classic"}, {"time_spent_ms", 3000}}, auth).status;
            return http().postJson(QStringLiteral("/api/vozaza/review"), Json{{"item_id", card}, {"rating", rating}, {"was_correct", std::string(rating) != "again"},
                                                                            {"mode_used", "flashcard"}, {"time_spent_ms", 3000}}, auth).status;
        };
        const auto scheduleOf = [&](const std::string& card) {
            const Json record = figures();
            for (const Json& row : record["flashcards"]["own_cards"])
                if (row.value("card_id", std::string()) == card) return row;
            return Json();
        };
        // Each deck's counts beside the other's: "" when they agree.
        const auto disagreement = [&]() -> QString {
            const Json library = http().get(QStringLiteral("/api/flashcards/library"), auth).json()["data"]["stats"];
            const int dueCards = http().get(QStringLiteral("/api/flashcards/due?limit=50"), auth).json()["data"].value("total_due", -1);
            const Json deckCards = http().get(QStringLiteral("/api/flashcards/deck/own-topic-my-acs-cards"), auth).json()["data"]["cards"];
            QMap<QString, int> onDeckPage;
            for (const Json& c : deckCards) ++onDeckPage[QString::fromStdString(c["progress"].value("status", std::string()))];
            const Json recall = http().get(QStringLiteral("/api/vozaza/stats"), auth).json()["data"];
            const int dealt = http().get(QStringLiteral("/api/vozaza/daily?target=20"), auth).json()["data"].value("total", -1);
            const QList<int> flashcards{library.value("total", -1), library.value("mastered", -1), library.value("learning", -1), library.value("new_count", -1),
                                        library.value("due_now", -1), dueCards, int(deckCards.size()), onDeckPage.value("mastered"), onDeckPage.value("learning"),
                                        onDeckPage.value("new"), dueCards};
            const QList<int> recalled{recall.value("total", -1), recall.value("mastered", -1), recall.value("learning", -1), recall.value("new", -1),
                                      recall["due"].value("total", -1), figures()["recall"].value("due", -1), recall.value("total", -1), recall.value("mastered", -1),
                                      recall.value("learning", -1), recall.value("new", -1), dealt};
            if (flashcards == recalled) return {};
            QStringList f, rc;
            for (int n : flashcards) f << QString::number(n);
            for (int n : recalled) rc << QString::number(n);
            return QStringLiteral("flashcards %1, recall %2").arg(f.join(QLatin1Char(' ')), rc.join(QLatin1Char(' ')));
        };
        QVERIFY2(disagreement().isEmpty(), qPrintable(disagreement()));
        struct Step {
            const char* where;
            int card;
            const char* rating;
            int reps, interval;
            double ease;
            const char* status;
        };
        // Good waits three days, good again the interval times the ease (7.5, so 8), a miss starts
        // again at once and eases the card, easy waits a week and raises the ease.
        const Step steps[] = {{"flashcards", 0, "good", 1, 3, 2.5, "learning"}, {"recall", 0, "good", 2, 8, 2.5, "mastered"},
                              {"recall", 1, "again", 0, 0, 2.3, "learning"},    {"flashcards", 1, "easy", 1, 7, 2.45, "mastered"}};
        for (const Step& step : steps) {
            const QByteArray what = QByteArray(step.where) + " " + step.rating + " card " + QByteArray::number(step.card);
            const qint64 before = QDateTime::currentMSecsSinceEpoch();
            QVERIFY2(review(QString::fromLatin1(step.where), cards[step.card], step.rating) == 200, what.constData());
            const Json schedule = scheduleOf(cards[step.card]);
            QVERIFY2(schedule.is_object(), what.constData());
            QVERIFY2(schedule.value("reps", -1) == step.reps && schedule.value("interval_days", -1) == step.interval, (what + " " + schedule.dump().c_str()).constData());
            QVERIFY2(std::abs(schedule.value("ease", 0.0) - step.ease) < 0.001 && schedule.value("status", std::string()) == step.status,
                     (what + " " + schedule.dump().c_str()).constData());
            const qint64 due = QDateTime::fromString(QString::fromStdString(schedule.value("due_at", std::string())), Qt::ISODateWithMs).toMSecsSinceEpoch();
            const qint64 wait = step.interval * 86'400'000LL;
            QVERIFY2(due >= before + wait && due <= QDateTime::currentMSecsSinceEpoch() + wait, (what + " " + schedule.dump().c_str()).constData());
            QVERIFY2(disagreement().isEmpty(), (what + ": " + disagreement().toUtf8()).constData());
            // A card forgotten in either deck is the flashcard deck's "Wrong Only" card until it
            // is remembered again.
            bool wrongOnly = false;
            const Json study = http().get(QStringLiteral("/api/flashcards/deck/own-topic-my-acs-cards/study?mode=wrong"), auth).json();
            for (const Json& c : study["data"]["cards"])
                wrongOnly = wrongOnly || c.value("card_id", std::string()) == cards[step.card];
            QVERIFY2(wrongOnly == (step.reps == 0), what.constData());
        }
    }

    // A question of the error book is one card in both decks, with one schedule: rated in the
    // flashcard study it is no longer due among the recall items, rated as a recall item it is
    // no longer due among the flashcards, and a second rating in the other deck moves on from the
    // first (good, then good again: three days, then eight).
    void anErrorsCardIsOneRecordInBothDecks() {
        const Headers auth = newAccount();
        QVERIFY(!auth.isEmpty());
        answer("ww", true, false, 20, auth);
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        const std::string questions[] = {paper[0]["_id"].get<std::string>(), paper[1]["_id"].get<std::string>()};
        const auto dueIn = [&](const char* deck) {
            // The reply is kept whole: a loop over a field of a temporary reads freed memory.
            QSet<QString> due;
            if (QByteArray(deck) == "flashcards") {
                const Json reply = http().get(QStringLiteral("/api/flashcards/due?limit=50"), auth).json();
                for (const Json& c : reply["data"]["cards"]) due << QString::fromStdString(c.value("card_id", std::string())).remove(QStringLiteral("mcq-"));
            } else {
                const Json reply = http().get(QStringLiteral("/api/vozaza/daily?target=20"), auth).json();
                for (const Json& item : reply["data"]["items"]) due << QString::fromStdString(item.value("_id", std::string()));
            }
            return due;
        };
        const auto ids = [&](std::initializer_list<int> which) {
            QSet<QString> out;
            for (int i : which) out << QString::fromStdString(questions[i]);
            return out;
        };
        QCOMPARE(dueIn("flashcards"), ids({0, 1}));
        QCOMPARE(dueIn("recall"), ids({0, 1}));
        const auto review = [&](const char* deck, int question) {
            if (QByteArray(deck) == "flashcards")
                return http().postJson(QStringLiteral("/api/flashcards/review"), Json{{"card_id", "mcq-" + questions[question]}, {"rating", "good"},
                                                                                     {"mode_used", "classic"}, {"time_spent_ms", 3000}}, auth).status;
            return http().postJson(QStringLiteral("/api/vozaza/review"), Json{{"item_id", questions[question]}, {"rating", "good"}, {"was_correct", true},
                                                                            {"mode_used", "flashcard"}, {"time_spent_ms", 3000}}, auth).status;
        };
        const auto intervalOf = [&](int question) {
            const Json record = figures();
            for (const Json& row : record["flashcards"]["question_cards"])
                if (row.value("question_id", std::string()) == questions[question]) return row.value("interval_days", -1);
            return -1;
        };
        QCOMPARE(review("flashcards", 0), 200);
        QCOMPARE(dueIn("recall"), ids({1}));
        QCOMPARE(dueIn("flashcards"), ids({1}));
        QCOMPARE(review("recall", 1), 200);
        QCOMPARE(dueIn("flashcards"), QSet<QString>());
        QCOMPARE(dueIn("recall"), QSet<QString>());
        QCOMPARE(http().get(QStringLiteral("/api/vozaza/stats"), auth).json()["data"]["due"].value("total", -1), 0);
        QCOMPARE(http().get(QStringLiteral("/api/flashcards/library"), auth).json()["data"]["stats"].value("due_now", -1), 0);
        QCOMPARE(intervalOf(0), 3);
        QCOMPARE(intervalOf(1), 3);
        QCOMPARE(review("recall", 0), 200);
        QCOMPARE(review("flashcards", 1), 200);
        QCOMPARE(intervalOf(0), 8);
        QCOMPARE(intervalOf(1), 8);
    }

    // The day's challenge is the day the hub's week calendar marks today (by the UTC weekday,
    // Sunday first): its theme by name and a challenge type by its wire name, done once the
    // student has handed in a daily challenge run that day.
    void theDailyChallengeIsTheThemeOfTheDay() {
        const Headers auth = newAccount();
        QVERIFY(!auth.isEmpty());
        static const char* const week[] = {"Showdown", "Mixed", "Trauma", "Weak Day", "Throwback", "Sprint", "Subject"};
        static const QStringList types{"rapid_fire", "survival", "sprint", "streak_master", "versus"};
        const auto daily = [&] { return http().get(QStringLiteral("/api/challenge/daily"), auth).json()["data"]; };
        const Json today = daily();
        QCOMPARE(today["daily"].value("theme_name", std::string()), std::string(week[QDateTime::currentDateTimeUtc().date().dayOfWeek() % 7]));
        QVERIFY2(types.contains(QString::fromStdString(today["daily"].value("challenge_type", std::string()))), today.dump().c_str());
        QCOMPARE(today.value("already_attempted", true), false);
        const HttpResult started = http().postJson(QStringLiteral("/api/challenge/start"),
                                                   Json{{"challenge_type", today["daily"]["challenge_type"]}, {"source_type", "daily_challenge"}}, auth);
        QCOMPARE(started.status, 200);
        const Json run = started.json()["data"];
        const Json& q = run["questions"][0];
        const Json answers = Json::array({{{"question_id", q["_id"]}, {"selected_option", q["correct_option"]}, {"correct_option", q["correct_option"]},
                                           {"is_correct", true}, {"time_used_seconds", 5}, {"timed_out", false}, {"skipped", false}}});
        QCOMPARE(http().postJson(QStringLiteral("/api/challenge/%1/submit").arg(QString::fromStdString(run["session_id"].get<std::string>())),
                                 Json{{"answers", answers}, {"best_streak", 1}, {"end_reason", "quit"}}, auth).status,
                 200);
        QCOMPARE(daily().value("already_attempted", false), true);
        QVERIFY2(daily()["daily"] == today["daily"], today.dump().c_str());
    }

    // A teach-back is graded on the beats its card shows, and the praise says what the score
    // says: a right explanation of one beat of a long explanation covers that beat, the whole
    // explanation passes, words beside the point score nothing and are not praised.
    void teachBackIsGradedOnItsOwnBeats_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("transcript");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("praise");
        const QString partly = QStringLiteral("Good start — you named part of the mechanism.");
        QTest::newRow("one beat of a long sentence")
            << "q-card-006" << "A fall in systolic blood pressure during exercise points to left main or three vessel disease." << 33 << partly;
        QTest::newRow("the first of a list") << "q-card-002" << "shock haemodynamic instability or cardiogenic shock needs angiography within 2 hours" << 33 << partly;
        QTest::newRow("the whole explanation")
            << "q-card-006"
            << "A fall in systolic pressure with exercise, early-onset ST depression at low workload and prolonged recovery changes all predict "
               "extensive disease; exertional hypotension is the strongest single marker."
            << 100 << "Clear explanation — you carried the key points.";
        QTest::newRow("beside the point") << "q-card-002" << "I am not sure what this one is about at all." << 0
                                          << "Not yet — none of the key points came through.";
    }
    void teachBackIsGradedOnItsOwnBeats() {
        QFETCH(QString, question);
        QFETCH(QString, transcript);
        const Headers auth = newAccount();
        QVERIFY(!auth.isEmpty());
        // Six other questions bookmarked before it take the six modes before the teach-back, so
        // the question comes as a teach-back card.
        QStringList bookmarks;
        for (const char* id : {"q-card-001", "q-card-002", "q-card-004", "q-card-005", "q-card-007", "q-card-008", "q-card-009"})
            if (question != QLatin1String(id) && bookmarks.size() < 6) bookmarks << QString::fromLatin1(id);
        bookmarks << question;
        for (const QString& id : bookmarks)
            QCOMPARE(http().postJson(QStringLiteral("/api/Bookmark/create"), Json{{"exam_id", ""}, {"question_id", id.toStdString()}, {"bookmarks", true}}, auth).status, 201);
        Json item;
        const Json daily = http().get(QStringLiteral("/api/vozaza/daily?target=20"), auth).json();
        for (const Json& i : daily["data"]["items"])
            if (i.value("type", "") == "teach_prompt") item = i;
        QVERIFY2(item.is_object() && item.value("_id", "") == question.toStdString(), daily.dump().c_str());
        const Json verdict = http().postJson(QStringLiteral("/api/vozaza/teach/evaluate"),
                                             Json{{"item_id", item["_id"]}, {"transcript", transcript.toStdString()}}, auth).json()["data"];
        QTEST(verdict.value("score", -1), "score");
        QTEST(QString::fromStdString(verdict.value("praise", "")), "praise");
        // What it missed is among the beats the card showed, and the beats covered are not in it.
        QStringList beats;
        for (const Json& b : item["expected_points"]) beats << QString::fromStdString(b.get<std::string>());
        const int missed = int(verdict["missed"].size());
        for (const Json& m : verdict["missed"]) QVERIFY2(beats.contains(QString::fromStdString(m.value("point", ""))), verdict.dump().c_str());
        QCOMPARE(verdict.value("score", -1), (int(beats.size()) - missed) * 100 / int(beats.size()));
    }

    // Highlights from an earlier highlighter come only with an account that reviewed before it
    // (the seeded demo student); a new student's first solution brings none to restore.
    void olderHighlightsAreTheAccountsOwn_data() {
        QTest::addColumn<bool>("seeded");
        QTest::newRow("a new student") << false;
        QTest::newRow("the demo student") << true;
    }
    void olderHighlightsAreTheAccountsOwn() {
        QFETCH(bool, seeded);
        Headers auth = newAccount();
        if (seeded) {
            const HttpResult in = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}});
            auth = {{"Authorization", QByteArray::fromStdString(in.json().value("token", std::string()))}};
        }
        QVERIFY(!auth.isEmpty() && !auth[0].second.isEmpty());
        const HttpResult created = http().postJson(QStringLiteral("/api/v2/UserExam/create"),
            Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                 {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false}}, auth);
        QCOMPARE(created.status, 201);
        const QString ue = QString::fromStdString(created.json()["_id"].get<std::string>());
        http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth);
        const Json rows = http().get(QStringLiteral("/api/v2/getSolutionV2/") + ue, auth).json();
        QVERIFY2(rows.is_array() && !rows.empty(), rows.dump().c_str());
        QCOMPARE(rows[0].value("isHighlight", !seeded), seeded);
        QCOMPARE(rows[0]["annotation_data"].empty(), !seeded);
    }

    // The practice card's advice counts the wrong answers in English: one question, two questions.
    void practiceAdviceCountsItsWrongAnswers_data() {
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<QString>("headline");
        QTest::newRow("one wrong") << QByteArray("rw") << QStringLiteral("1 question to revisit");
        QTest::newRow("two wrong") << QByteArray("rww") << QStringLiteral("2 questions to revisit");
    }
    void practiceAdviceCountsItsWrongAnswers() {
        QFETCH(QByteArray, plan);
        const Headers auth = newAccount();
        QVERIFY(!auth.isEmpty());
        answer(plan, true, false, 30, auth);
        const Json advice = http().get(QStringLiteral("/api/practice/recommendation?exam_id=exam-card-t1"), auth).json();
        QTEST(QString::fromStdString(advice.value("headline", std::string())), "headline");
    }

    void initTestCase() {
        QVERIFY(sandbox.start());
        firstLecture_ = QStringLiteral("vid-card-1");
    }

    void figureFollowsTheActivity_data() {
        QTest::addColumn<QString>("activity");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<int>("expected");
        const QString streak = QStringLiteral("/api/daily-streak"), board = QStringLiteral("/api/leaderboard/study?period=day&scope=all");
        const QString week = QStringLiteral("/api/user/activity-summary"), errors = QStringLiteral("/api/student/error-book/summary");
        QTest::newRow("practice: questions today") << "practice rrrw" << streak << "/data/mcqs_solved" << 4;
        QTest::newRow("practice: right today") << "practice rrrw" << streak << "/data/today_correct" << 3;
        QTest::newRow("practice: accuracy today") << "practice rrrw" << streak << "/data/today_accuracy" << 75;
        QTest::newRow("practice: streak") << "practice rrrw" << streak << "/data/current_streak_days" << 1;
        QTest::newRow("practice: study minutes (2 min on the clock)") << "practice rrrw" << streak << "/data/study_minutes" << 2;
        QTest::newRow("practice: an error per wrong answer") << "practice rrrw" << errors << "/summary/active" << 1;
        // The bookmarked questions' verdicts and times; a new account has bookmarked nothing.
        const QString facets = QStringLiteral("/api/bookmarks/unified/filter-facets");
        QTest::newRow("a new account: no bookmarks of its own") << "practice rrrw" << QStringLiteral("/api/bookmarks/unified")
                                                             << "/data/stats/total" << 0;
        QTest::newRow("practice: bookmarked wrong") << "bookmarked practice rrrw" << facets << "/data/mcq_tags/wrong" << 1;
        QTest::newRow("practice: bookmarked right") << "bookmarked practice rrrw" << facets << "/data/mcq_tags/correct" << 3;
        // An error-book retry is an answer like any other: the day's questions, the week's, a
        // topic's right answers and the bookmark's latest verdict count it; its entry stays.
        const QString retried = QStringLiteral("bookmarked practice rrrw, its error retried right");
        QTest::newRow("retry: questions today") << retried << streak << "/data/mcqs_solved" << 5;
        QTest::newRow("retry: right today") << retried << streak << "/data/today_correct" << 4;
        QTest::newRow("retry: the week's questions") << retried << week << "/data/week/questions_answered" << 5;
        QTest::newRow("retry: the topic's right answers") << retried << QStringLiteral("/api/user/topic-mastery") << "/data/topics/0/correct" << 4;
        QTest::newRow("retry: bookmarked wrong") << retried << facets << "/data/mcq_tags/wrong" << 0;
        QTest::newRow("retry: bookmarked right") << retried << facets << "/data/mcq_tags/correct" << 4;
        QTest::newRow("retry: the entry stays") << retried << errors << "/summary/active" << 1;
        QTest::newRow("retry: the search's error card counts its streak") << retried << QStringLiteral("/api/v2/search?q=cardiology&limit=50")
                                                                      << "/data/grouped/error/results/0/retry_streak" << 1;
        QTest::newRow("practice: 30 s a question is not slow") << "bookmarked practice rrrw" << facets << "/data/mcq_tags/slow" << 0;
        QTest::newRow("practice: 100 s a question is slow") << "bookmarked slow practice rrrw" << facets << "/data/mcq_tags/slow" << 4;
        // A challenge's picks are questions answered that day, judged when the run is handed in;
        // a time-out picks nothing.
        QTest::newRow("challenge: questions today") << "challenge rw." << streak << "/data/mcqs_solved" << 2;
        QTest::newRow("challenge: right today") << "challenge rw." << streak << "/data/today_correct" << 1;
        QTest::newRow("challenge: a day of the streak") << "challenge rw." << streak << "/data/current_streak_days" << 1;
        QTest::newRow("practice and challenge: questions today") << "practice rrrw, challenge rw." << streak << "/data/mcqs_solved" << 6;
        // Answering is study time wherever it happens: a challenge's picks, a recall item and a
        // flashcard reviewed.
        QTest::newRow("practice and challenge: study minutes") << "practice 56 s, challenge rw." << streak << "/data/study_minutes" << 1;
        QTest::newRow("practice and challenge: the board's answering minutes") << "practice 56 s, challenge rw." << board << "/me/mcq_min" << 1;
        QTest::newRow("recall review: study minutes") << "a wrong answer, its recall item reviewed 2 min" << streak << "/data/study_minutes" << 2;
        QTest::newRow("flashcard review: study minutes") << "a card made and reviewed 3 min" << streak << "/data/study_minutes" << 3;
        QTest::newRow("flashcard review: the week's time spent") << "a card made and reviewed 3 min" << week << "/data/week/time_spent_minutes" << 3;
        QTest::newRow("practice and challenge: accuracy today") << "practice rrrw, challenge rw." << streak << "/data/today_accuracy" << 67;
        QTest::newRow("running test: counted, not judged") << "running test rrrw" << streak << "/data/today_correct" << 0;
        QTest::newRow("running test: no error yet") << "running test rrrw" << errors << "/summary/active" << 0;
        // Paused after 2 minutes of its 15: the time used counts, not the 13 minutes left.
        QTest::newRow("running test: study minutes (2 min used)") << "running test rrrw" << streak << "/data/study_minutes" << 2;
        QTest::newRow("running test: the board's answering minutes") << "running test rrrw" << board << "/me/mcq_min" << 2;
        QTest::newRow("submitted test: the board's answering minutes") << "submitted test rrrrrwwwww" << board << "/me/mcq_min" << 10;
        QTest::newRow("submitted test: the week's time spent") << "submitted test rrrrrwwwww" << week << "/data/week/time_spent_minutes" << 10;
        QTest::newRow("submitted test: five errors") << "submitted test rrrrrwwwww" << errors << "/summary/active" << 5;
        QTest::newRow("reading: study minutes") << "read a page 3 min" << streak << "/data/study_minutes" << 3;
        QTest::newRow("reading: pages read") << "read a page 3 min" << streak << "/data/notes_pages_read" << 1;
        // The page the notes reader saves as the note's progress is a page read, once a page a day.
        QTest::newRow("reading: pages the reader saved") << "reader saves pages 2, 3, 2" << streak << "/data/notes_pages_read" << 2;
        QTest::newRow("reading: the board's reading minutes") << "read a page 3 min" << board << "/me/notes_min" << 3;
        QTest::newRow("watching: video minutes") << "watch a lecture 4 min" << streak << "/data/videos_minutes" << 4;
        // A day's study is rounded to the nearest minute: a 49-second test is a minute's study.
        // The week is the days' minutes added, as the home showed them each day.
        QTest::newRow("a short test: study minutes") << "a test of 49 s" << streak << "/data/study_minutes" << 1;
        QTest::newRow("two short days: study minutes today") << "practice 40 s yesterday and today" << streak << "/data/study_minutes" << 1;
        QTest::newRow("two short days: the week's time spent") << "practice 40 s yesterday and today" << week << "/data/week/time_spent_minutes" << 2;
        QTest::newRow("two short days: the week's board minutes")
            << "practice 40 s yesterday and today" << QStringLiteral("/api/leaderboard/study?period=week&scope=all") << "/me/total_min" << 2;
        // The day's study is the seconds of all its kinds together, rounded to minutes once: never
        // less than one of its parts, nor than the parts' minutes added.
        QTest::newRow("reading and watching: study minutes") << "read 80 s and watch 80 s" << streak << "/data/study_minutes" << 3;
        QTest::newRow("reading and watching: video minutes") << "read 80 s and watch 80 s" << streak << "/data/videos_minutes" << 1;
        QTest::newRow("watching: the week's videos") << "watch a lecture 4 min" << week << "/data/week/videos_watched" << 1;
        QTest::newRow("challenge: the week's questions") << "challenge rw." << week << "/data/week/questions_answered" << 2;
        QTest::newRow("watching: the board's minutes") << "watch a lecture 4 min" << board << "/me/total_min" << 4;
        // A lecture is watched in the week only when something played: a place reported with
        // nothing played (opened at its resume point and left) watches no lecture.
        QTest::newRow("a note read to its end: no video watched") << "read a note to its end" << week << "/data/week/videos_watched" << 0;
        QTest::newRow("opened at a resume point: no video watched") << "open a lecture at its resume point 4:00" << week
                                                                 << "/data/week/videos_watched" << 0;
        QTest::newRow("seeking before the first timed report: no video watched") << "open a lecture, seek to 4:00 at once" << week
                                                                                << "/data/week/videos_watched" << 0;
        QTest::newRow("seeking: no video minutes") << "watch 20 s, then seek to 5:00 and to 8:51" << streak << "/data/videos_minutes" << 0;
        QTest::newRow("seeking: no study minutes") << "watch 20 s, then seek to 5:00 and to 8:51" << streak << "/data/study_minutes" << 0;
        QTest::newRow("seeking before the first timed report: no video minutes") << "open a lecture, seek to 4:00 at once" << streak
                                                                                << "/data/videos_minutes" << 0;
        QTest::newRow("opened at a resume point: nothing played yet") << "open a lecture at its resume point 4:00" << streak
                                                                   << "/data/videos_minutes" << 0;
        QTest::newRow("a first record past a short lecture's length") << "a 4-second lecture's first record says 4:00" << streak
                                                                      << "/data/videos_minutes" << 0;
        QTest::newRow("seeking while paused: only the time played (2:38)") << "watch 2:30, pause, seek to 8:00 and play" << streak
                                                                    << "/data/videos_minutes" << 3;
        // The progress page's watch time is the time played, as the home's video minutes are,
        // not how far the lecture's place was moved.
        const QString progress = QStringLiteral("/api/getAllProgress");
        QTest::newRow("watching: the progress page's watch time") << "watch a lecture 4 min" << progress << "/completedVideoDuration" << 4;
        QTest::newRow("seeking: no watch time on the progress page") << "watch 20 s, then seek to 5:00 and to 8:51" << progress
                                                                     << "/completedVideoDuration" << 0;
        QTest::newRow("seeking while paused: the progress page's watch time (2:38)") << "watch 2:30, pause, seek to 8:00 and play" << progress
                                                                                   << "/completedVideoDuration" << 3;
    }
    void figureFollowsTheActivity() {
        QFETCH(QString, activity);
        QFETCH(QString, path);
        QFETCH(QString, pointer);
        QFETCH(int, expected);
        const Headers auth = newAccount();
        QVERIFY(!auth.isEmpty());
        this->activity(activity, auth);
        const Json reply = http().get(path, auth).json();
        const Json::json_pointer at(pointer.toStdString());
        QVERIFY2(reply.contains(at), reply.dump().substr(0, 300).c_str());
        QCOMPARE(reply[at].get<int>(), expected);
    }

    // The study board ranks the students who studied in its window: a student with no minutes is
    // not on it (no rank, no participant, no row) on either scope, and once they have studied
    // they take a rank, each row shown once: "Near you" holds none of the top rows.
    void theStudyBoardRanksOnlyTheMinutesStudied() {
        const Headers auth = newAccount();
        QVERIFY(!auth.isEmpty());
        const auto board = [&](const char* scope) { return http().get(QStringLiteral("/api/leaderboard/study?period=day&scope=%1").arg(QLatin1String(scope)), auth).json(); };
        const auto listsMe = [](const Json& rows) { return std::any_of(rows.begin(), rows.end(), [](const Json& row) { return row.value("is_me", false); }); };
        for (const char* scope : {"all", "friends"}) {
            const Json idle = board(scope);
            QVERIFY2(idle["me"]["rank"].is_null() && idle["me"].value("total_min", -1) == 0, idle.dump().c_str());
            QVERIFY2(!listsMe(idle["top"]) && !listsMe(idle["neighbors"]), idle.dump().c_str());
        }
        QCOMPARE(board("friends").value("participants", -1), 0);  // "First in — be the one to break the ice."

        activity(QStringLiteral("practice rrrw"), auth);
        const Json friends = board("friends");
        QCOMPARE(friends.value("participants", -1), 1);
        QCOMPARE(friends["me"].value("rank", 0), 1);
        QVERIFY2(listsMe(friends["top"]) && friends["neighbors"].empty(), friends.dump().c_str());
        const Json all = board("all");
        const int rank = all["me"].value("rank", 0);
        QVERIFY2(rank > 0 && listsMe(all["neighbors"]) != (rank <= 3), all.dump().c_str());
        std::vector<std::string> shown;
        for (const char* list : {"top", "neighbors"})
            for (const Json& row : all[list]) shown.push_back(row.value("user_id", std::string()));
        QVERIFY2(std::set<std::string>(shown.begin(), shown.end()).size() == shown.size(), all.dump().c_str());
    }

    // The week's recap is a light week only when the activity card's week is empty too: a week
    // of reading alone, or of a challenge's picks, is a week with data.
    void aWeekWithDataIsNoLightWeek_data() {
        QTest::addColumn<QString>("activity");
        QTest::addColumn<QString>("status");
        QTest::newRow("nothing") << "" << "skipped";
        QTest::newRow("reading") << "read a page 3 min" << "ready";
        QTest::newRow("a challenge") << "challenge rw." << "ready";
        QTest::newRow("practice") << "practice rrrw" << "ready";
    }
    void aWeekWithDataIsNoLightWeek() {
        QFETCH(QString, activity);
        QFETCH(QString, status);
        const Headers auth = newAccount();
        QVERIFY(!auth.isEmpty());
        if (!activity.isEmpty()) this->activity(activity, auth);
        QCOMPARE(QString::fromStdString(http().get(QStringLiteral("/api/user/weekly-summary"), auth).json()["data"].value("status", std::string())), status);
    }

    // Only a handed-in attempt stands in the paper's field: a paused timed test and a practice
    // left part-way have no rank in the record.
    void onlyAHandedInAttemptIsRanked_data() {
        QTest::addColumn<QString>("activity");
        QTest::addColumn<bool>("ranked");
        QTest::newRow("paused timed test") << "running test rrrw" << false;
        QTest::newRow("practice left part-way") << "practice rrrw" << false;
        QTest::newRow("submitted test") << "submitted test rrrrrwwwww" << true;
    }
    void onlyAHandedInAttemptIsRanked() {
        QFETCH(QString, activity);
        QFETCH(bool, ranked);
        const Headers auth = newAccount();
        this->activity(activity, auth);
        const Json attempt = figures()["attempts"][0];
        QVERIFY2((attempt.value("rank", -1) > 0) == ranked, attempt.dump().c_str());
    }

    // A right answer marked as a guess is no error: the book's counts and its list hold the wrong
    // answer alone, while the guess stays listed under "lucky_guess" for the student to confirm.
    void aRightGuessIsNoError() {
        const Headers auth = newAccount();
        QVERIFY(!auth.isEmpty());
        answer("rwg", false, true, 30, auth);
        const QString base = QStringLiteral("/api/student/error-book");
        const Json summary = http().get(base + QStringLiteral("/summary"), auth).json()["summary"];
        QCOMPARE(summary.value("total", -1), 1);
        QCOMPARE(summary.value("active", -1), 1);
        QCOMPARE(summary["by_type"].value("lucky_guess", -1), 1);
        const Json list = http().get(base + QStringLiteral("?status=active&sort=priority&limit=100"), auth).json();
        QCOMPARE(list.value("total", -1), 1);
        QCOMPARE(list["items"][0].value("error_type", std::string()), std::string("incorrect"));
        const Json guesses = http().get(base + QStringLiteral("?status=active&filter_type=lucky_guess"), auth).json();
        QCOMPARE(guesses.value("total", -1), 1);
        const Json guess = guesses["items"][0];
        QCOMPARE(guess.value("student_answer", std::string()), guess.value("correct_option", std::string("?")));
        QCOMPARE(figures()["errors"].value("active", -1), 1);
    }

    // The record's own read agrees with what the endpoints served for the same activity.
    void theRecordAgreesWithTheEndpoints() {
        const Headers auth = newAccount();
        activity(QStringLiteral("practice rrrw"), auth);
        activity(QStringLiteral("read a page 3 min"), auth);
        activity(QStringLiteral("watch a lecture 4 min"), auth);
        const Json book = figures();
        const Json streak = http().get(QStringLiteral("/api/daily-streak"), auth).json()["data"];
        QCOMPARE(book["today"].value("answered", -1), streak.value("mcqs_solved", -2));
        QCOMPARE(book["study"].value("today", -1), streak.value("study_minutes", -2));
        QCOMPARE(book["study"].value("today", -1), 2 + 3 + 4);
        QCOMPARE(book["errors"].value("active", -1),
                 http().get(QStringLiteral("/api/student/error-book/summary"), auth).json()["summary"].value("active", -2));
        QCOMPARE(book["lectures"].value("started", -1), 1);
        QCOMPARE(book["totals"].value("accuracy", -1), 75);
    }

    // Sums of one level's children, read off the catalogue: {practised, questions}.
    std::pair<int, int> sumOf(const Json& rows) {
        std::pair<int, int> sum;
        for (const Json& row : rows) sum.first += row.value("practiceAnswersCount", 0), sum.second += row.value("questionCount", 0);
        return sum;
    }

    // One bank size and one count of practised questions: a timed test whose paper spans three
    // topics of two chapters, then part of another topic's paper in practice (two of its
    // questions met again). Every level counts each question once at its own topic, so a subject
    // is the sum of its chapters and a chapter of its topics; the profile, the chapter's topic
    // accuracies, the custom-module builder and the record say the same.
    void bankCountsAgreeAtEveryLevel() {
        const Headers auth = newAccount();
        answer("rrrrrwwwww", false, true, 30, auth);
        answer("rrw", true, false, 30, auth, QStringLiteral("exam-card-t2"));
        const Json bank = figures()["bank"];
        const Json subjects = http().get(QStringLiteral("/api/v3/getByCategory"), auth).json();
        QCOMPARE(sumOf(subjects), std::make_pair(bank.value("practised", -1), bank.value("questions", -1)));
        const Json profile = http().get(QStringLiteral("/api/getAllProgress"), auth).json();
        QCOMPARE(profile.value("mcqAttemtQuestion", -1), bank.value("practised", -2));
        QCOMPARE(profile.value("mcqQuestion", -1), bank.value("questions", -2));
        QCOMPARE(bank.value("practised", -1), 11);  // 10 of the test and the practice's 1 new one
        const Json builder = http().get(QStringLiteral("/api/getCategoryForCusom"), auth).json();
        for (const Json& subject : subjects) {
            const std::string id = subject.value("_id", std::string());
            QCOMPARE(subject.value("practiceAnswersCount", -1), bank["subjects"][id].value("practised", -2));
            const Json chapters = http().get(QStringLiteral("/api/v3/getBySubcategory/") + QString::fromStdString(id), auth).json();
            QCOMPARE(sumOf(chapters), std::make_pair(subject.value("practiceAnswersCount", -1), subject.value("questionCount", -1)));
            for (const Json& b : builder)
                if (b.value("_id", std::string()) == id) QCOMPARE(b.value("questionCount", -1), subject.value("questionCount", -2));
            for (const Json& chapter : chapters) {
                const QString chapterId = QString::fromStdString(chapter.value("subcategory_id", std::string()));
                const Json topics = http().get(QStringLiteral("/api/v3/getByTopic/") + chapterId, auth).json();
                QCOMPARE(sumOf(topics), std::make_pair(chapter.value("practiceAnswersCount", -1), chapter.value("questionCount", -1)));
                const Json accuracy = http().get(QStringLiteral("/api/practice/topic-accuracy?subcategory_id=") + chapterId, auth).json()["topics"];
                for (const Json& topic : topics)
                    QCOMPARE(accuracy.value(topic.value("topic_id", std::string()), Json::object()).value("answered", 0),
                             topic.value("practiceAnswersCount", -1));
            }
        }
    }

    // A paper's card and the hub read the student's own attempts of it: the handed-in test is
    // completed with its answers and right answers (never "Completed" beside no attempts), the
    // practice left part-way resumes at its first unanswered question, and the hub's question
    // pool counts every question of it answered in its own judged attempts (the handed-in test's
    // too, a paused test's not, another paper's never).
    // A timed test left open names no resume point on its paper: the device resumes it at the
    // question it was left on, which the paused card shows.
    void aPausedTestHasNoResumePoint() {
        const Headers auth = newAccount();
        answer("rrw", false, false, 30, auth);
        const Json test = http().get(QStringLiteral("/api/v4/getTestByTopic/top-card-acs"), auth).json()[0];
        QCOMPARE(test.value("isCompleted", true), false);
        QCOMPARE(test.value("answered_count", -1), 3);
        QVERIFY(!test.contains("next_unanswered_index"));
    }

    // A paper is completed by one rule on every screen: handed in, or practised to its last
    // question (a practice is never handed in; its card calls it complete then). So the status
    // filters' "Completed" and the student's record say what the practice card says.
    void aPaperIsCompletedByOneRule_data() {
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<bool>("practice");
        QTest::addColumn<bool>("submit");
        QTest::addColumn<bool>("completed");
        QTest::newRow("practice of every question") << QByteArray("rrrrrwwwww") << true << false << true;
        QTest::newRow("practice part-way") << QByteArray("rrrrrwwww") << true << false << false;
        QTest::newRow("timed test handed in part-way") << QByteArray("rrw") << false << true << true;
        QTest::newRow("timed test of every question, not handed in") << QByteArray("rrrrrwwwww") << false << false << false;
    }
    void aPaperIsCompletedByOneRule() {
        QFETCH(QByteArray, plan);
        QFETCH(bool, practice);
        QFETCH(bool, submit);
        QFETCH(bool, completed);
        const Headers auth = newAccount();
        answer(plan, practice, submit, 30, auth);
        const Json paper = http().get(QStringLiteral("/api/v4/getTestByTopic/top-card-acs"), auth).json()[0];
        QCOMPARE(paper.value("_id", std::string()), std::string("exam-card-t1"));
        QCOMPARE(paper.value("isAttempt", false), true);
        QCOMPARE(paper.value("isCompleted", !completed), completed);
        const Json attempts = http().get(QStringLiteral("/__sandbox/attempts?exam=exam-card-t1"), {}).json()["data"];
        bool recorded = false;
        for (const Json& a : attempts)
            if (a.value("id", std::string()) == lastAttempt_.toStdString()) {
                recorded = true;
                QCOMPARE(a.value("finished", !completed), completed);
            }
        QVERIFY(recorded);
    }

    void aPaperReadsItsOwnAttempts() {
        const Headers auth = newAccount();
        answer("rrrrrwwwww", false, true, 30, auth);
        answer("rrw", true, false, 30, auth, QStringLiteral("exam-card-t2"));
        const auto paper = [&](const char* topic) { return http().get(QStringLiteral("/api/v4/getTestByTopic/") + QLatin1String(topic), auth).json()[0]; };
        const Json test = paper("top-card-acs");
        QCOMPARE(test.value("isCompleted", false), true);
        QCOMPARE(test.value("answered_count", -1), 10);
        QCOMPARE(test.value("correct_count", -1), 5);
        QCOMPARE(test.value("highestScore", -1), 5 * 4 - 5);
        QCOMPARE(test.value("practiceAnswersCount", -1), 10);
        const Json practice = paper("top-card-cad");
        QCOMPARE(practice.value("isCompleted", true), false);
        QCOMPARE(practice.value("answered_count", -1), 3);
        QCOMPARE(practice.value("next_unanswered_index", -1), 3);
        // A pool counts the questions answered in the paper's own judged attempts, once each,
        // and every answer given there: the second paper's practice is its own, whatever the
        // first paper's test did with the two questions they share.
        const Json pool = http().get(QStringLiteral("/api/getMcqUserTestList/exam-card-t2"), auth).json()["practiceReport"];
        QCOMPARE(pool.value("attemptedQuestion", -1), 3);
        QCOMPARE(pool.value("correctAnswersCount", -1), 2);
        QCOMPARE(pool.value("incorrectAnswersCount", -1), 1);
        const auto poolOf = [&] { return http().get(QStringLiteral("/api/getMcqUserTestList/exam-card-t1"), auth).json()["practiceReport"]; };
        // The second paper's practice answered two of this paper's questions again: that is no
        // answer of this paper.
        QCOMPARE(poolOf().value("attemptedQuestion", -1), 10);
        QCOMPARE(poolOf().value("correctAnswersCount", -1), 5);
        QCOMPARE(poolOf().value("incorrectAnswersCount", -1), 5);
        // A later practice putting the first three right again adds three right answers; a
        // paused test's answers change nothing.
        answer("rrr", true, false, 30, auth);
        answer("wwwwwwwwww", false, false, 30, auth);
        QCOMPARE(poolOf().value("attemptedQuestion", -1), 10);
        QCOMPARE(poolOf().value("correctAnswersCount", -1), 8);
        QCOMPARE(poolOf().value("incorrectAnswersCount", -1), 5);
        answer("rrrrrrrr", true, false, 30, auth);
        QCOMPARE(poolOf().value("correctAnswersCount", -1), 16);
        QCOMPARE(poolOf().value("incorrectAnswersCount", -1), 5);
        const int questions = int(http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json().size());
        QCOMPARE(poolOf().value("skippedAnswersCount", -1), questions - 10);
    }

    // Answers given in a test of bookmarks belong to that test: the paper its questions came
    // from keeps its own attempt's figures, on its page and on its card, practice or test alike.
    void aBookmarkTestsAnswersAreItsOwn_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("a practice of bookmarks") << "practice";
        QTest::newRow("a test of bookmarks, handed in") << "test";
    }
    void aBookmarkTestsAnswersAreItsOwn() {
        QFETCH(QString, mode);
        const Headers auth = newAccount();
        answer("rrwww", false, true, 30, auth);
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        const Json ids{paper[0]["_id"], paper[1]["_id"], paper[2]["_id"], paper[5]["_id"]};
        const Json started = http().postJson(QStringLiteral("/api/bookmarks/unified/start-practice"),
                                             Json{{"mode", mode.toStdString()}, {"title", "Bookmarked MCQs"}, {"question_ids", ids}}, auth).json();
        const std::string id = started["data"].value("userExamId", std::string());
        QVERIFY2(!id.empty(), started.dump().c_str());
        for (const Json& q : ids)
            http().postJson(QStringLiteral("/api/CustomUserAnswer/create"),
                            Json{{"customUserExam_id", id}, {"question_id", q}, {"selected_option", "A"}, {"attempted", true}, {"time", "00:00:20"}}, auth);
        if (mode == QLatin1String("test")) http().get(QStringLiteral("/api/getCustomReportBySubmit/") + QString::fromStdString(id), auth);
        const Json pool = http().get(QStringLiteral("/api/getMcqUserTestList/exam-card-t1"), auth).json()["practiceReport"];
        QCOMPARE(pool.value("attemptedQuestion", -1), 5);
        QCOMPARE(pool.value("correctAnswersCount", -1), 2);
        QCOMPARE(pool.value("incorrectAnswersCount", -1), 3);
        const Json card = http().get(QStringLiteral("/api/v4/getTestByTopic/top-card-acs"), auth).json()[0];
        QCOMPARE(card.value("practiceAnswersCount", -1), 5);
    }

    // A lecture left part-way is resumed from either continue list: both send its address and
    // where the student stopped by the player's last report (whole seconds, as the lecture lists
    // send it), not the position it had when it was opened, and its length in seconds.
    void aLectureLeftPartWayCarriesItsResumePoint() {
        const Headers auth = newAccount();
        QCOMPARE(http().postJson(QStringLiteral("/api/CreateWatchingHistory"), Json{{"content_id", "vid-card-5"}, {"content_type", "video"}}, auth).status,
                 201);
        QCOMPARE(http().postJson(QStringLiteral("/api/ContentProgress"), Json{{"content_id", "vid-card-5"}, {"time", "647"}}, auth).status, 201);
        const Json home = http().get(QStringLiteral("/api/getHomePageHistory"), auth).json();
        const Json library = http().get(QStringLiteral("/api/getWatchingHistory"), auth).json()[0]["videoResults"];
        QVERIFY(home.is_array() && home.size() == 1 && library.is_array() && library.size() == 1);
        for (const Json& row : {home[0], library[0]}) {
            QCOMPARE(QString::fromStdString(row.value("pausedTime", std::string())), QStringLiteral("647"));
            QVERIFY(QString::fromStdString(row.value("videoLink", std::string())).endsWith(QStringLiteral("/media/lectures/vid-card-5.mp4")));
            QCOMPARE(row.value("duration", Json()).is_number() ? row["duration"].get<int>() : -1, 15 * 60 + 5);
        }
    }

    // The demo history is watched by each lecture's own length: the home's card of the lecture
    // watched half-way says no more than the lecture lasts (the one watched to its end is
    // finished, on no continue list), and the record's seconds watched are no more than the
    // lengths of the lectures started.
    void theDemoHistoryKeepsToTheLecturesLengths() {
        const HttpResult signedIn = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}});
        const Headers auth{{"Authorization", QByteArray::fromStdString(signedIn.json().value("token", std::string()))}};
        QVERIFY(!auth.first().second.isEmpty());
        for (const char* lecture : {"vid-card-1", "vid-card-2"})
            QCOMPARE(http().postJson(QStringLiteral("/api/CreateWatchingHistory"), Json{{"content_id", lecture}, {"content_type", "video"}}, auth).status,
                     201);
        const Json home = http().get(QStringLiteral("/api/getHomePageHistory"), auth).json();
        QVERIFY(home.is_array() && home.size() == 1);
        QCOMPARE(QString::fromStdString(home[0].value("_id", std::string())), QStringLiteral("vid-card-2"));
        QCOMPARE(home[0].value("duration", Json()).is_number() ? home[0]["duration"].get<int>() : -1, 4);
        QCOMPARE(QString::fromStdString(home[0].value("pausedTime", std::string())), QStringLiteral("2"));
        QCOMPARE(home[0].value("isCompleted", true), false);
        // The first two seeded lectures, of 4 s each: one whole, one half-way.
        QCOMPARE(http().get(QStringLiteral("/__sandbox/figures?phone=9876500001")).json()["data"]["lectures"].value("watched_seconds", -1), 4 + 2);
    }

    // A lecture the student finished has nothing left to continue: it leaves the home's strip
    // and the continue-learning library's lectures, whether the player reported its end or the
    // student marked it complete from a list, and the lecture lists count it finished; a lecture
    // left part-way stays in both lists, still unfinished. Opening a finished lecture again does
    // not put it back.
    void aFinishedLectureLeavesBothContinueLists_data() {
        QTest::addColumn<bool>("fromTheList");
        QTest::newRow("the player reports its end") << false;
        QTest::newRow("marked complete from a list") << true;
    }
    void aFinishedLectureLeavesBothContinueLists() {
        QFETCH(bool, fromTheList);
        const Headers auth = newAccount();
        for (const char* lecture : {"vid-card-5", "vid-card-1"})
            QCOMPARE(http().postJson(QStringLiteral("/api/CreateWatchingHistory"), Json{{"content_id", lecture}, {"content_type", "video"}}, auth).status,
                     201);
        QCOMPARE(http().postJson(QStringLiteral("/api/ContentProgress"), Json{{"content_id", "vid-card-5"}, {"time", "647"}}, auth).status, 201);
        // The lectures each list holds, with their flags, and the one the catalogue has finished.
        const auto listed = [&] {
            QStringList home, library;
            for (const Json& row : http().get(QStringLiteral("/api/getHomePageHistory"), auth).json())
                home << QString::fromStdString(row.value("_id", std::string())) + (row.value("isCompleted", true) ? " finished" : "");
            const Json lectures = http().get(QStringLiteral("/api/getWatchingHistory"), auth).json()[0]["videoResults"];
            for (const Json& row : lectures)
                library << QString::fromStdString(row.value("_id", std::string())) + (row.value("isCompleted", true) ? " finished" : "");
            home.sort();
            library.sort();
            return std::make_pair(home, library);
        };
        const auto finishedInTheCatalogue = [&] {
            return http().get(QStringLiteral("/api/v2/getVideosByContentId/vid-card-5"), auth).json()[0].value("isCompleted", false);
        };
        const QStringList both{"vid-card-1", "vid-card-5"};
        QCOMPARE(listed(), std::make_pair(both, both));
        QVERIFY(!finishedInTheCatalogue());
        if (fromTheList) {
            std::string historyId;
            const Json lectures = http().get(QStringLiteral("/api/getWatchingHistory"), auth).json()[0]["videoResults"];
            for (const Json& row : lectures)
                if (row.value("_id", std::string()) == "vid-card-5") historyId = row.value("historyId", std::string());
            QVERIFY(!historyId.empty());
            QCOMPARE(http().postJson(QStringLiteral("/api/markContinueComplete/") + QString::fromStdString(historyId), Json{{"type", "video"}}, auth).status,
                     200);
        } else {
            QCOMPARE(http().postJson(QStringLiteral("/api/CreateVideoHistory"), Json{{"content_id", "vid-card-5"}}, auth).status, 201);
        }
        const QStringList left{"vid-card-1"};
        QCOMPARE(listed(), std::make_pair(left, left));
        QVERIFY(finishedInTheCatalogue());
        QCOMPARE(http().postJson(QStringLiteral("/api/CreateWatchingHistory"), Json{{"content_id", "vid-card-5"}, {"content_type", "video"}}, auth).status,
                 201);
        QCOMPARE(listed(), std::make_pair(left, left));
    }

    // A note read to its last page has nothing left to continue: it leaves the home's strip and
    // the continue-learning library, while a note left part-way stays in both.
    void aNoteReadToItsEndLeavesContinueLearning() {
        const Headers auth = newAccount();
        for (const char* note : {"note-card-1", "note-neph-1"})
            QCOMPARE(http().postJson(QStringLiteral("/api/CreateWatchingHistory"), Json{{"content_id", note}, {"content_type", "pdf"}}, auth).status, 201);
        const auto save = [&](const char* note, int page) {
            return http().postJson(QStringLiteral("/api/ContentProgress"), Json{{"content_id", note}, {"pageNumber", page}}, auth).status;
        };
        QCOMPARE(save("note-card-1", 2), 201);
        QCOMPARE(save("note-neph-1", 1), 201);
        const auto listed = [&] {
            QStringList home, library;
            for (const Json& row : http().get(QStringLiteral("/api/getHomePageHistory"), auth).json())
                home << QString::fromStdString(row.value("_id", std::string()));
            const Json notes = http().get(QStringLiteral("/api/getWatchingHistory"), auth).json()[1]["pdfResults"];
            for (const Json& row : notes)
                library << QString::fromStdString(row.value("_id", std::string()));
            home.sort();
            library.sort();
            return std::make_pair(home, library);
        };
        const QStringList both{"note-card-1", "note-neph-1"};
        QCOMPARE(listed(), std::make_pair(both, both));
        // The cardiology note's fifth and last page, then back to its first: it stays read.
        QCOMPARE(save("note-card-1", 5), 201);
        QCOMPARE(save("note-card-1", 1), 201);
        const QStringList left{"note-neph-1"};
        QCOMPARE(listed(), std::make_pair(left, left));
    }

    // The bookmarks' outcome counts follow the practice of bookmarks: a bookmarked question
    // answered there counts by that answer when it is later than the paper's, right or wrong.
    void bookmarkCountsFollowTheirPractice_data() {
        QTest::addColumn<int>("practised");  // the question answered in the practice, -1 for none
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("correct");
        QTest::newRow("no practice") << -1 << true << 1 << 3;
        QTest::newRow("the wrong one answered right") << 3 << true << 0 << 4;
        QTest::newRow("a right one answered wrong") << 0 << false << 2 << 2;
    }
    void bookmarkCountsFollowTheirPractice() {
        QFETCH(int, practised);
        QFETCH(bool, right);
        QFETCH(int, wrong);
        QFETCH(int, correct);
        const Headers auth = newAccount();
        answer("rrrw", false, true, 30, auth);
        bookmarkFirst(4, auth);
        if (practised >= 0) {
            const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
            const Json& q = paper[practised];
            const Json started = http().postJson(QStringLiteral("/api/bookmarks/unified/start-practice"),
                                                 Json{{"mode", "practice"}, {"title", "Bookmarked MCQs"}, {"question_ids", Json{q["_id"]}}}, auth).json();
            const std::string key = q["correct_option"].get<std::string>();
            QCOMPARE(http().postJson(QStringLiteral("/api/CustomUserAnswer/create"),
                                     Json{{"customUserExam_id", started["data"].value("userExamId", std::string())}, {"question_id", q["_id"]},
                                          {"selected_option", right ? key : key == "A" ? "B" : "A"}, {"attempted", true}, {"time", "00:00:20"}},
                                     auth).status,
                     201);
        }
        const Json counts = figures()["bookmarks"];
        QCOMPARE(counts.value("wrong", -1), wrong);
        QCOMPARE(counts.value("correct", -1), correct);
    }

    // The coach's mistakes to review are the questions whose latest answer is wrong, counted as
    // they stand when the plan is read, not when the day's plan was made: a question answered
    // right since, in a practice or an error-book retry, is no longer one.
    void theMistakesToReviewAreTheLatestWrongAnswers() {
        const Headers auth = newAccount();
        const auto review = [&]() {
            const Json plan = http().get(QStringLiteral("/api/brain/daily-plan"), auth).json();
            for (const Json& task : plan["plan"]["tasks"])
                if (task.value("task_id", std::string()) == "review-mistakes")
                    return QString::fromStdString(task.value("description", std::string()) + " " + task.value("status", std::string()));
            return QString();
        };
        answer("rrrw", true, false, 30, auth);
        QCOMPARE(review(), QStringLiteral("1 question answered wrongly. pending"));
        answer("rrww", true, false, 30, auth);
        QCOMPARE(review(), QStringLiteral("2 questions answered wrongly. pending"));
        answer("rrrw", true, false, 30, auth);  // the third question answered right since
        QCOMPARE(review(), QStringLiteral("1 question answered wrongly. pending"));
        const Json entries = http().get(QStringLiteral("/api/student/error-book"), auth).json()["items"];
        for (const Json& e : entries)
            http().postJson(QStringLiteral("/api/student/error-book/%1/retry").arg(QString::fromStdString(e["_id"].get<std::string>())),
                            Json{{"is_correct", true}, {"time_spent_seconds", 20}}, auth);
        QCOMPARE(review(), QStringLiteral("0 questions answered wrongly. completed"));
    }

    // The week's goals count the plan's week: a test handed in ten days ago is no answer of it.
    void theWeeksGoalsCountTheWeek() {
        const Headers auth = newAccount();
        answer("rrrrrwwwww", false, true, 60, auth);
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/attempts/age"), Json{{"attempt", lastAttempt_.toStdString()}, {"days", 10}}).status, 200);
        answer("rrrw", true, false, 30, auth);
        const Json goals = http().get(QStringLiteral("/api/brain/weekly-plan"), auth).json()["plan"]["weekly_goals"];
        QCOMPARE(goals[0].value("description", std::string()), std::string("Answer 150 questions (4 so far)"));
        QCOMPARE(goals[1].value("description", std::string()), std::string("Finish two tests (0 submitted)"));
    }

    // The paper's advice counts the questions to revisit, each by its latest answer: one wrong in
    // the test and again in practice is one question.
    void adviceCountsQuestionsToRevisit() {
        const Headers auth = newAccount();
        answer("wwwr", false, true, 30, auth);
        answer("w", true, false, 30, auth);
        const Json advice = http().get(QStringLiteral("/api/practice/recommendation?exam_id=exam-card-t1"), auth).json();
        QCOMPARE(advice.value("headline", std::string()), std::string("3 questions to revisit"));
        // Put right in practice, it is no longer to revisit.
        answer("rr", true, false, 30, auth);
        QCOMPARE(http().get(QStringLiteral("/api/practice/recommendation?exam_id=exam-card-t1"), auth).json().value("headline", std::string()),
                 std::string("1 question to revisit"));
    }

    // A paper stays in the home's strip and the continue-learning library while the student has
    // an attempt of it to go on with (or has only opened it); opened again after its attempts
    // were all handed in, it has nothing to resume and is not listed.
    void aPaperIsListedWhileItHasAnAttemptToGoOn_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("listed");
        QTest::newRow("opened only") << "" << true;
        QTest::newRow("a practice begun") << "practice rrrw" << true;
        QTest::newRow("a timed test left running") << "running test rrrw" << true;
        QTest::newRow("a timed test handed in, its page opened again") << "submitted test rrrrrwwwww" << false;
    }
    void aPaperIsListedWhileItHasAnAttemptToGoOn() {
        QFETCH(QString, before);
        QFETCH(bool, listed);
        const Headers auth = newAccount();
        if (!before.isEmpty()) activity(before, auth);
        QCOMPARE(http().postJson(QStringLiteral("/api/CreateWatchingTest"), Json{{"exam_id", "exam-card-t1"}, {"test_type", "exam"}}, auth).status,
                 201);
        QStringList home, library;
        for (const Json& row : http().get(QStringLiteral("/api/getHomePageHistory"), auth).json())
            home << QString::fromStdString(row.value("_id", std::string()));
        const Json tests = http().get(QStringLiteral("/api/getWatchingHistory"), auth).json()[2]["examResults"];
        for (const Json& row : tests) library << QString::fromStdString(row.value("_id", std::string()));
        const QStringList expected = listed ? QStringList{QStringLiteral("exam-card-t1")} : QStringList{};
        QCOMPARE(home, expected);
        QCOMPARE(library, expected);
    }

    // The search's topic card counts what the search lists: each bucket's count is of all its
    // hits (more than one page for a whole subject), and a paper's exact title finds the paper,
    // as a hit of type "test" that opens the paper's own page. The card's figures are the chips'
    // counts, one figure each: a paper the MCQ bucket lists is one MCQ hit on both (not its
    // questions on the card), and a padded text counts as the trimmed one the search reads.
    void searchCountsWhatItFinds_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("paper");
        QTest::newRow("a paper's title") << "Cardiology Test 1" << "exam-card-t1";
        QTest::newRow("a topic with a paper of its name") << "Chronic coronary disease" << "";
        QTest::newRow("a stem's word") << "ECG" << "";
        QTest::newRow("a subject, past one page") << "cardiology" << "";
        QTest::newRow("padded") << " STEMI " << "";
    }
    void searchCountsWhatItFinds() {
        QFETCH(QString, query);
        QFETCH(QString, paper);
        const Headers auth = newAccount();
        const QString q = QString::fromLatin1(QUrl::toPercentEncoding(query));
        const Json found = http().get(QStringLiteral("/api/v2/search?q=") + q, auth).json()["data"];
        const Json card = http().get(QStringLiteral("/api/v2/search/topic-overview?topic=") + q, auth).json()["data"]["counts"];
        int total = 0;
        for (const char* bucket : {"mcq", "notes", "video", "error", "bookmark"}) {
            const int count = found["grouped"].value(bucket, Json::object()).value("count", 0);
            QVERIFY2(card.value(bucket, -1) == count, qPrintable(QStringLiteral("%1: card %2, chip %3").arg(QLatin1String(bucket)).arg(card.value(bucket, -1)).arg(count)));
            total += count;
        }
        // A mock whose name holds the text counts too ("Live Mock 1: Cardiology in one section"),
        // and so does a textbook page that holds it; the topic card has no figure for either.
        total += found["grouped"].value("mock", Json::object()).value("count", 0);
        total += found["grouped"].value("textbook", Json::object()).value("count", 0);
        QCOMPARE(found.value("total_count", -1), total);
        QVERIFY(total > 0);
        if (paper.isEmpty()) return;
        const Json first = found["grouped"]["mcq"]["results"][0];
        QCOMPARE(QString::fromStdString(first.value("_id", std::string())), paper);
        QCOMPARE(first.value("type", std::string()), std::string("test"));
        QCOMPARE(first.value("subcategory_id", std::string()), std::string("sub-card-1"));
    }

    // A printed book's page that holds the text is a textbook hit that opens at that page; a
    // search narrowed to one bucket still counts every bucket, so no chip loses its count.
    void searchFindsTextbookPagesAndKeepsEveryCount() {
        const Headers auth = newAccount();
        const Json all = http().get(QStringLiteral("/api/v2/search?q=FFR"), auth).json()["data"];
        const Json textbook = all["grouped"]["textbook"];
        QCOMPARE(textbook.value("count", -1), 1);
        const Json& page = textbook["results"][0];
        QCOMPARE(page.value("matching_page", -1), 2);
        QCOMPARE(page.value("chapter_number", -1), 1);
        QVERIFY(QString::fromStdString(page.value("matching_text", std::string())).contains(QStringLiteral("An FFR of 0.80 or less")));
        const Json narrowed = http().get(QStringLiteral("/api/v2/search?q=FFR&type=textbook"), auth).json()["data"];
        QCOMPARE(narrowed.value("total_count", -1), all.value("total_count", -2));
        for (const auto& [bucket, entry] : all["grouped"].items())
            QCOMPARE(narrowed["grouped"].value(bucket, Json::object()).value("count", -1), entry.value("count", -2));
        QCOMPARE(narrowed["grouped"]["textbook"]["results"].size(), 1u);
        QVERIFY(narrowed["grouped"]["mcq"]["results"].empty());
    }

    // A new account reads zero everywhere: no answers, minutes, lectures, errors or bookmarks'
    // verdicts, and the coach never quotes an accuracy of nothing.
    // The error book's bucket lists each question the error book holds once, however often it
    // was missed (a question missed in two attempts is one entry); the topic card's error figure
    // counts the same entries.
    void searchListsTheErrorBook() {
        const Headers auth = newAccount();
        QVERIFY(!http().get(QStringLiteral("/api/v2/search?q=cardiology"), auth).json()["data"]["grouped"].contains("error"));
        answer("rrrrrwwwww", false, true, 30, auth);
        answer("rrrrrwwwww", false, true, 30, auth);
        const Json found = http().get(QStringLiteral("/api/v2/search?q=cardiology&limit=50"), auth).json()["data"];
        const Json errors = found["grouped"]["error"];
        QCOMPARE(errors.value("count", -1), 5);
        QSet<std::string> ids;
        for (const Json& hit : errors["results"]) {
            QCOMPARE(hit.value("bucket", std::string()), std::string("error"));
            QVERIFY(hit.value("is_in_error_book", false));
            ids.insert(hit.value("mcq_display_id", std::string()));
        }
        QCOMPARE(ids.size(), 5);
        QCOMPARE(errors["results"].size(), 5u);
        const Json card = http().get(QStringLiteral("/api/v2/search/topic-overview?topic=cardiology"), auth).json()["data"]["counts"];
        QCOMPARE(card.value("error", -1), 5);
    }

    // A slip of a seeded name is answered with what the name finds and the name proposed; a text
    // near nothing finds nothing, proposes nothing and is no topic.
    void searchProposesACorrection_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<bool>("found");
        QTest::newRow("one letter off") << "Epilepsi" << "Epilepsy" << true;
        QTest::newRow("two letters off") << "Epilpesy" << "Epilepsy" << true;
        QTest::newRow("the name itself") << "Epilepsy" << "" << true;
        QTest::newRow("near nothing") << "zzqqxxyy" << "" << false;
    }
    void searchProposesACorrection() {
        QFETCH(QString, query);
        QFETCH(QString, suggestion);
        QFETCH(bool, found);
        const Headers auth = newAccount();
        const Json data = http().get(QStringLiteral("/api/v2/search?q=") + query, auth).json()["data"];
        QCOMPARE(QString::fromStdString(data["suggestion"].is_string() ? data["suggestion"].get<std::string>() : std::string()), suggestion);
        QCOMPARE(data.value("total_count", 0) > 0, found);
        QCOMPARE(http().get(QStringLiteral("/api/v2/search/topic-overview?topic=") + query, auth).status, found && suggestion.isEmpty() ? 200 : 404);
    }

    void aNewAccountReadsZero() {
        const Headers auth = newAccount();
        const Json book = figures();
        for (const char* key : {"questions_answered", "questions_judged", "distinct_questions", "mocks_submitted", "tests_submitted"})
            QVERIFY2(book["totals"].value(key, -1) == 0, key);
        QVERIFY(book["totals"]["accuracy"].is_null());
        for (const char* key : {"today", "week", "pages_read_today"}) QVERIFY2(book["study"].value(key, -1) == 0, key);
        QCOMPARE(book["lectures"].value("started", -1), 0);
        QCOMPARE(book["errors"].value("active", -1), 0);
        QCOMPARE(book["bank"].value("practised", -1), 0);
        for (const Json& subject : http().get(QStringLiteral("/api/v3/getByCategory"), auth).json())
            QCOMPARE(subject.value("practiceAnswersCount", -1), 0);
        QCOMPARE(http().get(QStringLiteral("/api/getAllProgress"), auth).json().value("mcqAttemtQuestion", -1), 0);
        QCOMPARE(http().get(QStringLiteral("/api/user/video-bookmarks"), auth).json()["data"].size(), size_t(0));
        QCOMPARE(http().get(QStringLiteral("/api/video/vid-card-1/position"), auth).json().value("position_seconds", -1), 0);
        QCOMPARE(http().get(QStringLiteral("/api/notes-annotations-v2/tag-histogram"), auth).json()["items"].size(), size_t(0));
        QCOMPARE(http().get(QStringLiteral("/api/notes-annotation/lnote-card-acs-review"), auth).status, 404);
        const Json week = http().get(QStringLiteral("/api/user/activity-summary"), auth).json()["data"]["week"];
        for (const char* key : {"questions_answered", "time_spent_minutes", "mocks_taken", "videos_watched"})
            QVERIFY2(week.value(key, -1) == 0, key);
        const Json ask = http().postJson(QStringLiteral("/api/brain/ask"), Json{{"question", "How do I read an inferior STEMI?"}}, auth).json();
        QVERIFY2(ask.value("answer", std::string()).find('%') == std::string::npos, ask.dump().c_str());
        const Json briefing = http().get(QStringLiteral("/api/brain/daily-briefing"), auth).json()["briefing"];
        QVERIFY2(briefing.value("headline", std::string()).find('%') == std::string::npos, briefing.dump().c_str());
    }

    // The coach's answer follows the question's topic and the student's record of it.
    void theCoachAnswersTheQuestionAsked() {
        const Headers auth = newAccount();
        activity(QStringLiteral("practice rrrw"), auth);
        const auto ask = [&](const char* q) {
            return http().postJson(QStringLiteral("/api/brain/ask"), Json{{"question", q}}, auth).json().value("answer", std::string());
        };
        const std::string heart = ask("What does ST elevation in V4R mean after an inferior STEMI?");
        const std::string kidney = ask("How do I tell pre-renal acute kidney injury from tubular necrosis?");
        QVERIFY(heart != kidney);
        QVERIFY2(heart.find("3 of 4 right") != std::string::npos, heart.c_str());
        QVERIFY2(kidney.find("not answered any") != std::string::npos, kidney.c_str());
    }

    // One exam day: the coach's countdown, the planner's runway and the remote-config countdown
    // name the same day until the student picks one; then the coach and planner follow it.
    void oneExamDay() {
        const Headers auth = newAccount();
        activity(QStringLiteral("practice rrrw"), auth);
        const Json book = figures();
        const int days = book["exam"].value("days_left", -1);
        QVERIFY(days > 30);
        QCOMPARE(http().get(QStringLiteral("/api/brain/exam-plan"), auth).json()["plan"].value("days_to_exam", -1), days);
        QCOMPARE(http().get(QStringLiteral("/api/brain/projections"), auth).json().value("days_remaining", -1), days);
        const Json config = Json::parse(http().get(QStringLiteral("/remote-config.json")).json().value("exam_countdown", std::string("{}")));
        QCOMPARE(QString::fromStdString(config.value("target_iso", std::string())).left(10),
                 QString::fromStdString(book["exam"].value("date", std::string())));
        const QDate mine = QDate::currentDate().addDays(200);
        http().postJson(QStringLiteral("/api/brain/smart-planner/generate"),
                        Json{{"inputs", {{"exam_date", mine.toString(Qt::ISODate).toStdString() + "T00:00:00.000"}}}}, auth);
        QCOMPARE(figures()["exam"].value("date", std::string()), mine.toString(Qt::ISODate).toStdString());
        QCOMPARE(http().get(QStringLiteral("/api/brain/exam-plan"), auth).json()["plan"].value("days_to_exam", -1), 200);
    }

    // The home's announcement follows the class schedule: while a class is on air the remote
    // configuration turns it on, names the class the live list has and leads to the live classes.
    void theAnnouncementNamesTheClassOnAir() {
        const Headers auth = newAccount();
        const Json live = http().get(QStringLiteral("/api/liveclass/now-live"), auth).json().value("data", Json::array());
        QVERIFY(!live.empty());
        const Json config = http().get(QStringLiteral("/remote-config.json")).json();
        QCOMPARE(config.value("show_seasonal_banner", false), true);
        const std::string text = config.value("seasonal_banner_text", std::string());
        QVERIFY2(text.find(live[0].value("topic", std::string("?"))) != std::string::npos, text.c_str());
        QCOMPARE(config.value("seasonal_banner_url", std::string()), std::string("morventazqd://liveclasses"));
    }

    // An exam's readiness is one figure: its readiness card, its strategy, its retake outlook and
    // its prediction all give the accuracy on its topics in the MCQ bank, over the same answers.
    void anExamHasOneReadiness() {
        const Headers auth = newAccount();
        answer("rrrrrwwwww", false, true, 30, auth);
        answer("rrw", true, false, 30, auth, QStringLiteral("exam-card-t2"));
        const auto get = [&](const char* what) {
            return http().get(QStringLiteral("/api/student/exam/exam-card-t1/") + QLatin1String(what), auth).json();
        };
        const Json card = get("readiness");
        const int pct = card.value("overall_pct", -1);
        QVERIFY(card.value("total_mcqs_attempted", 0) >= 10);
        QCOMPARE(get("strategy").value("readiness_pct", -2), pct);
        QCOMPARE(get("retake-recommendation").value("current_readiness_pct", -2), pct);
        QCOMPARE(get("retake-recommendation")["since_last_attempt"].value("mcqs_attempted_in_topics", -2),
                 card.value("total_mcqs_attempted", -1));
        QCOMPARE(get("prediction").value("readiness_pct", -2), pct);
    }

    // A drill of the day's plan names its topic's accuracy as it stands, the chapter's reading
    // (each question by its latest judged answer), also after answers given once the plan is made.
    void aDrillSaysItsTopicsAccuracyNow() {
        const Headers auth = newAccount();
        answer("rwrrwrrwr", false, true, 30, auth);  // Acute coronary syndromes: 3 of its 5 right
        const auto drillLine = [&](const char* endpoint, const char* list, const char* field) {
            const Json reply = http().get(QStringLiteral("/api/brain/") + QLatin1String(endpoint), auth).json();
            const Json& items = std::string(endpoint) == "now" ? reply["decisions"] : reply["plan"][list];
            for (const Json& t : items)
                if (t.value("title", std::string()) == "Drill Acute coronary syndromes") return t.value(field, std::string());
            return std::string();
        };
        QCOMPARE(drillLine("daily-plan", "tasks", "description"), std::string("60% so far on 5 answers."));
        answer("rrrrr", true, false, 30, auth);  // the same five again, all right: 8 of 10 answers
        QCOMPARE(drillLine("daily-plan", "tasks", "description"), std::string("80% so far on 10 answers."));
        const std::string now = drillLine("now", "", "message");
        if (!now.empty()) QCOMPARE(now, std::string("80% so far on 10 answers."));
        const Json accuracy = http().get(QStringLiteral("/api/practice/topic-accuracy?subcategory_id=sub-card-1"), auth).json()["topics"];
        QCOMPARE(accuracy["top-card-acs"].value("accuracy", -1), 80);
    }

    // A drill of the day's plan is done once the student has practised its topic: a timed test
    // that happens to hold the topic's questions moves its figure but drills nothing, on the
    // coach's list and the smart planner's today alike.
    void aDrillIsDoneByPractisingItsTopic() {
        const Headers auth = newAccount();
        answer("rwrrwrrwr", false, true, 30, auth);  // Acute coronary syndromes: 3 of its 5 right
        const auto drill = [&]() -> Json {
            const Json plan = http().get(QStringLiteral("/api/brain/daily-plan"), auth).json();
            for (const Json& t : plan["plan"]["tasks"])
                if (t.value("title", std::string()) == "Drill Acute coronary syndromes") return t;
            return Json();
        };
        QCOMPARE(drill().value("status", std::string()), std::string("pending"));
        answer("rrrrr", false, true, 30, auth);  // its five again, in a timed test handed in
        QCOMPARE(drill().value("description", std::string()), std::string("80% so far on 10 answers."));
        QCOMPARE(drill().value("status", std::string()), std::string("pending"));
        QCOMPARE(drill().value("estimated_minutes", -1), 15);
        answer("rr", true, false, 30, auth);  // two of its five practised: 9 of its 15 minutes left
        QCOMPARE(drill().value("status", std::string()), std::string("pending"));
        QCOMPARE(drill().value("estimated_minutes", -1), 9);
        // "What to do now" asks each task's minutes as the plan does.
        std::map<std::string, int> planned;
        for (const Json& t : http().get(QStringLiteral("/api/brain/daily-plan"), auth).json()["plan"]["tasks"])
            planned[t.value("title", std::string())] = t.value("estimated_minutes", -1);
        for (const Json& d : http().get(QStringLiteral("/api/brain/now"), auth).json()["decisions"]) {
            const auto task = planned.find(d.value("title", std::string()));
            if (task != planned.end()) QCOMPARE(d.value("estimated_minutes", -2), task->second);
        }
        answer("rrrrr", true, false, 30, auth);  // and in a practice
        QCOMPARE(drill().value("status", std::string()), std::string("completed"));
    }

    // The coach's day plan and the smart planner's today are one plan: the same topics in the
    // same order, and a tick on either shows on both (each keeps its own minutes).
    void oneDayPlanTicksOnBothScreens() {
        const Headers auth = newAccount();
        activity(QStringLiteral("practice rrrw"), auth);
        const QDate day = QDate::currentDate().addDays(120);
        const Json smart = http().postJson(QStringLiteral("/api/brain/smart-planner/generate"),
                                           Json{{"inputs", {{"exam_date", day.toString(Qt::ISODate).toStdString()}}}}, auth).json()["plan"];
        const auto coachDrills = [&] {
            Json out = Json::array();
            const Json plan = http().get(QStringLiteral("/api/brain/daily-plan"), auth).json();
            for (const Json& t : plan["plan"]["tasks"])
                if (t.value("task_id", std::string()).rfind("drill-", 0) == 0) out.push_back(t);
            return out;
        };
        const auto smartToday = [&] { return http().get(QStringLiteral("/api/brain/smart-planner/today"), auth).json()["plan"]["today"]["tasks"]; };
        const Json drills = coachDrills();
        QCOMPARE(smartToday().size(), drills.size());
        QVERIFY(drills.size() >= 2);
        for (size_t i = 0; i < drills.size(); ++i)
            QCOMPARE("drill-" + smartToday()[i].value("topic_id", std::string()), drills[i].value("task_id", std::string()));
        // A tick on the coach's list ticks the planner's first task ...
        http().postJson(QStringLiteral("/api/brain/complete-task"), Json{{"task_id", drills[0]["task_id"]}}, auth);
        QCOMPARE(smartToday()[0].value("completed", false), true);
        // ... and one on the planner's second ticks the coach's.
        http().postJson(QStringLiteral("/api/brain/smart-planner/complete-task"),
                        Json{{"plan_id", smart["plan_id"]}, {"date", QDate::currentDate().toString(Qt::ISODate).toStdString()}, {"task_index", 1}}, auth);
        QCOMPARE(coachDrills()[1].value("status", std::string()), std::string("completed"));
        QCOMPARE(smartToday()[2].value("completed", true), false);
    }

    // Starts an attempt of `paper` left part-way ("bookmarks": a practice of bookmarked
    // questions, "mock-…": a mock) and gives its id.
    QString leaveUnfinished(const QString& paper, const Headers& auth, bool practice = false) {
        if (paper == QLatin1String("bookmarks")) {
            bookmarkFirst(3, auth);
            const Json questions = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
            const HttpResult started = http().postJson(QStringLiteral("/api/bookmarks/unified/start-practice"),
                Json{{"mode", "practice"}, {"title", "Bookmarked MCQs"}, {"question_ids", {questions[0]["_id"], questions[1]["_id"]}}}, auth);
            return QString::fromStdString(started.json()["data"].value("userExamId", std::string()));
        }
        const bool mock = paper.startsWith(QLatin1String("mock-"));
        const HttpResult created = http().postJson(mock ? QStringLiteral("/api/UserExam/createFullTestUserExam") : QStringLiteral("/api/v2/UserExam/create"),
                                                   Json{{"exam_id", paper.toStdString()}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                                        {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", practice}},
                                                   auth);
        const Json body = created.json();
        return QString::fromStdString(body.contains("_id") ? body.value("_id", std::string()) : body["data"].value("_id", std::string()));
    }

    // The coach's "Finish …" task and nudge name the attempt itself, whatever its kind, so that
    // following either takes that attempt up where it stopped; and its paper's page, for a device
    // that keeps no session of it.
    void unfinishedAttemptsLinkToTheAttempt_data() {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("paperPage");
        QTest::newRow("bookmarks practice") << "bookmarks" << "paper=bookmarks";
        QTest::newRow("bank test") << "exam-card-t1" << "paper=test&id=exam-card-t1";
        QTest::newRow("practice of a bank test") << "exam-card-t1 practice" << "paper=test&id=exam-card-t1";
        QTest::newRow("mock") << "mock-grand-1" << "paper=mock&id=cat-mocks";
    }
    void unfinishedAttemptsLinkToTheAttempt() {
        QFETCH(QString, paper);
        QFETCH(QString, paperPage);
        const Headers auth = newAccount();
        const QString attempt = leaveUnfinished(paper.section(QLatin1Char(' '), 0, 0), auth, paper.endsWith(QLatin1String(" practice")));
        QVERIFY(!attempt.isEmpty());
        const QString link = QStringLiteral("morventazqd://mcq/custom?resume=") + attempt + QLatin1Char('&') + paperPage;
        QString planned;
        const Json plan = http().get(QStringLiteral("/api/brain/daily-plan"), auth).json();
        for (const Json& t : plan["plan"]["tasks"])
            if (t.value("task_id", std::string()).rfind("resume-", 0) == 0) planned = QString::fromStdString(t.value("deep_link", std::string()));
        QCOMPARE(planned, link);
        const Json nudges = http().get(QStringLiteral("/api/brain/nudges"), auth).json()["nudges"];
        QVERIFY(!nudges.empty());
        QCOMPARE(QString::fromStdString(nudges[0]["cta"].value("deeplink", std::string())), link);
    }

    // A "Finish …" task of the day's plan, made while the practice was part-way, is ticked once
    // the student answers the paper to its end, and no longer says the paper was left part-way.
    void aFinishTaskOfAPaperFinishedSinceSaysSo() {
        const Headers auth = newAccount();
        answer("rrrw", true, false, 30, auth);
        const auto finishTask = [&] {
            const Json plan = http().get(QStringLiteral("/api/brain/daily-plan"), auth).json();
            for (const Json& t : plan["plan"]["tasks"])
                if (t.value("task_id", std::string()).rfind("resume-", 0) == 0) return t;
            return Json();
        };
        QCOMPARE(finishTask().value("status", std::string()), std::string("pending"));
        QVERIFY2(finishTask().value("description", std::string()).find("part-way") != std::string::npos, finishTask().dump().c_str());
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        Json batch = Json::array();
        for (size_t i = 4; i < paper.size(); ++i)
            batch.push_back({{"userExam_id", lastAttempt_.toStdString()}, {"question_id", paper[i]["_id"]}, {"selected_option", paper[i]["correct_option"]},
                             {"attempted", true}, {"attempted_marked_for_review", false}, {"skipped", false}, {"guess", ""},
                             {"marked_for_review", false}, {"previousSelected", ""}, {"time", "00:05:00"}});
        QCOMPARE(http().postJson(QStringLiteral("/api/createUserAnswerByType?type=McqExam"), batch, auth).status, 201);
        const Json done = finishTask();
        QCOMPARE(done.value("status", std::string()), std::string("completed"));
        QVERIFY2(done.value("description", std::string()).find("part-way") == std::string::npos, done.dump().c_str());
    }

    // The coach's "Finish …" task asks for the time the attempt has left: a timed test what its
    // clock has left (13 of its 15 minutes after 2 minutes of answering), a practice a minute for
    // each question still open (6 of 10).
    void aFinishTaskAsksForTheTimeLeft_data() {
        QTest::addColumn<bool>("practice");
        QTest::addColumn<int>("minutes");
        QTest::newRow("a timed test") << false << 13;
        QTest::newRow("a practice") << true << 6;
    }
    void aFinishTaskAsksForTheTimeLeft() {
        QFETCH(bool, practice);
        QFETCH(int, minutes);
        const Headers auth = newAccount();
        answer("rrrw", practice, false, 30, auth);
        int asked = -1;
        const Json plan = http().get(QStringLiteral("/api/brain/daily-plan"), auth).json();
        for (const Json& t : plan["plan"]["tasks"])
            if (t.value("task_id", std::string()).rfind("resume-", 0) == 0) asked = t.value("estimated_minutes", -1);
        QCOMPARE(asked, minutes);
    }

    // Five attempts left part-way are five "Finish …" nudges, each linking to its own attempt.
    void everyUnfinishedAttemptHasItsNudge() {
        const Headers auth = newAccount();
        QStringList links;
        links << QStringLiteral("morventazqd://mcq/custom?resume=") + leaveUnfinished(QStringLiteral("exam-card-t1"), auth)
              << QStringLiteral("morventazqd://mcq/custom?resume=") + leaveUnfinished(QStringLiteral("exam-card-t1"), auth, true)
              << QStringLiteral("morventazqd://mcq/custom?resume=") + leaveUnfinished(QStringLiteral("mock-grand-1"), auth)
              << QStringLiteral("morventazqd://mcq/custom?resume=") + leaveUnfinished(QStringLiteral("bookmarks"), auth)
              << QStringLiteral("morventazqd://mcq/custom?resume=") + leaveUnfinished(QStringLiteral("exam-neph-t1"), auth);
        QStringList offered;
        const Json nudges = http().get(QStringLiteral("/api/brain/nudges"), auth).json()["nudges"];
        for (const Json& n : nudges)
            if (n.value("kind", std::string()) == "mock_overdue")
                offered << QString::fromStdString(n["cta"].value("deeplink", std::string())).section(QLatin1Char('&'), 0, 0);
        links.sort();
        offered.sort();
        QCOMPARE(offered, links);
    }

    // A test and a practice of the same paper, both left part-way, are two nudges that say which
    // is which (kind and paper), each linking to its own attempt.
    void aTestAndItsPracticeAreTwoNamedNudges() {
        const Headers auth = newAccount();
        for (const bool practice : {false, true})
            QCOMPARE(http().postJson(QStringLiteral("/api/v2/UserExam/create"),
                                     Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                          {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", practice}},
                                     auth).status,
                     201);
        const Json nudges = http().get(QStringLiteral("/api/brain/nudges"), auth).json()["nudges"];
        QStringList headlines;
        for (const Json& n : nudges)
            if (n.value("kind", std::string()) == "mock_overdue") {
                headlines << QString::fromStdString(n.value("headline", std::string()));
                QVERIFY(QString::fromStdString(n["cta"].value("deeplink", std::string())).startsWith(QStringLiteral("morventazqd://mcq/custom?resume=")));
            }
        headlines.sort();
        QCOMPARE(headlines, (QStringList{QStringLiteral("Finish Cardiology Test 1: Coronary disease and heart failure"),
                                         QStringLiteral("Finish your practice of Cardiology Test 1: Coronary disease and heart failure")}));
    }

    // A report never names one topic both a strength and a weakness: the strongest go to one
    // side, the weakest to the other, a middle one by whether half its answers were right.
    void aTopicIsAStrengthOrAWeaknessNeverBoth_data() {
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<QStringList>("strengths");
        QTest::addColumn<QStringList>("weaknesses");
        // Q1-Q5 Acute coronary syndromes, Q6-Q7 Chronic coronary disease, Q8-Q10 Heart failure.
        QTest::newRow("three topics") << QByteArray("rwrrwrrwrr") << QStringList{"Chronic coronary disease", "Heart failure"}
                                      << QStringList{"Acute coronary syndromes"};
        QTest::newRow("one topic, mostly right") << QByteArray("rrwrr") << QStringList{"Acute coronary syndromes"} << QStringList{};
        QTest::newRow("one topic, mostly wrong") << QByteArray("wwwwr") << QStringList{} << QStringList{"Acute coronary syndromes"};
    }
    void aTopicIsAStrengthOrAWeaknessNeverBoth() {
        QFETCH(QByteArray, plan);
        QFETCH(QStringList, strengths);
        QFETCH(QStringList, weaknesses);
        const Headers auth = newAccount();
        answer(plan, false, true, 30, auth);
        const QString id = lastAttempt_;
        QVERIFY(!id.isEmpty());
        const auto names = [](const Json& rows) {
            QStringList out;
            for (const Json& t : rows) out << QString::fromStdString(t.value("topicName", std::string()));
            return out;
        };
        const Json analysis = http().get(QStringLiteral("/api/getAnalysis/") + id, auth).json();
        QCOMPARE(names(analysis["topThreeCorrect"]), strengths);
        QCOMPARE(names(analysis["lastThreeIncorrect"]), weaknesses);
        const Json sides = http().get(QStringLiteral("/api/getPercentWiseReport/") + id, auth).json();
        for (const QString& strong : names(sides["topThreeCorrect"])) QVERIFY2(!names(sides["lastThreeIncorrect"]).contains(strong), qPrintable(strong));
    }

    // A paper whose field is the student alone has no cohort averages to set beside theirs; a
    // second student sitting it makes one.
    void aFieldOfOneHasNoCohortAverages() {
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200);
        const Headers auth = newAccount();
        answer("rrwrr", false, true, 30, auth, QStringLiteral("exam-card-t3"));
        const QString id = lastAttempt_;
        const auto cohort = [&] { return http().get(QStringLiteral("/api/exam/") + id + QStringLiteral("/cohort-insights"), auth).json()["data"]; };
        QCOMPARE(cohort().value("cohort_total_attempts", -1), 1);
        QVERIFY(cohort()["cohort_topic_averages"].empty());
        answer("rrrrr", false, true, 30, newAccount(), QStringLiteral("exam-card-t3"));
        QCOMPARE(cohort().value("cohort_total_attempts", -1), 2);
        QVERIFY(!cohort()["cohort_topic_averages"].empty());
    }

    // The practice card's fast accuracy is the accuracy of the answers given in under 30 s: three
    // quick wrong answers of ten lower it, and with no quick answer there is none.
    void fastAccuracyIsTheAccuracyOfQuickAnswers_data() {
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<int>("secondsEach");
        QTest::addColumn<int>("fastPct");  // -1: absent
        QTest::newRow("7 right 3 wrong, all quick") << QByteArray("rwrrwrrwrr") << 9 << 70;
        QTest::newRow("2 right 2 wrong, all quick") << QByteArray("rrww") << 10 << 50;
        QTest::newRow("all at 30 s") << QByteArray("rrww") << 30 << -1;
    }
    void fastAccuracyIsTheAccuracyOfQuickAnswers() {
        QFETCH(QByteArray, plan);
        QFETCH(int, secondsEach);
        QFETCH(int, fastPct);
        const Headers auth = newAccount();
        answer(plan, true, false, secondsEach, auth);
        const Json pattern = http().get(QStringLiteral("/api/practice/time-pattern?exam_id=exam-card-t1"), auth).json();
        QCOMPARE(pattern.value("sample_size", -1), int(plan.size()));
        QCOMPARE(pattern.contains("fast_correct_pct") && !pattern["fast_correct_pct"].is_null() ? pattern["fast_correct_pct"].get<int>() : -1, fastPct);
    }

    // A practice with every question answered is finished though it is never handed in: the
    // coach neither nudges nor plans to finish it, also when the day's plan was made while it was
    // still part-way; one question short it is offered.
    void aPracticeAnsweredToItsEndIsNotOfferedToFinish_data() {
        QTest::addColumn<int>("answeredBeforePlan");
        QTest::addColumn<int>("answeredAfterPlan");
        QTest::addColumn<bool>("offered");
        QTest::newRow("9 of 10") << 9 << 0 << true;
        QTest::newRow("10 of 10") << 10 << 0 << false;
        QTest::newRow("9 of 10, the plan made, then the last") << 9 << 1 << false;
    }
    void aPracticeAnsweredToItsEndIsNotOfferedToFinish() {
        QFETCH(int, answeredBeforePlan);
        QFETCH(int, answeredAfterPlan);
        QFETCH(bool, offered);
        const Headers auth = newAccount();
        const HttpResult created = http().postJson(QStringLiteral("/api/v2/UserExam/create"),
            Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                 {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", true}}, auth);
        QCOMPARE(created.status, 201);
        const std::string ue = created.json()["_id"].get<std::string>();
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        QCOMPARE(int(paper.size()), 10);
        const auto answerUpTo = [&](int from, int to) {
            Json batch = Json::array();
            for (int i = from; i < to; ++i)
                batch.push_back({{"userExam_id", ue}, {"question_id", paper[i]["_id"]}, {"selected_option", i % 3 ? "A" : "B"},
                                 {"attempted", true}, {"skipped", false}, {"guess", ""}, {"time", "00:00:10"}});
            QCOMPARE(http().postJson(QStringLiteral("/api/createUserAnswerByType?type=McqExam"), batch, auth).status, 201);
        };
        answerUpTo(0, answeredBeforePlan);
        http().get(QStringLiteral("/api/brain/daily-plan"), auth);
        if (answeredAfterPlan) answerUpTo(answeredBeforePlan, answeredBeforePlan + answeredAfterPlan);
        bool planned = false, doNow = false, nudged = false;
        const Json plan = http().get(QStringLiteral("/api/brain/daily-plan"), auth).json();
        for (const Json& t : plan["plan"]["tasks"])
            planned = planned || (t.value("task_id", std::string()).rfind("resume-", 0) == 0 && t.value("status", std::string()) == "pending");
        const Json now = http().get(QStringLiteral("/api/brain/now"), auth).json();
        for (const Json& d : now["decisions"])
            doNow = doNow || QString::fromStdString(d.value("title", std::string())).startsWith(QLatin1String("Finish your practice of "));
        const Json nudges = http().get(QStringLiteral("/api/brain/nudges"), auth).json();
        for (const Json& n : nudges["nudges"])
            nudged = nudged || n.value("kind", std::string()) == "mock_overdue";
        QCOMPARE(planned, offered);
        QCOMPARE(doNow, offered);
        QCOMPARE(nudged, offered);
    }

    // The bookmarks' practice dashboard names the practice over bookmarks left part-way and the
    // question it goes on at (the first one without an answer), also one left before its first
    // answer; one answered to its end, a test of bookmarks and a reading of them are not offered,
    // and of two the newer one is. A practice begun again over the same questions is the one left
    // part-way, taken up where it stopped.
    void bookmarkPracticeInProgress_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("newerOver");  // questions of a second practice begun since; 0: none
        QTest::addColumn<int>("resumeAt");   // -1: none offered
        QTest::addColumn<bool>("sameAttempt");  // the practice offered is the first one begun
        QTest::newRow("two of four answered") << "practice" << 2 << 0 << 2 << true;
        QTest::newRow("left before its first answer") << "practice" << 0 << 0 << 0 << true;
        QTest::newRow("answered to its end") << "practice" << 4 << 0 << -1 << true;
        QTest::newRow("a test of bookmarks") << "test" << 2 << 0 << -1 << true;
        QTest::newRow("a reading of the bookmarks") << "read" << 0 << 0 << -1 << true;
        QTest::newRow("a newer practice begun since") << "practice" << 2 << 3 << 1 << false;
        QTest::newRow("the same practice begun again") << "practice" << 2 << 4 << 2 << true;
    }
    void bookmarkPracticeInProgress() {
        QFETCH(QString, mode);
        QFETCH(int, answered);
        QFETCH(int, newerOver);
        QFETCH(int, resumeAt);
        QFETCH(bool, sameAttempt);
        const Headers auth = newAccount();
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        const auto begin = [&](const QString& m, int answers, int questions = 4) {
            Json ids = Json::array();
            for (int i = 0; i < questions; ++i) ids.push_back(paper[i]["_id"]);
            const Json started = http().postJson(QStringLiteral("/api/bookmarks/unified/start-practice"),
                                                 Json{{"mode", m.toStdString()}, {"title", "Bookmarked MCQs"}, {"question_ids", ids}}, auth).json();
            const std::string id = started["data"].value("userExamId", std::string());
            for (int i = 0; i < answers; ++i)
                http().postJson(QStringLiteral("/api/CustomUserAnswer/create"),
                                Json{{"customUserExam_id", id}, {"question_id", ids[i]}, {"selected_option", "A"}, {"attempted", true},
                                     {"time", "00:00:20"}}, auth);
            return id;
        };
        const std::string first = begin(mode, answered);
        std::string expected = first;
        if (newerOver > 0) {
            QTest::qWait(20);
            expected = begin(QStringLiteral("practice"), 1, newerOver);
        }
        QCOMPARE(expected == first, sameAttempt);
        const Json practice = http().get(QStringLiteral("/api/bookmarks/unified/practice-dashboard"), auth).json()["data"]["practice"];
        if (resumeAt < 0) {
            QVERIFY2(!practice.contains("resume_userexam_id"), practice.dump().c_str());
            return;
        }
        QCOMPARE(practice.value("resume_userexam_id", std::string()), expected);
        QCOMPARE(practice.value("resume_index", -1), resumeAt);
    }

    // Scheduled classes keep their times between two reads, a class not yet started has nobody
    // in it, and the update feed's release is the version check's latest.
    void schedulesAndVersionsHold() {
        const Headers auth = newAccount();
        const auto times = [&] {
            QStringList out;
            for (const char* path : {"/api/getAllMeeting/upcoming", "/api/getAllMeeting/live"})
                for (const Json& c : http().get(QLatin1String(path), auth).json()) {
                    out << QString::fromStdString(c.value("start_time", std::string()));
                    const std::string status = c.value("status", std::string());
                    const int count = c.value("attendee_count", -1);
                    if ((status == "upcoming" && count != 0) || (status == "live" && count < 1)) out << QStringLiteral("bad count");
                }
            return out;
        };
        const QStringList first = times();
        QVERIFY(!first.isEmpty());
        QVERIFY(!first.contains(QStringLiteral("bad count")));
        QTest::qWait(1100);  // the schedule must not move with the clock
        QCOMPARE(times(), first);
        const Json check = http().get(QStringLiteral("/api/app/version-check?app_version=26.0.0")).json()["data"];
        QVERIFY(http().get(QStringLiteral("/appcast.xml")).body.contains(QByteArray("Version ") + QByteArray::fromStdString(check.value("latest_version", std::string()))));
        QCOMPARE(check.value("needs_update", true), false);
    }

private:
    SandboxHttp& http() {
        if (!http_) http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
        return *http_;
    }
    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
    int accounts_ = 0;
    QString phone_;
    QString firstLecture_;
};
REGISTER_TEST(StudentRecordTest);

#include "student_record_test.moc"

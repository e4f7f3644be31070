#include <QTest>

#include "app/modules/sectioned_exam/store/section_screen_rules.h"
#include "tests/support/test_registry.h"

namespace screen_rules = section_screen_rules;

namespace {

// "c" complete, "o" open, "l" locked, "x" complete and locked, "-" flags missing; a name per
// entry.
QList<GetSectionListModel> sections(const QString& states) {
    // The list goes through fromJson, so the tests see the same optionals a parsed server answer
    // would give, including flags that were never sent.
    QList<GetSectionListModel> out;
    for (int i = 0; i < states.size(); ++i) {
        // Id and name both follow from the position: "col" gives s0 named A, s1 named B and s2
        // named C. The expected names and ids in the tables below rely on this.
        Json j{{"section_id", QStringLiteral("s%1").arg(i).toStdString()}, {"section", QString(QChar(u'A' + i)).toStdString()}};
        const QChar c = states[i];
        // For "-" both keys are left out altogether, which is a different input from sending
        // false.
        if (c != u'-') {
            j["isCompleteSection"] = c == u'c';
            j["isLocked"] = c == u'l' || c == u'x';
            // The comparison with "c" above has just stored false for "x", so this line must come
            // after it to make the section complete as well as locked.
            if (c == u'x') j["isCompleteSection"] = true;
        }
        out << GetSectionListModel::fromJson(j);
    }
    return out;
}

// A null duration leaves timeDuration unset, while an empty but non-null string would set it. An
// empty time list likewise leaves sectiondata unset, not set to an empty list.
TestExamPaperListModel paper(const QString& duration, const QStringList& sectionTimes) {
    TestExamPaperListModel p;
    if (!duration.isNull()) p.timeDuration = duration;
    if (!sectionTimes.isEmpty()) {
        QList<SectionData> data;
        for (const QString& t : sectionTimes) data << SectionData{std::nullopt, t, 5};
        p.sectiondata = data;
    }
    return p;
}

}  // namespace

// What the hub and the section screen compute apart from their widgets: which section comes
// next and whether it is the last, the attempt's overall time, the engine's sections, the
// hub's cards, the resumed countdowns and the submission sheet's figures.
class SectionScreenRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The instruction page's lines from the paper; absent values read as empty or 0.
    void instructionLines_data() {
        // An empty string here becomes a null pointer in the test, so this row covers the call
        // without a paper, not a paper with empty fields.
        QTest::addColumn<QString>("paper");  // empty: no paper
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QString>("marking");
        QTest::newRow("no paper") << "" << "The exam consists of Total Q – Time()" << QStringList{} << "(+0 Correct) | (-0 Incorrect)";
        // The three sections cover three shapes of input: complete, a count sent as the string
        // "20" with no name, and an empty object. The leading number comes from the position, and
        // a missing name leaves two spaces before the dash.
        QTest::newRow("full paper")
            << R"({"totalQuestions":40,"time_duration":"01:30:00","marks_awarded":4,"marks_deducted":1,
                   "sectiondata":[{"section":"Physiology","questionCount":20,"time_duration":"00:45:00"},{"questionCount":"20"},{}]})"
            << "The exam consists of Total Q40 – Time(01:30:00)"
            << QStringList{"1. Section Physiology – Q(20) – Time(00:45:00)", "2. Section  – Q(20) – Time()", "3. Section  – Q(0) – Time()"}
            << "(+4 Correct) | (-1 Incorrect)";
        // The deduction keeps its decimals (0.66), while whole marks print without any (2, not
        // 2.0).
        QTest::newRow("fractional deduction") << R"({"marks_awarded":2,"marks_deducted":0.66})" << "The exam consists of Total Q – Time()"
                                              << QStringList{} << "(+2 Correct) | (-0.66 Incorrect)";
    }
    void instructionLines() {
        QFETCH(QString, paper);
        std::optional<TestExamPaperListModel> p;
        // The optional owns the parsed paper and ptr only points into it, so p has to stay alive
        // and unchanged until the last of the three calls.
        if (!paper.isEmpty()) p = TestExamPaperListModel::fromJson(json_kit::parse(paper.toUtf8()));
        const TestExamPaperListModel* ptr = p ? &*p : nullptr;
        QTEST(section_screen_rules::instructionTotalLine(ptr), "total");
        QTEST(section_screen_rules::instructionSectionLines(ptr), "sections");
        QTEST(section_screen_rules::markingSchemeLine(ptr), "marking");
    }

    // The rows fix two separate answers. The next section must be known to be open, and with
    // several open the later one wins ("oo" gives B).
    void nextAndLast_data() {
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("next");  // the section's name, empty for none
        QTest::addColumn<bool>("last");
        QTest::newRow("done, open, locked") << "col" << "B" << false;
        QTest::newRow("two open: the later") << "oo" << "B" << false;
        // A missing flag does not count as false here: the section is not picked, though as the
        // only entry it still counts as the last.
        QTest::newRow("flags missing never qualify (the only section is still the last)") << "-" << "" << true;
        QTest::newRow("open, locked") << "ol" << "A" << false;
        // Being last goes with what is left to do: A and B are complete, so C is both next and
        // last.
        QTest::newRow("done, done, open") << "cco" << "C" << true;
        QTest::newRow("a single section is the last") << "o" << "A" << true;
        QTest::newRow("nothing") << "" << "" << false;
        // B stands at the end of the list and is the one picked, yet the answer is not "last",
        // because A before it is still incomplete. Position alone does not decide it.
        QTest::newRow("locked first") << "lo" << "B" << false;
    }
    void nextAndLast() {
        QFETCH(QString, states);
        QFETCH(QString, next);
        QFETCH(bool, last);
        const auto list = sections(states);
        const auto picked = screen_rules::nextSection(list);
        // The helper names each section, so an empty string here can only mean that nothing was
        // picked.
        QCOMPARE(picked ? picked->section.value_or(QString()) : QString(), next);
        QCOMPARE(screen_rules::isLastSection(list), last);
        // The first card never tells what it waits for.
        if (!list.isEmpty() && list[0].isLocked == std::optional<bool>(true)) QCOMPARE(screen_rules::hubCard(list, 0).unlockHint, QString());
    }

    void overallTime_data() {
        QTest::addColumn<QString>("duration");  // null: absent
        QTest::addColumn<QStringList>("sectionTimes");
        QTest::addColumn<QString>("overall");   // "<none>": absent
        // The parts add up to 1:00 + 1:30 + 1:00 = 3:30, more than the paper's 3:00, so the sum is
        // used.
        QTest::newRow("sections longer than the paper") << "03:00:00" << QStringList{"01:00:00", "01:30:00", "01:00:00"} << "03:30:00";
        QTest::newRow("paper alone") << "02:00:00" << QStringList{} << "02:00:00";
        // A readable time is written out again with two digits per part, so "2:0:0" comes back
        // padded.
        QTest::newRow("short parts") << "2:0:0" << QStringList{} << "02:00:00";
        // Text without the three parts is handed back as it came, neither dropped nor read as a
        // number of seconds or minutes.
        QTest::newRow("unreadable passed on") << "120" << QStringList{} << "120";
        // QString() is null, so the helper leaves the duration unset. With no section times
        // either, there is nothing to compute from and the result has no value.
        QTest::newRow("absent") << QString() << QStringList{} << "<none>";
        // Hours neither wrap at 24 nor get cut to two digits.
        QTest::newRow("past a hundred hours") << "100:00:00" << QStringList{} << "100:00:00";
    }
    void overallTime() {
        QFETCH(QString, duration);
        QFETCH(QStringList, sectionTimes);
        QFETCH(QString, overall);
        QCOMPARE(screen_rules::effectiveTotalHms(paper(duration, sectionTimes)).value_or(QStringLiteral("<none>")), overall);
    }

    void resumeRemaining_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<int>("used");
        QTest::addColumn<QString>("left");
        QTest::newRow("nothing used") << "00:20:00" << 0 << "00:20:00";
        // 20 minutes are 1200 s, and 1200 - 125 = 1075 s, which is 17 min 55 s.
        QTest::newRow("part used") << "00:20:00" << 125 << "00:17:55";
        // 1200 - 1200 leaves 0, which is raised to one second, so a resumed countdown still has
        // one tick to run before it expires.
        QTest::newRow("all used expires at once") << "00:20:00" << 1200 << "00:00:01";
        QTest::newRow("more than all") << "00:20:00" << 5000 << "00:00:01";
        // A duration that is not in three parts cannot be reduced, so it returns unchanged
        // whatever was used.
        QTest::newRow("two parts unchanged") << "20:00" << 60 << "20:00";
        // The floor of one second applies only to a duration that was above zero; a zero duration
        // stays zero.
        QTest::newRow("zero unchanged") << "00:00:00" << 60 << "00:00:00";
    }
    void resumeRemaining() {
        QFETCH(QString, duration);
        QFETCH(int, used);
        QFETCH(QString, left);
        QCOMPARE(screen_rules::resumeRemainingHms(duration, used), left);
    }

    // A resume from the server alone: the section's time since the server started it, and the
    // whole attempt's that plus each complete section's full time.
    void serverElapsed_data() {
        // The test takes 11:00:00 UTC as the present and gives each section 15 minutes, that is
        // 900 s. A start at 10:56 is therefore 240 s ago. In the section and overall columns, -1
        // means that no result came back.
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<qint64>("section");
        QTest::addColumn<qint64>("overall");
        QTest::newRow("first section, four minutes in") << "o" << "2027-01-02T10:56:00.000Z" << qint64(240) << qint64(240);
        // The running section has used 60 s, and the two complete ones count in full however long
        // they really took: 60 + 2 * 900 = 1860 s.
        QTest::newRow("after two complete sections") << "cco" << "2027-01-02T10:59:00.000Z" << qint64(60) << qint64(60 + 2 * 900);
        // The start lies 300 s ahead of the present, and the negative difference is held at 0.
        // This is still a result, unlike the unreadable and absent rows.
        QTest::newRow("a record from the future counts 0") << "o" << "2027-01-02T11:05:00.000Z" << qint64(0) << qint64(0);
        QTest::newRow("unreadable") << "o" << "soon" << qint64(-1) << qint64(-1);
        QTest::newRow("absent") << "o" << QString() << qint64(-1) << qint64(-1);
    }
    void serverElapsed() {
        QFETCH(QString, states);
        QFETCH(QString, createdAt);
        QFETCH(qint64, section);
        QFETCH(qint64, overall);
        auto list = sections(states);
        for (auto& s : list) s.timeDuration = QStringLiteral("00:15:00");
        // The present is passed in as an argument, so the expected seconds do not depend on when
        // the test runs.
        const QDateTime now = QDateTime::fromString(QStringLiteral("2027-01-02T11:00:00.000Z"), Qt::ISODateWithMs);
        const auto e = screen_rules::serverElapsed(list, createdAt.isNull() ? std::nullopt : std::optional<QString>(createdAt), now);
        QCOMPARE(e ? e->section : -1, section);
        QCOMPARE(e ? e->overall : -1, overall);
    }

    // A resumed mock goes on where the student left only in the section they left: a section the
    // server closed while the program was away hands on neither its question place nor its time.
    void sectionResume_data() {
        // The device's own record is the same in each row: question index 2, 100 s of the section
        // and 400 s overall. What varies is whether the section was already running and whether
        // the server gave its times.
        QTest::addColumn<QString>("startedStatus");  // the started section as the list had it before
        QTest::addColumn<bool>("serverKnown");       // the server's section and attempt elapsed: 120 s, 1320 s
        QTest::addColumn<int>("question");
        QTest::addColumn<qint64>("section");
        QTest::addColumn<qint64>("overall");
        // The student left at Q3 of a section after 100 s of it, 400 s into the mock.
        QTest::newRow("still running: the place, the further clock") << "in_progress" << true << 2 << qint64(120) << qint64(1320);
        QTest::newRow("still running, server silent: the device's") << "in_progress" << false << 2 << qint64(100) << qint64(400);
        // The device's place and its 100 s belong to another section, so the index falls to 0 and
        // the section time is the server's 120 s alone.
        QTest::newRow("not started before: first question, whole time") << "not_started" << true << 0 << qint64(120) << qint64(1320);
        // Without a status the section counts as not started, and without the server its time
        // begins at 0. The overall 400 s are kept, because the attempt as a whole goes on
        // whichever section is open.
        QTest::newRow("no status sent, server silent") << "" << false << 0 << qint64(0) << qint64(400);
    }
    void sectionResume() {
        QFETCH(QString, startedStatus);
        QFETCH(bool, serverKnown);
        QFETCH(int, question);
        QFETCH(qint64, section);
        QFETCH(qint64, overall);
        GetSectionListModel started = sections(QStringLiteral("o")).first();
        // An empty cell leaves the status unset, as when the server sends none, and does not set
        // an empty status.
        if (!startedStatus.isEmpty()) started.status = startedStatus;
        const std::optional<screen_rules::ServerElapsed> server =
            serverKnown ? std::optional<screen_rules::ServerElapsed>(screen_rules::ServerElapsed{120, 1320}) : std::nullopt;
        // Index 2 is the third question, since the place is counted from 0. In the first row each
        // clock takes the larger value: 120 over 100, and 1320 over 400.
        const screen_rules::SectionResume place = screen_rules::sectionResume(started, server, 2, 100, 400);
        QCOMPARE(place.questionIndex, question);
        QCOMPARE(place.sectionElapsed, section);
        QCOMPARE(place.overallElapsed, overall);
    }

    // Only the section being started lists its questions; unreadable times get ten minutes.
    void engineSeeds() {
        // The ids are s0 and s1, and s1 is named as the section being started, so q1 must appear
        // in the second seed only. 45 minutes become 2700 s, and the unreadable "soon" becomes 600
        // s.
        auto list = sections("oo");
        list[0].timeDuration = QStringLiteral("00:45:00");
        list[1].timeDuration = QStringLiteral("soon");
        test_data::TestData q;
        q.sId = QStringLiteral("q1");
        const auto seeds = screen_rules::engineSeeds(list, QStringLiteral("s1"), {q});
        QCOMPARE(seeds.size(), 2);
        QCOMPARE(seeds[0].timeLimitSeconds, 2700);
        QVERIFY(seeds[0].questionIds.isEmpty());
        QCOMPARE(seeds[1].timeLimitSeconds, 600);
        QCOMPARE(seeds[1].questionIds, QStringList{QStringLiteral("q1")});
    }

    // The index points into the list "collx" built in the test: A complete, B open, C and D
    // locked, E complete and locked.
    void hubCards_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<bool>("progress");
        QTest::addColumn<QString>("hint");
        QTest::newRow("completed with nothing answered shows its bar") << 0 << "Completed" << true << "";
        QTest::newRow("open with answers") << 1 << "Active" << true << "";
        // The section before index 3 has had its name removed, so the hint falls back to the
        // letter of its position: index 2 gives C.
        QTest::newRow("locked after a nameless section") << 3 << "Locked" << false << "Unlocks after Section C";
        QTest::newRow("locked after a named one") << 2 << "Locked" << false << "Unlocks after Section B";
        // Completion wins over the lock in the pill, but the lock still hides the bar and brings
        // the hint.
        QTest::newRow("complete and locked: no bar") << 4 << "Completed" << false << "Unlocks after Section D";
    }
    void hubCards() {
        QFETCH(int, index);
        QFETCH(QString, pill);
        QFETCH(bool, progress);
        QFETCH(QString, hint);
        auto list = sections("collx");
        for (auto& s : list) s.numberOfQuestions = 5;
        // Section E has answers, so its missing bar must come from the lock and not from a count
        // of zero. Section A is the reverse: no answers recorded, yet its bar shows.
        list[4].attempted = 4;

        // Answers that are also marked for review are counted apart from plain ones, and the card
        // adds them: 2 + 1 = 3 of 5, a progress of 0.6.
        list[1].attempted = 2;
        list[1].attemptedMarkedForReview = 1;
        // Only the name goes; the section stays in the list, so the positions and the other cards
        // are unaffected.
        list[2].section.reset();
        const auto card = screen_rules::hubCard(list, index);
        QCOMPARE(card.pill, pill);
        QCOMPARE(card.showProgress, progress);
        QCOMPARE(card.unlockHint, hint);
        if (index == 1) {
            QCOMPARE(card.progressText, QStringLiteral("3 / 5"));
            QCOMPARE(card.progress, 0.6);
        }
    }

    // A name made only of spaces counts as no name and gives the fixed title.
    void hubTitle() {
        TestExamPaperListModel p;
        p.examName = QStringLiteral("   ");
        QCOMPARE(screen_rules::hubTitle(p), QStringLiteral("Exam Sections"));
        p.examName = QStringLiteral("Sectional Mock");
        QCOMPARE(screen_rules::hubTitle(p), QStringLiteral("Sectional Mock"));
    }

    // The sheet's figures: the current section's own, a finished section's record by position,
    // and "All" adding every finished section row by row.
    void submissionRows_data() {
        // Tab 0 is "All", the finished sections follow, and the current section takes the tab
        // after them: with one finished section that is tab 2.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("values");
        // Each figure is the finished section's plus the current one's: 4 + 3 = 7 attempted at the
        // front, 5 + 3 = 8 not visited at the end.
        QTest::newRow("all") << 0 << QStringList{"07", "03", "02", "03", "02", "08"};
        QTest::newRow("finished section") << 1 << QStringList{"04", "02", "01", "02", "01", "05"};
        QTest::newRow("current section") << 2 << QStringList{"03", "01", "01", "01", "01", "03"};
    }
    void submissionRows() {
        QFETCH(int, tab);
        QFETCH(QStringList, values);
        // This list only says that one section is finished and carries no counts. The figures for
        // tab 1 come from the store list at the same position, which is why only store[0] is
        // filled in.
        auto finished = sections("c");
        auto store = sections("co");
        store[0].attempted = 4;
        store[0].markedForReview = 2;
        store[0].attemptedMarkedForReview = 1;
        store[0].skipped = 2;
        store[0].guess = 1;
        store[0].notVisited = 5;
        // The current section's figures come from here and not from store[1], whose counts are
        // left unset.
        const screen_rules::CurrentCounts current{3, 1, 1, 1, 1, 3};
        QStringList shown;
        for (const auto& row : screen_rules::submissionRows(tab, current, finished, store)) shown << row.value;
        QCOMPARE(shown, values);
    }

    // "Not Visited" shows "00" unless it is above zero (overlapping flags can make it negative).
    void notVisitedNeverNegative() {
        // With no finished section, tab 1 is already the current one. Its last figure is -2, which
        // must not be printed as a negative number.
        const auto rows = screen_rules::submissionRows(1, screen_rules::CurrentCounts{5, 0, 0, 0, 2, -2}, {}, {});
        QCOMPARE(rows.last().value, QStringLiteral("00"));
        QCOMPARE(rows.first().label, QStringLiteral("Attempted"));
    }

    void nextSectionName() {
        // The name comes from the entry after the given one: A leads to B. The final entry has
        // none after it, and a section that is not in the list has no position to go on from.
        const auto list = sections("ool");
        QCOMPARE(screen_rules::nextSectionName(list, list[0]).value_or(QString()), QStringLiteral("B"));
        QVERIFY(!screen_rules::nextSectionName(list, list[2]));
        GetSectionListModel stranger;
        QVERIFY(!screen_rules::nextSectionName(list, stranger));
    }

    // The mock's page after the hand-in counts the attempts left after this one; a paper that
    // gives none counts from 0.
    void mockPageArguments_data() {
        // The count is the remaining attempts minus this one: 3 gives 2, and 1 gives 0. With none
        // given the sum starts at 0 and ends at -1.
        QTest::addColumn<int>("remaining");  // −1: the paper gives none
        QTest::addColumn<int>("count");
        QTest::newRow("three left") << 3 << 2;
        QTest::newRow("the last one") << 1 << 0;
        QTest::newRow("none given") << -1 << -1;
    }
    void mockPageArguments() {
        QFETCH(int, remaining);
        QFETCH(int, count);
        // This local hides the file's paper() helper for the rest of the function.
        TestExamPaperListModel paper;
        paper.sId = QStringLiteral("mock-9");
        if (remaining >= 0) paper.remainingAttempts = remaining;
        const QVariantMap args = screen_rules::mockPageArguments(paper, true);
        QCOMPARE(args.value(QStringLiteral("count")).toInt(), count);
        QCOMPARE(args.value(QStringLiteral("id")).toString(), QStringLiteral("mock-9"));
        QCOMPARE(args.value(QStringLiteral("type")).toString(), QStringLiteral("topic"));
        QCOMPARE(args.value(QStringLiteral("showPredictive")).toBool(), true);
        QCOMPARE(args.value(QStringLiteral("isTrend")).toBool(), true);
        // The whole model travels inside the map as a QVariant, and its id shows that the same
        // paper comes out again.
        QCOMPARE(args.value(QStringLiteral("testExamPaperListModel")).value<TestExamPaperListModel>().sId, paper.sId);
    }
};

// Q_OBJECT is used inside a .cpp here, so the generated .moc has to be included at the end, after
// the class is complete.
REGISTER_TEST(SectionScreenRulesTest);
#include "section_screen_rules_test.moc"

/*
 * Checks how the time a student has used in a sectioned mock is worked out from the server's
 * section list, and how a session kept on the device is moved to match that list. The data rows
 * build the lists by hand, so no network or clock is involved. One test asks for the used seconds
 * directly. The other first turns the list into a server state and then applies that state to a
 * kept session, so the state has to exist before the placing step.
 */
#include <QTest>
#include <QStringList>
#include <optional>

#include "app/models/get_section_list_model.h"
#include "app/modules/attempt_engine/store/mcq_session_state.h"
#include "app/modules/attempt_engine/store/server_section_clock.h"
#include "tests/support/test_registry.h"

// Needed for QList<GetSectionListModel> to serve as a test data column: Qt can carry a QList in a
// QVariant once its element type is a known metatype. It has to stand at global scope, before the
// first addColumn that uses the list.
Q_DECLARE_METATYPE(GetSectionListModel)

// The time a sectioned mock has used by the server's clock, from the section list it sends.
class ServerSectionClockTest : public QObject {
    Q_OBJECT
    static GetSectionListModel section(const char* duration, bool complete, std::optional<qint64> remaining = std::nullopt) {
        GetSectionListModel s;
        s.timeDuration = QString::fromLatin1(duration);
        s.isCompleteSection = complete;
        // Absent and zero differ: absent marks a section that is not running, while 0 is a running
        // section whose time has gone.
        s.remainingSeconds = remaining;
        return s;
    }

    // The walker's mock: Cardiology 20 min / 10 questions, Nephrology and Neurology 15 min / 8.
    // `states` has a letter a section: "c" closed, "r" running (`remaining` left), "n" not
    // started; `answered` its answers on the server.
    static QList<GetSectionListModel> mock(const char* states, qint64 remaining, QList<qint64> answered) {
        static const char* const names[] = {"Cardiology", "Nephrology", "Neurology"};
        QList<GetSectionListModel> out;
        for (int i = 0; i < 3; ++i) {
            // "c" and "n" both send no remaining time; they differ in the complete flag alone.
            // `states` must hold a letter for each of the three sections, as the loop reads all
            // three.
            GetSectionListModel s = section(i == 0 ? "00:20:00" : "00:15:00", states[i] == 'c',
                                            states[i] == 'r' ? std::optional<qint64>(remaining) : std::nullopt);
            s.sectionId = QStringLiteral("sec-%1").arg(i + 1);
            s.section = QString::fromLatin1(names[i]);
            s.numberOfQuestions = i == 0 ? 10 : 8;
            // QList::value gives 0 past the end, so {2} means two answers in the first section and
            // none in the others.
            s.attempted = answered.value(i);
            out << s;
        }
        return out;
    }

private slots:
    void timeUsed_data() {
        QTest::addColumn<QList<GetSectionListModel>>("sections");
        QTest::addColumn<qint64>("used");  // -1: none
        // 20 minutes are 1200 s; 1200 - 900 left = 300 used. Sections not yet started add nothing.
        QTest::newRow("first section, five minutes in")
            << QList<GetSectionListModel>{section("00:20:00", false, 900), section("00:15:00", false), section("00:15:00", false)} << qint64(300);
        // The closed section counts with its whole 1200 s, the running one with 900 - 840 = 60,
        // which makes 1260.
        QTest::newRow("second section, after a whole first one")
            << QList<GetSectionListModel>{section("00:20:00", true), section("00:15:00", false, 840), section("00:15:00", false)} << qint64(1260);
        QTest::newRow("its time all gone") << QList<GetSectionListModel>{section("00:20:00", false, 0)} << qint64(1200);
        // A closed section alone gives no answer here, although its 1200 s are known: a running
        // section's remaining time is required.
        QTest::newRow("no running section's time") << QList<GetSectionListModel>{section("00:20:00", true), section("00:15:00", false)}
                                                    << qint64(-1);
        QTest::newRow("nothing sent") << QList<GetSectionListModel>{} << qint64(-1);
    }
    void timeUsed() {
        QFETCH(QList<GetSectionListModel>, sections);
        QFETCH(qint64, used);
        // No row expects a real result below zero, so -1 can stand for an empty optional.
        QCOMPARE(server_section_clock::timeUsed(sections).value_or(-1), used);
    }

    // Where a kept mock stands after the server's list: a section closed while the program was
    // away is done, the student stands at the next one's first question, and the answers and
    // the time used are the server's.
    void placedAt_data() {
        QTest::addColumn<QList<GetSectionListModel>>("sections");
        QTest::addColumn<qint64>("used");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("question");  // of the section, the kept one at Q3 of Cardiology
        QTest::addColumn<QStringList>("done");
        QTest::addColumn<qint64>("answered");
        QTest::newRow("left section still running: place kept")
            << mock("rnn", 900, {2}) << qint64(300) << true << "Section Cardiology" << 2 << QStringList() << qint64(2);
        // No letter is "r", so the 0 passed as remaining goes unused. Unlike timeUsed, which gives
        // none for such a list, the state still reports the closed section's 1200 s.
        QTest::newRow("left section ran out: next one, its first question")
            << mock("cnn", 0, {2}) << qint64(1200) << false << "Section Nephrology" << 0 << QStringList{"sec-1"} << qint64(2);
        // Used time is 1200 + (900 - 840) = 1260, and the answers are summed over the sections: 2
        // + 1 = 3.
        QTest::newRow("next one running: its own place from the start")
            << mock("crn", 840, {2, 1}) << qint64(1260) << true << "Section Nephrology" << 0 << QStringList{"sec-1"} << qint64(3);
        // With no next section to move to, the place is the last one, and the used time is all
        // three lengths: 1200 + 900 + 900 = 3000.
        QTest::newRow("all closed") << mock("ccc", 0, {2, 0, 0}) << qint64(3000) << false << "Section Neurology" << 0
                                    << QStringList{"sec-1", "sec-2", "sec-3"} << qint64(2);
    }
    void placedAt() {
        QFETCH(QList<GetSectionListModel>, sections);
        QFETCH(qint64, used);
        QFETCH(bool, running);
        QFETCH(QString, name);
        QFETCH(int, question);
        QFETCH(QStringList, done);
        QFETCH(qint64, answered);
        McqSessionState kept;
        kept.sessionType = McqSessionType::mock;
        kept.currentSectionIndex = 0;
        kept.currentSectionName = QStringLiteral("Section Cardiology");
        // Zero-based, so 2 is the third question. Rows that move to another section expect 0,
        // which shows that the old index is not carried along.
        kept.currentSectionQuestionIndex = 2;
        kept.cumulativeAnswered = 0;  // what the device last counted
        const std::optional<server_section_clock::ServerSectionState> state = server_section_clock::stateOf(sections);
        // QVERIFY leaves the test on failure, so the dereferences below are reached only with a
        // state present.
        QVERIFY(state);
        QCOMPARE(state->usedSeconds, used);
        QCOMPARE(state->running, running);
        const McqSessionState placed = server_section_clock::placedAt(kept, *state);
        QCOMPARE(placed.currentSectionName.value_or(QString()), name);
        QCOMPARE(placed.currentSectionQuestionIndex.value_or(-1), question);
        QCOMPARE(placed.completedSectionIds.value_or(QStringList()), done);
        QCOMPARE(placed.effectiveAnsweredCount(), answered);
        // 10 + 8 + 8 questions. The kept session is given no total above, so the number has to
        // come from the section list.
        QCOMPARE(placed.effectiveTotal(), qint64(26));
        // An id's position in `done` doubles as its index in `sections`. That holds because the
        // closed sections come first in every row; a row such as "rcn" would need another lookup.
        for (const QString& id : done)
            QCOMPARE(placed.completedSectionSummaries->value(id.toStdString(), Json()).value("answered", Json(-1)).get<qint64>(),
                     sections[int(done.indexOf(id))].attempted);
    }
};
REGISTER_TEST(ServerSectionClockTest);

#include "server_section_clock_test.moc"

#include <QCoroTimer>
#include <QTest>
#include <QTimer>

#include "app/modules/timed_exam/store/regular_sections.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using namespace regular_sections;
using test_data::TestData;

namespace {

// An empty name or duration leaves that field at its default, which is how summaryTexts reaches
// the fallback values. The two optional flags keep "not set" apart from an explicit false, because
// the launch rules treat them differently.
GetSectionListModel section(const QString& id, const QString& name, const QString& duration, bool complete = false, bool locked = false,
                            std::optional<bool> lockOnSubmit = std::nullopt, std::optional<bool> allowSkip = std::nullopt) {
    GetSectionListModel s;
    s.sectionId = id;
    if (!name.isEmpty()) s.section = name;
    if (!duration.isEmpty()) s.timeDuration = duration;
    s.isCompleteSection = complete;
    s.isLocked = locked;
    s.lockOnSubmit = lockOnSubmit;
    s.allowSkip = allowSkip;
    s.numberOfQuestions = 5;
    return s;
}

// A server and an exam that answer at once; the exam "runs" for `examMs` and ends submitted or not.
struct FakeSide {
    QList<GetSectionListModel> list;
    // One question is enough to let a launch through; launchGuards clears the list to reach the
    // refusal.
    QList<TestData> questions{TestData::fromJson(Json{{"_id", "q1"}})};
    bool submitted = true;
    // At 0 openExam finishes without waiting. A positive value keeps the section open while the
    // event loop runs, so a test can act in the middle of it.
    int examMs = 0;
    bool failList = false;
    int loads = 0;
    // Entries read "sectionId:status" in the order they were sent, so comparing the whole list
    // checks order and duplicates too.
    QStringList reports;
    QStringList notices;
    QList<TestExamPaperListModel> opened;

    // The lambdas are not coroutines themselves: they pass `this` on to static coroutine
    // functions. A coroutine keeps its parameters in its own frame, while captures stay in the
    // lambda object and would dangle if that object went away during a wait.
    RegularSectionsModel::Backend backend() {
        RegularSectionsModel::Backend b;
        b.loadList = [this](QString, QString) { return loadList(this); };
        b.loadQuestions = [this](QString, QString, QString) { return loadQuestions(this); };
        b.reportStatus = [this](QString, QString sectionId, QString status) { return report(this, sectionId + QLatin1Char(':') + status); };
        b.openExam = [this](TestExamPaperListModel paper, GetSectionListModel) { return openExam(this, std::move(paper)); };
        b.notify = [this](QString message, bool error) { notices << (error ? QStringLiteral("error: ") : QStringLiteral("info: ")) + message; };
        return b;
    }
    static QCoro::Task<QList<GetSectionListModel>> loadList(FakeSide* side) {
        ++side->loads;
        // Thrown inside a coroutine, the exception is stored in the task and surfaces when the
        // model awaits it, as a failed request would, not at the call. The load has already been
        // counted by then.
        if (side->failList) throw std::runtime_error("Failed to fetch regular section list");
        // A copy made here: the compiler may move from what co_return names.
        QList<GetSectionListModel> copy = side->list;
        co_return copy;
    }
    static QCoro::Task<QList<TestData>> loadQuestions(FakeSide* side) {
        QList<TestData> copy = side->questions;
        co_return copy;
    }
    static QCoro::Task<void> report(FakeSide* side, QString what) {
        side->reports << what;
        co_return;
    }
    static QCoro::Task<bool> openExam(FakeSide* side, TestExamPaperListModel paper) {
        // Recorded before the wait, so a test can see that the exam has opened while it is still
        // running.
        side->opened << paper;
        if (side->examMs > 0) {
            // The timer is a local of the coroutine, so it lives in the frame and survives the
            // suspension that waits for its timeout.
            QTimer t;
            t.setSingleShot(true);
            t.start(side->examMs);
            co_await t;
        }
        co_return side->submitted;
    }
};

}  // namespace

// The sections preview: its figures, and starting one section at a time with what the server is
// told before and after.
class RegularSectionsTest : public QObject {
    Q_OBJECT
private slots:
    void minutes_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<int>("minutes");
        QTest::newRow("hour and a half") << "01:30:00" << 90;
        // Seconds left over count as a whole minute: 45 min 30 s gives 46.
        QTest::newRow("started minute counts") << "00:45:30" << 46;
        // Two parts are read as hours and minutes, so "1:5" is 1 * 60 + 5 = 65. The bare "45" in
        // the next row has no such reading and gives 0.
        QTest::newRow("two parts") << "1:5" << 65;
        QTest::newRow("bare number") << "45" << 0;
        QTest::newRow("absent") << "" << 0;
        QTest::newRow("not numbers") << "ab:cd" << 0;
    }
    void minutes() {
        QFETCH(QString, duration);
        QFETCH(int, minutes);
        QCOMPARE(minutesOf(duration), minutes);
    }

    void summaryTexts() {
        QCOMPARE(totalTimeText(0), QStringLiteral("No time budget set"));
        QCOMPARE(totalTimeText(45), QStringLiteral("45 min total"));
        QCOMPARE(totalTimeText(120), QStringLiteral("2h total"));
        QCOMPARE(totalTimeText(135), QStringLiteral("2h 15m total"));
        // Percentages round to the nearest whole number: 33.3 gives 33, 66.7 gives 67 and the
        // exact half 12.5 goes up to 13. No sections at all gives 0 instead of a division by zero.
        QCOMPARE(completedPercent(3, 1), 33);
        QCOMPARE(completedPercent(3, 2), 67);
        QCOMPARE(completedPercent(8, 1), 13);
        QCOMPARE(completedPercent(0, 0), 0);
        // The arguments are total, completed and in progress. With the last two at 0 the line
        // turns into the invitation to start, where a total of 1 takes the singular.
        QCOMPARE(progressLine(4, 1, 1), QStringLiteral("1 of 4 completed · 1 in progress"));
        QCOMPARE(progressLine(3, 0, 0), QStringLiteral("3 sections · tap below to start"));
        QCOMPARE(progressLine(1, 0, 0), QStringLiteral("1 section · tap below to start"));
        // The index counts from zero, so an unnamed section at 1 is titled "Section 2". The
        // missing duration becomes half an hour, and the marks come out as 4 although the last
        // argument is empty.
        const TestExamPaperListModel paper = sectionPaper(section(QStringLiteral("s2"), QString(), QString()), 1, QStringLiteral("hub"), {});
        QCOMPARE(paper.examName, std::optional<QString>(QStringLiteral("Section 2")));
        QCOMPARE(paper.timeDuration, std::optional<QString>(QStringLiteral("00:30:00")));
        QCOMPARE(paper.sId, std::optional<QString>(QStringLiteral("hub")));
        QCOMPARE(paper.marksAwarded, std::optional<qint64>(4));
    }

    // What the server hears after a section, by how its exam ended.
    void launchReports_data() {
        QTest::addColumn<bool>("submitted");
        QTest::addColumn<std::optional<bool>>("lockOnSubmit");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QString>("line");  // the "kept in progress" line, empty: none
        // With lockOnSubmit unset a submitted section is reported as submitted, the same as for
        // true; only an explicit false holds that second report back.
        QTest::newRow("submitted") << true << std::optional<bool>() << QStringList{"s1:in_progress", "s1:submitted"} << "";
        QTest::newRow("left early stays open") << false << std::optional<bool>() << QStringList{"s1:in_progress"}
                                               << "section s1 kept in_progress (left early)";
        QTest::newRow("section not locked on submit") << true << std::optional<bool>(false) << QStringList{"s1:in_progress"}
                                                      << "[Wave 14.31] section s1 kept in_progress (lockOnSubmit=false)";
    }
    void launchReports() {
        QFETCH(bool, submitted);
        QFETCH(std::optional<bool>, lockOnSubmit);
        QFETCH(QStringList, reports);
        QFETCH(QString, line);
        FakeSide side;
        side.list = {section(QStringLiteral("s1"), QStringLiteral("Cardiology"), QStringLiteral("00:20:00"), false, false, lockOnSubmit)};
        side.submitted = submitted;
        RegularSectionsModel model(QStringLiteral("hub"), QStringLiteral("ue"), side.backend());
        testing_support::awaitTask(model.load());
        QVERIFY(model.showsList());
        // In place before launch() runs, because the line about a section kept in progress is
        // logged during that call.
        const storage_services_testing::LogCapture log(QStringLiteral(""));
        testing_support::awaitTask(model.launch(0));
        // Other log lines of the launch are ignored. The filtered list must equal none or exactly
        // one line, so a line logged twice fails as well.
        QStringList kept;
        for (const QString& l : log.lines())
            if (l.contains(QStringLiteral(" kept in_progress"))) kept << l;
        QCOMPARE(kept, line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(side.reports, reports);
        QCOMPARE(side.opened.size(), 1);
        QCOMPARE(side.opened[0].examName, std::optional<QString>(QStringLiteral("Cardiology")));
        // -1 means that no section is running; launchGuards sees the section's index here during
        // the exam.
        QCOMPARE(model.launching(), -1);
        QCOMPARE(side.loads, 2);  // reloaded after the section
    }

    // The two launch rules as the list reply sends them: anything but a JSON boolean reads as
    // true (no strict-mode notice; the section is reported submitted) and keeps the list loading.
    void launchRulesAsSent_data() {
        QTest::addColumn<QString>("value");  // the JSON text of both flags, empty: left out
        QTest::addColumn<bool>("strictNotice");
        QTest::addColumn<bool>("reportedSubmitted");
        QTest::newRow("absent") << "" << false << true;
        // The quotes belong to the raw string, so the value parses as a JSON string and not as a
        // bare word.
        QTest::newRow("text") << R"("yes")" << false << true;
        QTest::newRow("number") << "1" << false << true;
        QTest::newRow("null") << "null" << false << true;
        QTest::newRow("true") << "true" << false << true;
        QTest::newRow("false") << "false" << true << false;
    }
    void launchRulesAsSent() {
        QFETCH(QString, value);
        QFETCH(bool, strictNotice);
        QFETCH(bool, reportedSubmitted);
        // Built as JSON and read through fromJson, since the reading of the flags is what is
        // tested; section() would set them directly and bypass it.
        Json reply = Json::parse(R"({"section_id": "s1", "section": "Cardiology", "time_duration": "00:20:00"})");
        // An empty value leaves both keys out, which is a different case from the "null" row,
        // where they are present.
        if (!value.isEmpty()) {
            reply["allowSkip"] = Json::parse(value.toStdString());
            reply["lockOnSubmit"] = Json::parse(value.toStdString());
        }
        FakeSide side;
        side.list = {GetSectionListModel::fromJson(reply)};
        RegularSectionsModel model(QStringLiteral("hub"), QStringLiteral("ue"), side.backend());
        testing_support::awaitTask(model.load());
        QVERIFY(model.showsList());
        testing_support::awaitTask(model.launch(0));
        QCOMPARE(side.notices.contains(QStringLiteral("info: Strict mode: you must answer each question before moving on.")),
                 strictNotice);
        QCOMPARE(side.reports.contains(QStringLiteral("s1:submitted")), reportedSubmitted);
        QCOMPARE(side.reports.first(), QStringLiteral("s1:in_progress"));
    }

    // The steps share one model and one FakeSide, so the counts add up: `opened` reaches 1 with
    // the first launch and has to stay there through the refused ones.
    void launchGuards() {
        FakeSide side;
        // The first section has allowSkip set to false and so brings the strict-mode notice; the
        // second is both completed and locked.
        side.list = {section(QStringLiteral("s1"), QStringLiteral("A"), QStringLiteral("00:20:00"), false, false, std::nullopt, false),
                     section(QStringLiteral("s2"), QStringLiteral("B"), QStringLiteral("00:20:00"), true, true)};
        side.examMs = 150;
        RegularSectionsModel model(QStringLiteral("hub"), QStringLiteral("ue"), side.backend());
        testing_support::awaitTask(model.load());
        // A locked section does not start.
        testing_support::awaitTask(model.launch(1));
        QVERIFY(side.opened.isEmpty());
        // A second tap while the first section runs does nothing.
        bool done = false;
        // Starts the launch without waiting for it. The lambda is a temporary that is gone while
        // its coroutine is still suspended, so the model and the flag are passed as parameters and
        // not captured.
        auto first = [](RegularSectionsModel* m, bool* finished) -> QCoro::Task<void> {
            auto launch = m->launch(0);
            co_await std::move(launch);
            *finished = true;
        }(&model, &done);
        QTRY_COMPARE(side.opened.size(), 1);
        QCOMPARE(model.launching(), 0);
        testing_support::awaitTask(model.launch(0));
        QCOMPARE(side.opened.size(), 1);
        // The first launch has to be over before the questions are cleared, or the next launch
        // would be refused as a second tap.
        QTRY_VERIFY(done);
        // Comparing the whole list also shows that neither the locked section nor the second tap
        // produced a notice.
        QCOMPARE(side.notices, QStringList{"info: Strict mode: you must answer each question before moving on."});
        // A section without questions says so and does not start.
        side.questions.clear();
        testing_support::awaitTask(model.launch(0));
        QCOMPARE(side.opened.size(), 1);
        QCOMPARE(side.notices.last(), QStringLiteral("error: This section has no questions yet. Ask admin to assign questions."));
        // A refused launch must release the running index too, or no later section could start.
        QCOMPARE(model.launching(), -1);
    }

    void failedLoadShowsTheHint() {
        FakeSide side;
        side.failList = true;
        RegularSectionsModel model(QStringLiteral("hub"), QStringLiteral("ue"), side.backend());
        // The model counts as loading from construction, before load() is called.
        QVERIFY(model.loading());
        // The exception from loadList ends inside load(), which turns it into the error state
        // checked below.
        testing_support::awaitTask(model.load());
        QVERIFY(!model.loading());
        QVERIFY(model.error());
        QVERIFY(!model.showsList());
    }
};

REGISTER_TEST(RegularSectionsTest);
#include "regular_sections_test.moc"

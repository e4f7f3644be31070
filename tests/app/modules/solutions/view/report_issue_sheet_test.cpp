#include <QSignalSpy>
#include <QTest>

#include "app/core/task_starter.h"
#include "app/modules/solutions/solutions.h"
#include "app/modules/solutions/view/report_issue_sheet.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

namespace {

ReportIssueSheet* openReportIssueSheet(QWidget* root) {
    for (ReportIssueSheet* sheet : root->findChildren<ReportIssueSheet*>())
        if (sheet->isVisible()) return sheet;
    return nullptr;
}

// Opens the sheet over the window for a question of the sandbox's bank; the sheet once it is up.
ReportIssueSheet* reportIssueOn(testing_support::SandboxScreenWorld& world, const QString& displayId, const QString& questionId) {
    startTask(QStringLiteral("report issue test"), solutions::reportIssue(world.window(), displayId, questionId, QStringLiteral("Question"), QString()));
    ReportIssueSheet* sheet = nullptr;
    world.waitFor([&] { return (sheet = openReportIssueSheet(world.window())) != nullptr; }, 3000);
    return sheet;
}

QuestionReportService::Result submitAndWait(testing_support::SandboxScreenWorld& world, ReportIssueSheet* sheet) {
    QSignalSpy answered(sheet, &ReportIssueSheet::answered);
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    if (!world.waitFor([&] { return answered.size() == 1; }, 5000)) return {};
    const auto result = answered.first().first().value<QuestionReportService::Result>();
    world.waitFor([&] { return openReportIssueSheet(world.window()) == nullptr; }, 3000);
    return result;
}

}  // namespace

Q_DECLARE_METATYPE(QuestionReportService::Result)

// "Report an issue" against the sandbox: the reasons in their order, the button waiting for a
// reason, the service's own words once the editors took the report, and a second report of the
// same problem recognised as one they already have.
class ReportIssueSheetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QuestionReportService::Result>(); }

    void reasonsAndButton() {
        testing_support::SandboxScreenWorld world(QStringLiteral("solution_screens"));
        QVERIFY(world.ready());
        world.useRoutes({});
        world.window()->show();
        ReportIssueSheet* sheet = reportIssueOn(world, QStringLiteral("CARD-002"), QStringLiteral("q-card-002"));
        QVERIFY(sheet);
        QStringList names;
        for (Tappable* tile : sheet->reasonTiles()) names << tile->accessibleName();
        QCOMPARE(names, (QStringList{"Wrong correct answer", "Ambiguous question", "Typo / language", "Image missing or broken",
                                     "Outdated / inaccurate", "Duplicate question", "Something else"}));
        // Details alone do not make a report.
        sheet->detailsField()->setText(QStringLiteral("The image for option C is the wrong slide"));
        QVERIFY(!sheet->submitButton()->active());
        // The keyboard picks a reason as the mouse does.
        sheet->reasonTiles()[3]->setFocus();
        QTest::keyClick(sheet->reasonTiles()[3], Qt::Key_Space);
        QCOMPARE(sheet->reason(), std::optional<ReportReason>(ReportReason::imageMissing));
        QVERIFY(sheet->submitButton()->active());
        // Pasted text stops at the limit.
        sheet->detailsField()->setText(QString(ReportIssueSheet::kDetailsLimit + 50, QLatin1Char('x')));
        QCOMPARE(sheet->detailsField()->text().size(), ReportIssueSheet::kDetailsLimit);
        sheet->detailsField()->setText(QStringLiteral("The image for option C is the wrong slide"));
        QVERIFY(world.shot(QStringLiteral("report_issue_light")));
        const QuestionReportService::Result first = submitAndWait(world, sheet);
        QVERIFY(first.ok);
        QCOMPARE(first.message, QStringLiteral("Thanks — report received."));

        // The same problem again: the editors already have it.
        sheet = reportIssueOn(world, QStringLiteral("CARD-002"), QStringLiteral("q-card-002"));
        QVERIFY(sheet);
        QTest::mouseClick(sheet->reasonTiles()[3], Qt::LeftButton);
        const QuestionReportService::Result again = submitAndWait(world, sheet);
        QVERIFY(again.ok);
        QVERIFY(again.deduped);
        QCOMPARE(again.message, QStringLiteral("You already reported this — the team is on it."));
    }

    // A question known by its display id only is reported; one known by neither opens nothing.
    void displayIdOnlyAndNoId() {
        testing_support::SandboxScreenWorld world(QStringLiteral("solution_screens"), true);
        QVERIFY(world.ready());
        world.useRoutes({});
        world.window()->show();
        ReportIssueSheet* sheet = reportIssueOn(world, QStringLiteral("CARD-001"), QString());
        QVERIFY(sheet);
        QTest::mouseClick(sheet->reasonTiles().last(), Qt::LeftButton);
        QVERIFY(world.shot(QStringLiteral("report_issue_dark")));
        const QuestionReportService::Result result = submitAndWait(world, sheet);
        QVERIFY(result.ok);
        QVERIFY(!result.deduped);

        startTask(QStringLiteral("report issue test"), solutions::reportIssue(world.window(), QStringLiteral(" "), QString()));
        QTest::qWait(200);
        QVERIFY(!openReportIssueSheet(world.window()));
    }
};

REGISTER_TEST(ReportIssueSheetTest);
#include "report_issue_sheet_test.moc"

#pragma once
#include <QApplication>
#include <QTest>
#include <QUrl>
#include <functional>

#include "app/widgets/ask_faculty_form.h"
#include "app/widgets/custom_bottom_raise_query_window.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"

// The mock's "Raise Query" chooser as a student goes through it: the chooser's own words,
// "Ask Faculty ?" (whose chat message must carry `options`), its link to "Report an Issue",
// "Other" ticked, "Report", "Yes"; the form closes once the server has stored the report.
// Callers check QTest::currentTestFailed() afterwards.
namespace testing_support {

template <typename T>
T* shownIn(QWidget* root) {
    for (T* w : root->findChildren<T*>())
        if (w->isVisible()) return w;
    return nullptr;
}

// `shot` (when given) takes a picture at each step: "chooser", "ask", "report".
inline void raiseMockReport(QWidget* window, const QString& options, const std::function<void(const QString&)>& shot = {}) {
    CustomBottomRaiseQueryWindow* chooser = nullptr;
    QVERIFY(SandboxScreenWorld::waitFor([&] { return (chooser = shownIn<CustomBottomRaiseQueryWindow>(window)) != nullptr; }));
    QCOMPARE(chooser->askFacultyRow()->label(), QStringLiteral("Ask Faculty ?"));
    if (shot) shot(QStringLiteral("chooser"));
    QTest::mouseClick(chooser->askFacultyRow(), Qt::LeftButton);
    AskFacultyForm* ask = nullptr;
    QVERIFY(SandboxScreenWorld::waitFor([&] { return (ask = shownIn<AskFacultyForm>(window)) != nullptr; }));
    QVERIFY(!shownIn<CustomBottomRaiseQueryWindow>(window));
    QCOMPARE(ask->sendButton()->label(), QStringLiteral("Send"));
    if (shot) shot(QStringLiteral("ask"));
    const QString message = QUrl::fromPercentEncoding(ask->chatUrl().query(QUrl::FullyEncoded).toUtf8()).replace(QLatin1Char('+'), QLatin1Char(' '));
    QVERIFY2(message.contains(QStringLiteral("\n") + options + QStringLiteral("\n\n")), qPrintable(message));
    QTest::mouseClick(ask->reportLink(), Qt::LeftButton);
    ReportIssueForm* form = nullptr;
    QVERIFY(SandboxScreenWorld::waitFor([&] { return (form = shownIn<ReportIssueForm>(window)) != nullptr; }));
    QCOMPARE(form->askFacultyLink()->label(), QStringLiteral("Ask Faculty ?"));
    QTest::mouseClick(form->flag(QStringLiteral("Other")), Qt::LeftButton);
    QVERIFY(form->flag(QStringLiteral("Other"))->checked());
    if (shot) shot(QStringLiteral("report"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QWidget* confirm = nullptr;
    QVERIFY(SandboxScreenWorld::waitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QWidget* w : top->findChildren<QWidget*>(QStringLiteral("ConfirmReport")))
                if (w->isVisible()) confirm = w;
        return confirm != nullptr;
    }));
    confirm->findChild<sheet_parts::CtaButton*>(QStringLiteral("ConfirmYes"))->click();
    QVERIFY(SandboxScreenWorld::waitFor([&] { return !shownIn<ReportIssueForm>(window); }, 5000));
}

}  // namespace testing_support

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/sectioned_exam/view/section_submission_sheet.h"
#include "app/modules/sectioned_exam/view/section_tab_strip.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

using sheet_parts::CtaButton;
using testing_support::SandboxScreenWorld;

namespace {

GetSectionListModel finishedSection(const QString& id, const QString& name, int answered) {
    GetSectionListModel s;
    s.sectionId = id;
    s.section = name;
    s.numberOfQuestions = 10;
    s.attempted = answered;
    return s;
}

// The last of three sections has run out; the two before it are done.
SectionSubmissionSheet::Inputs lastOfThree() {
    SectionSubmissionSheet::Inputs in;
    in.current = {4, 1, 1, 2, 0, 2};
    in.finished = {finishedSection(QStringLiteral("s1"), QStringLiteral("Cardiology"), 6),
                   finishedSection(QStringLiteral("s2"), QStringLiteral("Nephrology"), 5)};
    in.storeSections = in.finished;
    in.currentName = QStringLiteral("Neurology");
    in.cancellable = false;
    return in;
}

// The whole label is drawn (nothing elided) and the whole tab lies inside the row's view.
QString unreadable(SectionTabStrip* strip, CtaButton* tab) {
    if (tab->width() < tab->sizeHint().width())
        return QStringLiteral("%1 squeezed to %2 of %3 px").arg(tab->label()).arg(tab->width()).arg(tab->sizeHint().width());
    const QRect shown(tab->mapTo(strip->viewport(), QPoint(0, 0)), tab->size());
    if (!strip->viewport()->rect().contains(shown)) return tab->label() + QStringLiteral(" partly out of view");
    return {};
}

}  // namespace

// The final submission sheet of a sectioned mock in a 1280×720 window: every section's tab can
// be brought fully into view with its whole label, by Tab and by the arrow keys, without a
// scroll bar; light and dark screenshots.
class SectionSubmissionSheetTest : public QObject {
    Q_OBJECT
private slots:
    void tabsReadableAndReachable_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void tabsReadableAndReachable() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        SandboxScreenWorld world(QStringLiteral("sectioned_exam"), dark, {1280, 720});
        QVERIFY(world.ready());
        world.useRoutes({});
        world.open(QStringLiteral("sectionExamScreen"));
        QPointer<SectionSubmissionSheet> sheet = new SectionSubmissionSheet(lastOfThree(), {});
        kit_host::openDialog(world.navigator().topPage(), sheet, false);
        QTest::qWait(400);  // past the fade-in
        QVERIFY(sheet && sheet->isVisible());
        SectionTabStrip* strip = sheet->tabStrip();
        const QList<CtaButton*>& tabs = strip->tabs();
        const QStringList labels{"All", "Section Cardiology", "Section Nephrology", "Section Neurology"};
        QCOMPARE(sheet->tabLabels(), labels);
        for (int i = 0; i < tabs.size(); ++i) QCOMPARE(tabs[i]->accessibleName(), labels[i]);
        QVERIFY(!strip->horizontalScrollBar()->isVisible() && !strip->verticalScrollBar()->isVisible());

        // Opened on the current (last) section: every tab is in full view at once, none cut at
        // the row's edge ("ction Cardiology"); short of room the labels drop "Section".
        QCOMPARE(sheet->tab(), 3);
        for (CtaButton* tab : tabs) QCOMPARE(unreadable(strip, tab), QString());
        QVERIFY(strip->compact());
        QCOMPARE(tabs[1]->label(), QStringLiteral("Cardiology"));
        QVERIFY(world.shot(QStringLiteral("submission_sheet_") + theme));

        // Each row rings its count in its own colour, the same in every tab: green, orange,
        // purple, red, the accent and yellow; never two rows alike.
        const QList<QColor> rings{AppTokens::success(sheet), AppTokens::warning(sheet), ThemeManager::reviewPurple(),
                                  AppTokens::danger(sheet),  AppTokens::accent(sheet),  AppTokens::warningYellow(sheet)};
        QCOMPARE(sheet->ringColours(), rings);
        QCOMPARE(ThemeManager::reviewPurple(), QColor(0xFF9C27B0));
        for (int i = 0; i < rings.size(); ++i)
            for (int j = i + 1; j < rings.size(); ++j) QVERIFY2(rings[i] != rings[j], qPrintable(rings[i].name()));

        // Tab reaches every tab of the row, each shown whole when it has the focus.
        // The sheet passes its focus to "Submit"; Tab goes on from there round the dialog.
        sheet->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), sheet->submitButton());
        QSet<CtaButton*> reached;
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(20);
            auto* tab = qobject_cast<CtaButton*>(QApplication::focusWidget());
            if (!tabs.contains(tab)) continue;
            reached.insert(tab);
            QCOMPARE(unreadable(strip, tab), QString());
        }
        QCOMPARE(reached.size(), int(tabs.size()));

        // Left and Right move between the tabs and choose them; the figures follow.
        tabs[0]->setFocus(Qt::TabFocusReason);
        tabs[0]->click();
        QCOMPARE(sheet->tab(), 0);
        QCOMPARE(sheet->rows().first().value, QStringLiteral("15"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);  // already at the start
        QCOMPARE(sheet->tab(), 0);
        for (int i = 1; i < tabs.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::qWait(20);
            QCOMPARE(QApplication::focusWidget(), tabs[i]);
            QCOMPARE(sheet->tab(), i);
            QCOMPARE(unreadable(strip, tabs[i]), QString());
        }
        QCOMPARE(sheet->rows().first().value, QStringLiteral("04"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(sheet->tab(), 2);
        QCOMPARE(sheet->rows().first().value, QStringLiteral("05"));
        tabs[0]->setFocus(Qt::TabFocusReason);
        tabs[0]->click();
        QTest::qWait(50);
        QCOMPARE(unreadable(strip, tabs[0]), QString());
        QVERIFY(world.shot(QStringLiteral("submission_sheet_all_") + theme));
    }

    // The current section's counts are asked again when "All" or its own tab is chosen, not for
    // a finished section's tab.
    void currentCountsTakenAgain() {
        SectionSubmissionSheet::Inputs in = lastOfThree();
        int asked = 0;
        in.recount = [&asked] {
            ++asked;
            return section_screen_rules::CurrentCounts{7, 0, 0, 0, 0, 1};
        };
        SectionSubmissionSheet sheet(in, {});
        QCOMPARE(sheet.rows().first().value, QStringLiteral("04"));
        sheet.selectTab(1);
        QCOMPARE(asked, 0);
        QCOMPARE(sheet.rows().first().value, QStringLiteral("06"));
        sheet.selectTab(3);
        QCOMPARE(asked, 1);
        QCOMPARE(sheet.rows().first().value, QStringLiteral("07"));
        sheet.selectTab(0);
        QCOMPARE(asked, 2);
        QCOMPARE(sheet.rows().first().value, QStringLiteral("18"));
        QCOMPARE(sheet.rows().last().value, QStringLiteral("01"));
    }

    // "Submit" does nothing while the store is busy, and runs once when pressed again after.
    void submitWaitsWhileTheStoreLoads() {
        int submits = 0;
        SectionSubmissionSheet sheet(lastOfThree(), [&submits]() -> QCoro::Task<bool> {
            ++submits;
            co_return false;
        });
        sheet.resize(sheet.sizeHint());
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        sheet.setBusy(true);
        QTest::mouseClick(sheet.submitButton(), Qt::LeftButton);
        QCOMPARE(submits, 0);
        sheet.setBusy(false);
        QTest::mouseClick(sheet.submitButton(), Qt::LeftButton);
        QCOMPARE(submits, 1);
        QVERIFY(sheet.isVisible());  // not sent: the sheet stays for another try
    }
};

REGISTER_TEST(SectionSubmissionSheetTest);
#include "section_submission_sheet_test.moc"

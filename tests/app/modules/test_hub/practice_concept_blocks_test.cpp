/*
 * Shows the two concept blocks in a real test window and checks what a reader sees and what a
 * click or key sets off. Fixed results from clusters() and modules() feed a block, page() wraps it
 * in a scroll area and McqBankWorld shows it; the lookups then read it back by visible text or
 * accessible name. Actions are checked through lambdas that write into locals of the test. The
 * last test asserts nothing about content and only saves one picture per theme.
 */
#include <QDir>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "app/modules/test_hub/view/hub_parts.h"
#include "app/modules/test_hub/view/practice_concept_blocks.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "tests/app/modules/mcq_bank/mcq_bank_world.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using namespace mcq_bank_testing;
using practice_insights::RelatedModule;

namespace {

// Searches all levels below root and returns the first match, or null. Hidden widgets are skipped,
// so a row that is folded away but still alive counts as gone.
template <typename T>
T* namedIn(QWidget* root, const QString& name) {
    for (T* w : root->findChildren<T*>())
        if (w->isVisible() && w->accessibleName() == name) return w;
    return nullptr;
}

// Compares the whole string, so "3 wrong" must be a text of its own and is not matched inside a
// longer line.
bool showsText(QWidget* root, const QString& text) {
    for (KitText* t : root->findChildren<KitText*>())
        if (t->isVisible() && t->text() == text) return true;
    return false;
}

// The counts add up to the total, 6 + 5 + 3 = 14, which the header and the drill button repeat.
// The second and third clusters leave strings empty, so rows with missing details are shown too.
practice_insights::WeakConceptsResult clusters() {
    practice_insights::WeakConceptsResult result;
    result.totalWrong = 14;
    result.clusters = {{QStringLiteral("Troponin kinetics"), 6, QStringLiteral("Mixed up CK-MB and troponin peaks"),
                        QStringLiteral("Timeline of cardiac markers")},
                       {QStringLiteral("STEMI localisation"), 5, QStringLiteral("Lead groups vs. artery"), QString()},
                       {QStringLiteral("Antiplatelet dosing"), 3, QString(), QString()}};
    return result;
}

// One module with tags, progress and a score, and one with none of these: 0 done and no score,
// which must read "untouched".
practice_insights::RelatedModulesResult modules() {
    practice_insights::RelatedModulesResult result;
    result.modules = {{QStringLiteral("e2"), QStringLiteral("Heart failure drill"), {QStringLiteral("ACS"), QStringLiteral("ECG")}, 40, 12, 74},
                      {QStringLiteral("e3"), QStringLiteral("Arrhythmia set"), {}, 25, 0, std::nullopt}};
    return result;
}

// Both blocks stacked on a page, as the practice card lays them out.
QWidget* page(QWidget* first, QWidget* second) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addWidget(first);
    // Tests of a single block pass null here.
    if (second) column->addWidget(second);
    // The stretch takes the spare height, so the blocks stay at the top.
    column->addStretch(1);
    area->setWidget(body);
    return area;
}

// mkpath comes first because the folder may not exist yet, and settle before the grab so that the
// picture shows the state after it. False means that the picture was not saved.
bool shot(QWidget* window, const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/test_hub"));
    QDir().mkpath(dir);
    McqBankWorld::settle(80);
    return testing_support::saveShot(window->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

// The practice card's weak concept clusters and related modules: what they show, their open
// state, their actions (and none when the card gives none).
class PracticeConceptBlocksTest : public QObject {
    Q_OBJECT
private slots:
    // The header counts the clusters as "concept clusters", one included.
    void weakConceptsCountTheClusters_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << 0 << "14 wrong · 0 concept clusters";
        QTest::newRow("one") << 1 << "14 wrong · 1 concept clusters";
        QTest::newRow("two") << 2 << "14 wrong · 2 concept clusters";
    }
    void weakConceptsCountTheClusters() {
        QFETCH(int, count);
        QFETCH(QString, line);
        McqBankWorld w;
        practice_insights::WeakConceptsResult result = clusters();
        // Only the list is cut, the total stays 14. With one cluster left its own count is 6, yet
        // the line must still say 14, so the header may not add up the rows.
        result.clusters = result.clusters.mid(0, count);
        auto* block = new WeakConceptsBlock(result, [] {});
        w.showPage(page(block, nullptr));
        QVERIFY2(showsText(block, line), qPrintable(line));
    }

    void weakConceptsStartOpenAndDrill() {
        McqBankWorld w;
        int drills = 0;
        auto* block = new WeakConceptsBlock(clusters(), [&drills] { ++drills; });
        w.showPage(page(block, nullptr));
        QVERIFY(block->isOpen());
        QVERIFY(showsText(block, QStringLiteral("14 wrong · 3 concept clusters")));
        QVERIFY(showsText(block, QStringLiteral("Antiplatelet dosing")));
        QVERIFY(showsText(block, QStringLiteral("3 wrong")));
        auto* drill = namedIn<CustomButton>(block, QStringLiteral("Drill 14 Wrong"));
        QVERIFY(drill);
        QTest::mouseClick(drill, Qt::LeftButton, {}, drill->boxRect().center().toPoint());
        QCOMPARE(drills, 1);
        // The header closes it from the keyboard: rows and button go, the focus stays.
        auto* header = namedIn<hub_parts::TapBox>(block, QStringLiteral("Weak spots in this module"));
        // The focus is set by hand because the last check asks whether this header still has it
        // after closing.
        header->setFocus(Qt::TabFocusReason);
        QTest::keyClick(header, Qt::Key_Space);
        QVERIFY(!block->isOpen());
        // Polled, since isOpen() changes at once but the rows may need a few turns of the event
        // loop to go.
        QTRY_VERIFY(!showsText(block, QStringLiteral("Antiplatelet dosing")));
        QVERIFY(!namedIn<CustomButton>(block, QStringLiteral("Drill 14 Wrong")));
        // Looked up afresh instead of using the old pointer, so the check holds even if the header
        // was built again.
        QVERIFY(namedIn<hub_parts::TapBox>(block, QStringLiteral("Weak spots in this module"))->hasFocus());
    }

    void relatedModulesStartClosedAndOpenAModule() {
        McqBankWorld w;
        QList<QString> opened;
        auto* block = new RelatedModulesBlock(modules(), [&opened](const RelatedModule& m) { opened << m.examId; });
        w.showPage(page(block, nullptr));
        QVERIFY(!block->isOpen());
        QVERIFY(!showsText(block, QStringLiteral("Heart failure drill")));
        block->toggle();
        QTRY_VERIFY(showsText(block, QStringLiteral("Heart failure drill")));
        QVERIFY(showsText(block, QStringLiteral("40 Qs · 12 done")));
        QVERIFY(showsText(block, QStringLiteral("25 Qs")));
        QVERIFY(showsText(block, QStringLiteral("untouched")));
        QVERIFY(showsText(block, QStringLiteral("74%")));
        auto* row = namedIn<hub_parts::TapBox>(block, QStringLiteral("Heart failure drill"));
        row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row, Qt::Key_Return);
        // Comparing the whole list also catches a second call for the same key press.
        QCOMPARE(opened, QList<QString>{QStringLiteral("e2")});

        // Without the card's action the rows are plain boxes.
        auto* plain = new RelatedModulesBlock(modules(), {});
        // Later lookups start at the new block, so rows of the first one cannot match.
        w.showPage(page(plain, nullptr));
        plain->toggle();
        QTRY_VERIFY(namedIn<hub_parts::TapBox>(plain, QStringLiteral("Arrhythmia set")));
        // The row keeps its type and name without an action; tappable() alone tells the two apart.
        QVERIFY(!namedIn<hub_parts::TapBox>(plain, QStringLiteral("Arrhythmia set"))->tappable());
    }

    void screenshots() {
        for (const bool dark : {false, true}) {
            // A new world for each theme, as the theme is given to its constructor.
            McqBankWorld w(dark);
            auto* weak = new WeakConceptsBlock(clusters(), [] {});
            auto* related = new RelatedModulesBlock(modules(), [](const RelatedModule&) {});
            // This block starts closed and would show only its header in the picture; the weak
            // concepts are open from the start.
            related->toggle();
            w.showPage(page(weak, related));
            QVERIFY(shot(w.window(), dark ? QStringLiteral("practice_concepts_dark") : QStringLiteral("practice_concepts_light")));
        }
    }
};

REGISTER_TEST(PracticeConceptBlocksTest);
#include "practice_concept_blocks_test.moc"

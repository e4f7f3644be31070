#include <QAccessible>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/smart_content/question_options_view.h"
#include "app/widgets/smart_content/smart_question_content.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

namespace {

const QStringList kOptions{QStringLiteral("Aortic stenosis"), QStringLiteral("<b>Mitral</b> regurgitation with a long tail of words "
                                                                               "that wraps onto a second line at this width"),
                           QStringLiteral("Tricuspid atresia"), QStringLiteral("Pulmonary <i>hypertension</i>")};

// A field before and after the view, so Tab has somewhere to come from and to go.
struct OptionsStage {
    QWidget window;
    QLineEdit* before;
    QuestionOptionsView* view;
    QLineEdit* after;
    explicit OptionsStage(const QStringList& options, bool dark = false) {
        theme_context::setDark(&window, dark);
        auto* column = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        view = new QuestionOptionsView(options, 14, {}, &window);
        after = new QLineEdit(&window);
        column->addWidget(before);
        column->addWidget(view);
        column->addWidget(after);
        column->addStretch();
        window.resize(520, 520);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

}  // namespace

// The options of a question painted by one view: rows, hit areas, keyboard focus from row to
// row, and a radio button per row for assistive tools.
class QuestionOptionsViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    // Text options are painted by the view itself (no widget of their own); an option with a
    // table keeps a content view inside its row.
    void rowsArePaintedWithoutWidgets() {
        OptionsStage stage(kOptions + QStringList{QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |")});
        QuestionOptionsView* view = stage.view;
        QCOMPARE(view->count(), 5);
        for (int i = 0; i < 4; ++i) QVERIFY(view->isPainted(i));
        QVERIFY(!view->isPainted(4));
        QCOMPARE(view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(view->rowText(1).left(19), QStringLiteral("Mitral regurgitatio"));
        QCOMPARE(view->rowName(0), QStringLiteral("Option A: Aortic stenosis"));
        // The rows stack without overlapping and the wrapped row is taller.
        for (int i = 1; i < view->count(); ++i) QVERIFY(view->rowRect(i).top() > view->rowRect(i - 1).bottom());
        QVERIFY(view->rowRect(1).height() > view->rowRect(0).height());
        QCOMPARE(view->height(), view->heightForWidth(view->width()));
        // The table's view sits inside its row.
        auto* tableView = view->findChild<SmartQuestionContent*>();
        QVERIFY(view->rowRect(4).contains(tableView->geometry()));
    }

    // A click chooses the row under the pointer; the gap between rows chooses nothing.
    void clicksHitTheirRow() {
        OptionsStage stage(kOptions);
        QSignalSpy activated(stage.view, &QuestionOptionsView::optionActivated);
        QTest::mouseClick(stage.view, Qt::LeftButton, {}, stage.view->rowRect(2).center());
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.takeFirst().at(0).toInt(), 2);
        const QPoint gap(stage.view->width() / 2, stage.view->rowRect(1).bottom() + 3);
        QCOMPARE(stage.view->rowAt(gap), -1);
        QTest::mouseClick(stage.view, Qt::LeftButton, {}, gap);
        QCOMPARE(activated.size(), 0);
    }

    // Tab walks into the rows, from row to row, and out past the last; Backtab comes in at the
    // last row; Space and Enter choose the focused row; the arrows move between rows.
    void keyboardWalksTheRows() {
        OptionsStage stage(kOptions);
        QuestionOptionsView* view = stage.view;
        QSignalSpy activated(view, &QuestionOptionsView::optionActivated);
        stage.before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(stage.before, Qt::Key_Tab);
        QVERIFY(view->hasFocus());
        QCOMPARE(view->focusedRow(), 0);
        QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(view->focusedRow(), 1);
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(activated.takeFirst().at(0).toInt(), 1);
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(activated.takeFirst().at(0).toInt(), 2);
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(view->focusedRow(), 1);
        QTest::keyClick(view, Qt::Key_Tab);
        QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(view->focusedRow(), 3);
        QTest::keyClick(view, Qt::Key_Tab);
        QVERIFY(stage.after->hasFocus());
        QTest::keyClick(stage.after, Qt::Key_Backtab);
        QVERIFY(view->hasFocus());
        QCOMPARE(view->focusedRow(), 3);
    }

    // Assistive tools see one radio button per row: its name, whether it is chosen, where it
    // is, and a press that chooses it.
    void everyRowIsAnAccessibleRadioButton() {
        OptionsStage stage(kOptions);
        QuestionOptionsView* view = stage.view;
        view->setChosen(2);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 4);
        for (int i = 0; i < 4; ++i) {
            QAccessibleInterface* row = list->child(i);
            QVERIFY(row && row->isValid());
            QCOMPARE(row->role(), QAccessible::RadioButton);
            QCOMPARE(row->parent(), list);
            QCOMPARE(list->indexOfChild(row), i);
            QCOMPARE(row->text(QAccessible::Name), view->rowName(i));
            QCOMPARE(bool(row->state().checked), i == 2);
            QCOMPARE(row->rect(), QRect(view->mapToGlobal(view->rowRect(i).topLeft()), view->rowRect(i).size()));
        }
        QVERIFY(list->child(2)->text(QAccessible::Name).endsWith(QStringLiteral(", chosen")));
        QCOMPARE(list->childAt(list->child(1)->rect().center().x(), list->child(1)->rect().center().y()), list->child(1));
        QSignalSpy activated(view, &QuestionOptionsView::optionActivated);
        QAccessibleActionInterface* press = list->child(3)->actionInterface();
        QVERIFY(press);
        press->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(activated.takeFirst().at(0).toInt(), 3);
        view->setFocus(Qt::TabFocusReason);
        QCOMPARE(list->focusChild(), list->child(0));
        QVERIFY(list->child(0)->state().focused);
    }

    // The next question's options go into the same view: rows, choice and names follow.
    void newOptionsReuseTheView() {
        OptionsStage stage(kOptions + QStringList{QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |")});
        QuestionOptionsView* view = stage.view;
        view->setChosen(1);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(list->childCount(), 5);
        view->setOptions({QStringLiteral("Digoxin"), QStringLiteral("Verapamil")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(view->count(), 2);
        QCOMPARE(view->chosen(), -1);
        QVERIFY(view->findChildren<QWidget*>().isEmpty());
        QCOMPARE(list->childCount(), 2);
        QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("Option B: Verapamil"));
        QVERIFY(!list->child(2));
    }

    // Light and dark, one row chosen and one focused by the keyboard (to look at).
    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        OptionsStage stage(kOptions, dark);
        stage.view->setChosen(1);
        stage.before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(stage.before, Qt::Key_Tab);
        QTest::keyClick(stage.view, Qt::Key_Tab);
        QTest::keyClick(stage.view, Qt::Key_Tab);
        const QString dir = build_paths::built(QStringLiteral("screenshots/smart_content"));
        QDir().mkpath(dir);
        QVERIFY(testing_support::saveShot(stage.window.grab(), dir + QStringLiteral("/question_options_%1.png").arg(dark ? "dark" : "light")));
    }
};

REGISTER_TEST(QuestionOptionsViewTest);
#include "question_options_view_test.moc"

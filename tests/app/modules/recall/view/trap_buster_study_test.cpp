#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/recall/view/flashcards_study_screen.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "tests/support/test_registry.h"

namespace {

Flashcard trapCard() {
    Flashcard f;
    f.cardId = QStringLiteral("c-trap");
    f.cardType = QStringLiteral("trap_buster");
    f.front = QStringLiteral("Digoxin lowers mortality in heart failure.");
    f.back = QStringLiteral("False: it lowers admissions, not deaths.");
    return f;
}

// The study page over one trap-buster card, in a window of its own with the app's style.
struct TrapStudy {
    QWidget window;
    FlashcardsStudyScreen* study = nullptr;
    explicit TrapStudy(bool dark) {
        theme_context::setDark(&window, dark);
        window.setStyleSheet(AppStyleSheet::build(&window));
        window.resize(900, 760);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        study = new FlashcardsStudyScreen(nullptr, QStringLiteral("Traps"), QStringLiteral("deck-1"), {trapCard()}, QStringLiteral("traps"),
                                          FlashcardReviewSender(), &window);
        column->addWidget(study);
        window.show();
        window.activateWindow();
    }
    sheet_parts::CtaButton* button(const QString& name) const { return study->findChild<sheet_parts::CtaButton*>(name); }
    QString verdict() const {
        auto* text = study->findChild<KitText*>(QStringLiteral("trapVerdictText"));
        return text && text->isVisible() ? text->text() : QString();
    }
    QString verdictIcon() const {
        QWidget* box = study->findChild<QWidget*>(QStringLiteral("trapVerdict"));
        auto* icon = box ? box->findChild<KitIconView*>() : nullptr;
        return icon ? icon->name() : QString();
    }
    QString back() const {
        auto* text = study->findChild<SmartContent*>(QStringLiteral("flashcardBack"));
        return text && text->isVisible() ? text->props().text : QString();
    }
    // Tab from where the keys are until `target` has them; false when it is not reached.
    static bool tabTo(QWidget* target) {
        for (int i = 0; i < 12 && QApplication::focusWidget() != target; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    }
};

}  // namespace

// The trap-buster card on the study page: its two answers look alike until one is picked (the
// answer of a trap is always FALSE, a coloured FALSE would give it away), taken by the keys as by
// the pointer; the pick reveals the card with its verdict and the back text. Revealed by the
// page's own button without a pick, the card shows no verdict and no back text.
class TrapBusterStudyTest : public QObject {
    Q_OBJECT
private slots:
    void theAnswerIsNotGivenAway_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theAnswerIsNotGivenAway() {
        QFETCH(bool, dark);
        TrapStudy s(dark);
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        sheet_parts::CtaButton* yes = s.button(QStringLiteral("trapTrue"));
        sheet_parts::CtaButton* no = s.button(QStringLiteral("trapFalse"));
        QVERIFY(yes && no);
        QCOMPARE(yes->label(), QStringLiteral("TRUE"));
        QCOMPARE(no->label(), QStringLiteral("FALSE"));
        QCOMPARE(no->kind(), yes->kind());
        QVERIFY(no->kind() != sheet_parts::CtaButton::Kind::danger);
        QCOMPARE(no->labelColour(), yes->labelColour());
        QCOMPARE(no->size(), yes->size());
        // Nothing is judged before an answer.
        QVERIFY(s.verdict().isEmpty());
        QVERIFY(s.back().isEmpty());
    }

    void thePickIsJudged_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");  // 0: a click
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("right");  // the verdict is drawn in the success colours, else the danger ones
        QTest::newRow("FALSE by Space") << "trapFalse" << int(Qt::Key_Space) << "You called it right" << "check_circle" << true;
        QTest::newRow("FALSE by Enter") << "trapFalse" << int(Qt::Key_Return) << "You called it right" << "check_circle" << true;
        QTest::newRow("FALSE by a click") << "trapFalse" << 0 << "You called it right" << "check_circle" << true;
        QTest::newRow("TRUE by Space") << "trapTrue" << int(Qt::Key_Space) << "You fell for it" << "cancel" << false;
        QTest::newRow("TRUE by a click") << "trapTrue" << 0 << "You fell for it" << "cancel" << false;
        QTest::newRow("the page's reveal by Enter, no pick") << "studyReveal" << int(Qt::Key_Return) << "" << "" << false;
        QTest::newRow("the page's reveal by a click, no pick") << "studyReveal" << 0 << "" << "" << false;
    }
    void thePickIsJudged() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, verdict);
        QFETCH(QString, icon);
        QFETCH(bool, right);
        TrapStudy s(false);
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        QWidget* target = s.study->findChild<QWidget*>(button);
        QVERIFY(target && target->isVisible());
        if (key) {
            QVERIFY2(TrapStudy::tabTo(target), "Tab does not reach it");
            QTest::keyClick(target, Qt::Key(key));
        } else {
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        }
        QTRY_VERIFY(s.study->revealed());
        // The revealed face is on show once its new widgets have been shown.
        QTRY_VERIFY(s.study->findChild<QWidget*>(QStringLiteral("rateGood")) && s.study->findChild<QWidget*>(QStringLiteral("rateGood"))->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!s.button(QStringLiteral("trapTrue")) && !s.button(QStringLiteral("trapFalse")));
        QCOMPARE(s.verdict(), verdict);
        QCOMPARE(s.verdictIcon(), icon);
        QCOMPARE(s.back(), verdict.isEmpty() ? QString() : trapCard().back);
        if (verdict.isEmpty()) return;
        const QColor tone = right ? AppTokens::success(s.study) : AppTokens::danger(s.study);
        QCOMPARE(s.study->findChild<KitText*>(QStringLiteral("trapVerdictText"))->textStyle().color, tone);
        QWidget* box = s.study->findChild<QWidget*>(QStringLiteral("trapVerdict"));
        QCOMPARE(box->findChild<KitIconView*>()->color(), tone);
        // The box's tint, read in its top margin above the verdict line.
        const QColor fill = box->grab().toImage().pixelColor(box->width() / 2, 3);
        QVERIFY2(right ? fill.green() > fill.red() : fill.red() > fill.green(), qPrintable(fill.name()));
    }
};

REGISTER_TEST(TrapBusterStudyTest);
#include "trap_buster_study_test.moc"

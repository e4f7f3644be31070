#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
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
#include "app/widgets/tappable.h"
#include "app/widgets/smart_content/smart_content.h"
#include "tests/support/cut_text_check.h"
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
    // `inActiveWindow`: the page comes into a window already active, as a page the app opens
    // (rather than a window that opens with the page and takes the focus as it activates).
    explicit TrapStudy(bool dark, const QList<Flashcard>& cards = {trapCard()}, double textScale = 1.0, QSize size = QSize(900, 760),
                       bool inActiveWindow = false) {
        theme_context::setDark(&window, dark);
        theme_context::setTextScale(&window, textScale);
        window.setStyleSheet(AppStyleSheet::build(&window));
        window.setFont(AppTokens::body(&window).font);
        window.resize(size);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        if (inActiveWindow) {
            window.show();
            window.activateWindow();
            (void)QTest::qWaitForWindowActive(&window);
        }
        study = new FlashcardsStudyScreen(nullptr, QStringLiteral("Traps"), QStringLiteral("deck-1"), cards, QStringLiteral("traps"),
                                          FlashcardReviewSender(), &window);
        column->addWidget(study);
        window.show();
        study->show();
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

// The trap-buster card on the study page: an outlined TRUE beside a danger-filled FALSE, taken by
// the keys as by the pointer; the pick reveals the card with its verdict and the back text. Revealed by the
// page's own button without a pick, the card shows no verdict and no back text.
class TrapBusterStudyTest : public QObject {
    Q_OBJECT
private slots:
    void theTwoAnswersTakeTheirLooks_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theTwoAnswersTakeTheirLooks() {
        QFETCH(bool, dark);
        TrapStudy s(dark);
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        sheet_parts::CtaButton* yes = s.button(QStringLiteral("trapTrue"));
        sheet_parts::CtaButton* no = s.button(QStringLiteral("trapFalse"));
        QVERIFY(yes && no);
        QCOMPARE(yes->label(), QStringLiteral("TRUE"));
        QCOMPARE(no->label(), QStringLiteral("FALSE"));
        QCOMPARE(yes->kind(), sheet_parts::CtaButton::Kind::outline);
        QCOMPARE(no->kind(), sheet_parts::CtaButton::Kind::danger);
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
        QTest::newRow("FALSE by Space") << "trapFalse" << int(Qt::Key_Space) << "You called it right" << "check_circle";
        QTest::newRow("FALSE by Enter") << "trapFalse" << int(Qt::Key_Return) << "You called it right" << "check_circle";
        QTest::newRow("FALSE by a click") << "trapFalse" << 0 << "You called it right" << "check_circle";
        QTest::newRow("TRUE by Space") << "trapTrue" << int(Qt::Key_Space) << "You fell for it" << "cancel";
        QTest::newRow("TRUE by a click") << "trapTrue" << 0 << "You fell for it" << "cancel";
        QTest::newRow("the page's reveal by Enter, no pick") << "studyReveal" << int(Qt::Key_Return) << "" << "";
        QTest::newRow("the page's reveal by a click, no pick") << "studyReveal" << 0 << "" << "";
    }
    void thePickIsJudged() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, verdict);
        QFETCH(QString, icon);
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
        // The keys that answered stay on the card, where its verdict is read: pressed again
        // there they rate nothing. Tab goes on to the ratings (not to the way back, where Space
        // would leave).
        QWidget* face = s.study->findChild<QWidget*>(QStringLiteral("studyCard"));
        QCOMPARE(QApplication::focusWidget(), face);
        if (key) {
            QVERIFY(Tappable::focusRingShown(face));
            QTest::keyClick(face, Qt::Key(key));
            QCoreApplication::processEvents();
            QCOMPARE(s.study->index(), 0);
            QVERIFY(s.study->revealed());
            QTest::keyClick(face, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), s.study->findChild<QWidget*>(QStringLiteral("rateAgain")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), s.study->findChild<QWidget*>(QStringLiteral("rateHard")));
        }
        if (verdict.isEmpty()) return;
        // Called right or not, the verdict is in the trap card's danger colour.
        const QColor tone = AppTokens::danger(s.study);
        QCOMPARE(s.study->findChild<KitText*>(QStringLiteral("trapVerdictText"))->textStyle().color, tone);
        QWidget* box = s.study->findChild<QWidget*>(QStringLiteral("trapVerdict"));
        QCOMPARE(box->findChild<KitIconView*>()->color(), tone);
        // The box's tint, read in its top margin above the verdict line.
        const QColor fill = box->grab().toImage().pixelColor(box->width() / 2, 3);
        QVERIFY2(fill.red() > fill.green(), qPrintable(fill.name()));
    }

    // The keys the page gives a trap card sit on the card itself, never on an answer nor on the
    // page's reveal: Space or Enter there do nothing, whether the card opens the pass or follows
    // one rated by Enter, so no stray key turns the card past its question. Tabbed to, an answer
    // shows the kit's ring; the page's reveal, tabbed to, shows the card without a verdict.
    // The card shows the kit's ring to a student on the keys: at once when the keys opened the
    // page, else from the first Space or Enter that reaches it.
    void noAnswerHoldsTheKeysOnArrival_data() {
        QTest::addColumn<bool>("afterRating");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("openedByKeys");
        QTest::newRow("first card, light") << false << false << true;
        QTest::newRow("first card, dark") << false << true << true;
        QTest::newRow("first card, opened by a click") << false << false << false;
        QTest::newRow("after a card rated by Enter") << true << false << true;
    }
    void noAnswerHoldsTheKeysOnArrival() {
        QFETCH(bool, afterRating);
        QFETCH(bool, dark);
        QFETCH(bool, openedByKeys);
        {
            // What the student last pressed before the page opened: a key, or the mouse.
            QWidget before;
            QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&before, &click);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            if (openedByKeys) QApplication::sendEvent(&before, &key);
        }
        Flashcard classic = trapCard();
        classic.cardId = QStringLiteral("c-classic");
        classic.cardType = QStringLiteral("classic");
        TrapStudy s(dark, afterRating ? QList<Flashcard>{classic, trapCard()} : QList<Flashcard>{trapCard()}, 1.0, QSize(900, 760), true);
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        if (afterRating) {
            QTRY_VERIFY(QApplication::focusWidget() == s.study->findChild<QWidget*>(QStringLiteral("studyCard")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTRY_VERIFY(s.study->revealed());
            QWidget* good = s.study->findChild<QWidget*>(QStringLiteral("rateGood"));
            QVERIFY(TrapStudy::tabTo(good));
            QTest::keyClick(good, Qt::Key_Return);
            QCOMPARE(s.study->index(), 1);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QWidget* reveal = s.study->findChild<QWidget*>(QStringLiteral("studyReveal"));
        QWidget* face = s.study->findChild<QWidget*>(QStringLiteral("studyCard"));
        QTRY_COMPARE(QApplication::focusWidget(), face);
        QTest::qWait(30);  // whatever the page does with the keys as it shows is done
        if (openedByKeys) QTRY_VERIFY(Tappable::focusRingShown(face));
        else QVERIFY(!Tappable::focusRingShown(face));
        for (Qt::Key press : {Qt::Key_Space, Qt::Key_Return}) {
            QTest::keyClick(face, press);
            QCoreApplication::processEvents();
            QVERIFY(!s.study->revealed());
            QCOMPARE(QApplication::focusWidget(), face);
            QVERIFY(Tappable::focusRingShown(face));
        }
        QWidget* yes = s.button(QStringLiteral("trapTrue"));
        QTest::qWait(30);
        QDir().mkpath(QStringLiteral("screenshots"));
        s.window.grab().save(QStringLiteral("screenshots/trap_keys_arrive_%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
        // Tabbed to, TRUE is the card's next stop and shows the kit's ring.
        QTest::keyClick(face, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), yes);
        QVERIFY(Tappable::focusRingShown(yes));
        yes->update();
        QTest::qWait(30);
        s.window.grab().save(QStringLiteral("screenshots/trap_true_ring_%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
        // On to the page's reveal: Space there shows the card with no verdict.
        QVERIFY(TrapStudy::tabTo(reveal));
        QTest::keyClick(reveal, Qt::Key_Space);
        QTRY_VERIFY(s.study->revealed());
        QVERIFY(s.verdict().isEmpty());
        QVERIFY(s.back().isEmpty());
    }

    // A card whose own button reveals it (a table card) takes the keys on that button when it
    // follows a trap card rated by Enter: Space reveals the table.
    void aTableCardAfterARatingTakesTheKeys() {
        Flashcard table = trapCard();
        table.cardId = QStringLiteral("c-table");
        table.cardType = QStringLiteral("table_recall");
        table.headers = {QStringLiteral("Drug"), QStringLiteral("Effect")};
        table.rows = Json::array({Json::array({"Ivabradine", "Slows heart rate"}), Json::array({"Ranolazine", "Late sodium current"})});
        TrapStudy s(false, {trapCard(), table});
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        QTRY_COMPARE(QApplication::focusWidget(), s.study->findChild<QWidget*>(QStringLiteral("studyCard")));
        QVERIFY(TrapStudy::tabTo(s.study->findChild<QWidget*>(QStringLiteral("trapFalse"))));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(s.study->revealed());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(TrapStudy::tabTo(s.study->findChild<QWidget*>(QStringLiteral("rateAgain"))));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(s.study->index(), 1);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY2(QApplication::focusWidget() && QApplication::focusWidget() == s.study->findChild<QWidget*>(QStringLiteral("tableReveal")),
                     QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName() + QLatin1Char(' ') +
                                                              QString::fromLatin1(QApplication::focusWidget()->metaObject()->className()))
                                                 : "no control has the keys");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(s.study->revealed());
    }

    // At a large text size a revealed card keeps its whole face in view: a Distinguish card's
    // letter "A" and its first side stay on show above the answer, and the page scrolls to the
    // ratings rather than squeeze the card; a trap card's verdict and back stay whole too.
    void revealedCardHoldsLargeText_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Distinguish, 175 %") << "versus" << 1.75 << QSize(1280, 720);
        QTest::newRow("Distinguish, 200 %, small window") << "versus" << 2.0 << QSize(820, 600);
        QTest::newRow("trap buster, 175 %") << "trap_buster" << 1.75 << QSize(1280, 720);
    }
    void revealedCardHoldsLargeText() {
        QFETCH(QString, type);
        QFETCH(double, scale);
        QFETCH(QSize, size);
        Flashcard card = trapCard();
        card.cardType = type;
        if (type == QLatin1String("versus")) {
            card.front = QStringLiteral("Crohn disease with skip lesions and transmural granulomas vs Ulcerative colitis with continuous mucosal disease");
            card.back = QStringLiteral("Crohn: skip lesions, transmural inflammation, non-caseating granulomas, fistulae. UC: continuous from the rectum, "
                                       "mucosal only, crypt abscesses, bloody diarrhoea, raised risk of colorectal cancer and primary sclerosing cholangitis.");
        }
        card.mcqDisplayId = QStringLiteral("FC-1042");
        TrapStudy s(false, {card}, scale, size);
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        QWidget* reveal = s.study->findChild<QWidget*>(type == QLatin1String("versus") ? QStringLiteral("studyReveal") : QStringLiteral("trapFalse"));
        QVERIFY(reveal);
        QTest::mouseClick(reveal, Qt::LeftButton, {}, reveal->rect().center());
        QTRY_VERIFY(s.study->revealed());
        QTRY_VERIFY(s.study->findChild<QWidget*>(QStringLiteral("rateGood")) && s.study->findChild<QWidget*>(QStringLiteral("rateGood"))->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(50);
        auto* face = s.study->findChild<QWidget*>(QStringLiteral("studyCard"));
        QVERIFY(face);
        // Every piece of the face gets the height it needs, and none covers another.
        QCOMPARE(testing_support::cutTexts(face), QStringList());
        QList<QWidget*> parts;
        for (QWidget* w : face->findChildren<QWidget*>())
            if (w->isVisible() && (qobject_cast<KitText*>(w) || qobject_cast<SmartContent*>(w))) parts << w;
        const auto boxOf = [face](const QWidget* w) { return QRect(w->mapTo(face, QPoint()), w->size()); };
        for (QWidget* w : parts) {
            QVERIFY2(face->rect().contains(boxOf(w)), qPrintable(w->objectName() + QStringLiteral(" past the card")));
            for (QWidget* other : parts)
                if (other != w && !w->isAncestorOf(other) && !other->isAncestorOf(w))
                    QVERIFY2(!boxOf(w).intersects(boxOf(other)), qPrintable(w->objectName() + QStringLiteral(" over ") + other->objectName()));
        }
        if (type == QLatin1String("versus")) {
            // The first side, its letter included, is inside the card from its top.
            KitText* a = s.study->findChild<KitText*>(QStringLiteral("versusA"));
            QVERIFY(a);
            QVERIFY(a->height() >= a->heightForWidth(a->width()));
        }
        // The ratings are reached by the page, not squeezed into it.
        QWidget* good = s.study->findChild<QWidget*>(QStringLiteral("rateGood"));
        QVERIFY(good->height() >= good->minimumSizeHint().height());
    }
};

REGISTER_TEST(TrapBusterStudyTest);
#include "trap_buster_study_test.moc"

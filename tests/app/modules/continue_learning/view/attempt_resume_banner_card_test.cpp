#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/widgets/attempt_resume_banner_card.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/support/test_registry.h"

namespace {

// A sectioned mock paused in its second section, with the first done and the third to come.
ContinueLearningItem cardSectionedMock() {
    ContinueLearningItem item;
    item.kind = ContinueLearningKind::mock;
    item.title = QStringLiteral("Grand Mock 4");
    item.pausedAt = Clock::now();
    item.sessionType = McqSessionType::mock;
    item.isSectioned = true;
    item.answeredCount = 30;
    item.totalCount = 60;
    item.currentSectionIndex = 1;
    item.completedSectionSummaries = Json{{"s1", {{"name", "Section A"}, {"total", 20}, {"answered", 20}}},
                                          {"s2", {{"name", "Cardiology"}, {"total", 20}, {"answered", 10}}},
                                          {"s3", {{"section_name", "Renal"}, {"total", 20}, {"answered", 0}}}};
    return item;
}

// Counts the paint events a widget gets.
class CountingPaints : public QObject {
public:
    explicit CountingPaints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

struct CardCalls {
    int open = 0, dismiss = 0, details = 0;
    AttemptResumeCardActions actions() {
        return {[this] { ++open; }, [this] { ++dismiss; }, [this] { ++details; }};
    }
};

}  // namespace

// The kit's resume card as every host places it: its section strip with the state icons, the
// press that shrinks it, and the open, dismiss and details actions by mouse and keyboard.
class AttemptResumeBannerCardTest : public QObject {
    Q_OBJECT
private slots:
    void sectionStripShowsEachStateWithItsIcon() {
        CardCalls calls;
        AttemptResumeBannerCard card(cardSectionedMock(), calls.actions());
        card.resize(380, card.sizeHint().height());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QVERIFY2(card.shownTexts().contains(QStringLiteral("check_circle A · pause_circle Cardiology · lock Renal")),
                 qPrintable(card.shownTexts().join('|')));
        QStringList icons;
        for (KitIconView* icon : card.findChildren<KitIconView*>(QStringLiteral("sectionIcon"))) icons << icon->name();
        QCOMPARE(icons, (QStringList{"check_circle", "pause_circle", "lock"}));
        QWidget* strip = card.findChild<QWidget*>(QStringLiteral("sectionStrip"));
        QVERIFY(strip);
        QVERIFY(strip->accessibleName().startsWith(QStringLiteral("Sections: ")));
    }

    // A bookmark practice paused before its first answer: its pill names it as the paused
    // sessions' list does, and "0%" stands beside a bar whose segment sweeps (nothing reads as
    // progress); its frames repaint the bar alone, and it rests while its window is minimised or
    // hidden. A quarter answered shows "25%" beside a still bar tinted to a quarter.
    void nothingAnsweredSweepsAndTheBookmarkPracticeIsNamed() {
        ContinueLearningItem item;
        item.kind = ContinueLearningKind::mcqPractice;
        item.sessionType = McqSessionType::bookmarkPractice;
        item.title = QStringLiteral("Bookmarked MCQs");
        item.pausedAt = Clock::now();
        item.answeredCount = 0;
        item.totalCount = 1;
        CardCalls calls;
        AttemptResumeBannerCard card(item, calls.actions());
        card.resize(380, card.sizeHint().height());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        auto* pill = card.findChild<KitText*>(QStringLiteral("modePill"));
        QVERIFY(pill);
        QCOMPARE(pill->text(), QStringLiteral("BOOKMARKS"));
        QCOMPARE(card.accessibleDescription(), QStringLiteral("BOOKMARKS"));
        // The share of the bar's middle row drawn off its track (in the card's tint).
        const auto tinted = [](AttemptResumeBannerCard& c) {
            QWidget* bar = c.findChild<QWidget*>(QStringLiteral("resumeProgress"));
            if (!bar || bar->width() < 10) return -1.0;
            const QImage image = bar->grab().toImage();
            const QColor track = AppTokens::surface2(bar);
            int n = 0;
            for (int x = 2; x < image.width() - 2; ++x) {
                const QColor px = image.pixelColor(x, image.height() / 2);
                n += std::abs(px.red() - track.red()) + std::abs(px.green() - track.green()) + std::abs(px.blue() - track.blue()) > 30 ? 1 : 0;
            }
            return double(n) / (image.width() - 4);
        };
        QCOMPARE(card.findChild<KitText*>(QStringLiteral("percent"))->text(), QStringLiteral("0%"));
        QWidget* bar = card.findChild<QWidget*>(QStringLiteral("resumeProgress"));
        auto* sweep = bar->findChild<QTimer*>(QStringLiteral("indeterminateSweep"));
        QVERIFY(sweep && sweep->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(tinted(card) > 0.05 && tinted(card) < 0.25, 2000);
        const QImage first = bar->grab().toImage();
        QTRY_VERIFY_WITH_TIMEOUT(bar->grab().toImage() != first, 2000);
        CountingPaints cardPaints(&card), barPaints(bar);
        QTest::qWait(400);
        QVERIFY2(barPaints.count >= 3, qPrintable(QString::number(barPaints.count)));
        QCOMPARE(cardPaints.count, 0);

        card.showMinimized();
        QTRY_VERIFY(!sweep->isActive());
        card.showNormal();
        QTRY_VERIFY(sweep->isActive());
        card.hide();
        QVERIFY(!sweep->isActive());

        item.answeredCount = 1;
        item.totalCount = 4;
        item.sessionType = McqSessionType::practice;
        AttemptResumeBannerCard answered(item, calls.actions());
        answered.resize(380, answered.sizeHint().height());
        answered.show();
        QVERIFY(QTest::qWaitForWindowExposed(&answered));
        QCOMPARE(answered.findChild<KitText*>(QStringLiteral("modePill"))->text(), QStringLiteral("PRACTICE"));
        QCOMPARE(answered.findChild<KitText*>(QStringLiteral("percent"))->text(), QStringLiteral("25%"));
        const double share = tinted(answered);
        QVERIFY2(share > 0.2 && share < 0.3, qPrintable(QString::number(share)));
        QVERIFY(!answered.findChild<QTimer*>(QStringLiteral("indeterminateSweep")));
    }

    // Held down (on the card or on its "Resume") it is drawn at 98 %, and back at 100 % on release.
    void pressShrinksTheCardWhileHeld() {
        CardCalls calls;
        AttemptResumeBannerCard card(cardSectionedMock(), calls.actions());
        card.resize(380, card.sizeHint().height());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        auto* resume = card.findChild<QAbstractButton*>(QStringLiteral("resumeButton"));
        QVERIFY(resume);
        QTest::mousePress(resume, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(card.pressScale(), 0.98, 1000);
        QTest::mouseRelease(resume, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(card.pressScale(), 1.0, 1000);
        QCOMPARE(calls.open, 1);
        QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(200, 10));
        QTRY_COMPARE_WITH_TIMEOUT(card.pressScale(), 0.98, 1000);
        QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(200, 10));
        QTRY_COMPARE_WITH_TIMEOUT(card.pressScale(), 1.0, 1000);
        QCOMPARE(calls.open, 2);
    }

    void keyboardAndActions() {
        CardCalls calls;
        AttemptResumeBannerCard card(cardSectionedMock(), calls.actions());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(card.accessibleName(), QStringLiteral("Grand Mock 4"));
        card.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&card, Qt::Key_Return);
        QCOMPARE(calls.open, 1);
        QWidget* close = card.findChild<QWidget*>(QStringLiteral("dismissAttempt"));
        QVERIFY(close);
        QCOMPARE(close->accessibleName(), QStringLiteral("Dismiss attempt"));
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(calls.dismiss, 1);
        QCOMPARE(calls.open, 1);
        // The long press (a right click here) opens the paused-sessions sheet of a saved session only.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10));
        QApplication::sendEvent(&card, &menu);
        QCOMPARE(calls.details, 1);
        // A press held half a second opens the sheet too, and the attempt stays shut.
        QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_COMPARE_WITH_TIMEOUT(calls.details, 2, 2000);
        QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(calls.open, 1);
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(calls.open, 2);  // a short click after it opens as ever
        ContinueLearningItem server = cardSectionedMock();
        server.sessionType.reset();
        AttemptResumeBannerCard other(server, calls.actions());
        QApplication::sendEvent(&other, &menu);
        QCOMPARE(calls.details, 2);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::mousePress(&other, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::qWait(700);
        QTest::mouseRelease(&other, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(calls.details, 2);  // a server row has no sheet to show: the press opens it instead
        QCOMPARE(calls.open, 3);
    }
};

REGISTER_TEST(AttemptResumeBannerCardTest);
#include "attempt_resume_banner_card_test.moc"

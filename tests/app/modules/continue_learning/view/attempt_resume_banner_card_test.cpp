#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QVariantAnimation>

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
    // sessions' list does, "0%" stands beside a bar whose segment sweeps (nothing reads as
    // progress), and a practice with answers shows a still bar filled to its share.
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
        QWidget* bar = card.findChild<QWidget*>(QStringLiteral("resumeProgress"));
        QVERIFY(bar);
        auto* sweep = bar->findChild<QVariantAnimation*>(QStringLiteral("indeterminateSweep"));
        QVERIFY(sweep);
        QCOMPARE(sweep->state(), QAbstractAnimation::Running);
        const QImage first = bar->grab().toImage();
        QTRY_VERIFY_WITH_TIMEOUT(bar->grab().toImage() != first, 2000);

        item.answeredCount = 1;
        item.totalCount = 4;
        item.sessionType = McqSessionType::practice;
        AttemptResumeBannerCard answered(item, calls.actions());
        QCOMPARE(answered.findChild<KitText*>(QStringLiteral("modePill"))->text(), QStringLiteral("PRACTICE"));
        QVERIFY(!answered.findChild<QVariantAnimation*>(QStringLiteral("indeterminateSweep")));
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
        ContinueLearningItem server = cardSectionedMock();
        server.sessionType.reset();
        AttemptResumeBannerCard other(server, calls.actions());
        QApplication::sendEvent(&other, &menu);
        QCOMPARE(calls.details, 1);
    }
};

REGISTER_TEST(AttemptResumeBannerCardTest);
#include "attempt_resume_banner_card_test.moc"

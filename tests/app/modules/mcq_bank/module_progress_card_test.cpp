#include <QScrollArea>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/helpers/service_roots.h"
#include "app/modules/mcq_bank/view/module_progress_card.h"
#include "app/services/community/daily_streak_service.h"
#include "app/widgets/kit_text.h"
#include "tests/app/modules/mcq_bank/mcq_bank_world.h"
#include "tests/support/test_registry.h"

using namespace mcq_bank_testing;

namespace module_progress_card_testing {

QString cardStreakPath() { return QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/daily-streak"); }

QString cardText(QWidget* root, const QString& objectName) {
    auto* text = root->findChild<KitText*>(objectName);
    return text && text->isVisibleTo(root) ? text->text() : QString();
}

ModuleProgressCard::Props cardProps() {
    ModuleProgressCard::Props p;
    p.totals.total = 40;
    p.totals.answered = 10;
    return p;
}

}  // namespace module_progress_card_testing

using namespace module_progress_card_testing;

// The chapter's progress card on the fake server: today's tile from the streak service, and the
// summary's two views side by side only from 360 wide.
class ModuleProgressCardTest : public QObject {
    Q_OBJECT
private slots:
    void todayTile_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("solved");
        QTest::addColumn<QString>("streak");
        QTest::newRow("solved and a one-day streak") << QByteArray(R"({"mcqs_solved":1,"current_streak_days":1,"today_accuracy":80})")
                                                     << true << "1 Q solved" << "1-day streak";
        QTest::newRow("a streak, nothing solved today") << QByteArray(R"({"mcqs_solved":0,"current_streak_days":3})") << true
                                                        << "0 Q solved" << "3-day streak";
        QTest::newRow("solved, no streak") << QByteArray(R"({"mcqs_solved":12,"current_streak_days":0})") << true
                                           << "12 Q solved" << "";
        QTest::newRow("nothing at all") << QByteArray(R"({"mcqs_solved":0,"current_streak_days":0})") << false << "" << "";
    }
    // The tile asks the streak service when the card is built and shows its answer; with neither
    // a solved question nor a streak it shows nothing.
    void todayTile() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, shown);
        QFETCH(QString, solved);
        QFETCH(QString, streak);
        McqBankWorld w;
        w.net().on("GET", cardStreakPath(), Answer::json(200, reply));
        w.scope()->provide<DailyStreakService>(QStringLiteral("DailyStreakService"),
                                               [](AppScope&) { return new DailyStreakService(PlatformHttp()); });
        auto* page = new QWidget;
        w.showPage(page);
        auto* card = new ModuleProgressCard(cardProps(), page);
        card->resize(480, 200);
        card->show();
        QTRY_COMPARE(w.net().count("GET", cardStreakPath()), 1);
        auto* tile = card->findChild<QWidget*>(QStringLiteral("todayMetrics"));
        QVERIFY(tile);
        QTRY_COMPARE(tile->isVisibleTo(card), shown);
        QCOMPARE(cardText(card, QStringLiteral("todaySolved")), solved);
        QCOMPARE(cardText(card, QStringLiteral("todayStreak")), streak);
    }

    // 360 wide and more: the ring and the tile share a row; narrower, they stack.
    void summaryArrangement() {
        McqBankWorld w;
        auto* page = new QWidget;
        w.showPage(page);
        auto* card = new ModuleProgressCard(cardProps(), page);
        card->show();
        for (const int width : {ModuleProgressCard::kSideBySideWidth - 1, ModuleProgressCard::kSideBySideWidth, 600}) {
            card->resize(width, 220);
            QCOMPARE(card->summarySideBySide(), width >= ModuleProgressCard::kSideBySideWidth);
        }
    }
};

REGISTER_TEST(ModuleProgressCardTest);
#include "module_progress_card_test.moc"

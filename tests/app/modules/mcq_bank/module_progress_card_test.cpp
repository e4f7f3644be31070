#include <QImage>
#include <QList>
#include <QLineF>
#include <QPointF>
#include <QScrollArea>
#include <cstdlib>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/service_roots.h"
#include "app/helpers/theme_context.h"
#include "app/modules/mcq_bank/view/home_progress_views.h"
#include "app/modules/mcq_bank/view/module_progress_card.h"
#include "app/services/community/daily_streak_service.h"
#include "app/widgets/kit_text.h"
#include "tests/app/modules/mcq_bank/mcq_bank_world.h"
#include "tests/support/build_paths.h"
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

// Whether every pixel of text (ink or muted) in `ring` lies inside its hole, `stroke` in from
// its edge; false (with a warning) at the first that does not, or when no text is drawn.
// `bands` gets the heights of the bands of rows the text takes, blank rows between them.
bool ringTextInsideItsHole(QWidget* ring, int stroke, QList<int>* bands) {
    const QImage shot = ring->grab().toImage();
    const double dpr = shot.devicePixelRatio();
    const QColor ink = AppTokens::ink(ring), muted = AppTokens::muted(ring);
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
    };
    const QPointF centre(ring->width() / 2.0, ring->height() / 2.0);
    const double hole = ring->width() / 2.0 - stroke;
    int textPixels = 0;
    bool lastRowHadText = false;
    bands->clear();
    for (int y = 0; y < shot.height(); ++y) {
        bool rowHasText = false;
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.alpha() < 200 || !(near(c, ink) || near(c, muted))) continue;
            ++textPixels;
            rowHasText = true;
            const QPointF at(x / dpr, y / dpr);
            if (QLineF(centre, at).length() >= hole) {
                qWarning("text at %.1f,%.1f reaches the ring", at.x(), at.y());
                return false;
            }
        }
        if (rowHasText && !lastRowHadText) bands->append(0);
        if (rowHasText) ++bands->last();
        lastRowHadText = rowHasText;
    }
    return textPixels > 0;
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

    // At 175 % and 200 % text a ring's figure stays inside the ring's hole: no pixel of the
    // text lies on or outside the ring (the module card's ring, the figure over its "%" and
    // apart from it; the bank's ring, "0%" on one line).
    void ringFigureStaysInItsHole_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("bankRing");
        for (const double scale : {1.0, 1.75, 2.0}) {
            const QByteArray at = QByteArray::number(qRound(scale * 100)) + " %";
            QTest::newRow("module ring, " + at) << scale << false;
            QTest::newRow("bank ring, " + at) << scale << true;
        }
    }
    void ringFigureStaysInItsHole() {
        QFETCH(double, scale);
        QFETCH(bool, bankRing);
        // The program's own fonts, whose figures are the ones drawn.
        static const bool fonts = (AppFonts::load({build_paths::appFonts()}), true);
        Q_UNUSED(fonts);
        McqBankWorld w;
        auto* page = new QWidget;
        theme_context::setTextScale(page, scale);
        w.showPage(page);
        ModuleProgressCard::Props props = cardProps();
        props.totals.answered = 0;
        QWidget* card = bankRing ? home_progress_views::heroProgressCard({}, page) : new ModuleProgressCard(props, page);
        card->resize(480, 260);
        card->show();
        const QString name = bankRing ? QStringLiteral("0% of the bank covered") : QStringLiteral("0% practised");
        QWidget* ring = nullptr;
        for (QWidget* c : card->findChildren<QWidget*>())
            if (c->accessibleName() == name && c->width() == c->height()) ring = c;
        QVERIFY(ring);
        QTRY_VERIFY(ring->isVisible());
        QList<int> bands;
        QVERIFY(ringTextInsideItsHole(ring, bankRing ? 7 : 8, &bands));
        // The module ring's figure over its "%": two bands, the sign whole (not cut to a sliver
        // under the figure) and never drawn into it.
        if (bankRing) {
            QCOMPARE(bands.size(), 1);
        } else {
            QVERIFY2(bands.size() >= 2, "the sign runs into the figure");
            int sign = 0;
            for (qsizetype i = 1; i < bands.size(); ++i) sign += bands[i];
            QVERIFY2(sign * 10 >= bands[0] * 3, qPrintable(QStringLiteral("the sign is %1 rows under a figure of %2").arg(sign).arg(bands[0])));
        }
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

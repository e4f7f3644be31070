#include <QColor>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>

#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/recall/store/vozaza_figures.h"
#include "app/modules/recall/view/vozaza_milestone_band.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/support/test_registry.h"

namespace {

// The colour of `w`'s pixel at `at`, read off its window's picture.
QColor pixelOf(QWidget* w, QPoint at) { return w->window()->grab(QRect(w->mapTo(w->window(), at), QSize(1, 1))).toImage().pixelColor(0, 0); }

}  // namespace

// The streak band of the statistics page: the milestone reached by its name and colour, the
// next one short of the last, a round badge whose icon is white in both themes, and a wash that
// fades from the milestone's colour into the card.
class VozazaMilestoneBandTest : public QObject {
    Q_OBJECT
private slots:
    void band_data() {
        QTest::addColumn<int>("streak");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("next");
        QTest::newRow("7, light") << 7 << false << "Week One" << "Next: Two-Week Loop in 7 days";
        QTest::newRow("13, dark") << 13 << true << "Week One" << "Next: Two-Week Loop in 1 day";
        QTest::newRow("100, dark") << 100 << true << "Centurion" << "Next: Half-Year in 80 days";
        QTest::newRow("400, light") << 400 << false << "Year of Vozaza" << "";
    }
    void band() {
        QFETCH(int, streak);
        QFETCH(bool, dark);
        QFETCH(QString, label);
        QFETCH(QString, next);
        QVERIFY(!vozaza_figures::milestoneFor(6));
        const auto m = vozaza_figures::milestoneFor(streak);
        QVERIFY(m);
        QWidget window;
        theme_context::setDark(&window, dark);
        window.setStyleSheet(AppStyleSheet::build(&window));
        window.setAutoFillBackground(true);
        auto* col = new QVBoxLayout(&window);
        auto* band = new VozazaMilestoneBand(*m, streak, &window);
        col->addWidget(band);
        window.resize(520, 160);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(band->findChild<KitText*>(QStringLiteral("statsMilestoneLabel"))->text(), label);
        QCOMPARE(band->findChild<KitText*>(QStringLiteral("statsMilestoneLabel"))->textStyle().color, QColor::fromRgb(m->rgb));
        auto* nextLine = band->findChild<KitText*>(QStringLiteral("statsMilestoneNext"));
        QCOMPARE(nextLine ? nextLine->text() : QString(), next);
        QCOMPARE(band->findChild<KitIconView*>(QStringLiteral("statsMilestoneIcon"))->color(), QColor(Qt::white));

        // Round: a point just inside a 12-corner square's corner lies outside the circle.
        QWidget* badge = band->findChild<QWidget*>(QStringLiteral("statsMilestoneBadge"));
        const QColor badgeColour = QColor::fromRgb(m->rgb);
        QCOMPARE(pixelOf(badge, QPoint(badge->width() / 2, badge->height() / 2 - 20)).rgb(), badgeColour.rgb());
        QVERIFY2(pixelOf(badge, QPoint(6, 6)).rgb() != badgeColour.rgb(), "the badge's corner is filled");

        // The wash: the milestone's tint at the top left, the card's surface at the bottom right.
        const QColor start = pixelOf(band, QPoint(10, 10)), end = pixelOf(band, QPoint(band->width() - 10, band->height() - 10));
        const QColor surface = AppTokens::surface(&window);
        const auto gap = [](QColor a, QColor b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()); };
        QVERIFY2(gap(end, surface) < gap(start, surface), qPrintable(start.name() + QStringLiteral(" → ") + end.name()));
        recallModeShot(&window, QStringLiteral("stats_milestone_%1_%2").arg(streak).arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
};

REGISTER_TEST(VozazaMilestoneBandTest);
#include "vozaza_milestone_band_test.moc"

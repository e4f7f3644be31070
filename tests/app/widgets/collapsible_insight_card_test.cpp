#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/widgets/kit_color.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

namespace {

std::unique_ptr<CollapsibleInsightCard> card(const QString& key, bool initiallyExpanded) {
    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("insights");
    config.eyebrow = QStringLiteral("Prediction");
    config.title = QStringLiteral("Where you would land");
    config.storageKey = key;
    config.initiallyExpanded = initiallyExpanded;
    auto* body = new QLabel(QStringLiteral("line one\nline two\nline three"));
    body->setMinimumHeight(120);
    auto c = std::make_unique<CollapsibleInsightCard>(config, body);
    c->resize(420, 320);
    c->show();
    return c;
}

}  // namespace

// The insight cards' folding shell: the body waits for the saved flag, a press flips the flag at
// once and saves it for every card of that kind.
class CollapsibleInsightCardTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::TempAppDirs> dirs_;
    QList<Haptics::Kind> haptics_;

private slots:
    void init() {
        dirs_ = std::make_unique<testing_support::TempAppDirs>();
        Preferences::instance().open(dirs_->appSupport() + QStringLiteral("/preferences.json"));
        haptics_.clear();
        Haptics::setPlayer([this](Haptics::Kind k) { haptics_ << k; });
    }
    void cleanup() {
        Haptics::setPlayer({});
        dirs_.reset();
    }

    // Hidden until the saved flag is read, then the saved flag, else the card's default.
    void savedFlagDecides_data() {
        QTest::addColumn<int>("saved");  // -1: nothing saved
        QTest::addColumn<bool>("initiallyExpanded");
        QTest::addColumn<bool>("open");
        QTest::newRow("nothing saved, starts closed") << -1 << false << false;
        QTest::newRow("nothing saved, starts open") << -1 << true << true;
        QTest::newRow("saved closed beats the default") << 0 << true << false;
        QTest::newRow("saved open beats the default") << 1 << false << true;
    }
    void savedFlagDecides() {
        QFETCH(int, saved);
        QFETCH(bool, initiallyExpanded);
        QFETCH(bool, open);
        if (saved >= 0) Preferences::instance().setBool(QStringLiteral("insights.prediction"), saved == 1);
        auto c = card(QStringLiteral("insights.prediction"), initiallyExpanded);
        QVERIFY(!c->hydrated());
        QVERIFY(!c->body()->isVisible());
        QTRY_VERIFY(c->hydrated());
        QCOMPARE(c->expanded(), open);
        QCOMPARE(c->body()->isVisible(), open);
        // Reading the saved flag sets the card at once: nothing unfolds by itself on arrival.
        QVERIFY(!c->folding());
        QCOMPARE(c->chevron()->angle(), open ? 180.0 : 0.0);
        QVERIFY(haptics_.isEmpty());
    }

    // A press: a selection tick, the flag flips at once and is saved, and a new card of that
    // kind opens expanded; a second press (Space) folds it.
    void pressFoldsAndSaves() {
        auto c = card(QStringLiteral("insights.retake"), false);
        QTRY_VERIFY(c->hydrated());
        QTest::mouseClick(c->header(), Qt::LeftButton);
        QVERIFY(c->expanded());
        QCOMPARE(haptics_, QList<Haptics::Kind>{Haptics::Kind::selection});
        QCOMPARE(Preferences::instance().getBool(QStringLiteral("insights.retake")), std::optional<bool>(true));
        QVERIFY(c->body()->isVisible());
        auto again = card(QStringLiteral("insights.retake"), false);
        QTRY_VERIFY(again->hydrated());
        QVERIFY(again->expanded() && again->body()->isVisible());
        QTest::keyClick(c->header(), Qt::Key_Space);
        QVERIFY(!c->expanded());
        QCOMPARE(Preferences::instance().getBool(QStringLiteral("insights.retake")), std::optional<bool>(false));
        QTRY_VERIFY(!c->body()->isVisible());
    }

    // A press folds the body open over 220 ms, easing out, from the top: the box grows from
    // nothing while the body keeps its full height at the top of it; the chevron turns half a
    // turn over the same time. Closing runs back and hides the body at the end.
    void pressFoldsOverTime() {
        auto c = card(QStringLiteral("insights.strategy"), false);
        QTRY_VERIFY(c->hydrated());
        QCOMPARE(c->fold()->motion().durationMs, 220);
        QCOMPARE(c->fold()->motion().curve.type(), QEasingCurve::OutCubic);
        QCOMPARE(c->chevron()->durationMs(), 220);
        QCOMPARE(c->chevron()->angle(), 0.0);
        c->toggle();
        QVERIFY(c->folding());
        QVERIFY(c->body()->isVisible());
        QVERIFY(c->fold()->shown() < 1);
        QList<int> heights;
        while (c->folding()) {
            heights << c->fold()->height();
            const int full = c->body()->height();
            QVERIFY(full >= 120);
            QCOMPARE(c->body()->y(), 0);
            QVERIFY(c->fold()->height() <= full);
            QTest::qWait(15);
        }
        for (int i = 1; i < heights.size(); ++i) QVERIFY(heights.at(i) >= heights.at(i - 1));
        QCOMPARE(c->fold()->height(), c->body()->height());
        QCOMPARE(c->chevron()->angle(), 180.0);
        c->toggle();
        QVERIFY(c->folding());
        QVERIFY(c->body()->isVisible());
        QTRY_VERIFY(!c->folding());
        QVERIFY(!c->body()->isVisible());
        QCOMPARE(c->chevron()->angle(), 0.0);
    }

    // Every card wears the standard card decoration, shadow included; the set-apart wash keeps
    // that shadow and corner and swaps only the border for the accent at 25 %.
    void wearsTheCardDecoration_data() {
        QTest::addColumn<bool>("wash");
        QTest::newRow("plain") << false;
        QTest::newRow("accent wash") << true;
    }
    void wearsTheCardDecoration() {
        QFETCH(bool, wash);
        CollapsibleInsightCard::Config config;
        config.title = QStringLiteral("How this attempt went");
        config.accentWash = wash;
        CollapsibleInsightCard c(config, new QLabel(QStringLiteral("body")));
        const BoxDecoration standard = AppTokens::cardDecoration(&c);
        const BoxDecoration d = c.decoration();
        QCOMPARE(d.radius, 16.0);
        QCOMPARE(d.shadows, AppTokens::shadow1(&c));
        QCOMPARE(d.borderColor, wash ? kit_color::at(AppTokens::accent(&c), 0.25) : standard.borderColor);
        QCOMPARE(d.fill, standard.fill);
    }

    // The header's hover wash stays inside the card's rounded top corners: outside the curve
    // the hovered card paints what the resting one does.
    void hoverStaysInsideTheCorners() {
        auto c = card(QStringLiteral("insights.retake"), false);
        auto paintCard = [&c] {
            QImage image(c->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            c->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        const QImage resting = paintCard();
        QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
        QCoreApplication::sendEvent(c->header(), &enter);
        const QImage hovered = paintCard();
        const QPoint corner(2, 2), inside(c->width() / 2, c->header()->height() / 2);
        QVERIFY(!c->shape().contains(QPointF(corner)));
        QCOMPARE(hovered.pixel(corner), resting.pixel(corner));
        QCOMPARE(hovered.pixel(c->width() - 3, 2), resting.pixel(c->width() - 3, 2));
        // The wash itself still shows inside the card.
        QVERIFY(hovered.pixel(inside) != resting.pixel(inside));
    }
};

REGISTER_TEST(CollapsibleInsightCardTest);
#include "collapsible_insight_card_test.moc"

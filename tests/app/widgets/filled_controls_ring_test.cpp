#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/themed_panel.h"
#include "tests/support/build_paths.h"
#include "tests/support/ring_shots.h"
#include "tests/support/test_registry.h"

namespace {

// The filled control of `kind` in `panel`, after a field that starts with the focus.
QWidget* filledControl(const QString& kind, QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    column->addWidget(new QLineEdit(panel));
    QWidget* control = nullptr;
    const ColorRole accent = [](const QObject* c) { return AppTokens::accent(c); };
    if (kind == QLatin1String("accent button")) {
        control = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Start"), QString(), [] {}, 48, panel);
    } else if (kind == QLatin1String("next pill")) {
        control = new PrevNextPill({QStringLiteral("Next"), QStringLiteral("arrow_forward"), false, true, true, accent, [] {}}, panel);
    } else if (kind == QLatin1String("marked mark")) {
        control = new MarkGuessButton({QStringLiteral("Mark"), QStringLiteral("bookmark_border"), true, &AppTokens::warning, [] {}}, panel);
    } else if (kind == QLatin1String("answered pallet cell")) {
        auto* cell = new mcq_pallet::PalletCell({QStringLiteral("1"), PalletStatus::answered}, 0, false, [](int) {}, panel);
        cell->setFixedSize(40, 40);
        control = cell;
    } else {
        PaletteCellButton::Look look;
        look.status = kind == QLatin1String("answered chip") ? QuestionStatus::answered : QuestionStatus::marked;
        auto* cell = new PaletteCellButton(0, look, panel);
        cell->setFixedSize(36, 36);
        control = cell;
    }
    column->addWidget(control, 0, Qt::AlignLeft);
    column->addStretch();
    return control;
}

// How many pixels that show the control's fill in `plain` turn, in `keyed`, into a colour that
// stands out from that fill as a control's edge must (3:1).
int standingOutOnFill(const QImage& plain, const QImage& keyed, const QColor& fill) {
    int count = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const QColor was = plain.pixelColor(x, y);
            const bool onFill = std::abs(was.red() - fill.red()) + std::abs(was.green() - fill.green()) + std::abs(was.blue() - fill.blue()) <= 12;
            if (onFill && AppTokens::contrast(keyed.pixelColor(x, y), fill) >= 3.0) ++count;
        }
    return count;
}

}  // namespace

// A control filled with a colour (the accent, the marked orange) shows the kit's ring where the
// keys are: the ring stands out from the fill itself, not only from the page round it, so an
// answered chip or a marked "Mark" is seen to have the keys.
class FilledControlsRingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    void theRingStandsOutFromTheFill_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dark");
        for (const char* kind : {"accent button", "next pill", "marked mark", "answered chip", "marked chip", "answered pallet cell"})
            for (const bool dark : {false, true}) QTest::addRow("%s, %s", kind, dark ? "dark" : "light") << QString::fromLatin1(kind) << dark;
    }
    void theRingStandsOutFromTheFill() {
        QFETCH(QString, kind);
        QFETCH(bool, dark);
        ThemedPanel panel(dark, nullptr);
        panel.resize(360, 200);
        QWidget* control = filledControl(kind, &panel);
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        const testing_support::RingShots shots = testing_support::ringShots(control, panel.findChild<QLineEdit*>());
        QVERIFY2(shots.fault.isEmpty(), qPrintable(shots.fault));
        testing_support::saveRingShot(shots.keyed, QStringLiteral("widgets"),
                                      QStringLiteral("filled_ring_%1_%2").arg(QString(kind).replace(QLatin1Char(' '), QLatin1Char('_')), dark ? "dark" : "light"));
        // The fill, read a few pixels in from the middle of the left side (clear of the label).
        const QColor fill = shots.plain.pixelColor(7, shots.plain.height() / 2);
        // The ring runs round the control, over its fill: a line of many pixels that stand out.
        const int seen = standingOutOnFill(shots.plain, shots.keyed, fill);
        QVERIFY2(seen > 60, qPrintable(QStringLiteral("%1 pixels of the fill %2 stand out with the ring").arg(seen).arg(fill.name())));
        // A click's focus shows no ring.
        const int clicked = testing_support::mostApart(shots.clicked, shots.plain);
        QVERIFY2(clicked < 40, qPrintable(QStringLiteral("a click's focus changed the look by %1").arg(clicked)));
    }
};

REGISTER_TEST(FilledControlsRingTest);
#include "filled_controls_ring_test.moc"

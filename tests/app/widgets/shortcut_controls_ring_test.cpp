#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/desktop_shortcuts_dialog.h"
#include "app/widgets/themed_panel.h"
#include "tests/support/build_paths.h"
#include "tests/support/ring_shots.h"
#include "tests/support/test_registry.h"

namespace {

// The control of `kind` in `panel`, with a field before it in the Tab order.
QAbstractButton* shortcutControl(const QString& kind, QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    column->addWidget(new QLineEdit(panel));
    if (kind == QLatin1String("help button")) {
        auto* button = new ExamShortcutsHelpButton(panel);
        column->addWidget(button);
        return button;
    }
    if (kind == QLatin1String("ask faculty") || kind == QLatin1String("report issue")) {
        auto* row = new AttemptHelpButtons([] {}, [] {}, panel);
        column->addWidget(row);
        for (QAbstractButton* b : row->buttons())
            if (b->accessibleName().compare(kind, Qt::CaseInsensitive) == 0) return b;
        return nullptr;
    }
    if (kind == QLatin1String("exam help's close")) {
        auto* help = new ExamShortcutsHelpPanel(panel);
        column->addWidget(help);
        return help->findChild<QAbstractButton*>();
    }
    auto* list = new DesktopShortcutsDialog(kDesktopShortcuts(), panel);
    column->addWidget(list);
    return list->findChild<QAbstractButton*>(QStringLiteral("CloseButton"));
}

// The pixels of the middle row and the middle column that lie `from` to `to` pixels in from the
// control's four sides.
QList<QPoint> band(const QSize& size, int from, int to) {
    QList<QPoint> points;
    const int midX = size.width() / 2, midY = size.height() / 2;
    for (int d = from; d <= to; ++d) points << QPoint(d, midY) << QPoint(size.width() - 1 - d, midY) << QPoint(midX, d) << QPoint(midX, size.height() - 1 - d);
    return points;
}

int mostApartAt(const QImage& a, const QImage& b, const QList<QPoint>& points) {
    int most = 0;
    for (const QPoint& p : points) most = std::max(most, testing_support::mostApart(a, b, QRect(p, QSize(1, 1))));
    return most;
}

}  // namespace

// The controls of the keyboard-shortcuts help (the exam's help button and its list, the list of
// the whole program's keys) and the exam's two help buttons beside them show the kit's one ring
// when Tab reaches them: an accent line a little inside the control's edge, which leaves the
// control's own outline as it was; focused by a click they look as they did.
class ShortcutControlsRingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    void theKitsRingShowsByTab_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dark");
        for (const char* kind : {"help button", "ask faculty", "report issue", "exam help's close", "shortcuts list's close"})
            for (const bool dark : {false, true}) QTest::addRow("%s, %s", kind, dark ? "dark" : "light") << QString::fromLatin1(kind) << dark;
    }
    void theKitsRingShowsByTab() {
        QFETCH(QString, kind);
        QFETCH(bool, dark);
        ThemedPanel panel(dark, nullptr);
        panel.resize(520, 640);
        QAbstractButton* control = shortcutControl(kind, &panel);
        QVERIFY(control);
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QWidget* field = panel.findChild<QLineEdit*>();
        const testing_support::RingShots shots = testing_support::ringShots(control, field);
        QVERIFY2(shots.fault.isEmpty(), qPrintable(shots.fault));
        testing_support::saveRingShot(shots.keyed, QStringLiteral("widgets"),
                                      QStringLiteral("shortcut_ring_%1_%2").arg(QString(kind).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('\'')), dark ? "dark" : "light"));
        // The ring runs round the control: many pixels stand apart from the plain look.
        const int ring = testing_support::pixelsApart(shots.keyed, shots.plain, 150);
        QVERIFY2(ring > 60, qPrintable(QStringLiteral("%1 pixels show the ring").arg(ring)));
        // It lies inside the edge: the outermost pixels keep the control's own look.
        const int edge = mostApartAt(shots.keyed, shots.plain, band(shots.plain.size(), 0, 0));
        QVERIFY2(edge < 90, qPrintable(QStringLiteral("the control's edge changed by %1").arg(edge)));
        const int inside = mostApartAt(shots.keyed, shots.plain, band(shots.plain.size(), 3, 6));
        QVERIFY2(inside > 150, qPrintable(QStringLiteral("inside the edge the ring differs by %1").arg(inside)));
        // A click's focus shows no ring.
        const int clicked = testing_support::mostApart(shots.clicked, shots.plain);
        QVERIFY2(clicked < 40, qPrintable(QStringLiteral("a click's focus changed the look by %1").arg(clicked)));
    }
};

REGISTER_TEST(ShortcutControlsRingTest);
#include "shortcut_controls_ring_test.moc"

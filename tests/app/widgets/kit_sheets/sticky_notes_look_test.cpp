/*
 * Tests the sticky notes sheet in two ways. One test opens it through its static show on a fake
 * host's window, once per data row, and inspects the content and form that the host recorded. The
 * other builds the widget directly and takes it through loading, composing and adding a note, then
 * samples pixels of the drawn tile.
 */
#include <QImage>
#include <QTest>

#include "app/core/task_starter.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sticky_notes_sheet.h"
#include "tests/app/widgets/kit_sheets/fake_kit_host.h"
#include "tests/support/test_registry.h"

using kit_sheets_testing::FakeKitHost;

// The sticky notes' forms and looks: a dialog of at most 520 on a window 720 wide or more, the
// sheet below that; a spinner while the notes load; each note tinted with a darker left edge.
class StickyNotesLookTest : public QObject {
    Q_OBJECT
private slots:
    void formByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dialog");
        // The rows 720 and 719 pin both sides of the switch, so an off-by-one in the comparison
        // fails one of them.
        QTest::newRow("720 wide") << 720 << true;
        QTest::newRow("719 wide") << 719 << false;
        QTest::newRow("a large window") << 1600 << true;
    }
    void formByWidth() {
        QFETCH(int, width);
        QFETCH(bool, dialog);
        FakeKitHost host;
        host.window.resize(width, 800);
        startTask(QStringLiteral("sticky notes"), StickyNotesSheet::show(&host.window, nullptr, QStringLiteral("question"), QStringLiteral("q1")));
        // The host's record is polled, so the sheet need not have been presented by the time
        // startTask returns.
        QTRY_VERIFY(host.last());
        QCOMPARE(host.last()->dialog, dialog);
        QWidget* sheet = host.last()->content;
        QVERIFY(qobject_cast<StickyNotesSheet*>(sheet));
        if (dialog) {
            QCOMPARE(sheet->maximumWidth(), 520);
            QCOMPARE(sheet->property(kit_host::kDialogSideInsetProperty).toInt(), 80);
            // The inset of 80 applies above and below: 800 - 2 * 80 leaves at most 640.
            QVERIFY(sheet->maximumHeight() <= 800 - 160);
        } else {
            QCOMPARE(sheet->minimumHeight(), 480);  // 60 % of the window
        }
    }

    void aSpinnerWhileLoadingAndTintedNotes() {
        StickyNotesSheet notes(nullptr, QStringLiteral("question"), QStringLiteral("q1"), false, {});
        // Checked before the event loop runs, while the load cannot yet have been seen to finish.
        QVERIFY(notes.findChild<KitSpinner*>());
        notes.resize(480, 600);
        // Qualified because the sheet's own static show hides QWidget's.
        notes.QWidget::show();
        QVERIFY(QTest::qWaitForWindowExposed(&notes));
        QTRY_VERIFY(!notes.loading());
        QVERIFY(!notes.findChild<KitSpinner*>());
        notes.startComposing();
        notes.setComposerText(QStringLiteral("MONA for ACS"));
        notes.setComposerColor(QStringLiteral("#80DEEA"));
        QVERIFY(notes.addNote());
        QWidget* tile = notes.findChild<QWidget*>(QStringLiteral("StickyNoteTile"));
        QVERIFY(tile);
        QTRY_VERIFY(tile->isVisible());
        const QImage shot = tile->grab().toImage();
        const int y = shot.height() / 2;
        // Cyan has little red, so a stronger tint means a lower red value: with 200 inside, the
        // edge must be below 160.
        const QColor edge = shot.pixelColor(2, y), inside = shot.pixelColor(shot.width() / 2, 4);
        // The cyan edge is stronger than the tint inside the box.
        QVERIFY2(edge.red() < inside.red() - 40, qPrintable(edge.name() + QLatin1Char(' ') + inside.name()));
    }
};

REGISTER_TEST(StickyNotesLookTest);
#include "sticky_notes_look_test.moc"

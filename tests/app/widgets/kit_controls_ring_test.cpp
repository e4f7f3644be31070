#include <QBuffer>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/practice_bottom_sheet.h"
#include "app/widgets/query_controls.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/smart_content/image_lightbox.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"
#include "app/widgets/themed_panel.h"
#include "app/widgets/video_bookmarks_sheet.h"
#include "tests/support/build_paths.h"
#include "tests/support/ring_shots.h"
#include "tests/support/test_registry.h"

namespace {

// A picture of one warm colour, far from the accent of either theme, as a data address.
QString warmPicture() {
    QImage image(240, 140, QImage::Format_RGB32);
    image.fill(QColor(230, 140, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// The control of `kind`, added to `column` after the field Tab starts from; its ring is looked
// for in `place` (the box filled in here when the row leaves it empty).
QWidget* kitControl(const QString& kind, QWidget* panel, QVBoxLayout* column, testing_support::RingPlace& place) {
    QWidget* control = nullptr;
    if (kind.startsWith(QLatin1String("switch"))) {
        auto* toggle = new KitSwitch(panel);
        toggle->setChecked(kind.endsWith(QLatin1String("on")));
        control = toggle;
    } else if (kind == QLatin1String("issue flag")) {
        control = new query_controls::FlagCheck(QStringLiteral("Wrong answer key"), panel);
    } else if (kind == QLatin1String("outlined action row")) {
        control = new query_controls::OutlinedActionRow(QStringLiteral("flag"), QStringLiteral("Report an issue"), {}, panel);
    } else if (kind == QLatin1String("bookmark filter tile")) {
        auto* sheet = new report_action_bar::BulkBookmarkSheet(panel);
        column->addWidget(sheet);
        return sheet->findChild<QWidget*>(QStringLiteral("BookmarkFilterTile"));
    } else if (kind.startsWith(QLatin1String("practice"))) {
        auto* sheet = new PracticeBottomSheet({"exam-1", "", "McqBookmark", "01:30", "Cardio", true, false}, {}, panel);
        column->addWidget(sheet);
        if (kind == QLatin1String("practice cancel")) return sheet->findChild<QWidget*>(QStringLiteral("PracticeCancel"));
        auto* option = sheet->findChild<practice_sheet::OptionRow*>(QStringLiteral("PracticeOption"));
        if (option && kind.endsWith(QLatin1String("chosen"))) option->setSelected(true);
        return option;
    } else if (kind == QLatin1String("video bookmark row")) {
        auto* sheet = new video_bookmarks::VideoBookmarksSheet(QStringLiteral("vid-1"), QString(), [](qint64) {}, {}, panel);
        // A bookmark kept from the old player: no bin beside it to cover the row's edge.
        sheet->showLoaded({Json{{"_id", "legacy_bc_1"}, {"title", "Murmur grading"}, {"time", 95}}}, std::nullopt);
        column->addWidget(sheet);
        return sheet->rowViews().value(0);
    } else if (kind == QLatin1String("video bookmark button")) {
        control = new VideoBookmarkFab(QStringLiteral("vid-1"), [] { return 12.0; }, {}, panel);
    } else if (kind == QLatin1String("secondary pill")) {
        control = new report_action_bar::SecondaryPill(QStringLiteral("bookmark"), QStringLiteral("Bookmark"), &AppTokens::accent, {}, panel);
    } else if (kind == QLatin1String("text size button")) {
        control = new FontScaleControlButton(nullptr, panel);
    } else if (kind == QLatin1String("question picture")) {
        control = new SmartImage(warmPicture(), 200, QStringLiteral("Question image"), ContentEnv{}, panel);
    } else if (kind == QLatin1String("zoomable picture")) {
        // With no image loader the box stays on its surface with the broken-image glyph.
        control = new ZoomableExamImage(QStringLiteral("https://media.example/stem.png"), 160, QStringLiteral("stem"), nullptr, panel);
    }
    if (control) column->addWidget(control, 0, Qt::AlignLeft);
    return control;
}

}  // namespace

// The kit's controls that draw their own picture show the kit's one ring when Tab reaches
// them: an accent line a little inside the control's edge (a switch's round its track), parted
// from the control's own outline by a line of the surface colour, the outline as it was;
// focused by a click they look as they do without the focus.
class KitControlsRingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    void theKitsRingShowsByTab_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("outline");
        QTest::addColumn<int>("ringFrom");
        QTest::addColumn<int>("ringTo");
        QTest::addColumn<bool>("dark");
        struct Row {
            const char* kind;
            int outline, ringFrom, ringTo;
        };
        // A switch's ring runs round its track, the others' inside their edge.
        const Row rows[] = {{"switch off", 4, 0, 1},
                            {"switch on", 4, 0, 1},
                            {"issue flag", 0, 3, 6},
                            {"outlined action row", 0, 3, 6},
                            {"bookmark filter tile", 0, 3, 6},
                            {"secondary pill", 0, 3, 6},
                            {"text size button", 0, 3, 6},
                            {"question picture", 0, 3, 6},
                            {"zoomable picture", 0, 3, 6},
                            {"practice option", 0, 3, 6},
                            {"practice option, chosen", 0, 3, 6},
                            {"practice cancel", 0, 3, 6},
                            {"video bookmark row", 0, 3, 6},
                            {"video bookmark button", 0, 3, 6}};
        for (const Row& row : rows)
            for (const bool dark : {false, true})
                QTest::addRow("%s, %s", row.kind, dark ? "dark" : "light")
                    << QString::fromLatin1(row.kind) << row.outline << row.ringFrom << row.ringTo << dark;
    }
    void theKitsRingShowsByTab() {
        QFETCH(QString, kind);
        QFETCH(int, outline);
        QFETCH(int, ringFrom);
        QFETCH(int, ringTo);
        QFETCH(bool, dark);
        ThemedPanel panel(dark, nullptr);
        panel.resize(520, 640);
        auto* column = new QVBoxLayout(&panel);
        auto* field = new QLineEdit(&panel);
        column->addWidget(field);
        testing_support::RingPlace place{QRect(), outline, ringFrom, ringTo};
        QWidget* control = kitControl(kind, &panel, column, place);
        QVERIFY(control);
        column->addStretch(1);
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QTest::qWait(300);  // a chosen option's fill has settled
        // A picture is drawn from the control's top left, as wide as it fits.
        if (auto* picture = qobject_cast<SmartImage*>(control)) place.box = picture->imageRect().toAlignedRect();
        // The bookmark button's pill leaves room round it for its shadow.
        if (kind == QLatin1String("video bookmark button")) place.box = control->rect().adjusted(4, 2, -4, -6);
        if (place.box.isEmpty()) place.box = control->rect();
        const testing_support::RingShots shots = testing_support::ringShots(control, field);
        QVERIFY2(shots.fault.isEmpty(), qPrintable(shots.fault));
        testing_support::saveRingShot(shots.keyed, QStringLiteral("widgets"),
                                      QStringLiteral("kit_ring_%1_%2").arg(QString(kind).remove(QLatin1Char(',')).replace(QLatin1Char(' '), QLatin1Char('_')), dark ? "dark" : "light"));
        const QString fault = testing_support::kitRingFault(shots, place, AppTokens::surface(control));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A picture reached by Tab opens its viewer by Enter, Return or Space, as a click does.
    void picturesOpenByPressKeys_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        for (const char* kind : {"question picture", "zoomable picture"})
            for (const auto& [name, key] : {std::pair{"Enter", Qt::Key_Enter}, {"Return", Qt::Key_Return}, {"Space", Qt::Key_Space}})
                QTest::addRow("%s, %s", kind, name) << QString::fromLatin1(kind) << int(key);
    }
    void picturesOpenByPressKeys() {
        QFETCH(QString, kind);
        QFETCH(int, key);
        ThemedPanel panel(false, nullptr);
        panel.resize(520, 640);
        auto* column = new QVBoxLayout(&panel);
        auto* field = new QLineEdit(&panel);
        column->addWidget(field);
        testing_support::RingPlace place;
        QWidget* picture = kitControl(kind, &panel, column, place);
        QVERIFY(picture);
        column->addStretch(1);
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), picture);
        QVERIFY(!panel.findChild<ImageLightbox*>());
        QTest::keyClick(picture, Qt::Key(key));
        QVERIFY(panel.findChild<ImageLightbox*>());
    }
};

REGISTER_TEST(KitControlsRingTest);
#include "kit_controls_ring_test.moc"

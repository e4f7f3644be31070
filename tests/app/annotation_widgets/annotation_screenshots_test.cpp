#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/services/storage/preferences.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/annotation_legend_sheet.h"
#include "app/widgets/floating_annotation_dock.h"
#include "app/widgets/highlight_manager_sheet.h"
#include "app/widgets/ink_annotation_dock.h"
#include "app/widgets/stroke_manager_sheet.h"
#include "app/widgets/highlighted_smart_content.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/ink_annotation_toolbar.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/sticky_notes_sheet.h"
#include "tests/app/annotation_services/annotation_world.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using annotation_testing::AnnotationWorld;
using Answer = testing_support::FakeTransport::Answer;

namespace {

QWidget* screenshotView(const QString& rendered, double size, QWidget* parent) {
    SmartContent::Props props;
    props.text = rendered;
    props.fontSize = size;
    props.selectable = true;
    props.primaryInk = true;
    return new SmartContent(props, ContentEnv{}, parent);
}

void screenshotSettle(VirtualClock& clock) {
    for (int i = 0; i < 40; ++i) {
        clock.advance(10);
        QCoreApplication::processEvents();
    }
}

void screenshotPaint(QWidget& panel, bool dark) {
    theme_context::setDark(&panel, dark);
    panel.setAutoFillBackground(true);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, AppTokens::surface(&panel));
    palette.setColor(QPalette::Base, AppTokens::surface(&panel));
    panel.setPalette(palette);
}

}  // namespace

// The annotation views light and dark, saved under build/screenshots/annotations for a look:
// an explanation with highlights and its bar, a stem with ink and the tool strip, the sticky
// notes and the highlight manager.
class AnnotationScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    void screenshots() {
        AppFonts::load();
        const QString out = build_paths::built(QStringLiteral("screenshots/annotations"));
        QDir().mkpath(out);
        for (bool dark : {false, true}) {
            AnnotationWorld world;
            Json stored = Json::object();
            stored["sticky_notes"] = Json::array({Json{{"body", "V4R within 12 h of pain onset"}, {"color", "#FFE082"}, {"anchor", Json::object()}},
                                                  Json{{"body", "Nitrates drop preload: avoid in RV infarct"}, {"color", "#80DEEA"}, {"anchor", Json::object()}}});
            world.net().on("GET", AnnotationWorld::endpoint(), AnnotationWorld::bundleReply(stored));
            world.net().on("PUT", AnnotationWorld::endpoint(), Answer::json(200, "{}"));
            solution_annotation::AnnotationService service(PlatformHttp(), world.outboxPath());

            QWidget panel;
            screenshotPaint(panel, dark);
            auto* col = new QVBoxLayout(&panel);
            col->setContentsMargins(16, 16, 16, 16);
            col->setSpacing(14);
            const QString text = QStringLiteral("Right ventricular infarction complicates up to a third of inferior STEMIs. "
                                                "ST elevation in V4R is its most sensitive sign and fades within hours.");
            auto* explanation = new HighlightedSmartContent(&service, {text, "question", "q1", "explanation", 15, std::nullopt, false},
                                                            &screenshotView, [](QWidget*, QString, QString, QString) {}, &panel);
            col->addWidget(explanation);
            auto* stemText = new KitText(QStringLiteral("A 58-year-old man has ST elevation in II, III and aVF. Which lead best shows RV involvement?"),
                                         [](const QObject* c) { return AppTokens::base(c, 500, 14.5, AppTokens::ink(c)); });
            auto* stem = new InkAnnotationLayer(&service, {"question", "q1", "question_stem"}, stemText, true, &panel);
            stem->setMinimumHeight(70);
            auto* tools = new InkAnnotationToolbar(stem, {}, [] {}, &panel);
            col->addWidget(tools);
            col->addWidget(stem);
            panel.resize(640, 520);
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            screenshotSettle(world.clock());
            explanation->setSelection(QStringLiteral("inferior STEMIs"));
            explanation->chooseColor(QStringLiteral("yellow"));
            explanation->setSelection(QStringLiteral("V4R"));
            explanation->chooseColor(QStringLiteral("blue"));
            stem->setHighlight(false);
            stem->setPurpose(ink::InkPurpose::mistake);
            stem->pointerDown(0, QPointF(30, 40), InkAnnotationLayer::DeviceKind::mouse, 0);
            for (int x = 40; x <= 260; x += 20) stem->pointerMove(0, QPointF(x, 40 + (x % 40 == 0 ? 6 : -6)), 0);
            stem->pointerUp(0);
            stem->setHighlight(true);
            stem->pointerDown(0, QPointF(300, 30), InkAnnotationLayer::DeviceKind::mouse, 0);
            stem->pointerMove(0, QPointF(420, 30), 0);
            stem->pointerUp(0);
            QTest::qWait(50);
            QVERIFY(testing_support::saveShot(panel.grab(), out + (dark ? QStringLiteral("/layers_dark.png") : QStringLiteral("/layers_light.png"))));

            StickyNotesSheet notes(&service, "question", "q1", false, [] {});
            screenshotPaint(notes, dark);
            notes.resize(420, 420);
            notes.QWidget::show();
            screenshotSettle(world.clock());
            notes.startComposing();
            QTest::qWait(30);
            QVERIFY(testing_support::saveShot(notes.grab(), out + (dark ? QStringLiteral("/sticky_dark.png") : QStringLiteral("/sticky_light.png"))));

            HighlightManagerSource source;
            source.sourceText = text;
            source.emptyText = QStringLiteral("No highlights yet on this question.");
            source.list = [explanation] { return explanation->highlights(); };
            HighlightManagerSheet manager(source);
            screenshotPaint(manager, dark);
            manager.resize(420, 300);
            manager.QWidget::show();
            QTest::qWait(30);
            QVERIFY(testing_support::saveShot(manager.grab(), out + (dark ? QStringLiteral("/manager_dark.png") : QStringLiteral("/manager_light.png"))));
        }
    }

    // The floating dock folded (button with its badge) and open (strip with its handle), the fan,
    // the stroke manager, the help sheet and the note's delete question.
    void dockScreenshots() {
        AppFonts::load();
        const QString out = build_paths::built(QStringLiteral("screenshots/annotations"));
        QDir().mkpath(out);
        for (bool dark : {false, true}) {
            const QString suffix = dark ? QStringLiteral("_dark.png") : QStringLiteral("_light.png");
            AnnotationWorld world;
            world.net().on("GET", AnnotationWorld::endpoint(), AnnotationWorld::bundleReply(Json::object()));
            world.net().on("PUT", AnnotationWorld::endpoint(), Answer::json(200, "{}"));
            solution_annotation::AnnotationService service(PlatformHttp(), world.outboxPath());
            Preferences::instance().remove(FloatingAnnotationDock::prefsKey(QStringLiteral("floating:question:question_stem")));
            QWidget screen;
            screenshotPaint(screen, dark);
            screen.resize(900, 560);
            auto* col = new QVBoxLayout(&screen);
            col->setContentsMargins(16, 16, 16, 16);
            auto* stemText = new KitText(QStringLiteral("A 58-year-old man has ST elevation in II, III and aVF. Which lead best shows RV involvement?"),
                                         [](const QObject* c) { return AppTokens::base(c, 500, 14.5, AppTokens::ink(c)); });
            auto* stem = new InkAnnotationLayer(&service, {"question", "q1", "question_stem"}, stemText, true, &screen);
            stem->setMinimumHeight(90);
            col->addWidget(stem);
            col->addStretch(1);
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            screenshotSettle(world.clock());
            for (int i = 0; i < 3; ++i) {
                stem->pointerDown(0, QPointF(30, 20 + 20 * i), InkAnnotationLayer::DeviceKind::mouse, 0);
                stem->pointerMove(0, QPointF(200, 24 + 20 * i), 0);
                stem->pointerMove(0, QPointF(380, 20 + 20 * i), 0);
                stem->pointerUp(0);
            }
            InkAnnotationDock tools(stem, {}, &screen, InkAnnotationDock::Options::screen(stem));
            QTest::qWait(50);
            QVERIFY(testing_support::saveShot(screen.grab(), out + QStringLiteral("/dock_folded") + suffix));
            tools.dock()->openFan();
            QTest::qWait(300);
            QVERIFY(testing_support::saveShot(screen.grab(), out + QStringLiteral("/dock_fan") + suffix));
            tools.dock()->closeFan();
            tools.open();
            stem->toggleEraser();
            QTest::qWait(300);
            QVERIFY(testing_support::saveShot(screen.grab(), out + QStringLiteral("/dock_open") + suffix));

            StrokeManagerSheet strokes(stem, {});
            screenshotPaint(strokes, dark);
            strokes.resize(440, 420);
            strokes.show();
            QTest::qWait(30);
            QVERIFY(testing_support::saveShot(strokes.grab(), out + QStringLiteral("/stroke_manager") + suffix));

            AnnotationLegendSheet legend;
            screenshotPaint(legend, dark);
            legend.resize(440, 640);
            legend.show();
            QTest::qWait(30);
            QVERIFY(testing_support::saveShot(legend.grab(), out + QStringLiteral("/legend") + suffix));

            std::unique_ptr<QWidget> confirm(StickyNotesSheet::makeDeleteConfirm());
            screenshotPaint(*confirm, dark);
            confirm->adjustSize();
            confirm->show();
            QTest::qWait(30);
            QVERIFY(testing_support::saveShot(confirm->grab(), out + QStringLiteral("/sticky_delete") + suffix));
        }
    }
};

REGISTER_TEST(AnnotationScreenshotsTest);
#include "annotation_screenshots_test.moc"

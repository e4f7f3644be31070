#include <QCoroTimer>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "app/helpers/app_tokens.h"
#include "app/modules/notes_reader/view/annotations_list_panel.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

using testing_support::SandboxScreenWorld;

namespace {

AnnotationV2 listPanelRecord(const QString& type, qint64 page, const QString& text) {
    AnnotationV2 a;
    a.typeSimple = type;
    a.pageIndex = page;
    a.selectedText = text;
    return a;
}

// A payload on pages 5, 1 and 3 (listed in page order), then two records from the tablet on
// pages 7 and 2 (listed after them, as they came), one of them repeating the payload's highlight.
AnnotationsProbe::Sources listPanelSources() {
    AnnotationsProbe::Sources s;
    s.changes = [](QString) -> QCoro::Task<std::optional<AnnotationChanges>> {
        co_return AnnotationChanges{{listPanelRecord("note", 7, "Check the dose on the ward"), listPanelRecord("highlight", 5, "EF UNDER 40%"),
                                     listPanelRecord("highlight", 2, "Troponin timing")},
                                    3};
    };
    s.serverPayload = [](QString) -> QCoro::Task<std::optional<Json>> {
        co_return Json::array({Json{{"type", "highlight"}, {"pageIndex", 4}, {"contents", "EF under 40%"}},
                               Json{{"type", "ink"}, {"pageIndex", 0}},
                               Json{{"type", "note"}, {"pageIndex", 2}, {"text", "Ask about this in the ward round."}}});
    };
    s.localCopy = [](QString) { return std::optional<QString>(); };
    return s;
}

AnnotationsListPanel* listPanelOn(QWidget* window, AnnotationsProbe::Sources sources, QList<AnnotationOverlayItem>* overlays, bool* called,
                                  AnnotationsListPanel::Inputs inputs = {}) {
    inputs.titleId = QStringLiteral("lnote-card-hf-core");
    inputs.sources = std::move(sources);
    if (!inputs.sync) inputs.sync = [](QString) -> QCoro::Task<int> { co_return 0; };
    inputs.onOverlayItems = [overlays, called](const QList<AnnotationOverlayItem>& items) {
        *overlays = items;
        *called = true;
    };
    // The rail's surface in the theme in force.
    auto* page = new RoundedBox(&AppTokens::surface, ColorRole(), 0, window);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    auto* panel = new AnnotationsListPanel(std::move(inputs), page);
    column->addWidget(panel);
    column->addStretch();
    // The width of the reader's rail, narrow enough that three chips take two lines.
    page->setGeometry(0, 0, 232, window->height());
    page->show();
    return panel;
}

}  // namespace

// The panel beside the reader: chips that wrap, the rows in a bordered box with dividers, the
// merge's order kept, and the empty text when the device's copy cannot be read.
class AnnotationsListPanelTest : public QObject {
    Q_OBJECT
private slots:
    void listLooks_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void listLooks() {
        QFETCH(bool, dark);
        SandboxScreenWorld world(QStringLiteral("notes_reader"), dark, {300, 720});
        QVERIFY(world.ready());
        world.window()->show();
        QList<AnnotationOverlayItem> overlays;
        bool called = false;
        AnnotationsListPanel* panel = listPanelOn(world.window(), listPanelSources(), &overlays, &called);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !panel->loading() && called; }));
        QCOMPARE(panel->chipTexts(), (QStringList{"2 highlights", "2 notes", "1 drawing"}));

        // Payload rows by page, then the records in the order they came; the repeated highlight
        // is dropped.
        QStringList rows;
        for (Tappable* row : panel->rowButtons()) rows << row->accessibleName();
        QCOMPARE(rows, (QStringList{"p1 Freehand drawing", "p3 Ask about this in the ward round.", "p5 EF under 40%",
                                    "p7 Check the dose on the ward", "p2 Troponin timing"}));
        QStringList overlayPages;
        for (const AnnotationOverlayItem& o : overlays) overlayPages << QString::number(o.pageIndex);
        QCOMPARE(overlayPages, (QStringList{"0", "2", "4", "6", "1"}));

        // The chips wrap in the narrow rail.
        auto* chips = panel->findChild<QWidget*>(QStringLiteral("annotationsChips"));
        QVERIFY(chips && dynamic_cast<ChipFlowLayout*>(chips->layout()));
        const QList<QWidget*> chipWidgets = chips->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(chipWidgets.size(), 3);
        QVERIFY(chipWidgets.last()->y() > chipWidgets.first()->y());

        // A bordered box, one thin divider between each two rows and no gap beside them.
        auto* box = panel->findChild<RoundedBox*>(QStringLiteral("annotationsListBox"));
        QVERIFY(box);
        QCOMPARE(box->outlineColour(), AppTokens::border(box));
        QVERIFY(box->height() <= 320);
        const QList<Tappable*> rowButtons = panel->rowButtons();
        const QList<QWidget*> dividers = box->findChildren<QWidget*>(QStringLiteral("annotationsDivider"));
        QCOMPARE(dividers.size(), rowButtons.size() - 1);
        for (int i = 0; i + 1 < rowButtons.size(); ++i) {
            QCOMPARE(dividers[i]->y(), rowButtons[i]->geometry().bottom() + 1);
            QCOMPARE(rowButtons[i + 1]->y(), dividers[i]->geometry().bottom() + 1);
        }
        QVERIFY(world.shot(QStringLiteral("annotations_panel_") + (dark ? "dark" : "light")));
    }

    // Reading the device's copy fails (a database fault it cannot repair): the empty text shows,
    // although the tablet's records were fetched, and the view is given no overlays.
    void aFailingLocalReadShowsTheEmptyText() {
        SandboxScreenWorld world(QStringLiteral("notes_reader"), false, {300, 720});
        QVERIFY(world.ready());
        world.window()->show();
        AnnotationsProbe::Sources sources = listPanelSources();
        sources.serverPayload = [](QString) -> QCoro::Task<std::optional<Json>> { co_return std::nullopt; };
        sources.localCopy = [](QString) -> std::optional<QString> { throw std::runtime_error("database disk image is malformed"); };
        QList<AnnotationOverlayItem> overlays;
        bool called = false;
        AnnotationsListPanel* panel = listPanelOn(world.window(), sources, &overlays, &called);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !panel->loading(); }));
        QTest::qWait(50);
        QVERIFY(!called);
        QVERIFY(panel->rowButtons().isEmpty());
        QVERIFY(panel->chipTexts().isEmpty());
        QCOMPARE(panel->noteText(), QString("You haven't annotated this PDF yet. Highlights and notes you make on mobile will show here when you reopen on desktop."));
        QVERIFY(world.shot(QStringLiteral("annotations_panel_local_read_failed")));
    }

    // A sync that pulled a record gathers the list again, so the rows and chips agree with the
    // page the student sees after the pull; a sync that pulled nothing leaves the list alone.
    void aSyncThatPullsRecordsGathersTheListAgain() {
        SandboxScreenWorld world(QStringLiteral("notes_reader"), false, {300, 720});
        QVERIFY(world.ready());
        world.window()->show();
        auto records = std::make_shared<QList<AnnotationV2>>(QList<AnnotationV2>{listPanelRecord("highlight", 2, "Troponin timing")});
        auto asked = std::make_shared<int>(0);
        auto pulls = std::make_shared<int>(0);
        AnnotationsProbe::Sources sources = listPanelSources();
        sources.changes = [records, asked](QString) -> QCoro::Task<std::optional<AnnotationChanges>> {
            ++*asked;
            co_return AnnotationChanges{*records, qint64(records->size())};
        };
        AnnotationsListPanel::Inputs inputs;
        inputs.sync = [records, pulls](QString) -> QCoro::Task<int> {
            if (*pulls == 0) co_return 0;
            records->append(listPanelRecord("note", 6, "Written on the tablet"));
            co_return *pulls;
        };
        QList<AnnotationOverlayItem> overlays;
        bool called = false;
        AnnotationsListPanel* panel = listPanelOn(world.window(), sources, &overlays, &called, inputs);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !panel->loading() && called; }));
        QCOMPARE(*asked, 1);
        QCOMPARE(panel->chipTexts(), (QStringList{"2 highlights", "1 note", "1 drawing"}));
        AnnotationsSyncButton* sync = panel->syncButton();

        QTest::mouseClick(sync, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !sync->busy(); }));
        QTest::qWait(50);
        QCOMPARE(*asked, 1);
        QCOMPARE(panel->rowButtons().size(), 4);

        *pulls = 1;
        QTest::mouseClick(sync, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !sync->busy() && panel->rowButtons().size() == 5; }));
        QCOMPARE(*asked, 2);
        QCOMPARE(panel->chipTexts(), (QStringList{"2 highlights", "2 notes", "1 drawing"}));
        QCOMPARE(panel->rowButtons().last()->accessibleName(), QString("p6 Written on the tablet"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlays.size() == 5; }));
    }

    // The reader's server copy arrives while the panel is gathering and the server gives the panel
    // nothing itself: the panel lists that copy, not the payload the reader was opened with.
    void listsTheReadersServerCopyOverTheRoutePayload() {
        SandboxScreenWorld world(QStringLiteral("notes_reader"), false, {300, 720});
        QVERIFY(world.ready());
        world.window()->show();
        AnnotationsListPanel* panel = nullptr;
        AnnotationsProbe::Sources sources = listPanelSources();
        sources.changes = [](QString) -> QCoro::Task<std::optional<AnnotationChanges>> { co_return std::nullopt; };
        sources.serverPayload = [&panel](QString) -> QCoro::Task<std::optional<Json>> {
            // The panel is being shown when its gathering starts: the copy comes a moment later.
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            panel->setAnnotationData(QString::fromStdString(
                Json::array({Json{{"type", "note"}, {"pageIndex", 3}, {"text", "From the server copy"}}}).dump()));
            co_return std::nullopt;
        };
        AnnotationsListPanel::Inputs inputs;
        inputs.annotationData = QString::fromStdString(Json::array({Json{{"type", "highlight"}, {"pageIndex", 0}, {"contents", "From the route"}}}).dump());
        QList<AnnotationOverlayItem> overlays;
        bool called = false;
        panel = listPanelOn(world.window(), sources, &overlays, &called, inputs);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !panel->loading(); }));
        QCOMPARE(panel->chipTexts(), QStringList{"1 note"});
        QCOMPARE(panel->rowButtons().size(), 1);
        QCOMPARE(panel->rowButtons()[0]->accessibleName(), QString("p4 From the server copy"));
    }
};

REGISTER_TEST(AnnotationsListPanelTest);
#include "annotations_list_panel_test.moc"

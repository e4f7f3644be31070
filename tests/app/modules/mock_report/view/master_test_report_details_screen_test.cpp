#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QMap>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_manager.h"
#include "app/helpers/theme_context.h"
#include "app/modules/mock_report/store/api_mock_report_feed.h"
#include "app/modules/mock_report/store/store_mock_report_feed.h"
#include "app/modules/reports_store/reports_store.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/fake_channels.h"
#include "app/modules/mock_report/view/master_test_report_details_screen.h"
#include "app/modules/mock_report/view/mock_details_sections.h"
#include "app/modules/mock_report/view/mock_exam_ai_panels.h"
#include "app/shell/navigator.h"
#include "app/widgets/animated_circular_chart.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/status_strip.h"
#include "tests/app/modules/mock_report/view/mock_report_world.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"

using testing_support::SandboxScreenWorld;
using namespace mock_report_testing;

namespace {

RouteRow detailsRow() {
    return RouteRow{QString::fromLatin1(MasterTestReportDetailsScreen::kRoute), ArgumentShape::map, RouteTransition::platform, true,
                    [](const RouteArgs& args) -> QWidget* { return new MasterTestReportDetailsScreen(MockReportArgs::from(args.map())); },
                    {}};
}

MasterTestReportDetailsScreen* pageIn(SandboxScreenWorld& world) {
    MasterTestReportDetailsScreen* page = nullptr;
    SandboxScreenWorld::waitFor([&] {
        page = world.window()->findChild<MasterTestReportDetailsScreen*>();
        return page && page->isVisible();
    });
    return page;
}

QStringList textsOf(QWidget* root, const char* name) {
    QCoreApplication::processEvents();  // new children show on the next turn of the loop
    QStringList out;
    for (auto* t : root->findChildren<KitText*>(QLatin1String(name)))
        if (t->isVisibleTo(root)) out << t->text();
    return out;
}

// The page rebuilds its sections on every change; the replaced ones linger hidden until the
// event loop deletes them, so only a shown widget counts.
template <typename T>
T* shown(QWidget* page, const char* name) {
    QCoreApplication::processEvents();
    for (T* w : page->findChildren<T*>(QLatin1String(name)))
        if (w->isVisibleTo(page)) return w;
    return nullptr;
}

CollapsibleInsightCard* sectionOf(QWidget* page, const char* name) { return shown<CollapsibleInsightCard>(page, name); }

void open(CollapsibleInsightCard* card) {
    if (!card->expanded()) card->toggle();
}


// The texts a section draws, in order, with the object names given (all when none).
QStringList drawn(QWidget* root, const QStringList& names = {}) {
    QStringList out;
    for (auto* t : root->findChildren<KitText*>())
        if (names.isEmpty() || names.contains(t->objectName())) out << t->text();
    return out;
}

mock_details_sections::DetailsState stateFrom(const QByteArray& report, const QByteArray& rankOne) {
    mock_details_sections::DetailsState state;
    state.report = ReportByCategoryModel::fromJson(Json::parse(report.toStdString()));
    if (!rankOne.isEmpty()) state.rankOne = ExamReport::fromJson(Json::parse(rankOne.toStdString()));
    return state;
}

std::optional<ReportByTopicNameModel> topicRow(const QByteArray& json) { return ReportByTopicNameModel::fromJson(Json::parse(json.toStdString())); }
}  // namespace

// The detailed analytics of a submitted mock against the sandbox: the opening loads, the marks and
// predicted ranks of the attempt, and the comparison with rank 1 turned on, off and on again.
class MasterTestReportDetailsScreenTest : public QObject {
    Q_OBJECT
private slots:
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void declaredMock_data() { theme_data(); }
    void declaredMock() {
        QFETCH(bool, dark);
        SandboxScreenWorld world(QStringLiteral("mock_report"), dark, {900, 1500});
        QVERIFY(world.ready());
        auto* feed = new ApiMockReportFeed(ApiService());
        world.scope()->provideInstance<MockReportFeed>(QStringLiteral("MockReportFeed"), feed);
        world.useRoutes({detailsRow()});
        world.window()->show();
        auto [ue, report] = takeMock();
        QVERIFY(!ue.isEmpty());
        report.isDeclaration = true;

        world.open(QString::fromLatin1(MasterTestReportDetailsScreen::kRoute), arguments(ue, report));
        MasterTestReportDetailsScreen* page = pageIn(world);
        QVERIFY(page);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !feed->isLoading() && !feed->strength().isEmpty(); }));
        QVERIFY(!page->showingLoading());
        QVERIFY(!page->topicRows().isEmpty());

        // The sections open closed; the attempt's marks and ranks for its own marks.
        auto* marks = sectionOf(page, "marksSection");
        auto* predictive = sectionOf(page, "predictiveSection");
        QVERIFY(marks && predictive && !marks->expanded() && !predictive->expanded());
        open(marks);
        open(predictive);
        const auto block = mock_details_figures::attemptMarks(report);
        QCOMPARE(textsOf(page, "myMarks"), QStringList{block.marks + "/" + block.maximum});
        QCOMPARE(textsOf(page, "myPercentage"), QStringList{block.percentage + "%"});
        QCOMPARE(textsOf(page, "rankValue").size(), mock_details_figures::predictedRankRows(feed->predictive()).size());
        QVERIFY(!textsOf(page, "rankValue").isEmpty());
        // The series chip is white on the dark band in either theme.
        auto* series = shown<CustomButton>(page, "seriesAnalysis");
        QVERIFY(series);
        QCOMPARE(series->shownFill(), QColor(Qt::white));
        QVERIFY(AppTokens::contrast(series->shownForeground(), Qt::white) >= 4.5);
        // The AI panels lead the sheet, above the compare button.
        auto* panels = page->findChild<MockExamAiPanels*>();
        auto* compareButton = shown<CustomButton>(page, "compareButton");
        QVERIFY(panels && compareButton);
        QVERIFY(panels->mapTo(page, QPoint()).y() < compareButton->mapTo(page, QPoint()).y());
        // The marks by their pictures; the count squares tinted by what they count.
        for (auto* picture : marks->findChildren<SmartAssetImage*>(QStringLiteral("detailsPicture")))
            QCOMPARE(picture->source(), SmartAssetImage::Source::shipped);
        // Every analytics section's header shows its own picture, not the icon standing in.
        const QMap<QString, QString> sectionPictures{{"topicSection", "assets/image/insights.png"},
                                                     {"overviewSection", "assets/image/seo.png"},
                                                     {"guessSection", "assets/image/predictive-chart.png"},
                                                     {"evolveSection", "assets/image/briefing.png"},
                                                     {"strengthSection", "assets/image/arrows.png"},
                                                     {"weaknessSection", "assets/image/weakness.png"}};
        for (auto it = sectionPictures.cbegin(); it != sectionPictures.cend(); ++it) {
            auto* section = sectionOf(page, qPrintable(it.key()));
            QVERIFY2(section, qPrintable(it.key()));
            auto* picture = section->findChild<SmartAssetImage*>(QStringLiteral("insightPicture"));
            QVERIFY2(picture, qPrintable(it.key()));
            QCOMPARE(picture->assetPath(), it.value());
            QCOMPARE(picture->source(), SmartAssetImage::Source::shipped);
        }
        {
            // The six sections, closed, one under the other, to look at the pictures in their tiles.
            QList<QPixmap> headers;
            for (auto it = sectionPictures.cbegin(); it != sectionPictures.cend(); ++it) headers << sectionOf(page, qPrintable(it.key()))->grab();
            QSize size;
            for (const QPixmap& h : headers) size = QSize(qMax(size.width(), h.width()), size.height() + h.height());
            QImage sheet(size, QImage::Format_ARGB32);
            sheet.fill(AppTokens::scaffold(sectionOf(page, "overviewSection")));
            QPainter painter(&sheet);
            int y = 0;
            for (const QPixmap& h : headers) painter.drawPixmap(0, std::exchange(y, y + h.height()), h);
            painter.end();
            const QString dir = build_paths::built(QStringLiteral("screenshots/mock_report"));
            QDir().mkpath(dir);
            QVERIFY(sheet.save(dir + QStringLiteral("/details_section_headers_") + (dark ? "dark" : "light") + QStringLiteral(".png")));
        }
        QMap<QString, QColor> tones;
        for (auto* square : marks->findChildren<QWidget*>(QStringLiteral("countSquare")))
            tones.insert(square->parentWidget()->accessibleName().section(QLatin1Char(':'), 0, 0), square->property("tone").value<QColor>());
        QCOMPARE(tones, (QMap<QString, QColor>{{"Correct Questions", QColor(0x00, 0xA4, 0x64)},
                                               {"Skipped Questions", QColor(0xFF, 0xD5, 0x3F)},
                                               {"Incorrect Questions", QColor(0xF4, 0x00, 0x00)},
                                               {"Total Questions", QColor(0x00, 0x48, 0xD0)}}));

        // The overview follows the page's width: across 600 it changes layout and stays open.
        const auto legendLines = [page] {
            QSet<QWidget*> lines;
            if (auto* overview = sectionOf(page, "overviewSection"))
                for (auto* t : overview->findChildren<KitText*>(QStringLiteral("legendText"))) lines.insert(t->parentWidget()->parentWidget());
            return int(lines.size());
        };
        open(sectionOf(page, "overviewSection"));
        QCOMPARE(legendLines(), 1);
        const QSize wideSize = world.window()->size();
        world.window()->resize(520, wideSize.height());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return legendLines() == 2; }));
        QVERIFY(sectionOf(page, "overviewSection")->expanded());
        world.window()->resize(wideSize);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return legendLines() == 1; }));

        // Compare: rank 1's block under the attempt's; Reset hides it; again loads it again.
        auto* compare = shown<CustomButton>(page, "compareButton");
        QVERIFY(compare);
        QTest::mouseClick(compare, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return feed->rankOneReport().has_value() && !feed->isLoading(); }));
        QVERIFY(page->comparing());
        open(sectionOf(page, "marksSection"));
        open(sectionOf(page, "predictiveSection"));
        QCOMPARE(textsOf(page, "myMarks").size(), 2);
        QCOMPARE(textsOf(page, "myMarks").last(), QString::number(*feed->rankOneReport()->mymark) + "/" + block.maximum);
        QVERIFY(shown<CustomButton>(page, "compareButton")->accessibleName() == QStringLiteral("Reset"));
        QVERIFY(world.shot(QStringLiteral("master_test_report_details_") + (dark ? "dark" : "light")));
        page->toggleCompare();
        QCOMPARE(textsOf(page, "myMarks").size(), 1);
        QVERIFY(feed->rankOneReport());  // kept, only hidden
        page->toggleCompare();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !feed->isLoading(); }));

        // A topic: its own figures, and rank 1's taken by this choice while comparing.
        const QString first = page->topicRows().first()->topicName.value_or(QString());
        page->chooseTopic(first);
        auto* topics = sectionOf(page, "topicSection");
        open(topics);
        QCoreApplication::processEvents();
        int blocks = 0;
        for (QWidget* b : topics->findChildren<QWidget*>(QStringLiteral("topicBlock"))) blocks += b->isVisibleTo(topics);
        QCOMPARE(blocks, 2);
        // Each topic doughnut's ring runs from 65 % to 95 % of its chart area's radius.
        for (QWidget* b : topics->findChildren<QWidget*>(QStringLiteral("topicBlock"))) {
            auto* chart = b->findChild<AnimatedCircularChart*>(QStringLiteral("chart"));
            QVERIFY(chart);
            const double area = std::min(chart->width(), chart->height()) / 2.0;
            QCOMPARE(chart->target().stacks.size(), 1);
            const CircularChartStack& ring = chart->target().stacks.first();
            QCOMPARE(ring.radius - ring.width / 2, 0.65 * area);
            QCOMPARE(ring.radius + ring.width / 2, 0.95 * area);
        }
        QVERIFY(!shown<QWidget>(topics, "noTopic"));
        QCOMPARE(qobject_cast<QComboBox*>(shown<QWidget>(topics, "topicChooser"))->currentText(), first);

        // A strength chip opens its topic's graph; Escape comes back.
        auto* strength = sectionOf(page, "strengthSection");
        open(strength);
        open(sectionOf(page, "guessSection"));
        open(sectionOf(page, "evolveSection"));
        QVERIFY(world.shot(QStringLiteral("master_test_report_details_sections_") + (dark ? "dark" : "light")));
        auto* chip = shown<QAbstractButton>(strength, "topicChip");
        QVERIFY(chip);
        const QString chipTopic = chip->accessibleName();
        QTest::mouseClick(chip, Qt::LeftButton);
        StrengthWeaknessGraph* graph = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (graph = world.window()->findChild<StrengthWeaknessGraph*>()) && graph->isVisible(); }));
        QCOMPARE(graph->topicName(), chipTopic);
        QTest::qWait(400);  // the ring grows in
        QVERIFY(world.shot(QStringLiteral("strength_graph_") + (dark ? "dark" : "light")));
        // The card sits on a sheet that rises over the bar's colour with rounded top corners
        // and runs square past the page's bottom edge.
        auto* sheet = graph->findChild<RoundedBox*>(QStringLiteral("graphSheet"));
        QVERIFY(sheet && sheet->topCornersOnly());
        const QImage drawn = graph->grab().toImage();
        const QRect sheetArea(sheet->mapTo(graph, QPoint(0, 0)), sheet->size());
        const auto near = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
        };
        QVERIFY(!near(AppTokens::surface(graph), AppTokens::scaffold(graph)));
        QVERIFY(near(drawn.pixelColor(sheetArea.topLeft() + QPoint(1, 1)), AppTokens::surface(graph)));
        QVERIFY(near(drawn.pixelColor(sheetArea.topRight() + QPoint(-1, 1)), AppTokens::surface(graph)));
        QVERIFY(near(drawn.pixelColor(sheetArea.center().x(), sheetArea.top() + 2), AppTokens::scaffold(graph)));
        QVERIFY(near(drawn.pixelColor(sheetArea.bottomLeft() + QPoint(1, -1)), AppTokens::scaffold(graph)));
        QTest::keyClick(graph, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return page->isVisible(); }));

        // Two ways back: the app bar's arrow opens the mock report categories over the page;
        // the header band's arrow returns to the screen before.
        int arrows = 0;
        for (auto* w : page->findChildren<QWidget*>())
            arrows += (w->objectName() == QLatin1String("appBarBack") || w->objectName() == QLatin1String("headerBack")) && w->isVisible();
        QCOMPARE(arrows, 2);
        auto* back = page->findChild<IconButton*>(QStringLiteral("appBarBack"));
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, QStringLiteral("masterreportscategorylist"));
        QPointer<MasterTestReportDetailsScreen> stays(pageIn(world));
        QVERIFY(stays);
        QVERIFY(world.navigator().maybePop());  // leave the categories again
        QVERIFY(SandboxScreenWorld::waitFor([&] { return stays && stays->isVisible(); }));
        // Escape asks the page like the app bar's arrow: the categories open over it, the page
        // is not closed.
        const qsizetype openedBefore = world.opened.size();
        QTest::keyClick(stays, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return world.opened.size() > openedBefore; }));
        QCOMPARE(world.opened.last().first, QStringLiteral("masterreportscategorylist"));
        QCOMPARE(world.opened.last().second, (QVariantMap{{QStringLiteral("fromhome"), true}}));
        QVERIFY(stays);
        QVERIFY(world.navigator().maybePop());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return stays && stays->isVisible(); }));
        auto* headerBack = stays->findChild<QWidget*>(QStringLiteral("headerBack"));
        QVERIFY(headerBack && headerBack->isVisible());
        QTest::mouseClick(headerBack, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !stays || !stays->isVisible(); }));
    }


    // The topic section: no chooser without rows; "No Topic Found" until a choice; a chosen
    // topic's ring centre and legend (missing counts 0, a missing time "-"), and under the
    // comparison rank 1's block (empty figures read 0 and "0 secs"). A keyboard choice reports
    // the chosen name.
    void topicSection_data() {
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("comparing");
        QTest::addColumn<QStringList>("centre");  // the hole texts of each block
        QTest::addColumn<QStringList>("legend");
        QTest::newRow("no rows") << false << "" << false << QStringList{} << QStringList{};
        QTest::newRow("rows, none chosen") << true << "" << false << QStringList{} << QStringList{};
        QTest::newRow("chosen") << true << "Valves" << false << QStringList{"Total Questions", "9", "12 mins 30 secs"}
                                << QStringList{"Correct (4)", "Skipped (2)", "Incorrect (3)"};
        QTest::newRow("no time, no counts") << true << "Shock" << false << QStringList{"Total Questions", "0", "-"}
                                            << QStringList{"Correct (0)", "Skipped (0)", "Incorrect (0)"};
        QTest::newRow("comparing, rank 1 not taken") << true << "Valves" << true
                                                     << QStringList{"Total Questions", "9", "12 mins 30 secs", "Total Questions", "0", "0 secs"}
                                                     << QStringList{"Correct (4)", "Skipped (2)", "Incorrect (3)", "Correct (0)", "Skipped (0)", "Incorrect (0)"};
    }
    void topicSection() {
        QFETCH(bool, withRows);
        QFETCH(QString, chosen);
        QFETCH(bool, comparing);
        QFETCH(QStringList, centre);
        QFETCH(QStringList, legend);
        mock_details_sections::DetailsState state;
        if (withRows)
            state.rows = {topicRow(R"({"topicName":"Valves","correctAnswers":4,"incorrectAnswers":3,"skippedAnswers":2,"totalQuestions":9,"totalTime":"00:12:30"})"),
                          topicRow(R"({"topicName":"Shock"})"), topicRow(R"({"topicName":"Valves","correctAnswers":1,"totalQuestions":1})")};
        state.selectedTopic = chosen;
        state.topic = mock_details_figures::topicFigures(state.rows, chosen);
        state.comparing = comparing;
        QStringList picked;
        QWidget host;
        auto* section = qobject_cast<CollapsibleInsightCard*>(mock_details_sections::topicSection(state, [&](QString name) { picked << name; }, &host));
        QVERIFY(section);
        open(section);
        auto* chooser = section->findChild<QComboBox*>(QStringLiteral("topicChooser"));
        QCOMPARE(chooser != nullptr, withRows);
        QCOMPARE(section->findChild<QWidget*>(QStringLiteral("noTopic")) != nullptr, chosen.isEmpty());
        if (chosen.isEmpty()) QCOMPARE(drawn(section, {"noTopic"}), QStringList{"No Topic Found"});
        QCOMPARE(drawn(section, {"centreText", "centreValue"}), centre);
        QCOMPARE(drawn(section, {"legendText"}), legend);
        if (!chooser) return;
        QCOMPARE(chooser->placeholderText(), QStringLiteral("Choose Topic Name"));
        QCOMPARE(chooser->count(), 3);
        QCOMPARE(chooser->currentText(), chosen);
        host.show();
        chooser->setFocus();
        QTest::keyClick(chooser, Qt::Key_Down);
        QVERIFY(!picked.isEmpty());
    }

    // Guesses: both counts 0 give the message and zero cards; a missing count keeps the ring;
    // rank 1's block follows under the comparison with its own counts.
    void guessSection_data() {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<QByteArray>("rankOne");  // "" = not comparing
        QTest::addColumn<QStringList>("bands");
        QTest::addColumn<QStringList>("centre");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("no guesses") << QByteArray(R"({"correctGuessCount":0,"wrongGuessCount":0,"guessedAnswersCount":0})") << QByteArray()
                                    << QStringList{"No Answer is Guessed "} << QStringList{} << QStringList{"Correct Answer: 0", "Incorrect Answer: 0"};
        QTest::newRow("one count missing") << QByteArray(R"({"correctGuessCount":0,"guessedAnswersCount":3})") << QByteArray() << QStringList{}
                                           << QStringList{"Guessed Answers", "3"} << QStringList{"Correct Answer: 0", "Incorrect Answer: "};
        QTest::newRow("with rank 1") << QByteArray(R"({"correctGuessCount":4,"wrongGuessCount":2,"guessedAnswersCount":6})")
                                     << QByteArray(R"({"correctGuessCount":0,"wrongGuessCount":0,"guessedAnswersCount":0})") << QStringList{"No Answer is Guessed "}
                                     << QStringList{"Guessed Answers", "6"}
                                     << QStringList{"Correct Answer: 4", "Incorrect Answer: 2", "Correct Answer: 0", "Incorrect Answer: 0"};
    }
    void guessSection() {
        QFETCH(QByteArray, report);
        QFETCH(QByteArray, rankOne);
        QFETCH(QStringList, bands);
        QFETCH(QStringList, centre);
        QFETCH(QStringList, cards);
        auto state = stateFrom(report, rankOne);
        state.comparing = !rankOne.isEmpty();
        QWidget host;
        auto* section = qobject_cast<CollapsibleInsightCard*>(mock_details_sections::guessSection(state, &host));
        QCOMPARE(drawn(section, {"noGuesses"}), bands);
        QCOMPARE(drawn(section, {"centreText", "centreValue"}), centre);
        QStringList names;
        for (auto* card : section->findChildren<QWidget*>(QStringLiteral("figureCard"))) names << card->accessibleName();
        QCOMPARE(names, cards);
        QCOMPARE(section->findChildren<QWidget*>(QStringLiteral("guessBlock")).size(), state.comparing ? 2 : 1);
        // The wrong-guess card shows the accuracy mark upside down.
        const auto flips = [&] {
            QList<bool> f;
            for (auto* card : section->findChildren<QWidget*>(QStringLiteral("figureCard")))
                for (auto* w : card->findChildren<QWidget*>())
                    if (w->property("flipped").isValid()) f << w->property("flipped").toBool();
            return f;
        }();
        QCOMPARE(flips.mid(0, 2), (QList<bool>{false, true}));
    }

    // The three answer-change cards with their counts and borders (a gradient from the state
    // left to the state reached, yellow for no change); rank 1's three under the comparison.
    void answerEvolveSection() {
        auto state = stateFrom(R"({"correct_incorrect":2,"incorrect_correct":5,"incorrect_incorres":1})",
                               R"({"correct_incorrect":0,"incorrect_correct":7})");
        QWidget host;
        auto* section = qobject_cast<CollapsibleInsightCard*>(mock_details_sections::answerEvolveSection(state, &host));
        QStringList names;
        for (auto* card : section->findChildren<QWidget*>(QStringLiteral("figureCard"))) names << card->accessibleName();
        QCOMPARE(names, (QStringList{"Correct to Incorrect: 2", "Incorrect to Correct: 5", "Incorrect to Incorrect: 1"}));
        state.comparing = true;
        auto* compared = mock_details_sections::answerEvolveSection(state, &host);
        names.clear();
        QStringList borders;
        for (auto* card : compared->findChildren<QWidget*>(QStringLiteral("figureCard"))) {
            names << card->accessibleName();
            borders << card->property("borderFrom").value<QColor>().name() + QLatin1Char('>') +
                           (card->property("borderTo").isValid() ? card->property("borderTo").value<QColor>().name() : QString());
        }
        QCOMPARE(names.mid(3), (QStringList{"Correct to Incorrect: 0", "Incorrect to Correct: 7", "Incorrect to Incorrect: "}));
        QCOMPARE(borders.mid(0, 3), (QStringList{"#33ad48>#ff0000", "#ff0000>#33ad48", "#ffcd1d>"}));
        // The accuracy mark, upside down for the change to a wrong answer; the changing mark for
        // wrong to wrong; rank 1's cards alike.
        QStringList badges;
        for (auto* picture : compared->findChildren<SmartAssetImage*>(QStringLiteral("figureCardPicture")))
            badges << picture->assetPath().section(QLatin1Char('/'), -1) + (picture->property("flipped").toBool() ? QStringLiteral(" upside down") : QString());
        const QStringList once{"accuracy.svg upside down", "accuracy.svg", "accuracy2.svg"};
        QCOMPARE(badges, once + once);
        // Upside down is the upright mark turned half a turn (compared by shape, the tints
        // differing); the mark is not symmetric, so a picture left upright would not match.
        const auto shape = [](SmartAssetImage* picture) {
            QImage out(picture->size(), QImage::Format_ARGB32_Premultiplied);
            out.fill(Qt::transparent);
            picture->render(&out, {}, {}, QWidget::DrawChildren);
            return out.convertToFormat(QImage::Format_Alpha8);
        };
        // Coverage summed over the pixels that differ, smoothing leaving a little at the edges.
        const auto apart = [](const QImage& a, const QImage& b) {
            int sum = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) sum += std::abs(a.pixelColor(x, y).alpha() - b.pixelColor(x, y).alpha());
            return sum;
        };
        const auto pictures = compared->findChildren<SmartAssetImage*>(QStringLiteral("figureCardPicture"));
        const QImage turned = shape(pictures[0]), upright = shape(pictures[1]);
        const QImage halfTurn = upright.mirrored(true, true);
        const int unturned = apart(upright, halfTurn);
        QVERIFY(unturned > 0);
        QVERIFY2(apart(turned, halfTurn) * 10 < unturned, qPrintable(QStringLiteral("%1 vs %2").arg(apart(turned, halfTurn)).arg(unturned)));
    }


    // The overall section: the legend's rounded shares (halves away from zero, 0 for a missing
    // or unreadable text), one line from 601 wide and two up to 600; rank 1's figures as sent,
    // only on the narrow layout under the comparison (empty while no rank-1 report is there).
    void overviewSection_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("comparing");
        QTest::addColumn<QByteArray>("rankOne");
        QTest::addColumn<QStringList>("legend");
        QTest::addColumn<int>("legendLines");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QStringList>("centre");
        const QStringList mine{"Correct (63%)", "Incorrect (64%)", "Skipped (0%)"};
        const QStringList myCards{"Accuracy: 63%", "Time Taken: 01:10:05"};
        QTest::newRow("600 is narrow") << 600.0 << false << QByteArray() << mine << 2 << myCards << QStringList{"Total Questions", "200"};
        QTest::newRow("600.5 is wide") << 600.5 << false << QByteArray() << mine << 1 << myCards << QStringList{"Total Questions", "200"};
        QTest::newRow("wide, comparing") << 601.0 << true << QByteArray(R"({"correctAnswersPercentage":"63.33"})") << mine << 1 << myCards
                                         << QStringList{"Total Questions", "200"};
        QTest::newRow("narrow, comparing")
            << 480.0 << true
            << QByteArray(R"({"Question":200,"correctAnswersPercentage":"63.33","incorrectAnswersPercentage":"20","skippedAnswersPercentage":"16.67","accuracyPercentage":"76","Time":"00:58:00"})")
            << (mine + QStringList{"Correct (63.33%)", "Incorrect (20%)", "Skipped (16.67%)"}) << 4
            << (myCards + QStringList{"Accuracy: 76%", "Time Taken: 00:58:00"}) << QStringList{"Total Questions", "200", "Total Questions", "200"};
        QTest::newRow("narrow, rank 1 not loaded") << 480.0 << true << QByteArray() << (mine + QStringList{"Correct (%)", "Incorrect (%)", "Skipped (%)"}) << 4
                                                   << (myCards + QStringList{"Accuracy: %", "Time Taken: "}) << QStringList{"Total Questions", "200", "Total Questions", ""};
    }
    void overviewSection() {
        QFETCH(double, width);
        QFETCH(bool, comparing);
        QFETCH(QByteArray, rankOne);
        QFETCH(QStringList, legend);
        QFETCH(int, legendLines);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, centre);
        auto state = stateFrom(R"({"Question":200,"correctAnswersPercentage":"62.5","incorrectAnswersPercentage":"63.5","skippedAnswersPercentage":"n/a","accuracyPercentage":"63.4","Time":"01:10:05"})",
                               rankOne);
        state.comparing = comparing;
        state.contentWidth = width;
        QWidget host;
        auto* section = mock_details_sections::overviewSection(state, &host);
        QCOMPARE(drawn(section, {"legendText"}), legend);
        QCOMPARE(drawn(section, {"centreText", "centreValue"}), centre);
        QStringList names;
        for (auto* card : section->findChildren<QWidget*>(QStringLiteral("figureCard"))) names << card->accessibleName();
        QCOMPARE(names, cards);
        // The cards show their shipped pictures.
        QStringList pictures;
        for (auto* picture : section->findChildren<SmartAssetImage*>(QStringLiteral("figureCardPicture"))) {
            pictures << picture->assetPath();
            QCOMPARE(picture->source(), SmartAssetImage::Source::shipped);
        }
        QStringList named;
        for (qsizetype i = 0; i < cards.size(); i += 2) named << "assets/image/accuracy.svg" << "assets/image/timeTaken.svg";
        QCOMPARE(pictures, named);
        // Legend lines: the widgets holding legend entries.
        QSet<QWidget*> lines;
        for (auto* t : section->findChildren<KitText*>(QStringLiteral("legendText"))) lines.insert(t->parentWidget()->parentWidget());
        QCOMPARE(int(lines.size()), legendLines);
    }

    // The spotlight bodies: a chip per entry the server sends (no limit), an empty row for an
    // entry without topics, the no-content text for an empty list; rank 1's under the
    // comparison, the no-content text without its report.
    void spotlights_data() {
        QTest::addColumn<QByteArray>("strength");  // "" = the list is empty
        QTest::addColumn<QByteArray>("rankOne");   // "" = no rank-1 report
        QTest::addColumn<QStringList>("strong");   // chip names, then "|", then rank 1's; "-" = no-content text
        QTest::addColumn<QStringList>("weak");
        QTest::newRow("four and one")
            << QByteArray(R"({"topThreeCorrect":[{"topicName":"Valves"},{"topicName":"Shock"},{"topicName":"Lipids"},{"topicName":"ECG"}],"lastThreeIncorrect":[{"topicName":"Renal"}]})")
            << QByteArray(R"({"topThreeCorrect":[{"topicName":"A"},{"topicName":"B"},{"topicName":"C"}]})")
            << QStringList{"Valves", "Shock", "Lipids", "ECG", "|", "A", "B", "C"} << QStringList{"Renal", "|", "-"};
        QTest::newRow("entry without topics") << QByteArray(R"({"topThreeCorrect":[]})") << QByteArray() << QStringList{"|", "-"} << QStringList{"|", "-"};
        QTest::newRow("own report failed") << QByteArray() << QByteArray(R"({"lastThreeIncorrect":[{"topicName":"X"}]})") << QStringList{"-", "|", "-"}
                                           << QStringList{"-", "|", "X"};
    }
    void spotlights() {
        QFETCH(QByteArray, strength);
        QFETCH(QByteArray, rankOne);
        QFETCH(QStringList, strong);
        QFETCH(QStringList, weak);
        mock_details_sections::DetailsState state;
        if (!strength.isEmpty()) state.strength = {ReportSrengthModel::fromJson(Json::parse(strength.toStdString()))};
        if (!rankOne.isEmpty()) state.rankOne = ExamReport::fromJson(Json::parse(rankOne.toStdString()));
        state.comparing = true;
        QWidget host;
        const auto read = [](QWidget* section) {
            QStringList out;
            // The body's pieces in order: chips of each row, the separator, the no-content texts.
            const auto walk = [&](auto&& self, QObject* node) -> void {
                for (QObject* child : node->children()) {
                    auto* w = qobject_cast<QWidget*>(child);
                    if (!w) continue;
                    if (w->objectName() == QLatin1String("topicChip")) out << w->accessibleName();
                    else if (w->objectName() == QLatin1String("noContent")) out << QStringLiteral("-");
                    else if (w->objectName() == QLatin1String("rankCompare")) out << QStringLiteral("|");
                    else self(self, w);
                }
            };
            walk(walk, section);
            return out;
        };
        auto* strongSection = mock_details_sections::strengthSection(state, &host);
        auto* weakSection = mock_details_sections::weaknessSection(state, &host);
        QCOMPARE(read(strongSection), strong);
        QCOMPARE(read(weakSection), weak);
        for (auto* chip : strongSection->findChildren<QWidget*>(QStringLiteral("topicChip")))
            QCOMPARE(chip->property("fill").value<QColor>(), ThemeManager::strengthColor());
        for (auto* chip : weakSection->findChildren<QWidget*>(QStringLiteral("topicChip")))
            QCOMPARE(chip->property("fill").value<QColor>(), ThemeManager::weaknessColor());
    }

    // The compact report asks for the topic rows with the marks "0", and its prediction stays in
    // the app-wide data: a details page that cannot ask for its own (offline here) shows no ranks
    // rather than those of 0 marks, on the store the app uses and on the plain API feed alike.
    void noRanksOfZeroMarks_data() {
        QTest::addColumn<bool>("appStore");
        QTest::newRow("reports store") << true;
        QTest::newRow("API feed") << false;
    }
    void noRanksOfZeroMarks() {
        QFETCH(bool, appStore);
        SandboxScreenWorld world(QStringLiteral("mock_report"));
        QVERIFY(world.ready());
        MockReportFeed* feed = nullptr;
        if (appStore) {
            auto* reports = new ReportsCategoryStore({}, world.scope());
            world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), reports);
            feed = new StoreMockReportFeed(reports, world.scope());
        } else {
            feed = new ApiMockReportFeed(ApiService(), world.scope());
        }
        world.scope()->provideInstance<MockReportFeed>(QStringLiteral("MockReportFeed"), feed);
        world.useRoutes({detailsRow()});
        world.window()->show();
        auto [ue, report] = takeMock();
        report.isDeclaration = true;
        QVERIFY(mock_report_figures::marksText(report.mymark) != QStringLiteral("0"));
        testing_support::awaitTask(feed->loadTopicRows(ue, QStringLiteral("0")));
        QVERIFY(!mock_details_figures::predictedRankRows(feed->predictive()).isEmpty());

        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("none")}; });
        world.open(QString::fromLatin1(MasterTestReportDetailsScreen::kRoute), arguments(ue, report));
        MasterTestReportDetailsScreen* page = pageIn(world);
        QVERIFY(page);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !feed->isLoading() && sectionOf(page, "predictiveSection"); }));
        open(sectionOf(page, "predictiveSection"));
        QCOMPARE(textsOf(page, "rankValue"), QStringList());
    }

    // Results not declared, no predictions asked for, not a series: none of those parts shows.
    void undeclaredPlainMock() {
        SandboxScreenWorld world(QStringLiteral("mock_report"));
        QVERIFY(world.ready());
        auto* feed = new ApiMockReportFeed(ApiService());
        world.scope()->provideInstance<MockReportFeed>(QStringLiteral("MockReportFeed"), feed);
        world.useRoutes({detailsRow()});
        world.window()->show();
        auto [ue, report] = takeMock();
        report.isDeclaration = false;
        QVariantMap args = arguments(ue, report);
        args.remove("isTrend");
        args.insert("showPredictive", false);
        world.open(QString::fromLatin1(MasterTestReportDetailsScreen::kRoute), args);
        MasterTestReportDetailsScreen* page = pageIn(world);
        QVERIFY(page);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !feed->isLoading() && !page->topicRows().isEmpty(); }));
        QVERIFY(!shown<CustomButton>(page, "compareButton"));
        QVERIFY(!shown<CustomButton>(page, "seriesAnalysis"));
        QVERIFY(!sectionOf(page, "predictiveSection"));
        QVERIFY(!feed->predictive().empty());  // loaded all the same
        QVERIFY(sectionOf(page, "marksSection"));
    }
    // The graph's ring and legend are built from plain colours: a theme switch while the page is
    // open builds them again in the new theme's success and danger colours.
    void theGraphFollowsAThemeSwitch() {
        QWidget root;
        theme_context::setDark(&root, false);
        root.resize(600, 800);
        TopThreeCorrect entry;
        entry.topicName = QStringLiteral("Valvular disease");
        entry.totalQuestions = 6;
        entry.correctAnswersPercentage = QStringLiteral("66.67");
        entry.incorrectAnswersPercentage = QStringLiteral("33.33");
        auto* graph = new StrengthWeaknessGraph(entry, std::nullopt, &root);
        graph->resize(root.size());
        const auto dots = [&] {
            QList<QColor> out;
            for (RoundedBox* box : graph->findChildren<RoundedBox*>())
                if (box->size() == QSize(10, 10)) out << box->fillColour();
            return out;
        };
        QCOMPARE(dots(), (QList<QColor>{AppTokens::success(graph), AppTokens::danger(graph)}));
        const QColor lightSuccess = AppTokens::success(graph);
        theme_context::setDark(&root, true);
        QPalette darker = root.palette();
        darker.setColor(QPalette::Window, AppTokens::scaffold(graph));
        root.setPalette(darker);
        QVERIFY(AppTokens::success(graph) != lightSuccess);
        QCOMPARE(dots(), (QList<QColor>{AppTokens::success(graph), AppTokens::danger(graph)}));
        QCOMPARE(graph->findChildren<KitText*>(QStringLiteral("legendText")).size(), 2);
    }
};

REGISTER_TEST(MasterTestReportDetailsScreenTest);
#include "master_test_report_details_screen_test.moc"

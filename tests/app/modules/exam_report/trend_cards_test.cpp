/*
 * Checks the segmented count bar's arithmetic, the text helpers of trend_cards and the finished
 * card widgets. Fixtures start as JSON text: exam() turns it into a model, series() lines up three
 * such exams, and the card tests build widgets from that list. Results are mostly read back from
 * the widget tree by object name, through textsNamed() or findChildren, so renaming a child in a
 * card breaks these tests. Slots with a _data twin run once per row. The last test draws several
 * cards inside a MockCatalogueWorld and saves one picture per theme.
 */
#include <memory>
#include <QComboBox>
#include <QDir>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/modules/exam_report/store/overview_content.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/dynamic_progress_bar.h"
#include "app/widgets/report_cards/trend_cards.h"
#include "app/widgets/smart_asset_image.h"
#include "tests/app/modules/mock_catalogue/view/mock_catalogue_world.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using mock_catalogue_testing::MockCatalogueWorld;

namespace {

// A trend row with only the figures a case needs (the model's own reader wants every key).
TrendAnalysisModel exam(const char* text) {
    const Json j = Json::parse(text);
    TrendAnalysisModel e;
    // A missing key stays nullopt instead of becoming 0, so a case can tell "not given" from
    // "zero". The key test has to come first: j is const, and indexing a const JSON object by an
    // absent key is undefined. A key that is present with null is not treated as missing; get
    // would throw.
    const auto num = [&j](const char* k) { return j.contains(k) ? std::optional<qint64>(j[k].get<qint64>()) : std::nullopt; };
    const auto str = [&j](const char* k) { return j.contains(k) ? std::optional<QString>(QString::fromStdString(j[k].get<std::string>())) : std::nullopt; };
    if (j.contains("isAttempt")) e.isAttempt = j["isAttempt"].get<bool>();
    // Copied over without a conversion, so 152.75 and 80 keep their own number kinds and
    // wholeMarks() gets to do the cutting.
    if (j.contains("mymark")) e.mymark = j["mymark"];
    e.userRank = num("userRank");
    e.correctAnswers = num("correctAnswers");
    e.skippedAnswers = num("skippedAnswers");
    e.incorrectAnswers = num("incorrectAnswers");
    e.correctGuessCount = num("correctGuessCount");
    e.wrongGuessCount = num("wrongGuessCount");
    e.guessedAnswersCount = num("guessedAnswersCount");
    e.correctIncorrect = num("correct_incorrect");
    e.incorrectCorrect = num("incorrect_correct");
    e.time = str("Time");
    e.timeOnQuestion = str("TimeOnQuestion");
    e.predictedRank2025 = str("predicted_rank_2025");
    e.predictedRank2024 = str("predicted_rank_2024");
    // With the key absent the model's own default stays; with an empty array an empty list is
    // assigned.
    if (j.contains("topicWiseReport")) {
        QList<TopicWiseReport> topics;
        for (const Json& t : j["topicWiseReport"]) {
            TopicWiseReport r;
            r.topicName = QString::fromStdString(t.value("topicName", std::string()));
            // Each count is optional, so a topic may be given by its name alone, as the topic "X"
            // in topicChooser() is.
            if (t.contains("correctAnswers")) r.correctAnswers = t["correctAnswers"].get<qint64>();
            if (t.contains("skippedAnswers")) r.skippedAnswers = t["skippedAnswers"].get<qint64>();
            if (t.contains("incorrectAnswers")) r.incorrectAnswers = t["incorrectAnswers"].get<qint64>();
            if (t.contains("totalQuestions")) r.totalQuestions = t["totalQuestions"].get<qint64>();
            topics << r;
        }
        e.topicWiseReport = topics;
    }
    // Reads either spotlight list. The second argument serves only to name the entry type, as both
    // types are filled through the same three fields.
    const auto spot = [&j](const char* k, auto sample) {
        using Entry = decltype(sample);
        QList<Entry> out;
        if (j.contains(k))
            for (const Json& t : j[k]) {
                Entry r;
                r.topicName = QString::fromStdString(t.value("topicName", std::string()));
                // Unlike the topic counts above, both figures are read without a key test, so each
                // spotlight entry in a fixture must carry correctAnswers and totalQuestions.
                r.correctAnswers = t["correctAnswers"].get<qint64>();
                r.totalQuestions = t["totalQuestions"].get<qint64>();
                out << r;
            }
        return out;
    };
    // The test out here matters although spot() has one too: without it an exam lacking the key
    // would be given an empty list instead of keeping the model's default.
    if (j.contains("topThreeCorrect")) e.topThreeCorrect = spot("topThreeCorrect", TopThreeCorrect{});
    if (j.contains("lastThreeIncorrect")) e.lastThreeIncorrect = spot("lastThreeIncorrect", LastThreeIncorrect{});
    return e;
}

// Three exams: two sat (the second without the renal topic), one not sat but carrying figures.
QList<TrendAnalysisModel> series() {
    // Many expected values below come from these rows. The second exam lacks the evolve counts,
    // the times and the spotlight lists, which shows what a sat exam draws without them; its empty
    // 2025 range forces the 2024 one. The third carries a rank and a range that must never show.
    // Changing a figure here means changing the expectations in cards(), picturesAndShades() and
    // topicChooser().
    return {exam(R"({"isAttempt":true,"userRank":420,"mymark":152.75,"correctAnswers":60,"skippedAnswers":25,"incorrectAnswers":15,
                     "correctGuessCount":6,"wrongGuessCount":4,"guessedAnswersCount":10,"correct_incorrect":3,"incorrect_correct":5,
                     "Time":"02:40:00","TimeOnQuestion":"01:04","predicted_rank_2025":"1200 - 1500",
                     "topicWiseReport":[{"topicName":"Renal","correctAnswers":7,"skippedAnswers":1,"incorrectAnswers":2,"totalQuestions":10},
                                        {"topicName":"Cardio","correctAnswers":0,"skippedAnswers":0,"incorrectAnswers":0,"totalQuestions":4}],
                     "topThreeCorrect":[{"topicName":"Renal","correctAnswers":7,"totalQuestions":9}],
                     "lastThreeIncorrect":[{"topicName":"Neuro","correctAnswers":2,"totalQuestions":3}]})"),
            exam(R"({"isAttempt":true,"userRank":0,"mymark":80,"correctAnswers":20,"predicted_rank_2025":"","predicted_rank_2024":"850",
                     "topicWiseReport":[{"topicName":"Cardio","correctAnswers":3,"skippedAnswers":0,"incorrectAnswers":1,"totalQuestions":4}]})"),
            exam(R"({"isAttempt":false,"userRank":9,"predicted_rank_2025":"10-20"})")};
}

// Collects the texts of all KitText descendants with this object name, in the order of the object
// tree. Callers compare whole lists, so both the number of labels and their order count.
QStringList textsNamed(QWidget* root, const char* name) {
    QStringList out;
    for (auto* t : root->findChildren<KitText*>(QLatin1String(name))) out << t->text();
    return out;
}

}  // namespace

// The segmented count bar's placement and the trend cards of a series: figures, the rows of
// exams not sat, the topic chooser, and the cards drawn in both themes.
class TrendCardsTest : public QObject {
    Q_OBJECT
private slots:
    // The expected lefts fit one sum: the middle of the item's segment less 40, kept between 0 and
    // the width less 65. For {0, 5, 0} on 300 the single segment fills the bar, its middle is 150
    // and the left is 110. Items without a positive count get no place, and the item number is the
    // index in the values, not among the places.
    void placement_data() {
        QTest::addColumn<QList<qint64>>("values");
        QTest::addColumn<double>("width");
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<QList<double>>("lefts");
        QTest::newRow("all zero") << QList<qint64>{0, 0, 0} << 300.0 << QList<int>{} << QList<double>{};
        QTest::newRow("one positive") << QList<qint64>{0, 5, 0} << 300.0 << QList<int>{1} << QList<double>{110};
        // The segments are 30 and 270 wide with middles at 15 and 165. Less 40 that gives -25,
        // raised to 0, and 125.
        QTest::newRow("first clamped to 0") << QList<qint64>{1, 9} << 300.0 << QList<int>{0, 1} << QList<double>{0, 125};
        // The middles are 147, 295.5 and 298.5, so the first left is 107 and the others would be
        // 255.5 and 258.5. Both are held at 235: the right-hand limit wins over the spacing, and
        // the last two share one place.
        QTest::newRow("crowded, pushed 80 apart") << QList<qint64>{98, 1, 1} << 300.0 << QList<int>{0, 1, 2}
                                                  << QList<double>{107, 235, 235};
        // The total is 10, so the 20 counts for twice the bar's width; its place still stops at
        // the limit of 235.
        QTest::newRow("negative counts in the total") << QList<qint64>{-10, 20} << 300.0 << QList<int>{1} << QList<double>{235};
        // The sum is -5, and then even the positive 5 gets no place.
        QTest::newRow("no positive total") << QList<qint64>{-10, 5} << 300.0 << QList<int>{} << QList<double>{};
        // On a bar of 40 the middle is 20 and the left would be -20; the width less 65 is negative
        // as well, and the result is still 0.
        QTest::newRow("narrow bar") << QList<qint64>{1} << 40.0 << QList<int>{0} << QList<double>{0};
    }
    void placement() {
        QFETCH(QList<qint64>, values);
        QFETCH(double, width);
        QFETCH(QList<int>, items);
        QFETCH(QList<double>, lefts);
        QList<int> gotItems;
        QList<double> gotLefts;
        for (const auto& p : DynamicProgressBar::place(values, width)) {
            gotItems << p.item;
            // Rounded to whole pixels, so that a tiny remainder from the floating-point division
            // cannot fail the exact list comparison.
            gotLefts << std::round(p.left);
        }
        QCOMPARE(gotItems, items);
        QCOMPARE(gotLefts, lefts);
    }

    // The two calls share one placement and stand on either side of a step: 19 gives a shift of 9,
    // 20 gives none. Moving the boundary by one fails one of them.
    void pointer() {
        const DynamicProgressBar::Placement at{0, 100, 60};
        QCOMPARE(DynamicProgressBar::pointerShift(19, at), 9.0);
        QCOMPARE(DynamicProgressBar::pointerShift(20, at), 0.0);
    }

    void figures_data() {
        QTest::addColumn<int>("correct");  // -1: missing
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("accuracy");
        QTest::newRow("7 of 9") << 7 << 9 << "77.78%";
        QTest::newRow("2 of 3") << 2 << 3 << "66.67%";
        QTest::newRow("3 of 3") << 3 << 3 << "100.00%";
        // A total of zero must give the dash and not a division by zero; the same dash stands for
        // a missing figure.
        QTest::newRow("no questions") << 3 << 0 << "—";
        QTest::newRow("missing count") << -1 << 4 << "—";
        QTest::newRow("negative") << -1 << -1 << "—";
    }
    void figures() {
        QFETCH(int, correct);
        QFETCH(int, total);
        QFETCH(QString, accuracy);
        const auto opt = [](int v) { return v < 0 ? std::nullopt : std::optional<qint64>(v); };
        QCOMPARE(trend_cards::spotlightAccuracy(opt(correct), opt(total)), accuracy);
    }

    void rankRangesAndMarks_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<qint64>("marks");
        // The range is split at the dash and trimmed. Marks are cut towards zero, not rounded:
        // 152.75 gives 152, and -3.5 below gives -3 where rounding down would give -4.
        QTest::newRow("range") << R"({"predicted_rank_2025":"1200 - 1500","mymark":152.75})" << "1200" << "1500" << qint64(152);
        // A single number without a dash serves as both ends of the range.
        QTest::newRow("empty 2025 falls back") << R"({"predicted_rank_2025":"","predicted_rank_2024":"850","mymark":80})" << "850" << "850" << qint64(80);
        QTest::newRow("negative fraction") << R"({"mymark":-3.5})" << "" << "" << qint64(-3);
        QTest::newRow("nothing") << "{}" << "" << "" << qint64(0);
    }
    void rankRangesAndMarks() {
        QFETCH(QString, json);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(qint64, marks);
        // The temporary byte array lives until the end of this statement, which is long enough
        // because exam() parses the text before it returns.
        const TrendAnalysisModel e = exam(json.toUtf8().constData());
        QCOMPARE(trend_cards::rankRange(e).low, low);
        QCOMPARE(trend_cards::rankRange(e).high, high);
        QCOMPARE(trend_cards::wholeMarks(e), marks);
    }

    // Every card: one row per exam, "Not Attempted" for the exam not sat whatever it carries.
    // Each card's shipped pictures in order (the header badge first, then the sat exams' tile
    // and bullet pictures), the boxes that cast the first elevation's shade (the header box and
    // every exam panel).
    void picturesAndShades_data() {
        QTest::addColumn<int>("card");
        QTest::addColumn<QStringList>("pictures");
        const QString badge = QStringLiteral("assets/image/badge.svg");
        const QString up = QStringLiteral("assets/image/up_trend.svg"), down = QStringLiteral("assets/image/down_trend.svg");
        const QString clock = QStringLiteral("assets/image/clock.svg"), average = QStringLiteral("assets/image/av_time.svg");
        const QString bullet = QStringLiteral("assets/image/bullet_icon.svg");
        QTest::newRow("guess") << 0 << QStringList{badge};
        // The up and down pair comes twice, once for each sat exam, even though the second has no
        // evolve counts.
        QTest::newRow("answer evolve") << 1 << QStringList{badge, up, down, up, down};
        QTest::newRow("time") << 2 << QStringList{badge, clock, average, clock, average};
        // One bullet only: of the two sat exams just the first has a spotlight entry. The weakness
        // row follows the same way.
        QTest::newRow("strength") << 3 << QStringList{badge, bullet};
        QTest::newRow("weakness") << 4 << QStringList{badge, bullet};
        QTest::newRow("topic-wise") << 5 << QStringList{badge};
    }
    void picturesAndShades() {
        QFETCH(int, card);
        QFETCH(QStringList, pictures);
        const auto list = series();
        // The cards are built without a parent, so this pointer owns them and frees them also when
        // a check leaves the test early.
        std::unique_ptr<QWidget> built;
        // The numbers must match the card column of the data rows; 5 falls to the default branch,
        // the topic-wise card.
        switch (card) {
            case 0: built.reset(trend_cards::guess(list, nullptr)); break;
            case 1: built.reset(trend_cards::answerEvolve(list, nullptr)); break;
            case 2: built.reset(trend_cards::time(list, nullptr)); break;
            case 3: built.reset(trend_cards::strength(list, nullptr)); break;
            case 4: built.reset(trend_cards::weakness(list, nullptr)); break;
            default: built.reset(new TopicWiseTrendWidget(list)); break;
        }
        QStringList shown;
        for (auto* image : built->findChildren<SmartAssetImage*>()) {
            shown << image->accessibleName();
            QVERIFY2(image->source() == SmartAssetImage::Source::shipped, qPrintable(image->accessibleName()));
        }
        QCOMPARE(shown, pictures);
        QStringList shaded;
        for (auto* w : built->findChildren<QWidget*>())
            if (w->property("trendShadow").toBool()) shaded << w->objectName();
        // A widget without the property reads as false and is left out. The three panels include
        // the one of the exam not sat.
        QCOMPARE(shaded.count(QStringLiteral("trendHeader")), 1);
        QCOMPARE(shaded.count(QStringLiteral("trendPanel")), 3);
    }

    void cards() {
        const auto list = series();
        // The order matters, as the checks below pick cards by index: 1 is Answer Evolve, 2 the
        // times, 3 and 4 the spotlights, 5 the ranking. The cards have no parent and are deleted
        // by hand further down.
        const QList<QWidget*> built{trend_cards::guess(list, nullptr), trend_cards::answerEvolve(list, nullptr), trend_cards::time(list, nullptr),
                                    trend_cards::strength(list, nullptr), trend_cards::weakness(list, nullptr),
                                    trend_cards::predictiveRanking(list, &OverviewContent::getProgress, nullptr), trend_cards::marks(list, nullptr)};
        for (QWidget* c : built) {
            QCOMPARE(c->findChildren<QWidget*>(QStringLiteral("trendRow")).size(), 3);
            QCOMPARE(c->findChildren<QWidget*>(QStringLiteral("notAttempted")).size(), 1);
        }
        QStringList titles;
        for (QWidget* c : built) titles << textsNamed(c, "trendTitle");
        QCOMPARE(titles, (QStringList{"Guess Analytics", "Answer Evolve", "Time Analysis", "Strength Spotlight", "Weakness Spotlight",
                                      "Predictive NEET SS Ranking", "Marks Analysis"}));
        // The sat exams' tiles only, titled as written.
        QCOMPARE(textsNamed(built[1], "figureTitle"), (QStringList{"Correct to Incorrect", "Incorrect to Correct", "Correct to Incorrect", "Incorrect to Correct"}));
        QCOMPARE(textsNamed(built[2], "figureTitle"), (QStringList{"Total Time", "Average time per Q", "Total Time", "Average time per Q"}));
        // The second exam was sat but has neither figure: missing counts read "0", missing times
        // stay blank.
        QCOMPARE(textsNamed(built[1], "figureValue"), (QStringList{"3", "5", "0", "0"}));
        QCOMPARE(textsNamed(built[2], "figureValue"), (QStringList{"02:40:00", "01:04", "", ""}));
        // Both sat exams get the column heads, though only the first has a topic to list under
        // them.
        for (int spot : {3, 4}) QCOMPARE(textsNamed(built[spot], "spotlightHead"), (QStringList{"Topic", "Accuracy", "Topic", "Accuracy"}));
        QCOMPARE(textsNamed(built[3], "spotlightAccuracy"), QStringList{"77.78%"});
        QCOMPARE(textsNamed(built[4], "spotlightAccuracy"), QStringList{"66.67%"});
        // Two entries, not three: the unsat exam's "10-20" is left out.
        QCOMPARE(textsNamed(built[5], "rankLow"), (QStringList{"1200", "850"}));
        QCOMPARE(textsNamed(built[5], "rankHigh"), (QStringList{"1500", "850"}));
        QList<double> fills;
        for (auto* f : built[5]->findChildren<QWidget*>(QStringLiteral("rankFill"))) fills << f->property("fill").toDouble();
        QCOMPARE(fills, (QList<double>{0.6, 0.6}));
        QVERIFY(built[5]->findChild<QWidget*>(QStringLiteral("trendDisclaimer")));
        qDeleteAll(built);

        // The disclaimer stands once under the rows, also when no exam was sat, and wraps.
        std::unique_ptr<QWidget> unsat(trend_cards::predictiveRanking({exam(R"({"isAttempt":false,"predicted_rank_2025":"10-20"})"),
                                                                        exam(R"({"isAttempt":false})")}, &OverviewContent::getProgress, nullptr));
        QCOMPARE(unsat->findChildren<QWidget*>(QStringLiteral("notAttempted")).size(), 2);
        QCOMPARE(unsat->findChildren<QWidget*>(QStringLiteral("trendDisclaimer")).size(), 1);
        auto* note = unsat->findChild<QWidget*>(QStringLiteral("leadText"));
        QVERIFY(note);
        QCOMPARE(note->accessibleName(),
                 QStringLiteral("Disclaimer: The NEET SS surgical Group Rank Predictor offers an estimated rank based on past data, with a possible "
                                "variation of + 100-200 ranks. it is intended for guidance and may not represent the exact final rank."));
        // Wrapping is checked by comparing two heights of the same text, so no pixel height tied
        // to a font is written down here.
        QVERIFY(note->heightForWidth(240) > 2 * note->heightForWidth(4000));
    }

    // The chooser offers the first exam's topics and starts on the first; an exam without the
    // topic says so; a first exam without topics leaves no rows.
    void topicChooser() {
        TopicWiseTrendWidget w(series());
        QCOMPARE(w.chooser()->count(), 2);
        QCOMPARE(textsNamed(&w, "chooseTopicLabel"), QStringList{"Choose Topic"});
        QCOMPARE(w.selectedTopic(), QStringLiteral("Renal"));
        QCOMPARE(w.findChildren<QWidget*>(QStringLiteral("trendRow")).size(), 3);
        // Only the second exam lacks Renal. The third was not sat and does not count as missing
        // the topic. The text is matched to the letter, with its trailing space.
        QCOMPARE(textsNamed(&w, "noTopicData"), QStringList{"No Data Avalible "});
        QCOMPARE(textsNamed(&w, "trendTotal"), QStringList{"10"});
        w.choose(QStringLiteral("Cardio"));
        QTRY_COMPARE(textsNamed(&w, "trendTotal"), (QStringList{"4", "4"}));  // old rows go on the next turn
        w.setExams(series());  // a new list keeps the choice
        QCOMPARE(w.selectedTopic(), QStringLiteral("Cardio"));
        // The second exam's topic "X" is not offered, since the choice is drawn from the first
        // exam alone.
        TopicWiseTrendWidget bare({exam(R"({"isAttempt":true})"), exam(R"({"isAttempt":true,"topicWiseReport":[{"topicName":"X"}]})")});
        QCOMPARE(bare.chooser()->count(), 0);
        QVERIFY(bare.findChildren<QWidget*>(QStringLiteral("trendRow")).isEmpty());
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        auto* page = new QWidget;
        auto scroll = PageScroll::make(page, QMargins(0, 0, 0, 24), 0);
        (new QVBoxLayout(page))->addWidget(scroll.area);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        const auto list = series();
        scroll.column->addWidget(trend_cards::marks(list, scroll.body));
        scroll.column->addWidget(trend_cards::predictiveRanking(list, &OverviewContent::getProgress, scroll.body));
        scroll.column->addWidget(new TopicWiseTrendWidget(list, scroll.body));
        scroll.column->addWidget(trend_cards::strength(list, scroll.body));
        world.showPage(page);
        // Rendering below takes the size of the scrolled body, so a card beyond the window's lower
        // edge is still in the picture.
        world.window()->resize(520, 1900);
        QTest::qWait(100);
        const QString dir = build_paths::built(QStringLiteral("screenshots/exam_report"));
        QDir().mkpath(dir);
        QPixmap picture(scroll.body->size());
        // A new pixmap holds undefined pixels, and drawing with DrawChildren alone leaves out the
        // body's own background, so the page colour has to be laid down first.
        picture.fill(AppTokens::scaffold(page));
        scroll.body->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        // Each theme has its own file name, so the second row does not overwrite the first one's
        // picture.
        QVERIFY(testing_support::saveShot(picture, dir + (dark ? QStringLiteral("/trend_cards_dark.png") : QStringLiteral("/trend_cards_light.png"))));
    }
};

// The .moc include has to stay after the class: it holds the meta-object code for a Q_OBJECT class
// defined in a .cpp file, through which Qt Test finds the slots.
REGISTER_TEST(TrendCardsTest);
#include "trend_cards_test.moc"

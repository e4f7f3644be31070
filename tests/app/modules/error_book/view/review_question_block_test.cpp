/*
 * Checks the result line and the whole question block, both starting from one fixture: an
 * incorrect question where A was picked, B is right and C is neither. The result line is a static
 * call on the question's data, so those slots change a few fields and need no widget. The block
 * slot builds the real widget and reads back its labels, option rows and ink layers by object name
 * or type, comparing them in the order they are found.
 */
#include <QTest>

#include "app/modules/error_book/view/review_question_block.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/kit_text.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

// Lets the enum travel in a QVariant, which the test table's columns and QFETCH rely on. The macro
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(AttemptStatus)

namespace {

// Leaving out the share gives an option without any percentage, which is not the same as a share
// of 0.
SolutionOption option(const QString& key, bool correct, bool chosen, std::optional<double> share = {}) {
    SolutionOption o;
    o.key = key;
    o.text = QStringLiteral("Option ") + key;
    o.isCorrect = correct;
    o.isSelected = chosen;
    o.percentage = share;
    return o;
}

// Status, selected key and marked options agree with each other here. A test that changes one of
// them must decide what happens to the others.
SolutionQuestion question(const QString& id, const QString& explanation) {
    SolutionQuestion q;
    q.questionId = id;
    q.questionText = QStringLiteral("Which segment of the nephron is impermeable to water?");
    q.topicName = QStringLiteral("Renal physiology");
    q.status = AttemptStatus::incorrect;
    q.selectedOption = QStringLiteral("A");
    q.correctOption = QStringLiteral("B");
    q.explanation = explanation;
    // Only A and B carry a share, so the block is expected to show two share labels for three
    // option rows.
    q.options = {option(QStringLiteral("A"), false, true, 41.6), option(QStringLiteral("B"), true, false, 30.2), option(QStringLiteral("C"), false, false)};
    return q;
}

// Searches all descendants, not just direct children. A name that matches nothing gives an empty
// list, so a missing label is reported as a text mismatch.
QStringList textsOf(const QWidget& w, const QString& name) {
    QStringList out;
    for (KitText* t : w.findChildren<KitText*>(name)) out << t->text();
    return out;
}

}  // namespace

class ReviewQuestionBlockTest : public QObject {
    Q_OBJECT
private slots:
    void resultText_data() {
        QTest::addColumn<AttemptStatus>("status");
        QTest::addColumn<std::optional<QString>>("chosen");
        QTest::addColumn<std::optional<qint64>>("spentMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("correct, no time") << AttemptStatus::correct << std::optional<QString>(QStringLiteral("B")) << std::optional<qint64>() << QStringLiteral("Correct");
        QTest::newRow("incorrect") << AttemptStatus::incorrect << std::optional<QString>(QStringLiteral("A")) << std::optional<qint64>()
                                   << QStringLiteral("Incorrect — you: A · correct: B");
        // An incorrect answer without a chosen key keeps its place in the line with a dash, while
        // the correct key is still named.
        QTest::newRow("incorrect without a key") << AttemptStatus::incorrect << std::optional<QString>() << std::optional<qint64>()
                                                 << QStringLiteral("Incorrect — you: — · correct: B");
        QTest::newRow("skipped") << AttemptStatus::skipped << std::optional<QString>() << std::optional<qint64>() << QStringLiteral("Skipped");
        // Time is rounded to the nearest whole second with the half going up: 1499 ms gives 1s and
        // 1500 ms gives 2s. An absent time drops the whole " · " part.
        QTest::newRow("1 499 ms reads 1s") << AttemptStatus::correct << std::optional<QString>() << std::optional<qint64>(1499) << QStringLiteral("Correct · 1s");
        QTest::newRow("1 500 ms reads 2s") << AttemptStatus::skipped << std::optional<QString>() << std::optional<qint64>(1500) << QStringLiteral("Skipped · 2s");
        QTest::newRow("incorrect with time") << AttemptStatus::incorrect << std::optional<QString>(QStringLiteral("C")) << std::optional<qint64>(42000)
                                             << QStringLiteral("Incorrect — you: C · correct: B · 42s");
    }
    void resultText() {
        QFETCH(AttemptStatus, status);
        QFETCH(std::optional<QString>, chosen);
        QFETCH(std::optional<qint64>, spentMs);
        QFETCH(QString, text);
        SolutionQuestion q = question(QStringLiteral("q1"), {});
        q.status = status;
        q.selectedOption = chosen;
        q.timeSpentMs = spentMs;
        // Only the question's own keys count here: no option is marked as picked.
        for (SolutionOption& o : q.options) o.isSelected = false;
        // Had option A kept its mark, the row without a chosen key would read "you: A", because
        // marked options stand in for a missing key.
        QCOMPARE(ReviewQuestionBlock::resultText(q), text);
    }

    // Keys missing on the question are read from the marked options.
    void resultTextFromOptions() {
        SolutionQuestion q = question(QStringLiteral("q1"), {});
        // The two keys are missing in different ways: the selected one is an optional that is
        // reset, the correct one a plain string that is emptied. Options A and B still hold their
        // marks from the fixture.
        q.selectedOption.reset();
        q.correctOption.clear();
        QCOMPARE(ReviewQuestionBlock::resultText(q), QStringLiteral("Incorrect — you: A · correct: B"));
    }

    // The header, the option looks (a correct option the student chose reads as correct), the
    // shares, and the explanation card with its ink only when there is an explanation and an id.
    void block_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<bool>("chosenIsCorrect");
        // One look for each option row, in the order A, B, C.
        QTest::addColumn<QStringList>("looks");
        QTest::addColumn<QStringList>("inkSurfaces");
        QTest::newRow("wrong pick, explained") << QStringLiteral("q1") << QStringLiteral("The thick ascending limb pumps salt without water.") << false
                                               << QStringList{QStringLiteral("wrong"), QStringLiteral("correct"), QStringLiteral("plain")}
                                               << QStringList{QStringLiteral("question_stem"), QStringLiteral("explanation")};
        QTest::newRow("right pick, no explanation") << QStringLiteral("q1") << QString() << true
                                                    << QStringList{QStringLiteral("plain"), QStringLiteral("correct"), QStringLiteral("plain")}
                                                    << QStringList{QStringLiteral("question_stem")};
        // Without an id even the question stem gets no ink layer, although the explanation card
        // itself is still shown.
        QTest::newRow("no id, no ink") << QString() << QStringLiteral("Explained.") << false
                                       << QStringList{QStringLiteral("wrong"), QStringLiteral("correct"), QStringLiteral("plain")} << QStringList{};
    }
    void block() {
        QFETCH(QString, id);
        QFETCH(QString, explanation);
        QFETCH(bool, chosenIsCorrect);
        QFETCH(QStringList, looks);
        QFETCH(QStringList, inkSurfaces);
        SolutionQuestion q = question(id, explanation);
        // Only the marks on the options move from A to B. The question still says it is incorrect
        // with A selected, so the expected looks of plain, correct, plain show that a row follows
        // its option's marks and not the question's selected key.
        if (chosenIsCorrect) {
            q.options[0].isSelected = false;
            q.options[1].isSelected = true;
        }
        // The position is printed as given, 3 becoming "Q3 / 12", so callers pass a number that
        // counts from one. The last argument comes back below as the collection in each ink
        // layer's address.
        ReviewQuestionBlock block(q, 3, 12, QStringLiteral("question"));
        QCOMPARE(textsOf(block, QStringLiteral("blockHead")), QStringList{QStringLiteral("Q3 / 12")});
        QCOMPARE(textsOf(block, QStringLiteral("blockTopic")), QStringList{QStringLiteral("Renal physiology")});
        QStringList shown;
        // A row without the property would yield an empty string and fail the comparison, so the
        // look has to be set on the row widget itself.
        for (QWidget* row : block.findChildren<QWidget*>(QStringLiteral("optionRow"))) shown << row->property("look").toString();
        QCOMPARE(shown, looks);
        // 41.6 rounds to 42% and 30.2 to 30%. The extra parentheses keep the preprocessor from
        // splitting the braced list at its comma.
        QCOMPARE(textsOf(block, QStringLiteral("optionShare")), (QStringList{QStringLiteral("42%"), QStringLiteral("30%")}));
        const bool explained = !explanation.isEmpty();
        QCOMPARE(bool(block.findChild<QWidget*>(QStringLiteral("explanationCard"))), explained);
        QCOMPARE(textsOf(block, QStringLiteral("explanationCaption")), explained ? QStringList{QStringLiteral("EXPLANATION")} : QStringList{});
        QStringList surfaces;
        for (InkAnnotationLayer* layer : block.findChildren<InkAnnotationLayer*>()) {
            surfaces << layer->address().surface;
            QCOMPARE(layer->address().collection, QStringLiteral("question"));
        }
        // This comparison also covers the case without ink, where the loop above has nothing to go
        // through.
        QCOMPARE(surfaces, inkSurfaces);
    }
};

REGISTER_TEST(ReviewQuestionBlockTest);
#include "review_question_block_test.moc"

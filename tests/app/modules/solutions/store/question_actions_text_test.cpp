/*
 * Pins the exact strings and codes that question_actions_text returns. The copy and listen tests
 * change one question in place and ask again, so their later checks show what an emptied or added
 * field does to the text.
 */
#include <QTest>

#include "app/modules/solutions/store/question_actions_text.h"
#include "tests/support/test_registry.h"

namespace {
SolutionOption option(const char* key, const char* text, bool correct) {
    SolutionOption o;
    o.key = QString::fromUtf8(key);
    o.text = QString::fromUtf8(text);
    o.isCorrect = correct;
    return o;
}
}  // namespace

// What the copy, share and listen actions take from a question, and the report reasons.
class QuestionActionsTextTest : public QObject {
    Q_OBJECT

private slots:
    void copyTextLaysOutTheQuestion() {
        SolutionQuestion q;
        q.mcqDisplayId = QStringLiteral("CARD-001");
        q.questionText = QStringLiteral("  Which lead?  ");
        // Two options are correct on purpose: each gets its own tick. A wrong option gets four
        // spaces where a correct one gets two spaces, the tick and a space, so the letters line
        // up.
        q.options = {option("A", " V1 ", false), option("B", "V4R", true), option("C", "V7", true)};
        q.explanation = QStringLiteral(" Right-sided leads. ");
        QCOMPARE(question_actions_text::copyText(q),
                 QStringLiteral("[CARD-001]\nWhich lead?\n\n    A. V1\n  \u2713 B. V4R\n  \u2713 C. V7\n\n\u2014 Explanation \u2014\nRight-sided leads.\n"));
        // A cleared id takes its bracketed line with it, and an explanation of spaces alone drops
        // its heading too.
        q.mcqDisplayId.clear();
        q.explanation = QStringLiteral("  ");
        q.options = {option("A", "x", false)};
        QCOMPARE(question_actions_text::copyText(q), QStringLiteral("Which lead?\n\n    A. x\n"));
    }

    void listenPrefersTheFullExplanation() {
        SolutionQuestion q;
        q.conciseExplanation = QStringLiteral("Short");
        QCOMPARE(question_actions_text::listenText(q), QStringLiteral("Short"));
        // The short text is still set, so this shows that the full one wins and not merely that it
        // is read.
        q.explanation = QStringLiteral("Full");
        QCOMPARE(question_actions_text::listenText(q), QStringLiteral("Full"));
    }

    void reportReasonsMapToServerCodes() {
        QCOMPARE(question_actions_text::reportReasons().size(), 6);
        QCOMPARE(question_actions_text::reportReason(QStringLiteral("broken_stem")).code, QStringLiteral("ambiguous"));
        // An empty value falls back to the "wrong_correct" reason, so the caller still gets a
        // usable one.
        QCOMPARE(question_actions_text::reportReason(QString()).value, QStringLiteral("wrong_correct"));
    }
};

REGISTER_TEST(QuestionActionsTextTest);
#include "question_actions_text_test.moc"

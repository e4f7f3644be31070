/*
 * Reads the attempt's opening arguments from a loosely typed map, writes them back for a jump to
 * another question, and finds where in the paper to begin. The two map functions must agree on key
 * names and value types, since fromArguments drops a value whose type does not fit.
 */
#include "app/modules/quiz_of_the_day/store/quiz_attempt_launch.h"


QuizAttemptLaunch QuizAttemptLaunch::fromArguments(const QVariantMap& args) {
    QuizAttemptLaunch l;
    const QVariant quiz = args.value(QStringLiteral("testData"));
    if (quiz.canConvert<QuizModel>() && quiz.metaType() == QMetaType::fromType<QuizModel>()) l.quiz = quiz.value<QuizModel>();
    const QVariant id = args.value(QStringLiteral("userexamId"));
    if (id.metaType() == QMetaType::fromType<QString>()) l.userExamId = id.toString();
    const QVariant no = args.value(QStringLiteral("queNo"));
    bool ok = false;
    const qint64 n = no.toLongLong(&ok);
    // toLongLong also parses numeric text, so text is ruled out by type: 7 is accepted, "7" counts
    // as absent.
    if (no.isValid() && !no.isNull() && ok && no.metaType() != QMetaType::fromType<QString>()) l.queNo = n;
    l.isPracticeExam = args.value(QStringLiteral("isPracticeExam")).metaType() == QMetaType::fromType<bool>() &&
                       args.value(QStringLiteral("isPracticeExam")).toBool();
    const QVariant held = args.value(QStringLiteral("remainingTime"));
    // Otherwise the holder stays null, for which QuizAttemptCountdown makes a new one holding the
    // full length.
    if (held.canConvert<RemainingTimeHolder>()) l.remainingTime = held.value<RemainingTimeHolder>();
    l.fromPallete = args.value(QStringLiteral("fromPallete")).metaType() == QMetaType::fromType<bool>() &&
                    args.value(QStringLiteral("fromPallete")).toBool();
    return l;
}

// Hands on the holder passed in, not the remainingTime member, so the reopened attempt shares the
// running count.
QVariantMap QuizAttemptLaunch::jumpArguments(std::optional<qint64> questionNumber, const RemainingTimeHolder& holder) const {
    QVariantMap m{{QStringLiteral("testData"), QVariant::fromValue(quiz)},
                  {QStringLiteral("userexamId"), userExamId},
                  {QStringLiteral("remainingTime"), QVariant::fromValue(holder)},
                  {QStringLiteral("isPracticeExam"), isPracticeExam},
                  {QStringLiteral("fromPallete"), true}};
    if (questionNumber) m.insert(QStringLiteral("queNo"), *questionNumber);
    return m;
}

const QList<quiz_of_the_day::TestData>& QuizAttemptLaunch::questions() const {
    // Static, so the returned reference stays valid when the quiz has no paper.
    static const QList<quiz_of_the_day::TestData> none;
    return quiz.test ? *quiz.test : none;
}

std::optional<int> QuizAttemptLaunch::startIndex() const {
    const auto& qs = questions();
    for (int i = 0; i < qs.size(); ++i)
        if (qs[i].questionNumber == queNo) return i;
    return std::nullopt;
}

/*
 * Derives a question's whole cohort from a hash of its id, with nothing stored, so each figure can
 * be recomputed wherever it is needed.
 */
#include "sandbox/src/question_cohort.h"

#include <QCryptographicHash>

namespace sandbox::question_cohort {

int spread(const QString& id, int modulo) {
    const QByteArray digest = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1);
    return int(quint8(digest.at(0)) | (quint8(digest.at(1)) << 8)) % modulo;
}

// Whole percents, with the last wrong option taking the remainder so that rounding loses nothing.
// With four options and a spread of 10 the correct one gets 45, leaving 55: the wrong ones get 33,
// 11 and 11. A single option gets 100.
QList<int> cohortShares(const QString& id, int optionCount, int correctIndex) {
    QList<int> shares(optionCount, 0);
    if (optionCount == 0) return shares;
    if (correctIndex < 0 || correctIndex >= optionCount) correctIndex = 0;
    shares[correctIndex] = 35 + spread(id, 50);
    int left = 100 - shares[correctIndex];
    const int wrong = optionCount - 1;
    for (int i = 0, seen = 0; i < optionCount; ++i) {
        if (i == correctIndex) continue;
        ++seen;
        const int take = seen == wrong ? left : seen == 1 ? left * 3 / 5 : left / 2;
        shares[i] = take;
        left -= take;
    }
    if (wrong == 0) shares[correctIndex] = 100;
    return shares;
}

// "C" gives 2. A single character below or beyond the options gives an index out of range, which
// cohortShares replaces with 0.
int correctIndexOf(const Json& question) {
    const QString correct = QString::fromStdString(question.value("correct_option", std::string())).trimmed().toUpper();
    return correct.size() == 1 ? correct.at(0).unicode() - 'A' : 0;
}

int averageMs(const QString& id) { return 30'000 + spread(id, 60) * 1000; }

// From 200 to 1,999.
int attempts(const QString& id) { return 200 + spread(id, 1800); }

void describeOn(Json& row, const Json& question) {
    const QString id = QString::fromStdString(question.value("_id", std::string()));
    Json& options = row["options"];
    if (options.is_array() && !options.empty()) {
        const QList<int> shares = cohortShares(id, int(options.size()), correctIndexOf(question));
        for (int i = 0; i < int(options.size()); ++i) options[i]["percentage"] = QString::number(double(shares.value(i)), 'f', 1).toStdString();
    }
    row["cohort_avg_time_ms"] = qint64(averageMs(id));
}

}  // namespace sandbox::question_cohort

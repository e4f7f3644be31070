/*
 * Draws a paper's simulated field and keeps it for the life of the process. NationalCohort::of
 * seeds one generator from the paper's id and calls drawCandidate sizeOf times, so each candidate
 * depends on the draws made before it. Adding, removing or moving a draw therefore changes the
 * rest of the field, and with it the ranks taken against it.
 */
#include "sandbox/src/national_cohort.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <map>

#include "sandbox/src/attempt_book.h"
#include "sandbox/src/question_cohort.h"

namespace sandbox {

namespace {

const char* const kFirstNames[] = {"Aarav", "Ananya", "Rohan", "Priya", "Vikram", "Sneha", "Arjun", "Kavya", "Rahul", "Meera",
                                   "Siddharth", "Divya", "Karthik", "Nisha", "Aditya", "Pooja", "Varun", "Ishita", "Nikhil", "Shreya",
                                   "Manish", "Lakshmi", "Imran", "Fatima", "Harpreet", "Gurleen", "Joseph", "Anjali", "Tenzin", "Ritu"};
const char* const kLastNames[] = {"Sharma", "Iyer", "Reddy", "Nair", "Gupta", "Patel", "Menon", "Das", "Khan", "Singh",
                                  "Rao", "Verma", "Pillai", "Chatterjee", "Mehta", "Kulkarni", "Joshi", "Banerjee", "Thomas", "Bhat"};

// A normal draw (Box-Muller) from two uniform ones.
double normal(QRandomGenerator& g, double mean, double sd) {
    // generateDouble can return 0, whose logarithm is infinite; the floor keeps the draw finite.
    const double u = std::max(1e-9, g.generateDouble()), v = g.generateDouble();
    return mean + sd * std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
}

NationalCohort::Candidate drawCandidate(QRandomGenerator& g, const QString& id, int questions, int limitSeconds, double plus,
                                        double minus) {
    NationalCohort::Candidate c;
    c.id = id;
    c.name = QStringLiteral("Dr. %1 %2").arg(QLatin1String(kFirstNames[g.bounded(int(std::size(kFirstNames)))]),
                                            QLatin1String(kLastNames[g.bounded(int(std::size(kLastNames)))]));
    // Ability is the chance of getting one attempted question right; the clamp leaves nobody
    // hopeless or perfect.
    const double ability = std::clamp(normal(g, 0.52, 0.16), 0.05, 0.97);
    const double share = std::clamp(normal(g, 0.85, 0.1), 0.4, 1.0);
    // The share is at most 1, so skipped can't go negative. With 100 questions and a share of
    // 0.85, 85 are attempted and 15 skipped; 60 right at +4 and 25 wrong at -1 give 215 marks.
    const int attempted = int(std::lround(questions * share));
    for (int i = 0; i < attempted; ++i) g.generateDouble() < ability ? ++c.correct : ++c.incorrect;
    c.skipped = questions - attempted;
    c.marks = plus * c.correct - minus * c.incorrect;
    c.seconds = int(limitSeconds * std::clamp(normal(g, 0.8, 0.12), 0.35, 1.0));
    return c;
}

}  // namespace

int NationalCohort::sizeOf(const Json& exam) {
    const QString id = textOf(exam, "_id");
    // Rests on the paper's kind and id alone, so the count can be had without drawing the field.
    return isMockExam(exam) ? 2000 + question_cohort::spread(id, 3000) : 1000 + question_cohort::spread(id, 1000);
}

const std::vector<NationalCohort::Candidate>& NationalCohort::of(const Json& exam, const ContentBank& content) {
    // Keyed by id alone: the question count, marking and time limit are read on the first call for
    // a paper and not again.
    static std::map<QString, std::vector<Candidate>> fields;
    const QString id = textOf(exam, "_id");
    auto it = fields.find(id);
    if (it != fields.end()) return it->second;
    const int questions = int(content.questionIds(exam).size());
    const double plus = exam.value("marks_awarded", 4.0);
    // With negative marking off, marks_deducted is ignored and a wrong answer costs nothing.
    const double minus = exam.value("negative_marking", true) ? exam.value("marks_deducted", 1.0) : 0.0;
    const int limit = std::max(60, AttemptBook::seconds(textOf(exam, "time_duration")));
    QRandomGenerator g(quint32(question_cohort::spread(id, 65536)) + 1u);
    std::vector<Candidate> out;
    const int n = sizeOf(exam);
    out.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) out.push_back(drawCandidate(g, QStringLiteral("nc-%1-%2").arg(id).arg(i + 1), questions, limit, plus, minus));
    // A std::map doesn't move its entries on insertion, so references handed out earlier stay
    // valid as other papers are added.
    return fields.emplace(id, std::move(out)).first->second;
}

}  // namespace sandbox

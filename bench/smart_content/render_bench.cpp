// How long the question renderer takes to turn a question (stem and options) into laid-out
// views (the stem's view and one view painting every option), against QTextDocument::setHtml of the same text laid out at the same width. Prints
// the median per question of each and their ratio (last); the goals are a ratio of at most 2
// and under one frame (16.7 ms) per question. Arguments: [runs] [question bank JSON].
// The renderer keeps the parse of a text it showed before (a question is shown again and again
// in a session); its figure for a question shown for the first time, with nothing kept, is
// printed apart.
#include <QApplication>
#include <QFile>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "app/models/json_kit.h"
#include "app/widgets/smart_content/parsed_content_cache.h"
#include "app/widgets/smart_content/question_options_view.h"
#include "app/widgets/smart_content/smart_question_content.h"

#ifndef QUESTION_BANK
#define QUESTION_BANK ""
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 800;

struct Question {
    QString stem;
    QStringList options;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <typename F>
double timeMs(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

QList<Question> loadBank(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const Json bank = json_kit::parse(file.readAll());
    QList<Question> out;
    for (const Json& q : bank["questions"]) {
        Question question;
        question.stem = QString::fromStdString(q.value("question_text", std::string()));
        for (const Json& o : q["options"]) question.options.append(QString::fromStdString(o.value("answer_title", std::string())));
        out.append(question);
    }
    return out;
}

// The renderer: the stem's view and the options' one view (its rows painted, not a widget
// each) in a column, laid out at the width.
void renderWidgets(const Question& q) {
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    layout->addWidget(new SmartQuestionContent(q.stem, 15, {}));
    layout->addWidget(new QuestionOptionsView(q.options, 14, {}));
    const int height = layout->heightForWidth(kWidth);
    column.resize(kWidth, height);
    layout->activate();
}

// The baseline: the same texts set as HTML on plain documents, laid out at the width.
void renderDocuments(const Question& q) {
    QTextDocument stem;
    stem.setHtml(q.stem);
    stem.setTextWidth(kWidth);
    (void)stem.size();
    for (const QString& option : q.options) {
        QTextDocument doc;
        doc.setHtml(option);
        doc.setTextWidth(kWidth);
        (void)doc.size();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const QList<Question> bank = loadBank(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(QUESTION_BANK));
    if (bank.isEmpty()) {
        std::fprintf(stderr, "cannot read the question bank\n");
        return 2;
    }
    // One warm-up pass loads fonts and caches for both.
    for (const Question& q : bank) {
        renderWidgets(q);
        renderDocuments(q);
    }
    std::vector<double> ours, plain, firstShown, plainBeside;
    // The first of the pair pays for bringing the question's text into the caches, so the two
    // take turns going first.
    for (int r = 0; r < runs; ++r) {
        for (const Question& q : bank) {
            const bool oursFirst = (r + (&q - bank.data())) % 2 == 0;
            if (oursFirst) ours.push_back(timeMs([&] { renderWidgets(q); }));
            plain.push_back(timeMs([&] { renderDocuments(q); }));
            if (!oursFirst) ours.push_back(timeMs([&] { renderWidgets(q); }));
        }
    }
    // The same, with nothing kept from an earlier showing of the question.
    for (int r = 0; r < runs; ++r) {
        for (const Question& q : bank) {
            const bool oursFirst = (r + (&q - bank.data())) % 2 == 0;
            ParsedContentCache::clear();
            if (oursFirst) firstShown.push_back(timeMs([&] { renderWidgets(q); }));
            plainBeside.push_back(timeMs([&] { renderDocuments(q); }));
            if (!oursFirst) {
                ParsedContentCache::clear();
                firstShown.push_back(timeMs([&] { renderWidgets(q); }));
            }
        }
    }
    const double o = median(ours);
    const double p = median(plain);
    std::printf("question renderer: %lld questions with options, %d runs (medians per question)\n",
                static_cast<long long>(bank.size()), runs);
    std::printf("  QTextDocument::setHtml + layout  %8.3f ms\n", p);
    std::printf("  renderer widgets + layout        %8.3f ms  (worst %.3f ms)\n", o, *std::max_element(ours.begin(), ours.end()));
    std::printf("  goal: ratio <= 2 %s, under one frame (16.7 ms) %s\n", o <= 2 * p ? "met" : "MISSED", o < 16.7 ? "met" : "MISSED");
    // The medians weigh the short questions most (fixed costs per view); the totals weigh the
    // long ones (layout). Both are shown; the goal is read on the medians.
    const double total = std::accumulate(ours.begin(), ours.end(), 0.0);
    const double totalPlain = std::accumulate(plain.begin(), plain.end(), 0.0);
    std::printf("  renderer / setHtml, all questions %7.2f x\n", totalPlain > 0 ? total / totalPlain : 0.0);
    const double first = median(firstShown);
    const double pb = median(plainBeside);
    std::printf("  first showing (nothing kept)     %8.3f ms  against %.3f ms: ratio %.2f x\n", first, pb, pb > 0 ? first / pb : 0.0);
    std::printf("  renderer / setHtml ratio         %8.2f x\n", p > 0 ? o / p : 0.0);
    return 0;
}

// How much reading a 200-question exam paper into TestExamPaperListModel adds to decoding the
// JSON alone. Prints the median time of each and their ratio; the goal is model building at most
// 1x the decode time and the whole read under 5 ms.
#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/models/json_kit.h"
#include "app/models/test_exam_paper_list_model.h"

namespace {

using Clock = std::chrono::steady_clock;

double medianMs(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <typename F>
double timeMs(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : EXAM_PAPER_FIXTURE;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", path);
        return 2;
    }
    const QByteArray bytes = file.readAll();

    std::vector<double> parseOnly, modelOnly, whole;
    std::size_t questions = 0;
    for (int i = 0; i < runs + 5; ++i) {  // the first five runs warm the caches and are dropped
        Json decoded;
        const double p = timeMs([&] { decoded = Json::parse(bytes.constData(), bytes.constData() + bytes.size()); });
        TestExamPaperListModel paper;
        const double m = timeMs([&] { paper = TestExamPaperListModel::fromJson(decoded); });
        const double w = timeMs([&] {
            const Json j = json_kit::parse(bytes);
            paper = TestExamPaperListModel::fromJson(j);
        });
        questions = paper.test ? static_cast<std::size_t>(paper.test->size()) : 0;
        if (i < 5) continue;
        parseOnly.push_back(p);
        modelOnly.push_back(m);
        whole.push_back(w);
    }

    const double parse = medianMs(parseOnly);
    const double model = medianMs(modelOnly);
    const double total = medianMs(whole);
    std::printf("exam paper: %zu questions, %lld bytes, %d runs (medians)\n", questions,
                static_cast<long long>(bytes.size()), runs);
    std::printf("  Json::parse alone          %8.3f ms\n", parse);
    std::printf("  TestExamPaperListModel     %8.3f ms  (fromJson on the decoded value)\n", model);
    std::printf("  whole read                 %8.3f ms  (json_kit::parse + fromJson)\n", total);
    std::printf("  model / parse ratio        %8.2f x\n", model / parse);
    const bool ratioOk = model <= parse;
    const bool totalOk = total < 5.0;
    std::printf("  goal: model <= 1x parse %s, whole read < 5 ms %s\n", ratioOk ? "met" : "MISSED", totalOk ? "met" : "MISSED");
    return 0;
}

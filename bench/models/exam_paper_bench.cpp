// Usage: bench_models_exam_paper [fixture.json] [runs]
// Reading a 200-question exam paper into TestExamPaperListModel: from the parsed Json tree
// (json_kit::parse + fromJson) and straight from the text (reply_text_reader), in alternating
// blocks.
// Prints the median, min and max of each; the goal is the text read within 1.0 ms. The last line
// is the ratio text read / tree read (median, min and max over the runs). Exits non-zero when the two reads disagree.
#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/models/reply_text_reader.h"
#include "app/models/json_kit.h"
#include "app/models/test_exam_paper_list_model.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Stats {
    double median, min, max;
};

Stats stats(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.front(), samples.back()};
}

template <typename F>
double timeMs(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void print(const char* what, const Stats& s) {
    std::printf("  %-34s %8.3f ms  (min %.3f, max %.3f)\n", what, s.median, s.min, s.max);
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
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));

    // Each read runs in blocks of its own, the blocks alternating: a read right after the other
    // one would pay for the memory the other just gave back, which neither does in the program.
    std::vector<double> parseOnly, treeRead, textRead, ratios;
    std::size_t questions = 0;
    bool agree = true;
    const int blocks = std::min(runs, 10);
    const int perBlock = std::max(1, runs / blocks);
    const int warmups = runs > 1 ? 5 : 0;  // dropped: they warm the caches
    for (int i = 0; i < warmups; ++i) {
        TestExamPaperListModel::fromJson(json_kit::parse(bytes));
        reply_text_reader::readList<TestExamPaperListModel>(text, true);
    }
    for (int b = 0; b < blocks; ++b) {
        std::vector<double> tree, fast;
        for (int i = 0; i < perBlock; ++i) {
            std::optional<QList<TestExamPaperListModel>> fromText;
            fast.push_back(timeMs([&] { fromText = reply_text_reader::readList<TestExamPaperListModel>(text, true); }));
            if (b == 0 && i == 0) {
                const TestExamPaperListModel fromTree = TestExamPaperListModel::fromJson(json_kit::parse(bytes));
                agree = fromText && fromText->size() == 1 && fromText->front().toJson() == fromTree.toJson();
                questions = fromTree.test ? static_cast<std::size_t>(fromTree.test->size()) : 0;
            }
        }
        for (int i = 0; i < perBlock; ++i) {
            TestExamPaperListModel fromTree;
            tree.push_back(timeMs([&] { fromTree = TestExamPaperListModel::fromJson(json_kit::parse(bytes)); }));
        }
        for (int i = 0; i < perBlock; ++i)
            parseOnly.push_back(timeMs([&] { const Json decoded = Json::parse(bytes.constData(), bytes.constData() + bytes.size()); }));
        for (int i = 0; i < perBlock; ++i) ratios.push_back(fast[i] / tree[i]);
        textRead.insert(textRead.end(), fast.begin(), fast.end());
        treeRead.insert(treeRead.end(), tree.begin(), tree.end());
    }

    const Stats tree = stats(treeRead);
    const Stats fast = stats(textRead);
    std::printf("exam paper: %zu questions, %lld bytes, %d runs\n", questions, static_cast<long long>(bytes.size()), runs);
    print("Json::parse alone", stats(parseOnly));
    print("tree read (parse + fromJson)", tree);
    print("text read (straight into model)", fast);
    if (!agree) {
        std::printf("  the text read disagrees with the tree read\n");
        return 1;
    }
    std::printf("  goal: text read <= 1.0 ms %s\n", fast.median <= 1.0 ? "met" : "MISSED");
    const Stats ratio = stats(ratios);  // run by run within each block pair
    std::printf("ratio text read / tree read: %.3f (min %.3f, max %.3f)\n", ratio.median, ratio.min, ratio.max);
    return 0;
}

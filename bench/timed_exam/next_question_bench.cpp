// Usage: bench_timed_exam_next_question [moves] [paper.json]
// One move to the next question of a 200-question paper on the timed exam screen, as a student
// makes it after answering: the answer, saved locally (store, attempt engine, resumable session)
// when it was chosen, is saved again in the store and written out again only if it changed; the
// next question's stem and options are laid out, both palettes updated and the frame painted.
// The position goes to the saved session after the frame: timed apart ("after the frame"), as it
// delays the next frame.
// Timed from the move to the end of the painted frame, in wall time and in CPU time of this
// process (the machine may be busy), in a wide window (side panel and strip) and a narrow one.
// Goal: one frame, 16 ms at the 95th percentile (read on the dirty-region frames; the whole-window
// repaint is printed as an upper bound). The last line is the ratio of the worst 95th
// percentile to that budget.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/models/json_kit.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/modules/timed_exam/view/exam_screen.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"

#ifndef EXAM_PAPER_FIXTURE
#define EXAM_PAPER_FIXTURE ""
#endif

namespace {

using attempt_views_testing::AttemptViewsWorld;

constexpr double kFrameMs = 16.0;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

struct Stats {
    double median, p95, max;
};

Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) { return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))]; };
    return {at(0.5), at(0.95), v.back()};
}

// Answers are saved as they are made; the store's batches go nowhere here. A mock loads its
// paper through the store: it gets the fixture's questions.
ExamStoreBackend localBackend(QList<test_data::TestData> questions) {
    ExamStoreBackend b;
    b.loadExamQuestions = [questions](QString, QString) -> QCoro::Task<QList<test_data::TestData>> { co_return questions; };
    b.saveAnswers = [](QList<ExamAnsModel>, QString) -> QCoro::Task<AnswerBatchOutcome> { co_return AnswerBatchOutcome::saved; };
    b.isOnline = []() -> QCoro::Task<bool> { co_return true; };
    return b;
}

std::optional<TestExamPaperListModel> readPaper(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    TestExamPaperListModel paper = TestExamPaperListModel::fromJson(json_kit::parse(file.readAll()));
    if (!paper.test || paper.test->isEmpty()) return std::nullopt;
    return paper;
}

// The timed part of one move, apart so that a profiler can collect just it
// (valgrind --tool=callgrind --toggle-collect='*timedMove*').
// The frame is what the event loop paints: the regions the move made dirty (`fullRepaint`
// paints the whole window instead, an upper bound).
[[gnu::noinline]] void timedMove(ExamScreen* screen, QWidget* window, bool fullRepaint) {
    screen->next();
    // The queued work the move set off (the palettes' redraw), then the frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (fullRepaint) window->repaint();
    else QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

struct Samples {
    std::vector<double> wall, cpu;
    // The work the move left for after its frame (the position written to the saved session),
    // which delays the next frame: timed apart.
    std::vector<double> afterWall, afterCpu;
};

// Opens the paper on the screen in a window of `size` and makes `moves` moves, starting over at
// the first question after the last one (the jump back is not timed).
Samples run(const TestExamPaperListModel& paper, QSize size, int moves, bool fullRepaint) {
    AttemptViewsWorld world(false);
    AppScope* scope = AppScope::of(world.window());
    auto* store = new ExamStore(localBackend(paper.test.value_or(QList<test_data::TestData>())), scope);
    scope->provideInstance<ExamStore>(QStringLiteral("ExamStore"), store);
    scope->provideInstance<ExamFontScale>(QStringLiteral("ExamFontScale"), new ExamFontScale(Preferences::instance(), scope));
    world.window()->resize(size);
    world.showPage(new QWidget);

    ExamLaunch launch;
    launch.paper = paper;
    launch.id = paper.sId.value_or(QStringLiteral("bench"));
    launch.userexamId = QStringLiteral("ue-bench");
    launch.type = QStringLiteral("MockExam");
    store->setData(launch.questions(), launch.type);
    QPointer<ExamScreen> screen = new ExamScreen(launch);
    auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("examScreen"), {}},
                                             [page = screen.data()] { return page; });
    startTask(QStringLiteral("bench push"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(world.navigator()->push(route)));
    QElapsedTimer wait;
    wait.start();
    while (screen && screen->optionCards().isEmpty() && wait.elapsed() < 10'000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!screen || screen->optionCards().isEmpty()) {
        std::fprintf(stderr, "the exam screen did not open\n");
        std::exit(2);
    }
    AttemptViewsWorld::settle(200);

    Samples out;
    const int total = screen->totalQuestions();
    // A few untimed moves bring fonts and caches in.
    for (int i = 0; i < 3; ++i) screen->next();
    QApplication::processEvents();
    for (int m = 0; m < moves; ++m) {
        if (store->currentQuestionIndex() >= total - 1) {
            screen->jump(0);
            QApplication::processEvents();
        }
        screen->selectOption(m % 4);
        QApplication::processEvents();
        QElapsedTimer clock;
        const double cpuBefore = cpuMs();
        clock.start();
        timedMove(screen, world.window(), fullRepaint);
        out.wall.push_back(clock.nsecsElapsed() / 1e6);
        out.cpu.push_back(cpuMs() - cpuBefore);
        const double cpuAfterFrame = cpuMs();
        clock.restart();
        QApplication::processEvents();
        out.afterWall.push_back(clock.nsecsElapsed() / 1e6);
        out.afterCpu.push_back(cpuMs() - cpuAfterFrame);
    }
    return out;
}

void printLine(const char* what, const std::vector<double>& wall, const std::vector<double>& cpu) {
    const Stats w = stats(wall);
    const Stats c = stats(cpu);
    std::printf("  %-22s wall median %7.3f  p95 %7.3f  max %7.3f ms | cpu median %7.3f  p95 %7.3f ms\n", what, w.median, w.p95, w.max,
                c.median, c.p95);
}

void print(const char* what, const Samples& s) {
    printLine(what, s.wall, s.cpu);
    printLine("  after the frame", s.afterWall, s.afterCpu);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const auto paper = readPaper(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(EXAM_PAPER_FIXTURE));
    if (!paper) {
        std::fprintf(stderr, "cannot read the exam paper\n");
        return 2;
    }
    const Samples wide = run(*paper, QSize(1500, 900), moves, false);
    const Samples narrow = run(*paper, QSize(900, 760), moves, false);
    const Samples wideFull = run(*paper, QSize(1500, 900), moves, true);
    std::printf("timed exam, next question: %lld questions, %d moves per window\n", static_cast<long long>(paper->test->size()), moves);
    print("wide 1500x900", wide);
    print("narrow 900x760", narrow);
    print("wide, whole window", wideFull);
    const double worst = std::max(stats(wide.wall).p95, stats(narrow.wall).p95);
    std::printf("  goal: p95 <= %.0f ms %s\n", kFrameMs, worst <= kFrameMs ? "met" : "MISSED");
    std::printf("  worst p95 / frame budget %8.2f x\n", worst / kFrameMs);
    return 0;
}

// Usage: bench_large_account [percent of the large account]
// A student with a lot in their account: the sandbox the benchmark starts gives the demo student
// 5,000 bookmarks, 10,000 flashcards in 50 decks, 500 tutor chats and 1,000 attempts (or that
// percentage of each) before the program signs in. Then it opens the lists that grow with such an
// account (the bookmarks hub, the flashcard decks and a search over the cards, the tutor's chats,
// the report list) and prints, for each, the time from the push to the list shown and painted
// (with the sandbox's own time answering beside it) and the 95th percentile of the frame times
// while the list is scrolled a wheel notch at a time. Goals: open in under 300 ms, scroll at
// p95 at most 16 ms a frame. PELSKORA_BENCH_PLACES (names, comma-separated) limits the lists.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/shell/navigator.h"
#include "bench/app_session/signed_in_program.h"

using bench_session::SignedInProgram;

namespace {

constexpr double kOpenGoalMs = 300.0;
constexpr double kFrameGoalMs = 16.0;
constexpr int kFrames = 60;
constexpr int kReadyTimeoutMs = 20000;

struct Place {
    const char* name;
    // The object names of the list's rows: the list counts as shown once one of them is.
    QStringList rows;
    // Brings the list on screen (a push, a tap, a query); false when that could not be done.
    std::function<bool(SignedInProgram&)> open;
    // What comes before the timed open (the screen the list is reached from), if anything.
    std::function<bool(SignedInProgram&)> before = {};
};

struct Figures {
    double openMs = -1;
    double serverMs = 0;
    double frameP95 = -1;
    double frameMedian = -1;
    int frames = 0;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5))];
}

// The list on the top page: the scroll area around its first row shown (named one of `rows`).
QAbstractScrollArea* shownList(SignedInProgram& program, const QStringList& rows) {
    Navigator* nav = program.navigator();
    QWidget* page = nav ? nav->topPage() : nullptr;
    if (!page) return nullptr;
    for (QWidget* shown : page->findChildren<QWidget*>()) {
        if (!shown->isVisible() || !rows.contains(shown->objectName())) continue;
        for (QWidget* up = shown->parentWidget(); up && up != page; up = up->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) return area;
    }
    return nullptr;
}

// Runs the event loop until the list's first row is on the top page; its time in ms
// (painted), or -1.
double untilListShown(SignedInProgram& program, const QStringList& rows, const QElapsedTimer& since) {
    while (since.elapsed() < kReadyTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        if (QAbstractScrollArea* list = shownList(program, rows)) {
            list->window()->repaint();
            return double(since.nsecsElapsed()) / 1e6;
        }
    }
    return -1;
}

// Scrolls the list a wheel notch (three lines) a frame, down to its end and back, and times each
// frame: the scroll, the layout it causes and the paint of what it exposed, as a wheel turn does
// (forcing a repaint of the whole list on top would paint every frame twice).
std::vector<double> scrollFrames(QAbstractScrollArea* list) {
    std::vector<double> ms;
    QScrollBar* bar = list->verticalScrollBar();
    const int notch = std::max(1, bar->singleStep() * 3);
    int direction = 1;
    for (int i = 0; i < kFrames && list; ++i) {
        if (bar->value() + direction * notch > bar->maximum() || bar->value() + direction * notch < bar->minimum()) direction = -direction;
        QElapsedTimer frame;
        frame.start();
        bar->setValue(bar->value() + direction * notch);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ms.push_back(double(frame.nsecsElapsed()) / 1e6);
    }
    return ms;
}

Figures measure(SignedInProgram& program, const Place& place) {
    Figures f;
    if (place.before && !place.before(program)) return f;
    const QPair<qint64, qint64> server0 = program.world().sandboxHandling();
    QElapsedTimer since;
    since.start();
    if (!place.open(program)) return f;
    f.openMs = untilListShown(program, place.rows, since);
    f.serverMs = double(program.world().sandboxHandling().second - server0.second) / 1000.0;
    if (f.openMs < 0) return f;
    SignedInProgram::runFor(1500);  // the rest of the page's loads and its entrance end first
    if (QAbstractScrollArea* list = shownList(program, place.rows)) {
        const std::vector<double> frames = scrollFrames(list);
        f.frames = int(frames.size());
        f.frameP95 = percentile(frames, 0.95);
        f.frameMedian = percentile(frames, 0.5);
    }
    return f;
}

bool report(SignedInProgram& program, const Place& place, const Figures& f) {
    if (f.openMs < 0) {
        QWidget* page = program.navigator() ? program.navigator()->topPage() : nullptr;
        QList<QWidget*> rows;
        if (page)
            for (QWidget* w : page->findChildren<QWidget*>())
                if (place.rows.contains(w->objectName())) rows << w;
        const auto shown = std::count_if(rows.begin(), rows.end(), [](QWidget* w) { return w->isVisible(); });
        std::printf("  %-18s the list did not come (on %s, %lld rows, %lld shown): NOT met\n", place.name,
                    page ? page->metaObject()->className() : "no page", static_cast<long long>(rows.size()), static_cast<long long>(shown));
        std::fflush(stdout);
        return false;
    }
    const bool met = f.openMs < kOpenGoalMs && f.frameP95 >= 0 && f.frameP95 <= kFrameGoalMs;
    std::printf("  %-18s open %6.1f ms (the sandbox's answers %5.1f ms of it); scroll %d frames, median %5.1f ms, p95 %5.1f ms: %s\n",
                place.name, f.openMs, f.serverMs, f.frames, f.frameMedian, f.frameP95, met ? "met" : "NOT met");
    std::fflush(stdout);
    return met;
}

bool pushed(SignedInProgram& program, const QString& route, const QVariant& arguments = QVariantMap{}) {
    return program.push(route, arguments);
}

// The flashcards home with its search open and a word most cards hold typed in.
bool openCardSearch(SignedInProgram& program) {
    main_road::MainRoadWorld& w = program.world();
    if (!pushed(program, QStringLiteral("flashcardshome"))) return false;
    if (!w.waitFor("the flashcards' search", [&] { return w.named(QStringLiteral("Search")) != nullptr; }, kReadyTimeoutMs)) return false;
    main_road::MainRoadWorld::click(w.named(QStringLiteral("Search")));
    QLineEdit* field = nullptr;
    if (!w.waitFor("the search field", [&] {
            QWidget* page = program.navigator() ? program.navigator()->topPage() : nullptr;
            field = page ? page->findChild<QLineEdit*>() : nullptr;
            return field && field->isVisible();
        }, kReadyTimeoutMs))
        return false;
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("the"));
    return true;
}

// The search asked for.
bool searchCards(SignedInProgram& program) {
    QWidget* focused = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit*>(focused)) return false;
    QTest::keyClick(focused, Qt::Key_Return);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bench_session::prepareProcess();
    QApplication app(argc, argv);
    const int percent = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 200) : 100;
    const auto size = [percent](int full) { return std::max(1, full * percent / 100); };
    const QByteArray sizes = QStringLiteral(R"({"phone":"9876500001","bookmarks":%1,"flashcards":%2,"decks":%3,"chats":%4,"attempts":%5})")
                                 .arg(size(5000)).arg(size(10000)).arg(std::min(50, size(50) + 1)).arg(size(500)).arg(size(1000))
                                 .toUtf8();
    SignedInProgram program;
    if (!program.start({}, [&](main_road::MainRoadWorld& w) { return w.sandboxPost(QStringLiteral("/__sandbox/large-account"), sizes); }))
        return 1;
    Navigator::setAnimationsEnabled(false);  // an open is the page's build, its loads and its first frame
    std::printf("a large account (%d %% of 5,000 bookmarks, 10,000 flashcards in 50 decks, 500 chats, 1,000 attempts), platform %s\n", percent,
                qPrintable(QGuiApplication::platformName()));
    const std::vector<Place> places{
        {"bookmarks hub", {QStringLiteral("bookmarkCard"), QStringLiteral("treeNode"), QStringLiteral("treeLeaf")}, [](SignedInProgram& p) { return pushed(p, QStringLiteral("bookmarksunified")); }},
        {"flashcard decks", {QStringLiteral("deckRow")}, [](SignedInProgram& p) { return pushed(p, QStringLiteral("flashcardshome")); }},
        {"flashcard search", {QStringLiteral("searchResult")}, searchCards, openCardSearch},
        {"tutor chats", {QStringLiteral("duzeriChatTile")}, [](SignedInProgram& p) { return pushed(p, QStringLiteral("duzeriHome")); }},
        {"report list", {QStringLiteral("reportListRow")}, [](SignedInProgram& p) { return pushed(p, QStringLiteral("reportlist")); }},
    };
    // PELSKORA_BENCH_PLACES="bookmarks hub,report list" measures only those (a profiler's run).
    const QStringList only = qEnvironmentVariable("PELSKORA_BENCH_PLACES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    bool met = true;
    for (const Place& place : places) {
        if (!only.isEmpty() && !only.contains(QLatin1String(place.name))) continue;
        met = report(program, place, measure(program, place)) && met;
        program.backHome();
        SignedInProgram::runFor(500);
    }
    std::printf("goal: every list open in under %.0f ms and scrolled at p95 at most %.0f ms a frame: %s\n", kOpenGoalMs, kFrameGoalMs,
                met ? "met" : "NOT met");
    return 0;
}

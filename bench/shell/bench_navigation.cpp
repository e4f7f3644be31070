// Usage: bench_shell [pushes per case]
// Push and pop of a page holding a list of token cards: time from the navigator call to the end
// of the next painted frame of the page that comes to the top. Goal: under 16 ms. The last line
// is the ratio of the slowest median to that 16 ms frame budget.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/shell/card_frame.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"

namespace {

// Set by FrameMark's paint and cleared by main before each timed navigator call. Painting and
// waiting both happen on the GUI thread, so a plain bool is enough.
bool gPainted = false;

// The page's last layer: its paint marks the end of the page's frame.
class FrameMark : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { gPainted = true; }
};

class CardListPage : public QWidget {
public:
    CardListPage() {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        for (int i = 0; i < 24; ++i) {
            auto* card = new CardFrame(CardFrame::Kind::card, body);
            auto* inner = new QVBoxLayout(card);
            inner->setContentsMargins(card->contentsMargins());
            auto* title = new QLabel(QStringLiteral("Cardiology mock %1").arg(i + 1), card);
            title->setFont(AppTokens::titleSm(this).font);
            auto* caption = new QLabel(QStringLiteral("120 questions · 2 h · attempted 3 times"), card);
            caption->setFont(AppTokens::caption(this).font);
            inner->addWidget(title);
            inner->addWidget(caption);
            column->addWidget(card);
        }
        scroll->setWidget(body);
        outer->addWidget(scroll);
        // The mark is in no layout, so it gets its size only from resizeEvent. Being a child made
        // before the page is shown, it appears along with the page.
        mark_ = new FrameMark(this);
        // The mark covers the whole page; without this it would take the mouse events meant for
        // the list.
        mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::scaffold(this));
    }
    void resizeEvent(QResizeEvent*) override {
        mark_->setGeometry(rect());
        // Qt paints overlapping siblings from the bottom up, so the mark must stay on top for its
        // paint to come after the scroll area's.
        mark_->raise();
    }

private:
    FrameMark* mark_;
};

// The caller clears gPainted and starts the clock before the navigator call; this then runs the
// event loop until a mark paints. Nanoseconds divided by 1e6 keep the fraction of a millisecond
// that elapsed() would drop.
double waitForFrame(QElapsedTimer& clock) {
    while (!gPainted) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return clock.nsecsElapsed() / 1e6;
}

// Prints one case and returns its median.
double report(const char* what, std::vector<double> ms) {
    // Needs at least one sample, which main ensures by raising the push count to 1 or more.
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    // With the default 40 samples the median is index 20 and this is index 38, the second slowest.
    // With a single sample both are index 0.
    const double p95 = ms[std::min(ms.size() - 1, size_t(ms.size() * 0.95))];
    std::printf("%-34s median %6.2f ms   p95 %6.2f ms   %s\n", what, median, p95, median < 16.0 ? "(goal < 16 ms: met)" : "(goal < 16 ms: MISSED)");
    return median;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int pushes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    AppFonts::load({QStringLiteral(BENCH_BINARY_DIR "/../app/assets/fonts")});
    RouteRow row;
    row.name = QStringLiteral("cards");
    // Each call builds a new page with its 24 cards; pages are not shared between pushes.
    row.build = [](const RouteArgs&) { return new CardListPage; };
    Routes::addRows({row});

    QWidget window;
    theme_context::setDark(&window, false);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    Navigator nav(&Routes::onGenerateRouted);
    layout->addWidget(&nav);
    window.resize(1280, 720);
    window.show();
    // This first page stays at the bottom of the stack, so every timed pop has a card page to
    // return to.
    nav.pushNamed(QStringLiteral("cards"));
    // These passes let the window and first page handle their opening events before timing starts.
    for (int i = 0; i < 20; ++i) QApplication::processEvents();

    double slowest = 0;
    for (bool animated : {false, true}) {
        Navigator::setAnimationsEnabled(animated);
        std::vector<double> push, pop;
        for (int i = 0; i < pushes; ++i) {
            // Earlier paints leave the flag true, and waitForFrame would then return at once with
            // a time near zero.
            gPainted = false;
            QElapsedTimer clock;
            clock.start();
            nav.pushNamed(QStringLiteral("cards"));
            push.push_back(waitForFrame(clock));
            // Let the transition finish before the pop.
            QElapsedTimer settle;
            // Slides get 320 ms and plain changes 5 ms. Frames painted meanwhile set gPainted
            // again, so it is cleared only after this wait.
            settle.start();
            while (settle.elapsed() < (animated ? 320 : 5)) QApplication::processEvents(QEventLoop::AllEvents, 5);
            gPainted = false;
            clock.restart();
            nav.pop();
            pop.push_back(waitForFrame(clock));
            // Settling here too keeps the end of the pop out of the next push's time. Each pass
            // pushes one page and pops one, so the stack does not grow.
            settle.restart();
            while (settle.elapsed() < (animated ? 320 : 5)) QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // Keeps the largest of the four medians: 8, 12, 6 and 10 ms leave 12, printed at the end
        // as 12 / 16 = 0.75.
        slowest = std::max(slowest, report(animated ? "push, slide transition, 1st frame" : "push, no transition", push));
        slowest = std::max(slowest, report(animated ? "pop, slide transition, 1st frame" : "pop, no transition", pop));
    }
    std::printf("ratio slowest median / 16 ms frame budget: %.2f (goal < 1)\n", slowest / 16.0);
    return 0;
}

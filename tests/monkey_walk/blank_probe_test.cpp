#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "app/core/route_types.h"
#include "app/helpers/app_tokens.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_spinner.h"
#include "tests/monkey_walk/blank_probe.h"
#include "tests/support/test_registry.h"

namespace {

// The pages of the probe's window, by route name: one still loading (a spinner alone), one that
// shows a line of text, one that shows nothing at all.
QWidget* pageNamed(const QString& name) {
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    if (name == QLatin1String("loadingPage")) col->addWidget(new KitSpinner(24, 3, &AppTokens::accent, page));
    if (name == QLatin1String("chatPage")) {
        // A band of its own colour, so the window draws it as well as the page holding it.
        auto* line = new QLabel(QStringLiteral("Ask the tutor anything"), page);
        line->setAutoFillBackground(true);
        QPalette band = line->palette();
        band.setColor(QPalette::Window, Qt::darkCyan);
        line->setPalette(band);
        line->setMinimumHeight(120);
        col->addWidget(line);
    }
    // A part of the home opened alone (the exam countdown), folded to no height as it does
    // when the exam picked has no date.
    if (name == QLatin1String("homeExamCountdown")) page->setFixedHeight(0);
    col->addStretch(1);
    return page;
}

QCoro::Task<void> dropResult(QCoro::Task<QVariant> push) { co_await std::move(push); }

}  // namespace

// The monkey walk's blank-page probe judges the page on top when it judges: a page still loading
// when it begins may be covered meanwhile by a page its load opens, and the page that came is the
// one the student sees; a page whose load ends on nothing, or a page that comes blank, is blank.
class BlankProbeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window_;
    Navigator* navigator_ = nullptr;
    std::vector<QCoro::Task<void>> pushes_;

    void push(const QString& name) {
        pushes_.push_back(dropResult(navigator_->pushNamed(name)));
    }

private slots:
    void init() {
        Navigator::setAnimationsEnabled(false);
        window_ = std::make_unique<QWidget>();
        window_->resize(640, 480);
        auto* col = new QVBoxLayout(window_.get());
        col->setContentsMargins(0, 0, 0, 0);
        navigator_ = new Navigator(
            [](const RouteSettings& r) {
                const QString name = r.name.value_or(QString());
                return std::make_shared<PageRoute>(RouteTransition::instant, r, [name] { return pageNamed(name); });
            },
            window_.get());
        col->addWidget(navigator_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        pushes_.clear();
        window_.reset();
        Navigator::setAnimationsEnabled(true);
    }

    void judgesThePageOnTopOnceTheLoadIsOver_data() {
        QTest::addColumn<QString>("afterLoad");
        QTest::addColumn<QString>("blank");
        QTest::newRow("the load opens a page over it") << QStringLiteral("chatPage") << QString();
        QTest::newRow("the load opens a blank page over it") << QStringLiteral("emptyPage") << QStringLiteral("\"emptyPage\" shows nothing");
        QTest::newRow("the load ends on nothing") << QString() << QStringLiteral("\"loadingPage\" shows nothing");
    }
    void judgesThePageOnTopOnceTheLoadIsOver() {
        QFETCH(QString, afterLoad);
        QFETCH(QString, blank);
        push(QStringLiteral("loadingPage"));
        QWidget* loading = navigator_->topPage();
        QVERIFY(loading);
        // The load is over a while after the probe began: its spinner goes, and what it opens
        // (if anything) comes over the page.
        QTimer::singleShot(300, navigator_, [&, afterLoad] {
            if (KitSpinner* spinner = loading->findChild<KitSpinner*>()) spinner->hide();
            if (!afterLoad.isEmpty()) push(afterLoad);
        });
        const monkey_walk::BlankProbe probe(window_.get(), [this] { return navigator_; });
        QCOMPARE(probe.blankness(2000), blank);
    }

    // A part of a page that folded away takes no room on its page: nothing is missing. Left
    // standing with nothing in it, it is blank.
    void aFoldedPartIsNotBlank() {
        push(QStringLiteral("homeExamCountdown"));
        QCOMPARE(navigator_->topPage()->height(), 0);
        const monkey_walk::BlankProbe probe(window_.get(), [this] { return navigator_; });
        QCOMPARE(probe.blankness(200), QString());
        navigator_->topPage()->setMaximumHeight(QWIDGETSIZE_MAX);
        navigator_->topPage()->setGeometry(navigator_->rect());
        QCOMPARE(probe.blankness(200), QStringLiteral("\"homeExamCountdown\" shows nothing"));
    }

    // A window that draws a small mark only (a spinner's ring, a back arrow) draws something,
    // wherever the mark sits; one of a single colour draws nothing.
    void aSmallMarkIsDrawn() {
        push(QStringLiteral("emptyPage"));
        QTest::qWait(50);
        QVERIFY(monkey_walk::BlankProbe::drawsNothing(window_.get()));
        auto* mark = new QWidget(navigator_->topPage());
        mark->setAutoFillBackground(true);
        QPalette ink = mark->palette();
        ink.setColor(QPalette::Window, Qt::darkCyan);
        mark->setPalette(ink);
        mark->setGeometry(17, 13, 3, 3);
        mark->show();
        QTest::qWait(50);
        QVERIFY(!monkey_walk::BlankProbe::drawsNothing(window_.get()));
    }

    void aPageStillLoadingIsNotBlank() {
        push(QStringLiteral("loadingPage"));
        const monkey_walk::BlankProbe probe(window_.get(), [this] { return navigator_; });
        QCOMPARE(probe.blankness(200), QString());
    }
};
REGISTER_TEST(BlankProbeTest);

#include "blank_probe_test.moc"

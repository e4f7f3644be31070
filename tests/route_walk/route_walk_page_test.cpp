#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "tests/route_walk/route_walk_page.h"
#include "tests/support/test_registry.h"

using route_walk::RoutePage;

namespace {

// What a fixture page holds, top to bottom.
enum class Piece { appBarTitle, clockOnly, buttonLabel, lowBody, largeHeading, backButton, closeButton, spinner, filler };

KitText* text(const QString& words, int pixels, QWidget* parent) {
    return new KitText(words, [pixels](const QObject*) {
        TextStyle style;
        style.font.setPixelSize(pixels);
        return style;
    }, parent);
}

// A page of the window's size built from `pieces`: the first ones in its top band, a filler
// pushing the rest down to the lower half.
std::unique_ptr<QWidget> pageOf(const QList<int>& pieces) {
    auto page = std::make_unique<QWidget>();
    page->resize(1280, 720);
    auto* col = new QVBoxLayout(page.get());
    col->setContentsMargins(0, 0, 0, 0);
    for (int p : pieces) {
        switch (Piece(p)) {
        case Piece::appBarTitle: col->addWidget(text(QStringLiteral("Offline & Storage"), 18, page.get())); break;
        case Piece::clockOnly: col->addWidget(text(QStringLiteral("00:14:59"), 18, page.get())); break;
        case Piece::buttonLabel: {
            auto* button = new QPushButton(page.get());
            (new QVBoxLayout(button))->addWidget(text(QStringLiteral("Start Rapid Fire"), 15, button));
            button->setMinimumHeight(40);
            col->addWidget(button);
            break;
        }
        case Piece::lowBody: col->addWidget(text(QStringLiteral("Congratulations!! Your payment was successful."), 14, page.get())); break;
        case Piece::largeHeading: col->addWidget(text(QStringLiteral("Payment Successful!"), 22, page.get())); break;
        case Piece::backButton: {
            auto* back = new QPushButton(page.get());
            back->setAccessibleName(QStringLiteral("Back to the quiz home"));
            col->addWidget(back);
            break;
        }
        case Piece::closeButton: {
            auto* close = new QPushButton(page.get());
            close->setAccessibleName(QStringLiteral("Close"));
            close->setEnabled(false);
            col->addWidget(close);
            break;
        }
        case Piece::spinner: col->addWidget(new KitSpinner(32, 3, &AppTokens::accent, page.get())); break;
        case Piece::filler: {
            auto* space = new QWidget(page.get());
            space->setFixedHeight(400);
            col->addWidget(space);
            break;
        }
        }
    }
    col->addStretch(1);
    return page;
}

}  // namespace

// How the walk reads a page: its title is the first words of its top band that are not a
// control's label, else its largest heading; a clock alone names nothing; only a shown,
// enabled control named "Back…" or "Close" is a back control; a spinner on screen is loading.
class RouteWalkPageTest : public QObject {
    Q_OBJECT
private slots:
    void readsThePage_data() {
        QTest::addColumn<QList<int>>("pieces");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hasBack");
        QTest::addColumn<bool>("loading");
        const auto p = [](Piece piece) { return int(piece); };
        QTest::newRow("an app bar's title") << QList<int>{p(Piece::backButton), p(Piece::appBarTitle), p(Piece::filler), p(Piece::lowBody)}
                                            << QStringLiteral("Offline & Storage") << true << false;
        QTest::newRow("a result page's heading below the band")
            << QList<int>{p(Piece::filler), p(Piece::largeHeading), p(Piece::lowBody)} << QStringLiteral("Payment Successful!") << false << false;
        QTest::newRow("a clock and a button's label name nothing")
            << QList<int>{p(Piece::clockOnly), p(Piece::buttonLabel), p(Piece::filler), p(Piece::lowBody)} << QString() << false << false;
        QTest::newRow("small text below the band is no heading")
            << QList<int>{p(Piece::filler), p(Piece::lowBody)} << QString() << false << false;
        QTest::newRow("a disabled Close is no way back, a spinner is loading")
            << QList<int>{p(Piece::closeButton), p(Piece::spinner), p(Piece::appBarTitle)} << QStringLiteral("Offline & Storage") << false << true;
    }
    void readsThePage() {
        QFETCH(QList<int>, pieces);
        QFETCH(QString, title);
        QFETCH(bool, hasBack);
        QFETCH(bool, loading);
        const std::unique_ptr<QWidget> page = pageOf(pieces);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        const RoutePage read(page.get());
        QCOMPARE(read.title(), title);
        QCOMPARE(read.backControl() != nullptr, hasBack);
        QCOMPARE(read.loading(), loading);
        QVERIFY(read.showsSomething());
        QVERIFY(!read.comingSoon());
    }

    // A page that went while the walk read it reads as empty, not as a crash.
    void aPageThatWentReadsEmpty() {
        auto page = pageOf({int(Piece::appBarTitle)});
        const RoutePage read(page.get());
        page.reset();
        QCOMPARE(read.title(), QString());
        QVERIFY(!read.backControl());
        QVERIFY(!read.showsSomething());
    }
};
REGISTER_TEST(RouteWalkPageTest);

#include "route_walk_page_test.moc"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/tappable.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "tests/support/test_registry.h"

namespace {

// A tappable that counts its presses and can be switched off.
class CountingTap : public Tappable {
public:
    int taps = 0;
    bool on = true;
    explicit CountingTap(QWidget* parent = nullptr) : Tappable(parent) {
        setAccessibleName(QStringLiteral("Count"));
        resize(80, 30);
    }
    bool tappable() const override { return on; }

protected:
    void tap() override { ++taps; }
    void paintEvent(QPaintEvent*) override {}
};

// Records the keys that reach it (what a control passes on to its parent).
class KeySink : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
};

// A host that only records what the kit asks to show and close.
class CountingHost : public KitHost {
public:
    int shown = 0;
    int closed = 0;
    QCoro::Task<QVariant> showSheet(QWidget*, QWidget* content, bool) override { return keep(content); }
    QCoro::Task<QVariant> showDialog(QWidget*, QWidget* content, bool) override { return keep(content); }
    bool close(QWidget*, const QVariant&) override { return ++closed > 0; }
    QCoro::Task<QVariant> pushNamed(QWidget*, QString, QVariant) override { co_return QVariant(); }
    bool maybePop(QWidget*) override { return false; }
    QCoro::Task<QVariant> pushPage(QWidget*, QWidget* page, QString) override { return keep(page); }

private:
    QCoro::Task<QVariant> keep(QWidget* content) {
        ++shown;
        delete content;
        co_return QVariant(QStringLiteral("shown"));
    }
};

QCoro::Task<void> failing() {
    throw std::runtime_error("boom");
    co_return;
}

}  // namespace

// The kit's foundations: the tappable base, the host and image loader found through the scope,
// the logged task starter and the layout clearer.
class KitFoundationsTest : public QObject {
    Q_OBJECT
private slots:
    // Click, Enter, Return and Space press a tappable; nothing does while it is off, and the
    // keys then go on to the parent. Other buttons and keys never press it.
    void tappablePresses_data() {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void tappablePresses() {
        QFETCH(bool, on);
        KeySink parent;
        auto* control = new CountingTap(&parent);
        control->on = on;
        parent.show();
        QTest::mouseClick(control, Qt::LeftButton);
        QTest::mouseClick(control, Qt::RightButton);
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A}) QTest::keyClick(control, Qt::Key(key));
        QCOMPARE(control->taps, on ? 4 : 0);
        const QList<int> passedOn = on ? QList<int>{Qt::Key_A} : QList<int>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A};
        QCOMPARE(parent.keys, passedOn);
    }

    // A tappable is a focusable, named button for the keyboard and for assistive tools.
    void tappableIsAButton() {
        CountingTap control;
        QCOMPARE(control.focusPolicy(), Qt::StrongFocus);
        QCOMPARE(control.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&control);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Count"));
        // A release away from the press does not press it.
        control.show();
        QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(&control, QPoint(200, 200));
        QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(200, 200));
        QCOMPARE(control.taps, 0);
    }

    // A sheet over the window sits beside the root, not under it: it still reaches the host the
    // root provides. Without any host nothing is shown and the content is dropped.
    void hostFoundBesideTheRoot() {
        QWidget window;
        AppScope scope;
        auto* host = new CountingHost;
        scope.provideInstance<KitHost>(QStringLiteral("KitHost"), host);
        auto* root = new QWidget(&window);
        auto* page = new QWidget(root);
        AppScope::attach(root, &scope);
        auto* overlay = new QWidget(&window);
        QCOMPARE(KitHost::of(page), host);
        QCOMPARE(KitHost::of(overlay), host);
        QCOMPARE(KitHost::of(&window), host);
        QVERIFY(kit_host::close(overlay));
        QCOMPARE(host->closed, 1);

        QWidget alone;
        QPointer<QWidget> content(new QWidget);
        bool done = false;
        QVariant answer;
        auto task = [](QCoro::Task<QVariant> t, bool* d, QVariant* a) -> QCoro::Task<void> {
            *a = co_await std::move(t);
            *d = true;
        }(kit_host::showDialog(&alone, content), &done, &answer);
        QTRY_VERIFY(done);
        QVERIFY(!answer.isValid());
        QVERIFY(!content);
        QVERIFY(!kit_host::close(&alone));
    }

    // Remote pictures come from the loader of the scope, at the decode size; without a loader
    // the view shows its error state.
    void imagesComeFromTheScopesLoader() {
        QWidget window;
        AppScope scope;
        auto* loader = new FakeImageLoader;
        scope.provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), loader);
        AppScope::attach(&window, &scope);
        MorventaImage::Props props;
        props.url = QStringLiteral(" https://cdn.example/a.png ");
        props.width = 40;
        props.height = 30;
        auto* image = new MorventaImage(props, &window);
        window.show();
        QTRY_COMPARE(image->state(), MorventaImage::State::loaded);
        QCOMPARE(loader->requests.size(), 1);
        QCOMPARE(loader->requests[0].url, QUrl(QStringLiteral("https://cdn.example/a.png")));
        QCOMPARE(loader->requests[0].decodeHeight, MorventaImage::decodeSide(30.0).value_or(0));

        QWidget bare;
        auto* orphan = new MorventaImage(props, &bare);
        bare.show();
        QTRY_COMPARE(orphan->state(), MorventaImage::State::failed);
    }

    // A started task that fails is logged under its name, not lost.
    void startedTaskFailureIsLogged() {
        QTest::ignoreMessage(QtWarningMsg, "KitFoundations.failing failed: boom");
        startTask("KitFoundations.failing", failing());
    }

    void clearLayoutKeepsTheKeptWidget() {
        QWidget box;
        auto* row = new QHBoxLayout(&box);
        auto* kept = new QWidget(&box);
        QPointer<QWidget> dropped(new QWidget(&box));
        auto* nested = new QHBoxLayout;
        QPointer<QWidget> inner(new QWidget(&box));
        nested->addWidget(inner);
        row->addWidget(kept);
        row->addWidget(dropped);
        row->addLayout(nested);
        row->addStretch();
        clearLayout(row, kept);
        QCOMPARE(row->count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dropped);
        QVERIFY(!inner);
        QCOMPARE(kept->parent(), &box);
    }

    // Each way of dropping: deleted at once (a lookup by name right after the rebuild finds only
    // the new widgets), or hidden at once and deleted later; nested widgets alike, the kept one
    // left where it was.
    void clearLayoutDropsAsAsked_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("goneAtOnce");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("delete now") << int(DroppedWidgets::deleteNow) << true << true;
        QTest::newRow("hide, delete later") << int(DroppedWidgets::hideThenDeleteLater) << false << true;
        QTest::newRow("out of sight, delete later") << int(DroppedWidgets::deleteLater) << false << false;
    }
    void clearLayoutDropsAsAsked() {
        QFETCH(int, mode);
        QFETCH(bool, goneAtOnce);
        QFETCH(bool, hidden);
        QWidget box;
        auto* row = new QHBoxLayout(&box);
        auto* kept = new QWidget(&box);
        QPointer<QWidget> dropped(new QWidget(&box));
        dropped->setObjectName(QStringLiteral("row"));
        auto* nested = new QHBoxLayout;
        QPointer<QWidget> inner(new QWidget(&box));
        nested->addWidget(inner);
        row->addWidget(dropped);
        row->addLayout(nested);
        row->addWidget(kept);
        box.show();
        clearLayout(row, DroppedWidgets(mode), kept);
        QCOMPARE(row->count(), 0);
        QCOMPARE(!dropped, goneAtOnce);
        QCOMPARE(!inner, goneAtOnce);
        QCOMPARE(!box.findChild<QWidget*>(QStringLiteral("row")), goneAtOnce);
        if (!goneAtOnce) {
            QCOMPARE(dropped->isHidden(), hidden);
            QCOMPARE(inner->isHidden(), hidden);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dropped && !inner);
        QCOMPARE(kept->parent(), &box);
        QVERIFY(kept->isVisible());
    }

    // A rebuilt view must not draw what it dropped next to what replaces it, in the frame before
    // the deferred deletions run: the dropped widgets, nested ones too, are gone from the picture
    // at once; the kept one and the new one are drawn. A dropped widget that holds the focus keeps
    // it (the view hands it to its rebuilt twin), rather than the focus jumping to a neighbour.
    void clearLayoutTakesWhatItDropsOutOfThePicture() {
        const auto patch = [](const QColor& colour, QWidget* parent) {
            auto* w = new QWidget(parent);
            w->setFixedSize(40, 40);
            QPalette pal = w->palette();
            pal.setColor(QPalette::Window, colour);
            w->setPalette(pal);
            w->setAutoFillBackground(true);
            return w;
        };
        const QColor dropColour(Qt::red), keptColour(Qt::blue), newColour(Qt::green);
        QWidget box;
        box.resize(200, 60);
        auto* row = new QHBoxLayout(&box);
        auto* kept = patch(keptColour, &box);
        QPointer<QWidget> dropped(patch(dropColour, &box));
        auto* nested = new QHBoxLayout;
        QPointer<QWidget> inner(patch(dropColour, &box));
        nested->addWidget(inner);
        row->addWidget(dropped);
        row->addLayout(nested);
        row->addWidget(kept);
        dropped->setFocusPolicy(Qt::StrongFocus);
        kept->setFocusPolicy(Qt::StrongFocus);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.activateWindow();
        dropped->setFocus();
        QVERIFY(dropped->hasFocus());

        clearLayout(row, kept);
        auto* added = patch(newColour, &box);
        row->addWidget(added);
        row->addWidget(kept);
        added->show();
        row->activate();
        QVERIFY(dropped && inner);  // their deletion is still to come
        QVERIFY(dropped->hasFocus());
        QVERIFY(!box.rect().intersects(dropped->geometry()));
        QVERIFY(!box.rect().intersects(inner->geometry()));

        const QImage picture = box.grab().toImage();
        QSet<QRgb> drawn;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) drawn.insert(picture.pixel(x, y) | 0xff000000u);
        QVERIFY(!drawn.contains(dropColour.rgb()));
        QVERIFY(drawn.contains(keptColour.rgb()));
        QVERIFY(drawn.contains(newColour.rgb()));
    }
};

REGISTER_TEST(KitFoundationsTest);
#include "kit_foundations_test.moc"

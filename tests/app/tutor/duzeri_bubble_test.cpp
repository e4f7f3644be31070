#include <QCoroTimer>
#include <QDir>
#include <QTest>
#include <QTimer>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/tutor/view/duzeri_bubble.h"
#include "app/modules/tutor/view/duzeri_reply_images.h"
#include "app/modules/tutor/view/duzeri_stream_cursor.h"
#include "app/modules/tutor/view/duzeri_typing_dots.h"
#include "app/widgets/image_loader.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"

namespace {

// Pictures from memory: a wide one for every address except those on "broken.example", which
// fail. Records what was asked.
class DuzeriBubbleTestLoader : public ImageLoader {
public:
    QList<QUrl> asked;
    QCoro::Task<QImage> load(QUrl url, QSize) override {
        asked << url;
        QImage image;
        if (url.host() != QLatin1String("broken.example")) {
            image = QImage(QSize(600, 300), QImage::Format_ARGB32);
            image.fill(QColor(0x3A, 0x7B, 0xD5));
        }
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(0);
        co_await turn;
        co_return image;
    }
};

// A window with the loader in its scope, drawn light or dark.
struct BubbleHost {
    QWidget window;
    AppScope scope;
    DuzeriBubbleTestLoader* loader = new DuzeriBubbleTestLoader;
    explicit BubbleHost(bool dark = false) {
        scope.provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), loader);
        AppScope::attach(&window, &scope);
        theme_context::setDark(&window, dark);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppTokens::scaffold(&window));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.resize(640, 420);
    }
    bool shot(const QString& name) {
        const QString dir = build_paths::built(QStringLiteral("screenshots/tutor"));
        QDir().mkpath(dir);
        QTest::qWait(60);
        return window.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

DuzeriMessage duzeriBubbleTestReply(const QString& content, QStringList images = {}) {
    DuzeriMessage m;
    m.id = QStringLiteral("m1");
    m.role = QStringLiteral("assistant");
    m.content = content;
    m.images = std::move(images);
    return m;
}

int shownImages(const QWidget* bubble) {
    int n = 0;
    for (const QWidget* w : bubble->findChildren<QWidget*>(QStringLiteral("DuzeriReplyImage")))
        if (w->isVisible()) ++n;
    return n;
}

}  // namespace

// A reply's pictures (web addresses only, four at most, failures take no space) and its typing
// dots and cursor while it streams.
class DuzeriBubbleTest : public QObject {
    Q_OBJECT
private slots:
    void shownUrls_data() {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("web addresses kept") << QStringList{"https://a.example/1.png", " HTTP://b.example/2.png "}
                                            << QStringList{"https://a.example/1.png", "HTTP://b.example/2.png"};
        QTest::newRow("other schemes dropped")
            << QStringList{"file:///etc/passwd", "javascript:alert(1)", "data:image/png;base64,AAAA", "qrc:/x.png", "/local.png", "https:///nohost.png"}
            << QStringList{};
        QTest::newRow("first four of six") << QStringList{"https://x.example/1", "https://x.example/2", "file:///3", "https://x.example/4",
                                                         "https://x.example/5", "https://x.example/6"}
                                           << QStringList{"https://x.example/1", "https://x.example/2", "https://x.example/4", "https://x.example/5"};
    }
    void shownUrls() {
        QFETCH(QStringList, urls);
        QFETCH(QStringList, shown);
        QCOMPARE(DuzeriReplyImages::shownUrls(urls), shown);
    }

    // Only the web pictures are asked for; one that fails takes no space, the others are 180
    // wide at their own proportions.
    void imagesRow() {
        BubbleHost host;
        auto* bubble = new DuzeriBubble(duzeriBubbleTestReply(QStringLiteral("Here is the **ECG**."),
                                                              {"https://cdn.example/ecg.png", "file:///etc/hosts", "https://broken.example/x.png",
                                                               "https://cdn.example/cxr.png"}),
                                        false, {}, &host.window);
        bubble->setGeometry(0, 0, 620, 400);
        host.window.show();
        QTRY_COMPARE(host.loader->asked.size(), 3);
        for (const QUrl& url : host.loader->asked) QCOMPARE(url.scheme(), QStringLiteral("https"));
        QTRY_COMPARE(shownImages(bubble), 2);
        for (const QWidget* w : bubble->findChildren<QWidget*>(QStringLiteral("DuzeriReplyImage")))
            if (w->isVisible()) QCOMPARE(w->size(), QSize(180, 90));
        QVERIFY(host.shot(QStringLiteral("bubble_images_light")));
    }

    // Empty and streaming: only the dots, lighting one after another; the first words replace
    // them by the text with the blinking cursor; the end of the stream takes the cursor away.
    void streamingMarks_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void streamingMarks() {
        QFETCH(bool, dark);
        BubbleHost host(dark);
        auto* bubble = new DuzeriBubble(duzeriBubbleTestReply(QString()), true, {}, &host.window);
        bubble->setGeometry(0, 0, 620, 200);
        host.window.show();
        auto* dots = bubble->findChild<DuzeriTypingDots*>();
        QVERIFY(dots);
        QVERIFY(dots->running());
        QVERIFY(bubble->findChild<DuzeriStreamCursor*>() == nullptr);
        // A third of the 1100 ms round in, the second dot is the bright one.
        QTRY_VERIFY_WITH_TIMEOUT(dots->opacities()[1] > 0.95 && dots->opacities()[0] < 0.5, 1500);
        QVERIFY(host.shot(dark ? QStringLiteral("bubble_typing_dark") : QStringLiteral("bubble_typing_light")));

        bubble->setMessage(duzeriBubbleTestReply(QStringLiteral("Shock is a state of")), true, {});
        QTRY_VERIFY(bubble->findChildren<DuzeriTypingDots*>().isEmpty() || !bubble->findChild<DuzeriTypingDots*>()->isVisible());
        auto* cursor = bubble->findChild<DuzeriStreamCursor*>();
        QVERIFY(cursor);
        QVERIFY(cursor->running());
        const double first = cursor->opacity();
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(cursor->opacity() - first) > 0.2, 1500);
        QVERIFY(cursor->opacity() >= 0.2 && cursor->opacity() <= 1.0);
        QVERIFY(host.shot(dark ? QStringLiteral("bubble_cursor_dark") : QStringLiteral("bubble_cursor_light")));

        bubble->setMessage(duzeriBubbleTestReply(QStringLiteral("Shock is a state of poor perfusion.")), false, {});
        QTRY_VERIFY(bubble->findChildren<DuzeriStreamCursor*>().isEmpty() || !bubble->findChild<DuzeriStreamCursor*>()->isVisible());
    }
};
REGISTER_TEST(DuzeriBubbleTest);
#include "duzeri_bubble_test.moc"

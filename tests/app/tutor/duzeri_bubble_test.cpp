#include <QCoroTimer>
#include <QDir>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/tutor/view/duzeri_action_chip.h"
#include "app/modules/tutor/view/duzeri_bubble.h"
#include "app/modules/tutor/view/duzeri_mermaid_view.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/status_strip.h"
#include <QClipboard>
#include <QGuiApplication>
#include "app/modules/tutor/view/duzeri_reply_images.h"
#include "app/modules/tutor/view/duzeri_stream_cursor.h"
#include "app/modules/tutor/view/duzeri_typing_dots.h"
#include "app/widgets/image_loader.h"
#include "tests/support/build_paths.h"
#include "tests/support/fake_channels.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/responsive_table.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/table_grid.h"
#include "app/widgets/smart_content/text_document_builder.h"
#include "app/modules/tutor/view/duzeri_accent.h"
#include "app/widgets/kit_color.h"
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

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
        return testing_support::saveShot(window.grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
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

    // What shows under a reply, by its state: the icon row only for a finished, stored reply
    // without an error (its entries by the actions given), else only a retry when a regenerate is
    // given; chips and follow-ups once it ends.
    void replyParts_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("streaming");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("allActions");
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<int>("chips");
        QTest::addColumn<int>("followUps");
        const QStringList all{"Copy", "Save snippet", "Generate flashcards", "Regenerate"};
        QTest::newRow("finished, every action") << "m1" << false << false << false << true << all << 2 << 2;
        QTest::newRow("saved as a snippet") << "m1" << false << false << true << true
                                            << QStringList{"Copy", "Saved", "Generate flashcards", "Regenerate"} << 2 << 2;
        QTest::newRow("no actions given: copy only") << "m1" << false << false << false << false << QStringList{"Copy"} << 2 << 2;
        QTest::newRow("not yet stored: a retry") << "__tmp_asst_1" << false << false << false << true << QStringList{"Retry"} << 2 << 2;
        QTest::newRow("no id: a retry") << "" << false << false << false << true << QStringList{"Retry"} << 2 << 2;
        QTest::newRow("not stored, no retry given") << "__tmp_asst_1" << false << false << false << false << QStringList{} << 2 << 2;
        QTest::newRow("with an error: a retry") << "m1" << false << true << false << true << QStringList{"Retry"} << 2 << 2;
        QTest::newRow("still streaming") << "m1" << true << false << false << true << QStringList{} << 0 << 0;
    }
    void replyParts() {
        QFETCH(QString, id);
        QFETCH(bool, streaming);
        QFETCH(bool, failed);
        QFETCH(bool, saved);
        QFETCH(bool, allActions);
        QFETCH(QStringList, icons);
        QFETCH(int, chips);
        QFETCH(int, followUps);
        BubbleHost host;
        DuzeriMessage m = duzeriBubbleTestReply(QStringLiteral("Shock is poor perfusion."));
        m.id = id;
        m.savedSnippet = saved;
        if (failed) m.error = QStringLiteral("overloaded");
        m.actions = {json_kit::parse(QByteArray(R"({"type":"practice","params":["Shock"],"display":"Practise shock"})")),
                     json_kit::parse(QByteArray(R"({"type":"teleport","display":"Teleport","known":false})"))};
        m.suggestedFollowups = {QStringLiteral("What are the types?"), QStringLiteral("And the traps?")};
        DuzeriBubble::Actions actions;
        QStringList asked;
        if (allActions) {
            actions.saveSnippet = [] {};
            actions.makeFlashcards = [] {};
            actions.regenerate = [] {};
        }
        actions.followUp = [&asked](const QString& text) { asked << text; };
        auto* bubble = new DuzeriBubble(m, streaming, actions, &host.window);
        bubble->setGeometry(0, 0, 620, 400);
        host.window.show();
        QStringList shown;
        for (auto* b : bubble->findChildren<IconButton*>()) shown << b->accessibleName();
        QCOMPARE(shown, icons);
        const QList<DuzeriActionChip*> chipViews = bubble->findChildren<DuzeriActionChip*>();
        QCOMPARE(chipViews.size(), chips);
        if (chips) {
            // A known action is a live chip; an unknown one is shown faded and does nothing.
            QVERIFY(chipViews[0]->isEnabled());
            QCOMPARE(chipViews[0]->accessibleName(), QStringLiteral("Practise shock"));
            QVERIFY(!chipViews[1]->isEnabled());
        }
        const QList<CustomButton*> ups = bubble->findChildren<CustomButton*>(QStringLiteral("duzeriFollowUp"));
        QCOMPARE(ups.size(), followUps);
        if (followUps) {
            QTest::mouseClick(ups[1], Qt::LeftButton, {}, ups[1]->rect().center());
            QCOMPARE(asked, QStringList{"And the traps?"});
        }
        if (saved) {
            IconButton* mark = nullptr;
            for (auto* b : bubble->findChildren<IconButton*>())
                if (b->accessibleName() == QLatin1String("Saved")) mark = b;
            QVERIFY(mark);
        }
    }

    // A reply's Markdown in the reply's own type: headings 1 to 4 at 21, 18, 16 and 14.5 with
    // weights 900, 800, 800 and 700 at a line height of 1.3, and a quote in italic at 78 % of the
    // text beside a 3 px bar in the tutor's accent at 60 % (violet on the dark theme, not the
    // app's blue), on a tint.
    void replyTypography_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("lineHeight");  // 1.3 times the size, rounded
        QTest::addColumn<bool>("dark");
        QTest::newRow("h1") << "Shock" << 21 << 900 << false << 27 << false;
        QTest::newRow("h2") << "Types" << 18 << 800 << false << 23 << false;
        QTest::newRow("h3") << "Septic" << 16 << 800 << false << 21 << false;
        QTest::newRow("h4, at 14.5") << "Signs" << 15 << 700 << false << 19 << false;
        QTest::newRow("quote, dark") << "Treat the cause." << 15 << 400 << true << 0 << true;
    }
    void replyTypography() {
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(int, lineHeight);
        QFETCH(bool, dark);
        BubbleHost host(dark);
        auto* bubble = new DuzeriBubble(
            duzeriBubbleTestReply(QStringLiteral("# Shock\n\n## Types\n\n### Septic\n\n#### Signs\n\n> Treat the cause.\n\nFluids first.")), false, {},
            &host.window);
        bubble->setGeometry(0, 0, 620, 400);
        host.window.show();
        if (text == QLatin1String("Shock") || dark) QVERIFY(host.shot(dark ? QStringLiteral("bubble_typography_dark") : QStringLiteral("bubble_typography_light")));
        auto* view = bubble->findChild<RichTextView*>();
        QVERIFY(view && view->document());
        const QTextDocument* doc = view->document();
        QTextBlock block;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (b.text() == text) block = b;
        QVERIFY2(block.isValid(), qPrintable(text));
        const QTextCharFormat f = block.begin().fragment().charFormat();
        const int shownPixels = f.hasProperty(QTextFormat::FontPixelSize) ? f.intProperty(QTextFormat::FontPixelSize) : doc->defaultFont().pixelSize();
        QCOMPARE(shownPixels, pixels);
        QCOMPARE(f.fontWeight() > 0 ? f.fontWeight() : int(QFont::Normal), weight);
        QCOMPARE(f.fontItalic(), italic);
        namespace tdb = text_document_builder;
        if (!italic) {
            QCOMPARE(int(block.blockFormat().lineHeight()), lineHeight);
            return;
        }
        QCOMPARE(block.blockFormat().property(tdb::kQuoteBarProperty).toDouble(), 3.0);
        QCOMPARE(block.blockFormat().property(tdb::kQuoteBarColorProperty).value<QColor>(), kit_color::at(duzeriAccent(bubble), 0.60));
        QVERIFY(block.blockFormat().hasProperty(tdb::kQuoteFillProperty));
        QVERIFY(std::abs(f.foreground().color().alphaF() - 0.78) < 0.01);
        // The bar runs beside the quote's whole line, down to its foot.
        const QRectF r = doc->documentLayout()->blockBoundingRect(block);
        const QImage shown = view->grab().toImage();
        const QColor foot = shown.pixelColor(int(r.left()) + 1, int(r.bottom()) - 3);
        const QColor away = shown.pixelColor(int(r.left()) + 1, int(r.top()) - 12);
        QVERIFY2(foot != away && foot.blue() > foot.red(), qPrintable(foot.name() + QLatin1Char(' ') + away.name()));
    }

    // Code a reply leaves in its Markdown lies on the code background (F4F4F6 light, 1E1F26
    // dark): inline code, and a one-line fence without a language in a box with a 1-px hairline
    // and corners of 10, not a code card. List bullets stand at weight 800; links take the
    // tutor's accent.
    void replyCodeLook_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void replyCodeLook() {
        QFETCH(bool, dark);
        BubbleHost host(dark);
        auto* bubble = new DuzeriBubble(duzeriBubbleTestReply(QStringLiteral(
                                            "Check `K+` first, see [the table](https://example.org/k).\n\n```\nrepeat ECG in 1 h\n```\n\n- Calcium gluconate\n- Insulin with dextrose")),
                                        false, {}, &host.window);
        bubble->setGeometry(0, 0, 620, 360);
        host.window.show();
        QVERIFY(host.shot(dark ? QStringLiteral("bubble_code_dark") : QStringLiteral("bubble_code_light")));
        QVERIFY(!bubble->findChild<DuzeriCodeCard*>());
        auto* view = bubble->findChild<RichTextView*>();
        QVERIFY(view && view->document());
        const QTextDocument* doc = view->document();
        const QColor codeBackground = dark ? QColor(0xFF1E1F26) : QColor(0xFFF4F4F6);
        QCOMPARE(duzeriCodeBackground(bubble), codeBackground);
        QColor inlineFill, linkColour;
        int bulletWeight = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.text() == QLatin1String("K+")) inlineFill = fragment.charFormat().background().color();
                if (fragment.text() == QLatin1String("the table")) linkColour = fragment.charFormat().foreground().color();
            }
            if (b.text().contains(QLatin1String("Calcium"))) bulletWeight = b.begin().fragment().charFormat().fontWeight();
        }
        QCOMPARE(inlineFill, codeBackground);
        QCOMPARE(linkColour, duzeriAccent(bubble));
        QCOMPARE(bulletWeight, 800);
        namespace tdb = text_document_builder;
        const QList<QTextFrame*> frames = doc->rootFrame()->childFrames();
        QCOMPARE(frames.size(), 1);
        const QTextFrameFormat box = frames.first()->frameFormat();
        QCOMPARE(box.property(tdb::kCodeFrameProperty).toDouble(), 10.0);
        QCOMPARE(box.property(tdb::kCodeFillProperty).value<QColor>(), codeBackground);
        QCOMPARE(box.property(tdb::kCodeEdgeProperty).value<QColor>(), duzeriHairline(bubble));
        // Drawn: the fill inside the box, and its border line differs from it at the left edge.
        const QRectF r = doc->documentLayout()->frameBoundingRect(frames.first()).adjusted(0, 8, 0, -8);
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const int midY = int(r.center().y());
        QCOMPARE(shown.pixelColor(int(r.left()) + 4, midY), codeBackground);
        QVERIFY(shown.pixelColor(int(r.left()), midY) != codeBackground);
    }

    // A reply's table is drawn as a table at any reply width (never as a card per row): a
    // hairline (black or white at 6 %) around and between all cells, columns as wide as their
    // content, the head row at weight 800 and the cells at 13.
    void replyTableIsAGrid_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void replyTableIsAGrid() {
        QFETCH(bool, dark);
        BubbleHost host(dark);
        auto* bubble = new DuzeriBubble(duzeriBubbleTestReply(QStringLiteral(
                                            "Compare them:\n\n| Shock | HR | BP |\n|---|---|---|\n| Hypovolaemic | High | Low |\n| Septic | High | Low |\n\nThen treat.")),
                                        false, {}, &host.window);
        host.window.show();
        bubble->setGeometry(0, 0, 420, bubble->heightForWidth(420));
        QVERIFY(host.shot(dark ? QStringLiteral("bubble_table_dark") : QStringLiteral("bubble_table_light")));
        auto* grid = bubble->findChild<TableGrid*>(QStringLiteral("duzeriReplyTable"));
        QVERIFY(grid);
        QVERIFY(!bubble->findChild<TableCards*>());
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->rows().size(), 3);
        QCOMPARE(grid->columnCount(), 3);
        // Narrow content keeps its own width: the grid does not stretch across the reply.
        QCOMPARE(grid->width(), grid->naturalWidth());
        QVERIFY(grid->width() < bubble->width() - 60);
        // The outline: the hairline colour at the grid's left edge, half-way down.
        const QImage shown = grid->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QColor edge = shown.pixelColor(0, shown.height() / 2);
        const QColor inside = shown.pixelColor(4, shown.height() / 2);
        QVERIFY2(edge != inside, qPrintable(edge.name() + QLatin1Char(' ') + inside.name()));
        QCOMPARE(duzeriHairline(bubble), dark ? QColor(255, 255, 255, 15) : QColor(0, 0, 0, 15));
    }

    // A link in a reply is drawn as a link and a click leads nowhere; the same link in other
    // content opens.
    void replyLinksLeadNowhere() {
        engine::Messenger messenger;
        messenger.makeCurrent();
        testing_support::RecordingChannel launcher;
        launcher.install(messenger, QString::fromLatin1(engine::channels::kUrlLauncher));
        BubbleHost host;
        auto* bubble = new DuzeriBubble(duzeriBubbleTestReply(QStringLiteral("See [the guideline](https://example.org/acs).")), false, {}, &host.window);
        bubble->setGeometry(0, 0, 620, 200);
        host.window.show();
        auto* reply = bubble->findChild<SmartContent*>();
        QVERIFY(reply);
        QVERIFY(!reply->props().followLinks);
        QVERIFY(!reply->textViews().isEmpty());
        emit reply->textViews().first()->linkActivated(QStringLiteral("https://example.org/acs"));
        QTest::qWait(20);
        QCOMPARE(launcher.calls.size(), 0);
        SmartContent::Props props;
        props.text = QStringLiteral("See [the guideline](https://example.org/acs).");
        props.format = ContentFormat::markdown;
        auto* other = new SmartContent(props, ContentEnv{}, &host.window);
        emit other->textViews().first()->linkActivated(QStringLiteral("https://example.org/acs"));
        QTRY_COMPARE(launcher.calls.size(), 1);
    }

    // The tier pill beside the tutor's name shows for the Pro and Fast models only.
    void tierPill_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("pill");
        QTest::newRow("opus, even with mini") << "claude-opus-mini" << "Duzeri AI · Pro";
        QTest::newRow("gpt-4.1") << "gpt-4.1" << "Duzeri AI · Pro";
        QTest::newRow("gpt-4.1 mini") << "gpt-4.1-mini" << "Duzeri AI · Fast";
        QTest::newRow("haiku") << "claude-3-HAIKU" << "Duzeri AI · Fast";
        QTest::newRow("another model") << "gpt-4o" << "";
        QTest::newRow("no model") << "" << "";
    }
    void tierPill() {
        QFETCH(QString, model);
        QFETCH(QString, pill);
        BubbleHost host;
        DuzeriMessage m = duzeriBubbleTestReply(QStringLiteral("Hi"));
        if (!model.isEmpty()) m.model = model;
        auto* bubble = new DuzeriBubble(m, false, {}, &host.window);
        QWidget* shown = bubble->findChild<QWidget*>(QStringLiteral("duzeriTierPill"));
        QCOMPARE(shown != nullptr, !pill.isEmpty());
        if (shown) QCOMPARE(shown->findChild<KitText*>()->text(), pill);
        QVERIFY(bubble->findChild<QWidget*>(QStringLiteral("duzeriReplyMark")));
    }

    // The student's bubble keeps to 78 % of the window's width as the window changes.
    void userBubbleWidth() {
        BubbleHost host;
        DuzeriMessage m;
        m.id = QStringLiteral("u1");
        m.role = QStringLiteral("user");
        m.content = QString(QStringLiteral("A long question about shock and its management ")).repeated(8);
        auto* bubble = new DuzeriBubble(m, false, {}, &host.window);
        host.window.resize(1000, 400);
        host.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QCOMPARE(bubble->maximumWidth(), 780);
        host.window.resize(600, 400);
        QTRY_COMPARE(bubble->maximumWidth(), 468);
        QVERIFY(!bubble->findChild<DuzeriActionChip*>());
        QVERIFY(bubble->findChildren<IconButton*>().isEmpty());
    }

    // A code card's Copy puts the whole source on the clipboard and reads "Copied" for 1400 ms
    // from the first tap; a second tap does not lengthen it.
    void codeCardCopy() {
        BubbleHost host;
        auto* card = new DuzeriCodeCard(QStringLiteral("python"), QStringLiteral("print(1)\n\n"), &host.window);
        host.window.show();
        const auto chipText = [card] {
            for (auto* b : card->findChildren<CustomButton*>()) return b->accessibleName();
            return QString();
        };
        QCOMPARE(chipText(), QStringLiteral("Copy"));
        QElapsedTimer since;
        since.start();
        card->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("print(1)\n\n"));
        QCOMPARE(chipText(), QStringLiteral("Copied"));
        QTest::qWait(700);
        card->copy();
        QTRY_COMPARE_WITH_TIMEOUT(chipText(), QStringLiteral("Copy"), 3000);
        QVERIFY2(since.elapsed() < 2000, qPrintable(QString::number(since.elapsed())));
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

    // A diagram streamed piece by piece is a diagram from its first piece, and the same view is
    // handed each longer source (so its page reloads in place) through the end of the reply; a
    // redraw that no longer holds the fence lets the view go.
    void aStreamingDiagramKeepsItsView() {
        BubbleHost host(false);
        const QString head = QStringLiteral("Look:\n```mermaid\ngraph LR\n  A-->");
        auto* bubble = new DuzeriBubble(duzeriBubbleTestReply(head), true, {}, &host.window);
        bubble->setGeometry(0, 0, 620, 400);
        host.window.show();
        QPointer<DuzeriMermaidView> view = bubble->findChild<DuzeriMermaidView*>();
        QVERIFY(view);
        QCOMPARE(view->source(), QStringLiteral("graph LR\n  A-->"));
        QVERIFY(bubble->findChildren<DuzeriCodeCard*>().isEmpty());

        bubble->setMessage(duzeriBubbleTestReply(head + QStringLiteral("B\n  B-->C")), true, {});
        QTRY_COMPARE(view ? view->source() : QString(), QStringLiteral("graph LR\n  A-->B\n  B-->C"));
        QCOMPARE(bubble->findChildren<DuzeriMermaidView*>().size(), 1);

        bubble->setMessage(duzeriBubbleTestReply(head + QStringLiteral("B\n  B-->C\n```\nDone.")), false, {});
        QTRY_VERIFY(bubble->findChild<DuzeriStreamCursor*>() == nullptr || !bubble->findChild<DuzeriStreamCursor*>()->isVisible());
        QVERIFY(view);
        QCOMPARE(view->source(), QStringLiteral("graph LR\n  A-->B\n  B-->C"));
        QVERIFY(view->isVisible());

        bubble->setMessage(duzeriBubbleTestReply(QStringLiteral("No diagram after all.")), false, {});
        QTRY_VERIFY(!view);
        QVERIFY(bubble->findChildren<DuzeriMermaidView*>().isEmpty());
    }
};
REGISTER_TEST(DuzeriBubbleTest);
#include "duzeri_bubble_test.moc"

/*
 * Feeds small documents, written as delta JSON or Markdown, through the explanation code and
 * checks what comes back as text, operations, formats or pixels. The table-driven slots pair a
 * `_data` method with its test and need no window unless they test pictures. The others build an
 * ExplanationController first, then put a view or tool on top of it, so both work on one shared
 * document. Order matters there: the controller turns read-only once its view is shown, so edits
 * come before `show()`. KeepingHost stands in for the app's dialog host, so that a tapped
 * picture's dialog can be caught and drawn.
 */
#include <QBuffer>
#include <QTest>
#include <QTextBlock>

#include <QDir>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/explanation/common_explanation_widget.h"
#include "tests/support/build_paths.h"
#include "app/widgets/explanation/common_tool.h"
#include "app/widgets/explanation/explanation_style.h"
#include "app/widgets/explanation/preprocess_document.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/status_strip.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using explanation_style::Style;
using explanation_style::Tone;

namespace {

// Takes a JSON array and gives its elements as a list in the same order, the form that the
// controller's constructor takes and `toDelta()` is compared with.
QList<Json> ops(const char* json) {
    QList<Json> out;
    for (const Json& op : Json::parse(json)) out.append(op);
    return out;
}

// Encodes a tiny picture in memory, so the tests need no image file. The buffer must be open for
// writing before `save` can use it, and it writes straight into `bytes`. The result is bare
// base64, with no `data:` prefix.
QString base64Png() {
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// A host that keeps the dialog it is asked to show, for a look at it.
class KeepingHost : public KitHost {
public:
    // Owns the content last passed to `showDialog`, and is null until then. A second dialog would
    // delete the first.
    std::unique_ptr<QWidget> dialog;
    // Sheets and pushed pages are of no interest here, but their content is handed over to the
    // host, so it is deleted rather than leaked.
    QCoro::Task<QVariant> showSheet(QWidget*, QWidget* content, bool) override { return drop(content); }
    // A QCoro task runs at once up to its first suspension, so `dialog` is set by the time this
    // call returns. The task then finishes with an invalid QVariant while the widget lives on in
    // the member.
    QCoro::Task<QVariant> showDialog(QWidget*, QWidget* content, bool) override {
        dialog.reset(content);
        co_return QVariant();
    }
    bool close(QWidget*, const QVariant&) override { return false; }
    QCoro::Task<QVariant> pushNamed(QWidget*, QString, QVariant) override { co_return QVariant(); }
    bool maybePop(QWidget*) override { return false; }
    QCoro::Task<QVariant> pushPage(QWidget*, QWidget* page, QString) override { return drop(page); }

private:
    QCoro::Task<QVariant> drop(QWidget* content) {
        delete content;
        co_return QVariant();
    }
};

// The position of the first character of `text` in the controller's document.
int positionOf(const ExplanationController& c, const QString& text) { return c.plainText().indexOf(text); }

}  // namespace

// The shared explanation block: the text clean-up, which document a host shows, the style rule,
// the document's round trip through delta form, the highlighter and the image embeds.
class ExplanationViewTest : public QObject {
    Q_OBJECT
private slots:
    // The dash rows follow one rule: pairs, taken from the left, shrink to one dash and an odd one
    // over is kept. Five dashes are two pairs and one over, so three remain; six are three pairs,
    // so three remain as well.
    void preprocess_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("nothing to change") << "A plain divider line, kept" << "A plain divider line, kept";
        QTest::newRow("three dashes") << "a---b" << "a--b";
        QTest::newRow("four dashes") << "a----b" << "a--b";
        QTest::newRow("five dashes") << "a-----b" << "a---b";
        QTest::newRow("six dashes") << "a------b" << "a---b";
        // The key is renamed inside the JSON text, whereas the bare word "divider" in the first
        // row stays as it is.
        QTest::newRow("quoted divider embed") << R"({"insert":{"divider":"hr"}})" << R"({"insert":{"line-break":"hr"}})";
        QTest::newRow("spaces kept") << "  x -- y  " << "  x - y  ";
    }
    void preprocess() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(explanation_text::preprocessDocument(in), out);
    }

    // The sources open with different words, so the first insert alone tells which one was used.
    void documentSource_data() {
        QTest::addColumn<QString>("annotated");  // JSON text, empty: none
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("firstInsert");
        const QString saved = R"([{"insert":"Saved "},{"insert":"mark","attributes":{"background":"#FFFF00"}},{"insert":"\n"}])";
        QTest::newRow("saved document wins") << saved << "**Fresh** text" << "Saved ";
        // The list has an element but no insert in it, so it counts as nothing saved.
        QTest::newRow("empty list object") << "[{}]" << "Fresh text" << "Fresh text";
        QTest::newRow("empty list") << "[]" << "Fresh text" << "Fresh text";
        // One element without an insert rejects the whole saved document, even though the "ok"
        // before it is well formed.
        QTest::newRow("broken saved element") << R"([{"insert":"ok"},{"attributes":{}}])" << "Fresh text" << "Fresh text";
        QTest::newRow("not a list") << R"({"insert":"x"})" << "Fresh text" << "Fresh text";
        QTest::newRow("blank explanation") << QString() << "   " << "No explanation available\n";
        // Shows that `documentFor` runs the clean-up itself: three dashes are a pair and one over,
        // which gives two.
        QTest::newRow("dashes cleaned") << QString() << "a---b" << "a--b";
    }
    // Saved annotations first, then the cleaned Markdown, then the one-line placeholder.
    void documentSource() {
        QFETCH(QString, annotated);
        QFETCH(QString, explanation);
        QFETCH(QString, firstInsert);
        std::optional<Json> saved;
        if (!annotated.isEmpty()) saved = Json::parse(annotated.toStdString());
        const QList<Json> doc = explanation_text::documentFor(saved, explanation);
        // Must come before `first()`, which may not be called on an empty list. A failed QVERIFY
        // leaves the method.
        QVERIFY(!doc.isEmpty());
        QCOMPARE(QString::fromStdString(doc.first()["insert"].get<std::string>()), firstInsert);
    }

    // A size is the base size times scale / 100. Headers 1 to 6 have bases 22, 20, 18, 16, 14 and
    // 12, and the other sized rows start from 16: a header 3 at 90 gives 18 × 0.9 = 16.2, a quote
    // at 50 gives 8, a list at 150 gives 24.
    void styleRule_data() {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("size");  // -1: left alone
        // The enum travels as an int, a type Qt Test can store in a column and print when a
        // comparison fails.
        QTest::addColumn<int>("tone");
        QTest::addColumn<double>("lineHeight");  // 0: default
        QTest::newRow("h3 at 90") << R"({"header":3})" << false << 90 << 16.2 << int(Tone::ink) << 0.0;
        QTest::newRow("h3 at 100") << R"({"header":3})" << false << 100 << 18.0 << int(Tone::ink) << 0.0;
        QTest::newRow("h1 dark") << R"({"header":1})" << true << 100 << 22.0 << int(Tone::ink) << 0.0;
        QTest::newRow("h2") << R"({"header":2})" << false << 100 << 20.0 << int(Tone::ink) << 0.0;
        QTest::newRow("h4") << R"({"header":4})" << true << 100 << 16.0 << int(Tone::ink) << 0.0;
        QTest::newRow("h5") << R"({"header":5})" << false << 100 << 14.0 << int(Tone::ink) << 0.0;
        QTest::newRow("h6") << R"({"header":6})" << false << 100 << 12.0 << int(Tone::ink) << 0.0;
        QTest::newRow("blockquote dark") << R"({"blockquote":true})" << true << 50 << 8.0 << int(Tone::ink) << 2.0;
        QTest::newRow("ordered list light") << R"({"list":"ordered"})" << false << 100 << 16.0 << int(Tone::ink) << 0.0;
        // The header rule is matched first. Background alone in the dark theme would leave the
        // size unset and turn the text black, as a later row shows.
        QTest::newRow("header wins over background") << R"({"header":2,"background":"#FFFF00"})" << true << 100 << 20.0 << int(Tone::ink) << 0.0;
        QTest::newRow("blockquote") << R"({"blockquote":true})" << false << 100 << 16.0 << int(Tone::ink) << 2.0;
        QTest::newRow("list") << R"({"list":"bullet"})" << true << 150 << 24.0 << int(Tone::ink) << 0.0;
        QTest::newRow("highlight light") << R"({"background":"#FFFF00"})" << false << 100 << 16.0 << int(Tone::ink) << 0.0;
        // In the dark theme a highlight or bold mark changes the tone and leaves the size unset,
        // while in the light theme the same marks set a size and keep the plain ink.
        QTest::newRow("highlight dark is black") << R"({"background":"#FFFF00"})" << true << 100 << -1.0 << int(Tone::black) << 0.0;
        QTest::newRow("bold dark") << R"({"bold":true})" << true << 100 << -1.0 << int(Tone::paleInk) << 0.0;
        QTest::newRow("bold light") << R"({"bold":true})" << false << 120 << 19.2 << int(Tone::ink) << 0.0;
    }
    void styleRule() {
        QFETCH(QString, attributes);
        QFETCH(bool, dark);
        QFETCH(int, scale);
        QFETCH(double, size);
        QFETCH(int, tone);
        QFETCH(double, lineHeight);
        const Style style = explanation_style::styleFor(Json::parse(attributes.toStdString()), dark, scale);
        // Compared first, so the dereference below is reached with a value present. The sizes are
        // products of doubles, hence the fuzzy comparison.
        QCOMPARE(style.pixelSize.has_value(), size >= 0);
        if (size >= 0) QVERIFY(qFuzzyCompare(*style.pixelSize, size));
        QCOMPARE(int(style.tone), tone);
        QCOMPARE(style.lineHeight.value_or(0.0), lineHeight);
    }

    // A document reads back as the operations it was built from (blocks, inline marks, embeds).
    void deltaRoundTrip() {
        // Block formats sit on the newline that ends the block, so "header" and "list" are
        // attributes of "\n" and not of the text. The newline that closes the divider's line has
        // no attributes, so it shares an insert with "First".
        const QList<Json> source = ops(R"([
            {"insert":"Heading"},{"insert":"\n","attributes":{"header":2}},
            {"insert":"Plain and "},{"insert":"bold","attributes":{"bold":true}},{"insert":"\n"},
            {"insert":{"divider":"hr"}},{"insert":"\nFirst"},{"insert":"\n","attributes":{"list":"bullet"}},
            {"insert":"Second"},{"insert":"\n","attributes":{"list":"bullet"}}])");
        ExplanationController controller(source);
        QCOMPARE(controller.toDelta(), source);
        // Heading, paragraph, divider and two list items. The source holds five newlines, so the
        // last one must not leave an empty sixth block behind.
        QCOMPARE(controller.document()->blockCount(), 5);
    }

    // The marker colours exactly the selection, reads back as a "background" mark and calls the
    // host once; with nothing selected it changes nothing and still calls the host.
    void highlightSelection() {
        ExplanationController controller(ops(R"([{"insert":"Mitral stenosis\n"}])"));
        // Not shown in this test, so the controller stays editable. The view serves to set the
        // selection and to read formats back.
        CommonExplanationWidget view(100, &controller);
        int saves = 0;
        CommonTool tool(&controller, [&] { ++saves; });

        const QList<Json> before = controller.toDelta();
        tool.highlight();
        QCOMPARE(saves, 1);
        QCOMPARE(controller.toDelta(), before);

        QTextCursor cursor(controller.document());
        cursor.setPosition(positionOf(controller, "stenosis"));
        // KeepAnchor leaves the anchor at 7, just after "Mitral ", and moves the position to 15,
        // which selects the eight letters. A plain `setPosition` would drop the selection.
        cursor.setPosition(positionOf(controller, "stenosis") + 8, QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);
        // Goes through the real button this time, so its connection to `highlight()` is tested
        // too.
        QTest::mouseClick(tool.highlightButton(), Qt::LeftButton);
        QCOMPARE(saves, 2);
        // The single insert splits into three, because the text before the word and the newline
        // after it must stay unmarked.
        QCOMPARE(controller.toDelta(), ops(R"([{"insert":"Mitral "},{"insert":"stenosis","attributes":{"background":"#FFFF00"}},{"insert":"\n"}])"));
        QCOMPARE(view.formatAt(positionOf(controller, "stenosis")).background().color(), QColor(QStringLiteral("#FFFF00")));
    }

    // The view scales its text, makes the controller read-only when shown, and shows the
    // placeholder for an empty document.
    void viewScalesAndLocks() {
        ExplanationController controller(ops(R"([{"insert":"Title"},{"insert":"\n","attributes":{"header":3}},{"insert":"Body\n"}])"));
        CommonExplanationWidget view(90, &controller);
        // Has to be checked before `show()`: building the view leaves the controller editable, and
        // showing it locks it.
        QVERIFY(!controller.isReadOnly());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(controller.isReadOnly());
        // Position 0 lies in the title, with 18 × 0.9, and the body below has 16 × 0.9. The pixel
        // size property is a whole number, so both are rounded.
        QCOMPARE(view.formatAt(0).property(QTextFormat::FontPixelSize).toInt(), 16);  // 16.2 rounded
        QCOMPARE(view.formatAt(positionOf(controller, "Body")).property(QTextFormat::FontPixelSize).toInt(), 14);  // 14.4 rounded
        QCOMPARE(view.placeholderText(), QStringLiteral("Start writing your notes..."));
    }

    void imageSource_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("plain base64 png") << base64Png() << true;
        // The same picture with a `data:` prefix is refused: the value must be bare base64.
        QTest::newRow("data address") << QStringLiteral("data:image/png;base64,") + base64Png() << false;
        QTest::newRow("not base64") << QStringLiteral("%%%not base64%%%") << false;
        // Decodes without trouble, but to bytes that are not an image, so here it is the picture
        // step that fails.
        QTest::newRow("base64 of text") << QString::fromLatin1(QByteArray("hello world").toBase64()) << false;
        QTest::newRow("empty") << QString() << false;
    }
    // A picture that cannot be had takes no space; the rest of the document still shows.
    void imageSource() {
        QFETCH(QString, value);
        QFETCH(bool, drawn);
        // The doubled braces matter: a list of key and value pairs becomes a JSON object, whereas
        // a single pair in braces would become an array.
        Json embed{{"insert", {{"image", value.toStdString()}}}};
        ExplanationController controller({Json{{"insert", "Before\n"}}, embed, Json{{"insert", "\nAfter\n"}}});
        CommonExplanationWidget view(100, &controller);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* images = view.findChild<ImageEmbedBuilder*>();
        QVERIFY(images);
        // "Before" and its newline take positions 0 to 6, so the picture sits at 7. The size is
        // asked of the builder directly, and one with a zero width or height counts as empty.
        const QSizeF size = images->intrinsicSize(controller.document(), positionOf(controller, "Before") + 7, view.formatAt(7));
        QCOMPARE(size.isEmpty(), !drawn);
        QVERIFY(controller.plainText().contains(QStringLiteral("After")));
    }

    // A tap on a picture opens it alone, in a dialog that is a panel on the page colour.
    void tappedImageOpensOnThePage_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void tappedImageOpensOnThePage() {
        QFETCH(bool, dark);
        QImage picture(120, 60, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        Json embed{{"insert", {{"image", bytes.toBase64().toStdString()}}}};
        ExplanationController controller({Json{{"insert", "Before\n"}}, embed, Json{{"insert", "\nAfter\n"}}});
        // Declared after the controller and so destroyed before it, taking the child view along
        // while the document still exists.
        QWidget window;
        theme_context::setDark(&window, dark);
        AppScope scope;
        auto* host = new KeepingHost;
        // The host has to be in the scope, and the scope attached to the window, before the click,
        // so that the tap reaches it. The raw pointer is kept to inspect the dialog later.
        scope.provideInstance<KitHost>(QStringLiteral("KitHost"), host);
        AppScope::attach(&window, &scope);
        auto* view = new CommonExplanationWidget(100, &controller, &window);
        window.resize(400, 300);
        view->resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTextCursor at(controller.document());
        at.setPosition(positionOf(controller, "Before") + 7);
        // The caret before the picture marks its left edge, in viewport coordinates, so the click
        // goes to the viewport, ten pixels in and at mid-height.
        const QRect caret = view->cursorRect(at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(caret.left() + 10, caret.center().y()));
        // Checked with no wait, so the dialog must have been handed over during the click itself.
        QVERIFY(host->dialog);
        QCOMPARE(host->dialog->objectName(), QStringLiteral("explanationImageZoom"));
        QVERIFY(host->dialog->property(kit_host::kOwnPanelDialogProperty).toBool());
        // Reparenting leaves the dialog hidden, but `grab()` draws hidden widgets too. It gets its
        // theme and size here because this host never shows it.
        host->dialog->setParent(&window);
        theme_context::setDark(host->dialog.get(), dark);
        host->dialog->resize(400, 300);
        const QImage shot = host->dialog->grab().toImage();
        // A pixel near the corner, which must have the page colour and not the picture's red.
        QCOMPARE(QColor(shot.pixel(2, 2)), AppTokens::scaffold(host->dialog.get()));
    }

    // The block light and dark, with a header, a list, a quote, a highlight and a divider, saved
    // for a look.
    void screenshots() {
        AppFonts::load();
        const QString out = build_paths::built(QStringLiteral("screenshots/explanation"));
        QDir().mkpath(out);
        for (bool dark : {false, true}) {
            QWidget panel;
            theme_context::setDark(&panel, dark);
            panel.setAutoFillBackground(true);
            QPalette palette = panel.palette();
            // Window paints the panel itself, and Base is the role a Qt text view fills its
            // background with, so both get the surface colour to avoid a visible edge between
            // them.
            palette.setColor(QPalette::Window, AppTokens::surface(&panel));
            palette.setColor(QPalette::Base, AppTokens::surface(&panel));
            panel.setPalette(palette);
            auto* col = new QVBoxLayout(&panel);
            // With no saved document given, the Markdown goes through the clean-up and is
            // converted. Its single dashes, as in the list markers, are left alone.
            ExplanationController controller(explanation_text::documentFor(std::nullopt, QStringLiteral(
                "## Mitral stenosis\n\nThe **opening snap** follows S2; a shorter S2-OS gap means tighter stenosis.\n\n"
                "- Loud S1\n- Mid-diastolic rumble\n\n> Pearl: the gap shortens as the stenosis worsens.\n")));
            QTextCursor cursor(controller.document());
            const int at = controller.plainText().indexOf(QStringLiteral("opening snap"));
            cursor.setPosition(at);
            cursor.setPosition(at + 12, QTextCursor::KeepAnchor);
            // No view exists yet, so the selection, twelve characters long, is set on the
            // controller itself. The background has to be applied now, before showing the view
            // makes the controller read-only.
            controller.setSelection(cursor);
            controller.applyBackground(ExplanationController::highlightColor());
            col->addWidget(new CommonTool(&controller, [] {}, &panel));
            // The stretch of 1 gives the view the height that the tool leaves over.
            col->addWidget(new CommonExplanationWidget(100, &controller, &panel), 1);
            panel.resize(520, 420);
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            // Runs the event loop a little longer, so pending layout and paint work can finish
            // before the grab.
            QTest::qWait(50);
            QVERIFY(testing_support::saveShot(panel.grab(), out + (dark ? QStringLiteral("/explanation_dark.png") : QStringLiteral("/explanation_light.png"))));
        }
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output must be included after it
// for the slots to be found.
REGISTER_TEST(ExplanationViewTest);
#include "explanation_view_test.moc"

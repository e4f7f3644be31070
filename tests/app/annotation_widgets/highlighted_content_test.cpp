/*
 * Checks the highlighted text view, the highlight manager and the sticky notes sheet without a
 * server or real waiting for loads. Each test gets a new AnnotationWorld with canned replies and a
 * virtual clock, and one AnnotationService on top of it that the widgets share. A test acts on a
 * widget, lets highlightTestSettle() run timers and events, and reads the widget's state. To see
 * what would be stored, flushed() pushes the pending edits out and hands back the last bundle that
 * was PUT. Some manager checks use a plain list in place of the service.
 */
#include <QCoreApplication>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QAbstractButton>
#include <algorithm>

#include "app/core/app_scope.h"
#include "app/helpers/service_roots.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/annotation_tool_button.h"
#include "app/widgets/highlight_manager_sheet.h"
#include "app/widgets/highlighted_smart_content.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/sticky_notes_sheet.h"
#include "tests/app/annotation_services/annotation_world.h"
#include "tests/support/test_registry.h"

using annotation_testing::AnnotationWorld;
using solution_annotation::HighlightAnnotation;
using solution_annotation::StickyNote;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// "RV" occurs twice, at offsets 4 and 53, and "V4R" is not a match. Tests that search from offset
// 10 therefore find the second one.
const QString kHighlightText = QStringLiteral("The RV is supplied by the RCA. Record V4R early: the RV sign fades.");

// Moves the virtual clock by 400 ms in 40 steps. Events are handled after each step, so a timer
// started by one event can still fire in a later step; a single jump of 400 ms would not allow
// that.
void highlightTestSettle(VirtualClock& clock) {
    for (int i = 0; i < 40; ++i) {
        clock.advance(10);
        QCoreApplication::processEvents();
    }
}

QWidget* highlightTestView(const QString& rendered, double size, QWidget* parent) {
    SmartContent::Props props;
    props.text = rendered;
    props.fontSize = size;
    props.selectable = true;
    return new SmartContent(props, ContentEnv{}, parent);
}

// Leaves the id and source hash unset. Tests that need either one set it themselves.
HighlightAnnotation highlightTestMark(qint64 s, qint64 e, const char* color = "yellow") {
    HighlightAnnotation h;
    h.startOffset = s;
    h.endOffset = e;
    h.color = QString::fromLatin1(color);
    return h;
}

// Answers every dialog at once with `answer`, remembering what it was asked.
class StickyAnswerHost : public KitHost {
public:
    QVariant answer;
    QStringList asked;
    // The host disposes of the content itself, since it never puts it on screen.
    QCoro::Task<QVariant> showSheet(QWidget*, QWidget* content, bool) override {
        delete content;
        co_return QVariant();
    }
    QCoro::Task<QVariant> showDialog(QWidget*, QWidget* content, bool) override {
        // The name has to be read before the content is deleted. A QCoro task starts running when
        // it is called, so the question is recorded and the answer ready without any event loop
        // turn.
        asked << content->accessibleName();
        delete content;
        co_return answer;
    }
    bool close(QWidget*, const QVariant&) override { return false; }
    QCoro::Task<QVariant> pushNamed(QWidget*, QString, QVariant) override { co_return QVariant(); }
    bool maybePop(QWidget*) override { return false; }
    QCoro::Task<QVariant> pushPage(QWidget*, QWidget*, QString) override { co_return QVariant(); }
};

}  // namespace

// The highlighted content view, its manager and the sticky notes sheet over one service on a
// fake transport.
class HighlightedContentTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AnnotationWorld> world_;
    // Declared after world_ and reset before it in cleanup(), because the service works with the
    // world's transport and outbox path.
    std::unique_ptr<solution_annotation::AnnotationService> service_;

    // Builds a shown and loaded view on the "explanation" surface of q1, whatever surface the
    // given props name; empty text becomes kHighlightText. Notices are connected before the view
    // is shown, so a message sent during loading is caught too.
    std::unique_ptr<HighlightedSmartContent> makeView(HighlightedSmartContent::Props props = {}, QStringList* notices = nullptr) {
        if (props.text.isEmpty()) props.text = kHighlightText;
        props.collection = QStringLiteral("question");
        props.questionId = QStringLiteral("q1");
        props.surface = QStringLiteral("explanation");
        auto view = std::make_unique<HighlightedSmartContent>(service_.get(), props, &highlightTestView, nullptr);
        if (notices) connect(view.get(), &HighlightedSmartContent::notice, this, [notices](const QString& m) { *notices << m; });
        view->resize(480, 200);
        view->show();
        highlightTestSettle(world_->clock());
        return view;
    }
    // The virtual clock stands still unless moved, so it is set to advance by itself while the
    // flush is awaited, then stopped again for tests that step it. The result is the latest PUT of
    // the whole test, which means a flush with nothing new to send returns the earlier bundle.
    // With no PUT at all it is a null Json.
    Json flushed() {
        world_->clock().setAutoAdvance(true);
        testing_support::awaitTask(service_->flushPending());
        world_->clock().setAutoAdvance(false);
        return world_->puts() ? world_->putBundle(world_->puts() - 1) : Json();
    }

private slots:
    // By default the server knows no annotations and accepts each save. A test that wants stored
    // data registers another GET reply before it opens a view.
    void init() {
        world_ = std::make_unique<AnnotationWorld>();
        world_->net().on("GET", AnnotationWorld::endpoint(), AnnotationWorld::bundleReply(Json::object()));
        world_->net().on("PUT", AnnotationWorld::endpoint(), Answer::json(200, R"({"success":true})"));
        service_ = std::make_unique<solution_annotation::AnnotationService>(PlatformHttp(), world_->outboxPath());
    }
    void cleanup() {
        service_.reset();
        world_.reset();
    }

    // Selecting the second "RV" in the rendered text and tapping blue marks that one.
    void selectionMarksItsOwnOccurrence() {
        auto view = makeView();
        QVERIFY(view->loaded());
        QVERIFY(!view->toolbarVisible());
        RichTextView* text = view->contentView()->findChildren<RichTextView*>().first();
        // Searching from offset 10 gives 53, so the selection is 53 to 55. A match by text alone
        // would have found the "RV" at 4.
        const int second = text->plainText().indexOf(QStringLiteral("RV"), 10);
        text->select(second, second + 2);
        QVERIFY(view->toolbarVisible());
        view->chooseColor(QStringLiteral("blue"));
        QCOMPARE(view->highlights().size(), 1);
        QCOMPARE(view->highlights().first().startOffset, kHighlightText.indexOf(QStringLiteral("RV"), 10));
        // The tag closes directly after "RV", so the mark holds just the two selected letters.
        QVERIFY(view->renderSource().contains(QStringLiteral("#662196F3\">RV</mark>")));
        // The selection stays: another colour adds a second highlight over it; the eraser takes both.
        view->chooseColor(QStringLiteral("pink"));
        QCOMPARE(view->highlights().size(), 2);
        // No new selection is made here: the eraser works on the range that is still selected and
        // removes each highlight lying over it.
        view->toggleEraser();
        QVERIFY(view->highlights().isEmpty());
        const Json saved = flushed();
        // The emptied list is sent as an empty array; at() needs the key to be present.
        QCOMPARE(saved.at("highlights").size(), 0u);
    }

    // The bar floats over the content's bottom edge, centred, without pushing the content down,
    // and keeps that place when the view is resized; a content shorter than the bar makes room.
    void toolbarFloatsOverTheBottomEdge_data() {
        // One row grows the view and the other shrinks it, so a bar that keeps its old position
        // shows up in both directions.
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("resized");
        QTest::newRow("wider") << QSize(480, 200) << QSize(720, 260);
        QTest::newRow("narrower") << QSize(720, 260) << QSize(520, 180);
    }
    void toolbarFloatsOverTheBottomEdge() {
        QFETCH(QSize, first);
        QFETCH(QSize, resized);
        auto view = makeView();
        view->resize(first);
        highlightTestSettle(world_->clock());
        // Taken before the selection brings up the bar, to compare with the geometry once the bar
        // is visible.
        const QRect contentBefore = view->contentView()->geometry();
        view->setSelection(QStringLiteral("RCA"));
        highlightTestSettle(world_->clock());
        QWidget* bar = view->toolbar();
        QVERIFY(bar->isVisible());
        for (const QSize& size : {first, resized}) {
            view->resize(size);
            highlightTestSettle(world_->clock());
            // The text's bottom edge, however much room the view was given.
            RichTextView* text = view->contentView()->findChildren<RichTextView*>().last();
            // The text widget can be taller than its text, so the end of the text is worked out
            // from the height it needs at its present width, in the view's coordinates.
            const int textBottom = text->mapTo(view.get(), QPoint(0, 0)).y() + text->heightForWidth(text->width());
            const QRect g = bar->geometry();
            // The bar must begin above the end of the text and reach at least down to it.
            // QRect::bottom() is the last row inside the rectangle, hence the + 1.
            QVERIFY2(g.top() < textBottom && textBottom <= g.bottom() + 1,
                     qPrintable(QStringLiteral("bar %1..%2, text ends at %3").arg(g.top()).arg(g.bottom()).arg(textBottom)));
            // Compares the gaps left and right of the bar. In a view 480 wide, a bar from 100 to
            // 379 leaves 100 on the left and 480 - 1 - 379 = 100 on the right. One pixel of
            // difference is allowed, for an odd remainder cannot be split evenly.
            QVERIFY2(std::abs(g.left() - (view->width() - 1 - g.right())) <= 1, qPrintable(QStringLiteral("bar at %1..%2 in %3").arg(g.left()).arg(g.right()).arg(view->width())));
        }
        view->resize(first);
        highlightTestSettle(world_->clock());
        // The bar is still showing at this point, so equal geometry means that it takes no room
        // from the content.
        QCOMPARE(view->contentView()->geometry(), contentBefore);
        // A one-line view still shows the whole bar.
        view->resize(first.width(), 10);
        highlightTestSettle(world_->clock());
        QVERIFY(bar->geometry().top() >= 0);
        QVERIFY(view->height() >= bar->height());
    }

    // The renderer draws a mark's "#RRGGBBAA" background with its alpha last, as CSS reads it.
    void marksDrawInTheirColour() {
        auto view = makeView();
        view->setSelection(QStringLiteral("supplied"));
        view->chooseColor(QStringLiteral("blue"));
        RichTextView* text = view->contentView()->findChildren<RichTextView*>().first();
        QTextCursor cursor(text->document());
        // QTextCursor::charFormat() describes the character before the cursor. "supplied" starts
        // at 10, so position 12 is inside the word and the format read is that of its second
        // letter.
        cursor.setPosition(text->plainText().indexOf(QStringLiteral("supplied")) + 2);
        const QColor drawn = cursor.charFormat().background().color();
        QCOMPARE(drawn.rgba(), qRgba(0x21, 0x96, 0xF3, 0x66));
    }

    void messagesWithoutAnAnchor_data() {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("message");
        // The empty string means that setSelection() is not called at all, while "zzz" in the next
        // row is a selection that occurs nowhere in the text. Either way there is one message and
        // no highlight.
        QTest::newRow("nothing selected") << QString() << "Select text first, then tap a color";
        QTest::newRow("not in the source") << "zzz" << "Couldn't anchor selection — try again.";
    }
    void messagesWithoutAnAnchor() {
        QFETCH(QString, selection);
        QFETCH(QString, message);
        auto view = makeView();
        QStringList notices;
        connect(view.get(), &HighlightedSmartContent::notice, this, [&notices](const QString& m) { notices << m; });
        if (!selection.isEmpty()) view->setSelection(selection);
        view->applyHighlight();
        QCOMPARE(notices, QStringList{message});
        QVERIFY(view->highlights().isEmpty());
    }

    // The question's older highlights move into the bundle once, with the restore message; after
    // the student clears them, opening the question again does not bring them back.
    void legacyHighlightsMigrateOnce() {
        HighlightedSmartContent::Props props;
        props.hasLegacyHighlights = true;
        // Laid end to end, the inserts spell the start of kHighlightText: 6 characters, then 20,
        // then 3. The two pieces with a background therefore cover 0 to 6 and 26 to 29, and the
        // plain one between them makes no highlight.
        props.legacyOps = QList<Json>{Json{{"insert", "The RV"}, {"attributes", {{"background", "#ffeb3b"}}}},
                                      Json{{"insert", " is supplied by the "}},
                                      Json{{"insert", "RCA"}, {"attributes", {{"background", "#2196f3"}}}}};
        QStringList notices;
        {
            auto view = makeView(props, &notices);
            QCOMPARE(view->highlights().size(), 2);
            // Sent while the view loads, so it is seen only because makeView() connects the list
            // before showing the view.
            QCOMPARE(notices, QStringList{QStringLiteral("Restored 2 highlights from your previous review")});
            const Json saved = flushed();
            QCOMPARE(saved.at("highlights").size(), 2u);
            QVERIFY(!saved.contains("legacy"));
            // Clearing is flushed as well, so the empty list is saved before the view is destroyed
            // at the end of the scope.
            view->clearAll();
            QCOMPARE(flushed().at("highlights").size(), 0u);
        }
        service_->invalidateAll();
        // Gets the same props, old highlights included, and must still come up empty.
        auto again = makeView(props);
        QVERIFY(again->highlights().isEmpty());
    }

    // Highlights made on another version of the text are neither drawn nor kept by this view.
    void otherSourceHashesAreNotShown() {
        Json stored = Json::object();
        // Two marks are stored: 0 to 3 with a foreign hash and 4 to 6 with none. The view shows
        // the second, so a missing hash does not rule a highlight out.
        HighlightAnnotation other = highlightTestMark(0, 3);
        other.sourceHash = QStringLiteral("9-1");
        stored["highlights"] = Json::array({other.toJson(), highlightTestMark(4, 6).toJson()});
        // Has to be in place before makeView(), which loads the bundle.
        world_->net().on("GET", AnnotationWorld::endpoint(), AnnotationWorld::bundleReply(stored));
        auto view = makeView();
        QCOMPARE(view->highlights().size(), 1);
        // The stand-alone manager lists every stored highlight of the surface.
        HighlightManagerSource source;
        // Reads the bundle the service holds once the view has loaded it; the result is
        // dereferenced unchecked, so the view must come first.
        source.list = [this] { return service_->cachedFor("question", "q1")->highlights; };
        HighlightManagerSheet sheet(source);
        QCOMPARE(sheet.rowCount(), 2);
    }

    void managerSnippetsAndActions() {
        // The three ranges cover the snippet cases: 300 to 310 lies past the end of the source, 0
        // to 130 is too long for a row, and 0 to 7 fits.
        QList<HighlightAnnotation> list{highlightTestMark(300, 310), highlightTestMark(0, 130), highlightTestMark(0, 7)};
        list[2].id = QStringLiteral("srv-1");
        HighlightManagerSource source;
        source.sourceText = QString(120, QLatin1Char('a')) + QStringLiteral("\nbbbbbbbbbbbbbbbb");
        source.emptyText = QStringLiteral("No highlights yet on this question.");
        // Both functions refer to the local list, so the sheet reads back what it has just saved.
        // The list is declared before the sheet and outlives it.
        source.list = [&list] { return list; };
        source.save = [&list](QList<HighlightAnnotation> next) { list = next; };
        HighlightManagerSheet sheet(source);
        QCOMPARE(sheet.titleText(), QStringLiteral("Manage highlights · 3"));
        QCOMPARE(sheet.snippetAt(0), QStringLiteral("(empty range)"));
        // The 130 characters are cut to the first 117 and an ellipsis, which ends the snippet
        // before the line break at offset 120.
        QCOMPARE(sheet.snippetAt(1), QString(117, QLatin1Char('a')) + QStringLiteral("…"));
        // Each row's bin is drawn in the danger colour.
        const auto buttons = sheet.findChildren<AnnotationToolButton*>();
        const auto bins = std::count_if(buttons.begin(), buttons.end(), [](const AnnotationToolButton* b) {
            return b->accessibleName() == QStringLiteral("Delete highlight") && b->look() == AnnotationToolButton::Look::danger;
        });
        QCOMPARE(int(bins), 3);
        // Recolouring to its own colour still writes it, without its id.
        sheet.recolorAt(2, QStringLiteral("yellow"));
        QVERIFY(!list[2].id);
        // The remaining rows move up after each deletion, so index 0 is right all three times.
        sheet.deleteAt(0);
        sheet.deleteAt(0);
        sheet.deleteAt(0);
        QCOMPARE(sheet.rowCount(), 0);
        QVERIFY(!sheet.clearAllShown());
        QCOMPARE(sheet.titleText(), QStringLiteral("Manage highlights · 0"));
    }

    // The bin asks "Delete this note?": Cancel keeps the note, Delete removes it.
    void stickyNoteDeleteAsksFirst() {
        AppScope scope;
        auto* host = new StickyAnswerHost;
        scope.provideInstance<KitHost>(QStringLiteral("KitHost"), host);
        StickyNotesSheet sheet(service_.get(), "question", "q1", false, {});
        // Lets the sheet find the answering host. It must be done before the first bin is clicked,
        // or the question would not reach it.
        AppScope::attach(&sheet, &scope);
        sheet.resize(420, 500);
        sheet.QWidget::show();
        highlightTestSettle(world_->clock());
        sheet.startComposing();
        sheet.setComposerText(QStringLiteral("Nitrates: avoid in RV infarct"));
        QVERIFY(sheet.addNote());
        // Buttons are found by accessible name, so renaming the bin breaks this search. One note
        // must give exactly one bin.
        QList<QAbstractButton*> bins;
        for (QAbstractButton* b : sheet.findChildren<QAbstractButton*>())
            if (b->accessibleName() == QStringLiteral("Delete note")) bins << b;
        QCOMPARE(bins.size(), 1);
        // The host reads its answer when the dialog is asked for, so it is set before the click.
        host->answer = false;
        QTest::mouseClick(bins.first(), Qt::LeftButton);
        highlightTestSettle(world_->clock());
        QCOMPARE(host->asked, QStringList{"Delete this note?"});
        QCOMPARE(sheet.notes().size(), 1);
        // Holding the note's text asks too; clicking it edits the note.
        QAbstractButton* body = nullptr;
        for (QAbstractButton* b : sheet.findChildren<QAbstractButton*>())
            if (b->accessibleName() == QStringLiteral("Nitrates: avoid in RV infarct")) body = b;
        QVERIFY(body);
        QTest::mousePress(body, Qt::LeftButton);
        // The button is held for 600 ms of real time; the virtual clock is not moved until after
        // the release.
        QTest::qWait(600);
        QTest::mouseRelease(body, Qt::LeftButton);
        highlightTestSettle(world_->clock());
        QCOMPARE(host->asked.size(), 2);
        // The release that ends a hold must not count as a click as well, or the note would open
        // for editing.
        QVERIFY(!sheet.editingIndex());
        // Uses the same button again, so the refused deletion must have left the note's row in
        // place.
        QTest::mouseClick(body, Qt::LeftButton);
        QCOMPARE(sheet.editingIndex(), std::optional<int>(0));
        sheet.cancelEditing();
        host->answer = true;
        // Awaiting the task makes sure that the question has been answered and the note removed
        // before the count is checked.
        testing_support::awaitTask(sheet.confirmDelete(0));
        QCOMPARE(sheet.notes().size(), 0);
        QCOMPARE(flushed().at("sticky_notes").size(), 0u);
    }

    void stickyNoteSavedAsCard_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("created") << 200 << QStringLiteral("Saved to your flashcards");
        QTest::newRow("refused") << 500 << QStringLiteral("Could not save card right now");
    }
    // "Save as card" sends the note's text as the answer and "My note: …" as the question.
    void stickyNoteSavedAsCard() {
        QFETCH(int, status);
        QFETCH(QString, message);
        const QString path = QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/student/note-cards");
        // Both rows get the same body, so only the status decides between the two messages.
        world_->net().on("POST", path, Answer::json(status, R"({"data":{"card":{"question_id":"q1","created_at":"2026-01-02T03:04:05Z"}}})"));
        StickyNotesSheet sheet(service_.get(), "question", "q1", false, {});
        QStringList notices;
        connect(&sheet, &StickyNotesSheet::notice, this, [&notices](const QString& m) { notices << m; });
        sheet.resize(420, 500);
        sheet.QWidget::show();
        highlightTestSettle(world_->clock());
        sheet.startComposing();
        // One character more than the 60 that the question quotes. The question must then hold 60
        // of them and an ellipsis, while the answer holds all 61 without the surrounding blanks.
        const QString body = QString(61, QLatin1Char('x'));
        sheet.setComposerText(QStringLiteral("  ") + body + QStringLiteral("  "));
        QVERIFY(sheet.addNote());
        world_->clock().setAutoAdvance(true);
        testing_support::awaitTask(sheet.saveAsCard(0));
        QCOMPARE(notices, QStringList{message});
        // A refused card is not sent a second time either.
        QCOMPARE(world_->net().count("POST", path), 1);
        HttpRequest sent;
        // The transport records other requests too, such as the sheet's own load, so the POST is
        // picked out by method.
        for (const HttpRequest& r : world_->net().requests)
            if (r.method == "POST") sent = r;
        const Json card = json_kit::parse(sent.body);
        QCOMPARE(QString::fromStdString(card.value("answer", std::string())), body);
        QCOMPARE(QString::fromStdString(card.value("question", std::string())), QStringLiteral("My note: \"") + body.left(60) + QStringLiteral("…\""));
        QCOMPARE(QString::fromStdString(card.value("source_note_id", std::string())), sheet.notes().first().id.value());
    }

    void stickyNotesAddEditDelete() {
        StickyNotesSheet sheet(service_.get(), "question", "q1", false, {});
        sheet.resize(420, 500);
        sheet.QWidget::show();
        highlightTestSettle(world_->clock());
        QVERIFY(!sheet.loading());
        QCOMPARE(sheet.countText(), QStringLiteral("No notes yet"));
        sheet.startComposing();
        sheet.setComposerText(QStringLiteral("   "));
        // A text of blanks alone is refused and adds no note.
        QVERIFY(!sheet.addNote());
        sheet.setComposerColor(QStringLiteral("#80DEEA"));
        sheet.setComposerText(QStringLiteral("  V4R within 12 h  "));
        QVERIFY(sheet.addNote());
        QCOMPARE(sheet.countText(), QStringLiteral("1 note"));
        // Taken before the edit, to check that the saved note is still the same one and not a
        // replacement under a new id.
        const QString id = sheet.notes().first().id.value();
        QVERIFY(sheet.saveEdit(0, QStringLiteral("V4R first"), QStringLiteral("#F48FB1")));
        const Json saved = flushed();
        QCOMPARE(saved.at("sticky_notes").size(), 1u);
        QCOMPARE(saved.at("sticky_notes")[0].value("body", std::string()), std::string("V4R first"));
        QCOMPARE(QString::fromStdString(saved.at("sticky_notes")[0].value("id", std::string())), id);
        QCOMPARE(saved.at("sticky_notes")[0].value("color", std::string()), std::string("#F48FB1"));
        sheet.deleteAt(0);
        QCOMPARE(flushed().at("sticky_notes").size(), 0u);
        // A colour that is not written as hex falls back to an opaque default. A hex colour keeps
        // its digits and gets FF in front as alpha.
        QCOMPARE(StickyNotesSheet::colorFromHex(QStringLiteral("yellow")), 0xFFFFE082u);
        QCOMPARE(StickyNotesSheet::colorFromHex(QStringLiteral("#80DEEA")), 0xFF80DEEAu);
    }

    // A note anchored elsewhere on the surface is edited like the others: only its body and
    // colour change; its id and all five anchor fields stay, and an unknown colour is kept.
    void editingAnAnchoredNoteKeepsItsAnchor() {
        StickyNote anchored;
        anchored.id = QStringLiteral("n-anchor");
        anchored.body = QStringLiteral("Read the qualifier");
        anchored.color = QStringLiteral("yellow");
        anchored.offset = 42;
        anchored.x = 0.25;
        anchored.y = 0.75;
        anchored.paragraphIndex = 3;
        anchored.paragraphQuote = QStringLiteral("in the absence of");
        // The note is put straight into the service, as the server's canned reply holds none.
        service_->mutateAndSave(QStringLiteral("question"), [anchored](solution_annotation::AnnotationBundle& b) { b.stickyNotes = {anchored}; },
                                QStringLiteral("q2"), QStringLiteral("explanation"));
        // Sends the seeded note out first, so that the later flushed() call returns the bundle
        // with the edit.
        flushed();
        StickyNotesSheet sheet(service_.get(), "question", "q2", false, {});
        sheet.resize(420, 500);
        sheet.QWidget::show();
        highlightTestSettle(world_->clock());
        QCOMPARE(sheet.notes(), QList<StickyNote>{anchored});
        QVERIFY(sheet.saveEdit(0, QStringLiteral("  Reread the qualifier "), QStringLiteral("yellow")));
        // A copy with only the body changed. Comparing whole notes makes a change in any other
        // compared field fail, and the blanks around the new text must be gone.
        StickyNote expected = anchored;
        expected.body = QStringLiteral("Reread the qualifier");
        QCOMPARE(sheet.notes(), QList<StickyNote>{expected});
        const Json saved = flushed().at("sticky_notes")[0];
        QCOMPARE(saved.value("id", std::string()), std::string("n-anchor"));
        QCOMPARE(saved.value("color", std::string()), std::string("yellow"));
        // The anchor fields sit in an object of their own in the saved note. The fallback of -1
        // differs from each expected value, so a field that was dropped fails the comparison.
        QCOMPARE(saved.at("anchor").value("offset", -1), 42);
        QCOMPARE(saved.at("anchor").value("paragraph_index", -1), 3);
        QCOMPARE(saved.at("anchor").value("paragraph_quote", std::string()), std::string("in the absence of"));
        QCOMPARE(saved.at("anchor").value("x", -1.0), 0.25);
        QCOMPARE(saved.at("anchor").value("y", -1.0), 0.75);
    }
};

REGISTER_TEST(HighlightedContentTest);
#include "highlighted_content_test.moc"

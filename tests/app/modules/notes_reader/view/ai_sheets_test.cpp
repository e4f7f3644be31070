/*
 * Opens the AI sheets, chapter panels and quick recall sheet as real widgets in a shown window,
 * feeds them from in-memory services and checks what they display, request and send. A typical
 * test builds the host window, then the fake services, then the widget, opens it and waits until
 * loading ends before reading anything, because the services are coroutines. The service lambdas
 * keep a pointer to the fake world, so replies can be changed between two actions of one test, and
 * the recorded calls show what the widget asked for. The due-time test calls a plain function
 * without a window, and the last test replaces the fakes with the app's own services against a
 * sandbox.
 */
#include <QCoroTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/rounded_box.h"
#include "app/shell/overlay_layer.h"
#include <QDir>
#include "app/modules/notes_reader/notes_reader_ai.h"
#include "app/modules/notes_reader/view/ai_chapter_panel.h"
#include "app/modules/notes_reader/view/ai_explain_sheet.h"
#include "app/modules/notes_reader/view/ai_page_sheets.h"
#include "app/modules/notes_reader/view/ai_quick_recall_sheet.h"
#include "app/services/enrichment/notes_ai_service.h"
#include "app/services/enrichment/notes_enrichment_service.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using testing_support::SandboxScreenWorld;

namespace {

// The index is the page number counted from 1, as the lookups and titles use it. It is not the
// position in the chapter's list, so page 3 is c.pages[2].
NotesEnrichmentPage aiTestPage(qint64 index, QString summary = {}) {
    NotesEnrichmentPage p;
    p.pageIndex = index;
    p.summary = std::move(summary);
    return p;
}

// The flags decide both how many options there are and which are right: {true, false} gives
// "Option 1" as correct and "Option 2" as wrong. A pageRef left at 0 means the question names no
// page, and the quiz sheet then shows no page chip for it.
NotesMcq aiTestMcq(const QString& question, QList<bool> correct, qint64 pageRef = 0) {
    NotesMcq q;
    q.question = question;
    q.pageRef = pageRef;
    q.explanation = "Because.";
    for (int i = 0; i < correct.size(); ++i) q.options << NotesMcqOption{QStringLiteral("Option %1").arg(i + 1), correct[i]};
    return q;
}

// A chapter of four pages: questions on pages 2 and 3, recall cards on page 3, topics on 4.
NotesEnrichmentChapter aiTestChapter() {
    // Many expected values below are counted from this fixture: three questions in all, two recall
    // cards, eleven key terms and four page records. Changing an entry here shifts titles, pill
    // counts and fallback messages in several tests.
    NotesEnrichmentChapter c;
    c.chapterSummary = "Coronary disease from plaque to infarct.";
    c.chapterTakeaways = {"Troponin is the marker.", "ECG first."};
    c.chapterHighYield = {"STEMI: reperfusion within 90 minutes."};
    c.chapterTopics = {"Cardiology"};
    // Page 1 has a summary of spaces only and page 4 has none at all. The two differ on purpose in
    // the tests: the summary panel counts the blank one but not the absent one, while the summary
    // sheet calls both tiles empty.
    c.pages << aiTestPage(1, "   ") << aiTestPage(2, "Plaque rupture.") << aiTestPage(3, "Troponin kinetics.") << aiTestPage(4);
    // The second question gives no page reference although it sits on page 2, which is the case
    // without a chip. All its options are right, so any choice must mark all three as correct.
    c.pages[1].mcqs << aiTestMcq("Most specific marker?", {true, false}, 2) << aiTestMcq("All true?", {true, true, true});
    // With no right option, a choice can only be marked wrong and the other row has to stay
    // neutral.
    c.pages[2].mcqs << aiTestMcq("No option marked?", {false, false}, 3);
    // The third field is the extra line that appears with the answer once a card is revealed; the
    // second card leaves it blank.
    c.pages[2].recallBlanks << NotesRecallBlank{"Troponin peaks at ____ h.", "24", "Stays up for days"} << NotesRecallBlank{"CK-MB returns in ____ h.", "72", ""};
    // Only pages 3 and 4 carry a difficulty or topics. That makes page 2 a page without page info,
    // although it has a summary, questions and key terms.
    c.pages[2].difficulty = "hard";
    c.pages[3].topics = {"Valves"};
    c.pages[3].difficulty = "Medium";
    // Eleven terms are more than a summary tile shows: the tile stops at 8, while the info sheet
    // must list all 11.
    for (int i = 0; i < 11; ++i) c.pages[1].keyTerms << QStringLiteral("term%1").arg(i + 1);
    return c;
}

// Services that answer from a fixed chapter (or nothing) and record what was asked.
struct FakeAiWorld {
    // Both the chapter and the page service read this one value, so calling reset() makes every
    // page absent as well as the chapter.
    std::optional<NotesEnrichmentChapter> chapter = aiTestChapter();
    // Requests are kept in order and with repeats, so a test can tell one fetch of page 1 from
    // two.
    QList<qint64> pagesAsked;
    int chapterCalls = 0;
    struct Explain {
        // One record for each explain request, holding the arguments in the order the service
        // received them.
        AiExplainMode mode;
        QString question, pageCtx, chapterCtx, contentId;
    };
    QList<Explain> explains;
    // The reply every explain request gets until a test replaces it. The first field tells success
    // from failure; a failure without an error text must end up as the sheet's own "AI request
    // failed".
    NotesAiResponse explainReply{true, "**Plaque** rupture\nthen thrombus.", std::nullopt};
    AiStackResult stackReply;
    QList<QPair<QString, qint64>> recalls;
    // Read at the moment of each call, so a test can refuse the first save and accept the second
    // on the same open sheet.
    bool recallAccepted = true;

    // Each lambda captures this object's address, so the fake world must not be moved or copied
    // while a widget holds its services. Replies are read at call time, which lets a test set them
    // after this method has returned. None of the bodies awaits anything, so a call is recorded
    // and answered without a pause between the two.
    AiServices services() {
        AiServices s;
        s.chapter = [this](QString, QString) -> QCoro::Task<std::optional<NotesEnrichmentChapter>> {
            ++chapterCalls;
            co_return chapter;
        };
        // The request is recorded before the lookup, so pages without a record show up in
        // pagesAsked too. The search compares pageIndex and not the list position: asking for 4
        // finds c.pages[3], asking for 9 finds nothing.
        s.page = [this](QString, qint64 page, QString) -> QCoro::Task<std::optional<NotesEnrichmentPage>> {
            pagesAsked << page;
            if (chapter)
                for (const NotesEnrichmentPage& p : chapter->pages)
                    if (p.pageIndex == page) co_return p;
            co_return std::nullopt;
        };
        s.explain = [this](AiExplainMode mode, QString q, QString pc, QString cc, QString id) -> QCoro::Task<NotesAiResponse> {
            explains << Explain{mode, q, pc, cc, id};
            co_return explainReply;
        };
        // The arguments are ignored; the test decides the outcome through stackReply, which must
        // be set before the button is clicked.
        s.startCards = [this](QString, QString, int) -> QCoro::Task<AiStackResult> { co_return stackReply; };
        // The text is stored just as it arrives, so any trimming the tests see was done by the
        // sheet. A refused recall is recorded as well, which is why a retry brings the count to 2.
        s.respondRecall = [this](QString text, qint64 rating) -> QCoro::Task<bool> {
            recalls << qMakePair(text, rating);
            co_return recallAccepted;
        };
        return s;
    }
};

// A window the sheets open over, drawn light or dark; screenshots under build/screenshots/notes_reader.
struct AiSheetHost {
    QWidget window;
    explicit AiSheetHost(bool dark) {
        // Fonts are loaded once for the whole process, however many hosts the tests create.
        static bool fontsLoaded = false;
        if (!fontsLoaded) AppFonts::load({build_paths::appFonts()});
        fontsLoaded = true;
        // The theme has to be set before the style sheet and the palette are made, because both
        // are derived from this window.
        theme_context::setDark(&window, dark);
        window.setStyleSheet(AppStyleSheet::build(&window));
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppTokens::scaffold(&window));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        // The quiz sheet test relies on this height: 720 * 0.7 is 504, and with 60 of slack the
        // sheet must be at least 444 high.
        window.resize(900, 720);
        window.show();
        // A window that is not exposed in time gives only a warning; the test goes on and its own
        // checks decide.
        if (!QTest::qWaitForWindowExposed(&window)) qWarning("sheet host not exposed");
    }
    // Sheets are closed from the top down while the window still exists, since the window member
    // is destroyed only after this body has run. The short wait after each one lets the event loop
    // handle the closing before the next is tried.
    ~AiSheetHost() {
        while (Overlays::dismissTop(&window)) QTest::qWait(5);
    }
    // Starts showing the sheet as a task and returns after a fixed 20 ms, without waiting for the
    // sheet to load or close. Callers must therefore wait on loading(), busy() or a similar state
    // themselves. They also never delete the sheet: once it has closed, a QPointer to it turns
    // null.
    void open(QWidget* sheet) {
        startTask(QStringLiteral("test sheet"), [this, sheet]() -> QCoro::Task<void> {
            // The task is kept in a local variable, so it lives in the coroutine's frame for as
            // long as it is awaited.
            auto shown = Overlays::showSheet(&window, sheet);
            co_await std::move(shown);
        });
        QTest::qWait(20);
    }
    // Writes a picture for people to look at; nothing here compares it with an earlier one. The
    // folder is created first, and mkpath also succeeds when it already exists.
    void shot(const QString& name) {
        const QString dir = build_paths::built(QStringLiteral("screenshots/notes_reader"));
        QDir().mkpath(dir);
        testing_support::saveShot(window.grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

// Collects the texts of the visible KitText descendants, or only of those with the given object
// name. Visibility is judged relative to root, so parts hidden inside the sheet are left out. Pill
// texts are gathered separately by the tests that need them.
QStringList aiTestTexts(const QWidget* root, const QString& name = {}) {
    QStringList out;
    for (const KitText* t : root->findChildren<KitText*>())
        if (t->isVisibleTo(root) && (name.isEmpty() || t->objectName() == name)) out << t->text();
    return out;
}

}  // namespace

// The AI sheets, the rail's chapter panels and the quick recall sheet over fake services (what
// they fetch, show and send), and one sheet against the sandbox.
class AiSheetsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the function of the same name without "_data" once for each row, so the whole
    // flow is checked in both themes.
    void quizSheetAnswersOnceAndJumps_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void quizSheetAnswersOnceAndJumps() {
        QFETCH(bool, dark);
        AiSheetHost host(dark);
        FakeAiWorld fake;
        QList<int> jumps;
        // A QPointer is used because the sheet is deleted when it closes, and the test must see
        // that happen. The callback answers false to show that the sheet does not depend on a
        // successful jump.
        QPointer<AiQuizSheet> sheet = new AiQuizSheet(fake.services(), "u", [&jumps](int page) -> QCoro::Task<bool> {
            jumps << page;
            co_return false;
        });
        host.open(sheet);
        QVERIFY(QTest::qWaitFor([&] { return sheet && !sheet->loading(); }));
        QCOMPARE(sheet->titleText(), QString("Quiz me · 3 questions"));
        // The sheet opens at its share of the window's height.
        QVERIFY(sheet->height() >= int(720 * 0.7) - 60);
        // Its top corners are rounded by 24, a little more than the kit's sheets.
        const auto layers = host.window.findChildren<OverlayLayer*>();
        // The check comes first because last() on an empty list is not allowed; a failed QVERIFY
        // leaves the test function.
        QVERIFY(!layers.isEmpty());
        QCOMPARE(layers.last()->cornerRadius(), 24.0);
        AiQuizList* list = sheet->list();
        QVERIFY(list);
        // Numbering runs across pages; a question without a page has no chip.
        QVERIFY(list->pageChip(0));
        QVERIFY(!list->pageChip(1));
        QVERIFY(list->pageChip(2));
        // The wrong option is tapped first and the right one after it. The answer stays 1, so the
        // first tap locks the question.
        QTest::mouseClick(list->optionTiles(0).at(1), Qt::LeftButton);
        QCOMPARE(list->answer(0), std::optional<int>(1));
        QTest::mouseClick(list->optionTiles(0).at(0), Qt::LeftButton);
        QCOMPARE(list->answer(0), std::optional<int>(1));
        // The list hands out its tiles under a more general type. The cast is unchecked, so it
        // holds only as long as every tile is an AiOptionTile.
        auto mark = [&](int q, int o) { return static_cast<AiOptionTile*>(list->optionTiles(q).at(o))->mark(); };
        QCOMPARE(mark(0, 0), AiOptionTile::Mark::correct);
        QCOMPARE(mark(0, 1), AiOptionTile::Mark::wrong);
        // Questions are numbered across the chapter here: 1 is the second question of page 2, and
        // 2 is the one on page 3. The panels instead use keys such as "3#0".
        list->choose(1, 2);
        for (int o = 0; o < 3; ++o) QCOMPARE(mark(1, o), AiOptionTile::Mark::correct);
        list->choose(2, 0);
        QCOMPARE(mark(2, 0), AiOptionTile::Mark::wrong);
        QCOMPARE(mark(2, 1), AiOptionTile::Mark::neutral);
        // Gives the tiles time to repaint with their new marks before the window is grabbed.
        QTest::qWait(30);
        host.shot(dark ? "ai_quiz_dark" : "ai_quiz_light");
        // A page chip jumps, then the sheet closes although the jump answered false.
        QTest::mouseClick(list->pageChip(2), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !sheet; }));
        // The callback gets the question's page reference, 3, and not its list index, 2.
        QCOMPARE(jumps, QList<int>{3});
    }

    void quizSheetWithoutQuestionsShowsAbsentState() {
        AiSheetHost host(false);
        FakeAiWorld fake;
        // Cleared before the sheet is opened, so its fetch comes back without a chapter.
        fake.chapter.reset();
        // The jump callback can be left out because no question, and so no page chip, will be
        // there to call it.
        auto* sheet = new AiQuizSheet(fake.services(), "u", {});
        host.open(sheet);
        QVERIFY(QTest::qWaitFor([&] { return !sheet->loading(); }));
        QCOMPARE(sheet->titleText(), QString("Quiz me"));
        QVERIFY(sheet->findChild<QWidget*>("aiAbsentState"));
        QVERIFY(aiTestTexts(sheet, "aiAbsentLine").first().startsWith("The AI quiz for this chapter is being prepared."));
    }

    // The reason decides between success and failure, not the count. Zero cards created without a
    // reason means they were in the stack before, which still counts as done; with a reason the
    // button keeps its first label.
    void recallSheetRevealsAndAddsToStack_data() {
        QTest::addColumn<qint64>("created");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        QTest::newRow("three") << qint64(3) << "" << true << "In stack" << "Added 3 cards to your review stack";
        QTest::newRow("already") << qint64(0) << "" << true << "In stack" << "Already in your review stack";
        QTest::newRow("no token") << qint64(0) << "no_token" << false << "Add to stack" << "Couldn't add to stack (no_token)";
    }
    void recallSheetRevealsAndAddsToStack() {
        QFETCH(qint64, created);
        QFETCH(QString, reason);
        QFETCH(bool, done);
        QFETCH(QString, label);
        QFETCH(QString, message);
        // One row drawn dark, so the sheet is looked at in both themes.
        const bool dark = QByteArray(QTest::currentDataTag()) == "already";
        AiSheetHost host(dark);
        FakeAiWorld fake;
        // The table column cannot hold an absent value, so a blank reason is turned into nullopt;
        // otherwise the sheet would be given a reason that is present but blank.
        fake.stackReply = {created, reason.isEmpty() ? std::nullopt : std::optional<QString>(reason)};
        auto* sheet = new AiRecallSheet(fake.services(), "n1", "u", 3);
        QVERIFY(sheet->stackButton());  // there from the start
        host.open(sheet);
        QVERIFY(QTest::qWaitFor([&] { return !sheet->loading(); }));
        QCOMPARE(sheet->titleText(), QString("Recall · Page 3"));
        // The recall sheet needs just one page record: a single request, for the page it was
        // opened on.
        QCOMPARE(fake.pagesAsked, QList<qint64>{3});
        AiRecallList* list = sheet->list();
        QVERIFY(list);
        QCOMPARE(list->pill(0)->text(), QString("Reveal"));
        // The pill is a toggle: "Reveal" becomes the answer "24" and the extra line appears, and a
        // second tap hides it again.
        QTest::mouseClick(list->pill(0), Qt::LeftButton);
        QCOMPARE(list->pill(0)->text(), QString("24"));
        QVERIFY(aiTestTexts(sheet).contains("Stays up for days"));
        QTest::mouseClick(list->pill(0), Qt::LeftButton);
        QCOMPARE(list->pill(0)->text(), QString("Reveal"));
        QTest::mouseClick(sheet->stackButton(), Qt::LeftButton);
        // The reply comes back through a task, so a message appearing on the button is the sign
        // that the request has ended, well or badly.
        QVERIFY(QTest::qWaitFor([&] { return !sheet->stackButton()->lastMessage().isEmpty(); }));
        QCOMPARE(sheet->stackButton()->lastMessage(), message);
        QCOMPARE(sheet->stackButton()->isDone(), done);
        QCOMPARE(sheet->stackButton()->text(), label);
        // A finished button refuses more taps, while a failed one stays tappable so the student
        // can try again.
        QCOMPARE(sheet->stackButton()->tappable(), !done);
        // The "no token" row is drawn light, like "three", and would overwrite that row's picture.
        // Card 2 is opened first, so the picture shows one hidden and one revealed card.
        if (QByteArray(QTest::currentDataTag()) != "no token") {
            QTest::mouseClick(list->pill(1), Qt::LeftButton);
            QTest::qWait(30);
            host.shot(dark ? "ai_recall_dark" : "ai_recall_light");
        }
    }

    // Page absent or 0: page 1 is fetched and named; no recall cards: the absent state.
    void sheetsDefaultToPageOne() {
        AiSheetHost host(false);
        FakeAiWorld fake;
        auto* recall = new AiRecallSheet(fake.services(), "n1", "u", 0);
        host.open(recall);
        QVERIFY(QTest::qWaitFor([&] { return !recall->loading(); }));
        QCOMPARE(recall->titleText(), QString("Recall · Page 1"));
        // Page 1 does have a record, but one without recall cards, so the absent state depends on
        // the cards and not on the record.
        QVERIFY(recall->findChild<QWidget*>("aiAbsentState"));
        Overlays::dismissTop(&host.window);
        auto* info = new AiInfoSheet(fake.services(), "u", std::nullopt);
        host.open(info);
        QVERIFY(QTest::qWaitFor([&] { return !info->loading(); }));
        QCOMPARE(info->titleText(), QString("Page 1 info"));
        // Both sheets share one fake world, so the list holds a request from each: page 0 and an
        // absent page both became 1.
        QCOMPARE(fake.pagesAsked, (QList<qint64>{1, 1}));
    }

    void infoSheetShowsEveryTermAndAMissingRecord() {
        AiSheetHost host(false);
        FakeAiWorld fake;
        auto* info = new AiInfoSheet(fake.services(), "u", 2);
        host.open(info);
        QVERIFY(QTest::qWaitFor([&] { return !info->loading(); }));
        int terms = 0;
        for (AiPill* pill : info->findChildren<AiPill*>())
            if (pill->text().startsWith("term")) ++terms;
        // Page 2 has eleven key terms and the info sheet shows each of them, without the limit
        // used on the summary tiles.
        QCOMPARE(terms, 11);
        Overlays::dismissTop(&host.window);
        // A page without a record: words, not a spinner for good.
        auto* missing = new AiInfoSheet(fake.services(), "u", 9);
        host.open(missing);
        QVERIFY(QTest::qWaitFor([&] { return !missing->loading(); }));
        QVERIFY(missing->findChild<QWidget*>("aiAbsentState"));
        // The progress widget may be either gone or merely hidden; both count as having stopped.
        QVERIFY(!missing->findChild<QWidget*>("aiProgress") || !missing->findChild<QWidget*>("aiProgress")->isVisibleTo(missing));
    }

    void summarySheetTiles_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void summarySheetTiles() {
        QFETCH(bool, dark);
        AiSheetHost host(dark);
        FakeAiWorld fake;
        auto* sheet = new AiSummarySheet(fake.services(), "u", 3);
        host.open(sheet);
        // The tiles are built from the fetched chapter, so none of the counts below mean anything
        // before loading has ended.
        QVERIFY(QTest::qWaitFor([&] { return !sheet->loading(); }));
        QStringList pills;
        for (AiPill* pill : sheet->findChildren<AiPill*>("aiPageTilePill")) pills << pill->text();
        // "total_pages" 0: the number of page records is the total.
        QCOMPARE(pills, QStringList({"Page 1 / 4", "Page 2 / 4", "Page 3 / 4", "Page 4 / 4"}));
        // Opened on page 3, so exactly one of the four tiles carries the name for the current
        // page.
        QCOMPARE(sheet->findChildren<QWidget*>("aiPageTileCurrent").size(), 1);
        // Only spaces and nothing else: the tile says so (page 1, and page 4 with topics only).
        QCOMPARE(sheet->findChildren<KitText*>("aiPageTileEmpty").size(), 2);
        int terms = 0;
        for (AiPill* pill : sheet->findChildren<AiPill*>())
            if (pill->text().startsWith("term")) ++terms;
        // Only page 2 has key terms, so this counts a single tile: 8 of its 11 terms are shown.
        QCOMPARE(terms, 8);
        QVERIFY(aiTestTexts(sheet).contains("4 pages"));
        // The tiles sit 8 apart, and the list keeps 8 from its top and bottom edges.
        QList<QWidget*> tiles;
        for (QWidget* w : sheet->findChildren<QWidget*>())
            if (w->objectName() == "aiPageTile" || w->objectName() == "aiPageTileCurrent") tiles << w;
        // The current tile has a different object name and the search promises no order on screen,
        // so the tiles are sorted by position before neighbours are compared.
        std::sort(tiles.begin(), tiles.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        QCOMPARE(tiles.size(), 4);
        // QRect::bottom() is the last row inside the tile, hence the extra 1. A tile at y 8 with
        // height 100 has bottom 107; with the next one at 116, the gap is 116 - 107 - 1 = 8.
        for (int i = 1; i < tiles.size(); ++i) QCOMPARE(tiles[i]->y() - tiles[i - 1]->geometry().bottom() - 1, 8);
        const QMargins listMargins = tiles.first()->parentWidget()->layout()->contentsMargins();
        QCOMPARE(listMargins, QMargins(16, 8, 16, 8));
        QTest::qWait(30);
        host.shot(dark ? "ai_summary_dark" : "ai_summary_light");
    }

    void explainSheetSendsContextsAndModes_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void explainSheetSendsContextsAndModes() {
        QFETCH(bool, dark);
        AiSheetHost host(dark);
        FakeAiWorld fake;
        // Without a chapter the page lookup fails too, so the sheet has to fall back to a sentence
        // naming the page the student is on and send a blank chapter context.
        fake.chapter.reset();
        auto* sheet = new AiExplainSheet(fake.services(), "n1", "u", 7);
        host.open(sheet);
        // Every mode but "ask" used here sends its request at the tap; "ask" waits for the
        // separate ask() call.
        sheet->tapMode(AiExplainMode::simplify);
        // Both conditions are needed: a sheet that has not started its request is not busy either,
        // so the answer has to be there as well.
        QVERIFY(QTest::qWaitFor([&] { return !sheet->busy() && sheet->answer(); }));
        QCOMPARE(fake.explains.size(), 1);
        QCOMPARE(fake.explains[0].mode, AiExplainMode::simplify);
        QCOMPARE(fake.explains[0].pageCtx, QString("No AI summary is available for this PDF yet. The student is currently on page 7."));
        QVERIFY(fake.explains[0].chapterCtx.isEmpty());
        QCOMPARE(fake.explains[0].contentId, QString("n1"));
        QVERIFY(sheet->answerView()->toPlainText().contains("Plaque"));
        QTest::qWait(30);
        host.shot(dark ? "ai_explain_dark" : "ai_explain_light");
        // "Ask a question" only selects; "Ask" with an empty field sends no question.
        sheet->tapMode(AiExplainMode::ask);
        QCOMPARE(fake.explains.size(), 1);
        QVERIFY(sheet->questionField()->isVisibleTo(sheet));
        sheet->ask();
        // The size tells that the second request was made, and busy() that its reply has been
        // handled.
        QVERIFY(QTest::qWaitFor([&] { return fake.explains.size() == 2 && !sheet->busy(); }));
        QCOMPARE(fake.explains[1].mode, AiExplainMode::ask);
        QVERIFY(fake.explains[1].question.isEmpty());
        // The spaces around the question test two things: they must be gone from what is sent, yet
        // still be in the field after "Back".
        QTest::keyClicks(sheet->questionField()->editor(), "  why troponin?  ");
        // The fake reads its reply when called, so this has to be set before ask(). It is a
        // failure with no error text, which leads to the default message.
        fake.explainReply = {false, {}, std::nullopt};
        sheet->ask();
        QVERIFY(QTest::qWaitFor([&] { return fake.explains.size() == 3 && !sheet->busy(); }));
        QCOMPARE(fake.explains[2].question, QString("why troponin?"));
        QCOMPARE(sheet->error(), std::optional<QString>("AI request failed"));
        // "Back": the chips return, answer and error go, the field keeps its text.
        sheet->back();
        QVERIFY(!sheet->selectedMode());
        QVERIFY(!sheet->error() && !sheet->answer());
        QVERIFY(sheet->modeChips().first()->isVisibleTo(sheet));
        QCOMPARE(sheet->questionField()->text(), QString("  why troponin?  "));
    }

    // A chip tapped while a request runs does nothing.
    void explainSheetRefusesTapsWhileBusy() {
        AiSheetHost host(false);
        FakeAiWorld fake;
        bool release = false;
        // A copy of the services in which only explain is replaced; page and chapter requests
        // still go to the fake world.
        AiServices s = fake.services();
        int calls = 0;
        // Captures release and calls by reference, so the coroutine must finish before the test
        // function ends. That is why the test sets release and waits for the sheet to be idle
        // again.
        s.explain = [&](AiExplainMode, QString, QString, QString, QString) -> QCoro::Task<NotesAiResponse> {
            ++calls;
            // Waits in 10 ms steps and hands control back to the event loop each time, so the
            // sheet stays busy while the test can still click on it.
            while (!release) {
                auto wait = QCoro::sleepFor(std::chrono::milliseconds(10));
                co_await std::move(wait);
            }
            co_return NotesAiResponse{true, "ok", std::nullopt};
        };
        auto* sheet = new AiExplainSheet(s, "", "u", 2);
        host.open(sheet);
        sheet->tapMode(AiExplainMode::mnemonic);
        QVERIFY(QTest::qWaitFor([&] { return calls == 1; }));
        QVERIFY(sheet->busy());
        // The refusal is tried in two ways, by a direct call and by a real click on a chip, since
        // both must be blocked while busy.
        sheet->tapMode(AiExplainMode::clinical);
        QTest::mouseClick(sheet->modeChips().at(1), Qt::LeftButton);
        QCOMPARE(sheet->selectedMode(), std::optional<AiExplainMode>(AiExplainMode::mnemonic));
        release = true;
        QVERIFY(QTest::qWaitFor([&] { return !sheet->busy(); }));
        // The later taps were dropped: the selected mode is still mnemonic and the service was
        // called once.
        QCOMPARE(calls, 1);
    }

    void panelsFetchOnceAndKeepAnswersAcrossPages() {
        AiSheetHost host(false);
        FakeAiWorld fake;
        // The panel is a plain child of the window and not an overlay, so the test sets its
        // geometry, shows it and deletes it itself.
        auto* panel = new AiChapterPanel(notes_reader::AiPanelKind::quiz, fake.services(), "u", 3, QString(), &host.window);
        panel->setGeometry(20, 20, 360, 600);
        panel->show();
        QVERIFY(QTest::qWaitFor([&] { return !panel->loading(); }));
        QCOMPARE(panel->fetchCount(), 1);
        QStringList headers;
        for (AiPill* pill : panel->findChildren<AiPill*>("aiPanelMcqHeader")) headers << pill->text();
        // The current page comes first, followed by the others. Page 2 has two questions but a
        // single header, so headers stand for pages and not for questions.
        QCOMPARE(headers, QStringList({"PAGE 3 · YOU ARE HERE", "FROM PAGE 2"}));
        // The key is the page number and the question's position on that page, counted from 0. As
        // in the sheet, the second choice does not replace the first.
        panel->chooseOption("3#0", 1);
        panel->chooseOption("3#0", 0);
        QCOMPARE(panel->chosen("3#0"), std::optional<int>(1));
        // Unchanged inputs reuse the fetch; an absent id counts as "".
        panel->setInputs("u", 3, "");
        QCOMPARE(panel->fetchCount(), 1);
        // A new page leads to a new fetch although the document is the same, so the count goes
        // from 1 to 2.
        notes_reader::setAiPanelPage(panel, 4);
        QCOMPARE(panel->fetchCount(), 2);
        QVERIFY(QTest::qWaitFor([&] { return !panel->loading(); }));
        notes_reader::setAiPanelPage(panel, 3);
        QVERIFY(QTest::qWaitFor([&] { return !panel->loading(); }));
        // The answer survives two page changes and the fetches they cause, so it is kept by key
        // and not with the fetched chapter.
        QCOMPARE(panel->chosen("3#0"), std::optional<int>(1));
        // Locals are destroyed in reverse order, so the fake world goes before the host window.
        // Deleting the panel here ends it while its services still have their data.
        delete panel;
    }

    // Once a card is answered every correct option is marked, chosen or not, and only a wrong
    // choice shows the cross; the rows of a card still open keep the plain surface2 look.
    void panelQuizMarksEveryCorrectOption_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void panelQuizMarksEveryCorrectOption() {
        QFETCH(bool, dark);
        AiSheetHost host(dark);
        FakeAiWorld fake;
        auto* panel = new AiChapterPanel(notes_reader::AiPanelKind::quiz, fake.services(), "u", 2, QString(), &host.window);
        panel->setGeometry(20, 20, 360, 660);
        panel->show();
        QVERIFY(QTest::qWaitFor([&] { return !panel->loading(); }));
        QTest::qWait(20);
        // Finds the card by its key again on every call, so the test holds no tile pointers from
        // before a tap. An unknown key gives an empty list, which the size checks catch before
        // at() is used.
        const auto tiles = [&](const QString& key) {
            QWidget* card = panel->findChild<QWidget*>(QStringLiteral("aiPanelMcq_") + key);
            return card ? card->findChildren<AiOptionTile*>() : QList<AiOptionTile*>();
        };
        using Mark = AiOptionTile::Mark;
        // The three things that together make up a row's look. They are compared as one, so a
        // right mark with a wrong fill or icon still fails.
        struct Row {
            Mark mark;
            QColor fill;
            QString icon;
        };
        const auto look = [](AiOptionTile* t) { return Row{t->mark(), t->fillColor(), t->markIcon()}; };
        const auto same = [](const Row& a, const Row& b) { return a.mark == b.mark && a.fill == b.fill && a.icon == b.icon; };
        // The expected colours are taken from the panel's own theme, so the same three rows serve
        // the light and the dark run.
        const Row neutral{Mark::neutral, AppTokens::surface2(panel), {}};
        const Row correct{Mark::correct, AppTokens::successSoft(panel), "check_circle"};
        const Row wrong{Mark::wrong, AppTokens::dangerSoft(panel), "cancel"};

        // "Most specific marker?": the first option is right; the student taps the second.
        QCOMPARE(tiles("2#0").size(), 2);
        // Before any tap even the right option must look neutral, or the card would give its
        // answer away.
        for (AiOptionTile* t : tiles("2#0")) QVERIFY(same(look(t), neutral));
        QTest::mouseClick(tiles("2#0").at(1), Qt::LeftButton);
        QCOMPARE(panel->chosen("2#0"), std::optional<int>(1));
        QVERIFY(same(look(tiles("2#0").at(0)), correct));
        QVERIFY(same(look(tiles("2#0").at(1)), wrong));

        // "All true?": every option is right, so all three are checked whichever was tapped.
        QCOMPARE(tiles("2#1").size(), 3);
        QTest::mouseClick(tiles("2#1").at(2), Qt::LeftButton);
        for (AiOptionTile* t : tiles("2#1")) QVERIFY(same(look(t), correct));

        // The page 3 card was not answered: its rows are unmarked and still take taps.
        QCOMPARE(tiles("3#0").size(), 2);
        // Answers belong to one card each: the two cards answered above leave this one untouched
        // and open.
        for (AiOptionTile* t : tiles("3#0")) {
            QVERIFY(same(look(t), neutral));
            QVERIFY(t->tappable());
        }
        QTest::qWait(30);
        host.shot(dark ? "ai_panel_quiz_dark" : "ai_panel_quiz_light");
        delete panel;
    }

    // Each row names a panel kind, the current page, whether a chapter exists and one text that
    // must appear word for word. The kind is passed as an int and cast back in the test.
    void panelBodies_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("hasChapter");
        QTest::addColumn<QString>("expected");  // a text the panel shows
        QTest::newRow("not ready") << int(notes_reader::AiPanelKind::summary) << 1 << false
                                   << "The pipeline hasn't generated summary for this PDF. Pull-to-refresh or check back in a few minutes — enrichment runs in the background.";
        // Pages 1, 2 and 3 have a summary, page 1 only spaces, and page 4 has none, which makes 3.
        // The summary sheet says "4 pages" for the same chapter because it counts page records.
        QTest::newRow("summary count (a blank summary counts)") << int(notes_reader::AiPanelKind::summary) << 2 << true << "3 pages";
        QTest::newRow("summary tag") << int(notes_reader::AiPanelKind::summary) << 2 << true << "CHAPTER OVERVIEW";
        // Page 2 has key terms but neither topics nor a difficulty, so the panel moves to page 3,
        // whose difficulty is enough to count as page info.
        QTest::newRow("info fallback") << int(notes_reader::AiPanelKind::info) << 2 << true << "Page 2 has no page info. Showing page 3 instead.";
        QTest::newRow("info exact difficulty") << int(notes_reader::AiPanelKind::info) << 4 << true << "PAGE TOPICS";
        // Page 3 is the only page with recall cards, so every other page falls back to it.
        QTest::newRow("recall fallback") << int(notes_reader::AiPanelKind::recall) << 1 << true << "Page 1 has no recall prompts. Showing page 3 instead.";
    }
    void panelBodies() {
        QFETCH(int, kind);
        QFETCH(int, page);
        QFETCH(bool, hasChapter);
        QFETCH(QString, expected);
        AiSheetHost host(false);
        FakeAiWorld fake;
        if (!hasChapter) fake.chapter.reset();
        auto* panel = new AiChapterPanel(notes_reader::AiPanelKind(kind), fake.services(), "u", page, QString(), &host.window);
        panel->setGeometry(20, 20, 360, 600);
        panel->show();
        QVERIFY(QTest::qWaitFor([&] { return !panel->loading(); }));
        QTest::qWait(20);  // children added to a shown panel are shown on the next turn
        QStringList texts = aiTestTexts(panel);
        // The text collector sees only KitText widgets, so the pills are added by hand before the
        // search.
        for (AiPill* pill : panel->findChildren<AiPill*>()) texts << pill->text();
        QVERIFY2(texts.contains(expected), qPrintable(texts.join(" | ")));
        if (kind == int(notes_reader::AiPanelKind::info) && page == 4) QVERIFY(texts.contains("Medium"));
        // The current page's summary row is edged heavier than the others.
        if (auto* current = panel->findChild<RoundedBox*>("aiPanelPageRowCurrent")) QCOMPARE(current->outlineWidth(), 1.2);
        // These named rows are looked up in every run and checked only where they exist, so kinds
        // without page rows pass by.
        if (auto* other = panel->findChild<RoundedBox*>("aiPanelPageRow")) QCOMPARE(other->outlineWidth(), 1.0);
        if (kind == int(notes_reader::AiPanelKind::recall)) {
            // The key names page 3 although the panel was opened on page 1, because the cards
            // shown are those of the fallback page.
            panel->reveal("3#0");
            QVERIFY(panel->isRevealed("3#0"));
            QVERIFY(panel->findChild<QWidget*>("aiPanelRecallAnswer")->isVisibleTo(panel));
        }
        delete panel;
    }

    void quickRecallSendsTrimmedTextAndKeepsAFailure() {
        AiSheetHost host(false);
        FakeAiWorld fake;
        // Empty or blank: nothing is sent.
        auto* blank = new AiQuickRecallSheet(fake.services().respondRecall);
        host.open(blank);
        QTest::keyClicks(blank->field()->editor(), "   ");
        // The guard is made before save(), since that call may close the sheet and leave the plain
        // pointer dangling.
        QPointer<AiQuickRecallSheet> blankGuard(blank);
        blank->save();
        QVERIFY(QTest::qWaitFor([&] { return !blankGuard; }));
        QVERIFY(fake.recalls.isEmpty());

        // Set before the second sheet saves, so that its first attempt is refused.
        fake.recallAccepted = false;
        AiSheetHost darkHost(true);
        QPointer<AiQuickRecallSheet> sheet = new AiQuickRecallSheet(fake.services().respondRecall);
        darkHost.open(sheet);
        // 14 above and below the form (no on-screen keyboard to rise over), 16 at the sides, and
        // top corners rounded by 16 rather than the AI sheets' 24.
        QCOMPARE(sheet->layout()->contentsMargins(), QMargins(16, 14, 16, 14));
        const auto recallLayers = darkHost.window.findChildren<OverlayLayer*>();
        QVERIFY(!recallLayers.isEmpty());
        QCOMPARE(recallLayers.last()->cornerRadius(), 16.0);
        QCOMPARE(sheet->confidence(), 3);
        sheet->field()->setText("\n 1) plaque\n2) thrombus \n");
        // A star's value is its index plus one: at(4) stands for 5 and at(1) for 2. The last tap
        // wins, also when it lowers the rating.
        QTest::mouseClick(sheet->stars().at(4), Qt::LeftButton);
        QTest::mouseClick(sheet->stars().at(1), Qt::LeftButton);
        QCOMPARE(sheet->confidence(), 2);
        QTest::qWait(30);
        darkHost.shot("ai_quick_recall_dark");
        sheet->save();
        // The fake records the recall before it answers, so the count alone would come too early;
        // sending() turning false shows that the refusal has been handled.
        QVERIFY(QTest::qWaitFor([&] { return fake.recalls.size() == 1 && !sheet->sending(); }));
        // Only the whitespace at both ends is removed; the line break between the two points must
        // remain.
        QCOMPARE(fake.recalls[0], qMakePair(QString("1) plaque\n2) thrombus"), qint64(2)));
        // Not taken: still open, the text still there, and it says so.
        QVERIFY(sheet);
        QVERIFY(sheet->failureText().startsWith("Not saved"));
        QCOMPARE(sheet->field()->text(), QString("\n 1) plaque\n2) thrombus \n"));
        fake.recallAccepted = true;
        // Nothing is typed again: the retry sends the text that stayed in the field, and this time
        // success closes the sheet.
        sheet->save();
        QVERIFY(QTest::qWaitFor([&] { return !sheet; }));
        QCOMPARE(fake.recalls.size(), 2);
    }

    // The limit of 300000 ms (5 * 60 * 1000) is included: exactly five minutes is due, one second
    // less is not. The last two rows wait 15 minutes, so only their flags can hold the recall
    // back.
    void brainRecallDue_data() {
        QTest::addColumn<bool>("fromBrain");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<bool>("due");
        QTest::newRow("five minutes") << true << false << qint64(300000) << true;
        QTest::newRow("4:59") << true << false << qint64(299000) << false;
        QTest::newRow("not from the planner") << false << false << qint64(900000) << false;
        QTest::newRow("already shown") << true << true << qint64(900000) << false;
    }
    void brainRecallDue() {
        QFETCH(bool, fromBrain);
        QFETCH(bool, shown);
        QFETCH(qint64, elapsedMs);
        QFETCH(bool, due);
        // The clock starts at 1000 and not at 0, so the result has to come from the difference:
        // for the first row, 301000 - 1000 = 300000.
        QCOMPARE(notes_reader::brainRecallDue(fromBrain, shown, 1000, 1000 + elapsedMs), due);
    }

    // The quiz and explain sheets through the app's own services, against the sandbox's
    // enrichment of the cardiology notes.
    void sheetsAgainstTheSandbox() {
        SandboxScreenWorld world(QStringLiteral("notes_reader"), false, {900, 720});
        // Without a running sandbox the test is reported as skipped and not as failed.
        if (!world.ready()) QSKIP("the sandbox did not start");
        // showAiSheet is given only a context and a window, no services, so both are registered in
        // the scope before the first sheet is opened.
        world.scope()->provideInstance<NotesEnrichmentService>(QStringLiteral("NotesEnrichmentService"), new NotesEnrichmentService(AccountHttp(), world.scope()));
        world.scope()->provideInstance<NotesAiService>(QStringLiteral("NotesAiService"), new NotesAiService(PlatformHttp(), world.scope()));
        world.useRoutes({});
        world.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(world.window()));
        // The path starts with a slash, so it replaces whatever path the API root has and keeps
        // its host and port.
        const QString url = world.apiRoot().resolved(QUrl("/media/pdf/cardiology-notes.pdf")).toString();
        QList<int> jumps;
        // Unlike the fake jump in the quiz test, this one answers true, so closing after a
        // successful jump is covered as well.
        notes_reader::AiSheetContext context{url, "note-card-1", 2, [&jumps](int page) -> QCoro::Task<bool> {
                                                 jumps << page;
                                                 co_return true;
                                             }};
        startTask(QStringLiteral("test quiz"), notes_reader::showAiSheet(AiAction::quiz, context, world.window()));
        AiQuizSheet* quiz = nullptr;
        // The sheet is created by the started task, so it is searched for again on each try; the
        // && keeps loading() from being called on a null pointer.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (quiz = world.window()->findChild<AiQuizSheet*>()) && !quiz->loading(); }));
        QCOMPARE(quiz->titleText(), QString("Quiz me · 5 questions"));
        QVERIFY(world.shot("ai_quiz_sandbox_light"));
        QTest::mouseClick(quiz->list()->pageChip(1), Qt::LeftButton);
        // Waiting for no open overlays as well as for the jump makes sure the quiz is gone before
        // the explain sheet opens.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return jumps == QList<int>{2} && Overlays::openCount(world.window()) == 0; }));

        startTask(QStringLiteral("test explain"), notes_reader::showAiSheet(AiAction::explain, context, world.window()));
        AiExplainSheet* explain = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (explain = world.window()->findChild<AiExplainSheet*>()) != nullptr; }));
        explain->tapMode(AiExplainMode::mnemonic);
        // An error ends the wait too, so a failed request is reported at once with its own text by
        // the next check and not as a timeout.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !explain->busy() && (explain->answer() || explain->error()); }));
        QVERIFY2(explain->answer(), qPrintable(explain->error().value_or("")));
        QVERIFY(world.shot("ai_explain_sandbox_light"));
        // No AiSheetHost is used here to close what is left open, so the test dismisses the sheet
        // itself.
        Overlays::dismissTop(world.window());
    }
};

// The class has Q_OBJECT inside a .cpp file, so its generated moc code is included below, where
// the full class definition has already been seen.
REGISTER_TEST(AiSheetsTest);
#include "ai_sheets_test.moc"

/*
 * Feeds short JSON bookmarks to the card's wording helpers, the MCQ preview parser and the card
 * widget, and compares what comes out. Most tests come in pairs: a `_data` slot fills a table and
 * Qt Test runs the slot of the same name once per row. The widget tests build a card from a
 * bookmark, inputs, callbacks and a view state, then find its children by object name, so those
 * names are part of what is tested. Presses come back through a CardCalls counter that the
 * callbacks write to. The view state goes in at construction, so another state means another card.
 */
#include <QContextMenuEvent>
#include <QDir>
#include <QFontDatabase>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "tests/support/build_paths.h"

#include "app/modules/unified_bookmarks/store/bookmark_card_text.h"
#include "app/modules/unified_bookmarks/store/bookmark_open_target.h"
#include "app/modules/unified_bookmarks/store/mcq_preview.h"
#include "app/modules/unified_bookmarks/view/bookmark_card.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

namespace {
// Callers often pass `json.toUtf8().constData()`, a pointer into a temporary that dies at the end
// of the statement; the QByteArray made here copies the bytes, so nothing depends on it
// afterwards. Keys left out of the JSON take the defaults of `fromJson`, which several rows rely
// on.
UnifiedBookmark cardTestBookmark(const char* json) { return UnifiedBookmark::fromJson(json_kit::parse(QByteArray(json))); }

// What a card did through its callbacks.
struct CardCalls {
    int taps = 0;
    int longPresses = 0;
    int toggles = 0;
    // Keeps the tag texts and not just a count, so a test can tell which chip reported and that it
    // did so once.
    QStringList tagTaps;
};

// The lambdas hold `calls` by reference, so it has to outlive any press on the card.
// `onToggleReveal` is left unset here; inlinePreview adds its own.
BookmarkCard::Actions cardTestActions(CardCalls& calls, bool mcqActions = true) {
    BookmarkCard::Actions a;
    a.onTap = [&calls] { ++calls.taps; };
    a.onLongPress = [&calls] { ++calls.longPresses; };
    a.onToggleExpanded = [&calls] { ++calls.toggles; };
    a.onTagTap = [&calls](const QString& tag) { calls.tagTaps << tag; };
    if (mcqActions) {
        // The bodies are empty because being set is what counts: the card shows a button for an
        // action it was given, which expandedMcq checks.
        a.onPractice = [] {};
        a.onReview = [] {};
        a.onRemove = [] {};
    }
    return a;
}

QString cardTestText(QWidget* card, const QString& name) {
    auto* t = card->findChild<KitText*>(name);
    return t ? t->text() : QStringLiteral("<none>");
}
QString cardTestPill(QWidget* card, const QString& name) {
    auto* w = card->findChild<QWidget*>(name);
    return w ? w->accessibleName() : QStringLiteral("<none>");
}
// The result follows the order of `names`, not the layout, and absent names drop out. One
// comparison therefore checks both what is there and what is not, as in header, which asks for
// five names and expects two.
QStringList cardTestNames(QWidget* card, const QStringList& names) {
    QStringList shown;
    for (const QString& n : names)
        if (card->findChild<QWidget*>(n)) shown << n;
    return shown;
}
}  // namespace

// The bookmark card: its texts, its kinds, its expanded lines and where a press goes.
class BookmarkCardTest : public QObject {
    Q_OBJECT
private slots:
    void sourceLabel_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        // The second mcq_bank is dropped and first-seen order is kept: mcq_bank, daily_quiz,
        // mcq_bank gives "MCQ Bank + Daily Quiz".
        QTest::newRow("repeats dropped, MCQ prefix") << R"({"type":"mcq","sources":["mcq_bank","daily_quiz","mcq_bank"]})" << "MCQ · MCQ Bank + Daily Quiz";
        // With no "sources" list the single "source" is used, and a mock counts as an MCQ for the
        // prefix.
        QTest::newRow("source alone") << R"({"type":"mock","source":"mock_exam"})" << "MCQ · Mock Exam";
        // A source without a known label, here "coach", is shown as it stands and not dropped.
        QTest::newRow("custom and unknown") << R"({"type":"mcq","sources":["custom_module","coach"]})" << "MCQ · Custom + coach";
        QTest::newRow("notes, no prefix") << R"({"type":"notes","source":"notes"})" << "Notes";
        QTest::newRow("video") << R"({"type":"video","source":"video"})" << "Video";
        QTest::newRow("two names for one") << R"({"type":"textbook","sources":["notes","video","notes"]})" << "Notes + Video";
    }
    void sourceLabel() {
        QFETCH(QString, json);
        // QTEST compares with the named column of the current row, so "label" must match the name
        // given to addColumn; a misspelt name shows up when the test runs, not when it compiles.
        QTEST(bookmark_card_text::sourceLabel(cardTestBookmark(json.toUtf8().constData())), "label");
    }

    void fmtTime_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        // The fraction is cut, not rounded: 725.9 becomes 725 seconds, which is 12 * 60 + 5.
        QTest::newRow("rounded down") << 725.9 << "12:05";
        // Minutes run on past 59: 3725 is 62 * 60 + 5, so the text is "62:05" and not "1:02:05".
        // Seconds are padded to two digits, minutes are not.
        QTest::newRow("no hours") << 3725.0 << "62:05";
        QTest::newRow("under a minute") << 9.99 << "0:09";
        QTest::newRow("zero") << 0.0 << "0:00";
    }
    void fmtTime() {
        QFETCH(double, seconds);
        QTEST(bookmark_card_text::fmtTime(seconds), "text");
    }

    // The kind lines of notes, video and textbook bookmarks and the error-book text.
    void kindLines_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<int>("bar");  // -1: no bar
        QTest::addColumn<QString>("scope");
        // A percentage of 31 is given, yet with zero pages there is neither progress text nor a
        // bar. The next row shows that a missing page total is treated the same way.
        QTest::newRow("chapter of 0 pages") << R"({"type":"textbook","bookmark_level":"file","progress_total_pages":0,"progress_percentage":31})"
                                            << "Whole chapter · 0 pages" << "" << -1 << "All pages";
        QTest::newRow("chapter without pages") << R"({"type":"textbook","bookmark_level":"file","progress_percentage":31})"
                                               << "Whole chapter · 0 pages" << "" << -1 << "All pages";
        QTest::newRow("chapter read on") << R"({"type":"textbook","bookmark_level":"file","progress_total_pages":120,"progress_current_page":37,"progress_percentage":31})"
                                         << "Whole chapter · 120 pages" << "Continue from p.37 (31% read)" << 31 << "All pages";
        // Without a current page the text falls back to the bare percentage. Zero progress still
        // has a bar, at 0, which differs from the -1 of no bar at all.
        QTest::newRow("chapter without current page") << R"({"type":"textbook","bookmark_level":"file","progress_total_pages":1,"progress_percentage":0})"
                                                      << "Whole chapter · 1 pages" << "0% read" << 0 << "All pages";
        // The text repeats the stored 140 while the bar stops at 100. The row after it does the
        // same at the low end: "-5% read" with a bar at 0.
        QTest::newRow("over 100") << R"({"type":"textbook","bookmark_level":"file","progress_total_pages":10,"progress_percentage":140})"
                                  << "Whole chapter · 10 pages" << "140% read" << 100 << "All pages";
        QTest::newRow("below 0") << R"({"type":"textbook","bookmark_level":"file","progress_total_pages":10,"progress_percentage":-5})"
                                 << "Whole chapter · 10 pages" << "-5% read" << 0 << "All pages";
        QTest::newRow("page") << R"({"type":"textbook","book_page":44})" << "Page 44" << "" << -1 << "";
        QTest::newRow("page unknown") << R"({"type":"textbook"})" << "Page ?" << "" << -1 << "";
        // A whole video has a bar but no progress text; that wording belongs to textbook chapters.
        QTest::newRow("whole video") << R"({"type":"video","bookmark_level":"file","progress_percentage":55})" << "" << "" << 55 << "Whole video";
        QTest::newRow("whole doc") << R"({"type":"notes","bookmark_level":"file"})" << "" << "" << -1 << "Whole doc";
        // The percentage is ignored here because the bookmark is not at file level. The discussion
        // row below is at file level and still gets no bar and no scope, so the kind matters as
        // well.
        QTest::newRow("video moment") << R"({"type":"video","progress_percentage":55})" << "" << "" << -1 << "";
        QTest::newRow("discussion at file level") << R"({"type":"discussion","bookmark_level":"file","progress_percentage":55})" << "" << "" << -1 << "";
    }
    void kindLines() {
        QFETCH(QString, json);
        QFETCH(int, bar);
        const UnifiedBookmark b = cardTestBookmark(json.toUtf8().constData());
        // The pages line is asked of textbooks alone, so the empty "pages" entry in the video,
        // notes and discussion rows is not compared with anything.
        if (b.isTextbook()) QTEST(bookmark_card_text::textbookPagesLine(b), "pages");
        QTEST(bookmark_card_text::textbookProgressLine(b), "progress");
        // An empty optional becomes -1, the table's mark for no bar. That works because real
        // values are held to 0 and above. The cast gives both sides the same type for QCOMPARE.
        QCOMPARE(bookmark_card_text::progressBarPercent(b).value_or(-1), qint64(bar));
        QTEST(bookmark_card_text::scopeLabel(b), "scope");
    }

    void errorBookLabel_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        QTest::newRow("in the book") << R"({"in_error_book":true,"error_book_progress":2})" << "Error Book (2/3)";
        QTest::newRow("no step yet") << R"({"in_error_book":true,"error_book_progress":0})" << "Error Book (0/3)";
        // The step count is not capped at the three steps: a stored 5 is shown as "5/3".
        QTest::newRow("past three") << R"({"in_error_book":true,"error_book_progress":5})" << "Error Book (5/3)";
        // Both flags are set, and the graduated text is the one that comes out.
        QTest::newRow("graduated wins") << R"({"in_error_book":true,"error_book_graduated":true})" << "Graduated · consider removing bookmark";
        QTest::newRow("outside") << R"({})" << "";
    }
    void errorBookLabel() {
        QFETCH(QString, json);
        QTEST(bookmark_card_text::errorBookLabel(cardTestBookmark(json.toUtf8().constData())), "label");
    }

    void removeText_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "" << "Remove this bookmark?";
        // Together with the next row this pins the limit: 60 characters stay whole, while 61
        // become the first 60 plus one ellipsis character, U+2026, inside the quotes.
        QTest::newRow("60 kept") << QString(60, 'a') << "Remove \"" + QString(60, 'a') + "\"?";
        QTest::newRow("61 cut") << QString(61, 'a') << "Remove \"" + QString(60, 'a') + QChar(0x2026) + "\"?";
    }
    void removeText() {
        QFETCH(QString, title);
        UnifiedBookmark b;
        b.title = title;
        QTEST(bookmarkRemoveText(b), "text");
    }

    void staleText_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("start");
        // Shared by the rows below, so the "start" column ends up holding the whole message and
        // the comparison covers all of it.
        const QString tail = " points to content that's no longer available. It may have been removed or moved. Would you like to clean it up?";
        // An empty title is replaced by "This bookmark", without quotes, so the sentence still has
        // a subject.
        QTest::newRow("empty") << "" << "This bookmark" + tail;
        QTest::newRow("90 kept") << QString(90, 'a') << "\"" + QString(90, 'a') + "\"" + tail;
        // The limit is 90 here, against 60 in the remove text: of 95 characters the first 90 are
        // kept and an ellipsis is added.
        QTest::newRow("95 cut") << QString(95, 'a') << "\"" + QString(90, 'a') + QChar(0x2026) + "\"" + tail;
    }
    void staleText() {
        QFETCH(QString, title);
        UnifiedBookmark b;
        b.title = title;
        QTEST(bookmarkStaleText(b), "start");
    }

    // The preview reads the stem, options, correct one and explanation; only "text" is compared
    // with the correct option's text.
    void mcqPreview_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<int>>("correct");
        QTest::addColumn<QString>("explanation");
        // An option's text may stand under "text", "option" or "value". The index counts from
        // zero, so 1 marks "V4R", the second option.
        QTest::newRow("by index") << R"({"question":{"stem":"S","options":[{"text":"V1"},{"option":"V4R"},{"value":"C"}],"correct_option_index":1}})"
                                  << true << "S" << QStringList{"V1", "V4R", "C"} << QList<int>{1} << "";
        // "question_text" wins over "stem", and "solution" serves as the explanation. The correct
        // option is found by its text: "V4R" equals the second entry, giving index 1.
        QTest::newRow("by text") << R"({"question":{"question_text":"Q","stem":"S","options":[{"text":"V1"},{"text":"V4R"}],"correct_option":"V4R","solution":"Right"}})"
                                 << true << "Q" << QStringList{"V1", "V4R"} << QList<int>{1} << "Right";
        // Option B is listed but not marked, since its text came from "value". With no stem in the
        // reply, the title passed by the caller stands in.
        QTest::newRow("value entries are not compared") << R"({"question":{"options":[{"value":"A"},{"value":"B"}],"correct_option":"B","explanation":"E"}})"
                                                        << true << "Title" << QStringList{"A", "B"} << QList<int>{} << "E";
        // The bare string "skip" is left out of the options, so two remain. The index "1" is a
        // string and is ignored, which leaves nothing marked.
        QTest::newRow("index not a number") << R"({"question":{"options":[{"text":"x"},"skip",{"text":"y"}],"correct_option_index":"1"}})"
                                            << true << "Title" << QStringList{"x", "y"} << QList<int>{} << "";
        // A question with unusable options still gives a preview, with an empty list; the rows
        // below, which have no question object, give no preview at all.
        QTest::newRow("options not a list") << R"({"question":{"options":{"a":1}}})" << true << "Title" << QStringList{} << QList<int>{} << "";
        QTest::newRow("question not an object") << R"({"question":"gone"})" << false << "" << QStringList{} << QList<int>{} << "";
        QTest::newRow("no question") << R"({})" << false << "" << QStringList{} << QList<int>{} << "";
    }
    void mcqPreview() {
        QFETCH(QString, reply);
        QFETCH(bool, held);
        QFETCH(QStringList, options);
        QFETCH(QList<int>, correct);
        const std::optional<McqPreview> p = McqPreview::fromData(json_kit::parse(reply.toUtf8()), QStringLiteral("Title"));
        QCOMPARE(p.has_value(), held);
        // Rows without a preview end here: their other columns are not compared, and reading
        // through an empty optional would be undefined.
        if (!p) return;
        QTEST(p->stem, "stem");
        QStringList texts;
        // Asks `isCorrect` for each option and collects the hits, so a second option marked by
        // mistake would show up too.
        QList<int> marked;
        for (int i = 0; i < p->options.size(); ++i) {
            texts << p->options[i].text;
            if (p->isCorrect(i)) marked << i;
        }
        QCOMPARE(texts, options);
        QCOMPARE(marked, correct);
        QTEST(p->explanation, "explanation");
    }

    // Letters cover the first six options; from index 6 on the badge is the position counted from
    // one, so 6 gives "7" and 7 gives "8".
    void optionBadges() {
        QStringList badges;
        for (int i = 0; i < 8; ++i) badges << McqPreview::badge(i);
        QCOMPARE(badges, (QStringList{"A", "B", "C", "D", "E", "F", "7", "8"}));
    }

    // Kind badge: icon and colour by kind.
    void kindBadge_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("colour");  // empty: the theme's accent
        QTest::newRow("mcq") << "mcq" << "checklist" << "";
        QTest::newRow("mock exam") << "mock_exam" << "checklist" << "";
        QTest::newRow("notes") << "notes" << "menu_book" << "#ffa000";
        // Textbook, video and discussion share one icon and one colour; among the kinds listed,
        // MCQ kinds and notes are the ones that differ.
        QTest::newRow("textbook") << "textbook" << "smart_display" << "#e52a2a";
        QTest::newRow("video") << "video" << "smart_display" << "#e52a2a";
        QTest::newRow("discussion") << "discussion" << "smart_display" << "#e52a2a";
    }
    void kindBadge() {
        QFETCH(QString, type);
        QFETCH(QString, colour);
        UnifiedBookmark b;
        b.type = type;
        QTEST(BookmarkCard::iconFor(b), "icon");
        QWidget host;
        // `colourFor` returns a function that needs a widget, because the accent is looked up for
        // a widget's theme. The host has to be alive for both lookups.
        const QColor c = BookmarkCard::colourFor(b)(&host);
        // The accent is compared with the token and not with a fixed hex value, so changing the
        // theme's colour does not break this test.
        if (colour.isEmpty()) QCOMPARE(c, AppTokens::accent(&host));
        else QCOMPARE(c.name(), colour);
    }

    // The header: selection mark, stale pill, display id, source, scope, book source, chevron.
    void header() {
        CardCalls calls;
        const UnifiedBookmark mcq = cardTestBookmark(R"({"id":"m1","type":"mcq","mcq_display_id":"MCQ-0042","book_source":"Harrison","title":"T"})");
        BookmarkCard plain(mcq, {}, cardTestActions(calls), {});
        // No selection mark, stale pill or scope pill: the default inputs set none of those states
        // and the bookmark is not at file level.
        QCOMPARE(cardTestNames(&plain, {"selectionMark", "staleBadge", "displayIdPill", "bookSourcePill", "scopePill"}),
                 (QStringList{"displayIdPill", "bookSourcePill"}));
        QCOMPARE(cardTestPill(&plain, "displayIdPill"), QStringLiteral("MCQ-0042"));
        // The JSON names no source, so this also checks the fallback label of an MCQ bookmark.
        QCOMPARE(cardTestText(&plain, "sourceLabel"), QStringLiteral("MCQ · MCQ Bank"));
        QCOMPARE(plain.findChild<KitIconView*>("trailingIcon")->name(), QStringLiteral("expand_more"));
        BookmarkCard::Inputs in;
        in.selectMode = true;
        in.stale = true;
        BookmarkCard::ViewState open;
        open.expanded = true;
        // Selection mode without `selected` gives the empty circle; the filled one is checked on
        // the next card. The open state turns the chevron from expand_more to expand_less.
        BookmarkCard marked(mcq, in, cardTestActions(calls), open);
        QCOMPARE(marked.findChild<KitIconView*>("selectionMark")->name(), QStringLiteral("radio_button_unchecked"));
        QCOMPARE(cardTestPill(&marked, "staleBadge"), QStringLiteral("Stale"));
        QCOMPARE(marked.findChild<KitIconView*>("trailingIcon")->name(), QStringLiteral("expand_less"));
        in.selected = true;
        BookmarkCard chosen(mcq, in, cardTestActions(calls), {});
        QCOMPARE(chosen.findChild<KitIconView*>("selectionMark")->name(), QStringLiteral("check_circle"));
        // The display id is there on purpose, to show that a video card leaves it out.
        const UnifiedBookmark video = cardTestBookmark(R"({"id":"v1","type":"video","source":"video","bookmark_level":"file","mcq_display_id":"X"})");
        BookmarkCard film(video, {}, cardTestActions(calls, false), {});
        QCOMPARE(cardTestPill(&film, "scopePill"), QStringLiteral("Whole video"));
        QVERIFY(!film.findChild<QWidget*>("displayIdPill"));  // ids only on MCQ cards
        QCOMPARE(film.findChild<KitIconView*>("trailingIcon")->name(), QStringLiteral("chevron_right"));
    }

    void title_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        // The title is quoted and limited to two lines while the card is closed; the next row
        // allows six once it is open.
        QTest::newRow("quoted, collapsed") << R"({"title":"Wide QRS","subtitle":"Cardio"})" << false << "\"Wide QRS\"" << 2;
        QTest::newRow("quoted, expanded") << R"({"title":"Wide QRS","subtitle":"Cardio"})" << true << "\"Wide QRS\"" << 6;
        // With an empty title the subtitle takes its place, without the quotes.
        QTest::newRow("subtitle unquoted") << R"({"title":"","subtitle":"Cardio"})" << false << "Cardio" << 2;
    }
    void title() {
        QFETCH(QString, json);
        QFETCH(bool, expanded);
        QFETCH(int, lines);
        CardCalls calls;
        BookmarkCard::ViewState state;
        state.expanded = expanded;
        BookmarkCard card(cardTestBookmark(json.toUtf8().constData()), {}, cardTestActions(calls), state);
        card.resize(300, 400);
        auto* text = card.findChild<KitText*>("bookmarkTitle");
        // Has to come before the measuring below, which overwrites the title.
        QTEST(text->text(), "text");
        // The cut follows the line count: a long title takes exactly that many lines.
        text->setText(QStringLiteral("w"));
        // The height of a single line is the unit. The long text would wrap to far more than six
        // lines at 200 pixels, so its height divided by `one` gives the line limit; rounding
        // absorbs small differences in line spacing.
        const int one = text->heightForWidth(200);
        text->setText(QStringLiteral("wwwwwwww ").repeated(100));
        QCOMPARE(qRound(double(text->heightForWidth(200)) / one), lines);
    }

    // Three tag chips, the active one chosen, "+N" for the rest; a chip reports its own tag.
    void tags() {
        CardCalls calls;
        BookmarkCard::Inputs in;
        in.activeTag = QStringLiteral("renal");
        // Five tags: cardio, renal and exam get chips, later and gi are counted in "+2". The
        // active tag is the second, so a chip chosen merely for being first would fail.
        BookmarkCard card(cardTestBookmark(R"({"type":"notes","tags":["cardio","renal","exam","later","gi"]})"), in, cardTestActions(calls, false), {});
        const QList<QAbstractButton*> chips = card.findChildren<QAbstractButton*>("cardTag");
        QCOMPARE(chips.size(), 3);
        QCOMPARE(cardTestPill(&card, "moreTags"), QStringLiteral("+2"));
        QVERIFY(!chips[0]->property("selected").toBool() || chips[0]->accessibleName() == "Tag renal");
        // Every tag chip is drawn in the accent, the active one on a stronger fill.
        QWidget host;
        const QColor accent = AppTokens::accent(&host);
        const auto* cardio = qobject_cast<ChoiceChip*>(chips[0]);
        const auto* renal = qobject_cast<ChoiceChip*>(chips[1]);
        // A failed cast gives null, so this check must stand before the colours are read.
        QVERIFY(cardio && renal);
        QVERIFY(renal->selected() && !cardio->selected());
        QCOMPARE(cardio->inkColour(), accent);
        QCOMPARE(renal->inkColour(), accent);
        // `rgb()` leaves the alpha out, so this compares the base colour alone; the strength of
        // the fill is compared through `alphaF()` on the next line.
        QCOMPARE(cardio->fillColour().rgb(), accent.rgb());
        QVERIFY(renal->fillColour().alphaF() > cardio->fillColour().alphaF());
        QTest::mouseClick(chips[1], Qt::LeftButton);
        QCOMPARE(calls.tagTaps, QStringList{"renal"});
        // A press on a chip must not also count as a press on the card.
        QCOMPARE(calls.taps, 0);
        // Exactly three tags is the boundary: all fit, so there is no "+0" pill.
        BookmarkCard three(cardTestBookmark(R"({"type":"notes","tags":["a","b","c"]})"), {}, cardTestActions(calls, false), {});
        QVERIFY(!three.findChild<QWidget*>("moreTags"));
    }

    // Where a press goes: MCQ cards open and close outside selection mode, every other press
    // goes to the hub; a long press (right button) is always the hub's.
    void presses_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("selectMode");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("toggles");
        // Of the four rows this is the one where a press toggles the card; the same MCQ in
        // selection mode reports a tap instead.
        QTest::newRow("mcq") << "mcq" << false << 0 << 1;
        QTest::newRow("mcq selecting") << "mcq" << true << 1 << 0;
        QTest::newRow("notes") << "notes" << false << 1 << 0;
        QTest::newRow("video selecting") << "video" << true << 1 << 0;
    }
    void presses() {
        QFETCH(QString, type);
        QFETCH(bool, selectMode);
        CardCalls calls;
        UnifiedBookmark b;
        b.type = type;
        b.title = QStringLiteral("T");
        BookmarkCard::Inputs in;
        in.selectMode = selectMode;
        BookmarkCard card(b, in, cardTestActions(calls), {});
        card.resize(400, 160);
        // QTest delivers the event straight to the card, whichever child lies at that point, so
        // this checks the card's own handling and not that of its children.
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(200, 120));
        QTEST(calls.taps, "taps");
        QTEST(calls.toggles, "toggles");
        // Built by hand because a simulated right click from QTest sends press and release but no
        // context menu event, which normally comes from the platform.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(200, 120), card.mapToGlobal(QPoint(200, 120)));
        QCoreApplication::sendEvent(&card, &menu);
        QCOMPARE(calls.longPresses, 1);
        QTEST(calls.taps, "taps");  // a long press is not also a tap
    }

    // The expanded lines of an MCQ card, and its actions: those given, none while selecting.
    void expandedMcq_data() {
        QTest::addColumn<bool>("selectMode");
        QTest::addColumn<bool>("onlyRemove");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("all three") << false << false << QStringList{"practiceAction", "reviewAction", "removeAction"};
        QTest::newRow("remove alone") << false << true << QStringList{"removeAction"};
        QTest::newRow("selecting") << true << false << QStringList{};
    }
    void expandedMcq() {
        QFETCH(bool, selectMode);
        QFETCH(bool, onlyRemove);
        CardCalls calls;
        // For the remove-only row the three MCQ actions are left out together and `onRemove` alone
        // is put back on the next line.
        BookmarkCard::Actions actions = cardTestActions(calls, !onlyRemove);
        if (onlyRemove) actions.onRemove = [] {};
        BookmarkCard::Inputs in;
        in.selectMode = selectMode;
        BookmarkCard::ViewState state;
        state.expanded = true;
        const UnifiedBookmark b = cardTestBookmark(
            R"({"type":"mcq","title":"T","subtitle":"Cardiology · ECG","is_correct":false,"was_guessed":true,"in_error_book":true,"error_book_progress":1})");
        BookmarkCard card(b, in, actions, state);
        QCOMPARE(cardTestText(&card, "outcomeLine"), QStringLiteral("Wrong · Guessed"));
        QCOMPARE(cardTestText(&card, "errorBookText"), QStringLiteral("Error Book (1/3)"));
        // Relies on the widget carrying "filled" being the last one found under the chip. A child
        // added after it would be read instead and give 0. One step of three is done, hence 1.
        QCOMPARE(card.findChild<QWidget*>("errorBookChip")->findChildren<QWidget*>().last()->property("filled").toInt(), 1);
        QCOMPARE(cardTestText(&card, "subtitleLine"), QStringLiteral("Cardiology · ECG"));
        // "openAction" is in the question but in no row's answer, which checks that an MCQ card
        // does not offer it.
        QTEST(cardTestNames(&card, {"practiceAction", "reviewAction", "removeAction", "openAction"}), "actions");
        if (onlyRemove) {
            // Remove stands at the right end of its row.
            card.resize(500, card.sizeHint().height());
            card.show();
            // The layout places the button once the window is shown; before that its geometry
            // would mean nothing.
            QVERIFY(QTest::qWaitForWindowExposed(&card));
            auto* remove = card.findChild<QWidget*>("removeAction");
            // At a width of 500 the right edge must lie beyond 460. The geometry is relative to
            // the button's parent, so wrapping the row in another widget could shift this number.
            QVERIFY(remove->geometry().right() > card.width() - 40);
        }
    }

    // Notes, video and textbook lines; a non-MCQ card ends with "Open".
    void expandedKinds_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("notes page") << R"({"type":"notes","page_number":12})" << QStringList{"pageLine:Page 12", "openAction"};
        // The position uses the same minutes and seconds form as fmtTime: 725.9 gives 12:05.
        QTest::newRow("video moment") << R"({"type":"video","timestamp":725.9})" << QStringList{"positionLine:At 12:05", "openAction"};
        QTest::newRow("whole video") << R"({"type":"video","bookmark_level":"file","progress_percentage":40})" << QStringList{"progressBar", "openAction"};
        QTest::newRow("chapter") << R"({"type":"textbook","bookmark_level":"file","progress_total_pages":120,"progress_current_page":37,"progress_percentage":31})"
                                 << QStringList{"textbookPagesLine:Whole chapter · 120 pages", "progressBar", "progressLine:Continue from p.37 (31% read)", "openAction"};
        QTest::newRow("page with highlight") << R"({"type":"textbook","book_page":9,"highlighted_text":"Beck triad"})"
                                             << QStringList{"textbookPagesLine:Page 9", "highlightText:\"Beck triad\"", "openAction"};
        // An MCQ card has no "openAction"; its own buttons are not among the names looked up
        // below.
        QTest::newRow("mcq outcome in muted") << R"({"type":"mcq","is_correct":true,"is_slow":true})" << QStringList{"outcomeLine:Correct · Slow"};
    }
    void expandedKinds() {
        QFETCH(QString, json);
        QFETCH(QStringList, lines);
        CardCalls calls;
        BookmarkCard::ViewState state;
        state.expanded = true;
        const UnifiedBookmark b = cardTestBookmark(json.toUtf8().constData());
        BookmarkCard card(b, {}, cardTestActions(calls, b.isMcq()), state);
        QStringList shown;
        // The order of this list decides the order of `shown`, so a row's expected lines must
        // follow it. The order on screen is not checked.
        for (const char* key : {"pageLine", "positionLine", "textbookPagesLine", "progressBar", "progressLine", "highlightText", "outcomeLine", "openAction"}) {
            const QString name = QString::fromLatin1(key);
            QWidget* w = card.findChild<QWidget*>(name);
            if (!w) continue;
            auto* t = qobject_cast<KitText*>(w);
            // Text lines become "name:text"; the bar and the button are not KitText and appear by
            // name alone.
            shown << (t ? name + QStringLiteral(":") + t->text() : QString(name));
        }
        QCOMPARE(shown, lines);
        // "Open" goes through the same `onTap` as a press on the card, and must fire it once.
        if (auto* open = card.findChild<QAbstractButton*>("openAction")) {
            open->click();
            QCOMPARE(calls.taps, 1);
        }
        // The two percentages belong to the two rows with a bar, the whole video at 40 and the
        // chapter at 31. A new row with a bar has to reuse them or change this line.
        if (auto* bar = card.findChild<QWidget*>("progressBar")) QCOMPARE(bar->property("percent").toInt(), b.isVideo() ? 40 : 31);
    }

    // The inline preview: spinner while loading, nothing without a question, the options with
    // the correct one marked only once revealed, and the explanation then.
    void inlinePreview_data() {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("revealed");
        QTest::addColumn<QString>("toggle");
        // One entry per option row in option order; an empty list means no options are drawn.
        QTest::addColumn<QList<bool>>("correct");
        QTest::addColumn<bool>("explanation");
        QTest::newRow("loading") << true << false << "" << QList<bool>{} << false;
        QTest::newRow("hidden") << false << false << "Reveal answer" << QList<bool>{false, false, false} << false;
        QTest::newRow("revealed") << false << true << "Hide answer" << QList<bool>{false, true, false} << true;
    }
    void inlinePreview() {
        QFETCH(bool, loading);
        QFETCH(bool, revealed);
        QFETCH(QString, toggle);
        QFETCH(QList<bool>, correct);
        QFETCH(bool, explanation);
        CardCalls calls;
        int reveals = 0;
        BookmarkCard::Actions actions = cardTestActions(calls);
        actions.onToggleReveal = [&reveals] { ++reveals; };
        BookmarkCard::ViewState state;
        state.expanded = true;
        state.loadingPreview = loading;
        state.revealed = revealed;
        // While loading, the preview stays empty, as there is no reply yet to read it from.
        if (!loading)
            state.preview = McqPreview::fromData(
                json_kit::parse(QByteArray(R"({"question":{"stem":"S","options":[{"text":"a"},{"text":"b"},{"text":"c"}],"correct_option":"b","explanation":"Because"}})")),
                "T");
        BookmarkCard card(cardTestBookmark(R"({"type":"mcq","title":"T"})"), {}, actions, state);
        QCOMPARE(card.findChild<QWidget*>("previewSpinner") != nullptr, loading);
        QList<bool> marks;
        // Reads the mark on the widgets themselves: with the answer hidden, the rows must not
        // carry it even though the preview already knows that "b" is correct.
        for (QWidget* row : card.findChildren<QWidget*>("previewOption")) marks << row->property("correct").toBool();
        QCOMPARE(marks, correct);
        QCOMPARE(card.findChild<QWidget*>("explanationBox") != nullptr, explanation);
        auto* reveal = card.findChild<QAbstractButton*>("revealToggle");
        // Without a toggle this compares an empty string with the row's "", which are equal, so
        // the loading row also checks that the button is absent.
        QCOMPARE(reveal ? reveal->accessibleName() : QString(), toggle);
        if (reveal) {
            reveal->click();
            QCOMPARE(reveals, 1);
            QCOMPARE(calls.toggles, 0);  // the toggle does not close the card
        }
        // An empty optional is what `fromData` gives for a reply without a question, and the card
        // then leaves the preview area out. The state is filled by position, so reordering the
        // bools in ViewState would change its meaning without a compile error.
        BookmarkCard empty(cardTestBookmark(R"({"type":"mcq","title":"T"})"), {}, actions, BookmarkCard::ViewState{true, false, false, std::nullopt});
        QVERIFY(!empty.findChild<QWidget*>("inlinePreview"));
        QVERIFY(!empty.findChild<QWidget*>("previewSpinner"));
    }

    // Every kind of card, collapsed and open, in both themes, at two widths (for a look).
    void gallery_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("light wide") << false << 900;
        QTest::newRow("dark wide") << true << 900;
        QTest::newRow("light narrow") << false << 560;
    }
    void gallery() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        // The result is not checked: if the font cannot be loaded the gallery still runs, in a
        // fallback font.
        QFontDatabase::addApplicationFont(build_paths::appFonts() + QStringLiteral("/jost-latin-400-normal.ttf"));
        QWidget page;
        // Must come before the scaffold colour is read, since the token is looked up for this
        // page's theme.
        theme_context::setDark(&page, dark);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, AppTokens::scaffold(&page));
        page.setPalette(palette);
        page.setAutoFillBackground(true);
        auto* col = new QVBoxLayout(&page);
        CardCalls calls;
        BookmarkCard::ViewState open;
        open.expanded = true;
        open.revealed = true;
        open.preview = McqPreview::fromData(json_kit::parse(QByteArray(
            R"({"question":{"stem":"Which lead shows right ventricular involvement?","options":[{"text":"V1"},{"text":"V4R"},{"text":"aVL"}],"correct_option_index":1,"explanation":"ST elevation in V4R."}})")), "T");
        BookmarkCard::Inputs stale;
        stale.stale = true;
        stale.activeTag = QStringLiteral("cardio");
        // The page is the parent of the cards and deletes them with itself, so none is deleted by
        // hand.
        col->addWidget(new BookmarkCard(cardTestBookmark(R"({"id":"1","type":"mcq","title":"Inferior STEMI with hypotension","subtitle":"Cardiology · ECG","mcq_display_id":"MCQ-0042","sources":["mcq_bank","daily_quiz"],"is_correct":false,"was_guessed":true,"in_error_book":true,"error_book_progress":2,"tags":["cardio","exam","later","gi","renal"]})"),
                                        stale, cardTestActions(calls), open, &page));
        col->addWidget(new BookmarkCard(cardTestBookmark(R"({"id":"2","type":"textbook","title":"Shock","bookmark_level":"file","book_source":"Harrison","progress_total_pages":120,"progress_current_page":37,"progress_percentage":31})"),
                                        {}, cardTestActions(calls, false), BookmarkCard::ViewState{true, false, false, std::nullopt}, &page));
        BookmarkCard::Inputs chosen;
        chosen.selectMode = true;
        chosen.selected = true;
        col->addWidget(new BookmarkCard(cardTestBookmark(R"({"id":"3","type":"video","subtitle":"Heart sounds","source":"video","timestamp":725.9})"), chosen,
                                        cardTestActions(calls, false), {}, &page));
        col->addWidget(new BookmarkCard(cardTestBookmark(R"({"id":"4","type":"mcq","title":"Graduated one","error_book_graduated":true})"), {},
                                        cardTestActions(calls), BookmarkCard::ViewState{true, true, false, std::nullopt}, &page));
        // Takes up the spare height, so the cards keep their natural size at the top of the 1100
        // pixel page.
        col->addStretch(1);
        page.resize(width, 1100);
        page.show();
        // The picture is not compared with anything: the test fails only if the page is not
        // exposed or the file cannot be saved.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QString dir = build_paths::built(QStringLiteral("screenshots/unified_bookmarks"));
        QDir().mkpath(dir);
        // Theme and width are both in the name, as in cards_dark_900.png, so the three rows do not
        // overwrite one another.
        QVERIFY(testing_support::saveShot(page.grab(), dir + QStringLiteral("/cards_%1_%2.png").arg(dark ? "dark" : "light").arg(width)));
    }
};

// The moc include below is needed because a Q_OBJECT class is defined in a .cpp file; without it
// the class's meta-object code would be missing at link time.
REGISTER_TEST(BookmarkCardTest);
#include "bookmark_card_test.moc"

/*
 * Builds the five AI study sheets of a lecture, each filled from one load of its enrichment. A
 * sheet function creates the frame, passes it to videoAiLoad with the load and a fill callback,
 * and returns it; once the load ends, the callback stacks cards in the frame's column, or a "not
 * generated yet" message. The enrichment lives in the load coroutine and is gone after the fill,
 * so tap handlers keep their own copies of seconds and names. Taps either seek and leave the sheet
 * up (videoAiSeekAndStay) or seek and then close it (closeAfterSeek). The overloads that take a
 * finished enrichment wrap it with ready() and go the same way.
 */
#include "app/modules/video_player/view/video_ai_sheets.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/widgets/rounded_box.h"

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/video_ai_rules.h"
#include "app/modules/video_player/store/video_player_rules.h"
#include "app/modules/video_player/view/video_ai_sheet_frame.h"
#include "app/modules/video_player/view/video_quiz_list.h"
#include "app/shell/overlays.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace video_ai_sheets {

namespace {

namespace vvp = video_view_parts;

using Fill = std::function<void(VideoAiSheetFrame* sheet, const std::optional<VideoEnrichment>& enrichment)>;

// Everything is taken by value because the coroutine outlives the call that starts it. That
// matters for `load` too: a load written as a coroutine lambda reads its captures from the
// function object, which therefore has to exist until its task ends. An empty `load` is allowed
// and gives the same result as a lecture without enrichment.
QCoro::Task<void> videoAiLoadInto(QPointer<VideoAiSheetFrame> frame, EnrichmentLoad load, Fill fill) {
    std::optional<VideoEnrichment> enrichment;
    if (load) {
        auto asked = load();
        enrichment = co_await std::move(asked);
    }
    // The student may have put the sheet away during the wait. The QPointer then reads null, and
    // neither the spinner nor the column may be touched.
    if (!frame) co_return;
    // The spinner goes before the fill runs, so the rows are added to a column that no longer
    // holds it.
    frame->setLoading(false);
    // `enrichment` is a local of this coroutine and is passed by reference. Whatever a fill wants
    // to use after it returns, in a tap handler for instance, it has to copy.
    if (fill) fill(frame, enrichment);
}

// Shows the spinner, asks for the enrichment, then lets `fill` build the body.
void videoAiLoad(VideoAiSheetFrame* frame, EnrichmentLoad load, Fill fill) {
    // The spinner has to go on before the task is created. A QCoro task starts running when its
    // coroutine is called, so a load that answers at once, such as one from ready(), has already
    // cleared the spinner and filled the body by the time startTask is entered. Turned on
    // afterwards, the spinner would stay over a finished sheet.
    frame->setLoading(true);
    startTask(QStringLiteral("video AI sheet enrichment"), videoAiLoadInto(frame, std::move(load), std::move(fill)));
}

// The noun is set into the middle of a sentence, so it is passed in lower case and without an
// article: "quiz" gives "No AI quiz exists for this lecture yet." The column must already be
// installed on a widget, since that widget becomes the parent of the message.
void videoAiAbsent(QVBoxLayout* column, const QString& noun) {
    column->addWidget(vvp::emptyState(QStringLiteral("auto_awesome"), &AppTokens::muted, QStringLiteral("AI not generated yet"),
                                      QStringLiteral("No AI ") + noun +
                                          QStringLiteral(" exists for this lecture yet. An admin needs to run the enrichment pipeline for "
                                                         "this video — once it completes, this sheet will populate automatically."),
                                      column->parentWidget(), 40));
}

// A jump from a sheet that stays open: nobody waits for it, and a failing seek is ignored.
QCoro::Task<void> videoAiSeekQuietly(QCoro::Task<void> seek) {
    // Awaiting the task is what brings a failed seek's exception out, here inside the try. The
    // sheet is still open with its rows in place, so the student can simply tap again.
    try {
        co_await std::move(seek);
    } catch (const std::exception&) {
    }
}

// The seek is called right at the tap, and only its completion is left to the background task. An
// empty `seek` makes the tap do nothing; the check is needed because calling an empty
// std::function throws.
void videoAiSeekAndStay(const Seek& seek, qint64 seconds) {
    if (seek) startTask(QStringLiteral("video AI sheet seek"), videoAiSeekQuietly(seek(seconds)));
}

// Gives the label only. The jump uses the row's seconds and never parses this text, so a row
// stamped "12:30" with 75 seconds shows 12:30 and seeks to 75.
QString videoAiChip(const QString& timestamp, qint64 seconds) { return timeChip(timestamp, seconds); }

// Gives the cards one place to get their time pill from, so a note, a concept and a key moment
// look alike. The chapter tile does not use it, because its pill is itself the button.
QWidget* videoAiTimeChip(const QString& chip, QWidget* parent) { return VideoAiSheetFrame::timeChip(chip, parent); }

// A heading row: an icon in its colour, then the heading.
QWidget* videoAiHeading(QWidget* parent, const QString& icon, VideoTone tone, const QString& heading) {
    // With an empty icon name no icon is made and `tone` is never read, so a caller may pass
    // nullptr for it, as the summary does for "Lecture overview".
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, Space::s8, 0, Space::s4);
    line->setSpacing(Space::s6);
    if (!icon.isEmpty()) line->addWidget(new KitIconView(icon, 18, tone, row));
    auto* text = vvp::text(heading, [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleSm(o), 800); }, row);
    text->setObjectName(QStringLiteral("aiHeading"));
    line->addWidget(text, 1);
    return row;
}

// Returns a function from widget to colour, not a colour, so callers can hand it to a box or an
// icon, or call it themselves inside a text style. The switch has no default, which lets a
// compiler point out a new enumerator; until it gets a case it comes out muted, through the return
// below the switch.
VideoTone videoAiRelevanceColour(video_ai_rules::RelevanceTone tone) {
    switch (tone) {
    case video_ai_rules::RelevanceTone::danger: return &AppTokens::danger;
    case video_ai_rules::RelevanceTone::warning: return &AppTokens::warning;
    case video_ai_rules::RelevanceTone::success: return &AppTokens::success;
    case video_ai_rules::RelevanceTone::muted: break;
    }
    return &AppTokens::muted;
}

// One auto note: the whole card seeks and the sheet stays open.
//   ● [4:05] HIGH                         ✓
//     The note's text                      ▶
QWidget* videoAiNoteCard(QWidget* parent, const VideoAutoNote& note, bool covered, const Seek& seek) {
    const QString chip = videoAiChip(note.timestamp, note.seconds);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, parent);
    card->setObjectName(QStringLiteral("noteCard"));
    // Keeps the state readable on the card itself, beside the tick that shows it.
    card->setProperty("covered", covered);
    auto* outer = new QVBoxLayout(card);
    // No margins here: the tap row fills the card to its border, and the padding sits inside the
    // row. Margins on the card would leave an edge that does not react to a tap.
    outer->setContentsMargins(0, 0, 0, 0);
    // The seconds are copied into the handler, since `note` refers into an enrichment that is gone
    // by the time anyone taps.
    auto* row = new VideoTapRow(note.text + QStringLiteral(" at ") + chip, [seek, at = note.seconds] { videoAiSeekAndStay(seek, at); }, card);
    row->setObjectName(QStringLiteral("aiRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    line->setSpacing(Space::s8);
    // The tone is kept in both forms: the colour function paints the dot and the label, the enum
    // value goes into the label's "tone" property.
    const auto toneKind = video_ai_rules::importanceTone(note.importance);
    const VideoTone tone = videoAiRelevanceColour(toneKind);
    auto* dot = new RoundedBox(tone, {}, 4, row);
    dot->setObjectName(QStringLiteral("noteDot"));
    dot->setFixedSize(8, 8);
    line->addWidget(dot, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(Space::s4);
    auto* header = new QHBoxLayout();
    header->setSpacing(Space::s8);
    header->addWidget(videoAiTimeChip(chip, row));
    // A note without an importance gets no label, but it keeps its dot, in the colour
    // importanceTone gives for empty text.
    if (!note.importance.isEmpty()) {
        auto* importance = vvp::text(note.importance.toUpper(), [tone](const QObject* o) {
            return sheet_parts::weighted(AppTokens::overline(o), 800).withColor(tone(o));
        }, row);
        importance->setObjectName(QStringLiteral("noteImportance"));
        importance->setProperty("tone", int(toneKind));
        header->addWidget(importance);
    }
    // The stretch stands between the label and the tick, which pushes the tick to the right end
    // whether or not there is an importance label.
    header->addStretch(1);
    if (covered) {
        auto* check = new KitIconView(QStringLiteral("check_circle"), 16, &AppTokens::success, row);
        check->setObjectName(QStringLiteral("noteCovered"));
        header->addWidget(check);
    }
    // The header layout is created without a parent and belongs to `texts` from here on. The
    // widgets in it were given `row` as their parent when they were made, so they need no
    // reparenting.
    texts->addLayout(header);
    texts->addWidget(vvp::text(note.text, &AppTokens::body, row));
    line->addLayout(texts, 1);
    line->addWidget(new KitIconView(QStringLiteral("play_arrow"), 18, &AppTokens::muted, row), 0, Qt::AlignVCenter);
    outer->addWidget(row);
    return card;
}

// One section of the lecture-vs-textbook comparison: header with its count, tagline, dotted items.
QWidget* videoAiCompareSection(QWidget* parent, const QString& icon, VideoTone tone, const QString& title, const QString& tagline,
                               const QStringList& items) {
    // Draws whatever list it gets, an empty one as a bare header with the count 0. Leaving out
    // empty sections is up to lectureVsTextbookSheet.
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    card->setObjectName(QStringLiteral("compareSection"));
    card->setAccessibleName(title);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s4);
    auto* header = new QHBoxLayout();
    header->setSpacing(Space::s8);
    header->addWidget(new KitIconView(icon, 18, tone, card));
    header->addWidget(vvp::text(title, [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleSm(o), 700); }, card), 1);
    // The pill takes the section's tone at 0.14 opacity and the number the same tone in full, so
    // one argument colours the icon, the count and the dots. Three items show a "3".
    auto* count = new RoundedBox([tone](const QObject* o) { return kit_color::at(tone(o), 0.14); }, {}, 9, card);
    count->setObjectName(QStringLiteral("compareCount"));
    auto* countRow = new QHBoxLayout(count);
    countRow->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    auto* number = vvp::text(QString::number(items.size()), [tone](const QObject* o) {
        return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(tone(o));
    }, count);
    number->setObjectName(QStringLiteral("compareCountText"));
    countRow->addWidget(number);
    header->addWidget(count);
    column->addLayout(header);
    column->addWidget(vvp::text(tagline, vvp::muted(&AppTokens::caption), card));
    // Each item is a layout, not a widget: the dot and the text are direct children of the card,
    // and the column owns the row layout once it is added.
    for (const QString& item : items) {
        auto* row = new QHBoxLayout();
        row->setSpacing(Space::s8);
        auto* dot = new RoundedBox(tone, {}, 2.5, card);
        dot->setFixedSize(5, 5);
        row->addWidget(dot, 0, Qt::AlignVCenter);
        auto* line = vvp::text(item, &AppTokens::body, card);
        line->setObjectName(QStringLiteral("compareItem"));
        row->addWidget(line, 1);
        column->addLayout(row);
    }
    return card;
}

// One concept card: the chip, the name, "NOW" on the current one, its one-liner and book.
QWidget* videoAiConceptCard(QWidget* parent, const VideoConcept& item, bool current, const std::function<void()>& onTap,
                            const FindAcross& findAcross) {
    // The current concept differs in fill, border colour and outline width. The rest of the card
    // is built the same way for both, apart from the object name and the "NOW" pill.
    auto* card = current ? new RoundedBox(&AppTokens::accentSoft, [](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.4); }, 14, parent)
                         : new RoundedBox(&AppTokens::surface2, &AppTokens::border, 14, parent);
    if (current) card->setOutlineWidth(1.4);
    card->setObjectName(current ? QStringLiteral("currentConcept") : QStringLiteral("conceptCard"));
    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    const QString chip = videoAiChip(item.timestamp, item.seconds);
    // The tap area is a row inside the card, not the whole card, which leaves room below it for a
    // button with an action of its own.
    auto* row = new VideoTapRow(item.conceptName + QStringLiteral(" at ") + chip, onTap, card);
    row->setObjectName(QStringLiteral("conceptRow"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    auto* header = new QHBoxLayout();
    header->setSpacing(Space::s8);
    header->addWidget(videoAiTimeChip(chip, row));
    header->addWidget(vvp::text(item.conceptName, [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 700); }, row, 2), 1);
    if (current) {
        auto* now = vvp::tintedBox(&AppTokens::accent, 1.0, 0.0, 8, row);
        now->setObjectName(QStringLiteral("nowPill"));
        auto* nowRow = new QHBoxLayout(now);
        nowRow->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
        nowRow->addWidget(vvp::text(QStringLiteral("NOW"), [](const QObject* o) {
            return sheet_parts::weighted(AppTokens::overline(o), 800).withColor(AppTokens::onAccent(o));
        }, now));
        header->addWidget(now);
    }
    column->addLayout(header);
    // The one-liner and the textbook are both optional. An empty one adds no widget, so the card
    // closes up without a blank line.
    if (!item.oneLiner.isEmpty()) column->addWidget(vvp::text(item.oneLiner, &AppTokens::body, row, 3));
    if (!item.relatedTextbook.isEmpty())
        column->addWidget(vvp::tonePill(QString(), QStringLiteral("📖 ") + item.relatedTextbook, &AppTokens::muted, row), 0, Qt::AlignLeft);
    outer->addWidget(row);
    // The button is a sibling of the tap row, not a child, so pressing it does not also trigger
    // the row's seek, which would close the sheet. Without a `findAcross` callback there is no
    // button at all.
    if (findAcross) {
        // A copy of its own for the handler, because `item` does not outlive the fill.
        const QString name = item.conceptName;
        auto* find = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Find every video that covers this"),
                                                QStringLiteral("search"), [findAcross, name] { findAcross(name); }, 32, card);
        find->setObjectName(QStringLiteral("findAcrossButton"));
        find->setAccessibleName(QStringLiteral("Find every video that covers ") + name);
        outer->addWidget(find, 0, Qt::AlignLeft);
    }
    return card;
}

// A key moment: the whole tile seeks.
//   [ 12:30 ]  Frank–Starling law ★                    ▶
//              Why it matters for the exam
QWidget* videoAiMomentTile(QWidget* parent, const VideoKeyMoment& m, const Seek& seek) {
    // The tile is itself the tap row, so a tap on the title, the star or the reason seeks too, and
    // the sheet stays open for the next moment.
    const QString chip = videoAiChip(m.timestamp, m.seconds);
    const qint64 seconds = m.seconds;
    auto* tile = new VideoTapRow(m.title + QStringLiteral(" at ") + chip, [seek, seconds] { videoAiSeekAndStay(seek, seconds); }, parent);
    tile->setObjectName(QStringLiteral("momentTile"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    row->setSpacing(Space::s8);
    QWidget* pill = videoAiTimeChip(chip, tile);
    // The pill comes back as a plain QWidget, so its label is found by type. This relies on
    // VideoAiSheetFrame::timeChip keeping a KitText inside the pill.
    pill->findChild<KitText*>()->setObjectName(QStringLiteral("momentTime"));
    row->addWidget(pill, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(Space::s2);
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(Space::s4);
    // The title takes no stretch and the spacer after the star takes it all, which keeps the star
    // right beside a short title instead of at the far edge.
    titleRow->addWidget(vvp::text(m.title, [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 700); }, tile, 2), 0);
    titleRow->addWidget(new KitIconView(QStringLiteral("star"), 14, &AppTokens::warning, tile), 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    if (!m.whyImportant.isEmpty()) texts->addWidget(vvp::text(m.whyImportant, vvp::muted(&AppTokens::caption), tile, 3));
    row->addLayout(texts, 1);
    row->addWidget(new KitIconView(QStringLiteral("play_circle_outline"), 20, &AppTokens::muted, tile), 0, Qt::AlignVCenter);
    return tile;
}

// One chapter's summary: only its time pill seeks.
//   [▶ 4:05]
//   Valve murmurs                       (extra-bold)
//   [HIGH]                              (relevance tone on the tone at 14 %)
//   The summary…
//   • key fact
QWidget* videoAiChapterTile(QWidget* parent, const VideoChapterSummary& c, const Seek& seek) {
    // A plain widget rather than a VideoTapRow: the tile holds text to read, and a tap on a
    // paragraph should not move the player.
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("chapterSummaryTile"));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    column->setSpacing(Space::s4);
    const QString chip = videoAiChip(c.timestamp, c.seconds);
    const qint64 seconds = c.seconds;
    // Shows the chapter's time but seeks by its seconds, copied above because `c` is gone after
    // the fill. The accessible name set below adds the chapter's title, as the button's own text
    // is only a time.
    auto* pill = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, chip, QStringLiteral("play_arrow"),
                                            [seek, seconds] { videoAiSeekAndStay(seek, seconds); }, 28, tile);
    pill->setObjectName(QStringLiteral("chapterTimePill"));
    pill->setAccessibleName(c.chapterTitle + QStringLiteral(" at ") + chip);
    column->addWidget(pill, 0, Qt::AlignLeft);
    column->addWidget(vvp::text(c.chapterTitle, [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 800); }, tile, 2));
    // Without a relevance there is no pill. With one, the text is shown in capitals ("high" as
    // "HIGH"), while the tone is worked out from the stored text as it came.
    if (!c.examRelevance.isEmpty()) {
        const VideoTone tone = videoAiRelevanceColour(video_ai_rules::relevanceTone(c.examRelevance));
        auto* relevance = vvp::tintedBox(tone, 0.14, 0.0, 8, tile);
        relevance->setObjectName(QStringLiteral("examRelevance"));
        auto* line = new QHBoxLayout(relevance);
        line->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
        auto* label = vvp::text(c.examRelevance.toUpper(), vvp::in(&AppTokens::caption, tone), relevance);
        label->setObjectName(QStringLiteral("examRelevanceText"));
        line->addWidget(label);
        relevance->setProperty("tone", int(video_ai_rules::relevanceTone(c.examRelevance)));
        column->addWidget(relevance, 0, Qt::AlignLeft);
    }
    if (!c.summary.isEmpty()) {
        // A paragraph of prose: its lines stand 1.45 apart, whatever the body text's spacing.
        auto* summary = vvp::text(c.summary, [](const QObject* o) {
            // Changes a copy of the body style, so the line height applies to this paragraph
            // alone.
            TextStyle s = AppTokens::body(o);
            s.height = 1.45;
            return s;
        }, tile);
        summary->setObjectName(QStringLiteral("chapterSummaryText"));
        column->addWidget(summary);
    }
    for (const QString& fact : c.keyFacts) {
        auto* row = new QHBoxLayout();
        row->setSpacing(Space::s6);
        auto* dot = vvp::tintedBox(&AppTokens::accent, 1.0, 0.0, 2.5, tile);
        dot->setFixedSize(5, 5);
        row->addWidget(dot, 0, Qt::AlignVCenter);
        auto* text = vvp::text(fact, &AppTokens::caption, tile);
        text->setObjectName(QStringLiteral("keyFact"));
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    return tile;
}

}  // namespace

// The enrichment is copied into the closure, so the caller's own may go away. The task never waits
// for anything, which means it has finished when the call returns, and a sheet opened with it is
// filled before its sheet function returns.
EnrichmentLoad ready(std::optional<VideoEnrichment> enrichment) {
    return [enrichment]() -> QCoro::Task<std::optional<VideoEnrichment>> { co_return enrichment; };
}

// The stored timestamp wins even where it disagrees with the seconds. Empty text with 75 seconds
// gives "1:15".
QString timeChip(const QString& timestamp, qint64 seconds) {
    return timestamp.isEmpty() ? video_player_rules::formatSeconds(seconds) : timestamp;
}

// The sheet is created without a parent, here and in the other sheet functions, so whoever calls
// takes it over. The seek is captured by value because the fill may run long after this function
// has returned.
QWidget* summarySheet(EnrichmentLoad load, Seek seek) {
    auto* sheet = new VideoAiSheetFrame(QStringLiteral("summarySheet"), QStringLiteral("summarize"), QStringLiteral("Summary"), 0.7);
    videoAiLoad(sheet, std::move(load), [seek](VideoAiSheetFrame* frame, const std::optional<VideoEnrichment>& enrichment) {
        QVBoxLayout* column = frame->column();
        QWidget* body = frame->body();
        if (!enrichment) {
            videoAiAbsent(column, QStringLiteral("summary"));
            return;
        }
        // The three sections are tested one by one, so an enrichment that holds only key moments
        // shows just those, without empty headings.
        if (!enrichment->videoSummary.isEmpty()) {
            column->addWidget(videoAiHeading(body, {}, nullptr, QStringLiteral("Lecture overview")));
            column->addWidget(vvp::text(enrichment->videoSummary, &AppTokens::body, body));
        }
        if (!enrichment->keyMoments.isEmpty()) {
            column->addWidget(videoAiHeading(body, QStringLiteral("star"), &AppTokens::warning, QStringLiteral("Key moments")));
            for (const auto& m : enrichment->keyMoments) column->addWidget(videoAiMomentTile(body, m, seek));
        }
        if (!enrichment->chapterSummaries.isEmpty()) {
            // A box without border or corner radius, fixed at a height of 1, serves as the line.
            // It is made together with the chapters, so a summary without them does not end in a
            // stray rule.
            auto* divider = new RoundedBox(&AppTokens::border, {}, 0, body);
            divider->setObjectName(QStringLiteral("summaryDivider"));
            divider->setFixedHeight(1);
            column->addSpacing(Space::s8);
            column->addWidget(divider);
            column->addWidget(videoAiHeading(body, QStringLiteral("menu_book"), &AppTokens::accent, QStringLiteral("Chapter-by-chapter")));
            for (const auto& c : enrichment->chapterSummaries) column->addWidget(videoAiChapterTile(body, c, seek));
        }
        // Takes up the spare height, so a short summary stays at the top of the body instead of
        // being spread over it.
        column->addStretch(1);
    });
    return sheet;
}

// The position is the one passed in when the sheet was opened; the ticks do not move on while it
// is up. At position 300 the notes at 245 and at 300 are ticked, the one at 301 is not.
QWidget* notesSheet(EnrichmentLoad load, qint64 positionSeconds, Seek seek) {
    auto* sheet = new VideoAiSheetFrame(QStringLiteral("notesSheet"), QStringLiteral("notes"), QStringLiteral("Lecture notes"), 0.75);
    videoAiLoad(sheet, std::move(load), [positionSeconds, seek](VideoAiSheetFrame* frame, const std::optional<VideoEnrichment>& enrichment) {
        QVBoxLayout* column = frame->column();
        // An enrichment without notes counts the same as no enrichment: either way there is
        // nothing to list.
        if (!enrichment || enrichment->autoNotes.isEmpty()) {
            videoAiAbsent(column, QStringLiteral("lecture notes"));
            return;
        }
        for (const auto& note : enrichment->autoNotes)
            column->addWidget(videoAiNoteCard(frame->body(), note, positionSeconds >= note.seconds, seek));
        column->addStretch(1);
    });
    return sheet;
}

QWidget* conceptsSheet(EnrichmentLoad load, qint64 positionSeconds, Seek seek, FindAcross findAcross) {
    auto* sheet = new VideoAiSheetFrame(QStringLiteral("conceptsSheet"), QStringLiteral("push_pin"), QStringLiteral("Live concepts"), 0.7);
    videoAiLoad(sheet, std::move(load), [positionSeconds, seek, findAcross](VideoAiSheetFrame* frame, const std::optional<VideoEnrichment>& enrichment) {
        QVBoxLayout* column = frame->column();
        if (!enrichment || enrichment->conceptTimeline.isEmpty()) {
            videoAiAbsent(column, QStringLiteral("concept timeline"));
            return;
        }
        column->setSpacing(Space::s8);
        // Worked out once, from the position at opening. The loop compares by index, so at most
        // one card is marked, and an index outside the list marks none.
        const int current = video_ai_rules::currentConcept(enrichment->conceptTimeline, positionSeconds);
        // Each card's tap handler holds the frame as a bare pointer. That works because the card
        // sits in the frame's body and so cannot be tapped after the frame is gone.
        for (int i = 0; i < enrichment->conceptTimeline.size(); ++i) {
            const VideoConcept& item = enrichment->conceptTimeline[i];
            // A tap jumps there and closes the sheet: the student goes back to the lecture.
            auto onTap = [seek, frame, at = item.seconds] { frame->closeAfterSeek(seek, at); };
            column->addWidget(videoAiConceptCard(frame->body(), item, i == current, onTap, findAcross));
        }
        column->addStretch(1);
    });
    return sheet;
}

QWidget* lectureVsTextbookSheet(EnrichmentLoad load) {
    auto* sheet = new VideoAiSheetFrame(QStringLiteral("lectureVsTextbookSheet"), QStringLiteral("compare_arrows"),
                                        QStringLiteral("Lecture vs textbook"), 0.7);
    videoAiLoad(sheet, std::move(load), [](VideoAiSheetFrame* frame, const std::optional<VideoEnrichment>& enrichment) {
        QVBoxLayout* column = frame->column();
        QWidget* body = frame->body();
        // Two cases lead to the message: no enrichment at all, and below it an enrichment whose
        // three lists are all empty. They differ only in the noun.
        if (!enrichment) {
            videoAiAbsent(column, QStringLiteral("comparison"));
            return;
        }
        const VideoLectureVsTextbook& c = enrichment->lectureVsTextbook;
        if (c.uniqueToLecture.isEmpty() && c.standardContent.isEmpty() && c.missingFromLecture.isEmpty()) {
            videoAiAbsent(column, QStringLiteral("lecture vs textbook comparison"));
            return;
        }
        // Set only once there is something to show, to keep the section cards further apart than
        // the lines inside them.
        column->setSpacing(Space::s12);
        // The order is fixed: what only the lecture has, then the shared content, then the gaps.
        // An empty list drops its whole section, so a count of 0 never appears.
        if (!c.uniqueToLecture.isEmpty())
            column->addWidget(videoAiCompareSection(body, QStringLiteral("star"), &AppTokens::warning, QStringLiteral("Unique to this lecture"),
                                                    QStringLiteral("Pearls / clinical wisdom you ONLY get from this faculty."), c.uniqueToLecture));
        if (!c.standardContent.isEmpty())
            column->addWidget(videoAiCompareSection(body, QStringLiteral("menu_book"), &AppTokens::accent, QStringLiteral("Standard textbook content"),
                                                    QStringLiteral("Cross-reference Harrison, Guyton and Robbins for depth."), c.standardContent));
        if (!c.missingFromLecture.isEmpty())
            column->addWidget(videoAiCompareSection(body, QStringLiteral("warning"), &AppTokens::danger, QStringLiteral("Missing from lecture"),
                                                    QStringLiteral("Textbook-only — make sure to cover these from your notes."), c.missingFromLecture));
        column->addStretch(1);
    });
    return sheet;
}

// The title starts as "Quiz me" and gets the number of questions only when they have arrived; a
// sheet without a quiz keeps the short title.
QWidget* quizSheet(EnrichmentLoad load, Seek seek) {
    auto* sheet = new VideoAiSheetFrame(QStringLiteral("quizSheet"), QStringLiteral("quiz"), QStringLiteral("Quiz me"), 0.75);
    videoAiLoad(sheet, std::move(load), [seek](VideoAiSheetFrame* frame, const std::optional<VideoEnrichment>& enrichment) {
        QVBoxLayout* column = frame->column();
        if (!enrichment || enrichment->quizQuestions.isEmpty()) {
            videoAiAbsent(column, QStringLiteral("quiz"));
            column->addStretch(1);
            return;
        }
        // No singular form: "1 questions" as well.
        frame->title()->setText(QStringLiteral("Quiz me · %1 questions").arg(enrichment->quizQuestions.size()));
        // Rewatching closes the sheet, so it goes through the frame's closeAfterSeek and not
        // videoAiSeekAndStay: the sheet stays up until the player has moved or the wait runs out.
        auto rewatch = [seek, frame](qint64 at) { frame->closeAfterSeek(seek, at); };
        column->addWidget(new VideoQuizList(enrichment->quizQuestions, rewatch, frame->body()));
        column->addStretch(1);
    });
    return sheet;
}

// Not a recursion: ready() returns an EnrichmentLoad, which selects the overload above. An empty
// optional ends in that sheet's "not generated yet" message, as does a load that finds nothing.
QWidget* summarySheet(const std::optional<VideoEnrichment>& enrichment, Seek seek) { return summarySheet(ready(enrichment), std::move(seek)); }
// The position passes through unchanged, so the ticks are the same whether the enrichment was
// already known or had to be loaded.
QWidget* notesSheet(const std::optional<VideoEnrichment>& enrichment, qint64 positionSeconds, Seek seek) {
    return notesSheet(ready(enrichment), positionSeconds, std::move(seek));
}
QWidget* conceptsSheet(const std::optional<VideoEnrichment>& enrichment, qint64 positionSeconds, Seek seek, FindAcross findAcross) {
    return conceptsSheet(ready(enrichment), positionSeconds, std::move(seek), std::move(findAcross));
}
// Takes no seek, since the rows of the comparison carry no times.
QWidget* lectureVsTextbookSheet(const std::optional<VideoEnrichment>& enrichment) { return lectureVsTextbookSheet(ready(enrichment)); }
QWidget* quizSheet(const std::optional<VideoEnrichment>& enrichment, Seek seek) { return quizSheet(ready(enrichment), std::move(seek)); }

}  // namespace video_ai_sheets

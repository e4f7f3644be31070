#include "app/modules/video_player/view/video_ai_sheets.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/video_ai_rules.h"
#include "app/modules/video_player/store/video_player_rules.h"
#include "app/modules/video_player/view/video_quiz_list.h"
#include "app/shell/overlays.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace video_ai_sheets {

namespace {

namespace vvp = video_view_parts;

// The sheet's frame: title over a scrolling column; the column is returned for the body.
QVBoxLayout* videoAiFrame(QWidget* sheet, const QString& name, const QString& title) {
    sheet->setObjectName(name);
    sheet->setMinimumHeight(420);
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(Space::s24, Space::s16, Space::s24, Space::s16);
    outer->addWidget(vvp::text(title, &AppTokens::titleSm, sheet));
    auto* scroll = new QScrollArea(sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("aiSheetBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, Space::s8, 0, Space::s24);
    column->setSpacing(Space::s6);
    scroll->setWidget(body);
    // The sheet's own surface shows through the list.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
    return column;
}

void videoAiAbsent(QVBoxLayout* column, const QString& noun) {
    column->addWidget(vvp::emptyState(QStringLiteral("auto_awesome"), &AppTokens::muted, QStringLiteral("AI not generated yet"),
                                      QStringLiteral("No AI ") + noun +
                                          QStringLiteral(" exists for this lecture yet. An admin needs to run the enrichment pipeline for "
                                                         "this video — once it completes, this sheet will populate automatically."),
                                      column->parentWidget()));
}

QString videoAiChip(const QString& timestamp, qint64 seconds) {
    return timestamp.isEmpty() ? video_player_rules::formatSeconds(seconds) : timestamp;
}

// One row that seeks: the time chip, a title and an optional line under it.
QWidget* videoAiRow(QWidget* parent, const QString& chip, const QString& title, const QString& line, qint64 seconds, const Seek& seek,
                    VideoTone tone = &AppTokens::accent) {
    auto* row = new VideoTapRow(title + QStringLiteral(" at ") + chip, [seek, seconds] { if (seek) seek(seconds); }, parent);
    row->setObjectName(QStringLiteral("aiRow"));
    auto* line1 = new QHBoxLayout(row);
    line1->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    line1->addWidget(vvp::tonePill(QStringLiteral("play_arrow"), chip, tone, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->addWidget(vvp::text(title, &AppTokens::body, row, 3));
    if (!line.isEmpty()) texts->addWidget(vvp::text(line, vvp::muted(&AppTokens::caption), row, 3));
    line1->addLayout(texts, 1);
    return row;
}

// One section of the lecture-vs-textbook comparison: header with its count, tagline, dotted items.
QWidget* videoAiCompareSection(QWidget* parent, const QString& icon, VideoTone tone, const QString& title, const QString& tagline,
                               const QStringList& items) {
    auto* card = vvp::tintedBox(&AppTokens::border, 0.0, 1.0, 14, parent);
    card->setObjectName(QStringLiteral("compareSection"));
    card->setAccessibleName(title);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s4);
    auto* header = new QHBoxLayout();
    header->addWidget(vvp::iconTile(icon, tone, 26, card));
    header->addWidget(vvp::text(title, vvp::in(&AppTokens::titleSm, tone), card), 1);
    header->addWidget(vvp::tonePill(QString(), QString::number(items.size()), tone, card));
    column->addLayout(header);
    column->addWidget(vvp::text(tagline, vvp::muted(&AppTokens::caption), card));
    for (const QString& item : items) {
        auto* line = vvp::text(QStringLiteral("•  ") + item, &AppTokens::body, card);
        line->setObjectName(QStringLiteral("compareItem"));
        column->addWidget(line);
    }
    return card;
}

// One concept card: the chip, the name, "NOW" on the current one, its one-liner and book.
QWidget* videoAiConceptCard(QWidget* parent, const VideoConcept& item, bool current, const std::function<void()>& onTap,
                            const FindAcross& findAcross) {
    auto* card = current ? vvp::tintedBox(&AppTokens::accent, 0.12, 0.4, 14, parent) : vvp::tintedBox(&AppTokens::border, 0.25, 1.0, 14, parent);
    card->setObjectName(current ? QStringLiteral("currentConcept") : QStringLiteral("conceptCard"));
    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    const QString chip = videoAiChip(item.timestamp, item.seconds);
    auto* row = new VideoTapRow(item.conceptName + QStringLiteral(" at ") + chip, onTap, card);
    row->setObjectName(QStringLiteral("conceptRow"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    auto* header = new QHBoxLayout();
    header->addWidget(vvp::tonePill(QStringLiteral("play_arrow"), chip, &AppTokens::accent, row));
    header->addWidget(vvp::text(item.conceptName, &AppTokens::titleSm, row, 2), 1);
    if (current) header->addWidget(vvp::tonePill(QString(), QStringLiteral("NOW"), &AppTokens::accent, row));
    column->addLayout(header);
    if (!item.oneLiner.isEmpty()) column->addWidget(vvp::text(item.oneLiner, &AppTokens::body, row, 3));
    if (!item.relatedTextbook.isEmpty())
        column->addWidget(vvp::tonePill(QString(), QStringLiteral("📖 ") + item.relatedTextbook, &AppTokens::muted, row), 0, Qt::AlignLeft);
    outer->addWidget(row);
    if (findAcross) {
        const QString name = item.conceptName;
        auto* find = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Find every video that covers this"),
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
    const QString chip = videoAiChip(m.timestamp, m.seconds);
    const qint64 seconds = m.seconds;
    auto* tile = new VideoTapRow(m.title + QStringLiteral(" at ") + chip, [seek, seconds] { if (seek) seek(seconds); }, parent);
    tile->setObjectName(QStringLiteral("momentTile"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    row->setSpacing(Space::s8);
    auto* pill = vvp::tintedBox(&AppTokens::accent, 1.0, 0.0, 10, tile);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    auto* time = vvp::text(chip, [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(AppTokens::onAccent(o)); }, pill);
    time->setObjectName(QStringLiteral("momentTime"));
    pillRow->addWidget(time);
    row->addWidget(pill, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(Space::s2);
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(Space::s4);
    titleRow->addWidget(vvp::text(m.title, [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 700); }, tile, 2), 0);
    titleRow->addWidget(new KitIconView(QStringLiteral("star"), 14, &AppTokens::warning, tile), 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    if (!m.whyImportant.isEmpty()) texts->addWidget(vvp::text(m.whyImportant, vvp::muted(&AppTokens::caption), tile, 3));
    row->addLayout(texts, 1);
    row->addWidget(new KitIconView(QStringLiteral("play_circle_outline"), 20, &AppTokens::muted, tile), 0, Qt::AlignVCenter);
    return tile;
}

VideoTone videoAiRelevanceColour(video_ai_rules::RelevanceTone tone) {
    switch (tone) {
    case video_ai_rules::RelevanceTone::danger: return &AppTokens::danger;
    case video_ai_rules::RelevanceTone::warning: return &AppTokens::warning;
    case video_ai_rules::RelevanceTone::success: return &AppTokens::success;
    case video_ai_rules::RelevanceTone::muted: break;
    }
    return &AppTokens::muted;
}

// One chapter's summary: only its time pill seeks.
//   [▶ 4:05]
//   Valve murmurs                       (extra-bold)
//   [HIGH]                              (relevance tone on the tone at 14 %)
//   The summary…
//   • key fact
QWidget* videoAiChapterTile(QWidget* parent, const VideoChapterSummary& c, const Seek& seek) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("chapterSummaryTile"));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    column->setSpacing(Space::s4);
    const QString chip = videoAiChip(c.timestamp, c.seconds);
    const qint64 seconds = c.seconds;
    auto* pill = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, chip, QStringLiteral("play_arrow"),
                                            [seek, seconds] { if (seek) seek(seconds); }, 28, tile);
    pill->setObjectName(QStringLiteral("chapterTimePill"));
    pill->setAccessibleName(c.chapterTitle + QStringLiteral(" at ") + chip);
    column->addWidget(pill, 0, Qt::AlignLeft);
    column->addWidget(vvp::text(c.chapterTitle, [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 800); }, tile, 2));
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
    if (!c.summary.isEmpty()) column->addWidget(vvp::text(c.summary, &AppTokens::body, tile));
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

QWidget* summarySheet(const std::optional<VideoEnrichment>& enrichment, Seek seek) {
    auto* sheet = new QWidget();
    QVBoxLayout* column = videoAiFrame(sheet, QStringLiteral("summarySheet"), QStringLiteral("Summary"));
    QWidget* body = column->parentWidget();
    if (!enrichment) {
        videoAiAbsent(column, QStringLiteral("summary"));
        return sheet;
    }
    if (!enrichment->videoSummary.isEmpty()) {
        column->addWidget(vvp::text(QStringLiteral("Lecture overview"), &AppTokens::titleSm, body));
        column->addWidget(vvp::text(enrichment->videoSummary, &AppTokens::body, body));
    }
    if (!enrichment->keyMoments.isEmpty()) {
        column->addWidget(vvp::text(QStringLiteral("Key moments"), vvp::in(&AppTokens::titleSm, &AppTokens::warning), body));
        for (const auto& m : enrichment->keyMoments) column->addWidget(videoAiMomentTile(body, m, seek));
    }
    if (!enrichment->chapterSummaries.isEmpty()) {
        column->addWidget(vvp::text(QStringLiteral("Chapter-by-chapter"), vvp::in(&AppTokens::titleSm, &AppTokens::accent), body));
        for (const auto& c : enrichment->chapterSummaries) column->addWidget(videoAiChapterTile(body, c, seek));
    }
    column->addStretch(1);
    return sheet;
}

QWidget* notesSheet(const std::optional<VideoEnrichment>& enrichment, qint64 positionSeconds, Seek seek) {
    auto* sheet = new QWidget();
    QVBoxLayout* column = videoAiFrame(sheet, QStringLiteral("notesSheet"), QStringLiteral("Lecture notes"));
    QWidget* body = column->parentWidget();
    if (!enrichment || enrichment->autoNotes.isEmpty()) {
        videoAiAbsent(column, QStringLiteral("lecture notes"));
        return sheet;
    }
    for (const auto& note : enrichment->autoNotes) {
        const QString importance = note.importance.toLower();
        VideoTone tone = importance == QLatin1String("high")     ? &AppTokens::danger
                         : importance == QLatin1String("medium") ? &AppTokens::warning
                         : importance == QLatin1String("low")    ? &AppTokens::success
                                                                 : &AppTokens::muted;
        QString line = note.importance.toUpper();
        if (positionSeconds >= note.seconds) line += line.isEmpty() ? QStringLiteral("✓ covered") : QStringLiteral(" · ✓ covered");
        column->addWidget(videoAiRow(body, videoAiChip(note.timestamp, note.seconds), note.text, line, note.seconds, seek, tone));
    }
    column->addStretch(1);
    return sheet;
}

QWidget* conceptsSheet(const std::optional<VideoEnrichment>& enrichment, qint64 positionSeconds, Seek seek, FindAcross findAcross) {
    auto* sheet = new QWidget();
    QVBoxLayout* column = videoAiFrame(sheet, QStringLiteral("conceptsSheet"), QStringLiteral("Live concepts"));
    QWidget* body = column->parentWidget();
    if (!enrichment || enrichment->conceptTimeline.isEmpty()) {
        videoAiAbsent(column, QStringLiteral("concept timeline"));
        return sheet;
    }
    const int current = video_ai_rules::currentConcept(enrichment->conceptTimeline, positionSeconds);
    for (int i = 0; i < enrichment->conceptTimeline.size(); ++i) {
        const VideoConcept& item = enrichment->conceptTimeline[i];
        // A tap jumps there and closes the sheet: the student goes back to the lecture.
        auto onTap = [seek, sheet, at = item.seconds] {
            if (seek) seek(at);
            Overlays::close(sheet);
        };
        column->addWidget(videoAiConceptCard(body, item, i == current, onTap, findAcross));
    }
    column->addStretch(1);
    return sheet;
}

QWidget* lectureVsTextbookSheet(const std::optional<VideoEnrichment>& enrichment) {
    auto* sheet = new QWidget();
    QVBoxLayout* column = videoAiFrame(sheet, QStringLiteral("lectureVsTextbookSheet"), QStringLiteral("Lecture vs textbook"));
    QWidget* body = column->parentWidget();
    if (!enrichment) {
        videoAiAbsent(column, QStringLiteral("comparison"));
        return sheet;
    }
    const VideoLectureVsTextbook& c = enrichment->lectureVsTextbook;
    if (c.uniqueToLecture.isEmpty() && c.standardContent.isEmpty() && c.missingFromLecture.isEmpty()) {
        videoAiAbsent(column, QStringLiteral("lecture vs textbook comparison"));
        return sheet;
    }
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
    return sheet;
}

QWidget* quizSheet(const std::optional<VideoEnrichment>& enrichment, Seek seek) {
    auto* sheet = new QWidget();
    const bool absent = !enrichment || enrichment->quizQuestions.isEmpty();
    // No singular form: "1 questions" as well.
    const QString title = absent ? QStringLiteral("Quiz me")
                                 : QStringLiteral("Quiz me · %1 questions").arg(enrichment->quizQuestions.size());
    QVBoxLayout* column = videoAiFrame(sheet, QStringLiteral("quizSheet"), title);
    if (absent) {
        videoAiAbsent(column, QStringLiteral("quiz"));
        column->addStretch(1);
        return sheet;
    }
    auto rewatch = [seek, sheet](qint64 at) {
        if (seek) seek(at);
        Overlays::close(sheet);
    };
    column->addWidget(new VideoQuizList(enrichment->quizQuestions, rewatch, column->parentWidget()));
    column->addStretch(1);
    return sheet;
}

}  // namespace video_ai_sheets

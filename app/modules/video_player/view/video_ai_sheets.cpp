#include "app/modules/video_player/view/video_ai_sheets.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/video_player_rules.h"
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
        for (const auto& m : enrichment->keyMoments)
            column->addWidget(videoAiRow(body, videoAiChip(m.timestamp, m.seconds), m.title, m.whyImportant, m.seconds, seek));
    }
    if (!enrichment->chapterSummaries.isEmpty()) {
        column->addWidget(vvp::text(QStringLiteral("Chapter-by-chapter"), vvp::in(&AppTokens::titleSm, &AppTokens::accent), body));
        for (const auto& c : enrichment->chapterSummaries)
            column->addWidget(videoAiRow(body, videoAiChip(c.timestamp, c.seconds), c.chapterTitle, c.summary, c.seconds, seek));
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

}  // namespace video_ai_sheets

#pragma once
#include <QList>
#include <QWidget>
#include <functional>

#include "app/services/enrichment/video_enrichment.h"

// The panels that unfold under the player's AI rail entries once the lecture's enrichment is
// there. They draw what the enrichment holds and fetch nothing; every jump seeks the player.
namespace video_inline_panels {

using Jump = std::function<void(qint64 seconds)>;
using Now = std::function<qint64()>;

// "1:15" under an hour, "1:02:05" from one.
QString formatTimecode(qint64 seconds);

QWidget* summary(const QString& text, const QList<VideoChapterSummary>& chapters, QWidget* parent);
// The concept taught now is marked, following the playhead (read once a second).
QWidget* concepts(const QList<VideoConcept>& timeline, Now now, Jump jump, QWidget* parent);
QWidget* notes(const QList<VideoAutoNote>& notes, Jump jump, QWidget* parent);
QWidget* lectureVsNotes(const VideoLectureVsTextbook& comparison, QWidget* parent);
// Each question answered once: the correct options green, a wrong choice red, the explanation,
// a jump to its source and the verdict.
QWidget* quiz(const QList<VideoQuiz>& questions, Jump jump, QWidget* parent);

}  // namespace video_inline_panels

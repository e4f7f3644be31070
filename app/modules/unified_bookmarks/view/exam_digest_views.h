#pragma once
// The exam-week digest's pieces: the blue header with the window chips, a day card and its block
// rows (a topic block opens that topic's smart revision; a confidence scan is only a note).
#include <QString>
#include <QStringList>
#include <functional>

#include "app/services/bookmarks/bookmark_study_records.h"

class QWidget;

namespace exam_digest_views {

// The windows offered, in order.
inline const QList<int> kWindows{3, 7, 14, 30};

// "📝 3 · 📋 12": each count above 0, joined with " · "; empty when all three are 0.
QString blockCounts(const DigestBlock& block);

QWidget* header(int daysToExam, qint64 totalBookmarks, const QStringList& topics, std::function<void(int)> onPickDays, QWidget* parent);
// `onOpenTopic` gets the block's topic (possibly empty).
QWidget* dayCard(const DigestDay& day, std::function<void(const QString&)> onOpenTopic, QWidget* parent);
QWidget* blockRow(const DigestBlock& block, std::function<void(const QString&)> onOpenTopic, QWidget* parent);

}  // namespace exam_digest_views

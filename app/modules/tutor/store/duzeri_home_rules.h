#pragma once
#include <QColor>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <optional>

#include "app/models/duzeri_models.h"

// One mode of the new-chat composer.
struct DuzeriModeOption {
    QString id;
    QString label;
    QString icon;
    QString hint;
    QColor colour;
};

// The rules of the tutor's home and history that need no widgets: the composer's modes, the
// recent-chats list without near-duplicates, relative times, and the history's filter.
namespace duzeri_home_rules {

// The modes in chip order.
const QList<DuzeriModeOption>& modes();
// The mode with this id; "general" for any other.
const DuzeriModeOption& modeFor(const QString& id);
// The chat kind a mode starts: "osce" → "osce_viva", "deep_dive" → "topic_deep_dive", else the id.
QString contextKindOf(const QString& modeId);

// The chats in order without near-duplicates: a chat is dropped when an earlier kept chat has the
// same trimmed, lower-case title and kind, and that chat has no last activity or the two are at
// most 5 whole minutes apart (an absent later time counts as now).
QList<DuzeriChat> withoutNearDuplicates(const QList<DuzeriChat>& chats, const QDateTime& now);
// "just now", "12m ago", "3h ago", "4d ago", then "5/3" (day/month) from a week on.
QString homeAgo(const QDateTime& then, const QDateTime& now);
// The tile's meta line: "1 message", "2 messages · 1h ago".
QString tileMeta(const DuzeriChat& chat, const QDateTime& now);
// The history's relative time: "—" when unknown, then as `homeAgo` up to 6 days, then "2w ago".
QString historyAgo(const std::optional<QDateTime>& then, const QDateTime& now);

// The history's buckets in display order, with their headers.
const QList<QPair<QString, QString>>& historyBuckets();
// The history's kind chips after "All": kind and label.
const QList<QPair<QString, QString>>& historyKinds();
using Buckets = QList<QPair<QString, QList<DuzeriChat>>>;
// The buckets narrowed to the kinds (any when empty) and titles containing the trimmed query in
// any case; buckets left empty go. Unchanged when neither narrows.
Buckets filterBuckets(const Buckets& buckets, const QString& query, const QSet<QString>& kinds);
// "Deleted 1 chat", "Deleted 3 chats".
QString deletedMessage(int count);

// The line under the tutor's name, for the student's exam ("NEET PG"): the surgical tutor of
// NEET SS, the track the tutor was first written for, and of a student whose exam is not known
// yet; "Your NEET PG tutor" for another exam.
QString tutorLine(const QString& exam);

}  // namespace duzeri_home_rules

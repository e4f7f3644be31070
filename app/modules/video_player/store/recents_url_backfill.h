#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "app/services/recents/recent_video_entry.h"

// Writes the address a lecture actually played into its recents record, so that the continue-
// watching row reopens it from the same source.
namespace recents_url_backfill {

// The record to save again: the first one of `contentId`, with `address` as its HLS address
// (`hls`) or its content address; none when the id is empty, no record has it, or the record
// already holds that address (then the recents order stays as it is).
std::optional<RecentVideoEntry> updated(const QList<RecentVideoEntry>& records, const QString& contentId,
                                        const QString& address, bool hls);

// Reads the records, saves the updated one (which moves it to the head, seen now); a failure is
// only logged: the record keeps the address it had.
QCoro::Task<void> run(QString contentId, QString address, bool hls,
                      std::function<QCoro::Task<QList<RecentVideoEntry>>()> all,
                      std::function<QCoro::Task<void>(RecentVideoEntry)> recordOpen);

}  // namespace recents_url_backfill

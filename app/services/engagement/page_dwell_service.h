#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>

#include "app/helpers/insertion_ordered_map.h"
#include "app/services/platform/platform_http.h"

// Milliseconds spent per page of each notes document, sent in one batch per document. The
// notes reader feeds it (`record`) while a page is on screen and flushes when it closes; a
// batch that is refused or fails is added back for the next flush, so nothing is lost while
// the program runs. Buffered samples are flushed by themselves after a minute.
class APP_EXPORT PageDwellService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kAutoFlushMs = 60'000;
    // Documents and their pages stay in the order they were first read, which is the order
    // batches and their samples are sent in.
    using Pages = InsertionOrderedMap<int, qint64>;
    using Buffer = InsertionOrderedMap<QString, Pages>;

    explicit PageDwellService(PlatformHttp http, QObject* parent = nullptr);

    // Adds time spent on a page (summed per page).
    void record(const QString& contentId, int pageIndex, qint64 dwellMs);
    QCoro::Task<void> flushNow();
    const Buffer& buffer() const { return buffer_; }

private:
    void mergeBack(const Buffer& samples);
    void armAutoFlush();

    PlatformHttp http_;
    Buffer buffer_;
    bool flushArmed_ = false;
};

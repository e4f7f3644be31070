#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QMap>
#include <QObject>

#include "app/services/platform/platform_http.h"

// Milliseconds spent per page of each notes document, sent in one batch per document. The
// notes reader feeds it (`record`) while a page is on screen and flushes when it closes; a
// batch that is refused or fails is added back for the next flush, so nothing is lost while
// the program runs. Buffered samples are flushed by themselves after a minute.
class APP_EXPORT PageDwellService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kAutoFlushMs = 60'000;
    using Buffer = QMap<QString, QMap<int, qint64>>;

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

#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

#include "app/services/enrichment/video_study_plan.h"

class VideoPlayerBackend;

// The smart review: one short clip at each key moment of every lecture due for review, played
// one after another; a clip ends after its length of playing time (a pause stops the count and
// playing again gives the clip its whole length), a clip that fails to open shows its error for
// 2 s and the review moves on. The controls over the picture hide 4 s after the last action.
class SmartReviewStore : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kFailurePauseMs = 2'000;
    static constexpr qint64 kHideControlsMs = 4'000;
    // Tests that walk the screen for longer than the 4 s set a longer delay (0: the 4 s).
    static qint64& hideDelayOverride();

    struct Clip {
        QString lectureTitle;
        QString address;
        qint64 startSeconds = 0;
        QString momentTitle;
        QString urgency;
    };
    // Makes the player of one clip (owned by the store until the next clip).
    using BackendFactory = std::function<VideoPlayerBackend*(QObject* owner)>;

    SmartReviewStore(const VideoReviewDueSet& set, int clipSeconds, BackendFactory backend, QObject* parent = nullptr);
    ~SmartReviewStore() override;

    // The items' moments end to end, in server order; items without moments give none.
    static QList<Clip> flatten(const VideoReviewDueSet& set);

    void start();
    void close();
    void next();
    void previous();
    void togglePlay();
    // Steps within the clip's video by `seconds` (either way); the clip's end stays where it was.
    void seekRelative(int seconds);
    // A tap on the picture shows or hides the controls.
    void toggleChrome();

    const QList<Clip>& clips() const { return clips_; }
    int index() const { return index_; }
    bool loading() const { return loading_; }
    bool playing() const;
    // The end (or error) text shown instead of the video.
    const std::optional<QString>& message() const { return message_; }
    // Whether the text shown is a clip's failure (it stays 2 s before the next clip) rather
    // than the closing one.
    bool failed() const { return failed_; }
    // The countdown: the clip length less the seconds played since the clip's start second
    // (read from the video's position, so a step forward lowers it at once), within 0…length.
    qint64 remainingSeconds() const;
    int clipSeconds() const { return clipSeconds_; }
    bool chromeVisible() const { return chromeVisible_; }
    VideoPlayerBackend* player() const { return backend_; }

signals:
    void changed();

private:
    QCoro::Task<void> loadCurrent();
    void armClipTimer(qint64 ms);
    void scheduleHide();
    void finish(const QString& text);

    QList<Clip> clips_;
    int clipSeconds_;
    BackendFactory factory_;
    QPointer<VideoPlayerBackend> backend_;
    int index_ = 0;
    int generation_ = 0;  // a newer load makes an older one stop after its await
    bool loading_ = true;
    bool closed_ = false;
    std::optional<QString> message_;
    bool failed_ = false;
    bool chromeVisible_ = true;
    std::unique_ptr<QObject> clipTimer_;
    std::unique_ptr<QObject> hideTimer_;
};

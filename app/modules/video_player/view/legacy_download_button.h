#pragma once
#include <QCoroTask>
#include <QMetaObject>
#include <QPair>
#include <QWidget>

#include "app/modules/video_player/store/legacy_download_options.h"
#include "app/modules/video_player/store/video_player_inputs.h"

namespace sheet_parts { class CtaButton; }
class VideoProgressRing;
struct DownloadTask;

// The older player's download entry: "Download" opens "Download this video" with the lecture's
// renditions and hands the chosen one to the download queue, mirroring the queue's progress
// into the catalogue store; once the copy is on the device it reads "Downloaded", and while the
// lecture plays from that copy a tap offers to delete it (which also closes the player). The sizes of the lecture's stream
// renditions are asked of the server one after another as it opens, and the matching download
// choices show them.
class LegacyDownloadButton : public QWidget {
    Q_OBJECT
public:
    using Streams = QList<QPair<QString, QString>>;  // rendition → address
    LegacyDownloadButton(VideoPlayerInputs inputs, QList<legacy_download_options::Option> options, Streams streams = {},
                         QWidget* parent = nullptr);
    ~LegacyDownloadButton() override;

    // A copy is on the device: the one the lecture plays from, or one that landed meanwhile.
    bool downloaded() const { return offlineAvailable_ || downloadedNow_; }
    // The download choices, with the sizes measured so far.
    const QList<legacy_download_options::Option>& options() const { return options_; }
    // While the queue works on this lecture: the ring with the percent the store holds.
    VideoProgressRing* progressRing() const { return ring_; }
    // Hands one rendition to the queue (what the dialog's "Download" does); logs and does
    // nothing for an empty address or a lecture already queued.
    void download(const QString& link, const QString& quality);

private:
    void onTap();
    void askQuality();
    // Asks on top of the download dialog; a yes closes both and the player.
    void askDelete(QWidget* downloadDialog);
    void pick(int index);
    void follow(const DownloadTask& task);
    QCoro::Task<void> loadSizes(Streams streams);
    void refresh();
    QString titleId() const;

    VideoPlayerInputs inputs_;
    QList<legacy_download_options::Option> options_;
    sheet_parts::CtaButton* icon_ = nullptr;
    sheet_parts::CtaButton* button_ = nullptr;
    QMetaObject::Connection updates_;
    QMetaObject::Connection storeWatch_;
    VideoProgressRing* ring_ = nullptr;
    // The lecture opened with its copy already on the device and plays from it.
    bool offlineAvailable_ = false;
    // A download of this lecture finished while the screen is open.
    bool downloadedNow_ = false;
    // The rendition chosen in the dialog, kept between its openings.
    int selectedIndex_ = 0;
    QString downloadQuality_;
    QString downloadLink_;
};

#pragma once
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/widgets/video_bookmarks_sheet.h"

class KitText;
class QPropertyAnimation;
class VideoPlayerStore;
namespace sheet_parts { class CtaButton; }

// The player's moments: the star ("Mark moment") saves a bookmark at the current position,
// labelled with the chapter it falls in, and shows "Saved at 1:05:09" with the chapter over the
// picture for 3 s; "Moments" opens the list of the lecture's saved moments, whose rows jump the
// player there. The save never holds the toast up, and its failure is not shown.
class PlayerMomentsControls : public QWidget {
    Q_OBJECT
public:
    static constexpr int kToastMs = 3'000;
    static constexpr int kToastExitMs = 220;

    // `store` gives the lecture's store (it may be made after this control); `toastHost` is the
    // picture the toast floats over; `actions` empty: the app's own.
    PlayerMomentsControls(std::function<VideoPlayerStore*()> store, QWidget* toastHost, video_bookmarks::VideoBookmarkActions actions = {},
                          QWidget* parent = nullptr);

    // The position as the player prints it: "1:05:09" from an hour on, else "4:07".
    static QString timeLabel(qint64 seconds);
    void markMoment();
    void openMoments();
    // For a layout that draws its own star and list buttons: this control keeps only the work.
    void dropButtons();
    // The toast's two lines while it shows ("" when it is gone).
    QString toastText() const;

private:
    void showToast(const QString& time, const QString& chapter);
    void placeToast();
    void slideToast(bool in);
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::function<VideoPlayerStore*()> store_;
    QPointer<QWidget> toastHost_;
    video_bookmarks::VideoBookmarkActions actions_;
    QWidget* toast_ = nullptr;
    KitText* toastTime_ = nullptr;
    KitText* toastChapter_ = nullptr;
    QTimer toastTimer_;
    QPropertyAnimation* slide_ = nullptr;
};

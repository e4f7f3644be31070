#pragma once
#include <QPointer>
#include <QWidget>

namespace engine { class EventChannel; }
namespace sheet_parts { class CtaButton; }
class KitText;
class QProgressBar;

// The voice note of a post: play and pause, a bar of the elapsed part of the stated length, the
// elapsed and total time, and the transcript. Each note has its own player of the host's audio
// plug-in, made on the note's first tap (not when the view starts: each is a media player with
// its own audio output, and a long thread would hold one per note that nobody plays) and
// released with the view; playback errors show nothing.
class DiscussionVoiceNotePlayer : public QWidget {
    Q_OBJECT
public:
    DiscussionVoiceNotePlayer(QString audioUrl, QString transcript, int durationSeconds, QWidget* parent = nullptr);
    ~DiscussionVoiceNotePlayer() override;

    bool playing() const { return playing_; }
    int positionSeconds() const { return positionMs_ / 1000; }
    QString timeText() const;
    // The bar's share: whole elapsed seconds over the stated length, 0…1 (0 without a length).
    static double progress(qint64 positionMs, int durationSeconds);
    // Minutes within the hour and seconds, two digits each: 75 → "01:15", 3605 → "00:05".
    static QString clock(qint64 seconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void toggle();
    QCoro::Task<void> runToggle();
    QCoro::Task<void> ensurePlayer();
    void onEvent(const QVariant& value);
    void redraw();

    QString audioUrl_, transcript_;
    int durationSeconds_ = 0;
    qint64 playerId_ = 0;
    bool creating_ = false;
    bool playing_ = false;
    qint64 positionMs_ = 0;
    engine::EventChannel* events_ = nullptr;
    sheet_parts::CtaButton* button_ = nullptr;
    KitText* time_ = nullptr;
    QWidget* bar_ = nullptr;
};

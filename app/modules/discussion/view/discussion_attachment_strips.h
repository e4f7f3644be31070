#pragma once
#include <QWidget>
#include <functional>

#include "app/modules/discussion/store/discussion_attachments.h"

class QHBoxLayout;
class QVBoxLayout;

// Above the compose bar while pictures are attached: the upload line ("Uploading 1 of 2…") and
// one thumbnail per picture with its remove button and status badge ("Retry" uploads again).
class DiscussionImagesStrip : public QWidget {
    Q_OBJECT
public:
    DiscussionImagesStrip(std::function<void(int)> onRemove, std::function<void(int)> onRetry, QWidget* parent = nullptr);
    void setImages(const QList<DiscussionAttachments::Image>& images);
    QString lineText() const;

    // A thumbnail: the 64-pixel picture under its remove button, its status badge below.
    static constexpr int kThumbWidth = 80;
    static constexpr int kRowHeight = 92;

private:
    std::function<void(int)> onRemove_, onRetry_;
    QVBoxLayout* column_ = nullptr;
    QString line_;
};

// Directly above the compose bar while a voice note is recorded, uploaded or attached: its
// title and time, the transcript's first words, and "Stop" or the discard button.
class DiscussionVoiceNoteStrip : public QWidget {
    Q_OBJECT
public:
    DiscussionVoiceNoteStrip(std::function<void()> onStop, std::function<void()> onDiscard, QWidget* parent = nullptr);
    void showState(const DiscussionAttachments& a);
    QString titleText() const { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onStop_, onDiscard_;
    QHBoxLayout* row_ = nullptr;
    QString title_;
    bool recording_ = false;
};

#pragma once
#include <QWidget>

class KitText;

// What stands in the picture's place in audio-only mode, centred on black: a headphones icon in
// a circle, "Audio-only mode", the lecture's title (two lines at most) and how to bring the
// video back. Only the picture is hidden; the lecture keeps playing.
class PlayerAudioOnlyPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlayerAudioOnlyPanel(QWidget* parent = nullptr);
    void setTitle(const QString& title);
    QString title() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KitText* title_ = nullptr;
};

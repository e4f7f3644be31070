#pragma once
#include <QImage>
#include <QWidget>

class ImageLoader;
class QLabel;
class QStackedLayout;

// A picture of a challenge question, loaded through the app's image cache and scaled to fit.
// While it loads a small spinner stands in a placeholder box. When it fails a danger-tinted box
// shows a broken-image icon and the address: a stem picture says "Image failed to load" with the
// address selectable below it (so it can be copied into a report), an option picture the address
// on one line cut with an ellipsis. A loaded stem picture opens a zoomable view on a click.
class ChallengeImage : public QWidget {
    Q_OBJECT
public:
    enum class Kind { stem, option };
    ChallengeImage(Kind kind, QString url, ImageLoader* loader, QWidget* parent = nullptr);

    enum class State { loading, shown, failed };
    State state() const { return state_; }
    QString url() const { return url_; }
    // The height the picture takes at `width`.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loaded(const QImage& image);
    QWidget* failureBox();

    Kind kind_;
    QString url_;
    ImageLoader* loader_;
    QStackedLayout* stack_ = nullptr;
    State state_ = State::loading;
    bool requested_ = false;
    QSize natural_;
};

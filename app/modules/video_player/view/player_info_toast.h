#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

// The lecture player's short message: white bold text on a nearly black box with rounded
// corners, floating a little above the window's bottom edge for two seconds (longer where the
// caller asks). A new message takes
// the place of the one shown; clicks pass through to the player beneath.
class PlayerInfoToast : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownMs = 2000;
    static constexpr int kMargin = 16;
    static constexpr double kRadius = 12;

    // Shows `text` over the window of `context` for `shownMs`; none without a window.
    static PlayerInfoToast* show(QWidget* context, const QString& text, int shownMs = kShownMs);
    // The message shown over the window of `context`, if any.
    static PlayerInfoToast* current(const QWidget* context);

    QString text() const { return text_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // `textScale`: the size in force where it was asked for (the window holds no text size).
    PlayerInfoToast(QString text, QWidget* window, double textScale, int shownMs);
    void place();
    QFont textFont() const;

    QString text_;
    QPointer<QWidget> window_;
};

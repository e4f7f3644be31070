#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

class QPropertyAnimation;

// A question palette that comes over an attempt from the left: the attempt is dimmed behind a
// panel of the palette's content, and a click on the dimmed part, Escape or the palette's own
// close button closes it. A tap on a cell closes it and hands the host the question's position,
// so the host moves its running attempt there (its countdown and session go on). Each palette
// fills the panel (title, legend, cells) and loads its attempt's states on opening; the drawer
// owns the covering, dimming, sliding and closing they share.
class APP_EXPORT PaletteDrawer : public QWidget {
    Q_OBJECT
public:
    // Covers the parent, shows the panel (sliding it in when the palette slides) and calls opened().
    void open();
    void close();
    QWidget* panel() const { return panel_; }

signals:
    void closed();

protected:
    struct Look {
        // The dimming over the attempt.
        QColor (*scrim)(const QObject* context) = nullptr;
        // How long the panel slides in; 0 shows it in place at once.
        int slideMs = 0;
    };
    PaletteDrawer(Look look, std::function<void(int position)> onJump, QWidget* parent);

    // The panel this palette lays out; the drawer places it on the left, full height.
    void setPanel(QWidget* panel);
    // A cell of `position` was tapped: the drawer closes, then the host moves there.
    void jumpTo(int position);
    virtual int panelWidth() const = 0;
    // The drawer is shown: the palette sets the focus and starts its load.
    virtual void opened() {}
    // What the palette draws under the panel's children (its fill, edges), at `panel`'s place.
    virtual void paintPanel(QPainter& painter, const QRect& panel) {
        Q_UNUSED(painter);
        Q_UNUSED(panel);
    }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Look look_;
    std::function<void(int)> onJump_;
    QWidget* panel_ = nullptr;
    QPropertyAnimation* slide_ = nullptr;
};

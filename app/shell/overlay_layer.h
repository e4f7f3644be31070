#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/shell/navigator.h"

// One dialog, sheet or toast over the window: covers the window, paints the backdrop and places
// the card that holds the content. Follows the window's size.
class APP_EXPORT OverlayLayer : public QWidget {
    Q_OBJECT
public:
    enum class Kind { dialog, sheet, toast };

    OverlayLayer(QWidget* window, QWidget* content, Kind kind, bool dismissible);

    Kind kind() const { return kind_; }
    bool dismissible() const { return dismissible_; }
    QWidget* content() const { return content_; }
    std::shared_ptr<navigator_detail::RouteCompleter> completer() const { return completer_; }
    // Resolves the overlay's task and removes it.
    void finish(const QVariant& result);
    // Stacks toasts: how many pixels above the bottom this one sits.
    void setToastOffset(int offset);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeCard();
    void centreCappedContent();
    QRect cardRect() const;

    Kind kind_;
    bool dismissible_;
    QPointer<QWidget> window_;
    QWidget* card_ = nullptr;
    QPointer<QWidget> content_;
    std::shared_ptr<navigator_detail::RouteCompleter> completer_;
    int toastOffset_ = 0;
    bool finished_ = false;
    bool bare_ = false;  // a sheet whose content draws its own panel: no backdrop, card or shadow
};

#pragma once
#include "app/core/app_export.h"
#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

class ImageLoader;
class KitSpinner;
class QToolButton;
class QVariantAnimation;

// The full-screen image viewer: the picture over a dark barrier inside the window, fitted whole
// at first, zoomed with the wheel, the + and − keys or a double click (up to `maxZoom` times the
// fitted size), dragged to pan when zoomed. Escape, the close button or a click (on the picture
// or only around it, as the caller asks) closes it. A white ring shows while the picture loads,
// a broken-image glyph when it cannot be shown.
class APP_EXPORT ImageLightbox : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString hint;                    // the pill near the bottom edge
        QString closeTooltip = QStringLiteral("Close");
        double maxZoom = 5;              // times the fitted size
        bool clickOnImageCloses = true;  // false: only clicks around the picture close it
        // Where the picture sits on the page, in the window's coordinates: when given (and the
        // picture is at hand), it flies from there into the viewer as the barrier darkens, and
        // back there when the viewer closes. Without it the viewer fades in.
        QRectF heroFrom;
    };

    // Opens over the window of `context` showing `image`, or loading `url` through `loader` when
    // the image is null.
    static ImageLightbox* open(QWidget* context, const QImage& image, const QUrl& url, ImageLoader* loader, Options options);

    double zoom() const { return zoom_; }
    bool isLoading() const { return loading_; }
    bool hasImage() const { return !image_.isNull(); }
    // The rectangle the picture rests in once opened (zoom and pan included).
    QRectF imageRect() const;
    // Where the picture is drawn now: on its way between the page and `imageRect` during the
    // opening and closing flights.
    QRectF drawnRect() const;
    // How far the flight has come: 0 on the page, 1 in the viewer.
    double flight() const { return flight_; }
    // Closing: flying back to the page before it goes.
    bool isClosing() const { return closing_; }
    void zoomBy(double factor, QPointF anchor);
    void close();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageLightbox(QWidget* window, Options options);
    void setImage(const QImage& image);
    QSizeF fittedSize() const;
    void clampPan();
    bool flies() const { return !options_.heroFrom.isEmpty() && !image_.isNull(); }
    void fly(double to, std::function<void()> done);
    void finishClose();

    Options options_;
    QImage image_;
    bool loading_ = false;
    bool failed_ = false;
    double zoom_ = 1;
    QPointF pan_;
    QPointF pressPos_;
    QPointF lastPos_;
    bool dragged_ = false;
    double flight_ = 1;
    bool closing_ = false;
    QPointer<QVariantAnimation> flightAnimation_;
    KitSpinner* spinner_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QPointer<QWidget> previousFocus_;
};

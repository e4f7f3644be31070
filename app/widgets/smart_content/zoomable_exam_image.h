#pragma once
#include "app/core/app_export.h"
#include <QImage>
#include "app/widgets/tappable.h"

class ImageLoader;
class KitSpinner;

// A question or explanation image of the older attempt and solution screens: drawn at a fixed
// height as wide as offered, with a "Tap to enlarge" badge; clicking it (or Enter/Space) opens
// the lightbox, where the picture zooms up to four times (or as set) the size that fills the window. While
// loading it shows a ring on surface2; when the picture fails, a broken-image glyph (the
// lightbox then shows the same glyph).
class APP_EXPORT ZoomableExamImage : public Tappable {
    Q_OBJECT
public:
    ZoomableExamImage(QString url, double height, QString heroTag, ImageLoader* loader, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    bool hasFailed() const { return failed_; }
    // Whether the picture has arrived.
    bool isLoaded() const { return !image_.isNull(); }
    // Whether the picture is shown in the viewer now (its box on the page stays empty meanwhile).
    bool isLentOut() const { return lentOut_; }
    QString heroTag() const { return heroTag_; }
    // A screen that names its pictures itself (by question and option) renames a box it reuses.
    void setHeroTag(QString tag) { heroTag_ = std::move(tag); }
    QString url() const { return url_; }
    // The lightbox zooms up to this many times the size at which the picture covers the window
    // (4 unless set).
    void setMaxCoverZoom(double times) { maxCoverZoom_ = times; }
    double maxCoverZoom() const { return maxCoverZoom_; }
    // The lightbox zooms up to this many times the fitted picture instead (from 1x): a fixed
    // range, whatever the window's shape.
    void setMaxFittedZoom(double times) { maxFittedZoom_ = times; }
    double maxFittedZoom() const { return maxFittedZoom_; }
    // The picture is asked for at this width (pixels) instead of its own size, so a large one
    // is not kept whole in memory; 0 leaves it at its own size. Takes effect before it is shown.
    void setDecodeWidth(int width) { decodeWidth_ = width; }
    int decodeWidth() const { return decodeWidth_; }
    // The picture covers the view's width and the view takes the height that keeps its shape;
    // the fixed height is kept only while it loads or when it fails.
    void setFitsWidth(bool fits);
    bool fitsWidth() const { return fitsWidth_; }
    // The badge's words ("Tap to enlarge" unless set).
    void setBadgeText(const QString& text);
    QString badgeText() const { return badgeText_; }

    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void openLightbox();

    QString url_;
    double height_;
    void followPictureHeight();

    double maxCoverZoom_ = 4;
    double maxFittedZoom_ = 0;  // 0: the cover rule above
    int decodeWidth_ = 0;
    bool fitsWidth_ = false;
    QString badgeText_ = QStringLiteral("Tap to enlarge");
    QString heroTag_;
    ImageLoader* loader_;
    QImage image_;
    bool loading_ = false;
    bool failed_ = false;
    bool lentOut_ = false;  // the picture is in the viewer: its place on the page stays empty
    bool requested_ = false;
    KitSpinner* spinner_ = nullptr;
};

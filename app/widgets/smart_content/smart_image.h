#pragma once
#include "app/core/app_export.h"
#include <QImage>
#include <QPointer>

#include "app/services/device/performance_tier.h"
#include "app/widgets/smart_content/content_env.h"
#include "app/widgets/tappable.h"

class KitSpinner;
class QVariantAnimation;

// One image that question content names by a source text: a web address (through the app's
// image loader, decoded no wider than the device tier allows), a data URI, bare or prefixed
// base64, or a bundled asset. Files on this machine are never read on the say-so of content.
// Sized to the window (a share of the offered width, capped), at most `maxHeight` high; a
// placeholder while loading and nothing at all when the image cannot be shown. Clicking it (or
// Enter/Space) opens the full-screen zoom viewer.
class APP_EXPORT SmartImage : public Tappable {
    Q_OBJECT
public:
    enum class Source { network, dataUri, base64, file, asset, invalid };

    SmartImage(QString src, double maxHeight, QString alt, ContentEnv env, QWidget* parent = nullptr);
    ~SmartImage() override;

    static Source classify(const QString& src);
    static QString sourceName(Source source);  // "_ImageSource.network", …
    // The bytes of a data URI (after the first comma) or of base64 text (after "base64://");
    // empty when the text is not valid base64.
    static QByteArray bytesFromDataUri(const QString& src);
    static QByteArray bytesFromBase64(const QString& src);
    // The share of the offered width an image may take in a window this wide.
    static double autoFactor(double windowWidth);
    // The width cap for `offered` logical pixels in a window `windowWidth` wide.
    static double resolvedWidthCap(double offered, double windowWidth);
    // The width to decode a network image at: the tier's limit or the device pixels it covers.
    static int decodeWidth(double cap, double devicePixelRatio, PerformanceTier tier);

    Source source() const { return source_; }
    bool isLoading() const { return loading_; }
    bool hasImage() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }
    // The rectangle the picture is drawn in (zero when there is none).
    QRectF imageRect() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void startNetworkLoad();
    void setImage(const QImage& image);
    void fail();
    void openFullscreen();
    double capFor(int width) const;
    QSizeF fittedSize(int width) const;

    QString src_;
    double maxHeight_;
    QString alt_;
    ContentEnv env_;
    Source source_;
    QImage image_;
    bool loading_ = false;
    bool requested_ = false;
    double opacity_ = 1;
    KitSpinner* spinner_ = nullptr;
    QVariantAnimation* fade_ = nullptr;
};

#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/widgets/kit_image_painter.h"

// An illustration or icon named by its asset path ("assets/image/win.png"): the copy shipped
// in the app's resources, or, when remote configuration puts its folder on the CDN, the CDN
// copy (fading in over 200 ms) with the shipped one shown while it loads and if it fails. A
// missing shipped copy, or an empty path, gives the caller's error view or an empty box.
class APP_EXPORT SmartAssetImage : public QWidget {
    Q_OBJECT
public:
    using ErrorBuilder = std::function<QWidget*(QWidget* context, const QString& error)>;
    struct Props {
        QString assetPath;
        std::optional<double> width;
        std::optional<double> height;
        std::optional<BoxFit> fit;
        QColor color;  // a tint; invalid for none
        bool upsideDown = false;  // turned half a turn: one mark read as its opposite
        ErrorBuilder errorBuilder;
    };
    enum class Source { none, shipped, cdn, error };

    explicit SmartAssetImage(Props props, QWidget* parent = nullptr);

    // The shipped copy of an asset path (":/" + path), or a null image.
    static QImage shippedImage(const QString& assetPath);
    // The shipped copy scaled once to `side` × `side` logical pixels at the highest pixel ratio
    // of the screens, for a small picture painted as it is (no scaling on every paint, and no
    // full-size copy kept), or a null image.
    static QImage shippedImageAt(const QString& assetPath, int side);
    Source source() const { return source_; }
    const QString& assetPath() const { return props_.assetPath; }
    QWidget* errorView() const { return errorView_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> loadFromCdn();
    void showError(const QString& error);

    Props props_;
    Source source_ = Source::none;
    QImage shipped_;
    QImage remote_;
    QWidget* errorView_ = nullptr;
    QVariantAnimation* fade_;
    bool wantsCdn_ = false;
    bool started_ = false;
};

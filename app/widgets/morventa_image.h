#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/widgets/kit_image_painter.h"

class QStackedLayout;

// The standard view of a remote picture (thumbnails, covers, photos): a placeholder while it
// loads, an error view when it fails or has no address, decoded at about twice its logical
// size (80…1600 pixels a side) so long lists stay light, optionally with rounded corners.
class APP_EXPORT MorventaImage : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString url;
        BoxFit fit = BoxFit::cover;
        std::optional<double> width;
        std::optional<double> height;
        std::optional<double> borderRadius;
        std::optional<int> cacheWidth;
        QWidget* placeholder = nullptr;
        QWidget* errorWidget = nullptr;
        // The picture fades in over this many milliseconds once it arrives (0: at once).
        int fadeInMs = 0;
        // A shade laid over the arrived picture, from clear at the top to this colour at the
        // bottom (none while invalid): it keeps a bright cover from glaring on its card.
        QColor shadeBottom;
    };
    enum class State { loading, loaded, failed };

    explicit MorventaImage(Props props, QWidget* parent = nullptr);

    // The decode size of one side for a logical size: none when absent, not finite or ≤ 0, else
    // twice the size, rounded, within 80…1600.
    static std::optional<int> decodeSide(std::optional<double> logical);
    // The decode width: `cacheWidth` when it is 1 or more, else from the logical width.
    static std::optional<int> decodeWidth(std::optional<int> cacheWidth, std::optional<double> width);

    State state() const { return state_; }
    QImage image() const { return image_; }
    QWidget* placeholderView() const { return placeholder_; }
    QWidget* errorView() const { return error_; }
    // How opaque the picture is drawn now (below 1 while it fades in).
    double opacity() const { return opacity_; }
    QColor shadeBottom() const { return props_.shadeBottom; }
    // The corners' radius (0: square).
    double borderRadius() const { return props_.borderRadius.value_or(0); }

    QSize sizeHint() const override;

signals:
    // The picture arrived or failed (views over it, a play button, follow).
    void stateChanged(MorventaImage::State state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> load();
    void setState(State state);
    void fadeIn();

    Props props_;
    State state_ = State::loading;
    QImage image_;
    QWidget* placeholder_;
    QWidget* error_;
    bool started_ = false;
    double opacity_ = 1.0;
};

// The kit's default placeholder (surface with a small muted ring) and error view (surface with
// a broken-picture icon).
APP_EXPORT QWidget* makeImagePlaceholder(QWidget* parent = nullptr);
APP_EXPORT QWidget* makeImageError(QWidget* parent = nullptr);

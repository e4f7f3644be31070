/*
 * Builds the loading box and opens it through kit_host. Both functions create the same widget, and
 * its constructor picks a small square or a wider box with text, depending on whether the message
 * is empty. The caller gets the box back as its handle for closing it.
 */
#include "app/widgets/loading_box.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_lottie_asset.h"

namespace {
namespace loading_box_detail {
// Less the side margins of 20 each, this leaves 260 for the message to wrap in.
constexpr int kMessageWidth = 300;

// Sets its host properties in the constructor, so they are in place before openDialog() receives
// the box.
class LoadingBox : public QWidget {
public:
    explicit LoadingBox(const QString& message = QString()) {
        setObjectName(QStringLiteral("LoadingBox"));
        setAccessibleName(message.isEmpty() ? QStringLiteral("Loading") : message);
        // A light barrier: the wait is short and the page under it stays readable.
        setProperty(kit_host::kBackdropOpacityProperty, 0.2);
        // The box is its own panel; a padded card round it would double its size.
        setProperty(kit_host::kOwnPanelDialogProperty, true);
        auto* layout = new QVBoxLayout(this);
        if (message.isEmpty()) {
            // 84 less margins of 6 on each side leaves 72 × 72 for the animation. The early return
            // keeps this fixed size; an empty message passed to the second function ends here too.
            setFixedSize(84, 84);
            layout->setContentsMargins(6, 6, 6, 6);
            layout->addWidget(new SmartLottieAsset(QStringLiteral("assets/image/loading.json"), this), 0, Qt::AlignCenter);
            return;
        }
        // Only the width is fixed, so the height can grow with the lines of the message.
        setFixedWidth(kMessageWidth);
        layout->setContentsMargins(20, 16, 20, 20);
        layout->setSpacing(8);
        layout->addWidget(new SmartLottieAsset(QStringLiteral("assets/image/loading.json"), this), 0, Qt::AlignHCenter);
        auto* text = new KitText(message, [](const QObject* c) { return AppTokens::body(c); }, this);
        text->setAlignment(Qt::AlignHCenter);
        layout->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The surface colour is read at each paint. The corners outside the 12-pixel radius are
        // left unpainted.
        p.setBrush(AppTokens::surface(this));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};
}  // namespace loading_box_detail
}  // namespace
using namespace loading_box_detail;

QWidget* showLoadingDialog(QWidget* context) {
    auto* box = new LoadingBox;
    kit_host::openDialog(context, box, false);
    return box;
}

QWidget* showLoadingDialog(QWidget* context, const QString& message) {
    auto* box = new LoadingBox(message);
    kit_host::openDialog(context, box, false);
    return box;
}

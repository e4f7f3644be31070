/*
 * Builds a small rounded box around the loading animation and opens it as a dialog over the given
 * widget, handing the box back so the caller can close it.
 */
#include "app/modules/timed_exam/view/loading_box.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/loading_animation.h"

namespace {
namespace loading_box_detail {
class LoadingBox : public QWidget {
public:
    LoadingBox() {
        setObjectName(QStringLiteral("LoadingBox"));
        setAccessibleName(QStringLiteral("Loading"));
        setFixedSize(84, 84);
        auto* layout = new QVBoxLayout(this);
        // Margins of 6 on each side leave 72 × 72 of the 84 × 84 box for the animation.
        layout->setContentsMargins(6, 6, 6, 6);
        layout->addWidget(new LoadingAnimation(this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The colour is read at each paint, so a repaint picks up the current surface token.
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

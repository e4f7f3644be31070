/*
 * Builds the notice page once, in the constructor: the page paints a gradient, and over it lies a
 * sheet with the title bar, picture and text card in one column. Afterwards only the gap above the
 * picture changes, when resizeEvent() resizes the spacer held in gap_. The title bar's back action
 * and the Escape key both leave through kit_host::maybePop().
 */
#include "app/modules/report_lists/view/result_notice_screen.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/report_lists/store/report_list_text.h"
#include "app/modules/report_lists/view/report_list_parts.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_asset_image.h"

namespace {

// The sheet under the gradient band: the page colour with its top corners rounded.
class ResultNoticeSheet : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::scaffold(this));
        // The rectangle reaches 28 pixels below the widget, so the lower rounded corners are
        // clipped away. On a sheet 600 high it ends at 628, and its lower curves begin at 600,
        // just out of sight.
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 28), 28, 28);
    }
};

}  // namespace

SolutionTestNotificationsScreen::SolutionTestNotificationsScreen(QString declarationTime, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SolutionTestNotificationsScreen"));
    // A time that cannot be read names no date rather than a wrong one.
    notice_ = report_list_text::declarationNotice(declarationTime)
                  .value_or(QStringLiteral("Your Responses have been Submitted. Result And Solutions will be available once they are declared."));
    auto* root = new QVBoxLayout(this);
    // The top margin leaves a strip of the page uncovered, which is where the gradient shows as a
    // band.
    root->setContentsMargins(0, Space::s24, 0, 0);
    root->setSpacing(0);
    auto* sheet = new ResultNoticeSheet(this);
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s24);
    col->setSpacing(0);
    auto* bar = report_list_parts::titleBar(QStringLiteral("Notification"), [this] { kit_host::maybePop(this); }, sheet);
    if (auto* title = bar->findChild<KitText*>(QStringLiteral("reportListTitle"))) title->setAlignment(Qt::AlignCenter);
    bar->setObjectName(QStringLiteral("resultNoticeBar"));
    col->addWidget(bar);
    sheetColumn_ = col;
    // Starts at zero height and gets its real size in resizeEvent(). The layout owns the spacer
    // once it is added, so gap_ must not be deleted here.
    gap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    col->addSpacerItem(gap_);
    SmartAssetImage::Props image;
    image.assetPath = QStringLiteral("assets/image/declareImage.png");
    image.height = 180;
    image.width = 180;
    image.fit = BoxFit::contain;
    auto* picture = new SmartAssetImage(image, sheet);
    picture->setObjectName(QStringLiteral("resultNoticePicture"));
    col->addWidget(picture, 0, Qt::AlignHCenter);
    col->addSpacing(Space::s24);
    // The notice's card keeps to the page's column, centred, on a very wide window.
    auto* cardColumn = new QWidget(sheet);
    auto* cardSides = new QVBoxLayout(cardColumn);
    cardSides->setContentsMargins(0, 0, 0, 0);
    ColumnSides::keep(cardColumn, 0);
    auto* card = new report_list_parts::CardFrame(cardColumn);
    cardSides->addWidget(card);
    auto* cardCol = new QVBoxLayout(card);
    cardCol->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    auto* text = new KitText(notice_, &AppTokens::body, card);
    text->setObjectName(QStringLiteral("resultNotice"));
    text->setAlignment(Qt::AlignHCenter);
    text->setAccessibleName(notice_);
    cardCol->addWidget(text);
    col->addWidget(cardColumn);
    col->addStretch(1);
    root->addWidget(sheet, 1);
}

// The accent gradient behind the whole page, top left to bottom right.
void SolutionTestNotificationsScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor accent = AppTokens::accent(this);
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    fill.setColorAt(0, accent);
    // A factor of 125 divides the colour's brightness by 1.25, so a value of 200 becomes 160.
    fill.setColorAt(1, accent.darker(125));
    p.fillRect(rect(), fill);
}

int SolutionTestNotificationsScreen::pictureGap() const { return gap_->sizeHint().height(); }

void SolutionTestNotificationsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The page fills the window below its band; the gap follows the window's height.
    const int gap = int(window()->height() * 0.15);
    // The result is cut to whole pixels: a window 810 high gives 121. An unchanged gap returns
    // early and spares a new layout pass. After changeSize() the layout has to be invalidated, or
    // it keeps using the spacer's old size.
    if (gap == gap_->sizeHint().height()) return;
    gap_->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    sheetColumn_->invalidate();
}

void SolutionTestNotificationsScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        // Returning without the base call leaves the event accepted, so Escape does not travel on
        // to the parent widget as other unhandled keys do.
        return;
    }
    QWidget::keyPressEvent(event);
}

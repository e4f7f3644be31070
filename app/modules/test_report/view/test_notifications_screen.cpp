/*
 * Builds the page for a test whose results are still to come, and settles at construction whether
 * its panel holds the dated notice or the error page. The gradient band fills the whole widget and
 * the panel lies inside it, so the header and the panel's rounded corners stand on one gradient.
 * The back button, the error page's button and Escape all end in the same call, which pushes the
 * dashboard on the navigator.
 */
#include "app/modules/test_report/view/test_notifications_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/test_report/store/result_date_notice.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/status_strip.h"

namespace {
namespace test_notifications_view {

// Drops the push's result, giving startTask a plain Task<void>. The task is a by-value parameter,
// so the coroutine's own frame keeps it alive until the push completes.
QCoro::Task<void> awaitPush(QCoro::Task<QVariant> push) { co_await std::move(push); }

// The title band: the accent from the top left, a little darker towards the bottom right.
class TitleBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor accent = AppTokens::accent(this);
        QLinearGradient fill(rect().topLeft(), rect().bottomRight());
        fill.setColorAt(0, accent);
        // darker(125) divides the HSV value by 1.25: an accent of value 200 ends at 160.
        fill.setColorAt(1, accent.darker(125));
        p.fillRect(rect(), fill);
    }
};

// The panel under the band: the scaffold colour with rounded top corners.
class Panel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::scaffold(this));
        // The rectangle reaches 28 below the widget, as far as the corner radius, so the lower
        // arcs fall outside and are clipped. A panel 600 high paints 628, and its bottom edge
        // stays square. Radius and extension must change together.
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 28), 28, 28);
    }
};

// The widgets' colour parameters take functions of a context object; this one ignores it, as the
// ink is white in light and dark alike.
QColor white(const QObject*) { return Qt::white; }
// The back control's square: white at a fifth, so the band's gradient shows through.
QColor translucentWhite(const QObject*) { return kit_color::at(Qt::white, 0.2); }
QColor noOutline(const QObject*) { return Qt::transparent; }

}  // namespace test_notifications_view
}  // namespace

using namespace test_notifications_view;

TestNotificationsScreen::TestNotificationsScreen(std::optional<QDateTime> declarationTime, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("testNotificationsScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* band = new TitleBand(this);
    auto* bandColumn = new QVBoxLayout(band);
    bandColumn->setContentsMargins(0, 0, 0, 0);
    bandColumn->setSpacing(0);
    bandColumn->addWidget(buildHeader());
    // A child of the band rather than of the page: the panel paints nothing outside its rounded
    // corners, so the gradient behind shows there.
    auto* panel = new Panel(band);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    // The notice keeps to the page's column; the panel runs from edge to edge.
    ColumnSides::keep(panel, Space::s24);
    // The choice is made once, here: nothing later swaps the notice and the error page. The
    // stretch of 1 hands the body the panel's spare height, which noticeBody divides up.
    panelColumn->addWidget(declarationTime ? noticeBody(*declarationTime, panel) : errorBody(panel), 1);
    bandColumn->addWidget(panel, 1);
    root->addWidget(band, 1);
}

QWidget* TestNotificationsScreen::buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("titleBand"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    row->setSpacing(Space::s12);
    auto* square = new RoundedBox(&translucentWhite, &noOutline, 8, header);
    square->setObjectName(QStringLiteral("backSquare"));
    square->setFixedSize(32, 32);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &white, QStringLiteral("Back to dashboard"), square);
    back->setObjectName(QStringLiteral("backButton"));
    // The square has no layout, so the button is placed by hand and must keep the square's 32 by
    // 32 to make all of it clickable.
    back->setGeometry(0, 0, 32, 32);
    connect(back, &IconButton::clicked, this, &TestNotificationsScreen::goToDashboard);
    row->addWidget(square);
    auto* title = new KitText(QStringLiteral("Notification"), [](const QObject* o) { return AppTokens::appBarTitle(o).withColor(Qt::white); }, header);
    title->setSingleLine();
    row->addWidget(title, 1);
    return header;
}

// Free space above (one share) and below (two shares), so the notice sits above the middle.
QWidget* TestNotificationsScreen::noticeBody(const QDateTime& at, QWidget* parent) {
    auto* body = new QWidget(parent);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretches 1 and 2 split what the picture, the gap and the sentence leave over: of 300
    // spare pixels, 100 go above and 200 below.
    column->addStretch(1);
    SmartAssetImage::Props image;
    image.assetPath = QStringLiteral("assets/image/declareImage.png");
    image.height = 180;
    image.width = 180;
    image.fit = BoxFit::contain;
    auto* picture = new SmartAssetImage(image, body);
    picture->setObjectName(QStringLiteral("declareImage"));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(Space::s24);
    // The sentence takes the panel's whole width: an aligned item keeps its one-line hint width
    // while the layout sizes its height for another, which cut the wrapped last line.
    auto* text = new KitText(result_date_notice::sentence(at), [](const QObject* o) {
        // A copy of the token's style, so the changed height stays with this sentence.
        TextStyle style = AppTokens::body(o);
        style.height = 1.5;
        return style;
    }, body);
    text->setObjectName(QStringLiteral("notice"));
    text->setAlignment(Qt::AlignHCenter);
    text->setAccessibleName(text->text());
    column->addWidget(text);
    column->addStretch(2);
    return body;
}

QWidget* TestNotificationsScreen::errorBody(QWidget* parent) {
    // The tap handler captures this; the button sits under the panel, which the page owns, so it
    // does not outlive the page.
    auto* home = new CustomButton({.onTap = [this] { goToDashboard(); }, .text = QStringLiteral("Go to dashboard"), .height = 44,
                                   .backgroundColor = &AppTokens::accent, .textColor = &white},
                                  parent);
    home->setAccessibleName(QStringLiteral("Go to dashboard"));
    auto* state = new EmptyState(QStringLiteral("event_busy"), QStringLiteral("Result date unavailable"),
                                 QStringLiteral("Your responses are saved, but this notice did not receive the date when results and "
                                                "solutions are published. You will find them under your reports once they are out."),
                                 home, parent);
    state->setObjectName(QStringLiteral("errorPage"));
    return state;
}

// The notice stays beneath the dashboard: the back control pushes, it does not pop.
void TestNotificationsScreen::goToDashboard() {
    Navigator* nav = Navigator::of(this);
    // Outside a navigator the call does nothing. Otherwise the push runs as a named task and this
    // method returns without waiting for it.
    if (!nav) return;
    startTask(QStringLiteral("result-date notice to dashboard"), awaitPush(nav->pushNamed(QStringLiteral("dashboard"))));
}

void TestNotificationsScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Returning without the base call leaves the event accepted, so Escape stops here; for
        // other keys QWidget's handler ignores the event and Qt offers it to the parent.
        goToDashboard();
        return;
    }
    QWidget::keyPressEvent(event);
}

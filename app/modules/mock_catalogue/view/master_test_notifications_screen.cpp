/*
 * Shows a fixed confirmation page: a bar with a back button, then a sheet with a picture, a
 * heading and a notice that names the release time if one was given. The page is built once in the
 * constructor and does not change afterwards. It has two ways out: the back button pushes the
 * dashboard route, while Escape asks the navigator to close this page.
 */
#include "app/modules/mock_catalogue/view/master_test_notifications_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QLocale>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/status_strip.h"

namespace {
// Waits for the pushed route and drops its QVariant result, which gives startTask a task without a
// value. The task is a by-value parameter, so it lives in the coroutine's own frame while
// suspended.
QCoro::Task<void> awaitNavigation(QCoro::Task<QVariant> task) { co_await std::move(task); }
}  // namespace

QString MasterTestNotificationsScreen::noticeFor(const std::optional<QDateTime>& at) {
    // Without a time the sentence promises no date.
    if (!at) return QStringLiteral("Your Responses have been Submitted. Result And Solutions Shall be Available once they are declared.");
    // The reader sees their own time zone, whichever one the caller's value uses.
    const QDateTime local = at->toLocalTime();
    // The C locale keeps English month names and AM/PM on every system, to match the English
    // sentence. A local time of 14:30 on 5 March 2025 gives "5 Mar 2025 at 2:30 PM".
    return QStringLiteral("Your Responses have been Submitted. Result And Solutions Shall be Available on %1 at %2.")
        .arg(QLocale::c().toString(local, QStringLiteral("d MMM yyyy")), QLocale::c().toString(local, QStringLiteral("h:mm AP")));
}

MasterTestNotificationsScreen::MasterTestNotificationsScreen(std::optional<QDateTime> availableAt, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("masterTestNotificationsScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // The back button goes to the dashboard: the exam behind this page is finished.
    auto* bar = new QWidget(this);
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(Space::s8, 0, Space::s16, 0);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    connect(back, &IconButton::clicked, this, &MasterTestNotificationsScreen::goToDashboard);
    barRow->addWidget(back);
    auto* title = new KitText(QStringLiteral("Notification"), &AppTokens::appBarTitle, bar);
    title->setSingleLine();
    // The stretch gives the title the rest of the bar, which keeps the back button at the left
    // edge.
    barRow->addWidget(title, 1);
    root->addWidget(bar);

    // The sheet rises from under the header and runs on past the window's bottom edge.
    auto* sheet = new RoundedBox(&AppTokens::surface, [](const QObject*) { return QColor(Qt::transparent); }, 24, this);
    sheet->setObjectName(QStringLiteral("notificationSheet"));
    sheet->setTopCornersOnly(true);
    root->addWidget(sheet, 1);
    auto* sheetColumn = new QVBoxLayout(sheet);
    sheetColumn->setContentsMargins(0, 0, 0, 0);
    // The sheet's content scrolls, so a low window can still reach the notice.
    auto scroll = PageScroll::make(sheet, QMargins(Space::s24, Space::s24, Space::s24, Space::s24), Space::s16);
    sheetColumn->addWidget(scroll.area);

    auto* circle = new RoundedBox(&AppTokens::accentSoft, [](const QObject*) { return QColor(Qt::transparent); }, 90, scroll.body);
    // The radius of 90 is half of this size, which turns the box into a circle. The 140 pixel
    // picture leaves 20 pixels on each side.
    circle->setFixedSize(180, 180);
    auto* circleLayout = new QVBoxLayout(circle);
    SmartAssetImage::Props image;
    image.assetPath = QStringLiteral("assets/image/declareImage.png");
    image.width = 140;
    image.height = 140;
    image.fit = BoxFit::contain;
    // The picture is decoration: without it the circle shows a matching icon.
    image.errorBuilder = [](QWidget* context, const QString&) -> QWidget* {
        // The given context becomes the icon's parent and so owns it.
        return new KitIconView(QStringLiteral("fact_check"), 72, &AppTokens::accent, context);
    };
    circleLayout->addWidget(new SmartAssetImage(image, circle), 0, Qt::AlignCenter);
    scroll.column->addWidget(circle, 0, Qt::AlignHCenter);

    auto* heading = new KitText(QStringLiteral("Your Responses have been Submitted"), &AppTokens::titleLg, scroll.body);
    heading->setAlignment(Qt::AlignCenter);
    scroll.column->addWidget(heading);

    auto* info = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 16, scroll.body);
    auto* infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    infoRow->setSpacing(Space::s12);
    infoRow->addWidget(new KitIconView(QStringLiteral("schedule"), 24, &AppTokens::accent, info), 0, Qt::AlignTop);
    auto* notice = new KitText(noticeFor(availableAt), &AppTokens::body, info);
    notice->setObjectName(QStringLiteral("notice"));
    infoRow->addWidget(notice, 1);
    // The name is read back from the label, so the spoken and the visible sentence cannot differ.
    info->setAccessibleName(notice->text());
    // Full width: a centred box would be sized by its one-line hint and cut the wrapped text.
    scroll.column->addWidget(info);
    // Spare height goes below the card, so the content stays together at the top.
    scroll.column->addStretch();
}

void MasterTestNotificationsScreen::goToDashboard() {
    Navigator* nav = Navigator::of(this);
    // Outside a navigator there is nowhere to go, and the click does nothing.
    if (!nav) return;
    startTask(QStringLiteral("notification back to dashboard"), awaitNavigation(nav->pushNamed(QStringLiteral("dashboard"))));
}

// Escape is the system back: it only closes the page.
void MasterTestNotificationsScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
        // Escape ends here even when no navigator was found; other keys go on to QWidget.
        return;
    }
    QWidget::keyPressEvent(event);
}

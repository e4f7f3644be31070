/*
 * Lays out a title bar and a centred note, and paints the backgrounds of both itself. The Back
 * button and Escape share goBack, which first tries to pop the page and otherwise opens the
 * dashboard. Without a back button `back_` stays null, and that one pointer switches off the
 * click, the focus proxy and the Escape key together.
 */
#include "app/shell/empty_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

namespace {
namespace empty_page_detail {

// Shared by the bar's fixed height and paintEvent, so the painted strip and the widgets on it stay
// aligned.
constexpr int kBarHeight = 56;

// Writes `*back` only when `withBack` is true; the caller must have set it to null beforehand.
QWidget* topBar(QWidget* page, IconButton** back, bool withBack) {
    auto* bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("EmptyPageBar"));
    bar->setFixedHeight(kBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, 0, Space::s12, 0);
    row->setSpacing(Space::s8);
    if (withBack) {
        *back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
        row->addWidget(*back);
    } else {
        // Extra space in place of the button keeps the title off the edge.
        row->addSpacing(Space::s8);
    }
    auto* heading = sheet_parts::text(EmptyPage::title(), &AppTokens::appBarTitle, bar);
    heading->setSingleLine();
    heading->setAccessibleName(EmptyPage::title());
    row->addWidget(heading, 1);
    return bar;
}

}  // namespace empty_page_detail
}  // namespace

EmptyPage::EmptyPage(bool withBack, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EmptyPage"));
    setAccessibleName(title());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(empty_page_detail::topBar(this, &back_, withBack));
    col->addStretch(1);
    auto* note = new QVBoxLayout;
    note->setContentsMargins(Space::s24, 0, Space::s24, 0);
    note->setSpacing(Space::s8);
    note->addWidget(new KitIconView(QStringLiteral("construction"), 40, &AppTokens::muted, this), 0, Qt::AlignHCenter);
    note->addWidget(sheet_parts::text(QStringLiteral("This screen is not in the desktop app yet."),
                                      [](const QObject* c) { return AppTokens::titleMd(c); }, this, Qt::AlignHCenter));
    note->addWidget(sheet_parts::text(QStringLiteral("Go back and carry on from where you were."),
                                      [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, this,
                                      Qt::AlignHCenter));
    col->addLayout(note);
    // Free height is split 1 to 2 around the note: of 300 px, 100 go above and 200 below, so it
    // sits a little above the middle.
    col->addStretch(2);
    if (back_) {
        connect(back_, &IconButton::clicked, this, [this] { goBack(); });
        setFocusProxy(back_);
    }
}

// Back closes the page; when it is the only page (a deep link straight to it), the dashboard
// takes its place so that there is always somewhere to go.
void EmptyPage::goBack() {
    Navigator* nav = Navigator::of(this);
    if (!nav || nav->maybePop()) return;
    // The task holds a QPointer because the navigator may be gone by the time it runs; it then
    // does nothing. No capture is read after the co_await.
    startTask(QStringLiteral("empty page back to dashboard"), [nav = QPointer<Navigator>(nav)]() -> QCoro::Task<void> {
        if (!nav) co_return;
        auto open = nav->pushNamedAndRemoveUntil(QStringLiteral("dashboard"), Navigator::removeAll(), QVariant());
        co_await std::move(open);
    });
}

void EmptyPage::keyPressEvent(QKeyEvent* event) {
    // Without a back button Escape goes to the base class, which leaves it for the parent to
    // handle.
    if (back_ && event->key() == Qt::Key_Escape) {
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A hairline under the top bar separates it from the page, as on every inner page.
void EmptyPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Order matters, as each fill covers part of the one before: the whole page, the top 56 px,
    // then the line at y = 55, the bar's last row.
    p.fillRect(rect(), AppTokens::scaffold(this));
    p.fillRect(QRect(0, 0, width(), empty_page_detail::kBarHeight), AppTokens::surface(this));
    p.fillRect(QRect(0, empty_page_detail::kBarHeight - 1, width(), 1), AppTokens::border(this));
}

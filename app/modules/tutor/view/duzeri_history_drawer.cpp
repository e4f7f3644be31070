/*
 * Slides a panel in from the left over the whole window to list, filter and delete past chats. The
 * server's answer is kept in buckets_; the search text, the chosen kinds and the selection sit
 * beside it, and the rows, chips and delete button are rebuilt from these after a change instead
 * of being edited in place. Filtering runs on the kept answer and asks the server nothing. The
 * close button, Escape, a press beside the panel, a chosen chat and the page's going all end in
 * closePanel(), whose closed() signal lets the task in show() finish.
 */
#include "app/modules/tutor/view/duzeri_history_drawer.h"
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVariantAnimation>
#include <cmath>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/kit_icon.h"
#include "app/modules/tutor/view/duzeri_history_row.h"

namespace {

CustomButton* duzeriHistoryChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props p;
    p.text = label;
    p.height = 30;
    p.radius = 15;
    p.fontSize = 12;
    p.outlined = true;
    if (selected) {
        p.backgroundColor = [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.14); };
        p.borderColor = [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.55); };
        p.textColor = [](const QObject* c) { return AppTokens::accent(c); };
    } else {
        p.backgroundColor = [](const QObject* c) { return AppTokens::surface(c); };
        p.textColor = [](const QObject* c) { return AppTokens::ink(c); };
    }
    p.onTap = std::move(onTap);
    auto* b = new CustomButton(p, parent);
    b->setAccessibleName(label);
    // Fixed both ways, so the layout neither stretches nor squeezes a chip: refreshChips() sizes
    // the row from these hints.
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

}  // namespace

// Above 900 the width is fixed, up to and including 900 it is 86 % of the window: 901 gives 380,
// 900 gives 774, 400 gives 344.
int DuzeriHistoryDrawer::panelWidth(int windowWidth) { return windowWidth > 900 ? 380 : int(windowWidth * 0.86); }

QCoro::Task<void> DuzeriHistoryDrawer::show(QWidget* context, std::function<void(QString)> openChat) {
    QWidget* top = context ? context->window() : nullptr;
    if (!top) co_return;
    QPointer<DuzeriHistoryDrawer> drawer(new DuzeriHistoryDrawer(std::move(openChat), top));
    drawer->setGeometry(top->rect());
    drawer->followPage(context);
    // The static show() of this class hides the inherited one, so the call has to name QWidget.
    drawer->QWidget::show();
    drawer->raise();
    drawer->slideIn();
    drawer->search_->lineEdit()->setFocus();
    SignalWait closed(drawer.data(), &DuzeriHistoryDrawer::closed);
    co_await closed;
}

DuzeriHistoryDrawer::DuzeriHistoryDrawer(std::function<void(QString)> openChat, QWidget* parent)
    : QWidget(parent), openChat_(std::move(openChat)) {
    setObjectName(QStringLiteral("DuzeriHistoryDrawer"));
    setAccessibleName(QStringLiteral("Chat history"));
    setFocusPolicy(Qt::StrongFocus);
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("duzeriHistoryPanel"));
    // The panel fills no background of its own: the drawer's paintEvent() paints the surface
    // underneath it.
    panel_->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s8);
    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s8);
    header->addWidget(new KitIconView(QStringLiteral("history"), 22, &AppTokens::accent, panel_));
    header->addWidget(new KitText(QStringLiteral("Chat history"), [](const QObject* c) { return AppTokens::titleSm(c); }, panel_), 1);
    headerActions_ = new QHBoxLayout;
    header->addLayout(headerActions_);
    auto* close = new IconButton(QStringLiteral("close"), [](const QObject* c) { return AppTokens::ink(c); }, QStringLiteral("Close"), panel_);
    close->setAccessibleName(QStringLiteral("Close history"));
    connect(close, &IconButton::clicked, this, &DuzeriHistoryDrawer::closePanel);
    header->addWidget(close);
    column->addLayout(header);
    search_ = new KitTextField(QStringLiteral("Search past chats…"), panel_);
    search_->lineEdit()->setAccessibleName(QStringLiteral("Search past chats"));
    search_->setLeadingIcon(QStringLiteral("search"));
    search_->lineEdit()->setClearButtonEnabled(true);
    search_->lineEdit()->setMaxLength(200);
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        query_ = text;
        refreshList();
    });
    column->addWidget(search_);
    chips_ = new QHBoxLayout;
    chips_->setSpacing(Space::s4);
    auto* chipsBox = new QWidget(panel_);
    auto* chipsScroll = new QScrollArea(panel_);
    chipsScroll->setFrameShape(QFrame::NoFrame);
    // The chips keep their natural width and the row scrolls sideways.
    chipsScroll->setWidgetResizable(false);
    chipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipsScroll->setFixedHeight(44);
    // chips_ must be the layout of chipsBox: refreshChips() finds the box through it and sets its
    // size by hand, which the scroll area leaves alone.
    chipsBox->setLayout(chips_);
    chips_->setContentsMargins(0, 0, 0, 0);
    chipsScroll->setWidget(chipsBox);
    chipsBox->setAutoFillBackground(false);
    chipsScroll->viewport()->setAutoFillBackground(false);
    column->addWidget(chipsScroll);
    PageScroll page = PageScroll::make(panel_, QMargins(0, 0, 0, 0), Space::s4);
    list_ = page.column;
    column->addWidget(page.area, 1);
    refreshHeader();
    refreshChips();
    // loading_ starts as true, so this first pass draws the spinner alone.
    refreshList();
    // Last, because a QCoro task runs at once up to its first wait, and that stretch of load()
    // already redraws the list.
    startTask(QStringLiteral("tutor history loads"), load());
}

QCoro::Task<void> DuzeriHistoryDrawer::load() {
    QPointer<DuzeriHistoryDrawer> self(this);
    // Set before the redraw, so on a reload the old rows give way to the spinner and cannot be
    // tapped during the wait.
    loading_ = true;
    refreshList();
    auto call = service_.listChatsGrouped();
    duzeri_home_rules::Buckets buckets = co_await std::move(call);
    // The panel may have been closed and deleted while the server answered; no member is touched
    // before this check.
    if (!self) co_return;
    buckets_ = std::move(buckets);
    loading_ = false;
    refreshList();
}

QCoro::Task<void> DuzeriHistoryDrawer::bulkDelete() {
    if (selection_.isEmpty()) co_return;
    QPointer<DuzeriHistoryDrawer> self(this);
    auto call = service_.bulkDeleteChats(selection_);
    const int deleted = co_await std::move(call);
    if (!self) co_return;
    selection_.clear();
    refreshHeader();
    startTask(QStringLiteral("tutor history message"),
              BottomToast::showSnackBar(parentWidget(), duzeri_home_rules::deletedMessage(deleted), AppTokens::ink2(this), 2000));
    startTask(QStringLiteral("tutor history reloads"), load());
}

// Rebuilds the delete button from selection_, so it has to be called after each change of the
// selection: three ids give "Delete (3)", none leaves the place empty.
void DuzeriHistoryDrawer::refreshHeader() {
    clearLayout(headerActions_);
    if (selection_.isEmpty()) return;
    CustomButton::Props p;
    p.text = QStringLiteral("Delete (%1)").arg(selection_.size());
    p.icon = QStringLiteral("delete");
    p.height = 32;
    p.fontSize = 12;
    p.backgroundColor = [](const QObject* c) { return AppTokens::danger(c); };
    p.textColor = [](const QObject* c) { return AppTokens::onAccent(c); };
    p.onTap = [this] { startTask(QStringLiteral("tutor history deletes"), bulkDelete()); };
    auto* b = new CustomButton(p, panel_);
    b->setAccessibleName(p.text);
    headerActions_->addWidget(b);
}

// An empty kinds_ stands for all kinds, so "All" is lit exactly then. Several kinds can be lit
// together, and turning off the last one lights "All" again.
void DuzeriHistoryDrawer::refreshChips() {
    clearLayout(chips_);
    chips_->addWidget(duzeriHistoryChip(QStringLiteral("All"), kinds_.isEmpty(), [this] {
        kinds_.clear();
        refreshChips();
        refreshList();
    }, panel_));
    for (const auto& [kind, label] : duzeri_home_rules::historyKinds()) {
        const QString k = kind;
        chips_->addWidget(duzeriHistoryChip(label, kinds_.contains(k), [this, k] {
            if (!kinds_.remove(k)) kinds_.insert(k);
            refreshChips();
            refreshList();
        }, panel_));
    }
    // A widget added to a panel on show stays hidden until the event loop shows it, and a layout
    // leaves hidden widgets out of its size: shown now, the new chips count in the row's width
    // (else the row shrinks to nothing after the first tap).
    for (int i = 0; i < chips_->count(); ++i)
        if (QWidget* chip = chips_->itemAt(i)->widget()) chip->show();
    if (QWidget* box = chips_->parentWidget()) box->setFixedSize(chips_->sizeHint().expandedTo(QSize(0, 36)));
}

void DuzeriHistoryDrawer::refreshList() {
    clearLayout(list_);
    QWidget* body = panel_;
    if (loading_) {
        list_->addWidget(new KitSpinner(28, 3, [](const QObject* c) { return AppTokens::accent(c); }, body), 0, Qt::AlignCenter);
        list_->addStretch();
        return;
    }
    // The filter yields a separate result, and buckets_ keeps the full answer for the next change.
    // selection_ is not filtered: a chosen chat that a filter hides stays chosen.
    const duzeri_home_rules::Buckets shown = duzeri_home_rules::filterBuckets(buckets_, query_, kinds_);
    const bool filtering = !query_.trimmed().isEmpty() || !kinds_.isEmpty();
    bool any = false;
    const QDateTime now = Clock::now();
    // The outer loop sets the order of the headings, whatever order the server's buckets came in;
    // a bucket whose key is not in historyBuckets() gets no rows.
    for (const auto& [key, header] : duzeri_home_rules::historyBuckets()) {
        for (const auto& [bucket, chats] : shown) {
            if (bucket != key || chats.isEmpty()) continue;
            any = true;
            list_->addWidget(new KitText(header, [](const QObject* c) { return AppTokens::base(c, 700, 11, AppTokens::ink2(c)); }, body));
            for (const DuzeriChat& chat : chats) {
                const QString id = chat.id;
                auto* row = new DuzeriHistoryRow(chat, {!selection_.isEmpty(), selection_.contains(id)}, now, [this, id] { choose(id); },
                                                 [this, id] {
                                                     // Holding only adds, so holding a chosen row again
                                                     // leaves it chosen; a tap takes it out.
                                                     if (!selection_.contains(id)) selection_.append(id);
                                                     refreshHeader();
                                                     refreshList();
                                                 },
                                                 body);
                row->setProperty("textMayBeCut", true);
                list_->addWidget(row);
            }
        }
    }
    if (!any) {
        list_->addWidget(new KitText(filtering ? QStringLiteral("No chats match") : QStringLiteral("No chats yet — start one from the home screen."),
                                     [](const QObject* c) { return AppTokens::body(c); }, body));
        if (filtering)
            list_->addWidget(duzeriHistoryChip(QStringLiteral("Clear filters"), false, [this] {
                search_->lineEdit()->clear();
                query_.clear();
                kinds_.clear();
                refreshChips();
                refreshList();
            }, body));
    }
    list_->addStretch();
}

void DuzeriHistoryDrawer::toggleSelected(const QString& id) {
    if (!selection_.removeOne(id)) selection_.append(id);
    refreshHeader();
    refreshList();
}

void DuzeriHistoryDrawer::choose(const QString& id) {
    if (!selection_.isEmpty()) return toggleSelected(id);
    // Copied first, so the call after closePanel() does not lean on a drawer that is being taken
    // down.
    auto open = openChat_;
    closePanel();
    if (open) open(id);
}

// The panel is drawn over the whole window, apart from the page that opened it: without this
// it would stay over whatever the window shows next (the sign-in page once the session ends).
void DuzeriHistoryDrawer::followPage(QWidget* page) {
    if (!page || page == window()) return;
    page_ = page;
    page->installEventFilter(this);
    connect(page, &QObject::destroyed, this, &DuzeriHistoryDrawer::closePanel);
}

bool DuzeriHistoryDrawer::eventFilter(QObject* watched, QEvent* event) {
    // A spontaneous hide comes from the window system, as when the window is minimised, and leaves
    // the panel open. A hide made by the app closes it, as long as the drawer itself is still
    // visible.
    if (watched == page_ && event->type() == QEvent::Hide && !event->spontaneous() && isVisible()) closePanel();
    return QWidget::eventFilter(watched, event);
}

void DuzeriHistoryDrawer::closePanel() {
    // hide() and the listeners of closed() run inside this method and may lead back here, as may
    // the page's going while the deletion is pending.
    if (closing_) return;
    closing_ = true;
    // page_ already reads null when the page's destruction is what closes the panel, so a dying
    // page is not touched.
    if (page_) page_->removeEventFilter(this);
    page_ = nullptr;
    hide();
    emit closed();
    deleteLater();
}

void DuzeriHistoryDrawer::slideIn() {
    // From one panel width off the left edge to the edge, quick at first and slowing (cubic).
    auto* slide = new QVariantAnimation(this);
    slide->setStartValue(0.0);
    slide->setEndValue(1.0);
    slide->setDuration(kSlideMs);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        shown_ = v.toDouble();
        placePanel();
    });
    // Off screen before the first frame; shown_ is 1 by default, which would flash the panel in
    // its final place.
    shown_ = 0;
    placePanel();
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// shown_ alone decides the place: at a width of 380, 0 puts the left edge at -380, 0.5 at -190 and
// 1 at 0. The dimming follows it too, hence the repaint of the whole drawer.
void DuzeriHistoryDrawer::placePanel() {
    const int w = panelWidth(width());
    panel_->setGeometry(int(std::lround(-w * (1.0 - shown_))), 0, w, height());
    update();
}

void DuzeriHistoryDrawer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanel();
}

// The dimmed screen, with the panel's surface on the left.
void DuzeriHistoryDrawer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // 77 of 255 is about 30 % black at the end; halfway the value is 39.
    p.fillRect(rect(), QColor(0, 0, 0, int(std::lround(77 * shown_))));
    p.fillRect(panel_->geometry(), AppTokens::surface(this));
}

void DuzeriHistoryDrawer::mousePressEvent(QMouseEvent* event) {
    // A press on a bare part of the panel also arrives here, passed up by the panel, so its place
    // has to be tested.
    if (!panel_->geometry().contains(event->position().toPoint())) closePanel();
}

void DuzeriHistoryDrawer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return closePanel();
    QWidget::keyPressEvent(event);
}

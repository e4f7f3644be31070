/*
 * Asks on first show whether the account has access, then turns the same root layout from a
 * spinner into either a refusal page or the searchable catalogue. The catalogue is drawn from
 * entries_, query_ and category_: a change writes that state first, then clears and rebuilds the
 * chips, the cards or both, and no card is patched in place. Signals of the service start load(),
 * which replaces entries_ and redraws. Coroutines that touch the screen after a wait hold a
 * QPointer to it, since the page can be closed in the meantime.
 */
#include "app/modules/debug/view/screen_catalog_screen.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/task_starter.h"
#include "app/helpers/admin_access.h"
#include "app/helpers/decoration_painter.h"
#include "app/modules/debug/store/screen_catalog_service.h"
#include "app/modules/debug/view/catalog_editor_sheet.h"
#include "app/modules/debug/view/debug_app_bar.h"
#include "app/modules/debug/view/debug_view_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/tappable.h"

using sheet_parts::CtaButton;
using debug_view_parts::mono;

namespace {

void toast(QWidget* context, const QString& message) {
    BottomToast::showSnackBar(context, message, AppTokens::ink(context), 2000);
}

// A category chip: "All" or a category; the selected one in accent.
class CategoryChip : public Tappable {
public:
    CategoryChip(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), selected_(selected), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(32);
        setAccessibleName(label_);
    }
    // Measured with labelFont(), the font paintEvent() draws with, plus 14 px on both sides: a
    // label 50 px wide gives 50 + 28 = 78.
    QSize sizeHint() const override { return QSize(int(QFontMetricsF(labelFont()).horizontalAdvance(label_)) + 28, 32); }
    // The strip scrolls sideways instead of squeezing its chips.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The callback ends in selectCategory(), which clears and refills the strip holding this chip,
    // so nothing added after the call should rely on the chip.
    void tap() override { onTap_(); }
    QFont labelFont() const {
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::DemiBold);
        return f;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 1 px pen is centred on its path, so the box is drawn in by half a pixel: an 80 x 32
        // chip is outlined from 0.5 to 79.5 across and 0.5 to 31.5 down. The radius of 16 is half
        // the height, which makes the ends round.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Selection wins over focus and hover. On an unselected chip focus changes the border and
        // hover the fill, so both can show at once.
        p.setPen(QPen(selected_ ? AppTokens::accent(this) : (hasFocus() ? AppTokens::accent(this) : AppTokens::border(this)), 1));
        p.setBrush(selected_ ? AppTokens::accent(this) : (underMouse() ? AppTokens::surface2(this) : AppTokens::surface(this)));
        p.drawRoundedRect(box, 16, 16);
        p.setFont(labelFont());
        p.setPen(selected_ ? QColor(Qt::white) : AppTokens::ink2(this));
        p.drawText(rect(), Qt::AlignCenter, label_);
    }

private:
    QString label_;
    bool selected_;
    std::function<void()> onTap_;
};

// A clickable mono value ("Route", "Deep link"): a press copies it.
class CopyValue : public Tappable {
public:
    // `copyable` sets the look and the focus policy, while `onCopy` decides whether a press does
    // anything. Callers must keep the two in step, as rebuildList() does by passing a null
    // callback for a line that is not copied.
    CopyValue(QString value, bool copyable, std::function<void()> onCopy, QWidget* parent)
        : Tappable(parent), onCopy_(std::move(onCopy)) {
        setAccessibleName(value);
        // Takes a read-only value out of the Tab order.
        if (!copyable) setFocusPolicy(Qt::NoFocus);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto* text = sheet_parts::text(value, &mono, this);
        row->addWidget(text, 1);
        if (copyable) {
            setCursor(Qt::PointingHandCursor);
            setToolTip(QStringLiteral("Copy"));
            row->addWidget(new KitIconView(QStringLiteral("content_copy"), 14, &AppTokens::muted, this));
        }
    }

    // tap() calls onCopy_ without a check, and an empty std::function throws when called, so a
    // value without a callback has to report itself as not tappable.
    bool tappable() const override { return bool(onCopy_); }

protected:
    void tap() override { onCopy_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 4);
    }

private:
    std::function<void()> onCopy_;
};

// A small category pill on the card.
class Pill : public QWidget {
public:
    Pill(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) { setFixedHeight(20); }
    QSize sizeHint() const override { return QSize(int(QFontMetricsF(font()).horizontalAdvance(text_)) + 16, 20); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        QFont f = AppTokens::overline(this).font;
        p.setFont(f);
        p.setPen(AppTokens::accent(this));
        p.drawText(rect(), Qt::AlignCenter, text_);
    }
    // sizeHint() measures with font() while paintEvent() draws with the overline token, so the
    // token is copied into the widget's font here; updateGeometry() then makes the layout ask for
    // the new size.
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        setFont(AppTokens::overline(this).font);
        updateGeometry();
    }

private:
    QString text_;
};

class CardBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        BoxDecoration d = AppTokens::cardDecoration(this);
        // Painting is clipped to the widget, so a shadow around the box would be cut off at its
        // edge; the card is told apart by its box alone.
        d.shadows = {};
        d.radius = 14;
        DecorationPainter::paintBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), d);
    }
};

// An empty `icon` stands for "show a spinner", and `tone` is read just when there is an icon.
struct BannerLook {
    QString icon;
    ColorRole tone;
    QString button;
    bool enabled;
};

// Maps a sync state to the banner's look. The switch has no default, which lets the compiler warn
// when a new state is left out. A value outside the enum falls through to an empty look: a spinner
// beside an inactive button without a label.
BannerLook bannerLook(CatalogSyncState state) {
    switch (state) {
    case CatalogSyncState::idle: return {QStringLiteral("cloud_queue"), &AppTokens::muted, QStringLiteral("Sync now"), true};
    case CatalogSyncState::syncing: return {QString(), &AppTokens::accent, QStringLiteral("Sync now"), false};
    case CatalogSyncState::seeded: return {QStringLiteral("cloud_done"), &AppTokens::success, QStringLiteral("Sync now"), true};
    case CatalogSyncState::error: return {QStringLiteral("cloud_off"), &AppTokens::warning, QStringLiteral("Retry"), true};
    }
    return {};
}

}  // namespace

// A null service means the shared instance. The pointer is kept but not owned, so a service passed
// in must outlive the screen. Until checkAccess() has its answer the page holds nothing but this
// spinner.
ScreenCatalogScreen::ScreenCatalogScreen(ScreenCatalogService* service, QWidget* parent)
    : QWidget(parent), service_(service ? service : &ScreenCatalogService::instance()) {
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    root_->addWidget(new KitSpinner(28, 3, &AppTokens::accent, this), 1, Qt::AlignCenter);
}

PageRoutePtr ScreenCatalogScreen::route(const RouteSettings& settings) {
    return std::make_shared<PageRoute>(RouteTransition::platform, settings, [] { return new ScreenCatalogScreen; });
}

void ScreenCatalogScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event whenever the widget becomes visible again, for example after being
    // hidden. The flag keeps it to one access check per screen object; a second run would build
    // the page and make the connections twice.
    if (started_) return;
    started_ = true;
    startTask("ScreenCatalogScreen.checkAccess", checkAccess());
}

void ScreenCatalogScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

QCoro::Task<void> ScreenCatalogScreen::checkAccess() {
    // Taken before the first wait, while `this` is certainly alive; after the wait it is null if
    // the screen was destroyed.
    QPointer<ScreenCatalogScreen> self(this);
    auto ask = AdminAccess::isAllowed();
    const bool allowed = co_await std::move(ask);
    if (!self) co_return;
    // Removes the spinner but keeps root_ itself, which both builders then fill.
    clearLayout(root_);
    if (!allowed) {
        view_ = View::denied;
        buildDenied();
        co_return;
    }
    view_ = View::allowed;
    // The widgets must exist before the connections and the first load, since those handlers
    // redraw the banner, the strip and the list. Connecting before loading also means that a
    // change signalled during the first load starts another one instead of being missed.
    buildAllowed();
    // Connections end with the screen (they are made with it as the context).
    connect(service_, &ScreenCatalogService::revisionChanged, this, [this] { startTask("ScreenCatalogScreen.load", load()); });
    // The banner can be redrawn at once from the service's current state, while the entries need a
    // wait.
    connect(service_, &ScreenCatalogService::syncStateChanged, this, [this] {
        refreshBanner();
        startTask("ScreenCatalogScreen.load", load());
    });
    auto first = load();
    co_await std::move(first);
}

// Leaves banner_, stripRow_ and list_ null. The refresh and rebuild methods return early on that,
// so setQuery() or selectCategory() on a refused page just stores the value.
void ScreenCatalogScreen::buildDenied() {
    root_->addWidget(new DebugAppBar(QString(), this));
    root_->addWidget(new EmptyState(QStringLiteral("lock"), QStringLiteral("Not available"),
                                    QStringLiteral("This QA screen is restricted to the engineering account. Sign in with the admin user to access it."),
                                    nullptr, this), 1);
}

void ScreenCatalogScreen::buildAllowed() {
    root_->addWidget(new DebugAppBar(QStringLiteral("Screen catalog"), this));
    banner_ = new QWidget(this);
    root_->addWidget(banner_);
    // Needs banner_ to be set already, otherwise it returns without drawing anything.
    refreshBanner();

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 12, 16, 4);
    search_ = new KitTextField(QStringLiteral("Search route, label, deep link…"), this);
    // Puts the icon inside the field, left of the text. If the field is not laid out as a
    // horizontal row, it simply goes without the icon.
    if (auto* fieldRow = qobject_cast<QHBoxLayout*>(search_->layout())) {
        fieldRow->setSpacing(8);
        fieldRow->insertWidget(0, new KitIconView(QStringLiteral("search"), 20, &AppTokens::muted, search_));
    }
    search_->lineEdit()->setClearButtonEnabled(true);
    // Filters on each change of the text, using the entries already held; typing does not ask the
    // service again.
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) { setQuery(t); });
    searchRow->addWidget(search_);
    root_->addLayout(searchRow);

    auto* stripScroll = new QScrollArea(this);
    stripScroll->setFrameShape(QFrame::NoFrame);
    stripScroll->setWidgetResizable(true);
    // Room for one row of chips: 8 px above, 32 px of chip and 8 px below make 48. A change to the
    // chip height or the strip margins has to be carried over here.
    stripScroll->setFixedHeight(48);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolled sideways by the wheel over it; a bar would crowd the chips.
    stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripScroll->viewport()->setAutoFillBackground(false);
    strip_ = new QWidget;
    stripRow_ = new QHBoxLayout(strip_);
    stripRow_->setContentsMargins(16, 8, 16, 8);
    stripRow_->setSpacing(8);
    stripScroll->setWidget(strip_);
    // Must follow setWidget(), because QScrollArea turns this property on for the widget it is
    // given; set earlier, it would be undone.
    strip_->setAutoFillBackground(false);
    root_->addWidget(stripScroll);

    const PageScroll page = PageScroll::make(this, QMargins(16, 4, 16, 24), 10);
    body_ = page.body;
    list_ = page.column;
    root_->addWidget(page.area, 1);
    // No entries are loaded yet, so this first pass hides the strip and shows the list's spinner.
    rebuildStrip();
    rebuildList();
    search_->lineEdit()->setFocus();
}

void ScreenCatalogScreen::refreshBanner() {
    if (!banner_) return;
    // A widget accepts no second layout while it has one, so the old one goes first. Deleting a
    // layout leaves its widgets alive, hence the separate sweep; direct children are enough, as
    // they take their own children with them.
    delete banner_->layout();
    qDeleteAll(banner_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    const BannerLook look = bannerLook(service_->syncState());
    auto* row = new QHBoxLayout(banner_);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    if (look.icon.isEmpty()) {
        auto* spin = new KitSpinner(16, 2, &AppTokens::accent, banner_);
        row->addWidget(spin);
    } else {
        auto* icon = new KitIconView(look.icon, 20, &AppTokens::muted, banner_);
        // The tone is worked out now and kept as a fixed colour until the next refreshBanner().
        icon->setFixedColor(look.tone(banner_));
        row->addWidget(icon);
    }
    row->addWidget(sheet_parts::text(service_->statusMessage().value_or(QStringLiteral("Waiting…")),
                                     [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink2(c)); }, banner_), 1);
    auto* button = new CtaButton(CtaButton::Kind::outline, look.button, {},
                                 [this] { startTask("ScreenCatalogScreen.resync", resync()); }, 34, banner_);
    button->setActive(look.enabled);
    row->addWidget(button);
}

// Touches no member after the wait, so it needs no QPointer. Updating the page is left to the
// service's signals.
QCoro::Task<void> ScreenCatalogScreen::resync() {
    auto run = service_->forceReseed();
    co_await std::move(run);
}

QCoro::Task<void> ScreenCatalogScreen::load() {
    QPointer<ScreenCatalogScreen> self(this);
    auto all = service_->all();
    const QList<EnrichedScreenEntry> entries = co_await std::move(all);
    if (!self) co_return;
    entries_ = entries;
    // Not set back to true anywhere here, so a later reload leaves the old cards in place until
    // the new entries arrive, with no spinner in between.
    loading_ = false;
    rebuildStrip();
    rebuildList();
}

// An entry must pass both filters: the exact category, if one is chosen, and the text, which may
// sit anywhere in any of five fields. The query is trimmed and lowercased, so " Login " finds a
// route named "userLogin"; a query of blanks filters nothing. The order of entries_ is kept.
QList<EnrichedScreenEntry> ScreenCatalogScreen::filtered() const {
    const QString q = query_.trimmed().toLower();
    QList<EnrichedScreenEntry> out;
    for (const EnrichedScreenEntry& e : entries_) {
        if (category_ && e.category != *category_) continue;
        if (!q.isEmpty()) {
            const bool hit = e.routeName.toLower().contains(q) || e.displayName.toLower().contains(q) ||
                             e.deepLink.toLower().contains(q) || e.filePath.toLower().contains(q) ||
                             e.screenClass.toLower().contains(q);
            if (!hit) continue;
        }
        out.append(e);
    }
    return out;
}

// Built from entries_ rather than filtered(), so the chips stay put while the user searches.
// Entries with the categories B, empty, A, B give A, B. The sort goes by character code, which
// places capitals before small letters.
QStringList ScreenCatalogScreen::categories() const {
    QStringList out;
    for (const EnrichedScreenEntry& e : entries_)
        if (!e.category.isEmpty() && !out.contains(e.category)) out.append(e.category);
    std::sort(out.begin(), out.end());
    return out;
}

void ScreenCatalogScreen::setQuery(const QString& query) {
    query_ = query;
    // The chips do not depend on the query, so the strip is left alone.
    rebuildList();
}

void ScreenCatalogScreen::selectCategory(const std::optional<QString>& category) {
    category_ = category;
    // Redrawn as well, because a chip gets its selected look at construction; nullopt selects
    // "All".
    rebuildStrip();
    rebuildList();
}

QStringList ScreenCatalogScreen::shownRoutes() const { return shown_; }

void ScreenCatalogScreen::rebuildStrip() {
    if (!stripRow_) return;
    clearLayout(stripRow_);
    const QStringList cats = categories();
    // setWidget() placed strip_ inside the viewport, whose parent is the scroll area, hence the
    // two steps up. Hiding the area itself gives its 48 px back to the page when there are no
    // categories.
    strip_->parentWidget()->parentWidget()->setVisible(!cats.isEmpty());
    stripRow_->addWidget(new CategoryChip(QStringLiteral("All"), !category_, [this] { selectCategory(std::nullopt); }, strip_));
    // An empty category_ equals no string, so with "All" chosen none of these chips is selected.
    for (const QString& c : cats)
        stripRow_->addWidget(new CategoryChip(c, category_ == c, [this, c] { selectCategory(c); }, strip_));
    stripRow_->addStretch(1);
}

void ScreenCatalogScreen::rebuildList() {
    if (!list_) return;
    clearLayout(list_);
    // Cleared before the loading check too, so that shownRoutes() matches the cards: none while
    // the spinner shows.
    shown_.clear();
    if (loading_) {
        list_->addWidget(new KitSpinner(28, 3, &AppTokens::accent, body_), 0, Qt::AlignHCenter);
        list_->addStretch(1);
        return;
    }
    for (const EnrichedScreenEntry& e : filtered()) {
        shown_.append(e.routeName);
        auto* card = new CardBox(body_);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(14, 12, 10, 12);
        col->setSpacing(6);
        auto* head = new QHBoxLayout;
        head->setSpacing(8);
        head->addWidget(sheet_parts::text(e.displayName, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, card));
        if (!e.category.isEmpty()) head->addWidget(new Pill(e.category, card));
        head->addStretch(1);
        auto* edit = new IconButton(QStringLiteral("edit"), &AppTokens::muted, QStringLiteral("Edit"), card);
        // The entry is captured by value, because the list returned by filtered() is gone once the
        // loop ends while the button lives on.
        connect(edit, &IconButton::clicked, this, [this, e] { startTask("ScreenCatalogScreen.openEditor", openEditor(e)); });
        head->addWidget(edit);
        col->addLayout(head);
        if (!e.description.isEmpty())
            col->addWidget(sheet_parts::text(e.description, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, card));
        const struct { const char* label; QString value; bool copy; } lines[] = {
            {"Route", e.routeName, true}, {"Deep link", e.deepLink, true}, {"Widget", e.screenClass, false}, {"File", e.filePath, false}};
        for (const auto& line : lines) {
            // A field without a value gets no line, so cards differ in height.
            if (line.value.isEmpty()) continue;
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            auto* label = sheet_parts::text(QString::fromLatin1(line.label), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, card);
            label->setFixedWidth(72);
            row->addWidget(label);
            // Copies for the callback, as `lines` lasts for just one turn of the outer loop.
            const QString labelText = QString::fromLatin1(line.label), value = line.value;
            row->addWidget(new CopyValue(value, line.copy, line.copy ? std::function<void()>([this, labelText, value] { copyValue(labelText, value); }) : nullptr, card), 1);
            col->addLayout(row);
        }
        list_->addWidget(card);
    }
    list_->addStretch(1);
}

void ScreenCatalogScreen::copyValue(const QString& label, const QString& value) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(value);
    toast(this, label + QStringLiteral(" copied"));
}

// Takes the entry by value so that the coroutine owns its copy; the card whose button started it
// may be rebuilt away while the sheet is open.
QCoro::Task<void> ScreenCatalogScreen::openEditor(EnrichedScreenEntry entry) {
    QPointer<ScreenCatalogScreen> self(this);
    auto sheet = kit_host::showSheet(this, new CatalogEditorSheet(entry), true);
    const QVariant result = co_await std::move(sheet);
    // A sheet that returns no entry, such as an empty QVariant, ends here and nothing is saved.
    if (!self || !result.canConvert<EnrichedScreenEntry>() || result.isNull()) co_return;
    auto save = service_->save(result.value<EnrichedScreenEntry>());
    const bool ok = co_await std::move(save);
    // The save is a second wait, so the screen has to be checked again before the toast uses it.
    if (!self) co_return;
    toast(this, ok ? QStringLiteral("Saved") : QStringLiteral("Saved locally — backend sync failed"));
}

/*
 * Builds a page of tickable rows, an error banner and one button, and sends the ticked keys off to
 * be cleared. The provider holds the state: a row's tap toggles a key there, the provider's
 * changed signal runs refresh(), and refresh() writes ticks, error text and button state back into
 * the widgets. The button starts deleteSelected(), a coroutine that asks for confirmation, awaits
 * the provider's reset and ends with a notice. The page can be closed during either of the first
 * two waits, so the coroutine tests a guarded pointer after each before it goes on.
 */
#include "app/modules/settings/view/delete_history_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/styled_text.h"

using sheet_parts::CtaButton;

namespace {
namespace delete_history_detail {

// [tile] Label                         [✓]
class ModuleRow : public Tappable {
public:
    // The base class gets the parent first, then type and onTap are moved into the members. The
    // body therefore reads type_, since the parameter is left in a moved-from state.
    ModuleRow(DeleteHistoryProvider::HistoryType type, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), type_(std::move(type)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("reset_") + type_.key);
        setAccessibleName(type_.label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(56);
    }
    QSize sizeHint() const override { return {320, 56}; }

protected:
    void tap() override { onTap_(); }
    // Everything is placed from the current size, so the row works at any width. At the hinted
    // height of 56 the 34-high tile starts at 11 and the 24-high box at 16, both centred.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hovered()) p.fillRect(rect(), AppTokens::surface2(this));
        const QRectF tile(Space::s16, (height() - 34) / 2.0, 34, 34);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(type_.accent, 0.14));
        p.drawRoundedRect(tile, 10, 10);
        KitIcon::paint(p, tile, type_.icon, type_.accent, 18);
        const TextStyle t = sheet_parts::weighted(AppTokens::body(this), 600);
        p.setFont(t.font);
        p.setPen(t.color);
        // The 70 held back from the label's width keeps a long label from running under the tick
        // box, which is anchored to the right edge.
        p.drawText(QRectF(tile.right() + Space::s12, 0, width() - tile.right() - 70, height()), Qt::AlignLeft | Qt::AlignVCenter, type_.label);
        const QRectF box(width() - Space::s16 - 24, (height() - 24) / 2.0, 24, 24);
        if (isChecked()) {
            p.setBrush(AppTokens::accent(this));
            p.drawRoundedRect(box, 7, 7);
            KitIcon::paint(p, box, QStringLiteral("check"), Qt::white, 18);
        } else {
            p.setPen(QPen(AppTokens::borderStrong(this), 1.5));
            p.setBrush(Qt::NoBrush);
            // A 1.5 pen is drawn half on each side of its path. Moving the path in by 0.75 gives a
            // 22.5 outline whose outer edge is 24 wide, the same size as the filled box.
            p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 7, 7);
        }
        if (focusRingShown(this)) paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 12);
    }

private:
    DeleteHistoryProvider::HistoryType type_;
    std::function<void()> onTap_;
};

}  // namespace delete_history_detail
}  // namespace

using namespace delete_history_detail;

DeleteHistoryScreen::DeleteHistoryScreen(DeleteHistoryProvider::Deleter deleter, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DeleteHistoryScreen"));
    // The fallback has to be set before the deleter is moved into the provider on the next line;
    // the page keeps no copy of its own.
    if (!deleter) deleter = [](QStringList keys) { return ApiService().deleteAllHistory(std::move(keys)); };
    provider_ = new DeleteHistoryProvider(std::move(deleter), this);
    QVBoxLayout* column = settings_parts::centredPage(this, QStringLiteral("Reset Progress"), QMargins(Space::s16, Space::s16, Space::s16, Space::s24), Space::s16);
    QWidget* content = column->parentWidget();
    column->addWidget(mutedCaption(QStringLiteral("Pick the modules you want to clear. This cannot be undone."), content));

    auto* card = new settings_parts::Card(content);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(0, Space::s4, 0, Space::s4);
    inner->setSpacing(0);
    const auto& types = DeleteHistoryProvider::types();
    for (int i = 0; i < types.size(); ++i) {
        // The key is captured by value because the handler runs long after this loop's index is
        // gone.
        auto* row = new ModuleRow(types[i], [this, key = types[i].key] { provider_->toggleType(key); }, card);
        // The pair ties each row to its key, which lets refresh() look up its tick without knowing
        // the order of the types.
        rows_.append({types[i].key, row});
        inner->addWidget(row);
        // Dividers go between rows and not after the last: three types give two dividers.
        if (i + 1 < types.size()) inner->addWidget(settings_parts::divider(card));
    }
    column->addWidget(card);

    banner_ = new settings_parts::Card(content, &AppTokens::dangerSoft, &AppTokens::danger, 0.8);
    banner_->setObjectName(QStringLiteral("resetError"));
    auto* bannerRow = new QHBoxLayout(banner_);
    bannerRow->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    bannerRow->addWidget(new KitIconView(QStringLiteral("error"), 18, &AppTokens::danger, banner_));
    bannerText_ = sheet_parts::text(QString(), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::danger(c)); }, banner_);
    bannerRow->addWidget(bannerText_, 1);
    column->addWidget(banner_);

    // The label is empty here because refresh(), called at the end of the constructor, fills it
    // from the provider.
    button_ = new CtaButton(CtaButton::Kind::danger, QString(), {}, [this] { startTask(QStringLiteral("DeleteHistoryScreen.reset"), deleteSelected()); }, 52, content);
    button_->setObjectName(QStringLiteral("resetButton"));
    column->addWidget(button_);
    connect(provider_, &DeleteHistoryProvider::changed, this, &DeleteHistoryScreen::refresh);
    // No change signal has been received yet, so the first state is drawn by hand. All the widgets
    // refresh() touches must exist by now.
    refresh();
}

void DeleteHistoryScreen::refresh() {
    for (const auto& [key, row] : rows_) {
        // rows_ stores plain widgets because ModuleRow is local to this source file and the header
        // cannot name it. The cast holds as long as the constructor appends nothing but ModuleRow
        // objects.
        static_cast<ModuleRow*>(row)->setChecked(provider_->isSelected(key));
        row->update();
    }
    banner_->setVisible(!provider_->error().isEmpty());
    bannerText_->setText(provider_->error());
    const bool none = provider_->selected().isEmpty();
    button_->setLabel(provider_->buttonLabel());
    button_->setAccessibleName(provider_->buttonLabel());
    button_->setKind(none ? CtaButton::Kind::ghost : CtaButton::Kind::danger);
    button_->setLoading(provider_->deleting());
    // With nothing ticked the button is ghost and inactive; with two ticked it is danger and
    // active; while those two are being cleared it stays danger, but loading and inactive.
    button_->setActive(!none && !provider_->deleting());
}

QCoro::Task<void> DeleteHistoryScreen::deleteSelected() {
    // The method is public, so it repeats the button's conditions itself: no selection or a
    // running reset means no dialog.
    if (provider_->selected().isEmpty() || provider_->deleting()) co_return;
    QPointer<DeleteHistoryScreen> self(this);
    auto ask = settings_parts::confirm(this, QStringLiteral("warning"), QStringLiteral("Reset progress?"),
                                       QStringLiteral("This will permanently clear data for the modules you selected. You will not be able to undo this."),
                                       QStringLiteral("Cancel"), QStringLiteral("Reset"), CtaButton::Kind::danger);
    const bool yes = co_await std::move(ask);
    // The page may be destroyed while the dialog is open, so self is tested before any member is
    // used.
    if (!self || !yes) co_return;
    auto reset = provider_->deleteSelected();
    const bool ok = co_await std::move(reset);
    // A reset that returns false ends without a notice. Error text is shown by refresh() from the
    // provider, not from here.
    if (!self || !ok) co_return;
    auto done = settings_parts::notice(this, QStringLiteral("check_circle"), QStringLiteral("All set"),
                                       QStringLiteral("Your selected progress has been cleared."), QStringLiteral("OK"));
    co_await std::move(done);
}

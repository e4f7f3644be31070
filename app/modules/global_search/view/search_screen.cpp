/*
 * Draws the catalogue search page and picks the source of its results: the search behind
 * HomeStore, or the index of downloaded content. Typing, the switch and the chips each change one
 * piece of state, call search() once the query has three characters, then call rebuild(). An
 * online search delivers its rows later, through store signals that lead back to rebuild(); a
 * local search fills localHits_ before it returns. rebuild() starts no search: it reads the state
 * and replaces the whole result area. The store and the index are looked up when needed, and
 * either may be absent.
 */
#include "app/modules/global_search/view/search_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/global_search/store/search_screen_rules.h"
#include "app/modules/global_search/view/search_bucket_chip.h"
#include "app/services/device/device_performance.h"
#include "app/services/search/local_search_index.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_image_painter.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/tappable.h"
#include "app/helpers/theme_manager.h"

Q_LOGGING_CATEGORY(lcSearchScreen, "pelskora.search.screen")

namespace {

// The type is matched exactly, case included; a type not listed here gets the plain document icon
// instead of an empty tile.
QString localHitIcon(const QString& type) {
    if (type == QLatin1String("mcq")) return QStringLiteral("help_outline");
    if (type == QLatin1String("notes")) return QStringLiteral("menu_book");
    if (type == QLatin1String("mock")) return QStringLiteral("assignment");
    if (type == QLatin1String("flashcard")) return QStringLiteral("style");
    return QStringLiteral("description");
}

// One result: an icon tile (a shipped picture or a Material icon), the title, a second line of
// up to two lines and the kind's label. The whole card is the button.
class CatalogueResultCard : public Tappable {
public:
    // `onTap` is run without a check when the card is tapped, so it must hold a callable. Either
    // `asset` or `icon` fills the tile; the asset wins when its picture loads.
    CatalogueResultCard(QString asset, QString icon, QString title, QString line, QString label, bool labelInAccent, std::function<void()> onTap,
                     QWidget* parent)
        : Tappable(parent), icon_(std::move(icon)), title_(std::move(title)), line_(std::move(line)), label_(std::move(label)),
          labelInAccent_(labelInAccent), onTap_(std::move(onTap)) {
        // The picture is fetched once here, so a repaint on hover or focus only draws it. An empty
        // asset leaves picture_ null, which is what sends paintEvent to the icon.
        if (!asset.isEmpty()) picture_ = SmartAssetImage::shippedImage(asset);
        setAccessibleName(title_);
        setAccessibleDescription(label_);
        setCursor(Qt::PointingHandCursor);
        // The height is fixed to what sizeHint() asks for, so spare room in the column does not
        // stretch the cards; the width follows the column.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumHeight(68);
    }
    QString line() const { return line_; }
    QString label() const { return label_; }

protected:
    void tap() override { onTap_(); }
    // Sketch: [ tile ] Title (two lines)                 label
    //                  second line (two lines, muted)
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the centre of the one-pixel outline on pixel centres, so it
        // stays sharp under antialiasing and is not cut at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(hovered() ? AppTokens::borderStrong(this) : AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        p.drawRoundedRect(box, 12, 12);
        // A 12 pixel margin, the 44 pixel tile and 12 more below it come to 68, the card's minimum
        // height.
        const QRectF tile(12, 12, 44, 44);
        p.setPen(Qt::NoPen);
        p.setBrush(ThemeManager::containerOpacity());
        p.drawRoundedRect(tile, 10, 10);
        const bool dark = AppTokens::isDark(this);
        if (!picture_.isNull()) {
            // The inset of 10 leaves 24 by 24 pixels for the picture. Only the dark theme passes a
            // real tint; the light one passes an invalid colour.
            KitImagePainter::paint(p, picture_, tile.adjusted(10, 10, -10, -10), BoxFit::contain, dark ? QColor(0xFFF5F6FA) : QColor());
        } else {
            KitIcon::paint(p, tile, icon_, AppTokens::accent(this), 22);
        }
        const TextStyle labelStyle = sheet_parts::weighted(AppTokens::overline(this).withColor(labelInAccent_ ? AppTokens::accent(this) : AppTokens::muted(this)), 700);
        p.setFont(labelStyle.font);
        const QFontMetricsF lm(labelStyle.font);
        // The label may take at most 30% of the card, so a long one cannot squeeze out the title:
        // on a 400 pixel card it is cut at 120. The 2 extra pixels keep a label that fits from
        // being elided through rounding.
        const double labelWidth = std::min(lm.horizontalAdvance(label_) + 2, width() * 0.3);
        p.setPen(labelStyle.color);
        p.drawText(QRectF(width() - 12 - labelWidth, 12, labelWidth, lm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   lm.elidedText(label_, Qt::ElideRight, labelWidth));
        // The 24 is the 12 pixel right margin plus a 12 pixel gap before the label. On a 400 pixel
        // card with a 60 pixel label, left is 68 and the title gets 400 - 68 - 60 - 24 = 248.
        const double left = tile.right() + 12, textWidth = width() - left - labelWidth - 24;
        const TextStyle t = sheet_parts::weighted(AppTokens::body(this), 700);
        p.setFont(t.font);
        p.setPen(t.color);
        // The height really used comes back, so the second text moves up when the title needs one
        // line only. The extra pixel in the box keeps two full lines from being judged too tall.
        const double titleHeight = paintLines(p, QRectF(left, 10, textWidth, QFontMetricsF(t.font).height() * 2 + 1), title_);
        if (!line_.isEmpty()) {
            const TextStyle m = AppTokens::caption(this).withColor(AppTokens::muted(this));
            p.setFont(m.font);
            p.setPen(m.color);
            // This text passes below the label, so it leaves out only the right margin: 400 - 68 -
            // 12 = 320 pixels on a 400 pixel card.
            paintLines(p, QRectF(left, 10 + titleHeight + 2, width() - left - 12, QFontMetricsF(m.font).height() * 2 + 1), line_);
        }
        // Drawn last so that the tile and the texts cannot cover the ring.
        if (focusRingShown(this)) paintFocusRing(p, box, 12);
    }
    // The final width is not known here, so fixed text widths (380 for the title, 480 for the
    // second text) decide between one line and two. With line heights of 20 and 16, one line each
    // gives 20 + 2 + 16 + 22 = 60, raised to 68; two lines each give 40 + 2 + 32 + 22 = 96.
    QSize sizeHint() const override {
        const QFontMetrics tm(sheet_parts::weighted(AppTokens::body(this), 700).font);
        const QFontMetrics mm(AppTokens::caption(this).font);
        const int text = tm.height() * (tm.horizontalAdvance(title_) > 380 ? 2 : 1) +
                         (line_.isEmpty() ? 0 : 2 + mm.height() * (mm.horizontalAdvance(line_) > 480 ? 2 : 1));
        return {320, std::max(68, text + 22)};
    }

private:
    // Draws `text` in `box` over at most two lines, cut with an ellipsis; the height it took.
    static double paintLines(QPainter& p, const QRectF& box, const QString& text) {
        // Measuring uses the painter's current font, so the caller must set font and pen before
        // the call.
        const QFontMetricsF fm(p.font());
        QString shown = text;
        // Only text that overflows the box is touched. It loses one character at a time and is
        // measured with the ellipsis added, since the ellipsis itself can push a word onto a third
        // line. The loop stops at one character, so a very narrow box cannot empty the text or
        // loop for ever.
        if (fm.boundingRect(box, Qt::TextWordWrap, shown).height() > box.height()) {
            while (shown.size() > 1 && fm.boundingRect(box, Qt::TextWordWrap, shown + QStringLiteral("\u2026")).height() > box.height()) shown.chop(1);
            shown += QStringLiteral("\u2026");
        }
        const QRectF used = fm.boundingRect(box, Qt::TextWordWrap, shown);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
        // Capped at the box, so text that still overflows cannot push what is placed below it
        // further down.
        return std::min(used.height(), box.height());
    }

    QImage picture_;
    QString icon_, title_, line_, label_;
    bool labelInAccent_;
    std::function<void()> onTap_;
};

}  // namespace

// The wording follows the connection, not the switch: a missing store counts as offline, and
// turning the switch on while connected leaves the line as it is.
QString SearchScreen::switchLine() const {
    const HomeStore* s = store();
    return s && s->isConnected() ? QStringLiteral("Search only downloaded content") : QStringLiteral("Offline \u2014 searching downloaded content");
}

// Builds the parts that stay for the screen's whole life. The chips and the result area are left
// empty until the first showEvent() calls rebuild(), and no search starts from here.
SearchScreen::SearchScreen(QString selectedValue, QString text, QWidget* parent)
    : QWidget(parent), selected_(std::move(selectedValue)), query_(std::move(text)) {
    setObjectName(QStringLiteral("SearchScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s4);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &IconButton::clicked, this, [this] {
        // When there is nothing to go back to, the press does nothing.
        if (Navigator* n = Navigator::of(this); n && n->canPop()) n->pop();
    });
    row->addWidget(back);
    row->addWidget(new KitText(QStringLiteral("Search"), [](const QObject* o) { return sheet_parts::weighted(AppTokens::appBarTitle(o), 700); }, bar), 1);
    col->addWidget(bar);
    auto* box = new QWidget(this);
    auto* boxCol = new QVBoxLayout(box);
    boxCol->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s4);
    // The field, its switch and the bucket chips stand over the results' column on a 4K window.
    ColumnSides::keep(box, Space::s16);
    field_ = new KitTextField(QStringLiteral("Chapter name, topic, exam…"), box);
    field_->setAccessibleName(QStringLiteral("Search"));
    field_->lineEdit()->setAccessibleName(QStringLiteral("Search"));
    // Set before textChanged is connected, so the initial text neither searches nor rebuilds while
    // chips_ and body_ do not exist yet.
    field_->lineEdit()->setText(query_);
    field_->lineEdit()->setClearButtonEnabled(true);
    boxCol->addWidget(field_);
    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(Space::s8);
    switch_ = new KitSwitch(box);
    switch_->setObjectName(QStringLiteral("offlineOnly"));
    switch_->setAccessibleName(QStringLiteral("Search only downloaded content"));
    switchIcon_ = new KitIconView(QStringLiteral("cloud_download"), 20, &AppTokens::muted, box);
    switchIcon_->setObjectName(QStringLiteral("offlineOnlyIcon"));
    switchRow->addWidget(switchIcon_);
    switchText_ = new KitText(QStringLiteral("Search only downloaded content"), &AppTokens::body, box);
    switchText_->setObjectName(QStringLiteral("offlineOnlyLine"));
    switchRow->addWidget(switchText_, 1);
    switchRow->addWidget(switch_);
    boxCol->addLayout(switchRow);
    col->addWidget(box);
    chips_ = new QWidget(this);
    chipRow_ = new QHBoxLayout(chips_);
    chipRow_->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s8);
    ColumnSides::keep(chips_, Space::s16);
    chipRow_->setSpacing(Space::s8);
    col->addWidget(chips_);
    // Holds the current result page. It has the only stretch in the column, so the page takes all
    // the height the bar, field and chips leave over.
    body_ = new QVBoxLayout;
    col->addLayout(body_, 1);
    connect(field_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) {
        query_ = t;
        // The search goes before the rebuild because local hits are ready when it returns, and the
        // rebuild then shows them. "he" starts no search, "hea" does. The clear button also comes
        // through here, with an empty text.
        if (query_.size() >= 3) search();
        rebuild();
    });
    connect(switch_, &QAbstractButton::toggled, this, [this](bool on) {
        offlineOnly_ = on;
        // Hits of an earlier local search must not reappear under a query that is now too short to
        // be searched again.
        localHits_.clear();
        if (query_.size() >= 3) search();
        rebuild();
    });
    setFocusProxy(field_->lineEdit());
}

// Looked up on each call and null when the scope has no store, so callers check it first.
HomeStore* SearchScreen::store() const { return AppScope::find<HomeStore>(this); }
// True only with the switch off, a store present and a connection. Code that has seen true may
// therefore use the store without a null check, as rebuild() and search() do.
bool SearchScreen::online() const { return !offlineOnly_ && store() && store()->isConnected(); }

void SearchScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times. Without this guard each new show would connect the signals
    // again, and one change in the store would then rebuild the page several times.
    if (started_) return;
    started_ = true;
    if (HomeStore* s = store()) {
        // The signals only say that something changed; rebuild() reads the list, the loading state
        // and the connection from the store itself.
        connect(s, &HomeStore::globalSearchListChanged, this, &SearchScreen::rebuild);
        connect(s, &HomeStore::isLoadingChanged, this, &SearchScreen::rebuild);
        connect(s, &InternetStore::isConnectedChanged, this, &SearchScreen::rebuild);
    }
    if (auto* index = AppScope::find<LocalSearchIndex>(this)) {
        try {
            index->initialize();
        } catch (const std::exception& e) {
            // The local search then finds whatever the index holds.
            qCWarning(lcSearchScreen).noquote() << "[SearchScreen] LocalSearchIndex init:" << e.what();
        }
    }
    // A query long enough is searched at once over every category, whatever chip was passed.
    if (query_.size() > 3 && store()) startTask(QStringLiteral("search screen opens"), store()->onGlobalSearchApiCall(query_, QStringLiteral("all")));
    // The field lies outside the chips and the page, so the rebuild that follows finds nothing to
    // rescue and leaves the focus here.
    field_->lineEdit()->setFocus(Qt::OtherFocusReason);
    rebuild();
}

void SearchScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* n = Navigator::of(this); n && n->canPop()) n->pop();
        // Escape counts as handled even when there is no page to go back to, so it does not travel
        // on to a parent widget.
        return;
    }
    QWidget::keyPressEvent(event);
}

// Does not check the query's length; the handlers that call it do. The online path only starts a
// task and returns, while the local path has its result at once.
void SearchScreen::search() {
    if (online()) {
        // The store drops a reply that a newer search has overtaken.
        startTask(QStringLiteral("search screen"), store()->onGlobalSearchApiCall(query_, SearchScreenRules::serverFilter(selected_)));
        return;
    }
    // Emptied first, so that without an index the page shows no hits instead of those of the
    // previous query.
    localHits_.clear();
    if (auto* index = AppScope::find<LocalSearchIndex>(this)) localHits_ = index->search(query_, SearchScreenRules::localFilter(selected_));
}

// The chips stand from the first rebuild on; a change of category fades their looks across
// (at once on the low performance tier).
void SearchScreen::rebuildChips() {
    // The row is filled once. The stretch added at the end is a layout item too, so the count
    // stays above zero and later calls only update the chips that stand.
    if (chipRow_->count() == 0) {
        const int fade = DevicePerformance::tier() == PerformanceTier::low ? 0 : kChipFadeMs;
        for (const QString& chip : SearchScreenRules::chips()) {
            auto* b = new SearchBucketChip(chip, QString(), chips_);
            b->setObjectName(QStringLiteral("categoryChip"));
            b->setFadeMs(fade);
            // The chip's text is captured by value because the loop variable is gone by the time
            // of a press. That same text becomes selected_, which the filters and the highlight
            // below read.
            connect(b, &SearchBucketChip::chosen, this, [this, chip] {
                selected_ = chip;
                if (query_.size() >= 3) search();
                rebuild();
            });
            chipRow_->addWidget(b);
        }
        chipRow_->addStretch(1);
    }
    for (auto* b : chips_->findChildren<SearchBucketChip*>(QStringLiteral("categoryChip"))) {
        const QString chip = b->label();
        // With no category chosen, the first chip is shown as active. selected_ itself stays
        // empty, so the filters still receive an empty value.
        b->setActive(chip == selected_ || (selected_.isEmpty() && chip == SearchScreenRules::chips().first()));
    }
}

QWidget* SearchScreen::emptyState(const QString& icon, const QString& title, const QString& subtitle) {
    // Kept for emptyTitle(). rebuild() clears it before it picks a page, so it is set only while
    // an empty state is on show.
    emptyTitle_ = title;
    return new EmptyState(icon, title, subtitle);
}

// The one place that turns state into widgets, reached from typing, the switch, the chips and the
// store's signals. The focus is looked at first, while the old page still stands; then the chips,
// the switch row and the page follow. The page branches are tried in order and the first that fits
// wins: loading, empty query, no online rows, no local hits, the list.
void SearchScreen::rebuild() {
    // The chips and the page are made anew: a control of theirs that had the focus (a chip
    // pressed by Enter, a result reached by Tab) goes, and the focus must not go with it.
    if (QWidget* focus = QApplication::focusWidget()) {
        // A chip is remembered by its accessible name. A result has no counterpart in the new
        // page, so an empty name sends its focus to the field.
        if (chips_->isAncestorOf(focus)) keepFocusOn(focus->accessibleName());
        else if (page_ && page_->isAncestorOf(focus)) keepFocusOn(QString());
    }
    rebuildChips();
    if (page_) {
        // Deletion waits for the event loop, so the old page is hidden at once; otherwise both
        // pages would share body_ until then.
        page_->hide();
        page_->deleteLater();
    }
    titles_.clear();
    emptyTitle_.clear();
    HomeStore* s = store();
    // The two flags differ when the student turns the switch on while connected: `on` is false and
    // picks the local pages, while `connected` is true and keeps the switch usable.
    const bool on = online();
    const bool connected = s && s->isConnected();
    if (!connected) {
        switch_->setEnabled(false);
        // Unblocked, setChecked(true) would run the toggled handler, which would store true in
        // offlineOnly_ and call rebuild() from inside itself.
        const QSignalBlocker quiet(switch_);  // shown on, the student's own choice kept
        switch_->setChecked(true);
    } else {
        switch_->setEnabled(true);
        const QSignalBlocker quiet(switch_);
        // Brings back the student's choice after a lost connection: with offlineOnly_ false, the
        // switch showed on while offline and goes off again here.
        switch_->setChecked(offlineOnly_);
    }
    switchText_->setText(switchLine());
    switchIcon_->setName(connected ? QStringLiteral("cloud_download") : QStringLiteral("wifi_off"));
    // Read after setChecked(), so the colour matches the switch as shown, including the forced on
    // state while offline.
    switchIcon_->setColor(switch_->isChecked() ? &AppTokens::accent : &AppTokens::muted);
    // `on` implies a store, hence no null check. Loading comes before the other cases, so an empty
    // or older list is not shown as the answer while a search runs.
    if (on && s->isLoading()) {
        page_ = new QWidget;
        (new QVBoxLayout(page_))->addWidget(new KitSpinner(28, 3, &AppTokens::accent, page_), 0, Qt::AlignCenter);
    } else if (query_.isEmpty()) {
        page_ = emptyState(QStringLiteral("search"), QStringLiteral("Start typing to search"),
                           on ? QStringLiteral("Search across videos, notes, exams and mock tests.")
                              : QStringLiteral("Searching downloaded content — MCQs, notes chapters and cached mocks."));
    } else if (on && s->globalSearchList().isEmpty()) {
        page_ = emptyState(QStringLiteral("search_off"), QStringLiteral("No matches"), QStringLiteral("Try a different keyword or change the filter above."));
    } else if (!on && localHits_.isEmpty()) {
        page_ = emptyState(QStringLiteral("download_done"), QStringLiteral("No matches in downloaded content"),
                           QStringLiteral("Try more general search terms, or download more content to search offline."));
    } else {
        // Made without a parent, like the other pages; the end of rebuild() adopts whichever was
        // built.
        const PageScroll page = PageScroll::make(nullptr, QMargins(Space::s16, Space::s8, Space::s16, Space::s24), Space::s8);
        if (on) {
            for (const GlobalSearchDataModel& row : s->globalSearchList()) {
                const QString title = SearchScreenRules::title(row);
                titles_ << title;
                // The row is copied into the handler because the store may replace its list while
                // the card stands. A missing description becomes an empty text, which the card
                // leaves out of both its height and its drawing.
                auto* card = new CatalogueResultCard(SearchScreenRules::iconAsset(row), QString(), title, row.description.value_or(QString()),
                                                  SearchScreenRules::label(row), false, [this, row] {
                                                      const std::optional<SearchScreenRules::Target> t = SearchScreenRules::targetFor(row);
                                                      // A row without a target still shows as a card, but
                                                      // tapping it opens nothing.
                                                      if (!t) return;
                                                      if (row.type == QStringLiteral("videoSubCategory"))
                                                          qCDebug(lcSearchScreen).noquote() << "videoCat?.subcategoryId:" << row.id.value_or(QString());
                                                      kit_host::openRoute(this, t->route, t->arguments);
                                                  }, page.body);
                card->setObjectName(QStringLiteral("searchResult"));
                page.column->addWidget(card);
            }
        } else {
            for (const local_search::Hit& hit : localHits_) {
                titles_ << hit.title;
                const QString label = SearchScreenRules::localLabel(hit.type);
                // An excerpt that is blank or only repeats the title is dropped, so the card does
                // not show the same words twice.
                const QString excerpt = hit.excerpt.trimmed().isEmpty() || hit.excerpt == hit.title ? QString() : hit.excerpt;
                auto* card = new CatalogueResultCard(QString(), localHitIcon(hit.type), hit.title, excerpt, label, true, [this, label] {
                    startTask(QStringLiteral("search screen soon"),
                              BottomToast::showSnackBar(this, QStringLiteral("Open %1 \u2014 coming soon").arg(label), AppTokens::ink2(this), 2000));
                }, page.body);
                card->setObjectName(QStringLiteral("localHit"));
                page.column->addWidget(card);
            }
        }
        // Keeps a short list at the top instead of spreading the cards over the height.
        page.column->addStretch(1);
        page_ = page.area;
    }
    // The screen takes ownership here. A child added to a parent that is already visible stays
    // hidden until it is shown, hence the explicit show() at the end.
    page_->setParent(this);
    body_->addWidget(page_);
    page_->show();
}

// The focus goes to the chip of the same name (the one just pressed), else to the field; reached
// by the keys, it shows its ring there, so the student sees where the keys are. It moves once
// the new chips stand (from the event loop); a rebuild in the meantime keeps the first aim, since
// the focus Qt moved on from the dropped control means nothing.
void SearchScreen::keepFocusOn(const QString& chip) {
    if (focusPending_) return;
    focusPending_ = true;
    focusChip_ = chip;
    KeyboardFocus* keys = KeyboardFocus::instance();
    // Noted now, because another key or mouse press may come before the timer runs. Without a
    // KeyboardFocus instance it counts as a mouse press.
    focusByKeys_ = keys && keys->lastPressByKeys();
    // With the screen as context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the focus moves, so a later rebuild can ask for a new rescue.
        focusPending_ = false;
        QWidget* target = field_->lineEdit();
        for (QAbstractButton* b : chips_->findChildren<QAbstractButton*>()) {
            const bool dropped = b->testAttribute(Qt::WA_WState_ExplicitShowHide) && b->isHidden();  // the old row, on its way out
            // An empty name matches no chip and leaves the field as target, as does a name that no
            // standing chip carries.
            if (!focusChip_.isEmpty() && !dropped && b->accessibleName() == focusChip_) target = b;
        }
        target->show();  // a new chip may still wait for its layout's show
        if (focusByKeys_) KeyboardFocus::moveTo(target);
        else target->setFocus(Qt::OtherFocusReason);
    });
}

/*
 * Shows tagged highlights as a list that can be filtered and searched, and exports what is listed.
 * Chip presses, the delayed search, the refresh button and the retry action lead to refresh(),
 * which asks for the tag counts and the matching rows, stores them and has buildChips() and
 * render() rebuild the widgets. The selected tag, the applied query, the loading and failure flags
 * and items_ decide what is on screen. A row press goes through openAnnotation() to the reader
 * route, and the export menu passes text made from items_ to the share channel or the clipboard.
 */
#include "app/modules/notes_reader/view/my_highlights_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/notes_reader/store/annotation_preset.h"
#include "app/modules/notes_reader/store/my_highlights_rules.h"
#include "app/modules/notes_reader/view/reader_tool_button.h"
#include "app/services/annotations/notes_annotations_v2_service.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/shared_views/load_failed_state.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_tile.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

// Sets the alpha instead of scaling it, so a colour that was already translucent also ends at
// 0.18.
QColor myHighlightsWash(QColor c) {
    c.setAlphaF(0.18);
    return c;
}

// A tag chip: its text, filled with its colour at 18 % while selected.
class HighlightTagChip : public Tappable {
public:
    // With primary set, the selected fill is the theme's accent, looked up at paint time, and
    // color is not read; the "All" chip therefore passes an invalid colour.
    HighlightTagChip(QString text, QColor color, bool primary, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), text_(std::move(text)), color_(color), primary_(primary), onTap_(std::move(onTap)) {
        setAccessibleName(text_);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(34);
        // The label is drawn without eliding, so the chip asks for the width of its text plus 32
        // pixels, 16 for each side.
        setMinimumWidth(fontMetrics().horizontalAdvance(text_) + 32);
    }
    void setSelected(bool on) {
        selected_ = on;
        // Selection is otherwise visible only in the painting, so the description carries it to
        // assistive tools.
        setAccessibleDescription(on ? QStringLiteral("selected") : QString());
        update();
    }
    QString text() const { return text_; }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(selected_ ? myHighlightsWash(primary_ ? AppTokens::accent(this) : color_) : AppTokens::surface(this));
        p.drawRoundedRect(box, 17, 17);
        const TextStyle style = AppTokens::base(this, selected_ ? 700 : 500, 13, AppTokens::ink(this));
        p.setFont(style.font);
        p.setPen(style.color);
        p.drawText(rect(), Qt::AlignCenter, text_);
        paintFocusRing(p, box, 17);
    }

private:
    QString text_;
    QColor color_;
    bool primary_;
    std::function<void()> onTap_;
    bool selected_ = false;
};

// One highlight: the tag's emoji in a tinted circle, the highlighted text, where it is, a chevron.
class HighlightRow : public Tappable {
public:
    HighlightRow(const TaggedAnnotation& item, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), onTap_(std::move(onTap)) {
        // A tag without a preset still gets a row: forTag() gives null, the emoji falls back to a
        // label, and the colour stays invalid, which paintEvent() replaces with the accent.
        const AnnotationPreset* preset = AnnotationPreset::forTag(item.tag);
        emoji_ = preset ? preset->emoji : QStringLiteral("🏷");
        color_ = preset ? preset->color : QColor();
        title_ = item.selectedText.isEmpty() ? QStringLiteral("(no selected text)") : item.selectedText;
        subtitle_ = my_highlights_rules::rowSubtitle(item);
        setAccessibleName(title_);
        setAccessibleDescription(subtitle_);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(72);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hovered()) p.fillRect(rect(), AppTokens::surface2(this));
        // In the 72-pixel row the circle's top is (72 - 40) / 2 = 16, the same as its left inset.
        // It ends at x = 56, which leaves 14 pixels before the text at 70.
        const QRectF circle(16, (height() - 40) / 2.0, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(myHighlightsWash(color_.isValid() ? color_ : AppTokens::accent(this)));
        p.drawEllipse(circle);
        p.setPen(AppTokens::ink(this));
        p.setFont(AppTokens::base(this, 500, 18).font);
        p.drawText(circle, Qt::AlignCenter, emoji_);
        // The right limit stops 4 pixels short of the chevron's box, which begins at width() - 36.
        const double left = 70, right = width() - 40;
        const TextStyle titleStyle = AppTokens::base(this, 600, 14, AppTokens::ink(this));
        p.setFont(titleStyle.font);
        p.setPen(titleStyle.color);
        const QFontMetricsF fm(titleStyle.font);
        // A line break in the selection would use up one of the two lines, so breaks become spaces
        // in this copy. The accessible name keeps the text as it was selected.
        QString shown = title_;
        shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Two lines at most: the rest is cut with an ellipsis.
        const QRectF titleBox(left, 10, right - left, fm.lineSpacing() * 2);
        QString cut = shown;
        // Each pass drops a twelfth of what is left, and at least one character, so a long
        // selection shrinks quickly and the loop must end: 240 characters become 220, then 202.
        // The half pixel allows for rounding in the measured height.
        while (!cut.isEmpty() && fm.boundingRect(titleBox, Qt::TextWordWrap, cut).height() > titleBox.height() + 0.5)
            cut.chop(std::max<qsizetype>(1, cut.size() / 12));
        // One more character makes way for the ellipsis. A text that fitted has kept its length
        // and is drawn as it is.
        if (cut.size() < shown.size()) cut = cut.left(std::max<qsizetype>(0, cut.size() - 1)) + QStringLiteral("…");
        p.drawText(titleBox, Qt::TextWordWrap, cut);
        const TextStyle sub = AppTokens::caption(this).withColor(AppTokens::muted(this));
        p.setFont(sub.font);
        p.setPen(sub.color);
        p.drawText(QRectF(left, height() - 24, right - left, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(sub.font).elidedText(subtitle_, Qt::ElideRight, right - left));
        KitIcon::paint(p, QRectF(width() - 36, 0, 24, height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 20);
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 8);
    }

private:
    std::function<void()> onTap_;
    QString emoji_, title_, subtitle_;
    QColor color_;
};

}  // namespace

MyHighlightsScreen::MyHighlightsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("myHighlights"));
    setAccessibleName(QStringLiteral("My Highlights"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* bar = new RoundedBox(&AppTokens::scaffold, {}, 0, this);
    bar->setFixedHeight(64);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 12, 0);
    auto* back = new ReaderToolButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    connect(back, &ReaderToolButton::clicked, this, [this] {
        // The navigator is looked up at the press, not when the screen is built, and without one
        // the press does nothing.
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    });
    row->addWidget(back);
    row->addWidget(new KitText(QStringLiteral("My Highlights"), [](const QObject* c) { return AppTokens::appBarTitle(c); }, bar), 1);
    export_ = new ReaderToolButton(QStringLiteral("ios_share"), &AppTokens::ink, QStringLiteral("Export"), bar);
    export_->setObjectName(QStringLiteral("highlightsExport"));
    connect(export_, &ReaderToolButton::clicked, this, &MyHighlightsScreen::showExportMenu);
    row->addWidget(export_);
    refresh_ = new ReaderToolButton(QStringLiteral("refresh"), &AppTokens::ink, QStringLiteral("Refresh"), bar);
    refresh_->setObjectName(QStringLiteral("highlightsRefresh"));
    connect(refresh_, &ReaderToolButton::clicked, this, [this] { startTask(QStringLiteral("MyHighlights.refresh"), refresh()); });
    row->addWidget(refresh_);
    col->addWidget(bar);

    auto* searchRow = new QHBoxLayout();
    searchRow->setContentsMargins(16, 8, 16, 8);
    search_ = new KitTextField(QStringLiteral("Search highlighted text…"), this);
    search_->setObjectName(QStringLiteral("highlightsSearch"));
    search_->setLeadingIcon(QStringLiteral("search"));
    search_->lineEdit()->setAccessibleName(QStringLiteral("Search highlighted text"));
    searchRow->addWidget(search_, 1);
    clear_ = new ReaderToolButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Clear search"), this);
    clear_->setVisible(false);
    // Clearing the field goes through textChanged and the timer just as typing does, so the full
    // list comes back after the same delay, and the button hides once the empty query is applied.
    connect(clear_, &ReaderToolButton::clicked, this, [this] { search_->lineEdit()->clear(); });
    searchRow->addWidget(clear_);
    col->addWidget(ColumnSides::box(searchRow, this, 16));
    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(kSearchDelayMs);
    // Each change restarts the single-shot timer, so a search runs only after 250 ms without
    // typing: letters typed at 0, 100 and 200 ms give one search at 450 ms.
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [this] { searchTimer_->start(); });
    connect(searchTimer_, &QTimer::timeout, this, &MyHighlightsScreen::onSearchChanged);

    auto* chipScroll = new QScrollArea(this);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setFixedHeight(50);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipRow_ = new QWidget(chipScroll);
    chipRow_->setAutoFillBackground(false);
    chipScroll->viewport()->setAutoFillBackground(false);
    auto* chipLayout = new QHBoxLayout(chipRow_);
    chipLayout->setContentsMargins(16, 6, 16, 6);
    chipLayout->setSpacing(8);
    ColumnSides::keep(chipRow_, 16);
    chipScroll->setWidget(chipRow_);
    // After setWidget, which turns the fill on: the page's background shows behind the chips.
    chipRow_->setAutoFillBackground(false);
    col->addWidget(chipScroll);
    auto* divider = new RoundedBox(&AppTokens::border, {}, 0, this);
    divider->setFixedHeight(1);
    col->addWidget(divider);

    auto* bodyHost = new QWidget(this);
    body_ = new QStackedLayout(bodyHost);
    skeleton_ = new SkeletonList(5, 64, QMargins(16, 16, 16, 16), bodyHost);
    emptyHost_ = new QWidget(bodyHost);
    // This page serves both the empty and the failed state. It gets a bare layout here, and
    // render() fills it anew whenever one of the two is shown.
    new QVBoxLayout(emptyHost_);
    PageScroll scroll = PageScroll::make(bodyHost, QMargins(0, 0, 0, 0), 0);
    listHost_ = scroll.area;
    listLayout_ = scroll.column;
    body_->addWidget(skeleton_);
    body_->addWidget(emptyHost_);
    body_->addWidget(listHost_);
    col->addWidget(bodyHost, 1);
    footer_ = new KitText(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
    footer_->setObjectName(QStringLiteral("highlightsFooter"));
    // The count stands under the page's column.
    auto* footerBox = new QWidget(this);
    auto* footerRow = new QHBoxLayout(footerBox);
    footerRow->setContentsMargins(16, 8, 16, 12);
    ColumnSides::keep(footerBox, 16);
    footerRow->addWidget(footer_);
    col->addWidget(footerBox);
    // These calls come after all the widgets are made, because buildChips() and render() use them
    // unchecked. refresh() calls render() before its first wait, so the opening load has to come
    // last as well.
    buildChips();
    render();
    startTask(QStringLiteral("MyHighlights.open"), refresh());
}

QStringList MyHighlightsScreen::chipTexts() const {
    QStringList texts;
    // The cast holds because buildChips() puts nothing but HighlightTagChip objects in chips_.
    // That class is local to this source file, so the header can name only its base.
    for (Tappable* chip : chips_) texts << static_cast<HighlightTagChip*>(chip)->text();
    return texts;
}

// isVisible() takes the parents into account too, so the result is empty until the screen itself
// is shown, even when rows are loaded.
QString MyHighlightsScreen::footerText() const { return footer_->isVisible() ? footer_->text() : QString(); }

// Rebuilds the whole row instead of updating it, since a chip's text contains its count and cannot
// be changed after construction.
void MyHighlightsScreen::buildChips() {
    auto* layout = static_cast<QHBoxLayout*>(chipRow_->layout());
    clearLayout(layout);
    // Emptied together with the layout, or chipTexts() would go on reading chips that have left
    // the row.
    chips_.clear();
    qint64 all = 0;
    // The "All" count is the sum of the whole histogram, including tags that have no preset and so
    // no chip: counts of 3 and 2 plus 1 for an unknown tag give 6.
    for (auto it = tagCounts_.begin(); it != tagCounts_.end(); ++it) all += it.value();
    auto* allChip = new HighlightTagChip(my_highlights_rules::chipText(QStringLiteral("✨"), QStringLiteral("All"), all), QColor(), true,
                                         [this] { selectTag(QString()); }, chipRow_);
    allChip->setSelected(selectedTag_.isEmpty());
    chips_ << allChip;
    layout->addWidget(allChip);
    for (const AnnotationPreset& p : AnnotationPreset::all()) {
        // value() gives 0 for a preset missing from the histogram, so its chip is still shown. The
        // callback copies the id because p is a reference that ends with the loop, long before a
        // press.
        auto* chip = new HighlightTagChip(my_highlights_rules::chipText(p.emoji, p.label, tagCounts_.value(p.id)), p.color, false,
                                          [this, id = p.id] { selectTag(id); }, chipRow_);
        chip->setSelected(selectedTag_ == p.id);
        chips_ << chip;
        layout->addWidget(chip);
    }
    layout->addStretch(1);
}

// Derives the view from the members, and the order of the checks is their priority: loading hides
// an earlier failure, a failure hides older rows, and only then does a list without items count as
// empty.
void MyHighlightsScreen::render() {
    // items_ can still hold an earlier answer during a load or after a failure, so having items is
    // not enough to enable the export or show the count.
    const bool listed = !loading_ && !pageFailed_ && !items_.isEmpty();
    export_->setEnabled(listed);
    refresh_->setEnabled(!loading_);
    // Follows the applied query, not the typed text, so the button appears once the search delay
    // has run out.
    clear_->setVisible(!appliedQuery_.isEmpty());
    footer_->setVisible(listed);
    footer_->setText(QStringLiteral("Showing %1 of %2").arg(items_.size()).arg(total_));
    if (loading_) {
        body_->setCurrentWidget(skeleton_);
        return;
    }
    if (pageFailed_) {
        clearLayout(emptyHost_->layout());
        // Retry is a plain refresh(): the tag and the query are members, so the same request is
        // repeated.
        emptyHost_->layout()->addWidget(new LoadFailedState(QStringLiteral("Couldn't load your highlights"), LoadFailedState::defaultMessage(),
                                                            [this] { startTask(QStringLiteral("MyHighlights.retry"), refresh()); }, emptyHost_));
        body_->setCurrentWidget(emptyHost_);
        return;
    }
    if (items_.isEmpty()) {
        clearLayout(emptyHost_->layout());
        CustomButton::Props props;
        props.text = QStringLiteral("Open Notes library");
        props.icon = QStringLiteral("menu_book");
        props.backgroundColor = [](const QObject* c) { return AppTokens::accent(c); };
        props.textColor = [](const QObject* c) { return AppTokens::onAccent(c); };
        props.onTap = [this] {
            // The task captures the navigator and not this, so opening the library does not rely
            // on the screen after the press. The guarded pointer is checked before use.
            QPointer<Navigator> nav(Navigator::of(this));
            startTask(QStringLiteral("MyHighlights.library"), [nav]() -> QCoro::Task<void> {
                if (!nav) co_return;
                auto push = nav->pushNamed(QStringLiteral("notescategory"));
                co_await std::move(push);
            });
        };
        auto* open = new CustomButton(props);
        open->setAccessibleName(QStringLiteral("Open Notes library"));
        // With a tag chosen, the list may be empty only because of that filter, so the text points
        // to the other presets instead of explaining how to highlight.
        const bool tagged = !selectedTag_.isEmpty();
        auto* empty = new EmptyState(tagged ? QStringLiteral("filter_alt_off") : QStringLiteral("brush"),
                                     tagged ? QStringLiteral("No marks with this tag yet") : QStringLiteral("Highlight your first key line"),
                                     tagged ? QStringLiteral("Try a different preset above, or tag a new highlight from any PDF and it'll show up here.")
                                            : QStringLiteral("Open any PDF, select text, then tap a colored preset on the floating toolbar. "
                                                             "Every tagged mark lands here for one-tap revision later."),
                                     open, emptyHost_);
        empty->setObjectName(QStringLiteral("highlightsEmpty"));
        empty->setActionFullWidth(true);
        emptyHost_->layout()->addWidget(empty);
        body_->setCurrentWidget(emptyHost_);
        return;
    }
    clearLayout(listLayout_);
    // The branches above return before this point, so the previous rows stay behind the skeleton
    // or the message until a list is shown again.
    rows_.clear();
    for (const TaggedAnnotation& item : items_) {
        // The callback holds its own copy of the item, because a refresh can replace items_ while
        // this row can still be pressed.
        auto* row = new HighlightRow(item, [this, item] { startTask(QStringLiteral("MyHighlights.openRow"), openAnnotation(item)); },
                                     listLayout_->parentWidget());
        rows_ << row;
        listLayout_->addWidget(row);
        auto* line = new RoundedBox(&AppTokens::border, {}, 0, listLayout_->parentWidget());
        line->setFixedHeight(1);
        listLayout_->addWidget(line);
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    listLayout_->addStretch(1);
    body_->setCurrentWidget(listHost_);
}

QCoro::Task<void> MyHighlightsScreen::refresh() {
    QPointer<MyHighlightsScreen> self(this);
    // Numbers this run so that it can tell after its waits whether it is still the newest. If a
    // chip is pressed while run 4 waits, generation_ becomes 5; run 4 then finds 4 != 5 and
    // returns without storing anything, leaving loading_ for run 5 to clear.
    const quint64 mine = ++generation_;
    loading_ = true;
    render();
    NotesAnnotationsV2Service& service = NotesAnnotationsV2Service::instance();
    // Both calls are made before either is awaited, so the two requests can be under way together
    // instead of one after the other.
    auto histogramTask = service.tagHistogram();
    auto pageTask = service.listByTag(appliedQuery_, my_highlights_rules::tagArgument(selectedTag_, appliedQuery_));
    const std::optional<QList<TagCount>> histogram = co_await std::move(histogramTask);
    const std::optional<TaggedAnnotationsPage> page = co_await std::move(pageTask);
    // A newer refresh started meanwhile: its answer is the one to show.
    if (!self || mine != generation_) co_return;
    loading_ = false;
    // The two answers are used independently. Without a histogram the chips keep their old counts;
    // without a page items_ keeps its old rows, but pageFailed_ stops render() from showing them.
    if (histogram) {
        tagCounts_.clear();
        for (const TagCount& t : *histogram) tagCounts_.insert(t.tag, t.count);
    }
    // A list that could not be read shows neither an empty tag nor the last tag's rows.
    self->pageFailed_ = !page;
    if (page) {
        items_ = page->items;
        total_ = page->total;
    }
    buildChips();
    render();
}

void MyHighlightsScreen::selectTag(const QString& tag) {
    // Copied before buildChips() runs, because tag can refer to the id held in the pressed chip's
    // callback, and that chip is taken out of the row there.
    selectedTag_ = tag;
    // Marks the pressed chip as selected at once, still with the old counts; refresh() rebuilds
    // the chips again when its answer is in.
    buildChips();
    startTask(QStringLiteral("MyHighlights.chip"), refresh());
}

void MyHighlightsScreen::onSearchChanged() {
    // Trimmed, so a field holding only spaces counts as no query.
    appliedQuery_ = search_->lineEdit()->text().trimmed();
    startTask(QStringLiteral("MyHighlights.search"), refresh());
}

// The item is taken by value because the coroutine waits for the content's details, and the row or
// list it came from may be gone by then.
QCoro::Task<void> MyHighlightsScreen::openAnnotation(TaggedAnnotation item) {
    QPointer<MyHighlightsScreen> self(this);
    const ApiService api;
    auto meta = api.getContentPdfCdnMeta(item.contentId);
    const std::optional<Json> answer = co_await std::move(meta);
    if (!self) co_return;
    QString address;
    if (answer && answer->is_object()) {
        // The first key holding a non-empty string wins, with contentUrl tried first: an empty
        // contentUrl and a filled url give the url. If neither fits, or there was no answer, the
        // reader is still opened, with an empty address.
        for (const char* key : {"contentUrl", "url"}) {
            const auto it = answer->find(key);
            if (it != answer->end() && it->is_string() && !it->get<std::string>().empty()) {
                address = QString::fromStdString(it->get<std::string>());
                break;
            }
        }
    }
    if (Navigator* nav = Navigator::of(this)) {
        auto push = nav->pushNamed(notes_reader::readerRoute(), my_highlights_rules::readerArguments(item, address));
        co_await std::move(push);
    }
}

// Works on the loaded rows, not on the total: when the footer reads "Showing 50 of 120", those 50
// are what is passed on.
QString MyHighlightsScreen::exportText() const { return my_highlights_rules::exportMarkdown(items_, selectedTag_, appliedQuery_); }

QCoro::Task<void> MyHighlightsScreen::copyExport() {
    const QString text = exportText();
    // The export button is disabled without rows, but this method is public and can be called
    // directly, so it checks for itself.
    if (text.isEmpty()) {
        AppFeedback::info(this, QStringLiteral("Nothing to export yet"), kSnackMs);
        co_return;
    }
    QGuiApplication::clipboard()->setText(text);
    AppFeedback::success(this, QStringLiteral("Copied ") + my_highlights_rules::highlightCount(items_.size()) + QStringLiteral(" to clipboard"), kSnackMs);
}

QCoro::Task<void> MyHighlightsScreen::shareExport() {
    // Taken before the wait, so the share call and the clipboard fallback use the same text even
    // if a refresh replaces items_ meanwhile.
    const QString text = exportText();
    if (text.isEmpty()) {
        AppFeedback::info(this, QStringLiteral("Nothing to export yet"), kSnackMs);
        co_return;
    }
    QPointer<MyHighlightsScreen> self(this);
    try {
        const engine::MethodChannel share(QString::fromLatin1(engine::channels::kShare));
        auto call = share.invoke(QStringLiteral("share"), QVariantMap{{QStringLiteral("text"), text},
                                                                     {QStringLiteral("subject"), QStringLiteral("My Highlights — study sheet")}});
        co_await std::move(call);
    } catch (...) {
        // When sharing throws, the text still ends up on the clipboard. That does not need the
        // screen, so it is done whether or not self is alive; only the message depends on it.
        QGuiApplication::clipboard()->setText(text);
        if (self) AppFeedback::info(self, QStringLiteral("Copied to clipboard"), kSnackMs);
    }
}

void MyHighlightsScreen::showExportMenu() {
    auto* menu = new QWidget();
    menu->setAccessibleName(QStringLiteral("Export"));
    auto* col = new QVBoxLayout(menu);
    col->setContentsMargins(16, 12, 16, 12);
    const QList<std::tuple<QString, QString, QString, QString>> entries{
        {QStringLiteral("share"), QStringLiteral("ios_share"), QStringLiteral("Share as Markdown"), QStringLiteral("Send to Notion, Mail, Notes…")},
        {QStringLiteral("copy"), QStringLiteral("content_copy"), QStringLiteral("Copy to clipboard"), QStringLiteral("Paste anywhere")}};
    for (const auto& [value, icon, label, subtitle] : entries) {
        // The value is copied into the callback because the entries list ends with this function,
        // before a tile can be pressed. Closing the sheet with it is what gives the task below its
        // choice.
        auto* tile = new SheetTile(icon, label, subtitle, false, [menu, v = value] { Overlays::close(menu, v); }, menu);
        tile->setObjectName(QStringLiteral("highlightsExport_") + value);
        tile->setAccessibleName(label);
        col->addWidget(tile);
    }
    QPointer<MyHighlightsScreen> self(this);
    startTask(QStringLiteral("MyHighlights.export"), [self, menu]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto shown = Overlays::showSheet(self, menu);
        const QVariant chosen = co_await std::move(shown);
        // The sheet can stay open for any length of time, so the screen is checked again before
        // its export methods are called. A result other than "share" or "copy" exports nothing.
        if (!self) co_return;
        if (chosen.toString() == QLatin1String("share")) {
            auto share = self->shareExport();
            co_await std::move(share);
        } else if (chosen.toString() == QLatin1String("copy")) {
            auto copy = self->copyExport();
            co_await std::move(copy);
        }
    });
}

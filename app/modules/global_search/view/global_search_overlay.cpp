/*
 * Runs the search page: a header with the field, bucket chips and suggestions stays in place while
 * the page below it is rebuilt from the store's state. Typing, chips, saved searches and speech
 * feed the store, whose changed signal leads to rebuild(), which picks a skeleton, failure, start,
 * results or empty view. The first showEvent replaces the constructor's store, which has no
 * service, so the store's signals are connected in both places. A pressed hit is logged and routed
 * by openHit, a direct match by openDirect.
 */
#include "app/modules/global_search/view/global_search_overlay.h"
#include "app/widgets/kit_color.h"
#include <QVariantAnimation>

#include "app/helpers/haptics.h"
#include "app/modules/global_search/view/did_you_mean_banner.h"
#include "app/modules/global_search/view/saved_search_row.h"
#include "app/modules/global_search/view/search_bucket_chip.h"
#include "app/modules/global_search/view/search_query_chip.h"
#include "app/modules/global_search/view/search_failed_notice.h"
#include "app/modules/global_search/view/search_results_skeleton.h"
#include "app/modules/global_search/view/search_suggestion_chip.h"
#include "app/modules/global_search/view/topic_overview_card.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <cmath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/global_search/store/global_search_store.h"
#include "app/modules/global_search/store/search_card_text.h"
#include "app/modules/global_search/store/search_hit_route.h"
#include "app/services/adaptive/adaptive_search.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/search/global_search_service.h"
#include "app/shell/duzeri_ask_button.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tappable.h"
#include "engine/channel_names.h"
#include "app/services/platform/dictation_events.h"
#include "engine/method_channel.h"

namespace {
namespace overlay_detail {

// Nullopt stands for the All chip. The same list builds the chips, pairs them with their counts in
// rebuildChips and orders the sections in resultsView, so moving an entry here moves it in all
// three places. A bucket left out gets neither a chip nor a section.
const QList<std::optional<SearchBucket>>& chipOrder() {
    static const QList<std::optional<SearchBucket>> order{std::nullopt,        SearchBucket::mcq,        SearchBucket::mock,
                                                          SearchBucket::notes, SearchBucket::textbook,   SearchBucket::video,
                                                          SearchBucket::discussion, SearchBucket::error, SearchBucket::bookmark};
    return order;
}

// A row wider than the window scrolls sideways (the nine chips at 800 pixels) instead of
// pushing the page wider; the row keeps its own height and lies on the page's background.
QScrollArea* sideways(QWidget* row, int height, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // The row grows with the viewport while there is room and keeps its minimum width when there
    // is not, which is the point where scrolling begins.
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setFixedHeight(height);
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    row->setAutoFillBackground(false);
    // The area takes ownership of the row here, whatever parent the row was created with.
    area->setWidget(row);
    return area;
}

KitText* sectionHeader(const QString& text, QWidget* parent) {
    return namedText(text,
            [](const QObject* o) { return sheet_parts::weighted(AppTokens::overline(o), 800).withColor(AppTokens::muted(o)); }, parent, QStringLiteral("sectionHeader"));
}

// One result: the bucket's icon on a tinted tile, the title (query matches in heavy type on a
// pale yellow) with its coloured suffix, then the lines of the card's kind — a muted meta line,
// the snippet (two lines at most, italic for a content match), the breadcrumb beside a tree
// icon, the "In Error Book" / "Saved" chips, the error streak — and a chevron.
//   ┌────────────────────────────────────────┐
//   │ [▣]  CARD-001  ·  easy              ›  │
//   │      Which artery is blocked in …       │
//   │      ⑂ Cardiology › ACS                 │
//   │      (! In Error Book) (▣ Saved)        │
//   └────────────────────────────────────────┘
class SearchResultCard : public Tappable {
public:
    SearchResultCard(QString icon, SearchCardText::CardView view, QString query, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), icon_(std::move(icon)), view_(std::move(view)), query_(std::move(query)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("searchResultCard"));
        // From here on the members are read, because the arguments were moved into them in the
        // initializer list.
        setAccessibleName(view_.titleSuffix.isEmpty() ? view_.title : view_.title + QStringLiteral("  ·  ") + view_.titleSuffix);
        QStringList details{view_.meta, view_.snippet.value_or(QString()), view_.crumbs, view_.streak};
        if (view_.inErrorBook) details << QStringLiteral("In Error Book");
        if (view_.saved) details << QStringLiteral("Saved");
        // Empty parts go before the join, so no stray separators are read out: a meta of
        // "Cardiology", no snippet and a saved hit give "Cardiology. Saved".
        details.removeAll(QString());
        setAccessibleDescription(details.join(QStringLiteral(". ")));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A first height for whatever width the card has before layout; resizeEvent corrects it.
        setFixedHeight(heightOfCard());
    }
    const SearchCardText::CardView& view() const { return view_; }

protected:
    void tap() override {
        // An empty function makes the press do nothing.
        if (onTap_) onTap_();
    }
    void resizeEvent(QResizeEvent* event) override {
        Tappable::resizeEvent(event);
        // For given content and font the height depends on the width alone, so the resize caused
        // by this call computes the same value again and the chain ends there.
        setFixedHeight(heightOfCard());  // the snippet may take one line or two at this width
    }
    void changeEvent(QEvent* event) override {
        Tappable::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) setFixedHeight(heightOfCard());
    }
    // Works downward: each paint helper takes the top of its line and returns the bottom, and y
    // carries on from there. The gaps of 4 and 6 pixels and the conditions must stay equal to
    // those in heightOfCard, or the last lines run out of the card or leave a hole under them.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1-pixel border on pixel centres, so it comes out sharp.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, 12, 12);
        const QRectF tile(box.left() + 12, box.top() + 12, 36, 36);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.12));
        p.drawRoundedRect(tile, 10, 10);
        KitIcon::paint(p, tile, icon_, AppTokens::accent(this), 20);
        const double x = tile.right() + 12;
        // The 32 pixels at the right are kept for the chevron, which is painted last at a place of
        // its own.
        const double w = box.right() - 32 - x;
        double y = box.top() + 12;
        y = paintTitle(p, x, y, w);
        const TextStyle caption = AppTokens::caption(this).withColor(AppTokens::muted(this));
        // metaLine keeps the line's room even when its text is empty.
        if (!view_.meta.isEmpty() || view_.metaLine) y = paintPlain(p, x, y + 4, w, view_.meta, caption);
        if (view_.snippet) y = paintSnippet(p, x, y + 4, w);
        if (!view_.crumbs.isEmpty()) y = paintCrumbs(p, x, y + 4, w);
        if (view_.chipRow) y = paintChips(p, x, y + 6);
        if (!view_.streak.isEmpty())
            y = paintPlain(p, x, y + 6, w, view_.streak, sheet_parts::weighted(AppTokens::caption(this), 700).withColor(AppTokens::danger(this)));
        KitIcon::paint(p, QRectF(box.right() - 30, box.top(), 24, box.height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 18);
        paintFocusRing(p, box, 12);
    }

private:
    TextStyle titleStyle() const { return sheet_parts::weighted(AppTokens::body(this), view_.titleExtraBold ? 800 : 700); }
    TextStyle snippetStyle() const {
        TextStyle s = AppTokens::caption(this).withColor(AppTokens::ink2(this));
        s.font.setItalic(view_.snippetItalic);
        return s;
    }
    // Muted leaves the switch and shares the final return, which also catches a value the switch
    // does not list.
    QColor toneColor(SearchCardText::CardView::Tone tone) const {
        using Tone = SearchCardText::CardView::Tone;
        switch (tone) {
        case Tone::accent: return AppTokens::accent(this);
        case Tone::warning: return AppTokens::warning(this);
        case Tone::danger: return AppTokens::danger(this);
        case Tone::ink: return AppTokens::ink(this);
        case Tone::muted: break;
        }
        return AppTokens::muted(this);
    }
    // The same steps as the painting, measured: the card's height for its content.
    int heightOfCard() const {
        // With a title line of 20 and a caption line of 16, a card with a meta line and a two-line
        // snippet comes to 12 + 20 + (4 + 16) + (4 + 32) + 12 = 100.
        const double line = QFontMetricsF(titleStyle().font).height();
        const double small = QFontMetricsF(AppTokens::caption(this).font).height();
        double h = 12 + line;
        if (!view_.meta.isEmpty() || view_.metaLine) h += 4 + small;
        if (view_.snippet) h += 4 + small * snippetLines();
        if (!view_.crumbs.isEmpty()) h += 4 + small;
        // A chip row without chips still takes the 6-pixel gap, here as in paintEvent.
        if (view_.chipRow) h += 6 + (view_.inErrorBook || view_.saved ? small + 4 : 0);
        if (!view_.streak.isEmpty()) h += 6 + small;
        // 60 is the tile's 36 pixels with 12 above and below, so a card with only a title still
        // encloses it: 12 + 20 + 12 = 44 becomes 60.
        return int(std::ceil(std::max(h + 12, 60.0)));
    }
    // Both heightOfCard and paintSnippet ask this, which keeps the measured and the painted number
    // of lines the same. A missing snippet also answers 1, though both callers ask only when there
    // is one.
    int snippetLines() const {
        // Takes off 60 for the tile with its gaps and 32 for the chevron. The floor of 120 stops a
        // card that has not been laid out yet from measuring against a tiny or negative width.
        const double w = std::max(120, width() - 92);
        const QFontMetricsF fm(snippetStyle().font);
        return view_.snippet && fm.horizontalAdvance(*view_.snippet) > w ? 2 : 1;
    }
    // Highlighted runs of `text` on one line from (x, y); the query's matches heavy on a pale yellow.
    double paintRuns(QPainter& p, double x, double y, double w, const QString& text, const TextStyle& style) const {
        QFont heavy = style.font;
        heavy.setWeight(QFont::Black);
        const QFontMetricsF fm(style.font);
        double cx = x;
        // The text is cut to w before it is split, so the runs cover only what is visible.
        for (const SearchCardText::Run& run : SearchCardText::highlight(fm.elidedText(text, Qt::ElideRight, w), query_)) {
            p.setFont(run.match ? heavy : style.font);
            // Measured in the run's own font: heavy letters are wider, and the next run has to
            // start where this one ends.
            const double rw = QFontMetricsF(p.font()).horizontalAdvance(run.text);
            if (run.match) p.fillRect(QRectF(cx, y, rw, fm.height()), QColor(0xFF, 0xF1, 0xA6));
            // The yellow is a fixed colour, so the text on it is fixed to black as well instead of
            // following the style.
            p.setPen(run.match ? QColor(Qt::black) : style.color);
            p.drawText(QRectF(cx, y, rw + 1, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, run.text);
            cx += rw;
        }
        // The end position lets paintTitle put the suffix directly after the title.
        return cx;
    }
    double paintTitle(QPainter& p, double x, double y, double w) const {
        const TextStyle style = titleStyle();
        const QFontMetricsF fm(style.font);
        const QString suffix = view_.titleSuffix.isEmpty() ? QString() : QStringLiteral("  ·  ") + view_.titleSuffix;
        // The suffix gets at most 45 % of the line and the title the rest: with w at 200, a suffix
        // 120 wide is held to 90 and the title may use 110. A short suffix takes only its own
        // width.
        const double suffixWidth = std::min(fm.horizontalAdvance(suffix), w * 0.45);
        const double end = paintRuns(p, x, y, w - suffixWidth, view_.title, style);
        if (!suffix.isEmpty()) {
            // A muted suffix drops to the plain body weight; the coloured ones keep the title's.
            const TextStyle tone = (view_.suffixTone == SearchCardText::CardView::Tone::muted ? AppTokens::body(this) : style)
                                       .withColor(toneColor(view_.suffixTone));
            p.setFont(tone.font);
            p.setPen(tone.color);
            p.drawText(QRectF(end, y, suffixWidth + 1, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(tone.font).elidedText(suffix, Qt::ElideRight, suffixWidth + 1));
        }
        return y + fm.height();
    }
    double paintPlain(QPainter& p, double x, double y, double w, const QString& text, const TextStyle& style) const {
        const QFontMetricsF fm(style.font);
        p.setFont(style.font);
        p.setPen(style.color);
        p.drawText(QRectF(x, y, w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(text, Qt::ElideRight, w));
        return y + fm.height();
    }
    // Two lines at most: the first filled by words, the rest on the second, cut with an ellipsis.
    double paintSnippet(QPainter& p, double x, double y, double w) const {
        const TextStyle style = snippetStyle();
        const QFontMetricsF fm(style.font);
        // paintEvent calls this only when the snippet is set, and this dereference relies on that.
        const QString text = *view_.snippet;
        if (snippetLines() == 1) {
            paintRuns(p, x, y, w, text, style);
            return y + fm.height();
        }
        // Starts with the whole text and steps back one space at a time until the first line fits.
        // For "acute chest pain" in a width that holds only "acute chest", cut goes from 16 to the
        // space at 11, which leaves "pain" for the second line.
        int cut = int(text.size());
        while (cut > 0 && fm.horizontalAdvance(text.left(cut)) > w) cut = int(text.lastIndexOf(QLatin1Char(' '), cut - 1));
        if (cut <= 0) cut = int(fm.elidedText(text, Qt::ElideNone, w).size());
        paintRuns(p, x, y, w, text.left(cut), style);
        // Trimming drops the space at the break, and paintRuns shortens this line if it is still
        // too long.
        paintRuns(p, x, y + fm.height(), w, text.mid(cut).trimmed(), style);
        return y + 2 * fm.height();
    }
    double paintCrumbs(QPainter& p, double x, double y, double w) const {
        const TextStyle style = AppTokens::caption(this).withColor(AppTokens::muted(this));
        const double h = QFontMetricsF(style.font).height();
        // 14 pixels for the icon and a gap of 4 make the 18 by which the text below is moved in
        // and narrowed.
        KitIcon::paint(p, QRectF(x, y, 14, h), QStringLiteral("account_tree"), AppTokens::muted(this), 12);
        return paintPlain(p, x + 18, y, w - 18, view_.crumbs, style);
    }
    // The small pills: the colour at 10 % behind a 10-pixel icon and the label in heavy type.
    double paintChips(QPainter& p, double x, double y) const {
        // Returns y untouched, which matches the 0 that heightOfCard adds when neither chip is
        // shown.
        if (!view_.inErrorBook && !view_.saved) return y;
        TextStyle style = sheet_parts::weighted(AppTokens::caption(this), 800);
        const QFontMetricsF fm(style.font);
        const double h = fm.height() + 4;
        double cx = x;
        const auto chip = [&](const QString& icon, const QString& label, const QColor& c) {
            // Padding, icon, gap, label and padding: a label 70 wide gives a pill of 6 + 10 + 4 +
            // 70 + 6 = 96, and the next pill starts 102 to the right of this one. The label itself
            // begins at 20, the sum of the first three.
            const double cw = 6 + 10 + 4 + fm.horizontalAdvance(label) + 6;
            p.setPen(Qt::NoPen);
            p.setBrush(kit_color::at(c, 0.10));
            p.drawRoundedRect(QRectF(cx, y, cw, h), h / 2, h / 2);
            KitIcon::paint(p, QRectF(cx + 6, y, 10, h), icon, c, 10);
            p.setFont(style.font);
            p.setPen(c);
            p.drawText(QRectF(cx + 20, y, cw - 20, h), Qt::AlignLeft | Qt::AlignVCenter, label);
            cx += cw + 6;
        };
        if (view_.inErrorBook) chip(QStringLiteral("error"), QStringLiteral("In Error Book"), AppTokens::danger(this));
        if (view_.saved) chip(QStringLiteral("bookmark"), QStringLiteral("Saved"), AppTokens::accent(this));
        return y + h;
    }

    QString icon_;
    SearchCardText::CardView view_;
    QString query_;
    std::function<void()> onTap_;
};

}  // namespace overlay_detail
}  // namespace

using namespace overlay_detail;

namespace global_search_overlay_detail {

// The voice button: an outlined microphone in the muted colour, filled in the danger colour
// while it listens; the two looks cross-fade over 180 ms.
class MicButton : public Tappable {
public:
    // The fade's value is the filled look's share of the picture, 0 for the outline and 1 for the
    // filled microphone. A new value only asks for a repaint.
    explicit MicButton(QWidget* parent) : Tappable(parent), fade_(new QVariantAnimation(this)) {
        setFixedSize(30, 30);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Search by voice"));
        setAccessibleName(QStringLiteral("Search by voice"));
        fade_->setDuration(180);
        QObject::connect(fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    void setListening(bool on) {
        // A repeated state returns early, so the fade does not run again when both a speech event
        // and the finished call report the end of listening.
        if (on == listening_) return;
        listening_ = on;
        setAccessibleDescription(on ? QStringLiteral("Listening") : QString());
        // Stopped before its two ends are changed, so a switch in mid-fade begins anew in the
        // other direction.
        fade_->stop();
        fade_->setStartValue(on ? 0.0 : 1.0);
        fade_->setEndValue(on ? 1.0 : 0.0);
        fade_->start();
    }
    // Names the look of the current state, even while the fade is still halfway there.
    QString icon() const { return listening_ ? QStringLiteral("mic") : QStringLiteral("mic_none"); }

protected:
    // Does nothing by itself: the overlay connects to the button's clicked signal and starts
    // toggleVoice there.
    void tap() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Outside a running fade the flag decides, because before the first fade the animation has
        // no value to show.
        const double on = fade_->state() == QAbstractAnimation::Running ? fade_->currentValue().toDouble() : (listening_ ? 1.0 : 0.0);
        if (hovered() || hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(kit_color::at(AppTokens::muted(this), 0.14));
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        // The two opacities add up to 1: a quarter of the way in, the outline is drawn at 0.75 and
        // the filled microphone at 0.25.
        p.setOpacity(1.0 - on);
        KitIcon::paint(p, rect(), QStringLiteral("mic_none"), AppTokens::muted(this), 18);
        p.setOpacity(on);
        KitIcon::paint(p, rect(), QStringLiteral("mic"), AppTokens::danger(this), 18);
    }

private:
    QVariantAnimation* fade_;
    bool listening_ = false;
};

}  // namespace global_search_overlay_detail

// Builds the fixed frame: the header above an empty body_ that rebuild() fills. No AppScope is
// looked up here, so the store starts with a null service and holds the preselected bucket until
// the first showEvent takes that over into a new store. Parts whose look depends on the store get
// it in rebuild(), not here.
GlobalSearchOverlay::GlobalSearchOverlay(std::optional<SearchBucket> preselected, QString initialQuery, QWidget* parent)
    : QWidget(parent), initialQuery_(std::move(initialQuery)) {
    setObjectName(QStringLiteral("GlobalSearchOverlay"));
    setAccessibleName(QStringLiteral("Search"));
    store_ = new GlobalSearchStore(nullptr, preselected, this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The field, the chips and the suggestions keep to the results' column on a wide window.
    header_ = new QWidget(this);
    header_->setObjectName(QStringLiteral("searchHeader"));
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* head = new QVBoxLayout(header_);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(0);
    auto* bar = new QWidget(header_);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s4);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &IconButton::clicked, this, &GlobalSearchOverlay::close);
    row->addWidget(back);
    auto* lens = new KitIconView(QStringLiteral("search"), 20, &AppTokens::muted, bar);
    lens->setObjectName(QStringLiteral("searchIcon"));
    row->addWidget(lens);
    field_ = new KitTextField(SearchHitRoute::hint(preselected), bar);
    field_->setAccessibleName(QStringLiteral("Search"));
    field_->lineEdit()->setAccessibleName(QStringLiteral("Search"));
    row->addWidget(field_, 1);
    auto* clear = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Clear search"), bar);
    clear->setObjectName(QStringLiteral("clearSearch"));
    clear->setAccessibleName(QStringLiteral("Clear search"));
    connect(clear, &IconButton::clicked, this, [this] {
        // clear() raises textChanged but not textEdited, so the store has to be told in a call of
        // its own.
        field_->lineEdit()->clear();
        store_->clear();
        // The button hides with the text it cleared: the typing that follows goes to the field.
        field_->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
    clear->setVisible(false);  // only while the field holds text
    clearButton_ = clear;
    row->addWidget(clear);
    auto* mic = new global_search_overlay_detail::MicButton(bar);
    mic_ = mic;
    mic->setObjectName(QStringLiteral("micButton"));
    connect(mic, &QAbstractButton::clicked, this, [this] { startTask(QStringLiteral("search voice"), toggleVoice()); });
    row->addWidget(mic);
    auto* save = new IconButton(QStringLiteral("bookmark_add"), &AppTokens::accent, QStringLiteral("Save this search"), bar);
    save->setObjectName(QStringLiteral("saveSearch"));
    save->setAccessibleName(QStringLiteral("Save this search"));
    connect(save, &IconButton::clicked, this, [this] { startTask(QStringLiteral("search save"), saveSearch()); });
    saveButton_ = save;
    row->addWidget(save);
    head->addWidget(bar);
    chips_ = new QWidget(header_);
    chipRow_ = new QHBoxLayout(chips_);
    chipRow_->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s4);
    chipRow_->setSpacing(Space::s8);
    // rebuildChips finds these again by position, so chips_ must hold no other SearchBucketChip
    // and no different order.
    for (const std::optional<SearchBucket>& b : chipOrder()) {
        auto* chip = new SearchBucketChip(SearchHitRoute::chipLabel(b), SearchHitRoute::icon(b), chips_);
        chip->setObjectName(QStringLiteral("bucket") + SearchHitRoute::chipLabel(b));
        connect(chip, &SearchBucketChip::chosen, this, [this, b] { setBucket(b); });
        chipRow_->addWidget(chip);
    }
    chipRow_->addStretch(1);
    head->addWidget(sideways(chips_, 34 + Space::s8 + Space::s8, header_));
    suggestions_ = new QWidget(header_);
    suggestions_->setObjectName(QStringLiteral("suggestions"));
    // The layout installs itself on suggestions_. rebuild() fetches it from there and casts it to
    // QHBoxLayout, so it must stay of that kind.
    new QHBoxLayout(suggestions_);
    suggestions_->layout()->setContentsMargins(Space::s16, 0, Space::s16, Space::s4);
    suggestionRow_ = sideways(suggestions_, 30 + Space::s4 + Space::s8, header_);
    head->addWidget(suggestionRow_);
    // Centred: the stretches at its sides share what is left beside its widest.
    auto* centred = new QHBoxLayout;
    headerRow_ = centred;
    centred->setContentsMargins(0, 0, 0, 0);
    centred->setSpacing(0);
    centred->addStretch(1);
    // With factors of 1, 1000 and 1 the header gets nearly all the width until its maximum stops
    // it: in 1002 pixels each side is left with about one. resizeEvent sets that maximum.
    centred->addWidget(header_, 1000);
    centred->addStretch(1);
    col->addLayout(centred);
    body_ = new QVBoxLayout;
    col->addLayout(body_, 1);
    // textEdited comes only from the user's editing, while textChanged also follows setText. Text
    // put in by putQuery or takeSuggestion therefore reaches the store through their own call and
    // not a second time from here. These lambdas read store_ when they run, so they go on working
    // after showEvent has replaced it.
    connect(field_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { store_->onChanged(text); });
    connect(field_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        clearButton_->setVisible(!text.isEmpty());
        publishTutorContext();
    });
    connect(field_->lineEdit(), &QLineEdit::returnPressed, this, [this] { store_->submit(field_->lineEdit()->text()); });
    // Bound to this particular store object; showEvent repeats both connections for its successor.
    connect(store_, &GlobalSearchStore::changed, this, &GlobalSearchOverlay::rebuild);
    connect(store_, &GlobalSearchStore::directHit, this, &GlobalSearchOverlay::openDirect);
    // Focus given to the overlay goes straight to the text field.
    setFocusProxy(field_->lineEdit());
}

// The AI tutor's Ask sheet reads what is being searched for; the entry goes with the overlay.
void GlobalSearchOverlay::publishTutorContext() {
    // Text set before the first show is passed over here; showEvent publishes for it after setting
    // started_.
    if (!started_) return;
    auto* board = AppScope::find<DuzeriContextBoard>(this);
    if (!board) return;
    const QString query = field_->lineEdit()->text().trimmed();
    DuzeriScreenContext context;
    context.screen = QStringLiteral("global_search");
    context.extras = Json{{"query", query.toStdString()}};
    context.summary = query.isEmpty() ? QStringLiteral("Search") : QStringLiteral("Search · \"%1\"").arg(query);
    board->publish(this, context);
}

GlobalSearchOverlay::~GlobalSearchOverlay() {
    // Takes back the push made in showEvent, so the registry is not left with an overlay that is
    // being destroyed.
    if (handoff_) handoff_->pop(this);
    // A page closed while listening leaves no microphone open behind it.
    if (listening_) startTask(QStringLiteral("search voice stop"), stopListening());
}

// The destructor starts this, so it may resume when the overlay no longer exists: it must use
// locals only and no member. The channel lives in the coroutine's own frame. A failed stop is
// swallowed, as there is no page left to report it on.
QCoro::Task<void> GlobalSearchOverlay::stopListening() {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kSpeechToText));
    auto stop = channel.invoke(QStringLiteral("stop"), QVariant());
    try {
        co_await std::move(stop);
    } catch (...) {
    }
}

void GlobalSearchOverlay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The setup belongs to the first show only; a page that is hidden and shown again keeps its
    // store, text and results.
    if (started_) return;
    started_ = true;
    AppScope* scope = AppScope::of(this);
    auto* service = scope ? scope->get<GlobalSearchService>() : nullptr;
    // The store was made before the page had a scope: hand it the service now.
    auto* fresh = new GlobalSearchStore(service, store_->bucket(), this);
    // Only the bucket is carried over to the new store. deleteLater keeps the old one alive until
    // control is back in the event loop.
    store_->deleteLater();
    store_ = fresh;
    connect(store_, &GlobalSearchStore::changed, this, &GlobalSearchOverlay::rebuild);
    connect(store_, &GlobalSearchStore::directHit, this, &GlobalSearchOverlay::openDirect);
    handoff_ = AppScope::find<HandoffRegistry>(this);
    if (handoff_) handoff_->push(this);
    // Needs started_ to be true already, or it would return without publishing.
    publishTutorContext();
    duzeri_ask_button::attach(this, 110, 16);
    startTask(QStringLiteral("search lists"), store_->loadLists());
    // A query handed to the constructor is searched at once, while typed_ goes in as if typed. The
    // first wins when both are present, and one made of blanks counts as none.
    if (!initialQuery_.trimmed().isEmpty()) putQuery(initialQuery_, true);
    else if (!typed_.isEmpty()) putQuery(typed_, false);
    // Focus is asked for on a later turn of the event loop, after this show has been dealt with.
    // The QPointer covers a field that is gone by then.
    QTimer::singleShot(0, field_->lineEdit(), [edit = QPointer<QLineEdit>(field_->lineEdit())] {
        if (edit) edit->setFocus(Qt::OtherFocusReason);
    });
    // Puts up the first page even if the store has signalled no change yet.
    rebuild();
}

void GlobalSearchOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // As wide as the results' column with its sides.
    const int cap = PageScroll::columnMaxWidth(this);
    // A cap of QWIDGETSIZE_MAX means no limit and is passed on as it is, since adding the sides
    // would exceed the largest size Qt allows a widget.
    header_->setMaximumWidth(cap < QWIDGETSIZE_MAX ? cap + 2 * Space::s16 : QWIDGETSIZE_MAX);
}

void GlobalSearchOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return close();
    QWidget::keyPressEvent(event);
}

void GlobalSearchOverlay::close() {
    // Nothing happens without a navigator or when it has nothing to pop.
    if (Navigator* n = Navigator::of(this); n && n->canPop()) n->pop();
}

void GlobalSearchOverlay::snack(const QString& text, int ms) {
    startTask(QStringLiteral("search snack"), BottomToast::showSnackBar(this, text, AppTokens::ink2(this), ms));
}

void GlobalSearchOverlay::takeSuggestion(const QString& value) {
    field_->lineEdit()->setText(value);
    field_->lineEdit()->setCursorPosition(int(value.size()));
    store_->takeSuggestion(value);
}

// Used by query chips, saved searches, the banner, quick searches and speech. With search true the
// text is submitted at once; with false it goes in like typing, which suits unfinished text such
// as "ZVK-" or a partial speech result. The cursor goes to the end so that the user can carry on
// from there.
void GlobalSearchOverlay::putQuery(const QString& text, bool search) {
    field_->lineEdit()->setText(text);
    field_->lineEdit()->setCursorPosition(int(text.size()));
    if (search) store_->submit(text);
    else store_->onChanged(text);
}

// A blank field gives no state. With "acs" in the field and no bucket chosen, the data is a query
// of "acs" and an active_filter of null; a chosen bucket replaces the null with its wire name.
std::optional<HandoffState> GlobalSearchOverlay::buildHandoffState() const {
    const QString query = field_->lineEdit()->text().trimmed();
    if (query.isEmpty()) return std::nullopt;
    HandoffState state;
    state.type = HandoffType::globalSearch;
    // All travels as a present but empty filter, so the receiving device opens on All too.
    state.data = Json{{"query", query.toStdString()}, {"active_filter", nullptr}};
    if (store_->bucket()) state.data["active_filter"] = search_bucket::wireName(*store_->bucket()).toStdString();
    state.previewText = QStringLiteral("Search: \"%1\"").arg(query);
    return state;
}

// Headings, titles and notices of the current page in the order they were built. rebuild() empties
// the list and the view functions fill it again.
QStringList GlobalSearchOverlay::shownTexts() const { return shown_; }

// The chips stay; only their look follows the state, so a change of bucket fades across.
void GlobalSearchOverlay::rebuildChips() {
    const std::optional<SearchResults>& results = store_->results();
    // findChildren returns the chips in the order they were created, which is chipOrder's, so
    // index i means the same bucket in both lists.
    const auto chips = chips_->findChildren<SearchBucketChip*>();
    for (int i = 0; i < chips.size() && i < chipOrder().size(); ++i) {
        const std::optional<SearchBucket>& b = chipOrder().at(i);
        // A bucket without a group in the results keeps 0. With a totalCount of 7 and groups of 5
        // MCQs and 2 notes, those chips get 7, 5 and 2 and the others 0.
        qint64 count = 0;
        if (results) {
            if (!b) count = results->totalCount;
            else
                for (const auto& [bucket, entry] : results->grouped)
                    if (bucket == *b) count = entry.count;
        }
        chips.at(i)->setCount(count);
        // Optionals compare by content and two empty ones are equal, so All is active when no
        // bucket is chosen.
        chips.at(i)->setActive(store_->bucket() == b);
    }
}

// A chip, or a quick search: a selection tick, then the store changes bucket and searches again.
void GlobalSearchOverlay::setBucket(std::optional<SearchBucket> bucket) {
    Haptics::selection();
    store_->setBucket(bucket);
}

// Brings the page in line with the store: the field, the save button and the bucket chips are
// updated in place, while the suggestions and the page under the header are thrown away and made
// anew. Scroll position and other state held by the old page's widgets do not survive it.
void GlobalSearchOverlay::rebuild() {
    // Saving is offered from two characters on, blanks at the ends not counted.
    saveButton_->setVisible(store_->trimmed().size() >= 2);
    field_->lineEdit()->setPlaceholderText(SearchHitRoute::hint(store_->bucket()));
    rebuildChips();
    QLayout* sl = suggestions_->layout();
    // Hidden and deleted later, not at once: a press on one of these chips may be what led here.
    clearLayout(sl, DroppedWidgets::hideThenDeleteLater);
    // Results push the suggestions out. The chips below are built either way, and only the row's
    // visibility depends on this.
    const bool showSuggestions = !store_->suggestions().isEmpty() && !store_->results();
    for (const AutocompleteSuggestion& s : store_->suggestions()) {
        auto* chip = new SearchSuggestionChip(s.value, s.kind, suggestions_);
        connect(chip, &SearchSuggestionChip::chosen, this, &GlobalSearchOverlay::takeSuggestion);
        sl->addWidget(chip);
    }
    static_cast<QHBoxLayout*>(sl)->addStretch(1);
    suggestionRow_->setVisible(showSuggestions);
    // The old page is hidden at once so that the new one has the body to itself, but deleted
    // later, since the handler of a press inside it may still be running.
    if (page_) {
        page_->hide();
        page_->deleteLater();
    }
    // Drops the room left for the previous page's scroll bar; headedBy sets it again when the new
    // page needs it.
    headerRow_->setContentsMargins(0, 0, 0, 0);
    shown_.clear();
    // The order of these tests matters: loading comes before older results or a failure, and
    // missing results must be ruled out before the last tests read them. A direct match counts as
    // something to show even when totalCount is 0.
    if (store_->loading()) page_ = new SearchResultsSkeleton;
    else if (store_->failed()) page_ = failedView();
    else if (!store_->results()) page_ = coldState();
    else if (store_->results()->totalCount != 0 || store_->results()->direct) page_ = resultsView();
    else page_ = emptyView();
    // setParent hides a widget, so show() has to follow once it is in the layout.
    page_->setParent(this);
    body_->addWidget(page_);
    page_->show();
}

// The server failed the search and nothing on the device matched: said so, with the same search again.
QWidget* GlobalSearchOverlay::failedView() {
    auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Try again"), QStringLiteral("refresh"),
                                             [this] { store_->submit(store_->text()); }, 40);
    auto* e = new EmptyState(QStringLiteral("cloud_off"), QStringLiteral("Couldn't search right now"), store_->failureLine(), retry);
    e->setObjectName(QStringLiteral("searchFailed"));
    shown_ << e->title();
    return e;
}

// Two callers place this: rebuild() as the whole page, and resultsView inside a page that has no
// section to show. It is made without a parent and gets one when it is inserted.
QWidget* GlobalSearchOverlay::emptyView() {
    auto* e = new EmptyState(QStringLiteral("search_off"), QStringLiteral("No results for \u201C%1\u201D").arg(store_->trimmed()),
                             QStringLiteral("Try shorter or different keywords."));
    e->setObjectName(QStringLiteral("searchEmpty"));
    shown_ << e->title();
    return e;
}

// section is the group the hit is listed under, hit.bucket the one it came from, and the two can
// differ. A mock hit listed under MCQ gets the mock icon; listed under errors it gets the errors'
// icon.
QWidget* GlobalSearchOverlay::resultCard(const SearchHit& hit, SearchBucket section, QWidget* parent) {
    shown_ << SearchCardText::titleLine(hit, section);
    // Either MCQ section shows a hit from the mock bucket with the mock's trophy.
    const bool mcqSection = section == SearchBucket::mcq || section == SearchBucket::mock;
    const QString icon = SearchHitRoute::icon(mcqSection && hit.bucket == SearchBucket::mock ? SearchBucket::mock : section);
    // The handler keeps its own copy of the hit, so it does not depend on the store's results
    // staying in place while the card exists. Matches are marked for the text the field holds at
    // this moment.
    return new SearchResultCard(icon, SearchCardText::cardView(hit, section), field_->lineEdit()->text(), [this, hit] { openHit(hit); }, parent);
}

// A page that scrolls centres its column beside its scroll bar: the header leaves the bar's room
// at its right too, so the field and the chips stay over the column.
QWidget* GlobalSearchOverlay::headedBy(QScrollArea* area) {
    QScrollBar* bar = area->verticalScrollBar();
    const auto follow = [this, area, bar] {
        // A late call from a page that has been replaced must not move the header, hence the
        // comparison with page_.
        if (page_ == area) headerRow_->setContentsMargins(0, 0, bar->isVisible() ? bar->width() : 0, 0);
    };
    // Queued, because page_ does not point to this area yet while the view is being built; by the
    // time the call is delivered it does. With area as the context object, the connection ends
    // with the page.
    connect(bar, &QScrollBar::rangeChanged, area, follow, Qt::QueuedConnection);
    return area;
}

// Stacks the notices first, then the topic overview, then the sections of hits. rebuild() calls
// this only when results are present, which the dereference below depends on.
QWidget* GlobalSearchOverlay::resultsView() {
    const PageScroll page = PageScroll::make(nullptr, QMargins(Space::s16, Space::s8, Space::s16, Space::s24), Space::s8);
    const SearchResults& results = *store_->results();
    // Matches from the device after a failed search are announced as such above them, with a
    // button that submits the same text again.
    if (store_->fromDevice()) {
        auto* notice = new SearchFailedNotice(QStringLiteral("Couldn't search right now"),
                                              store_->failureLine() + QStringLiteral(" Showing matches saved on this device."),
                                              [this] { store_->submit(store_->text()); }, page.body);
        page.column->addWidget(notice);
        shown_ << notice->title();
    }
    if (results.suggestion && !results.suggestion->isEmpty()) {
        auto* banner = new DidYouMeanBanner(*results.suggestion, page.body);
        connect(banner, &DidYouMeanBanner::chosen, this, [this](const QString& s) { putQuery(s, true); });
        page.column->addWidget(banner);
        shown_ << banner->text();
    }
    if (const auto& o = store_->overview()) {
        auto* card = new TopicOverviewCard(*o, page.body);
        page.column->addWidget(card);
        shown_ << card->texts();
    }
    int sections = 0;
    // The outer loop imposes the chips' order whatever the order of grouped. All has no section of
    // its own, and a chosen bucket makes the loop skip the others.
    for (const std::optional<SearchBucket>& b : chipOrder()) {
        if (!b || (store_->bucket() && store_->bucket() != b)) continue;
        for (const auto& [bucket, entry] : results.grouped) {
            if (bucket != *b || entry.count <= 0) continue;
            ++sections;
            // Errors pass through dedupErrors before they are counted, so the heading states the
            // number of cards under it: a group with a count of 5 whose list comes down to 3 is
            // headed 3.
            const QList<SearchHit> hits = bucket == SearchBucket::error ? GlobalSearchStore::dedupErrors(entry.results) : entry.results;
            const QString header = SearchHitRoute::chipLabel(bucket).toUpper() + QStringLiteral(" · %1").arg(hits.size());
            page.column->addWidget(sectionHeader(header, page.body));
            shown_ << header;
            for (const SearchHit& hit : hits) page.column->addWidget(resultCard(hit, bucket, page.body));
        }
    }
    // Hits in other buckets only (the Notes chip with none among them): said as for no hits at
    // all, under whatever banner stands above, rather than a blank page.
    if (sections == 0) page.column->addWidget(emptyView());
    // The stretch takes up spare height, so the cards of a short page stay at the top.
    page.column->addStretch(1);
    return headedBy(page.area);
}

// The page before there are results: saved, recent and trending searches appear only when their
// lists hold something, the quick searches in any case.
QWidget* GlobalSearchOverlay::coldState() {
    const PageScroll page = PageScroll::make(nullptr, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), Space::s8);
    auto chipsOf = [&](const QStringList& queries, const QString& icon) {
        // The chips wrap onto further lines, 8 apart both ways.
        auto* wrap = new QWidget(page.body);
        wrap->setObjectName(QStringLiteral("queryChips"));
        auto* row = new ChipFlowLayout(wrap, Space::s8);
        row->setContentsMargins(0, 0, 0, 0);
        for (const QString& q : queries) {
            auto* chip = new SearchQueryChip(q, icon, wrap);
            // Submits the chip's text at once and leaves the chosen bucket as it is.
            connect(chip, &SearchQueryChip::chosen, this, [this](const QString& query) { putQuery(query, true); });
            row->addWidget(chip);
        }
        page.column->addWidget(wrap);
    };
    if (!store_->saved().isEmpty()) {
        page.column->addWidget(sectionHeader(QStringLiteral("SAVED · %1").arg(store_->saved().size()), page.body));
        shown_ << QStringLiteral("SAVED · %1").arg(store_->saved().size());
        for (const SavedSearch& s : store_->saved()) {
            auto* row = new SavedSearchRow(s, page.body);
            // The dot and " · new" stay until the list is read again.
            connect(row, &SavedSearchRow::chosen, this, [this, s] {
                // Marking as read is started and not waited for. Without a scope or a service it
                // is skipped and the search goes ahead.
                if (AppScope* scope = AppScope::of(this))
                    if (auto* service = scope->get<GlobalSearchService>())
                        startTask(QStringLiteral("search saved read"), service->markSavedRead(s.id));
                // The bucket goes first, so that the submit in putQuery runs under it. One that
                // fromApi does not know leaves the current choice standing. The store is called
                // directly, without the selection tick of the overlay's own setBucket.
                if (auto b = search_bucket::fromApi(s.bucket)) store_->setBucket(b);
                putQuery(s.q, true);
            });
            connect(row, &SavedSearchRow::deleteRequested, this,
                    [this, id = s.id] { startTask(QStringLiteral("search delete saved"), store_->deleteSaved(id)); });
            page.column->addWidget(row);
            shown_ << row->title();
        }
    }
    if (!store_->recents().isEmpty()) {
        auto* head = new QWidget(page.body);
        auto* h = new QHBoxLayout(head);
        h->setContentsMargins(0, Space::s8, 0, 0);
        h->addWidget(sectionHeader(QStringLiteral("RECENT"), head), 1);
        auto* clear = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Clear"), {},
                                                 [this] { startTask(QStringLiteral("search clear recents"), store_->clearRecents()); }, 28, head);
        clear->setAccessibleName(QStringLiteral("Clear recent searches"));
        h->addWidget(clear);
        page.column->addWidget(head);
        chipsOf(store_->recents(), QStringLiteral("history"));
        shown_ << QStringLiteral("RECENT");
    }
    if (!store_->trending().isEmpty()) {
        page.column->addWidget(sectionHeader(QStringLiteral("TRENDING"), page.body));
        chipsOf(store_->trendingShown(), QStringLiteral("local_fire_department"));
        shown_ << QStringLiteral("TRENDING");
    }
    page.column->addWidget(sectionHeader(QStringLiteral("QUICK SEARCH"), page.body));
    shown_ << QStringLiteral("QUICK SEARCH");
    // One fixed row of the start page: its icon, its two texts and what a press does.
    struct Quick {
        QString icon, title, subtitle;
        std::function<void()> run;
    };
    // The first two leave an unfinished query in the field for the user to complete, without
    // submitting it. The last two only switch the bucket and keep the field's text.
    const QList<Quick> quick{
        {QStringLiteral("tag"), QStringLiteral("Search by MCQ ID"), QStringLiteral("e.g. ZVK-BSP-SH-014 — jumps straight to the MCQ"),
         [this] { putQuery(QStringLiteral("ZVK-"), false); }},
        {QStringLiteral("menu_book"), QStringLiteral("Search by textbook page"), QStringLiteral("e.g. Bailey p.44 — opens the chapter at the page"),
         [this] { putQuery(QStringLiteral("Bailey p."), false); }},
        {QStringLiteral("error_outline"), QStringLiteral("Search your errors"), QStringLiteral("Find mistakes by topic or question"),
         [this] { setBucket(SearchBucket::error); }},
        {QStringLiteral("bookmark"), QStringLiteral("Search bookmarks"), QStringLiteral("Find what you saved"),
         [this] { setBucket(SearchBucket::bookmark); }},
    };
    for (const Quick& q : quick) {
        SearchCardText::CardView view;
        view.title = q.title;
        view.snippet = q.subtitle;
        // Reuses the result card with the subtitle as its snippet, so a long one takes a second
        // line in the same way. The card gets its own copy of run, which therefore outlives this
        // local list.
        auto* card = new SearchResultCard(q.icon, view, QString(), q.run, page.body);
        card->setObjectName(QStringLiteral("quickSearch"));
        page.column->addWidget(card);
    }
    page.column->addStretch(1);
    return headedBy(page.area);
}

void GlobalSearchOverlay::openHit(const SearchHit& hit) {
    Haptics::selection();
    // The click is logged without waiting for an answer, and not at all when there is no scope or
    // service; the hit opens either way.
    if (AppScope* scope = AppScope::of(this))
        if (auto* service = scope->get<GlobalSearchService>())
            startTask(QStringLiteral("search click log"), service->logClick(hit.bucket, hit.id, store_->trimmed()));
    const SearchHitRoute::Target target = SearchHitRoute::forHit(hit);
    // Discussions open through the same call as plain routes. closePage leaves the search page
    // instead of opening another, and nothing stays where it is.
    switch (target.kind) {
    case SearchHitRoute::Target::Kind::route:
    case SearchHitRoute::Target::Kind::discussion: kit_host::openRoute(this, target.route, target.arguments); break;
    case SearchHitRoute::Target::Kind::closePage: close(); break;
    case SearchHitRoute::Target::Kind::nothing: break;
    }
}

void GlobalSearchOverlay::openDirect(const SearchDirect& direct) {
    const std::optional<SearchHitRoute::Target> target = SearchHitRoute::forDirect(direct);
    // A match without a target shows no toast and opens no page.
    if (!target) return;
    if (const QString text = SearchHitRoute::directSnack(direct); !text.isEmpty()) snack(text, 3000);
    kit_host::openRoute(this, target->route, target->arguments);
}

QCoro::Task<void> GlobalSearchOverlay::saveSearch() {
    // The overlay can be closed while the request runs, so after the co_await no member may be
    // touched until self has been checked.
    QPointer<GlobalSearchOverlay> self(this);
    auto save = store_->saveSearch();
    const bool ok = co_await std::move(save);
    if (!self) co_return;
    if (ok) startTask(QStringLiteral("search saved snack"), BottomToast::showSnackBar(this, QStringLiteral("Search saved"), AppTokens::success(this), 3000));
    else snack(QStringLiteral("Could not save — try again."), 4000);
}

// One press starts, the next stops. Starting asks whether speech is available, marks the button as
// listening and then waits for the final words, while partial ones arrive through the speech
// events. The overlay may be gone after each co_await, which is why self is checked before a
// member is used again.
QCoro::Task<void> GlobalSearchOverlay::toggleVoice() {
    QPointer<GlobalSearchOverlay> self(this);
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kSpeechToText));
    if (listening_) {
        auto stop = channel.invoke(QStringLiteral("stop"), QVariant());
        try {
            // A failed stop still ends listening on the page, so the button does not stay in its
            // filled look.
            co_await std::move(stop);
        } catch (...) {
        }
        if (self) setListening(false);
        co_return;
    }
    // Once true, the answer is kept and later presses go straight to listening.
    if (!speechAvailable_) {
        // The handlers are in place before the first call to the speech facility.
        listenForSpeechEvents();
        bool available = false;
        try {
            auto init = channel.invoke(QStringLiteral("initialize"), QVariant());
            available = (co_await std::move(init)).toBool();
        } catch (...) {
            available = false;  // no plug-in, or it refused: asked again on the next press
        }
        if (!self) co_return;
        speechAvailable_ = available;
    }
    if (!speechAvailable_) {
        snack(QStringLiteral("Mic permission denied. Enable in Settings to search by voice."), 4000);
        co_return;
    }
    // Set before the call, because the heard handler ignores words while listening_ is false.
    setListening(true);
    try {
        auto listen = channel.invoke(QStringLiteral("listen"), QVariantMap{{"partialResults", true}, {"listenForSeconds", 20}, {"pauseForSeconds", 2}});
        const QVariant words = co_await std::move(listen);
        if (!self) co_return;
        setListening(false);
        // The final words replace the field's text as typing would, without a submit. A result of
        // nothing but blanks leaves the field as it was.
        if (!words.toString().trimmed().isEmpty()) putQuery(words.toString().trimmed(), false);
    } catch (const std::exception& e) {
        if (!self) co_return;
        const bool wasListening = listening_;  // an error event may have ended it and said so
        setListening(false);
        if (wasListening) snack(QStringLiteral("Mic: ") + QString::fromUtf8(e.what()), 4000);
    }
}

QString GlobalSearchOverlay::speechEventsChannel() { return DictationEvents::channelName(); }

// While it listens (the facility stops by itself after 20 s or 2 s of silence), each partial
// result replaces the field's text as it comes; an error ends listening with its message.
void GlobalSearchOverlay::listenForSpeechEvents() {
    // This is called on each starting press until speech is available, and the guard keeps a
    // second set of connections from being made. The object belongs to the overlay and goes with
    // it.
    if (speechEvents_) return;
    speechEvents_ = new DictationEvents(this);
    connect(speechEvents_, &DictationEvents::stopped, this, [this] { setListening(false); });
    connect(speechEvents_, &DictationEvents::heard, this, [this](const QString& words) {
        // Partial words that arrive after listening has ended are dropped, so they cannot
        // overwrite what the user has typed since.
        if (listening_) putQuery(words, false);
    });
    connect(speechEvents_, &DictationEvents::failed, this, [this](const QString& message) {
        // An error that comes after the end is not shown. Clearing the flag before the message
        // also keeps the handler in toggleVoice quiet, so a failure reported both ways gives one
        // toast.
        if (!listening_) return;
        setListening(false);
        snack(QStringLiteral("Mic: ") + message, 4000);
    });
}

// A filled microphone in the danger colour while listening, the outlined one in the muted
// colour otherwise.
void GlobalSearchOverlay::setListening(bool on) {
    // The flag is set even if the button is gone, since the speech handlers and the destructor go
    // by it. The cast below relies on the constructor having stored a MicButton in mic_.
    listening_ = on;
    if (auto* mic = static_cast<global_search_overlay_detail::MicButton*>(mic_.data())) mic->setListening(on);
}

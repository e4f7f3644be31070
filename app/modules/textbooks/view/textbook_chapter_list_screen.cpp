/*
 * Shows a textbook's chapters as a searchable list of foldable sections and opens the reader on a
 * chosen one. The first show starts load(), which may draw a cached list and then asks the server
 * for chapters, progress and impact figures. The results land in member fields, and rebuild()
 * redraws the whole column from them, so a change to those fields shows only after a rebuild. The
 * coroutines and delayed callbacks hold a QPointer to the screen and test it before using members
 * after a wait, because the screen can be destroyed in the meantime.
 */
#include "app/modules/textbooks/view/textbook_chapter_list_screen.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/end_points.h"
#include "app/helpers/spacing.h"
#include "app/modules/textbooks/store/textbook_api.h"
#include "app/modules/textbooks/textbooks.h"
#include "app/modules/textbooks/view/textbook_view_parts.h"
#include "app/services/cache/cached_http.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/status_strip.h"

Q_LOGGING_CATEGORY(lcTextbookChapters, "pelskora.textbooks")

namespace {
namespace tb_chapters {

constexpr qint64 kChaptersTtlMs = 43'200'000;  // 12 hours
constexpr qint64 kCacheTimeoutMs = 30'000;

// Any tone other than success and warning is drawn as danger. The result names a token rather than
// a fixed colour.
ColorRole toneColor(textbook_records::Tone tone) {
    switch (tone) {
    case textbook_records::Tone::success: return &AppTokens::success;
    case textbook_records::Tone::warning: return &AppTokens::warning;
    default: return &AppTokens::danger;
    }
}

// A result marked as discarded becomes a null Json, so the parsers in textbook_records are handed
// an ordinary value.
Json decode(const QByteArray& body) {
    const Json j = json_kit::parse(body);
    return j.is_discarded() ? Json() : j;
}

// Stands in for a chapter row while loading: a 32 by 32 block where the number badge will be, then
// two bars for the title and the small items under it.
QWidget* rowSkeleton(QWidget* parent) {
    QBoxLayout* row = nullptr;
    QWidget* box = textbook_view::card(parent, &AppTokens::surface, &AppTokens::border, 10, &row, false);
    row->setSpacing(Space::s12);
    row->addWidget(new textbook_view::SkeletonBlock(32, 32, 6, box));
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s8);
    col->addWidget(new textbook_view::SkeletonBlock(12, 220, 8, box));
    col->addWidget(new textbook_view::SkeletonBlock(10, 130, 8, box));
    row->addLayout(col);
    row->addStretch(1);
    return box;
}

// One figure of the banner: label, value in its colour, caption.
QWidget* impactStat(const QString& label, const QString& value, ColorRole color, QWidget* parent) {
    QBoxLayout* col = nullptr;
    QWidget* box = textbook_view::card(parent, &AppTokens::surface, &AppTokens::border, 10, &col, true);
    col->setSpacing(Space::s2);
    col->addWidget(textbook_view::text(label, textbook_view::styled(&AppTokens::overline, &AppTokens::ink2, 700), box, 1));
    auto* figure = textbook_view::text(value, textbook_view::styled(&AppTokens::displayMd, color, 800), box, 1);
    figure->setObjectName(QStringLiteral("impactFigure"));
    col->addWidget(figure);
    col->addWidget(textbook_view::text(QStringLiteral("avg MCQ accuracy"), textbook_view::styled(&AppTokens::caption, &AppTokens::muted), box, 1));
    return box;
}

// A section's fold button: the bar, the name, the "N ch" chip and the chevron that says whether
// the section is open (down: folded, up: open).
class SectionHeader : public Tappable {
public:
    // The open or folded look is fixed here. A header has no way to change it later; a tap leads
    // to a rebuild that makes a new header with the other state. The bar is in the accent colour
    // for a section with a slug and muted for one without.
    SectionHeader(const QString& name, bool slugged, int count, bool expanded, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), onTap_(std::move(onTap)) {
        setAccessibleName(name);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s4, Space::s8, Space::s4, Space::s8);
        row->setSpacing(Space::s8);
        auto* bar = new RoundedBox(slugged ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::muted), {}, 2, this);
        bar->setFixedSize(4, 18);
        row->addWidget(bar);
        row->addWidget(textbook_view::text(name, textbook_view::styled(&AppTokens::titleSm, {}, 700), this, 1), 1);
        QBoxLayout* chipRow = nullptr;
        QWidget* chip = textbook_view::card(this, &AppTokens::surface2, {}, 10, &chipRow, false);
        chipRow->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
        chipRow->addWidget(textbook_view::text(QStringLiteral("%1 ch").arg(count), textbook_view::styled(&AppTokens::caption, &AppTokens::ink2, 600), chip, 1));
        row->addWidget(chip);
        auto* chevron = new KitIconView(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20, &AppTokens::muted, this);
        chevron->setObjectName(QStringLiteral("sectionChevron"));
        row->addWidget(chevron);
        setAccessibleDescription(expanded ? QStringLiteral("Expanded") : QStringLiteral("Collapsed"));
    }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    // Only the focus ring is painted here, one pixel inside the edge so that it is not cut off;
    // the child widgets draw everything else.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace tb_chapters
}  // namespace

// Builds the parts that stay for the screen's life: app bar, search field and scroll area. Only
// the contents of column_ are replaced later. The chapter argument is a chapter number, not a list
// position, and bookPage is used only when that chapter is opened by openRequestedChapter().
TextbookChapterListScreen::TextbookChapterListScreen(Json textbook, std::optional<int> chapter, std::optional<int> bookPage, QWidget* parent)
    : QWidget(parent), textbook_(std::move(textbook)), chapter_(chapter), bookPage_(bookPage) {
    setObjectName(QStringLiteral("textbookChapterList"));
    QString title = textbook_records::textAt(textbook_, "title");
    if (title.isEmpty()) title = QStringLiteral("Textbook");
    setAccessibleName(title);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(textbook_view::appBar(this, textbook_view::text(title, textbook_view::styled(&AppTokens::appBarTitle, {}, 700), nullptr, 1)));
    search_ = new KitTextField(QStringLiteral("Search chapters…"), this);
    search_->setObjectName(QStringLiteral("chapterSearch"));
    search_->lineEdit()->setAccessibleName(QStringLiteral("Search chapters"));
    search_->setLeadingIcon(QStringLiteral("search"));
    // The Clear button sits in the field's own row. If that layout is not a QHBoxLayout the cast
    // gives null and no button is made, which is why setQuery() tests clear_ first.
    if (auto* fieldRow = qobject_cast<QHBoxLayout*>(search_->layout())) {
        clear_ = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Clear"), search_);
        clear_->setObjectName(QStringLiteral("chapterSearchClear"));
        clear_->setAccessibleName(QStringLiteral("Clear"));
        clear_->hide();
        // Clearing the line edit emits textChanged, so setQuery() runs, hides this button and
        // redraws the full list without a further call here.
        connect(clear_, &QAbstractButton::clicked, this, [this] { search_->lineEdit()->clear(); });
        fieldRow->addWidget(clear_);
    }
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) { setQuery(t); });
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s4);
    searchRow->addWidget(search_);
    // The field stands over the chapters' column on a desktop-wide window, not across it.
    col->addWidget(ColumnSides::box(searchRow, this, Space::s16));
    PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s24), 0);
    column_ = scroll.column;
    QPointer<TextbookChapterListScreen> self(this);
    // Placeholder rows are not a list to pull: only a shown list, the empty view or the error
    // view refresh.
    col->addWidget(new AppRefresh([self]() -> QCoro::Task<void> {
                       // While loading_ is set a load is already under way with no chapters to
                       // show, so a pull then ends at once instead of starting another.
                       if (!self || self->loading_) co_return;
                       auto run = self->load(true);
                       co_await std::move(run);
                   },
                                  scroll.area, this),
                   1);
    rebuild();
}

// A widget can be shown many times, for instance after being hidden behind another page. started_
// limits the automatic load to the first show; later loads come from a pull or from the retry
// button.
void TextbookChapterListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("textbook chapters load"), load(false));
}

void TextbookChapterListScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return textbook_view::popOf(this);
    QWidget::keyPressEvent(event);
}

// The query is compared after trimming and lower-casing, so typing a space after "cell" gives the
// same query and causes no redraw. This lower-cased form is also what the "No chapters match"
// message shows.
void TextbookChapterListScreen::setQuery(const QString& text) {
    const QString q = text.trimmed().toLower();
    if (q == query_) return;
    query_ = q;
    if (clear_) clear_->setVisible(!query_.isEmpty());
    rebuild();
}

// Works in two stages. A fresh cached list ends the load early, with only progress and impact
// still fetched. Otherwise a stale list, or any cached one during a forced refresh, is shown while
// the server is asked, and stays if the server fails.
QCoro::Task<void> TextbookChapterListScreen::load(bool forceRefresh) {
    QPointer<TextbookChapterListScreen> self(this);
    // Placeholders appear only when there is nothing to show yet; a refresh leaves the present
    // list on screen. The old error is dropped before the redraw, or a retry that still has no
    // chapters would carry it along.
    loading_ = chapters_.isEmpty();
    error_.reset();
    rebuild();
    const TextbookApi api;
    const QString id = textbook_records::textAt(textbook_, "_id");
    const QUrl primary(EndPoints::api(TextbookApi::chaptersPath(id)));
    HttpHeaders auth;
    auth.set(QStringLiteral("Authorization"), api.token());
    CachedHttpResult cached;
    try {
        auto read = CachedHttp::getJson(primary, tb_chapters::kChaptersTtlMs, forceRefresh, auth, tb_chapters::kCacheTimeoutMs);
        cached = co_await std::move(read);
    } catch (const std::exception&) {
        // A failed cache read counts as having no cached copy, so the load carries on to the
        // requests below instead of ending in an error.
        cached = CachedHttpResult{};
    }
    if (!self) co_return;
    // Only a body that really came from the cache is used here. Any other result is passed over,
    // and the list then comes from the chapters request further down.
    if (cached.fromCache && !cached.body.isEmpty()) {
        const QList<Json> list = textbook_records::extractChapters(tb_chapters::decode(cached.body.toUtf8()));
        // A fresh copy is taken even if its list is empty, which gives the "No chapters uploaded
        // yet" view. The list is drawn before progress and impact are awaited, so slow figures do
        // not hold it back.
        if (!cached.stale && !forceRefresh) {
            chapters_ = list;
            loading_ = false;
            rebuild();
            auto secondary = loadSecondaryOnly(id);
            co_await std::move(secondary);
            if (self) self->openRequestedChapter();
            co_return;
        }
        // An empty list is not worth showing as a stopgap, so what is on screen stays until the
        // server answers. Once a list is set here, chapters_ is no longer empty and a failed
        // request below raises no error view.
        if (!list.isEmpty()) {
            chapters_ = list;
            loading_ = false;
            rebuild();
        }
    }
    // Started together (tasks run until their first wait), awaited in turn.
    auto chaptersTask = api.chapters(id);
    auto progressTask = api.safeGet(TextbookApi::progressPath(id), 8'000);
    auto impactTask = api.safeGet(TextbookApi::impactPath(id), 6'000);
    const std::optional<HttpReply> chaptersReply = co_await std::move(chaptersTask);
    const std::optional<HttpReply> progressReply = co_await std::move(progressTask);
    const std::optional<HttpReply> impactReply = co_await std::move(impactTask);
    if (!self) co_return;
    // Only the chapters reply can fail the load. With no chapters on hand, a 503 gives "Server
    // returned 503. Try again in a moment."; with a list on screen, that list stays and no error
    // is set.
    if (!chaptersReply || chaptersReply->statusCode != 200) {
        if (chapters_.isEmpty())
            error_ = !chaptersReply ? QStringLiteral("Network problem — could not reach the textbook server. Check your connection and try again.")
                                    : QStringLiteral("Server returned %1. Try again in a moment.").arg(chaptersReply->statusCode);
        loading_ = false;
        rebuild();
        co_return;
    }
    qCInfo(lcTextbookChapters).noquote() << QStringLiteral("[TbChapters] status=%1 body_len=%2").arg(chaptersReply->statusCode).arg(chaptersReply->body.size());
    // The result is not used and a failure is ignored, because the list is read from
    // chaptersReply; this call is only about the cached copy. It is awaited before the new list is
    // drawn, so the time it takes delays the redraw.
    try {
        auto refresh = CachedHttp::getJson(primary, tb_chapters::kChaptersTtlMs, true, auth, tb_chapters::kCacheTimeoutMs);
        co_await std::move(refresh);
    } catch (const std::exception&) {
    }
    // The wait above may have outlived the screen, so it is tested again before members are
    // touched.
    if (!self) co_return;
    const Json decoded = tb_chapters::decode(chaptersReply->body);
    chapters_ = textbook_records::extractChapters(decoded);
    // The old figures go before the new ones are applied, and only now that the chapters have
    // arrived. If the progress or impact request gave nothing, its figures are therefore empty
    // after a full load rather than left over from the previous one.
    progress_.clear();
    impact_.clear();
    summary_.reset();
    applySecondary(progressReply, impactReply);
    loading_ = false;
    if (chapters_.isEmpty()) qCInfo(lcTextbookChapters).noquote() << "[TbChapters] empty after parse — chList type=" + QString::fromLatin1(json_kit::kindName(decoded));
    rebuild();
    openRequestedChapter();
}

// Each reply is applied on its own, and a missing one leaves its fields alone. The per-chapter
// impact and the banner's summary come from the same reply and are replaced together, so they
// cannot disagree.
void TextbookChapterListScreen::applySecondary(const std::optional<HttpReply>& progress, const std::optional<HttpReply>& impact) {
    if (progress) progress_ = textbook_records::parseProgress(tb_chapters::decode(progress->body));
    if (impact) {
        textbook_records::Impact parsed = textbook_records::parseImpact(tb_chapters::decode(impact->body));
        impact_ = parsed.byChapter;
        summary_ = parsed.summary;
    }
}

// Either failing leaves everything as it was.
QCoro::Task<void> TextbookChapterListScreen::loadSecondaryOnly(QString textbookId) {
    // The id parameter is taken by value, so the coroutine keeps its own copy across the waits.
    QPointer<TextbookChapterListScreen> self(this);
    const TextbookApi api;
    auto progressTask = api.safeGet(TextbookApi::progressPath(textbookId), 8'000);
    auto impactTask = api.safeGet(TextbookApi::impactPath(textbookId), 6'000);
    const std::optional<HttpReply> progress = co_await std::move(progressTask);
    const std::optional<HttpReply> impact = co_await std::move(impactTask);
    // One good reply is not enough: if only progress arrives, it is not applied either.
    if (!self || !progress || !impact) co_return;
    applySecondary(progress, impact);
    rebuild();
}

// Does nothing when no chapter was asked for or none matches, leaving the list as it is. Numbers
// are compared as doubles, so a request for 3 matches 3.0 but not 3.5; chapters without a number
// are passed over, and the first match wins.
void TextbookChapterListScreen::openRequestedChapter() {
    if (!chapter_) return;
    for (const Json& ch : chapters_) {
        const auto n = textbook_records::numberAt(ch, "chapter_number");
        if (!n || *n != double(*chapter_)) continue;
        QPointer<TextbookChapterListScreen> self(this);
        // The reader goes on top of the list, so that Back from it shows the book's other
        // chapters; a later load (a pull to refresh) opens the named chapter again.
        QTimer::singleShot(0, this, [self, ch] {
            // ch was copied into the callback, so it is still valid if chapters_ has been replaced
            // before the timer fires.
            if (self) self->openChapter(ch, self->bookPage_);
        });
        return;
    }
}

// Serves both a tap on a row, which gives no page, and openRequestedChapter(), which passes the
// requested one. Without a "pdf_url" the reader is not opened and a short message is shown
// instead.
void TextbookChapterListScreen::openChapter(const Json& chapter, std::optional<int> initialBookPage) {
    if (textbook_records::textAt(chapter, "pdf_url").isEmpty()) {
        startTask(QStringLiteral("textbook no pdf"),
                  BottomToast::showSnackBar(this, QStringLiteral("PDF not uploaded for this chapter."), AppTokens::ink(this), 4000));
        return;
    }
    // A chapter with no saved progress is normal, and the reader's arguments are then built with a
    // null pointer.
    const auto entry = progress_.constFind(textbook_records::textAt(chapter, "_id"));
    const textbook_records::ReaderArgs args = textbook_records::ReaderArgs::fromChapter(
        textbook_, chapter, entry == progress_.constEnd() ? nullptr : &*entry, initialBookPage);
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    QPointer<Navigator> guard(navigator);
    // The arguments are turned into a map before the task starts, so the task needs only the map
    // and the navigator and does not touch this screen.
    const QVariantMap map = args.toRoute();
    startTask(QStringLiteral("textbook reader"), [guard, map]() -> QCoro::Task<void> {
        if (!guard) co_return;
        auto push = guard->pushNamed(textbooks::readerRoute(), map);
        co_await std::move(push);
    });
}

// Holds one text per chapter row now built, in screen order. Chapters in folded sections or
// filtered out by the search are not in it.
QStringList TextbookChapterListScreen::rowTexts() const {
    return rowTexts_;
}

// Empties the column and builds it again from the fields, testing loading, error, no chapters and
// list in that order, so loading hides an error and an error hides the empty view. Widgets in the
// column do not survive this call, so pointers to them must not be kept.
void TextbookChapterListScreen::rebuild() {
    clearLayout(column_);
    rowTexts_.clear();
    QWidget* parent = column_->parentWidget();
    const bool list = !loading_ && !error_ && !chapters_.isEmpty();
    // This looks at all the chapters, not at the filtered ones. A search that matches nothing
    // therefore keeps its field, and the user can edit or clear the query.
    search_->setVisible(list);
    if (loading_) {
        for (int i = 0; i < 5; ++i) {
            column_->addWidget(tb_chapters::rowSkeleton(parent));
            column_->addSpacing(Space::s12);
        }
    } else if (error_) {
        QPointer<TextbookChapterListScreen> self(this);
        column_->addWidget(textbook_view::errorState(QStringLiteral("Could not load chapters"), *error_, [self] {
            if (self) startTask(QStringLiteral("textbook chapters retry"), self->load(false));
        }, parent));
    } else if (chapters_.isEmpty()) {
        column_->addWidget(new EmptyState(QStringLiteral("menu_book"), QStringLiteral("No chapters uploaded yet"),
                                          QStringLiteral("Admin will publish chapter PDFs here. Pull down to refresh."), nullptr, parent));
    } else {
        const QList<textbook_records::ChapterSection> sections =
            textbook_records::groupBySection(textbook_records::filterChapters(chapters_, query_));
        // The banner is about the whole book, so it is left out while a search narrows the list.
        if (query_.isEmpty() && summary_) addBanner(*summary_);
        if (sections.isEmpty()) {
            column_->addWidget(new EmptyState(QStringLiteral("search_off"), QStringLiteral("No chapters match \"%1\"").arg(query_), QString(), nullptr, parent));
        }
        for (int i = 0; i < sections.size(); ++i) {
            // By default the first section is open and the others are folded. A stored choice
            // overrides this, but only without a query, since a search must show its matches. With
            // three sections, opening the third stores false for its slug and it stays open;
            // during a search all are open, and afterwards the stored choices apply again.
            const bool open = !query_.isEmpty() || i == 0 || sections.size() == 1;
            addSection(sections[i], folded_.contains(sections[i].slug) && query_.isEmpty() ? !folded_.value(sections[i].slug) : open);
        }
    }
    // The stretch takes up spare height, so a short list stays at the top instead of spreading
    // out.
    column_->addStretch(1);
    emit stateChanged();
}

// Has two forms. With accuracy figures it is a tinted card with a heading, the read and unread
// figures side by side and a footer; without them it is a plain card holding a single sentence.
void TextbookChapterListScreen::addBanner(const Json& summary) {
    QWidget* parent = column_->parentWidget();
    QBoxLayout* col = nullptr;
    const bool figures = textbook_records::impactHasAccuracy(summary);
    QWidget* box = textbook_view::card(parent, figures ? ColorRole(&AppTokens::accentSoft) : ColorRole(&AppTokens::surface), &AppTokens::border, 12, &col, true);
    box->setObjectName(QStringLiteral("readingImpactBanner"));
    auto* headRow = new QHBoxLayout;
    headRow->addWidget(new KitIconView(QStringLiteral("trending_up"), 20, &AppTokens::accent, box));
    const QString heading = figures ? textbook_records::impactHeading(summary) : textbook_records::impactPlainSentence(summary);
    auto* headText = textbook_view::text(heading, textbook_view::styled(figures ? &AppTokens::titleSm : &AppTokens::body, {}, figures ? 700 : 0), box);
    headText->setObjectName(QStringLiteral("impactHeading"));
    headRow->addWidget(headText, 1);
    col->addLayout(headRow);
    if (figures) {
        auto* stats = new QHBoxLayout;
        stats->setSpacing(Space::s12);
        stats->addWidget(tb_chapters::impactStat(QStringLiteral("Chapters READ"), textbook_records::impactFigure(summary, "accuracy_with_read"), &AppTokens::success, box), 1);
        stats->addWidget(tb_chapters::impactStat(QStringLiteral("Chapters UNREAD"), textbook_records::impactFigure(summary, "accuracy_without_read"), &AppTokens::danger, box), 1);
        col->addLayout(stats);
        col->addWidget(textbook_view::text(textbook_records::impactFooter(summary), textbook_view::styled(&AppTokens::caption, &AppTokens::muted), box));
    }
    column_->addWidget(box);
    column_->addSpacing(Space::s16);
}

// The header is always added, but the rows are created only for an open section, so a folded one
// costs no row widgets. Fold state is stored by slug and so survives a rebuild or a refresh.
void TextbookChapterListScreen::addSection(const textbook_records::ChapterSection& section, bool expanded) {
    QWidget* parent = column_->parentWidget();
    QPointer<TextbookChapterListScreen> self(this);
    const QString slug = section.slug;
    auto* header = new tb_chapters::SectionHeader(section.name, !section.slug.isEmpty(), int(section.chapters.size()), expanded, [self, slug, expanded] {
        if (!self) return;
        // The present state becomes the new folded flag: tapping an open section stores true,
        // meaning folded, and tapping a folded one stores false.
        self->folded_.insert(slug, expanded);
        // rebuild() clears the column that holds the very header being tapped. The zero timer lets
        // the tap handler return first, so the header is not removed while its own code is
        // running.
        QTimer::singleShot(0, self, [self] {
            if (self) self->rebuild();
        });
    }, parent);
    header->setObjectName(QStringLiteral("sectionHeader"));
    header->setProperty("expanded", expanded);
    column_->addWidget(header);
    if (expanded)
        for (const Json& ch : section.chapters) {
            column_->addWidget(chapterRow(ch, parent));
            column_->addSpacing(Space::s8);
        }
    column_->addSpacing(Space::s12);
}

QWidget* TextbookChapterListScreen::chapterRow(const Json& chapter, QWidget* parent) {
    const QString id = textbook_records::textAt(chapter, "_id");
    // Both pointers reach into the progress_ and impact_ maps and may be null. They are good only
    // while this row is being built, because a later load replaces those maps; the tap callback
    // must not capture them, and it copies the chapter instead.
    const Json* progress = progress_.contains(id) ? &*progress_.constFind(id) : nullptr;
    const Json* impact = impact_.contains(id) ? &*impact_.constFind(id) : nullptr;
    const QString title = textbook_records::textAt(chapter, "chapter_title");
    QPointer<TextbookChapterListScreen> self(this);
    auto* row = new textbook_view::TapCard(QStringLiteral("Chapter %1: %2").arg(textbook_records::textAt(chapter, "chapter_number"), title),
                                           [self, chapter] {
                                               if (self) self->openChapter(chapter);
                                           }, 10, parent);
    row->setObjectName(QStringLiteral("chapterRow"));
    QBoxLayout* badgeLayout = nullptr;
    QWidget* badge = textbook_view::card(row, &AppTokens::accentSoft, {}, 6, &badgeLayout, true);
    badge->setFixedSize(32, 32);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    auto* number = textbook_view::text(textbook_records::textAt(chapter, "chapter_number"), textbook_view::styled(&AppTokens::caption, &AppTokens::accent, 700), badge, 1);
    number->setAlignment(Qt::AlignCenter);
    badgeLayout->addWidget(number);
    row->row()->addWidget(badge, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s4);
    col->addWidget(textbook_view::text(title, textbook_view::styled(&AppTokens::titleSm, {}, 600), row, 2));
    // The small items wrap onto another line when the row is narrow or the text large,
    // rather than squeezing each other.
    auto* itemsBox = new QWidget(row);
    itemsBox->setObjectName(QStringLiteral("chapterItems"));
    auto* items = new ChipFlowLayout(itemsBox, Space::s8);
    items->setLineGap(Space::s2);
    QStringList texts{title};
    // An empty text adds no widget, so it leaves no gap in the row. Each text shown is also
    // collected for rowTexts(), which keeps that list in step with the screen.
    auto addItem = [&](const QString& t, ColorRole color, int weight) {
        if (t.isEmpty()) return;
        texts << t;
        items->addWidget(textbook_view::text(t, textbook_view::styled(&AppTokens::caption, color, weight), itemsBox, 1));
    };
    addItem(textbook_records::mcqCountText(chapter), &AppTokens::muted, 0);
    // Only the presence of a value that is not null counts; the value itself is not read.
    if (chapter.contains("ai_generated_at") && !chapter["ai_generated_at"].is_null()) addItem(QStringLiteral("AI ready"), &AppTokens::accent, 600);
    addItem(textbook_records::progressText(progress, chapter), &AppTokens::success, 600);
    // The next step dereferences impact whenever this text is not empty, so accuracyText() has to
    // give an empty text for a null impact. Keep that in mind when changing either side.
    const QString accuracy = textbook_records::accuracyText(impact);
    if (!accuracy.isEmpty())
        addItem(accuracy, tb_chapters::toneColor(textbook_records::accuracyTone(textbook_records::numberAt(*impact, "accuracy_pct").value_or(0))), 600);
    col->addWidget(itemsBox);
    row->row()->addLayout(col, 1);
    // This is the same test that openChapter() makes. A row without a PDF gets the cloud icon in
    // the danger colour but can still be tapped, which brings up the message.
    const bool hasPdf = !textbook_records::textAt(chapter, "pdf_url").isEmpty();
    row->row()->addWidget(new KitIconView(hasPdf ? QStringLiteral("chevron_right") : QStringLiteral("cloud_off"), 20,
                                          hasPdf ? &AppTokens::muted : &AppTokens::danger, row), 0, Qt::AlignVCenter);
    // The title comes first, then the small items in the order drawn. rebuild() empties the list
    // beforehand, so rows do not pile up from one redraw to the next.
    rowTexts_ << texts.join(QStringLiteral(" · "));
    return row;
}

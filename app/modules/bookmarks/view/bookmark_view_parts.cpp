/*
 * Builds the widgets that bookmark screens put together and passes their taps on to callbacks or
 * to the navigator. Colours travel as functions that take a context object, not as fixed values,
 * so each widget can look its colour up through the object it is given. The builders hand back a
 * finished widget without keeping it, and the caller places it in a layout. Opening a route and
 * showing a toast start a coroutine through startTask and return at once, so nothing after such a
 * call may count on it having finished.
 */
#include "app/modules/bookmarks/view/bookmark_view_parts.h"

#include <QHBoxLayout>
#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <cmath>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/modules/bookmarks/store/book_mark_store.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/asset_icon.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/status_strip.h"

namespace bookmark_view {

// With a null colour the style is used as it stands. Otherwise the style is wrapped in a function
// that overrides only its colour.
KitText* text(const QString& value, TextRole style, ColourRole colour, QWidget* parent) {
    if (!colour) return new KitText(value, style, parent);
    // Both roles are plain function pointers captured by value, so the wrapper stays valid after
    // this call returns. Style and colour are asked for with the same object.
    return new KitText(value, [style, colour](const QObject* c) { return style(c).withColor(colour(c)); }, parent);
}

// The trailing widgets become children of the bar and are destroyed with it, so a list handed in
// here can't be reused for a second bar.
QWidget* appBar(QWidget* page, const QString& title, const QString& subtitle, std::function<void()> onBack,
                const QList<QWidget*>& trailing) {
    auto* bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("bookmarkAppBar"));
    bar->setMinimumHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 12, 4);
    row->setSpacing(8);
    auto* back = new IconButton(QStringLiteral("arrow_back_ios_new"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("back"));
    // The page is the connection's context, so the handler goes away with the page. onBack is
    // copied into the lambda because the parameter is gone long before the first click.
    QObject::connect(back, &IconButton::clicked, page, [page, onBack] {
        Haptics::selection();
        // A given onBack replaces the pop entirely; a screen that passes one must leave by itself
        // if it wants to.
        if (onBack) return onBack();
        // The navigator is looked up at the click and not while building, when the page may not
        // yet sit under one. Without a navigator the click does nothing more.
        if (Navigator* nav = Navigator::of(page)) nav->maybePop();
    });
    row->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* heading = new KitText(title, &AppTokens::appBarTitle, bar);
    heading->setObjectName(QStringLiteral("title"));
    heading->setSingleLine();
    titles->addWidget(heading);
    if (!subtitle.isEmpty()) {
        auto* under = text(subtitle, &AppTokens::caption, &AppTokens::muted, bar);
        under->setObjectName(QStringLiteral("subtitle"));
        under->setSingleLine();
        titles->addWidget(under);
    }
    row->addLayout(titles, 1);
    for (QWidget* w : trailing) {
        w->setParent(bar);
        row->addWidget(w);
    }
    return bar;
}

// Typing, setting the text from code and the clear button share one path: the field's textChanged
// signal updates the button and then calls onChange. An empty onChange is allowed.
SearchBar::SearchBar(const QString& hint, std::function<void(const QString&)> onChange, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 4, 16, 8);
    row->setSpacing(8);
    ColumnSides::keep(this, 16);
    // One rounded row on surface2: [search icon] field [clear], the clear button only while the
    // field holds text.
    auto* box = new KitTextField(hint, this);
    box->setFillSurface2(true);
    field_ = box->lineEdit();
    field_->setObjectName(QStringLiteral("search"));
    field_->setAccessibleName(hint);
    row->addWidget(box, 1);
    auto* clear = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Clear search"), box);
    clear->setObjectName(QStringLiteral("clearSearch"));
    // The field starts empty and textChanged fires only on a change, so the button has to be
    // hidden by hand here. An explicit hide also keeps it hidden when the bar itself is shown.
    clear->hide();
    clear_ = clear;
    // The icon and the button can go inside the rounded box only if its layout is a horizontal
    // one. With any other layout the clear button moves to the outer row, which reparents it, and
    // there is no search icon.
    if (auto* fieldRow = qobject_cast<QHBoxLayout*>(box->layout())) {
        fieldRow->setSpacing(8);
        auto* icon = new KitIconView(QStringLiteral("search"), 20, &AppTokens::muted, box);
        icon->setObjectName(QStringLiteral("searchIcon"));
        fieldRow->insertWidget(0, icon);
        fieldRow->addWidget(clear);
    } else {
        row->addWidget(clear);
    }
    // The local variable named clear hides the method of the same name, hence the this-> in the
    // call.
    connect(clear, &IconButton::clicked, this, [this] { this->clear(); });
    connect(field_, &QLineEdit::textChanged, this, [this, onChange](const QString& t) {
        clear_->setVisible(!t.isEmpty());
        if (onChange) onChange(t);
    });
}

// QLineEdit emits textChanged only when the text really changes, so clearing an already empty
// field doesn't call onChange.
void SearchBar::clear() { field_->clear(); }

namespace {

// Two shapes: a question card stacks a short line, three text lines and a tall block, while the
// other form is a 40 by 40 tile beside two lines, the same tile size nodeCard uses.
QWidget* bookmarkSkeletonCard(bool questionCard, QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    if (questionCard) {
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(14, 14, 14, 14);
        column->setSpacing(8);
        column->addWidget(new SkeletonLine(12, 60, 6, card));
        for (double w : {SkeletonLine::kInfinite, 260.0, 180.0}) column->addWidget(new SkeletonLine(12, w, 6, card));
        column->addWidget(new SkeletonLine(80, SkeletonLine::kInfinite, 10, card));
        return card;
    }
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(new SkeletonLine(40, 40, 10, card));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(8);
    lines->addWidget(new SkeletonLine(12, SkeletonLine::kInfinite, 6, card));
    lines->addWidget(new SkeletonLine(10, 120, 5, card));
    row->addLayout(lines, 1);
    return card;
}

}  // namespace

// The stretch at the end takes up the spare height, so a few cards stay at the top instead of
// spreading out. With rows at 0 or below the list is just empty space.
QWidget* loadingList(int rows, bool questionCards, QWidget* parent) {
    PageScroll scroll = PageScroll::make(parent, QMargins(16, 4, 16, 16), 10);
    scroll.area->setObjectName(QStringLiteral("loadingList"));
    for (int i = 0; i < rows; ++i) scroll.column->addWidget(bookmarkSkeletonCard(questionCards, scroll.body));
    scroll.column->addStretch(1);
    return scroll.area;
}

// The label decides whether there is a button: with an empty one, onButton is dropped even if it
// was given.
QWidget* emptyView(const QString& icon, const QString& title, const QString& message, QWidget* parent,
                   const QString& buttonLabel, std::function<void()> onButton) {
    PageScroll scroll = PageScroll::make(parent, QMargins(24, 32, 24, 24), 0);
    scroll.area->setObjectName(QStringLiteral("emptyView"));
    QWidget* action = nullptr;
    if (!buttonLabel.isEmpty()) {
        CustomButton::Props props;
        props.text = buttonLabel;
        props.icon = QStringLiteral("refresh");
        props.onTap = std::move(onButton);
        props.height = 40;
        props.width = 180;
        props.textColor = &AppTokens::accent;
        auto* button = new CustomButton(props, scroll.body);
        button->setObjectName(QStringLiteral("emptyAction"));
        button->setAccessibleName(buttonLabel);
        action = button;
    }
    auto* block = new EmptyState(icon, title, message, action, scroll.body);
    block->setObjectName(QStringLiteral("emptyState"));
    scroll.column->addWidget(block);
    scroll.column->addStretch(1);
    return scroll.area;
}

QWidget* noMatches(QWidget* parent, std::function<void()> onClear) {
    return emptyView(QStringLiteral("search_off"), QStringLiteral("No matches"), QStringLiteral("Try a different search term."), parent,
                     QStringLiteral("Clear search"), std::move(onClear));
}

// Both forms end up exactly size by size. For 40 the icon is 20 and the drawn tile's corner radius
// 10; the radius divides by 4.0 to keep fractions, so 30 gives 7.5.
QWidget* iconTile(const QString& icon, ColourRole accent, ColourRole tint, int size, QWidget* parent) {
    // A shipped picture ("assets/…") is painted whole in the accent on the tint.
    if (icon.startsWith(QLatin1String("assets/"))) {
        auto* picture = new AssetIcon(icon, QStringLiteral("quiz"), size / 2, accent, parent);
        picture->setTile(tint, size);
        picture->setFixedSize(size, size);
        return picture;
    }
    auto* tile = new RoundedBox(tint, nullptr, size / 4.0, parent);
    tile->setFixedSize(size, size);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new KitIconView(icon, size / 2, accent, tile), 0, Qt::AlignCenter);
    return tile;
}

// The subtitle has three forms: none when empty, one line when there are no icons, or a row of
// facts when there are. mutedSubtitle counts only for the single line; facts take the accent.
QWidget* nodeCard(const QString& icon, ColourRole accent, ColourRole tint, const QString& title, const QString& subtitle,
                  std::function<void()> onTap, QWidget* parent, bool mutedSubtitle, const QStringList& subtitleIcons) {
    auto* frame = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    auto* outer = new QVBoxLayout(frame);
    // The 2 pixel inset leaves the frame's border uncovered by the tap area, and 14 less 2 gives
    // the 12 passed to that area, so the two curves run parallel.
    outer->setContentsMargins(2, 2, 2, 2);
    auto* card = new HoverTapArea(std::move(onTap), 12, 0.06, frame);
    card->setObjectName(QStringLiteral("card"));
    // Only the accessible name falls back to "Untitled"; the visible heading keeps the empty
    // title.
    card->setAccessibleName(title.isEmpty() ? QStringLiteral("Untitled") : title);
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(iconTile(icon, accent, tint, 40, card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* heading = text(title, &AppTokens::titleSm, &AppTokens::ink, card);
    heading->setObjectName(QStringLiteral("cardTitle"));
    heading->setMaxLines(2);
    texts->addWidget(heading);
    if (!subtitle.isEmpty() && !subtitleIcons.isEmpty()) {
        // [icon] part  [icon] part: each " · " part of the line after its own small icon.
        auto* facts = new QHBoxLayout;
        facts->setSpacing(4);
        // The separator must match exactly, spaces included. "3 topics · 12 questions" gives two
        // facts, while "3 topics·12 questions" stays one.
        const QStringList parts = subtitle.split(QStringLiteral(" · "));
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0) facts->addSpacing(8);
            // When there are more parts than icons the last icon repeats: three parts with two
            // icons show the second icon twice. last() is evaluated on every pass and needs a
            // non-empty list, which the branch condition ensures.
            facts->addWidget(new KitIconView(subtitleIcons.value(i, subtitleIcons.last()), 13, accent, card));
            auto* fact = text(parts[i], &AppTokens::caption, accent, card);
            fact->setObjectName(QStringLiteral("cardFact"));
            facts->addWidget(fact);
        }
        facts->addStretch(1);
        texts->addLayout(facts);
    } else if (!subtitle.isEmpty()) {
        auto* under = text(subtitle, &AppTokens::caption, mutedSubtitle ? &AppTokens::muted : accent, card);
        under->setObjectName(QStringLiteral("cardSubtitle"));
        texts->addWidget(under);
    }
    row->addLayout(texts, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, card));
    return frame;
}

// A letter must follow the opening bracket, after optional spaces or a slash, for the text to
// count as HTML. "3 < 5" therefore comes back untouched, and so does text that holds entities but
// no tag. "<p>A</p><p>B</p>" becomes A and B on two lines. Only converted text is trimmed.
QString plainText(const QString& maybeHtml) {
    static const QRegularExpression tag(QStringLiteral("<\\s*/?[a-zA-Z][^>]*>"));
    if (!maybeHtml.contains(tag)) return maybeHtml;
    QString text = QTextDocumentFragment::fromHtml(maybeHtml).toPlainText();
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text.trimmed();
}

// The height follows the document: it is set once now and again whenever the layout reports a new
// size, such as after a width change rewraps the text. The connection belongs to the current
// document's layout, so an edit given another document needs a new call.
void fitHeight(QTextEdit* edit) {
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPointer<QTextEdit> guard(edit);
    const auto fit = [guard](const QSizeF& size) {
        if (!guard) return;
        const QMargins m = guard->contentsMargins();
        // Rounding up keeps the last line from being cut. A document 41.2 high with margins of 4
        // above and below and no frame gives 42 + 8 = 50.
        guard->setFixedHeight(int(std::ceil(size.height())) + m.top() + m.bottom() + 2 * guard->frameWidth());
    };
    QObject::connect(edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, edit, fit);
    fit(edit->document()->size());
}

// Callers must lay out the returned widget and not the child they passed, since the two are the
// same only when the question id is empty. The collection, question id and surface together name
// the strokes to show.
QWidget* inkOver(QWidget* child, const QString& collection, const QString& questionId, const QString& surface, QWidget* parent) {
    if (questionId.isEmpty()) return child;
    auto* service = AppScope::find<solution_annotation::AnnotationService>(parent);
    auto* layer = new InkAnnotationLayer(service, {collection, questionId, surface}, child, false, parent);
    layer->setObjectName(QStringLiteral("ink:") + surface);
    return layer;
}

namespace {

// The parameters are taken by value because the coroutine can still be suspended after push() has
// returned, when references to its arguments might dangle.
QCoro::Task<void> bookmarkOpenOn(QPointer<Navigator> navigator, QString route, QVariant arguments) {
    if (!navigator) co_return;
    auto open = navigator->pushNamed(route, arguments);
    co_await std::move(open);
}

}  // namespace

// Does nothing when the widget has no navigator above it. The route is part of the task's name,
// which tells one opening from another.
void push(QWidget* from, const QString& route, const QVariant& arguments) {
    Navigator* navigator = Navigator::of(from);
    if (!navigator) return;
    startTask(QStringLiteral("bookmarks open ") + route, bookmarkOpenOn(QPointer<Navigator>(navigator), route, arguments));
}

void toast(QWidget* from, const QString& message) {
    startTask(QStringLiteral("bookmarks toast"), BottomToast::showBottomToastOverlay(AppTokens::accent(from), from, message));
}

BookMarkStore* storeOf(const QWidget* screen) { return AppScope::find<BookMarkStore>(screen); }

// Call this from the page's own paintEvent, as Qt doesn't allow painting a widget outside it. The
// painter ends on return, so the caller can then open its own. The colour is read at each call, so
// a repaint is enough to pick up a new theme.
void paintScaffold(QWidget* page) {
    QPainter p(page);
    p.fillRect(page->rect(), AppTokens::scaffold(page));
}

}  // namespace bookmark_view

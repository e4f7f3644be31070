/*
 * Lists the highlights of a text in a sheet where each can be recoloured or deleted, or all
 * cleared. The sheet knows its data only through the HighlightManagerSource: list() gives the
 * current highlights, save() takes the complete new list. Every edit follows the same path: read
 * the list afresh, change it, save it, then rebuild() the rows from what list() returns. show()
 * makes a source backed by the annotation service, while openInView() takes one from its caller.
 * shown_ is the list the rows were built from, and the buttons refer to it by index.
 */
#include "app/widgets/highlight_manager_sheet.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/services/annotations/highlight_marks.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/annotation_tool_button.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace {

using solution_annotation::HighlightAnnotation;

// The colour bar of a row: 4 × 38 in the highlight's swatch at 85 %.
QWidget* managerColorBar(const QString& color, QWidget* parent) {
    // The colour is looked up once and captured by value, so the bar does not depend on the
    // highlight's lifetime.
    const quint32 argb = solution_annotation::swatchArgb(color);
    auto* bar = new RoundedBox([argb](const QObject*) { return kit_color::at(QColor::fromRgba(argb), 0.85); },
                               [](const QObject*) { return QColor(Qt::transparent); }, 2, parent);
    bar->setFixedSize(4, 38);
    return bar;
}

// Opens at 420 (less on a short window) and never passes 78 % of the window: a long list
// scrolls inside the sheet rather than growing it. The kit holds the sheet to these shares of
// the window's height, so the ceiling holds as the window is resized too.
void fitHighlightManager(QWidget* sheet, const QWidget* window) {
    constexpr double kMaxShare = 0.78;
    // A window 800 high gives 420 / 800 = 0.525. At 500 the quotient would be 0.84, so 0.78
    // applies and the sheet opens at 390. Without a window, or with one of height 0, the ceiling
    // is used and nothing is divided by zero.
    const double share = window && window->height() > 0 ? std::min(kMaxShare, 420.0 / window->height()) : kMaxShare;
    // The second share must not exceed the first: in a window 1600 high the sheet opens at 0.2625,
    // which is already under 0.3.
    kit_host::setDraggableSheetHeight(sheet, share, std::min(share, 0.3), kMaxShare);
}

}  // namespace

// Builds the fixed frame of handle, header and scroll area; all that depends on the highlights is
// left to rebuild().
HighlightManagerSheet::HighlightManagerSheet(HighlightManagerSource source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)) {
    setAccessibleName(QStringLiteral("Manage highlights"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 10, 16, 16);
    col->setSpacing(10);
    auto* handle = new RoundedBox(&AppTokens::border, [](const QObject*) { return QColor(Qt::transparent); }, 2, this);
    handle->setFixedSize(40, 4);
    col->addWidget(handle, 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new KitIconView(QStringLiteral("format_color_text"), 20, &AppTokens::accent, this));
    // Starts empty, as rebuild() writes the title with the current count.
    title_ = new KitText(QString(), [](const QObject* c) {
        TextStyle s = AppTokens::appBarTitle(c);
        s.font.setWeight(QFont::ExtraBold);
        return s;
    }, this);
    header->addWidget(title_, 1);
    auto* clear = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::dangerLink, QStringLiteral("Clear all"), QStringLiteral("cleaning_services"),
                                             [this] { clearAll(); }, 32, this);
    clear->setAccessibleName(QStringLiteral("Clear all highlights"));
    clearButton_ = clear;
    header->addWidget(clear);
    col->addLayout(header);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    list_ = new QVBoxLayout(inner);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(6);
    scroll->setWidget(inner);
    col->addWidget(scroll, 1);
    // Comes last because rebuild() uses title_, clearButton_ and list_.
    rebuild();
}

int HighlightManagerSheet::rowCount() const { return int(shown_.size()); }
QString HighlightManagerSheet::titleText() const { return title_->text(); }
// Asks isHidden() rather than isVisible(): the latter is false for each child while the sheet
// itself is not on screen yet.
bool HighlightManagerSheet::clearAllShown() const { return !clearButton_->isHidden(); }
// An index outside the rows gives an empty string.
QString HighlightManagerSheet::snippetAt(int index) const {
    return index >= 0 && index < shown_.size() ? highlight_marks::snippet(source_.sourceText, shown_[index]) : QString();
}

// Reads the source again and makes title, button and rows from that one reading. shown_ and the
// rows must be replaced together, since row i acts on shown_[i].
void HighlightManagerSheet::rebuild() {
    shown_ = source_.list ? source_.list() : QList<HighlightAnnotation>();
    title_->setText(QStringLiteral("Manage highlights · ") + QString::number(shown_.size()));
    clearButton_->setVisible(!shown_.isEmpty());
    // Recolouring and deleting get here from a button inside one of these rows while its click is
    // still being handled, so the rows must not be destroyed on the spot.
    clearLayout(list_);
    QWidget* host = list_->parentWidget();
    if (shown_.isEmpty()) {
        list_->addWidget(new KitText(source_.emptyText, [](const QObject* c) { return AppTokens::base(c, 500, 13, AppTokens::muted(c)); }, host));
        // The stretch, here and after the rows, keeps the content at the top of the scroll area.
        list_->addStretch(1);
        return;
    }
    for (int i = 0; i < shown_.size(); ++i) {
        const HighlightAnnotation& h = shown_[i];
        auto* row = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, host);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(10, 8, 6, 8);
        line->setSpacing(10);
        line->addWidget(managerColorBar(h.color, row), 0, Qt::AlignTop);
        auto* middle = new QVBoxLayout;
        middle->setSpacing(6);
        auto* snippet = new KitText(highlight_marks::snippet(source_.sourceText, h), [](const QObject* c) {
            TextStyle s = AppTokens::caption(c);
            s.color = AppTokens::ink(c);
            return s;
        }, row);
        snippet->setMaxLines(3);
        snippet->setProperty("textMayBeCut", true);
        middle->addWidget(snippet);
        auto* dots = new QHBoxLayout;
        dots->setSpacing(6);
        for (const QString& name : solution_annotation::highlightColorNames()) {
            auto* dot = AnnotationToolButton::swatch(solution_annotation::swatchArgb(name), QStringLiteral("Recolor ") + name, 22, row);
            // The stored colour is brought to its canonical name first, as it is compared with the
            // names in the palette.
            dot->setActive(solution_annotation::canonicalColorName(h.color) == name);
            // The index is captured by value and holds until the next rebuild(), which makes new
            // buttons with new indexes.
            connect(dot, &QAbstractButton::clicked, this, [this, i, name] { recolorAt(i, name); });
            dots->addWidget(dot);
        }
        dots->addStretch(1);
        middle->addLayout(dots);
        line->addLayout(middle, 1);
        auto* remove = new AnnotationToolButton(QStringLiteral("delete"), QStringLiteral("Delete highlight"), AnnotationToolButton::Look::danger, row);
        connect(remove, &QAbstractButton::clicked, this, [this, i] { deleteAt(i); });
        line->addWidget(remove, 0, Qt::AlignTop);
        list_->addWidget(row);
    }
    list_->addStretch(1);
}

// Looks the highlight up by value in a fresh list, because save() replaces everything and saving
// from shown_ would lose marks added elsewhere. With A, B shown and C, A, B now in the source,
// deleting row 1 finds B at 2 and saves C, A. If the highlight is gone, nothing is saved.
void HighlightManagerSheet::deleteAt(int index) {
    if (index < 0 || index >= shown_.size()) return;
    QList<HighlightAnnotation> next = source_.list ? source_.list() : QList<HighlightAnnotation>();
    const qsizetype at = next.indexOf(shown_[index]);
    if (at < 0) return;
    next.removeAt(at);
    if (source_.save) source_.save(next);
    rebuild();
}

// Takes the same way as deleteAt(), but replaces the entry in its place, so the order of the list
// is kept.
void HighlightManagerSheet::recolorAt(int index, const QString& color) {
    if (index < 0 || index >= shown_.size()) return;
    QList<HighlightAnnotation> next = source_.list ? source_.list() : QList<HighlightAnnotation>();
    const qsizetype at = next.indexOf(shown_[index]);
    // Changed elsewhere meanwhile: nothing to recolour.
    if (at < 0) return;
    // The new mark covers the same range of the same source text; only the colour comes from the
    // dot.
    HighlightAnnotation h;
    h.startOffset = next[at].startOffset;
    h.endOffset = next[at].endOffset;
    h.sourceHash = next[at].sourceHash;
    h.color = color;
    next[at] = h;
    if (source_.save) source_.save(next);
    rebuild();
}

// Saves an empty list without comparing it with shown_, so highlights added since the last rebuild
// go too. The sheet then closes, as nothing is left to manage.
void HighlightManagerSheet::clearAll() {
    if (source_.save) source_.save({});
    rebuild();
    kit_host::close(this);
}

QCoro::Task<void> HighlightManagerSheet::show(QWidget* context, solution_annotation::AnnotationService* service, QString collection,
                                              QString questionId, QString sourceText) {
    // Both objects may be destroyed during the waits below, so they are held by guarded pointers
    // from the start; the strings are taken by value for the same reason.
    QPointer<QWidget> where(context);
    QPointer<solution_annotation::AnnotationService> svc(service);
    const QString surface = QStringLiteral("explanation");
    if (svc) {
        auto fetch = svc->fetch(collection, questionId, surface);
        co_await std::move(fetch);
    }
    // The page may have been left during the fetch. The sheet is made only after this check, so
    // there is nothing to clean up.
    if (!where || !where->isVisible()) co_return;
    HighlightManagerSource source;
    source.sourceText = sourceText;
    source.emptyText = QStringLiteral("No highlights yet on this surface.");
    // Reads the service's cache on each call, so an edit appears in the rows once the cache holds
    // it. A missing service or bundle counts as no highlights.
    source.list = [svc, collection, questionId] {
        const auto b = svc ? svc->cachedFor(collection, questionId) : nullptr;
        return b ? b->highlights : QList<HighlightAnnotation>();
    };
    // Replaces only the highlights of the bundle and leaves its other content alone.
    source.save = [svc, collection, questionId, surface](QList<HighlightAnnotation> next) {
        if (svc) svc->mutateAndSave(collection, [next](solution_annotation::AnnotationBundle& b) { b.highlights = next; }, questionId, surface);
    };
    auto* sheet = new HighlightManagerSheet(std::move(source));
    fitHighlightManager(sheet, where->window());
    auto shown = kit_host::showSheet(where, sheet);
    co_await std::move(shown);
}

// Can be called from ordinary code: the waiting is done in a task of its own. No fetch is made, so
// the source must be ready to answer list() as soon as the sheet is built.
void HighlightManagerSheet::openInView(QWidget* context, HighlightManagerSource source) {
    auto* sheet = new HighlightManagerSheet(std::move(source));
    fitHighlightManager(sheet, context ? context->window() : nullptr);
    QPointer<QWidget> where(context);
    startTask(QStringLiteral("highlight manager"), [where, sheet]() -> QCoro::Task<void> {
        // The sheet has no parent yet, so with no widget to show it on it has to be deleted here.
        // A null context ends up here as well.
        if (!where) {
            delete sheet;
            co_return;
        }
        auto shown = kit_host::showSheet(where, sheet);
        co_await std::move(shown);
    });
}

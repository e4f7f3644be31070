/*
 * Shows question text with highlights laid over it, and turns selections in that text into
 * highlights stored as offsets into the source text. A finished selection in a text stretch goes
 * to setSelection, which keeps the text and its appearance number; a colour or the eraser then
 * anchors that pair in the source and changes highlights_. Edits go through persist, which
 * rebuilds the view, refreshes the bar, signals the change and saves the list. The first show
 * queues a load that fetches the stored bundle, takes in older highlights and replaces highlights_
 * with those that fit the current text.
 */
#include "app/widgets/highlighted_smart_content.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/services/annotations/highlight_marks.h"
#include "app/services/annotations/legacy_highlight_migration.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/annotation_tool_button.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/highlight_manager_sheet.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/rich_text_view.h"

using solution_annotation::HighlightAnnotation;

HighlightedSmartContent::HighlightedSmartContent(solution_annotation::AnnotationService* service, Props props, ViewFactory makeView,
                                                 Lookup lookup, QWidget* parent)
    : QWidget(parent), service_(service), props_(std::move(props)), makeView_(std::move(makeView)), lookup_(std::move(lookup)) {
    // The bar and its buttons have to exist before the closing calls, because refreshToolbar uses
    // the eraser, clear, ask and define buttons without null checks.
    setAccessibleName(QStringLiteral("Highlighted content"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);

    // The highlighter bar floats over the content's bottom edge, centred, while shown: it is a
    // child outside the column, so showing it never pushes the text or the host's cards below.
    auto* bar = new RoundedBox(&AppTokens::surface, &AppTokens::border, 22, this);
    bar->setObjectName(QStringLiteral("HighlighterToolbar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);
    // Swatches are appended in the order of highlightColorNames(), and refreshToolbar relies on
    // that order to pair swatch i with name i.
    for (const QString& name : solution_annotation::highlightColorNames()) {
        auto* swatch = AnnotationToolButton::swatch(solution_annotation::swatchArgb(name), QStringLiteral("Highlight ") + name, 28, bar);
        connect(swatch, &QAbstractButton::clicked, this, [this, name] { chooseColor(name); });
        swatches_.append(swatch);
        row->addWidget(swatch);
    }
    // Returns the new button so that the ones whose state changes later can be kept in members;
    // the rest need only their click connection.
    auto add = [&](const char* icon, const char* label, AnnotationToolButton::Look look, void (HighlightedSmartContent::*action)()) {
        auto* b = new AnnotationToolButton(QString::fromLatin1(icon), QString::fromUtf8(label), look, bar);
        connect(b, &QAbstractButton::clicked, this, action);
        row->addWidget(b);
        return b;
    };
    eraserButton_ = add("cleaning_services", "Eraser", AnnotationToolButton::Look::plain, &HighlightedSmartContent::toggleEraser);
    add("touch_app", "Apply to selection", AnnotationToolButton::Look::plain, &HighlightedSmartContent::applyHighlight);
    clearButton_ = add("layers_clear", "Clear all", AnnotationToolButton::Look::plain, &HighlightedSmartContent::clearAll);
    add("edit_note", "Manage highlights", AnnotationToolButton::Look::accent, &HighlightedSmartContent::openManager);
    askButton_ = add("psychology", "Ask Vidir about selection", AnnotationToolButton::Look::plain, &HighlightedSmartContent::askAboutSelection);
    defineButton_ = add("menu_book", "Define / translate", AnnotationToolButton::Look::plain, &HighlightedSmartContent::defineSelection);
    add("close", "Done", AnnotationToolButton::Look::plain, &HighlightedSmartContent::done);
    toolbar_ = bar;
    bar->hide();
    rebuildView();
    refreshToolbar();
}

// Names this bundle in the service's record of finished legacy migrations, so the mark belongs to
// one collection, question and surface.
QString HighlightedSmartContent::bundleKey() const {
    return solution_annotation::bundleKey(props_.collection, props_.questionId, props_.surface);
}

// Marks are laid into the untouched props_.text on each call, never into an already marked text,
// so the stored offsets stay valid however often the view is rebuilt.
QString HighlightedSmartContent::renderSource() const { return highlight_marks::renderSource(props_.text, highlights_); }

// Swaps in a freshly made view, since the marks are part of the text given to the factory. The new
// view needs its own selection connections, and the bar must be placed again because the new child
// stacks above it. Without a factory an empty widget takes the place.
void HighlightedSmartContent::rebuildView() {
    QWidget* next = makeView_ ? makeView_(renderSource(), props_.fontSize, this) : new QWidget(this);
    if (view_) {
        column_->replaceWidget(view_, next);
        // deleteLater keeps the old view alive until control returns to the event loop, so it is
        // hidden first and does not show beside its replacement.
        view_->hide();
        view_->deleteLater();
    } else {
        column_->insertWidget(0, next);
    }
    view_ = next;
    watchSelections(view_);
    placeToolbar();
}

void HighlightedSmartContent::placeToolbar() {
    if (!toolbar_) return;
    // A content shorter than the bar keeps room for it, so the bar is never cut off at the top.
    setMinimumHeight(toolbarVisible_ ? toolbar_->sizeHint().height() : 0);
    const QSize hint = toolbar_->sizeHint();
    // A view narrower than the bar squeezes the bar to its own width, which keeps the x position
    // at zero or more.
    const int w = std::min(hint.width(), width());
    const int h = hint.height();
    // The content's own height: a host that gives this view more room than the text needs
    // leaves the bar on the text's last lines, not adrift below them.
    int contentBottom = height();
    if (view_) contentBottom = std::min(contentBottom, view_->hasHeightForWidth() ? view_->heightForWidth(width()) : view_->sizeHint().height());
    // With a 600 by 300 widget, text 200 high and a 400 by 44 bar, the bar lands at x 100, y 156.
    // Text only 30 high would give y -14, which the clamp lifts to 0. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow, while the
    // widget is still shorter than the bar.
    toolbar_->setGeometry((width() - w) / 2, std::clamp(contentBottom - h, 0, std::max(0, height() - h)), w, h);
    // Views made by rebuildView are newer children than the bar and would otherwise cover it.
    toolbar_->raise();
}

void HighlightedSmartContent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeToolbar();
}

// Every text stretch of the view reports finished selections; the appearance number counts
// the same text in the stretches before it, so the highlight lands on what was selected.
void HighlightedSmartContent::watchSelections(QWidget* view) {
    const QList<RichTextView*> texts = view->findChildren<RichTextView*>();
    for (RichTextView* text : texts) {
        connect(text, &RichTextView::selectionFinished, this, [this, texts, text] {
            const QString selected = text->selectedText();
            if (selected.isEmpty()) return;
            // Counts from zero: if the selected word appears twice in the first stretch and once
            // earlier in this one, the result is 2 + 1 = 3, meaning the fourth appearance. Earlier
            // stretches are searched to their full length, this one only up to the selection's
            // start.
            int before = 0;
            for (RichTextView* other : texts) {
                if (other == text) break;
                before += highlight_marks::occurrenceBefore(other->plainText(), selected, other->plainText().size());
            }
            setSelection(selected, before + highlight_marks::occurrenceBefore(text->plainText(), selected, text->selectionStart()));
        });
    }
}

void HighlightedSmartContent::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // One turn later, so a host that finds the service in its own show can hand it over first.
    if (!loadStarted_) {
        // Set before the timer fires, so hiding and showing the widget again in the meantime does
        // not queue a second load.
        loadStarted_ = true;
        QTimer::singleShot(0, this, [this] { load(); });
    }
}

// Fetches the bundle, merges legacy highlights if there are any, and publishes the result. With no
// service it returns at once, and as loadStarted_ is already set, a later show does not try again.
void HighlightedSmartContent::load() {
    loadStarted_ = true;
    if (!service_) return;
    QPointer<HighlightedSmartContent> self(this);
    auto service = service_;
    // The task works on its own copy of the props, because the widget may be destroyed while the
    // fetch is pending.
    const Props p = props_;
    startTask(QStringLiteral("highlighted content load"), [self, service, p]() -> QCoro::Task<void> {
        auto fetch = service->fetch(p.collection, p.questionId, p.surface);
        const auto bundle = co_await std::move(fetch);
        // Both pointers are weak, and either object can go away during the wait, so nothing of
        // theirs is touched before this check.
        if (!self || !service) co_return;
        const QString hash = solution_annotation::sourceHash(p.text);
        const QString key = self->bundleKey();
        std::optional<Json> legacy = bundle->legacy;
        // The question's own legacy highlights move in once per account and question: a
        // migrated highlight the student deleted or recoloured does not come back.
        if (!legacy && p.hasLegacyHighlights && p.legacyOps && !p.legacyOps->isEmpty() && !service->legacyMigrated(key)) {
            // Wraps the question's own operations in the same {"ops": [...]} object form that the
            // migration reads, so both legacy origins share one path below.
            Json ops = Json::array();
            for (const Json& op : *p.legacyOps) ops.push_back(op);
            legacy = Json{{"ops", ops}};
            bundle->legacy = legacy;
        }
        QList<HighlightAnnotation> all = bundle->highlights;
        int added = 0;
        if (legacy) {
            const QList<HighlightAnnotation> migrated = legacy_highlight_migration::migrateLegacyToPortable(all, legacy);
            // The growth of the list is the number reported to the student: 2 stored highlights
            // and 5 after the merge give "Restored 3 highlights", while a growth of 1 takes the
            // singular.
            added = int(migrated.size() - all.size());
            all = migrated;
            // Stores the merged list and drops the legacy part in the same change, so the next
            // load finds no legacy data in the bundle to merge again.
            service->mutateAndSave(p.collection, [migrated](solution_annotation::AnnotationBundle& b) {
                b.highlights = migrated;
                b.legacy.reset();
            }, p.questionId, p.surface);
            service->markLegacyMigrated(key);
        }
        QList<HighlightAnnotation> shown;
        // Highlights with no hash are accepted as they are. One that carries the hash of a
        // different text is not shown, as its offsets would mark the wrong words here.
        for (const HighlightAnnotation& h : all)
            if (!h.sourceHash || *h.sourceHash == hash) shown.append(h);
        self->highlights_ = shown;
        // The state is complete before the signals go out, so a slot that reads highlights() or
        // loaded() sees the final values.
        self->loaded_ = true;
        self->rebuildView();
        self->refreshToolbar();
        emit self->highlightsChanged();
        emit self->loadedChanged();
        if (added > 0) {
            const QString message = QStringLiteral("Restored ") + QString::number(added) + QStringLiteral(" highlight") +
                                    (added == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" from your previous review");
            // Waits one event loop turn after the signals, then shows the message only if the
            // widget still exists and is on screen.
            QTimer::singleShot(0, self, [self, message] {
                if (self && self->isVisible()) self->say(message, 3000);
            });
        }
    });
}

// Sends the message two ways: as a signal for the host and as a toast whose task runs on its own,
// so the caller does not wait for it to end.
void HighlightedSmartContent::say(const QString& message, qint64 ms) {
    emit notice(message);
    startTask(QStringLiteral("highlight notice"), BottomToast::showSnackBar(this, message, AppTokens::ink2(this), ms));
}

// An empty text is ignored and leaves the previous selection in force. A selection of blanks alone
// does open the bar, but the lookups stay unusable and applying it only asks for a selection.
void HighlightedSmartContent::setSelection(const QString& text, int occurrence) {
    if (text.isEmpty()) return;
    selection_ = text;
    occurrence_ = occurrence;
    // Has to be set before placeToolbar, which reserves the bar's minimum height according to this
    // flag.
    toolbarVisible_ = true;
    toolbar_->show();
    placeToolbar();
    refreshToolbar();
}

// Picking a colour always leaves eraser mode. With a selection waiting it is marked at once;
// without one the colour is just remembered for the next.
void HighlightedSmartContent::chooseColor(const QString& name) {
    activeColor_ = name;
    eraser_ = false;
    refreshToolbar();
    if (selection_ && !selection_->trimmed().isEmpty()) applyHighlight();
}

// Only switching the eraser on acts on a waiting selection; switching it off changes nothing but
// the mode.
void HighlightedSmartContent::toggleEraser() {
    eraser_ = !eraser_;
    refreshToolbar();
    if (eraser_ && selection_ && !selection_->trimmed().isEmpty()) applyHighlight();
}

// Turns the selected text and its appearance number into a start and end offset in the source,
// then erases that range or appends a highlight over it. The selection is kept afterwards, so
// another colour or the eraser can be used on the same words.
void HighlightedSmartContent::applyHighlight() {
    if (!selection_ || selection_->trimmed().isEmpty()) {
        say(QStringLiteral("Select text first, then tap a color"), 2000);
        return;
    }
    const auto range = highlight_marks::anchorSelection(props_.text, *selection_, occurrence_);
    if (!range) {
        say(QStringLiteral("Couldn't anchor selection — try again."), 2000);
        return;
    }
    if (eraser_) {
        highlights_ = highlight_marks::eraseRange(highlights_, range->first, range->second);
    } else {
        HighlightAnnotation h;
        h.startOffset = range->first;
        h.endOffset = range->second;
        h.color = activeColor_;
        // Ties the offsets to this exact text, which lets load() leave the highlight out once the
        // text has changed.
        h.sourceHash = solution_annotation::sourceHash(props_.text);
        highlights_.append(h);
    }
    persist();
}

void HighlightedSmartContent::clearAll() {
    // With nothing to clear, no rebuild, signal or save takes place.
    if (highlights_.isEmpty()) return;
    highlights_.clear();
    persist();
}

// Call this after each change to highlights_. The screen and listeners are updated first; without
// a service the change lives only as long as this widget.
void HighlightedSmartContent::persist() {
    rebuildView();
    refreshToolbar();
    emit highlightsChanged();
    if (!service_) return;
    // The closure holds its own copy of the list and replaces only the highlights of the bundle,
    // leaving its other fields alone.
    const QList<HighlightAnnotation> next = highlights_;
    service_->mutateAndSave(props_.collection, [next](solution_annotation::AnnotationBundle& b) { b.highlights = next; }, props_.questionId,
                            props_.surface);
}

void HighlightedSmartContent::openManager() {
    QPointer<HighlightedSmartContent> self(this);
    HighlightManagerSource source;
    source.sourceText = props_.text;
    source.emptyText = QStringLiteral("No highlights yet on this question.");
    // The sheet reads the live list and hands edits back through persist, so the text behind it
    // follows along. Once this widget is gone, the list reads as empty and saves do nothing.
    source.list = [self] { return self ? self->highlights_ : QList<HighlightAnnotation>(); };
    source.save = [self](QList<HighlightAnnotation> next) {
        if (!self) return;
        self->highlights_ = next;
        self->persist();
    };
    HighlightManagerSheet::openInView(this, std::move(source));
}

QString HighlightedSmartContent::askPrompt(const QString& excerpt) {
    return QStringLiteral("A student is reviewing this passage from a medical-school question explanation. They highlighted this excerpt: \"") +
           excerpt +
           QStringLiteral("\". Explain it simply, point out why it matters clinically, and call out the single most likely exam trap attached to it. Keep it under 8 sentences.");
}

QString HighlightedSmartContent::definePrompt(const QString& excerpt) {
    return QStringLiteral("Define the term(s) in \"") + excerpt +
           QStringLiteral("\" for a medical student. If it is non-English, translate it. If it is an eponym or acronym, expand and give its origin in one line. Format: bolded term, one-line definition, one-line key association. No filler.");
}

void HighlightedSmartContent::askAboutSelection() {
    if (!selection_ || selection_->trimmed().isEmpty() || !lookup_) return;
    // The trimmed excerpt is passed twice, once inside the prompt and once by itself for the sheet
    // to quote.
    const QString excerpt = selection_->trimmed();
    lookup_(this, QStringLiteral("Ask Vidir"), askPrompt(excerpt), excerpt);
}

void HighlightedSmartContent::defineSelection() {
    if (!selection_ || selection_->trimmed().isEmpty() || !lookup_) return;
    const QString excerpt = selection_->trimmed();
    lookup_(this, QStringLiteral("Define / translate"), definePrompt(excerpt), excerpt);
}

// Hides the bar and, through placeToolbar, gives up the minimum height held for it. Selection,
// colour and eraser mode stay as they were.
void HighlightedSmartContent::done() {
    toolbarVisible_ = false;
    toolbar_->hide();
    placeToolbar();
}

void HighlightedSmartContent::refreshToolbar() {
    const auto names = solution_annotation::highlightColorNames();
    // In eraser mode no swatch is lit, even though activeColor_ still holds the last colour.
    for (int i = 0; i < swatches_.size(); ++i) swatches_[i]->setActive(!eraser_ && names[i] == activeColor_);
    eraserButton_->setActive(eraser_);
    clearButton_->setUsable(!highlights_.isEmpty());
    const bool hasSelection = selection_ && !selection_->trimmed().isEmpty();
    askButton_->setUsable(hasSelection && bool(lookup_));
    defineButton_->setUsable(hasSelection && bool(lookup_));
}

// Starts no load by itself. A service set before the queued load runs is used for it; one set
// later only receives the saves that follow.
void HighlightedSmartContent::setService(solution_annotation::AnnotationService* service) { service_ = service; }

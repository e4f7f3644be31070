/*
 * Reads a live widget tree and turns it into plain facts about a page: its texts, title, back
 * control and loading state. The file-local helpers decide what a widget draws and whether it is
 * on screen, and texts() combines them into the sorted list that title(), shows() and
 * showsSomething() work from. Nothing is cached, so two calls in a row can differ if the page
 * changes in between. A destroyed page turns page_ null, and the queries then answer empty, false
 * or null.
 */
#include "tests/route_walk/route_walk_page.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QWidget>
#include <algorithm>

#include "app/shell/empty_page.h"
#include "app/shell/module_error_page.h"
#include "app/widgets/fit_text_label.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/lead_text.h"

namespace route_walk {
namespace {

// The text a widget draws, and its size: the kit's text runs and Qt's labels (rich text read
// as plain); other widgets draw none of their own.
bool textOf(const QWidget* w, QString* text, int* pixels) {
    if (const auto* kit = qobject_cast<const KitText*>(w)) {
        *text = kit->text();
        *pixels = int(kit->textStyle().size());
        return true;
    }
    // QFont::pixelSize() is -1 for a font set in points, so the point size is converted at 96 dpi:
    // 12 pt gives 16 px.
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        *text = Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
        *pixels = label->font().pixelSize() > 0 ? label->font().pixelSize() : int(label->font().pointSizeF() * 4 / 3);
        return true;
    }
    if (const auto* lead = qobject_cast<const LeadText*>(w)) {
        *text = lead->text();
        *pixels = lead->font().pixelSize();
        return true;
    }
    if (const auto* fit = qobject_cast<const FitTextLabel*>(w)) {
        // The laid-out lines are joined with blanks, so a wrapped title still reads as one run.
        QStringList lines;
        for (int i = 0; i < fit->lineCount(); ++i) lines << fit->lineText(i);
        *text = lines.join(QLatin1Char(' '));
        *pixels = fit->font().pixelSize();
        return true;
    }
    return false;
}

// The climb starts at the parent and stops at the page, so a button around the page itself does
// not count.
bool insideControl(const QWidget* w, const QWidget* page) {
    for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
        if (qobject_cast<const QAbstractButton*>(p)) return true;
    return false;
}

// Shown on screen: visible, of some size, and not scrolled or clipped wholly out of view.
bool onScreen(const QWidget* w) { return w->isVisible() && w->width() > 0 && w->height() > 0 && !w->visibleRegion().isEmpty(); }

// Two or more letters: a figure or a clock alone ("00:12:40", "3/10") names no page.
bool readsAsWords(const QString& text) {
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) >= 2;
}

}  // namespace

QList<ShownText> RoutePage::texts() const {
    QList<ShownText> out;
    if (!page_) return out;
    for (QWidget* w : page_->findChildren<QWidget*>()) {
        QString text;
        int pixels = 0;
        if (!onScreen(w) || !textOf(w, &text, &pixels)) continue;
        text = text.simplified();
        if (text.isEmpty()) continue;
        // Positions are mapped to the page, not the window, because title() compares rect.top()
        // with kTopBand.
        out.append({text, QRect(w->mapTo(page_, QPoint(0, 0)), w->size()), pixels, insideControl(w, page_)});
    }
    // A stable sort keeps texts with the same top in the order findChildren gave them.
    std::stable_sort(out.begin(), out.end(), [](const ShownText& a, const ShownText& b) { return a.rect.top() < b.rect.top(); });
    return out;
}

QString RoutePage::title() const {
    if (!page_) return {};
    const QList<ShownText> shown = texts();
    // Position decides here, not size: a text at top 149 qualifies and one at 150 does not.
    for (const ShownText& t : shown)
        if (!t.inControl && t.rect.top() < kTopBand && readsAsWords(t.text)) return t.text;
    // Points into `shown`, which must stay alive and unchanged until the return. The strict
    // comparison keeps the upper of two equally large headings: with 18, 22 and 22 px from the top
    // down, the first 22 wins.
    const ShownText* heading = nullptr;
    for (const ShownText& t : shown)
        if (!t.inControl && t.pixelSize >= kHeadingPixels && readsAsWords(t.text) &&
            (!heading || t.pixelSize > heading->pixelSize))
            heading = &t;
    return heading ? heading->text : QString();
}

QWidget* RoutePage::backControl() const {
    if (!page_) return nullptr;
    for (QWidget* w : page_->findChildren<QWidget*>()) {
        if (!onScreen(w) || !w->isEnabled() || !qobject_cast<QAbstractButton*>(w)) continue;
        // Matching uses the accessible name, so icon-only buttons are found. "Close menu" matches
        // through the trailing blank, while "Closed" does not.
        const QString name = w->accessibleName();
        if (name.startsWith(QLatin1String("Back")) || name == QLatin1String("Close") || name.startsWith(QLatin1String("Close ")))
            return w;
    }
    return nullptr;
}

bool RoutePage::loading() const { return !loadingPart().isEmpty(); }

QString RoutePage::loadingPart() const {
    if (!page_) return {};
    // Classes are matched by name, so renaming one of them makes it go unnoticed here without a
    // build error.
    for (QWidget* w : page_->findChildren<QWidget*>())
        if (onScreen(w) && (w->inherits("KitSpinner") || w->inherits("LoadingAnimation") || w->inherits("AppSkeleton") ||
                            w->inherits("SkeletonList") || w->inherits("SkeletonLine") || w->inherits("ReportLoadingPage"))) {
            // Holds at most four widgets, innermost first, each as its class and any object name.
            // It starts with the part itself, so it is never empty, which loading() relies on.
            QStringList chain;
            for (const QWidget* p = w; p && p != page_ && chain.size() < 4; p = p->parentWidget())
                chain << QString::fromLatin1(p->metaObject()->className()) +
                             (p->objectName().isEmpty() ? QString() : QLatin1Char(' ') + p->objectName());
            return chain.join(QLatin1String(" < "));
        }
    return {};
}

bool RoutePage::comingSoon() const {
    if (!page_) return false;
    // findChildren leaves out the page itself, so it is tested separately.
    if (qobject_cast<EmptyPage*>(page_) || qobject_cast<ModuleErrorPage*>(page_)) return true;
    for (QWidget* w : page_->findChildren<QWidget*>())
        if (onScreen(w) && (qobject_cast<EmptyPage*>(w) || qobject_cast<ModuleErrorPage*>(w))) return true;
    return shows(EmptyPage::title());
}

bool RoutePage::showsSomething() const {
    if (!page_ || !onScreen(page_)) return false;
    if (!texts().isEmpty()) return true;
    // A part drawn without text widgets (a chart, a picture, a painted card) still has a size
    // and children of its own on screen.
    for (QWidget* w : page_->findChildren<QWidget*>())
        if (onScreen(w) && w->width() > 8 && w->height() > 8) return true;
    return false;
}

// Matching ignores case, and an empty `text` matches as soon as the page shows any text.
bool RoutePage::shows(const QString& text) const {
    for (const ShownText& t : texts())
        if (t.text.contains(text, Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace route_walk

#include "tests/support/cut_text_check.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextEdit>
#include <QMetaObject>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/widgets/kit_text.h"


namespace testing_support {

namespace {

constexpr int kSlack = 1;  // rounding of line heights and fractional metrics

QStringList& lateCuts() {
    static QStringList cuts;
    return cuts;
}

QString where(const QWidget* w, const QWidget* root) {
    QStringList path;
    for (const QWidget* at = w; at && at != root; at = at->parentWidget()) {
        const QString name = at->objectName();
        path.prepend(name.isEmpty() ? QString::fromLatin1(at->metaObject()->className()) : name);
        if (path.size() >= 4) break;
    }
    return path.join(QLatin1Char('/'));
}

QString shortText(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.size() > 70 ? text.left(67) + QStringLiteral("...") : text;
}

QString cut(const QWidget* w, const QWidget* root, const QString& text, QSize needs) {
    return QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
        .arg(where(w, root), shortText(text))
        .arg(needs.width())
        .arg(needs.height())
        .arg(w->width())
        .arg(w->height());
}

bool mayBeCut(const QWidget* w, const QWidget* root) {
    for (const QWidget* at = w; at; at = at->parentWidget()) {
        if (at->property("textMayBeCut").toBool()) return true;
        if (at == root) break;
    }
    return false;
}

std::optional<QString> labelCut(const QLabel* label, const QWidget* root) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText || label->pixmap().cacheKey() != 0) return std::nullopt;
    if (label->wordWrap()) {
        const int needs = label->heightForWidth(label->width());
        if (needs > label->height() + kSlack) return cut(label, root, label->text(), {label->width(), needs});
        return std::nullopt;
    }
    const QSize needs = label->minimumSizeHint();
    if (needs.width() > label->width() + kSlack || needs.height() > label->height() + kSlack) return cut(label, root, label->text(), needs);
    return std::nullopt;
}

// The kit's text run (app/widgets/kit_text.h), known by its class name so that every test
// executable can run the check, with or without the kit linked in.
bool isKitText(const QWidget* w) {
    for (const QMetaObject* mo = w->metaObject(); mo; mo = mo->superClass())
        if (std::strcmp(mo->className(), "KitText") == 0) return true;
    return false;
}

// Its height for its width counts only the lines it may show (single-line and capped texts
// elide their rest by design).
std::optional<QString> kitTextCut(const QWidget* text, const QWidget* root) {
    // text() is inline: no symbol of the kit is needed.
    const QString shown = static_cast<const KitText*>(text)->text();
    if (shown.isEmpty()) return std::nullopt;
    const int needs = text->heightForWidth(text->width());
    if (needs > text->height() + kSlack) return cut(text, root, shown, {text->width(), needs});
    return std::nullopt;
}

// Qt's own buttons clip their text; the kit's buttons draw (and elide) it themselves.
std::optional<QString> buttonCut(const QAbstractButton* button, const QWidget* root) {
    static const char* const kStandard[] = {"QPushButton", "QToolButton", "QCheckBox", "QRadioButton"};
    const char* name = button->metaObject()->className();
    if (std::none_of(std::begin(kStandard), std::end(kStandard), [name](const char* s) { return std::strcmp(s, name) == 0; })) return std::nullopt;
    if (button->text().isEmpty()) return std::nullopt;
    const QSize needs = button->minimumSizeHint();
    if (needs.width() > button->width() + kSlack) return cut(button, root, button->text(), needs);
    return std::nullopt;
}

// A widget that paints text of its own (the kit's table grid) says which of its texts run
// past their boxes through an invokable "cutCells"; found by name, so no kit symbol is needed.
QStringList paintedCuts(QWidget* w, const QWidget* root) {
    QStringList out;
    if (w->metaObject()->indexOfMethod("cutCells()") < 0) return out;
    QStringList cells;
    if (!QMetaObject::invokeMethod(w, "cutCells", Qt::DirectConnection, Q_RETURN_ARG(QStringList, cells))) return out;
    for (const QString& cell : cells) out << cut(w, root, cell, w->size());
    return out;
}

bool inheritsByName(const QWidget* w, const char* className) {
    for (const QMetaObject* mo = w->metaObject(); mo; mo = mo->superClass())
        if (std::strcmp(mo->className(), className) == 0) return true;
    return false;
}

bool isTextWidget(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty() && label->pixmap().cacheKey() == 0;
    return isKitText(w) || inheritsByName(w, "RichTextView");
}

QString textOf(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (isKitText(w)) return static_cast<const KitText*>(w)->text();
    return w->accessibleName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->accessibleName();
}

// How much of the text's box the parts around it leave in sight, up to the first scrolling view
// (which shows its content a screenful at a time by design) or `root`.
QRect visiblePart(const QWidget* w, const QWidget* root) {
    QRect seen = w->rect();
    QPoint offset;
    for (const QWidget* at = w; at && at != root; at = at->parentWidget()) {
        const QWidget* up = at->parentWidget();
        if (!up) break;
        offset += at->pos();
        if (up->parentWidget() && qobject_cast<const QAbstractScrollArea*>(up->parentWidget()) &&
            static_cast<const QAbstractScrollArea*>(up->parentWidget())->viewport() == up)
            break;
        seen &= up->rect().translated(-offset);
    }
    return seen;
}

std::optional<QString> clippedByParent(const QWidget* w, const QWidget* root) {
    const QRect seen = visiblePart(w, root);
    if (seen.height() + kSlack < w->height() || seen.width() + kSlack < w->width())
        return QStringLiteral("%1: \"%2\" is %3x%4, only %5x%6 in sight")
            .arg(where(w, root), shortText(textOf(w)))
            .arg(w->width())
            .arg(w->height())
            .arg(std::max(0, seen.width()))
            .arg(std::max(0, seen.height()));
    return std::nullopt;
}

std::optional<QString> documentCut(const QWidget* w, const QWidget* root) {
    if (!inheritsByName(w, "RichTextView")) return std::nullopt;
    const int needs = w->heightForWidth(w->width());
    if (needs > w->height() + kSlack) return cut(w, root, textOf(w), {w->width(), needs});
    return std::nullopt;
}

// A single-line kit text elides; a wrapped one breaks its lines at word ends, and a word wider than
// its whole box is broken in the middle ("NSTE" over "MI").
std::optional<QString> brokenWord(const QWidget* w, const QWidget* root) {
    if (!isKitText(w)) return std::nullopt;
    const auto* text = static_cast<const KitText*>(w);
    // One line however wide (a single-line text, or a short one): nothing is broken.
    if (w->heightForWidth(QWIDGETSIZE_MAX) >= w->heightForWidth(w->width())) return std::nullopt;
    const QFontMetricsF fm(text->textStyle().font);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& word : text->text().split(blanks, Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(word) > w->width() + kSlack)
            return QStringLiteral("%1: \"%2\" breaks \"%3\" (%4 wide in %5)")
                .arg(where(w, root), shortText(text->text()), word)
                .arg(int(std::ceil(fm.horizontalAdvance(word))))
                .arg(w->width());
    return std::nullopt;
}

// A field lower than its font's line: the typed text shows only its top or middle. The room
// is what the style leaves for the text (an app style sheet's padding and border count), and a
// one-line field whose text is wider than that room has scrolled part of it out of sight.
std::optional<QString> shortLineField(const QLineEdit* edit, const QWidget* root) {
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).marginsRemoved(edit->textMargins());
    const QString shown = edit->text().isEmpty() ? edit->placeholderText() : edit->displayText();
    const QFontMetrics fm = edit->fontMetrics();
    const QSize needs(fm.horizontalAdvance(shown), fm.height());
    const bool low = needs.height() > room.height() + kSlack;
    // Only the text as typed (a hint may elide); a field that is scrolled for editing is not cut.
    const bool wide = !edit->text().isEmpty() && !edit->hasFocus() && needs.width() > room.width() + kSlack;
    if (low || wide) return cut(edit, root, shown, needs + (edit->size() - room.size()));
    return std::nullopt;
}

// A wrapping field whose lines run below its visible part.
std::optional<QString> shortTextField(const QTextEdit* edit, const QWidget* root) {
    const int needs = int(std::ceil(edit->document()->size().height()));
    const int has = edit->viewport()->height();
    if (needs > has + kSlack) return cut(edit, root, edit->toPlainText(), {edit->width(), edit->height() - has + needs});
    return std::nullopt;
}

std::optional<QString> shortField(const QWidget* w, const QWidget* root) {
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) return shortLineField(edit, root);
    if (auto* edit = qobject_cast<const QTextEdit*>(w); edit && !edit->toPlainText().isEmpty() &&
        edit->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return shortTextField(edit, root);
    return std::nullopt;
}

}  // namespace

QStringList hiddenTexts(QWidget* root) {
    QStringList out = cutTexts(root);
    if (!root) return out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->width() <= 0 || w->height() <= 0 || !w->isVisibleTo(root) || mayBeCut(w, root)) continue;
        if (auto found = shortField(w, root)) out << *found;
        if (!isTextWidget(w)) continue;
        for (const std::optional<QString>& found : {clippedByParent(w, root), documentCut(w, root), brokenWord(w, root)})
            if (found) out << *found;
    }
    return out;
}

QStringList cutTexts(QWidget* root) { return cutTexts(root, false); }

QStringList cutTexts(QWidget* root, bool skipDirectChildren) {
    QStringList out;
    if (!root) return out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (skipDirectChildren && w->parentWidget() == root) continue;
        if (w->width() <= 0 || w->height() <= 0 || !w->isVisibleTo(root) || mayBeCut(w, root)) continue;
        std::optional<QString> found;
        if (auto* label = qobject_cast<QLabel*>(w)) found = labelCut(label, root);
        else if (isKitText(w)) found = kitTextCut(w, root);
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) found = buttonCut(button, root);
        if (found) out << *found;
        out << paintedCuts(w, root);
    }
    return out;
}

void CutTextCheck::install() {
    static CutTextCheck* check = nullptr;
    if (check) return;
    check = new CutTextCheck(qApp);
    qApp->installEventFilter(check);
}

bool CutTextCheck::reportLateCuts() {
    for (const QString& line : lateCuts()) std::fprintf(stderr, "FAIL! cut text outside a test function: %s\n", qPrintable(line));
    return lateCuts().isEmpty();
}

bool CutTextCheck::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->windowType() == Qt::ToolTip) return false;
    if (event->type() == QEvent::Show) {
        shown_.insert(window, {QByteArray(window->metaObject()->className()), window->layout() != nullptr});
        return false;
    }
    if (window->width() > 0) check(window);
    shown_.remove(window);
    return false;
}

void CutTextCheck::check(QWidget* window) {
    const Shown was = shown_.value(window, {QByteArray(window->metaObject()->className()), window->layout() != nullptr});
    const bool ownClassGone = was.className != window->metaObject()->className();
    // A part filled just before the window goes (a reply come in at the last moment) asks its
    // nested layouts again one level at a time: let each level settle, as the event loop would.
    if (!ownClassGone)
        for (int pass = 0; pass < 4; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const bool layoutGone = was.hadLayout && !window->layout();
    const QStringList cuts = cutTexts(window, layoutGone);
    if (cuts.isEmpty()) return;
    const QString title = QStringLiteral("cut text in %1").arg(QString::fromLatin1(was.className));
    if (QTest::currentTestFunction()) {
        for (const QString& line : cuts) QTest::qFail(qPrintable(title + QStringLiteral(": ") + line), __FILE__, __LINE__);
    } else {
        lateCuts() << cuts;
    }
}

void addTextSizeRows() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("dark");
    for (double scale : {1.0, 1.75})
        for (bool dark : {false, true}) QTest::addRow("%d%% %s", int(scale * 100), dark ? "dark" : "light") << scale << dark;
}

}  // namespace testing_support

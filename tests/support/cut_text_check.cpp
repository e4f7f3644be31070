#include "tests/support/cut_text_check.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QTest>
#include <QWidget>
#include <algorithm>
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

}  // namespace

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

}  // namespace testing_support

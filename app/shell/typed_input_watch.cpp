/*
 * Tells whether a form has unsaved typing by comparing each field's present text with a copy taken
 * before its first key. The note method takes that copy as key and input-method events pass by, so
 * it has to run before the field handles them. The holdsTypedInput method later compares the
 * copies with the live fields, and discardQuestion builds the dialog that asks about the loss.
 */
#include "app/shell/typed_input_watch.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "app/shell/overlays.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/kit_host.h"

namespace {

// The text field a key sent to `widget` writes into (the field itself, or the editor a text box
// puts inside its frame), or null.
QWidget* fieldOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return w;
        if (w != widget) break;  // the field or its direct frame, no further
    }
    return nullptr;
}

// Plain text only, so a change of formatting alone in a rich text field doesn't count as typing.
QString textOf(const QWidget* field) {
    if (auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
    if (auto* rich = qobject_cast<const QTextEdit*>(field)) return rich->toPlainText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(field)) return plain->toPlainText();
    return {};
}

bool readOnly(const QWidget* field) {
    if (auto* line = qobject_cast<const QLineEdit*>(field)) return line->isReadOnly();
    if (auto* rich = qobject_cast<const QTextEdit*>(field)) return rich->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(field)) return plain->isReadOnly();
    return true;
}

// The hint and the accessible name must start with the word, while the object name may hold it
// anywhere, as in "citySearchField".
bool searchBox(const QWidget* field) {
    const auto line = qobject_cast<const QLineEdit*>(field);
    const QString hint = line ? line->placeholderText() : QString();
    return hint.startsWith(QLatin1String("Search"), Qt::CaseInsensitive) ||
           field->accessibleName().startsWith(QLatin1String("Search"), Qt::CaseInsensitive) ||
           field->objectName().contains(QLatin1String("search"), Qt::CaseInsensitive);
}

// A part of `content` around `field` that keeps what is typed into it for the next time.
bool keptDraft(const QWidget* field, const QWidget* content) {
    // The walk stops before the content itself, so the property set on the whole form has no
    // effect here.
    for (const QWidget* w = field; w && w != content; w = w->parentWidget())
        if (w->property(kit_host::kKeepsTypedInputProperty).toBool()) return true;
    return false;
}

}  // namespace

QWidget* TypedInputWatch::discardQuestion() {
    ExitConfirmDialog::Texts texts{QStringLiteral("Discard what you typed?"), QStringLiteral("It has not been saved and will be lost."),
                                   QStringLiteral("Keep editing"), QStringLiteral("Discard"), QStringLiteral("delete"), true};
    auto* question = new ExitConfirmDialog(texts);
    QObject::connect(question, &ExitConfirmDialog::decided, question, [question](bool discard) { Overlays::close(question, discard); });
    return question;
}

void TypedInputWatch::note(QObject* target, const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::InputMethod) return;
    if (!content_ || !target->isWidgetType()) return;
    auto* widget = static_cast<QWidget*>(target);
    if (widget != content_ && !content_->isAncestorOf(widget)) return;
    QWidget* field = fieldOf(widget);
    // A field already noted keeps its first copy: taking a new one at each key would leave only
    // the last keystroke to compare.
    if (!field || before_.contains(field) || readOnly(field) || searchBox(field) || keptDraft(field, content_)) return;
    before_.insert(field, {QPointer<QWidget>(field), textOf(field)});
}

bool TypedInputWatch::holdsTypedInput() const {
    // Iterating the hash gives its values, so a field destroyed meanwhile reads as null and is
    // skipped. With "Ann" noted, "Anna" counts as typed input, and deleting the last letter makes
    // it stop counting.
    for (const auto& [field, text] : before_)
        if (field && textOf(field) != text) return true;
    return false;
}

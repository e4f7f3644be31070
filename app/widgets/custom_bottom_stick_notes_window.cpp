/*
 * Builds the sheet for editing one question's note and carries a save from the button press to the
 * closing of the sheet. show() puts the widget in a dialog and waits on it; the save button starts
 * addNotes() as a task, which checks that sending is possible, awaits the createNotes action and
 * reports the result in a toast. saving_ covers the stretch across the await. The sheet may be
 * destroyed during that stretch, so the code after it works from locals and guarded pointers.
 */
#include "app/widgets/custom_bottom_stick_notes_window.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_log.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

CustomBottomStickNotesWindow::CustomBottomStickNotesWindow(QString questionId, QString note, StickyNoteActions actions,
                                                           QWidget* parent)
    : QWidget(parent), questionId_(std::move(questionId)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("CustomBottomStickNotesWindow"));
    setMaximumWidth(520);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    col->setSpacing(0);
    col->addWidget(new IconBadge(QStringLiteral("sticky_note_2"), &AppTokens::accent, &AppTokens::accentSoft, 48, 26, 14, this));
    col->addSpacing(14);
    col->addWidget(text(QStringLiteral("Stick Notes"), [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, this));
    col->addSpacing(Space::s4);
    col->addWidget(text(QStringLiteral("Write / edit your Stick Notes"),
                        [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, this));
    col->addSpacing(14);
    field_ = new NoteField(QStringLiteral("Type your notes here..."), 5, 10, this);
    field_->setObjectName(QStringLiteral("StickNoteField"));
    field_->setText(note);
    col->addWidget(field_);
    col->addSpacing(18);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    // Cancel stays active during a save, since setSaving() touches only the save button. Closing
    // here is one way the sheet can be gone when addNotes() resumes.
    cancel_ = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { kit_host::close(this); }, 48, this);
    cancel_->setObjectName(QStringLiteral("StickNoteCancel"));
    // The label follows the note passed in, not the field: it says whether a note exists.
    const QString label = note.isEmpty() ? QStringLiteral("Save") : QStringLiteral("Save & Modify");
    // The note is the student's own text: it is sent, never logged.
    save_ = new CtaButton(CtaButton::Kind::gradient, label, QStringLiteral("save"),
                          [this] { startTask("CustomBottomStickNotesWindow.addNotes", addNotes(questionId_, field_->text())); }, 48,
                          this);
    save_->setObjectName(QStringLiteral("StickNoteSave"));
    // Tops aligned: the gradient button is taller by the room for its shadow.
    row->addWidget(cancel_, 1, Qt::AlignTop);
    row->addWidget(save_, 1, Qt::AlignTop);
    col->addLayout(row);
    setTabOrder(field_, cancel_);
    setTabOrder(cancel_, save_);
    setFocusProxy(field_);
    submitOnCtrlEnter(this, save_);
}

// The flag is what refuses a second addNotes(), which can also be called without the button; the
// button state only follows it.
void CustomBottomStickNotesWindow::setSaving(bool on) {
    saving_ = on;
    save_->setActive(!on);
}

// Both strings are taken by value: the coroutine keeps its own copies, so questionId is still good
// for the reload when questionId_ has gone with the sheet.
QCoro::Task<void> CustomBottomStickNotesWindow::addNotes(QString questionId, QString text) {
    if (saving_) co_return;
    QPointer<CustomBottomStickNotesWindow> self(this);
    QPointer<QWidget> window(this->window());
    // Each action is tested before use because calling an empty std::function throws, and this
    // line is outside the try below.
    if (!actions_.isOnline || !actions_.isOnline() || !actions_.createNotes) {
        BottomToast::showBottomToastOverlay(QColor(0xFF, 0x59, 0x59), this, QStringLiteral("No Internet Connection!"));
        co_return;
    }
    setSaving(true);
    // Copied out of actions_, which dies with the sheet, so a note saved after the sheet has gone
    // is still reloaded.
    const std::function<void(QString)> reload = actions_.reloadNotes;
    bool saved = false;
    try {
        // The call and the await both sit in the try: a std::exception from either leaves saved
        // false and leads to the failure toast.
        auto task = actions_.createNotes(questionId, text);
        co_await std::move(task);
        qCDebug(lcKit).noquote() << QStringLiteral("result");
        saved = true;
    } catch (const std::exception& e) {
        qCDebug(lcKit).noquote() << QStringLiteral("Error adding notes: ") + QString::fromUtf8(e.what());
    }
    // The sheet may be gone by now: the reload goes through the actions it was given.
    if (saved && reload) reload(questionId);
    if (!self) co_return;
    if (!saved) {
        BottomToast::showBottomToastOverlay(AppTokens::danger(self), self, QStringLiteral("Could not save the note. Please try again."));
        self->setSaving(false);
        co_return;
    }
    BottomToast::showBottomToastOverlay(AppTokens::accent(self), window ? window.data() : self.data(),
                                        QStringLiteral("Notes Added Successfully!"));
    // saving_ stays true after a success, so another press while the sheet is closing sends
    // nothing.
    kit_host::close(self);
}

QCoro::Task<void> CustomBottomStickNotesWindow::show(QWidget* context, QString questionId, QString note,
                                                     StickyNoteActions actions) {
    auto shown = kit_host::showDialog(context,
                                      new CustomBottomStickNotesWindow(std::move(questionId), std::move(note), std::move(actions)));
    co_await std::move(shown);
}

#include "app/widgets/custom_bottom_stick_notes_window.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>

#include "app/helpers/app_tokens.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_sheet_services.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

CustomBottomStickNotesWindow::CustomBottomStickNotesWindow(QString questionId, QString note, QWidget* parent)
    : QWidget(parent), questionId_(std::move(questionId)) {
    setObjectName(QStringLiteral("CustomBottomStickNotesWindow"));
    setMaximumWidth(520);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 4, 4, 4);
    col->setSpacing(0);
    col->addWidget(new IconBadge(QStringLiteral("sticky_note_2"), &AppTokens::accent, &AppTokens::accentSoft, 48, 26, 14, this));
    col->addSpacing(14);
    col->addWidget(text(QStringLiteral("Stick Notes"), [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, this));
    col->addSpacing(4);
    col->addWidget(text(QStringLiteral("Write / edit your Stick Notes"),
                        [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, this));
    col->addSpacing(14);
    field_ = new NoteField(QStringLiteral("Type your notes here..."), 5, 10, this);
    field_->setObjectName(QStringLiteral("StickNoteField"));
    field_->setText(note);
    col->addWidget(field_);
    col->addSpacing(18);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    cancel_ = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { KitHost::close(this); }, 48, this);
    cancel_->setObjectName(QStringLiteral("StickNoteCancel"));
    // The label follows the note passed in, not the field: it says whether a note exists.
    const QString label = note.isEmpty() ? QStringLiteral("Save") : QStringLiteral("Save & Modify");
    save_ = new CtaButton(CtaButton::Kind::gradient, label, QStringLiteral("save"), [this] {
        qDebug().noquote() << QStringLiteral("enterTxt") + field_->text();
        auto task = addNotes(questionId_, field_->text());
        Q_UNUSED(task);
    }, 48, this);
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

void CustomBottomStickNotesWindow::setSaving(bool on) {
    saving_ = on;
    save_->setActive(!on);
}

QCoro::Task<void> CustomBottomStickNotesWindow::addNotes(QString questionId, QString text) {
    if (saving_) co_return;
    QPointer<CustomBottomStickNotesWindow> self(this);
    QPointer<QWidget> window(this->window());
    KitSheetServices::Hooks& services = KitSheetServices::hooks();
    if (!services.isOnline()) {
        BottomToast::showBottomToastOverlay(QColor(0xFF, 0x59, 0x59), this, QStringLiteral("No Internet Connection!"));
        co_return;
    }
    setSaving(true);
    bool saved = false;
    try {
        auto task = services.createNotes(questionId, text);
        co_await std::move(task);
        qDebug().noquote() << QStringLiteral("result");
        saved = true;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error adding notes: ") + QString::fromUtf8(e.what());
    }
    if (saved) KitSheetServices::hooks().reloadNotes(questionId);
    if (!self) co_return;
    if (!saved) {
        BottomToast::showBottomToastOverlay(AppTokens::danger(self), self, QStringLiteral("Could not save the note. Please try again."));
        self->setSaving(false);
        co_return;
    }
    BottomToast::showBottomToastOverlay(AppTokens::accent(self), window ? window.data() : self.data(),
                                        QStringLiteral("Notes Added Successfully!"));
    KitHost::close(self);
}

QCoro::Task<void> CustomBottomStickNotesWindow::show(QWidget* context, QString questionId, QString note) {
    auto shown = KitHost::showDialog(context, new CustomBottomStickNotesWindow(std::move(questionId), std::move(note)));
    co_await std::move(shown);
}

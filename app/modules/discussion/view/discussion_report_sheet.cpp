/*
 * Builds the report form and hands its outcome to kit_host::close, storing and sending nothing
 * itself. A press on a reason updates reason_ and redraws the choices, while the notes stay in
 * their own editor until Report reads them. The text limit is applied on each edit, so the counter
 * and the returned notes work from text that has already been cut.
 */
#include "app/modules/discussion/view/discussion_report_sheet.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

// The key goes into the result and the label is shown. reason_ starts as "spam", so that key must
// stay in this list or the sheet would open with no choice marked.
QList<QPair<QString, QString>> DiscussionReportSheet::reasons() {
    return {{QStringLiteral("spam"), QStringLiteral("Spam or advertising")},
            {QStringLiteral("inappropriate"), QStringLiteral("Inappropriate content")},
            {QStringLiteral("off_topic"), QStringLiteral("Off-topic")},
            {QStringLiteral("other"), QStringLiteral("Something else")}};
}

QString DiscussionReportSheet::counterText(int length) { return QStringLiteral("%1/%2").arg(length).arg(kMaxNotes); }

DiscussionReportSheet::DiscussionReportSheet(QString title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionReportSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitIconView(QStringLiteral("flag"), 20, [](const QObject* c) { return AppTokens::warning(c); }, this));
    head->addWidget(sheet_parts::text(title, [](const QObject* c) { return AppTokens::titleSm(c); }, this), 1);
    column->addLayout(head);
    column->addWidget(sheet_parts::text(QStringLiteral("Help us keep the community focused. Your report goes to the moderation team."),
                                        [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this));
    reasonBox_ = new QWidget(this);
    auto* reasonColumn = new QVBoxLayout(reasonBox_);
    reasonColumn->setContentsMargins(0, 0, 0, 0);
    reasonColumn->setSpacing(Space::s4);
    column->addWidget(reasonBox_);
    // Needs reasonBox_ and its layout in place, since the drawing clears and fills that layout.
    drawReasons();
    notes_ = new sheet_parts::NoteField(QStringLiteral("Add extra context (optional)"), 2, 4, this);
    notes_->editor()->setAccessibleName(QStringLiteral("Extra context"));
    // The notes' length against their limit, under the field at its right edge.
    auto* counter = sheet_parts::text(counterText(0), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
    counter->setObjectName(QStringLiteral("DiscussionReportCounter"));
    counter->setAlignment(Qt::AlignRight);
    connect(notes_->editor(), &QPlainTextEdit::textChanged, this, [this, counter] {
        QPlainTextEdit* e = notes_->editor();
        // The limit counts UTF-16 units, as QString does. A paste that brings the text to 620 is
        // cut to its first 500 and the counter then reads "500/500". Signals are blocked because
        // setPlainText would otherwise emit textChanged and enter this handler again; the cursor
        // is moved because setPlainText leaves it at the start.
        if (e->toPlainText().size() > kMaxNotes) {
            const QSignalBlocker block(e);
            e->setPlainText(e->toPlainText().left(kMaxNotes));
            e->moveCursor(QTextCursor::End);
        }
        counter->setText(counterText(int(e->toPlainText().size())));
    });
    column->addWidget(notes_);
    column->addWidget(counter);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { kit_host::close(this); }, 40, this);
    // Reporting is a warning, not the screen's main action: filled in the warning tone.
    auto* report = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Report"), QString(), [this] {
        // Notes of spaces alone come back as an empty string, and the "notes" key is present
        // either way.
        kit_host::close(this, QVariantMap{{QStringLiteral("reason"), reason_}, {QStringLiteral("notes"), notes_->text().trimmed()}});
    }, 40, this);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    report->setAccessibleName(QStringLiteral("Report"));
    report->setObjectName(QStringLiteral("DiscussionReportSend"));
    report->setFill(&AppTokens::warning);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(report);
    column->addLayout(buttons);
}

// Rebuilds the whole group from reason_, which is what keeps one choice marked: pressing
// "Off-topic" stores "off_topic", and the redraw gives that row the outline and the checked icon
// and the others the ghost look.
void DiscussionReportSheet::drawReasons() {
    clearLayout(reasonBox_->layout());
    for (const auto& [key, label] : reasons()) {
        const bool on = key == reason_;
        auto* choice = new CtaButton(on ? CtaButton::Kind::outline : CtaButton::Kind::ghost, label,
                                     on ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"),
                                     [this, key] { reason_ = key; drawReasons(); }, 36, reasonBox_);
        // The selection is otherwise shown by icon and colour alone, so the accessible name says
        // it in words.
        choice->setAccessibleName(label + (on ? QStringLiteral(", selected") : QString()));
        if (on) choice->setInk(&AppTokens::warning);  // the chosen reason marked in the warning tone
        reasonBox_->layout()->addWidget(choice);
    }
}

/*
 * Lets a student pick a reason, add a short note and send both as a report. A tap on a tile goes
 * to selectReason, which stores the reason, redraws the tiles and refreshes the send button.
 * submitReport passes the reason and the text to the Submit function, waits for the answer, emits
 * it and closes the sheet with it. The show overloads differ in where Submit comes from: one binds
 * the question's ids to the report service, the other takes any function. The tiles and
 * report_reason::all() have to stay in the same order.
 */
#include "app/modules/solutions/view/report_issue_sheet.h"

#include "app/modules/solutions/view/answer_sheet_host.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {
namespace report_issue_sheet_detail {

constexpr int kReasonListMaxHeight = 280;

// The tile's icon, by the reason's place in the list.
QString reasonIcon(ReportReason reason) {
    // A new reason needs a case here and in label and description. Without one the functions fall
    // through to an empty string, and the tile has no icon or text.
    switch (reason) {
    case ReportReason::wrongCorrectAnswer: return QStringLiteral("cancel");
    case ReportReason::ambiguous: return QStringLiteral("help_outline");
    case ReportReason::typo: return QStringLiteral("spellcheck");
    case ReportReason::imageMissing: return QStringLiteral("broken_image");
    case ReportReason::outdated: return QStringLiteral("history");
    case ReportReason::duplicate: return QStringLiteral("content_copy");
    case ReportReason::other: return QStringLiteral("more_horiz");
    }
    return {};
}

// One reason: its icon, label in bold and description in small type. The chosen one is tinted
// with the accent, outlined in it and carries a check at its right end.
class ReasonTile : public Tappable {
public:
    ReasonTile(ReportReason reason, std::function<void(ReportReason)> onPick, QWidget* parent)
        : Tappable(parent), reason_(reason), onPick_(std::move(onPick)) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(ReportIssueSheet::label(reason));
        setAccessibleDescription(ReportIssueSheet::description(reason));
        // The fixed height matches the offsets in paintEvent and feeds the list's height
        // calculation in the sheet's constructor.
        setFixedHeight(54);
    }
    void setChosen(bool chosen) {
        chosen_ = chosen;
        // Built from the plain description each time, so repeated calls do not pile up ",
        // selected". Screen readers learn the choice from this text, as the tint and check are
        // just painted.
        setAccessibleDescription(chosen ? ReportIssueSheet::description(reason_) + QStringLiteral(", selected")
                                        : ReportIssueSheet::description(reason_));
        update();
    }
    QSize sizeHint() const override { return {320, 54}; }

protected:
    void tap() override {
        if (onPick_) onPick_(reason_);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the thicker 1.5-pixel outline of a chosen tile, which reaches
        // 0.75 beyond the box.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        QColor fill = AppTokens::accent(this);
        fill.setAlphaF(0.10);
        p.setPen(chosen_ ? QPen(AppTokens::accent(this), 1.5) : QPen(AppTokens::border(this), 1));
        p.setBrush(chosen_ ? fill : AppTokens::surface2(this));
        p.drawRoundedRect(box, 12, 12);
        const QColor iconColor = chosen_ ? AppTokens::accent(this) : AppTokens::muted(this);
        KitIcon::paint(p, QRectF(box.left() + 12, box.top(), 22, box.height()), reasonIcon(reason_), iconColor, 20);
        // The icon takes 12 of margin and 22 of width, and another 12 separates it from the text:
        // 46 in all.
        const double textLeft = box.left() + 46;
        // A chosen tile gives up 40 at the right, because its check starts 34 from the edge and
        // needs a gap of 6. At a width of 320 the text has 260, or 232 when chosen, and is cut
        // with an ellipsis beyond that.
        const double textRight = box.right() - (chosen_ ? 40 : 12);
        const TextStyle title = AppTokens::base(this, 700, 13.5, AppTokens::ink(this));
        const TextStyle note = AppTokens::base(this, 400, 11.5, AppTokens::muted(this));
        p.setFont(title.font);
        p.setPen(title.color);
        // The box is 52 high: the title covers 7 to 27 and the description 27 to 45, which leaves
        // 7 above and 7 below.
        p.drawText(QRectF(textLeft, box.top() + 7, textRight - textLeft, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(title.font).elidedText(ReportIssueSheet::label(reason_), Qt::ElideRight, int(textRight - textLeft)));
        p.setFont(note.font);
        p.setPen(note.color);
        p.drawText(QRectF(textLeft, box.top() + 27, textRight - textLeft, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(note.font).elidedText(ReportIssueSheet::description(reason_), Qt::ElideRight, int(textRight - textLeft)));
        if (chosen_) KitIcon::paint(p, QRectF(box.right() - 34, box.top(), 22, box.height()), QStringLiteral("check_circle"), AppTokens::accent(this), 20);
        paintFocusRing(p, box, 12);
    }

private:
    ReportReason reason_;
    std::function<void(ReportReason)> onPick_;
    bool chosen_ = false;
};

// The report as the service sends it; the service lives in this frame while its request runs.
QCoro::Task<QuestionReportService::Result> sendIssueReport(QString mcqDisplayId, QString questionId, QString source, QString userExamId,
                                                           ReportReason reason, QString details) {
    const QuestionReportService service;
    // submit takes the question id first, while this function takes the display id first. All the
    // ids are strings, so a mix-up would compile without complaint.
    auto sent = service.submit(std::move(questionId), std::move(mcqDisplayId), std::move(source), reason, std::move(details),
                               std::move(userExamId));
    co_return co_await std::move(sent);
}

}  // namespace report_issue_sheet_detail
}  // namespace

QString ReportIssueSheet::label(ReportReason reason) {
    switch (reason) {
    case ReportReason::wrongCorrectAnswer: return QStringLiteral("Wrong correct answer");
    case ReportReason::ambiguous: return QStringLiteral("Ambiguous question");
    case ReportReason::typo: return QStringLiteral("Typo / language");
    case ReportReason::imageMissing: return QStringLiteral("Image missing or broken");
    case ReportReason::outdated: return QStringLiteral("Outdated / inaccurate");
    case ReportReason::duplicate: return QStringLiteral("Duplicate question");
    case ReportReason::other: return QStringLiteral("Something else");
    }
    return {};
}

QString ReportIssueSheet::description(ReportReason reason) {
    switch (reason) {
    case ReportReason::wrongCorrectAnswer: return QStringLiteral("The marked answer is incorrect");
    case ReportReason::ambiguous: return QStringLiteral("Multiple options are defensible");
    case ReportReason::typo: return QStringLiteral("Spelling, grammar or unclear wording");
    case ReportReason::imageMissing: return QStringLiteral("An image fails to load or isn't visible");
    case ReportReason::outdated: return QStringLiteral("Guidelines have changed");
    case ReportReason::duplicate: return QStringLiteral("Same as another MCQ I've seen");
    case ReportReason::other: return QStringLiteral("Explain below");
    }
    return {};
}

// The base takes its texts by position: icon, icon colour, title, subtitle, send label and task
// name.
ReportIssueSheet::ReportIssueSheet(Submit submit, QWidget* parent)
    : QuestionRequestSheet({QStringLiteral("flag"), &AppTokens::danger, QStringLiteral("Report an issue"),
                            QStringLiteral("Help us fix this question — the editors review every report."), QStringLiteral("Submit report"),
                            QStringLiteral("report issue")},
                           parent),
      submit_(std::move(submit)) {
    using namespace report_issue_sheet_detail;
    setObjectName(QStringLiteral("ReportIssueSheet"));
    QVBoxLayout* col = column();
    addSectionLabel(QStringLiteral("What's the problem?"));

    // The seven reasons scroll once they are taller than the list's room.
    auto* list = list_ = new QScrollArea(this);
    list->setObjectName(QStringLiteral("ReportReasons"));
    list->setWidgetResizable(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* body = new QWidget(list);
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 10, 0);  // room for the scroll bar beside the tiles
    rows->setSpacing(6);
    // Tiles are appended in the order of all(), and selectReason later pairs them by index.
    for (ReportReason reason : report_reason::all()) {
        auto* tile = new ReasonTile(reason, [this](ReportReason picked) { selectReason(picked); }, body);
        tiles_.append(tile);
        rows->addWidget(tile);
    }
    list->setWidget(body);
    // Seven tiles of 54 with six gaps of 6 need 414, so the list stops at 280 and scrolls. Four
    // tiles would need 234 and fit without scrolling.
    list->setFixedHeight(qMin(kReasonListMaxHeight, body->sizeHint().height()));
    col->addWidget(list);

    addSectionLabel(QStringLiteral("Anything else (optional)"));
    field_ = addNoteField(QStringLiteral("e.g. The image for option C is showing the wrong slide…"), 2, 3, QStringLiteral("Anything else (optional)"));
    // Connected after field_ is set, since the slot reads the editor through it.
    connect(field_->editor(), &QPlainTextEdit::textChanged, this, &ReportIssueSheet::keepDetailsShort);
    submit_button_ = addSendButton(sheet_parts::CtaButton::Kind::danger, QStringLiteral("SubmitReport"));
    // Gives the button its first state. It has to follow addSendButton, which creates the button
    // but does not work out whether it is active.
    refreshSend();
}

void ReportIssueSheet::selectReason(ReportReason reason) {
    reason_ = reason;
    // Each tile is told whether it is the chosen one, which clears the earlier choice in the same
    // pass. The cast holds because the constructor puts nothing but ReasonTile objects into
    // tiles_.
    for (int i = 0; i < tiles_.size(); ++i)
        static_cast<report_issue_sheet_detail::ReasonTile*>(tiles_[i])->setChosen(report_reason::all().value(i) == reason);
    const int picked = int(report_reason::all().indexOf(reason));
    // Scrolls a partly hidden tile into view, with no extra margin. A reason missing from the list
    // has index -1 and is skipped.
    if (picked >= 0 && picked < tiles_.size()) list_->ensureWidgetVisible(tiles_[picked], 0, 0);
    refreshSend();
}

// The details stop at 1000 characters; what is pasted beyond that is dropped.
void ReportIssueSheet::keepDetailsShort() {
    QPlainTextEdit* editor = field_->editor();
    const QString text = editor->toPlainText();
    if (text.size() <= kDetailsLimit) return;
    // setPlainText would emit textChanged and enter this slot again; the blocker silences the
    // editor until the function returns.
    const QSignalBlocker quiet(editor);
    editor->setPlainText(text.left(kDetailsLimit));
    // setPlainText puts the cursor back at the start, so it is moved to the end for typing to
    // continue there.
    editor->moveCursor(QTextCursor::End);
}

QCoro::Task<void> ReportIssueSheet::submitReport() {
    // The reason is read below without a check, so canSubmit must be true only when one has been
    // chosen. An empty Submit function ends the call before any state changes.
    if (!canSubmit() || !submit_) co_return;
    QPointer<ReportIssueSheet> self(this);
    // Set before the request starts, so the button already shows the sending state while the
    // answer is awaited.
    setSending(true);
    auto sent = submit_(*reason_, field_->text());
    const QuestionReportService::Result result = co_await std::move(sent);
    // The sheet may have been destroyed during the wait. From here on members are used, so the
    // guard has to come first; the result is a local and needs none.
    if (!self) co_return;
    setSending(false);
    // Listeners get the full result while the sheet is still open and no longer marked as sending;
    // closeWith then passes on just the message and the flag.
    emit answered(result);
    closeWith(result.message, result.ok);
}

QCoro::Task<void> ReportIssueSheet::show(QWidget* context, QString mcqDisplayId, QString questionId, QString questionSource, QString userExamId) {
    // The ids are copied into the function, because it is called when the student sends, long
    // after this call has set it up.
    Submit submit = [mcqDisplayId, questionId, questionSource, userExamId](ReportReason reason, QString details) {
        return report_issue_sheet_detail::sendIssueReport(mcqDisplayId, questionId, questionSource, userExamId, reason, std::move(details));
    };
    auto shown = show(context, std::move(submit));
    co_await std::move(shown);
}

// Takes any Submit, so the sheet can run without the report service. The task ends when the host's
// own task does.
QCoro::Task<void> ReportIssueSheet::show(QWidget* context, Submit submit) {
    auto shown = answer_sheet_host::show(context, new ReportIssueSheet(std::move(submit)));
    co_await std::move(shown);
}

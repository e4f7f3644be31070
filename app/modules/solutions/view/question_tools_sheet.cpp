/*
 * Turns a question and a set of callbacks into a column of tool rows, and runs the callback whose
 * row was chosen. entriesFor builds the ordered table and is used twice: by the constructor to
 * make the rows, and by show, once the sheet has closed, to turn the returned key back into a
 * callback. The key is thus the link between the two passes.
 */
#include "app/modules/solutions/view/question_tools_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/solutions/view/overflow_item.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {
namespace question_tools_sheet_detail {

constexpr int kToolsDialogWidth = 720;

struct Entry {
    // The key must be unique in the table, since show runs every entry whose key matches the
    // result.
    QString key, label, line, icon;
    std::function<void()> action;
};

QList<Entry> entriesFor(const SolutionQuestion& q, const QuestionToolsSheet::Actions& a) {
    // Both bookmark variants share one key and one callback; isBookmarked changes the wording and
    // the icon. The order here is the order of the rows.
    QList<Entry> all{
        q.isBookmarked ? Entry{"bookmark", "Bookmarked", "Tap to remove bookmark", "bookmark", a.onBookmark}
                       : Entry{"bookmark", "Bookmark", "Save for revision later", "bookmark_border", a.onBookmark},
        {"errorBook", "Add to Error Book", "Queue this MCQ for spaced repetition", "push_pin", a.onErrorBook},
        {"askFaculty", "Ask faculty", "Open the doubt-chat sheet for this question", "psychology", a.onAskFaculty},
        {"report", "Report an issue", "Wrong answer, broken image, outdated reference, etc.", "outlined_flag", a.onReport},
        {"highlights", "Manage highlights", "Edit / recolor / delete text highlights (incl. legacy)", "edit_note", a.onManageHighlights},
        {"stickyNotes", "Sticky notes", "Add notes anchored to this question", "sticky_note_2", a.onStickyNotes},
        {"listen", "Listen", "Audio explanation (TTS-friendly script)", "volume_up", a.onListen},
        {"discuss", "Discuss", "Open the community thread for this question", "forum", a.onDiscuss},
        {"copy", "Copy question", "Copy stem + options to the clipboard", "content_copy", a.onCopy},
        {"share", "Share", "Share question via system share sheet", "share", a.onShare},
        {"tour", "Replay walkthrough", "Re-run the guided tour of Solutions Review", "tour", a.onReplayWalkthrough}};
    // Entries without a callback drop out and the rest keep their order. With just onCopy and
    // onShare set, the sheet has two rows, "Copy question" and then "Share".
    QList<Entry> shown;
    for (const Entry& e : all)
        if (e.action) shown << e;
    return shown;
}

}  // namespace question_tools_sheet_detail
}  // namespace

using namespace question_tools_sheet_detail;

QuestionToolsSheet::QuestionToolsSheet(const SolutionQuestion& question, const Actions& actions, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("QuestionToolsSheet"));
    setAccessibleName(QStringLiteral("Question tools"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(8, 12, 8, 16);
    col->setSpacing(0);
    col->addWidget(new sheet_parts::GrabHandle(40, this), 0, Qt::AlignHCenter);
    col->addSpacing(10);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 0, 12, 6);
    header->setSpacing(8);
    header->addWidget(new KitIconView(QStringLiteral("tune"), 18, &AppTokens::accent, this));
    header->addWidget(new KitText(QStringLiteral("Question tools"), [](const QObject* c) {
        TextStyle s = AppTokens::base(c, 800, 15, AppTokens::ink(c));
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
        return s;
    }, this), 1);
    col->addLayout(header);
    for (const Entry& e : entriesFor(question, actions)) {
        // entriesFor has already dropped entries without a callback, so the last value is true for
        // each row made here.
        auto* row = new OverflowItem({e.key, e.label, e.line, e.icon, bool(e.action)}, this);
        rows_ << row;
        col->addWidget(row);
    }
    sheet_parts::keepCentred(this, 520);
}

QStringList QuestionToolsSheet::labels() const {
    QStringList out;
    // The cast holds because the constructor fills rows_ with OverflowItem objects and nothing
    // else does.
    for (Tappable* row : rows_) out << static_cast<OverflowItem*>(row)->label();
    return out;
}

// The question and the callbacks are taken by value, so the coroutine keeps its own copies while
// the sheet is open and the caller's may go away.
QCoro::Task<void> QuestionToolsSheet::show(QWidget* context, SolutionQuestion question, Actions actions) {
    auto* sheet = new QuestionToolsSheet(question, actions);
    QWidget* window = context ? context->window() : nullptr;
    // A window exactly 720 wide gets the dialog; 719, or no context at all, gets the sheet.
    const bool dialog = window && window->width() >= kToolsDialogWidth;
    if (dialog) sheet->setMinimumWidth(440);
    auto shown = dialog ? kit_host::showDialog(context, sheet) : kit_host::showSheet(context, sheet);
    // An invalid result converts to an empty string, which matches no key, so nothing runs. The
    // sheet pointer is not used after this wait.
    const QString key = (co_await std::move(shown)).toString();
    for (const Entry& e : entriesFor(question, actions))
        if (e.key == key && e.action) e.action();
}

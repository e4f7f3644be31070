/*
 * Fills one gallery panel with the kit's sheets, bars and small shared views on sample data. Both
 * entry points append to the column they are given, so the order of calls is the order on screen.
 * A sheet goes through addSheet, which writes a heading, wraps the content in a SheetCard and
 * fixes its height; the shared views are built with the panel as parent and go straight into the
 * column after their heading. Colours and text styles come from AppTokens functions that take an
 * object, so the same code can serve a light and a dark panel.
 */
#include "app/shell/kit_gallery_sections.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/ask_faculty_form.h"
#include "app/widgets/custom_bottom_raise_query_window.h"
#include "app/widgets/custom_bottom_stick_notes_window.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/custom_change_mobile_bottom_sheet.h"
#include "app/widgets/custom_remove_file_bottom_sheet.h"
#include "app/widgets/custom_successful_bottom_sheet.h"
#include "app/widgets/custom_test_cancel_dialog_box.h"
#include "app/widgets/custom_topic_bottom_sheet_window.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_instruction_shell.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/mcq_wizard_footer.h"
#include "app/widgets/mcq_wizard_header.h"
#include "app/widgets/phone_email_change_success_screen.h"
#include "app/widgets/practice_bottom_sheet.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/shared_views/app_cached_image.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/widgets/shared_views/bookmark_widget.h"
#include "app/widgets/shared_views/custom_dynamic_height_grid_view.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/verify_code_bottom_sheet.h"

namespace kit_gallery {

namespace {

// Has to run before its piece is added, since the column only appends. The 20 above and 8 below
// tie the title to what follows it rather than to the piece before. The text style is handed over
// as a function of an object, so it is not settled here.
void heading(QVBoxLayout* column, QWidget* panel, const QString& title) {
    column->addSpacing(20);
    column->addWidget(new KitText(title.toUpper(), [](const QObject* c) { return AppTokens::overline(c); }, panel));
    column->addSpacing(8);
}

// The card a sheet sits on in an overlay: surface fill, border edge, radius 20, padding 20.
class SheetCard : public QWidget {
public:
    // With card false the padding is 0 and paintEvent draws nothing, so the class is then a bare
    // holder of a given height. Adding the content to the layout also makes this widget its parent
    // and owner. The padding comes out of the height set by addSheet: a card of 330 leaves 330 - 2
    // * 20 = 290 for the content.
    SheetCard(QWidget* content, bool card, QWidget* parent) : QWidget(parent), card_(card) {
        auto* col = new QVBoxLayout(this);
        const int pad = card ? 20 : 0;
        col->setContentsMargins(pad, pad, pad, pad);
        col->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!card_) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        // A pen of width 1 is centred on its path, so the half-pixel inset keeps the whole edge
        // inside the widget. For a width of 300 the path runs from 0.5 to 299.5 and the stroke
        // covers 0 to 300; without the inset its outer half would be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    }

private:
    bool card_;
};

// Takes over content, which may come without a parent: it is detached here, and the SheetCard's
// layout then adopts it, so it is destroyed with the panel. The height is fixed because the sample
// sits in a column and not in an overlay; it is chosen per sheet by the caller and includes the
// card's padding.
void addSheet(QVBoxLayout* column, QWidget* panel, const QString& title, QWidget* content, int height, bool card = true) {
    heading(column, panel, title);
    content->setParent(nullptr);
    auto* holder = new SheetCard(content, card, panel);
    holder->setFixedHeight(height);
    column->addWidget(holder);
}

// Cycles through the seven states so that the first seven items show each one once. Item 7 (i = 6)
// is unseen, item 8 (i = 7, 7 % 7 = 0) starts again at answered, and item 23 (i = 22, 22 % 7 = 1)
// is answered. The 7 in the index must stay equal to the length of the array.
PalletSection sampleSection() {
    PalletSection s;
    const PalletStatus states[] = {PalletStatus::answered, PalletStatus::answered,        PalletStatus::skipped,
                                   PalletStatus::guess,    PalletStatus::markedForReview, PalletStatus::answeredFlagged,
                                   PalletStatus::unseen};
    for (int i = 0; i < 23; ++i) s.items << PalletItem{QString::number(i + 1), states[i % 7]};
    return s;
}

// Returned without a parent, as are the results of the other builders that take no panel; addSheet
// gives them one.
QWidget* instructionShell() {
    McqInstructionShell::Props p;
    p.title = QStringLiteral("Practice Test");
    p.heading = QStringLiteral("Valvular heart disease — Set 2");
    p.subtitle = QStringLiteral("Test mode · Score after submit");
    p.stats = {{QStringLiteral("quiz"), QStringLiteral("questions"), QStringLiteral("50")},
               {QStringLiteral("schedule"), QStringLiteral("duration"), QStringLiteral("60 min")},
               {QStringLiteral("add_circle"), QStringLiteral("per Q"), QStringLiteral("+4")},
               {QStringLiteral("remove_circle"), QStringLiteral("incorrect"), QStringLiteral("−1")}};
    p.rules = {{QStringLiteral("The timer starts when you press Start Exam."), false, {}},
               {QStringLiteral("Each wrong answer costs one mark."), true, {}},
               {QStringLiteral("You can mark questions for review and return to them."), false, QStringLiteral("bookmark")}};
    p.startLabel = QStringLiteral("Start Exam");
    // An empty function, so that starting the sample exam does nothing.
    p.onStart = [] {};
    p.requireAcknowledgement = true;
    return new McqInstructionShell(p);
}

// The stretch between header and footer takes up the spare height, which holds the header at the
// top and the footer at the bottom of the fixed height that addSheets gives the box.
QWidget* wizard() {
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new McqWizardHeader(QStringLiteral("Pick topics"), 3, QStringLiteral("From the chapters you selected.")));
    col->addStretch();
    col->addWidget(new McqWizardFooter(QStringLiteral("4 topics selected"), QStringLiteral("Continue"), true, [] {}));
    return box;
}

QWidget* reportIssue() {
    auto* form = new CustomBottomReportIssue(QStringLiteral("q1"), QStringLiteral("Which valve?"), QStringLiteral("a) Mitral"), {});
    // Ticks one reason so the sample shows a chosen state. The lookup goes by the label text, and
    // its result is used at once, so this string has to match a label of the form exactly.
    form->flag(QStringLiteral("Incorrect Answer"))->setChecked(true);
    return form;
}

QWidget* practice() {
    auto* sheet = new PracticeBottomSheet({QStringLiteral("exam-1"), QString(), QStringLiteral("McqBookmark"),
                                           QStringLiteral("01:30"), QStringLiteral("Cardio"), true, false},
                                          {});
    // Calls the sheet's own handler in place of a tap, so the sample appears with an option
    // already chosen.
    sheet->onOptionSelected(2);
    return sheet;
}

// A static feedback bar in a frame of its own (the live one floats over the window for 3 s).
QWidget* feedbackSample(QWidget* panel) {
    auto* frame = new QWidget(panel);
    // One slot of 64 for each of the four tones, 256 in total. With zero margins and spacing the
    // slots fill the frame exactly, so a new tone needs this factor raised too.
    frame->setFixedHeight(4 * 64);
    // Holds pointers to the token functions, not colours, because a colour can only be worked out
    // for a given object.
    const struct { const char* message; QColor (*color)(const QObject*); const char* icon; } tones[] = {
        {"Saved to your notes", &AppTokens::success, "check_circle"},
        {"Sync runs in the background", &AppTokens::ink, "info_outline"},
        {"Reminder saved, but we couldn't compute a fire time from this class.", &AppTokens::warning, "warning_amber"},
        {"Couldn't share. Try again later.", &AppTokens::danger, "error_outline"},
    };
    auto* col = new QVBoxLayout(frame);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (const auto& t : tones) {
        auto* slot = new QWidget(frame);
        slot->setFixedHeight(64);
        // The bar belongs to its slot through the parent argument alone and is not put into a
        // layout, so the slot's fixed height is what reserves its room in the column.
        new FeedbackBar(QString::fromUtf8(t.message), t.color, QString::fromLatin1(t.icon), slot);
        col->addWidget(slot);
    }
    return frame;
}

QWidget* skeletonCard(QWidget* panel) {
    auto* box = new QWidget(panel);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    // One line of kInfinite width above one of 220 shows both ways of sizing a line.
    col->addWidget(new SkeletonLine(14, SkeletonLine::kInfinite, 6, box));
    col->addWidget(new SkeletonLine(14, 220, 6, box));
    col->addSpacing(4);
    col->addWidget(new SkeletonList(2, 76, QMargins(0, 0, 0, 0), box));
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);  // as tall as its cards, no more
    return box;
}

QWidget* badgesAndImages(QWidget* panel) {
    auto* row = new QWidget(panel);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new BookmarkWidget(true, row));
    layout->addWidget(new BookmarkWidget(false, row));
    layout->addWidget(new AppCachedImage(QString(), 48, 48, BoxFit::cover, 24, AppImageKind::thumbnail, row));
    layout->addWidget(new AppCachedImage(QString(), 120, 48, BoxFit::cover, 8, AppImageKind::banner, row));
    // The stretch takes the leftover width, so the marks and images stay packed at the left.
    layout->addStretch();
    return row;
}

// Tiles of different heights: each row is as tall as its tallest tile.
QWidget* grid(QWidget* panel) {
    // The builder below captures this list by value, so it stays valid if the grid calls it after
    // this function has returned.
    const QStringList labels = {QStringLiteral("Cardiology"), QStringLiteral("Renal physiology and acid–base balance"),
                                QStringLiteral("GI"), QStringLiteral("Neurology"), QStringLiteral("Endocrine")};
    auto* view = new CustomDynamicHeightGridView(
        [labels](QWidget* ctx, int i) -> QWidget* {
            // The text is made without a parent because the card's layout adopts it; the card
            // itself belongs to the widget the grid passes in.
            auto* tile = new SheetCard(new KitText(labels[i], [](const QObject* c) { return AppTokens::body(c); }, nullptr), true, ctx);
            return tile;
        },
        int(labels.size()), 3, 8, 8, true, panel);
    view->setFixedHeight(220);
    return view;
}

}  // namespace

// The sample sheets get no actions: they show their look and ask nothing of the server.
void addSheets(QVBoxLayout* column, QWidget* panel) {
    // The contents here are created without a parent and handed to addSheet, which places and owns
    // them through its holder.
    addSheet(column, panel, QStringLiteral("Question palette"), new McqQuestionPallet({sampleSection()}, 4, nullptr), 620);
    addSheet(column, panel, QStringLiteral("Success sheet"), new CustomSuccessfulBottomSheet(), 330);
    addSheet(column, panel, QStringLiteral("Removal sheet"), new CustomRemoveFileBottomSheet(QStringLiteral("t1")), 330);
    addSheet(column, panel, QStringLiteral("Exit confirmation"), new CustomTestCancelDialogBox(nullptr, nullptr), 330);
    addSheet(column, panel, QStringLiteral("Topic sheet"),
             new CustomTopicBottomSheetWindow({QStringLiteral("Cardiology"), QStringLiteral("Nephrology"), QStringLiteral("Pulmonology"),
                                               QStringLiteral("Gastroenterology")},
                                              420, QStringLiteral("Nephrology")),
             470);
    // Passing false for card leaves out the fill, edge and padding, so the shell gets the full
    // width and all 860 of the height. The wizard, the report action bar and the contact-changed
    // screen are added the same way.
    addSheet(column, panel, QStringLiteral("Instruction shell"), instructionShell(), 860, false);
    addSheet(column, panel, QStringLiteral("Wizard header and footer"), wizard(), 240, false);
    addSheet(column, panel, QStringLiteral("Raise query"),
             new CustomBottomRaiseQueryWindow(QStringLiteral("q1"), QStringLiteral("Which valve?"), QStringLiteral("a) Mitral"), {}),
             470);
    addSheet(column, panel, QStringLiteral("Report issue"), reportIssue(), 560);
    addSheet(column, panel, QStringLiteral("Ask faculty"),
             new CustomBottomAskFacultyWindow(QStringLiteral("q1"), QStringLiteral("Which valve?"), QStringLiteral("a) Mitral"), {}),
             470);
    addSheet(column, panel, QStringLiteral("Sticky note"),
             new CustomBottomStickNotesWindow(QStringLiteral("q1"), QStringLiteral("Opening snap follows S2 in mitral stenosis."), {}),
             470);
    addSheet(column, panel, QStringLiteral("Report action bar"),
             new ReportActionBar(QStringLiteral("ue1"), QStringLiteral("Mock 3"), QStringLiteral("Master"), [] {}, {}), 110, false);
    addSheet(column, panel, QStringLiteral("Practice sheet"), practice(), 560);
    addSheet(column, panel, QStringLiteral("Change mobile number"), new CustomChangeMobileBottomSheet(true, {}), 470);
    addSheet(column, panel, QStringLiteral("Verify code"),
             new VerifyCodeBottomSheet(QStringLiteral("+91 ******3210"), QStringLiteral("9876543210"), true, {}), 470);
    addSheet(column, panel, QStringLiteral("Contact changed"),
             new PhoneEmailChangeSuccessScreen(QStringLiteral("Your mobile number\nchanged successfully"), {}), 820, false);
}

// These pieces skip addSheet and its card, so a fixed height, where one is needed, is set on the
// piece itself: by its builder for the feedback bars and the grid, and below for the empty state.
void addSharedViews(QVBoxLayout* column, QWidget* panel) {
    heading(column, panel, QStringLiteral("Feedback messages"));
    column->addWidget(feedbackSample(panel));
    heading(column, panel, QStringLiteral("Skeletons"));
    column->addWidget(skeletonCard(panel));
    heading(column, panel, QStringLiteral("Bookmark mark and cached images"));
    column->addWidget(badgesAndImages(panel));
    heading(column, panel, QStringLiteral("Grid of tallest-item rows"));
    column->addWidget(grid(panel));
    heading(column, panel, QStringLiteral("Empty state"));
    CustomButton::Props action;
    action.text = QStringLiteral("Browse tests");
    // The token function itself is stored, not the colour it returns.
    action.backgroundColor = &AppTokens::accent;
    action.onTap = [] {};
    auto* empty = new EmptyState(QStringLiteral("inbox"), QStringLiteral("Nothing here yet"),
                                 QStringLiteral("Saved items show up in this list."), new CustomButton(action), panel);
    empty->setFixedHeight(300);
    column->addWidget(empty);
}

}  // namespace kit_gallery

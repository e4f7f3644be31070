/*
 * Maps short names to ready-made kit widgets, so that a test can walk one list and treat each
 * entry alike. A test takes a name from names(), sizes a Stage with sizeFor(), builds the widget
 * with make() and lets presentation() choose how it goes on the stage. The name string is all that
 * ties these functions together, and each of the last three has a fallback for a name it doesn't
 * list. A new entry therefore has to be added to names() and make(), and to the other two wherever
 * their fallback doesn't suit it.
 */
#pragma once
// The kit's sheets and dialogs, each by a short name, made as a screen would make them (no
// actions: they ask nothing of the server), with the way the app presents each and the window
// size it is looked at in; and the themed stage they are shown over.
#include <QDate>
#include <QPainter>
#include <QStringList>
#include <QTime>
#include <QVBoxLayout>
#include <QWidget>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/annotation_legend_sheet.h"
#include "app/widgets/ask_faculty_form.h"
#include "app/widgets/contact_change_flow.h"
#include "app/widgets/custom_change_mobile_bottom_sheet.h"
#include "app/widgets/custom_keyboard.h"
#include "app/widgets/phone_email_change_success_screen.h"
#include "app/widgets/verify_code_bottom_sheet.h"
#include "app/widgets/custom_bottom_raise_query_window.h"
#include "app/widgets/custom_bottom_stick_notes_window.h"
#include "app/widgets/custom_remove_file_bottom_sheet.h"
#include "app/widgets/custom_successful_bottom_sheet.h"
#include "app/widgets/custom_test_cancel_dialog_box.h"
#include "app/widgets/custom_topic_bottom_sheet_window.h"
#include "app/widgets/date_picker_dialog.h"
#include "app/widgets/desktop_shortcuts_dialog.h"
#include "app/widgets/filter_sheets.h"
#include "app/widgets/mcq_instruction_shell.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/mcq_wizard_footer.h"
#include "app/widgets/mcq_wizard_header.h"
#include "app/widgets/practice_bottom_sheet.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/shared_views/saved_file_sheet.h"
#include "app/widgets/time_picker_dialog.h"
#include "tests/support/shell_kit_scope.h"

namespace kit_sheet_catalog {

// A themed window on the page background: pages fill it, sheets and dialogs are shown over it
// through the shell's own overlays (backdrop, card, size rules), as the app shows them.
class Stage : public QWidget {
public:
    // The theme is set before any content joins the stage, since make() builds its widgets without
    // a parent and they arrive later. Zero margins let a page reach the window's edges.
    explicit Stage(bool dark) {
        shell_.mark(this);
        theme_context::setDark(this, dark);
        col_ = new QVBoxLayout(this);
        col_->setContentsMargins(0, 0, 0, 0);
    }
    // Adding the page to the layout makes it a child of the stage, which then deletes it. A second
    // call would stack another page below the first and not replace it.
    void fill(QWidget* page) { col_->addWidget(page); }

protected:
    // The colour is looked up at every paint and not stored, so it follows the theme set on this
    // widget.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::scaffold(this));
    }

private:
    // Lives as long as the stage. As a member it is destroyed before the QWidget base deletes the
    // child widgets, so the content still exists when this scope ends.
    testing_support::ShellKitScope shell_;
    QVBoxLayout* col_;
};

inline PalletSection demoSection() {
    PalletSection s;
    const PalletStatus states[] = {PalletStatus::answered, PalletStatus::answered, PalletStatus::skipped, PalletStatus::guess,
                                   PalletStatus::markedForReview, PalletStatus::answeredFlagged, PalletStatus::unseen};
    // Labels run from 1 to 23 while the states repeat every seven: i = 4 gives label "5", marked
    // for review, and i = 7 starts again with answered. As answered stands twice in the list it
    // gets 8 cells, and the other five states get 3 each.
    for (int i = 0; i < 23; ++i) s.items << PalletItem{QString::number(i + 1), states[i % 7]};
    return s;
}

// A page is laid into the stage with fill(); a sheet or a dialog is opened over it by kit_host,
// each with its own call.
enum class Presentation { page, sheet, dialog };

// Every name the catalogue makes, in the order the pictures are taken.
inline const QStringList& names() {
    // Built once and returned by reference. The names also become test row names and picture file
    // names, so each must be unique and fit for a file name.
    static const QStringList all{"palette", "success", "remove", "exit", "topics", "instructions", "wizard", "raise_query", "report_issue",
                                 "report_issue_window", "report_confirm", "report_confirm_mock", "ask_faculty", "ask_faculty_sheet", "sticky_note",
                                 "action_bar", "bulk_bookmark", "practice", "change_phone", "verify_code", "change_success", "number_pad",
                                 "date_picker", "time_picker", "desktop_shortcuts", "response_filter", "filter_window", "saved_file",
                                 "annotation_legend"};
    return all;
}

// Anything in neither list counts as a sheet: "response_filter" needs no entry, while
// "filter_window" has to be listed to open as a dialog.
inline Presentation presentation(const QString& name) {
    static const QStringList pages{"instructions", "wizard", "action_bar", "change_success"};
    static const QStringList dialogs{"exit", "topics", "raise_query", "report_issue_window", "report_confirm", "report_confirm_mock",
                                     "ask_faculty", "sticky_note", "date_picker", "time_picker", "desktop_shortcuts", "filter_window"};
    if (pages.contains(name)) return Presentation::page;
    return dialogs.contains(name) ? Presentation::dialog : Presentation::sheet;
}

// The names with a size of their own are the four pages; every sheet and dialog gets the common
// 800 by 860 window to lie over.
inline QSize sizeFor(const QString& name) {
    if (name == "instructions" || name == "change_success") return {520, 900};
    if (name == "wizard") return {520, 260};
    if (name == "action_bar") return {560, 150};
    return {800, 860};
}

// Returns a new widget with no parent, so the caller must hand it on, to Stage::fill() or to
// kit_host. A name that matches no line falls through to the last return, so a misspelt one gives
// the "change_success" screen and no error.
inline QWidget* make(const QString& name) {
    // Positions count from 0, so 4 is the cell labelled "5", which demoSection() marks for review.
    if (name == "palette") return new McqQuestionPallet({demoSection()}, 4, nullptr);
    if (name == "success") return new CustomSuccessfulBottomSheet();
    if (name == "remove") return new CustomRemoveFileBottomSheet(QStringLiteral("t1"));
    if (name == "exit") return new CustomTestCancelDialogBox(nullptr, nullptr);
    if (name == "topics")
        return new CustomTopicBottomSheetWindow({"Cardiology", "Nephrology", "Pulmonology", "Gastroenterology"}, 420, "Nephrology");
    if (name == "instructions") {
        McqInstructionShell::Props p;
        p.title = "Practice Test";
        p.heading = "Valvular heart disease — Set 2";
        p.subtitle = QStringLiteral("Test mode · Score after submit");
        p.stats = {{"quiz", "questions", "50"}, {"schedule", "duration", "60 min"}, {"add_circle", "per Q", "+4"},
                   {"remove_circle", "incorrect", "−1"}};
        // The three rules differ in their last two fields, so one picture shows a plain rule, one
        // with the flag set and one with an icon name.
        p.rules = {{"The timer starts when you press Start Exam.", false, {}},
                   {"Each wrong answer costs one mark.", true, {}},
                   {"You can mark questions for review and return to them.", false, "bookmark"}};
        p.startLabel = "Start Exam";
        p.onStart = [] {};
        p.requireAcknowledgement = true;
        return new McqInstructionShell(p);
    }
    // Header and footer are separate widgets, so a plain box holds them as one page. The stretch
    // between them takes the spare height, keeping the header at the top and the footer at the
    // bottom.
    if (name == "wizard") {
        auto* box = new QWidget;
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->addWidget(new McqWizardHeader("Pick topics", 3, "From the chapters you selected."));
        col->addStretch();
        col->addWidget(new McqWizardFooter("4 topics selected", "Continue", true, [] {}));
        return box;
    }
    if (name == "raise_query") return new CustomBottomRaiseQueryWindow("q1", "Which valve?", "a) Mitral", {});
    if (name == "report_issue") {
        auto* form = new CustomBottomReportIssue("q1", "Which valve?", "a) Mitral", {});
        // Ticked beforehand so that the form is seen with a choice made. The text must match a
        // flag the form has, as the result is used at once.
        form->flag("Incorrect Answer")->setChecked(true);
        return form;
    }
    if (name == "report_issue_window") return new CustomBottomReportIssueWindow("q1", "Which valve?", "a) Mitral", {});
    // One builder serves both names: the default argument here, true for the mock variant.
    if (name == "report_confirm") return ReportIssueForm::makeConfirmDialog();
    if (name == "report_confirm_mock") return ReportIssueForm::makeConfirmDialog(true);
    // Takes the same question data as "ask_faculty_sheet", but is presented as a dialog where that
    // one is a sheet.
    if (name == "ask_faculty") return new CustomBottomAskFacultyWindow("q1", "Which valve?", "a) Mitral", {});
    if (name == "ask_faculty_sheet") return new CustomBottomAskFaculty("q1", "Which valve?", "a) Mitral", {});
    if (name == "bulk_bookmark") return new report_action_bar::BulkBookmarkSheet();
    if (name == "sticky_note") return new CustomBottomStickNotesWindow("q1", "Opening snap follows S2 in mitral stenosis.", {});
    if (name == "action_bar") return new ReportActionBar("ue1", "Mock 3", "Master", [] {}, {});
    // Fixed dates, not today's, keep the picture the same from run to run; 1996 lies inside the
    // 1950 to 2010 span.
    if (name == "date_picker") return new DatePickerDialog({QStringLiteral("Date of birth"), QDate(1996, 4, 12), QDate(1950, 1, 1), QDate(2010, 12, 31)});
    if (name == "time_picker") return new TimePickerDialog(QStringLiteral("Reminder time"), QTime(19, 30));
    if (name == "desktop_shortcuts") return new DesktopShortcutsDialog();
    if (name == "response_filter") return new CustomBottomSheet({"View all", "Correct", "Incorrect", "Skipped"}, 420, "View all");
    if (name == "filter_window") return new CustomBottomSheetWindow({"View all", "Correct", "Incorrect", "Skipped"}, "Correct");
    if (name == "saved_file") return new SavedFileSheet(QStringLiteral("Cardiology notes.pdf"), QStringLiteral("/tmp/Cardiology notes.pdf"));
    if (name == "annotation_legend") return new AnnotationLegendSheet();
    if (name == "practice") {
        auto* sheet = new PracticeBottomSheet({"exam-1", "", "McqBookmark", "01:30", "Cardio", true, false}, {});
        // Chosen before the sheet is shown, so it opens with this option already taken.
        sheet->onOptionSelected(2);
        return sheet;
    }
    if (name == "change_phone") return new CustomChangeMobileBottomSheet(true, {});
    if (name == "number_pad") return new CustomKeyboard([](const QString&) {});
    // The masked text and the full number end in the same four digits, as they would for a real
    // change.
    if (name == "verify_code") return new VerifyCodeBottomSheet("+91 ******3210", "9876543210", true, {});
    return new PhoneEmailChangeSuccessScreen("Your mobile number\nchanged successfully", {});
}

}  // namespace kit_sheet_catalog

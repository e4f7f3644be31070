#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/modules/sectioned_exam/store/section_screen_rules.h"

class KitText;
class SectionTabStrip;
namespace sheet_parts {
class CtaButton;
}

// "Test Submission": a tab per section (and "All") with the six answer counts, "Cancel" while
// the section still has time, and "Submit", which runs the final submission and closes the
// sheet with true only when it went through. A tap outside does not close it.
class SectionSubmissionSheet : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        section_screen_rules::CurrentCounts current;
        // The current section's counts as they stand now: asked again when "All" or the current
        // section's tab is chosen (none: the counts taken when the sheet opened stay).
        std::function<section_screen_rules::CurrentCounts()> recount;
        QList<GetSectionListModel> finished;       // the sections run before this one
        QList<GetSectionListModel> storeSections;  // the store's records, by position
        QString currentName;
        bool cancellable = true;
    };
    SectionSubmissionSheet(Inputs inputs, std::function<QCoro::Task<bool>()> submit, QWidget* parent = nullptr);

    int tab() const { return tab_; }
    void selectTab(int tab);
    QStringList tabLabels() const;
    QList<section_screen_rules::SubmissionRow> rows() const;
    // The colour of each row's ring, in the rows' order, as the theme in force draws it.
    QList<QColor> ringColours() const;
    void setBusy(bool busy);
    sheet_parts::CtaButton* submitButton() const { return submit_; }
    sheet_parts::CtaButton* cancelButton() const { return cancel_; }
    SectionTabStrip* tabStrip() const { return tabs_; }
    QSize sizeHint() const override;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QCoro::Task<void> runSubmit();
    void refresh();

    Inputs in_;
    std::function<QCoro::Task<bool>()> submitAction_;
    int tab_;
    bool running_ = false;
    SectionTabStrip* tabs_ = nullptr;
    QList<KitText*> values_;
    QList<QWidget*> rings_;
    sheet_parts::CtaButton* submit_ = nullptr;
    sheet_parts::CtaButton* cancel_ = nullptr;
};

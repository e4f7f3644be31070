#pragma once
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "app/models/get_section_list_model.h"
#include "app/models/test_exam_paper_list_model.h"

// The sections an administrator made of a test: the preview's figures, and the state of the
// preview that starts one section at a time as its own timed attempt.
namespace regular_sections {

// Minutes of "H:M[:S]" (a started minute counts whole); 0 for anything else.
int minutesOf(const QString& duration);
// "No time budget set", "45 min total", "2h total", "2h 15m total".
QString totalTimeText(int minutes);
// "1 of 4 completed · 1 in progress", "3 sections · tap below to start".
QString progressLine(int count, int completed, int inProgress);
// The whole percentage of completed sections (halves away from zero).
int completedPercent(int count, int completed);
// The section's name, or "Section <position + 1>".
QString sectionName(const GetSectionListModel& section, int position);
// A launch rule of the section ("allowSkip", "lockOnSubmit"): its value, and true when the server
// left it out or sent it in a form that cannot be read.
bool readBoolFlag(const std::optional<bool>& flag);
// The paper one section is sat with.
TestExamPaperListModel sectionPaper(const GetSectionListModel& section, int position, const QString& hubId,
                                    const QList<test_data::TestData>& questions);

}  // namespace regular_sections

// The preview's state: the list (reloaded after every launch), the first load's failure, and the
// one section being started. Everything it calls comes in through Backend, so it runs without
// widgets or a server in tests.
class RegularSectionsModel : public QObject {
    Q_OBJECT
public:
    struct Backend {
        std::function<QCoro::Task<QList<GetSectionListModel>>(QString hubId, QString userExamId)> loadList;
        std::function<QCoro::Task<QList<test_data::TestData>>(QString hubId, QString sectionId, QString userExamId)> loadQuestions;
        // "in_progress" at the start, "submitted" after the attempt screen closed.
        std::function<QCoro::Task<void>(QString userExamId, QString sectionId, QString status)> reportStatus;
        // Opens the timed exam for the section; completes when its page has closed, with whether
        // the student submitted the section (false when they left it early).
        std::function<QCoro::Task<bool>(TestExamPaperListModel paper, GetSectionListModel section)> openExam;
        // Messages for the student: an error, or the strict-mode notice.
        std::function<void(QString message, bool error)> notify;
        static Backend production();
    };

    RegularSectionsModel(QString hubId, QString userExamId, Backend backend, QObject* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }
    const QList<GetSectionListModel>& sections() const { return sections_; }
    int launching() const { return launching_; }
    // The list is shown only after a load without error that brought at least one section.
    bool showsList() const { return !loading_ && !error_ && !sections_.isEmpty(); }

    QCoro::Task<void> load();
    // Starts the section at `position`; ignored while another start runs or for a locked one.
    QCoro::Task<void> launch(int position);

signals:
    void changed();

private:
    QString hubId_;
    QString userExamId_;
    Backend backend_;
    bool loading_ = true;
    std::optional<QString> error_;
    QList<GetSectionListModel> sections_;
    int launching_ = -1;
};

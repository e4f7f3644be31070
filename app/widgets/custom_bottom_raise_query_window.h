#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>

#include "app/widgets/query_controls.h"

// "Raise Query": two rows, "Ask Faculty" and "Report an Issue"; a row closes the chooser and
// then opens its form as a card dialog about the same question.
class APP_EXPORT CustomBottomRaiseQueryWindow : public QWidget {
    Q_OBJECT
public:
    CustomBottomRaiseQueryWindow(QString questionId, QString questionText, QString optionsText,
                                 query_controls::QueryActions actions, QWidget* parent = nullptr);
    static QCoro::Task<void> show(QWidget* context, QString questionId, QString questionText, QString optionsText,
                                  query_controls::QueryActions actions);

    query_controls::OutlinedActionRow* askFacultyRow() const { return ask_; }
    query_controls::OutlinedActionRow* reportRow() const { return report_; }

private:
    void openAskFaculty();
    void openReport();

    QString questionId_, questionText_, optionsText_;
    query_controls::QueryActions actions_;
    query_controls::OutlinedActionRow* ask_;
    query_controls::OutlinedActionRow* report_;
};

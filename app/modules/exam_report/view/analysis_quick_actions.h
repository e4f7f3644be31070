#pragma once
#include <QString>
#include <QWidget>

// Two equal chips under the report's header that reach the error book from the analysis: "Error
// Book" and "Quiz me on errors", each asking first whether the series or this mock is meant.
// The exam's name stands both for the series and for this mock.
class AnalysisQuickActions : public QWidget {
    Q_OBJECT
public:
    AnalysisQuickActions(QString userExamId, QString title, QString categoryId, QWidget* parent = nullptr);

private:
    void openErrorBook();
    void openQuizMe();

    QString userExamId_;
    QString title_;
    QString categoryId_;
};

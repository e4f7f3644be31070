#pragma once
#include <QImage>
#include <QWidget>
#include <optional>

#include "app/models/quiz_report_by_category_model.h"

class KitText;

// The result of a submitted quiz attempt: the quiz's name over a banner, the marks, percentage and
// counts exactly as the report sent them, and "Solutions", which loads this attempt's solutions
// and opens them. The back button leaves only the quiz home on the stack; the desktop's back
// (Escape) opens the report list above this page instead.
class QuizSolutionScreen : public QWidget {
    Q_OBJECT
public:
    QuizSolutionScreen(QString title, std::optional<QuizReportByCategoryModel> report, QString userExamId, QString examId,
                       QWidget* parent = nullptr);

    // The value text of a figure: "marks", "percentage", "correct", "incorrect", "total".
    QString figure(const QString& name) const;
    QString titleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* hero();
    QWidget* statsCard();
    QWidget* statRow(const QString& icon, const QString& label, const QString& value, const char* name, QWidget* parent);
    QWidget* miniStat(const QString& label, const QString& value, const char* name, int tone, QWidget* parent);
    void openSolutions();
    void goHome();

    QString title_;
    std::optional<QuizReportByCategoryModel> report_;
    QString userExamId_, examId_;
    QWidget* banner_ = nullptr;
    QWidget* back_ = nullptr;
    QImage backdrop_;  // the background picture, read on the first paint
};

#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

class ExamFontScale;
class SolutionFontScalePref;
class QLabel;
namespace sheet_parts {
class CtaButton;
}

// The "Adjust text size" menu of the exam screens: four steps with a sample letter each and a
// check mark on the one in force.
class APP_EXPORT FontScaleControlButton : public QToolButton {
    Q_OBJECT
public:
    explicit FontScaleControlButton(ExamFontScale* scale, QWidget* parent = nullptr);
    static QString labelFor(double value);  // "Smaller", "Default", "Larger", "Largest"
    // The menu's entries as shown: label and whether it is checked.
    QList<QPair<QString, bool>> entries() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildMenu();
    QPointer<ExamFontScale> scale_;
};

// Draws its page with the exam text scale in place of the app-wide text size, and redraws it
// when the scale changes.
class APP_EXPORT FontScaledTextArea : public QWidget {
    Q_OBJECT
public:
    FontScaledTextArea(QWidget* page, ExamFontScale* scale, QWidget* parent = nullptr);

private:
    void apply(double scale);
    QWidget* page_;
};

// The "Text size" sheet of the practice player: steps the solution-review text scale by 10 %
// between 85 % and 140 %, with a reset to 85 %.
class APP_EXPORT FontScaleSheetBody : public QWidget {
    Q_OBJECT
public:
    explicit FontScaleSheetBody(SolutionFontScalePref* pref, QWidget* parent = nullptr);

    double shownScale() const { return scale_; }
    QString percentText() const;
    bool resetEnabled() const;
    void bump(double step);
    void reset();

private:
    void refresh();

    QPointer<SolutionFontScalePref> pref_;
    double scale_;
    QLabel* percent_;
    QLabel* defaultNote_;
    sheet_parts::CtaButton* reset_;
    sheet_parts::CtaButton* smaller_;
    sheet_parts::CtaButton* larger_;
};

// Opens the "Text size" sheet; completes when it closes.
APP_EXPORT QCoro::Task<void> showFontScaleSheet(QWidget* context, SolutionFontScalePref* pref);

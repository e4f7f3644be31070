#pragma once
#include "app/widgets/exam_palette_colors.h"
#include <QList>
#include <QWidget>

#include "app/models/get_section_list_model.h"
#include "app/models/test_data.h"

class KitText;
class PaletteCellButton;
class QScrollArea;
class QVBoxLayout;
class SectionExamStore;
namespace sheet_parts {
class CtaButton;
}

// The full question palette of a section-wise attempt, in the section screen's drawer: the
// finished sections read-only (their counts and a grid made from them), the section being
// answered with live counts and one cell per question (a tap moves there and closes the drawer),
// the sections to come as locked cards, and "Submit Exam" pinned at the bottom, which waits until
// every question of the section was opened and, in an earlier section, for the last one.
class SectionExamPallet : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString userExamId;
        QString title;
        GetSectionListModel sectionData;
        QList<QList<test_data::TestData>> questionList;
        QList<GetSectionListModel> sectionsList;
        bool holdSubmitUntilLastSection = true;
        bool isLastSection = false;
    };
    SectionExamPallet(SectionExamStore& store, Inputs inputs, QWidget* parent = nullptr);

    // Rebuilds from the store (the host calls it when it opens the drawer; answers changing
    // while it is open rebuild it too).
    void refresh();

    QList<PaletteCellButton*> liveCells() const { return liveCells_; }
    sheet_parts::CtaButton* submitButton() const { return submit_; }
    QString captionText() const;
    QStringList blockTitles() const { return blockTitles_; }
    // The legend's entries in order ("Answered" … "Current") and the colours of each one's swatch.
    static QStringList legendLabels();
    static PaletteCellColors legendSwatch(const QObject* context, const QString& label);

signals:
    void closeRequested();
    void submitRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildBlock(int index);
    QList<test_data::TestData> sourceQuestions() const;
    // Rings the store's current question among the live cells, the others as they are.
    void markCurrentCell();

    SectionExamStore& store_;
    Inputs in_;
    QString shownSignature_;
    QScrollArea* scroll_;
    QWidget* content_ = nullptr;
    KitText* caption_;
    sheet_parts::CtaButton* submit_;
    QList<PaletteCellButton*> liveCells_;
    QStringList blockTitles_;
};

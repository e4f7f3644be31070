#pragma once
#include <QList>
#include <QWidget>

#include "app/helpers/app_tokens.h"
#include "app/modules/timed_exam/store/regular_sections.h"
#include "app/widgets/tappable.h"

class QVBoxLayout;

// One section of the preview: its number (a lock, or a tick once complete), its name and state,
// its size and time, and a chevron (a spinner while it starts).
class RegularSectionRow : public Tappable {
    Q_OBJECT
public:
    RegularSectionRow(const GetSectionListModel& section, int position, bool launching, std::function<void()> onTap, QWidget* parent = nullptr);
    bool tappable() const override { return !locked_ && !launching_; }
    // The name as drawn at the row's width: at most two lines, the second cut with an ellipsis.
    QStringList nameLines() const;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    TextStyle nameStyle() const;
    double nameWidth() const;

    GetSectionListModel section_;
    int position_;
    bool locked_;
    bool complete_;
    bool launching_;
    std::function<void()> onTap_;
};

// The sections of a sectioned test under the briefing: their total time and progress, and one
// row per section; a click on a row sits that section as its own timed exam. The server tells
// which sections are locked or complete; the list reloads after every section.
class RegularSectionPreview : public QWidget {
    Q_OBJECT
public:
    RegularSectionPreview(QString hubId, QString userExamId, RegularSectionsModel::Backend backend, QWidget* parent = nullptr);
    // The production backend: the API, the exam store filled with the section's questions and
    // the timed exam pushed over this page; messages as snack bars over `context`.
    static RegularSectionsModel::Backend productionBackend(QWidget* context, QString hubId, QString userExamId);

    RegularSectionsModel& model() { return *model_; }
    QList<RegularSectionRow*> rows() const { return rows_; }
    QString summaryText() const;

private:
    struct Summary {
        QString total;
        QString progress;
        int percent = 0;
    };
    Summary summary() const;
    void redraw();

    RegularSectionsModel* model_;
    QVBoxLayout* column_;
    QList<RegularSectionRow*> rows_;
};

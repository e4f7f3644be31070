#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "app/modules/sectioned_exam/view/section_screen_args.h"
#include "app/modules/test_store/test_store.h"

class KitText;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// The hub of a section-wise mock: the sections as the server reports them (done, open, locked)
// and the start of the next one: its questions, its start on the server, the local engine, then
// the section's timed screen in place of this page. Between two sections it starts the next one
// by itself and cannot be left; after a fresh start the student starts the first section.
class SectionListScreen : public QWidget {
    Q_OBJECT
public:
    explicit SectionListScreen(SectionHubArgs args, QWidget* parent = nullptr);

    const SectionHubArgs& args() const { return args_; }
    const std::optional<GetSectionListModel>& nextSection() const { return nextSection_; }
    bool isLastSection() const { return isLastSection_; }
    sheet_parts::CtaButton* startButton() const { return start_; }
    QStringList cardTitles() const;
    QString emptyText() const;

    QCoro::Task<void> getSectionList();
    // Loads the section's questions, registers its start and opens its screen; a toast and no
    // change when something is missing.
    QCoro::Task<void> startSection(GetSectionListModel section);
    QCoro::Task<void> confirmExit();

signals:
    // The list has loaded (tests).
    void listLoaded();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> initializeData();
    void startEngineMirror(const GetSectionListModel& section);
    void rebuildCards();
    void refreshStart();
    void toast(const QString& message, const QColor& colour);

    SectionHubArgs args_;
    QList<GetSectionListModel> chain_;
    std::optional<GetSectionListModel> nextSection_;
    bool isLastSection_ = false;
    bool begun_ = false;
    bool starting_ = false;
    QPointer<TestCategoryStore> testStore_;
    QPointer<SectionExamStore> store_;
    QVBoxLayout* cards_ = nullptr;
    QWidget* cardsPage_ = nullptr;
    QWidget* bottom_ = nullptr;
    sheet_parts::CtaButton* start_ = nullptr;
    QStringList cardTitles_;
    QString emptyText_;
};

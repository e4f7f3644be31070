#pragma once
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/test_category_model.h"
#include "app/models/custom_test_sub_by_category_model.h"
#include "app/modules/custom_module_home/view/builder_tune_card.h"
#include "app/services/custom_modules/quick_create_models.h"

class CustomModuleBuilderStore;
class CustomModuleQuickCreateService;
class KitTextField;
class LiveCountFab;
class BuilderSubjectCard;
class CustomTestCategoryStore;
class QSlider;
class QVBoxLayout;
namespace sheet_parts { class CtaButton; class NoteField; }

// "Build Custom Module": the student describes a module in words, or picks subjects and whole
// chapters, narrows them by topic and filters, sets how it runs and how big it is, and creates
// it. The live pool count bounds the size.
class CustomModuleBuilderScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTuneTurnMs = BuilderTuneCard::kTurnMs;
    static constexpr int kTuneBodyMs = BuilderTuneCard::kBodyMs;
    // The tune card's chevron angle (0 closed, 180 open) and its body while shown.
    double tuneChevronAngle() const { return tuneCard_->chevronAngle(); }
    QWidget* tuneBody() const { return tuneCard_->body(); }
    explicit CustomModuleBuilderScreen(QWidget* parent = nullptr);
    CustomModuleBuilderStore* store() const { return store_; }
    LiveCountFab* fab() const { return fab_; }
    bool creating() const { return creating_; }

    void toggleSubject(const TestCategoryModel& subject);
    void toggleChapter(const TestCategoryModel& subject, const CustomTestSubByCategoryModel& chapter);
    void createModule();
    void previewPrompt();
    void createFromPrompt();
    void setPromptText(const QString& text);
    void setName(const QString& name);
    const std::optional<ParsedPrompt>& parsedPrompt() const { return parsedPrompt_; }
    // Ids of the subjects as shown.
    QList<TestCategoryModel> subjects() const { return subjects_; }
    QList<CustomTestSubByCategoryModel> chaptersOf(const QString& subjectId) const { return chaptersBySubject_.value(subjectId); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QString subjectId(const TestCategoryModel& s);
    CustomModuleQuickCreateService& quickCreate();
    void redraw();
    void redrawPrompt();
    void redrawSubjects();
    void redrawTopics();
    void redrawConfig();
    void redrawSticky();
    void placeFloating();

    CustomModuleBuilderStore* store_ = nullptr;
    bool started_ = false;
    bool subjectsLoaded_ = false;
    QList<TestCategoryModel> subjects_;
    QSet<QString> expanded_;
    QSet<QString> loadingSubjects_;
    QHash<QString, QList<CustomTestSubByCategoryModel>> chaptersBySubject_;
    // The subject cards stay across redraws (their chevrons and bodies animate); made again only
    // when the subject list changes.
    QList<BuilderSubjectCard*> subjectCards_;
    QString subjectsShown_;
    // The app's custom-test store: the chapter lists and the creation.
    QPointer<CustomTestCategoryStore> catalogue_;
    bool creating_ = false;
    bool previewingPrompt_ = false;
    std::optional<ParsedPrompt> parsedPrompt_;
    QString topicQuery_;

    sheet_parts::NoteField* prompt_ = nullptr;
    QVBoxLayout* promptState_ = nullptr;
    KitTextField* name_ = nullptr;
    sheet_parts::NoteField* description_ = nullptr;
    QVBoxLayout* subjectsBox_ = nullptr;
    QWidget* topicsCard_ = nullptr;
    QVBoxLayout* topicsHead_ = nullptr;
    QWidget* topicSearchRow_ = nullptr;
    KitTextField* topicSearch_ = nullptr;
    QWidget* topicSearchClear_ = nullptr;
    QVBoxLayout* topicsBox_ = nullptr;
    BuilderTuneCard* tuneCard_ = nullptr;
    QVBoxLayout* configBox_ = nullptr;
    QWidget* sticky_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* scrollArea_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* stickySpace_ = nullptr;
    LiveCountFab* fab_ = nullptr;
    sheet_parts::CtaButton* createButton_ = nullptr;
};

#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/settings/store/exam_track_choice.h"

class QVBoxLayout;
class SignupStore;
class HomeStore;
class KitText;
namespace sheet_parts { class CtaButton; }

// "changeexamtrack": pick another stream and one of its exams; after a confirmation the
// profile is written back with the new pair and reloaded. The toast says whether the switch
// was applied, saved for later (offline queue), or not made (offline, refused).
class ChangeExamTrackScreen : public QWidget {
    Q_OBJECT
public:
    explicit ChangeExamTrackScreen(QWidget* parent = nullptr);

    const exam_track_choice::Pair& current() const { return current_; }
    std::optional<QString> selectedStream() const { return stream_; }
    std::optional<QString> selectedExam() const { return exam_; }
    bool hasChanged() const { return exam_track_choice::hasChanged(current_, stream_, exam_); }
    sheet_parts::CtaButton* saveButton() const { return save_; }
    // The tiles' actions.
    void chooseStream(const QString& stream);
    void chooseExam(const QString& exam);
    // The save button: confirm, write, reload; resolves with what became of it (nothing when
    // nothing was sent).
    QCoro::Task<std::optional<exam_track_choice::Outcome>> save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> start();
    void rebuild();

    QPointer<SignupStore> signup_;
    QPointer<HomeStore> home_;
    exam_track_choice::Pair current_;
    std::optional<QString> stream_, streamId_, exam_, examId_;
    bool saving_ = false;
    bool started_ = false;
    KitText* banner_ = nullptr;
    QVBoxLayout* streams_ = nullptr;
    QVBoxLayout* exams_ = nullptr;
    QWidget* examBlock_ = nullptr;
    sheet_parts::CtaButton* save_ = nullptr;
};

#pragma once
#include <QVariantMap>
#include <QWidget>

class KitText;
class KitTextField;
class KitSwitch;
class QSlider;
class QVBoxLayout;
class McqWizardFooter;
namespace sheet_parts {
class NoteField;
}

// Step 5 of the builder: the name, the description, how many questions and minutes (each with a
// slider and "-"/"+"), and whether the questions are shuffled. "Preview" checks the entries and
// opens the preview with the picks unchanged.
class CustomConfiguration : public QWidget {
    Q_OBJECT
public:
    explicit CustomConfiguration(QVariantMap args, QWidget* parent = nullptr);

    int totalQuestions() const { return totalQuestions_; }
    // The duration ceiling, from the pooled duration (never stored).
    int durationCeiling() const;
    int questionCount() const { return questions_; }
    int duration() const { return minutes_; }
    bool shuffle() const { return shuffle_; }
    QString summaryText() const;
    KitTextField* nameField() const { return name_; }
    sheet_parts::NoteField* descriptionField() const { return description_; }
    // The messages under the fields after the last "Preview" (empty when it passed).
    QString nameError() const;
    QString descriptionError() const;

    void counterQuestionIncrement();
    void counterQuestionDecrement();
    void counterDurationsIncrement();
    void counterDurationsDecrement();
    void setQuestionsFromSlider(double value);
    void setDurationFromSlider(double value);
    void setShuffle(bool on);
    // The arguments of the preview.
    QVariantMap previewArguments() const;
    // "Preview": all four checks; opens the preview when they pass, else a toast.
    bool pressPreview();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* countSection(const QString& title, int max, KitText** box, QSlider** slider, KitText** error);
    void sync();

    QVariantMap args_;
    int totalQuestions_ = 0;
    QString totalDurations_;
    int questions_ = 0;
    int minutes_ = 0;
    bool shuffle_ = true;
    KitTextField* name_ = nullptr;
    sheet_parts::NoteField* description_ = nullptr;
    KitText* nameError_ = nullptr;
    KitText* descriptionError_ = nullptr;
    KitText* questionBox_ = nullptr;
    KitText* durationBox_ = nullptr;
    KitText* questionError_ = nullptr;
    KitText* durationError_ = nullptr;
    QSlider* questionSlider_ = nullptr;
    QSlider* durationSlider_ = nullptr;
    KitText* shuffleLine_ = nullptr;
    KitSwitch* switch_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    McqWizardFooter* footer_ = nullptr;
};

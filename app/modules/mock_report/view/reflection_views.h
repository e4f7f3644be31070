#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/services/insights/reflection_service.h"

class CollapsibleInsightCard;
class KitText;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
class NoteField;
}  // namespace sheet_parts

// The student's private reflection on one mock attempt: "Add a reflection" with a box that opens
// the editor, or the reflection with Edit and Delete and a link to the earlier reflections of the
// exam. Loads when first shown; a 4 px gap meanwhile.
class ReflectionCard : public QWidget {
    Q_OBJECT
public:
    ReflectionCard(QString userExamId, QString examId, std::optional<qint64> attemptNumber,
                   ReflectionService service = ReflectionService(), QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<MockReflection>& reflection() const { return reflection_; }

    QCoro::Task<void> openEditor();
    QCoro::Task<void> openHistory();
    QCoro::Task<void> confirmDelete();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();
    bool hasReflection() const { return reflection_ && reflection_->hasText(); }

    QString userExamId_, examId_;
    std::optional<qint64> attemptNumber_;
    ReflectionService service_;
    bool loading_ = true;
    bool started_ = false;
    std::optional<MockReflection> reflection_;
    QVBoxLayout* column_ = nullptr;
    // The card drawn last: its fold carries over when an edit or a delete redraws it.
    QPointer<CollapsibleInsightCard> card_;
};

// The editor of one attempt's reflection in a bottom sheet: "Save Reflection" writes the trimmed
// text and closes with the stored reflection; a failure keeps the sheet and the text.
class ReflectionEditorSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 2000;
    ReflectionEditorSheet(QString initialText, QString userExamId, ReflectionService service = ReflectionService(),
                          QWidget* parent = nullptr);
    // The saved reflection, or nothing when closed without saving.
    static QCoro::Task<std::optional<MockReflection>> show(QWidget* context, QString initialText, QString userExamId,
                                                           ReflectionService service = ReflectionService());

    sheet_parts::NoteField* field() const { return field_; }
    bool saving() const { return saving_; }
    QCoro::Task<void> save();

private:
    void setSaving(bool saving);
    void limitLength();

    QString userExamId_;
    ReflectionService service_;
    bool saving_ = false;
    sheet_parts::NoteField* field_;
    KitText* counter_;
    QWidget* close_;
    sheet_parts::CtaButton* cancel_;
    sheet_parts::CtaButton* saveButton_;
};

// The earlier reflections of one exam in a bottom sheet, loaded each time it opens.
class ReflectionHistorySheet : public QWidget {
    Q_OBJECT
public:
    ReflectionHistorySheet(QString examId, ReflectionService service = ReflectionService(), QWidget* parent = nullptr);
    static QCoro::Task<void> show(QWidget* context, QString examId, ReflectionService service = ReflectionService());
    bool loading() const { return loading_; }

private:
    QCoro::Task<void> load();
    void rebuild();

    QString examId_;
    ReflectionService service_;
    bool loading_ = true;
    QList<MockReflection> reflections_;
    QVBoxLayout* list_;
};

#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>

#include "app/widgets/query_controls.h"

class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
class NoteField;
}  // namespace sheet_parts

// What the ask-faculty and report forms about one question share: shown as a card in a centred
// dialog or as a panel along the bottom, a title over the texts' subtitle, one note field, the
// form's own button with a link under it to the other form, Ctrl+Enter for the button, and the
// hand-over to the other form (this one closes, the other opens over the same window). Each
// form keeps its fields, its button's work and its tab order.
class APP_EXPORT QueryForm : public QWidget {
    Q_OBJECT
public:
    query_controls::FormKind kind() const { return kind_; }

    // The radius of the top corners of a form shown as a bottom sheet.
    static constexpr double kQuerySheetCornerRadius = 25.0;

    // Shows `form` from `context` as its kind says; completes when it closes.
    static QCoro::Task<void> present(QWidget* context, query_controls::FormKind kind, QWidget* form);

protected:
    struct Texts {
        QString windowName;  // the object name as a dialog card
        QString sheetName;   // the object name as a bottom panel
        QString title;
        // The subtitle among the texts the form is given.
        QString query_controls::QueryTexts::* subtitle;
    };
    QueryForm(query_controls::FormKind kind, Texts texts, QString questionId, QString questionText, QString optionsText,
              query_controls::QueryActions actions, QWidget* parent);

    QVBoxLayout* column() const { return column_; }
    // The form's note field, its lines as the form's kind and texts say.
    sheet_parts::NoteField* addField(const QString& placeholder, const QString& objectName);
    // The form's button, then the link to the other form.
    sheet_parts::CtaButton* addLink(const QString& label, const QString& objectName, std::function<void()> onTap);
    // Ctrl+Enter presses `button` from anywhere in the form (Enter types a new line in the field);
    // the dialog card takes the page's frame where the texts ask for it.
    void finish(sheet_parts::CtaButton* button);

    using Opener = QCoro::Task<void> (*)(QWidget*, query_controls::FormKind, QString, QString, QString, query_controls::QueryActions);
    // Closes this form and opens the other (`open`) of the same kind, or as a dialog where the
    // texts say so, for the same question.
    void switchTo(const char* taskName, Opener open);

    query_controls::FormKind kind_;
    QString questionId_, questionText_, optionsText_;
    query_controls::QueryActions actions_;

private:
    QVBoxLayout* column_;
};

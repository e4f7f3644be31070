#pragma once
#include <QVariant>
#include <QWidget>
#include <optional>

#include "app/modules/error_book/store/error_book_models.h"
#include "app/modules/error_book/store/error_book_store.h"

class QVBoxLayout;

// The error book's filters sheet: error type (with the summary's counts), source, priority and
// sort as rows of pills over a draft of its own; "Clear all" resets the draft, "Apply filters"
// closes the sheet with it. Closed any other way it hands back nothing.
class ErrorBookFiltersSheet : public QWidget {
    Q_OBJECT
public:
    ErrorBookFiltersSheet(ErrorBookFilterDraft draft, std::optional<ErrorBookSummary> summary, QWidget* parent = nullptr);

    const ErrorBookFilterDraft& draft() const { return draft_; }
    // The draft a sheet closed with (nothing for any other close).
    static std::optional<ErrorBookFilterDraft> fromResult(const QVariant& result);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    // A titled row of pills; with `typeOf`, pill i stands for that error type (its emoji or icon).
    void addRow(const QString& title, const QList<QPair<QString, bool>>& pills, const QString& name, std::function<void(int)> pick,
                std::function<ErrorType(int)> typeOf = {});
    void apply();

    ErrorBookFilterDraft draft_;
    std::optional<ErrorBookSummary> summary_;
    QVBoxLayout* rows_ = nullptr;
};
QT_DECL_METATYPE_EXTERN(ErrorBookFilterDraft, )

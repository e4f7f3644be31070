#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>
#include <optional>

namespace sheet_parts { class CtaButton; }

// "Are you sure you want to remove this file?" before a downloaded notes title is removed:
// "Cancel" closes the sheet, "Remove" deletes the title's rows from the notes table and opens
// the dashboard. Without a title id nothing is deleted.
class APP_EXPORT CustomRemoveFileBottomSheet : public QWidget {
    Q_OBJECT
public:
    explicit CustomRemoveFileBottomSheet(std::optional<QString> titleId, QWidget* parent = nullptr);
    static QCoro::Task<void> show(QWidget* context, std::optional<QString> titleId);

    // The removal: the number of rows deleted, or nothing when the database failed (the sheet
    // then stays open).
    std::optional<int> handleRemove();

    sheet_parts::CtaButton* cancelButton() const { return cancel_; }
    sheet_parts::CtaButton* removeButton() const { return remove_; }

private:
    std::optional<QString> titleId_;
    sheet_parts::CtaButton* cancel_;
    sheet_parts::CtaButton* remove_;
};

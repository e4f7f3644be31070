#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QWidget>

namespace sheet_parts {
class CtaButton;
}

// Where a file handed on went, on a desktop, which has no share sheet: the file stays where it
// was written, so the sheet names the folder and the file (its place is on the clipboard too),
// with "Open" to look at it now and "Done" to leave it there.
class APP_EXPORT SavedFileSheet : public QWidget {
    Q_OBJECT
public:
    SavedFileSheet(QString title, QString path, QWidget* parent = nullptr);

    // Shows the sheet over `context`; resolves true when the student chose Open.
    static QCoro::Task<bool> show(QWidget* context, QString title, QString path);

    // "Saved in <folder> as <file name>." with the folder in the system's own notation.
    static QString placeText(const QString& path);

private:
    sheet_parts::CtaButton* open_ = nullptr;
};

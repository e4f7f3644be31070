#pragma once
#include "app/core/app_export.h"
#include "app/widgets/rounded_box.h"

class QHBoxLayout;
class QVBoxLayout;
class IconButton;

// The body of the report pages (tests and mocks, the report and its detailed analytics): a header
// row on the page background — the back arrow and the page's heading — then the sheet with rounded
// top corners whose column scrolls.
class APP_EXPORT ReportSheetPage : public RoundedBox {
    Q_OBJECT
public:
    // `backName` is the back arrow's accessible name; `spacing` separates the column's parts.
    ReportSheetPage(const QString& title, const QString& backName, int spacing, QWidget* parent = nullptr);

    // The header row, for controls after the heading.
    QHBoxLayout* headerRow() const { return headerRow_; }
    // The scrolling column and the widget that holds it (the parent of what goes in it).
    QVBoxLayout* column() const { return column_; }
    QWidget* body() const { return body_; }

signals:
    // The back arrow was pressed.
    void backRequested();

private:
    QHBoxLayout* headerRow_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};

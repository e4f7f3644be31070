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
    // Another page colour behind the header, the header's ink on it and the sheet's fill (an
    // empty role keeps the default: scaffold, ink, surface); the heading may be held to a share
    // of the page's width (0: all the room the row leaves).
    struct Look {
        ColorRole backdrop;
        ColorRole headerInk;
        ColorRole panel;
        double titleShare = 0;
        // Off under a page's own app bar, whose arrow is the page's one way back.
        bool backArrow = true;
    };
    // `backName` is the back arrow's accessible name; `spacing` separates the column's parts.
    ReportSheetPage(const QString& title, const QString& backName, int spacing, QWidget* parent = nullptr);
    ReportSheetPage(const QString& title, const QString& backName, int spacing, QWidget* parent, const Look& look);

    // The header row, for controls after the heading.
    QHBoxLayout* headerRow() const { return headerRow_; }
    // The scrolling column and the widget that holds it (the parent of what goes in it).
    QVBoxLayout* column() const { return column_; }
    QWidget* body() const { return body_; }

signals:
    // The back arrow was pressed.
    void backRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double titleShare_ = 0;
    QWidget* heading_ = nullptr;
    QHBoxLayout* headerRow_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};

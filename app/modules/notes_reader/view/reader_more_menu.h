#pragma once
#include <QList>
#include <QPair>
#include <QWidget>

// The reader's "More" sheet: one outlined row per entry (value, label), each with the icon of
// what it does now; a row closes the sheet with its value.
class ReaderMoreMenu : public QWidget {
    Q_OBJECT
public:
    // `darkPage` and `isRead` pick the icons of the theme and read-state rows.
    ReaderMoreMenu(const QList<QPair<QString, QString>>& entries, bool darkPage, bool isRead, QWidget* parent = nullptr);
};

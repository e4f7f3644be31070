#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QWidget>
#include <functional>

class OtpCell;

// The code entry of the phone sign-in: one cell per digit (62 × 70, 10 apart), focus moving on
// by itself as digits arrive and back on Backspace in an empty cell; the caller hears every
// change and the completed code. A pasted code is spread over the cells from the pasting one.
class APP_EXPORT OtpField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int length = 4;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onCompleted;
        // Enter pressed in a cell, with the code as it stands (complete or not).
        std::function<void(const QString&)> onSubmit;
        bool autoFocus = true;
        double cellWidth = 62;
        double cellHeight = 70;
    };

    explicit OtpField(Options options, QWidget* parent = nullptr);

    // The cell texts joined in order (empty cells add nothing).
    QString value() const;
    OtpCell* cell(int index) const { return cells_.value(index); }
    int length() const { return int(cells_.size()); }
    // The cell holding the focus, or −1.
    int focusedIndex() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void handleChange(int index, const QString& text);
    void handleBackspace(int index);
    void report();
    void focusCell(int index);

    Options options_;
    QList<OtpCell*> cells_;
    bool autoFocusDone_ = false;
};

#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QWidget>
#include <functional>

class OtpCell;
class OtpAutofillService;
class QVariantAnimation;

// The code entry of the e-mail sign-in and the registration code screen: one cell per digit
// (46 × 56), a whole code (auto-read, pasted, or typed into one cell by an input method) is
// spread over the cells, and a rejected code shows the error colours and shakes the row, after
// which the cells are cleared and the first one takes the focus.
class APP_EXPORT OtpAutofillField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShakeMs = 350;

    struct Options {
        int length = 4;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onCompleted;
        // Enter pressed in a cell, with the code as it stands (complete or not).
        std::function<void(const QString&)> onSubmit;
        int errorCount = 0;
        bool hasError = false;
    };

    explicit OtpAutofillField(Options options, QWidget* parent = nullptr);
    ~OtpAutofillField() override;

    // New inputs from the caller: a changed error count starts the shake.
    void setErrorState(int errorCount, bool hasError);
    bool hasError() const { return options_.hasError; }

    QString currentCode() const;
    OtpCell* cell(int index) const { return cells_.value(index); }
    int length() const { return int(cells_.size()); }
    int focusedIndex() const;
    OtpAutofillService* autofillService() const { return service_; }
    QVariantAnimation* shakeAnimation() const { return shake_; }
    // The row's horizontal shift for a shake value v: 8 × (1 − v) × sin(8πv).
    static double shakeOffset(double v);

    // Spreads the digits of `text` over the cells (non-digits stripped; nothing without digits).
    void distribute(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onCellChanged(int index, const QString& text);
    void placeRow();
    void finishShake();
    void focusCell(int index);

    Options options_;
    QWidget* row_;
    QList<OtpCell*> cells_;
    OtpAutofillService* service_;
    QVariantAnimation* shake_;
};

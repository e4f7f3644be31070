#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/helpers/app_tokens.h"

class QLabel;
class QLineEdit;

// A text field drawn with `AppTokens::inputDecoration`: optional label above, the outlined box
// (1 px border, 2 px accent when focused, danger on error), optional prefix and suffix icons
// from the icon font, and the hint while empty.
class APP_EXPORT DecoratedField : public QWidget {
    Q_OBJECT
public:
    explicit DecoratedField(const QString& hint, const QString& label = {}, const QString& prefixIcon = {},
                            const QString& suffixIcon = {}, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }
    QString text() const;
    void setText(const QString& text);
    // Shows the field in its error state (danger outline) with `message` under it; empty clears.
    void setError(const QString& message);
    bool hasError() const { return !error_.isEmpty(); }
    // Re-reads the tokens (theme or text scale changed).
    void refreshStyle();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect boxRect() const;
    InputDecoration decoration() const;
    QString hint_, label_, prefix_, suffix_, error_;
    QLabel* labelWidget_ = nullptr;
    QLabel* errorWidget_ = nullptr;
    QLabel* prefixWidget_ = nullptr;
    QLabel* suffixWidget_ = nullptr;
    QLineEdit* edit_;
    QWidget* box_;
};

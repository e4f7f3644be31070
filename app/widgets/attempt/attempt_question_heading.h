#pragma once
#include "app/core/app_export.h"
#include <QWidget>

class KitText;

// The line above a timed attempt's question: its number on the left ("3."), its place in the
// attempt on the right ("3 / 20").
class APP_EXPORT AttemptQuestionHeading : public QWidget {
    Q_OBJECT
public:
    explicit AttemptQuestionHeading(QWidget* parent = nullptr);
    void setTexts(const QString& left, const QString& right);
    QString leftText() const;
    QString rightText() const;

private:
    KitText* left_;
    KitText* right_;
};

#pragma once
#include <QObject>
#include <QString>

#include "app/core/app_export.h"

class QWidget;

// What a solution screen tells the shared solution action bar about the question it shows.
struct APP_EXPORT SolutionActionBarInput {
    QString questionId;
    QString selectedOption;
    QString correctOption;
    QString examId;
    QString examKind;  // "regular" or "mock"
    QString questionText;
    QString explanation;
    bool wrong = false;  // answered, and not correctly
    QString userExamId;  // the student's attempt; empty when the host has none
};

// Makes the solution action bar. The module that owns the bar provides one in the app scope under
// the name "SolutionActionBarFactory"; a screen whose scope has none leaves the bar's place empty,
// so hosts need not know which module draws it.
class APP_EXPORT SolutionActionBarFactory : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QWidget* create(const SolutionActionBarInput& input, QWidget* parent) = 0;
};

#pragma once
#include <QCoroTask>
#include <QObject>
#include <functional>

class QWidget;

// The five-minute warm-up on past errors offered before a mock, linear or section-wise. Provided
// by the error book when it is in the app scope; without one the mock's briefing offers no
// warm-up.
class SectionWarmupProvider : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Whether a warm-up exists for the mock's category.
    virtual QCoro::Task<bool> hasWarmupMaterial(QString categoryId) = 0;
    // Opens the warm-up over `context`; `onContinue` runs when the student goes on to the mock.
    virtual void openWarmup(QWidget* context, QString categoryId, QString title, std::function<void()> onContinue) = 0;
};

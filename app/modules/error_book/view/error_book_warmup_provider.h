#pragma once
#include <QPointer>

#include "app/modules/error_book/store/error_book_service.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"

// The error book's warm-up as the section-wise mock's instructions ask for it: whether the
// student has past errors of the mock's category, and the warm-up page over the instructions.
class ErrorBookWarmupProvider : public SectionWarmupProvider {
    Q_OBJECT
public:
    explicit ErrorBookWarmupProvider(ErrorBookService* service, QObject* parent = nullptr)
        : SectionWarmupProvider(parent), service_(service) {}

    // False when signed out; else whether the server has at least one warm-up entry.
    QCoro::Task<bool> hasWarmupMaterial(QString categoryId) override;
    void openWarmup(QWidget* context, QString categoryId, QString title, std::function<void()> onContinue) override;

private:
    QPointer<ErrorBookService> service_;
};

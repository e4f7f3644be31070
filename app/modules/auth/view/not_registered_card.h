#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

class KitText;
namespace sheet_parts { class CtaButton; }

// In place of a sign-in screen's Continue button when the server does not know the address or
// number: an invitation to create an account, and a way back to correct the entry.
class APP_EXPORT NotRegisteredCard : public QWidget {
    Q_OBJECT
public:
    // `kind` "email" for an e-mail address; anything else is a phone number.
    NotRegisteredCard(QString identifier, QString kind, std::function<void()> createAccount, std::function<void()> edit,
                      QWidget* parent = nullptr);

    static QString bodyFor(const QString& identifier, const QString& kind);
    sheet_parts::CtaButton* createButton() const { return create_; }
    sheet_parts::CtaButton* editButton() const { return edit_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    sheet_parts::CtaButton* create_;
    sheet_parts::CtaButton* edit_;
};

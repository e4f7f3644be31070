#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QWidget>
#include <functional>

#include "app/widgets/tappable.h"

class AuthBrandPanel;
class PushMessageListener;
class KitText;
class QStackedWidget;
class SignInForm;
namespace sheet_parts { class CtaButton; }

// One segment of the sign-in method switcher.
class APP_EXPORT SegmentTab : public Tappable {
    Q_OBJECT
public:
    SegmentTab(QString label, std::function<void()> onTap, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return selected_; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    std::function<void()> onTap_;
    bool selected_ = false;
};

// The sign-in screen: a greeting, the "Phone No." and "Email" tabs over the two sign-in forms,
// and the brand panel beside them when the window is wider than 900. It opens on the tab the
// student chose last.
class APP_EXPORT LoginWithPhoneScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kLastMethodKey = "last_login_method_v1";
    // The height of the two-page view that holds the two forms.
    static constexpr int kPageHeight = 540;

    explicit LoginWithPhoneScreen(QWidget* parent = nullptr);

    int selectedTab() const { return tab_; }
    void selectTab(int tab);
    SignInForm* phoneForm() const { return phone_; }
    SignInForm* emailForm() const { return email_; }
    SegmentTab* tabButton(int tab) const { return tab == 0 ? phoneTab_ : emailTab_; }
    QString greeting() const;
    bool brandPanelShown() const;
    // The app icon over the column, in the narrow layout only.
    bool appIconShown() const;
    QList<KitText*> header() const { return header_; }
    // Whether the header is centred (the narrow layout) rather than aligned to the start.
    bool headerCentred() const { return headerCentred_; }
    PushMessageListener* pushMessages() const { return pushMessages_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshTabs();
    bool wideLayout() const;
    void applyWidth();
    PushMessageListener* pushMessages_ = nullptr;
    AuthBrandPanel* brand_ = nullptr;
    KitText* greeting_ = nullptr;
    QList<KitText*> header_;
    QWidget* appIcon_ = nullptr;
    QWidget* iconGap_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    SignInForm* phone_ = nullptr;
    SignInForm* email_ = nullptr;
    SegmentTab* phoneTab_ = nullptr;
    SegmentTab* emailTab_ = nullptr;
    QWidget* track_ = nullptr;
    int tab_ = 0;
    bool headerCentred_ = false;
    bool started_ = false;
};

// The e-mail sign-in on a page of its own ("loginwithpass").
class APP_EXPORT LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget* parent = nullptr);
    SignInForm* form() const { return form_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    SignInForm* form_;
};

#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QCoroTask>
#include <QImage>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <functional>

class KitText;
class KitTextField;
class LoginStore;
class QVBoxLayout;

// Small pieces the sign-in screens share.
namespace auth_view_kit {

// The full-bleed panel colour of the marketing landing: the kit's brand blue, violet in the
// dark theme (the landing is the one screen drawn on it).
APP_EXPORT QColor brandPanelColor(const QWidget* context);

// Windows at least this wide show the brand panel beside the form.
constexpr int kWideLayoutFrom = 901;

// The app-wide sign-in store of the scope `context` lives under (null outside a scope).
APP_EXPORT LoginStore* loginStore(const QWidget* context);
// A toast in the accent colour (information, success) or the danger colour (errors); not awaited.
APP_EXPORT void toastInfo(QWidget* context, const QString& message);
APP_EXPORT void toastError(QWidget* context, const QString& message);
// A toast in the alert red of the code screens' own checks (a code too short to send).
APP_EXPORT void toastAlert(QWidget* context, const QString& message);
// The amber of a warning that is not yet an error (two code attempts left), the same in both themes.
inline constexpr QRgb kAttemptsAmber = 0xFFB8740F;
// Pushes `route` with `arguments` on top (not awaited).
void push(QWidget* context, const QString& route, const QVariantMap& arguments = {});
// Replaces every page with `route` (not awaited).
APP_EXPORT void replaceAll(QWidget* context, const QString& route);
// Closes the page `context` is on.
APP_EXPORT void closePage(QWidget* context);

// Adds `content` to a page's column centred and as wide as it may be (its maximum width).
APP_EXPORT void addCentred(QVBoxLayout* column, QWidget* content);
// Lays `page` out as one scrolling column holding `content` centred, inset by `margins`; a
// `button`, when given, stays in view in a bar below the scrolling part.
APP_EXPORT void layOutPage(QWidget* page, QWidget* content, const QMargins& margins, QWidget* button = nullptr);

// An error icon and a danger-coloured message; hidden while the message is empty.
class APP_EXPORT ErrorRow : public QWidget {
    Q_OBJECT
public:
    explicit ErrorRow(QWidget* parent = nullptr);
    void setMessage(const QString& message);
    QString message() const;

private:
    KitText* text_;
};

// Puts a fixed text before the field's editor, set off by a thin upright divider: the country
// code of a number, which the student does not type and the field's text does not hold.
APP_EXPORT KitText* addFieldPrefix(KitTextField* field, const QString& prefix);

// Puts an icon in the muted colour before the field's editor (an at-sign, a lock).
APP_EXPORT void addFieldIcon(KitTextField* field, const QString& icon);

// The app icon on a rounded card, 56 × 56, at the top of the narrow sign-in column. When the
// picture cannot be drawn, the card shows the first letter of the product name in white on the
// brand gradient instead, so the column never opens on an empty box.
class APP_EXPORT AppIconCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 56;
    explicit AppIconCard(const QString& asset, QWidget* parent = nullptr);
    bool drawsPicture() const { return !picture_.isNull(); }
    // The picture is kept at the card's size in device pixels, not at the size it is shipped in.
    QSize keptPictureSize() const { return picture_.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// After a token from the server: the sign-in completion of the app, with `confirmation` as the
// toast and the dashboard ("home") in place of every page. `connectOwnSocket`: the code screen's
// own socket connection, opened after the signed-in flag (none on the registration road).
APP_EXPORT QCoro::Task<void> completeSignIn(QWidget* context, QString token, QString confirmation,
                                            std::function<void()> connectOwnSocket = {});

// "Account Previously Deleted": true when the student chose "Restore Account".
APP_EXPORT QCoro::Task<bool> askRestore(QWidget* context);

}  // namespace auth_view_kit

#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class UnifiedUpdateManager;
class QVBoxLayout;

// The restart hint at the top of the update gate. It shows only while a patch waits for a
// restart: the normal strip (accent tone, closable) unless the patch is critical, then the
// critical strip (warning tone, no close icon). Both offer "Restart", which shows "Applying
// update…" for 1.5 s and then asks the manager to restart the app.
class APP_EXPORT RestartHintBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kDialogMs = 1500;
    enum class Form { none, normal, critical };

    explicit RestartHintBanner(UnifiedUpdateManager* manager = nullptr, QWidget* parent = nullptr);

    Form form() const { return form_; }
    QString titleText() const;
    QString bodyText() const;
    QWidget* strip() const { return strip_; }
    // Shows one form whatever the manager says (previews).
    void preview(Form form);

    // The restart sequence of the "Restart" button.
    static QCoro::Task<void> confirmAndRestart(QPointer<QWidget> context, QPointer<UnifiedUpdateManager> manager);
    // The "Applying update…" dialog's content.
    static QWidget* makeRestartDialog();

private:
    void rebuild();
    QWidget* buildStrip(bool critical);

    QPointer<UnifiedUpdateManager> manager_;
    QVBoxLayout* column_;
    QWidget* strip_ = nullptr;
    Form form_ = Form::none;
    std::optional<Form> preview_;
};

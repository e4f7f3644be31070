#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

class KitText;
class QVBoxLayout;
namespace sheet_parts { class CtaButton; }

// The administrators' push diagnostics: the ids a targeted test push needs (user id, platform,
// push token, each copied on a click), previews of the in-app notification card and the way into
// the screen catalogue. Starts collapsed; loads its values once when first shown.
class AccountInfoCard : public QWidget {
    Q_OBJECT
public:
    enum class PreviewKind { textOnly, withImage, imageAndCta };

    explicit AccountInfoCard(QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    void setExpanded(bool on);
    // Reads the user id and the push token again.
    QCoro::Task<void> load();
    // Puts `value` on the clipboard with a 1 s "<label> copied" note; an empty value does nothing.
    void copy(const QString& label, const QString& value);
    void showPreview(PreviewKind kind);

    std::optional<QString> userId() const { return userId_; }
    std::optional<QString> pushToken() const { return pushToken_; }
    // The token row's text: "…" and the token's last 16 characters, or the missing-token note.
    static QString tokenText(const std::optional<QString>& token);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuildRows();
    QWidget* valueRow(const QString& label, const QString& value, bool copyable, const QString& copyValue);

    bool expanded_ = false;
    bool loaded_ = false;
    std::optional<QString> userId_;
    std::optional<QString> pushToken_;
    std::optional<QString> platform_;
    QWidget* details_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    sheet_parts::CtaButton* arrow_ = nullptr;
};

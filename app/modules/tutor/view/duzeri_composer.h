#pragma once
#include <QList>
#include <QWidget>
#include <functional>

class CustomButton;
struct DuzeriModeOption;
namespace sheet_parts {
class NoteField;
}
class QPlainTextEdit;
class QHBoxLayout;
class QWidget;

// The tutor home's composer: the mode chips, the role-play choices (role and difficulty, shown
// in the role-play mode only), the text field and the send button. Sending hands the trimmed
// text to `onSend` and clears the field; while busy nothing is sent and the text stays.
class DuzeriComposer : public QWidget {
    Q_OBJECT
public:
    explicit DuzeriComposer(std::function<void(QString)> onSend, QWidget* parent = nullptr);

    QString mode() const { return mode_; }
    QString role() const { return role_; }
    QString difficulty() const { return difficulty_; }
    void setMode(const QString& mode);
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    // The field (the tour points at it) and its editor.
    QWidget* field() const;
    QPlainTextEdit* editor() const;
    QString text() const;
    // The row of mode chips (the tour points at it).
    QWidget* modesRow() const { return modesBox_; }
    void submit();
    // A sent text that did not reach the tutor (no chat could start: no connection, or the
    // sign-in ended) comes back into the field, unless the student has typed something since.
    void giveBack(const QString& text);
    // Keeps what the signed-in student types as the draft `key` (composer_drafts), and puts
    // their draft back into the empty field now: a sign-in that ended takes the page, not the
    // text. A sent text stays the draft until `forgetSent` says it reached the tutor.
    void keepDrafts(const QString& key);
    // The last text sent reached the tutor: it is no draft any more (what was typed since is).
    void forgetSent();

    // How long each control takes to change its look: the mode chips, the role-play pills and
    // the send button.
    static constexpr int kChipChangeMs = 160;
    static constexpr int kPillChangeMs = 140;
    static constexpr int kSendChangeMs = 180;

private:
    // One role-play pill and the value it stands for in its group.
    struct Pill {
        CustomButton* button;
        QString value;
        QString label;
        QString icon;
    };

    void buildModeChips();
    void buildRoleplayPills();
    void refresh();
    // A chip or pill's look: filled with `colour` when selected; else tinted with it at `tint`
    // and outlined with it at `outline`.
    static void applyPillLook(CustomButton* button, const QString& label, const QString& icon, bool selected, const QColor& colour,
                              double tint, double outline, std::function<void()> onTap);
    CustomButton* newPill(const QString& label);
    bool eventFilter(QObject* watched, QEvent* event) override;

    void keepDraftNow();

    std::function<void(QString)> onSend_;
    QString draftKey_;
    QString draftOwner_;
    bool sending_ = false;  // the field is emptied for a send: the draft stays
    QString mode_ = QStringLiteral("general");
    QString role_ = QStringLiteral("patient");
    QString difficulty_ = QStringLiteral("standard");
    bool busy_ = false;
    QHBoxLayout* modes_ = nullptr;
    QWidget* modesBox_ = nullptr;
    QWidget* roleplay_ = nullptr;
    class ChipFlowLayout* roleplayRow_ = nullptr;
    QList<CustomButton*> modeChips_;  // in the mode table's order
    QList<Pill> roles_, difficulties_;
    class DuzeriComposerField* field_ = nullptr;
    CustomButton* send_ = nullptr;
};

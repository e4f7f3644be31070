#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/models/json_kit.h"

class QVBoxLayout;
class ModuleChoiceChip;
namespace sheet_parts { class CtaButton; }

// "Challenge friends · <name>": opens a group challenge on the module with a deadline, then
// offers copying its id, sharing it and its board.
class GroupChallengeSheet : public QWidget {
    Q_OBJECT
public:
    GroupChallengeSheet(QString moduleId, QString moduleName, QWidget* parent = nullptr);
    static QCoro::Task<void> show(QWidget* context, QString moduleId, QString moduleName);

    int deadlineHours() const { return hours_; }
    void setDeadlineHours(int hours);
    QString challengeId() const { return challengeId_; }
    void create();
    void copyId();
    void systemShare();
    void openLeaderboard();

private:
    void redraw();
    QString moduleId_, moduleName_;
    int hours_ = 48;
    bool creating_ = false;
    QString challengeId_;
    QWidget* form_ = nullptr;
    QWidget* created_ = nullptr;
    QList<ModuleChoiceChip*> chips_;
    sheet_parts::CtaButton* createButton_ = nullptr;
};

// A challenge's board: players, questions and deadline, then the ranked results.
class GroupChallengeLeaderboardScreen : public QWidget {
    Q_OBJECT
public:
    GroupChallengeLeaderboardScreen(QString challengeId, QString title, QWidget* parent = nullptr);
    void load();
    bool loading() const { return loading_; }
    const std::optional<Json>& data() const { return data_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    QString challengeId_;
    bool loading_ = true;
    bool started_ = false;
    std::optional<Json> data_;
    QVBoxLayout* body_ = nullptr;
};

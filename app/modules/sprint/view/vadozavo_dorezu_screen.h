#pragma once
#include <QHash>
#include <QWidget>
#include <optional>

#include "app/modules/sprint/store/vadozavo_dorezu_service.h"

class QVBoxLayout;
class KitTextField;

// "Vadozavo Dorezu", the daily surgery sprint: today's five questions, one run per device per
// day. A nickname, the five questions one by one, then the server's marks, each answer with its
// solution, and the day's board. A device that already played today sees its marks and the
// board. A failed load says so with a retry.
class VadozavoDorezuScreen : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, error, nickname, question, submitting, result, played };
    explicit VadozavoDorezuScreen(QWidget* parent = nullptr);
    View view() const { return view_; }
    int index() const { return index_; }
    const std::optional<SprintSubmitResult>& result() const { return result_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> submit();
    void start();
    void pick(const QString& value);
    void next();
    void rebuild();
    void addNickname();
    void addQuestion();
    void addResult();
    void addBoard(const QList<SprintLeaderboardRow>& rows);

    VadozavoDorezuService service_;
    View view_ = View::loading;
    SprintTodayResult today_;
    QList<SprintLeaderboardRow> board_;
    QHash<QString, QString> picks_;
    QHash<QString, SprintSolution> solutions_;
    std::optional<SprintSubmitResult> result_;
    QString nickname_;
    int index_ = 0;
    qint64 startedMs_ = 0;
    bool started_ = false;
    QVBoxLayout* body_ = nullptr;
    QWidget* holder_ = nullptr;
    KitTextField* nicknameField_ = nullptr;
};

#pragma once
#include <QWidget>
#include <optional>

#include "app/modules/sprint/store/vadozavo_dorezu_service.h"

class QVBoxLayout;
class KitTextField;

// The verified player's sprint days and the revision of one of them. Not verified yet: the phone
// step (a one-time code to a ten-digit mobile number) comes first, then the history.
class SprintHistoryPage : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, phone, code, history, revision, error };
    explicit SprintHistoryPage(QWidget* parent = nullptr);
    View view() const { return view_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> begin();
    QCoro::Task<void> sendCode();
    QCoro::Task<void> verify();
    QCoro::Task<void> loadHistory();
    QCoro::Task<void> openRevision(QString date);
    void rebuild();

    VadozavoDorezuService service_;
    View view_ = View::loading;
    QString phone_;
    QString message_;
    std::optional<SprintHistoryPayload> history_;
    std::optional<SprintRevisionPayload> revision_;
    QString revisionDate_;
    bool started_ = false;
    QVBoxLayout* body_ = nullptr;
    QWidget* holder_ = nullptr;
    KitTextField* field_ = nullptr;
};

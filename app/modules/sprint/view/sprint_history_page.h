#pragma once
#include <QWidget>
#include <optional>

#include "app/modules/sprint/store/vadozavo_dorezu_service.h"

class QVBoxLayout;

// The verified player's sprint days and the revision of one of them. Not verified yet: a prompt
// whose button opens the phone verification dialog; a verified phone loads the history.
class SprintHistoryPage : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, verification, history, revision, error };
    explicit SprintHistoryPage(QWidget* parent = nullptr);
    View view() const { return view_; }
    int page() const { return page_; }
    // Another page of the history (1 is the newest); loads it.
    void showPage(int page);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> begin();
    QCoro::Task<void> verifyPhone();
    QCoro::Task<void> loadHistory();
    QCoro::Task<void> openRevision(QString date);
    void rebuild();

    VadozavoDorezuService service_;
    View view_ = View::loading;
    std::optional<SprintHistoryPayload> history_;
    std::optional<SprintRevisionPayload> revision_;
    QString revisionDate_;
    int page_ = 1;
    bool started_ = false;
    QVBoxLayout* body_ = nullptr;
    QWidget* holder_ = nullptr;
};

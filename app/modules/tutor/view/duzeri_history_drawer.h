#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/modules/tutor/store/duzeri_home_rules.h"
#include "app/modules/tutor/store/duzeri_service.h"

class KitTextField;
class QVBoxLayout;
class QHBoxLayout;

// The tutor's chat history: a panel from the left over a dimmed screen with every chat in the
// server's date buckets, a title search, kind chips, and a selection (long press or right click)
// whose chats are deleted together. It talks to the server itself, not through the store.
class DuzeriHistoryDrawer : public QWidget {
    Q_OBJECT
public:
    // Opens the panel over `context`'s window; `openChat` gets the chosen chat's id after the
    // panel closed. Completes when the panel has closed. The panel belongs to `context`'s page:
    // it closes when that page is hidden or goes (another page over it, the session ending).
    static QCoro::Task<void> show(QWidget* context, std::function<void(QString)> openChat);
    // The panel's width in a window this wide.
    static int panelWidth(int windowWidth);
    // How long the panel takes to slide in.
    static constexpr int kSlideMs = 250;

    DuzeriHistoryDrawer(std::function<void(QString)> openChat, QWidget* parent);

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followPage(QWidget* page);
    QCoro::Task<void> load();
    QCoro::Task<void> bulkDelete();
    void refreshHeader();
    void refreshChips();
    void refreshList();
    void toggleSelected(const QString& id);
    void choose(const QString& id);
    void closePanel();
    void slideIn();
    void placePanel();

    DuzeriService service_;
    std::function<void(QString)> openChat_;
    QPointer<QWidget> page_;
    bool closing_ = false;  // closed once, whichever way
    QWidget* panel_ = nullptr;
    duzeri_home_rules::Buckets buckets_;
    bool loading_ = true;
    double shown_ = 1;  // how far the panel has slid in, 0 to 1
    QString query_;
    QSet<QString> kinds_;
    QStringList selection_;
    KitTextField* search_ = nullptr;
    QHBoxLayout* headerActions_ = nullptr;
    QHBoxLayout* chips_ = nullptr;
    QVBoxLayout* list_ = nullptr;
};

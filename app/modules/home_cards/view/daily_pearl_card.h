#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

class KitText;
class QStackedLayout;

// The pearl of the day: a short teaching text from the server, folded to a pill ("Minimize") or
// hidden ("Hide for today") by the student. Both choices hold until the server serves a pearl
// with another signature. It loads on its first show (a skeleton until then) and stays hidden
// on a failure, until a load tried again when the home is back on screen, the app back in the
// foreground or the connection back online brings it.
class DailyPearlCard : public QWidget {
    Q_OBJECT
public:
    static const QString kSignatureKey, kCollapsedKey, kClosedKey;

    explicit DailyPearlCard(QWidget* parent = nullptr);

    std::optional<QString> pearl() const { return pearl_; }
    bool loaded() const { return loaded_; }
    bool collapsed() const { return collapsed_; }
    bool closed() const { return closed_; }
    void toggleCollapsed();
    void close();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> load();
    void refresh();

    std::optional<QString> pearl_;
    bool started_ = false, loaded_ = false, failed_ = false, collapsed_ = false, closed_ = false, loading_ = false;
    QWidget* full_ = nullptr;
    QWidget* pill_ = nullptr;
    QWidget* skeleton_ = nullptr;
    QWidget* dots_ = nullptr;
    KitText* text_ = nullptr;
};

#pragma once
#include <QWidget>
#include <optional>

#include "app/modules/sprint/store/vadozavo_dorezu_service.h"

class QVBoxLayout;

// The "My History" tab of the sprint: a verified player's past days, twenty a page, with totals
// over all days; a tap on a day opens its revision. Without a quiz token it asks for the phone
// first. Loads when first shown.
class SprintHistoryView : public QWidget {
    Q_OBJECT
public:
    enum class Shows { loading, verification, failed, empty, list };
    explicit SprintHistoryView(VadozavoDorezuService service, QWidget* parent = nullptr);
    Shows shows() const;
    int page() const { return page_; }
    // Loads the current page again (pulling the failed view down).
    QCoro::Task<void> reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> verify();
    void toPage(int page);
    void rebuild();
    void addStats(const SprintHistoryPayload& p);
    void addEntry(const SprintHistoryEntry& e, int index);
    void addPager(const SprintHistoryPayload& p);

    VadozavoDorezuService service_;
    bool loading_ = true;
    bool needsVerification_ = false;
    std::optional<SprintHistoryPayload> payload_;
    int page_ = 1;
    bool started_ = false;
    QVBoxLayout* column_ = nullptr;
};

// One past day again, question by question: the player's answer, the correct option and the
// explanation. A page of its own over the sprint screen; loads once.
class SprintRevisionScreen : public QWidget {
    Q_OBJECT
public:
    SprintRevisionScreen(VadozavoDorezuService service, QString quizDate, QWidget* parent = nullptr);
    bool loading() const { return loading_; }
    const std::optional<SprintRevisionPayload>& payload() const { return payload_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget* revCard(int index, const SprintRevisionAnswer& a);

    VadozavoDorezuService service_;
    QString quizDate_;
    bool loading_ = true;
    std::optional<SprintRevisionPayload> payload_;
    bool started_ = false;
    QWidget* holder_ = nullptr;
    QVBoxLayout* body_ = nullptr;
};

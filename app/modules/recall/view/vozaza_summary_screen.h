#pragma once
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

#include "app/modules/recall/store/vozaza_models.h"

class VozazaService;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// What is still to master, grouped by topic; it shrinks as items are mastered. Copies the whole
// summary as an outline and starts a timed speed round.
class VozazaSummaryScreen : public QWidget {
    Q_OBJECT
public:
    explicit VozazaSummaryScreen(VozazaService* service = nullptr, QWidget* parent = nullptr);
    bool loading() const { return loading_; }
    const std::optional<VozazaSummary>& summary() const { return summary_; }
    const QSet<QString>& expanded() const { return expanded_; }
    void reload();
    void copy();
    void toggle(const QString& topic);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> load();
    void redraw();
    QWidget* hero(QWidget* parent) const;
    QWidget* groupCard(const VozazaSummaryGroup& group, QWidget* parent);

    QPointer<VozazaService> service_;
    std::optional<VozazaSummary> summary_;
    bool loading_ = true, started_ = false;
    QSet<QString> expanded_;
    QVBoxLayout* body_;
    QWidget* current_ = nullptr;
    sheet_parts::CtaButton* refresh_;
    sheet_parts::CtaButton* copy_;
};

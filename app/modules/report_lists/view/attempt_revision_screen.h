#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

#include "app/modules/report_lists/store/attempt_revision.h"
#include "app/services/handoff/handoff_state.h"

class QVBoxLayout;
class KitText;
class HandoffRegistry;
class Tappable;

// The questions of one finished attempt as compact cards for revision, in three modes switched
// on the screen: the error book (wrong answers only), read mode (the key marked) and review (the
// key and the wrong pick marked). It loads the attempt's solutions itself and offers itself to
// the user's other devices while open.
class AttemptRevisionScreen : public QWidget, public HandoffCapable {
    Q_OBJECT
public:
    // Reads "userExamId", "examTitle", "type" and "mode" as text; anything else reads as absent.
    explicit AttemptRevisionScreen(const QVariantMap& args, QWidget* parent = nullptr);
    ~AttemptRevisionScreen() override;

    attempt_revision::Mode mode() const { return mode_; }
    void setMode(attempt_revision::Mode mode);
    QString userExamId() const { return userExamId_; }
    QString examTitle() const { return title_; }
    QString type() const { return type_; }
    bool loading() const { return loading_; }
    std::optional<QString> errorText() const { return error_; }
    const QList<attempt_revision::Question>& questions() const { return questions_; }
    // The card count shown now.
    int cardCount() const { return cards_; }
    // Loads the attempt again (the refresh button and "Retry").
    void reload();
    // The mode bar's tiles in mode order.
    QList<Tappable*> modeTiles() const { return tiles_; }

    std::optional<HandoffState> buildHandoffState() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static QCoro::Task<void> load(QPointer<AttemptRevisionScreen> self, QString userExamId, QString type);
    void refresh();
    QWidget* card(const attempt_revision::Question& q, int number);
    QWidget* emptyState(const QString& icon, const QString& title, const QString& message, bool retry);

    QString userExamId_, title_, type_;
    attempt_revision::Mode mode_;
    bool loading_ = true;
    bool started_ = false;
    std::optional<QString> error_;
    QList<attempt_revision::Question> questions_;
    quint64 run_ = 0;
    int cards_ = 0;
    QPointer<HandoffRegistry> handoff_;
    QVBoxLayout* column_;
    KitText* modeTitle_;
    QList<Tappable*> tiles_;
    QPointer<QWidget> body_;
};

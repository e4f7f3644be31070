#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

#include "app/models/scheduled_session.h"

class KitSpinner;
class KitTextField;
class McqReviewService;
class QComboBox;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// The sheet of a new scheduled session: kind, topic (for the topic kinds), days, time and length;
// "Schedule" sends it and closes with the created session (none when refused).
class ScheduledSessionSheet : public QWidget {
    Q_OBJECT
public:
    explicit ScheduledSessionSheet(McqReviewService* service = nullptr, QWidget* parent = nullptr);

    QString kind() const { return kind_; }
    QSet<int> days() const { return days_; }
    QString timeOfDay() const { return time_; }
    void setKind(const QString& kind);
    void setTopic(const QString& topic);
    void toggleDay(int day);
    void setTime(int hour, int minute);
    void setMinutes(int minutes);
    // "Schedule": nothing while a topic kind has no topic.
    void save();
    bool saving() const { return saving_; }

signals:
    void settled();

private:
    void refresh();
    static QCoro::Task<void> saveTask(QPointer<ScheduledSessionSheet> self);

    QPointer<McqReviewService> service_;
    QString kind_ = QStringLiteral("topic_deep_dive");
    QString topic_;
    QSet<int> days_{1, 2, 3, 4, 5};
    QString time_ = QStringLiteral("19:00");
    int minutes_ = 15;
    bool saving_ = false;
    QComboBox* kindBox_;
    QWidget* topicRow_;
    KitTextField* topicField_;
    QList<QWidget*> dayToggles_;
    sheet_parts::CtaButton* timeButton_;
    QComboBox* minutesBox_;
    sheet_parts::CtaButton* schedule_;
};

// The student's scheduled tutor sessions: pause or resume, cancel, and "New session". Route
// "scheduledSessions" (no control of the app opens it yet).
class ScheduledSessionsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ScheduledSessionsScreen(McqReviewService* service = nullptr, QWidget* parent = nullptr);
    ~ScheduledSessionsScreen() override;

    bool loading() const { return loading_; }
    const QList<ScheduledSession>& sessions() const { return sessions_; }
    void load();
    void toggleStatus(const ScheduledSession& session);
    void remove(const ScheduledSession& session);
    void create();

signals:
    void settled();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    McqReviewService* service();
    void refresh();
    void placeNewSession();
    QWidget* buildTile(const ScheduledSession& session);
    static QCoro::Task<void> loadTask(QPointer<ScheduledSessionsScreen> self);
    static QCoro::Task<void> toggleTask(QPointer<ScheduledSessionsScreen> self, QString id, QString status);
    static QCoro::Task<void> removeTask(QPointer<ScheduledSessionsScreen> self, QString id);
    static QCoro::Task<void> createTask(QPointer<ScheduledSessionsScreen> self);

    QPointer<McqReviewService> service_;
    QList<ScheduledSession> sessions_;
    bool loading_ = true;
    bool started_ = false;
    KitSpinner* spinner_;
    QWidget* content_;
    QVBoxLayout* column_;
    QWidget* newSession_;
};

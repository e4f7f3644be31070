#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <optional>

class KitText;
class ModuleChoiceChip;
class ModuleTapCard;
namespace sheet_parts { class CtaButton; }

// "Schedule <name>": a date and time and a repeat rule, sent to the server, which keeps the
// schedule. Closes with true once saved.
class ScheduleModuleSheet : public QWidget {
    Q_OBJECT
public:
    ScheduleModuleSheet(QString moduleId, QString moduleName, QWidget* parent = nullptr);
    // True when saved; nothing when closed otherwise.
    static QCoro::Task<std::optional<bool>> show(QWidget* context, QString moduleId, QString moduleName);

    const std::optional<QDateTime>& scheduledAt() const { return when_; }
    QString repeatRule() const { return repeat_; }
    void setScheduledAt(const QDateTime& when);
    void setRepeatRule(const QString& rule);
    void pickDateTime();
    void save();
    sheet_parts::CtaButton* saveButton() const { return saveButton_; }

private:
    void redraw();
    QString moduleId_, moduleName_;
    std::optional<QDateTime> when_;
    QString repeat_ = QStringLiteral("none");
    bool saving_ = false;
    KitText* whenLabel_ = nullptr;
    QList<ModuleChoiceChip*> chips_;
    sheet_parts::CtaButton* saveButton_ = nullptr;
};

#pragma once
#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <functional>

// The reset-progress page's state: which study modules are ticked (in the order they were
// ticked), whether the reset runs, and the message of the last failed reset. It lives as long
// as its page; nothing is stored on the device.
class DeleteHistoryProvider : public QObject {
    Q_OBJECT
public:
    // One resettable module: the wire name, the label, its icon and the colour of its tile (each
    // module its own, so the list reads at a glance; it carries no meaning).
    struct HistoryType {
        QString key;
        QString label;
        QString icon;
        QColor accent;
    };
    // Sends the reset for the keys, in order; throws when the server did not answer 200.
    using Deleter = std::function<QCoro::Task<void>(QStringList keys)>;

    static constexpr const char* kFailure = "Couldn’t reset right now. Please try again.";

    explicit DeleteHistoryProvider(Deleter deleter, QObject* parent = nullptr);

    // The seven modules, in display order.
    static const QList<HistoryType>& types();
    const QStringList& selected() const { return selected_; }
    bool isSelected(const QString& key) const { return selected_.contains(key); }
    bool deleting() const { return deleting_; }
    const QString& error() const { return error_; }
    // "Select modules to reset" or "Reset n module(s)".
    QString buttonLabel() const;

    // Ticks or unticks a module; clears the error.
    void toggleType(const QString& key);
    // Sends the reset of the ticked modules (the caller has confirmed it); true on success,
    // which empties the selection. A failure keeps the selection and sets the error.
    QCoro::Task<bool> deleteSelected();

signals:
    void changed();

private:
    Deleter deleter_;
    QStringList selected_;
    bool deleting_ = false;
    QString error_;
};
